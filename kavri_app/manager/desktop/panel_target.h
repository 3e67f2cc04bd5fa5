#pragma once
// The desktop column a page lives in, and the place where the shell lays a sheet or dialog.
#include <QString>

namespace kavri {

enum class PanelTarget { reader, thirdColumn, listColumn };
enum class PanelSlot { listColumn, thirdColumn, reader };

PanelSlot slotOf(PanelTarget target);
PanelTarget targetOf(PanelSlot slot);
QString panelTargetName(PanelTarget target); // "reader", ...
QString panelTargetText(PanelTarget target); // "PanelTarget.reader", ...
QString panelSlotText(PanelSlot slot);       // "PanelSlot.reader", ...

// The column the user touched or used last, for code without a widget to ask (and the embed
// hand-off). Starts as thirdColumn and lives for the whole process; never reset.
PanelTarget lastPanelTarget();
void setLastPanelTarget(PanelTarget target);

} // namespace kavri
