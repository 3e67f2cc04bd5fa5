// The shell's personal section against the local service: the rail's personal entry shows the
// personal tab in the content area, with the member's data, looked at as a screenshot.
#include "fake_window.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/models/page_manage_crowd_model.h"
#include "kavri_app/models/page_support_crowds_model.h"
#include "kavri_app/pages/home/mine/index/mine_index_controller.h"
#include "kavri_app/pages/home/mine/index/mine_index_page.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_crowds.h"
#include "pages/post_fixture.h"
#include "support/await.h"
#include "support/pictures_settled.h"

#include <QLabel>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Shows the shell's personal section with data from the post fixture and checks it against the
// service's own answers. The section's binding runs first, then the shell is built and switched to
// that section, and the test waits in turn for the member data, the name label and the pictures.
// Last, it asks the service for both crowd lists itself and compares their totals with the text on
// the card.
class ShellMine : public PostFixture {
protected:
    void SetUp() override {
        di().putRef<WindowOps>(&window);
        di().putRef<ScreenQuery>(&screen);
        PostFixture::SetUp();
    }
    // The shell is destroyed and its pending events handled before the fixture and the fakes it
    // was built on go away.
    void TearDown() override {
        shell.reset();
        QCoreApplication::processEvents();
        PostFixture::TearDown();
        di().remove<WindowOps>();
        di().remove<ScreenQuery>();
    }
    FakeWindow window;
    FakeScreen screen;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(ShellMine, ThePersonalEntryShowsThePersonalTabWithTheMembersData) {
    RouteInfo route;
    route.id = 4545;
    route.name = "/home";
    {
        // The binding runs inside a scope with the same id as the shell's route, 4545, and the
        // scope ends before the shell is built.
        ScopeGuard scope(route.id);
        PageRegistry::instance().binding(BindingName::MineIndexBinding)(route);
    }
    shell = std::make_unique<DesktopShell>(route);
    shell->resize(1077, 820);
    shell->show();
    shell->chooseSection(DesktopSection::mine);
    auto* page = shell->findChild<MineIndexPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->controller(), nullptr);
    ASSERT_TRUE(waitUntil([page] { return page->controller()->memberSelf().has_value(); }, 10000));
    // The controller can hold the member before the label shows it, so the text gets a wait of its
    // own; a label not yet created just means another poll.
    ASSERT_TRUE(waitUntil([page] {
        auto* name = page->findChild<QLabel*>("mineName");
        return name && name->text() == QStringLiteral("墨舟演示");
    }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(shell.get()); }, kPicturesWaitMs));
    EXPECT_TRUE(shell->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/shell_mine.png")));

    // The campaign card counts what the two lists of "我的众筹" hold.
    const auto backed = await(crowdsApi().pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 1)));
    const auto started = await(crowdsApi().pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", 1)));
    ASSERT_TRUE(backed && started);
    auto* card = page->findChild<QWidget*>("mineCrowds");
    ASSERT_NE(card, nullptr);
    QStringList texts;
    for (QLabel* l : card->findChildren<QLabel*>())
        texts << l->text();
    // The totals are strings put in as they came: "3" and "1" would give "支持 3 丨 发起 1".
    const QString line = QString("支持 %1 丨 发起 %2").arg(backed->rowCount, started->rowCount);
    EXPECT_TRUE(texts.contains(line)) << texts.join(" / ").toStdString() << " for " << line.toStdString();
    // Guards against a match on empty data: toInt gives 0 for text that is no number, which fails
    // here too.
    EXPECT_GT(backed->rowCount.toInt(), 2);
}

} // namespace
