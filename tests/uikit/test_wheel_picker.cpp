/*
 * Checks which rows the date and time wheels offer, and where a wheel comes to rest when its value
 * is no longer among them. The model takes the start value, then the latest bound, then the
 * earliest, an order that is easy to swap by mistake. Turning one wheel can change the rows of the
 * finer ones; in these cases a value that became too high lands on the last row and one too low on
 * the first. The final scenario repeats this through the widget, where the callback, the unit
 * texts and the keyboard come in.
 */
#include "kavri_app/component/dialogs/wheel_picker.h"
#include "support/local_service_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// A month or day left out stays unset, so ymd(2030) used as a bound limits the year alone.
PickerDateTime ymd(int y, std::optional<int> m = {}, std::optional<int> d = {}) {
    PickerDateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

// Both ends are included: span(3, 12) has ten values, and a start above the end gives an empty
// list.
QList<int> span(int from, int to) {
    QList<int> out;
    for (int v = from; v <= to; ++v)
        out << v;
    return out;
}

} // namespace

TEST(WheelPicker, DaysFollowTheMonthAndTheYear) {
    struct Case {
        const char* name;
        PickerDateTime initial;
        int wheel;
        int value;
        int day;
        int lastDay;
    };
    // Each row names the wheel to turn and its new value, then the expected day and the last day
    // on offer. 2000 is a leap year because 400 divides it; 1900 is not, as 100 divides it but 400
    // does not.
    const Case cases[] = {
        {"31st into April", ymd(2023, 3, 31), wheelMonth, 4, 30, 30},
        {"31st into February of 2000", ymd(2000, 1, 31), wheelMonth, 2, 29, 29},
        {"31st into February of 1900", ymd(1900, 1, 31), wheelMonth, 2, 28, 28},
        {"29 February into a common year", ymd(2024, 2, 29), wheelYear, 2023, 28, 28},
        {"29 February into 2000", ymd(2024, 2, 29), wheelYear, 2000, 29, 29},
    };
    for (const auto& c : cases) {
        // The earliest year is 1890 so that the 1900 case lies inside the range.
        PickerModel m(PickerMode::YMD, c.initial, ymd(2100), ymd(1890));
        m.turn(c.wheel, c.value);
        EXPECT_EQ(m.current(wheelDay), c.day) << c.name;
        EXPECT_EQ(m.rows(wheelDay).last(), c.lastDay) << c.name;
    }
}

TEST(WheelPicker, LimitsApplyOnlyInTheirYearAndMonth) {
    PickerModel m(PickerMode::YMD, ymd(2024, 1, 5), ymd(2026, 8, 20), ymd(2024, 3, 10));
    EXPECT_EQ(m.rows(wheelMonth), span(3, 12));
    EXPECT_EQ(m.current(wheelMonth), 3); // January is not among the rows: the first row
    EXPECT_EQ(m.rows(wheelDay), span(10, 31));
    EXPECT_EQ(m.current(wheelDay), 10);
    // 2025 lies strictly between the bounds, so neither the March start nor the August end cuts
    // its months or days.
    m.turn(wheelYear, 2025);
    EXPECT_EQ(m.rows(wheelMonth), span(1, 12));
    EXPECT_EQ(m.rows(wheelDay), span(1, 31));
    m.turn(wheelMonth, 11);
    m.turn(wheelYear, 2026); // November lies after the latest month
    EXPECT_EQ(m.current(wheelMonth), 8);
    EXPECT_EQ(m.rows(wheelDay), span(1, 20));
    // January is valid in 2026, whose limit is only at the top; the move to 2024 is what pushes it
    // out.
    m.turn(wheelMonth, 1);
    m.turn(wheelYear, 2024); // January lies before the earliest month
    EXPECT_EQ(m.current(wheelMonth), 3);
}

TEST(WheelPicker, StartBoundsAndModes) {
    // A year outside the range starts on the first row.
    PickerModel outside(PickerMode::YMD, ymd(1999, 5, 5), ymd(2030), ymd(2020));
    EXPECT_EQ(outside.current(wheelYear), 2020);
    // Crossed year bounds show the lower one alone.
    PickerModel crossed(PickerMode::Y, ymd(2025), ymd(2024), ymd(2025));
    EXPECT_EQ(crossed.rows(wheelYear), QList<int>{2025});
    // A gap of five years still gives one row, not a reversed range.
    PickerModel farCrossed(PickerMode::Y, ymd(2025), ymd(2020), ymd(2025));
    EXPECT_EQ(farCrossed.rows(wheelYear), QList<int>{2025});
    // Without a year wheel the date limits never apply and the year reads 0.
    PickerDateTime latest = ymd(2026, 3, 4);
    latest.hour = 0; // an hour of 0 is no limit
    // These bounds are crossed as well, May before March, so full month rows show that they are
    // ignored.
    PickerModel mdhm(PickerMode::MDHM, ymd(2026, 6, 1), latest, ymd(2026, 5, 9));
    EXPECT_EQ(mdhm.rows(wheelMonth), span(1, 12));
    EXPECT_EQ(mdhm.rows(wheelHour), span(0, 23));
    EXPECT_EQ(mdhm.value().year, 0);
    EXPECT_EQ(mdhm.value().second, 0);
    EXPECT_FALSE(mdhm.shows(wheelYear));
    EXPECT_TRUE(mdhm.shows(wheelMinute));
    // Minutes follow the hour limits.
    PickerDateTime early;
    early.hour = 9;
    early.minute = 30;
    PickerDateTime late;
    late.hour = 18;
    late.minute = 15;
    PickerDateTime at;
    at.hour = 9;
    at.minute = 10;
    PickerModel hm(PickerMode::HM, at, late, early);
    EXPECT_EQ(hm.rows(wheelHour), span(9, 18));
    EXPECT_EQ(hm.rows(wheelMinute), span(30, 59));
    // The start minute 10 was below 30 and moved up to it. At hour 18 the rows end at 15, so 30
    // drops to 15.
    hm.turn(wheelHour, 18);
    EXPECT_EQ(hm.rows(wheelMinute), span(0, 15));
    EXPECT_EQ(hm.current(wheelMinute), 15);
}

TEST(WheelPicker, ViewReportsTurnsNotCreationAndWritesUnits) {
    int reports = 0;
    PickerDateTime last;
    MyPickerContentView view(
        PickerMode::YMD, ymd(2023, 3, 31), ymd(2030), ymd(2020),
        [&](const PickerDateTime& v) {
            ++reports;
            last = v;
        },
        std::nullopt, std::nullopt, true);
    view.resize(360, PickerWheelView::height);
    EXPECT_EQ(reports, 0);
    // A wheel the mode does not use is null, so callers have to check before using it.
    EXPECT_EQ(view.wheel(wheelMinute), nullptr);
    EXPECT_EQ(view.wheel(wheelYear)->rowText(2025), QString("2025年"));
    EXPECT_EQ(view.wheel(wheelMonth)->rowText(3), QString("3月"));
    view.turn(wheelMonth, 4);
    EXPECT_EQ(reports, 1);
    // One turn gives one report, and it already carries the corrected day: 31 March becomes 30
    // April.
    EXPECT_EQ(last, (PickerDateTime{2023, 4, 30, 0, 0, 0}));
    EXPECT_EQ(view.wheel(wheelDay)->rows().size(), 30);
    // The Up key steps one row back, from 30 to 29, and reports like a turn.
    QTest::keyClick(view.wheel(wheelDay), Qt::Key_Up);
    EXPECT_EQ(last.day, 29);
    view.show();
    view.grab().save(kavri::testing::outputPath("dialog_wheel_picker.png"));

    // Longer text gets a smaller font: 7 characters give 16, 9 give 12 and 13 give 10. For "2025年"
    // the flag alone lowers 18 to 16.
    EXPECT_EQ(PickerWheelView::fontSizeFor("", false), 18);
    EXPECT_EQ(PickerWheelView::fontSizeFor("2025年", true), 16);
    EXPECT_EQ(PickerWheelView::fontSizeFor("2025年", false), 18);
    EXPECT_EQ(PickerWheelView::fontSizeFor("1234567", false), 16);
    EXPECT_EQ(PickerWheelView::fontSizeFor("123456789", false), 12);
    EXPECT_EQ(PickerWheelView::fontSizeFor("1234567890123", false), 10);
}
