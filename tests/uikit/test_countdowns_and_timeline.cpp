// Countdowns on the test clock, and the timeline's axis arithmetic.
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// The container owns both fakes and the fixture keeps plain pointers to them, valid from SetUp to
// TearDown. A countdown made as a local in a test body is destroyed before TearDown runs, so it
// can still cancel its timer on the scheduler. One that outlived the body could not.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start falls on a whole second, so the end times that endIn writes without
        // milliseconds lose nothing.
        clock = new ManualClock(QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0)).toMSecsSinceEpoch());
        di().put(std::unique_ptr<Clock>(clock));
        sched = new ManualScheduler;
        di().put(std::unique_ptr<Scheduler>(sched));
    }
    void TearDown() override {
        di().remove<Scheduler>();
        di().remove<Clock>();
    }
    // Time passes for both the clock and the timers.
    void pass(qint64 ms) {
        // Steps of at most a second let a one-second timer fire at its own moment: 1500 is walked
        // as 1000 and then 500. One large step would hide what happens at the ticks between.
        for (qint64 done = 0; done < ms; done += 1000) {
            const qint64 step = std::min<qint64>(1000, ms - done);
            // The clock moves before the scheduler, so a callback fired by this step already reads
            // the new time. In the other order every text would lag one step behind.
            clock->advance(step);
            sched->advance(step);
        }
    }
    // Gives the end time as local wall-clock text in whole seconds, counted from the fake clock's
    // present moment and not from the start of the test.
    QString endIn(qint64 seconds) const {
        return QDateTime::fromMSecsSinceEpoch(clock->nowMs() + seconds * 1000)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    ManualClock* clock = nullptr;
    ManualScheduler* sched = nullptr;
};

} // namespace

TEST(TimerCountFormat, Formats) {
    struct Case {
        qint64 remaining;
        qint64 window;
        const char* type;
        const char* text;
    };
    // That is 183845 seconds. With a window of 72 the hours take in the days, 2 × 24 + 3 = 51,
    // while a window of 24 drops the two days and leaves 03. In the same way 239 hours stay 239
    // under 240 and become 23 under 24.
    const qint64 d2h3m4s5 = 2 * 86400 + 3 * 3600 + 4 * 60 + 5;
    const Case cases[] = {
        {d2h3m4s5, 72, "day", "02天03小时04分钟"},
        {d2h3m4s5, 72, "day_m", "02天03小时04分钟05秒"},
        {d2h3m4s5, 72, "Hour", "51:04:05"},
        {d2h3m4s5, 24, "Hour", "03:04:05"},
        {239 * 3600 + 59 * 60 + 59, 240, "Hour", "239:59:59"},
        {239 * 3600 + 59 * 60 + 59, 24, "Hour", "23:59:59"},
        {23 * 3600 + 5 * 60, 48, "day", "23小时05分钟"},
        {86400, 48, "day", "01天00小时00分钟"},
        {59, 48, "day_m", "00小时00分钟59秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerCount::format(c.remaining, c.window, QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.text))
            << c.text;
}

TEST_F(ClockTest, TimerCountReadsTheClockAtEveryTick) {
    int ended = 0;
    // One second more than three hours, so that the first tick lands on exactly 03:00:00.
    TimerCount count([&] { ++ended; }, endIn(3 * 3600 + 1), 240);
    EXPECT_EQ(count.text(), QStringLiteral("00:00:00")); // until the first tick
    pass(1000);
    EXPECT_EQ(count.text(), QStringLiteral("03:00:00"));
    // The machine sleeps for an hour; the timer fires once, a second after waking.
    clock->advance(3601 * 1000);
    // The clock now stands 3602 seconds after the start, so 10801 - 3602 = 7199 seconds are left,
    // which is 01:59:59. A countdown that took one second off per tick would show 02:59:59 here.
    sched->advance(1000);
    EXPECT_EQ(count.text(), QStringLiteral("01:59:59"));
    EXPECT_EQ(ended, 0);
}

TEST_F(ClockTest, TimerCountEndsOnceAndKeepsItsLastText) {
    int ended = 0;
    TimerCount count([&] { ++ended; }, endIn(3), 24);
    pass(2000);
    EXPECT_EQ(count.text(), QStringLiteral("00:00:01"));
    // The tick that finds no time left calls back and stops the timer without writing a new text,
    // which is why 00:00:01 stays and 00:00:00 does not appear.
    pass(1000);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(count.text(), QStringLiteral("00:00:01"));
    EXPECT_FALSE(count.isRunning());
    // Five more seconds on a stopped countdown must not call back a second time.
    pass(5000);
    EXPECT_EQ(ended, 1);

    // A new end time restarts only with isUpdate.
    count.setEndTime(endIn(100));
    EXPECT_FALSE(count.isRunning());
    TimerCount updating([] {}, endIn(3), 24, {.isUpdate = true});
    // The new end is 7201 seconds away and the next tick comes after one, leaving 7200, or
    // 02:00:00.
    updating.setEndTime(endIn(7201));
    pass(1000);
    EXPECT_EQ(updating.text(), QStringLiteral("02:00:00"));
}

TEST_F(ClockTest, TimerCountWithoutAnEndTimeNeverEnds) {
    int ended = 0;
    TimerCount count([&] { ++ended; }, QString(), 24);
    pass(3000);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(count.text(), QStringLiteral("00:00:00"));
}

TEST_F(ClockTest, TimerCountDownCountsFromTheClock) {
    // 90061 seconds are 25 hours, one minute and one second; the hours run past 24 and are not
    // split into days.
    EXPECT_EQ(TimerCountDown::formatDuration(90061000), QStringLiteral("25:01:01"));
    int ended = 0;
    // This countdown takes a length in milliseconds and has its text before any tick. Part seconds
    // are cut off, so 1500 ms reads 00:00:01.
    TimerCountDown down(1500, [&] { ++ended; });
    EXPECT_EQ(down.text(), QStringLiteral("00:00:01"));
    // Half a second is left. The text already shows zero, but the end is called at the following
    // tick, when the time has really run out.
    pass(1000);
    EXPECT_EQ(down.text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(ended, 0);
    pass(1000);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(down.isRunning());
}

TEST_F(ClockTest, RemovedCountdownsCancelTheirTimers) {
    const int before = sched->pending();
    {
        TimerCount count([] {}, endIn(100), 24);
        TimerCountDown down(5000);
        // Each of the two holds one timer of its own. Leaving the block must give both back, or a
        // later tick would call into a destroyed object.
        EXPECT_EQ(sched->pending(), before + 2);
    }
    EXPECT_EQ(sched->pending(), before);
}

TEST_F(ClockTest, CircularCountDownRunsAndRestarts) {
    int starts = 0, completes = 0;
    CountDownController controller;
    controller.restart(); // nothing attached: nothing happens
    auto* ring = new CircularCountDownTimer(
        {.onComplete = [&] { ++completes; },
         .onStart = [&] { ++starts; },
         .controller = &controller,
         .timeFormatterFunction = [](const auto&, qint64) { return QStringLiteral("连击"); }});
    // The ring starts by itself while it is being built, so the callback has run before any time
    // passes.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ring->centreText(), QStringLiteral("连击"));
    pass(1500);
    // The value falls from 1 towards 0, and half gone after 1500 ms means a full run of 3000 ms
    // when no duration is given.
    EXPECT_NEAR(ring->value(), 0.5, 0.01);
    controller.restart();
    EXPECT_EQ(starts, 2);
    EXPECT_NEAR(ring->value(), 1.0, 0.01);
    // The run cut short by the restart does not count as completed; only the second one, left to
    // its end, does.
    pass(3000);
    EXPECT_EQ(completes, 1);
    delete ring;
    controller.restart(); // the ring is gone: nothing happens
    EXPECT_EQ(starts, 2);
}

TEST(Timeline, AxisPositioning) {
    struct Case {
        const char* name;
        double position, object, total;
        AxisPosition expected;
    };
    const auto c = AxisCoordinates::of;
    const Case cases[] = {
        {"dot 12 at the middle of 50", 0.5, 12, 50, {c(0, 19), c(19, 31), c(31, 50)}},
        {"mark 8 at the top is pinned", 0.0, 8, 50, {c(0, 0), c(0, 8), c(8, 50)}},
        {"mark at the bottom is pinned", 1.0, 8, 50, {c(0, 42), c(42, 50), c(50, 50)}},
        {"object taller than the row", 0.5, 60, 50, {c(0, 0), c(0, 50), c(0, 0)}},
        {"object as tall as the row", 0.3, 50, 50, {c(0, 0), c(0, 50), c(0, 0)}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(calculateAxisPositioning(k.position, k.object, k.total), k.expected) << k.name;
    // A position above 1 is refused with an exception, not pulled back into range.
    EXPECT_THROW(calculateAxisPositioning(1.5, 1, 2), AxisPositionError);
    EXPECT_THROW(alignObject(1, 2), AxisPositionError);

    EXPECT_EQ(c(0, 10), (AxisCoordinates{0, 10, 10}));
    // Equal coordinates must hash alike, or a QHash keyed by them would miss entries.
    EXPECT_EQ(qHash(c(0, 10)), qHash(AxisCoordinates{0, 10, 10}));
    EXPECT_EQ(c(0, 10).toString(), QStringLiteral("AxisCoordinates{start: 0.0, end: 10.0, size: 10.0}"));
    EXPECT_EQ(toString(TimelineAxis::vertical), QStringLiteral("TimelineAxis.vertical"));
}

TEST(Timeline, TilesDrawTheirLineThroughTheDot) {
    // The limits leave room for smoothed edges. White fails on its green of 255, so the bare
    // background never counts as the line.
    auto redAt = [](const QImage& img, int x, int y) {
        const QColor px = img.pixelColor(x, y);
        return px.red() > 200 && px.green() < 120;
    };
    for (const auto& [first, last] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        auto* content = new QLabel(QStringLiteral("里程碑"));
        content->setFixedHeight(50);
        TimelineTile tile(content, {.isFirst = first, .isLast = last});
        tile.resize(200, 50);
        QImage img(tile.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is painted white first; otherwise leftovers
        // could pass for the line.
        img.fill(Qt::white);
        tile.render(&img);
        // Column 6 runs through the line and the dot. In a row 50 high, 25 is the dot's middle,
        // and 3 and 47 lie near the two ends, well clear of it.
        EXPECT_TRUE(redAt(img, 6, 25)) << "the dot";
        EXPECT_EQ(redAt(img, 6, 3), !first) << "line above";
        EXPECT_EQ(redAt(img, 6, 47), !last) << "line below";
    }
}
