#pragma once
// The payment success page: a red band that turns orange towards its bottom, white text on it.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::pay_success_style {

inline const QColor top{QRgb(0xFFFF4D4F)};
inline const QColor bottom{QRgb(0xFFFF9F43)};
inline const QColor ink{QRgb(0xFFFFFFFF)};

inline QColor ground() {
    return controls::pageBackground();
}

} // namespace kavri::pay_success_style
