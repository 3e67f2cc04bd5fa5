#include "kavri_app/desktop/shell/desktop_shell_page.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/route/unbuilt_pages.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kavri;

// Every page and binding the table names is either registered or listed as not built yet
// (never both), and nothing is registered or listed that no route names.
TEST(RouteRegistry, TheTableTheRegistryAndTheNotBuiltListAgree) {
    registerDesktopPages();
    QSet<QString> routed;
    for (const RouteRow& row : routeRows()) {
        routed.insert(QString::fromLatin1(row.page));
        for (const QString& b : QString::fromLatin1(row.bindings).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            routed.insert(b);
    }
    const PageRegistry& registry = PageRegistry::instance();
    QSet<QString> registered;
    for (const QString& name : registry.pageNames() + registry.bindingNames())
        registered.insert(name);
    QSet<QString> unbuilt;
    for (const QString& name : notBuiltYet()) {
        EXPECT_FALSE(unbuilt.contains(name)) << "listed twice as not built yet: " << name.toStdString();
        unbuilt.insert(name);
    }
    for (const QString& name : routed) {
        EXPECT_TRUE(registered.contains(name) || unbuilt.contains(name))
            << "routed, neither registered nor listed in kavri_app/route/unbuilt_pages.cpp: "
            << name.toStdString();
        EXPECT_FALSE(registered.contains(name) && unbuilt.contains(name))
            << "registered, so take it off the list in kavri_app/route/unbuilt_pages.cpp: "
            << name.toStdString();
    }
    for (const QString& name : registered)
        EXPECT_TRUE(routed.contains(name)) << "registered, but no route names it: " << name.toStdString();
    for (const QString& name : unbuilt)
        EXPECT_TRUE(routed.contains(name))
            << "listed as not built yet, but no route names it: " << name.toStdString();
}

TEST(AppLocale, IsChineseAsUsedInMainlandChina) {
    EXPECT_EQ(appLocale().name(), QStringLiteral("zh_CN"));
}
