// One run at a time: joiners share the run's end, errors included, and no end leaves the way
// closed for the next run.
#include "kavri_app/base/single_flight.h"
#include "support/await.h"

#include <QCoro/QCoroTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kavri;
using kavri::testing::await;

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

} // namespace

TEST(SingleFlight, AJoinerSharesTheRunAndAThrowingRunLeavesTheWayOpen) {
    SingleFlight flight;
    int runs = 0;
    for (const bool fail : {false, true}) {
        auto first = outcomeOf(flight.run([&] { return slowWork(&runs, fail); }));
        EXPECT_TRUE(flight.running());
        auto second = outcomeOf(flight.run([&] { return slowWork(&runs, false); }));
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
