// The UI thread's look for a store result before its event loop sleeps: only with a job in
// flight, bounded for a long job and none once a job is known to be long, results still in the
// order the jobs were handed in.
#include "chat_fixture.h"

#include "kavri_app/utils/chat/im/ui_result_spin.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <algorithm>
#include <future>
#include <stdexcept>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ChatResultSpin : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        _saved = spin().budget();
    }
    void TearDown() override {
        spin().setBudget(_saved);
        ChatFixture::TearDown();
    }
    static UiResultSpin& spin() { return UiResultSpin::instance(); }
    std::shared_ptr<ChatConnection> connection() const {
        return ChatDatabase::connectionFor(QStringLiteral("10001"));
    }

    // Turns the event loop with nothing in flight: timers of zero and of one millisecond, so
    // that the loop sleeps in between.
    static void idleTurns() {
        QEventLoop loop;
        int left = 6;
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            QTimer::singleShot(0, &loop, [] {});
            if (--left == 0)
                loop.quit();
        });
        timer.start();
        loop.exec();
    }

private:
    UiResultSpin::Clock::duration _saved{};
};

// A job that waits on the worker until the UI thread opens its gate; gives how long it ran.
QCoro::Task<UiResultSpin::Clock::duration> gatedJob(std::shared_ptr<ChatConnection> c,
                                                    bool openAtOnce = false) {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    // Opened on the first turn of the loop after the UI thread's look, which therefore runs to
    // its deadline with the job still waiting.
    if (openAtOnce)
        gate->set_value();
    else
        QTimer::singleShot(0, [gate] { gate->set_value(); });
    auto job = [opened](ChatDb&) {
        const auto start = UiResultSpin::Clock::now();
        opened.wait();
        return UiResultSpin::Clock::now() - start;
    };
    co_return co_await c->run(job);
}

QCoro::Task<void> countJob(std::shared_ptr<ChatConnection> c) {
    auto job = [](ChatDb& db) { return db.prepare("SELECT COUNT(*) FROM chat_message").scalarInt(); };
    co_await c->run(job);
}

// A job long by its own work, which says so when only its end is left, then waits for the
// UI thread to open its gate.
QCoro::Task<void> announcingJob(std::shared_ptr<ChatConnection> c, std::shared_future<void> gate) {
    auto job = [gate](ChatDb& db) {
        db.prepare("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300000)"
                   " SELECT COUNT(*) FROM n")
            .scalarInt();
        db.resultDueSoon();
        gate.wait();
        return 0;
    };
    co_await c->run(job);
}

QCoro::Task<void> orderedJob(std::shared_ptr<ChatConnection> c, int i, QList<int>* order) {
    auto job = [i](ChatDb& db) {
        if (i % 7 == 3)
            throw std::runtime_error("job failed");
        // Some jobs with a little work of their own between short ones.
        return i % 2 ? db.prepare("SELECT COUNT(*) FROM chat_message").scalarInt() : qint64(i);
    };
    try {
        co_await c->run(job);
        order->append(i);
    } catch (const std::runtime_error&) {
        order->append(-i);
    }
}

TEST_F(ChatResultSpin, NeverLooksWithoutAJobInFlight) {
    await(countJob(connection())); // attaches the look to the loop
    const UiResultSpin::Stats before = spin().stats();
    idleTurns();
    EXPECT_EQ(spin().stats().spins, before.spins);

    // Turned off, a job in flight brings no look either.
    spin().setBudget(UiResultSpin::Clock::duration::zero());
    await(gatedJob(connection()));
    idleTurns();
    EXPECT_EQ(spin().stats().spins, before.spins);
}

TEST_F(ChatResultSpin, ALongJobCostsOneBoundedLookAndNoneOnceItIsKnown) {
    const auto budget = std::chrono::microseconds(300);
    spin().setBudget(budget);
    // Two short runs first, so this kind of job is expected to be short whatever ran before.
    await(gatedJob(connection(), true));
    await(gatedJob(connection(), true));
    UiResultSpin::Stats before = spin().stats();
    const UiResultSpin::Clock::duration ran = await(gatedJob(connection()));
    UiResultSpin::Stats after = spin().stats();
    EXPECT_EQ(after.spins - before.spins, 1);
    EXPECT_EQ(after.caught - before.caught, 0);
    EXPECT_GT(after.spun - before.spun, UiResultSpin::Clock::duration::zero());
    // Up to its deadline, and one slice of the scheduler past it at most.
    EXPECT_LT(after.spun - before.spun, budget + std::chrono::milliseconds(50));
    EXPECT_GT(ran, UiResultSpin::Clock::duration::zero());

    // Once it has run long twice (once may have been held up), that kind of job is taken to run
    // longer than the budget: no look at all.
    const UiResultSpin::Clock::duration ranAgain = await(gatedJob(connection()));
    spin().setBudget(std::min(ran, ranAgain) / 2);
    before = spin().stats();
    await(gatedJob(connection()));
    after = spin().stats();
    EXPECT_EQ(after.spins - before.spins, 0);
    EXPECT_EQ(after.longJobs - before.longJobs, 1);
}

TEST_F(ChatResultSpin, ALongJobNearItsEndWakesTheUiThreadToLookForItsResult) {
    spin().setBudget(std::chrono::microseconds(300));
    await(countJob(connection())); // the look is attached to the loop before the test's own slot
    const UiResultSpin::Stats before = spin().stats();
    auto gate = std::make_shared<std::promise<void>>();
    bool opened = false;
    bool lookedAfterAnnouncement = false;
    const auto open = [&] {
        if (!opened)
            gate->set_value();
        opened = true;
    };
    // Runs after the look in the same announcement of a coming sleep: a look there, after the
    // job said its end was near, opens the gate.
    std::int64_t spinsSeen = before.spins;
    QMetaObject::Connection watch =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
            const UiResultSpin::Stats now = spin().stats();
            if (now.announced > before.announced && now.spins > spinsSeen) {
                lookedAfterAnnouncement = true;
                open();
            }
            spinsSeen = now.spins;
        });
    QTimer fallback; // never needed when the look happens
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&] { open(); });
    fallback.start(5000);
    await(announcingJob(connection(), gate->get_future().share()));
    QObject::disconnect(watch);
    EXPECT_TRUE(lookedAfterAnnouncement);
    EXPECT_EQ(spin().stats().announced - before.announced, 1);
}

TEST_F(ChatResultSpin, ResultsArriveInTheOrderTheJobsWereHandedIn) {
    await(store()->saveMessages({msg(1), msg(2)}));
    QList<int> order;
    std::vector<QCoro::Task<void>> pending;
    for (int i = 1; i <= 40; ++i)
        pending.push_back(orderedJob(connection(), i, &order));
    for (auto& t : pending)
        await(std::move(t));
    QList<int> expected;
    for (int i = 1; i <= 40; ++i)
        expected.append(i % 7 == 3 ? -i : i);
    EXPECT_EQ(order, expected);
}

} // namespace
