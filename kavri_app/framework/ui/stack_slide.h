#pragma once
// Step changes of a wizard's pager that slide instead of jumping.
class QStackedWidget;

namespace kavri {

// The pager's page change takes this long.
inline constexpr int kStackSlideMs = 200;

// Shows page `index` of `stack` at once (focus, state and clicks go to it from the start) and
// slides a picture of the page that was shown out over it, to the left when going forward and
// to the right when going back. A hidden pager, or the page already shown, just switches.
void slideStackTo(QStackedWidget* stack, int index, int ms = kStackSlideMs);

} // namespace kavri
