/*
 * Checks the route table that getRoutes() builds, from its contents to what a Navigator does with
 * it. The first tests read the entries and match locations against them without opening a page.
 * The guard test then asks both middlewares for their redirects under set login flags, and the
 * last two open routes through a Navigator, with and without a host for embedded content. The
 * flags, the dependency container and the last panel target are shared by the whole process, so
 * tests that change them put them back or reset them before they end.
 */
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/utils/auth_middleware.h"
#include "pages/unbuilt_page_scope.h"
#include "support/log_capture.h"

#include <QLabel>
#include <QSet>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::LogCapture;

namespace {

// Cases fill this by position, so the order of the fields matters: {false, true, false} means
// opened before, signed in, no profile needed.
struct Flags {
    bool firstOpen, login, needProfile;
};

class FlagScope {
public:
    // The old flags are read in the initializer list, before the body overwrites them; reading
    // them after set(f) would save the new values.
    explicit FlagScope(Flags f)
        : _saved{ZorvConfig::isFirstOpen(), ZorvConfig::isLogin(), ZorvConfig::isNeedProfile()} {
        set(f);
    }
    ~FlagScope() { set(_saved); }
    static void set(Flags f) {
        ZorvConfig::setIsFirstOpen(f.firstOpen);
        ZorvConfig::setIsLogin(f.login);
        ZorvConfig::setIsNeedProfile(f.needProfile);
    }

private:
    Flags _saved;
};

} // namespace

TEST(RouteTable, HoldsEveryRouteOnceInItsOrderWithGuardsOnlyOnStartAndHome) {
    const RouteTable table = getRoutes();
    const auto& entries = table.entries();
    // Stops the test on a wrong size, since the first, third and last entries are read by position
    // next.
    ASSERT_EQ(entries.size(), 211);
    EXPECT_EQ(entries.first().name, "/home");
    EXPECT_EQ(entries.at(2).name, "/splash");
    EXPECT_EQ(entries.last().name, "/oc/designRefuse");
    QSet<QString> names;
    QSet<QString> kinds;
    int none = 0, fade = 0, withBindings = 0, embedding = 0;
    for (const RouteEntry& e : entries) {
        EXPECT_TRUE(e.name.startsWith('/')) << e.name.toStdString();
        EXPECT_FALSE(names.contains(e.name)) << "twice: " << e.name.toStdString();
        names.insert(e.name);
        if (e.name == "/home" || e.name == "/splash")
            EXPECT_EQ(e.guards.size(), 1) << e.name.toStdString();
        else
            EXPECT_TRUE(e.guards.isEmpty()) << e.name.toStdString();
        // Each comparison adds 0 or 1, so these are plain tallies checked against fixed totals
        // after the loop. Adding a route or changing its transition, bindings or embedding means
        // updating those totals.
        none += e.transition == Transition::none;
        fade += e.transition == Transition::fade;
        withBindings += !e.bindings.isEmpty();
        if (e.embed != EmbedKind::None) {
            ++embedding;
            // Must hold before the optional is dereferenced below.
            ASSERT_TRUE(e.contentType) << e.name.toStdString();
            const QString kind = contentTypeName(*e.contentType);
            // Two embedding entries may not share a content kind, so a kind name points back to
            // one route.
            EXPECT_FALSE(kinds.contains(kind)) << "shared kind: " << kind.toStdString();
            kinds.insert(kind);
        } else {
            EXPECT_FALSE(e.contentType) << e.name.toStdString();
        }
    }
    EXPECT_EQ(none, 79);
    EXPECT_EQ(fade, 1);
    EXPECT_EQ(withBindings, 193);
    EXPECT_EQ(embedding, 101);
    EXPECT_EQ(table.find("/home")->bindings.size(), 10);
    EXPECT_EQ(table.find("/mine/favorites")->bindings.size(), 5);
}

TEST(RouteTable, ReaderWindowsGetTheTablePlusTheirEntry) {
    const RouteTable reader = getReaderRoutes([](const RouteInfo&) { return new QLabel; });
    // The 211 entries of the main table plus one, which comes last.
    EXPECT_EQ(reader.entries().size(), 212);
    EXPECT_EQ(reader.entries().last().name, "/reader/entry");
    EXPECT_EQ(getRoutes().entries().size(), 211); // the main table is untouched
}

TEST(RouteMatching, QueryPathParametersAndTrailingSlashes) {
    const RouteTable table = getRoutes();
    struct Case {
        const char* location;
        const char* entry;
        QMap<QString, QString> parameters;
    };
    // A path parameter wins over a query parameter of the same name: "?type=other" leaves type as
    // "likemine". A trailing slash may be missing or extra, and the entry keeps its registered
    // name either way. The query is split before it is decoded, so "id=a%26b&timeTag=1" gives id
    // "a&b" and not a third parameter.
    const Case cases[] = {
        {"/message/list/likemine?from=mine", "/message/list/:type", {{"type", "likemine"}, {"from", "mine"}}},
        {"/message/list/likemine?type=other", "/message/list/:type", {{"type", "likemine"}}},
        {"/plan/amountApply", "/plan/amountApply/", {}},
        {"/plan/amountApply/", "/plan/amountApply/", {}},
        {"/oc/ask/?name=%E5%B0%8F%E8%88%9F", "/oc/ask", {{"name", QStringLiteral("小舟")}}},
        {"/dynamic/detail?id=a%26b&timeTag=1", "/dynamic/detail", {{"id", "a&b"}, {"timeTag", "1"}}},
        {"/PhotoScreen", "/PhotoScreen", {}},
    };
    for (const Case& c : cases) {
        const auto m = table.match(c.location);
        ASSERT_TRUE(m) << c.location;
        EXPECT_EQ(m->entry->name, c.entry) << c.location;
        // Compares the whole map, so an unexpected extra parameter fails too.
        EXPECT_EQ(m->parameters, c.parameters) << c.location;
    }
    EXPECT_FALSE(table.match("/photoscreen")); // letter case counts
    EXPECT_FALSE(table.match("/nowhere"));
}

TEST(RouteGuards, TheTableOfFlags) {
    struct Case {
        Flags flags;
        std::optional<QString> splash, home;
    };
    // An empty optional stands for no redirect.
    const std::optional<QString> pass;
    // First opening outranks the login check, which outranks the profile check. Only the home
    // guard looks at the profile: {false, true, true} passes splash but sends home to
    // "/login/profile".
    const Case cases[] = {
        {{true, true, false}, "/onboarding", "/onboarding"},
        {{true, false, true}, "/onboarding", "/onboarding"},
        {{false, false, false}, "/login/password", "/login/password"},
        {{false, false, true}, "/login/password", "/login/password"},
        {{false, true, true}, pass, "/login/profile"},
        {{false, true, false}, pass, pass},
    };
    AuthMiddleware home;
    SplashAuthMiddleware splash;
    for (const Case& c : cases) {
        FlagScope scope(c.flags);
        EXPECT_EQ(splash.redirect("/splash"), c.splash);
        EXPECT_EQ(home.redirect("/home"), c.home);
    }
}

TEST(RouteOpening, AnUnbuiltPageShowsThePlaceholderAndSaysSoInTheLog) {
    // Signed in with nothing pending, so no guard redirects.
    FlagScope scope({false, true, false});
    kavri::testing::UnbuiltPageScope unbuilt(PageName::DressMinePropView);
    LogCapture log;
    {
        Navigator nav(getRoutes());
        ASSERT_TRUE(nav.toNamed("/dress_main/prop?x=1"));
        // The current route leaves out the query; "x" is found in the parameters instead.
        EXPECT_EQ(nav.currentRoute(), "/dress_main/prop");
        EXPECT_EQ(nav.top()->parameters.value("x"), "1");
        EXPECT_NE(qobject_cast<PlaceholderPage*>(nav.topPage()), nullptr);
        EXPECT_FALSE(nav.toNamed("/no/such/route"));
    }
    EXPECT_TRUE(log.contains("页面尚未实现: /dress_main/prop"));
    di().reset();
}

namespace {
class FakeEmbedHost final : public ContentEmbedHost {
public:
    QStringList handed;
    QWidget* embedRouter(ContentType kind, const RouteInfo& route, PanelTarget target) override {
        // One line per hand-off, as kind, route name and target, so the test can compare both the
        // order and the chosen column.
        handed << contentTypeName(kind) + " " + route.name + " " + panelTargetName(target);
        return new QWidget;
    }
};
} // namespace

TEST(RouteOpening, WithTheShellPresentEmbeddingRoutesGoToTheirColumn) {
    FlagScope scope({false, true, false});
    FakeEmbedHost host;
    // The container is given the address of a local object, so it is reset at the end of the test
    // while the host still exists.
    di().putRef<ContentEmbedHost>(&host, {}, true);
    auto* reader = ContentReaderController::ensureRegistered();
    auto* third = ThirdColumnController::ensureRegistered();
    reader->setEnabled(true);
    third->setEnabled(true);
    const PanelTarget saved = lastPanelTarget();
    // "/complaints" and "/chowk/checkout" follow this target, while "/dynamic/detail" goes to the
    // reader even though the third column is set here.
    setLastPanelTarget(PanelTarget::thirdColumn);
    {
        Navigator nav(getRoutes());
        nav.toNamed("/dynamic/detail?id=1&timeTag=2");
        nav.toNamed("/message/chat?uid=3");
        nav.toNamed("/complaints");
        nav.toNamed("/chowk/checkout");
        setLastPanelTarget(PanelTarget::reader);
        nav.toNamed("/complaints");
        reader->setEnabled(false); // the reader test alone decides "/complaints"; either decides checkout
        nav.toNamed("/complaints");
        ASSERT_NE(nav.topPage(), nullptr);
        EXPECT_EQ(nav.topPage()->objectName(), "complaintsPage");
        nav.toNamed("/chowk/checkout");
        // With both columns off nothing is handed over, even though the host is still registered.
        third->setEnabled(false);
        nav.toNamed("/dynamic/detail?id=1&timeTag=3");
        ASSERT_NE(nav.topPage(), nullptr);
        EXPECT_EQ(nav.topPage()->objectName(), "dynamicDetailPage"); // builds its own page again
    }
    // Eight navigations leave six hand-offs: "/complaints" with the reader off and the last
    // "/dynamic/detail" open their own pages and must not appear here.
    EXPECT_EQ(host.handed,
              (QStringList{"dynamic /dynamic/detail reader", "messageChat /message/chat thirdColumn",
                           "complaints /complaints thirdColumn", "chowkCheckout /chowk/checkout thirdColumn",
                           "complaints /complaints reader", "chowkCheckout /chowk/checkout reader"}));
    setLastPanelTarget(saved);
    di().reset();
}
