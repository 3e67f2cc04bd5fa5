#pragma once
// The personal tab's icons (its tiles, its bar's buttons, its VIP card's), drawn ahead off the UI thread at
// the screen's pixel ratio: the tab's first frame then paints them from memory instead of drawing each in its
// first paint.
#include <QtGlobal>

class QObject;

namespace kavri {

void prepareMineTileIcons(qreal dpr);

// The tab's texts drawn once, off screen, in each of its fonts, one font a turn while `context`
// lives: the UI thread's first use of a font (matching it and its fallbacks, opening their faces,
// drawing its glyphs) took about a quarter of the turn of the tab's first click. Fonts live per thread, so
// this runs on the UI thread, in turns of their own after the main window's start.
void prepareMineTexts(QObject* context);

} // namespace kavri
