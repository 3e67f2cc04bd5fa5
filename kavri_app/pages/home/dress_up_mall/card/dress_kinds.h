#pragma once
// The ten kinds of decoration and everything decided by a kind word: the category tab, the
// grid's columns and cell aspect, the card a place shows, the detail view, and the card widths
// that follow from the page's width.
#include <QString>
#include <QStringList>

namespace kavri::dress_kinds {

// "气泡", "主题", "挂件", "背景", "收藏集", "主页", "边框", "物品", "贴纸", "表情包": the
// category browser's tabs in this order.
const QStringList& all();

// The category tab of a kind word: "主题" 1, "挂件" 2, "背景" 3, "收藏集" 4, "主页" 5,
// "边框" 6, "物品" 7, every other word (also "气泡", "贴纸" and "表情包") 0.
int tabOf(const QString& kind);

// Width to height of a kind's card and grid cell: 0.561 for "主题", "背景" and "主页", 0.598 for
// "收藏集", 0.803 for every other word.
double aspectOf(const QString& kind);
// Grid columns: 2 for "收藏集", else 3.
int columnsOf(const QString& kind);

// The four mall cards.
enum class MallCard { Theme, General, Pendant, Collection };
// Where an item card is shown; the places differ in the kinds that fall to the theme card.
enum class CardPlace { Category, Home, Search, DetailRecommend };
MallCard mallCardFor(CardPlace place, const QString& kind);

// The detail view of the route's "type".
enum class DetailView { General, Background, Collection, Prop };
DetailView detailViewOf(const QString& type);

// Card widths from the page's width W: three a row (W − 44) / 3, two a row (W − 38) / 2.
double narrowWidth(double pageWidth);
double wideWidth(double pageWidth);
// The width of the kind's card in a grid or strip: the wide width for "收藏集".
double cardWidthOf(const QString& kind, double pageWidth);

// "/dress_details?id=…&type=…" (an absent kind travels as "null", as the item route always did).
QString detailRoute(const QString& id, const QString& kind);

} // namespace kavri::dress_kinds
