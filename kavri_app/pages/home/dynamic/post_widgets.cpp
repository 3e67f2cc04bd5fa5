#include "kavri_app/pages/home/dynamic/post_widgets.h"

#include "kavri_app/theme/post_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavri::posts {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TapArea::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
    e->accept();
}

void TapArea::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(e);
}

GlyphIcon::GlyphIcon(Glyph glyph, int size, QWidget* parent) : QWidget(parent), _glyph(glyph) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphIcon::setGlyph(Glyph g) {
    _glyph = g;
    update();
}

void GlyphIcon::setColor(const QColor& c) {
    _color = c;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintGlyph(p, _glyph, QRectF(rect()), _color.isValid() ? _color : post_style::ink());
}

void paintGlyph(QPainter& p, Glyph glyph, const QRectF& r, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(r.width(), r.height());
    const QPointF c = r.center();
    const qreal u = s / 24.0; // drawn on a 24-unit grid
    const auto at = [&](qreal x, qreal y) { return QPointF(c.x() + (x - 12) * u, c.y() + (y - 12) * u); };
    QPen pen(color, std::max<qreal>(1.2, 1.8 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (glyph) {
    case Glyph::back:
        path.moveTo(at(15, 5));
        path.lineTo(at(8, 12));
        path.lineTo(at(15, 19));
        break;
    case Glyph::chevron:
        path.moveTo(at(9, 6));
        path.lineTo(at(15, 12));
        path.lineTo(at(9, 18));
        break;
    case Glyph::up:
        path.moveTo(at(6, 15));
        path.lineTo(at(12, 9));
        path.lineTo(at(18, 15));
        break;
    case Glyph::down:
        path.moveTo(at(6, 9));
        path.lineTo(at(12, 15));
        path.lineTo(at(18, 9));
        break;
    case Glyph::close:
        path.moveTo(at(6, 6));
        path.lineTo(at(18, 18));
        path.moveTo(at(18, 6));
        path.lineTo(at(6, 18));
        break;
    case Glyph::more:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(at(5 + 7 * i, 12), 1.8 * u, 1.8 * u);
        return;
    case Glyph::menu:
        for (int i = 0; i < 3; ++i) {
            path.moveTo(at(5, 7 + 5 * i));
            path.lineTo(at(19, 7 + 5 * i));
        }
        break;
    case Glyph::comment:
        path.addRoundedRect(QRectF(at(4, 5), at(20, 17)), 3 * u, 3 * u);
        path.moveTo(at(9, 17));
        path.lineTo(at(8, 21));
        path.lineTo(at(13, 17));
        break;
    case Glyph::heart:
    case Glyph::heartFilled: {
        path.moveTo(at(12, 20));
        path.cubicTo(at(3, 14), at(3, 6), at(8, 5.5));
        path.cubicTo(at(10.5, 5.2), at(12, 7.5), at(12, 8));
        path.cubicTo(at(12, 7.5), at(13.5, 5.2), at(16, 5.5));
        path.cubicTo(at(21, 6), at(21, 14), at(12, 20));
        if (glyph == Glyph::heartFilled) {
            p.setPen(Qt::NoPen);
            p.setBrush(cards::accentRed);
        }
        break;
    }
    case Glyph::star:
    case Glyph::starFilled: {
        for (int i = 0; i < 10; ++i) {
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const qreal rad = (i % 2 ? 3.8 : 8.5) * u;
            const QPointF pt(c.x() + rad * std::cos(a), c.y() + 0.5 * u + rad * std::sin(a));
            i ? path.lineTo(pt) : path.moveTo(pt);
        }
        path.closeSubpath();
        if (glyph == Glyph::starFilled) {
            p.setPen(Qt::NoPen);
            p.setBrush(post_style::favouriteGold);
        }
        break;
    }
    case Glyph::eye:
    case Glyph::eyeClosed:
        path.moveTo(at(3, 12));
        path.quadTo(at(12, 3), at(21, 12));
        path.quadTo(at(12, 21), at(3, 12));
        if (glyph == Glyph::eye) {
            path.addEllipse(c, 2.6 * u, 2.6 * u);
        } else {
            path.moveTo(at(5, 19));
            path.lineTo(at(19, 5));
        }
        break;
    }
    p.drawPath(path);
}

CountButton::CountButton(Glyph glyph, std::function<void()> onTap, QWidget* parent)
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

void CountButton::set(Glyph glyph, const QString& count, bool countShown) {
    _icon->setGlyph(glyph);
    _count->setText(count);
    _count->setVisible(countShown);
}

QLabel* label(const QString& text, cards::TextRole role, const QColor& color, QWidget* parent, bool bold) {
    auto* l = new QLabel(text, parent);
    QFont f = cards::roleFont(role);
    if (bold)
        f.setBold(true);
    l->setFont(f);
    setLabelColor(l, color);
    return l;
}

QWidget* filled(QWidget* w, const QColor& color) {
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

QString countText(const std::optional<QString>& s) {
    return cards::isEmpty(s) ? QStringLiteral("0") : *s;
}

} // namespace kavri::posts
