#pragma once
// The rules of the date-time wheels apart from their drawing: which wheels a mode shows, the rows
// of each wheel within the earliest and latest values, and how the finer wheels follow when a
// coarser one turns.
#include <QList>
#include <array>
#include <functional>
#include <optional>

namespace kavri {

// A date-time in six parts, each possibly absent; nothing is normalised.
struct PickerDateTime {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;

    std::optional<int> part(int wheel) const;
    void setPart(int wheel, std::optional<int> value);
    bool operator==(const PickerDateTime&) const = default;
};

enum class PickerMode { YMDHMS, YMDHM, YMDH, YMD, YM, Y, MDHMS, MDHM, MDH, MD, HMS, HM, MS, S, M, H };

enum PickerWheel { wheelYear = 0, wheelMonth, wheelDay, wheelHour, wheelMinute, wheelSecond, wheelCount };

std::array<bool, wheelCount> pickerWheels(PickerMode mode);

// Days of a month in a year; a month outside 1..12 counts 30.
int pickerMonthLength(int year, int month);

class PickerModel {
public:
    PickerModel(PickerMode mode, const PickerDateTime& initial, const PickerDateTime& latest,
                const PickerDateTime& earliest);

    bool shows(int wheel) const { return _shown[wheel]; }
    const QList<int>& rows(int wheel) const { return _rows[wheel]; }
    // The current value: components of hidden wheels are 0.
    const PickerDateTime& value() const { return _select; }
    int current(int wheel) const { return _select.part(wheel).value_or(0); }

    // The wheel's centre row now shows `value`; the finer wheels are recomputed. Answers the
    // wheels whose rows or value changed, so a view moves them without a report of their own.
    QList<int> turn(int wheel, int value);

private:
    QList<int> computeRows(int wheel) const;
    // True when the rows or the value changed.
    bool recompute(int wheel);

    std::array<bool, wheelCount> _shown{};
    PickerDateTime _initial;
    PickerDateTime _latest;
    PickerDateTime _earliest;
    PickerDateTime _select;
    std::array<QList<int>, wheelCount> _rows;
};

} // namespace kavri
