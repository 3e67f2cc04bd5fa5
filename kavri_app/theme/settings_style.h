#pragma once
// Sizes and colours of the settings pages (the index, about, account, password, storage,
// addresses, automatic replies, binding, real name, identity labels and privacy), by name.
// Neutral colours follow the theme at paint time; the fixed ones are the same in both modes.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::settings_style {

inline constexpr int rowHeight = 52;
inline constexpr int inset = 16;
inline constexpr int cardRadius = 10;
inline constexpr int groupGap = 10;
inline constexpr int bottomBarHeight = 49;
inline constexpr int labelSize = 14;

inline const QColor primary{brand::deepRed}; // "修改", links, the primary buttons, ticks
inline const QColor accent{brand::red};      // switches, pills, the storage gradient's start
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor chevron{QRgb(0xFF949494)};
inline const QColor hint{QRgb(0xFF949494)}; // notes under forms
inline const QColor versionText{QRgb(0xFF9A9A9A)};
inline const QColor valueText{QRgb(0xFF707070)}; // bound values, the code hint
inline const QColor border{QRgb(0xFFE4E4E4)};
inline const QColor codeReady{QRgb(0xFFEF941D)};
inline const QColor codeWaiting{QRgb(0xFFCECECE)};
inline const QColor danger{QRgb(0xFFFF4444)}; // "清除缓存", "删除"
inline const QColor storageNote{QRgb(0xFF6E7580)};
inline const QColor storageOutline{QRgb(0xFFA9AFB8)};
inline const QColor storageGradientEnd{QRgb(0xFFFF7D7D)};
inline const QColor quietText{QRgb(0xFFA9AFB8)}; // counts, "暂无聊天记录", the freed space
inline const QColor band{QRgb(0xFFF8F8F8)};      // the sheet's band, the chat bar, the real-name box
inline const QColor link{QRgb(0xFF0091FF)};
inline const QColor switchOff{QRgb(0xFFEBEBEB)};
inline const QColor passGreen{QRgb(0xFF37D165)};
inline const QColor submitBlue{QRgb(0xFF009FE8)};
inline const QColor submitGrey{QRgb(0xFFC9CED6)};
inline const QColor replyBox{QRgb(0xFFF8F8F8)};
inline const QColor price{QRgb(0xFFFF4143)};
inline const QColor sectionGrey{QRgb(0xFF9A9A9A)};

// The fixed light palette of the address pages opened from the factory.
inline const QColor factoryPage{QRgb(0xFFF5F6FA)};
inline const QColor factoryCard{QRgb(0xFFFFFFFF)};
inline const QColor factoryInk{QRgb(0xFF000000)};
inline const QColor factoryHint{QRgb(0xFF9A9A9A)};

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
inline QColor highlight() {
    return controls::chipFill();
}

} // namespace kavri::settings_style
