#pragma once
// A line icon drawn as a widget of its own, for rows and buttons that place it in a layout.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/theme/theme_carry.h"

#include <QColor>
#include <QWidget>

namespace kavri {

// A drawn icon, in the colour it is given (the text colour when none).
class GlyphIcon final : public QWidget, public ThemeCarried {
public:
    void carryTheme(const ThemeCarry& carry) override { _color = carry.text(_color); }
    GlyphIcon(LineIcon glyph, int size, QWidget* parent = nullptr);
    void setGlyph(LineIcon g);
    void setColor(const QColor& c);
    LineIcon glyph() const { return _glyph; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LineIcon _glyph;
    QColor _color;
};

} // namespace kavri
