#pragma once
// The tappable icon with its count that the post, artwork and activity pages put in their comment
// bars, and the labels in the card text roles they write beside it.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace kavri {

// A tappable icon with a count beside it.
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

// A label in one of the card text roles, in `color`.
QLabel* roleLabel(const QString& text, cards::TextRole role, const QColor& color, QWidget* parent = nullptr,
                  bool bold = false);

} // namespace kavri
