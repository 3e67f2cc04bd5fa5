/*
 * Checks pieces the app relies on from start-up on: the route stack that screen security follows,
 * the desktop database folder, the loading indicator, and the logging of errors and stacks from
 * spawned coroutines. Several tests compare log lines, so their LogCapture must exist before the
 * calls whose lines they expect. The manager, the database bootstrap and the dependency container
 * outlive a single test, so the tests clear, count from or remove what they share there.
 */
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/loading.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/utils/screen_security_manager.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <execinfo.h>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::LogCapture;

namespace {

TEST(ScreenSecurityManager, FollowsTheStackAndLogsTheTop) {
    auto& m = manager();
    // The manager is shared between tests, so routes left by an earlier one are dropped first.
    // Clearing before the LogCapture exists keeps anything that clear() might log out of the
    // comparison.
    m.clear();
    LogCapture log;
    const RouteInfo splash{1, "/splash", {}};
    const RouteInfo home{2, "/home", {}};
    const RouteInfo detail{3, "/oc/detail", {}};
    m.didPush(splash, std::nullopt);
    m.didReplace(home, splash);
    m.didPush(detail, home);
    EXPECT_EQ(m.stack(), (QStringList{"/home", "/oc/detail"}));
    m.didPop(detail, home);
    m.didRemove(RouteInfo{99, "/never", {}}, home); // not on the stack: nothing changes
    EXPECT_EQ(m.stack(), QStringList{"/home"});
    m.didPop(home, std::nullopt);
    EXPECT_TRUE(m.stack().isEmpty());
    // Each of the six calls logs one line with the top as it stands after the call. The didRemove
    // of a route that was not on the stack still logs, with /home unchanged.
    EXPECT_EQ(log.lines(), (QStringList{
                               "ScreenSecurity: didPush -> 当前栈顶: /splash",
                               "ScreenSecurity: didReplace -> 当前栈顶: /home",
                               "ScreenSecurity: didPush -> 当前栈顶: /oc/detail",
                               "ScreenSecurity: didPop -> 当前栈顶: /home",
                               "ScreenSecurity: didRemove -> 当前栈顶: /home",
                               "ScreenSecurity: didPop -> 当前栈顶: 空",
                           }));
}

TEST(ScreenSecurityManager, ProhibitedRoutesAreRegisteredInOrder) {
    manager().clear();
    LogCapture log;
    InitProhibited::init();
    EXPECT_EQ(log.lines(), (QStringList{
                               "ScreenSecurity: 注册路由 /PhotoScreen -> 需要安全",
                               "ScreenSecurity: 注册路由 /dynamic/preview -> 需要安全",
                               "ScreenSecurity: 注册路由 /oc/detail/oc_detail -> 需要安全",
                               "ScreenSecurity: 注册路由 /comic/reader -> 需要安全",
                           }));
    EXPECT_TRUE(manager().isSecure("/comic/reader"));
    EXPECT_FALSE(manager().isSecure("/home"));
}

TEST(DesktopDb, BootstrapsOnceAndTheDirectoryIsStable) {
    LogCapture log;
    DesktopDb::bootstrap();
    // Something else in this process may have bootstrapped already, so the count is taken after
    // the first call and no fixed number is expected.
    const int afterFirst = log.lines().size();
    DesktopDb::bootstrap();
    EXPECT_TRUE(DesktopDb::isBootstrapped());
    EXPECT_EQ(log.lines().size(), afterFirst); // the second call does nothing and logs nothing

    // With the folder deleted first, its existence below shows that databaseDirectory() creates
    // it.
    QDir(DesktopDb::databaseDirectoryPath()).removeRecursively();
    const QString first = kavri::testing::await(DesktopDb::databaseDirectory());
    EXPECT_TRUE(QDir(first).exists());
    EXPECT_TRUE(first.endsWith("/databases"));
    const QString second = kavri::testing::await(DesktopDb::databaseDirectory());
    EXPECT_EQ(first, second);
}

class CountingFeedback final : public Feedback {
public:
    void toast(const QString&, ToastKind) override {}
    void showLoading(const QString& status) override { shown << status; }
    void dismissLoading() override { ++dismissed; }
    void snackbar(const QString&, const QString&) override {}
    QStringList shown;
    int dismissed = 0;
};

QCoro::Task<void> succeed() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}
QCoro::Task<void> fail() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw Error("提交失败");
}

TEST(Loading, ShowsAndDismissesOnceAndRethrows) {
    CountingFeedback fb;
    // The container gets the address of a local, so the entry has to be removed before fb goes out
    // of scope.
    di().putRef<Feedback>(&fb);

    kavri::testing::await(loading(succeed, false));
    EXPECT_TRUE(fb.shown.isEmpty());
    EXPECT_EQ(fb.dismissed, 0);

    kavri::testing::await(loading(succeed, true, "保存中"));
    EXPECT_EQ(fb.shown, QStringList{"保存中"});
    EXPECT_EQ(fb.dismissed, 1);

    bool caught = false;
    try {
        // The count goes from 1 to 2: a task that throws still has its indicator dismissed, once,
        // and its error reaches the caller.
        kavri::testing::await(loading(fail, true));
    } catch (const Error& e) {
        caught = QString::fromStdString(e.what()) == "提交失败";
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(fb.dismissed, 2);
    di().remove<Feedback>();
}

TEST(GuardedZone, AnUnownedCoroutineThatThrowsIsLoggedWithItsStack) {
    LogCapture log;
    bool ran = false;
    // ran is a parameter and not a capture because the lambda object dies at the end of this
    // statement while the coroutine is still asleep; a captured variable would then be reached
    // through a dead object.
    spawn([](bool& ran) -> QCoro::Task<void> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        ran = true;
        throw Error("坏了");
    }(ran));
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return log.contains("Uncaught error: 坏了\n"); }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(log.lines().filter("Uncaught error: ").first().endsWith("\n"));
}

// Frames are named once per address: a stack taken again at the same place reads as the platform
// names those frames itself, the second time from the names already made.
struct TwoStacks {
    QStringList ours;
    QStringList platforms;
};

// Not inlined, so the helper has a frame of its own and the frames after it are the same callers
// in both stacks.
__attribute__((noinline)) TwoStacks stacksFromHere() {
    TwoStacks out;
    out.ours = currentStack(0).split(QLatin1Char('\n'));
    void* frames[48];
    const int n = backtrace(frames, 48);
    char** names = backtrace_symbols(frames, n);
    for (int i = 0; names && i < n; ++i)
        out.platforms << QString::fromLocal8Bit(names[i]);
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases both; freeing null does nothing.
    free(names);
    return out;
}

TEST(GuardedZone, AStackNamesItsFramesAsThePlatformDoesAlsoWhenTakenAgain) {
    for (int round = 0; round < 2; ++round) {
        const TwoStacks s = stacksFromHere();
        // At least three frames leave two or more callers to compare once mid(1) has dropped the
        // first.
        ASSERT_GE(s.platforms.size(), 3);
        // The first line is this helper at two different points; its callers are the same frames.
        EXPECT_EQ(s.ours.mid(1), s.platforms.mid(1)) << "round " << round;
    }
}

} // namespace
