#pragma once
// The brand's two reds, written once: every red of the brand's own in buttons, selections,
// chips, badges and marks is one of these, so the brand changes here and nowhere else.
#include <QRgb>

namespace kavri::brand {

inline constexpr QRgb red = 0xFFE6595A;     // buttons, selected chips and tabs, labels, indicators
inline constexpr QRgb deepRed = 0xFFDA5556; // the primary: spinners, badges, the cursor, radio and pin marks

} // namespace kavri::brand
