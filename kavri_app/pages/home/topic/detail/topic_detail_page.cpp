/*
 * Builds the page of one topic from what its TopicDetailController holds: a folding header, a tab
 * bar, a stack of feeds and two floating buttons. The constructor makes the empty places and
 * subscribes; the general update runs rebuild(), while the page, activity filter and cover colour
 * ids repaint just their own part. Header and tabs are made anew on a rebuild, the feeds once,
 * when the topic and its lists are there. Taps go back to the controller, or on to a route or
 * dialog, through guarded pointers, because callbacks and coroutines may outlive page or
 * controller. The tail registers the page and holds the foldable description, which measures and
 * paints its own text.
 */
#include "kavri_app/pages/home/topic/detail/topic_detail_page.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/list_start.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/logic/painter_detail_goods_controller.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/oc_story_model.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_handover.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace kavri {

namespace ts = topic_style;

namespace {

// Height of the tab bar. showPage() also places the indicator by it: its top is at 40 - 5 = 35,
// and with a height of 3 it leaves 2 pixels free below.
constexpr int kTopicTabBar = 40;
// Lines a folded description shows. heightForWidth(), overflows(), countAt() and paintEvent() have
// to use the same limit, or the reserved height and the painted text drift apart.
constexpr int kDescriptionLines = 5;

// The kind decides the block and title colours and which feeds rebuildFeeds() puts into the stack.
enum class TopicKind { ordinary, oc, super };

TopicKind topicKindOf(const TopicDetailController& c) {
    // Super is asked first, so a topic that answers yes to both isSuper() and isOC() is treated as
    // super here.
    if (c.isSuper())
        return TopicKind::super;
    return c.isOC() ? TopicKind::oc : TopicKind::ordinary;
}

QColor blockColour(TopicKind k) {
    // There is no default branch, so a compiler that checks enum switches can point at a kind
    // added later; the ordinary colour is the answer after the switch.
    switch (k) {
    case TopicKind::oc:
        return ts::ocBlock;
    case TopicKind::super:
        return ts::superBlock;
    case TopicKind::ordinary:
        break;
    }
    return ts::ordinaryBlock;
}

QColor titleColour(TopicKind k) {
    switch (k) {
    case TopicKind::oc:
        return ts::ocTitle;
    case TopicKind::super:
        return ts::superTitle;
    case TopicKind::ordinary:
        break;
    }
    return ts::ink();
}

// The cover's place, 4:3: the cover picture, or the kind's colour at half opacity with the name
// in the lower right, over a gradient to the opaque colour.
class TopicCoverBlock final : public QWidget {
public:
    // Without a cover address no picture widget is made, and paintEvent() draws the coloured block
    // with the name instead.
    TopicCoverBlock(const std::optional<QString>& cover, const QColor& colour, const QString& name,
                    QWidget* parent)
        : QWidget(parent), _colour(colour), _name(name) {
        setObjectName(QStringLiteral("topicCover"));
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        if (cover) {
            _picture = ImageHelper::loadImage(cards::pictureAddress(*cover));
            // The cover block takes the picture as its child, so the picture is destroyed together
            // with it when the header is made anew.
            _picture->setParent(this);
            _picture->setObjectName(QStringLiteral("topicCoverPicture"));
        }
    }
    bool hasHeightForWidth() const override { return true; }
    // Integer arithmetic keeps 4:3 rounded down: a width of 400 gives 300, a width of 375 gives
    // 1125 / 4 = 281.
    int heightForWidth(int w) const override { return w * 3 / 4; }
    QSize sizeHint() const override { return {400, 300}; }
    bool hasPicture() const { return _picture != nullptr; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The picture is in no layout, so it has to be stretched to the block by hand at each
        // resize.
        if (_picture)
            _picture->setGeometry(rect());
    }
    void paintEvent(QPaintEvent*) override {
        // The picture covers the whole block, so nothing needs painting beneath it.
        if (_picture)
            return;
        QPainter p(this);
        // Two layers are painted: a flat one at half opacity, then a gradient of the same colour
        // from fully clear to opaque. The top thus shows only the flat half, and the lower edge,
        // where the name stands, the full colour.
        QColor half = _colour;
        half.setAlphaF(0.5);
        p.fillRect(rect(), half);
        QLinearGradient g(0, 0, 0, height());
        QColor clear = _colour;
        clear.setAlpha(0);
        g.setColorAt(0, clear);
        g.setColorAt(1, _colour);
        p.fillRect(rect(), g);
        p.setPen(ts::ink());
        p.setFont(pixelFont(28, true));
        p.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignRight | Qt::AlignBottom, _name);
    }

private:
    QColor _colour;
    QString _name;
    // Null when there is no cover; that alone chooses between picture and painted block.
    QWidget* _picture = nullptr;
};

// The carousel item of the works: the recommended works' carousel.
class TopicCarouselTile final : public BoundRow<HomeIllustrationModel> {
public:
    TopicCarouselTile() {
        _box = new QVBoxLayout(this);
        _box->setContentsMargins(0, 0, 0, 0);
        setObjectName(QStringLiteral("topicWorksCarousel"));
    }
    // A row is bound again whenever the list reuses or refreshes it, so the ids of the works are
    // compared, in order, before the carousel is replaced.
    void bind(const HomeIllustrationModel& group, int) override {
        QList<HomeIllustrationModel> works(group.groupItems.begin(), group.groupItems.end());
        QStringList ids;
        for (const HomeIllustrationModel& w : works)
            ids << ValueUtil::orEmpty(w.id);
        if (_swiper && ids == _ids)
            return; // the same works: the carousel keeps its place
        // On the first bind this deletes null, which does nothing. Later it destroys the old
        // carousel, which also takes it out of the layout before the new one is added.
        delete _swiper;
        _ids = ids;
        _swiper = new RecommendSwiper(works, this);
        _box->addWidget(_swiper);
    }

private:
    QVBoxLayout* _box;
    RecommendSwiper* _swiper = nullptr;
    QStringList _ids;
};

// A goods tile whose long press reaches the team's removal.
class TopicGoodsTile final : public BoundRow<MarketGoods> {
public:
    // The function may be empty: buildGoodsFeed() fills it only for the topic's team.
    explicit TopicGoodsTile(std::function<void(QString)> onLongPress)
        : _card(new GoodsCard(std::move(onLongPress), this)) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(_card);
    }
    void bind(const MarketGoods& goods, int) override { _card->bind(goods); }
    bool hasHeightForWidth() const override { return true; }
    // The height is the card's own, so the wrapper must hand the question on; its layout has no
    // margins that would have to be added.
    int heightForWidth(int width) const override { return _card->heightForWidth(width); }
    QSize sizeHint() const override { return _card->sizeHint(); }

private:
    GoodsCard* _card;
};

// Chooses where a tap on a work leads. The order of the tests matters: the carousel item is sorted
// out first, then locked works, then works that belong to an activity, and what remains opens as a
// plain work.
void openTopicWork(const HomeIllustrationModel& w, const QString& topicId) {
    if (w.isGroup) {
        navigation().toNamed(
            routeText(QStringLiteral("/portfolio/rank"), {{QStringLiteral("tagId"), topicId}}));
        return;
    }
    // A work without a tier, or with an IsUnlock other than "0", goes on to the tests below; a
    // missing value becomes an empty text and so counts as not locked.
    const std::optional<DynamicTipping> tier = w.tipping();
    if (tier && ValueUtil::orEmpty(tier->IsUnlock) == u"0")
        return; // the card offers the unlock itself
    if (ValueUtil::orEmpty(w.GroupId) == u"games") {
        navigation().toNamed(activityEntryRoute(ValueUtil::orEmpty(w.ProId), ValueUtil::orEmpty(w.Aid)));
        return;
    }
    // The time tag is taken at the moment of the tap, not when the feed is built, so the tag
    // belongs to this opening of the work.
    navigation().toNamed(routeText(QStringLiteral("/portfolio/detail"),
                                   {{QStringLiteral("id"), ValueUtil::orEmpty(w.ProId)},
                                    {QStringLiteral("from"), QStringLiteral("painterDetail")},
                                    {QStringLiteral("timeTag"), currentTimeTag()}}));
}

// Runs a call on a controller that may be gone by now and answers false in that case, just as if
// the server had refused. Pointer and function are taken by value so that they live in the
// coroutine's frame while the call is awaited; callers pass temporaries, which a reference would
// outlive.
template <class C> QCoro::Task<bool> callTopic(QPointer<C> c, std::function<QCoro::Task<bool>(C*)> call) {
    if (!c)
        co_return false;
    co_return co_await call(c.data());
}

// Deletes the post itself, whereas removeTopicPost() only takes it out of the topic. The answer is
// dropped, as the card waits for none here.
QCoro::Task<void> deleteTopicPost(QPointer<TopicDetailController> c, QString id) {
    if (c)
        co_await c->doDeleteDynamic(id);
}

QCoro::Task<void> removeTopicPost(QPointer<TopicDetailController> c, QString id) {
    if (c)
        co_await c->deleteTopicDynamic(id);
}

// The pointer is checked before the call and not used after it, so the page may close while the
// request is under way.
QCoro::Task<void> toggleTopicFollow(QPointer<TopicDetailController> c) {
    if (c)
        co_await c->toggleFollow();
}

QCoro::Task<void> editTopicThenReload(QPointer<TopicDetailController> c, QVariantMap arguments) {
    // Kept as a named local because locals of a coroutine stay alive across co_await; the route
    // text is thus there for as long as the editor is open.
    const QString route = QStringLiteral("/topic/editInformation");
    const QVariant result = co_await toNamedForResult(route, arguments);
    // The controller is checked only now, since the page may have gone while the editor was open.
    // Any result but this exact text, such as the empty one of a null QVariant, leaves the topic
    // as it is.
    if (c && result.toString() == u"编辑成功")
        co_await c->pullTopicData(false);
}

} // namespace

TopicDetailPage::TopicDetailPage(TopicDetailController* controller, QWidget* parent)
    : FoldingPage(parent), _c(controller) {
    setObjectName(QStringLiteral("topicDetailPage"));
    fillBackground(this, ts::page());
    _tabBar = fillBackground(new QWidget, ts::page());
    _tabBar->setObjectName(QStringLiteral("topicTabBar"));
    _tabBar->hide();
    // The indicator is a direct child of the bar but in no layout: showPage() moves it by hand,
    // and rebuildTabs() has to spare it when it clears the bar.
    _indicator = fillBackground(new QWidget(_tabBar), ts::accentRed);
    _indicator->setFixedSize(24, 3);
    setTabBar(_tabBar, kTopicTabBar);
    auto* pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("topicPages"));
    // The loading view is the first page of the stack and stays there, so the feed of tab i is at
    // stack index i + 1. feed() and showPage() count on that shift.
    auto* loading = new LoadingView;
    pages->addWidget(loading);
    setPages(pages);

    // The button's action holds this guarded pointer, so a tap after the controller has gone does
    // nothing.
    const QPointer<TopicDetailController> c = controller;
    auto* clockIn = new PillButton(
        QStringLiteral("打卡"),
        [c] {
            if (c && c->topicModel())
                navigation().toNamed(
                    routeText(QStringLiteral("/topic/clockIn"),
                              {{QStringLiteral("id"), c->tid},
                               {QStringLiteral("isSuper"), ValueUtil::orEmpty(c->topicModel()->IsSuper)}}));
        },
        this);
    clockIn->setObjectName(QStringLiteral("clockInButton"));
    clockIn->setFixedSize(ts::floatingButton, ts::floatingButton);
    clockIn->setColors(ts::superTitle, ts::onAccent);
    clockIn->setBold(true);
    // Both floating buttons start hidden; rebuild() shows them once there is a topic, and this one
    // only if the topic has its sign-in on.
    clockIn->hide();
    _clockIn = clockIn;
    _publish = new PillButton(
        QString(), [this] { openPublish(); }, this);
    _publish->setObjectName(QStringLiteral("publishButton"));
    _publish->setFixedSize(ts::floatingButton, ts::floatingButton);
    // The button has no text of its own, so the plus sign is laid inside it as a child widget.
    auto* pl = new QHBoxLayout(_publish);
    pl->setContentsMargins(14, 14, 14, 14);
    auto* plus = new GlyphIcon(LineIcon::plus, 24, _publish);
    plus->setColor(ts::onAccent);
    pl->addWidget(plus);
    _publish->hide();

    // Without a controller nothing is followed and the page keeps showing its loading view.
    if (controller) {
        connect(controller, &TopicDetailController::topicMissing, this, [this] { closePanelPage(this); });
        // The plain update remakes header and tabs; the three that follow carry an id and stay
        // small, so a change of tab, filter or cover colour does not throw away what the reader
        // has in view.
        follow(controller, this, [this] { rebuild(); });
        follow(
            controller, this, [this] { showPage(); }, QStringLiteral("page"));
        follow(
            controller, this, [this] { showActButtons(); }, QStringLiteral("activities"));
        follow(
            controller, this, [this] { showPublishColour(); }, TopicDetailController::kCoverColour);
    }
}

// Brings the whole page in line with the controller. The feeds are made before the tabs because
// the bar shows only once _feedsMade is set, and showPage() comes after both because it styles the
// labels rebuildTabs() has just created.
void TopicDetailPage::rebuild() {
    if (!_c)
        return;
    rebuildHeader();
    // The feeds need the topic, for its kind, and the registered lists. They are made once: doing
    // it again would append a second set to the stack and lose the scroll positions.
    if (_c->topicModel() && _c->tabsMade() && !_feedsMade)
        rebuildFeeds();
    rebuildTabs();
    const bool shown = _c->topicModel().has_value();
    // `shown` is tested first because the topic is dereferenced right after it.
    _clockIn->setVisible(shown && ValueUtil::orEmpty(_c->topicModel()->IsSignIn) == u"1");
    _publish->setVisible(shown);
    showPublishColour();
    showPage();
    place();
}

void TopicDetailPage::showPublishColour() {
    // Until the cover's colour is worked out, bgColor() is empty and the theme's primary colour is
    // used.
    if (_c)
        _publish->setColors(_c->bgColor().value_or(themePrimary()), ts::onAccent);
}

// Makes the button in one of two sizes: 58 by 24 for the app bar, 64 by 28 with corners of 4 for
// the header. Text and colours are read from the topic now, so a change of the follow state shows
// when the buttons are made again.
QWidget* TopicDetailPage::buildFollowButton(bool rounded) {
    const bool followed = _c && _c->topicModel() && ValueUtil::orEmpty(_c->topicModel()->isFollow) == u"1";
    auto* b = new PillButton(followed ? QStringLiteral("已关注") : QStringLiteral("关注"),
                             [c = _c] { spawn(toggleTopicFollow(c)); });
    b->setObjectName(rounded ? QStringLiteral("barFollowButton") : QStringLiteral("followButton"));
    if (followed)
        b->setColors({}, ts::followRed, ts::followRed);
    else
        b->setColors(ts::followRed, ts::onAccent);
    b->setFixedSize(rounded ? 58 : 64, rounded ? 24 : 28);
    if (!rounded)
        b->setRadius(4);
    return b;
}

void TopicDetailPage::rebuildHeader() {
    // While there is no topic the header is an app bar over an empty widget, without name, follow
    // button or role sheet.
    if (!_c || !_c->topicModel()) {
        setHeader(exSliverAppBar([] { return new QWidget; }, ts::page(), nullptr, 0, false));
        return;
    }
    const QPointer<TopicDetailPage> self(this);
    const QString barName = ValueUtil::truncateString(_c->shownName(), 10);
    // The title builder holds a copy of the name and a guarded page, never references to locals,
    // so it may also run after this method has returned.
    SliverAppBar* bar = exSliverAppBar(
        [self, barName]() -> QWidget* {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("topicBarTitle"));
            auto* l = new QHBoxLayout(row);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(8);
            QLabel* name = plainTextLabel(barName, 16, ts::ink(), true);
            name->setObjectName(QStringLiteral("topicBarName"));
            l->addWidget(name);
            if (self)
                l->addWidget(self->buildFollowButton(true));
            l->addStretch();
            return row;
        },
        ts::page(), buildHeaderColumn(), 0, true,
        [self] {
            if (self)
                self->openRoleSheet();
        });
    bar->setObjectName(QStringLiteral("topicAppBar"));
    setHeader(bar);
}

// The caller must have made sure that controller and topic are there, as rebuildHeader() does;
// both are dereferenced unchecked.
QWidget* TopicDetailPage::buildHeaderColumn() {
    // A reference into the controller's model, good only while the column is being built. Handlers
    // below copy the ids they need, since a reload may replace the model before a tap comes.
    const TopicDetailModel& t = *_c->topicModel();
    const TopicKind kind = topicKindOf(*_c);
    auto* column = new HeaderColumn;
    column->setObjectName(QStringLiteral("topicHeader"));
    fillBackground(column, ts::page());
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(new TopicCoverBlock(_c->coverAddress(), blockColour(kind),
                                     ValueUtil::truncateString(_c->shownName(), 10), column));
    // Wraps a widget in a box with the page's side margins. Both come without a parent: the inner
    // layout gives the widget to the box, and the column's layout takes the box.
    const auto inset = [](QWidget* w) {
        auto* box = new QWidget;
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
        l->addWidget(w);
        return box;
    };
    QLabel* title = plainTextLabel(QStringLiteral("# ") + _c->shownName() + QStringLiteral(" #"), 18,
                                   titleColour(kind), true);
    title->setObjectName(QStringLiteral("topicTitle"));
    v->addWidget(inset(title));

    auto* followers = new QWidget;
    auto* fl = new QHBoxLayout(followers);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(8);
    QLabel* focus = textLabel(counts::shownWith(u"", Count(t.FocusNum), u"关注"), 13, ts::muted());
    focus->setObjectName(QStringLiteral("topicFollowers"));
    fl->addWidget(focus);
    fl->addStretch();
    // Only an OC topic has a character page to lead to; its id is copied for the tap.
    if (_c->isOC()) {
        const QString oc = _c->ocId();
        auto* seeOc = new PillButton(QStringLiteral("查看OC"),
                                     [oc] { spawn(InterceptPage::toOCDetail(oc, currentTimeTag())); });
        seeOc->setObjectName(QStringLiteral("seeOCButton"));
        seeOc->setColors({}, ts::ocTitle, ts::ocTitle);
        seeOc->setFixedSize(64, 26);
        fl->addWidget(seeOc);
    }
    fl->addWidget(buildFollowButton(false));
    v->addWidget(inset(followers));

    // A missing list and an empty one are treated alike: neither caption nor strip is added.
    const QList<SubTopic> children = t.children.value_or(QList<SubTopic>());
    if (!children.isEmpty()) {
        v->addWidget(inset(textLabel(QStringLiteral("关联标签"), 13, ts::ink(), true)));
        // The chips stand in one row that can grow wider than the page, so they get a scroll area
        // of their own with both bars off and a fixed height.
        auto* strip = new QScrollArea;
        strip->setObjectName(QStringLiteral("subTopics"));
        strip->setProperty("foldIgnore", true);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setWidgetResizable(true);
        strip->setFixedHeight(34);
        auto* row = fillBackground(new QWidget, ts::page());
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
        rl->setSpacing(8);
        for (const SubTopic& s : children) {
            const QString id = ValueUtil::orEmpty(s.id);
            auto* chip = new TapArea([id] { navigation().toNamed(topicDetailRoute(id)); }, row);
            chip->setObjectName(QStringLiteral("subTopicChip"));
            auto* cl = new QHBoxLayout(chip);
            cl->setContentsMargins(0, 0, 0, 0);
            auto* topic = new TopicWidget(ValueUtil::orEmpty(s.tName), id, QString(), chip);
            // The topic label lets the mouse through, so the tap lands on the chip around it.
            // Labels inside the tabs, the manager line and the sheet rows do the same for the same
            // reason.
            topic->setAttribute(Qt::WA_TransparentForMouseEvents);
            cl->addWidget(topic);
            rl->addWidget(chip);
        }
        rl->addStretch();
        strip->setWidget(row);
        v->addWidget(strip);
    }
    // The dereference below relies on this test to have ruled out a missing text as well as an
    // empty one.
    if (!ValueUtil::isEmptyString(t.description)) {
        const QPointer<TopicDetailController> c = _c;
        // The description does not unfold by itself: its click calls setOpen(), and the new state
        // comes back through isOpen() when the header is built again.
        v->addWidget(inset(new TopicDescription(
            *t.description, _c->isOpen(),
            [c] {
                if (c)
                    c->setOpen();
            },
            nullptr)));
    }
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("topicManagerLine"));
    auto* bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(6);
    // Without a manager's name the whole group is left out and only the counts remain on the line.
    // A tap opens the team page with isManage false, whereas the manager's entry in the role sheet
    // passes true.
    if (!ValueUtil::isEmptyString(t.mbr_FirstName)) {
        const QString id = _c->tid;
        auto* manager = new TapArea([id] {
            navigation().toNamed(QStringLiteral("/topic/mangeTeam"),
                                 {{QStringLiteral("isManage"), false}, {QStringLiteral("tid"), id}});
        });
        manager->setObjectName(QStringLiteral("topicManager"));
        auto* ml = new QHBoxLayout(manager);
        ml->setContentsMargins(0, 0, 0, 0);
        ml->setSpacing(6);
        QLabel* caption = textLabel(QStringLiteral("管理员:"), 12, ts::muted());
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        ml->addWidget(caption);
        QWidget* avatar =
            ImageHelper::loadWHCirImage(cards::pictureAddress(ValueUtil::orEmpty(t.mbr_Pic)), 20, 20, 10);
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        ml->addWidget(avatar);
        QLabel* name = plainTextLabel(*t.mbr_FirstName, 12, ts::ink());
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        ml->addWidget(name);
        bl->addWidget(manager);
    }
    bl->addStretch();
    // A count that could not be read shows neither its figure nor its word.
    QLabel* counts = textLabel(QString(kavri::counts::shownWith(u"", Count(t.ContactNum), u" 参与  ") +
                                       kavri::counts::shownWith(u"", Count(t.count), u" 作品"))
                                   .trimmed(),
                               12, ts::muted());
    counts->setObjectName(QStringLiteral("topicCounts"));
    bl->addWidget(counts);
    v->addWidget(inset(bottom));
    auto* line = fillBackground(new QWidget, ts::container());
    line->setFixedHeight(4);
    v->addWidget(line);
    return column;
}

void TopicDetailPage::rebuildTabs() {
    // A widget takes a new layout only after its old one is gone. Deleting the layout leaves the
    // tabs themselves in place, hence the loop after it.
    delete _tabBar->layout();
    for (QWidget* w : _tabBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != _indicator) {
            // Hidden at once, but destroyed only when control is back in the event loop, so a tab
            // whose click is still being handled is not deleted under its own handler.
            w->hide();
            w->deleteLater();
        }
    // The labels belong to the tabs just given up, so no pointer to them may stay in the list.
    _tabLabels.clear();
    // The bar appears only together with the feeds; otherwise a tab could be tapped with no page
    // behind it.
    const bool shown = _c && _c->topicModel() && _feedsMade;
    _tabBar->setVisible(shown);
    if (!shown)
        return;
    auto* l = new QHBoxLayout(_tabBar);
    l->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    l->setSpacing(22);
    // Tab i stands for feed i, so the titles from the controller must be in the order in which
    // rebuildFeeds() adds the feeds.
    for (int i = 0; i < _c->tabTitles().size(); ++i) {
        auto* tab = new TapArea([this, i] { selectTab(i); }, _tabBar);
        tab->setObjectName(QStringLiteral("topicTab%1").arg(i));
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        QLabel* text = textLabel(_c->tabTitles().at(i), 15, ts::ink(), tab);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(text);
        _tabLabels << text;
        l->addWidget(tab);
    }
    l->addStretch();
    // The new tabs were added after the indicator and would lie above it, so it is raised again.
    _indicator->raise();
}

// Adds the feeds behind the loading view in tab order: hot, new, stories for an OC topic, works,
// then goods and activities for a super one. An ordinary topic gets three feeds at stack indexes 1
// to 3, an OC topic four, a super topic five.
void TopicDetailPage::rebuildFeeds() {
    _feedsMade = true;
    QStackedWidget* stack = pages();
    const TopicKind kind = topicKindOf(*_c);
    stack->addWidget(buildPostFeed(true));
    stack->addWidget(buildPostFeed(false));
    if (kind == TopicKind::oc)
        stack->addWidget(buildStoriesFeed());
    stack->addWidget(buildWorksFeed());
    if (kind == TopicKind::super) {
        stack->addWidget(buildGoodsFeed());
        stack->addWidget(buildActivitiesFeed());
    }
    // Done after the last feed was added, so that the search finds every scroll area in the stack,
    // those nested inside a tab included.
    for (QAbstractScrollArea* area : stack->findChildren<QAbstractScrollArea*>())
        watchScrolling(area);
}

QWidget* TopicDetailPage::feed(int index) const {
    // Skips the loading view. With three feeds the stack counts four pages, so index 2 gives page
    // 3, and index 3 gives null.
    return index + 1 < pages()->count() ? pages()->widget(index + 1) : nullptr;
}

// The hot and the new feed share this code and differ in controller, tag and marker. The marker
// travels with a like so that the list it was made in can be told from the others that hold the
// same post.
QWidget* TopicDetailPage::buildPostFeed(bool hot) {
    const QPointer<TopicDetailController> c = _c;
    DynamicCardOptions o;
    const CurrentEventbus marker =
        hot ? CurrentEventbus::topicDetailDynamicHot : CurrentEventbus::topicDetailDynamicNew;
    // Handlers take the guarded controller, id and marker by value, because cards and running
    // requests can outlast this method.
    o.onLike = [c, marker](QString id) {
        return callTopic<TopicDetailController>(
            c, [id, marker](TopicDetailController* t) { return t->doLike(id, marker); });
    };
    o.onDelete = [c](QString id) { return deleteTopicPost(c, id); };
    // Read once, when the feed is made, and then fixed in the card options for all rows.
    o.canRemoveFromTopic = _c->canRemovePosts();
    o.onRemoveFromTopic = [c](QString id) { return removeTopicPost(c, id); };
    // Comes after the topic's own handlers are set, so that it works on the options as filled in
    // above.
    o = post_card_server::withServer(o);
    RowSpec<DynamicListModel> rows{[o](int) -> BoundRow<DynamicListModel>* { return new DynamicCard(o); }};
    RefreshListOptions<DynamicListModel> lo;
    lo.isShowLoading = true;
    QWidget* list = nullptr;
    if (hot) {
        lo.tag = _c->hotTag();
        // Called for its effect, not its answer: asking for the list makes it again if it was
        // released, so it exists under the tag when the builder looks for its controller.
        _c->hotList();
        list = buildRefreshList<DynamicListModel, TopicDetailDynamicHotController>(std::move(rows),
                                                                                   std::move(lo));
        list->setObjectName(QStringLiteral("topicHotPosts"));
    } else {
        lo.tag = _c->newTag();
        _c->newList();
        list = buildRefreshList<DynamicListModel, TopicDetailDynamicNewController>(std::move(rows),
                                                                                   std::move(lo));
        list->setObjectName(QStringLiteral("topicNewPosts"));
    }
    return list;
}

// Builds the works as a waterfall of two row kinds: single works and the carousel item that
// foldCarousel() puts together on page 1.
QWidget* TopicDetailPage::buildWorksFeed() {
    TopicDetailPortfolioController* works = _c->portfolioList();
    const QPointer<TopicDetailPortfolioController> guarded(works);
    RowSpec<HomeIllustrationModel> rows;
    // The number chosen here comes back as `kind` in create, so both must agree: 1 is the carousel
    // item, 0 a single work. A row is reused only by items it was made for.
    rows.kindOf = [](const HomeIllustrationModel& w, int) { return w.isGroup ? 1 : 0; };
    rows.create = [guarded](int kind) -> BoundRow<HomeIllustrationModel>* {
        if (kind == 1)
            return new TopicCarouselTile;
        // The card hands over an id and no position, which is why doLike() gets -1 as its index.
        return new IllustrationCard([guarded](QString id) {
            return callTopic<TopicDetailPortfolioController>(
                guarded, [id](TopicDetailPortfolioController* w) { return w->doLike(id, -1); });
        });
    };
    WaterfallOptions<HomeIllustrationModel> wo;
    wo.tag = _c->portfolioTag();
    wo.enablePullDown = false;
    wo.crossAxisSpacing = 3;
    wo.mainAxisSpacing = 3;
    wo.padding = Insets{6, 0, 6, 0};
    const QString tid = _c->tid;
    wo.onItemClick = [tid](const HomeIllustrationModel& w, int) { openTopicWork(w, tid); };
    QWidget* list = buildRefreshWaterfall<HomeIllustrationModel, TopicDetailPortfolioController>(
        std::move(rows), std::move(wo));
    list->setObjectName(QStringLiteral("topicWorks"));
    // If the controller could not be had there is nothing to load a first page with; the list
    // widget is returned all the same.
    if (works)
        loadFirstPageWhenShown(list, works);
    return list;
}

QWidget* TopicDetailPage::buildStoriesFeed() {
    // Asked for so that the logic is registered under storyTag() before the waterfall is built;
    // the pointer itself is not needed further.
    OCStoryLogic* stories = _c->storyList();
    const QPointer<TopicDetailController> c = _c;
    // Copied out of the topic now, as the tap handler may run after the model was replaced.
    const QString tagName = ValueUtil::orEmpty(_c->topicModel()->tName);
    TopicStoryCardOptions so;
    so.onLike = [c](QString id) {
        return callTopic<TopicDetailController>(
            c, [id](TopicDetailController* t) { return t->ocStoryLike(id); });
    };
    so.onTap = [tagName](const OcStoryModel& s) {
        navigation().toNamed(
            routeText(QStringLiteral("/oc/story/detail"), {{QStringLiteral("id"), ValueUtil::orEmpty(s.id)},
                                                           {QStringLiteral("timeTag"), currentTimeTag()},
                                                           {QStringLiteral("tagName"), tagName}}));
    };
    RowSpec<OcStoryModel> rows{[so](int) -> BoundRow<OcStoryModel>* { return new TopicStoryCard(so); }};
    WaterfallOptions<OcStoryModel> wo;
    wo.tag = _c->storyTag();
    wo.enablePullDown = false;
    wo.crossAxisSpacing = 3;
    wo.mainAxisSpacing = 3;
    wo.padding = Insets{6, 0, 6, 0};
    QWidget* list = buildRefreshWaterfall<OcStoryModel, OCStoryLogic>(std::move(rows), std::move(wo));
    list->setObjectName(QStringLiteral("topicStories"));
    (void)stories;
    return list;
}

QWidget* TopicDetailPage::buildGoodsFeed() {
    PainterDetailGoodsController* goods = _c->goodsList();
    const QPointer<TopicDetailController> c = _c;
    const QPointer<TopicDetailPage> self(this);
    // A long press asks the team whether to take the goods off the topic; nobody else gets one.
    std::function<void(QString)> onLongPress;
    if (_c->isTeam())
        onLongPress = [self, c](QString id) {
            // The page is checked because it is the dialog's parent. The confirmation below holds
            // only the controller, as the removal needs nothing of the page.
            if (!self)
                return;
            showConfirmDialog(self, QStringLiteral("确认将这个商品删除？"), [c, id] {
                spawn(callTopic<TopicDetailController>(
                    c, [id](TopicDetailController* t) { return t->topicDeleteGoods(id); }));
            });
        };
    RowSpec<MarketGoods> rows{
        [onLongPress](int) -> BoundRow<MarketGoods>* { return new TopicGoodsTile(onLongPress); }};
    GoodsGridOptions go;
    go.tag = _c->goodsTag();
    go.isShowLoading = true;
    go.padding = Insets{8, 8, 8, 0};
    QWidget* list =
        buildRefreshGridGoods<MarketGoods, PainterDetailGoodsController>(std::move(rows), std::move(go));
    list->setObjectName(QStringLiteral("topicGoods"));
    if (goods)
        loadFirstPageWhenShown(list, goods);
    return list;
}

// Builds a tab of two parts: a row of filter buttons on top and the list below, which takes the
// rest of the height.
QWidget* TopicDetailPage::buildActivitiesFeed() {
    ActivityLogic* activities = _c->activityList();
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("topicActivities"));
    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* row = new QWidget(tab);
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(ts::sideMargin, 8, ts::sideMargin, 8);
    rl->setSpacing(10);
    const QPointer<TopicDetailController> c = _c;
    // Drops pointers to the buttons of an earlier build before the new ones are gathered.
    _actButtons.clear();
    // The label is more than text: setActType() receives it, and showActButtons() compares it with
    // the button's text to find the selected one. The controller starts with the first label, so a
    // changed wording must be changed there too.
    const std::pair<QString, QString> filters[] = {{QStringLiteral("全部"), QStringLiteral("all")},
                                                   {QStringLiteral("进行中"), QStringLiteral("doing")},
                                                   {QStringLiteral("已结束"), QStringLiteral("over")}};
    for (const auto& [label, state] : filters) {
        auto* b = new PillButton(
            label,
            [c, label, state] {
                if (c)
                    c->setActType(label, state);
            },
            row);
        b->setObjectName(QStringLiteral("actButton_") + state);
        b->setRadius(4);
        b->setFixedHeight(30);
        rl->addWidget(b, 1);
        _actButtons << b;
    }
    v->addWidget(row);
    RefreshListOptions<ActivityListModel> lo;
    lo.tag = _c->activitiesTag();
    lo.isShowLoading = true;
    lo.isShowEmpty = true;
    lo.onItemClick = [](const ActivityListModel& a, int) {
        navigation().toNamed(activityDetailRoute(ValueUtil::orEmpty(a.id)));
    };
    QWidget* list =
        buildRefreshList<ActivityListModel, ActivityLogic>(rowsOf<ActivitiesCard>(), std::move(lo));
    list->setObjectName(QStringLiteral("topicActivityList"));
    if (activities)
        loadFirstPageWhenShown(list, activities);
    v->addWidget(list, 1);
    // Colours the buttons right away, since no update of the filter has come yet.
    showActButtons();
    return tab;
}

// Null when no button carries the label, which is also the case while the topic has no activities
// tab.
QWidget* TopicDetailPage::actButton(const QString& label) const {
    for (PillButton* b : _actButtons)
        if (b->text() == label)
            return b;
    return nullptr;
}

void TopicDetailPage::showActButtons() {
    if (!_c)
        return;
    // Without an activities tab the list is empty and the call does nothing.
    for (PillButton* b : _actButtons) {
        if (b->text() == _c->actType())
            b->setColors(ts::selectedFill, ts::accentRed);
        else
            b->setColors(ts::idleFill, ts::idleText);
    }
}

// Brings the current feed to the front and marks its tab. It only follows the controller's page
// and never sets it.
void TopicDetailPage::showPage() {
    if (!_c)
        return;
    QStackedWidget* stack = pages();
    if (!_c->topicModel() || !_feedsMade) {
        stack->setCurrentIndex(0);
        return;
    }
    // The shift by one skips the loading view, and the clamp keeps an odd page number inside the
    // feeds: with a stack of four, page 0 gives 1 and page 7 gives 3. The upper bound is at least
    // 1 here because _feedsMade means there are feeds.
    stack->setCurrentIndex(std::clamp(_c->currentPage() + 1, 1, stack->count() - 1));
    for (int i = 0; i < _tabLabels.size(); ++i) {
        const bool on = i == _c->currentPage();
        _tabLabels[i]->setFont(pixelFont(15, on));
        setLabelColor(_tabLabels[i], on ? ts::accentRed : ts::ink());
    }
    // Freshly made tabs have no position until their layout has run, so the indicator is placed
    // one turn of the event loop later. By then controller, page and labels may have changed,
    // hence the second check; with the page as context the timer dies with it.
    QTimer::singleShot(0, this, [this] {
        if (!_c || _c->currentPage() >= _tabLabels.size())
            return;
        QWidget* tab = _tabLabels[_c->currentPage()]->parentWidget();
        // Centres the indicator under the tab: at x 60 with a width of 30, the 24 wide indicator
        // goes to 60 + 3 = 63.
        _indicator->move(tab->x() + (tab->width() - _indicator->width()) / 2, kTopicTabBar - 5);
    });
}

// Only tells the controller; the stack and the labels move when its page update arrives in
// showPage().
void TopicDetailPage::selectTab(int index) {
    if (_c)
        _c->jumpToPage(index);
}

// Stacks the floating buttons in the lower right, publish lowest. Supposing a button size of 52
// and a page height of 800, publish starts at 800 - 30 - 52 = 718 and the sign-in button at 718 -
// 66 = 652, which leaves a gap of 14.
void TopicDetailPage::placeOverlays() {
    const int right = width() - ts::sideMargin - ts::floatingButton;
    int bottom = height() - 30 - ts::floatingButton;
    if (_publish) {
        _publish->move(right, bottom);
        // Raised each time, because a header or feed added later would otherwise lie above the
        // button.
        _publish->raise();
        bottom -= ts::floatingButton + 14;
    }
    if (_clockIn) {
        _clockIn->move(right, bottom);
        _clockIn->raise();
    }
}

void TopicDetailPage::openPublish() {
    if (!_c || !_c->topicModel())
        return;
    PublishTopicValues values;
    // Missing and empty texts both become a null QString, so the dialog gets no optionals.
    values.activityId = ValueUtil::isEmptyString(_c->topicModel()->aid) ? QString() : *_c->topicModel()->aid;
    values.topicName =
        ValueUtil::isEmptyString(_c->topicModel()->tName) ? QString() : *_c->topicModel()->tName;
    // What can be published depends on the kind: goods in a super topic, a story in an OC topic,
    // which also passes its OC id.
    values.goods = _c->isSuper();
    values.topicId = _c->tid;
    values.story = _c->isOC();
    values.ocId = _c->ocId();
    showPublishTopicDialog(this, values);
}

// Lists what the viewer may do with the topic. Members of the team get the management entries and
// no blocking; anybody else gets the single entry that blocks or unblocks. The list is empty only
// while there is no topic.
QList<TopicSheetEntry> TopicDetailPage::sheetEntries() {
    QList<TopicSheetEntry> out;
    if (!_c || !_c->topicModel())
        return out;
    const TopicDetailModel& t = *_c->topicModel();
    const QPointer<TopicDetailController> c = _c;
    const QString tid = _c->tid;
    // Turns a count into the second line of an entry: "3" gives "待处理任务:3个", while a missing, empty
    // or "0" count gives an empty text, for which openRoleSheet() adds no line.
    const auto pending = [](const std::optional<QString>& n) {
        return ValueUtil::isEmptyString(n) || *n == u"0"
                   ? QString()
                   : QStringLiteral("待处理任务:") + *n + QStringLiteral("个");
    };
    if (_c->isTeam()) {
        // Being on the team is not enough here: the member entry is for the topic's manager alone.
        if (_c->isManager())
            out << TopicSheetEntry{
                QStringLiteral("成员管理"), pending(t.totalAudit), [tid] {
                    navigation().toNamed(QStringLiteral("/topic/mangeTeam"),
                                         {{QStringLiteral("isManage"), true}, {QStringLiteral("tid"), tid}});
                }};
        const QPointer<TopicDetailPage> self(this);
        // Needs the page, which opens the editor, and the controller, whose arguments are read at
        // the tap and so hold the topic's latest state.
        out << TopicSheetEntry{QStringLiteral("编辑话题资料"), QString(), [self, c] {
                                   if (self && c)
                                       self->toEdit(c->editArguments());
                               }};
        if (_c->isOC()) {
            const QString oc = _c->ocId();
            out << TopicSheetEntry{
                QStringLiteral("管理OC故事"), QString(), [oc] {
                    navigation().toNamed(
                        routeText(QStringLiteral("/topic/storyManagement"), {{QStringLiteral("ocID"), oc}}));
                }};
        }
        if (_c->isSuper())
            out << TopicSheetEntry{QStringLiteral("审核关联商品"), pending(t.totalGoodsAudit), [tid] {
                                       navigation().toNamed(routeText(QStringLiteral("/topic/productReview"),
                                                                      {{QStringLiteral("id"), tid}}));
                                   }};
        // A team's topic that is not super takes the OC route, whatever else it is.
        const QString rewardRoute =
            _c->isSuper() ? QStringLiteral("/topic/reward/super") : QStringLiteral("/topic/reward/oc");
        // Copied as texts because the entry acts later, when `t` may no longer refer to the same
        // topic data.
        const QString signIn = ValueUtil::orEmpty(t.IsSignIn);
        const QString super = ValueUtil::orEmpty(t.IsSuper);
        out << TopicSheetEntry{QStringLiteral("打卡设置"), QString(), [rewardRoute, tid, signIn, super] {
                                   navigation().toNamed(
                                       routeText(rewardRoute, {{QStringLiteral("id"), tid},
                                                               {QStringLiteral("isSignIn"), signIn},
                                                               {QStringLiteral("isSuper"), super}}));
                               }};
        if (_c->isSuper())
            out << TopicSheetEntry{
                QStringLiteral("创办活动"), QString(), [tid] {
                    navigation().toNamed(routeText(
                        QStringLiteral("/topic/activityManagement"),
                        {{QStringLiteral("id"), tid}, {QStringLiteral("timeTag"), currentTimeTag()}}));
                }};
        return out;
    }
    // Only "1" counts as blocked; a missing value offers blocking.
    if (ValueUtil::orEmpty(t.isBlack) == u"1")
        out << TopicSheetEntry{QStringLiteral("取消屏蔽"), QString(), [c] {
                                   spawn(callTopic<TopicDetailController>(
                                       c, [](TopicDetailController* t) { return t->cancelBlackTopic(); }));
                               }};
    else
        out << TopicSheetEntry{QStringLiteral("屏蔽该标签"), QString(), [c] {
                                   spawn(callTopic<TopicDetailController>(
                                       c, [](TopicDetailController* t) { return t->doBlackTopic(); }));
                               }};
    return out;
}

void TopicDetailPage::openRoleSheet() {
    const QList<TopicSheetEntry> entries = sheetEntries();
    if (entries.isEmpty())
        return;
    // The builder owns a copy of the entries, so the sheet does not depend on the controller or on
    // this method's locals.
    showSheetFor(this, [entries](PanelClose close) -> QWidget* {
        auto* sheet = new DialogSurface(ts::card(), 12, 0);
        sheet->setObjectName(QStringLiteral("topicRoleSheet"));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(0, 6, 0, 0);
        v->setSpacing(0);
        for (int i = 0; i < entries.size(); ++i) {
            const TopicSheetEntry& e = entries.at(i);
            // Lines go between rows only, so the first row has none above it.
            if (i > 0) {
                auto* line = fillBackground(new QWidget(sheet), ts::container());
                line->setFixedHeight(1);
                v->addWidget(line);
            }
            auto* row = new TapArea(
                [close, act = e.act] {
                    // The sheet closes first, then the entry acts.
                    if (close)
                        close();
                    if (act)
                        act();
                },
                sheet);
            row->setObjectName(QStringLiteral("sheetEntry_") + e.label);
            row->setAccessibleName(e.label);
            row->setMinimumHeight(50);
            auto* rl = new QVBoxLayout(row);
            rl->setContentsMargins(0, 8, 0, 8);
            rl->setSpacing(2);
            QLabel* label = textLabel(e.label, 15, ts::ink(), row);
            label->setAlignment(Qt::AlignCenter);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            rl->addWidget(label);
            if (!e.pending.isEmpty()) {
                QLabel* pending = textLabel(e.pending, 12, ts::pendingBlue, row);
                pending->setObjectName(QStringLiteral("pendingCount"));
                pending->setAlignment(Qt::AlignCenter);
                pending->setAttribute(Qt::WA_TransparentForMouseEvents);
                rl->addWidget(pending);
            }
            v->addWidget(row);
        }
        auto* wide = fillBackground(new QWidget(sheet), ts::container());
        wide->setFixedHeight(6);
        v->addWidget(wide);
        // Cancel runs the sheet's own close and nothing else.
        auto* cancel = new PillButton(QStringLiteral("取消"), close, sheet);
        cancel->setObjectName(QStringLiteral("sheetCancel"));
        cancel->setRadius(0);
        cancel->setFixedHeight(50);
        v->addWidget(cancel);
        return sheet;
    });
}

void TopicDetailPage::toEdit(const QVariantMap& arguments) {
    // The editor takes its arguments from the hand-over slot before its route's.
    editInformationArguments() = arguments;
    // QCoro tasks start at the call and run up to their first wait, so the slot has to be filled
    // before this line. The coroutine takes its own copy of the arguments.
    spawn(editTopicThenReload(_c, arguments));
}

// ---- registration

namespace {

// The factory runs only when the controller is first asked for, so it keeps its own copy of the
// route. The tag is worked out from the same route, which keeps two openings of one topic on
// separate controllers.
void bindTopicDetail(const RouteInfo& route) {
    di().lazyPut<TopicDetailController>([route] { return TopicDetailController::fromRoute(route); },
                                        TopicDetailController::tagFor(route));
}

// The object exists for its initialisation, which registers the page together with its binding
// while the program's static objects are set up.
const PageRegistered kTopicDetailPage = registerTaggedPage<TopicDetailPage, TopicDetailController>(
    PageName::TopicDetailPage, BindingName::TopicDetailBinding, &bindTopicDetail);

} // namespace

// ---- the description ----------------------------------------------------------------------------

TopicDescription::TopicDescription(const QString& text, bool open, std::function<void()> onToggle,
                                   QWidget* parent)
    : QWidget(parent), _text(text), _open(open), _onToggle(std::move(onToggle)) {
    setObjectName(QStringLiteral("topicDescription"));
    // The height follows from the width through heightForWidth(), so the vertical policy is fixed
    // and a layout does not stretch the text.
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    setCursor(Qt::PointingHandCursor);
}

// The text's lines plus, when there is something to fold or unfold, one line for the toggle with 2
// pixels above it. With a line spacing of 16, nine lines take 5 * 16 + 18 = 98 folded and 9 * 16 +
// 18 = 162 open; three folded lines take 48. paintEvent() must keep to the same sum.
int TopicDescription::heightForWidth(int w) const {
    const QFontMetrics fm(pixelFont(13));
    const Count& c = countAt(w);
    const int shown = _open ? c.lines : std::min(c.lines, kDescriptionLines);
    return shown * fm.lineSpacing() + (c.lines > kDescriptionLines || _open ? fm.lineSpacing() + 2 : 0);
}

bool TopicDescription::overflows(int w) const {
    return countAt(w).lines > kDescriptionLines;
}

// Folded, only the head whose lines reach past the folded ones is measured and drawn: the rest is
// clipped away whatever it holds. The head grows while its lines run out before those do.
const TopicDescription::Count& TopicDescription::countAt(int w) const {
    // A widget not yet laid out can ask with a width of 0, at which no text could be wrapped.
    w = std::max(1, w);
    // Layouts ask for the same widths over and over, so counts are kept by width alone. That holds
    // only as long as text and open state stay as the constructor set them; whoever lets them
    // change must empty the store too.
    if (Count* kept = _counts.find(w))
        return *kept;
    const QFontMetrics fm(pixelFont(13));
    auto made = std::make_unique<Count>();
    made->width = w;
    // The first head holds the folded lines and the start of one past them, counted by what its
    // characters show: a joined emoji is many characters to one glyph.
    const qsizetype first = std::max<qsizetype>(
        16 * (kDescriptionLines + 1),
        emoji::reach(_text, qreal(kDescriptionLines) * w + QFontMetricsF(pixelFont(13)).height(),
                     pixelFont(13)));
    // Tries ever longer heads, for example 96, 384, then 1536 characters, until more than five
    // lines are filled or the text is used up. It always ends, because a reach past the text's
    // length takes the whole text.
    for (qsizetype reach = first;; reach *= 4) {
        qsizetype taken = std::min(reach, _text.size());
        // A cut between the two halves of a surrogate pair would leave a broken character at the
        // end, so the head gives up its last unit.
        if (taken < _text.size() && taken > 0 && _text.at(taken - 1).isHighSurrogate())
            --taken;
        // Open, the exact number of lines is needed, so the whole text is measured in the first
        // pass and the loop ends there.
        const bool whole = _open || taken == _text.size();
        made->head = whole ? _text.size() : taken;
        const QString measured = whole ? _text : _text.left(taken);
        _measured += measured.size();
        // Emoji as stand-ins of their advance: a description of joined emoji no longer has the font
        // engine decode each one at every width.
        const int height =
            emoji::has(measured)
                ? int(std::ceil(emoji::textSize(measured, pixelFont(13), Qt::TextWordWrap, w).height()))
                : fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, measured).height();
        // Rounds up to full lines: a height of 33 at a spacing of 16 gives (33 + 15) / 16 = 3. An
        // empty text still counts as one line.
        made->lines = std::max(1, (height + fm.lineSpacing() - 1) / fm.lineSpacing());
        // For a head that was cut short, `lines` is not the description's total but only proof
        // that it is longer than the folded part; folded callers therefore limit it to five.
        if (whole || made->lines > kDescriptionLines)
            break;
    }
    // The store takes over the count and hands back a reference to it, which stays with the store
    // and is not for the caller to free.
    return _counts.keep(std::move(made), std::max(1, width()));
}

void TopicDescription::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(pixelFont(13));
    p.setFont(pixelFont(13));
    p.setPen(ts::muted());
    // The same count as in heightForWidth(), so the painted text fills the height the layout has
    // given.
    const Count& c = countAt(width());
    const int shown = _open ? c.lines : std::min(c.lines, kDescriptionLines);
    p.save();
    // The head usually runs past the fifth line; the clip cuts off what lies below the shown
    // lines.
    p.setClipRect(QRect(0, 0, width(), shown * fm.lineSpacing()));
    // A head as long as the text means nothing was cut, and the text is used without making a
    // shortened copy.
    const QString drawn = c.head == _text.size() ? _text : _text.left(c.head);
    emoji::drawText(p, QRect(0, 0, width(), c.lines * fm.lineSpacing()), Qt::TextWordWrap, drawn);
    // The clip must be gone before the toggle is drawn, as that stands below the clipped area.
    p.restore();
    // The same condition under which heightForWidth() reserves the extra line; otherwise the
    // toggle would fall outside the widget.
    if (_open || c.lines > kDescriptionLines) {
        p.setPen(ts::accentRed);
        p.drawText(QRect(0, shown * fm.lineSpacing() + 2, width(), fm.lineSpacing()), Qt::AlignRight,
                   toggleText());
    }
}

void TopicDescription::mouseReleaseEvent(QMouseEvent* e) {
    // A short, folded text has no toggle and so ignores clicks. The callback can lead to the
    // header being made anew, and this widget with it, so no member is touched after the call.
    if (e->button() == Qt::LeftButton && (_open || overflows(width())) && _onToggle)
        callCopy(_onToggle);
}

} // namespace kavri

#include "moc_topic_detail_page.cpp"
