// The turn report that the reader-window benchmark reads: while it watches, the event loop still
// sleeps once its events are handled, as it does in a process that reports nothing. A watch that
// kept the loop going held the UI thread on a core for the whole report, and the scheduler then
// held it back behind the process's own background work in the turns the report times.
#include "kavri_app/platform/turn_report.h"
#include "support/local_service_fixture.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kavri::testing::waitUntil;

TEST(TurnReport, TheLoopSleepsBetweenTheTurnsItWatches) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("turns.txt"));
    qputenv("KAVRI_TURN_REPORT", report.toLocal8Bit());
    // Written as soon as the frame below is a millisecond old.
    qputenv("KAVRI_TURN_REPORT_MS", "1");
    kavri::turn_report::startIfAsked();
    qunsetenv("KAVRI_TURN_REPORT");
    qunsetenv("KAVRI_TURN_REPORT_MS");
    ASSERT_TRUE(kavri::turn_report::active());

    // A turn that handles an event, then nothing to do: a pass of the loop finds no event, no
    // timer due, and would wait. Leftovers of earlier cases drain within a few passes.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    ASSERT_NE(loop, nullptr);
    bool idle = false;
    for (int pass = 0; pass < 100 && !idle; ++pass)
        idle = !loop->processEvents(QEventLoop::AllEvents);
    EXPECT_TRUE(idle) << "the watch ran a turn on every pass of the loop";

    // Its end: the report is written and the watch lets go of the loop.
    kavri::turn_report::firstFrame();
    ASSERT_TRUE(waitUntil([&report] { return QFile::exists(report); }));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().trimmed().split('\n').last().startsWith("frame "));
}
