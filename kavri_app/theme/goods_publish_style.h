#pragma once
// Sizes and colours of the goods publishing pages: the type choice, the goods form, the options and
// SKU sheet and the price dialog. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/form_style.h"

#include <QColor>

namespace kavri::goods_publish_style {

using form_style::accent;
using form_style::bodyFontSize;
using form_style::buttonHeight;
using form_style::inset;
using form_style::onAccent;
using form_style::smallFontSize;
using form_style::titleFontSize;

inline constexpr int cardRadius = 10;
inline constexpr int tile = 80;     // a detail picture
inline constexpr int typeTile = 46; // a choice tile of the type page
inline constexpr int bigPrice = 26; // the price row's amount
inline constexpr int sheetRadius = 14;

inline const QColor paleAccent{QRgb(0xFFFFEEF0)};  // a chosen tile or tag
inline const QColor fadedAccent{QRgb(0xFFFFB3BE)}; // "下一步" before a choice, "发布" before it may go
inline const QColor amber{QRgb(0xFFFF9500)};       // list price and income
inline const QColor paleAmber{QRgb(0xFFFFF4E5)};   // the income badge's ground
inline const QColor greyButton{QRgb(0xFFCCCCCC)};  // "存草稿" while there is nothing to keep
inline const QColor dashed{QRgb(0xFFC4C4C4)};
inline const QColor keyFill{QRgb(0xFFFFFFFF)};
inline const QColor keypadGround{QRgb(0xFFF2F3F5)};

inline QColor page() {
    return controls::pageBackground();
}
inline QColor card() {
    return controls::sheetBackground();
}
inline QColor panel() {
    return controls::containerBackground();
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

} // namespace kavri::goods_publish_style
