/*
 * Paints one icon across a fixed square; the setters store their value and schedule the repaint
 * that reads it.
 */
#include "kavri_app/component/widgets/glyph_icon.h"

#include "kavri_app/theme/post_style.h"

#include <QPainter>

namespace kavri {

GlyphIcon::GlyphIcon(LineIcon glyph, int size, QWidget* parent) : QWidget(parent), _glyph(glyph) {
    setFixedSize(size, size);
    // Clicks pass through to the row or button underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphIcon::setGlyph(LineIcon g) {
    _glyph = g;
    update();
}

void GlyphIcon::setColor(const QColor& c) {
    _color = c;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintIcon(p, _glyph, QRectF(rect()), _color.isValid() ? _color : post_style::ink());
}

} // namespace kavri
