// The ask pages: the OC's asks, one ask with its replies, the reply form with its interaction
// page, the form that puts a new ask, and the two sheets a reply speaks through (the identity
// sheet and the reply sheet), which DialogUtil opens by name.
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/emoji_text.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/ask/ask_logic.h"
#include "kavri_app/pages/home/oc/ask/reply/select_type.h"
#include "kavri_app/pages/home/oc/select/oc_pickers.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {

// Counts UTF-16 units, and the dots come on top of n: with n = 7 a name of 9 letters becomes 7
// letters and "...", while one of exactly 7 stays as it is.
QString cutChars(const QString& text, int n) {
    return text.size() > n ? QString(text.left(n) + QStringLiteral("...")) : text;
}

// Comes without a parent; the layout the caller adds it to gives it one. The object name lets the
// button be found in the widget tree.
QPushButton* flatButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// --- "/publish/ask" ---

class PublishOCAskPage final : public QWidget {
public:
    // The field and the controller correct each other: each edit goes to changeText(), which
    // answers the text to keep, and the counter and the button are painted from the controller's
    // state in the follow() block.
    explicit PublishOCAskPage(PublishOCAskLogic* c) {
        setObjectName(QStringLiteral("PublishOCAskView"));
        fillBackground(this, oc_style::card());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        QPointer<PublishOCAskPage> self(this);
        // The arrow asks first; the navigator's back keys press the same arrow.
        auto* bar = new TitleBar(c->tagName() + QStringLiteral("的ask"), this, [self] {
            if (self)
                showConfirmDialog(self, QStringLiteral("您还未保存编辑的内容，确认要退出吗？"),
                                  [] { navigation().back(); });
        });
        auto* publish = oc_widgets::button(QStringLiteral("发布"), oc_style::accent, true);
        publish->setObjectName(QStringLiteral("publishAsk"));
        publish->setMinimumHeight(30);
        // The button joins the title bar's own row, so its place depends on the bar being laid out
        // by a QHBoxLayout. The bar has to be built first.
        if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
            row->addWidget(publish);
            row->addSpacing(12);
        }
        l->addWidget(bar);
        auto* field = new EmojiPlainEdit;
        field->setObjectName(QStringLiteral("askField"));
        field->setPlaceholderText(QStringLiteral("请输入您的内容"));
        field->setFrameShape(QFrame::NoFrame);
        field->setFont(pixelFont(oc_style::bodyFontSize));
        auto* body = new QVBoxLayout;
        body->setContentsMargins(oc_style::inset, 8, oc_style::inset, 8);
        body->addWidget(field, 1);
        auto* counterRow = new QHBoxLayout;
        counterRow->addStretch(1);
        auto* counter = textLabel(QString(), oc_style::smallFontSize, oc_style::hint());
        counter->setObjectName(QStringLiteral("askCounter"));
        counterRow->addWidget(counter);
        counterRow->addWidget(textLabel(QStringLiteral("完成"), oc_style::smallFontSize, oc_style::accent));
        body->addLayout(counterRow);
        l->addLayout(body, 1);
        QObject::connect(field, &QPlainTextEdit::textChanged, c, [c, field] {
            const QString text = field->text();
            const QString kept = c->changeText(text);
            // The field is rewritten only when the text was cut. Rewriting it on each keystroke
            // would throw the caret to the end while someone edits in the middle.
            if (kept != text) {
                // Without the blocker setText() would fire textChanged again and run this handler
                // inside itself.
                const QSignalBlocker block(field);
                field->setText(kept);
                field->moveCursor(QTextCursor::End);
            }
        });
        QObject::connect(publish, &QPushButton::clicked, c,
                         [c] { spawn(publishAsk(QPointer<PublishOCAskLogic>(c))); });
        follow(c, this, [c, counter, publish] {
            // The "/50" is written out here, while the limit itself is
            // PublishOCAskLogic::maxUnits; the two have to change together.
            counter->setText(QStringLiteral("字数：") + QString::number(c->textCount()) +
                             QStringLiteral("/50"));
            publish->setEnabled(!c->isSending());
        });
    }

private:
    // Static, and holding the controller through a QPointer, so nothing in it depends on the page
    // during the wait. On failure it does nothing, and the written text stays on screen.
    static QCoro::Task<void> publishAsk(QPointer<PublishOCAskLogic> c) {
        auto pending = c->saveOCAsks();
        const bool done = co_await std::move(pending);
        if (done && c)
            navigation().back(); // no leave question after a publish
    }
};

// An ask's text, its custom emoji drawn as pictures.
EmojiText* askText(QWidget* parent) {
    auto* text = new EmojiText(parent);
    QFont font = text->font();
    font.setPixelSize(oc_style::bodyFontSize);
    text->setFont(font);
    text->setColour(oc_style::ink());
    return text;
}

// --- "/oc/ask" ---

class OcAskCard final : public BoundRow<OcAskModel> {
public:
    // The widgets are made once and bind() fills them for an ask. The button handlers read _ask
    // when pressed, so they act on the ask bound at that moment.
    explicit OcAskCard(OCAskLogic* logic) : _logic(logic) {
        setObjectName(QStringLiteral("askCard"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(oc_style::inset, 12, oc_style::inset, 12);
        auto* top = new QHBoxLayout;
        top->addWidget(textLabel(QStringLiteral("ask"), oc_style::smallFontSize, oc_style::accent, true));
        _time = textLabel(QString(), oc_style::smallFontSize, oc_style::hint());
        top->addWidget(_time);
        top->addStretch(1);
        _answered = textLabel(QStringLiteral("已回复"), oc_style::smallFontSize, oc_style::accent);
        top->addWidget(_answered);
        l->addLayout(top);
        _contents = askText(this);
        l->addWidget(_contents);
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        _delete = flatButton(QStringLiteral("删除"), QStringLiteral("askDelete"));
        _reply = flatButton(QStringLiteral("回复"), QStringLiteral("askReply"));
        actions->addWidget(_delete);
        actions->addWidget(_reply);
        l->addLayout(actions);
        fillBackground(this, oc_style::card());
        QObject::connect(_delete, &QPushButton::clicked, this, [this] {
            QPointer<OCAskLogic> logic(_logic);
            // The id is copied before the dialog opens, because this row may be bound to another
            // ask by the time the member confirms; reading _ask then could delete the wrong one.
            const QString id = ValueUtil::orEmpty(_ask.id);
            showConfirmContentDialog(this, QStringLiteral("确认删除该 ask 吗？"),
                                     QStringLiteral("删除后，此贴及所有互动回复、评论将一并移除且无法恢复"),
                                     [logic, id] {
                                         if (logic)
                                             spawn(logic->ocAsksDelete(id));
                                     });
        });
        QObject::connect(_reply, &QPushButton::clicked, this, [this] {
            // The ask's text travels in the route, so the reply form can show it without loading
            // the ask.
            navigation().toNamed(routeText(QStringLiteral("/oc/ask/reply"),
                                           {{QStringLiteral("askId"), ValueUtil::orEmpty(_ask.id)},
                                            {QStringLiteral("content"), ValueUtil::orEmpty(_ask.Contents)}}));
        });
    }
    void bind(const OcAskModel& ask, int) override {
        _ask = ask;
        _time->setText(ValueUtil::orEmpty(ask.AccTimeTitle));
        // Just the value "0" means unanswered. A missing value reads as empty, so the card shows
        // the replied mark and offers no reply button.
        const bool unanswered = ValueUtil::orEmpty(ask.IsReply) == QLatin1String("0");
        _answered->setVisible(!unanswered);
        _contents->setText(ValueUtil::orEmpty(ask.Contents), ZorvConfig::localEmojiUrls());
        // Rows are bound again and again, so both buttons are set on every bind, never only
        // switched on. Deleting is offered on one's own OC, and replying there only while the ask
        // is unanswered.
        _delete->setVisible(_logic->isOneself());
        _reply->setVisible(_logic->isOneself() && unanswered);
    }
    // The ask's text wraps, so the row's height follows from its width. Both overrides hand the
    // question to the layout.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout()->heightForWidth(w); }

protected:
    // A release anywhere on the card outside its buttons opens the detail; the buttons take their
    // own clicks. The present time as timeTag gives each opening its own tag, so the same ask
    // opened twice doesn't share a controller.
    void mouseReleaseEvent(QMouseEvent*) override {
        navigation().toNamed(routeText(QStringLiteral("/oc/ask/detail"),
                                       {{QStringLiteral("askId"), ValueUtil::orEmpty(_ask.id)},
                                        {QStringLiteral("timeTag"), QString::number(clock().nowMs())}}));
    }

private:
    OCAskLogic* _logic;
    OcAskModel _ask;
    QLabel* _time;
    QLabel* _answered;
    EmojiText* _contents;
    QPushButton* _delete;
    QPushButton* _reply;
};

class OCAskPage final : public QWidget {
public:
    explicit OCAskPage(OCAskLogic* c, const QString& tag) {
        setObjectName(QStringLiteral("OCAskView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new TitleBar(c->name() + QStringLiteral("的ask"), this));
        RefreshListOptions<OcAskModel> o;
        // Has to be the tag the controller is registered under, because the list is given the tag
        // and not the controller itself.
        o.tag = tag;
        o.enablePullDown = false;
        o.isShowMore = false;
        RowSpec<OcAskModel> rows{[c](int) -> BoundRow<OcAskModel>* { return new OcAskCard(c); }};
        l->addWidget(buildRefreshList<OcAskModel, OCAskLogic>(std::move(rows), std::move(o)), 1);
        auto* ask = oc_widgets::button(QStringLiteral("发起ask"), oc_style::accent, true);
        ask->setObjectName(QStringLiteral("startAsk"));
        auto* foot = new QWidget;
        fillBackground(foot, oc_style::card());
        auto* fl = new QVBoxLayout(foot);
        fl->setContentsMargins(oc_style::inset, 8, oc_style::inset, 16);
        fl->addWidget(ask);
        l->addWidget(foot);
        // Copied here, so the click handler needs the controller no longer.
        const QString name = c->name(), ocID = c->ocID();
        QObject::connect(ask, &QPushButton::clicked, this, [name, ocID] {
            navigation().toNamed(routeText(QStringLiteral("/publish/ask"),
                                           {{QStringLiteral("name"), name}, {QStringLiteral("ocID"), ocID}}));
        });
    }
};

// --- "/oc/ask/detail" ---

// The ask icon: a question in a bubble in the accent colour.
class AskMark final : public QWidget {
public:
    explicit AskMark(int side) {
        setObjectName(QStringLiteral("askIcon"));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintIcon(p, LineIcon::ask, QRectF(rect()), oc_style::accent);
    }
};

// The folding ask: as high as its layout needs at its width.
class AskHeaderColumn final : public QWidget {
public:
    using QWidget::QWidget;
    // The width is needed before the height can be known, since the ask wraps. Before the first
    // layout the column has none, so the parent's width stands in, and 375 when there is no
    // parent.
    QSize sizeHint() const override {
        const int w = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 375);
        return {w, heightAtWidth(layout(), w)};
    }
};

// Has no layout of its own: place() sets the geometry of the header, the tabs row, the lists and
// the foot by hand. wheel() decides whether a turn folds the header or scrolls the replies, and
// rebuild() makes the header anew when the ask it shows has changed.
class AskDetailPage final : public QWidget {
public:
    explicit AskDetailPage(AskDetailLogic* c) : _logic(c) {
        setObjectName(QStringLiteral("AskDetailView"));
        fillBackground(this, oc_style::page());
        // Under the folding header: the reply count with the two orders, then their lists.
        _tabsRow = new QWidget(this);
        _tabsRow->setObjectName(QStringLiteral("replyTabsRow"));
        fillBackground(_tabsRow, oc_style::page());
        // place() reads this height to put the lists under the row.
        _tabsRow->setFixedHeight(44);
        auto* tabsRow = new QHBoxLayout(_tabsRow);
        tabsRow->setContentsMargins(oc_style::inset, 4, oc_style::inset, 0);
        _count = textLabel(QString(), oc_style::bodyFontSize, oc_style::ink(), true);
        _count->setObjectName(QStringLiteral("replyCount"));
        tabsRow->addWidget(_count);
        auto* tabs = new QTabBar;
        tabs->setObjectName(QStringLiteral("replyTabs"));
        // The order of the tabs is tied to the order of the lists added below: tab 0 is "new" and
        // tab 1 is "hot". The tab's index goes straight to the stack, so swapping one without the
        // other would show the wrong replies.
        tabs->addTab(QStringLiteral("最新"));
        tabs->addTab(QStringLiteral("最热"));
        tabs->setDrawBase(false);
        tabs->setExpanding(false);
        // No frame and no indicator: the chosen order's label stands out.
        tabs->setStyleSheet(
            QStringLiteral("QTabBar::tab{border:none;background:transparent;padding:4px 10px;color:%1;}"
                           "QTabBar::tab:selected{color:%2;font-weight:bold;}")
                .arg(oc_style::hint().name(), oc_style::accent.name()));
        tabsRow->addWidget(tabs);
        tabsRow->addStretch(1);
        _lists = new QStackedWidget(this);
        for (const QString& sort : {QStringLiteral("new"), QStringLiteral("hot")}) {
            RefreshListOptions<OcReplyModel> o;
            // Built by the controller's own method, so it equals the tag under which onInit()
            // registered the list for this order.
            o.tag = c->replyListTag(sort);
            o.enablePullDown = false;
            o.isShowMore = false;
            QPointer<AskDetailLogic> logic(c);
            RowSpec<OcReplyModel> rows{[logic](int) -> BoundRow<OcReplyModel>* {
                AskReplyCardOptions options;
                // Read when a row is made. A row made before the ask has loaded keeps the default
                // options for the asker and the owner.
                if (logic && logic->ask()) {
                    options.askerMemberId = ValueUtil::orEmpty(logic->ask()->MemberId);
                    options.isOcOwner = logic->isOwner();
                }
                // The card gets the task itself and so learns whether the server took the like.
                // Delete and reply are started and left alone; their effect comes back through the
                // events.
                options.onLike = [logic](QString id) -> QCoro::Task<bool> { return likeReply(logic, id); };
                options.onDelete = [logic](QString id) {
                    if (logic)
                        spawn(logic->ocReplyDelete(id));
                };
                options.onReply = [logic](QString text, QString ocId, std::optional<QString> answered) {
                    // When the card names no answered reply, an empty target is sent.
                    if (logic)
                        spawn(logic->replyAsk(answered.value_or(QString()), text, ocId));
                };
                return new AskReplyCard(std::move(options));
            }};
            _lists->addWidget(
                buildRefreshList<OcReplyModel, AskDetailReplyListLogic>(std::move(rows), std::move(o)));
        }
        // The wheel reaches a list's viewport before it reaches this page. The filter catches it
        // there, so that the header can fold before the replies move. It has to come after the
        // lists are built, since it looks for them.
        for (VirtualListView* v : _lists->findChildren<VirtualListView*>())
            v->viewport()->installEventFilter(this);
        QObject::connect(tabs, &QTabBar::currentChanged, _lists, &QStackedWidget::setCurrentIndex);
        _foot = new QWidget(this);
        _foot->setFixedHeight(oc_style::bottomBarHeight);
        fillBackground(_foot, oc_style::card());
        auto* fl = new QHBoxLayout(_foot);
        fl->setContentsMargins(oc_style::inset, 10, oc_style::inset, 24);
        auto* say = flatButton(QStringLiteral("你的OC会说些什么呢？"), QStringLiteral("replyField"));
        say->setStyleSheet(
            QStringLiteral(
                "QPushButton{background:%1;border-radius:18px;text-align:left;padding:0 16px;color:%2;}")
                .arg(oc_style::fill().name(), oc_style::hint().name()));
        say->setMinimumHeight(36);
        fl->addWidget(say);
        // The text is read at the click and not when the page is built, when the ask may not have
        // arrived yet.
        QObject::connect(say, &QPushButton::clicked, this, [c] {
            navigation().toNamed(
                routeText(QStringLiteral("/oc/ask/reply"), {{QStringLiteral("askId"), c->askId()},
                                                            {QStringLiteral("content"), c->askText()}}));
        });
        // In a panel column only that column closes; going back with the navigator is for the page
        // standing on its own.
        QObject::connect(c, &AskDetailLogic::leave, this, [this] {
            if (PanelScope::isEmbedded(this))
                closePanelPage(this);
            else
                navigation().back();
        });
        follow(c, this, [this] { rebuild(); });
    }
    // The owner and the asker may delete, and others may report. Before the ask has loaded neither
    // check holds and there is no ask to report, so the list is empty.
    QList<cards::SheetEntry> menuEntries() {
        QList<cards::SheetEntry> entries;
        QPointer<AskDetailPage> self(this);
        if (_logic->isOwner() || _logic->isAsker()) {
            entries.append({QStringLiteral("删除"), {}, {}, [self] {
                                if (!self)
                                    return;
                                // The page is checked again when the menu entry runs and once more
                                // on confirming, because it may close while either is open.
                                showConfirmContentDialog(
                                    self, QStringLiteral("确认删除该 ask 吗？"),
                                    QStringLiteral("删除后，此贴及所有互动回复、评论将一并移除且无法恢复"),
                                    [self] {
                                        if (self)
                                            spawn(self->_logic->ocAsksDelete(self));
                                    });
                            }});
        } else if (_logic->ask()) {
            // Put together now, so the entry holds a finished text and touches neither page nor
            // controller when it is chosen.
            const QString route =
                routeText(QStringLiteral("/complaints"),
                          {{QStringLiteral("type"), QStringLiteral("ask")},
                           {QStringLiteral("id"), _logic->askId()},
                           {QStringLiteral("toUid"), ValueUtil::orEmpty(_logic->ask()->MemberId)}});
            entries.append({QStringLiteral("举报"), {}, {}, [route] { navigation().toNamed(route); }});
        }
        return entries;
    }
    // The menu in the page's own column when it is in one, else as a sheet over the window.
    void openMenu() {
        const QList<cards::SheetEntry> entries = menuEntries();
        const bool taken = showPanelSheetFor(this, [entries](PanelClose close) -> QWidget* {
            return new cards::ActionSheet(entries, std::move(close));
        });
        if (!taken)
            cards::showActionSheet(this, entries);
    }
    SliverAppBar* header() const { return _header; }
    double fold() const { return _fold; }

protected:
    // The children are placed by hand, so without this call they would keep their old places when
    // the window changes size.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            // One notch of a usual mouse wheel is 120 units. Turned towards the user it reports
            // -120, which becomes +60 pixels here: a positive delta moves down the page.
            wheel(-static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0 * 60);
            // Swallows the event. If it went on, the list would scroll by itself on top of what
            // wheel() has just done.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Covers the parts of the page outside the lists, with the same step as the filter.
    void wheelEvent(QWheelEvent* e) override { wheel(-e->angleDelta().y() / 120.0 * 60); }

private:
    static QCoro::Task<bool> likeReply(QPointer<AskDetailLogic> logic, QString id) {
        if (!logic)
            co_return false;
        auto pending = logic->ocReplyLiked(id);
        const bool done = co_await std::move(pending);
        co_return done;
    }

    // The ask folds away first, then the replies move; back up, the replies return first.
    void wheel(double delta) {
        // Until rebuild() has made a header there is no range to fold over.
        if (!_header)
            return;
        const double range = _header->maxExtent() - _header->minExtent();
        QWidget* current = _lists->currentWidget();
        // Only the list in front moves; the other order keeps its own offset.
        VirtualListView* list = current ? current->findChild<VirtualListView*>() : nullptr;
        if (delta > 0) {
            const double fold = std::min(range, _fold + delta);
            // What the fold did not use goes to the replies. With a range of 100, a fold of 80 and
            // a delta of 60, the fold takes 20 and reaches 100, and the list scrolls by the other
            // 40.
            const double rest = delta - (fold - _fold);
            _fold = fold;
            if (rest > 0 && list)
                list->scrollToOffset(list->scrollOffset() + rest);
        } else if (list && list->scrollOffset() > 0) {
            // Going up, the list comes first and stops at its top. From an offset of 30 a turn of
            // -60 ends at 0 and the header stays folded; the next turn opens it.
            list->scrollToOffset(std::max(0.0, list->scrollOffset() + delta));
        } else {
            _fold = std::max(0.0, _fold + delta);
        }
        place();
    }

    // The expanded header: the asker, when, and the ask with its icon, below room for the bar.
    QWidget* buildAsk() {
        auto* column = new AskHeaderColumn;
        column->setObjectName(QStringLiteral("askHeader"));
        fillBackground(column, oc_style::card());
        auto* hl = new QVBoxLayout(column);
        // The bar lies over the top of this column, so the content starts 4 pixels below the bar's
        // height.
        hl->setContentsMargins(oc_style::inset, ExAppBar::kHeight + 4, oc_style::inset, 14);
        hl->setSpacing(10);
        // Needs a loaded ask; rebuild() checks for one before it calls this.
        const OcAskModel& ask = *_logic->ask();
        auto* who = new QHBoxLayout;
        who->setSpacing(8);
        LoadStateBuilder states;
        states.width = states.height = 35;
        auto* face = new NetworkImageView(
            ImageHelper::loadImageProvider(imageUrl(ValueUtil::orEmpty(ask.Face))), states);
        face->setFixedSize(35, 35);
        // Half of the 35 pixel side, which makes the picture a circle.
        face->setRadii(CornerRadii::all(17.5));
        who->addWidget(face);
        auto* nameColumn = new QVBoxLayout;
        nameColumn->setSpacing(0);
        auto* name =
            plainTextLabel(ValueUtil::orEmpty(ask.FirstName), oc_style::bodyFontSize, oc_style::ink(), true);
        name->setObjectName(QStringLiteral("askerName"));
        nameColumn->addWidget(name);
        nameColumn->addWidget(
            textLabel(ValueUtil::orEmpty(ask.AccTimeTitle), oc_style::smallFontSize, oc_style::hint()));
        who->addLayout(nameColumn, 1);
        hl->addLayout(who);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(new AskMark(20), 0, Qt::AlignTop);
        EmojiText* contents = askText(column);
        contents->setText(_logic->askText(), ZorvConfig::localEmojiUrls());
        contents->setObjectName(QStringLiteral("askContents"));
        line->addWidget(contents, 1);
        hl->addLayout(line);
        return column;
    }

    void rebuild() {
        _count->setText(QStringLiteral("回复") + _logic->replyCountText());
        // The text and the name together serve as the key of the header's content. It is empty
        // while the ask has not loaded, and the header built then has no expanded part.
        const QString shown =
            _logic->ask() ? _logic->askText() + ValueUtil::orEmpty(_logic->ask()->FirstName) : QString();
        // Updates that change neither text nor name stop here, so the header is not torn down for
        // them. The reply count above is set each time, before this check.
        if (_header && shown == _headerOf)
            return;
        _headerOf = shown;
        // Deleting null is harmless on the first run. The old header goes together with its
        // children, and _header is set again below before place() uses it.
        delete _header;
        QPointer<AskDetailPage> self(this);
        const QString folded = ValueUtil::truncateString(_logic->askText(), 12);
        // A maker and not a widget: it is handed over twice, and one widget can't sit in two
        // places at once.
        const auto more = [] {
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("askMore"));
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 0, oc_style::inset, 0);
            l->addWidget(UtilsHelper::buildActMoreBlack(oc_style::ink()));
            return box;
        };
        _header = myDressSliverAppBar(
            _logic->ask() ? buildAsk() : nullptr, more, std::nullopt, QStringLiteral("ask"), more,
            [self] {
                if (self)
                    self->openMenu();
            },
            [folded] {
                // The folded title is made from a copy of the shortened text, so a later change of
                // the ask shows only through a new header.
                auto* title = new QWidget;
                title->setObjectName(QStringLiteral("askFoldedTitle"));
                auto* l = new QHBoxLayout(title);
                l->setContentsMargins(0, 0, 0, 0);
                l->setSpacing(6);
                l->addWidget(new AskMark(18));
                l->addWidget(plainTextLabel(folded, oc_style::titleFontSize, oc_style::ink(), true));
                return title;
            });
        _header->setObjectName(QStringLiteral("askAppBar"));
        _header->setParent(this);
        // A widget that joins a parent already on screen stays hidden until it is shown.
        _header->show();
        place();
    }

    // Runs after a resize, a turn of the wheel and a new header. The order matters: the fold sets
    // the header's height, and that height sets where the tabs row and the lists begin.
    void place() {
        const int w = width();
        int top = 0;
        if (_header) {
            _header->setFixedWidth(w);
            _header->setShrinkOffset(_fold);
            // Read back, so _fold holds the value the bar reports. A new header may have another
            // range than the one the old fold was measured against.
            _fold = _header->shrinkOffset();
            _header->setGeometry(0, 0, w, _header->height());
            top = _header->height();
        }
        _tabsRow->setGeometry(0, top, w, _tabsRow->height());
        const int barTop = height() - _foot->height();
        // Measured with the header fully folded, so the lists keep one height and only move as it
        // folds. Say the page is 800 high, the foot 80, the folded header 56 and the tabs 44: the
        // lists get 720 - 100 = 620 at any fold.
        const int minTop = (_header ? _header->minExtent() : ExAppBar::kHeight) + _tabsRow->height();
        // While the header is open, the lists reach down behind the foot. On a very low page they
        // still get 120 pixels.
        _lists->setGeometry(0, top + _tabsRow->height(), w, std::max(120, barTop - minTop));
        _foot->setGeometry(0, barTop, w, _foot->height());
        // The lists overlap the foot, so the foot must lie above them. The header is raised last
        // and ends on top.
        _foot->raise();
        _tabsRow->raise();
        if (_header)
            _header->raise();
    }

    AskDetailLogic* _logic;
    SliverAppBar* _header = nullptr;
    QWidget* _tabsRow;
    QLabel* _count;
    QStackedWidget* _lists;
    QWidget* _foot;
    // The key of the header now shown: the ask's text followed by the asker's name.
    QString _headerOf;
    // How many pixels the header is folded by: 0 is fully open, and the most is its largest height
    // less its smallest.
    double _fold = 0;
};

// --- "/oc/ask/reply" ---

class AskReplyPage final : public QWidget {
public:
    explicit AskReplyPage(AskReplyLogic* c) {
        setObjectName(QStringLiteral("AskReplyView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        QPointer<AskReplyPage> self(this);
        const QPointer<AskReplyLogic> logic(c);
        // With something written or picked the arrow asks first; the back keys press the arrow.
        auto* bar = new TitleBar(QStringLiteral("回复ask"), this, [self, logic] {
            if (!self)
                return;
            // Text or a picture counts as something to lose. A chosen OC or a changed switch alone
            // does not, and the page then closes at once.
            if (logic && (!logic->text().isEmpty() || logic->images()->count() > 0))
                showConfirmDialog(self, QStringLiteral("您还未保存编辑的内容，确认要退出吗？"), [self] {
                    if (self)
                        closePanelPage(self);
                });
            else
                closePanelPage(self);
        });
        auto* publish = oc_widgets::button(QStringLiteral("发布"), oc_style::accent, true);
        publish->setObjectName(QStringLiteral("publishReply"));
        publish->setMinimumHeight(30);
        if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
            row->addWidget(publish);
            row->addSpacing(12);
        }
        l->addWidget(bar);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        fillBackground(body, oc_style::card());
        auto* bl = new QVBoxLayout(body);
        bl->setContentsMargins(oc_style::inset, 12, oc_style::inset, 12);
        bl->setSpacing(12);
        auto* field = new EmojiPlainEdit;
        field->setObjectName(QStringLiteral("replyText"));
        field->setPlaceholderText(QStringLiteral("添加内容"));
        field->setFrameShape(QFrame::NoFrame);
        // Room for five lines in the field's font, plus 12 pixels for the margins. The font has to
        // be settled before this line.
        field->setFixedHeight(QFontMetrics(field->font()).lineSpacing() * 5 + 12);
        bl->addWidget(field);
        UploadStripOptions grid;
        grid.columns = 3;
        // The strip and the controller's pickImage() take their limit of nine from the same
        // constant.
        grid.addTileBelow = AskReplyLogic::maxImages;
        auto* strip = new UploadStrip(c->images(), grid);
        strip->setObjectName(QStringLiteral("replyImages"));
        bl->addWidget(strip);
        auto* identity = flatButton(QString(), QStringLiteral("identityRow"));
        identity->setMinimumHeight(52);
        bl->addWidget(identity);
        auto* askRow = plainTextLabel(c->askContent(), oc_style::bodyFontSize, oc_style::ink());
        askRow->setObjectName(QStringLiteral("askContent"));
        askRow->setWordWrap(true);
        askRow->setMargin(10);
        askRow->setAutoFillBackground(true);
        fillBackground(askRow, oc_style::askGround);
        bl->addWidget(askRow);
        auto* interaction = flatButton(QString(), QStringLiteral("interactionRow"));
        interaction->setMinimumHeight(44);
        bl->addWidget(interaction);
        auto* download = new QCheckBox(QStringLiteral("禁止下载"));
        download->setObjectName(QStringLiteral("downloadSwitch"));
        // As wide as it draws: a check box stretched across the column takes no click beyond its
        // text, so the rest of the row would look like it and answer nothing.
        bl->addWidget(download, 0, Qt::AlignLeft);
        bl->addStretch(1);
        scroll->setWidget(body);
        l->addWidget(scroll, 1);

        QObject::connect(field, &QPlainTextEdit::textChanged, c, [c, field] {
            QString text = field->text();
            // The same 600 unit limit as in the reply sheet. The cut is silent here, without the
            // toast the ask form shows, and the controller gets the text after the cut.
            if (text.size() > 600) {
                text = cutToUnits(text, 600);
                const QSignalBlocker block(field);
                field->setText(text);
                field->moveCursor(QTextCursor::End);
            }
            c->setText(text);
        });
        QObject::connect(strip, &UploadStrip::addRequested, c, [c] { spawn(c->pickImage()); });
        // A stored picture opens in the photo viewer.
        QObject::connect(strip, &UploadStrip::tileTapped, c, [c](int index) {
            // A slot that is still uploading gives no arguments, so a tap on it opens nothing.
            if (const std::optional<QVariantMap> args = c->viewerArguments(index))
                navigation().toNamed(QStringLiteral("/PhotoScreen"), *args);
        });
        QObject::connect(identity, &QPushButton::clicked, c, [c] {
            QPointer<AskReplyLogic> logic(c);
            DialogUtil::showOCIdentityDialog(
                [logic](const QVariantList& v) {
                    // The sheet answers with the id first and the name second. value() gives an
                    // empty entry for a missing position, so a short list can't read past its end.
                    if (logic)
                        logic->setOC(v.value(0).toString(), v.value(1).toString());
                },
                c->reOCid().value_or(QString()));
        });
        QObject::connect(interaction, &QPushButton::clicked, this,
                         [c] { spawn(chooseInteraction(QPointer<AskReplyLogic>(c))); });
        // Listens to clicked, which setChecked() does not send. The follow() block below sets the
        // box from the state, and with toggled that would flip the value again.
        QObject::connect(download, &QCheckBox::clicked, c, [c] { c->setDown(); });
        QObject::connect(publish, &QPushButton::clicked, c, [c] { spawn(c->addOCReply()); });
        follow(c, this, [c, identity, interaction, download, publish] {
            identity->setText(QStringLiteral("选择OC身份  该条互动将以此OC身份发布") +
                              (c->reOCName().isEmpty()
                                   ? QString()
                                   : QString(QStringLiteral("  ") + cutChars(c->reOCName(), 7))) +
                              QStringLiteral("  >"));
            interaction->setText((c->isAcceptAll() == QLatin1String("1")
                                      ? QStringLiteral("接受所有OC互动")
                                      : QStringLiteral("不接受其他OC互动")) +
                                 QStringLiteral("  >"));
            // The box is worded as a ban, so it is ticked when isDown is "0". The value starts as
            // "1", which leaves the box empty.
            download->setChecked(c->isDown() == QLatin1String("0"));
            publish->setEnabled(!c->isSending());
        });
    }

private:
    static QCoro::Task<void> chooseInteraction(QPointer<AskReplyLogic> c) {
        if (!c)
            co_return;
        const QString current = c->isAcceptAll();
        // The page gets a copy of the current type and needs no controller while it is open.
        // Closing it without a choice hands back an invalid value, which applyInteraction()
        // ignores.
        auto pending = toPageForResult(QStringLiteral("SelectType"),
                                       [current]() -> QWidget* { return new SelectType(current); });
        const QVariant chosen = co_await std::move(pending);
        if (c)
            c->applyInteraction(chosen);
    }
};

// --- the identity sheet ---

class IdentityTile final : public QWidget {
public:
    // One OC to choose from. The caller's current OC keeps the arrow cursor and takes no taps,
    // while the chosen one is told apart by its border.
    IdentityTile(const Character& oc, bool chosen, bool current, std::function<void()> onTap)
        : _onTap(std::move(onTap)), _chosen(chosen), _current(current) {
        setObjectName(QStringLiteral("identity_") + OCCardId(oc));
        setFixedSize(86, 120);
        setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(4, 4, 4, 4);
        LoadStateBuilder states;
        states.width = states.height = 59;
        auto* face = new NetworkImageView(
            ImageHelper::loadImageProvider(imageUrl(oc.OCFace.value_or(QString()))), states);
        face->setFixedSize(59, 59);
        face->setRadii(CornerRadii::all(8));
        // Lets a tap on the picture land on the tile, which handles the release.
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(face, 0, Qt::AlignHCenter);
        auto* name =
            plainTextLabel(oc.OCName.value_or(QString()), oc_style::smallFontSize, oc_style::ink(), true);
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignHCenter);
        l->addWidget(name);
    }
    // The id comes first and OCid stands in when it is missing or empty. With neither, the result
    // is empty, which rebuild() has to allow for. Tiles, the chosen mark and the sheet's answer
    // all use this one key.
    static QString OCCardId(const Character& oc) {
        return oc.id && !oc.id->isEmpty() ? *oc.id : oc.OCid.value_or(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The border is drawn for every tile, in the card's own colour when it isn't chosen, so
        // nothing shifts when the choice moves.
        p.setPen(QPen(_chosen ? oc_style::accent : oc_style::card(), 2));
        p.setBrush(oc_style::card());
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    void paintOver() {}
    void mouseReleaseEvent(QMouseEvent*) override {
        // Choosing can lead to rebuild(), which clears the grid this tile stands in. The callback
        // goes through callCopy and is not called straight from the member for that reason.
        if (!_current && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
    bool _chosen;
    bool _current;
};

// The "已选择" layer lies over the tile of the caller's current OC and takes no taps.
class ChosenVeil final : public QWidget {
public:
    // A child of the tile, so it goes when the tile goes. The tile's size is fixed, so its
    // rectangle is final here. A tap on the veil passes up to the tile, which ignores it as the
    // current one.
    explicit ChosenVeil(QWidget* tile) : QWidget(tile) {
        setObjectName(QStringLiteral("chosenVeil"));
        setGeometry(tile->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::chosenVeil);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        p.setPen(oc_style::veilText);
        p.setFont(pixelFont(oc_style::smallFontSize, true));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("已选择"));
    }
};

// Lets the member pick the OC to speak as. The tiles and the search act on the logic, rebuild()
// draws the grid from it, and the confirm button hands the choice to the caller through the
// request.
class SelectOCIdentityDialog final : public QWidget {
public:
    explicit SelectOCIdentityDialog(const SheetRequest& request) : _request(request) {
        setObjectName(QStringLiteral("SelectOCIdentityDialog"));
        setFixedHeight(600);
        fillBackground(this, oc_style::card());
        _logic = new SelectOCIdentityDialogLogic(this);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(oc_style::inset, 12, oc_style::inset, 16);
        auto* head = new QHBoxLayout;
        head->addWidget(textLabel(QStringLiteral("选择OC"), oc_style::titleFontSize, oc_style::ink(), true));
        head->addStretch(1);
        auto* close = flatButton(QStringLiteral("×"), QStringLiteral("identityClose"));
        head->addWidget(close);
        l->addLayout(head);
        auto* search = new QLineEdit;
        search->setObjectName(QStringLiteral("identitySearch"));
        search->setPlaceholderText(QStringLiteral("搜索OC"));
        l->addWidget(search);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        _grid = new QWidget;
        _gridLayout = new QGridLayout(_grid);
        _gridLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        scroll->setWidget(_grid);
        l->addWidget(scroll, 1);
        auto* confirm = oc_widgets::button(QStringLiteral("确定"), oc_style::accent, true);
        confirm->setObjectName(QStringLiteral("identityConfirm"));
        l->addWidget(confirm);
        QObject::connect(close, &QPushButton::clicked, this, [this] {
            if (_request.close)
                _request.close();
        });
        // The search runs on the return key and not while typing.
        QObject::connect(search, &QLineEdit::returnPressed, this,
                         [this, search] { _logic->searchOC(search->text()); });
        QObject::connect(confirm, &QPushButton::clicked, this, [this] {
            if (const auto& oc = _logic->selected()) {
                // The id and then the name: callers read the answer by these positions. Without a
                // choice the button just closes the sheet and no answer is given.
                if (_request.result)
                    _request.result({IdentityTile::OCCardId(*oc), oc->OCName.value_or(QString())});
                return;
            }
            if (_request.close)
                _request.close();
        });
        // Follows before init(), so that the grid is already listening when the logic starts to
        // report its OCs.
        follow(_logic, this, [this] { rebuild(); });
        _logic->init(request.values.value(QStringLiteral("ocId")).toString());
    }
    SelectOCIdentityDialogLogic* logic() const { return _logic; }

private:
    // Draws the whole grid again from the logic's state, so the border, the veil and the add tile
    // can't fall out of step with it.
    void rebuild() {
        clearLayout(_gridLayout);
        int i = 0;
        const QString chosen = _logic->selected() ? IdentityTile::OCCardId(*_logic->selected()) : QString();
        for (const Character& oc : _logic->showList()) {
            const QString id = IdentityTile::OCCardId(oc);
            // When the caller has no OC yet, the current id is empty. Without the first check an
            // OC lacking an id would match it and be veiled.
            const bool current = !id.isEmpty() && id == _logic->currentId();
            QPointer<SelectOCIdentityDialogLogic> logic(_logic);
            // Each tile carries its own copy of the OC, so it doesn't depend on the list it was
            // drawn from, which a search can replace.
            auto* tile = new IdentityTile(oc, id == chosen, current, [logic, oc] {
                if (logic)
                    logic->choose(oc);
            });
            if (current)
                new ChosenVeil(tile);
            // Four tiles to a row, filled from the left: i = 5, the sixth OC, lands in row 1,
            // column 1.
            _gridLayout->addWidget(tile, i / 4, i % 4);
            ++i;
        }
        if (_logic->showsAddTile()) {
            auto* add = flatButton(QStringLiteral("+"), QStringLiteral("identityAdd"));
            add->setFixedSize(86, 120);
            QObject::connect(add, &QPushButton::clicked, add,
                             [] { navigation().toNamed(QStringLiteral("/oc/add_oc")); });
            // After the loop i is the number of OCs, so this takes the next free cell: with 8 of
            // them, row 2, column 0.
            _gridLayout->addWidget(add, i / 4, i % 4);
        }
    }

    SheetRequest _request;
    SelectOCIdentityDialogLogic* _logic;
    QWidget* _grid;
    QGridLayout* _gridLayout;
};

// --- the reply sheet ---

class ReplyCommentView final : public QWidget {
public:
    // Answers one reply from a sheet. The text stays in the field until send() reads it; only the
    // chosen OC is kept in members, because the identity sheet opened from here must be told of
    // it.
    explicit ReplyCommentView(const SheetRequest& request) : _request(request) {
        setObjectName(QStringLiteral("ReplyCommentView"));
        fillBackground(this, oc_style::card());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(oc_style::inset, 12, oc_style::inset, 16);
        _identity = flatButton(QString(), QStringLiteral("replyIdentity"));
        l->addWidget(_identity);
        l->addWidget(plainTextLabel(QStringLiteral("回复") +
                                        request.values.value(QStringLiteral("name")).toString() +
                                        QStringLiteral("："),
                                    oc_style::bodyFontSize, oc_style::ink()));
        _field = new EmojiPlainEdit;
        _field->setObjectName(QStringLiteral("replySheetText"));
        _field->setPlaceholderText(QStringLiteral("发布一条友善的评论"));
        _field->setFixedHeight(QFontMetrics(_field->font()).lineSpacing() * 6 + 12);
        l->addWidget(_field);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* publish = oc_widgets::button(QStringLiteral("发布"), oc_style::accent, true);
        publish->setObjectName(QStringLiteral("replySheetPublish"));
        row->addWidget(publish);
        l->addLayout(row);
        QObject::connect(_field, &QPlainTextEdit::textChanged, this, [this] {
            if (_field->text().size() > 600) {
                // Keeps the cut from starting this handler a second time. The caret goes to the
                // end, as the text was written anew.
                const QSignalBlocker block(_field);
                _field->setText(cutToUnits(_field->text(), 600));
                _field->moveCursor(QTextCursor::End);
            }
        });
        QObject::connect(_identity, &QPushButton::clicked, this, [this] {
            QPointer<ReplyCommentView> self(this);
            DialogUtil::showOCIdentityDialog(
                [self](const QVariantList& v) {
                    // The identity sheet may answer after this one has closed, hence the guarded
                    // pointer.
                    if (self)
                        self->setOC(v.value(0).toString(), v.value(1).toString());
                },
                _ocId);
        });
        QObject::connect(publish, &QPushButton::clicked, this, [this] { send(); });
        // Starts with no OC, which gives the button its prompt text.
        setOC({}, {});
    }
    // The one place where the id, the name and the button's text change, so they stay in step. The
    // full name is kept and only the shown one is cut to 7 units.
    void setOC(const QString& id, const QString& name) {
        _ocId = id;
        _ocName = name;
        _identity->setText(QStringLiteral("选择OC身份   ") +
                           (name.isEmpty() ? QStringLiteral("请选择OC") : cutChars(name, 7)) +
                           QStringLiteral("  >"));
    }
    void send() {
        // A reply needs an OC to speak as. Without one the sheet stays open with its text, and a
        // toast asks for the choice.
        if (_ocId.isEmpty()) {
            feedback().toast(QStringLiteral("请选择OC身份"));
            return;
        }
        if (_request.result)
            _request.result({_field->text(), _ocId});
    }

private:
    SheetRequest _request;
    QPushButton* _identity;
    EmojiPlainEdit* _field;
    QString _ocId;
    QString _ocName;
};

// Registers itself when this constant is built, at program start. The name is the key the sheet is
// opened by, so it has to match the one used there.
const SheetRegistration kIdentitySheet("SelectOCIdentityDialog", [](const SheetRequest& request) -> QWidget* {
    return new SelectOCIdentityDialog(request);
});
const SheetRegistration kReplySheet("ReplyCommentView", [](const SheetRequest& request) -> QWidget* {
    return new ReplyCommentView(request);
});

// --- registrations ---

std::unique_ptr<PublishOCAskLogic> makePublishAsk(const RouteInfo& route) {
    return std::make_unique<PublishOCAskLogic>(route);
}
std::unique_ptr<AskReplyLogic> makeAskReply(const RouteInfo& route) {
    return std::make_unique<AskReplyLogic>(route);
}

const PageRegistered kPublishAskRegistered = registerPage<PublishOCAskPage, PublishOCAskLogic>(
    PageName::PublishOCAskView, BindingName::PublishOCAskBinding, &makePublishAsk);
const PageRegistered kAskReplyRegistered = registerPage<AskReplyPage, AskReplyLogic>(
    PageName::AskReplyView, BindingName::AskReplyBinding, &makeAskReply);

// The factory keeps its own copy of the route, since it may run after the caller's route is gone.
// The tag comes from the same tagFor() the page uses to look the controller up.
void bindOcAsk(const RouteInfo& route) {
    di().lazyPut<OCAskLogic>([route] { return std::make_unique<OCAskLogic>(route); },
                             OCAskLogic::tagFor(route));
}
void bindAskDetail(const RouteInfo& route) {
    di().lazyPut<AskDetailLogic>([route] { return std::make_unique<AskDetailLogic>(route); },
                                 AskDetailLogic::tagFor(route));
}

// The lambda is called on the spot, so the page registers while the program starts. It is written
// out by hand because OCAskPage needs the tag next to its controller.
const PageRegistered kOcAskRegistered = [] {
    PageRegistry::instance().addBinding(BindingName::OCAskBinding, &bindOcAsk);
    PageRegistry::instance().addPage(PageName::OCAskView, [](const RouteInfo& route) -> QWidget* {
        const QString tag = OCAskLogic::tagFor(route);
        // The page can be built without its binding having run. It then binds for itself, so that
        // the lookup in the return line finds a controller.
        if (!di().find<OCAskLogic>(tag))
            bindOcAsk(route);
        return new OCAskPage(di().find<OCAskLogic>(tag), tag);
    });
    return PageRegistered{};
}();
// The detail's binding registers under a tag made from the ask's id and the timeTag, so several
// details can be open side by side, each with its own controller.
const PageRegistered kAskDetailRegistered = registerTaggedPage<AskDetailPage, AskDetailLogic>(
    PageName::AskDetailView, BindingName::AskDetailBinding, &bindAskDetail);

} // namespace

} // namespace kavri
