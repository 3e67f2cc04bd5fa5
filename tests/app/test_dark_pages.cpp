// The dark theme as a user switches it on while the program runs: the personal tab, the OC list
// and the cards read light on dark. Screenshots in build/test_output (dark_*.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/mine/index/mine_index_page.h"
#include "kavri_app/theme/theme_controller.h"
#include "support/real_click.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Returns null when sign-in failed fatally or when the top page is not the desktop shell, so
// callers must check the result. The HasFatalFailure question is needed because an assertion
// inside signIn does not leave this function. A pop-up that never comes is recorded as a failure,
// but the walk goes on without it.
DesktopShell* signedInWide(DemoSession& demo) {
    demo.signIn();
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    demo.app->resize(1500, 900);
    EXPECT_TRUE(waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    if (auto* pop = demo.app->findChild<HomePopDialog*>())
        pop->closeButtonTap();
    return qobject_cast<DesktopShell*>(demo.nav->topPage());
}

// The shown widget named `name` under `root`.
QWidget* shownIn(QWidget* root, const char* name) {
    // isVisible is true only when every ancestor is shown too, so a widget of the same name on a
    // hidden page is passed over. The root itself is not among its own children and is never
    // returned.
    for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (w->isVisible())
            return w;
    return nullptr;
}

// The shown label (or button) reading `text` under `root`.
QWidget* shownLabel(QWidget* root, const char* text) {
    // The text is read as UTF-8 because callers pass Chinese captions such as "动态". The match is
    // exact: "OC" does not find a label reading "OC 2".
    const QString wanted = QString::fromUtf8(text);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const auto* b = qobject_cast<QAbstractButton*>(w);
        const auto* l = qobject_cast<QLabel*>(w);
        if (w->isVisible() && ((b && b->text() == wanted) || (l && l->text() == wanted)))
            return w;
    }
    return nullptr;
}

} // namespace

// One run goes from light to dark and back on the same widgets. The personal tab, the search box
// and the feed tabs are found once and used again after the switch back, so those widgets must
// outlive both theme changes.
TEST(DarkPages, ThePersonalTabReadsLightOnDarkOnceSwitched) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = signedInWide(demo));
    ASSERT_NE(shell, nullptr);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    realClick(shell->rail()->sectionButton(DesktopSection::mine));
    MineIndexPage* tab = nullptr;
    // The tab can exist before the member's data has come; a filled name label is the sign that it
    // has.
    ASSERT_TRUE(waitUntil(
        [&] {
            tab = demo.app->findChild<MineIndexPage*>();
            auto* name = tab ? tab->findChild<QLabel*>("mineName") : nullptr;
            return name && !name->text().isEmpty();
        },
        8000));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_mine_light.png");
    EXPECT_EQ(tab->findChild<QWidget*>("mineBackdropVeil"), nullptr);
    QWidget* toDark = tab->findChild<QWidget*>("mineThemeDark");
    ASSERT_NE(toDark, nullptr);
    realClick(toDark);
    ASSERT_TRUE(waitUntil([&] { return ZorvConfig::themeMode() == ThemeMode::dark; }));
    // The setting changing does not prove that the page followed. The button for the way back
    // appearing shows that the tab itself took on the dark theme.
    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QWidget*>("mineThemeLight") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_mine_dark.png");
    // The member's backdrop is veiled, so the light name reads; the light theme had no veil.
    if (tab->findChild<QWidget*>("mineBackdrop")) {
        EXPECT_NE(tab->findChild<QWidget*>("mineBackdropVeil"), nullptr);
    }
    // The conversation list's header follows the switch, not only the next start.
    QWidget* messages = demo.app->findChild<QWidget*>("MessageIndexPage");
    ASSERT_NE(messages, nullptr);
    // One pixel, 4 in from the right and top edges, stands for the header's background. Lightness
    // runs from 0 to 255: white gives 255 and fails, a dark grey of 34 in each channel gives 34
    // and passes.
    const QImage list = messages->grab().toImage();
    EXPECT_LT(QColor(list.pixel(list.width() - 4, 4)).lightness(), 80) << "the list header stays light";
    realClick(shell->rail()->sectionButton(DesktopSection::home));
    QWidget* ocTab = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ocTab = shownLabel(shell, "OC")) != nullptr; }));
    realClick(ocTab);
    // The click's effects are worked off first. Otherwise the settled check could be met by the
    // old page, before the list has begun to load its pictures.
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_oc_list.png");
    // The strip of the rank tabs lies on the dark page, not on the light one of the first start.
    QWidget* rank = shownIn(shell, "ocRankView");
    ASSERT_NE(rank, nullptr);
    QWidget* home = shownIn(shell, "homeIndexPage");
    ASSERT_NE(home, nullptr);
    // On a scaled screen the grab has more pixels than the widget has units: at a ratio of 2, a
    // page 800 wide gives 1600. Scaling back lets the mapped point be used directly as a pixel
    // position. The whole page is grabbed so that the pixel shows what lies behind the rank tabs
    // where they paint nothing.
    const QImage page = home->grab().toImage().scaled(home->size());
    const QPoint strip = rank->mapTo(home, QPoint(rank->width() - 4, 4));
    EXPECT_LT(QColor(page.pixel(strip)).lightness(), 80) << "the rank tabs lie on light";
    QWidget* search = shownIn(home, "searchBox");
    ASSERT_NE(search, nullptr);
    const QImage field = search->grab().toImage();
    EXPECT_LT(QColor(field.pixel(field.width() - 30, field.height() / 2)).lightness(), 80)
        << "the search field stays light";
    // The feed's chosen tab and its topics read light on the dark page.
    QWidget* feedTab = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (feedTab = shownLabel(shell, "动态")) != nullptr; }));
    realClick(feedTab);
    QWidget* tabs = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tabs = shownIn(shell, "feedTabBlock")) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_feed.png");
    // The palette's text colour is compared instead of pixels, so smoothed glyph edges play no
    // part. Labels directly in a topic chip are left to the next loop.
    for (QLabel* l : tabs->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && l->parentWidget()->objectName() != u"topicChip") {
            EXPECT_GT(l->palette().color(QPalette::WindowText).lightness(), 120) << l->text().toStdString();
        }
    // Hidden chips are checked here too; only the badge is exempt.
    for (QWidget* chip : tabs->findChildren<QWidget*>("topicChip"))
        for (QLabel* l : chip->findChildren<QLabel*>())
            if (l->objectName() != u"topicBadge") {
                EXPECT_GT(l->palette().color(QPalette::WindowText).lightness(), 120)
                    << l->text().toStdString();
            }
    // The feed's scroll bar is as dark as the page around it.
    QWidget* pages = shownIn(shell, "feedPages");
    ASSERT_NE(pages, nullptr);
    int bars = 0;
    for (QScrollBar* bar : pages->findChildren<QScrollBar*>()) {
        // Hidden bars and those thinner than 4 pixels are not counted.
        if (!bar->isVisible() || bar->width() < 4)
            continue;
        ++bars;
        const QImage track = bar->grab().toImage();
        // The feed has not been scrolled, so the handle is at the top and a pixel 24 above the
        // bottom end falls on the track.
        EXPECT_LT(QColor(track.pixel(track.width() / 2, track.height() - 24)).lightness(), 100)
            << "a light scroll bar on the dark feed";
    }
    // Without this count the loop would pass when it found no bar at all.
    EXPECT_GT(bars, 0);
    // And back: the light theme's colours return to the same widgets.
    realClick(shell->rail()->sectionButton(DesktopSection::mine));
    QWidget* toLight = nullptr;
    // The tab was hidden while the home section showed, so its button must be visible again before
    // it can be clicked.
    ASSERT_TRUE(waitUntil([&] { return (toLight = shownIn(tab, "mineThemeLight")) != nullptr; }));
    realClick(toLight);
    ASSERT_TRUE(waitUntil([&] { return ZorvConfig::themeMode() == ThemeMode::light; }));
    realClick(shell->rail()->sectionButton(DesktopSection::home));
    ASSERT_TRUE(waitUntil([&] { return shownIn(shell, "feedTabBlock") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_feed_back_to_light.png");
    // The same pixel of the same search box as in the dark check, which must now be above 200
    // instead of below 80.
    const QImage lightField = search->grab().toImage();
    EXPECT_GT(QColor(lightField.pixel(lightField.width() - 30, lightField.height() / 2)).lightness(), 200);
    for (QLabel* l : tabs->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && l->parentWidget()->objectName() != u"topicChip") {
            // The bound only rules out text left light: white at 255 fails, while a mid grey of
            // 150 would pass in both themes.
            EXPECT_LT(l->palette().color(QPalette::WindowText).lightness(), 200) << l->text().toStdString();
        }
    DesktopShell::readerVisibilityHook = savedHook;
}
