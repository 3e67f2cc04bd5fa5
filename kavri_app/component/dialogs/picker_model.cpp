/*
 * Works out which values each date-time wheel may show and keeps the selection inside them. The
 * constructor fills the shown wheels from year down to second, because the rows of a finer wheel
 * depend on the values already chosen on the coarser ones. After that, turn stores the new value
 * of one wheel and sends the dependent finer wheels through recompute, which asks computeRows for
 * fresh rows and moves a value that no longer fits. The selection is the shared state: computeRows
 * reads it and recompute writes it, so the coarse-to-fine order matters throughout.
 */
#include "kavri_app/component/dialogs/picker_model.h"

namespace kavri {

namespace {

// A limit component that is absent or 0 is not given.
std::optional<int> given(const std::optional<int>& v) {
    return v && *v != 0 ? v : std::nullopt;
}

} // namespace

std::optional<int> PickerDateTime::part(int wheel) const {
    switch (wheel) {
    case wheelYear:
        return year;
    case wheelMonth:
        return month;
    case wheelDay:
        return day;
    case wheelHour:
        return hour;
    case wheelMinute:
        return minute;
    default:
        return second;
    }
}

void PickerDateTime::setPart(int wheel, std::optional<int> value) {
    switch (wheel) {
    case wheelYear:
        year = value;
        break;
    case wheelMonth:
        month = value;
        break;
    case wheelDay:
        day = value;
        break;
    case wheelHour:
        hour = value;
        break;
    case wheelMinute:
        minute = value;
        break;
    default:
        second = value;
    }
}

// The flags stand in PickerWheel order, so the result is indexed by wheel number. In each mode the
// shown wheels form one unbroken run; turn relies on this when it skips the day if there is no
// month wheel.
std::array<bool, wheelCount> pickerWheels(PickerMode mode) {
    //                                     Y      M      D      H      Mi     S
    switch (mode) {
    case PickerMode::YMDHMS:
        return {true, true, true, true, true, true};
    case PickerMode::YMDHM:
        return {true, true, true, true, true, false};
    case PickerMode::YMDH:
        return {true, true, true, true, false, false};
    case PickerMode::YMD:
        return {true, true, true, false, false, false};
    case PickerMode::YM:
        return {true, true, false, false, false, false};
    case PickerMode::Y:
        return {true, false, false, false, false, false};
    case PickerMode::MDHMS:
        return {false, true, true, true, true, true};
    case PickerMode::MDHM:
        return {false, true, true, true, true, false};
    case PickerMode::MDH:
        return {false, true, true, true, false, false};
    case PickerMode::MD:
        return {false, true, true, false, false, false};
    case PickerMode::HMS:
        return {false, false, false, true, true, true};
    case PickerMode::HM:
        return {false, false, false, true, true, false};
    case PickerMode::MS:
        return {false, false, false, false, true, true};
    case PickerMode::S:
        return {false, false, false, false, false, true};
    case PickerMode::M:
        return {false, true, false, false, false, false};
    case PickerMode::H:
        return {false, false, false, true, false, false};
    }
    return {};
}

int pickerMonthLength(int year, int month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        // 2000 has 29 days and 1900 has 28; year 0 passes the 400 test and counts as a leap year.
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 30;
    }
}

PickerModel::PickerModel(PickerMode mode, const PickerDateTime& initial, const PickerDateTime& latest,
                         const PickerDateTime& earliest)
    : _shown(pickerWheels(mode)), _initial(initial), _latest(latest),
      _earliest(earliest), _select{0, 0, 0, 0, 0, 0} {
    for (int w = 0; w < wheelCount; ++w) {
        // A hidden wheel keeps an empty row list and the value 0 set in the initialiser.
        if (!_shown[w])
            continue;
        _rows[w] = computeRows(w);
        // An initial value outside the rows falls to the first row, not the nearest: day 31 with
        // February selected opens on day 1. Turning a wheel behaves differently, see recompute.
        const auto want = initial.part(w);
        int value = _rows[w].isEmpty() ? 0 : _rows[w].first();
        if (want && _rows[w].contains(*want))
            value = *want;
        _select.setPart(w, value);
    }
}

QList<int> PickerModel::computeRows(int wheel) const {
    // Without a year wheel the initial year still decides the length of February. If that is
    // absent too, the year is 0, a leap year, so February offers 29 days.
    const int year = _shown[wheelYear] ? current(wheelYear) : _initial.year.value_or(0);
    const int selYear = current(wheelYear); // 0 without a year wheel, so date limits never apply
    int low = 0;
    int high = 0;
    switch (wheel) {
    case wheelYear:
        low = _earliest.year.value_or(0);
        high = _latest.year.value_or(0);
        break;
    case wheelMonth:
        // A month limit counts only in the limit's own year. With an earliest value of May 2023,
        // the year 2023 offers 5 to 12 and 2024 offers 1 to 12.
        low = given(_earliest.month) && selYear == _earliest.year.value_or(-1) ? *_earliest.month : 1;
        high = given(_latest.month) && selYear == _latest.year.value_or(-1) ? *_latest.month : 12;
        break;
    case wheelDay: {
        const bool anyDay = given(_earliest.day) || given(_latest.day);
        const int month = _shown[wheelMonth] ? current(wheelMonth) : 1;
        // A day limit needs both the year and the month of the selection to match those of the
        // limit; otherwise the day runs from 1.
        low = anyDay && given(_earliest.day) && selYear == _earliest.year.value_or(-1) &&
                      month == _earliest.month.value_or(-1)
                  ? *_earliest.day
                  : 1;
        high = anyDay && given(_latest.day) && selYear == _latest.year.value_or(-1) &&
                       month == _latest.month.value_or(-1)
                   ? *_latest.day
                   : 31;
        // The month length caps the day even when no limit applies, so February 2023 ends at 28.
        high = std::min(high, pickerMonthLength(year, month));
        break;
    }
    // Hour limits ignore the selected date: 9 and 18 give the rows 9 to 18 on each day.
    case wheelHour:
        low = given(_earliest.hour).value_or(0);
        high = given(_latest.hour).value_or(23);
        break;
    // With an hour wheel, a minute limit holds only at the limit's own hour: earliest 9:30 gives
    // 30 to 59 at hour 9 and 0 to 59 at hour 10. Without one, it holds throughout.
    case wheelMinute: {
        auto bound = [&](const PickerDateTime& limit, int fallback) {
            if (!given(limit.minute))
                return fallback;
            if (_shown[wheelHour])
                return current(wheelHour) == limit.hour.value_or(-1) ? *limit.minute : fallback;
            return *limit.minute;
        };
        const bool any = given(_earliest.minute) || given(_latest.minute);
        low = any ? bound(_earliest, 0) : 0;
        high = any ? bound(_latest, 59) : 59;
        break;
    }
    // Seconds follow the same idea one step finer: hour and minute must both match if both wheels
    // are shown, the minute alone if there is no hour wheel, and nothing if seconds stand alone.
    default: {
        auto bound = [&](const PickerDateTime& limit, int fallback) {
            if (!given(limit.second))
                return fallback;
            if (_shown[wheelHour] && _shown[wheelMinute])
                return current(wheelHour) == limit.hour.value_or(-1) &&
                               current(wheelMinute) == limit.minute.value_or(-1)
                           ? *limit.second
                           : fallback;
            if (_shown[wheelMinute])
                return current(wheelMinute) == limit.minute.value_or(-1) ? *limit.second : fallback;
            return *limit.second;
        };
        const bool any = given(_earliest.second) || given(_latest.second);
        low = any ? bound(_earliest, 0) : 0;
        high = any ? bound(_latest, 59) : 59;
        break;
    }
    }
    // Limits come from the caller unchecked, so a bound outside the unit's own range is pulled
    // back here before the rows are built.
    switch (wheel) {
    case wheelYear:
        break;
    case wheelMonth:
        high = std::min(high, 12);
        low = std::max(low, 1);
        break;
    case wheelDay:
        low = std::max(low, 1);
        break;
    case wheelHour:
        high = std::min(high, 23);
        low = std::max(low, 0);
        break;
    default:
        high = std::min(high, 59);
        low = std::max(low, 0);
    }
    // Crossed bounds leave the lower bound alone, never an empty wheel.
    if (high < low)
        return {low};
    QList<int> rows;
    rows.reserve(high - low + 1);
    for (int v = low; v <= high; ++v)
        rows.append(v);
    return rows;
}

bool PickerModel::recompute(int wheel) {
    if (!_shown[wheel])
        return false;
    QList<int> rows = computeRows(wheel);
    if (rows == _rows[wheel])
        return false;
    // The old value is kept if it is still offered, otherwise it goes to the nearer end. Going
    // from 31 January to February 2023 leaves rows 1 to 28, so day 31 becomes 28. Taking first()
    // needs no check because computeRows returns at least one row.
    const int now = current(wheel);
    int value = rows.first();
    if (rows.contains(now))
        value = now;
    else if (now > rows.last())
        value = rows.last();
    _rows[wheel] = std::move(rows);
    _select.setPart(wheel, value);
    return true;
}

QList<int> PickerModel::turn(int wheel, int value) {
    QList<int> moved;
    if (!_shown[wheel])
        return moved;
    // The value is stored without a check against the rows, so the caller must pass one that the
    // wheel offers.
    _select.setPart(wheel, value);
    auto follow = [&](int w) {
        if (recompute(w))
            moved << w;
    };
    switch (wheel) {
    case wheelYear:
        if (_shown[wheelMonth]) {
            // Month goes before day, because the day rows are built from the month that may just
            // have moved.
            follow(wheelMonth);
            follow(wheelDay);
        }
        break;
    case wheelMonth:
        follow(wheelDay);
        break;
    case wheelHour:
        if (_shown[wheelMinute]) {
            // Minute goes before second. With earliest 9:30:15, turning to hour 9 at 10 minutes 5
            // seconds first moves the minute to 30; only then does the second limit match and move
            // the second to 15.
            follow(wheelMinute);
            follow(wheelSecond);
        }
        break;
    case wheelMinute:
        follow(wheelSecond);
        break;
    // Turning the day or the second changes no other wheel, since no rows are computed from
    // either.
    default:
        break;
    }
    return moved;
}

} // namespace kavri
