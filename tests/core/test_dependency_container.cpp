#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/route.h"
#include "support/local_service_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

struct Events {
    QStringList log;
};

class LifeController : public Controller {
public:
    LifeController(Events& e, QString name) : _e(e), _name(std::move(name)) {}
    ~LifeController() override { _e.log << _name + ":deleted"; }
    void onInit() override { _e.log << _name + ":init"; }
    void onReady() override { _e.log << _name + ":ready"; }
    void onClose() override { _e.log << _name + ":close"; }

private:
    Events& _e;
    QString _name;
};

struct Service {
    int value = 7;
};

class ContainerTest : public ::testing::Test {
protected:
    void TearDown() override { di().reset(); }
    Events events;
};

TEST_F(ContainerTest, ControllerLifecycleRunsInOrderAndReadyWaitsForTheEventLoop) {
    di().put(std::make_unique<LifeController>(events, QStringLiteral("a")));
    EXPECT_EQ(events.log, QStringList{QStringLiteral("a:init")});
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return events.log.size() == 2; }));
    EXPECT_EQ(events.log.last(), QStringLiteral("a:ready"));
    EXPECT_TRUE(di().remove<LifeController>());
    EXPECT_EQ(events.log, (QStringList{"a:init", "a:ready", "a:close", "a:deleted"}));
    EXPECT_FALSE(di().remove<LifeController>());
    EXPECT_EQ(di().find<LifeController>(), nullptr);
}

TEST_F(ContainerTest, LazyPutCreatesOnFirstFindOnlyAndKeepsAnEarlierRegistration) {
    int made = 0;
    di().lazyPut<Service>([&] {
        ++made;
        return std::make_unique<Service>();
    });
    EXPECT_TRUE(di().isRegistered<Service>());
    EXPECT_EQ(made, 0);
    Service* s = di().find<Service>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(di().find<Service>(), s);
    EXPECT_EQ(made, 1);
    di().lazyPut<Service>([&] {
        ++made;
        return std::make_unique<Service>();
    });
    EXPECT_EQ(di().find<Service>(), s);
    EXPECT_EQ(made, 1);
}

TEST_F(ContainerTest, TagsKeepTwoDetailControllersApart) {
    QVariantMap first{{"id", "42"}, {"timeTag", "1000"}};
    QVariantMap second{{"id", "42"}, {"timeTag", "2000"}};
    const QString t1 = detailTag(QStringLiteral("OCDetailLogic"), first);
    const QString t2 = detailTag(QStringLiteral("OCDetailLogic"), second);
    EXPECT_EQ(t1, QStringLiteral("OCDetailLogic_42_1000"));
    auto* a = di().put(std::make_unique<LifeController>(events, "one"), t1);
    auto* b = di().put(std::make_unique<LifeController>(events, "two"), t2);
    EXPECT_NE(a, b);
    EXPECT_EQ(di().find<LifeController>(t1), a);
    EXPECT_EQ(di().find<LifeController>(t2), b);
    EXPECT_EQ(di().find<LifeController>(), nullptr);
}

TEST_F(ContainerTest, ReleasingAScopeDeletesOnlyItsOwnNonPermanentEntries) {
    {
        ScopeGuard scope(5);
        di().put(std::make_unique<LifeController>(events, "route5"));
        di().put(std::make_unique<Service>(), QStringLiteral("kept"), /*permanent=*/true);
    }
    {
        ScopeGuard scope(6);
        di().put(std::make_unique<LifeController>(events, "route6"), QStringLiteral("other"));
    }
    di().releaseScope(5);
    EXPECT_FALSE(di().isRegistered<LifeController>());
    EXPECT_TRUE(di().isRegistered<LifeController>(QStringLiteral("other")));
    EXPECT_TRUE(di().isRegistered<Service>(QStringLiteral("kept")));
    EXPECT_TRUE(events.log.contains("route5:close"));
    EXPECT_FALSE(events.log.contains("route6:close"));
}

TEST_F(ContainerTest, ReplacingARegistrationClosesTheOldOneAndTheNewOwnerKeepsIt) {
    {
        ScopeGuard scope(1);
        di().put(std::make_unique<LifeController>(events, "old"));
    }
    {
        ScopeGuard scope(2);
        di().put(std::make_unique<LifeController>(events, "new"));
    }
    EXPECT_TRUE(events.log.contains("old:close"));
    di().releaseScope(1); // the old route goes away after its replacement was built
    ASSERT_TRUE(di().isRegistered<LifeController>());
    EXPECT_FALSE(events.log.contains("new:close"));
}

TEST_F(ContainerTest, ReadyIsNotCalledOnAControllerClosedBeforeTheLoopTurned) {
    di().put(std::make_unique<LifeController>(events, "quick"));
    di().remove<LifeController>();
    QCoreApplication::processEvents();
    EXPECT_FALSE(events.log.contains("quick:ready"));
}

// Pages inside the desktop's columns are no routes: each has a scope of its own, and a
// registration of one page never serves another.
TEST_F(ContainerTest, APagesOwnScopeKeepsItsControllersFromTheNextPageAndUntilItGoes) {
    auto first = std::make_unique<OwnScope>();
    auto second = std::make_unique<OwnScope>();
    EXPECT_LT(first->id(), 0);
    EXPECT_NE(first->id(), second->id());
    const auto bind = [this](const QString& name) {
        di().lazyPut<LifeController>([this, name] { return std::make_unique<LifeController>(events, name); });
        return di().find<LifeController>();
    };
    LifeController* a = nullptr;
    LifeController* b = nullptr;
    {
        ScopeGuard scope(first->id());
        a = bind("a");
    }
    {
        ScopeGuard scope(second->id());
        b = bind("b"); // the first page is still there: its controller is not the second's
    }
    EXPECT_NE(a, b);
    EXPECT_EQ(di().find<LifeController>(), b);
    EXPECT_TRUE(events.log.contains("a:close"));
    EXPECT_FALSE(events.log.contains("a:deleted")); // its page may still hold it
    first.reset();
    EXPECT_TRUE(events.log.contains("a:deleted"));
    EXPECT_EQ(di().find<LifeController>(), b);

    // Leaving the screen: nothing finds the controller any more, and it goes with its owner.
    second->detach();
    EXPECT_EQ(di().find<LifeController>(), nullptr);
    EXPECT_TRUE(events.log.contains("b:close"));
    EXPECT_FALSE(events.log.contains("b:deleted"));
    second.reset();
    EXPECT_TRUE(events.log.contains("b:deleted"));

    // A route's registration is shared with the pages, as before.
    {
        ScopeGuard scope(5);
        bind("route");
    }
    OwnScope page;
    {
        ScopeGuard scope(page.id());
        EXPECT_EQ(bind("page"), di().find<LifeController>());
    }
    EXPECT_FALSE(events.log.contains("page:init"));
}

// What a controller registers when it is made belongs where the controller does, even when the
// controller is first asked for after its scope stopped being current.
TEST_F(ContainerTest, ALateFirstFindRegistersIntoTheEntrysScope) {
    struct Parent final : Controller {
        explicit Parent(Events& e) : _e(e) {}
        void onInit() override { di().put(std::make_unique<LifeController>(_e, "child")); }
        Events& _e;
    };
    {
        ScopeGuard scope(9);
        di().lazyPut<Parent>([this] { return std::make_unique<Parent>(events); });
    }
    ASSERT_NE(di().find<Parent>(), nullptr); // no scope is current now
    EXPECT_EQ(di().currentScope(), 0);
    di().releaseScope(9);
    EXPECT_FALSE(di().isRegistered<LifeController>());
    EXPECT_TRUE(events.log.contains("child:deleted"));
}

// A controller that registers enough in onInit to make the table grow (a page's controller that
// registers its lists and their controllers as it starts): the first find still hands out the
// controller itself. Before, it read the entry through an iterator the growth had left stale.
TEST_F(ContainerTest, AFirstFindWhoseOnInitGrowsTheTableHandsOutItsObject) {
    struct Grower final : Controller {
        explicit Grower(int round) : _round(round) {}
        void onInit() override {
            // Enough to double the table, wherever its size stands.
            const int n = di().size() + 64;
            for (int i = 0; i < n; ++i)
                di().put(std::make_unique<Service>(), QStringLiteral("%1/%2").arg(_round).arg(i));
        }
        int _round;
    };
    // Where the stale place lands in the grown table depends on the process's hash seed: several
    // rounds, each at another size, make a lucky pass unlikely.
    for (int round = 0; round < 6; ++round) {
        const QString tag = QString::number(round);
        Grower* made = nullptr;
        di().lazyPut<Grower>(
            [&] {
                auto g = std::make_unique<Grower>(round);
                made = g.get();
                return g;
            },
            tag);
        Grower* found = di().find<Grower>(tag);
        ASSERT_NE(found, nullptr) << "round " << round;
        EXPECT_EQ(found, made) << "round " << round;
        EXPECT_EQ(di().find<Grower>(tag), made);
    }
}

// A factory that removes or replaces its own entry: find hands out what the table holds then.
TEST_F(ContainerTest, AFactoryThatRemovesOrReplacesItsEntryIsAnsweredFromTheTable) {
    di().lazyPut<Service>([] {
        di().remove<Service>();
        return std::make_unique<Service>();
    });
    EXPECT_EQ(di().find<Service>(), nullptr);
    EXPECT_FALSE(di().isRegistered<Service>());

    Service* replacement = nullptr;
    di().lazyPut<Service>([&] {
        auto other = std::make_unique<Service>();
        other->value = 9;
        replacement = di().put(std::move(other));
        return std::make_unique<Service>();
    });
    Service* found = di().find<Service>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, replacement);
    EXPECT_EQ(found->value, 9);
}

} // namespace

namespace {

// A page controller whose onClose asks for a sibling that was never made: the sibling is made then,
// and its onInit registers a child into the scope being released.
struct Child {};

class Sibling final : public Controller {
public:
    explicit Sibling(QString tag) : _tag(std::move(tag)) {}
    void onInit() override { di().put(std::make_unique<Child>(), _tag); }
    QString _tag;
};

class AsksOnClose final : public Controller {
public:
    explicit AsksOnClose(QString tag) : _tag(std::move(tag)) {}
    void onClose() override { di().find<Sibling>(_tag); }
    QString _tag;
};

void registerAskingPair(const QString& tag) {
    di().lazyPut<Sibling>([tag] { return std::make_unique<Sibling>(tag); }, tag);
    di().put(std::make_unique<AsksOnClose>(tag), tag);
}

} // namespace

// Whatever a controller's onClose registers into the scope being released or taken out goes with
// it: a child made then stayed in the table, and the next page of that kind was handed the old
// page's object. Which entry the walk meets first depends on the hash seed: several tags.
TEST_F(ContainerTest, WhatAClosingControllerRegistersInItsScopeGoesWithTheScope) {
    constexpr int kRoute = 31;
    for (int round = 0; round < 8; ++round) {
        const QString tag = QStringLiteral("release-%1").arg(round);
        {
            ScopeGuard scope(kRoute);
            registerAskingPair(tag);
        }
        di().releaseScope(kRoute);
        EXPECT_FALSE(di().isRegistered<Child>(tag)) << "round " << round;
        EXPECT_FALSE(di().isRegistered<Sibling>(tag)) << "round " << round;
        EXPECT_FALSE(di().isRegistered<AsksOnClose>(tag)) << "round " << round;
    }
    for (int round = 0; round < 8; ++round) {
        const QString tag = QStringLiteral("detach-%1").arg(round);
        OwnScope own;
        {
            ScopeGuard scope(own.id());
            registerAskingPair(tag);
        }
        own.detach();
        EXPECT_FALSE(di().isRegistered<Child>(tag)) << "round " << round;
        EXPECT_FALSE(di().isRegistered<Sibling>(tag)) << "round " << round;
    }
    for (int round = 0; round < 8; ++round)
        registerAskingPair(QStringLiteral("reset-%1").arg(round));
    di().reset();
    EXPECT_EQ(di().size(), 0);
}

// A controller that removes its own registration while it starts: put hands out nothing, the
// object is deleted only once onInit has returned, and it never hears onReady.
TEST_F(ContainerTest, AControllerThatRemovesItselfInOnInitIsDeletedAfterItAndNeverReady) {
    class Quitter final : public Controller {
    public:
        explicit Quitter(Events& e) : _e(&e) {}
        ~Quitter() override { _e->log << QStringLiteral("deleted"); }
        void onInit() override {
            Events* e = _e; // the object may be gone once the entry is removed
            di().remove<Quitter>();
            e->log << QStringLiteral("init returned");
        }
        void onReady() override { _e->log << QStringLiteral("ready"); }
        Events* _e;
    };
    Quitter* put = di().put(std::make_unique<Quitter>(events));
    EXPECT_EQ(put, nullptr);
    EXPECT_FALSE(di().isRegistered<Quitter>());
    EXPECT_EQ(events.log, (QStringList{"init returned", "deleted"}));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(events.log.contains("ready"));
}
