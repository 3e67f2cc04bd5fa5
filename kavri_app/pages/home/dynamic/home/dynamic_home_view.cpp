/*
 * Builds the feed page from three stacked parts: the announcements, a curved block with tab row
 * and topic chips, and a stack holding one feed list per kind. The views keep little state of
 * their own: each follows the page logic, and a tap calls the logic or navigates. Updates under
 * "tab" and "topic" refresh just the tabs or the chips, while plain updates reach the
 * announcements and the feeds. A feed rebuilds its list when the column mode changes. Card actions
 * go through small coroutines that hold the logic weakly, so a card may outlive it.
 */
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/component/util/layout_util.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

// The weak pointer and both strings are taken by value, so they live in the coroutine's own frame
// and stay valid after the card that started the like has been rebound or deleted. With the page
// logic gone it answers false, the same as a like that did not happen.
QCoro::Task<bool> likeFromFeed(QPointer<DynamicHomeLogic> home, QString id, QString orderBy) {
    if (!home)
        co_return false;
    co_return co_await home->doLike(id, orderBy);
}

// Finishes without doing anything when the page logic has gone by the time the card asks.
QCoro::Task<void> deleteFromFeed(QPointer<DynamicHomeLogic> home, QString id) {
    if (home)
        co_await home->doDeleteDynamic(id);
}

// The id has to be resolved by the caller: the card's pin callback hands over just the new value,
// and both row kinds look up the post they show at that moment.
QCoro::Task<void> pinFromFeed(QPointer<DynamicHomeLogic> home, QString id, QString value) {
    if (home)
        co_await home->doTop(id, value);
}

// The block under the announcements: white with curved top corners.
class CurvedBlock final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal r = post_style::blockRadius;
        // The rectangle reaches one radius below the widget, so the lower curves fall outside and
        // are clipped, leaving the bottom edge straight. With a height of 100 and a radius of 12
        // the path ends at 112, and its bottom curves lie between 100 and 112.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
        p.fillPath(path, post_style::page());
    }
};

// A plain area in the page colour (the home page's sheets make scroll areas transparent).
class PageFill final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Asks for the colour at each paint, so a repaint is enough to pick up a new theme.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), post_style::page()); }
};

// A followed topic: its picture, its name and the new-post badge.
class TopicChip final : public TapArea {
public:
    // Picture and name are placed by the row layout, while the badge stays outside it and is
    // positioned by hand in resizeEvent. The badge label is created even when `badge` is false and
    // then merely hidden, so the rest of the class can use it without a null check.
    TopicChip(const TopicListModel& topic, bool badge, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent) {
        setObjectName(QStringLiteral("topicChip"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 10, 4);
        row->setSpacing(4);
        const std::optional<QString> banner = topic.banner();
        LoadStateBuilder states;
        states.width = states.height = post_style::topicChipImage;
        auto* image = new NetworkImageView(
            ImageSource(cards::pictureAddress(banner.value_or(QString())), 1, post_style::topicChipImage * 2),
            states, this);
        image->setFixedSize(post_style::topicChipImage, post_style::topicChipImage);
        // Half the side as radius turns the square picture into a circle: a side of 24 would get a
        // radius of 12.
        image->setRadii(CornerRadii::all(post_style::topicChipImage / 2.0));
        // The picture, the name and the badge let the mouse through, so a press on them lands on
        // the chip itself and counts as its tap.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(image);
        auto* name =
            roleLabel(ValueUtil::orEmpty(topic.tName), cards::TextRole::small, post_style::ink(), this);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(name);
        _badge = roleLabel(ValueUtil::orEmpty(topic.newDynamicCount), cards::TextRole::badge,
                           post_style::badgeText, this, true);
        _badge->setObjectName(QStringLiteral("topicBadge"));
        _badge->setAlignment(Qt::AlignCenter);
        _badge->setContentsMargins(4, 0, 4, 0);
        _badge->setAutoFillBackground(false);
        // No layout sizes the badge, so it must take its size from its text here, after the
        // margins are set. The right margin below and the position in resizeEvent both read this
        // width: a badge 24 wide reserves 26, one 6 wide keeps the minimum of 10.
        _badge->adjustSize();
        _badge->setVisible(badge);
        _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The badge sits at the top right corner beside the name, never over it.
        if (badge)
            row->setContentsMargins(4, 4, std::max(10, _badge->width() + 2), 4);
    }
    QLabel* badge() const { return _badge; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pill is smaller than the widget so that the badge can stick out at the top right. A
        // chip of 100 by 32 gets a pill from x 0 to 96 and y 3 to 31, which is 28 high and has end
        // radii of 14.
        const QRectF box = QRectF(rect()).adjusted(0, 3, -4, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(controls::chipFill());
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    void resizeEvent(QResizeEvent*) override {
        // Keeps the badge flush with the right edge whenever the layout changes the chip's width,
        // and above its siblings in drawing order.
        _badge->move(width() - _badge->width(), 0);
        _badge->raise();
    }

private:
    QLabel* _badge;
};

// Must be called once per badge, since every call installs a further filter that would draw the
// pill again.
void paintBadgePill(QLabel* badge) {
    // The pill is drawn by a style-free filter on the label: a rounded red box behind the text.
    class PillFilter final : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                auto* l = static_cast<QLabel*>(o);
                QPainter p(l);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(post_style::badgeRed);
                const QRectF r = QRectF(l->rect());
                p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
            }
            // Returning false lets the paint event go on to the label, which then draws its text
            // over the pill. Returning true would leave a red pill without a number.
            return false;
        }
    };
    // The label is the filter's parent, so the two are deleted together and nobody else has to own
    // it.
    badge->installEventFilter(new PillFilter(badge));
}

// The menu button at the end of the tab row.
QWidget* menuButton(QWidget* parent) {
    auto* b = new TapArea([] { navigation().toNamed(QStringLiteral("/topic/setting")); }, parent);
    b->setObjectName(QStringLiteral("topicSettingButton"));
    b->setFixedSize(36, post_style::tabRowHeight);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(8, 0, 8, 0);
    l->addWidget(new GlyphIcon(LineIcon::menu, 20, b));
    return b;
}

} // namespace

// ---- rows

FeedCardRow::FeedCardRow(QPointer<DynamicHomeLogic> home, QString orderBy)
    : _id(std::make_shared<QString>()) {
    DynamicCardOptions o;
    o.isFeed = true;
    o.onLike = [home, orderBy](QString id) { return likeFromFeed(home, id, orderBy); };
    o.onDelete = [home](QString id) { return deleteFromFeed(home, id); };
    // Captures the shared string rather than its present text: bind() writes each new post's id
    // into it, so a pin acts on the post the row shows when the action runs. The like and delete
    // callbacks need no such link because the card passes them the id.
    o.onTop = [home, id = _id](QString value) { return pinFromFeed(home, *id, value); };
    o.onNotInterested = [this, home] {
        // The request starts from the confirm callback, and the logic is checked there again
        // because the page may have closed while the dialog was open.
        showConfirmContentDialog(this, QStringLiteral("对商品分享不感兴趣"),
                                 QStringLiteral("24h内将不再推送他人的商品分享"), [home] {
                                     if (home)
                                         spawn(home->hideGoodsDynamic());
                                 });
    };
    _card = new DynamicCard(post_card_server::withServer(std::move(o)), this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_card);
}

// The id and the card must change together. If the id were left behind, a recycled row would pin
// the post it showed before.
void FeedCardRow::bind(const DynamicListModel& post, int index) {
    *_id = ValueUtil::orEmpty(post.id);
    _card->bind(post, index);
}

// The layout around the card has no margins, so the card's height for a width is exactly the
// row's.
int FeedCardRow::heightForWidth(int width) const {
    return _card->heightForWidth(width);
}

QSize FeedCardRow::sizeHint() const {
    return _card->sizeHint();
}

// ---- one feed

void setUpFeedList(VirtualListView* list) {
    // The feed sits on the page colour: an opaque list scrolls by moving what it has drawn.
    list->setBackground([] { return post_style::page(); });
}

DynamicHomeListView::DynamicHomeListView(DynamicHomeLogic* home, QString orderBy, QWidget* parent)
    : QWidget(parent), _home(home), _orderBy(std::move(orderBy)) {
    setObjectName(QStringLiteral("feed_") + _orderBy);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // Follows the logic's plain updates. These arrive for many reasons, so rebuild() itself
    // decides whether anything has to be done.
    follow(home, this, [this] { rebuild(); });
}

void DynamicHomeListView::rebuild() {
    if (!_home)
        return;
    // Only the column mode changes what this view is made of; other page updates keep the
    // list (and its scroll position) as it is.
    const int single = _home->isSingle() ? 1 : 0;
    // The stored mode starts at -1, which equals neither 0 nor 1, so the first call always gets
    // past this check and builds a list. After that, going from 1 to 1 returns here and going from
    // 1 to 0 replaces the list.
    if (single == _single)
        return;
    _single = single;
    // The old list goes before the new one is made, so the layout never holds two. On the first
    // call the pointer is null and the delete does nothing.
    delete _list;
    const QString tag = DynamicHomeListLogic::tagFor(_orderBy);
    // The row factories run later, whenever the list needs another row, so they capture these
    // copies instead of pointing back into this view.
    const QPointer<DynamicHomeLogic> home = _home;
    const QString orderBy = _orderBy;
    if (single) {
        RowSpec<DynamicListModel> rows{
            [home, orderBy](int) -> BoundRow<DynamicListModel>* { return new FeedCardRow(home, orderBy); }};
        RefreshListOptions<DynamicListModel> o;
        o.tag = tag;
        o.isShowLoading = true;
        o.isShowEmpty = false;
        _list = buildRefreshList<DynamicListModel, DynamicHomeListLogic>(std::move(rows), std::move(o));
    } else {
        RowSpec<DynamicListModel> rows{[home, orderBy](int) -> BoundRow<DynamicListModel>* {
            // The tile is bound to many posts; its menu acts on the one it shows when chosen.
            auto tile = std::make_shared<QPointer<DynamicDoubleRowCard>>();
            DynamicDoubleRowOptions o;
            o.isFeed = true;
            o.enableLongPress = true;
            o.onLike = [home, orderBy](QString id) { return likeFromFeed(home, id, orderBy); };
            o.onDelete = [home](QString id) { return deleteFromFeed(home, id); };
            // The options must be complete before the card exists, so the callback captures a
            // shared slot that is filled right after construction. The slot holds a weak pointer,
            // so the card's own options do not keep the card alive. An empty slot yields an empty
            // id.
            o.onTop = [home, tile](QString value) {
                return pinFromFeed(home, *tile ? ValueUtil::orEmpty((*tile)->record().id) : QString(), value);
            };
            o.onNotInterested = [home, tile] {
                showConfirmContentDialog(tile->data(), QStringLiteral("对商品分享不感兴趣"),
                                         QStringLiteral("24h内将不再推送他人的商品分享"), [home] {
                                             if (home)
                                                 spawn(home->hideGoodsDynamic());
                                         });
            };
            auto* card = new DynamicDoubleRowCard(post_card_server::withServer(std::move(o)));
            *tile = card;
            return card;
        }};
        WaterfallOptions<DynamicListModel> o;
        o.tag = tag;
        o.padding = {16, 3, 16, 0};
        o.crossAxisSpacing = 3;
        o.mainAxisSpacing = 3;
        _list = buildRefreshWaterfall<DynamicListModel, DynamicHomeListLogic>(std::move(rows), std::move(o));
    }
    _list->setObjectName(QStringLiteral("feedList"));
    // The cast gives null for a list widget of another type, which then keeps its own background.
    if (auto* paged = qobject_cast<PagedListView*>(_list))
        setUpFeedList(paged->list());
    layout()->addWidget(_list);
}

// ---- the page

DynamicHomeView::DynamicHomeView(DynamicHomeLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dynamicHomeView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _announcementHost = new QWidget(this);
    auto* ah = new QVBoxLayout(_announcementHost);
    ah->setContentsMargins(16, 0, 16, 8);
    column->addWidget(_announcementHost);

    auto* block = new CurvedBlock(this);
    block->setObjectName(QStringLiteral("feedTabBlock"));
    auto* bl = new QVBoxLayout(block);
    bl->setContentsMargins(0, 4, 0, 0);
    bl->setSpacing(0);
    auto* tabRow = new QWidget(block);
    tabRow->setFixedHeight(post_style::tabRowHeight);
    auto* tr = new QHBoxLayout(tabRow);
    tr->setContentsMargins(16, 0, 8, 0);
    tr->setSpacing(20);
    for (int i = 0; i < logic->tabTitles.size(); ++i) {
        auto* tab = new TapArea(
            [this, i] {
                // The tap just tells the logic. The highlight and the visible page change when
                // rebuildTabs() reads the new tab back, so the logic stays the single source of
                // the current tab.
                if (_logic)
                    _logic->setTab(i);
            },
            tabRow);
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        QLabel* l = roleLabel(logic->tabTitles.at(i), cards::TextRole::title, post_style::ink(), tab);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont bold = l->font();
        bold.setBold(true);
        // Reserves the width of the bold text from the start. The current tab is drawn bold, and
        // without this the label would widen on selection and push its neighbours sideways.
        l->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(l->text()) + 2);
        tl->addWidget(l);
        _tabLabels << l;
        tr->addWidget(tab);
    }
    tr->addStretch();
    tr->addWidget(menuButton(tabRow));
    bl->addWidget(tabRow);

    _topics = new QScrollArea(block);
    _topics->setObjectName(QStringLiteral("followedTopics"));
    auto* scroll = static_cast<QScrollArea*>(_topics);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(post_style::topicStripHeight);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new PageFill;
    _topicRow = new QHBoxLayout(strip);
    _topicRow->setContentsMargins(16, 3, 16, 3);
    _topicRow->setSpacing(6);
    scroll->setWidget(strip);
    // Lets the strip fill the viewport when the chips are few, while a longer row keeps its needed
    // width and can be scrolled although no scroll bar is shown.
    scroll->setWidgetResizable(true);
    bl->addWidget(_topics);
    column->addWidget(block);

    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("feedPages"));
    _pages->setAutoFillBackground(true);
    QPalette pp = _pages->palette();
    pp.setColor(QPalette::Window, post_style::page());
    _pages->setPalette(pp);
    // Pages are added in the order of kinds(), and the current tab is used directly as the page
    // index. The tab titles therefore have to be in the same order.
    for (const QString& kind : DynamicHomeLogic::kinds())
        _pages->addWidget(new DynamicHomeListView(logic, kind, _pages));
    // The stretch of 1 gives the feeds all height left over by the parts above, also when the
    // announcements or topics are hidden.
    column->addWidget(_pages, 1);

    follow(logic, this, [this] { rebuildAnnouncements(); });
    follow(
        logic, this, [this] { rebuildTopics(); }, QStringLiteral("topic"));
    follow(
        logic, this, [this] { rebuildTabs(); }, QStringLiteral("tab"));
    // The tab and topic names keep the colours they were given: a theme switch gives them anew.
    if (ThemeController* theme = ThemeController::ensureRegistered())
        connect(theme, &Controller::updated, this, [this] {
            // The palette stores a colour value, so the stack's background has to be written again
            // after a theme change.
            QPalette pages = _pages->palette();
            pages.setColor(QPalette::Window, post_style::page());
            _pages->setPalette(pages);
            rebuildTopics();
            rebuildTabs();
        });
}

DynamicHomeListView* DynamicHomeView::feed(int index) const {
    return qobject_cast<DynamicHomeListView*>(_pages->widget(index));
}

// Returns one label per chip, hidden badges included, so the length of the list is not the number
// of badges on screen.
QList<QWidget*> DynamicHomeView::topicBadges() const {
    QList<QWidget*> out;
    for (QLabel* l : _topics->findChildren<QLabel*>(QStringLiteral("topicBadge")))
        out << l;
    return out;
}

// Compares a key made of each ad's id and title, in order, with the one last shown. An ad with id
// 7 and title Sale adds "7|Sale" and a line break. Equal content keeps the existing widget, so
// unrelated page updates do not restart it.
void DynamicHomeView::rebuildAnnouncements() {
    if (!_logic)
        return;
    const QList<AdwordsInfo> ads = _logic->announcements().value_or(QList<AdwordsInfo>());
    QString key;
    for (const AdwordsInfo& a : ads)
        key += ValueUtil::orEmpty(a.id) + QLatin1Char('|') + ValueUtil::orEmpty(a.Title) + QLatin1Char('\n');
    if (key == _shownAds && (_announcements != nullptr) == !ads.isEmpty())
        return;
    _shownAds = key;
    delete _announcements;
    _announcements = nullptr;
    if (!ads.isEmpty()) {
        _announcements = new HomeAdvertisementWidget(ads, _announcementHost);
        _announcements->setObjectName(QStringLiteral("announcementStrip"));
        _announcementHost->layout()->addWidget(_announcements);
    }
    // No announcement takes no space.
    _announcementHost->setVisible(_announcements != nullptr);
}

void DynamicHomeView::rebuildTopics() {
    if (!_logic)
        return;
    // The chips are built anew on every topic update, which keeps the index captured below in step
    // with the logic's list.
    clearLayout(_topicRow);
    const QList<TopicListModel> topics = _logic->followTopics().value_or(QList<TopicListModel>());
    for (int i = 0; i < topics.size(); ++i) {
        const TopicListModel& t = topics.at(i);
        const QString count = ValueUtil::orEmpty(t.newDynamicCount);
        // Both conditions must hold: the reader has the red tag switched on, and the count is one
        // that the shared rule accepts for a badge.
        const bool badge = _logic->showTagRed() && ValueUtil::isBadgeCount(count);
        const QString id = ValueUtil::orEmpty(t.id);
        auto* chip = new TopicChip(
            t, badge,
            [this, id, i] {
                // The id was copied into the callback because the list it came from is local to
                // this method. The time tag is read on the tap, not when the chip is built, so
                // opening the same topic again gets a current one.
                navigation().toNamed(routeText(QStringLiteral("/topic/detail"),
                                               {{QStringLiteral("id"), id},
                                                {QStringLiteral("timeTag"), currentTimeTag()},
                                                {QStringLiteral("isNew"), QStringLiteral("1")}}));
                if (_logic)
                    _logic->followClean(i);
            },
            _topicRow->parentWidget());
        paintBadgePill(chip->badge());
        _topicRow->addWidget(chip);
    }
    // The trailing stretch keeps a few chips together at the left instead of spreading them over
    // the row.
    _topicRow->addStretch();
    // No followed topic takes no space.
    _topics->setVisible(!topics.isEmpty());
}

// Sets every label, not just the two that changed, so it can also be run after a theme switch with
// the tab unchanged.
void DynamicHomeView::rebuildTabs() {
    if (!_logic)
        return;
    for (int i = 0; i < _tabLabels.size(); ++i) {
        QFont f = _tabLabels[i]->font();
        f.setBold(i == _logic->currentTab());
        _tabLabels[i]->setFont(f);
        setLabelColor(_tabLabels[i], i == _logic->currentTab() ? post_style::ink() : post_style::muted());
    }
    // The clamp keeps the index within the stack: with three pages, a tab value of 5 shows page 2
    // and -1 shows page 0.
    _pages->setCurrentIndex(std::clamp(_logic->currentTab(), 0, _pages->count() - 1));
}

} // namespace kavri

#include "moc_dynamic_home_view.cpp"
