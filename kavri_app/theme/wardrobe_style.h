#pragma once
// Sizes and colours of the member's wardrobe pages (my dress-up, owned items, job titles,
// stickers, emoji packs, collections, prop cards and their records), by name. Neutral colours
// follow the theme at paint time; the collection pages keep their own dark look in both modes.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::wardrobe_style {

inline constexpr int saveBarHeight = 83;
inline constexpr int saveButtonWidth = 304;
inline constexpr int saveButtonHeight = 36;
inline constexpr int cardRadius = 12;
inline constexpr int sideInset = 16;

inline const QColor red{brand::red};
inline const QColor onRed{QRgb(0xFFFFFFFF)};
inline const QColor grey{QRgb(0xFF6E7580)};    // unchosen titles, sticker names, the carousel panel
inline const QColor dimGrey{QRgb(0xFF9A9A9A)}; // "已添加", a grey "领取"
inline const QColor collectionNight{QRgb(0xFF0F1826)};
inline const QColor collectionInk{QRgb(0xFFFFFFFF)};
inline const QColor collectionBand{QColor::fromRgba(0x80000000)};
inline const QColor swatchLight{brand::deepRed};   // "原版色"
inline const QColor swatchDark{QRgb(0xFF000000)};  // "深夜色"
inline const QColor swatchWhite{QRgb(0xFFFFFFFF)}; // "纯白"
inline const QColor nicknameDefault{QRgb(0xFF818181)};
inline const QColor nicknameRed{QRgb(0xFFFF5555)};
inline const QColor removeMark{QColor::fromRgba(0x80000000)};

inline QColor page() {
    return controls::containerBackground();
}
inline QColor card() {
    return controls::pageBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor secondary() {
    return controls::textSecondary();
}
inline QColor muted() {
    return controls::textMuted();
}
inline QColor line() {
    return controls::containerBackground();
}
inline QColor chip() {
    return controls::chipFill();
}

} // namespace kavri::wardrobe_style
