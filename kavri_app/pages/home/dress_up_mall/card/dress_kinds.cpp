/*
 * Maps a kind word to its tab, grid shape, card, detail view, width and route through functions
 * that keep no state beyond one constant list. Words are compared exactly, and a word that matches
 * nothing falls through to each function's last return.
 */
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"

#include "kavri_app/utils/route_builder.h"

namespace kavri::dress_kinds {

const QStringList& all() {
    // Built once, on the first call. tabOf returns positions in this list, so reordering it moves
    // the tabs.
    static const QStringList words{QStringLiteral("气泡"),  QStringLiteral("主题"),   QStringLiteral("挂件"),
                                   QStringLiteral("背景"),  QStringLiteral("收藏集"), QStringLiteral("主页"),
                                   QStringLiteral("边框"),  QStringLiteral("物品"),   QStringLiteral("贴纸"),
                                   QStringLiteral("表情包")};
    return words;
}

int tabOf(const QString& kind) {
    const int at = all().indexOf(kind);
    // The first tab stands for the words the browser has no tab of its own for.
    return at >= 1 && at <= 7 ? at : 0;
}

double aspectOf(const QString& kind) {
    if (kind == QLatin1String("主题") || kind == QLatin1String("背景") || kind == QLatin1String("主页"))
        return 0.561;
    if (kind == QLatin1String("收藏集"))
        return 0.598;
    return 0.803;
}

int columnsOf(const QString& kind) {
    return kind == QLatin1String("收藏集") ? 2 : 3;
}

// The first match wins, and the place counts only after the three groups above it. "贴纸" gets the
// general card in Category and DetailRecommend but the theme card in Home and Search.
MallCard mallCardFor(CardPlace place, const QString& kind) {
    if (kind == QLatin1String("主题") || kind == QLatin1String("背景") || kind == QLatin1String("主页"))
        return MallCard::Theme;
    if (kind == QLatin1String("挂件"))
        return MallCard::Pendant;
    if (kind == QLatin1String("收藏集"))
        return MallCard::Collection;
    if (place == CardPlace::DetailRecommend)
        return MallCard::General;
    if (kind == QLatin1String("边框") || kind == QLatin1String("气泡") || kind == QLatin1String("物品"))
        return MallCard::General;
    if (place == CardPlace::Category && (kind == QLatin1String("贴纸") || kind == QLatin1String("表情包")))
        return MallCard::General;
    return MallCard::Theme;
}

DetailView detailViewOf(const QString& type) {
    if (type == QLatin1String("物品"))
        return DetailView::Prop;
    if (type == QLatin1String("主页") || type == QLatin1String("背景"))
        return DetailView::Background;
    if (type == QLatin1String("收藏集"))
        return DetailView::Collection;
    return DetailView::General;
}

double narrowWidth(double pageWidth) {
    // A page 375 wide gives 331 / 3, about 110.3; the wide width on the same page is 337 / 2 =
    // 168.5.
    return (pageWidth - 44) / 3;
}

double wideWidth(double pageWidth) {
    return (pageWidth - 38) / 2;
}

double cardWidthOf(const QString& kind, double pageWidth) {
    return kind == QLatin1String("收藏集") ? wideWidth(pageWidth) : narrowWidth(pageWidth);
}

QString detailRoute(const QString& id, const QString& kind) {
    return routeText(QStringLiteral("/dress_details"),
                     {{QStringLiteral("id"), id},
                      {QStringLiteral("type"), kind.isNull() ? QStringLiteral("null") : kind}});
}

} // namespace kavri::dress_kinds
