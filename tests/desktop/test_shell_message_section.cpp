// The shell's message section against the local service: the conversation list in the list
// column and the chosen chat in the content area, looked at as a screenshot.
#include "../core/api_fakes.h"
#include "../core/chat/chat_service_fixture.h"
#include "fake_window.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/pages/home/message/index/message_index_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/local_service_fixture.h"

using namespace kavri;
using namespace kavri::testing;

namespace {

// Runs a real DesktopShell over a fake window and screen, with its conversations and chat coming
// from the chat service fixture. The test builds the shell, picks the message section, waits for
// the list to fill, opens one conversation and then waits for that chat's controller to settle
// before it looks at widgets and saves a picture. List and chat are reached through controllers in
// the dependency container, so each wait polls controller state rather than the screen.
class ShellMessages : public ChatServiceFixture {
protected:
    // The fakes are registered ahead of the base set-up, so they are already in place for whatever
    // runs from there on.
    void SetUp() override {
        di().putRef<WindowOps>(&window);
        di().putRef<ScreenQuery>(&screen);
        ChatServiceFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ZorvConfig::setPassNewer(QStringLiteral("1"));
        AppImageCacheManager::shutdown();
        WebSocketUtils::instance().resetForTests();
    }
    // Runs in reverse of the set-up: the shell goes first and pending events drain while the
    // controllers, the service and the fakes are still registered. The two window references go
    // last, before the members they point to are destroyed.
    void TearDown() override {
        shell.reset();
        QCoreApplication::processEvents();
        di().remove<MessageChatController>(MessageChatController::tagFor(QStringLiteral("10002")));
        di().remove<MessageIndexController>();
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        AppImageCacheManager::shutdown();
        ChatServiceFixture::TearDown();
        di().remove<WindowOps>();
        di().remove<ScreenQuery>();
    }
    FakeWindow window;
    FakeScreen screen;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(ShellMessages, TheListColumnListsConversationsAndTheContentAreaShowsTheChat) {
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    RouteInfo route;
    route.id = 4343;
    route.name = "/home";
    shell = std::make_unique<DesktopShell>(route);
    shell->resize(1077, 820);
    shell->show();
    shell->chooseSection(DesktopSection::message);
    auto* list = di().find<MessageIndexController>();
    ASSERT_TRUE(waitUntil([list] { return list->pagingState().dataList.size() >= 10; }, 10000));
    // The id given here comes back as chatUid and also forms the tag under which the chat's
    // controller is found and, in TearDown, removed; the three must agree.
    shell->selectConversation({{"mbr_id", "10002"}, {"mbr_FirstName", "林间画师"}, {"type", "chat"}});
    EXPECT_EQ(shell->chatUid(), "10002");
    auto* chat = di().find<MessageChatController>(MessageChatController::tagFor("10002"));
    ASSERT_TRUE(chat);
    ASSERT_TRUE(waitUntil(
        [chat] {
            // Opening and syncing must both be over, with messages grouped by day and the
            // partner's data present, as the title and dot checked below depend on it.
            return !chat->isOpening() && !chat->isSyncRunning() && !chat->dayGroups().isEmpty() &&
                   chat->meAndPart();
        },
        10000));
    // The screenshot waits for the pictures both columns asked for, each loaded or failed.
    const auto pictured = [this] {
        // Hidden views are skipped, since a picture that is not on show could hold up the wait
        // without changing the screenshot. A failed load counts as settled.
        for (NetworkImageView* v : shell->findChildren<NetworkImageView*>())
            if (v->isVisible() && v->state() == ImageLoadState::loading)
                return false;
        // The picture holders have no meta-object of their own: findChildren cannot pick them.
        for (QObject* o : shell->findChildren<QObject*>())
            if (auto* p = dynamic_cast<cards::CardPictures*>(o); p && p->pending() > 0)
                return false;
        return true;
    };
    // A timeout here is recorded as a failure but does not end the test, so the checks below still
    // run and the screenshot is still written.
    EXPECT_TRUE(waitUntil(pictured, 10000));
    EXPECT_TRUE(shell->findChild<QWidget*>("MessageChatPage"));
    EXPECT_TRUE(shell->findChild<QWidget*>("MessageIndexPage"));
    // The embedded chat heads itself with the partner's name and online dot, without a back arrow.
    auto* page = shell->findChild<MessageChatPage*>("MessageChatPage");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->findChild<QWidget*>("chatAppBar"));
    EXPECT_EQ(page->titleLabel()->text(), "林间画师");
    // isVisibleTo asks about the dot relative to the page, and the expected value is the
    // controller's own, so the test holds whether the partner is online or not.
    EXPECT_EQ(page->findChild<QWidget*>("chatOnlineDot")->isVisibleTo(page), chat->showOnline());
    EXPECT_FALSE(page->findChild<QWidget*>("backButton"));
    EXPECT_TRUE(shell->grab().save(outputPath("shell_message_section.png")));
}

} // namespace
