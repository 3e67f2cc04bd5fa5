/*
 * Builds the notice pages and registers them with their bindings. A binding puts the controller
 * into di() under its type, and the page and its NoticeListBody find it there by the same type, so
 * the binding has to run first. ReviewAndAtView shows two such lists as tabs and registers their
 * controllers itself when a tab is first opened. The announcements page feeds a VirtualListView
 * from OfficePushLogic through an adapter. Its cards lay out their own text, and keep the layouts
 * by width so that measuring and painting share them.
 */
#include "kavri_app/pages/home/message/notices/notice_pages.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Route parameters win over arguments, even when the parameter is present but empty. A key found
// in neither gives an empty string.
QString routeValue(const RouteInfo& route, const QString& key) {
    if (route.parameters.contains(key))
        return route.parameters.value(key);
    const QVariant v = route.arguments.value(key);
    return v.isValid() ? v.toString() : QString();
}

// A plain child widget does not paint its palette's Window colour by itself; autoFillBackground
// makes it do so.
void paintPage(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, chat_colors::page());
    w->setPalette(pal);
}

} // namespace

// ---- one list ---------------------------------------------------------------------------------

NoticeListBody::NoticeListBody(const QString& type, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noticeList_") + type);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    RowSpec<MessageReceivedUpModel> rows;
    // The type is captured by value because rows are created long after this constructor has
    // returned.
    rows.create = [type](int) -> BoundRow<MessageReceivedUpModel>* {
        return new MessagesCard(type, ZorvConfig::localEmojiUrls());
    };
    RefreshListOptions<MessageReceivedUpModel> o;
    o.tag = type;
    o.emptyTitle = QStringLiteral("暂无消息");
    l->addWidget(
        buildRefreshList<MessageReceivedUpModel, MessageListController>(std::move(rows), std::move(o)));
    // The first page comes as the list's own first refresh, as a pull-down would ask for it.
    if (auto* c = di().find<MessageListController>(type))
        spawn(c->refreshData());
}

// The page and the body inside it look up the same controller by type: the page for its title, the
// body for its rows.
MessageListPage::MessageListPage(const RouteInfo& route, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MessageListPage"));
    paintPage(this);
    const QString type = routeValue(route, QStringLiteral("type"));
    _controller = di().find<MessageListController>(type);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _bar = new TitleBar(QString(), this);
    column->addWidget(_bar);
    column->addWidget(new NoticeListBody(type, this), 1);
    // The title is set in the controller's onInit, so the bar starts empty and takes it in this
    // callback. _controller is tested again because the callback can run later than this
    // constructor.
    if (_controller)
        follow(_controller, this, [this] { _bar->setTitle(_controller ? _controller->title() : QString()); });
}

// ---- replies and mentions ------------------------------------------------------------------------

namespace {
// Both tabs have this fixed width, so sizeHint, tabRect and the hit test agree without measuring
// the labels.
constexpr int kNoticeTabWidth = 96;
const QString kNoticeTabLabels[2] = {QStringLiteral("回复我的"), QStringLiteral("@我的")};
} // namespace

NoticeTabBar::NoticeTabBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noticeTabBar"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
}

QSize NoticeTabBar::sizeHint() const {
    return {2 * kNoticeTabWidth, 48};
}

void NoticeTabBar::setCounts(const QString& replies, const QString& mentions) {
    _counts[0] = replies;
    _counts[1] = mentions;
    update();
}

// Any index but 1 selects the first tab. No signal is sent, so showTab can call this without
// starting itself again.
void NoticeTabBar::setCurrent(int index) {
    _current = index == 1 ? 1 : 0;
    update();
}

QString NoticeTabBar::badgeText(int index) const {
    const QString& c = _counts[index == 1 ? 1 : 0];
    return c.isEmpty() || c == QLatin1String("0") ? QString() : c;
}

// The pair is centred in the bar. At a width of 300 the left edge is (300 - 192) / 2 = 54, so the
// tabs start at 54 and 150. Painting and hit testing both use this, so they cannot drift apart.
QRect NoticeTabBar::tabRect(int index) const {
    const int left = (width() - 2 * kNoticeTabWidth) / 2;
    return {left + index * kNoticeTabWidth, 0, kNoticeTabWidth, height()};
}

// The tabs do not overlap, so one release chooses at most one. A release on the current tab or
// beside both does nothing.
void NoticeTabBar::mouseReleaseEvent(QMouseEvent* event) {
    for (int i = 0; i < 2; ++i)
        if (tabRect(i).contains(event->position().toPoint()) && i != _current) {
            // The mark moves before the signal goes out, so a receiver already sees the new tab as
            // current.
            setCurrent(i);
            Q_EMIT tabChosen(i);
        }
}

void NoticeTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2; ++i) {
        const QRect box = tabRect(i);
        const bool on = i == _current;
        // The current tab's label is bold and so may be wider; measuring with the same font keeps
        // the label centred and the underline as long as the text.
        const QFont font = pixelFont(14, on);
        const QFontMetrics fm(font);
        const int textW = fm.horizontalAdvance(kNoticeTabLabels[i]);
        const QRect label(box.center().x() - textW / 2, box.center().y() - fm.height() / 2, textW,
                          fm.height());
        p.setFont(font);
        p.setPen(on ? chat_colors::text() : chat_colors::secondaryText());
        p.drawText(label, Qt::AlignCenter, kNoticeTabLabels[i]);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(themePrimary());
            p.drawRoundedRect(QRectF(label.left(), box.bottom() - 6, label.width(), 3), 1.5, 1.5);
        }
        // The count sits above the label's top-end corner; a "0" shows nothing at all.
        const QString badge = badgeText(i);
        if (badge.isEmpty())
            continue;
        const QFont small = pixelFont(10);
        // At least as wide as it is high, so a short count gives a circle: a text 6 pixels wide
        // would need 14 and gets 16. A text 20 pixels wide gets 28 and becomes a pill.
        const int w = std::max(16, QFontMetrics(small).horizontalAdvance(badge) + 8);
        // Half the width is taken off the left, so the badge stays centred 15 pixels past the
        // label and grows evenly to both sides.
        const QRectF pill(label.right() + 15 - w / 2.0, label.top() - 10, w, 16);
        p.setBrush(chat_colors::accent);
        p.drawRoundedRect(pill, 8, 8);
        p.setFont(small);
        p.setPen(chat_colors::white);
        p.drawText(pill, Qt::AlignCenter, badge);
    }
}

// The order matters: the tab bar and both holders must exist before showTab runs, as it uses them
// at once. Only the starting tab gets its list here; the other is built when it is first chosen,
// so its first page is not requested before then.
ReviewAndAtView::ReviewAndAtView(ReviewAndAtLogic* logic, const RouteInfo& route, QWidget* parent)
    : QWidget(parent), _logic(logic), _scope(route.id) {
    setObjectName(QStringLiteral("ReviewAndAtView"));
    paintPage(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new TitleBar(QString(), this);
    // The cast is unchecked and relies on TitleBar using a QHBoxLayout. The tab bar goes in at
    // index 1, so a change to the bar's layout has to be matched here.
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    if (QWidget* title = bar->findChild<QLabel*>(QStringLiteral("titleBarTitle")))
        title->hide();
    _tabs = new NoticeTabBar(bar);
    row->insertWidget(1, _tabs, 1);
    // The empty space at the right balances the back arrow.
    row->addSpacing(20);
    column->addWidget(bar);
    _stack = new QStackedWidget(this);
    column->addWidget(_stack, 1);
    // Empty holders keep the stack's indexes equal to the tab indexes, in whatever order the lists
    // are built later.
    for (int i = 0; i < 2; ++i) {
        auto* holder = new QWidget;
        (new QVBoxLayout(holder))->setContentsMargins(0, 0, 0, 0);
        _stack->addWidget(holder);
    }
    QPointer<ReviewAndAtView> self(this);
    connect(_tabs, &NoticeTabBar::tabChosen, this, [self](int i) {
        if (self)
            self->showTab(i);
    });
    showTab(logic ? logic->initialIndex() : 0);
    if (logic)
        follow(logic, this, [self] {
            if (self && self->_logic)
                self->_tabs->setCounts(self->_logic->replyCount(), self->_logic->atCount());
        });
}

// Null until that tab has been shown for the first time.
QWidget* ReviewAndAtView::tabBody(int index) const {
    return _bodies[index == 1 ? 1 : 0];
}

// Builds the tab's list on its first showing and keeps it, so coming back neither loads it again
// nor loses its place in the tree. Any index but 1 means the replies tab.
void ReviewAndAtView::showTab(int index) {
    index = index == 1 ? 1 : 0;
    _tabs->setCurrent(index);
    if (!_bodies[index]) {
        const QString type = index == 0 ? QStringLiteral("remine") : QStringLiteral("atmine");
        {
            // A tab built later still belongs to this page's route, so its controller goes with it.
            ScopeGuard scope(_scope);
            // Tested first so that a controller already registered under this type is used and not
            // registered a second time.
            if (!di().isRegistered<MessageListController>(type))
                di().lazyPut<MessageListController>([type] { return MessageListController::temp(type); },
                                                    type);
            // Must be built while the scope guard is alive: its constructor looks up the
            // controller just registered.
            _bodies[index] = new NoticeListBody(type);
        }
        _stack->widget(index)->layout()->addWidget(_bodies[index]);
    }
    _stack->setCurrentIndex(index);
}

// ---- official announcements ----------------------------------------------------------------------

namespace {

// The round official mark that stands in for the announcement icon.
class OfficialMark final : public QWidget {
public:
    OfficialMark() { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(chat_colors::accent);
        p.drawEllipse(rect());
        p.setPen(chat_colors::white);
        p.setFont(pixelFont(16, true));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("官"));
    }
};

class OfficePushRow final : public QWidget {
public:
    OfficePushRow() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(12);
        _heading = plainTextLabel(QString(), 10, chat_colors::secondaryText());
        _heading->setAlignment(Qt::AlignCenter);
        column->addWidget(_heading);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 46, 0);
        row->setSpacing(10);
        row->addWidget(new OfficialMark, 0, Qt::AlignTop);
        _card = new OfficePushCard;
        row->addWidget(_card, 1);
        column->addLayout(row);
    }
    // Sets everything that depends on the entry, in both directions: the heading is shown or
    // hidden and the cursor set or unset. A row bound to another entry therefore keeps nothing of
    // the one before.
    void bind(const OfficePushEntity& push, bool heading) {
        _heading->setVisible(heading);
        _heading->setText(ValueUtil::orEmpty(push.PubTimeTitle));
        _card->setTexts(ValueUtil::orEmpty(push.Title), ValueUtil::orEmpty(push.Contents));
        _card->setFill(chat_colors::surface(), 8, ChatTapBox::SquareCorner::topLeft);
        // A missing link becomes the text "null", so it and a link that arrives as that very text
        // are handled by one test below.
        const QString url = push.Url.value_or(QStringLiteral("null"));
        _card->setProperty("url", url);
        // A notice without a link opens nothing, and shows no hand.
        if (url.isEmpty() || url == u"null")
            _card->unsetCursor();
        else
            _card->setCursor(Qt::PointingHandCursor);
        // The link is captured by value, so a tap does not depend on the entry, which a reload of
        // the list may have removed.
        _card->onTap = [url] { OtherUtils::jumpAdvertisement(url, QString(), false); };
    }

private:
    QLabel* _heading;
    OfficePushCard* _card;
};

} // namespace

// Reads the logic's list directly and holds no copy, so the view has to be reloaded whenever that
// list changes. count gives 0 without a logic, which is what lets bindRow use it untested.
class OfficePushView::Rows final : public ListAdapter {
public:
    explicit Rows(OfficePushView* view) : _view(view) {}
    int count() const override { return _view->_logic ? int(_view->_logic->pushes().size()) : 0; }
    QWidget* createRow(int) override { return new OfficePushRow; }
    void bindRow(QWidget* row, int index) override {
        const auto& all = _view->_logic->pushes();
        // The whole list is passed along because the heading depends on the entry before this one.
        static_cast<OfficePushRow*>(row)->bind(all.at(index), OfficePushLogic::startsHeading(all, index));
    }

private:
    OfficePushView* _view;
};

OfficePushView::OfficePushView(OfficePushLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic), _rows(std::make_unique<Rows>(this)) {
    setObjectName(QStringLiteral("OfficePushView"));
    paintPage(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("官方推送"), this));
    _list = new VirtualListView(this);
    _list->setObjectName(QStringLiteral("officePushList"));
    _list->setTrailingSpace(16);
    // The list gets a plain pointer; _rows stays the owner.
    _list->setAdapter(_rows.get());
    column->addWidget(_list, 1);
    if (logic) {
        QPointer<OfficePushView> self(this);
        // Each update of the logic reloads the whole list, since the logic does not say which
        // entries changed.
        follow(logic, this, [self] {
            if (self)
                self->_list->reload();
        });
    }
}

// Members are destroyed before QWidget deletes its children, so _rows goes while _list still
// lives. Taking the adapter away first keeps the list from holding a pointer to a destroyed
// object.
OfficePushView::~OfficePushView() {
    _list->setAdapter(nullptr);
}

// ---- registration ---------------------------------------------------------------------------------

namespace {

// Pairs each page with the binding that supplies its controller. The lookup keys must match on
// both sides: the list controller goes under its type, ReviewAndAtLogic under no tag.
PageRegistered registerNoticePages() {
    PageRegistry& r = PageRegistry::instance();
    r.addBinding(BindingName::MessageListBinding, [](const RouteInfo& route) {
        const QString type = routeValue(route, QStringLiteral("type"));
        // lazyPut takes a factory, and the type is copied into it because the route reference may
        // be gone by the time it runs.
        di().lazyPut<MessageListController>([type] { return std::make_unique<MessageListController>(type); },
                                            type);
    });
    r.addPage(PageName::MessageListPage,
              [](const RouteInfo& route) -> QWidget* { return new MessageListPage(route); });
    r.addBinding(BindingName::ReviewAndAtBinding, [](const RouteInfo& route) {
        const QString index = routeValue(route, QStringLiteral("index"));
        di().lazyPut<ReviewAndAtLogic>([index] { return std::make_unique<ReviewAndAtLogic>(index); });
    });
    r.addPage(PageName::ReviewAndAtView, [](const RouteInfo& route) -> QWidget* {
        return new ReviewAndAtView(di().find<ReviewAndAtLogic>(), route);
    });
    return registerPage<OfficePushView, OfficePushLogic>(PageName::OfficePushView,
                                                         BindingName::OfficePushBinding);
}

// Initialising this constant is what runs the registration, during static initialisation and
// before any page is opened. Nothing else here calls registerNoticePages.
const PageRegistered kNoticePagesRegistered = registerNoticePages();

} // namespace

// ---- an announcement's bubble -------------------------------------------------------------------

OfficePushCard::OfficePushCard() {
    setObjectName(QStringLiteral("officePushCard"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The kept layouts belong to the old texts and must go before a layout asks again. updateGeometry
// makes the parent ask for the new height; update repaints even if the size stays the same.
void OfficePushCard::setTexts(QString title, QString body) {
    _title = std::move(title);
    _body = std::move(body);
    _heights.clear();
    updateGeometry();
    update();
}

// Adds up the card from top to bottom: margin, title, gap, body, gap, link line, margin. With a
// title of 20, a body of 30 and a link line of 15 that is 12 + 20 + 4 + 30 + 16 + 15 + 12 = 109.
// paintEvent steps through the same distances, so a change here must be made there too.
int OfficePushCard::heightOf(int title, int body) {
    return 12 + title + 4 + body + 16 + QFontMetrics(pixelFont(12)).height() + 12;
}

// The text gets the width less 12 pixels on each side: 324 leaves 300. The floor of 20 keeps the
// layout width positive when a layout asks about a very narrow card; sizeHint and paintEvent use
// the same floor.
int OfficePushCard::heightForWidth(int w) const {
    const Heights& h = heightsAt(std::max(20, w - 24));
    return heightOf(h.title, h.body);
}

// Its height follows the width it is given; the hint lays nothing out at a width of its own (its
// row's layout asks for it before every question about the row's height).
QSize OfficePushCard::sizeHint() const {
    // Any layout already made will do for a hint, the one closest to the present width being
    // preferred.
    if (const Heights* near = _heights.nearest(std::max(20, width() - 24)))
        return {300, heightOf(near->title, near->body)};
    // Before the first layout the hint counts one line for each text that is not empty, which
    // needs font metrics only.
    const auto line = [](const QString& t, const QFont& f) {
        return t.isEmpty() ? 0 : QFontMetrics(f).height();
    };
    return {300, heightOf(line(_title, pixelFont(14, true)), line(_body, pixelFont(12)))};
}

// The title and the body are laid out once at each width a layout asks about, not at every
// question and paint: a body may be a body's length. A paint draws the lines it reaches from there.
const OfficePushCard::Heights& OfficePushCard::heightsAt(int inner) const {
    if (Heights* kept = _heights.find(inner))
        return *kept;
    auto made = std::make_unique<Heights>();
    made->width = inner;
    made->titleLines = layOut(_title, pixelFont(14, true), inner);
    made->bodyLines = layOut(_body, pixelFont(12), inner);
    made->title = made->titleLines.height;
    made->body = made->bodyLines.height;
    // The card's present text width goes along with the new entry, which may be for a width that
    // was only asked about.
    return _heights.keep(std::move(made), std::max(20, width() - 24));
}

// The lines and height a left- and top-aligned, word-wrapped drawText gives: line breaks of the
// text's own become line separators, tabs spaces, and each line stands on a whole pixel below the
// one before, the font's leading between them.
OfficePushCard::Laid OfficePushCard::layOut(const QString& text, const QFont& font, int inner) const {
    Laid laid;
    if (text.isEmpty())
        return laid;
    _measured += text.size();
    QString t = text;
    // Each character is replaced by exactly one other, so the length stays the same. A "\r\n"
    // becomes a space and a line separator, thus one break and not two.
    for (QChar& c : t)
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    laid.s = emoji::standIns(t, font);
    laid.layout = std::make_unique<QTextLayout>(laid.s.text, font);
    laid.layout->setFormats(laid.s.formats);
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    laid.layout->beginLayout();
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLineWidth(inner);
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        laid.naturalWidth = std::max(laid.naturalWidth, line.naturalTextWidth());
    }
    laid.layout->endLayout();
    // Rounds outward to whole pixels, so a text ending at 37.5 gets a height of 38 and its last
    // line is not cut.
    laid.height = QRectF(0, 0, laid.naturalWidth, height).toAlignedRect().height();
    return laid;
}

// Draws a finished layout at the box's corner. Nothing is measured here, so the box must have the
// width the layout was made for.
void OfficePushCard::paintLaid(QPainter& p, const Laid& laid, const QRect& box, const QRect& exposed) const {
    if (!laid.layout)
        return;
    // A word too long to wrap can make a line wider than the box. The clip is set only then, and
    // save and restore keep it from reaching what is drawn next.
    const bool clip = laid.naturalWidth > box.width();
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    // Only the lines the repaint reaches: a body of many screens shows a strip of itself.
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        const QRectF at = line.rect().translated(box.topLeft());
        if (at.bottom() < exposed.top())
            continue;
        // Lines run from top to bottom, so the first one below the exposed strip ends the loop.
        // The + 1 is there because QRect::bottom() is the last row inside the rectangle, not the
        // edge below it.
        if (at.top() > exposed.bottom() + 1)
            break;
        line.draw(&p, box.topLeft());
        emoji::drawLineEmoji(p, *laid.layout, line, box.topLeft(), laid.s);
    }
    if (clip)
        p.restore();
}

// The base class paints first, so the texts land on top of what it draws. The layouts come from
// heightsAt, and after a height question for this same width they are normally found there and not
// made again.
void OfficePushCard::paintEvent(QPaintEvent* e) {
    ChatTapBox::paintEvent(e);
    QPainter p(this);
    const int inner = std::max(20, width() - 24);
    const Heights& heights = heightsAt(inner);
    int y = 12;
    p.setFont(pixelFont(14, true));
    p.setPen(chat_colors::text());
    // The pen set just before gives the text its colour; the layout brings its own font.
    paintLaid(p, heights.titleLines, QRect(12, y, inner, heights.title), e->rect());
    y += heights.title + 4;
    p.setFont(pixelFont(12));
    p.setPen(chat_colors::secondaryText());
    paintLaid(p, heights.bodyLines, QRect(12, y, inner, heights.body), e->rect());
    y += heights.body + 16;
    const QString link = QStringLiteral("查看详情 >>");
    p.setPen(chat_colors::accent);
    p.drawText(QRect(12, y, inner,
                     QFontMetrics(pixelFont(12))
                         .boundingRect(QRect(0, 0, inner, 10000), Qt::TextWordWrap, link)
                         .height()),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, link);
}

} // namespace kavri

#include "moc_notice_pages.cpp"
