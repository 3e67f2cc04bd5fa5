#pragma once
// The rows of the comic section: the strip of collections and the chapter cards.
#include <QWidget>

namespace kavri {

class PortfolioHomeComicLogic;
struct MangaHomeRecentlyModel;

// The sideways strip of collections (289 high, 16 inset); a tap opens the collection.
QWidget* collectionStrip(PortfolioHomeComicLogic* logic);
// A chapter card of the "最近更新" list, and pointing it at a chapter of the list.
QWidget* newChapterRow(PortfolioHomeComicLogic* logic);
void bindChapterRow(QWidget* row, const MangaHomeRecentlyModel& chapter, int index);

} // namespace kavri
