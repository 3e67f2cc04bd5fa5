// The post preview against the local service: the tapped picture once the post has arrived, its
// actions and their events, the fold, the save and more sheets, and a screenshot.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/pages/home/dynamic/preview/dynamic_preview_controller.h"
#include "kavri_app/pages/home/dynamic/preview/dynamic_preview_page.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class DynamicPreview : public kavri::testing::PostFixture {
protected:
    DynamicPreviewController* open(const QString& id, const QString& index, const QString& timeTag) {
        RouteInfo route;
        route.arguments.insert("id", id);
        route.arguments.insert("index", index);
        route.arguments.insert("timeTag", timeTag);
        auto* c =
            di().put(std::make_unique<DynamicPreviewController>(DynamicPreviewController::idOf(route),
                                                                DynamicPreviewController::indexOf(route),
                                                                DynamicPreviewController::timeTagOf(route)),
                     DynamicPreviewController::tagFor(route));
        c->setWindowWidth(420.0);
        EXPECT_TRUE(waitUntil([c] { return c->pulls() > 0; }));
        settle();
        return c;
    }
    template <typename T> T* newest(QWidget& in) {
        T* found = nullptr;
        waitUntil([&] {
            const auto all = in.findChildren<T*>();
            found = all.isEmpty() ? nullptr : all.last();
            return found != nullptr;
        });
        return found;
    }
};

} // namespace

// "index" 2 on a post of five pictures: the third picture and "3/5" once the post is there; a
// like re-fetches the post through its own event and the total stays the number of pictures.
TEST_F(DynamicPreview, OpensOnTheTappedPictureAndRefetchesAfterItsOwnLike) {
    auto* c = open("21006", "2", "31");
    EXPECT_EQ(c->counterText(), "3/5");
    const QVariantList info = service.requestsFor("GETCOMMUNITYINFO");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(sentCommandParams(info[0], "GETCOMMUNITYINFO").value("ProId"), "21006");
    // The window's width as a decimal with its fraction ("0.0" here: the controller asks before
    // the test has given it a width).
    EXPECT_TRUE(QRegularExpression("^[0-9]+\\.[0-9]$")
                    .match(sentCommandParams(info[0], "GETCOMMUNITYINFO").value("appWidth").toString())
                    .hasMatch());
    EXPECT_EQ(DynamicPreviewController::tagFor(RouteInfo{.arguments = {{"id", "21006"}, {"timeTag", "31"}}}),
              "DynamicPreviewController2100631");

    DynamicPreviewPage page(c);
    page.resize(420, 800);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.gallery()->count() == 5; }));
    EXPECT_EQ(page.gallery()->currentIndex(), 2);
    EXPECT_EQ(page.counter()->text(), "3/5");
    page.gallery()->setCurrentIndex(4);
    EXPECT_EQ(c->counterText(), "5/5");

    const QString before = c->post()->UpNum.text();
    int likes = 0;
    auto sub = EventBusUtils::instance().on(nullptr, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicLike) && e.id() == "21006")
            ++likes;
    });
    page.likeButton()->tap();
    page.likeButton()->tap(); // one like on its way at a time
    ASSERT_TRUE(waitUntil([&] { return c->pulls() >= 2; }));
    settle();
    EXPECT_EQ(service.requestsFor("PRODUCTSUP").size(), 1);
    EXPECT_EQ(likes, 1);
    EXPECT_EQ(ValueUtil::orEmpty(c->post()->up_on), "on");
    EXPECT_EQ(c->post()->UpNum.text(), QString::number(before.toLongLong() + 1));
    EXPECT_EQ(feedback.toasts.last().text, "点赞成功");
    EXPECT_EQ(c->counterText(), "5/5");
    EXPECT_EQ(page.likeButton()->count()->text(), QString::number(before.toLongLong() + 1));
    EventBusUtils::instance().off(sub);
}

// Favourite and follow change only on the server's yes; a follow is announced with the new state.
TEST_F(DynamicPreview, FavouriteAndFollowMoveOnlyWithTheServersYes) {
    auto* c = open("21006", "0", "32");
    const QString wishes = c->post()->wishNum.text();
    ASSERT_TRUE(await(c->doFavorite()));
    EXPECT_EQ(ValueUtil::orEmpty(c->post()->wish_on), "on");
    EXPECT_EQ(c->post()->wishNum.text(), QString::number(wishes.toLongLong() + 1));
    EXPECT_EQ(feedback.toasts.last().text, "收藏成功");

    QStringList follows;
    auto sub = EventBusUtils::instance().on(nullptr, [&](const EventbusEntity& e) {
        if (e.is(EventKind::painterFollow))
            follows << e.value.value_or(QString()) + "|" + e.id();
    });
    service.fault({{"command", "FOLLOWME"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    EXPECT_FALSE(await(c->doFollow()));
    EXPECT_EQ(ValueUtil::orEmpty(c->post()->mbr_IsFollow), "0");
    ASSERT_TRUE(await(c->doFollow()));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->post()->mbr_IsFollow), "1");
    EXPECT_EQ(follows, (QStringList{"1|"}));
    EXPECT_EQ(feedback.toasts.last().text, "关注成功");
    EventBusUtils::instance().off(sub);
}

// Long press: nothing on another member's post whose author keeps the pictures; the save sheet
// on one's own post, saving the picture shown with the author's name. The more menu offers
// "举报" for others and "删除" for one's own; a confirmed delete goes back to "/home" only
// when the service agreed. Folding leaves the thin bar.
TEST_F(DynamicPreview, SheetsFoldAndDelete) {
    kavri::testing::RecordingNavigation nav;
    di().putRef<Navigation>(&nav, {}, true);
    auto* other = open("21006", "0", "33");
    DynamicPreviewPage otherPage(other);
    otherPage.resize(420, 800);
    otherPage.show();
    EXPECT_EQ(otherPage.openSave(), nullptr);
    ViewerActionSheet* more = otherPage.openMore();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->labels(), (QStringList{"举报", "取消"}));
    EXPECT_TRUE(more->trigger("举报"));
    EXPECT_EQ(nav.calls.last(), "to /complaints?type=object&id=21006&toUid=1106");

    auto* own = open("21022", "0", "34");
    DynamicPreviewPage page(own);
    page.resize(420, 800);
    page.show();
    QStringList saved;
    page.setSaver([&](const QString& url, const QString& name) { saved << url + "|" + name; });
    ViewerActionSheet* save = page.openSave();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->labels(), (QStringList{"保存到相册", "取消"}));
    EXPECT_TRUE(save->trigger("保存到相册"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], own->pictures().first() + "|" + ValueUtil::orEmpty(own->post()->mbr_FirstName));

    EXPECT_TRUE(page.openPanel()->isVisible());
    page.foldButton()->tap();
    EXPECT_FALSE(page.openPanel()->isVisible());
    EXPECT_TRUE(page.foldedBar()->isVisible());
    EXPECT_EQ(page.foldedBar()->height(), 30);
    page.unfoldButton()->tap();
    EXPECT_TRUE(page.openPanel()->isVisible());

    int deletes = 0;
    auto sub = EventBusUtils::instance().on(nullptr, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicDelete))
            ++deletes;
    });
    auto confirmDelete = [&] {
        ViewerActionSheet* sheet = page.openMore();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->labels(), (QStringList{"删除", "取消"}));
        EXPECT_TRUE(sheet->trigger("删除"));
        ConfirmDialog* dialog = newest<ConfirmDialog>(page);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(kavri::testing::waitOpened(dialog));
        dialog->findChild<DialogActionBar*>()->confirmButton()->click();
    };
    service.fault({{"command", "DELCOMMUNITY"}, {"body", R"({"Result":0,"Message":"删除失败"})"}});
    confirmDelete();
    waitUntil([&] { return service.requestsFor("DELCOMMUNITY").size() == 1; });
    settle();
    EXPECT_EQ(deletes, 0);
    EXPECT_FALSE(nav.calls.contains("until /home"));
    confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return nav.calls.contains("until /home"); }));
    settle();
    EXPECT_EQ(deletes, 1);
    EventBusUtils::instance().off(sub);
}

// The preview as it looks, panel open and folded.
TEST_F(DynamicPreview, Screenshots) {
    auto* c = open("21005", "1", "35");
    DynamicPreviewPage page(c);
    page.resize(420, 800);
    page.show();
    waitUntil([&] { return !page.gallery()->pageImage(1).isNull() || page.gallery()->pageFailed(1); });
    ASSERT_TRUE(waitUntil([&] { return kavri::testing::picturesSettled(&page); },
                          kavri::testing::kPicturesWaitMs)); // the avatar too
    EXPECT_EQ(page.counter()->text(), "2/4");
    EXPECT_EQ(page.followText(), "+关注");
    page.grab().save(kavri::testing::outputPath("post_preview.png"));
    page.foldButton()->tap();
    page.grab().save(kavri::testing::outputPath("post_preview_folded.png"));
}
