/*
 * Runs a paged list of goods in which a tap marks or unmarks a row, and passes the marked ids to
 * the navigation on confirmation. The chosen ids live in one list in the controller's paging
 * state; rows and button keep no copy. A row asks for its mark when it is bound, and the button
 * counts the ids when the controller updates. A tap therefore goes from the list's click handler
 * to setSelection(), which changes that list and then notifies the view.
 */
#include "kavri_app/pages/home/chowk/selection/product_selection_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/value_util.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;

// The constant exists for its initialiser, which registers the page with its view and controller
// while static objects are set up.
const PageRegistered kProductSelectionPage = registerPage<ProductSelectionView, ProductSelectionLogic>(
    PageName::ProductSelectionView, BindingName::ProductSelectionBinding);

// A goods row with its selection mark, read from the controller at every bind.
class SelectionRow final : public BoundRow<MarketGoods> {
public:
    explicit SelectionRow(QPointer<ProductSelectionLogic> logic) : _logic(std::move(logic)) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        _column = new ProductSelectionColumn(this);
        box->addWidget(_column);
        setCursor(Qt::PointingHandCursor);
    }
    void bind(const MarketGoods& goods, int) override {
        _column->bind(goods, _logic && _logic->isSelected(ValueUtil::orEmpty(goods.id)));
    }
    // The box has no margins, so the column's height is also the row's height. Margins added to
    // the box would have to be counted here as well.
    int heightForWidth(int width) const override { return _column->heightForWidth(width); }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return _column->sizeHint(); }

private:
    QPointer<ProductSelectionLogic> _logic;
    ProductSelectionColumn* _column;
};

} // namespace

std::unique_ptr<ProductSelectionState> ProductSelectionLogic::getState() {
    return std::make_unique<ProductSelectionState>();
}

void ProductSelectionLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> ProductSelectionLogic::loadData() {
    // Taken before the await: the controller may be destroyed while the request runs, and the
    // guarded pointer then reads null. The fetched page is a local of the coroutine, so it can be
    // returned either way.
    const QPointer<ProductSelectionLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("MBSHOPPRODUCTSLIST"), pagingState().pageIndex,
                             {{QStringLiteral("state"), QStringLiteral("2")},
                              {QStringLiteral("hasTemplate"), QStringLiteral("none")}});
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().mbShopProductsList(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void ProductSelectionLogic::setSelection(const QString& id) {
    QStringList& chosen = pagingState().selectedIds;
    // Membership is tested before the limit, so with five chosen a tap on one of them still takes
    // it back. With four chosen a new id becomes the fifth; at five the next new id gets the toast
    // and returns before any refresh.
    if (chosen.contains(id)) {
        chosen.removeAll(id);
    } else if (chosen.size() >= kLimit) {
        feedback().toast(
            QString(QStringLiteral("最多选择") + QString::number(kLimit) + QStringLiteral("件商品")));
        return;
    } else {
        chosen.append(id);
    }
    partialRefresh();
    update();
}

void ProductSelectionLogic::confirm() {
    if (pagingState().selectedIds.isEmpty()) {
        feedback().toast(QStringLiteral("请选择商品"));
        return;
    }
    // Choosing "12" and then "7" hands back "12,7".
    navigation().back(pagingState().selectedIds.join(QLatin1Char(',')));
}

ProductSelectionView::ProductSelectionView(ProductSelectionLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("productSelectionView"));
    fillBackground(this, bst::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("选择审核商品"), this));
    const QPointer<ProductSelectionLogic> c(logic);
    RowSpec<MarketGoods> rows;
    rows.create = [c](int) -> BoundRow<MarketGoods>* { return new SelectionRow(c); };
    RefreshListOptions<MarketGoods> o;
    o.onItemClick = [c](const MarketGoods& goods, int) {
        if (c)
            c->setSelection(ValueUtil::orEmpty(goods.id));
    };
    QWidget* list = buildRefreshList<MarketGoods, ProductSelectionLogic>(std::move(rows), o);
    list->setObjectName(QStringLiteral("selectionList"));
    column->addWidget(list, 1);
    auto* bottom = new QWidget(this);
    auto* bottomBox = new QVBoxLayout(bottom);
    bottomBox->setContentsMargins(16, 8, 16, 12);
    _confirm = new QPushButton(bottom);
    _confirm->setObjectName(QStringLiteral("confirmSelection"));
    _confirm->setFixedHeight(44);
    _confirm->setCursor(Qt::PointingHandCursor);
    _confirm->setFont(pixelFont(15, true));
    // The radius of 22 is half the fixed height of 44, which makes the ends half circles; change
    // the two together.
    _confirm->setStyleSheet(
        QString(QStringLiteral("QPushButton{color:white;border:none;border-radius:22px;background:") +
                bst::payRed.name() + QStringLiteral(";}")));
    connect(_confirm, &QPushButton::clicked, this, [c] {
        if (c)
            c->confirm();
    });
    bottomBox->addWidget(_confirm);
    column->addWidget(bottom);
    if (logic)
        follow(logic, this, [this] { showCount(); });
    // Sets the label once without waiting for an update, so the button also has a text when there
    // is no controller: it then reads 0/5.
    showCount();
}

void ProductSelectionView::showCount() {
    const int n = _logic ? int(_logic->selected().size()) : 0;
    _confirm->setText(QStringLiteral("确认选择 %1/%2").arg(n).arg(ProductSelectionLogic::kLimit));
}

} // namespace kavri

#include "moc_product_selection_view.cpp"
