#pragma once
// The colours of the chat page and the message centre, by name. Themed ones follow the
// current theme when painted; the others are the same in both modes.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

namespace kavri::chat_colors {

// Bubbles, notice cards and rows of the lists.
inline QColor surface() {
    return controls::isDark() ? ThemeConfig::darkSecondaryContainer : ThemeConfig::lightContainer;
}
// Behind the messages, and the thin rules inside notice cards.
inline QColor page() {
    return controls::containerBackground();
}
inline QColor text() {
    return controls::textPrimary();
}
inline QColor secondaryText() {
    return controls::textSecondary();
}
// The bottom panel behind the emoji and tool panels.
inline QColor panel() {
    return controls::isDark() ? ThemeConfig::darkSecondaryContainer : QColor(QRgb(0xFFF5F5F5));
}
// The selected emoji set tab and the input field's box.
inline QColor bar() {
    return controls::pageBackground();
}
inline QColor tabIdle() {
    return controls::chipFill();
}
// A pinned conversation.
inline QColor pinnedRow() {
    return controls::isDark() ? ThemeConfig::darkSecondary : QColor(QRgb(0xFFF7F8FC));
}

inline const QColor accent{brand::deepRed}; // send button, banners, cursor, links of cards
inline const QColor bindRed{brand::red};    // secure-binding buttons and foot band
inline const QColor onlineGreen{QRgb(0xFF47DA6A)};
inline const QColor offlineGrey{QRgb(0xFF9E9FA3)};
inline const QColor greyLine{QRgb(0xFF707070)};  // recalled and system lines
inline const QColor quoteBox{QRgb(0xFFEBEDF0)};  // the quotation under a bubble
inline const QColor autoReply{QRgb(0xFF0090FF)}; // "[自动回复]"
inline const QColor priceRed{QRgb(0xFFFF4143)};
inline const QColor menuStrip{QColor::fromRgba(0xEE202124)}; // the long-press strip
inline const QColor white{QRgb(0xFFFFFFFF)};
inline const QColor banYellow{QRgb(0xFFFFD54F)};
inline const QColor banRed{QRgb(0xFFE53935)};
inline const QColor black{QRgb(0xFF000000)};
inline const QColor countLabel{QColor::fromRgba(0x80000000)};

} // namespace kavri::chat_colors
