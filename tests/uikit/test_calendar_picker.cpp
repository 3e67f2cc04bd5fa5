/*
 * Exercises the calendar picker with a fixed today: paging by month, choosing a day, and
 * confirming. Each picker is built from its first, initial and last dates, a callback and a label,
 * and is then driven by method calls, mouse clicks or keys. Three states are kept apart
 * throughout: the displayed month, the day with keyboard focus, and the selected day, which is
 * what confirming sends.
 */
#include "dialog_fakes.h"
#include "kavri_app/component/dialogs/calendar_picker.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/theme_config.h"

#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Registers a clock standing at ten in the morning, local time, and removes it when the scope
// ends. Declare it before the picker, so that the picker is destroyed first.
struct TodayIs {
    explicit TodayIs(QDate day) {
        di().put<Clock>(std::make_unique<ManualClock>(QDateTime(day, QTime(10, 0)).toMSecsSinceEpoch()));
    }
    ~TodayIs() { di().remove<Clock>(); }
};

} // namespace

TEST(CalendarPicker, MonthButtonsStopAtTheFirstAndLastMonth) {
    TodayIs today(QDate(2026, 12, 15));
    // The range runs from 20 November to 10 January, but paging goes by whole months, so three
    // months can be reached. The initial date decides which one is shown first.
    MyCalendarDatePicker picker({QDate(2026, 11, 20), QDate(2026, 12, 15), QDate(2027, 1, 10), {}, "截稿"});
    EXPECT_EQ(picker.titleLabel()->text(), "2026年12月");
    EXPECT_FALSE(picker.isFirstMonth());
    picker.previousMonth();
    EXPECT_EQ(picker.displayedMonth(), QDate(2026, 11, 1));
    EXPECT_TRUE(picker.isFirstMonth());
    click(picker.previousButton()); // inert at the first month
    EXPECT_EQ(picker.displayedMonth(), QDate(2026, 11, 1));
    picker.nextMonth();
    picker.nextMonth();
    EXPECT_EQ(picker.displayedMonth(), QDate(2027, 1, 1));
    EXPECT_TRUE(picker.isLastMonth());
    picker.nextMonth();
    EXPECT_EQ(picker.displayedMonth(), QDate(2027, 1, 1));

    MyCalendarDatePicker oneMonth({QDate(2026, 12, 1), QDate(2026, 12, 15), QDate(2026, 12, 31), {}, "开始"});
    EXPECT_TRUE(oneMonth.isFirstMonth());
    EXPECT_TRUE(oneMonth.isLastMonth());
}

TEST(CalendarPicker, ConfirmSendsTheLastTappedDayAndNotAKeyboardMove) {
    TodayIs today(QDate(2026, 12, 15));
    QList<QDate> sent;
    MyCalendarDatePicker picker({QDate(2026, 12, 10), QDate(2026, 12, 20), QDate(2027, 3, 1),
                                 [&](const QDate& d) { sent << d; }, "截稿"});
    EXPECT_FALSE(picker.canConfirm()); // nothing chosen at opening
    EXPECT_EQ(picker.dateLine()->text(), "2026-12-20");
    EXPECT_TRUE(picker.lookOf(QDate(2026, 12, 20)).label.isEmpty()); // the initial date has no mark
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 15)).label, "今日");
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 15)).number, ThemeConfig::buttonPrimary);
    // One day before the first allowed date.
    EXPECT_FALSE(picker.lookOf(QDate(2026, 12, 9)).enabled);
    // The initial date does not count as a choice, so confirming before any tap sends nothing.
    picker.confirm();
    EXPECT_TRUE(sent.isEmpty());

    picker.resize(360, 520);
    picker.show();
    // The picker is sized and shown first, because the click needs the laid-out cell of that day.
    QTest::mouseClick(picker.grid(), Qt::LeftButton, {},
                      picker.grid()->cellRect(QDate(2026, 12, 24)).center());
    EXPECT_EQ(picker.selectedDate(), QDate(2026, 12, 24));
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 24)).label, "截稿");
    EXPECT_TRUE(picker.lookOf(QDate(2026, 12, 24)).circle);
    EXPECT_EQ(picker.dateLine()->text(), "2026-12-24");
    shoot(&picker, "dialog_calendar.png");
    // Keys move only the focus. The selection stays on the 24th, and that is the day sent below.
    picker.grid()->setFocus();
    QTest::keyClick(picker.grid(), Qt::Key_Down);
    QTest::keyClick(picker.grid(), Qt::Key_Right);
    EXPECT_EQ(picker.focusedDay(), QDate(2027, 1, 1)); // 24 + 7 + 1: into January, the page follows
    EXPECT_EQ(picker.displayedMonth(), QDate(2027, 1, 1));
    EXPECT_EQ(picker.selectedDate(), QDate(2026, 12, 24));
    // From 1 January, eight steps of a week reach 26 February. A ninth would give 5 March, past
    // the last date of 1 March, so the remaining presses must not move beyond it.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(picker.grid(), Qt::Key_Down); // stops before leaving the last date
    EXPECT_LE(*picker.focusedDay(), QDate(2027, 3, 1));
    // The second call must not send the day again.
    picker.confirm();
    picker.confirm();
    EXPECT_EQ(sent, QList<QDate>{QDate(2026, 12, 24)});
}

TEST(CalendarPicker, ModifyingMarksTheInitialDateAndRefusesToConfirmIt) {
    TodayIs today(QDate(2026, 12, 15));
    QList<QDate> sent;
    // With both trailing values true, the initial date carries the label from the start and a
    // newly tapped day gets a different one.
    MyCalendarDatePicker picker({QDate(2026, 12, 1), QDate(2026, 12, 20), QDate(2027, 3, 1),
                                 [&](const QDate& d) { sent << d; }, "截稿", true, true});
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 20)).label, "截稿");
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 20)).number, ThemeConfig::lightBaseTitleColor);
    picker.tapDay(QDate(2026, 12, 22));
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 22)).label, "更改");
    EXPECT_TRUE(picker.lookOf(QDate(2026, 12, 22)).circle);
    EXPECT_TRUE(picker.canConfirm());
    // Tapping the initial date again amounts to no change: the circle goes away and confirming is
    // blocked, although another day had been chosen before.
    picker.tapDay(QDate(2026, 12, 20));
    EXPECT_FALSE(picker.lookOf(QDate(2026, 12, 20)).circle);
    EXPECT_FALSE(picker.canConfirm());
    picker.confirm();
    EXPECT_TRUE(sent.isEmpty());
    picker.tapDay(QDate(2026, 12, 5));
    picker.resize(360, 520);
    picker.show();
    shoot(&picker, "dialog_calendar_modify.png");
    click(picker.confirmButton());
    EXPECT_EQ(sent, QList<QDate>{QDate(2026, 12, 5)});
}

TEST(CalendarPicker, AFocusedThirtyFirstBecomesTheFirstOfAShorterMonth) {
    // April has no 31st, so the focus falls on the 1st and not on the 30th. May has one and keeps
    // it.
    EXPECT_EQ(MyCalendarDatePicker::focusableDayForMonth(QDate(2027, 4, 1), 31), QDate(2027, 4, 1));
    EXPECT_EQ(MyCalendarDatePicker::focusableDayForMonth(QDate(2027, 5, 1), 31), QDate(2027, 5, 31));
    TodayIs today(QDate(2026, 12, 15));
    MyCalendarDatePicker picker({QDate(2027, 1, 1), QDate(2027, 3, 31), QDate(2027, 6, 30), {}, "开始"});
    picker.tapDay(QDate(2027, 3, 31));
    // Paging moves the focus along with the month but leaves the selection in March.
    picker.nextMonth();
    EXPECT_EQ(picker.focusedDay(), QDate(2027, 4, 1));
    EXPECT_EQ(picker.selectedDate(), QDate(2027, 3, 31));
    // Today lies before the first allowed date of 1 January, so it must be as faded as the
    // ordinary day next to it.
    EXPECT_EQ(picker.lookOf(QDate(2026, 12, 15)).number.alphaF(),
              picker.lookOf(QDate(2026, 12, 14)).number.alphaF());
}
