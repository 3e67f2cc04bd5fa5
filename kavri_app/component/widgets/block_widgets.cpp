/*
 * Builds small themed widgets and layouts that pages assemble, plus two string helpers. Colours
 * from mine_style are read while painting or when a label or glyph is made, and mouse events pass
 * through the purely decorative pieces. The title bar and form row are composed from tapBox, rowOf
 * and textLabel, with Qt parents owning the children. retire and picture hand their work on to
 * other modules.
 */
#include "kavri_app/component/widgets/block_widgets.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/image/image_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace kavri::blocks {

Card::Card(QColor fill, QWidget* parent, int radius) : QWidget(parent), _fill(fill), _radius(radius) {}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // An invalid fill stands for the theme's card colour, which is asked for at each paint and so
    // follows a theme change.
    p.setBrush(_fill.isValid() ? _fill : mine_style::card());
    p.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

RedDot::RedDot(QWidget* parent) : QWidget(parent) {
    setFixedSize(8, 8);
    // The dot may lie over a button; its clicks go to what is beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RedDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(mine_style::redDot);
    p.drawEllipse(QRectF(rect()));
}

TapArea* tapBox(std::function<void()> onTap, QWidget* parent) {
    auto* t = new TapArea(std::move(onTap), parent);
    t->setCursor(Qt::PointingHandCursor);
    return t;
}

QVBoxLayout* columnOf(QWidget* w, int spacing, QMargins margins) {
    // Constructing the layout with w installs it there, so w must not have a layout yet.
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margins);
    l->setSpacing(spacing);
    return l;
}

QHBoxLayout* rowOf(QWidget* w, int spacing, QMargins margins) {
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(margins);
    l->setSpacing(spacing);
    return l;
}

QWidget* forwardChevron(QWidget* parent, int size) {
    auto* g = new GlyphIcon(LineIcon::chevron, size, parent);
    g->setColor(mine_style::muted());
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    return g;
}

TitleBar* titleBarWithAction(const QString& title, const QString& text, const QString& objectName,
                             std::function<void()> onTap, QWidget* parent) {
    auto* bar = new TitleBar(title, parent);
    auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
    auto* action = tapBox(std::move(onTap), bar);
    action->setObjectName(objectName);
    action->setMinimumWidth(40);
    QHBoxLayout* al = rowOf(action, 0, QMargins(6, 0, 6, 0));
    QLabel* label = textLabel(text, 15, mine_style::red, true, action);
    label->setObjectName(QStringLiteral("actionText"));
    al->addWidget(label);
    // If the bar's layout is not horizontal, the action stays a child of the bar without a place
    // in a row.
    if (row) {
        // In place of the spacing that balances the back arrow.
        delete row->takeAt(row->count() - 1);
        row->addWidget(action);
    }
    return bar;
}

QWidget* formRow(const QString& label, QWidget* field, QWidget* parent) {
    auto* r = new QWidget(parent);
    QHBoxLayout* l = rowOf(r, 12, QMargins(16, 8, 16, 8));
    QLabel* name = textLabel(label, 14, mine_style::ink(), r);
    name->setFixedWidth(44);
    l->addWidget(name, 0, Qt::AlignTop);
    field->setParent(r);
    l->addWidget(field, 1);
    return r;
}

void retire(QWidget* widget) {
    retireWidget(widget);
}

QString picture(const QString& url) {
    // An empty url is returned early, so it never reaches the address builder.
    return url.isEmpty() ? url : cards::pictureAddress(url);
}

QString keptWithin(const QString& text, int limit) {
    if (text.size() <= limit)
        return text;
    int end = limit;
    // If a surrogate pair sits at indexes 4 and 5 and the limit is 5, index 4 is its high half, so
    // the cut moves to 4 and drops the pair whole. A limit of 0 skips the check, which would
    // otherwise read index -1.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

} // namespace kavri::blocks
