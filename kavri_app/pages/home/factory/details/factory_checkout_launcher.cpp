/*
 * Opens the factory checkout sheet for a product and brings it back after a visit to a design
 * tool. Each checkout's logic is registered under a tag made from product id and time tag, and
 * sheets are built from that tag alone, so a sheet can be closed and made again over the same
 * state. The list of kept tags decides which logics are removed.
 */
#include "kavri_app/pages/home/factory/details/factory_checkout_launcher.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/factory/details/factory_checkout.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QPointer>

namespace kavri {

namespace {

// The logic is looked up when the sheet is built, not when the builder is made, so the builder
// carries no pointer that could go stale.
PanelBuilder checkoutSheetBuilder(const QString& tag) {
    return [tag](PanelClose close) -> QWidget* {
        return new FactoryCheckout(FactoryCheckoutLogic::to(tag), std::move(close));
    };
}

// A checkout outlives its product page being covered (a design tool takes the page's column
// place, and the page is built again on the way back), so it is kept in the root scope; the last
// few opened stay, older ones go.
constexpr qsizetype kKeptFactoryCheckouts = 8;

QStringList& keptFactoryCheckoutTags() {
    static QStringList tags;
    return tags;
}

// Prefers the active window, then takes the first visible top-level one; null means there is
// nowhere to show a sheet.
QWidget* checkoutAnchorWindow() {
    if (QWidget* w = QApplication::activeWindow())
        return w;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
        if (w->isVisible())
            return w;
    return nullptr;
}

} // namespace

FactoryCheckoutLogic* openFactoryCheckout(QWidget* context, const FactoryProductsDetailsEntity& product,
                                          const QString& timeTag) {
    const QString tag = factoryCheckoutTag(ValueUtil::orEmpty(product.id), timeTag);
    {
        // The guard's block ends right after the registration, so the root scope applies to that
        // step alone.
        const ScopeGuard root(0);
        di().lazyPut<FactoryCheckoutLogic>([tag] { return std::make_unique<FactoryCheckoutLogic>(tag); },
                                           tag);
    }
    QStringList& kept = keptFactoryCheckoutTags();
    // Moves a reopened tag to the newest end: A, B, C becomes B, C, A. A ninth tag then pushes out
    // the one opened longest ago, and never the current one, which was just appended.
    kept.removeAll(tag);
    kept.append(tag);
    while (kept.size() > kKeptFactoryCheckouts)
        di().remove<FactoryCheckoutLogic>(kept.takeFirst());
    FactoryCheckoutLogic* logic = di().find<FactoryCheckoutLogic>(tag);
    if (!logic)
        return nullptr;
    // A product page opened again for the same product keeps what its checkout settled.
    if (!logic->initialised() || !logic->state().entity || logic->state().entity->id != product.id)
        logic->init(product);
    showFactoryCheckoutSheet(context, logic);
    return logic;
}

void showFactoryCheckoutSheet(QWidget* context, FactoryCheckoutLogic* logic) {
    if (!logic)
        return;
    showSheetFor(context, checkoutSheetBuilder(logic->tag()));
}

void backToFactoryCheckout(QWidget* context, const QString& tag) {
    // The window is noted before the page closes. The QPointer turns null if the window goes too,
    // and the last step is then skipped.
    const QPointer<QWidget> anchor = context ? context->window() : nullptr;
    const bool embedded = PanelScope::isEmbedded(context);
    closePanelPage(context);
    FactoryCheckoutLogic* logic = FactoryCheckoutLogic::to(tag);
    if (!logic || !logic->state().entity)
        return;
    // An embedded page tries the panel first; the window sheet is the fallback when that reports
    // failure.
    if (embedded && showPanelSheetFor(context, checkoutSheetBuilder(tag)))
        return;
    if (anchor)
        showWindowSheet(anchor, checkoutSheetBuilder(tag));
}

void backToFactoryCheckoutWithoutContext(const QString& tag) {
    closePanelPageWithoutContext();
    FactoryCheckoutLogic* logic = FactoryCheckoutLogic::to(tag);
    if (!logic || !logic->state().entity)
        return;
    if (showPanelSheetWithoutContext(checkoutSheetBuilder(tag)))
        return;
    if (QWidget* anchor = checkoutAnchorWindow())
        showWindowSheet(anchor, checkoutSheetBuilder(tag));
}

// Empty both when the tag has no logic and when its logic has no product yet.
std::optional<FactoryProductsDetailsEntity> currentFactoryCheckoutEntity(const QString& tag) {
    FactoryCheckoutLogic* logic = FactoryCheckoutLogic::to(tag);
    return logic ? logic->state().entity : std::nullopt;
}

} // namespace kavri
