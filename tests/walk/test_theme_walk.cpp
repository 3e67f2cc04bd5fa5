// The theme switched while pages are open, as a user switches it: the sun or moon on 我的, clicked,
// with a page open in each place a page shows (the content column, the reader column, the whole
// window, a reader window's page hosted in this process) and the shell's own columns around them.
// After each switch, both ways, no page may keep a region of the old theme's backgrounds: a page
// that took its colours once, when it was built, shows them as bands of the old theme (a black
// app bar and comment bar on a light page). Screenshots in build/test_output (theme_walk_*.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/panel_overlay.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/mine/index/mine_index_controller.h"
#include "kavri_app/pages/home/mine/index/mine_index_page.h"
#include "kavri_app/theme/my_colors_theme.h"
#include "kavri_app/theme/theme_controller.h"
#include "support/real_click.h"
#include "walk/walk_arguments.h"
#include "walk/walk_share.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <memory>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The backgrounds a page of a theme is made of: the page, the grey behind cards, the sheets.
QSet<QRgb> backgroundsOf(ThemeMode mode) {
    const MyColorsTheme& c =
        mode == ThemeMode::dark ? MyColorsTheme::baseDarkColor() : MyColorsTheme::baseLightColor();
    return {c.container.rgb(), c.background.rgb(), c.secondaryContainer.rgb()};
}

// A text colour only the old theme writes in: a page still writing in it after the switch writes
// dark on dark (or grey that the new theme never uses). The light theme's title text; the dark
// theme's secondary text (its title grey is also the light theme's scroll bars' and icons').
QRgb oldTextOf(ThemeMode mode) {
    return mode == ThemeMode::dark ? MyColorsTheme::baseDarkColor().secondaryTextColor.rgb()
                                   : MyColorsTheme::baseLightColor().baseTitleColor.rgb();
}

int pixelsOf(const QImage& shot, QRgb colour, QPoint* first) {
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == (colour | 0xFF000000u)) {
                if (n++ == 0 && first)
                    *first = QPoint(x, y);
            }
    }
    return n;
}

// The rows of `image` that hold a run of at least `run` pixels of one of `colours`: a band of a
// background, not the odd pixel of a picture or a glyph's edge.
// `where` names the first such band (its row and where it ends).
int rowsWithBands(const QImage& shot, const QSet<QRgb>& colours, int run, QString* where) {
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int length = 0;
        bool band = false;
        for (int x = 0; x < image.width() && !band; ++x) {
            length = colours.contains(line[x] | 0xFF000000u) ? length + 1 : 0;
            band = length >= run;
            if (band && where && where->isEmpty())
                *where = QStringLiteral("row %1 at x %2, #%3")
                             .arg(y)
                             .arg(x)
                             .arg(line[x] & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
        }
        rows += band;
    }
    return rows;
}

class ThemeWalk {
public:
    bool start() {
        _savedHook = DesktopShell::readerVisibilityHook;
        demo.signIn();
        if (::testing::Test::HasFatalFailure())
            return false;
        demo.app->resize(1760, 960);
        if (waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000))
            demo.app->findChild<HomePopDialog*>()->closeButtonTap();
        waitUntil([&] { return demo.app->findChild<HomePopDialog*>() == nullptr; });
        // Offscreen there is no work area to grow into: the reader column shows inside the window.
        DesktopShell::readerVisibilityHook = nullptr;
        return shell() != nullptr;
    }
    ~ThemeWalk() { DesktopShell::readerVisibilityHook = _savedHook; }

    DesktopShell* shell() const { return demo.app ? demo.app->findChild<DesktopShell*>() : nullptr; }

    // The control a user clicks: on 我的, the sun (to light) or the moon (to dark). A page of the
    // content column or the whole window covers 我的; the same press and release then reach the
    // control where it lies.
    bool switchTo(ThemeMode mode) {
        DesktopShell* s = shell();
        if (!s)
            return false;
        auto* mine = demo.app->findChild<MineIndexPage*>();
        if (!mine || !mine->isVisible()) {
            const bool covered = ThirdColumnController::to() && ThirdColumnController::to()->isActive();
            if (!covered && demo.nav->stack().size() == 1)
                kavri::testing::realClick(s->rail()->sectionButton(DesktopSection::mine));
        }
        if (!waitUntil([&] { return (mine = demo.app->findChild<MineIndexPage*>()) != nullptr; }, 8000))
            return false;
        const char* name = mode == ThemeMode::light ? "mineThemeLight" : "mineThemeDark";
        QWidget* control = nullptr;
        if (!waitUntil([&] { return (control = mine->findChild<QWidget*>(name)) != nullptr; }, 5000))
            return false;
        if (control->isVisible()) {
            kavri::testing::realClick(control);
        } else {
            QTest::mousePress(control, Qt::LeftButton, {}, control->rect().center());
            QTest::mouseRelease(control, Qt::LeftButton, {}, control->rect().center());
        }
        if (!waitUntil([&] { return ZorvConfig::themeMode() == mode; }, 3000))
            return false;
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        waitUntil([&] { return picturesSettled(demo.app); }, 3000);
        return true;
    }

    // What `page` shows of the old theme after the switch to `mode`.
    void expectNoOldBackground(QWidget* page, ThemeMode mode, const QString& where) {
        ASSERT_NE(page, nullptr) << where.toStdString();
        const ThemeMode old = mode == ThemeMode::light ? ThemeMode::dark : ThemeMode::light;
        const QImage shot = page->grab().toImage();
        shot.save(outputPath(
            QStringLiteral("theme_walk_%1_%2.png")
                .arg(where, mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark"))));
        QString first;
        const int rows = rowsWithBands(shot, backgroundsOf(old), 96, &first);
        EXPECT_LE(rows, 2) << where.toStdString() << ": " << rows << " of " << shot.height()
                           << " rows hold a band of the old theme's backgrounds after the switch to "
                           << (mode == ThemeMode::light ? "light" : "dark") << ", first "
                           << first.toStdString();
        QPoint at;
        const int text = pixelsOf(shot, oldTextOf(old), &at);
        EXPECT_LE(text, 40) << where.toStdString() << ": " << text
                            << " pixels still in the old theme's own text colour, the first at " << at.x()
                            << "," << at.y();
    }

    DemoSession demo;

private:
    decltype(DesktopShell::readerVisibilityHook) _savedHook;
};

QWidget* readerPage(DesktopShell* shell) {
    ContentReaderPanel* panel = shell ? shell->readerPanel() : nullptr;
    return panel && panel->slot() ? panel->slot()->content() : nullptr;
}

} // namespace

TEST(ThemeWalk, EveryPlaceAPageShowsTakesTheNewThemeAtOnceBothWays) {
    // A share of its own where there are enough, beside the first one's part of the routes.
    if (walkShare().index != std::min(1, walkShare().count - 1))
        GTEST_SKIP() << "walked by another share";
    ThemeWalk walk;
    ASSERT_TRUE(walk.start());
    // 我的 built once, so its control is there while other pages cover it.
    kavri::testing::realClick(walk.shell()->rail()->sectionButton(DesktopSection::mine));
    ASSERT_TRUE(waitUntil([&] { return walk.demo.app->findChild<MineIndexPage*>() != nullptr; }, 8000));

    struct Place {
        QString name;
        std::function<QWidget*()> open;
        std::function<void()> close;
    };
    std::unique_ptr<ReaderWindowApp> readerWindow;
    Feedback* mainFeedback = &feedback();
    const QString post = seededRouteTexts().value(QStringLiteral("/dynamic/detail"));
    const QList<Place> places = {
        {QStringLiteral("reader_column"),
         [&]() -> QWidget* {
             setLastPanelTarget(PanelTarget::reader);
             walk.demo.nav->toNamed(post);
             QWidget* page = nullptr;
             waitUntil([&] { return (page = readerPage(walk.shell())) && page->isVisible(); }, 8000);
             return page;
         },
         [&] { ContentReaderController::to()->clear(); }},
        {QStringLiteral("reader_column_sheet"),
         [&]() -> QWidget* {
             setLastPanelTarget(PanelTarget::reader);
             walk.demo.nav->toNamed(post);
             QWidget* page = nullptr;
             waitUntil([&] { return (page = readerPage(walk.shell())) && page->isVisible(); }, 8000);
             QWidget* more = page ? page->findChild<QWidget*>(QStringLiteral("moreButton")) : nullptr;
             if (!more)
                 return nullptr;
             kavri::testing::realClick(more);
             PanelOverlay* sheet = nullptr;
             waitUntil(
                 [&] {
                     for (PanelOverlay* o : walk.shell()->findChildren<PanelOverlay*>())
                         if (o->isVisible())
                             sheet = o;
                     return sheet != nullptr;
                 },
                 5000);
             return sheet;
         },
         [&] {
             walk.shell()->closeAllPanelOverlays();
             ContentReaderController::to()->clear();
         }},
        {QStringLiteral("content_column"),
         [&]() -> QWidget* {
             setLastPanelTarget(PanelTarget::thirdColumn);
             walk.demo.nav->toNamed(QStringLiteral("/publish/dynamic"));
             QWidget* page = nullptr;
             waitUntil(
                 [&] {
                     return (page = walk.shell()->contentWidget()) && page->isVisible() &&
                            ThirdColumnController::to()->isActive();
                 },
                 8000);
             return page;
         },
         [&] { ThirdColumnController::to()->clear(); }},
        {QStringLiteral("full_window"),
         [&]() -> QWidget* {
             walk.demo.nav->toNamed(QStringLiteral("/search"));
             waitUntil([&] { return walk.demo.nav->stack().size() == 2 && walk.demo.nav->topPage(); }, 8000);
             return walk.demo.nav->topPage();
         },
         [&] { walk.demo.nav->until(QStringLiteral("/home")); }},
        {QStringLiteral("reader_window"),
         [&]() -> QWidget* {
             readerWindow =
                 std::make_unique<ReaderWindowApp>(ContentRef(ContentType::dynamic, QStringLiteral("21018")));
             readerWindow->resize(ReaderWindowApp::kDefaultSize);
             readerWindow->show();
             Navigator* rn = readerWindow->navigator();
             waitUntil([&] { return rn && rn->stack().size() >= 2 && rn->topPage(); }, 8000);
             return readerWindow.get();
         },
         [&] {
             readerWindow.reset();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             di().putRef<Navigation>(walk.demo.nav, {}, true);
             di().putRef<Feedback>(mainFeedback, {}, true);
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name.toStdString());
        QPointer<QWidget> page = place.open();
        ASSERT_TRUE(page) << "did not open";
        waitUntil([&] { return !page || picturesSettled(page); }, 5000);
        for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
            ASSERT_TRUE(walk.switchTo(mode)) << "the theme control did not switch";
            ASSERT_TRUE(page) << "the page went with the switch";
            walk.expectNoOldBackground(page, mode, place.name);
            walk.expectNoOldBackground(walk.shell(), mode, place.name + QStringLiteral("_shell"));
        }
        place.close();
        QCoreApplication::processEvents();
    }
}
