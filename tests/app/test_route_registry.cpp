#include "kavri_app/desktop/shell/desktop_shell_page.h"
#include "kavri_app/json/json.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/route/unbuilt_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace kavri;

// Every page and binding the table names is either registered or listed as not built yet
// (never both), and nothing is registered or listed that no route names.
TEST(RouteRegistry, TheTableTheRegistryAndTheNotBuiltListAgree) {
    registerDesktopPages();
    QSet<QString> routed;
    for (const RouteRow& row : routeRows()) {
        routed.insert(nameOf(row.page));
        for (BindingName b : row.bindings)
            routed.insert(nameOf(b));
    }
    const PageRegistry& registry = PageRegistry::instance();
    QSet<QString> registered;
    for (PageName page : registry.pageNames())
        registered.insert(nameOf(page));
    for (BindingName binding : registry.bindingNames())
        registered.insert(nameOf(binding));
    QSet<QString> unbuilt;
    const auto listed = [&unbuilt](const QString& name) {
        EXPECT_FALSE(unbuilt.contains(name)) << "listed twice as not built yet: " << name.toStdString();
        unbuilt.insert(name);
    };
    for (const NotBuilt& route : notBuiltYet()) {
        if (route.page)
            listed(nameOf(*route.page));
        for (BindingName b : route.bindings)
            listed(nameOf(b));
    }
    for (const QString& name : routed) {
        EXPECT_TRUE(registered.contains(name) || unbuilt.contains(name))
            << "routed, neither registered nor listed in kavri_app/route/unbuilt_pages.cpp: "
            << name.toStdString();
        EXPECT_FALSE(registered.contains(name) && unbuilt.contains(name))
            << "registered, so take it off the list in kavri_app/route/unbuilt_pages.cpp: "
            << name.toStdString();
    }
    const QSet<QString> sectionPages{"MineIndexPage"}; // the shell shows it, no route opens it
    for (const QString& name : registered)
        EXPECT_TRUE(routed.contains(name) || sectionPages.contains(name))
            << "registered, but no route names it: " << name.toStdString();
    for (const QString& name : unbuilt)
        EXPECT_TRUE(routed.contains(name))
            << "listed as not built yet, but no route names it: " << name.toStdString();
    // The names are the table's, no more.
    const auto everyName = [&](const QMetaEnum& names) {
        for (int i = 0; i < names.keyCount(); ++i)
            EXPECT_TRUE(routed.contains(QString::fromLatin1(names.key(i))) ||
                        sectionPages.contains(QString::fromLatin1(names.key(i))))
                << "named in kavri_app/route/route_names.h, but no route names it: " << names.key(i);
    };
    everyName(QMetaEnum::fromType<PageName>());
    everyName(QMetaEnum::fromType<BindingName>());
}

namespace {

// The in-app links of a seed value: every "Url" whose text reads like a route.
void seededLinks(const QVariant& v, const QString& file, QStringList& out) {
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            const QString text = it.value().toString();
            static const QRegularExpression routeLike("^/[A-Za-z_]");
            if (it.key() == "Url" && routeLike.match(text).hasMatch() &&
                !text.section('?', 0, 0).contains('.'))
                out << text + " (" + file + ")";
            seededLinks(it.value(), file, out);
        }
    } else if (v.typeId() == QMetaType::QVariantList) {
        for (const QVariant& e : v.toList())
            seededLinks(e, file, out);
    }
}

} // namespace

// Every in-app link the local service hands out (advertisements, banners, notices) opens a
// route of the table, so a tap on one in the demo goes somewhere.
TEST(RouteTexts, EveryLinkTheLocalServiceSeedsIsInTheTable) {
    const RouteTable table = getReaderRoutes([](const RouteInfo&) { return nullptr; });
    QStringList links;
    QDirIterator it(QStringLiteral(KAVRI_SOURCE_DIR) + "/local_service/seed", {"*.json"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const auto parsed = json::parse(file.readAll());
        ASSERT_TRUE(parsed.has_value()) << path.toStdString();
        seededLinks(*parsed, QFileInfo(path).fileName(), links);
    }
    QStringList unresolved;
    for (const QString& link : links)
        if (!table.match(link.section('?', 0, 0).section(' ', 0, 0)))
            unresolved << link;
    EXPECT_TRUE(unresolved.isEmpty()) << "links the table does not know:\n"
                                      << unresolved.join("\n").toStdString();
    EXPECT_GT(links.size(), 10);
}

TEST(AppLocale, IsChineseAsUsedInMainlandChina) {
    EXPECT_EQ(appLocale().name(), QStringLiteral("zh_CN"));
}

namespace {

// The string literals of a C++ source, comments left out.
QStringList literalsOf(const QString& source) {
    QStringList found;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (c == '/' && i + 1 < n && source.at(i + 1) == '/') {
            i = source.indexOf('\n', i);
            if (i < 0)
                break;
        } else if (c == '/' && i + 1 < n && source.at(i + 1) == '*') {
            i = source.indexOf("*/", i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == 'R' && i + 1 < n && source.at(i + 1) == '"') {
            const qsizetype open = source.indexOf('(', i);
            const QString close = ")" + source.mid(i + 2, open - i - 2) + "\"";
            const qsizetype end = source.indexOf(close, open);
            found << source.mid(open + 1, end - open - 1);
            i = end + close.size() - 1;
        } else if (c == '"' || c == '\'') {
            qsizetype j = i + 1;
            QString text;
            while (j < n && source.at(j) != c) {
                if (source.at(j) == '\\')
                    ++j;
                text += source.at(j);
                ++j;
            }
            if (c == '"')
                found << text;
            i = j;
        } else if (c.isLetterOrNumber() || c == '_') {
            // A name or number as a whole: a digit separator (60'000) starts no character literal.
            const bool number = c.isDigit();
            const auto partOfWord = [&](qsizetype k) {
                return k < n && (source.at(k).isLetterOrNumber() || source.at(k) == '_');
            };
            while (partOfWord(i + 1) || (number && source.at(i + 1) == '\'' && partOfWord(i + 2)))
                ++i;
        }
    }
    return found;
}

} // namespace

// Every route text the program builds opens a route of the table: each literal of the product
// code that reads like a route ("/word..."), its query cut off and a trailing "/" given a value,
// must resolve. File names (a "." in the path) are no routes; the other paths that are none are
// named below, and so are the routes of subsystems not built yet: that list shrinks as they land.
TEST(RouteTexts, EveryRouteTheProgramBuildsIsInTheTable) {
    const QSet<QString> notRoutes{
        "/gateway",
        "/upload2", // request paths
        "/kavri",
        "/kavri-%1",
        "/tmp/kavri",
        "/oldtmp/kavri", // folders
        "/documents",
        "/support",
        "/Downloads",
        "/Pictures",
        "/draft_media",
        "/voice",
        "/voice_",
        "/trimmer",
        "/Trimmer/",
        "/proc/self/status", // the process's own memory figures
        "/mine/index",       // the placeholder's title of the shell's "mine" section, which no route opens
        "/oc/detail",        // a post card's mark for the OC detail, which it opens through InterceptPage
    };
    const QSet<QString> unbuiltSubsystems{};
    const RouteTable table = getReaderRoutes([](const RouteInfo&) { return nullptr; });
    QStringList unresolved;
    QSet<QString> seen;
    int routes = 0;
    const QString root = QStringLiteral(KAVRI_SOURCE_DIR);
    for (const char* folder : {"kavri_app", "runner", "plugins"}) {
        QDirIterator it(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(root).relativeFilePath(path);
            if (relative.startsWith("kavri_app/generated/") || relative == "kavri_app/route/app_routes.cpp")
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
            for (const QString& text : literalsOf(QString::fromUtf8(file.readAll()))) {
                static const QRegularExpression routeLike("^/[A-Za-z_]");
                QString route = text.section('?', 0, 0);
                if (!routeLike.match(text).hasMatch() || route.contains('.'))
                    continue;
                seen.insert(text);
                if (notRoutes.contains(text) || unbuiltSubsystems.contains(text))
                    continue;
                ++routes;
                if (route.endsWith('/'))
                    route += "x"; // a value follows
                if (!table.match(route))
                    unresolved << text + " (" + relative + ")";
            }
        }
    }
    EXPECT_TRUE(unresolved.isEmpty()) << "routes the table does not know:\n"
                                      << unresolved.join("\n").toStdString();
    for (const QString& listed : notRoutes + unbuiltSubsystems)
        EXPECT_TRUE(seen.contains(listed)) << "listed, but no longer in the code: " << listed.toStdString();
    for (const QString& route : unbuiltSubsystems)
        EXPECT_FALSE(table.match(route))
            << "in the table now, so take it off the list: " << route.toStdString();
    EXPECT_GT(routes, 150);
}

// Qt's own dialogs (the picture dialog, message boxes) speak the interface's language.
TEST(AppLocale, QtsOwnTextsAreChinese) {
    ASSERT_TRUE(installQtTranslations()) << "qt6-translations-l10n is installed by scripts/setup.sh";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("打开"));
    for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
