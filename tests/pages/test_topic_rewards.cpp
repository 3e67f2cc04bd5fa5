// A topic's clock-in settings against the local service: the switch, the sticker rewards with
// their editor, and the OC designs added as rewards.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/pages/home/topic/reward/topic_reward_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_url.h"
#include "pages/topic_manage_fixture.h"
#include "support/await.h"

#include <QLabel>
#include <QLineEdit>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Opens a topic's reward pages through their routes and follows each action to three places: what
// the page shows, what the page's logic holds and which request the local service received.
// openSettings settles the page before a test touches it, and the other helpers gather visible
// widgets, answer the confirm dialog and build a sticker record. The lists are paged logics found
// in di() under a tag made from the topic id, so a test must look them up with the id it opened
// the page with. Changes are waited for, because a toast, a reload and a rebuilt row can each come
// later than the tap.
class TopicRewards : public kavri::testing::TopicManageFixture {
protected:
    template <class Page>
    Page* openSettings(const QString& route, PageName page, BindingName binding,
                       const QMap<QString, QString>& parameters) {
        auto* view = openRoute<Page>(route, page, binding, parameters);
        settle();
        return view;
    }
    // isVisibleTo asks whether the widget would show if the page did, so hidden leftovers drop
    // out. The result keeps the order of the child tree, not the order on screen; a test that
    // needs the topmost one sorts by position.
    static QList<QWidget*> visible(QWidget* page, const QString& name) {
        QList<QWidget*> out;
        for (QWidget* w : page->findChildren<QWidget*>(name))
            if (w->isVisibleTo(page))
                out << w;
        return out;
    }
    // ASSERT_TRUE needs a function that returns void, and on a timeout it leaves this helper only:
    // the failure is recorded and the calling test goes on with its next line.
    static void confirmIn(QWidget* page) {
        ConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
        dialog->bar()->confirmButton()->click();
    }
    // An absent day count becomes the text "null", not an empty string, so the editor meets a
    // value that is present but is no number. The id is 8103 whatever the arguments.
    static TopicStickersModel sticker(const QString& title, std::optional<QString> days,
                                      const QString& image) {
        TopicStickersModel s;
        s.id = "8103";
        s.Title = title;
        s.SignInDay = days.value_or("null");
        s.EmojiImage = image;
        return s;
    }
};

TEST_F(TopicRewards, TheSwitchMovesOnlyOnceTheServerTookIt) {
    auto* page = openSettings<SuperTopicRewardView>("/topic/reward/super", PageName::SuperTopicRewardView,
                                                    BindingName::SuperTopicRewardBinding,
                                                    {{"id", "302"}, {"isSignIn", "0"}, {"isSuper", "1"}});
    TopicRewardLogic* logic = page->logic();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->isSignIn(), "0");
    EXPECT_EQ(page->findChild<QWidget*>("signInSwitch")->accessibleName(), "打卡已关闭");
    // Refused once: the switch stays where it was.
    service.fault({{"command", "SETTIPICSIGNIN"}, {"body", R"({"Result":-1,"Message":"失败"})"}});
    EXPECT_FALSE(await(logic->doTopicSignIn()));
    EXPECT_EQ(logic->isSignIn(), "0");
    // The request carries the wanted value while the logic still holds the old one: held "0", sent
    // "1". Writing the new value before the answer would break the check above.
    EXPECT_EQ(lastSent("SETTIPICSIGNIN").value("isSignIn"), "1");
    // The cast is unchecked, so the widget of this name has to be a TapArea. As the refusal left
    // "0" in place, this tap asks for "1" again; had the logic flipped early, it would ask for
    // "0".
    static_cast<TapArea*>(page->findChild<QWidget*>("signInSwitchTap"))->tap();
    ASSERT_TRUE(waitUntil([&] { return toasted("设置成功"); }));
    settle();
    EXPECT_EQ(lastSent("SETTIPICSIGNIN").value("isSignIn"), "1");
    EXPECT_EQ(logic->isSignIn(), "1");
    EXPECT_EQ(page->findChild<QWidget*>("signInSwitch")->accessibleName(), "打卡已开启");
    // The event names the topic as well as the new value, so a listener can tell which topic
    // changed.
    EXPECT_TRUE(heardEvent(EventKind::rewardSignIn, "1", "302"));
    // The topic's header now says so.
    const std::optional<QVariant> header =
        await(ApiService::instance().call<QVariant>("TALKHEADER", {{"id", "302"}}));
    EXPECT_EQ(header->toMap().value("IsSignIn"), "1");
}

TEST_F(TopicRewards, AMissingSwitchCountsAsOff) {
    RouteInfo route;
    route.parameters = {{"id", "302"}};
    // The route gives an id and no isSignIn. A flip sends the opposite of the held value, so an
    // absent one has to settle on "0" for the first tap to ask for "1".
    EXPECT_EQ(TopicRewardLogic::fromRoute(route)->isSignIn(), "0");
}

TEST_F(TopicRewards, StickersListPagedAndDeletedAfterTheConfirm) {
    auto* page = openSettings<SuperTopicRewardView>("/topic/reward/super", PageName::SuperTopicRewardView,
                                                    BindingName::SuperTopicRewardBinding,
                                                    {{"id", "302"}, {"isSignIn", "1"}, {"isSuper", "1"}});
    // Rows on the page and records in the list are counted apart: five visible rows are enough to
    // go on, while the first page of data must hold ten.
    ASSERT_TRUE(waitUntil([&] { return visible(page, "stickerReward").size() >= 5; }));
    EXPECT_EQ(lastSent("TIPICSTICKERS").value("tid"), "302");
    auto* list = di().find<SuperTopicRewardLogic>(SuperTopicRewardLogic::tagFor("302"));
    ASSERT_EQ(list->pagingState().dataList.size(), 10);
    shot(page, "topic_reward_super");
    QList<QWidget*> deletes = visible(page, "stickerDelete");
    // The y of each button is mapped to the page, since a position within its own row would not
    // tell one row from another. After the sort the first button belongs to the topmost sticker,
    // 8101.
    std::sort(deletes.begin(), deletes.end(), [page](QWidget* a, QWidget* b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    static_cast<PillButton*>(deletes.first())->tap();
    confirmIn(page);
    ASSERT_TRUE(waitUntil([&] { return toasted("删除成功"); }));
    EXPECT_EQ(lastSent("DELETETIPICSTICKERS").value("id"), "8101");
    // value(0) gives a default record when the list is empty, so polling during a reload is merely
    // false and never reads out of range. With 8101 gone, 8102 moves up to first.
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.value(0).id == "8102"; }));
}

TEST_F(TopicRewards, TheStickerEditorFilledFromAReward) {
    const QString host = imageUrl("sticker/8103.png");
    AddSuperTopicRewardView editor("302", sticker("坚持徽章", std::nullopt, host), {});
    editor.show();
    // A name of four shows its count at once; the field takes six at most.
    EXPECT_EQ(editor.nameCounter()->text(), "(4/6)");
    // Text set by code is cut like typed text: seven characters go in, six stay, and the form
    // receives the cut name rather than the full one.
    editor.nameField()->setText("坚持徽章一二三");
    EXPECT_EQ(editor.form()->name(), "坚持徽章一二");
    EXPECT_EQ(editor.nameCounter()->text(), "(6/6)");
    // The stored address is kept as its path; an absent day count reads one day.
    EXPECT_EQ(editor.form()->banner(), "sticker/8103.png");
    // The label carries the unit and the form the bare number: "1天" is shown, "1" is held. Both
    // come from the "null" that sticker() wrote.
    EXPECT_EQ(editor.dayLabel()->text(), "1天");
    EXPECT_EQ(editor.form()->signInDay(), "1");
    EXPECT_EQ(editor.form()->sid(), "8103");

    // The answer has to be set before the picker opens. The picker then records what it was
    // offered, its choices and its initial value, for the checks below.
    pickers->pick = "120天";
    editor.openDayPicker();
    EXPECT_EQ(pickers->lastChoices.size(), 33);
    // The choices do not run day by day to the end: at index 30 a plain count from one would read
    // 31天, but the entry is 60天.
    EXPECT_EQ(pickers->lastChoices.at(30), "60天");
    EXPECT_EQ(pickers->lastInitial, "1天");
    EXPECT_EQ(editor.dayLabel()->text(), "120天");
    ASSERT_TRUE(await(editor.form()->save()));
    EXPECT_EQ(lastSent("SAVETIPICSTICKERS").value("signInDay"), "120");
    EXPECT_EQ(lastSent("SAVETIPICSTICKERS").value("banner"), "sticker/8103.png");
    EXPECT_TRUE(toasted("奖励已提交审核"));

    // Without its picture it is not sent.
    editor.findChild<PillButton*>("stickerPictureClear")->tap();
    EXPECT_EQ(editor.findChild<QLabel*>("stickerPictureCount")->text(), "(0/1)");
    EXPECT_FALSE(await(editor.form()->save()));
    EXPECT_TRUE(toasted("图片不能为空"));
    // The one request is the save made before the picture was cleared; the refused save stopped
    // before reaching the service.
    EXPECT_EQ(service.requestsFor("SAVETIPICSTICKERS").size(), 1);
}

TEST_F(TopicRewards, ANewStickerIsSavedWithoutAnId) {
    StickerRewardForm form("302", std::nullopt);
    // Name and picture are both empty here, and the toast speaks of the name, so the name is
    // checked first.
    EXPECT_FALSE(await(form.save()));
    EXPECT_TRUE(toasted("名称不能为空"));
    form.setName("新贴纸");
    // A picture address from elsewhere stays whole.
    TopicStickersModel outside = sticker("外链", QString("3"), "https://elsewhere.example/s.png");
    // The form is a temporary, so the one under test keeps its empty picture. Compare the editor
    // test, where an address built by imageUrl is cut to its path.
    EXPECT_EQ(StickerRewardForm("302", outside).banner(), "https://elsewhere.example/s.png");
    await(form.uploadBanner(picture("s.png")));
    ASSERT_FALSE(form.banner().isEmpty());
    // After an upload the form holds a path without a host, the same shape it keeps for a stored
    // sticker.
    EXPECT_FALSE(form.banner().startsWith("http"));
    ASSERT_TRUE(await(form.save()));
    const QVariantMap sent = lastSent("SAVETIPICSTICKERS");
    // A new sticker has no id to send, and its day count goes out as "1" although no picker was
    // opened.
    EXPECT_EQ(sent.value("sid"), "");
    EXPECT_EQ(sent.value("tid"), "302");
    EXPECT_EQ(sent.value("signInDay"), "1");
}

TEST_F(TopicRewards, DesignsAddedOnceAndBothListsFollow) {
    auto* page = openSettings<OCTopicRewardView>("/topic/reward/oc", PageName::OCTopicRewardView,
                                                 BindingName::OCTopicRewardBinding,
                                                 {{"id", "301"}, {"isSignIn", "1"}, {"isSuper", "0"}});
    ASSERT_TRUE(waitUntil([&] { return visible(page, "ocReward").size() == 6; }));
    // The rewards and the designs to choose from are two instances of one class, told apart by
    // their tag and by the command they load with.
    auto* rewards = di().find<OCTopicRewardLogic>(OCTopicRewardLogic::rewardsTag("301"));
    EXPECT_EQ(rewards->command(), "TIPICOCDESIGN");
    shot(page, "topic_reward_oc");

    static_cast<TapArea*>(page->addRow())->tap();
    AddOCTopicRewardView* adder = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (adder = page->window()->findChild<AddOCTopicRewardView*>()) != nullptr; }));
    OCTopicRewardLogic* choices = adder->list();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->command(), "TIPICOCMEDESIGN");
    ASSERT_TRUE(waitUntil([&] { return choices->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(lastSent("TIPICOCMEDESIGN").value("tid"), "301");
    // A design already a reward is not sent again.
    OCDesignCard* added = nullptr;
    OCDesignCard* free = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The cards are looked up afresh on each poll and hidden ones skipped, because a card may
        // not be there yet or may have been replaced. 7102 is already a reward, 7101 is not.
        for (OCDesignCard* card : adder->findChildren<OCDesignCard*>()) {
            if (!card->isVisibleTo(adder))
                continue;
            if (card->record().id == "7102")
                added = card;
            if (card->record().id == "7101")
                free = card;
        }
        return added && free;
    }));
    EXPECT_EQ(added->record().IsAdded, "1");
    ASSERT_TRUE(added->regionRect("add"));
    // The add button is a region of the card, not a child widget, so the tap goes to its centre by
    // coordinates. The region exists on an added card too, which is how the tap gets as far as the
    // refusal.
    added->tapAt(added->regionRect("add")->center());
    EXPECT_TRUE(toasted("请勿重复添加"));
    // Settling first gives a wrongly sent request time to arrive; without it the empty check could
    // pass too early.
    settle();
    EXPECT_TRUE(service.requestsFor("ADDTIPICOCDESIGN").isEmpty());
    free->tapAt(free->regionRect("add")->center());
    ASSERT_TRUE(waitUntil([&] { return toasted("添加成功"); }));
    EXPECT_EQ(lastSent("ADDTIPICOCDESIGN").value("gid"), "7101");
    // Both lists say so once they reloaded.
    ASSERT_TRUE(waitUntil([&] {
        const auto& mine = choices->pagingState().dataList;
        const bool choiceAdded = std::any_of(mine.begin(), mine.end(), [](const ManageOcDesignModel& m) {
            return m.id == "7101" && m.IsAdded == "1";
        });
        const auto& set = rewards->pagingState().dataList;
        const bool listed = std::any_of(set.begin(), set.end(), [](const ManageOcDesignModel& m) {
            return m.id == "7101" && m.IsAdded == "1";
        });
        return choiceAdded && listed;
    }));
    // The choices logic goes with its view, so the choices pointer must not be used after this
    // line. The reward list belongs to the page and stays.
    delete adder;
    EXPECT_FALSE(di().isRegistered<OCTopicRewardLogic>(OCTopicRewardLogic::choicesTag("301")));

    // Deleting asks first, then the reward list reloads without it.
    settle();
    QList<QWidget*> deletes = visible(page, "ocRewardDelete");
    std::sort(deletes.begin(), deletes.end(), [page](QWidget* a, QWidget* b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    static_cast<PillButton*>(deletes.first())->tap();
    confirmIn(page);
    ASSERT_TRUE(waitUntil([&] { return toasted("删除成功"); }));
    // The topmost reward is 7102, one of those present before 7101 was added.
    EXPECT_EQ(lastSent("DELETETIPICOCDESIGN").value("id"), "7102");
    // Six rewards at the start, plus 7101, minus 7102, gives six again.
    ASSERT_TRUE(waitUntil([&] { return rewards->pagingState().dataList.size() == 6; }));
}

} // namespace
