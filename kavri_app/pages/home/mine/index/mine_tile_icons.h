#pragma once
// The personal tab's icons (its tiles, its bar's buttons, its VIP card's), drawn ahead off the UI thread at
// the screen's pixel ratio: the tab's first frame then paints them from memory instead of drawing each in its
// first paint.
#include <QtGlobal>

namespace kavri {

void prepareMineTileIcons(qreal dpr);

} // namespace kavri
