/*
 * Builds an icon with a number beside it inside one tap area, and the text labels that go with it.
 * The constructor creates both children once; set then only changes their content, so the pointers
 * handed out by the accessors stay the same.
 */
#include "kavri_app/component/widgets/count_button.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/theme/post_style.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kavri {

CountButton::CountButton(LineIcon glyph, std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(3);
    _icon = new GlyphIcon(glyph, 20, this);
    _count = roleLabel(QString(), cards::TextRole::counter, post_style::muted(), this);
    // Lets clicks on the number pass through to the button underneath.
    _count->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_icon);
    row->addWidget(_count);
    // A count that only shows (how many saw a post) does not look pressable.
    if (!hasTap()) {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
}

void CountButton::set(LineIcon glyph, const QString& count, bool countShown) {
    _icon->setGlyph(glyph);
    _count->setText(count);
    // A hidden count still receives its new text.
    _count->setVisible(countShown);
}

QLabel* roleLabel(const QString& text, cards::TextRole role, const QColor& color, QWidget* parent,
                  bool bold) {
    auto* l = new Label(text, parent);
    QFont f = cards::roleFont(role);
    // Bold is only ever added: false keeps whatever weight the role's font has.
    if (bold)
        f.setBold(true);
    l->setFont(f);
    setLabelColor(l, color);
    return l;
}

} // namespace kavri

#include "moc_count_button.cpp"
