/*
 * Builds the tabs of a creator's page: posts, goods, reviews, works and characters. The first
 * three are free functions that take the page's controller and set up a refresh list on one of its
 * tags; works and characters are widgets that follow a logic object and rebuild their contents
 * from it. Taps run through callbacks that mostly hold QPointers, because the controller may be
 * gone by the time they fire or a request returns. Labels and icons laid over a tap area let mouse
 * events through, so that the area itself gets the click.
 */
#include "kavri_app/pages/home/painter/detail/painter_tab_views.h"

#include "kavri_app/models/count.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/list_start.h"
#include "kavri_app/component/logic/comic_collection_logic.h"
#include "kavri_app/component/logic/painter_detail_goods_controller.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/pages/home/painter/detail/hava_oc_logic.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"
#include "kavri_app/pages/home/painter/detail/painter_portfolio_logic.h"
#include "kavri_app/theme/painter_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace pps = painter_style;

namespace {

// As a free coroutine it keeps c and id in its own frame during the wait. A coroutine lambda would
// reach its captures through the lambda object, which may be gone by then.
QCoro::Task<bool> likeOnPainterPage(QPointer<PainterDetailController> c, QString id) {
    if (!c)
        co_return false;
    co_return co_await c->doLike(std::move(id));
}

QCoro::Task<void> deleteOnPainterPage(QPointer<PainterDetailController> c, QString id) {
    if (c)
        co_await c->doDeleteDynamic(std::move(id));
}

QCoro::Task<void> pinOnPainterPage(QPointer<PainterDetailController> c, QString id, QString pin) {
    if (c)
        co_await c->doTop(std::move(id), std::move(pin));
}

// Waits until the scheduled posts' page is closed and then counts again, since posts may have been
// added or removed there. c is tested after the wait because the creator page can go in the
// meantime.
QCoro::Task<void> openTimingThenRecount(QPointer<PainterDetailController> c) {
    const QString route =
        routeText(QStringLiteral("/dynamic/timing"), {{QStringLiteral("timeTag"), currentTimeTag()}});
    co_await toNamedForResult(route);
    if (c)
        co_await c->totalTimingDynamic();
}

// Ends in the group list's own doLike(), which moves the mark and count of the work; a list that
// is gone answers false.
QCoro::Task<bool> likeCreatorWork(QPointer<PainterDetailPortfolioController> list, QString id) {
    if (!list)
        co_return false;
    co_return co_await list->doLike(std::move(id));
}

// The comic opens even when the list is gone; just the reload afterwards depends on it.
QCoro::Task<void> openComicThenReload(QPointer<ComicCollectionLogic> comics, QString route) {
    co_await toNamedForResult(route);
    if (comics)
        co_await comics->refreshData();
    else
        qDebug().noquote() << QStringLiteral("画师漫画列表不存在");
}

// A post card of the creator's list; it keeps the id of the post it shows for its pin.
class PainterPostRow final : public BoundRow<DynamicListModel> {
public:
    // The callbacks are made once, before any post is bound, so they hold no post. Like and delete
    // get the id from the card.
    explicit PainterPostRow(QPointer<PainterDetailController> c) : _id(std::make_shared<QString>()) {
        DynamicCardOptions o;
        o.origin = QStringLiteral("painterDetail");
        o.onLike = [c](QString id) { return likeOnPainterPage(c, std::move(id)); };
        o.onDelete = [c](QString id) { return deleteOnPainterPage(c, std::move(id)); };
        // The card hands over just the pin value, so the id is read from the shared string at the
        // time of the tap. A row bound first to post "5" and then to "9" pins "9".
        o.onTop = [c, id = _id](QString pin) { return pinOnPainterPage(c, *id, std::move(pin)); };
        _card = new DynamicCard(post_card_server::withServer(std::move(o)), this);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(_card);
    }
    // Writes into the shared string instead of replacing it, since the pin callback holds the same
    // one.
    void bind(const DynamicListModel& post, int index) override {
        *_id = ValueUtil::orEmpty(post.id);
        _card->bind(post, index);
    }
    // The card's height depends on its width. The layout has no margins, so the card's answers
    // hold for the row as they are; a margin added above would have to be added here too.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return _card->heightForWidth(width); }
    QSize sizeHint() const override { return _card->sizeHint(); }

private:
    std::shared_ptr<QString> _id;
    DynamicCard* _card;
};

// "有" + the count + "条定时发布动态", on one's own page while scheduled posts wait.
class TimingBanner final : public TapArea {
public:
    // The tap callback takes a QPointer instead of the bare c, so a tap after the controller is
    // gone still opens the page and skips the recount.
    explicit TimingBanner(PainterDetailController* c)
        : TapArea([c = QPointer<PainterDetailController>(c)] { spawn(openTimingThenRecount(c)); }), _c(c) {
        setObjectName(QStringLiteral("painterTimingBanner"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(pps::timingBannerHeight);
        fillBackground(this, pps::timingFill);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
        _text = textLabel(QString(), 12, pps::red, this);
        _text->setObjectName(QStringLiteral("painterTimingText"));
        _text->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(_text, 1);
        auto* chevron = new GlyphIcon(LineIcon::chevron, 14, this);
        chevron->setColor(pps::red);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(chevron);
        // Followed twice: once for the controller's general updates and once for those sent under
        // "timing". Both lead to the same refresh().
        if (c) {
            follow(c, this, [this] { refresh(); });
            follow(
                c, this, [this] { refresh(); }, QStringLiteral("timing"));
        }
    }

private:
    // The text is set only while the banner is shown. A controller that is gone, another member's
    // page or a count of 0 hides it.
    void refresh() {
        const bool shown = _c && _c->isMyself() && _c->timingCount() > 0;
        setVisible(shown);
        if (shown)
            _text->setText(QStringLiteral("有") + QString::number(_c->timingCount()) +
                           QStringLiteral("条定时发布动态"));
    }
    QPointer<PainterDetailController> _c;
    QLabel* _text;
};

// The goods row of a creator's goods: no seller actions, marked as coming from the creator page.
class PainterGoodsRow final : public BoundRow<MarketGoods> {
public:
    PainterGoodsRow() {
        GoodsColumnOptions o;
        o.origin = QStringLiteral("painterDetail");
        _row = new GoodsColumn(o, this);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(_row);
    }
    // The row's index plays no part in a goods row.
    void bind(const MarketGoods& goods, int) override { _row->bind(goods); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return _row->heightForWidth(width); }
    QSize sizeHint() const override { return _row->sizeHint(); }

private:
    GoodsColumn* _row;
};

// In pixels, between columns and between rows. The height and the placing of the cells both use it
// and have to agree.
constexpr int kReviewPictureGap = 12;

// A review's pictures as square cells, three to a row, each opening the viewer at its place.
class SellerReviewPictures final : public QWidget {
public:
    // The height follows from the width, so the layout has to ask heightForWidth() instead of
    // settling for the size hint.
    explicit SellerReviewPictures(QWidget* parent) : QWidget(parent) {
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // Makes the cells anew for each review, since a row can be bound again to one with other
    // pictures.
    void showReview(const SellerReviewListModel& review) {
        // The list is cleared right after its cells are deleted, so place() never meets a pointer
        // to a deleted cell.
        qDeleteAll(_cells);
        _cells.clear();
        const QStringList pictures = review.ThumbPath.value_or(QStringList());
        const QString name = ValueUtil::shownText(review.mbr_FirstName);
        for (int i = 0; i < pictures.size(); ++i) {
            // The tap carries copies of the whole picture list, the place and the name. The viewer
            // can then page through all pictures of the review, starting at the tapped one.
            auto* cell = new TapArea(
                [pictures, i, name] {
                    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                                         {{QStringLiteral("imgList"), pictures},
                                          {QStringLiteral("index"), i},
                                          {QStringLiteral("watermark"), true},
                                          {QStringLiteral("showName"), name}});
                },
                this);
            cell->setObjectName(QStringLiteral("reviewPicture"));
            cell->setCursor(Qt::PointingHandCursor);
            auto* box = new QVBoxLayout(cell);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(
                ImageHelper::loadCirImage(cards::pictureAddress(pictures[i]), 10, {.targetWidth = 240}));
            // A child added to a parent that is already visible stays hidden until it is shown
            // itself.
            cell->show();
            _cells << cell;
        }
        // Hidden without pictures, so the card's column gives it no room.
        setVisible(!_cells.isEmpty());
        // Tells the surrounding layout to ask for the height again, for example when three
        // pictures become four and a second row is needed.
        updateGeometry();
        // Called directly, because no resize event comes when the new review leaves the widget's
        // size as it was.
        place();
    }
    bool hasHeightForWidth() const override { return true; }
    // Adding 2 before dividing by 3 rounds the rows up. Four pictures at width 330 make 2 rows of
    // 102 pixel cells with one gap, 2 * 102 + 12 = 216.
    int heightForWidth(int width) const override {
        if (_cells.isEmpty())
            return 0;
        const int rows = int((_cells.size() + 2) / 3);
        return rows * cellSize(width) + (rows - 1) * kReviewPictureGap;
    }
    QSize sizeHint() const override { return {330, heightForWidth(330)}; }
    int rows() const { return int((_cells.size() + 2) / 3); }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Two gaps lie between three cells, so 330 gives (330 - 24) / 3 = 102. The division rounds
    // down and leaves at most 2 pixels free at the right; widths under 24 give 0 instead of a
    // negative size.
    static int cellSize(int width) { return std::max(0, (width - 2 * kReviewPictureGap) / 3); }
    // The remainder picks the column and the quotient the row. At width 330 the fifth picture, i =
    // 4, is in column 1 of row 1 and starts at 114, 114.
    void place() {
        const int cell = cellSize(width());
        for (int i = 0; i < _cells.size(); ++i)
            _cells[i]->setGeometry((i % 3) * (cell + kReviewPictureGap), (i / 3) * (cell + kReviewPictureGap),
                                   cell, cell);
    }
    QList<QWidget*> _cells;
};

// A kit the member owns: its banner with the title and its number over the lower edge.
class PainterKitTile final : public TapArea {
public:
    // Only the kit's id is copied into the tap, so the tile does not depend on the Kit it was made
    // from.
    explicit PainterKitTile(const Kit& kit, QWidget* parent)
        : TapArea(
              [id = ValueUtil::shownText(kit.ProId)] {
                  navigation().toNamed(routeText(
                      QStringLiteral("/dress_details"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("type"), QStringLiteral("收藏集")}}));
              },
              parent) {
        setObjectName(QStringLiteral("painterKit"));
        setCursor(Qt::PointingHandCursor);
        // Set before the children are placed: banner and texts both take rect(), which has the
        // tile's size only from here on.
        setFixedSize(pps::kitTileWidth, pps::kitTileHeight);
        QWidget* banner = ImageHelper::loadWHCirImage(cards::pictureAddress(ValueUtil::shownText(kit.Banner)),
                                                      pps::kitTileWidth, pps::kitTileHeight, 10);
        banner->setParent(this);
        banner->setGeometry(rect());
        banner->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Made after the banner has become a child, which puts it above the banner in the stacking
        // order.
        auto* texts = new QWidget(this);
        texts->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* tl = new QVBoxLayout(texts);
        tl->setContentsMargins(7, 0, 7, 7);
        tl->setSpacing(2);
        // Takes the free height, which pushes title and number down to the lower edge.
        tl->addStretch(1);
        QLabel* title =
            plainTextLabel(ValueUtil::truncateString(ValueUtil::shownText(kit.Title), 8), 12, pps::onAccent);
        title->setObjectName(QStringLiteral("kitTitle"));
        title->setParent(texts);
        tl->addWidget(title);
        QLabel* number = textLabel(QStringLiteral("NO.") + ValueUtil::shownText(kit.KitNumber), 12,
                                   pps::onAccent, true, texts);
        tl->addWidget(number);
        texts->setGeometry(rect());
    }
};

// Used in the tappable character heading as well as in the plain heading of the kits, hence the
// mouse setting.
QLabel* ocSectionHeading(const QString& text, QWidget* parent) {
    QLabel* l = textLabel(text, 14, pps::ink(), true, parent);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// "暂无任何OC展柜", and the create card on one's own page.
QWidget* haveOCEmpty(bool own, HavaOCLogic* logic) {
    auto* band = fillBackground(new QWidget, pps::page());
    band->setObjectName(QStringLiteral("HaveOCEmpty"));
    band->setFixedHeight(170);
    auto* l = new QVBoxLayout(band);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    // Together with the stretch at the end it centres the content in the band, with or without the
    // create card.
    l->addStretch(1);
    QLabel* text = textLabel(QStringLiteral("暂无任何OC展柜"), 14, pps::secondary(), band);
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text);
    if (own)
        l->addWidget(addOcCardFor(logic, band), 0, Qt::AlignHCenter);
    l->addStretch(1);
    return band;
}

// The holder carries the side margins and the 6 pixels above the card, so the column it goes into
// needs none of its own.
QWidget* ocCharacterCard(const Character& character, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(pps::sideMargin, 6, pps::sideMargin, 0);
    auto* card = new OCCard(OCCardOptions{}, holder);
    card->setObjectName(QStringLiteral("painterOcCard"));
    card->bind(character);
    l->addWidget(card);
    return holder;
}

// On another member's page the slot is empty but still returned. Its margins of 10 and 16 then
// keep 26 pixels of room under the cards.
QWidget* ocAddSlot(bool own, HavaOCLogic* logic, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(0, 10, 0, 16);
    if (own)
        l->addWidget(addOcCardFor(logic, holder), 0, Qt::AlignHCenter);
    return holder;
}

// The scroll area takes ownership of body, while the views keep their own pointer to refill it.
// Being resizable, body follows the viewport's width and grows with what a rebuild puts in.
QWidget* painterTabScrolling(QWidget* body) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    return scroll;
}

} // namespace

namespace painter {

// Chooses where a tap on a work leads; no value means the tap opens nothing. The unlock test comes
// first, so a work of group "games" with "0" gets no route either. A missing unlock value, as for
// a work without a tier, does not hold the work back.
std::optional<QString> workRoute(const QString& proId, const QString& groupId, const QString& aid,
                                 const std::optional<QString>& firstTierUnlock) {
    if (firstTierUnlock && *firstTierUnlock == u"0")
        return std::nullopt; // the card offers the unlock itself
    if (groupId == u"games")
        return activityEntryRoute(proId, aid);
    return routeText(QStringLiteral("/portfolio/detail"),
                     {{QStringLiteral("id"), proId},
                      {QStringLiteral("from"), QStringLiteral("painterDetail")},
                      {QStringLiteral("timeTag"), currentTimeTag()}});
}

// The header's count of a tab: the record's count, "0" when none came, and nothing (the list's own
// total then) when what came is no count.
static QString shownCountOrZero(const std::optional<QString>& sent) {
    // "0" and a missing count are settled here, so Count is asked only about something else that
    // came.
    if (ValueUtil::shownOrZero(sent) == u"0")
        return QStringLiteral("0");
    return Count(sent).text();
}

// Starts no first page itself, unlike the goods and reviews tabs below. The count is taken from
// the record as it stands when the tab is built, and is "0" while there is no record.
QWidget* buildPostsTab(PainterDetailController* c) {
    const QPointer<PainterDetailController> guarded(c);
    c->dynamicList();
    RowSpec<DynamicListModel> rows{
        [guarded](int) -> BoundRow<DynamicListModel>* { return new PainterPostRow(guarded); }};
    RefreshListOptions<DynamicListModel> o;
    o.tag = c->dynamicTag();
    o.isShowLoading = true;
    o.rowCountName = QStringLiteral("动态");
    // A count that came as no count gives way to the list's own total, never shown as it came.
    o.rowCount = c->model() ? shownCountOrZero(c->model()->DynamicNum) : QStringLiteral("0");
    // Put in for every creator, because the banner decides by itself whether it shows.
    o.supView = new TimingBanner(c);
    QWidget* list =
        buildRefreshList<DynamicListModel, PainterDetailDynamicController>(std::move(rows), std::move(o));
    list->setObjectName(QStringLiteral("painterPosts"));
    return list;
}

QWidget* buildGoodsTab(PainterDetailController* c) {
    PainterDetailGoodsController* goods = c->goodsList();
    RefreshListOptions<MarketGoods> o;
    o.tag = c->goodsTag();
    o.isShowLoading = true;
    o.rowCountName = QStringLiteral("商品");
    o.rowCount = c->model() ? shownCountOrZero(c->model()->GoodsNum) : QStringLiteral("0");
    QWidget* list =
        buildRefreshList<MarketGoods, PainterDetailGoodsController>(rowsOf<PainterGoodsRow>(), std::move(o));
    list->setObjectName(QStringLiteral("painterGoods"));
    // Puts the first read off until the tab is looked at. Without a controller there is nothing to
    // start, and the list is returned as built.
    if (goods)
        loadFirstPageWhenShown(list, goods);
    return list;
}

// Stacks a fixed bar of three type buttons over the list, so the buttons stay in place while the
// reviews scroll.
QWidget* buildReviewsTab(PainterDetailController* c) {
    PainterDetailReviewController* reviews = c->reviewList();
    auto* tab = fillBackground(new QWidget, pps::page());
    tab->setObjectName(QStringLiteral("painterReviews"));
    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* bar = new QWidget(tab);
    bar->setObjectName(QStringLiteral("painterReviewFilter"));
    bar->setFixedHeight(pps::reviewBarHeight);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(pps::sideMargin, 6, pps::sideMargin, 6);
    bl->setSpacing(10);
    const QPointer<PainterDetailReviewController> guarded(reviews);
    // Keeps each button with its type for the colouring below. The pointers belong to children of
    // bar, which is also the widget the follow is tied to.
    QList<std::pair<PillButton*, QString>> buttons;
    const std::pair<QString, QString> kinds[] = {{QStringLiteral("全部"), QStringLiteral("all")},
                                                 {QStringLiteral("企划评价"), QStringLiteral("plan")},
                                                 {QStringLiteral("商品评价"), QStringLiteral("goods")}};
    // The second string is what setCateType() gets and what cateType is compared with later, so
    // both uses need the same words.
    for (const auto& [label, kind] : kinds) {
        auto* b = new PillButton(
            label,
            [guarded, kind] {
                if (guarded)
                    spawn(guarded->setCateType(kind));
            },
            bar);
        b->setObjectName(QStringLiteral("reviewType_") + kind);
        b->setRadius(6);
        b->setPixelSize(12);
        b->setFixedSize(72, 26);
        bl->addWidget(b);
        buttons << std::make_pair(b, kind);
    }
    bl->addStretch(1);
    v->addWidget(bar);
    // The taps change no colours themselves. They set the type on the controller, and its update
    // recolours all three buttons, so the marked button follows the controller's type.
    if (reviews)
        follow(reviews, bar, [guarded, buttons] {
            const QString current = guarded ? guarded->pagingState().cateType : QStringLiteral("all");
            for (const auto& [b, kind] : buttons) {
                if (kind == current)
                    b->setColors(pps::red, pps::onAccent);
                else
                    b->setColors(pps::chip(), pps::ink());
            }
        });
    RefreshListOptions<SellerReviewListModel> o;
    o.tag = c->reviewTag();
    o.isShowLoading = true;
    QWidget* list = buildRefreshList<SellerReviewListModel, PainterDetailReviewController>(
        rowsOf<SellerReviewCard>(), std::move(o));
    list->setObjectName(QStringLiteral("painterReviewList"));
    v->addWidget(list, 1);
    if (reviews)
        loadFirstPageWhenShown(list, reviews);
    return tab;
}

} // namespace painter

// ---- works

PainterPortfolioView::PainterPortfolioView(PainterPortfolioLogic* logic, QString comicTag, QWidget* parent)
    : QWidget(parent), _logic(logic), _comicTag(std::move(comicTag)) {
    // The lasting parts are made once here: the bar, the group menu and the stack with the groups
    // and the comics. What they show is filled in by rebuild().
    setObjectName(QStringLiteral("PainterPortfolioView"));
    fillBackground(this, pps::page());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _bar = new QWidget(this);
    _bar->setFixedHeight(40);
    auto* bl = new QHBoxLayout(_bar);
    bl->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
    bl->setSpacing(16);
    const QPointer<PainterPortfolioLogic> guarded(logic);
    // Gives back the tap area for the bar and its label. The labels are kept as members because
    // rebuild() changes their font and colour with the chosen kind.
    const auto chip = [this, guarded](const QString& label, const QString& kind) {
        auto* tap = new TapArea(
            [guarded, kind] {
                if (guarded)
                    guarded->setKind(kind);
            },
            _bar);
        tap->setObjectName(QStringLiteral("worksKind_") + kind);
        tap->setCursor(Qt::PointingHandCursor);
        auto* l = new QHBoxLayout(tap);
        l->setContentsMargins(0, 0, 0, 0);
        QLabel* text = textLabel(label, 14, pps::ink(), true, tap);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(text);
        return std::make_pair(tap, text);
    };
    auto [illustration, illustrationText] = chip(QStringLiteral("插画"), QStringLiteral("illustration"));
    auto [comic, comicText] = chip(QStringLiteral("漫画"), QStringLiteral("comic"));
    _illustrationChip = illustrationText;
    _comicChip = comicText;
    bl->addWidget(illustration);
    bl->addWidget(comic);
    bl->addStretch(1);
    // A bare this is enough here, as the box is a descendant of the view and is deleted with it.
    _countBox = new TapArea([this] { openMenu(); }, _bar);
    _countBox->setObjectName(QStringLiteral("worksCount"));
    _countBox->setCursor(Qt::PointingHandCursor);
    auto* cl = new QHBoxLayout(_countBox);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(2);
    _count = textLabel(QString(), 13, pps::groupRed, _countBox);
    _count->setObjectName(QStringLiteral("worksCountText"));
    _count->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(_count);
    auto* arrow = new GlyphIcon(LineIcon::down, 14, _countBox);
    arrow->setObjectName(QStringLiteral("worksMenuArrow"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(arrow);
    bl->addWidget(_countBox);
    v->addWidget(_bar);

    // Left out of the view's layout on purpose of lying over the body: opened, it covers the works
    // instead of pushing them down. It therefore has to be sized and placed by hand.
    _menu = fillBackground(new QWidget(this), pps::page());
    _menu->setObjectName(QStringLiteral("worksGroupMenu"));
    new QVBoxLayout(_menu);
    _menu->hide();

    // Two stacks, one inside the other. The outer one switches between illustrations and comics,
    // the inner one holds a page per works group, so going to the comics and back keeps the
    // group's page.
    _body = new QStackedWidget(this);
    _groups = new QStackedWidget(_body);
    _groups->setObjectName(QStringLiteral("worksGroups"));
    _body->addWidget(_groups);
    // The creator's comics in two columns, 84 wide to 149 high, 7 apart.
    auto* comics = di().find<ComicCollectionLogic>(_comicTag);
    const QPointer<ComicCollectionLogic> comicList(comics);
    GridGeneralOptions<MangaCollectionModel> go;
    go.tag = _comicTag;
    go.isShowMore = false;
    // The route is made at the tap, with the time tag of that moment, and the comics are read
    // again once the opened page is closed.
    go.onItemClick = [comicList](const MangaCollectionModel& m, int) {
        spawn(openComicThenReload(comicList, ComicAnthologyCard::route(m, currentTimeTag())));
    };
    _comics = buildRefreshGridGeneral<MangaCollectionModel, ComicCollectionLogic>(
        GridLayout::fixedColumns(2, 7, 7, 84.0 / 149.0), rowsOf<ComicCollectionCell>(), std::move(go));
    _comics->setObjectName(QStringLiteral("worksComics"));
    _body->addWidget(_comics);
    v->addWidget(_body, 1);
    // Two sources lead to the same rebuild: the logic for kind, groups and menu, and the comics
    // list because the bar shows its total.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    if (comics)
        follow(comics, this, [this] { rebuild(); });
}

// Null outside the stack. Without groups, index 0 gives the empty view rather than a waterfall.
QWidget* PainterPortfolioView::waterfall(int index) const {
    return index >= 0 && index < _groups->count() ? _groups->widget(index) : nullptr;
}

// Asks isHidden() and not isVisible(): the names are then given for an open menu even while the
// view itself is not on screen.
QStringList PainterPortfolioView::menuNames() const {
    QStringList names;
    if (_menu->isHidden())
        return names;
    for (QLabel* l : _menu->findChildren<QLabel*>(QStringLiteral("worksMenuName")))
        names << l->text();
    return names;
}

// Works as a switch, so a second tap closes the menu. It does nothing for the comics or without
// groups, as there is nothing to choose from.
void PainterPortfolioView::openMenu() {
    if (!_logic || _logic->kind() != u"illustration" || _logic->groups().isEmpty())
        return;
    _logic->setMenu(!_logic->menuOpen());
}

// setGroup() ignores an index out of range, and closes the menu after a valid choice.
void PainterPortfolioView::chooseFromMenu(int index) {
    if (_logic)
        _logic->setGroup(index);
}

// Makes the pages of the inner stack, one per group in the order of the logic's list, so that a
// group's index is also its page's index. Needs a live _logic, which rebuild() has checked.
void PainterPortfolioView::rebuildGroups() {
    const QList<GroupModel>& groups = _logic->groups();
    QStringList ids;
    for (const GroupModel& g : groups)
        ids << ValueUtil::shownText(g.GId);
    // rebuild() also runs when just the menu or the kind changes, and the key keeps the pages and
    // their scroll positions then. It holds the load number besides the ids: a new read that
    // brings the same groups has dropped their old lists, so the pages must be made again.
    const QString key = _logic->groupTag(QString()) + ids.join(QLatin1Char(','));
    if (key == _groupsMadeFor)
        return;
    _groupsMadeFor = key;
    // removeWidget() takes the page out of the stack without deleting it, which also lets the loop
    // end. The deletion waits for the event loop, in case the rebuild was set off from within the
    // page.
    while (_groups->count() > 0) {
        QWidget* w = _groups->widget(0);
        _groups->removeWidget(w);
        w->deleteLater();
    }
    // Covers a creator without visible groups as well as groups not read yet. It also leaves the
    // stack with one page in each case.
    if (groups.isEmpty()) {
        EmptyViewOptions e;
        e.title = QStringLiteral("暂无作品");
        _groups->addWidget(new EmptyView(e));
        return;
    }
    for (const GroupModel& g : groups) {
        const QString gid = ValueUtil::shownText(g.GId);
        PainterDetailPortfolioController* list = _logic->groupList(gid);
        const QPointer<PainterDetailPortfolioController> guarded(list);
        // The maker is called for the cards later on, so it holds the list by QPointer and each
        // card's like goes through the same check.
        RowSpec<HomeIllustrationModel> rows{[guarded](int) -> BoundRow<HomeIllustrationModel>* {
            return new IllustrationCard(
                [guarded](QString id) { return likeCreatorWork(guarded, std::move(id)); });
        }};
        WaterfallOptions<HomeIllustrationModel> wo;
        wo.tag = _logic->groupTag(gid);
        wo.crossAxisSpacing = 3;
        wo.mainAxisSpacing = 3;
        wo.padding = Insets{6, 6, 6, 0};
        // Passes the unlock value of the work's tier on, or none when there is no tier. Without a
        // route the tap does nothing here.
        wo.onItemClick = [](const HomeIllustrationModel& w, int) {
            const std::optional<DynamicTipping> tier = w.tipping();
            const std::optional<QString> route = painter::workRoute(
                ValueUtil::shownText(w.ProId), ValueUtil::shownText(w.GroupId), ValueUtil::shownText(w.Aid),
                tier ? tier->IsUnlock : std::optional<QString>());
            if (route)
                navigation().toNamed(*route);
        };
        QWidget* waterfall = buildRefreshWaterfall<HomeIllustrationModel, PainterDetailPortfolioController>(
            std::move(rows), std::move(wo));
        waterfall->setObjectName(QStringLiteral("worksGroup_") + gid);
        // Each group's first page is read when its waterfall is first shown, so groups that are
        // not opened cost no request.
        if (list)
            loadFirstPageWhenShown(waterfall, list);
        _groups->addWidget(waterfall);
    }
}

// Brings the whole view in line with the logic. It reads state and never sets it, so it can run
// after any change.
void PainterPortfolioView::rebuild() {
    if (!_logic)
        return;
    const bool illustration = _logic->kind() == u"illustration";
    // The chosen kind is one pixel larger and red, the other one 14 pixels and in the secondary
    // colour.
    _illustrationChip->setFont(pixelFont(illustration ? 15 : 14, true));
    setLabelColor(_illustrationChip, illustration ? pps::red : pps::secondary());
    _comicChip->setFont(pixelFont(illustration ? 14 : 15, true));
    setLabelColor(_comicChip, illustration ? pps::secondary() : pps::red);
    // Before the current page is set below, because this may replace all pages of the stack.
    rebuildGroups();
    const std::optional<GroupModel> group = _logic->selectedGroup();
    auto* arrow = _countBox->findChild<GlyphIcon*>(QStringLiteral("worksMenuArrow"));
    if (illustration) {
        // The default group is known by its name alone. It gets the quiet colour, a group of the
        // creator's own the red one, and the arrow takes the same colour as the count.
        const bool plain = group && ValueUtil::shownText(group->Name) == u"默认作品集";
        const QColor colour = plain ? pps::secondary() : pps::groupRed;
        _count->setText(group ? counts::shownWith(u"", group->Total, u"个作品") : QString());
        setLabelColor(_count, colour);
        arrow->setGlyph(_logic->menuOpen() ? LineIcon::up : LineIcon::down);
        arrow->setColor(colour);
        arrow->show();
        // With 2 pages a selected index of 3 would show page 1. The inner max keeps the upper
        // bound from becoming -1, since std::clamp needs its bounds in order.
        _groups->setCurrentIndex(std::clamp(_logic->selectedIndex(), 0, std::max(0, _groups->count() - 1)));
        _body->setCurrentWidget(_groups);
    } else {
        // Looked up at each rebuild instead of being kept, so a list that has been released just
        // gives "0".
        auto* comics = di().find<ComicCollectionLogic>(_comicTag);
        _count->setText((comics ? comics->pagingState().total : QStringLiteral("0")) +
                        QStringLiteral("个作品"));
        setLabelColor(_count, pps::secondary());
        // The menu belongs to the illustrations, so the comics show no arrow, and openMenu()
        // ignores a tap on the count then.
        arrow->hide();
        _body->setCurrentWidget(_comics);
    }
    // The group menu under the bar, the chosen group in red unless it is the default one.
    QLayout* ml = _menu->layout();
    // The rows are made anew each time the menu is open, which keeps names and the marked group
    // current; a closed menu stays empty.
    clearLayout(ml);
    const bool open = illustration && _logic->menuOpen();
    if (open) {
        const QList<GroupModel>& groups = _logic->groups();
        for (int i = 0; i < groups.size(); ++i) {
            // The row holds its index and not the group. Should the groups shrink before the tap,
            // setGroup() drops an index that no longer fits.
            const QPointer<PainterPortfolioLogic> guarded(_logic);
            auto* row = new TapArea(
                [guarded, i] {
                    if (guarded)
                        guarded->setGroup(i);
                },
                _menu);
            row->setObjectName(QStringLiteral("worksMenuRow"));
            row->setCursor(Qt::PointingHandCursor);
            row->setFixedHeight(36);
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
            const QString name = ValueUtil::shownText(groups.at(i).Name);
            const bool chosen = i == _logic->selectedIndex() && name != u"默认作品集";
            QLabel* text = plainTextLabel(name, 13, chosen ? pps::groupRed : pps::ink());
            text->setObjectName(QStringLiteral("worksMenuName"));
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            rl->addWidget(text);
            ml->addWidget(row);
        }
    }
    _menu->setVisible(open);
    // Sized only after the rows are in, as the height comes from them. The menu starts at the
    // bar's lower edge over the full width, and raise() puts it above the stack.
    if (open) {
        _menu->adjustSize();
        _menu->setGeometry(0, _bar->height(), width(), _menu->sizeHint().height());
        _menu->raise();
    }
}

// ---- characters

HaveOCPage::HaveOCPage(bool ownPage, HavaOCLogic* logic, QWidget* parent)
    : QWidget(parent), _own(ownPage), _logic(logic) {
    setObjectName(QStringLiteral("HaveOCPage"));
    fillBackground(this, pps::page());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    _body = new QWidget;
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(painterTabScrolling(_body));
    // With a logic each of its updates rebuilds the page. Without one no update will come, so the
    // page is built once here in its empty form.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    else
        rebuild();
}

void HaveOCPage::tapHeading() {
    if (!_logic || !_logic->owner())
        return;
    const QList<Character> all = _logic->owner()->character.value_or(QList<Character>());
    // Up to two characters are already on this page in full, so the page of all characters opens
    // from three on. The limit goes with the chevron's condition and the two cards in rebuild().
    if (all.size() <= 2)
        return;
    // The page is made by the navigation from copies and a QPointer, without this view. If the
    // logic is gone by then, the new page gets null and shows no characters.
    const QPointer<HavaOCLogic> guarded(_logic);
    const bool own = _own;
    navigation().toPage(QStringLiteral("AllHavaOCView"),
                        [own, guarded]() -> QWidget* { return new AllHavaOCView(own, guarded); });
}

// Builds the body from the start: the characters or their empty band, then the kits or theirs. No
// logic, no owner and missing lists all come out as empty lists, so both parts are there in every
// case.
void HaveOCPage::rebuild() {
    auto* l = static_cast<QVBoxLayout*>(_body->layout());
    clearLayout(l);
    const std::optional<OwnerOcModel> owner = _logic ? _logic->owner() : std::nullopt;
    const QList<Character> characters =
        owner ? owner->character.value_or(QList<Character>()) : QList<Character>();
    const QList<Kit> kits = owner ? owner->kits.value_or(QList<Kit>()) : QList<Kit>();
    if (!characters.isEmpty()) {
        auto* heading = new TapArea([this] { tapHeading(); }, _body);
        heading->setObjectName(QStringLiteral("ocHeading"));
        auto* hl = new QHBoxLayout(heading);
        hl->setContentsMargins(pps::sideMargin, 12, pps::sideMargin, 4);
        hl->addWidget(ocSectionHeading(QStringLiteral("角色档案"), heading));
        hl->addStretch(1);
        // Chevron and hand cursor show that the heading can be tapped, under the same limit of two
        // as in tapHeading().
        if (characters.size() > 2) {
            auto* chevron = new GlyphIcon(LineIcon::chevron, 14, heading);
            chevron->setObjectName(QStringLiteral("ocHeadingChevron"));
            chevron->setColor(pps::secondary());
            chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(chevron);
            heading->setCursor(Qt::PointingHandCursor);
        }
        l->addWidget(heading);
        // The template argument is needed because size() is a qsizetype and the plain 2 an int,
        // from which std::min could not deduce one type.
        for (int i = 0; i < std::min<qsizetype>(2, characters.size()); ++i)
            l->addWidget(ocCharacterCard(characters.at(i), _body));
        // Used only beside character cards; the empty band in the other branch brings its own
        // create card.
        l->addWidget(ocAddSlot(_own, _logic, _body));
    } else {
        l->addWidget(haveOCEmpty(_own, _logic));
    }
    l->addSpacing(2);
    auto* kitsHeading = new QWidget(_body);
    kitsHeading->setObjectName(QStringLiteral("kitsHeading"));
    auto* kl = new QHBoxLayout(kitsHeading);
    kl->setContentsMargins(pps::sideMargin, 12, pps::sideMargin, 8);
    kl->setSpacing(4);
    kl->addWidget(ocSectionHeading(QStringLiteral("拥有的个性装扮"), kitsHeading));
    QLabel* count = textLabel(QString::number(kits.size()), 12, pps::secondary(), kitsHeading);
    count->setObjectName(QStringLiteral("kitsCount"));
    kl->addWidget(count);
    kl->addStretch(1);
    if (!kits.isEmpty()) {
        auto* chevron = new GlyphIcon(LineIcon::chevron, 14, kitsHeading);
        chevron->setColor(pps::secondary());
        kl->addWidget(chevron);
    }
    l->addWidget(kitsHeading);
    if (kits.isEmpty()) {
        EmptyViewOptions e;
        e.title = QStringLiteral("暂无个性装扮");
        e.imageWidth = 149;
        e.imageHeight = 149;
        e.top = 10;
        e.bottom = 10;
        e.backgroundColor = pps::page();
        auto* empty = new EmptyView(e, _body);
        empty->setObjectName(QStringLiteral("kitsEmpty"));
        l->addWidget(empty);
    } else {
        auto* strip = new QScrollArea(_body);
        strip->setObjectName(QStringLiteral("kitsStrip"));
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The row fills the strip when there are few kits and keeps its minimum width when there
        // are many, so that the strip scrolls sideways.
        strip->setWidgetResizable(true);
        // Four pixels more than a tile, as the strip must not scroll up and down and its vertical
        // bar is off.
        strip->setFixedHeight(pps::kitTileHeight + 4);
        auto* row = fillBackground(new QWidget, pps::page());
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
        rl->setSpacing(6);
        for (const Kit& kit : kits)
            rl->addWidget(new PainterKitTile(kit, row));
        // Keeps a few tiles together at the left instead of spreading them over the width.
        rl->addStretch(1);
        strip->setWidget(row);
        l->addWidget(strip);
    }
    // Takes the height left over, so a short page stays at the top of the scroll area.
    l->addStretch(1);
}

AllHavaOCView::AllHavaOCView(bool ownPage, HavaOCLogic* logic, QWidget* parent)
    : QWidget(parent), _own(ownPage), _logic(logic) {
    setObjectName(QStringLiteral("AllHavaOCView"));
    fillBackground(this, pps::page());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(new ExAppBar(QStringLiteral("角色档案")));
    _body = new QWidget;
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(painterTabScrolling(_body), 1);
    // The same logic can serve this page and the one it was opened from, so a change to the
    // characters reaches both.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    else
        rebuild();
}

void AllHavaOCView::rebuild() {
    auto* l = static_cast<QVBoxLayout*>(_body->layout());
    clearLayout(l);
    const std::optional<OwnerOcModel> owner = _logic ? _logic->owner() : std::nullopt;
    // The condition gives a temporary list, which the range-for keeps alive until the loop ends.
    // No owner gives an empty one.
    for (const Character& c : owner ? owner->character.value_or(QList<Character>()) : QList<Character>())
        l->addWidget(ocCharacterCard(c, _body));
    // Comes after all the cards, and stands alone when there are no characters; there is no empty
    // band on this page.
    l->addWidget(ocAddSlot(_own, _logic, _body));
    l->addStretch(1);
}

// ---- reviews

SellerReviewCard::SellerReviewCard() {
    // Builds the row once with empty labels. bind() fills in a review, and can do so again for
    // another one.
    setObjectName(QStringLiteral("sellerReview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pps::sideMargin, 14, pps::sideMargin, 0);
    column->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    // The fixed size keeps the name in its place while the picture inside is exchanged at each
    // bind.
    _avatarBox = new QWidget(this);
    _avatarBox->setFixedSize(28, 28);
    auto* al = new QVBoxLayout(_avatarBox);
    al->setContentsMargins(0, 0, 0, 0);
    head->addWidget(_avatarBox);
    _name = textLabel(QString(), 13, pps::ink(), true, this);
    _name->setObjectName(QStringLiteral("reviewerName"));
    head->addWidget(_name);
    head->addStretch(1);
    _stars = new StarRating(13, 2, this);
    head->addWidget(_stars);
    column->addLayout(head);
    column->addSpacing(6);
    _content = textLabel(QString(), 11, pps::ink(), this);
    _content->setObjectName(QStringLiteral("reviewContent"));
    // Reviews are free text. With the label's automatic format, one that contains tags could be
    // shown as rich text.
    _content->setTextFormat(Qt::PlainText);
    _content->setWordWrap(true);
    column->addWidget(_content);
    column->addSpacing(6);
    // The grid sits between two spacings of 6, which remain when it hides itself for a review
    // without pictures.
    _pictures = new SellerReviewPictures(this);
    column->addWidget(_pictures);
    column->addSpacing(6);
    _time = textLabel(QString(), 11, pps::secondary(), this);
    column->addWidget(_time);
    column->addSpacing(12);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    fillBackground(line, pps::chip());
    column->addWidget(line);
}

void SellerReviewCard::bind(const SellerReviewListModel& review, int) {
    // takeAt() hands over the layout item but not the widget in it, so the item is deleted here
    // and the widget on the next line. At the first bind the layout is empty and deleting the null
    // pointer does nothing.
    delete _avatarBox->layout()->takeAt(0);
    // Direct children only: deeper ones are deleted along with their parent, and listing them too
    // would delete them twice.
    qDeleteAll(_avatarBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const QString face = ValueUtil::shownText(review.mbr_Face);
    // The 14 is half of the 28 pixel box, and the picture is asked for at 56, twice its width. A
    // reviewer without a face passes an empty address on instead of one built from nothing.
    _avatarBox->layout()->addWidget(ImageHelper::loadCirImage(
        face.isEmpty() ? QString() : cards::pictureAddress(face), 14, {.targetWidth = 56}));
    _name->setText(ValueUtil::shownText(review.mbr_FirstName));
    _stars->setScoreText(review.Star);
    _content->setText(ValueUtil::shownText(review.Content));
    // The constructor always makes this widget as a SellerReviewPictures, which is what the cast
    // relies on. The type is local to this source, so the member cannot be declared with it.
    static_cast<SellerReviewPictures*>(_pictures)->showReview(review);
    _time->setText(ValueUtil::shownText(review.AccTime));
}

} // namespace kavri

#include "moc_painter_tab_views.cpp"
