// The demo account in the real program offscreen: a chat opened by route text in the signed-in
// shell, as the orders column and the address book build it, gets a controller that lives as
// long as its page, shows the conversation and lets the opening's overlay go.
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

TEST(RouteTextChat, AChatOpenedByRouteTextInTheShellShowsItsMessages) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    ASSERT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    app->findChild<HomePopDialog*>()->closeButtonTap();
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(1760, 900);

    demo.nav->toNamed(QStringLiteral("/message/chat?uid=10002&pName=林间画师"));
    ASSERT_TRUE(waitUntil([&] { return app->findChild<MessageChatPage*>() != nullptr; }, 5000));
    ASSERT_EQ(demo.nav->stack(), QStringList{"/home"}) << "the chat went to a column";
    const QPointer<MessageChatPage> page = app->findChild<MessageChatPage*>();
    ASSERT_TRUE(waitUntil(
        [&] {
            MessageChatController* c = page ? page->controller() : nullptr;
            return c && !c->isOpening() && !c->dayGroups().isEmpty();
        },
        10000))
        << "the page has " << (page && page->controller() ? "a controller" : "no controller");
    EXPECT_TRUE(waitUntil([&] { return !app->overlay()->isLoading(); }, 5000))
        << app->overlay()->loadingText().toStdString();
    EXPECT_EQ(page->controller()->conversationId(), "10001_10002");
    saveShot(app, "route_text_chat.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
