/*
 * Builds the page of one activity from its controller: a folding header with cover, profile,
 * sticker carousel and web row, a tab bar over a stack of tabs, and a floating submit area. Data
 * flows one way: taps call the controller or navigate, and the controller's updates come back
 * through follow() as a general, a "sort" or a "tab" refresh. The general refresh recreates header
 * and tabs when the controller's load count has changed; otherwise it renews the selection and the
 * submit area. Callbacks mostly hold page and controller through QPointer, because dialogs,
 * requests and taps can outlast either. At the end the page is registered with a binding that
 * creates its controller under the opening's tag.
 */
#include "kavri_app/pages/home/activities/detail/activities_detail_page.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/list_start.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace ts = topic_style;

namespace {

// Height handed to setTabBar(); rebuildTabs() also measures from it. The 3 pixel indicator is put
// at 40 - 5 = 35 and so ends 2 pixels above the bar's lower edge.
constexpr int kActivityTabBar = 40;
// Height of the period strip. An item is 12 lower, 48, which with the row's margins of 6 above and
// below fills the 60 exactly; change these numbers together.
constexpr int kPeriodRow = 60;

// Wraps a widget in a box with the page's side margins. The layout makes the box the widget's
// parent; the box itself has no parent until the caller adds it to a layout.
QWidget* activityInset(QWidget* w, int top = 0, int bottom = 0) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(ts::sideMargin, top, ts::sideMargin, bottom);
    l->addWidget(w);
    return box;
}

// A box of a fixed width-to-height ratio that fills its width.
class RatioBox final : public QWidget {
public:
    // The ratio is height divided by width, so 0.5 gives a box 400 wide a height of 200. The
    // height-for-width flag must be set on the policy as well as answered by the overrides, since
    // layouts look at both.
    explicit RatioBox(double heightPerWidth, QWidget* parent = nullptr)
        : QWidget(parent), _ratio(heightPerWidth) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(std::lround(w * _ratio)); }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    // There is no layout inside: each direct child is stretched over the whole box, so several
    // children would lie on top of one another. A child gets its size at the next resize, which is
    // why the box is filled before it is shown.
    void resizeEvent(QResizeEvent*) override {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }

private:
    double _ratio;
};

// One clock-in period: its label and title in a frame that stands out while it is the picked
// one, and a green ringed check once it is done.
class PeriodItem final : public TapArea {
public:
    // The width is fixed from the wider of the two texts, measured with the fonts paintEvent()
    // uses; a font changed in one place must change in the other. A text of 60 gives 60 + 28 = 88,
    // or 110 when finished. The ring then starts at 110 - 30 = 80, clear of the text that ends at
    // 12 + 60 = 72.
    PeriodItem(const QString& label, const QString& title, bool finished, std::function<void()> onTap,
               QWidget* parent)
        : TapArea(std::move(onTap), parent), _label(label), _title(title), _finished(finished) {
        setAccessibleName(label);
        setFixedHeight(kPeriodRow - 12);
        const int text = std::max(QFontMetrics(pixelFont(13, true)).horizontalAdvance(label),
                                  QFontMetrics(pixelFont(11)).horizontalAdvance(title));
        setFixedWidth(text + 28 + (finished ? 22 : 0));
    }
    // Changes the frame's colour and nothing that affects the size, so a repaint is enough and the
    // strip is not laid out again.
    void setSelected(bool on) {
        _selected = on;
        update();
    }
    bool isSelected() const { return _selected; }
    bool isFinished() const { return _finished; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor page = ts::page();
        // An unpicked item is framed in the page's own colour and so shows no outline against the
        // row, which is filled with the same colour. Where the theme has no valid page colour, the
        // accent's text colour takes its place.
        p.setPen(QPen(_selected ? ts::periodSelected : (page.isValid() ? page : ts::onAccent), 1.5));
        p.setBrush(ts::idleFill);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(ts::ink());
        p.setFont(pixelFont(13, true));
        p.drawText(QRect(12, 6, width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter, _label);
        p.setPen(ts::muted());
        p.setFont(pixelFont(11));
        p.drawText(QRect(12, 26, width() - 24, 16), Qt::AlignLeft | Qt::AlignVCenter, _title);
        if (_finished) {
            // The ring is centred vertically: in an item 48 high it starts at (48 - 18) / 2 = 15.
            // The tick's points are offsets from this rectangle, so the mark moves along with it.
            const QRectF ring(width() - 30, (height() - 18) / 2.0, 18, 18);
            p.setPen(QPen(ts::periodDone, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(ring);
            QPainterPath tick;
            tick.moveTo(ring.left() + 4.5, ring.center().y());
            tick.lineTo(ring.left() + 8, ring.bottom() - 5);
            tick.lineTo(ring.right() - 4, ring.top() + 5.5);
            p.drawPath(tick);
        }
    }

private:
    QString _label;
    QString _title;
    bool _finished;
    bool _selected = false;
};

// One sticker of the carousel: its banner with "领取贴纸" centred near the lower edge.
class StickerSlide final : public QWidget {
public:
    // Both widgets become children of the slide and are deleted with it. The button must already
    // have its final size, because resizeEvent() reads that size and never sets it.
    StickerSlide(QWidget* picture, QWidget* button) : _picture(picture), _button(button) {
        picture->setParent(this);
        button->setParent(this);
    }

protected:
    // The picture fills the slide and the button is placed over it by hand. In a slide of 250 by
    // 52, a button of 84 by 26 lands at x = (250 - 84) / 2 = 83 and y = 52 - 26 - 6 = 20. raise()
    // keeps the picture from covering it.
    void resizeEvent(QResizeEvent*) override {
        _picture->setGeometry(rect());
        const QSize b = _button->size();
        _button->move((width() - b.width()) / 2, height() - b.height() - 6);
        _button->raise();
    }

private:
    QWidget* _picture;
    QWidget* _button;
};

// Like action of an entry tile. The id is taken by value, so it stays in the coroutine's frame
// across the wait.
QCoro::Task<bool> likeEntryTile(QString id) {
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(id);
    if (!answer)
        co_return false;
    // Announced only after the server has answered, so listeners never learn of a like that
    // failed; without an answer the tile gets false and no event goes out.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), id));
    co_return true;
}

// Builds the two-column view of one entry list. The tag must be the one its list controller is
// registered under, as the view is given nothing else to find it by. Both the full list and the
// member's own go through here and so look alike.
QWidget* entriesWaterfall(const QString& tag, ActivitiesDetailTabPageController* list) {
    DynamicDoubleRowOptions o;
    o.onLike = &likeEntryTile;
    RowSpec<DynamicListModel> rows{
        [o](int) -> BoundRow<DynamicListModel>* { return new DynamicDoubleRowCard(o); }};
    WaterfallOptions<DynamicListModel> wo;
    wo.tag = tag;
    wo.enablePullDown = false;
    wo.crossAxisSpacing = 3;
    wo.mainAxisSpacing = 3;
    wo.padding = Insets{6, 0, 6, 0};
    // The tile covers the whole item and opens the entry itself.
    QWidget* view = buildRefreshWaterfall<DynamicListModel, ActivitiesDetailTabPageController>(
        std::move(rows), std::move(wo));
    // With a null list the view is still built, but no first page is asked for. Otherwise loading
    // waits until the view is shown, so a tab that is never opened need not cost a request.
    if (list)
        loadFirstPageWhenShown(view, list);
    return view;
}

// Claims a sticker, then shows the confirmation. Its parameters are values and weak pointers
// because it runs on after the caller has returned, and the page may be closed during the request.
QCoro::Task<void> claimThenShow(QPointer<ActivitiesDetailPage> page, QPointer<ActivitiesDetailController> c,
                                QString stickerId, QString image) {
    if (!c)
        co_return;
    // The controller is needed to start the claim, the page only to show the result; that is why
    // one is tested before the wait and the other after it.
    const bool ok = co_await c->receiveSticker(stickerId);
    if (!ok || !page)
        co_return;
    // The builder captures just the image address and depends on neither the page nor the
    // activity's detail, which a reload may have replaced by then.
    showDialogFor(page, [image](PanelClose close) -> QWidget* {
        auto* box = new DialogSurface(ts::card(), 10, 10);
        box->setObjectName(QStringLiteral("stickerClaimed"));
        box->setFixedWidth(230);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 18, 0, 0);
        v->setSpacing(12);
        QLabel* title = textLabel(QStringLiteral("领取成功"), 16, ts::ink(), true, box);
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        QWidget* picture = ImageHelper::loadWHImage(cards::pictureAddress(image), 120, 120);
        v->addWidget(picture, 0, Qt::AlignHCenter);
        auto* ok = new PillButton(QStringLiteral("确定"), close, box);
        ok->setObjectName(QStringLiteral("stickerConfirm"));
        ok->setRadius(0);
        ok->setColors(ts::accentRed, ts::onAccent);
        ok->setFixedHeight(44);
        v->addWidget(ok);
        return box;
    });
}

} // namespace

// Sets up the empty frame: submit area, tab bar and page stack. With a null controller the frame
// stays empty and follows nothing; the other methods test _c for the same reason.
ActivitiesDetailPage::ActivitiesDetailPage(ActivitiesDetailController* controller, QWidget* parent)
    : FoldingPage(parent), _c(controller) {
    setObjectName(QStringLiteral("activitiesDetailPage"));
    fillBackground(this, ts::page());
    // A direct child of the page, in no layout, so that it can float over the tabs;
    // placeOverlays() gives it its position.
    _submit = new QWidget(this);
    _submit->setObjectName(QStringLiteral("activitySubmit"));
    _submit->hide();

    _tabBar = fillBackground(new QWidget, ts::page());
    _tabBar->setObjectName(QStringLiteral("activityTabBar"));
    _tabBar->hide();
    _indicator = fillBackground(new QWidget(_tabBar), ts::accentRed);
    _indicator->setFixedSize(28, 3);
    setTabBar(_tabBar, kActivityTabBar);

    auto* pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("activityPages"));
    setPages(pages);

    if (controller) {
        follow(controller, this, [this] { rebuild(); });
        // Changing the order touches the sort row alone, so the header, the tabs and their scroll
        // positions stay as they are.
        follow(
            controller, this, [this] { showSortRow(); }, QStringLiteral("sort"));
        follow(
            controller, this,
            [this] {
                // Until a detail is loaded the stack is empty, and the count test then skips the
                // switch. The local variable "pages" hides the method of that name here, hence
                // "this->".
                if (_c && this->pages()->count() > _c->currentTab())
                    this->pages()->setCurrentIndex(_c->currentTab());
                rebuildTabs();
            },
            QStringLiteral("tab"));
    }
}

// Runs on each general update. Costly parts are recreated only after a new load; a picked period,
// for example, just moves the highlight and renews the buttons, leaving the lists and their
// scrolling untouched.
void ActivitiesDetailPage::rebuild() {
    if (!_c)
        return;
    // The load count tells fresh data from a mere change of state. It is remembered before
    // building, so the same load is not built twice.
    if (_c->loads() != _shownLoads) {
        _shownLoads = _c->loads();
        rebuildHeader();
        QStackedWidget* stack = pages();
        // removeWidget() takes a page out of the stack without deleting it. deleteLater() then
        // waits for the event loop, so a handler still running inside the old page can finish.
        while (stack->count() > 0) {
            QWidget* w = stack->widget(0);
            stack->removeWidget(w);
            w->deleteLater();
        }
        // These pointed into the pages just dropped. They must be emptied before
        // buildEntriesTab(), which appends to the period items and sets the sort row anew; when no
        // detail is there they stay empty.
        _periodItems.clear();
        _sort = SortRow{};
        _entriesList = nullptr;
        _mineList = nullptr;
        // Tab numbers are positions in this stack, so the order of adding must match the
        // controller's labels: details, entries, the member's own, results. Results are at index 3
        // when the member's tab exists and at 2 when it does not.
        if (_c->detail()) {
            const ActivityDetailModel& d = *_c->detail();
            stack->addWidget(buildDetailsTab());
            stack->addWidget(buildEntriesTab());
            if (_c->tabLabels().contains(QStringLiteral("我的投稿"))) {
                auto* mine = new QWidget;
                mine->setObjectName(QStringLiteral("mineEntriesTab"));
                auto* v = new QVBoxLayout(mine);
                v->setContentsMargins(0, 6, 0, 0);
                _mineList = entriesWaterfall(_c->mineListTag(), _c->mineEntries());
                _mineList->setObjectName(QStringLiteral("mineEntries"));
                v->addWidget(_mineList);
                stack->addWidget(mine);
            }
            if (d.EndPath && !d.EndPath->isEmpty())
                stack->addWidget(buildImagesTab(*d.EndPath, QStringLiteral("resultsTab")));
            // The search goes through all nested areas, the waterfalls included. Those marked
            // "foldIgnore", such as the sideways period strip, must not drive the folding header.
            for (QAbstractScrollArea* area : stack->findChildren<QAbstractScrollArea*>())
                if (!area->property("foldIgnore").toBool())
                    watchScrolling(area);
            // A reload can bring fewer tabs than before: with index 3 remembered and three pages
            // left, page 2 is shown. At least two pages exist here, so the upper bound is never
            // negative.
            stack->setCurrentIndex(std::clamp(_c->currentTab(), 0, stack->count() - 1));
        }
        rebuildTabs();
    }
    // Needed after both kinds of update, since new period items start unpicked. Placing comes last
    // because the submit area's size depends on the buttons just made.
    showSelection();
    rebuildSubmit();
    place();
}

void ActivitiesDetailPage::rebuildHeader() {
    // Cleared first because buildProfile() sets them only if the activity has stickers or a web
    // row; null therefore means there is none in the current header.
    _stickers = nullptr;
    _webRow = nullptr;
    if (!_c || !_c->detail()) {
        // Until the activity is there the page shows nothing but the way back.
        setHeader(exSliverAppBar([] { return new QWidget; }, ts::page(), nullptr, 0, false));
        return;
    }
    const QString title = ValueUtil::orEmpty(_c->detail()->Title);
    auto* column = new HeaderColumn;
    column->setObjectName(QStringLiteral("activityHeader"));
    fillBackground(column, ts::page());
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* cover = new RatioBox(0.5, column);
    cover->setObjectName(QStringLiteral("activityCover"));
    // The picture joins no layout: as a child of the ratio box it is stretched by the box's
    // resizeEvent(). At a width of 390 the cover is 195 high.
    ImageHelper::loadImage(cards::pictureAddress(ValueUtil::orEmpty(_c->detail()->subBanner)))
        ->setParent(cover);
    v->addWidget(cover);
    v->addWidget(buildProfile());
    auto* line = fillBackground(new QWidget(column), ts::container());
    line->setFixedHeight(4);
    v->addWidget(line);
    // The bar's title is made by a function holding its own copy of the text, so it does not read
    // the controller's detail when it is called.
    SliverAppBar* bar = exSliverAppBar(
        [title] {
            QLabel* l = textLabel(title, 16, ts::ink(), true);
            l->setObjectName(QStringLiteral("activityBarTitle"));
            return l;
        },
        ts::page(), column, 0, false);
    bar->setObjectName(QStringLiteral("activityAppBar"));
    setHeader(bar);
}

// Requires a loaded detail, which it dereferences untested; rebuildHeader() checks that before
// calling. It also sets _stickers and _webRow.
QWidget* ActivitiesDetailPage::buildProfile() {
    const ActivityDetailModel& d = *_c->detail();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("activityProfile"));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 12, 0, 0);
    v->setSpacing(8);
    QLabel* title = textLabel(ValueUtil::orEmpty(d.Title), 16, ts::ink(), true);
    title->setObjectName(QStringLiteral("activityTitle"));
    title->setWordWrap(true);
    v->addWidget(activityInset(title));
    // A description may be many screens: laid out a screen at first and once per width, as typed.
    auto* description =
        new LongText(ValueUtil::isEmptyString(d.Description) ? QString() : ValueUtil::orEmpty(d.Description));
    description->setObjectName(QStringLiteral("activityDescription"));
    description->setFont(pixelFont(13));
    QPalette ink = description->palette();
    ink.setColor(QPalette::WindowText, ts::muted());
    description->setPalette(ink);
    v->addWidget(activityInset(description));
    auto* counts = new QWidget;
    auto* cl = new QHBoxLayout(counts);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(4);
    cl->addWidget(textLabel(QStringLiteral("活动状态"), 13, ts::muted()));
    QLabel* state = textLabel(ValueUtil::orEmpty(d.State), 13, ts::accentRed, true);
    state->setObjectName(QStringLiteral("activityState"));
    cl->addWidget(state);
    cl->addSpacing(18);
    // Where posts and works are both accepted the figure is labelled "投稿数量", otherwise "作品数量". The
    // same test picks the captions in showSortRow().
    QLabel* countLabel = textLabel((_c->offersChooser() ? QStringLiteral("投稿") : QStringLiteral("作品")) +
                                       QStringLiteral("数量"),
                                   13, ts::muted());
    countLabel->setObjectName(QStringLiteral("activityCountLabel"));
    cl->addWidget(countLabel);
    QLabel* count = textLabel(d.Works_Num.text(), 13, ts::accentRed, true);
    count->setObjectName(QStringLiteral("activityCount"));
    cl->addWidget(count);
    cl->addStretch();
    v->addWidget(activityInset(counts));

    const QList<StickerInfo> stickers = d.Stickers.value_or(QList<StickerInfo>());
    if (!stickers.isEmpty()) {
        QList<QWidget*> slides;
        const QPointer<ActivitiesDetailPage> self(this);
        for (const StickerInfo& s : stickers) {
            const QStringList banners = s.Banner.value_or(QStringList());
            // A sticker without a banner gets a blank widget in its place, so its slide and claim
            // button still appear.
            QWidget* picture = banners.isEmpty()
                                   ? new QWidget
                                   : ImageHelper::loadImage(cards::pictureAddress(banners.first()));
            picture->setObjectName(QStringLiteral("stickerBanner"));
            // Copied out of the detail, because the button may be tapped after a reload has
            // replaced the list the loop runs over.
            const QString id = ValueUtil::orEmpty(s.id);
            const QString image = ValueUtil::orEmpty(s.StickerImage);
            auto* claim = new PillButton(QStringLiteral("领取贴纸"), [self, id, image] {
                if (self)
                    self->claimSticker(id, image);
            });
            claim->setObjectName(QStringLiteral("claimSticker"));
            claim->setColors(ts::accentRed, ts::onAccent);
            // Set before the slide is made, as StickerSlide centres the button by its present
            // size.
            claim->setFixedSize(84, 26);
            auto* slide = new StickerSlide(picture, claim);
            slide->setObjectName(QStringLiteral("stickerSlide"));
            slides << slide;
        }
        // Carousel and slides are sized by this box: at a width of 350 it is 350 * 52 / 250 =
        // 72.8, rounded to 73 high.
        auto* strip = new RatioBox(52.0 / 250.0);
        strip->setObjectName(QStringLiteral("stickerStrip"));
        _stickers = new Carousel(Qt::Horizontal, slides, strip);
        _stickers->setObjectName(QStringLiteral("stickerCarousel"));
        v->addWidget(activityInset(strip, 4, 4));
    }
    // Only the exact text "1" brings the web row; a null flag reads as empty and leaves it out.
    if (ValueUtil::orEmpty(d.isUrlDetail) == u"1") {
        auto* line = fillBackground(new QWidget, ts::container());
        line->setFixedHeight(1);
        v->addWidget(line);
        const QPointer<ActivitiesDetailController> c = _c;
        auto* row = new TapArea([c] {
            if (c)
                c->openWebPage();
        });
        row->setObjectName(QStringLiteral("activityWebRow"));
        row->setFixedHeight(44);
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
        rl->setSpacing(8);
        QWidget* tips = UtilsHelper::buildActivitiesTips();
        // Icon and caption let mouse events through, so a press anywhere on them reaches the row's
        // own tap handler.
        tips->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(tips);
        QLabel* caption = plainTextLabel(ValueUtil::orEmpty(d.urlDetailTitle), 14, ts::ink());
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(caption, 1);
        auto* arrow = new GlyphIcon(LineIcon::chevron, 16, row);
        arrow->setColor(ts::muted());
        rl->addWidget(arrow);
        _webRow = row;
        v->addWidget(row);
    } else if (stickers.isEmpty()) {
        // Lower spacing for a block that ends with the counts; a sticker strip or a web row closes
        // the block without it.
        v->addSpacing(12);
    }
    return block;
}

// Builds the scrolling details tab: the linked topic, if there is one, above the activity's
// pictures. Requires a loaded detail. The bottom margin of 80 leaves room under the last picture,
// where the submit area floats.
QWidget* ActivitiesDetailPage::buildDetailsTab() {
    const ActivityDetailModel& d = *_c->detail();
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("detailsTab"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = fillBackground(new QWidget, ts::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 80);
    v->setSpacing(0);
    if (const std::optional<TopicInfo> topic = d.topicInfo()) {
        const QString topicId = ValueUtil::orEmpty(d.TagId);
        // The row opens the topic by the activity's own "TagId", copied here; the topic's data
        // supplies just the banner, name and counts.
        auto* row = new TapArea([topicId] { navigation().toNamed(topicDetailRoute(topicId)); });
        row->setObjectName(QStringLiteral("activityTopicRow"));
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(ts::sideMargin, 10, ts::sideMargin, 10);
        rl->setSpacing(10);
        QWidget* banner =
            ImageHelper::loadWHCirImage(cards::pictureAddress(ValueUtil::orEmpty(topic->Banner)), 48, 48, 6);
        banner->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(banner);
        auto* texts = new QWidget(row);
        texts->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* tv = new QVBoxLayout(texts);
        tv->setContentsMargins(0, 0, 0, 0);
        tv->setSpacing(4);
        QLabel* name = plainTextLabel(ValueUtil::truncateString(ValueUtil::orEmpty(topic->tName), 20), 14,
                                      ts::ink(), true);
        name->setObjectName(QStringLiteral("activityTopicName"));
        tv->addWidget(name);
        // A count that could not be read shows neither its figure nor its word.
        QLabel* counts = textLabel(QString(kavri::counts::shownWith(u"关注", topic->FocusNum) +
                                           kavri::counts::shownWith(u"  动态", topic->WorksNum))
                                       .trimmed(),
                                   12, ts::muted());
        counts->setObjectName(QStringLiteral("activityTopicCounts"));
        tv->addWidget(counts);
        rl->addWidget(texts, 1);
        auto* arrow = new GlyphIcon(LineIcon::chevron, 16, row);
        arrow->setColor(ts::muted());
        rl->addWidget(arrow);
        v->addWidget(row);
    }
    const QStringList images = d.PicPath.value_or(QStringList());
    const QPointer<ActivitiesDetailPage> self(this);
    for (int i = 0; i < images.size(); ++i) {
        // A tap hands over the picture's index with the whole list, so the viewer knows its
        // neighbours. The last callback makes the body report a changed size, letting the scroll
        // area adapt to the picture's height.
        auto* picture = new FullWidthPicture(
            images.at(i),
            [self, i, images] {
                if (self)
                    self->previewImage(i, images);
            },
            [body] { body->updateGeometry(); }, body);
        picture->setObjectName(QStringLiteral("detailPicture%1").arg(i));
        v->addWidget(picture);
    }
    v->addStretch();
    area->setWidget(body);
    return area;
}

// Shows a plain column of pictures, used for the results from "EndPath". The name becomes the
// area's object name. Spacing, bottom margin and preview match the details tab, so a change to one
// usually belongs in both.
QWidget* ActivitiesDetailPage::buildImagesTab(const QStringList& images, const QString& name) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = fillBackground(new QWidget, ts::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 80);
    v->setSpacing(0);
    const QPointer<ActivitiesDetailPage> self(this);
    for (int i = 0; i < images.size(); ++i) {
        auto* picture = new FullWidthPicture(
            images.at(i),
            [self, i, images] {
                if (self)
                    self->previewImage(i, images);
            },
            [body] { body->updateGeometry(); }, body);
        v->addWidget(picture);
    }
    v->addStretch();
    area->setWidget(body);
    return area;
}

// Builds the tab with all entries: period selector, sort row and list, from top to bottom.
// Requires a loaded detail, and _periodItems must be empty on entry because items are appended.
QWidget* ActivitiesDetailPage::buildEntriesTab() {
    const ActivityDetailModel& d = *_c->detail();
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("entriesTab"));
    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const QList<PeriodInfo> periods = d.Periods.value_or(QList<PeriodInfo>());
    // The selector needs both the clock-in flag "1" and at least one period; an activity flagged
    // without periods shows just the sort row and the list.
    if (ValueUtil::orEmpty(d.IsCheckIn) == u"1" && !periods.isEmpty()) {
        auto* strip = new QScrollArea(tab);
        strip->setObjectName(QStringLiteral("periodSelector"));
        // Read by rebuild(), which then does not watch this strip for folding the header.
        strip->setProperty("foldIgnore", true);
        strip->setFrameShape(QFrame::NoFrame);
        strip->setFixedHeight(kPeriodRow);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setWidgetResizable(true);
        auto* row = fillBackground(new QWidget, ts::page());
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(ts::sideMargin, 6, ts::sideMargin, 6);
        rl->setSpacing(8);
        const QPointer<ActivitiesDetailController> c = _c;
        for (int i = 0; i < periods.size(); ++i) {
            // Labels count from 1 while the tap passes the index from 0, so the first item is
            // numbered 1 and calls setCurrentPeriod(0). Tapping the picked item again clears the
            // pick, so the handler needs no test of its own.
            auto* item = new PeriodItem(
                QStringLiteral("打卡") + ValueUtil::intToChineseNum(i + 1),
                ValueUtil::isEmptyString(periods.at(i).title) ? QString()
                                                              : ValueUtil::orEmpty(periods.at(i).title),
                ValueUtil::orEmpty(periods.at(i).isFinish) == u"1",
                [c, i] {
                    if (c)
                        c->setCurrentPeriod(i);
                },
                row);
            item->setObjectName(QStringLiteral("period%1").arg(i));
            rl->addWidget(item);
            // Kept in the order of "Periods"; showSelection() pairs items and periods by this
            // index.
            _periodItems << item;
        }
        rl->addStretch();
        strip->setWidget(row);
        v->addWidget(strip);
        // It starts scrolled to the current period.
        const int start = _c->periodIndex();
        QPointer<QScrollArea> guarded(strip);
        // Waits for the first show because the items have no final positions before the strip is
        // laid out, and scrolling to one would miss. The index is tested against the items present
        // at that moment.
        onFirstShow(strip, [guarded, start, this] {
            if (guarded && start < _periodItems.size())
                guarded->ensureWidgetVisible(_periodItems.at(start), ts::sideMargin, 0);
        });
    }
    const QPointer<ActivitiesDetailController> c = _c;
    // A tap toggles between the two orders: "hot" becomes "new", and any other value becomes
    // "hot". The caption is not set here but follows from the controller's "sort" update.
    _sort = sortRow([c] {
        if (c)
            c->setSort(c->sort() == u"hot" ? QStringLiteral("new") : QStringLiteral("hot"));
    });
    _sort.row->setObjectName(QStringLiteral("entriesSortRow"));
    v->addWidget(_sort.row);
    _entriesList = entriesWaterfall(_c->listTag(), _c->entries());
    _entriesList->setObjectName(QStringLiteral("allEntries"));
    v->addWidget(_entriesList, 1);
    // The new row has no caption until this call, which must come after _sort is assigned.
    showSortRow();
    return tab;
}

// Points into the present sort row, which rebuild() replaces after a load, so ask again rather
// than keep the pointer.
QLabel* ActivitiesDetailPage::sortCaption() const {
    return _sort.caption;
}

// Does nothing while no entries tab exists. The caption joins the order with the kind of entry:
// "new" gives "最新动态" where posts are accepted too and "最新作品" otherwise.
void ActivitiesDetailPage::showSortRow() {
    if (!_c || !_sort.row)
        return;
    const bool hot = _c->sort() == u"hot";
    const bool posts = _c->offersChooser();
    const QString caption = hot ? (posts ? QStringLiteral("热门动态") : QStringLiteral("热门作品"))
                                : (posts ? QStringLiteral("最新动态") : QStringLiteral("最新作品"));
    showSort(_sort, caption, _c->sort());
}

// Matches by the period's number rather than its position. With "3" picked and periods numbered
// "1" and "3", the second item is highlighted.
void ActivitiesDetailPage::showSelection() {
    if (!_c)
        return;
    const QString selected =
        _c->selectedPeriod() ? ValueUtil::orEmpty(_c->selectedPeriod()->checkInNo) : QString();
    const QList<PeriodInfo> periods =
        _c->detail() ? _c->detail()->Periods.value_or(QList<PeriodInfo>()) : QList<PeriodInfo>();
    // The double bound covers items and periods differing in number. An empty pick highlights
    // nothing, even beside a period whose own number is empty. The cast holds because
    // buildEntriesTab() adds nothing but PeriodItem objects to this list.
    for (int i = 0; i < _periodItems.size() && i < periods.size(); ++i)
        static_cast<PeriodItem*>(_periodItems[i])
            ->setSelected(!selected.isEmpty() && ValueUtil::orEmpty(periods.at(i).checkInNo) == selected);
}

// Recreates the tab bar on a new load and on each change of tab, since colour, size and weight of
// the labels depend on the current one.
void ActivitiesDetailPage::rebuildTabs() {
    if (!_c)
        return;
    // A widget takes a new layout only once the old one is gone. Deleting the layout leaves its
    // widgets alive, so the loop below removes the tabs; the indicator is kept and reused.
    delete _tabBar->layout();
    for (QWidget* w : _tabBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != _indicator) {
            // Hidden at once because deletion waits for the event loop and the old tab would
            // otherwise still be painted. It has to wait, as this may run inside a tap on that
            // very tab.
            w->hide();
            w->deleteLater();
        }
    // Cleared before the early return, so that no pointers to dropped labels remain when there is
    // no detail.
    _tabLabels.clear();
    const bool shown = _c->detail().has_value();
    _tabBar->setVisible(shown);
    if (!shown)
        return;
    auto* l = new QHBoxLayout(_tabBar);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (int i = 0; i < _c->tabLabels().size(); ++i) {
        auto* tab = new TapArea([this, i] { selectTab(i); }, _tabBar);
        tab->setObjectName(QStringLiteral("activityTab%1").arg(i));
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->setSpacing(0);
        const bool on = i == _c->currentTab();
        QLabel* text =
            textLabel(_c->tabLabels().at(i), on ? 15 : 14, on ? ts::accentRed : ts::ink(), on, tab);
        text->setAlignment(Qt::AlignCenter);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(text, 1);
        // The separator belongs to the tab on its left and is left out after the last one: three
        // tabs have two.
        if (i + 1 < _c->tabLabels().size()) {
            auto* separator = fillBackground(new QWidget(tab), ts::container());
            separator->setFixedSize(1, 15);
            tl->addWidget(separator);
        }
        _tabLabels << text;
        l->addWidget(tab, 1);
    }
    // The tabs were created after the indicator and so lie above it; without this they could cover
    // it.
    _indicator->raise();
    // The new tabs have no geometry until the layout has run, so the indicator moves one turn of
    // the event loop later. By then the tabs may have changed again, hence the repeated test. For
    // a tab at x = 130 and 130 wide it goes to 130 + (130 - 28) / 2 = 181.
    QTimer::singleShot(0, this, [this] {
        if (!_c || _c->currentTab() >= _tabLabels.size())
            return;
        QWidget* tab = _tabLabels[_c->currentTab()]->parentWidget();
        _indicator->move(tab->x() + (tab->width() - _indicator->width()) / 2, kActivityTabBar - 5);
    });
}

// Changes nothing on screen itself; the stack and the bar follow when the controller's "tab"
// update arrives, so both always show the controller's tab.
void ActivitiesDetailPage::selectTab(int index) {
    if (_c)
        _c->setTab(index);
}

// Skips buttons that rebuildSubmit() has hidden but the event loop has not yet deleted. isHidden()
// tells of an explicit hide, so current buttons are counted even while the page itself is not on
// screen.
QList<PillButton*> ActivitiesDetailPage::submitButtons() const {
    QList<PillButton*> shown;
    for (PillButton* b : _submit->findChildren<PillButton*>())
        if (!b->isHidden())
            shown << b;
    return shown;
}

// Recreates the submit buttons from the controller's state on each general update, dropping the
// old ones the way rebuildTabs() does. A clock-in activity may have a make-up and a submit button,
// an ordinary one has a single wider button.
void ActivitiesDetailPage::rebuildSubmit() {
    delete _submit->layout();
    for (QWidget* w : _submit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->deleteLater();
    }
    if (!_c || !_c->showsSubmit()) {
        _submit->hide();
        return;
    }
    auto* l = new QHBoxLayout(_submit);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const QPointer<ActivitiesDetailPage> self(this);
    const QPointer<ActivitiesDetailController> c = _c;
    if (_c->isClockIn()) {
        if (_c->showsMakeUp()) {
            auto* makeUp = new PillButton(
                QStringLiteral("补卡"),
                [c] {
                    // Nothing happens while no make-up is left.
                    if (c && c->makeUpAvailable())
                        navigation().toNamed(c->makeUpRoute());
                },
                _submit);
            makeUp->setObjectName(QStringLiteral("makeUpButton"));
            // Reads the detail untested, so showsMakeUp() must answer true only while one is
            // loaded. The button stays visible with none left; its handler then ignores the tap.
            makeUp->setSecondLine(QStringLiteral("剩余次数 ") +
                                  ValueUtil::orEmpty(_c->detail()->MineCheckInReplaceTotal));
            makeUp->setColors(ts::makeUpFill, ts::onAccent);
            makeUp->setPixelSize(15);
            makeUp->setFixedSize(ts::submitButtonWidth, ts::submitButtonHeight);
            l->addWidget(makeUp);
        }
        if (_c->showsClockInSubmit()) {
            // The route is asked for at the tap, not when the button is built, so it reflects the
            // controller's state at that moment.
            auto* submit = new PillButton(
                QStringLiteral("投稿"),
                [c] {
                    if (c)
                        navigation().toNamed(c->clockInRoute());
                },
                _submit);
            submit->setObjectName(QStringLiteral("clockInSubmit"));
            submit->setColors(ts::accentRed, ts::onAccent);
            submit->setBold(true);
            submit->setPixelSize(15);
            submit->setFixedSize(ts::submitButtonWidth, ts::submitButtonHeight);
            l->addWidget(submit);
        }
    } else {
        auto* submit = new PillButton(
            QStringLiteral("投稿"),
            [self] {
                if (self)
                    self->submit();
            },
            _submit);
        submit->setObjectName(QStringLiteral("ordinarySubmit"));
        submit->setColors(ts::accentRed, ts::onAccent);
        submit->setBold(true);
        submit->setPixelSize(15);
        submit->setFixedSize(ts::submitButtonWidth + 40, ts::submitButtonHeight);
        l->addWidget(submit);
    }
    // A clock-in activity may offer neither button; the area is then hidden rather than left as an
    // empty overlay.
    _submit->setVisible(l->count() > 0);
}

// Centres the submit area above the lower edge by its size hint: 160 wide on a page of 390, it
// starts at x = 115. It skips a hidden area, so visibility has to be decided first, as rebuild()
// does. raise() keeps the tabs from covering it.
void ActivitiesDetailPage::placeOverlays() {
    if (!_submit || !_submit->isVisible())
        return;
    const QSize size = _submit->sizeHint();
    _submit->setGeometry((width() - size.width()) / 2, height() - ts::submitLift - size.height(),
                         size.width(), size.height());
    _submit->raise();
}

// Starts the claim and returns without waiting; the outcome appears as a dialog or not at all.
void ActivitiesDetailPage::claimSticker(const QString& stickerId, const QString& stickerImage) {
    spawn(claimThenShow(this, _c, stickerId, stickerImage));
}

// Where posts and works are both accepted the member chooses first; otherwise the works form opens
// directly.
void ActivitiesDetailPage::submit() {
    if (!_c)
        return;
    if (_c->offersChooser())
        openChooser();
    else
        navigation().toNamed(_c->worksFormRoute());
}

// Shows the sheet that asks for a post or a work. It holds the controller weakly, so a choice made
// after the controller is gone opens nothing.
void ActivitiesDetailPage::openChooser() {
    const QPointer<ActivitiesDetailController> c = _c;
    showSheetFor(this, [c](PanelClose close) -> QWidget* {
        auto* sheet = new DialogSurface(ts::card(), 12, 0);
        sheet->setObjectName(QStringLiteral("submitChooser"));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(0, 16, 0, 0);
        v->setSpacing(0);
        auto* choices = new QWidget(sheet);
        auto* cl = new QHBoxLayout(choices);
        cl->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 12);
        // Captures by reference, which holds because it is called only while the sheet is being
        // built. The tap handler inside lives longer and therefore copies "close" and "open".
        const auto choice = [&](const QString& label, QWidget* icon, const QString& name,
                                std::function<void()> open) {
            auto* tap = new TapArea(
                [close, open] {
                    // The sheet is closed before the form opens, so it is not left lying over the
                    // new page.
                    if (close)
                        close();
                    open();
                },
                choices);
            tap->setObjectName(name);
            auto* tl = new QVBoxLayout(tap);
            tl->setContentsMargins(0, 0, 0, 0);
            tl->setSpacing(6);
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            tl->addWidget(icon, 0, Qt::AlignHCenter);
            QLabel* text = textLabel(label, 13, ts::ink(), tap);
            text->setAlignment(Qt::AlignCenter);
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            tl->addWidget(text);
            cl->addWidget(tap, 1);
        };
        // The post form takes its data as navigation arguments, while the works form's route
        // already carries what it needs.
        choice(QStringLiteral("动态"), UtilsHelper::buildPubD(), QStringLiteral("chooserPost"), [c] {
            if (c)
                navigation().toNamed(QStringLiteral("/publish/activities/dynamic"), c->postFormArguments());
        });
        choice(QStringLiteral("作品"), UtilsHelper::buildPubP(), QStringLiteral("chooserWork"), [c] {
            if (c)
                navigation().toNamed(c->worksFormRoute());
        });
        v->addWidget(choices);
        auto* line = fillBackground(new QWidget(sheet), ts::container());
        line->setFixedHeight(6);
        v->addWidget(line);
        auto* cancel = new PillButton(QStringLiteral("取消"), close, sheet);
        cancel->setObjectName(QStringLiteral("chooserCancel"));
        cancel->setRadius(0);
        cancel->setFixedHeight(48);
        v->addWidget(cancel);
        return sheet;
    });
}

// The index counts from 0 within the given list. The argument names are what the picture page is
// handed, so they must stay in step with it.
void ActivitiesDetailPage::previewImage(int index, const QStringList& images) {
    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                         {{QStringLiteral("imgList"), images}, {QStringLiteral("index"), index}});
}

// ---- registration

namespace {

// Registers a factory for the controller under the tag derived from the route. Page and binding
// must use the same tag, or the page would not find its controller; two openings with different
// time tags get separate ones. The route is copied because the factory runs later.
void bindActivitiesDetail(const RouteInfo& route) {
    di().lazyPut<ActivitiesDetailController>([route] { return ActivitiesDetailController::fromRoute(route); },
                                             ActivitiesDetailController::tagFor(route));
}

// Initialising this constant registers the page, so it happens as the program's static objects are
// set up and nothing has to call it.
const PageRegistered kActivitiesDetailPage =
    registerTaggedPage<ActivitiesDetailPage, ActivitiesDetailController>(
        PageName::ActivitiesDetailPage, BindingName::ActivitiesDetailBinding, &bindActivitiesDetail);

} // namespace

} // namespace kavri

#include "moc_activities_detail_page.cpp"
