/*
 * Runs Navigator over a small route table whose bindings put a controller in the shared container
 * when a page opens. Two logs make the effects visible: Recorder writes a line for each stack
 * change it is told of, and the controllers write their name when closed. The tests then compare
 * stacks and logs after moving forward, back or to a replacement. The container outlives a single
 * test, so the fixture empties it at the end.
 */
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Leaves its name in the fixture's list when it is closed, which shows when a route's controller
// went and in what order.
class PageController : public Controller {
public:
    explicit PageController(QStringList& closed, QString name) : _closed(closed), _name(std::move(name)) {}
    void onClose() override { _closed << _name; }

private:
    // A reference to the fixture's list, so the controller must be closed before the fixture's
    // members are destroyed.
    QStringList& _closed;
    QString _name;
};

// Returning nullopt lets the route through; an address sends the navigator there instead. /login
// carries no guard itself, so the redirect ends there.
class ToLogin final : public RouteGuard {
public:
    bool signedIn = false;
    std::optional<QString> redirect(const QString&) override {
        return signedIn ? std::nullopt : std::optional<QString>(QStringLiteral("/login"));
    }
};

// Turns the observer calls into short lines; a missing neighbour is written as "-", as in "push
// /login over -" for the first page.
struct Recorder final : RouteObserver {
    QStringList events;
    static QString n(const std::optional<RouteInfo>& r) { return r ? r->name : QStringLiteral("-"); }
    void didPush(const RouteInfo& r, const std::optional<RouteInfo>& p) override {
        events << "push " + r.name + " over " + n(p);
    }
    void didPop(const RouteInfo& r, const std::optional<RouteInfo>& p) override {
        events << "pop " + r.name + " to " + n(p);
    }
    void didRemove(const RouteInfo& r, const std::optional<RouteInfo>&) override {
        events << "remove " + r.name;
    }
    // The new route comes first and the old one second, while the line names the old one first:
    // "replace /home by /login".
    void didReplace(const std::optional<RouteInfo>& a, const std::optional<RouteInfo>& b) override {
        events << "replace " + n(b) + " by " + n(a);
    }
};

class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest() {
        guard = std::make_shared<ToLogin>();
        auto page = [](const RouteInfo& r) -> QWidget* { return new QLabel(r.name); };
        // The binding keeps the bare pointer to the name and runs later, so callers must pass a
        // string that lives on, as the literals below do.
        auto binding = [this](const char* name) {
            return Binding([this, name](const RouteInfo& r) {
                // With an id in the arguments the tag is built from the name and arguments, so two
                // detail pages can each have a controller. Without one the tag is empty, and a
                // plain find<PageController>() gets it.
                const QString tag = r.arguments.contains("id") ? detailTag(name, r.arguments) : QString();
                di().put(std::make_unique<PageController>(closed, QString::fromLatin1(name)), tag);
            });
        };
        RouteTable table;
        table.add({"/login", page, {}, {}, EmbedKind::None, {}});
        table.add({"/home", page, {binding("home")}, {guard}, EmbedKind::None, {}});
        table.add({"/detail", page, {binding("detail")}, {}, EmbedKind::Reader, {}});
        table.add({"/picker", page, {}, {}, EmbedKind::None, {}});
        nav = std::make_unique<Navigator>(table);
        nav->addObserver(&rec);
    }
    ~NavigatorTest() override {
        // Members are destroyed in reverse order, closed and rec before nav. Dropping the
        // navigator here, and then the container's controllers, happens while the observer and the
        // list they write to still exist.
        nav.reset();
        di().reset();
    }
    std::shared_ptr<ToLogin> guard;
    std::unique_ptr<Navigator> nav;
    Recorder rec;
    QStringList closed;
};

TEST_F(NavigatorTest, AGuardRedirectsAndLetsThroughOnceSatisfied) {
    // A redirected call still reports true: a page did open, only another one.
    EXPECT_TRUE(nav->toNamed("/home"));
    EXPECT_EQ(nav->stack(), QStringList{"/login"});
    guard->signedIn = true;
    EXPECT_TRUE(nav->offAllNamed("/home"));
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    // The refused /home leaves no trace in the log. offAllNamed puts the new page on top before
    // removing the old, so the stack is not empty in between.
    EXPECT_EQ(rec.events, (QStringList{"push /login over -", "push /home over /login", "remove /login"}));
}

// A page that steps back from the window's root (a column page of the shell) leaves it there:
// the window never goes empty. Routes above it still close, and without a kept root the last
// route may go as before (a stand-in that pops itself in a navigator of its own).
TEST_F(NavigatorTest, BackKeepsTheRootRouteItWasToldToKeep) {
    guard->signedIn = true;
    nav->setKeptRoot("/home");
    ASSERT_TRUE(nav->offAllNamed("/home"));
    nav->back();
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    ASSERT_TRUE(nav->toNamed("/picker"));
    nav->back();
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    nav->back();
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    // The kept root restrains back, not offAllNamed: /home itself is replaced here.
    ASSERT_TRUE(nav->offAllNamed("/picker")); // another root is not kept
    nav->back();
    EXPECT_TRUE(nav->stack().isEmpty());
}

TEST_F(NavigatorTest, UnknownRoutesAreRefused) {
    EXPECT_FALSE(nav->toNamed("/nowhere"));
    EXPECT_TRUE(nav->stack().isEmpty());
}

TEST_F(NavigatorTest, BackHandsTheResultToTheOpener) {
    nav->toNamed("/login");
    QVariant got;
    bool called = false;
    nav->toNamed("/picker", {}, [&](const QVariant& r) {
        called = true;
        got = r;
    });
    EXPECT_EQ(nav->currentRoute(), "/picker");
    // The callback has to run before back returns, as no events are processed before the checks.
    nav->back(QStringLiteral("选好了"));
    EXPECT_TRUE(called);
    EXPECT_EQ(got.toString(), "选好了");
    EXPECT_EQ(nav->currentRoute(), "/login");
    EXPECT_EQ(qobject_cast<QLabel*>(nav->view()->currentWidget())->text(), "/login");
}

TEST_F(NavigatorTest, AwaitingARouteYieldsItsResult) {
    nav->toNamed("/login");
    // toNamedForResult is given no navigator and finds it in the container. It is registered by
    // reference; the fixture keeps ownership.
    di().putRef<Navigation>(nav.get());
    auto task = toNamedForResult("/picker");
    EXPECT_FALSE(task.isReady());
    nav->back(42);
    EXPECT_EQ(kavri::testing::await(std::move(task)).toInt(), 42);
    // Taken out again so the container does not keep a pointer to a navigator that is about to go.
    di().remove<Navigation>();
}

TEST_F(NavigatorTest, ControllersGoWithTheirRouteAndDetailCopiesCoexist) {
    guard->signedIn = true;
    nav->toNamed("/home");
    // Same id, different timeTag: the tags differ, so the second page gets a controller of its own
    // instead of sharing the first one's.
    const QVariantMap a{{"id", "7"}, {"timeTag", "1"}};
    const QVariantMap b{{"id", "7"}, {"timeTag", "2"}};
    nav->toNamed("/detail", a);
    nav->toNamed("/detail", b);
    EXPECT_NE(di().find<PageController>(detailTag("detail", a)), nullptr);
    EXPECT_NE(di().find<PageController>(detailTag("detail", b)), nullptr);
    // Closes only the top copy, b; the controller of a stays.
    nav->back();
    EXPECT_EQ(closed, QStringList{"detail"});
    EXPECT_EQ(di().find<PageController>(detailTag("detail", b)), nullptr);
    EXPECT_NE(di().find<PageController>(detailTag("detail", a)), nullptr);
    nav->until("/home");
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    EXPECT_NE(di().find<PageController>(), nullptr);
    nav->offNamed("/login");
    EXPECT_EQ(di().find<PageController>(), nullptr);
    // back closed one detail, until the other, and offNamed closed home when it took its place.
    EXPECT_EQ(closed, (QStringList{"detail", "detail", "home"}));
    EXPECT_TRUE(rec.events.contains("replace /home by /login"));
}

// An observer may stop or start observing, its own or another's, while it is told: one taken out
// is told nothing more, even of the change under way, and the others still hear it. Before, the
// navigator walked its own list of observers while they changed it.
TEST_F(NavigatorTest, ObserversThatChangeTheObserversWhileToldAreEachToldOnce) {
    struct Remover final : RouteObserver {
        Navigator* nav = nullptr;
        RouteObserver* other = nullptr;
        // Held by pointer, so a recorder the navigator knows stays where it is when this vector
        // grows.
        std::vector<std::unique_ptr<Recorder>> added;
        void didPush(const RouteInfo&, const std::optional<RouteInfo>&) override {
            // exchange clears other before the removal, so the next push does not remove it a
            // second time.
            if (other)
                nav->removeObserver(std::exchange(other, nullptr));
            // Enough new observers to move the list elsewhere.
            for (int i = 0; i < 64; ++i) {
                added.push_back(std::make_unique<Recorder>());
                nav->addObserver(added.back().get());
            }
        }
    };
    Remover remover;
    Recorder removed;
    Recorder last;
    nav->removeObserver(&rec);
    nav->addObserver(&remover);
    // Registered after the remover and told after it, so it is already out when its turn for
    // /login would come.
    nav->addObserver(&removed);
    nav->addObserver(&last);
    remover.nav = nav.get();
    remover.other = &removed;
    ASSERT_TRUE(nav->toNamed("/login"));
    EXPECT_TRUE(removed.events.isEmpty());
    EXPECT_EQ(last.events, QStringList{"push /login over -"});
    for (const auto& r : remover.added)
        EXPECT_TRUE(r->events.isEmpty()); // they came after the change
    ASSERT_TRUE(nav->toNamed("/picker"));
    EXPECT_TRUE(removed.events.isEmpty());
    EXPECT_EQ(last.events.size(), 2);
    // The first recorder joined during the /login push, so it hears of /picker alone.
    EXPECT_EQ(remover.added.front()->events, QStringList{"push /picker over /login"});
    // These observers are locals and go before the fixture's navigator, so they must be
    // unregistered first.
    for (const auto& r : remover.added)
        nav->removeObserver(r.get());
    nav->removeObserver(&remover);
    nav->removeObserver(&last);
}

} // namespace
