/*
 * Shows the reviews of one goods item as a paged list under a title bar. The id in the route names
 * the item and is also the tag under which its controller is registered, so the page's list finds
 * the controller that belongs to it. The controller loads the pages, and each card builds its
 * widgets once and is refilled by bind(). The pictures sit in a grid that works out its own height
 * from the width it is given.
 */
#include "kavri_app/pages/home/chowk/review/goods_review_page.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;

const PageRegistered kGoodsReviewPage = registerTaggedPage<GoodsReviewPage, GoodsReviewController>(
    PageName::GoodsReviewPage, BindingName::GoodsReviewBinding, [](const RouteInfo& route) {
        // The route is captured by value because the factory may run after this binding has
        // returned.
        di().lazyPut<GoodsReviewController>([route] { return GoodsReviewController::fromRoute(route); },
                                            GoodsReviewController::tagFor(route));
    });

constexpr int kPictureGap = 12;

// The review's thumbnails as square cells, three to a row, each opening the full-size pictures
// at its place.
class ReviewPictures final : public QWidget {
public:
    explicit ReviewPictures(QWidget* parent) : QWidget(parent) {
        // The height-for-width flag makes the parent layout ask heightForWidth(), so a card grows
        // with its number of picture rows.
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    void show(const GoodsReviewListModel& review) {
        // A card can be bound again to another review, so the cells of the earlier one go first.
        qDeleteAll(_cells);
        _cells.clear();
        // A missing list counts as an empty one.
        const QStringList thumbs = review.ThumbPath.value_or(QStringList());
        const QStringList full = review.Images.value_or(QStringList());
        const QString name = ValueUtil::orEmpty(review.mbr_FirstName);
        for (int i = 0; i < thumbs.size(); ++i) {
            // The tap handler owns copies of the picture list and the name, since the review may
            // be gone by the time of a tap. The thumbnail's place is sent as the index into the
            // full-size list, so both lists have to be in the same order.
            auto* cell = new TapArea(
                [full, i, name] {
                    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                                         {{QStringLiteral("imgList"), full},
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
                ImageHelper::loadCirImage(cards::pictureAddress(thumbs[i]), 10, {.targetWidth = 240}));
            // A child added to a parent already on screen stays hidden until it is shown
            // explicitly.
            cell->setVisible(true);
            _cells << cell;
        }
        // Without pictures the whole grid is hidden and takes no room in the card.
        setVisible(!_cells.isEmpty());
        updateGeometry();
        // Called directly because new cells do not by themselves cause a resize event: if the grid
        // keeps its size, nothing else would position them.
        place();
    }
    int heightForWidth(int width) const override {
        if (_cells.isEmpty())
            return 0;
        // Rounds up to whole rows: 3 pictures give 5 / 3 = 1 row, 4 give 6 / 3 = 2.
        const int rows = int((_cells.size() + 2) / 3);
        // At width 330 a cell is (330 - 24) / 3 = 102, so two rows need 2 * 102 + 12 = 216.
        return rows * cellSize(width) + (rows - 1) * kPictureGap;
    }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return {330, heightForWidth(330)}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Two gaps separate three cells. Below a width of 24 the result would be negative, hence the
    // floor of 0.
    static int cellSize(int width) { return std::max(0, (width - 2 * kPictureGap) / 3); }
    void place() {
        const int cell = cellSize(width());
        // Fills from left to right, then down. With cells of 102, index 4 is column 1, row 1 and
        // lands at (114, 114).
        for (int i = 0; i < _cells.size(); ++i)
            _cells[i]->setGeometry((i % 3) * (cell + kPictureGap), (i / 3) * (cell + kPictureGap), cell,
                                   cell);
    }
    // The cells are also children of this widget, so those still here at the end are destroyed
    // with it.
    QList<QWidget*> _cells;
};

} // namespace

std::unique_ptr<GoodsReviewController> GoodsReviewController::fromRoute(const RouteInfo& route) {
    return std::make_unique<GoodsReviewController>(routeParameter(route, QStringLiteral("id")));
}

// Has to give the same text as the id fromRoute() passes on, because the page looks its list up by
// the controller's gid().
QString GoodsReviewController::tagFor(const RouteInfo& route) {
    return routeParameter(route, QStringLiteral("id"));
}

std::unique_ptr<GoodsReviewState> GoodsReviewController::getState() {
    return std::make_unique<GoodsReviewState>();
}

void GoodsReviewController::onInit() {
    // The base class is set up first, since the load that follows reads the paging state.
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<GoodsReviewListModel>>> GoodsReviewController::loadData() {
    const QPointer<GoodsReviewController> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("GOODSREVIEWS"), pagingState().pageIndex,
                                                     {{QStringLiteral("id"), _gid}});
    std::optional<PagingData<GoodsReviewListModel>> page = co_await goodsApi().getGoodsReviews(params);
    // The controller can be gone after the wait, so its state is touched only if it still exists.
    // The flag is cleared for a failed load too; the page itself is a local and is returned either
    // way.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

GoodsReviewCard::GoodsReviewCard() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    // A fixed 20 by 20 holder: bind() swaps the avatar inside it without moving the name beside
    // it.
    _avatarBox = new QWidget(this);
    _avatarBox->setFixedSize(20, 20);
    auto* avatarLayout = new QVBoxLayout(_avatarBox);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    head->addWidget(_avatarBox);
    _name = textLabel(QString(), 12, bst::ink(), true, this);
    _name->setObjectName(QStringLiteral("reviewerName"));
    head->addWidget(_name);
    head->addStretch(1);
    _stars = new StarRating(12, 2, this);
    head->addWidget(_stars);
    column->addLayout(head);
    column->addSpacing(6);
    _content = textLabel(QString(), 14, bst::ink(), this);
    _content->setObjectName(QStringLiteral("reviewContent"));
    _content->setWordWrap(true);
    column->addWidget(_content);
    column->addSpacing(4);
    _pictures = new ReviewPictures(this);
    column->addWidget(_pictures);
    column->addSpacing(8);
    _time = textLabel(QString(), 12, bst::muted(), this);
    column->addWidget(_time);
    column->addSpacing(18);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    fillBackground(line, controls::chipFill());
    column->addWidget(line);
}

void GoodsReviewCard::bind(const GoodsReviewListModel& review, int) {
    // On the first bind the layout is empty, takeAt() returns null and deleting that does nothing.
    // Later it removes only the layout's item, so the picture widget is deleted separately below.
    delete _avatarBox->layout()->takeAt(0);
    // Direct children only: deleting a child also deletes what is inside it, and listing those as
    // well would delete them twice.
    qDeleteAll(_avatarBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const QString face = ValueUtil::orEmpty(review.mbr_Face);
    // Some members carry the text "null" as their picture; it is treated like an empty one and
    // gives an empty address.
    _avatarBox->layout()->addWidget(ImageHelper::loadCirImage(
        face.isEmpty() || face == QLatin1String("null") ? QString() : cards::pictureAddress(face), 10,
        {.targetWidth = 40}));
    _name->setText(ValueUtil::orEmpty(review.mbr_FirstName));
    _stars->setScoreText(review.Star);
    _content->setText(ValueUtil::orEmpty(review.Content));
    // The cast holds because the constructor stores a ReviewPictures here. It is also needed to
    // reach the show() that takes a review.
    static_cast<ReviewPictures*>(_pictures)->show(review);
    _time->setText(ValueUtil::orEmpty(review.AccTime));
}

GoodsReviewPage::GoodsReviewPage(GoodsReviewController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("goodsReviewPage"));
    fillBackground(this, bst::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("查看评价"), this));
    // Without a controller there is no tag to find a list by, so the page stays at its title bar.
    if (!controller)
        return;
    RefreshListOptions<GoodsReviewListModel> o;
    o.tag = controller->gid();
    QWidget* list =
        buildRefreshList<GoodsReviewListModel, GoodsReviewController>(rowsOf<GoodsReviewCard>(), o);
    list->setObjectName(QStringLiteral("reviewList"));
    auto* box = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(22, 0, 22, 0);
    boxColumn->addWidget(list);
    column->addWidget(box, 1);
}

} // namespace kavri

#include "moc_goods_review_page.cpp"
