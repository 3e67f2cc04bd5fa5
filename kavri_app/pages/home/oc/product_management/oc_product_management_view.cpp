/*
 * Builds the list of one OC's designs from a shared refresh list, whose controller is looked up by
 * type and tag. The binding registers that controller for the OC id in the route, and the page
 * builder reads the same id for the view. Taps on a row or on its edit action become navigations
 * to the detail page or the design form.
 */
#include "kavri_app/pages/home/oc/product_management/oc_product_management_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

OCProductManagementView::OCProductManagementView(QString ocId, QWidget* parent)
    : QWidget(parent), _ocId(std::move(ocId)) {
    setObjectName(QStringLiteral("ocProductManagementView"));
    fillBackground(this, oc_style::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("在售管理"), this));
    OCDesignCardOptions co;
    co.mode = QStringLiteral("2");
    // The cards hold this callback, so it goes through a guarded pointer: once the page is
    // destroyed, `self` is null and an edit does nothing.
    QPointer<OCProductManagementView> self(this);
    co.onEdit = [self](QString id) {
        if (self)
            self->edit(id);
    };
    // Each call makes a new card with its own copy of the options, which the lambda captured by
    // value.
    RowSpec<ManageOcDesignModel> rows{
        [co](int) -> BoundRow<ManageOcDesignModel>* { return new OCDesignCard(co); }};
    RefreshListOptions<ManageOcDesignModel> o;
    // Has to equal the tag used in bindProductManagement(); with another one the list would not
    // find the controller made for this OC.
    o.tag = QString::fromLatin1(kListTag);
    o.isShowMore = false;
    o.onItemClick = [](const ManageOcDesignModel& m, int) {
        // The model's id is optional; a design without one opens the route with an empty id.
        navigation().toNamed(routeText(QStringLiteral("/oc/designDetail"),
                                       {{QStringLiteral("id"), m.id.value_or(QString())}}));
    };
    column->addWidget(
        buildRefreshList<ManageOcDesignModel, OCDetailDressLogic>(std::move(rows), std::move(o)), 1);
}

// The card supplies only the design's id; the OC id comes from the page, as the form's route
// carries both.
void OCProductManagementView::edit(const QString& id) {
    navigation().toNamed(routeText(QStringLiteral("/publish/design"),
                                   {{QStringLiteral("gid"), id}, {QStringLiteral("ocId"), _ocId}}));
}

namespace {

// lazyPut() takes factories that run later, so the OC id is read now and captured by value rather
// than through the route reference.
void bindProductManagement(const RouteInfo& route) {
    di().lazyPut<OCProductManagementLogic>([] { return std::make_unique<OCProductManagementLogic>(); });
    const QString ocId = routeParameter(route, QStringLiteral("id"));
    di().lazyPut<OCDetailDressLogic>([ocId] { return std::make_unique<OCDetailDressLogic>(ocId); },
                                     QString::fromLatin1(OCProductManagementView::kListTag));
}

QWidget* buildProductManagement(const RouteInfo& route) {
    return new OCProductManagementView(routeParameter(route, QStringLiteral("id")));
}

// The lambda is called on the spot, so the binding is added during static initialization; the bool
// only gives that call a variable to initialize.
const bool kProductManagementBound = [] {
    PageRegistry::instance().addBinding(BindingName::OCProductManagementBinding, &bindProductManagement);
    return true;
}();
const PageRegistered kProductManagementPage =
    registerPage(PageName::OCProductManagementView, &buildProductManagement);

} // namespace

} // namespace kavri

#include "moc_oc_product_management_view.cpp"
