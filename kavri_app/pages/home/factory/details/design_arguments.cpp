/*
 * Looks up a tool's settings by design type code and holds the argument map on its way from the
 * checkout to the tool. The table is built on the first lookup and only read afterwards, and an
 * unknown code gets a default row instead of an error. The map waits in a single slot shared by
 * the set, peek and take functions: set comes before the tool opens, and take empties it, so one
 * map serves one opening. The tag functions build and read the text that ties a design to its
 * checkout.
 */
#include "kavri_app/pages/home/factory/details/design_arguments.h"

#include <QHash>

namespace kavri {

namespace {

// Flags a row sets, so the table reads as the rows differ.
enum DesignTypeFlag : unsigned {
    // Each flag has its own bit, so they combine with |. A new one needs the next free bit and a
    // matching line in designTypeRowOf(), or setting it has no effect.
    kDesignFlagWhiteInk = 1u << 0,
    kDesignFlagMustWhite = 1u << 1,
    kDesignFlagEdge = 1u << 2,
    kDesignFlagBase = 1u << 3,
    kDesignFlagMatt = 1u << 4,
    kDesignFlagKnifeLine = 1u << 5,
    kDesignFlagBackground = 1u << 6,
    kDesignFlagEditStep = 1u << 7,
    kDesignFlagFilmCovering = 1u << 8,
    kDesignFlagFlashBottom = 1u << 9,
};

// Opacity and aspect ratio are neighbouring doubles, so the compiler accepts them swapped; the
// opacity comes first.
DesignTypeRow designTypeRowOf(const char* name, const char* shape, const char* workmanship, unsigned flags,
                              double opacity, double aspectRatio, DesignCraftGroup group,
                              const QString& url) {
    DesignTypeRow r;
    r.designName = QString::fromUtf8(name);
    r.shape = QString::fromUtf8(shape);
    r.workmanship = QString::fromUtf8(workmanship);
    // The masked value turns into a bool, so any nonzero result counts as true:
    // kDesignFlagFlashBottom gives 512 and still sets its field to true.
    r.isWhiteInk = flags & kDesignFlagWhiteInk;
    r.isMustWhite = flags & kDesignFlagMustWhite;
    r.isEdge = flags & kDesignFlagEdge;
    r.isBase = flags & kDesignFlagBase;
    r.isMatt = flags & kDesignFlagMatt;
    r.isKnifeLine = flags & kDesignFlagKnifeLine;
    r.isBackground = flags & kDesignFlagBackground;
    r.isEditStep = flags & kDesignFlagEditStep;
    r.isFilmCovering = flags & kDesignFlagFilmCovering;
    r.isFlashBottom = flags & kDesignFlagFlashBottom;
    r.opacity = opacity;
    r.aspectRatio = aspectRatio;
    r.craftGroup = group;
    r.designUrl = url;
    return r;
}

QHash<QString, DesignTypeRow> buildDesignTypeTable() {
    const QString general = kDesignGeneralRoute;
    // These sets are shared by several rows, so changing one changes each product that uses it.
    // The acrylic set is the flash set plus edge and base.
    const unsigned flash = kDesignFlagWhiteInk | kDesignFlagMustWhite | kDesignFlagFlashBottom;
    const unsigned acrylic = kDesignFlagEdge | kDesignFlagWhiteInk | kDesignFlagMustWhite | kDesignFlagBase |
                             kDesignFlagFlashBottom;
    const unsigned film = kDesignFlagBase | kDesignFlagFilmCovering;
    // Differs from the plain film set only in the matt flag.
    const unsigned mattFilm = kDesignFlagBase | kDesignFlagMatt | kDesignFlagFilmCovering;
    QHash<QString, DesignTypeRow> t;
    // The key is the plain decimal text of the code, 7 becoming "7". Inserting a code twice would
    // replace the earlier row without notice, so each number may appear once.
    const auto add = [&t](int code, DesignTypeRow row) { t.insert(QString::number(code), std::move(row)); };
    add(0, designTypeRowOf("双闪吧唧", "圆形双闪吧唧", "0", flash, 0.7, 1, DesignCraftGroup::BadgeFlash,
                           general));
    // Codes 1 to 3 are one product in three shapes: only the shape text and the aspect ratio
    // change, from 1 to 0.668 and 0.716.
    add(1, designTypeRowOf("亚克力色纸", "正方形亚克力色纸", "0", acrylic, 0.7, 1,
                           DesignCraftGroup::AcrylicFlash, general));
    add(2, designTypeRowOf("亚克力色纸", "矩形2_3亚克力色纸", "0", acrylic, 0.7, 0.668,
                           DesignCraftGroup::AcrylicFlash, general));
    add(3, designTypeRowOf("亚克力色纸", "矩形5_7亚克力色纸", "0", acrylic, 0.7, 0.716,
                           DesignCraftGroup::AcrylicFlash, general));
    add(4, designTypeRowOf("覆膜吧唧", "圆形覆膜吧唧", "1", film, 0.7, 1, DesignCraftGroup::BadgeFilmCover,
                           general));
    // Codes 5 and 8 have the same name and shape and differ only in the matt flag, so a row can be
    // told apart by its code but not by its texts.
    add(5, designTypeRowOf("覆膜小卡", "正方形覆膜小卡", "1", mattFilm, 0, 1,
                           DesignCraftGroup::PaperFilmCover, general));
    add(6, designTypeRowOf("覆膜拍立得", "3寸拍立得", "1", mattFilm, 0, 0.732,
                           DesignCraftGroup::PaperFilmCover, general));
    add(7, designTypeRowOf("覆膜明信片", "矩形2_3明信片", "1", mattFilm, 0, 1.4792899408284024,
                           DesignCraftGroup::PaperFilmCover, general));
    add(8, designTypeRowOf("覆膜小卡", "正方形覆膜小卡", "1", film, 0, 1, DesignCraftGroup::PaperFilmCover,
                           general));
    add(9, designTypeRowOf("便利贴", "正方形便利贴", "2", kDesignFlagBase, 0, 1, DesignCraftGroup::Plain,
                           general));
    add(10, designTypeRowOf("爱心覆膜吧唧", "爱心覆膜吧唧", "1", film, 0, 1, DesignCraftGroup::BadgeFilmCover,
                            general));
    add(11, designTypeRowOf("爱心双闪吧唧", "爱心双闪吧唧", "0", flash, 0.7, 1, DesignCraftGroup::BadgeFlash,
                            general));
    add(12, designTypeRowOf("椭圆覆膜吧唧", "椭圆覆膜吧唧", "1", film, 0, 0.816,
                            DesignCraftGroup::BadgeFilmCover, general));
    // Codes 13 and 14 share a product name but not their settings: 13 has white ink and opacity
    // 0.4, 14 has a base and opacity 0.
    add(13, designTypeRowOf("亚克力邮票", "彩窗亚克力邮票", "2", kDesignFlagWhiteInk, 0.4, 1,
                            DesignCraftGroup::Plain, general));
    add(14, designTypeRowOf("亚克力邮票", "镭射亚克力邮票", "2", kDesignFlagBase, 0, 1,
                            DesignCraftGroup::Plain, general));
    // The only row with the knife line, background and edit step flags; the other stickers, 19 to
    // 24, use the plain film set.
    add(15, designTypeRowOf("贴纸", "A6贴纸", "1",
                            kDesignFlagBase | kDesignFlagKnifeLine | kDesignFlagBackground |
                                kDesignFlagEditStep | kDesignFlagFilmCovering,
                            0, 0.72, DesignCraftGroup::StickerFilmCover, general));
    // Flags of 0 leave all the bools false, so codes 16 to 18 differ only in shape and aspect
    // ratio.
    add(16, designTypeRowOf("pet透卡", "54_85pet透卡", "2", 0, 0, 0.652, DesignCraftGroup::Plain, general));
    add(17, designTypeRowOf("pet透卡", "50_150pet透卡", "2", 0, 0, 0.35, DesignCraftGroup::Plain, general));
    add(18, designTypeRowOf("pet透卡", "100_150pet透卡", "2", 0, 0, 0.676, DesignCraftGroup::Plain, general));
    add(19, designTypeRowOf("贴纸", "90_54不干胶", "1", film, 0, 0.616, DesignCraftGroup::StickerFilmCover,
                            general));
    add(20, designTypeRowOf("贴纸", "30_40不干胶", "1", film, 0, 0.772, DesignCraftGroup::StickerFilmCover,
                            general));
    add(21,
        designTypeRowOf("贴纸", "50_50不干胶", "1", film, 0, 1, DesignCraftGroup::StickerFilmCover, general));
    add(22,
        designTypeRowOf("贴纸", "圆形3不干胶", "1", film, 0, 1, DesignCraftGroup::StickerFilmCover, general));
    add(23,
        designTypeRowOf("贴纸", "圆形4不干胶", "1", film, 0, 1, DesignCraftGroup::StickerFilmCover, general));
    add(24,
        designTypeRowOf("贴纸", "圆形5不干胶", "1", film, 0, 1, DesignCraftGroup::StickerFilmCover, general));
    // The edge is added to the matt film set here, so codes 25 and 26 have edge, base, matt and
    // film covering.
    add(25, designTypeRowOf("色纸", "140_100色纸", "1", kDesignFlagEdge | mattFilm, 0, 1.366120218579235,
                            DesignCraftGroup::PaperFilmCover, general));
    add(26, designTypeRowOf("色纸", "210_140色纸", "1", kDesignFlagEdge | mattFilm, 0, 1.466275659824047,
                            DesignCraftGroup::PaperFilmCover, general));
    // The outline products (keychain, standee) take the default settings and their own tool.
    add(27, designTypeRowOf("", "", "1", 0, 0, 1, DesignCraftGroup::Plain, kDesignOutlineRoute));
    add(28, designTypeRowOf("", "", "1", 0, 0, 1, DesignCraftGroup::Plain, kDesignOutlineRoute));
    return t;
}

std::optional<QVariantMap>& pendingDesignSlot() {
    // Created on first use and kept until the program ends. The reference lets the three functions
    // below work on the same object; nothing locks it, so they belong on one thread.
    static std::optional<QVariantMap> slot;
    return slot;
}

} // namespace

const DesignTypeRow& designTypeRow(const QString& code) {
    // Both statics live as long as the program and the table is not changed after it is built, so
    // callers may keep the returned reference.
    static const QHash<QString, DesignTypeRow> table = buildDesignTypeTable();
    static const DesignTypeRow fallback;
    const auto it = table.constFind(code);
    // Code "27" finds its row and the outline route; "29" is not in the table and gets the
    // fallback, whose designUrl is "None".
    return it == table.cend() ? fallback : *it;
}

const QStringList& designArgumentKeys() {
    // Not a mirror of DesignTypeRow: designUrl and craftGroup have no key here, while keys such as
    // isBronzing, craft and specs have no field in the row. The checkout tag's key is left out as
    // well.
    static const QStringList keys = {
        QStringLiteral("designName"),  QStringLiteral("shape"),          QStringLiteral("workmanship"),
        QStringLiteral("isEdge"),      QStringLiteral("opacity"),        QStringLiteral("isWhiteInk"),
        QStringLiteral("isMustWhite"), QStringLiteral("isBase"),         QStringLiteral("isMatt"),
        QStringLiteral("isKnifeLine"), QStringLiteral("isBackground"),   QStringLiteral("isEditStep"),
        QStringLiteral("isBronzing"),  QStringLiteral("isFilmCovering"), QStringLiteral("isFlashBottom"),
        QStringLiteral("isNew"),       QStringLiteral("craft"),          QStringLiteral("edgeCoveringName"),
        QStringLiteral("designType"),  QStringLiteral("specs"),          QStringLiteral("makedes"),
        QStringLiteral("preview"),     QStringLiteral("aspectRatio"),
    };
    return keys;
}

const QStringList& factoryEdgeColours() {
    // Built once and returned by reference. The order is part of the result, as callers may rely
    // on the first entry.
    static const QStringList colours = {
        QStringLiteral("宝蓝"),       QStringLiteral("酒红"),       QStringLiteral("亮金"),
        QStringLiteral("亮银"),       QStringLiteral("流沙粉"),     QStringLiteral("流沙金"),
        QStringLiteral("流沙黑"),     QStringLiteral("流沙蓝"),     QStringLiteral("流沙银"),
        QStringLiteral("网格金"),     QStringLiteral("网格银"),     QStringLiteral("浅色亚金"),
        QStringLiteral("素面镭射金"), QStringLiteral("素面镭射银"), QStringLiteral("香槟金"),
        QStringLiteral("亚黑"),       QStringLiteral("亚银"),
    };
    return colours;
}

QString factoryCheckoutTag(const QString& productId, const QString& timeTag) {
    // The "_" keeps the two parts apart: product "1" with time tag "23" gives "1_23" and product
    // "12" with "3" gives "12_3", where joining them directly would make both end in "123".
    return QStringLiteral("FactoryCheckoutLogic") + productId + QLatin1Char('_') + timeTag;
}

QString checkoutTagOf(const QVariantMap& designArguments) {
    // A missing key yields an invalid QVariant, whose text is empty, so a map without a tag and
    // one with an empty tag look the same to the caller.
    return designArguments.value(kCheckoutTagKey).toString();
}

void setPendingDesignArguments(std::optional<QVariantMap> arguments) {
    // Replaces a map that was not taken yet, so only the latest one is kept; passing nullopt
    // clears the slot.
    pendingDesignSlot() = std::move(arguments);
}

const std::optional<QVariantMap>& pendingDesignArguments() {
    // Looks without taking. The reference shows the live slot, so a later set or take changes what
    // it reads; copy the map to keep it.
    return pendingDesignSlot();
}

std::optional<QVariantMap> takePendingDesignArguments() {
    // The exchange really empties the slot, so a second take returns nullopt. A plain std::move
    // would leave the optional holding a moved-from map, and the next tool would take that for its
    // arguments.
    return std::exchange(pendingDesignSlot(), std::nullopt);
}

} // namespace kavri
