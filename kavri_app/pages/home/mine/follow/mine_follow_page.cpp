/*
 * Shows a paged list of painters under a title bar, with the route's "type" deciding which list it
 * is. The registration passes that type to the controller, and the page takes its title and list
 * kind from there. A tap on a card's follow button goes back to the controller, which follows and
 * then reloads the list.
 */
#include "kavri_app/pages/home/mine/follow/mine_follow_page.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/mine_style.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kMineFollowPage = registerPage<MineFollowPage, MineFollowController>(
    PageName::MineFollowPage, BindingName::MineFollowBinding, [](const RouteInfo& route) {
        return std::make_unique<MineFollowController>(routeParameter(route, QStringLiteral("type")));
    });

} // namespace

MineFollowPage::MineFollowPage(MineFollowController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mineFollowPage"));
    fillBackground(this, mine_style::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(controller ? controller->title() : QString(), this));
    // Without a controller only the bar with an empty title is shown.
    if (!controller)
        return;
    const QPointer<MineFollowController> owner(controller);
    // Copied once, so rows made later don't need the controller to know their list kind.
    const QString kind = controller->type();
    RowSpec<PainterListModel> rows{[owner, kind](int) -> BoundRow<PainterListModel>* {
        PainterCardOptions o;
        o.mutualMode = true;
        o.showFollow = true;
        o.listKind = kind;
        // Cards can outlive the controller, so the tap is ignored once it is gone.
        o.onFollow = [owner](QString id) {
            if (owner)
                spawn(owner->followThenReload(std::move(id)));
        };
        return new PainterCard(std::move(o));
    }};
    QWidget* list = buildRefreshList<PainterListModel, MineFollowController>(std::move(rows));
    list->setObjectName(QStringLiteral("mineFollowList"));
    column->addWidget(list, 1);
}

} // namespace kavri

#include "moc_mine_follow_page.cpp"
