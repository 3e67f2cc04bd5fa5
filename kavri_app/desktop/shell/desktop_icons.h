#pragma once
// The shell's line icons, drawn as paths so they stay sharp at every scale and take any colour.
#include <QColor>
#include <QRectF>

class QPainter;

namespace kavri {

enum class DesktopIcon {
    home,
    market,
    chat,
    contacts,
    person,
    article,
    plus,
    minimize,
    maximize,
    restore,
    close,
    back,
    refresh,
    openInWindow,
};

// Draws `icon` centred in `box`, filled (the selected form) or outlined.
void paintDesktopIcon(QPainter& p, DesktopIcon icon, const QRectF& box, const QColor& color,
                      bool filled = false);

} // namespace kavri
