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

using namespace kavri;
using namespace kavri::testing;

namespace {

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

} // namespace

TEST(DarkPages, ThePersonalTabReadsLightOnDarkOnceSwitched) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = signedInWide(demo));
    ASSERT_NE(shell, nullptr);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    realClick(shell->rail()->sectionButton(DesktopSection::mine));
    MineIndexPage* tab = nullptr;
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
    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QWidget*>("mineThemeLight") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_mine_dark.png");
    // The member's backdrop is veiled, so the light name reads; the light theme had no veil.
    if (tab->findChild<QWidget*>("mineBackdrop"))
        EXPECT_NE(tab->findChild<QWidget*>("mineBackdropVeil"), nullptr);
    // The conversation list's header follows the switch, not only the next start.
    QWidget* messages = demo.app->findChild<QWidget*>("MessageIndexPage");
    ASSERT_NE(messages, nullptr);
    const QImage list = messages->grab().toImage();
    EXPECT_LT(QColor(list.pixel(list.width() - 4, 4)).lightness(), 80) << "the list header stays light";
    realClick(shell->rail()->sectionButton(DesktopSection::home));
    QWidget* ocTab = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : shell->findChildren<QWidget*>()) {
            const auto* b = qobject_cast<QAbstractButton*>(w);
            const auto* l = qobject_cast<QLabel*>(w);
            if (w->isVisible() && ((b && b->text() == "OC") || (l && l->text() == "OC")))
                ocTab = w;
        }
        return ocTab != nullptr;
    }));
    realClick(ocTab);
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "dark_oc_list.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
