#pragma once
// The date-and-time wheels: up to six side by side, as a mode chooses. No title, buttons or frame
// of its own; a host sheet places it, adds its confirm and learns the value from the change
// callback.
#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/theme/theme_carry.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <array>

namespace kavri {

// One wheel: rows of numbers, the centre row chosen. Turned with the mouse wheel, a drag, a click
// on a row or the up and down keys.
class PickerWheelView final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override {
        _selected = carry.text(_selected);
        _other = carry.text(_other);
    }
    PickerWheelView(QString unit, QColor selected, QColor other, QWidget* parent = nullptr);
    // Replaces the rows and jumps to `index` without reporting it.
    void setRows(const QList<int>& rows, int index);
    const QList<int>& rows() const { return _rows; }
    int index() const { return _index; }
    QString rowText(int value) const;
    // Rows that are texts: each row's value is its position in `labels`.
    void setLabels(QStringList labels) { _labels = std::move(labels); }
    // Turns to a row as the user would, reporting it when it changed.
    void turnTo(int index);
    // The font size for a row text; fullWidth when all six wheels share the width.
    static int fontSizeFor(const QString& text, bool allSix);
    void setAllSix(bool allSix) { _allSix = allSix; }

    static constexpr int rowHeight = 40;
    static constexpr int height = 220;

Q_SIGNALS:
    void centreChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString _unit;
    QStringList _labels;
    QColor _selected;
    QColor _other;
    QList<int> _rows;
    int _index = 0;
    bool _allSix = false;
    double _drag = 0;
    std::optional<double> _pressY;
    double _wheelRest = 0;
};

class MyPickerContentView final : public QWidget {
    Q_OBJECT
public:
    MyPickerContentView(PickerMode mode, const PickerDateTime& initial, const PickerDateTime& latest,
                        const PickerDateTime& earliest, std::function<void(const PickerDateTime&)> onChange,
                        std::optional<QColor> selectedColor = std::nullopt,
                        std::optional<QColor> otherColor = std::nullopt, bool showUnits = false,
                        QWidget* parent = nullptr);
    const PickerModel& model() const { return _model; }
    PickerWheelView* wheel(int w) const { return _wheels[w]; }
    // Turns a wheel to the row holding `value` as the user would.
    void turn(int w, int value);

private:
    void onTurn(int w, int index);

    PickerModel _model;
    std::function<void(const PickerDateTime&)> _onChange;
    std::array<PickerWheelView*, wheelCount> _wheels{};
};

} // namespace kavri
