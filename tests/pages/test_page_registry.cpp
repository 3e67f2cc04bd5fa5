/*
 * Registers a probe page with its controller under two page names and checks that each open detail
 * gets its own controller, and that controllers die with the routes that opened them. registerPage
 * has to run before probeTable, which copies the registered page and binding out of the registry
 * into a RouteTable. A Navigator over that table opens the probes, and a static count of live
 * controllers shows what is left after each step.
 */
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/route/page_registry.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

class ProbeController final : public Controller {
public:
    explicit ProbeController(QString id) : id(std::move(id)) { ++alive; }
    ~ProbeController() override { --alive; }
    QString id;
    static inline int alive = 0;
};

class ProbePage final : public QWidget {
public:
    explicit ProbePage(ProbeController* c) : controller(c) {}
    ProbeController* controller;
};

std::unique_ptr<ProbeController> makeProbe(const RouteInfo& route) {
    return std::make_unique<ProbeController>(route.arguments.value(QStringLiteral("id")).toString());
}

// Two routes the program has not built yet lend their names to the probes.
constexpr PageName kSharedPage = PageName::CommentsListPage;
constexpr BindingName kSharedBinding = BindingName::CommentsListBinding;
constexpr PageName kDetailPage = PageName::CommentsDetailPage;
constexpr BindingName kDetailBinding = BindingName::CommentsDetailBinding;

RouteTable probeTable() {
    RouteEntry shared, detail;
    shared.name = QStringLiteral("/probe");
    shared.page = PageRegistry::instance().page(kSharedPage);
    shared.bindings = {PageRegistry::instance().binding(kSharedBinding)};
    detail.name = QStringLiteral("/probe/detail");
    detail.page = PageRegistry::instance().page(kDetailPage);
    detail.bindings = {PageRegistry::instance().binding(kDetailBinding)};
    return RouteTable{shared, detail};
}

// Null for a top page that is no ProbePage as well as for a probe without a controller.
ProbeController* topController(const Navigator& nav) {
    auto* page = dynamic_cast<ProbePage*>(nav.topPage());
    return page ? page->controller : nullptr;
}

} // namespace

TEST(PageRegistration, EachOpenDetailHasItsOwnControllerAndEveryControllerGoesWithItsRoute) {
    registerPage<ProbePage, ProbeController>(kSharedPage, kSharedBinding, &makeProbe);
    registerPage<ProbePage, ProbeController>(kDetailPage, kDetailBinding, &makeProbe,
                                             ControllerScope::PerDetail);
    {
        Navigator nav(probeTable());
        nav.toNamed(QStringLiteral("/probe"), {{QStringLiteral("id"), QStringLiteral("list")}});
        ProbeController* list = topController(nav);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->id, QStringLiteral("list"));
        const auto open = [&nav](const char* id) {
            // Both opens use the same timeTag, so only the id tells the two details apart.
            nav.toNamed(QStringLiteral("/probe/detail"),
                        {{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("timeTag"), 1}});
            return topController(nav);
        };
        ProbeController* first = open("7");
        ProbeController* second = open("8");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->id, QStringLiteral("7"));
        EXPECT_EQ(second->id, QStringLiteral("8"));
        // The list and two details make 3; going back drops the controller of "8" and leaves 2.
        EXPECT_EQ(ProbeController::alive, 3);
        nav.back();
        EXPECT_EQ(ProbeController::alive, 2);
        EXPECT_EQ(topController(nav), first);
    }
    // The Navigator went out of scope with two routes still open, so its end must release their
    // controllers too.
    EXPECT_EQ(ProbeController::alive, 0);
    di().reset();
}
