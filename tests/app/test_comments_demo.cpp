// The comment pages in the real program offscreen, signed in as the demo account: a comment
// written in the sheet over the post in the reader column is kept by the service and shows in
// the list; a comment's replies open its thread in the reader, whose action sheet leads to the
// report form there; the invitation campaign opens in the reader too. Screenshots in
// build/test_output (demo_comment_*.png, demo_invitation.png).
#include "app/demo_session.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/comments/detail/comment_thread_rows.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_page.h"
#include "kavri_app/pages/home/comments/emoji/comments_emoji_page.h"
#include "kavri_app/pages/home/complaints/complaints_page.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/invitation_activity/invitation_activity_logic.h"
#include "kavri_app/pages/home/invitation_activity/invitation_activity_view.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_controller.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_page.h"
#include "support/window_layers.h"

using namespace kavri;
using kavri::testing::newestOpened;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

TEST(CommentsDemo, ACommentGoesFromTheSheetToTheListAndAThreadLeadsToTheReport) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    Navigator* nav = demo.nav;
    if (waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 3000))
        app->findChild<HomePopDialog*>()->closeButtonTap();
    // The offscreen screen cannot grow the window for the reader; it stays a column here.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(1760, 900);

    nav->toNamed("/dynamic/detail?id=21018&timeTag=1");
    DynamicDetailPage* detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = app->findChild<DynamicDetailPage*>()) != nullptr; }, 5000));
    ASSERT_TRUE(waitUntil([&] {
        DynamicDetailTabPageController* comments = detail->controller()->list(0);
        return comments && comments->lastPage();
    }));

    // The sheet opens in the reader column over the post; "发布" posts what it holds.
    detail->openCommentInput();
    auto* sheet = newestOpened<CommentsEmojiPage>(*app);
    ASSERT_NE(sheet, nullptr);
    sheet->field()->setText(QStringLiteral("桌面端写下的第一条评论"));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_comment_sheet.png");
    sheet->publish();
    ASSERT_TRUE(waitUntil([&] { return !demo.service.requestsFor("ADDCONTACTS").isEmpty(); }));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const CommentsCard* card : detail->findChildren<CommentsCard*>())
                if (card->isVisibleTo(detail) &&
                    card->record().content.value_or(QString()) == "桌面端写下的第一条评论")
                    return true;
            return false;
        },
        5000))
        << "the list reloaded with the kept comment";
    EXPECT_TRUE(waitUntil([&] { return app->findChildren<CommentsEmojiPage*>().isEmpty(); }))
        << "the sheet closed";

    // A comment's replies open its thread in the reader column.
    CommentsCard* withReplies = nullptr;
    for (CommentsCard* card : detail->findChildren<CommentsCard*>())
        if (card->isVisibleTo(detail) && card->regionRect(QStringLiteral("replies")))
            withReplies = card;
    ASSERT_NE(withReplies, nullptr);
    withReplies->tapAt(withReplies->regionRect(QStringLiteral("replies"))->center());
    CommentsDetailPage* thread = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (thread = app->findChild<CommentsDetailPage*>()) && thread->row(1); }, 5000));
    ASSERT_EQ(nav->stack(), QStringList{"/home"}) << "the thread went to the reader column";
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_comment_thread.png");

    // Its action sheet reports another member's reply on the report form, in the reader too.
    const ThreadItem other = thread->row(1)->item();
    ASSERT_EQ(other.isMyself, "0");
    thread->openMore(other, thread->row(1));
    auto* actions = newestOpened<cards::ActionSheet>(*app);
    ASSERT_NE(actions, nullptr);
    actions->tapEntry(0);
    ComplaintsPage* report = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (report = app->findChild<ComplaintsPage*>()) && report->isVisibleTo(app); }, 5000));
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    saveShot(app, "demo_comment_report.png");

    nav->toNamed("/invitationActivity");
    InvitationActivityView* campaign = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            return (campaign = app->findChild<InvitationActivityView*>()) &&
                   campaign->logic()->panelAnswers() > 0 && !campaign->logic()->invited().isEmpty();
        },
        5000));
    EXPECT_TRUE(campaign->shownTexts().contains("点赞任务"));
    // The campaign's picture lies behind the page.
    auto* picture = campaign->findChild<QWidget*>("campaignPicture")->findChild<NetworkImageView*>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picture->state() != ImageLoadState::loading; }));
    EXPECT_EQ(picture->state(), ImageLoadState::completed);
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_invitation.png");

    // The order confirmation is a page of the whole window, reached by its route.
    nav->toNamed("/order/confirm?id=5209");
    OrderConfirmPage* order = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            return (order = qobject_cast<OrderConfirmPage*>(nav->topPage())) &&
                   order->controller()->addresses() && order->controller()->walletBalance().has_value();
        },
        5000));
    EXPECT_EQ(nav->currentRoute(), "/order/confirm");
    EXPECT_EQ(order->totalShown(), "￥15.50");
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_order_confirm.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
