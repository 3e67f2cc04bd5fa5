#pragma once
// Two sheets around the date wheels: one date-time for a scheduled release, and the period of a
// wallet trade list (one month, or a range of days typed or taken from quick choices).
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/wheel_picker.h"

#include <QDateTime>

namespace kavri {

struct ScheduledReleaseOptions {
    QString title;
    std::function<void(const PickerDateTime&)> onConfirm;
    std::function<void()> onClear;
    std::optional<PickerDateTime> initial;
    std::optional<PickerDateTime> earliest;
    std::optional<PickerDateTime> latest;
    PickerMode mode = PickerMode::MDHM;
};

// A wheel value completed to a whole date-time: a missing year is this year, or the next one
// when the month and day already went by; missing seconds are 0.
PickerDateTime completeReleaseDate(const PickerDateTime& value, const QDateTime& now);

class ScheduledReleaseDataDialog final : public QWidget {
    Q_OBJECT
public:
    ScheduledReleaseDataDialog(ScheduledReleaseOptions options, PanelClose close, QWidget* parent = nullptr);
    MyPickerContentView* picker() const { return _picker; }
    DialogTextButton* confirmButton() const { return _confirm; }
    DialogTextButton* clearButton() const { return _clear; }
    PickerDateTime value() const { return _value; }

private:
    ScheduledReleaseOptions _options;
    QDateTime _now;
    PickerDateTime _value;
    MyPickerContentView* _picker;
    DialogTextButton* _confirm;
    DialogTextButton* _clear = nullptr;
    OnceGate _gate;
};

// The start of a quick choice: 0 three months back, 1 half a year, 2 a year; a day past the end
// of the month runs into the next month.
QDate tradeFastStart(const QDate& today, int choice);

class TradeDataPickerDialog final : public QWidget {
    Q_OBJECT
public:
    using Confirm =
        std::function<void(std::optional<PickerDateTime> month, std::optional<PickerDateTime> start,
                           std::optional<PickerDateTime> end)>;
    TradeDataPickerDialog(PickerDateTime initial, bool offerMonth, Confirm onConfirm, PanelClose close,
                          QWidget* parent = nullptr);

    int kind() const { return _kind; }
    std::optional<int> fastChoice() const { return _fast; }
    std::optional<PickerDateTime> start() const { return _start; }
    std::optional<PickerDateTime> end() const { return _end; }
    QString startText() const;
    QString endText() const;
    void setKind(int kind);
    void setFastData(int choice);
    void setEditing(int end);
    void confirm();
    MyPickerContentView* rangeWheel(int end) const { return _rangeWheels[end]; }
    MyPickerContentView* monthWheel() const { return _monthWheel; }

private:
    void refresh();

    PickerDateTime _initial;
    bool _offerMonth;
    Confirm _onConfirm;
    PanelClose _close;
    QDateTime _now;
    int _kind = 0;
    int _editing = 0;
    std::optional<PickerDateTime> _month;
    std::optional<PickerDateTime> _start;
    std::optional<PickerDateTime> _end;
    std::optional<int> _fast;
    QWidget* _typeRow = nullptr;
    QList<DialogTextButton*> _typeButtons;
    QWidget* _rangePart;
    QList<DialogTextButton*> _fastButtons;
    DialogTextButton* _startLabel;
    DialogTextButton* _endLabel;
    std::array<MyPickerContentView*, 2> _rangeWheels{};
    MyPickerContentView* _monthWheel = nullptr;
    QWidget* _monthPart;
    OnceGate _gate;
};

void showScheduledReleaseDialog(QWidget* context, ScheduledReleaseOptions options);
void showTradeDataPickerDialog(QWidget* context, PickerDateTime initial, bool offerMonth,
                               TradeDataPickerDialog::Confirm onConfirm);

} // namespace kavri
