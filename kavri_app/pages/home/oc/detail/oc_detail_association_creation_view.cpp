// "/oc/detail/oc_detail_association_creation": the member's works to link to an OC, or the OC's
// linked works to take off, in two columns with their choice marks, and the button that sends the
// choice. The page closes once the server took it; a refusal leaves the choice as it was.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/component/widgets/waterfall_item.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// An IsSelected that is missing or holds anything but "1" leaves the work a normal tile that can
// be chosen. Both kindOf and knownExtent below ask this one test, so the row that is built and the
// height the layout reserves for it agree.
bool linkedAlready(const PortfolioFlowModel& w) {
    return w.IsSelected.value_or(QString()) == QLatin1String("1");
}

// The place of a work already linked: nothing shows there.
class LinkedWorkGap final : public BoundRow<PortfolioFlowModel> {
public:
    // Zero here has to match the 0.0 that knownExtent gives for the same work; otherwise the
    // column would reserve room for a row that draws nothing.
    LinkedWorkGap() { setFixedHeight(0); }
    void bind(const PortfolioFlowModel&, int) override {}
};

class OCDetailAssociationCreationView final : public QWidget {
public:
    explicit OCDetailAssociationCreationView(OCDetailAssociationCreationLogic* c) {
        setObjectName(QStringLiteral("OCDetailAssociationCreationView"));
        fillBackground(this, oc_style::card());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new TitleBar(c->title(), this));
        // The row callbacks keep the controller weakly: once it is gone a tap does nothing and
        // each mark reads as not chosen. A work without a ProId is asked for, and toggled, under
        // the empty id.
        QPointer<OCDetailAssociationCreationLogic> logic(c);
        WaterfallItemOptions wo;
        wo.choice = true;
        wo.selectOf = [logic](const PortfolioFlowModel& w) {
            return logic && logic->isSelected(w.ProId.value_or(QString()));
        };
        wo.onTap = [logic](const PortfolioFlowModel& w) {
            if (logic)
                logic->toggle(w.ProId.value_or(QString()));
        };
        RowSpec<PortfolioFlowModel> rows = WaterfallItem::rows(wo);
        // The stock factory is copied out before rows.create is replaced, because the replacement
        // still needs it for ordinary tiles.
        const auto tile = rows.create;
        // Kind 1 is the empty gap of a linked work, kind 0 the stock tile; create below has to
        // branch on the same numbers.
        rows.kindOf = [](const PortfolioFlowModel& w, int) { return linkedAlready(w) ? 1 : 0; };
        rows.create = [tile](int kind) -> BoundRow<PortfolioFlowModel>* {
            return kind == 1 ? new LinkedWorkGap : tile(0);
        };
        // Saved for the same reason as the factory: works that are not linked still take their
        // height from the stock calculation at the given width.
        const auto extent = rows.knownExtent;
        rows.knownExtent = [extent](const PortfolioFlowModel& w, int i, double width) {
            return linkedAlready(w) ? 0.0 : extent(w, i, width);
        };
        WaterfallOptions<PortfolioFlowModel> o;
        o.enablePullDown = false;
        o.isShowMore = false;
        o.padding = Insets{8, 8, 8, 8};
        o.crossAxisSpacing = 6;
        o.mainAxisSpacing = 6;
        l->addWidget(buildRefreshWaterfall<PortfolioFlowModel, OCDetailAssociationCreationLogic>(
                         std::move(rows), std::move(o)),
                     1);
        auto* confirm =
            oc_widgets::button(c->isAdding() ? QStringLiteral("确认添加") : QStringLiteral("确认移除"),
                               c->isAdding() ? oc_style::accent : oc_style::outline, c->isAdding());
        confirm->setObjectName(QStringLiteral("associationConfirm"));
        confirm->setMinimumHeight(oc_style::buttonHeight);
        auto* foot = new QWidget;
        auto* fl = new QVBoxLayout(foot);
        fl->setContentsMargins(oc_style::inset, 8, oc_style::inset, 41);
        fl->addWidget(confirm);
        l->addWidget(foot);
        QPointer<OCDetailAssociationCreationView> self(this);
        QObject::connect(confirm, &QPushButton::clicked, this, [self, logic] {
            if (self && logic)
                spawn(confirmThenClose(self, logic));
        });
        // The button is off while the controller reports a send under way, so a second tap cannot
        // start another confirm during it.
        follow(
            c, this, [c, confirm] { confirm->setEnabled(!c->isSending()); }, QStringLiteral("selection"));
    }

private:
    // Static, with both pointers passed by value, so the suspended coroutine owns its weak copies
    // and never resumes on a raw pointer to a closed page.
    static QCoro::Task<void> confirmThenClose(QPointer<OCDetailAssociationCreationView> self,
                                              QPointer<OCDetailAssociationCreationLogic> logic) {
        // A QCoro task runs at once up to its first suspension, so the caller's check of logic
        // still holds here; logic is not touched after the wait.
        auto pending = logic->confirm();
        const bool done = co_await std::move(pending);
        if (!done || !self)
            co_return;
        // An embedded page closes just its panel, since going back would pop the route beneath it;
        // a page with its own route goes back.
        if (PanelScope::isEmbedded(self))
            closePanelPage(self);
        else
            navigation().back();
    }
};

std::unique_ptr<OCDetailAssociationCreationLogic> makeAssociationCreation(const RouteInfo& route) {
    return std::make_unique<OCDetailAssociationCreationLogic>(route);
}

// The constant exists for its initializer, which enters the page and its controller factory in the
// registry during static initialization.
const PageRegistered kAssociationCreationRegistered =
    registerPage<OCDetailAssociationCreationView, OCDetailAssociationCreationLogic>(
        PageName::OCDetailAssociationCreationView, BindingName::OCDetailAssociationCreationBinding,
        &makeAssociationCreation);

} // namespace

} // namespace kavri
