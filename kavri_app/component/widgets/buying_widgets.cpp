/*
 * Draws and assembles the controls of the buying pages: a card, an option chip, a quantity
 * stepper, a tappable row and a rich-text price. The look is passed in at construction and decides
 * colours, cursor and whether a press is taken. The controls hold no quantity or choice logic:
 * callers connect to the buttons and supply the text to show. Painting reads buying_style colours
 * anew each time, while the stepper and the price label fix theirs when built.
 */
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/theme/buying_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::buying {

namespace bst = buying_style;

Card::Card(QWidget* parent) : QWidget(parent) {
    // The column belongs to the card through Qt's parent link; callers add their content to it
    // through column().
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(bst::cardInset, bst::cardInset, bst::cardInset, bst::cardInset);
    _column->setSpacing(10);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(bst::card());
    p.drawRoundedRect(QRectF(rect()), bst::cardRadius, bst::cardRadius);
}

Chip::Chip(const QString& text, ChipLook look, QWidget* parent) : QAbstractButton(parent), _look(look) {
    setText(text);
    setFont(pixelFont(13));
    setCursor(look == ChipLook::disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // A sold-out option cannot be chosen, so it takes no press at all.
    setEnabled(look != ChipLook::disabled);
    setObjectName(QStringLiteral("chip"));
}

QSize Chip::sizeHint() const {
    // The 24 extra pixels exceed the 20 that paintEvent takes off as side insets, so a chip at its
    // hinted width has 4 pixels to spare and its text is not elided.
    return {fontMetrics().horizontalAdvance(text()) + 24, 30};
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the centre of a 1 px outline on a pixel row and keeps the
    // whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The idle look keeps this ink; the other two replace it along with their fill.
    QColor ink = bst::ink();
    switch (_look) {
    case ChipLook::chosen:
        p.setPen(QPen(bst::chipChosenText, 1));
        p.setBrush(bst::chipChosenFill);
        ink = bst::chipChosenText;
        break;
    case ChipLook::idle:
        p.setPen(QPen(bst::ink(), 0.6));
        p.setBrush(Qt::NoBrush);
        break;
    case ChipLook::disabled:
        p.setPen(Qt::NoPen);
        p.setBrush(bst::chipIdleFill());
        ink = bst::muted();
        break;
    }
    p.drawRoundedRect(box, 4, 4);
    p.setPen(ink);
    p.setFont(font());
    // A chip narrowed to its row keeps its text inside its frame.
    const QRect inner = rect().adjusted(10, 0, -10, 0);
    emoji::drawText(p, inner, Qt::AlignCenter,
                    emoji::elidedText(fontMetrics(), font(), text(), Qt::ElideRight, inner.width()));
}

namespace {

QPushButton* stepperButton(const QString& text, const QString& name, const QColor& color, bool active,
                           QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFlat(true);
    // The object name also picks the shape: the value is 44 wide to hold several digits with a 14
    // px font, the two signs are 26 square with an 18 px font.
    b->setFixedSize(name == QLatin1String("quantityValue") ? QSize(44, 26) : QSize(26, 26));
    b->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // At its bound a step would change nothing: the button says so by taking no press.
    b->setEnabled(active);
    b->setFont(pixelFont(name == QLatin1String("quantityValue") ? 14 : 18, true));
    b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                             color.name() + QStringLiteral(";}")));
    return b;
}

} // namespace

QuantityStepper::QuantityStepper(const QString& quantity, StepperLook look, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // A sign at its bound gets the idle colour as well as being disabled, so the look and the
    // behaviour come from the same flag.
    _minus = stepperButton(QStringLiteral("−"), QStringLiteral("quantityMinus"),
                           look.minusActive ? bst::ink() : bst::stepperIdle, look.minusActive, this);
    _value =
        stepperButton(quantity, QStringLiteral("quantityValue"), look.quantityColor, look.valueActive, this);
    _plus = stepperButton(QStringLiteral("+"), QStringLiteral("quantityPlus"),
                          look.plusActive ? bst::ink() : bst::stepperIdle, look.plusActive, this);
    row->addWidget(_minus);
    row->addWidget(_value);
    row->addWidget(_plus);
}

TapRow::TapRow(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
}

QSize TapRow::sizeHint() const {
    // Both size hints read the layout installed by the constructor, so the row must keep one; its
    // size then follows its children.
    return layout()->sizeHint();
}

QSize TapRow::minimumSizeHint() const {
    return layout()->minimumSize();
}

// QAbstractButton leaves paintEvent pure virtual, so a body is required. It stays empty because
// the children paint themselves.
void TapRow::paintEvent(QPaintEvent*) {}

QLabel* priceLabel(const std::optional<money::SplitParts>& price, int yuanSize, int fenSize, QWidget* parent,
                   const QString& after) {
    // With yuan "12" and fen "50" the label reads ￥12.50, where "12" has yuanSize and the sign and
    // ".50" have fenSize. The parts and the trailing text are escaped because the label reads its
    // text as HTML. With neither a price nor a trailing text the label is empty.
    const QString colour = bst::price.name();
    QString html;
    if (price)
        html = QString(QStringLiteral("<span style=\"color:") + colour +
                       QStringLiteral(";font-weight:bold;\">") + QStringLiteral("<span style=\"font-size:") +
                       QString::number(fenSize) + QStringLiteral("px;\">￥</span><span style=\"font-size:") +
                       QString::number(yuanSize) + QStringLiteral("px;\">") +
                       price->yuanPart.toHtmlEscaped() + QStringLiteral("</span><span style=\"font-size:") +
                       QString::number(fenSize) + QStringLiteral("px;\">.") + price->fenPart.toHtmlEscaped() +
                       QStringLiteral("</span></span>"));
    if (!after.isEmpty())
        html += QString(QStringLiteral("<span style=\"font-size:10px;color:") + bst::secondary().name() +
                        QStringLiteral(";\">") + after.toHtmlEscaped() + QStringLiteral("</span>"));
    auto* label = new Label(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    return label;
}

QString truncated(const QString& text, int length) {
    if (text.size() <= length)
        return text;
    // The dots come on top of the kept text: with length 5, "abcdefg" becomes "abcd...", while
    // "abcde" is returned unchanged.
    return QString(text.left(length - 1) + QStringLiteral("..."));
}

} // namespace kavri::buying

#include "moc_buying_widgets.cpp"
