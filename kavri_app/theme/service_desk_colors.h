#pragma once
// The colours of the self-service desk of the message centre, by name.
#include "kavri_app/theme/chat_colors.h"

namespace kavri::service_desk_colors {

// Behind the question bank's category buttons.
inline QColor bankPanel() {
    return controls::isDark() ? QColor(QRgb(0xFF3A2A2D)) : QColor(QRgb(0xFFFDEEEF));
}
// The white box that lists the questions.
inline QColor bankList() {
    return controls::isDark() ? ThemeConfig::darkSecondaryContainer : QColor(QRgb(0xFFFFFFFF));
}
inline const QColor timeLine{QRgb(0xFF9E9FA3)};
inline const QColor divider{QRgb(0xFFEBEDF0)};

} // namespace kavri::service_desk_colors
