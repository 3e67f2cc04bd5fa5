#pragma once
// The merchandise factory's pages: their fixed red header, the chip and price reds, and the
// two-colour gradients of the home's category tiles. Neutral colours follow the theme.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::factory_style {

inline const QColor red{brand::red};           // the header and the "查看更多" link
inline const QColor chipOn{QRgb(0xFFFF6162)};  // the chosen subcategory chip
inline const QColor chipOff{QRgb(0xFFF8F8F8)}; // the other chips
inline const QColor white{QRgb(0xFFFFFFFF)};
inline const QColor hint{QRgb(0xFF9A9A9A)};
inline const QColor priceRed{QRgb(0xFFFF3B30)};
inline const QColor tabBar{brand::red};
inline const QColor hairline{QRgb(0xFFEDEDED)};
inline const QColor onChip{QRgb(0xFFFFFFFF)};
inline const QColor chipInk{QRgb(0xFF333333)};
// The checkout sheet: its pay button, the design button, a chosen chip's frame and the channel mark.
inline const QColor payOrange{QRgb(0xFFFF8A1F)};
inline const QColor payIdle{QRgb(0xFFC8C8C8)};
inline const QColor designInk{QRgb(0xFFFF8A1F)};
inline const QColor chipChosenFill{QRgb(0xFFFFF3E8)};
inline const QColor stepperIdle{QRgb(0xFFCCCCCC)};

inline constexpr int headerHeight = 44;
inline constexpr int searchBoxHeight = 26;
inline constexpr int backButtonSize = 26;

// A category tile's look on the factory home.
struct CategoryLook {
    const char* key;
    const char* shownName;
    const char* image;
    QRgb top;
    QRgb bottom;
};

// The eight tiles by the name the server lists; "更多" stands for every other name.
inline constexpr CategoryLook categoryLooks[] = {
    {"亚克力制品", "亚克力制品", "assets/images/factory_category_acrylic.png", 0xFFFF82A9, 0xFFFFBCC6},
    {"吧唧徽章", "吧唧制品", "assets/images/factory_category_badge.png", 0xFFFCD353, 0xFFFEEAAE},
    {"纸制品", "纸制品", "assets/images/factory_category_paper.png", 0xFFFF8800, 0xFFFFD387},
    {"贴纸", "贴纸", "assets/images/factory_category_stickers.png", 0xFFCDE11B, 0xFFD7EF00},
    {"pvc制品", "pvc制品", "assets/images/factory_category_pvc.png", 0xFF6AC3FF, 0xFFB1F4FF},
    {"纺织品", "纺织品", "assets/images/factory_category_textile.png", 0xFFA4FEFE, 0xFFCEFFEE},
    {"PU皮革品", "PU皮革品", "assets/images/factory_category_leather.png", 0xFFFF896A, 0xFFFFC48A},
    {"更多", "更多", "assets/images/factory_category_more.png", 0xFFFDC453, 0xFFFFE18E},
};

inline QColor page() {
    return controls::pageBackground();
}
inline QColor card() {
    return controls::containerBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor muted() {
    return controls::textSecondary();
}

} // namespace kavri::factory_style
