#pragma once
// One sheet or dialog at a time from a page. A second click on a button that opens a sheet can
// arrive before the first sheet's barrier covers the button (it opens on a later turn, with an
// animation), and each click would open its own sheet: two payment sheets, one left over the next
// page. The show functions ask here first: while a sheet or dialog that a widget opened is open
// (built and not closing), a request from that widget or from inside it is refused. Only pages
// that ask for it are guarded: elsewhere a sheet may rightly open another over itself from the
// same page (a picker over a comment sheet, a confirmation over a menu).
#include "kavri_app/framework/ui/panel_scope.h"

#include <QWidget>

namespace kavri::sheet_openers {

// Guards `page`: from now on a request from it or from inside it waits for its open sheet.
void oneAtATime(QWidget* page);

// True while a sheet or dialog opened for `context`, or for a widget holding it, is open.
// A window as the opener counts for requests of that window itself only.
bool busy(const QWidget* context);

// The builder that also notes the content it made as opened for `context`, on a guarded page.
PanelBuilder tracked(const QWidget* context, PanelBuilder builder);

} // namespace kavri::sheet_openers
