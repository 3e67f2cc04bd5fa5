// The mall's check mark (declared with the own cards, which carry it).
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"

#include "kavri_app/theme/dress_style.h"

#include <QPainter>
#include <QPainterPath>

namespace kavri {

GeneralCheckIcon::GeneralCheckIcon(bool on, QWidget* parent) : QWidget(parent), _on(on) {
    setFixedSize(16, 16);
    // Clicks go through to the widget underneath, so the mark never takes a tap from its card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GeneralCheckIcon::setOn(bool on) {
    _on = on;
    update();
}

void GeneralCheckIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dress_style::onRed, 1));
    p.setBrush(_on ? dress_style::red : dress_style::checkOff);
    // The half-pixel inset keeps the 1-wide outline inside the 16 by 16 widget, since a pen is
    // centred on its path: the stroke runs from 0 to 16.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    if (!_on)
        return;
    QPainterPath tick;
    tick.moveTo(4.2, 8.2);
    tick.lineTo(7, 10.8);
    tick.lineTo(11.8, 5.4);
    p.setPen(QPen(dress_style::onRed, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace kavri
