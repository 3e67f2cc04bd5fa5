/*
 * Checks the two date dialogs against a clock that stands still, so that "now" is the same on
 * every run. A release date without a year is completed from that clock, first through the plain
 * function and then through the dialog's confirm button. The trade dialog is driven in its two
 * modes, a range of days and a single month, and hands its result on as a month, a start and an
 * end, of which the unused ones stay empty. The clock has to be in place before a dialog is built
 * and must outlive it.
 */
#include "dialog_fakes.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/platform/clock.h"

#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Puts a fixed clock into the container, which takes ownership, and removes it at the end of the
// scope. Declare it as a named variable ahead of the dialogs: locals are destroyed in reverse
// order, so the dialogs go first.
struct NowIs {
    explicit NowIs(QDateTime at) { di().put<Clock>(std::make_unique<ManualClock>(at.toMSecsSinceEpoch())); }
    ~NowIs() { di().remove<Clock>(); }
};

} // namespace

TEST(ScheduledRelease, YieldsAWholeDateNeverInThePast) {
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 30, 45));
    struct Case {
        PickerDateTime in;
        PickerDateTime out;
    };
    // Year 0 means none was chosen. The comparison works in whole minutes: 12:30:00 is earlier
    // than 12:30:45 but stays in 2026, while 12:29 moves on a year.
    const Case cases[] = {
        {{0, 12, 20, 9, 0, 0}, {2026, 12, 20, 9, 0, 0}},
        {{0, 3, 1, 9, 0, 0}, {2027, 3, 1, 9, 0, 0}},         // March went by: next year
        {{0, 12, 15, 12, 29, 0}, {2027, 12, 15, 12, 29, 0}}, // a minute ago
        {{0, 12, 15, 12, 30, 0}, {2026, 12, 15, 12, 30, 0}}, // this minute still counts
        {{2026, 1, 5, 0, 0, {}}, {2026, 1, 5, 0, 0, 0}},     // the caller's own year stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(completeReleaseDate(c.in, now), c.out);
}

TEST(ScheduledRelease, ConfirmAtOnceGivesNowAndClearIsOptional) {
    DialogWindow w;
    NowIs now(QDateTime(QDate(2026, 8, 15), QTime(12, 30, 45)));
    QList<PickerDateTime> got;
    int cleared = 0;
    ScheduledReleaseDataDialog plain({"定时发布", [&](const PickerDateTime& v) { got << v; }}, [] {});
    // The clear button exists only when a clear callback was given.
    EXPECT_EQ(plain.clearButton(), nullptr);
    // A latest month of 14 (August plus six) limits nothing without a year wheel.
    EXPECT_EQ(plain.picker()->model().rows(wheelMonth).size(), 12);
    click(plain.confirmButton());
    ASSERT_EQ(got.size(), 1);
    // The clock's 45 seconds are dropped and the missing year is filled in from it.
    EXPECT_EQ(got[0], (PickerDateTime{2026, 8, 15, 12, 30, 0}));

    int closes = 0;
    ScheduledReleaseDataDialog withClear(
        {"开奖时间", [&](const PickerDateTime& v) { got << v; }, [&] { ++cleared; }}, [&] { ++closes; });
    withClear.picker()->turn(wheelMinute, 5);
    // Turning a wheel leaves the year at 0; it is the confirmed value that carries one.
    EXPECT_EQ(withClear.value().year, 0);
    withClear.resize(420, 360);
    withClear.show();
    shoot(&withClear, "dialog_scheduled_release.png");
    // Clearing already closes the dialog, so the confirm that follows must neither report a date
    // nor close it again.
    click(withClear.clearButton());
    click(withClear.confirmButton());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(got.size(), 1);
}

// Choices 0, 1 and 2 go back three months, six months and a year. A day the target month lacks
// runs over into the next: 31 May less three months is 31 February, which in 2027 becomes 3 March.
// QDate::addMonths would stop at 28 February.
TEST(TradePeriod, QuickChoicesNormaliseLikeCalendarDates) {
    EXPECT_EQ(tradeFastStart(QDate(2027, 5, 31), 0), QDate(2027, 3, 3));
    EXPECT_EQ(tradeFastStart(QDate(2024, 2, 29), 2), QDate(2023, 3, 1));
    EXPECT_EQ(tradeFastStart(QDate(2026, 2, 10), 1), QDate(2025, 8, 10));
    EXPECT_EQ(tradeFastStart(QDate(2026, 1, 31), 0), QDate(2025, 10, 31));
}

TEST(TradePeriod, RangeNeedsBothEndsAndAWheelTurnClearsTheQuickChoice) {
    DialogWindow w;
    NowIs now(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    std::optional<std::tuple<std::optional<PickerDateTime>, std::optional<PickerDateTime>,
                             std::optional<PickerDateTime>>>
        got;
    int closes = 0;
    TradeDataPickerDialog range(
        {2026, 12, 1, 0, 0, 0}, false, [&](auto m, auto s, auto e) { got = std::make_tuple(m, s, e); },
        [&] { ++closes; });
    EXPECT_EQ(range.kind(), 1);
    EXPECT_EQ(range.startText(), "开始");
    EXPECT_EQ(range.endText(), "终止");
    // No start is set yet, so this confirm shows a toast and leaves the dialog open.
    range.confirm();
    EXPECT_EQ(w.feedback.toasts.last(), "请设置开始时间");
    range.setFastData(2);
    EXPECT_EQ(range.startText(), "2025-12-15");
    EXPECT_EQ(range.endText(), "2026-12-15");
    // Side 1 is the end of the range. The turn names the day itself, 10, not a number of steps,
    // and the start from the quick choice is kept.
    range.setEditing(1);
    range.rangeWheel(1)->turn(wheelDay, 10);
    EXPECT_FALSE(range.fastChoice().has_value());
    EXPECT_EQ(range.endText(), "2026-12-10");
    EXPECT_EQ(range.startText(), "2025-12-15");
    range.resize(420, 600);
    range.show();
    shoot(&range, "dialog_trade_period.png");
    // Confirming twice must close once.
    range.confirm();
    range.confirm();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(std::get<0>(*got).has_value());
    EXPECT_EQ(std::get<1>(*got)->day, 15);
    EXPECT_EQ(closes, 1);

    // Emptied so that the range's result cannot pass for the month's.
    got.reset();
    TradeDataPickerDialog month(
        {2026, 11, 1, 0, 0, 0}, true, [&](auto m, auto s, auto e) { got = std::make_tuple(m, s, e); }, [] {});
    EXPECT_EQ(month.kind(), 0);
    month.confirm();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(std::get<0>(*got)->month, 11);
}
