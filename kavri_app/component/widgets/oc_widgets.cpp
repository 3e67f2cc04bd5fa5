/*
 * Styles the rounded buttons, marks a chosen card and offers a choice between two flags. Button
 * looks come from a style sheet that restyle writes in full, so an existing button can change
 * colour or fill later. The frame keeps one bool, which drives both the border it paints and the
 * visibility of a badge stacked over the card. The flag choice holds a string, and its drawing and
 * hit testing share optionRect, so what is seen and what reacts stay aligned.
 */
#include "kavri_app/component/widgets/oc_widgets.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/theme/oc_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavri::oc_widgets {

QPushButton* button(const QString& text, const QColor& colour, bool filled, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(oc_style::buttonHeight);
    restyle(b, colour, filled);
    return b;
}

// Colours are written with their alpha. Filled puts onAccent text on the colour; outlined puts
// text in the colour on a transparent ground. The border is there in both, so switching does not
// change the button's size.
void restyle(QPushButton* b, const QColor& colour, bool filled) {
    const QString c = colour.name(QColor::HexArgb);
    const QString text = filled ? oc_style::onAccent.name(QColor::HexArgb) : c;
    const QString ground = filled ? c : QStringLiteral("transparent");
    b->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:22px;"
                       "font-size:%4px;padding:0 16px;}")
            .arg(ground, text, c)
            .arg(oc_style::bodyFontSize));
}

namespace {
// The badge lies over the card, so it is a child painted after it.
class PickBadge final : public QWidget {
public:
    explicit PickBadge(QWidget* parent) : QWidget(parent) {
        setFixedSize(18, 18);
        // A click on the badge goes to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::accent);
        p.drawEllipse(QRectF(rect()));
        p.setPen(QPen(oc_style::onAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 9.5), QPointF(8, 12.5), QPointF(13.5, 6)}));
    }
};
} // namespace

// The 1 px margin keeps the card off the frame line, which this widget paints beneath its
// children. The badge stays out of the layout, so resizeEvent has to place it.
PickFrame::PickFrame(QWidget* card, QWidget* parent) : QWidget(parent), _card(card) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(card);
    _badge = new PickBadge(this);
    _badge->hide();
}

void PickFrame::resizeEvent(QResizeEvent*) {
    // At a width of 200 the badge starts at 200 - 18 - 6 = 176, 6 px short of the right edge.
    _badge->move(width() - _badge->width() - 6, 6);
    _badge->raise();
}

void PickFrame::setPicked(bool picked) {
    if (_picked == picked)
        return;
    _picked = picked;
    _badge->setVisible(picked);
    _badge->raise();
    update();
}

void PickFrame::paintEvent(QPaintEvent*) {
    if (!_picked)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(oc_style::accent, 1));
    p.setBrush(Qt::NoBrush);
    // The half pixel inset centres the 1 px pen inside the widget, so no side of the line is cut
    // off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

HideChoice::HideChoice(const QString& flag, QWidget* parent) : QWidget(parent), _flag(flag) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
}

void HideChoice::setFlag(const QString& flag) {
    _flag = flag;
    update();
}

QRect HideChoice::optionRect(int i) const {
    // The options cover x 0 to 88 and 96 to 184; a release in the 8 px between them changes
    // nothing.
    return QRect(i * 96, 0, 88, height());
}

QSize HideChoice::sizeHint() const {
    return {200, 32};
}

void paintChoiceMark(QPainter& p, const QRectF& box, bool on) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(on ? oc_style::accent : controls::ringGrey, 1.2));
    p.setBrush(Qt::NoBrush);
    // The inset is half the pen's 1.2 width, which keeps the whole ring inside the box.
    p.drawEllipse(box.adjusted(0.6, 0.6, -0.6, -0.6));
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::accent);
        const QPointF c = box.center();
        p.drawEllipse(QRectF(c.x() - 5, c.y() - 5, 10, 10));
    }
    p.restore();
}

void HideChoice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(pixelFont(oc_style::bodyFontSize));
    const QString labels[] = {QStringLiteral("公开"), QStringLiteral("保密")};
    for (int i = 0; i < 2; ++i) {
        const QRect box = optionRect(i);
        // A flag other than "0" or "1" leaves both rings empty.
        const bool on = _flag == (i == 0 ? QLatin1String("0") : QLatin1String("1"));
        paintChoiceMark(p, QRectF(box.left(), box.center().y() - 8, 16, 16), on);
        p.setPen(oc_style::ink());
        p.drawText(box.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
    }
}

void HideChoice::mouseReleaseEvent(QMouseEvent* e) {
    for (int i = 0; i < 2; ++i)
        if (optionRect(i).contains(e->position().toPoint()))
            setFlag(i == 0 ? QStringLiteral("0") : QStringLiteral("1"));
}

} // namespace kavri::oc_widgets
