/*
 * Provides the small widgets the post pages are put together from, coloured through palettes
 * rather than style sheets. A colour is stored as a value, so callers have to set it again when
 * the theme changes.
 */
#include "kavri_app/pages/home/dynamic/post_widgets.h"

#include "kavri_app/theme/post_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace kavri::posts {

CountButton::CountButton(LineIcon glyph, std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(3);
    _icon = new GlyphIcon(glyph, 20, this);
    _count = label(QString(), cards::TextRole::counter, post_style::muted(), this);
    _count->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_icon);
    row->addWidget(_count);
}

// Updates the existing icon and label in place. A hidden count also leaves the layout, so the icon
// then stands alone.
void CountButton::set(LineIcon glyph, const QString& count, bool countShown) {
    _icon->setGlyph(glyph);
    _count->setText(count);
    _count->setVisible(countShown);
}

QLabel* label(const QString& text, cards::TextRole role, const QColor& color, QWidget* parent, bool bold) {
    auto* l = new QLabel(text, parent);
    QFont f = cards::roleFont(role);
    // The flag can only add weight: false keeps whatever weight the role's font already has.
    if (bold)
        f.setBold(true);
    l->setFont(f);
    setLabelColor(l, color);
    return l;
}

QWidget* filled(QWidget* w, const QColor& color) {
    // Without this the palette's window colour would be stored but not painted for a plain child
    // widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    return w;
}

void setLabelColor(QLabel* l, const QColor& color) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
}

} // namespace kavri::posts
