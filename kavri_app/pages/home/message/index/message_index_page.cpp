/*
 * Shows the message centre's list page: a header, a bar of four shortcuts with counts, and the
 * paged conversations. Counter updates from the controller rebuild the shortcut bar, while each
 * row model reaches its widget through bind() and is painted from the stored copy. A click goes to
 * open(), which hands the row to an embedding host or navigates. A long press or context menu goes
 * to showRowMenu(), whose actions call back into the controller. Colours are fixed when they are
 * set, so theme and palette changes must run restyle() again.
 */
#include "kavri_app/pages/home/message/index/message_index_page.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/models/count.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/count.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/index/message_index_controller.h"
#include "kavri_app/pages/home/message/message_rules.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/value_util.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace colors = chat_colors;

namespace {

// One conversation: painted name, time, ban label and badge; the preview is rich text.
class ConversationRow final : public BoundRow<MessageListModel> {
public:
    // The empty preview made here gives placePreview() a widget to place if a resize comes before
    // the first bind(). It lets the mouse through so that presses on the text reach the row.
    explicit ConversationRow(MessageIndexPage* page) : _page(page), _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("conversationRow"));
        setFixedHeight(64); // 62 and the 2 px gap
        _preview = new DisposableRichText(this);
        _preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void bind(const MessageListModel& row, int) override {
        // Stored first because isSpecial(), called just below, reads the type from _row, and so
        // does every later repaint.
        _row = row;
        _pictures->reset();
        const QString pic = ValueUtil::shownText(row.mbr_Pic);
        // Special rows paint a character in place of a photo, so nothing is requested for them.
        // The 84 is twice the 42 px avatar.
        if (!isSpecial() && !pic.isEmpty())
            _pictures->request(pic, 84);
        CommChatRichTextHelper::Options o;
        o.fontSize = 14;
        o.color = colors::secondaryText();
        o.imageSize = 30;
        o.isMaxLine = true;
        o.maxLine = 1;
        // The text is cut to the preview length before it becomes rich text, so a very long
        // message is not laid out in full for a single line.
        DisposableRichText* shown = CommChatRichTextHelper::getRichText(
            chat_rules::shownTextStart(ValueUtil::shownText(row.content), chat_rules::kPreviewTextLength),
            ZorvConfig::localEmojiUrls(), o);
        // The replacement already exists at this point, so _preview points to a deleted widget
        // only until the next line. The new one needs the parent, the mouse setting and the
        // geometry again, as nothing carries over from the old.
        delete _preview;
        _preview = shown;
        _preview->setParent(this);
        _preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        placePreview();
        // Qt keeps a child hidden when it is added to a parent that is already visible, so a
        // rebound row would lose its preview without this.
        _preview->show();
        update();
    }
    const MessageListModel& row() const { return _row; }
    QSize sizeHint() const override { return {320, 64}; }

protected:
    // The question box and the official announcements are not chat partners: they get a painted
    // character for an avatar, no member mark and no pinned background, even if IsTop is "1".
    bool isSpecial() const {
        const QString t = ValueUtil::shownText(_row.type);
        return t == QLatin1String("ask") || t == QLatin1String("officePush");
    }
    void resizeEvent(QResizeEvent*) override { placePreview(); }
    // The text starts 12 px after the avatar, which ends at 58, and leaves 52 px on the right for
    // the badge. A 320 px row gives 198 px, ending at 268, while a circle badge starts at 286. The
    // lower bound keeps a very narrow row from getting a negative width.
    void placePreview() { _preview->setGeometry(70, 34, std::max(0, width() - 70 - 52), 22); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool pinned = ValueUtil::shownText(_row.IsTop) == QLatin1String("1") && !isSpecial();
        const QRectF box(0, 0, width(), 62);
        p.fillRect(box, pinned ? colors::pinnedRow() : colors::surface());
        const QRectF avatar(16, 10, 42, 42);
        const QString type = ValueUtil::shownText(_row.type);
        if (isSpecial()) {
            p.setPen(Qt::NoPen);
            p.setBrush(type == QLatin1String("ask") ? colors::autoReply : colors::accent);
            p.drawEllipse(avatar);
            p.setPen(colors::white);
            p.setFont(pixelFont(16, true));
            p.drawText(avatar, Qt::AlignCenter,
                       type == QLatin1String("ask") ? QStringLiteral("问") : QStringLiteral("官"));
        } else {
            cards::paintPicture(p, avatar, _pictures->picture(ValueUtil::shownText(_row.mbr_Pic)), 20);
            if (ValueUtil::shownText(_row.mbr_MemberType) == QLatin1String("3")) {
                const QRectF mark(avatar.right() - 14, avatar.bottom() - 14, 14, 14);
                p.setPen(Qt::NoPen);
                p.setBrush(colors::autoReply);
                p.drawEllipse(mark);
                p.setPen(colors::white);
                p.setFont(pixelFont(9, true));
                p.drawText(mark, Qt::AlignCenter, QStringLiteral("V"));
            }
        }
        // First line: name, ban label, time.
        const QString time = ValueUtil::shownText(_row.vdate);
        p.setFont(pixelFont(10));
        // Measured while the small font is set, and before the name, because the time's width
        // decides how much room the name has.
        const int timeW = p.fontMetrics().horizontalAdvance(time);
        p.setPen(colors::secondaryText());
        p.drawText(QRectF(width() - 16 - timeW, 10, timeW, 20), Qt::AlignRight | Qt::AlignVCenter, time);
        p.setFont(pixelFont(15));
        const QString name = chat_rules::listName(ValueUtil::shownText(_row.mbr_FirstName));
        const QString ban = chat_rules::banLabel(ValueUtil::shownText(_row.mbr_State));
        // The label takes 6 px of gap and 48 px of box, with 2 px to spare.
        const int banW = ban.isEmpty() ? 0 : 56;
        // The 28 is the 16 px right margin plus 12 px between name and time. With a 320 px row and
        // a 40 px time the name may take 182 px, or 126 px when a ban label is shown.
        const double nameMax = width() - 70 - timeW - 28 - banW;
        const QString shownName =
            emoji::elidedText(p.fontMetrics(), p.font(), name, Qt::ElideRight, int(nameMax));
        p.setPen(colors::text());
        emoji::drawText(p, QRectF(70, 8, nameMax, 24), Qt::AlignLeft | Qt::AlignVCenter, shownName);
        if (!ban.isEmpty()) {
            // The label follows the name as shown, after shortening, not the room reserved for it:
            // a name 100 px wide puts the box at 176 to 224.
            const double x = 70 + qRound(emoji::horizontalAdvance(shownName, p.font())) + 6;
            const QRectF label(x, 12, 48, 16);
            // State "4" gets white on red; any other state that has a label gets black on yellow.
            const bool third = ValueUtil::shownText(_row.mbr_State) == QLatin1String("4");
            p.setPen(QPen(colors::black, 0.5));
            p.setBrush(third ? colors::banRed : colors::banYellow);
            p.drawRect(label);
            p.setPen(third ? colors::white : colors::black);
            p.setFont(pixelFont(10));
            p.drawText(label, Qt::AlignCenter, ban);
        }
        // The unread badge: a circle below 10, a capsule from 10 up.
        const QString unread = ValueUtil::shownText(_row.unread);
        const chat_rules::BadgeShape shape = chat_rules::badgeShape(unread);
        if (shape != chat_rules::BadgeShape::none) {
            p.setFont(pixelFont(10));
            // A capsule has 12 px of padding but is never narrower than 26 px: a 20 px count gives
            // 32, a 12 px count gives 26. The font has to be set before this, as the width is
            // measured with it.
            const double w = shape == chat_rules::BadgeShape::circle
                                 ? 18
                                 : std::max(26.0, p.fontMetrics().horizontalAdvance(unread) + 12.0);
            const QRectF badge(width() - 16 - w, 36, w, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(colors::accent);
            if (shape == chat_rules::BadgeShape::circle)
                p.drawEllipse(badge);
            else
                p.drawRoundedRect(badge, 9, 9);
            p.setPen(colors::white);
            p.drawText(badge, Qt::AlignCenter, unread);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // Kept because the timer event that opens the menu carries no position. The release
            // stops the timer, so only a press held for 500 ms gets that far.
            _pressPos = e->globalPosition().toPoint();
            _held.start(500, this);
        }
        QWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        _held.stop();
        QWidget::mouseReleaseEvent(e);
    }
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != _held.timerId())
            return;
        // A QBasicTimer repeats until it is stopped; without this the menu would open again every
        // 500 ms while the button is down.
        _held.stop();
        _page->showRowMenu(_row, _pressPos);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        _page->showRowMenu(_row, e->globalPos());
        e->accept();
    }

private:
    // Not owned, and called without a check, so a row must not outlive its page.
    MessageIndexPage* _page;
    cards::CardPictures* _pictures;
    // A child of the row, replaced by each bind(); do not keep a pointer to it elsewhere.
    DisposableRichText* _preview;
    MessageListModel _row;
    QBasicTimer _held;
    QPoint _pressPos;
};

// Builds one entry, icon above label, with a badge unless the count is "0" or empty. It takes over
// the icon by giving it a new parent; the entry itself has no parent until the caller adds it to a
// layout.
QWidget* shortcut(const QString& count, QWidget* icon, int iconSize, const QString& label,
                  const QString& route) {
    auto* entry = new ChatTapBox;
    entry->setObjectName(QStringLiteral("messageShortcut"));
    entry->setProperty("label", label);
    entry->setProperty("count", count);
    entry->setRoute(route);
    auto* l = new QVBoxLayout(entry);
    l->setContentsMargins(0, 1, 0, 1);
    l->setSpacing(1);
    auto* iconBox = new QWidget;
    // The box leaves 7 px on both sides of the icon and 4 px above it, so the badge can sit over
    // the corner without being clipped. A 36 px icon gets a box of 50 by 40.
    iconBox->setFixedSize(iconSize + 14, iconSize + 4);
    icon->setParent(iconBox);
    icon->setFixedSize(iconSize, iconSize);
    icon->move(7, 4);
    // Icon, badge and disc all let the mouse through, so a tap on them lands on the entry, which
    // holds the route.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (count != QLatin1String("0") && !count.isEmpty()) {
        auto* badge = new Label(count, iconBox);
        badge->setObjectName(QStringLiteral("shortcutBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFont(pixelFont(10));
        badge->setAutoFillBackground(false);
        QPalette pal = badge->palette();
        pal.setColor(QPalette::WindowText, colors::white);
        badge->setPalette(pal);
        // At least 16 px wide, so a single digit sits on a round disc. A 12 px count gives 20,
        // which in a 50 px box starts at 30 and ends flush with the right edge.
        const int w = std::max(16, badge->fontMetrics().horizontalAdvance(count) + 8);
        badge->setGeometry(iconBox->width() - w, 0, w, 16);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The red disc under the count.
        auto* disc = new ChatTapBox(iconBox);
        disc->setFill(colors::accent, 8);
        disc->setGeometry(badge->geometry());
        disc->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The disc was created after the badge and would otherwise lie on top of it and hide the
        // count.
        disc->stackUnder(badge);
    }
    l->addWidget(iconBox, 0, Qt::AlignHCenter);
    auto* t = new Label(label);
    t->setFont(pixelFont(10));
    QPalette pal = t->palette();
    pal.setColor(QPalette::WindowText, colors::secondaryText());
    t->setPalette(pal);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return entry;
}

} // namespace

// Gives an embedding host the row as plain texts, so it needs no knowledge of the model. The type
// is included because the host receives special rows as well.
QVariantMap MessageIndexPage::rowMap(const MessageListModel& row) {
    return {{QStringLiteral("mbr_id"), ValueUtil::shownText(row.mbr_id)},
            {QStringLiteral("mbr_FirstName"), ValueUtil::shownText(row.mbr_FirstName)},
            {QStringLiteral("type"), ValueUtil::shownText(row.type)},
            {QStringLiteral("unread"), ValueUtil::shownText(row.unread)}};
}

MessageIndexPage::MessageIndexPage(MessageIndexController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("MessageIndexPage"));
    // Looked up once, here: a host has to register its actions before the page is made, or clicks
    // will navigate instead.
    if (auto* a = di().find<EmbeddedActions>(nameOf(PageName::MessageIndexPage)); a && a->selectConversation)
        _onSelect = a->selectConversation;
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("messageAppBar"));
    bar->setFixedHeight(48);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(16, 0, 16, 0);
    auto* title = new Label(QStringLiteral("消息"));
    title->setFont(pixelFont(18, true));
    _title = title;
    bl->addWidget(title);
    bl->addStretch(1);
    // An embedded page has no address book button and so no glyph to colour, which restyle()
    // allows for.
    if (!isEmbedded()) {
        auto* book = new ChatTapBox;
        book->setObjectName(QStringLiteral("addressBookButton"));
        book->setFixedSize(24, 24);
        book->setRoute(QStringLiteral("/message/addressBook"));
        auto* bk = new QHBoxLayout(book);
        bk->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new Label(QStringLiteral("☰"));
        _glyph = glyph;
        bk->addWidget(glyph, 0, Qt::AlignCenter);
        bl->addWidget(book);
    }
    l->addWidget(bar);
    // Has to follow the creation of the labels, since it colours them.
    restyle();
    // A theme switch while the program runs need not change the application's palette (the
    // theme keeps its colours by name): the header follows the switch itself.
    if (ThemeController* theme = ThemeController::ensureRegistered())
        connect(theme, &Controller::updated, this, [this] { restyle(); });

    _shortcuts = new QWidget;
    _shortcuts->setObjectName(QStringLiteral("messageShortcuts"));
    _shortcuts->setFixedHeight(isEmbedded() ? 48 : 80);
    (new QHBoxLayout(_shortcuts))->setContentsMargins(0, 0, 0, 0);
    l->addWidget(_shortcuts);
    // Without a controller the page stops at the header and an empty shortcut bar. The handlers
    // connected so far do not need one.
    if (!controller)
        return;
    // Tied to kInfoId, so new counters rebuild this bar and leave the conversation rows alone.
    follow(
        controller, _shortcuts, [this] { rebuildShortcuts(); }, MessageIndexController::kInfoId);
    // The list made again over rows read before (the desktop's list column, back from 联系人):
    // what came in meanwhile without a push reaching this window (a conversation begun in a
    // reader window while the connection was away) shows now, not at some later reload.
    if (!controller->pagingState().isFirstLoad && !controller->isLoading())
        spawn(controller->refreshData());

    // Held weakly by the list's callbacks, so a click that arrives after the page has gone does
    // nothing.
    QPointer<MessageIndexPage> self(this);
    RowSpec<MessageListModel> rows;
    rows.create = [self](int) -> BoundRow<MessageListModel>* { return new ConversationRow(self); };
    RefreshListOptions<MessageListModel> o;
    o.onItemClick = [self](const MessageListModel& row, int) {
        if (self)
            self->open(row);
    };
    o.emptyTitle = QStringLiteral("暂无消息");
    l->addWidget(buildRefreshList<MessageListModel, MessageIndexController>(std::move(rows), std::move(o)),
                 1);
}

void MessageIndexPage::restyle() {
    // Setting a palette fixes the colours as they are at this moment. From then on the page and
    // its labels keep them until this runs again.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors::page());
    setPalette(pal);
    for (QLabel* label : {_title, _glyph}) {
        if (!label)
            continue;
        QPalette tp = label->palette();
        tp.setColor(QPalette::WindowText, colors::text());
        label->setPalette(tp);
    }
}

bool MessageIndexPage::event(QEvent* event) {
    const bool taken = QWidget::event(event);
    // The application's palette changed (no change event follows it for a page whose palette is
    // its own).
    if (event->type() == QEvent::ApplicationPaletteChange) {
        restyle();
        // The shortcuts are made anew on a later turn: the palette change is being handed to every
        // widget now, the old shortcuts among them, so none may go while it is.
        if (_controller && _shortcuts && !_restylePending) {
            // Several palette changes in one turn lead to a single rebuild. With the page as the
            // timer's context, the rebuild is dropped if the page is destroyed first.
            _restylePending = true;
            QTimer::singleShot(0, this, [this] {
                _restylePending = false;
                rebuildShortcuts();
            });
        }
    }
    return taken;
}

// Empties the bar and makes all four entries again, because an entry's count and badge are fixed
// when it is built. Needs a controller, so callers must be sure there is one.
void MessageIndexPage::rebuildShortcuts() {
    QLayout* l = _shortcuts->layout();
    clearLayout(l);
    const std::optional<MessageNewEntity>& n = _controller->messageNew();
    // The member pointer lets one rule serve three counters. Before the first answer there is no
    // entity to read, and each of them gives "0".
    const auto count = [&n](const std::optional<QString> MessageNewEntity::*field) {
        // "0" shows no badge: so does a count that could not be read, never what came in its place.
        const Count c = n ? Count((*n).*field) : Count::of(0);
        return c.isKnown() ? c.text() : QStringLiteral("0");
    };
    const int size = isEmbedded() ? 28 : 36;
    // The entity supplies this number ready as text, so it does not pass through the lambda above.
    const QString reviewAt = n ? n->reviewAtNum() : QStringLiteral("0");
    l->addWidget(shortcut(count(&MessageNewEntity::newUpNum), UtilsHelper::buildMessUp(size, size), size,
                          QStringLiteral("收到的赞"), QStringLiteral("/message/list/likemine")));
    l->addWidget(shortcut(reviewAt, UtilsHelper::buildMessCom(size, size), size, QStringLiteral("评论和@"),
                          QStringLiteral("/message/review")));
    l->addWidget(shortcut(count(&MessageNewEntity::newFensNum), UtilsHelper::buildMessFollow(size, size),
                          size, QStringLiteral("新增关注"), QStringLiteral("/message/list/newFans")));
    l->addWidget(shortcut(count(&MessageNewEntity::newNoticeNum), UtilsHelper::buildMessNotice(size, size),
                          size, QStringLiteral("通知"), QStringLiteral("/message/list/notemine")));
}

void MessageIndexPage::open(const MessageListModel& row) {
    // The host's callback comes before any navigation and gets every kind of row, the special ones
    // included.
    if (_onSelect) {
        _onSelect(rowMap(row));
        return;
    }
    const QString type = ValueUtil::shownText(row.type);
    // The two special types have pages of their own and need no arguments. Any other type, an
    // empty one too, opens the chat with the partner's id and name.
    if (type == QLatin1String("ask"))
        navigation().toNamed(QStringLiteral("/message/ask"));
    else if (type == QLatin1String("officePush"))
        navigation().toNamed(QStringLiteral("/message/office_push"));
    else
        navigation().toNamed(QStringLiteral("/message/chat?uid=") + ValueUtil::shownText(row.mbr_id) +
                             QStringLiteral("&pName=") + ValueUtil::shownText(row.mbr_FirstName));
}

// popup() returns at once and the chosen action runs later, when the row may have been rebound or
// removed. The actions therefore keep their own copies of the id and the pinned state, and hold
// the controller weakly. The menu deletes itself on closing.
void MessageIndexPage::showRowMenu(const MessageListModel& row, QPoint globalPos) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("conversationMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool pinned = ValueUtil::shownText(row.IsTop) == QLatin1String("1");
    const QString id = ValueUtil::shownText(row.mbr_id);
    QPointer<MessageIndexController> c = _controller;
    // The action sends the opposite of the state shown when the menu opened: a row with IsTop "1"
    // sends "0", any other sends "1".
    menu->addAction(pinned ? QStringLiteral("取消置顶") : QStringLiteral("置顶该聊天"), [c, id, pinned] {
        if (c)
            spawn(c->topMsgList(id, pinned ? QStringLiteral("0") : QStringLiteral("1")));
    });
    menu->addAction(QStringLiteral("删除该聊天"), [c, id] {
        if (c)
            spawn(c->doHideMsgList(id));
    });
    menu->popup(globalPos);
}

namespace {
// Initialising this constant registers the page with its controller and binding as the program
// loads, so no other code here has to call for it.
const PageRegistered kMessageIndexPageRegistered = registerPage<MessageIndexPage, MessageIndexController>(
    PageName::MessageIndexPage, BindingName::MessageIndexBinding);
}

} // namespace kavri

#include "moc_message_index_page.cpp"
