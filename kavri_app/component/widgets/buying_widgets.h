#pragma once
// The small controls the buying pages share: a filled card, a chip, a quantity stepper and a
// tappable row. Colours come from buying_style; each control is a button, so keys and tests
// press it like any other.
#include "kavri_app/utils/money.h"
#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri::buying {

// A rounded card in the page's card colour with a vertical layout inside.
class Card final : public QWidget {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return _column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* _column;
};

enum class ChipLook { idle, chosen, disabled };

class Chip final : public QAbstractButton {
    Q_OBJECT
public:
    Chip(const QString& text, ChipLook look, QWidget* parent = nullptr);
    ChipLook look() const { return _look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChipLook _look;
};

struct StepperLook {
    bool minusActive = true;
    bool plusActive = true;
    QColor quantityColor;
};

// "−", the quantity, "+": minus, the value and plus are buttons named "quantityMinus",
// "quantityValue" and "quantityPlus".
class QuantityStepper final : public QWidget {
    Q_OBJECT
public:
    QuantityStepper(const QString& quantity, StepperLook look, QWidget* parent = nullptr);
    QPushButton* minus() const { return _minus; }
    QPushButton* value() const { return _value; }
    QPushButton* plus() const { return _plus; }

private:
    QPushButton* _minus;
    QPushButton* _value;
    QPushButton* _plus;
};

// A row that runs `onTap` when pressed; its children lie in a horizontal layout.
class TapRow final : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapRow(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "￥" with the yuan part large and ".fen" smaller, bold, in the price colour; `after` alone for
// a price that is no amount.
QLabel* priceLabel(const std::optional<money::SplitParts>& price, int yuanSize, int fenSize,
                   QWidget* parent = nullptr, const QString& after = {});

// The text cut to `length` characters: a longer one shows its first length - 1 and "...".
QString truncated(const QString& text, int length);

} // namespace kavri::buying
