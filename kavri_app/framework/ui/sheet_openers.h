#pragma once
// One sheet or dialog at a time from a page. A second click on a button that opens a sheet can
// arrive before the first sheet's barrier covers the button (it opens on a later turn, with an
// animation), and each click would open its own sheet: two payment sheets, one left over the next
// page. The show functions ask here first.
//
// What tells that second click from a sheet rightly opened over a sheet (a picker over a comment
// sheet, a confirmation over a menu) is where the input that led to the request went. A request
// is refused when a sheet of the same page is open, and the press (or activating key) that
// started the request came after that sheet opened, reached a widget outside it, at a point that
// sheet now covers: the user could not have meant a widget the sheet hides. A press inside the
// sheet, or inside anything over it, opens its sheet; a request that no input started since the
// sheet opened (an answer from the service, a timer) is never refused.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QWidget>

namespace kavri::sheet_openers {

// True when a request for a sheet or dialog from `context` is to be refused (see above). A null
// context asks about every open sheet. A window as the opener counts for requests of that window
// itself only.
bool busy(const QWidget* context);

// The builder that also notes the content it made as opened for `context`.
PanelBuilder tracked(const QWidget* context, PanelBuilder builder);

// Notes an overlay that lays itself over its parent at once rather than through a window sheet
// (an image viewer's action sheet, the daily pop-up over the window) as opened for every page
// inside that parent, until it hides or goes. Ask busy(parent) before showing it.
void overlayShown(QWidget* overlay);

} // namespace kavri::sheet_openers
