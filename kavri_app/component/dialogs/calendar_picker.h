#pragma once
// Picks one day on a month grid between a first and a last date. The day a confirm sends is the
// last tapped day, or the initial date before any tap; the host closes its sheet in the callback.
#include "kavri_app/component/dialogs/dialog_kit.h"

#include <QDate>

namespace kavri {

class CalendarDayGrid;

struct CalendarOptions {
    QDate firstDate;
    QDate initialDate;
    QDate lastDate;
    std::function<void(const QDate&)> onConfirm;
    QString dayLabel; // "截稿" or "开始"
    bool isAllButton = false;
    bool isModify = false;
};

class MyCalendarDatePicker final : public QWidget {
    Q_OBJECT
public:
    explicit MyCalendarDatePicker(CalendarOptions options, QWidget* parent = nullptr);

    QDate displayedMonth() const { return _month; }
    QDate selectedDate() const { return _selected; }
    std::optional<QDate> focusedDay() const { return _focused; }
    QDate today() const { return _today; }
    bool isFirstMonth() const;
    bool isLastMonth() const;
    bool canConfirm() const;

    void previousMonth();
    void nextMonth();
    void tapDay(const QDate& day);
    // A key on the grid: the arrows move the focused day within the first and last dates.
    void moveFocus(int days);
    void focusGrid();
    void confirm();

    // The cell's look, for the grid and for tests.
    struct DayLook {
        QString label;
        QColor number;
        QColor labelColor;
        bool circle = false;
        bool enabled = true;
    };
    DayLook lookOf(const QDate& day) const;

    DialogTextButton* previousButton() const { return _prev; }
    DialogTextButton* nextButton() const { return _next; }
    DialogTextButton* confirmButton() const { return _confirm; }
    QLabel* titleLabel() const { return _title; }
    QLabel* dateLine() const { return _dateLine; }
    CalendarDayGrid* grid() const { return _grid; }

    // The preferred day in that month if the month has it, else the 1st.
    static QDate focusableDayForMonth(const QDate& month, int day);

private:
    void showMonth(const QDate& month);
    void refresh();

    CalendarOptions _options;
    QDate _today;
    QDate _month;
    QDate _selected;
    std::optional<QDate> _focused;
    QLabel* _title;
    CalendarDayGrid* _grid;
    DialogTextButton* _prev;
    DialogTextButton* _next;
    DialogTextButton* _confirm;
    QLabel* _dateLine = nullptr;
    OnceGate _gate;
};

// The month's days under the weekday names.
class CalendarDayGrid final : public QWidget {
    Q_OBJECT
public:
    explicit CalendarDayGrid(MyCalendarDatePicker* picker);
    QRect cellRect(const QDate& day) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int rowHeight() const;
    int leadingBlanks() const;
    MyCalendarDatePicker* _picker;
};

} // namespace kavri
