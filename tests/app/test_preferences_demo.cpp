// The topic preferences, all followed topics and the identity page in the reader column, then the
// goods-reply manager, the unbinding page and the label application over the window, in the real
// program, signed in as the demo account on the desktop shell: each
// opens by its route with what the local service answers. Screenshots in build/test_output
// (demo_topic_setting.png, demo_see_all_topic.png, demo_goods_replies.png, demo_unbind.png,
// demo_identity_auth.png, demo_label_application.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/topic/setting/topic_setting_logic.h"
#include "kavri_app/pages/home/topic/setting/topic_setting_page.h"
#include "kavri_app/pages/settings/autoreply/manage_auto_reply/manage_auto_reply.h"
#include "kavri_app/pages/settings/binding/unbind.h"
#include "kavri_app/pages/settings/identity_auth/identity_auth.h"

#include <QLabel>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Finds the first page of the given type that is visible within the window, or null, which lets
// the waits below poll it while a route is still opening. Pages that exist in the tree but are
// hidden are passed over.
template <class Page> Page* shownPreferencePage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

// Clears the start pop-up out of the way before the routes open. The first wait allows 8000 ms for
// it to appear and accepts that it may not; the second waits until the dialog is gone from the
// widget tree, not merely hidden. Neither result is checked, so a session without the pop-up goes
// on as well.
void closePreferencesDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(PreferencesDemo, TheTopicPreferencesRepliesUnbindingAndIdentityPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closePreferencesDemoPop(demo.app);
    // The hook is static and so outlives this session. It is saved here, cleared so that the
    // reader stays a column of this window, and put back by the last line for the tests that run
    // afterwards.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/topic/setting"));
    TopicSettingPage* settings = nullptr;
    // A visible page is not enough: the followed topics must have arrived and at least one card
    // must have been built from them, or the picture would show a page still loading.
    ASSERT_TRUE(waitUntil([&] {
        settings = shownPreferencePage<TopicSettingPage>(demo.app);
        return settings && settings->controller() && settings->controller()->followTopics() &&
               !settings->findChildren<TopicSettingCard*>().isEmpty();
    }));
    // The controller and its current content are both checked before the next line reads through
    // them. The type then shows that the route went to the reader column.
    ASSERT_TRUE(ContentReaderController::to() && ContentReaderController::to()->current());
    EXPECT_EQ(ContentReaderController::to()->current()->type(), ContentType::topicSetting);
    // The result is left unchecked: pictures that are slow to settle affect the screenshot but do
    // not fail the test.
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_topic_setting.png");

    demo.nav->toNamed(QStringLiteral("/topic/seeAllTopic"));
    ASSERT_TRUE(waitUntil([&] {
        auto* all = shownPreferencePage<SeeAllTopicView>(demo.app);
        return all && all->controller() && !all->controller()->managedTopics().isEmpty() &&
               !all->controller()->followTopics().isEmpty();
    }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_see_all_topic.png");

    demo.nav->toNamed(QStringLiteral("/settings/identityAuth"));
    ASSERT_TRUE(waitUntil([&] {
        auto* identity = shownPreferencePage<IdentityAuthView>(demo.app);
        return identity && identity->controller() && identity->controller()->member().has_value();
    }));
    // The column now has to hold the identity page in place of the topic settings it reported
    // earlier.
    ASSERT_TRUE(ContentReaderController::to()->current());
    EXPECT_EQ(ContentReaderController::to()->current()->type(), ContentType::identityAuth);
    saveShot(demo.app, "demo_identity_auth.png");

    demo.nav->toNamed(QStringLiteral("/settings/autoreply/manage"));
    // Loading must be over and the reply tabs built, so neither an early idle state nor an empty
    // page satisfies the wait.
    ASSERT_TRUE(waitUntil([&] {
        auto* replies = shownPreferencePage<ManageAutoReplyView>(demo.app);
        return replies && replies->controller() && !replies->controller()->loading() &&
               !replies->findChildren<QWidget*>("replyTab").isEmpty();
    }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_goods_replies.png");

    demo.nav->toNamed(QStringLiteral("/settings/binding/unbind?type=%E5%BE%AE%E4%BF%A1"));
    // Exactly three condition labels are expected; any other number keeps the wait going until it
    // times out.
    ASSERT_TRUE(waitUntil([&] {
        auto* unbind = shownPreferencePage<UnbindView>(demo.app);
        return unbind && unbind->findChildren<QLabel*>("unbindCondition").size() == 3;
    }));
    saveShot(demo.app, "demo_unbind.png");

    demo.nav->toNamed(QStringLiteral("/settings/identityLabelApplication"));
    ASSERT_TRUE(waitUntil([&] {
        auto* label = shownPreferencePage<IdentityLabelApplicationView>(demo.app);
        return label && label->controller() && !label->controller()->panel().isEmpty();
    }));
    saveShot(demo.app, "demo_label_application.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
