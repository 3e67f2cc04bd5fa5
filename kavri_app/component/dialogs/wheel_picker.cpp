/*
 * Every input gesture on a wheel ends in one function that clamps the target row, repaints and
 * signals only a real change. The date picker listens to that signal, hands the turned value to
 * its model and refills the wheels the model names. Refilling emits nothing, so one turn cannot
 * set off a chain of further turns. The caller's callback runs last, when model and wheels agree.
 */
#include "kavri_app/component/dialogs/wheel_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kavri {

namespace {

// Black at alpha 0xDD, used for either row colour the caller leaves out.
const QColor kDefaultRowColor{QColor::fromRgba(0xDD000000)};

QString unitOf(int wheel) {
    switch (wheel) {
    case wheelYear:
        return QStringLiteral("年");
    case wheelMonth:
        return QStringLiteral("月");
    case wheelDay:
        return QStringLiteral("日");
    case wheelHour:
        return QStringLiteral("时");
    case wheelMinute:
        return QStringLiteral("分");
    default:
        return QStringLiteral("秒");
    }
}

} // namespace

PickerWheelView::PickerWheelView(QString unit, QColor selected, QColor other, QWidget* parent)
    : QWidget(parent), _unit(std::move(unit)), _selected(selected), _other(other) {
    setFixedHeight(height);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

// An index of -1, as from a failed indexOf, lands on row 0. An empty list also leaves the index at
// 0, so a reader must check it against the row count before using it.
void PickerWheelView::setRows(const QList<int>& rows, int index) {
    _rows = rows;
    _index = rows.isEmpty() ? 0 : std::clamp(index, 0, int(rows.size()) - 1);
    _drag = 0;
    update();
}

QString PickerWheelView::rowText(int value) const {
    if (!_labels.isEmpty())
        return value >= 0 && value < _labels.size() ? _labels[value] : QString();
    return QString::number(value) + _unit;
}

// Longer texts get smaller type to fit the row. "2024年" has five characters: 18 pixels normally,
// but 16 when six wheels share the width.
int PickerWheelView::fontSizeFor(const QString& text, bool allSix) {
    const qsizetype n = text.size();
    if (n == 0)
        return 18;
    if (allSix && (n == 5 || n == 6))
        return 16;
    if (n <= 6)
        return 18;
    if (n <= 8)
        return 16;
    if (n <= 12)
        return 12;
    return 10;
}

// Index and drag are settled before the signal, so a slot that reads index() sees the new row.
// Landing on the same row still repaints, because a short drag may have left the rows shifted.
void PickerWheelView::turnTo(int index) {
    if (_rows.isEmpty())
        return;
    index = std::clamp(index, 0, int(_rows.size()) - 1);
    _drag = 0;
    if (index == _index) {
        update();
        return;
    }
    _index = index;
    update();
    Q_EMIT centreChanged(index);
}

void PickerWheelView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double centreTop = (height - rowHeight) / 2.0;
    for (int i = 0; i < _rows.size(); ++i) {
        // With a height of 220 and rows of 40 the centre row starts at 90, its neighbours at 50
        // and 130. A drag shifts all rows alike while _index stays put until release.
        const double top = centreTop + (i - _index) * rowHeight + _drag;
        if (top + rowHeight < 0 || top > height)
            continue;
        const QString text = rowText(_rows[i]);
        QFont f = font();
        f.setPixelSize(fontSizeFor(text, _allSix));
        p.setFont(f);
        // The outer rows fade, as on a turning drum.
        const double distance = std::abs(top - centreTop) / (height / 2.0);
        QColor c = i == _index ? _selected : _other;
        // A neighbour at rest is 40 / 110 = 0.36 away and keeps about 78% of its alpha; the floor
        // of 0.2 keeps far rows visible.
        c.setAlphaF(float(c.alphaF() * std::clamp(1.0 - distance * 0.6, 0.2, 1.0)));
        p.setPen(c);
        p.drawText(QRectF(0, top, width(), rowHeight), Qt::AlignCenter, text);
    }
}

void PickerWheelView::wheelEvent(QWheelEvent* event) {
    // One notch of a common mouse is 120 units, while finer devices send less. The remainder is
    // carried over: three events of 50 make 150, which is one step with 30 left.
    _wheelRest += event->angleDelta().y();
    const int steps = int(_wheelRest / 120);
    if (steps != 0) {
        _wheelRest -= steps * 120;
        turnTo(_index - steps);
    }
    event->accept();
}

void PickerWheelView::mousePressEvent(QMouseEvent* event) {
    _pressY = event->position().y();
    setCursor(Qt::ClosedHandCursor);
}

void PickerWheelView::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressY)
        return;
    _drag = event->position().y() - *_pressY;
    update();
}

void PickerWheelView::mouseReleaseEvent(QMouseEvent* event) {
    setCursor(Qt::OpenHandCursor);
    if (!_pressY)
        return;
    const double moved = event->position().y() - *_pressY;
    _pressY.reset();
    if (std::abs(moved) < 4) {
        // A click on a row brings it to the centre.
        const double centreTop = (height - rowHeight) / 2.0;
        // floor, not truncation, matters above the centre: a click at y 85 gives -0.125, which
        // must become -1, not 0. A click at y 140 gives 1.25, so the next row.
        const int offset = int(std::floor((event->position().y() - centreTop) / rowHeight));
        turnTo(_index + offset);
        return;
    }
    // Dragging down brings earlier rows to the centre, hence the minus. A move of 50 pixels rounds
    // to one row; one of 15 rounds to none and the wheel springs back.
    turnTo(_index - int(std::lround(moved / rowHeight)));
}

void PickerWheelView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        turnTo(_index - 1);
    else if (event->key() == Qt::Key_Down)
        turnTo(_index + 1);
    else
        QWidget::keyPressEvent(event);
}

// Wheels the mode hides stay null in _wheels. The rows are set before the signal is connected and
// the callback is not called here, so a host reads the starting value from model().
MyPickerContentView::MyPickerContentView(PickerMode mode, const PickerDateTime& initial,
                                         const PickerDateTime& latest, const PickerDateTime& earliest,
                                         std::function<void(const PickerDateTime&)> onChange,
                                         std::optional<QColor> selectedColor,
                                         std::optional<QColor> otherColor, bool showUnits, QWidget* parent)
    : QWidget(parent), _model(mode, initial, latest, earliest), _onChange(std::move(onChange)) {
    setObjectName(QStringLiteral("pickerContent"));
    setFixedHeight(PickerWheelView::height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4); // 2 pixels at each side of every wheel
    // Counted ahead of the loop that builds the wheels, since each wheel must know whether all six
    // are shown.
    int shown = 0;
    for (int w = 0; w < wheelCount; ++w)
        shown += _model.shows(w) ? 1 : 0;
    for (int w = 0; w < wheelCount; ++w) {
        if (!_model.shows(w))
            continue;
        auto* wheel =
            new PickerWheelView(showUnits ? unitOf(w) : QString(), selectedColor.value_or(kDefaultRowColor),
                                otherColor.value_or(kDefaultRowColor), this);
        wheel->setAllSix(shown == wheelCount);
        wheel->setRows(_model.rows(w), int(_model.rows(w).indexOf(_model.current(w))));
        _wheels[w] = wheel;
        row->addWidget(wheel, 1);
        connect(wheel, &PickerWheelView::centreChanged, this, [this, w](int index) { onTurn(w, index); });
    }
}

// A value that is not among the rows turns the wheel to its first row.
void MyPickerContentView::turn(int w, int value) {
    if (auto* wheel = _wheels[w])
        wheel->turnTo(int(wheel->rows().indexOf(value)));
}

void MyPickerContentView::onTurn(int w, int index) {
    const auto& rows = _model.rows(w);
    if (index < 0 || index >= rows.size())
        return;
    // A turn can alter what other wheels offer, so each wheel the model names gets its rows and
    // position afresh.
    for (const int moved : _model.turn(w, rows[index]))
        _wheels[moved]->setRows(_model.rows(moved), int(_model.rows(moved).indexOf(_model.current(moved))));
    if (_onChange)
        _onChange(_model.value());
}

} // namespace kavri

#include "moc_wheel_picker.cpp"
