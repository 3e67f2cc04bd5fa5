#pragma once
// Painting stays on the UI thread.
//
// Qt 6.4's raster engine splits every blend of 96 spans or more (a translucent or antialiased
// fill, a fill under a clip region, a rounded rectangle, a scroll bar's groove), and every smooth
// scale or format conversion of a large image, across QThreadPool::globalInstance(), then sleeps
// until all pieces ran. Waking the pool's idle threads costs from a tenth of a millisecond to
// several on a loaded or virtual machine, far more than the fill itself (a window-high rounded
// rectangle: about 130 µs in one thread, 440 µs split), and a piece queues behind whatever
// background job holds a pool thread. Later Qt versions read QT_NO_GUI_THREADPOOL for exactly
// this; 6.4 has no switch, so this library answers Qt's own "is the calling thread one of the
// pool's?" with yes when the UI thread (or a thread that called paintAloneOnThisThread) asks about
// itself: Qt then does the same work in one piece on the calling thread. Every other caller and
// every other pool gets Qt's own answer. The pixels are the same, since the same function runs
// over the same rows.

namespace kavri {

// Whether the UI thread paints in one piece now (false if Qt's own answer won the symbol
// lookup, e.g. a process that loads Qt before this library).
bool paintsOnUiThreadOnly();

// On by default; off gives Qt's splitting back (for comparisons).
void setPaintOnUiThreadOnly(bool on);

// The calling thread, too, scales, converts and fills in one piece from now on instead of
// handing pieces to Qt's pool (for background threads of lowered priority: pieces on Qt's pool
// would run at normal priority and take the processor from the UI thread).
void paintAloneOnThisThread();

} // namespace kavri
