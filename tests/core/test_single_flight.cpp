// One run at a time: joiners share the run's end, errors included, and no end leaves the way
// closed for the next run; a follow-up flight runs once more for any number of late calls.
#include "kavri_app/base/single_flight.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QCoro/QCoroTimer>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;
using Log = std::vector<std::string>;

namespace {

// A piece of work that takes a turn of the event loop, counts its runs and may throw.
QCoro::Task<void> slowWork(int* runs, bool fail) {
    ++*runs;
    // A named task: g++ 12 destroys an awaited temporary twice when the coroutine throws later.
    QCoro::Task<void> pause = QCoro::sleepFor(std::chrono::milliseconds(5));
    co_await pause;
    if (fail)
        throw std::runtime_error("refresh failed");
}

// Ends with the text of the error it met, or "ok".
QCoro::Task<std::string> outcomeOf(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        co_return std::string(e.what());
    }
    co_return std::string("ok");
}

// Work that notes its start and end under its name, takes a turn of the event loop and may throw.
QCoro::Task<void> notedWork(Log* log, std::string name, bool fail) {
    log->push_back(name + " starts");
    QCoro::Task<void> pause = QCoro::sleepFor(std::chrono::milliseconds(5));
    co_await pause;
    log->push_back(name + " ends");
    if (fail)
        throw std::runtime_error(name + " failed");
}

// Notes how a caller's call ended, once it ends.
QCoro::Task<void> notedCall(Log* log, std::string caller, QCoro::Task<void> call) {
    const std::string outcome = co_await outcomeOf(std::move(call));
    log->push_back(caller + ": " + outcome);
}

// The callers' endings noted after the runs, in any order.
std::vector<std::string> endingsOf(const Log& log, std::size_t runs) {
    std::vector<std::string> endings(log.begin() + static_cast<std::ptrdiff_t>(2 * runs), log.end());
    std::sort(endings.begin(), endings.end());
    return endings;
}

} // namespace

TEST(SingleFlight, AFollowUpFlightRunsOnceMoreForAnyNumberOfLateCalls) {
    SingleFlight flight(SingleFlight::LateCall::FollowUp);
    Log log;
    auto lead = notedCall(&log, "lead", flight.run([&] { return notedWork(&log, "a", false); }));
    EXPECT_FALSE(flight.followUpWanted());
    // Three late calls: one follow-up, the newest caller's work.
    auto b = notedCall(&log, "b", flight.run([&] { return notedWork(&log, "b", false); }));
    auto c = notedCall(&log, "c", flight.run([&] { return notedWork(&log, "c", false); }));
    auto d = notedCall(&log, "d", flight.run([&] { return notedWork(&log, "d", false); }));
    EXPECT_TRUE(flight.followUpWanted());
    // A call during the follow-up marks the next one: it read state older than this call.
    ASSERT_TRUE(waitUntil([&] { return log.size() == 3; }));
    EXPECT_TRUE(flight.running());
    EXPECT_FALSE(flight.followUpWanted());
    auto e = notedCall(&log, "e", flight.run([&] { return notedWork(&log, "e", false); }));
    await(std::move(lead));
    await(std::move(b));
    await(std::move(c));
    await(std::move(d));
    await(std::move(e));
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 6),
              Log({"a starts", "a ends", "d starts", "d ends", "e starts", "e ends"}));
    // Every caller ended with the last run, none before it.
    EXPECT_EQ(endingsOf(log, 3), Log({"b: ok", "c: ok", "d: ok", "e: ok", "lead: ok"}));
    EXPECT_FALSE(flight.running());
    // Ended, the next call runs at once and alone.
    log.clear();
    await(notedCall(&log, "next", flight.run([&] { return notedWork(&log, "f", false); })));
    EXPECT_EQ(log, Log({"f starts", "f ends", "next: ok"}));
}

TEST(SingleFlight, AFollowUpRunsAfterAFailureAndReleaseDropsIt) {
    for (const bool followUpFails : {false, true}) {
        SingleFlight flight(SingleFlight::LateCall::FollowUp);
        Log log;
        auto lead = notedCall(&log, "lead", flight.run([&] { return notedWork(&log, "a", true); }));
        auto late = notedCall(&log, "late", flight.run([&] { return notedWork(&log, "b", followUpFails); }));
        await(std::move(lead));
        await(std::move(late));
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(Log(log.begin(), log.begin() + 4), Log({"a starts", "a ends", "b starts", "b ends"}));
        // The chain ends as its last run did: the first failure is not what the late caller asked.
        const std::string outcome = followUpFails ? "b failed" : "ok";
        EXPECT_EQ(endingsOf(log, 2), Log({"late: " + outcome, "lead: " + outcome}));
    }
    // Released with a follow-up marked: the callers go, the follow-up never runs, and a new call
    // starts its own run.
    SingleFlight flight(SingleFlight::LateCall::FollowUp);
    Log log;
    auto lead = notedCall(&log, "lead", flight.run([&] { return notedWork(&log, "a", false); }));
    auto late = notedCall(&log, "late", flight.run([&] { return notedWork(&log, "b", false); }));
    flight.release();
    EXPECT_FALSE(flight.followUpWanted());
    await(std::move(late));
    auto fresh = notedCall(&log, "fresh", flight.run([&] { return notedWork(&log, "c", false); }));
    await(std::move(lead));
    await(std::move(fresh));
    EXPECT_EQ(std::count(log.begin(), log.end(), "b starts"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c starts"), 1);
    EXPECT_FALSE(flight.running());
}

TEST(SingleFlight, AJoinerSharesTheRunAndAThrowingRunLeavesTheWayOpen) {
    SingleFlight flight;
    int runs = 0;
    for (const bool fail : {false, true}) {
        auto first = outcomeOf(flight.run([&] { return slowWork(&runs, fail); }));
        EXPECT_TRUE(flight.running());
        auto second = outcomeOf(flight.run([&] { return slowWork(&runs, false); }));
        EXPECT_FALSE(flight.followUpWanted()) << "a plain flight queues nothing";
        const std::string expected = fail ? "refresh failed" : "ok";
        EXPECT_EQ(await(std::move(first)), expected);
        EXPECT_EQ(await(std::move(second)), expected);
        EXPECT_FALSE(flight.running());
    }
    EXPECT_EQ(runs, 2);
    // After the failed run the next call runs again.
    EXPECT_EQ(await(outcomeOf(flight.run([&] { return slowWork(&runs, false); }))), "ok");
    EXPECT_EQ(runs, 3);
}

TEST(SingleFlight, ReleaseLetsTheJoinersGoAndTheNextCallRunsAfresh) {
    SingleFlight flight;
    int runs = 0;
    auto lead = outcomeOf(flight.run([&] { return slowWork(&runs, true); }));
    auto joiner = outcomeOf(flight.run([&] { return slowWork(&runs, false); }));
    flight.release();
    EXPECT_FALSE(flight.running());
    EXPECT_EQ(await(std::move(joiner)), "ok");
    EXPECT_EQ(await(std::move(lead)), "refresh failed");
    EXPECT_EQ(await(outcomeOf(flight.run([&] { return slowWork(&runs, false); }))), "ok");
    EXPECT_EQ(runs, 2);
}
