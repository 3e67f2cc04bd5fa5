/*
 * Converts between PanelTarget and PanelSlot, names their values as text and keeps the last used
 * target in one process-wide variable.
 */
#include "kavri_app/manager/desktop/panel_target.h"

namespace kavri {

namespace {
PanelTarget gLastTarget = PanelTarget::thirdColumn;
}

// The two enums list their values in different orders: reader is 0 in PanelTarget but 2 in
// PanelSlot. A cast would swap reader and listColumn, so the mapping goes by name. A value outside
// the enum falls to listColumn.
PanelSlot slotOf(PanelTarget target) {
    switch (target) {
    case PanelTarget::reader:
        return PanelSlot::reader;
    case PanelTarget::thirdColumn:
        return PanelSlot::thirdColumn;
    case PanelTarget::listColumn:
        break;
    }
    return PanelSlot::listColumn;
}

PanelTarget targetOf(PanelSlot slot) {
    switch (slot) {
    case PanelSlot::reader:
        return PanelTarget::reader;
    case PanelSlot::thirdColumn:
        return PanelTarget::thirdColumn;
    case PanelSlot::listColumn:
        break;
    }
    return PanelTarget::listColumn;
}

QString panelTargetName(PanelTarget target) {
    switch (target) {
    case PanelTarget::reader:
        return QStringLiteral("reader");
    case PanelTarget::thirdColumn:
        return QStringLiteral("thirdColumn");
    case PanelTarget::listColumn:
        break;
    }
    return QStringLiteral("listColumn");
}

QString panelTargetText(PanelTarget target) {
    return QStringLiteral("PanelTarget.") + panelTargetName(target);
}

QString panelSlotText(PanelSlot slot) {
    // Goes through targetOf so that both enums share one set of names.
    return QStringLiteral("PanelSlot.") + panelTargetName(targetOf(slot));
}

PanelTarget lastPanelTarget() {
    return gLastTarget;
}

void setLastPanelTarget(PanelTarget target) {
    gLastTarget = target;
}

} // namespace kavri
