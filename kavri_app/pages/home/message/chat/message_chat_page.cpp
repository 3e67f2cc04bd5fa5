#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/chat_photo_screen_view.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/secure_binding_dialog.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/late_scroll_bar.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/message/chat/chat_input_bar.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/mine/portfolio/select_send_portfolio_launcher.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/theme/text_style.h"
#include "kavri_app/utils/value_util.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

namespace kavri {

using cards::CardPictures;
using cards::paintCircleAvatar;
using cards::paintCountLabel;
using cards::paintPicture;

namespace colors = chat_colors;

namespace {

constexpr double kPullLimit = 48;
// Rows bound beyond the view at either end, so a scroll finds them built.
constexpr double kCacheExtent = 500;
const QEvent::Type kBindMargin = QEvent::Type(QEvent::User + 1);
const QEvent::Type kStoredPageShown = QEvent::Type(QEvent::User + 2);

// The list's bar, which draws late and can be held; none when another bar was put in its place.
LateScrollBar* lateBar(const VirtualListView* list) {
    return dynamic_cast<LateScrollBar*>(list->verticalScrollBar());
}

// A row of the list: the day label or one message item, made afresh on every bind.
class ChatRowHost final : public QWidget {
public:
    ChatRowHost() {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    void setContent(QWidget* w) {
        delete _content;
        _content = w;
        layout()->addWidget(w);
    }
    QWidget* content() const { return _content; }

private:
    QPointer<QWidget> _content;
};

// The end of a list whose rows are measured only as they are bound. The bar is put at the end
// the estimates give before anything is bound, so the first rows built are the newest ones on
// screen and not the page's oldest at the top; the scrolls after it land where the measured
// rows put the end.
void scrollListToEnd(VirtualListView* list) {
    QScrollBar* bar = list->verticalScrollBar();
    const int end = int(std::ceil(std::max(0.0, list->contentExtent() - list->viewportExtent())));
    if (bar->maximum() < end)
        bar->setRange(0, end);
    bar->setValue(end);
    list->scrollToOffset(list->contentExtent());
    list->scrollToOffset(list->contentExtent());
}

} // namespace

// The day groups flattened, oldest first: each group's label, then its messages oldest first,
// so the newest message is the last row and the list starts at its end.
class ChatRowsAdapter final : public ListAdapter {
public:
    struct Row {
        int day;
        int index; // -1: the day label
        // What the row shows, to tell an update that moved nothing from one that did: a label its
        // day (the group's text, shared, not copied), a message its id and whether it was recalled.
        qint64 id = 0;
        bool undone = false;
        QString dayTime;
        bool sameAs(const Row& o) const {
            return (index < 0) == (o.index < 0) && id == o.id && undone == o.undone && dayTime == o.dayTime;
        }
    };
    explicit ChatRowsAdapter(ChatItemContext* context) : _context(context) {}

    // A message's id as a number; an id that is none (a message not sent yet) by its text's hash.
    static qint64 rowId(const std::optional<QString>& eId) {
        bool ok = false;
        const qint64 n = eId ? eId->toLongLong(&ok) : 0;
        return ok ? n : -qint64(qHash(ValueUtil::shownText(eId)));
    }

    // The rows of the controller's groups; the ones shown before stay in previous().
    void rebuild(const MessageChatController& c) {
        _previous.swap(_rows);
        _rows.clear();
        for (int d = int(c.dayGroups().size()) - 1; d >= 0; --d) {
            const MessageChatModel& g = c.dayGroups()[d];
            _rows.push_back({d, -1, 0, false, ValueUtil::shownText(g.dayTime)});
            const int n = g.chatLogs ? int(g.chatLogs->size()) : 0;
            for (int i = n - 1; i >= 0; --i) {
                const MessageChatEntity& m = (*g.chatLogs)[i];
                _rows.push_back(
                    {d, i, rowId(m.eId), ValueUtil::shownText(m.IsUndo) == QLatin1String("1"), QString()});
            }
        }
    }
    void clear() {
        _previous.swap(_rows);
        _rows.clear();
    }
    // Whether rows [from, from + count) of the new rows show what rows [at, at + count) of the
    // previous ones did.
    bool sameRows(qsizetype from, qsizetype at, qsizetype count) const {
        if (from < 0 || at < 0 || from + count > _rows.size() || at + count > _previous.size())
            return false;
        for (qsizetype i = 0; i < count; ++i)
            if (!_rows[from + i].sameAs(_previous[at + i]))
                return false;
        return true;
    }
    // An older page above the rows shown before, which all stay, in order, as the last rows: how
    // many of them from the start are shown again among the new ones (0, or 1 when the page went
    // on into the oldest day shown and that day's label moved above its older messages); -1 when
    // the new rows are no such page.
    int replacedAbove() const {
        const qsizetype before = _previous.size();
        const qsizetype added = _rows.size() - before;
        if (before == 0 || added <= 0)
            return -1;
        qsizetype kept = 0;
        while (kept < before && _rows[_rows.size() - 1 - kept].sameAs(_previous[before - 1 - kept]))
            ++kept;
        if (kept == before)
            return 0;
        // The label left behind is the first row shown before, and the rows after it stayed.
        if (kept == before - 1 && _previous[0].index < 0)
            return 1;
        return -1;
    }
    qsizetype previousCount() const { return _previous.size(); }
    int count() const override { return int(_rows.size()); }
    int kindOf(int index) const override { return _rows[index].index < 0 ? 0 : 1; }
    // Rows and their items are made apart and then taken in, unlike the page's own widgets: made
    // inside its row from the start, an item made the opening about two thirds slower as measured
    // (not looked into further: a child starts at another first size than a window).
    QWidget* createRow(int) override { return new ChatRowHost; }
    void bindRow(QWidget* row, int index) override {
        const Row& r = _rows[index];
        auto* host = static_cast<ChatRowHost*>(row);
        MessageChatController* c = _context->controller.data();
        // The list gives a row the width it shows at before binding it.
        _context->rowWidth = row->width();
        if (r.index < 0)
            host->setContent(buildDayLabel(c && r.day < c->dayGroups().size()
                                               ? ValueUtil::shownText(c->dayGroups()[r.day].dayTime)
                                               : QString()));
        else
            host->setContent(buildChatItem(*_context, r.day, r.index));
    }
    const QVector<Row>& rows() const { return _rows; }

private:
    ChatItemContext* _context;
    QVector<Row> _rows;
    QVector<Row> _previous;
};

OnlineDot::OnlineDot(QWidget* parent) : QWidget(parent) {
    setFixedSize(8, 8);
}

void OnlineDot::setOnline(bool online) {
    if (online == _online)
        return;
    _online = online;
    update();
}

void OnlineDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_online ? colors::onlineGreen : colors::offlineGrey);
    p.drawEllipse(QRectF(rect()));
}

MessageChatPage::MessageChatPage(const RouteInfo& route, std::optional<QString> embedUid, QWidget* parent)
    : QWidget(parent), _route(route), _embedUid(std::move(embedUid)), _context(new ChatItemContext) {
    setObjectName(QStringLiteral("MessageChatPage"));
    // Its paint covers all of it (the page's fill, or the background picture over it), so
    // whatever lies under the page (the window's own fill) is not painted first in each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    _context->controller = controller();
    _context->ownUid = ZorvConfig::profileUid().value_or(QString());
    QPointer<MessageChatPage> self(this);
    _context->openMenu = [self](const MessageChatEntity& m, const QString& dayTime, bool isMe,
                                QWidget* anchor) {
        if (self)
            self->showMessageMenu(m, dayTime, isMe, anchor);
    };
    _context->openViewer = [](const QStringList& shown, const QStringList& remote, int index) {
        navigation().toPage(QStringLiteral("ChatPhotoScreen"),
                            [shown, remote, index] { return new ChatPhotoScreen(shown, remote, index); });
    };
    _context->open = [](const QString& r) { navigation().toNamed(r); };
    _adapter = std::make_unique<ChatRowsAdapter>(_context.get());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The partner's name and online dot head the page, also in the shell's chat panel, where the
    // column has no back: the conversation list beside it is the way to another chat.
    buildAppBar(column);
    buildSyncProgress(column);
    column->addWidget(buildChatWarningBanner(QStringLiteral("chatWarningBanner")));
    buildMessageList(column);
    buildInputArea(column);

    if (MessageChatController* c = controller()) {
        _followed = c;
        c->holdServerUntilShown();
        _holdsServer = true;
        // Nor does the bar draw before the stored page has shown: the page paints once before
        // the store answers, and a bar late to that paint draws in the frame of the first rows.
        if (LateScrollBar* bar = lateBar(_list))
            bar->hold();
        connect(c, &MessageChatController::scrollToNewest, this, [this] {
            _list->settle();
            _list->scrollToOffset(_list->contentExtent());
        });
        connect(c, &MessageChatController::draftRestored, this, [this](const QString& t) {
            if (_bar->field()->text().isEmpty())
                _bar->field()->setText(t);
        });
        connect(c, &MessageChatController::emojiTabChanged, this, [this] {
            if (_emojiPanel)
                _emojiPanel->rebuild();
        });
        connect(c, &MessageChatController::keyboardTypeChanged, this, [this] { rebuild(); });
        follow(c, this, [this] { rebuild(); });
        // A chat's controller outlives its page (the shell keeps the last chats): a panel left
        // open shows again, so the bar's icons and the first tap agree with what is on screen.
        if (c->keyboardType() == ChatPanelType::emoji || c->keyboardType() == ChatPanelType::tool)
            setPanel(PanelKind::other, c->keyboardType());
    } else {
        rebuild();
    }
}

void MessageChatPage::buildAppBar(QVBoxLayout* column) {
    QPointer<MessageChatPage> self(this);
    _appBar = new QWidget(this);
    _appBar->setObjectName(QStringLiteral("chatAppBar"));
    _appBar->setFixedHeight(48);
    fillBackground(_appBar, colors::surface());
    auto* bar = new QHBoxLayout(_appBar);
    bar->setContentsMargins(8, 0, 8, 0);
    auto* back = new ChatTapBox(_appBar);
    back->setFixedSize(32, 32);
    if (!isEmbedded()) {
        back->setObjectName(QStringLiteral("backButton"));
        auto* bl = new QHBoxLayout(back);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(plainTextLabel(QStringLiteral("‹"), 26, colors::text(), false, back), 0,
                      Qt::AlignCenter);
        back->onTap = [self] {
            if (self)
                closePanelPage(self);
        };
    }
    bar->addWidget(back); // an empty box of the same size keeps the name centred
    bar->addStretch(1);
    _onlineDot = new OnlineDot(_appBar);
    _onlineDot->setObjectName(QStringLiteral("chatOnlineDot"));
    bar->addWidget(_onlineDot);
    auto* titleTap = new ChatTapBox(_appBar);
    auto* tl = new QHBoxLayout(titleTap);
    tl->setContentsMargins(4, 0, 4, 0);
    _title = plainTextLabel(QString(), 16, colors::text(), true, titleTap);
    _title->setObjectName(QStringLiteral("chatTitle"));
    tl->addWidget(_title);
    titleTap->onTap = [self] {
        MessageChatController* c = self ? self->controller() : nullptr;
        if (!c || !c->meAndPart())
            return;
        navigation().toNamed(QStringLiteral("/painter/detail?id=") +
                             ValueUtil::shownText(c->meAndPart()->MemberId) + QStringLiteral("&timeTag=") +
                             UtilsHelper::currentTimeMillis());
    };
    bar->addWidget(titleTap);
    bar->addStretch(1);
    auto* more = new ChatTapBox(_appBar);
    more->setObjectName(QStringLiteral("chatMoreButton"));
    more->setFixedSize(32, 32);
    auto* ml = new QHBoxLayout(more);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(plainTextLabel(QStringLiteral("⋮"), 20, colors::text(), true, more), 0, Qt::AlignCenter);
    more->onTap = [self] {
        if (self)
            self->showMoreSheet();
    };
    bar->addWidget(more);
    column->addWidget(_appBar);
}

void MessageChatPage::buildSyncProgress(QVBoxLayout* column) {
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("chatSyncProgress"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(3);
    QPalette pp = progress->palette();
    pp.setColor(QPalette::Highlight, colors::accent);
    progress->setPalette(pp);
    _progress = progress;
    column->addWidget(_progress);
}

void MessageChatPage::buildMessageList(QVBoxLayout* column) {
    _list = new VirtualListView(this);
    _list->setObjectName(QStringLiteral("chatMessageList"));
    _list->setItemLayout(std::make_unique<LinearLayout>());
    // Until the first rows have painted, the list binds only the rows in view: the margin of
    // rows above them (the list starts at its end) is bound right after that frame, so the
    // opening waits for no row it does not show.
    _list->setCacheExtent(0);
    // Nor does it build spare rows before that frame: its idle turns before the frame are the
    // waits for the store's page and the window's expose, and a spare built then is a row that
    // frame does not show. Spares are built from the turn after it, with the margin.
    _list->setBuildsAhead(false);
    _list->setEstimatedExtent(80);
    _list->setTrailingSpace(8);
    _list->setFrameShape(QFrame::NoFrame);
    // A bar that came and went with the content would narrow the rows once the first page is
    // in and lay every one of them out again.
    _list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The bar tells where the reader is, not what was said: it draws on the turn after the rows.
    if (LateScrollBar* bar = lateBar(_list))
        bar->setDrawsLate(true);
    _list->viewport()->setAutoFillBackground(false);
    _list->setAutoFillBackground(false);
    _list->viewport()->installEventFilter(this);
    _pullHeader = new QWidget(_list->viewport());
    _pullHeader->setObjectName(QStringLiteral("chatPullHeader"));
    auto* hl = new QHBoxLayout(_pullHeader);
    _pullText = plainTextLabel(QString(), 12, colors::offlineGrey, false, _pullHeader);
    _pullText->setAlignment(Qt::AlignCenter);
    hl->addWidget(_pullText);
    _list->setHeader(_pullHeader, kPullLimit);
    connect(_list, &VirtualListView::pullChanged, this, [this](double pull) {
        if (pull > kPullLimit) {
            _list->setPull(kPullLimit);
            return;
        }
        updatePullHeader(pull);
    });
    connect(_list, &VirtualListView::pullReleased, this, [this](double pull) {
        if (pull >= kPullLimit * 0.75 && !_refreshing)
            refreshOlder();
        else if (!_refreshing)
            _list->animatePullTo(0, 400);
    });
    _list->setAdapter(_adapter.get());
    column->addWidget(_list, 1);
}

void MessageChatPage::buildInputArea(QVBoxLayout* column) {
    _muteHost = new QWidget(this);
    auto* muteLayout = new QVBoxLayout(_muteHost);
    muteLayout->setContentsMargins(0, 0, 0, 0);
    _muteHost->hide();
    column->addWidget(_muteHost);

    _bar = new ChatInputBar(this);
    _bar->onSend = [this] { tapSend(); };
    _bar->onTools = [this] { tapTools(); };
    _bar->onEmojiToggle = [this] { tapEmojiToggle(); };
    _bar->onFieldTap = [this] { tapField(); };
    _bar->onCancelQuote = [this] {
        if (MessageChatController* c = controller())
            c->setCites(std::nullopt);
    };
    column->addWidget(_bar);

    _panelHost = new QWidget(this);
    _panelHost->setObjectName(QStringLiteral("chatBottomPanel"));
    fillBackground(_panelHost, colors::panel());
    auto* pl = new QVBoxLayout(_panelHost);
    pl->setContentsMargins(0, 0, 0, 0);
    // The emoji and tool panels are made when one is first opened (ensurePanels).
    _panelHost->hide();
    column->addWidget(_panelHost);
}

MessageChatPage::~MessageChatPage() {
    // A page that goes before it painted lets its controller's opening go on.
    if (_holdsServer && _followed)
        _followed->storedPageShown();
    _list->setAdapter(nullptr);
}

QString MessageChatPage::controllerTag() const {
    if (_embedUid)
        return MessageChatController::tagFor(*_embedUid);
    return MessageChatController::tagFor(_route.parameters.value(QStringLiteral("uid")));
}

MessageChatController* MessageChatPage::controller() const {
    return di().find<MessageChatController>(controllerTag());
}

void MessageChatPage::rebuild() {
    MessageChatController* c = controller();
    _context->controller = c;
    _progress->setVisible(c && c->isSyncing());
    if (_title && c) {
        // One line between the back and more buttons, ending in "…": a long name never widens the
        // bar or runs out of it.
        const QString name = chat_rules::partnerTitle(c->meAndPart());
        const int room = std::max(120, width() - 150);
        _title->setText(emoji::elidedText(_title->fontMetrics(), _title->font(), name, Qt::ElideRight, room));
        _title->setToolTip(name);
        _onlineDot->setVisible(c->showOnline());
        _onlineDot->setOnline(c->isOnline());
    }
    // The mute banner lives while the mute runs; a new end time makes a new countdown.
    const qint64 end = c ? c->endTime() : 0;
    if (end != _muteShown) {
        _muteShown = end;
        qDeleteAll(_muteHost->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        if (end > 0) {
            QPointer<MessageChatController> cp(c);
            _muteHost->layout()->addWidget(buildMuteBanner(end, [cp] {
                if (cp)
                    cp->setEndTime();
            }));
        }
        _muteHost->setVisible(end > 0);
    }
    const QString bg = c ? ValueUtil::shownText(c->chatBackground()) : QString();
    if (bg != _backgroundUrl) {
        _backgroundUrl = bg;
        _background = QImage();
        if (!bg.isEmpty()) {
            auto* pictures = findChild<CardPictures*>(QStringLiteral("chatBackgroundPictures"),
                                                      Qt::FindDirectChildrenOnly);
            if (!pictures) {
                pictures = new CardPictures(this);
                pictures->setObjectName(QStringLiteral("chatBackgroundPictures"));
            }
            pictures->request(bg);
        }
        update();
    }
    if (c)
        _bar->showState(*c);
    // The emoji sets arrive after the page opens.
    const int sets = c && c->emojiSettings() ? int(c->emojiSettings()->size()) : -1;
    if (sets != _emojiSetsShown) {
        _emojiSetsShown = sets;
        if (_emojiPanel)
            _emojiPanel->rebuild();
    }
    rebuildRows();
    updatePullHeader(_list->pull());
    if (_holdsServer && c && c->storedPageRead() && !_releaseAfterPaint) {
        _releaseAfterPaint = true;
        // Painted again even when the page shows no new row (an empty conversation, a page that
        // painted before the store answered and whose rows changed nothing in view).
        _list->viewport()->update();
    }
}

void MessageChatPage::rebuildRows() {
    MessageChatController* c = controller();
    const bool atEnd = _list->atEnd() || _firstRows;
    if (c)
        _adapter->rebuild(*c);
    else
        _adapter->clear();
    const qsizetype before = _adapter->previousCount();
    const qsizetype now = _adapter->rows().size();
    const QString look = c ? chatRowLook(*c) : QString();
    const bool lookChanged = look != _rowLook;
    _rowLook = look;
    if (now == before && _adapter->sameRows(0, 0, now)) {
        // The controller updates for much that no row shows (flags, the input's state).
        if (lookChanged)
            _list->rebindVisible();
        return;
    }
    const qsizetype added = now - before;
    if (const int replaced = _adapter->replacedAbove(); replaced >= 0) {
        // An older page came in above what is shown.
        _list->itemsPrepended(int(added), replaced);
        return;
    }
    if (before > 0 && added > 0 && _adapter->sameRows(0, 0, before)) {
        _list->itemsAppended(int(before));
    } else {
        _list->reload();
    }
    if (atEnd && now > 0) {
        const bool first = std::exchange(_firstRows, false);
        // The list starts at the newest message and follows new ones while it is there. A list
        // on screen goes there at once, so its first paint already shows the newest rows; it
        // goes there again on the next turn of the event loop, after the page's layout took in
        // the bars and banners this update showed or hid, and the rows they moved.
        if (_list->isVisible()) {
            layout()->activate();
            scrollListToEnd(_list);
        } else {
            // A kept controller has its rows before the page shows: the list gets its size as the
            // page shows and binds the rows it shows then, which must be the newest, not the oldest
            // at the top, bound and then bound over when the queued move to the end comes.
            _endWhenSized = true;
        }
        QTimer::singleShot(0, _list, [l = QPointer<VirtualListView>(_list)] {
            if (l)
                scrollListToEnd(l);
        });
        // The margin is bound once the viewport has painted its first rows (eventFilter). A chat
        // whose controller was kept has its rows before the page shows: an event posted now would
        // come before that first paint and bind the margin into it.
        if (first)
            _marginAfterPaint = true;
    }
}

void MessageChatPage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A child of the page itself: every paint looks for it, and the rows under the list are many.
    const auto* pictures =
        findChild<CardPictures*>(QStringLiteral("chatBackgroundPictures"), Qt::FindDirectChildrenOnly);
    const QImage* img = pictures && !_backgroundUrl.isEmpty() ? pictures->picture(_backgroundUrl) : nullptr;
    if (img && !img->isNull()) {
        // A picture with transparent parts shows the page's fill through them.
        if (img->hasAlphaChannel())
            p.fillRect(event->rect(), colors::page());
        const QSizeF s = QSizeF(img->size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), *img);
        return;
    }
    p.fillRect(event->rect(), colors::page());
}

bool MessageChatPage::event(QEvent* event) {
    if (event->type() == kStoredPageShown) {
        _holdsServer = false;
        if (LateScrollBar* bar = lateBar(_list))
            bar->release();
        if (_followed)
            _followed->storedPageShown();
        return true;
    }
    if (event->type() != kBindMargin)
        return QWidget::event(event);
    // Rows measured above the view move its place by what they differ from their estimates; a
    // list at its end stays there, where the first frame showed it.
    const bool atEnd = _list->atEnd();
    _list->setCacheExtent(kCacheExtent);
    _list->settle();
    if (atEnd)
        scrollListToEnd(_list);
    _list->setBuildsAhead(true);
    return true;
}

bool MessageChatPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list->viewport() && event->type() == QEvent::MouseButtonPress)
        tapList();
    // Seen before the list itself takes the new size in: the end is put where the estimates at
    // that size give it, so the rows the list binds for it are the newest ones.
    if (watched == _list->viewport() && event->type() == QEvent::Resize && _endWhenSized &&
        !_list->viewport()->size().isEmpty()) {
        _endWhenSized = false;
        scrollListToEnd(_list);
    }
    // Posted while the first frame with rows paints, so it runs after that frame.
    if (watched == _list->viewport() && event->type() == QEvent::Paint && _marginAfterPaint &&
        _list->boundRowCount() > 0) {
        _marginAfterPaint = false;
        QCoreApplication::postEvent(this, new QEvent(kBindMargin), Qt::LowEventPriority);
    }
    // Posted after the margin's, so the rows above the view are bound before the requests go.
    if (watched == _list->viewport() && event->type() == QEvent::Paint && _releaseAfterPaint) {
        _releaseAfterPaint = false;
        QCoreApplication::postEvent(this, new QEvent(kStoredPageShown), Qt::LowEventPriority);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- pull-down loading ----------------------------------------------------------------------

void MessageChatPage::updatePullHeader(double pull) {
    MessageChatController* c = controller();
    const bool more = c && c->hasMore();
    if (!more)
        _pullText->setText(QStringLiteral("没有更多了"));
    else if (_refreshing || (c && c->isLoadingMore()))
        _pullText->setText(QStringLiteral("加载中…"));
    else
        _pullText->setText(pull > 0 ? QStringLiteral("下拉加载更多") : QString());
}

void MessageChatPage::refreshOlder() {
    _refreshing = true;
    _list->holdPull(kPullLimit);
    updatePullHeader(kPullLimit);
    spawn(loadOlder(QPointer<MessageChatPage>(this)));
}

QCoro::Task<void> MessageChatPage::loadOlder(QPointer<MessageChatPage> self) {
    QPointer<MessageChatController> c = self->controller();
    if (c && c->hasMore()) {
        co_await c->loadData();
    } else {
        // Nothing older: the header shows "没有更多了" a moment, then springs back.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(300);
        timer.start();
        co_await timer;
    }
    if (!self)
        co_return;
    self->_refreshing = false;
    self->_list->holdPull(0);
    self->_list->animatePullTo(0, 400);
    self->updatePullHeader(0);
}

// ---- panels ---------------------------------------------------------------------------------

void MessageChatPage::setPanel(PanelKind kind, ChatPanelType data) {
    _panel = kind;
    _panelData = data;
    if (kind == PanelKind::keyboard)
        _bar->field()->setFocus();
    else if (kind == PanelKind::other)
        _bar->field()->clearFocus();
    if (kind == PanelKind::other)
        ensurePanels();
    if (_emojiPanel) {
        _emojiPanel->setVisible(kind == PanelKind::other && data == ChatPanelType::emoji);
        _toolPanel->setVisible(kind == PanelKind::other && data == ChatPanelType::tool);
    }
    _panelHost->setVisible(kind == PanelKind::other &&
                           (data == ChatPanelType::emoji || data == ChatPanelType::tool));
    panelChanged(kind, data);
}

// Most chats are read and answered without either panel: the emoji grid and the tools are
// made the first time one opens, not with every page.
void MessageChatPage::ensurePanels() {
    if (_emojiPanel)
        return;
    QPointer<MessageChatPage> self(this);
    _emojiPanel = new ChatEmojiPanel(controller(), [self](const QString& name) {
        if (self)
            self->_bar->insertAtCaret(name);
    });
    _panelHost->layout()->addWidget(_emojiPanel);
    _toolPanel = buildToolPanel([self](int tool) {
        if (self)
            self->runTool(tool);
    });
    _panelHost->layout()->addWidget(_toolPanel);
}

void MessageChatPage::panelChanged(PanelKind kind, ChatPanelType data) {
    MessageChatController* c = controller();
    if (!c)
        return;
    if (kind == PanelKind::none)
        c->setKeyboardType(ChatPanelType::none);
    else if (kind == PanelKind::keyboard)
        c->setKeyboardType(ChatPanelType::keyboard);
    else if (data == ChatPanelType::emoji)
        c->setKeyboardType(ChatPanelType::emoji);
    _bar->showState(*c);
}

void MessageChatPage::tapField() {
    setPanel(PanelKind::keyboard, ChatPanelType::keyboard);
}

void MessageChatPage::tapEmojiToggle() {
    MessageChatController* c = controller();
    if (c && c->keyboardType() == ChatPanelType::emoji)
        setPanel(PanelKind::keyboard, ChatPanelType::keyboard);
    else
        setPanel(PanelKind::other, ChatPanelType::emoji);
}

void MessageChatPage::tapList() {
    if (_panel == PanelKind::none && (!controller() || controller()->keyboardType() == ChatPanelType::none)) {
        _bar->field()->clearFocus();
        return;
    }
    setPanel(PanelKind::none, ChatPanelType::none);
    _bar->field()->clearFocus();
}

bool MessageChatPage::passGate() {
    MessageChatController* c = controller();
    if (!c)
        return false;
    switch (chat_rules::sendGate(c->passNewer(), c->canChat())) {
    case chat_rules::Gate::quiz:
        showConfirmContentDialog(this, QStringLiteral("私信功能无法使用"),
                                 QStringLiteral("需要先通过“入舟测试”之后才能使用私信功能哦~"),
                                 [] { navigation().toNamed(QStringLiteral("/mine/black_room/qa")); });
        return false;
    case chat_rules::Gate::binding:
        showBindingDialog();
        return false;
    case chat_rules::Gate::allowed:
        return true;
    }
    return false;
}

void MessageChatPage::showBindingDialog() {
    MessageChatController* c = controller();
    showSecureBindingDialog(this, c ? c->binding() : nullptr);
}

void MessageChatPage::tapSend() {
    if (!passGate())
        return;
    MessageChatController* c = controller();
    const QString t = _bar->takeText();
    spawn(c->doSendEmoji(t));
}

void MessageChatPage::tapTools() {
    if (!passGate())
        return;
    MessageChatController* c = controller();
    if (c->keyboardType() == ChatPanelType::tool) {
        setPanel(PanelKind::none, ChatPanelType::none);
        _bar->field()->clearFocus();
        c->setKeyboardType(ChatPanelType::none);
    } else {
        c->setKeyboardType(ChatPanelType::tool);
        setPanel(PanelKind::other, ChatPanelType::tool);
    }
    _bar->showState(*c);
}

QCoro::Task<void> MessageChatPage::sendImages(QPointer<MessageChatController> c) {
    if (!c)
        co_return;
    const QStringList paths = co_await c->pickMultiImage();
    if (!c || paths.isEmpty())
        co_return;
    co_await c->doSendMultiEmoji(paths);
}

QCoro::Task<void> MessageChatPage::sendTool(QPointer<MessageChatController> c, QString route, QString kind) {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("isSelect"), true);
    const QVariant result = co_await toNamedForResult(route, arguments);
    if (!c)
        co_return;
    QString id;
    QString type = kind;
    if (result.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = result.toMap();
        id = m.value(QStringLiteral("id")).toString();
        if (m.contains(QStringLiteral("type")))
            type = m.value(QStringLiteral("type")).toString();
    } else {
        id = result.toString();
    }
    if (!id.isEmpty())
        co_await c->doSendID(id, type);
}

QCoro::Task<void> MessageChatPage::sendPortfolio(QPointer<MessageChatController> c) {
    const std::optional<QVariantMap> choice = co_await selectSendPortfolio();
    if (!c || !choice)
        co_return;
    const QString id = choice->value(QStringLiteral("id")).toString();
    const QString type = choice->value(QStringLiteral("type")).toString();
    if (!id.isEmpty())
        co_await c->doSendID(id, type);
}

void MessageChatPage::runTool(int tool) {
    QPointer<MessageChatController> c = controller();
    switch (tool) {
    case 0:
        spawn(sendImages(c));
        break;
    case 1:
        spawn(sendTool(c, QStringLiteral("/oc/my_oc"), QStringLiteral("character")));
        break;
    case 2:
        spawn(sendPortfolio(c));
        break;
    case 3:
        DialogUtil::showPlanList([c](const QVariantList& picked) {
            const QString id = picked.isEmpty() ? QString() : picked.first().toString();
            if (c && !id.isEmpty())
                spawn(c->doSendID(id, QStringLiteral("chatPlan")));
        });
        break;
    default:
        break;
    }
}

// ---- sheets and menus -----------------------------------------------------------------------

namespace {

QWidget* sheetEntry(const QString& label, std::function<void()> onTap) {
    auto* e = new ChatTapBox;
    e->setObjectName(QStringLiteral("chatSheetEntry"));
    e->setProperty("label", label);
    e->setFixedHeight(49);
    e->setFill(colors::surface(), 0);
    auto* l = new QHBoxLayout(e);
    l->addWidget(plainTextLabel(label, 15, colors::text()), 0, Qt::AlignCenter);
    e->onTap = std::move(onTap);
    return e;
}

QWidget* thinLine(int h) {
    auto* w = new QWidget;
    w->setFixedHeight(h);
    fillBackground(w, colors::page());
    return w;
}

} // namespace

void MessageChatPage::showMoreSheet() {
    QPointer<MessageChatPage> self(this);
    showSheetFor(this, [self](PanelClose close) -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("chatMoreSheet"));
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        MessageChatController* c = self ? self->controller() : nullptr;
        const std::optional<MeAndPartEntity> record = c ? c->meAndPart() : std::nullopt;
        l->addWidget(sheetEntry(chat_rules::remarkEntryLabel(record), [self, close, record] {
            close();
            if (!self)
                return;
            const QString remark = record ? ValueUtil::shownText(record->RemarkName) : QString();
            QPointer<MessageChatPage> page = self;
            showDialogFor(self, [page, remark](PanelClose closeDialog) -> QWidget* {
                return buildRemarkNameDialog(
                    remark,
                    [page](const QString& t) {
                        if (page && page->controller())
                            spawn(page->controller()->remarkMember(t));
                    },
                    closeDialog);
            });
        }));
        l->addWidget(thinLine(1));
        const bool blocked = chat_rules::isChatBlocked(record);
        l->addWidget(sheetEntry(chat_rules::blockEntryLabel(record), [self, close, blocked] {
            close();
            if (!self || !self->controller())
                return;
            QPointer<MessageChatController> cp = self->controller();
            const QString uid = cp->uid();
            if (!blocked) {
                QPointer<MessageChatPage> page = self;
                showConfirmDialog(self, QStringLiteral("确认要屏蔽该用户消息吗？"), [page, cp, uid] {
                    if (cp)
                        spawn(cp->doAddChatBlack(uid));
                    // Blocking from the route page leaves the chat; the shell's panel stays.
                    if (page && !PanelScope::isEmbedded(page) && !page->isEmbedded())
                        navigation().back();
                });
            } else {
                spawn(cp->doRemoveChatBlack(uid));
            }
        }));
        l->addWidget(thinLine(1));
        l->addWidget(sheetEntry(QStringLiteral("举报"), [self, close] {
            close();
            if (!self || !self->controller())
                return;
            const QString uid = self->controller()->uid();
            navigation().toNamed(QStringLiteral("/complaints?type=chat&id=") + uid +
                                 QStringLiteral("&toUid=") + uid);
        }));
        l->addWidget(thinLine(4));
        l->addWidget(sheetEntry(QStringLiteral("取消"), [close] { close(); }));
        return sheet;
    });
}

QWidget* MessageChatPage::showMessageMenu(const MessageChatEntity& message, const QString& dayTime, bool isMe,
                                          QWidget* anchor) {
    const QList<chat_rules::MenuEntry> entries =
        chat_rules::menuEntriesFor(message, dayTime, isMe, QDateTime::currentMSecsSinceEpoch());
    auto* menu = new ChatTapBox(anchor ? this : nullptr);
    menu->setObjectName(QStringLiteral("chatMessageMenu"));
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFill(colors::menuStrip, 8);
    auto* l = new QHBoxLayout(menu);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);
    QPointer<MessageChatController> c = controller();
    QPointer<ChatTapBox> menuRef(menu);
    const auto hide = [menuRef] {
        if (menuRef)
            menuRef->close();
    };
    for (chat_rules::MenuEntry e : entries) {
        auto* item = new ChatTapBox;
        item->setObjectName(QStringLiteral("chatMenuEntry"));
        item->setFixedSize(52, 48);
        auto* il = new QVBoxLayout(item);
        il->setContentsMargins(0, 4, 0, 4);
        il->setSpacing(2);
        QString glyph, label;
        switch (e) {
        case chat_rules::MenuEntry::copy:
            glyph = QStringLiteral("⧉");
            label = QStringLiteral("复制");
            item->onTap = [hide, c, content = ValueUtil::shownText(message.content)] {
                hide();
                if (c)
                    c->doCopy(content);
            };
            break;
        case chat_rules::MenuEntry::recall:
            glyph = QStringLiteral("↶");
            label = QStringLiteral("撤回");
            item->onTap = [hide, c, eid = ValueUtil::shownText(message.eId)] {
                hide();
                if (c)
                    spawn(c->undoChat(eid));
            };
            break;
        case chat_rules::MenuEntry::quote:
            glyph = QStringLiteral("❝");
            label = QStringLiteral("引用");
            item->onTap = [hide, c, message] {
                hide();
                if (!c)
                    return;
                Cites cites;
                cites.eId = ValueUtil::shownText(message.eId);
                cites.firstName = ValueUtil::shownText(message.mbr_FirstName);
                cites.type = ValueUtil::shownText(message.type);
                cites.imgUrl = ValueUtil::shownText(message.imgUrl);
                cites.content = ValueUtil::shownText(message.content);
                c->setCites(cites);
            };
            break;
        }
        item->setProperty("label", label);
        QLabel* g = plainTextLabel(glyph, 16, colors::white);
        g->setAlignment(Qt::AlignCenter);
        il->addWidget(g);
        QLabel* t = plainTextLabel(label, 11, colors::white);
        t->setAlignment(Qt::AlignCenter);
        il->addWidget(t);
        l->addWidget(item);
    }
    if (anchor) {
        menu->adjustSize();
        const QPoint top = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
        menu->move(top.x() - menu->width() / 2, std::max(0, top.y() - menu->height() - 4));
        menu->show();
    }
    return menu;
}

// ---- remark dialog --------------------------------------------------------------------------

namespace {
// Asks for the card's full width and its margins; a narrower place (a column) gets a narrower card.
class RemarkDialogHolder final : public QWidget {
public:
    QSize sizeHint() const override {
        const QSize own = QWidget::sizeHint();
        return {std::max(own.width(), 270 + 2 * 16), own.height()};
    }
};
} // namespace

QWidget* buildRemarkNameDialog(const QString& remark, std::function<void(const QString&)> onConfirm,
                               std::function<void()> close) {
    auto* card = new ChatTapBox;
    card->setObjectName(QStringLiteral("remarkNameDialog"));
    card->setFill(colors::white, 12);
    // 270 wide where there is room; narrower in a narrow column, so "确认" stays on the card.
    card->setMaximumWidth(270);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(0, 18, 0, 0);
    l->setSpacing(14);
    const QString title = remark.isEmpty() ? QStringLiteral("添加备注名") : QStringLiteral("修改备注名");
    QLabel* head = plainTextLabel(title, 16, colors::black, true);
    head->setObjectName(QStringLiteral("remarkTitle"));
    head->setAlignment(Qt::AlignCenter);
    l->addWidget(head);
    auto* field = new QLineEdit(remark);
    field->setObjectName(QStringLiteral("remarkField"));
    field->setPlaceholderText(title);
    limitCharacters(field, 10);
    field->setFrame(false);
    field->setFixedHeight(36);
    field->setTextMargins(8, 0, 8, 0);
    QPalette fp = field->palette();
    fp.setColor(QPalette::Base, colors::quoteBox);
    fp.setColor(QPalette::Text, colors::black);
    field->setPalette(fp);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(16, 0, 16, 0);
    fieldRow->addWidget(field);
    l->addLayout(fieldRow);
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    fillBackground(rule, colors::quoteBox);
    l->addWidget(rule);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    auto button = [](const QString& label, const QColor& color, const char* name) {
        auto* b = new ChatTapBox;
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedHeight(43);
        auto* bl = new QHBoxLayout(b);
        bl->addWidget(plainTextLabel(label, 15, color, true), 0, Qt::AlignCenter);
        return b;
    };
    ChatTapBox* cancel = button(QStringLiteral("取消"), colors::offlineGrey, "remarkCancel");
    ChatTapBox* confirm = button(QStringLiteral("确认"), colors::accent, "remarkConfirm");
    QPointer<QLineEdit> fieldRef(field);
    cancel->onTap = [fieldRef, close] {
        if (fieldRef)
            fieldRef->clearFocus();
        close();
    };
    // One confirmation, by the button or by Enter in the field.
    auto confirmed = std::make_shared<bool>(false);
    const auto confirmNow = [fieldRef, close, onConfirm, confirmed] {
        if (std::exchange(*confirmed, true))
            return;
        const QString t = fieldRef ? fieldRef->text() : QString();
        if (fieldRef)
            fieldRef->clearFocus();
        onConfirm(t);
        close();
    };
    confirm->onTap = confirmNow;
    QObject::connect(field, &QLineEdit::returnPressed, card, confirmNow);
    buttons->addWidget(cancel, 1);
    auto* vrule = new QWidget;
    vrule->setFixedSize(1, 43);
    fillBackground(vrule, colors::quoteBox);
    buttons->addWidget(vrule);
    buttons->addWidget(confirm, 1);
    l->addLayout(buttons);
    // Centred in whatever width the dialog gets, with a margin at both sides.
    auto* holder = new RemarkDialogHolder;
    holder->setObjectName(QStringLiteral("remarkNameDialogHolder"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(card, 100);
    row->addStretch(1);
    return holder;
}

// ---- registration ---------------------------------------------------------------------------

namespace {

QWidget* makeChatPage(const RouteInfo& route) {
    std::optional<QString> embed;
    if (auto* a = di().find<EmbeddedActions>(nameOf(PageName::MessageChatPage));
        a && !a->embeddedUid.isEmpty())
        embed = a->embeddedUid;
    return new MessageChatPage(route, embed);
}

PageRegistered registerChat() {
    PageRegistry::instance().addBinding(BindingName::MessageChatBinding,
                                        [](const RouteInfo& route) { MessageChatController::bind(route); });
    return registerPage(PageName::MessageChatPage, &makeChatPage);
}

const PageRegistered kMessageChatPageRegistered = registerChat();

} // namespace

} // namespace kavri

#include "moc_message_chat_page.cpp"
