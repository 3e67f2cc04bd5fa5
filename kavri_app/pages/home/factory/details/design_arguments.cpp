#include "kavri_app/pages/home/factory/details/design_arguments.h"

#include <QHash>

namespace kavri {

namespace {

using G = DesignCraftGroup;

// Flags a row sets, so the table reads as the rows differ.
enum DesignFlag : unsigned {
    kWhiteInk = 1u << 0,
    kMustWhite = 1u << 1,
    kEdge = 1u << 2,
    kBase = 1u << 3,
    kMatt = 1u << 4,
    kKnifeLine = 1u << 5,
    kBackground = 1u << 6,
    kEditStep = 1u << 7,
    kFilmCovering = 1u << 8,
    kFlashBottom = 1u << 9,
};

DesignTypeRow designRow(const char* name, const char* shape, const char* workmanship, unsigned flags,
                        double opacity, double aspectRatio, DesignCraftGroup group, const QString& url) {
    DesignTypeRow r;
    r.designName = QString::fromUtf8(name);
    r.shape = QString::fromUtf8(shape);
    r.workmanship = QString::fromUtf8(workmanship);
    r.isWhiteInk = flags & kWhiteInk;
    r.isMustWhite = flags & kMustWhite;
    r.isEdge = flags & kEdge;
    r.isBase = flags & kBase;
    r.isMatt = flags & kMatt;
    r.isKnifeLine = flags & kKnifeLine;
    r.isBackground = flags & kBackground;
    r.isEditStep = flags & kEditStep;
    r.isFilmCovering = flags & kFilmCovering;
    r.isFlashBottom = flags & kFlashBottom;
    r.opacity = opacity;
    r.aspectRatio = aspectRatio;
    r.craftGroup = group;
    r.designUrl = url;
    return r;
}

QHash<QString, DesignTypeRow> buildDesignTypeTable() {
    const QString general = kDesignGeneralRoute;
    const unsigned flash = kWhiteInk | kMustWhite | kFlashBottom;
    const unsigned acrylic = kEdge | kWhiteInk | kMustWhite | kBase | kFlashBottom;
    const unsigned film = kBase | kFilmCovering;
    const unsigned mattFilm = kBase | kMatt | kFilmCovering;
    QHash<QString, DesignTypeRow> t;
    const auto add = [&t](int code, DesignTypeRow row) { t.insert(QString::number(code), std::move(row)); };
    add(0, designRow("双闪吧唧", "圆形双闪吧唧", "0", flash, 0.7, 1, G::BadgeFlash, general));
    add(1, designRow("亚克力色纸", "正方形亚克力色纸", "0", acrylic, 0.7, 1, G::AcrylicFlash, general));
    add(2, designRow("亚克力色纸", "矩形2_3亚克力色纸", "0", acrylic, 0.7, 0.668, G::AcrylicFlash, general));
    add(3, designRow("亚克力色纸", "矩形5_7亚克力色纸", "0", acrylic, 0.7, 0.716, G::AcrylicFlash, general));
    add(4, designRow("覆膜吧唧", "圆形覆膜吧唧", "1", film, 0.7, 1, G::BadgeFilmCover, general));
    add(5, designRow("覆膜小卡", "正方形覆膜小卡", "1", mattFilm, 0, 1, G::PaperFilmCover, general));
    add(6, designRow("覆膜拍立得", "3寸拍立得", "1", mattFilm, 0, 0.732, G::PaperFilmCover, general));
    add(7, designRow("覆膜明信片", "矩形2_3明信片", "1", mattFilm, 0, 1.4792899408284024, G::PaperFilmCover,
                     general));
    add(8, designRow("覆膜小卡", "正方形覆膜小卡", "1", film, 0, 1, G::PaperFilmCover, general));
    add(9, designRow("便利贴", "正方形便利贴", "2", kBase, 0, 1, G::Plain, general));
    add(10, designRow("爱心覆膜吧唧", "爱心覆膜吧唧", "1", film, 0, 1, G::BadgeFilmCover, general));
    add(11, designRow("爱心双闪吧唧", "爱心双闪吧唧", "0", flash, 0.7, 1, G::BadgeFlash, general));
    add(12, designRow("椭圆覆膜吧唧", "椭圆覆膜吧唧", "1", film, 0, 0.816, G::BadgeFilmCover, general));
    add(13, designRow("亚克力邮票", "彩窗亚克力邮票", "2", kWhiteInk, 0.4, 1, G::Plain, general));
    add(14, designRow("亚克力邮票", "镭射亚克力邮票", "2", kBase, 0, 1, G::Plain, general));
    add(15, designRow("贴纸", "A6贴纸", "1", kBase | kKnifeLine | kBackground | kEditStep | kFilmCovering, 0,
                      0.72, G::StickerFilmCover, general));
    add(16, designRow("pet透卡", "54_85pet透卡", "2", 0, 0, 0.652, G::Plain, general));
    add(17, designRow("pet透卡", "50_150pet透卡", "2", 0, 0, 0.35, G::Plain, general));
    add(18, designRow("pet透卡", "100_150pet透卡", "2", 0, 0, 0.676, G::Plain, general));
    add(19, designRow("贴纸", "90_54不干胶", "1", film, 0, 0.616, G::StickerFilmCover, general));
    add(20, designRow("贴纸", "30_40不干胶", "1", film, 0, 0.772, G::StickerFilmCover, general));
    add(21, designRow("贴纸", "50_50不干胶", "1", film, 0, 1, G::StickerFilmCover, general));
    add(22, designRow("贴纸", "圆形3不干胶", "1", film, 0, 1, G::StickerFilmCover, general));
    add(23, designRow("贴纸", "圆形4不干胶", "1", film, 0, 1, G::StickerFilmCover, general));
    add(24, designRow("贴纸", "圆形5不干胶", "1", film, 0, 1, G::StickerFilmCover, general));
    add(25, designRow("色纸", "140_100色纸", "1", kEdge | mattFilm, 0, 1.366120218579235, G::PaperFilmCover,
                      general));
    add(26, designRow("色纸", "210_140色纸", "1", kEdge | mattFilm, 0, 1.466275659824047, G::PaperFilmCover,
                      general));
    // The outline products (keychain, standee) take the default settings and their own tool.
    add(27, designRow("", "", "1", 0, 0, 1, G::Plain, kDesignOutlineRoute));
    add(28, designRow("", "", "1", 0, 0, 1, G::Plain, kDesignOutlineRoute));
    return t;
}

std::optional<QVariantMap>& pendingDesignSlot() {
    static std::optional<QVariantMap> slot;
    return slot;
}

} // namespace

const DesignTypeRow& designTypeRow(const QString& code) {
    static const QHash<QString, DesignTypeRow> table = buildDesignTypeTable();
    static const DesignTypeRow fallback;
    const auto it = table.constFind(code);
    return it == table.cend() ? fallback : *it;
}

const QStringList& designArgumentKeys() {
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

QString factoryCheckoutTag(const QString& productId, const QString& timeTag) {
    return QStringLiteral("FactoryCheckoutLogic") + productId + QLatin1Char('_') + timeTag;
}

QString checkoutTagOf(const QVariantMap& designArguments) {
    return designArguments.value(kCheckoutTagKey).toString();
}

void setPendingDesignArguments(std::optional<QVariantMap> arguments) {
    pendingDesignSlot() = std::move(arguments);
}

const std::optional<QVariantMap>& pendingDesignArguments() {
    return pendingDesignSlot();
}

std::optional<QVariantMap> takePendingDesignArguments() {
    return std::exchange(pendingDesignSlot(), std::nullopt);
}

} // namespace kavri
