#pragma once
// The merchandise design tools: the white working areas on a light page, the red note and cut
// marks, the green success line, the blue clear links and the stand-ins drawn where a product
// asset is missing. Neutral texts follow the theme.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::design_style {

inline const QColor canvas{QRgb(0xFFFFFFFF)};
inline const QColor stage{QRgb(0xFFF2F3F5)};
inline const QColor note{QRgb(0xFFFF3B30)};
inline const QColor success{QRgb(0xFF2BB35A)};
inline const QColor clearLink{QRgb(0xFF2F80ED)};
inline const QColor highlight{brand::red};
inline const QColor dim{QRgb(0xFF9A9A9A)};
inline const QColor buttonInk{QRgb(0xFFFFFFFF)};
inline const QColor darkButton{QRgb(0xFF1A1A1A)};
inline const QColor cutMark{QRgb(0xFFFF0000)};
inline const QColor cutMarkFaint{QColor::fromRgba(0x80FF0000)};
inline const QColor frame{QRgb(0xFF2F80ED)};
inline const QColor shadow{QColor::fromRgba(0x22000000)};
// Stand-ins of product assets.
inline const QColor bleedLine{QRgb(0xFFFF3B30)};
inline const QColor previewGround{QRgb(0xFFE9ECF2)};
inline const QColor previewPlate{QRgb(0xFFFFFFFF)};
inline const QColor topLight{QColor::fromRgba(0x40FFFFFF)};
inline const QColor edgeShadow{QColor::fromRgba(0x55000000)};
inline const QColor checkerLight{QRgb(0xFFFFFFFF)};
inline const QColor checkerDark{QRgb(0xFFE3E3E3)};

inline constexpr int bandHeight = 97;
inline constexpr int barHeight = 83;
inline constexpr int sideMargin = 16;

inline QColor page() {
    return controls::pageBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor muted() {
    return controls::textSecondary();
}

} // namespace kavri::design_style
