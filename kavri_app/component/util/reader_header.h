#pragma once
// The reader column's header already shows the page's title and, while there is a page to go
// back to, its back arrow: a page's own bar (or its own back arrow) in that column would show
// them a second time.
class QWidget;

namespace kavri {

// True when `widget` lies in a page the desktop reader column shows.
bool inReaderColumn(const QWidget* widget);

// Hides `control` wherever it is first shown in the reader column, where the header stands for
// it; elsewhere (a route, the content area, a reader window) it stays.
void yieldToReaderHeader(QWidget* control);

} // namespace kavri
