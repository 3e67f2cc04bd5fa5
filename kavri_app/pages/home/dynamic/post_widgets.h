#pragma once
// Small pieces the post pages share: drawn icons, count buttons, labels in the card fonts.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace kavri::posts {

// A tappable icon with a count beside it (the comment bars).
class CountButton final : public TapArea {
    Q_OBJECT
public:
    CountButton(LineIcon glyph, std::function<void()> onTap, QWidget* parent = nullptr);
    void set(LineIcon glyph, const QString& count, bool countShown = true);
    GlyphIcon* icon() const { return _icon; }
    QLabel* count() const { return _count; }

private:
    GlyphIcon* _icon;
    QLabel* _count;
};

// A label in one of the card text roles and a colour by name.
QLabel* label(const QString& text, cards::TextRole role, const QColor& color, QWidget* parent = nullptr,
              bool bold = false);
void setLabelColor(QLabel* l, const QColor& color);
// Paints `w`'s background in `color` (through its palette, so children keep their own); answers `w`.
QWidget* filled(QWidget* w, const QColor& color);

// Paints `glyph` in `box`.

} // namespace kavri::posts
