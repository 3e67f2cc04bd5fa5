#pragma once
// The program's one set of line icons, drawn as paths so they stay sharp at every scale and take
// any colour. A new icon joins the group whose drawing it shares.
#include <QColor>
#include <QRectF>

class QPainter;

namespace kavri {

// clang-format off
enum class LineIcon {
    // The pages' icons: a 24-unit grid scaled to the box's square, never thinner than 1.2 px.
    chevron, up, down, close, more, menu, comment, heart, heartFilled, star, starFilled, eye, eyeClosed,
    gift, ask, pencil, tag, folder,
    // The shell's icons, and the back arrow everyone shares: a 24-unit grid, filled (the selected
    // form) or outlined, each drawn once per colour and size and blitted afterwards.
    back, home, market, chat, contacts, person, article, plus, minimize, maximize, restore, windowClose,
    refresh, openInWindow,
    // The feed cards' small counters and badges, drawn to the card's own box (which need not be
    // square: the locked-content pages and the voice wave are wide).
    cardEye, cardEyeClosed, cardComment, cardMore, play, arrow, pin, onlyMe, lockImage, lockText, wave,
};
// clang-format on

// Draws `icon` in `box` (centred in its square for the grid icons) in `color`; `filled` picks the
// selected form of the shell's icons.
void paintIcon(QPainter& p, LineIcon icon, const QRectF& box, const QColor& color, bool filled = false);

} // namespace kavri
