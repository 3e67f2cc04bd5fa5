// The topic preference page and the managed and followed topics against the local service: the
// followed list folded at eight, the blocked list behind its arrow, the counts a tap clears, the
// goods and raffle modes kept on the member's record, and the device flags stored even while no
// feed is open.
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/topic/setting/topic_setting_logic.h"
#include "kavri_app/pages/home/topic/setting/topic_setting_page.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Drives the topic preference page and the page of all topics, and follows each change from the
// tap through the request to the bus, the held value and the stored one. SetUp starts collecting
// bus events, openSettings brings up a page with a controller of its own, and the remaining
// helpers read only widgets that are visible now, or tap by object name. Tests script the service
// before they cause the request it is meant for, since a scripted answer goes to a request that
// comes later. Device flags change at once, whereas server settings and storage are waited for.
class TopicSettings : public TopicPagesFixture {
protected:
    void SetUp() override {
        TopicPagesFixture::SetUp();
        // Nothing filters or empties the collected events, so bus() counts from here to the end of
        // the test, and a test that acts twice sees the sum.
        sub = EventBusUtils::instance().on(&heardContext, [this](const EventbusEntity& e) { heard << e; });
    }
    TopicSettingPage* openSettings() {
        di().remove<TopicSettingController>(); // a second opening makes its own controller
        auto* page = openRoute<TopicSettingPage>("/topic/setting", PageName::TopicSettingPage,
                                                 BindingName::TopicSettingBinding, {});
        // The lists have to be answered, but for SPACEINFO it is enough that a request was sent.
        // Requests add up over a test, so on a second opening that part already holds; a caller
        // that needs the member's values waits for them itself.
        EXPECT_TRUE(waitUntil([&] {
            return page->controller()->followTopics() && page->controller()->blockedTopics() &&
                   !service.requestsFor("SPACEINFO").isEmpty();
        }));
        settle();
        return page;
    }
    // Followed and blocked topics use the same card class and differ by object name. The cards
    // come in child order, which the tests index as the order of the topics.
    static QList<TopicSettingCard*> cards(QWidget* page, const QString& name = "topicSettingCard") {
        QList<TopicSettingCard*> out;
        for (auto* c : page->findChildren<TopicSettingCard*>(name))
            if (c->isVisibleTo(page))
                out << c;
        return out;
    }
    static void confirm(QWidget* page) {
        ConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
        dialog->bar()->confirmButton()->click();
        // Waiting until the dialog is gone keeps a second confirm in the same test from finding
        // the old dialog and clicking it again.
        ASSERT_TRUE(waitUntil([&] { return page->window()->findChild<ConfirmDialog*>() == nullptr; }));
        settle();
    }
    static void tapIn(QWidget* page, const QString& name) {
        TapArea* tap = nullptr;
        // The search starts at the window, not the page, because sheets such as the goods modes
        // are not looked for among the page's own children.
        ASSERT_TRUE(waitUntil([&] { return (tap = page->window()->findChild<TapArea*>(name)) != nullptr; }))
            << name.toStdString();
        tap->tap();
        settle();
    }
    // What the page shows now: a rebuild leaves the replaced widgets hidden until they go.
    template <class W = QWidget> static W* shown(QWidget* page, const QString& name) {
        for (W* w : page->findChildren<W*>(name))
            if (w->isVisibleTo(page))
                return w;
        return nullptr;
    }
    static QString valueOf(QWidget* page, const QString& name) {
        auto* l = shown<QLabel>(page, name);
        return l ? l->text() : QString("<none>");
    }
    static bool switchOn(QWidget* page, const QString& name) {
        QWidget* w = shown(page, name);
        // A missing switch is recorded as a failure here. The false returned below would otherwise
        // satisfy a test that expects the switch to be off.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w && w->property("on").toBool();
    }
    int bus(EventKind kind) const {
        int n = 0;
        for (const EventbusEntity& e : heard)
            n += e.is(kind);
        return n;
    }
    // The count is a QVariant so that a test can send a number as text, an empty text or null. The
    // empty picture list leaves the card to its default head.
    static QVariantMap topicItem(const QString& id, const QString& name, const QVariant& count) {
        return {{"id", id}, {"tName", name}, {"newDynamicCount", count}, {"vpic", QVariantList{}}};
    }

    QObject heardContext;
    EventSubscription sub;
    QList<EventbusEntity> heard;
};

// co_return makes the empty body a coroutine that ends at once, so a feed that awaits it carries
// on with nothing shown.
QCoro::Task<void> noDailyPop(AdwordsInfo) {
    co_return;
}

} // namespace

// The page opens with three answers, each shown by a part of its own: the member's preferences,
// the followed topics and the blocked ones. A part is not built anew for another part's answer,
// so a switch or a card the member is reaching for stays.
TEST_F(TopicSettings, EachAnswerReachesItsOwnPartAlone) {
    di().remove<TopicSettingController>();
    // Both lists are held back so that the member's preferences arrive alone. openSettings cannot
    // be used here, because it waits for exactly these lists.
    service.fault({{"command", "MINEFOLLOWTOPICS"}, {"hold", true}, {"times", 1}});
    service.fault({{"command", "MYUNFOLLOWTALKS"}, {"hold", true}, {"times", 1}});
    auto* page = openRoute<TopicSettingPage>("/topic/setting", PageName::TopicSettingPage,
                                             BindingName::TopicSettingBinding, {});
    TopicSettingController* c = page->controller();
    QSignalSpy info(c, &TopicSettingController::infoLoaded);
    // A QPointer turns null when its widget is deleted, so "still there and visible" means the
    // part was kept. A plain pointer would dangle after a rebuild.
    const QPointer<QWidget> followedHead = page->findChild<QWidget*>("seeAllTopics");
    ASSERT_NE(followedHead, nullptr);
    ASSERT_TRUE(waitUntil([&] { return info.count() > 0; }));
    settle();
    EXPECT_TRUE(followedHead && followedHead->isVisible())
        << "the followed topics were built anew for the preferences";
    // Now the other way round: the preferences are on the page, and their rows must outlive the
    // arrival of the two lists.
    const QPointer<QWidget> browseRow = page->findChild<QWidget*>("browseModeRow");
    const QPointer<QWidget> onSellRow = page->findChild<QWidget*>("onSellRow");
    ASSERT_NE(browseRow, nullptr);
    ASSERT_NE(onSellRow, nullptr);
    int released = 0;
    // release() returns how many answers it let go. The sum is kept over the polls because the two
    // held requests need not both be waiting at the first one.
    ASSERT_TRUE(waitUntil([&] { return (released += service.release()) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return c->followTopics() && c->blockedTopics(); }));
    settle();
    EXPECT_TRUE(browseRow && browseRow->isVisible()) << "the preferences were built anew for a list";
    EXPECT_TRUE(onSellRow && onSellRow->isVisible()) << "the preferences were built anew for a list";
    EXPECT_EQ(cards(page).size(), c->shownFollowTopics().size());
    EXPECT_FALSE(c->shownFollowTopics().isEmpty());
    // Blocked cards are counted only after this tap, since the list stays closed until its arrow
    // is used.
    tapIn(page, "blockedArrowTap");
    EXPECT_EQ(cards(page, "blockedTopicCard").size(), c->blockedTopics()->size());
}

TEST_F(TopicSettings, TheFollowedListFoldsAtEightAndOnlyAboveIt) {
    // The service's own list: more than eight followed topics, some with new posts.
    TopicSettingPage* page = openSettings();
    const int all = page->controller()->followTopics()->size();
    // With eight or fewer topics there would be no bar to tap and the fold would go untested.
    ASSERT_GE(all, 9);
    EXPECT_EQ(cards(page).size(), 8);
    EXPECT_EQ(valueOf(page, "followFoldText"), "展开");
    tapIn(page, "followFoldBar");
    EXPECT_EQ(cards(page).size(), all);
    EXPECT_EQ(valueOf(page, "followFoldText"), "关闭");
    shot(page, "topic_setting_unfolded");

    // Exactly eight: all of them and no bar; nine: eight and the bar.
    for (const int n : {8, 9}) {
        QVariantList list;
        for (int i = 0; i < n; ++i)
            list << topicItem(QString::number(600 + i), QString("话题%1").arg(i), "0");
        // The answer has to be in place before the event below, which makes the controller ask for
        // the followed list again.
        service.answerOnce("MINEFOLLOWTOPICS", list);
        EventBusUtils::instance().emit(
            EventbusEntity::of(EventKind::topicFollow, QStringLiteral("1"), "300"));
        auto* c = page->controller();
        ASSERT_TRUE(waitUntil([&] { return c->followTopics() && c->followTopics()->size() == n; })) << n;
        settle();
        // The tap above left the list unfolded, and nine topics would then show nine cards.
        // setFollowFold takes no target state, so it is called only when the list is not folded.
        if (!c->followFolded())
            c->setFollowFold();
        settle();
        EXPECT_EQ(cards(page).size(), 8) << n;
        // The bar depends on more than eight: for 8 the comparison is false and no bar may show,
        // for 9 it is true.
        EXPECT_EQ(shown(page, "followFoldBar") != nullptr, n > 8) << n;
    }
}

TEST_F(TopicSettings, CountsNamesAndPicturesOfTheCardsAndATapClearsOnlyThatCount) {
    TopicSettingPage* page = openSettings();
    service.answerOnce("MINEFOLLOWTOPICS",
                       QVariantList{topicItem("700", "OC_12_阿离", "5"), topicItem("701", "空", ""),
                                    topicItem("702", "零", "0"), topicItem("703", "未知", QVariant()),
                                    topicItem("704", "一二三四五六七八九十一二三四五", "2")});
    // This event reloads the followed list just as topicFollow does. Five entries mark the
    // scripted answer as arrived.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocFollow, QStringLiteral("1")));
    auto* c = page->controller();
    ASSERT_TRUE(waitUntil([&] { return c->followTopics() && c->followTopics()->size() == 5; }));
    settle();
    const QList<TopicSettingCard*> shown = cards(page);
    ASSERT_EQ(shown.size(), 5);
    // The prefix up to the second underscore is dropped: "OC_12_阿离" shows as "阿离".
    EXPECT_EQ(shown[0]->nameLabel()->text(), "阿离");
    // Fifteen characters are cut to the first thirteen, followed by three dots.
    EXPECT_EQ(shown[4]->nameLabel()->text(), "一二三四五六七八九十一二三...");
    QStringList circles;
    for (auto* card : shown)
        circles << (card->countCircle() ? card->countCircle()->text() : QString("-"));
    // A circle appears only for a count above zero: "5" and "2" have one; an empty text, "0" and
    // null have none.
    EXPECT_EQ(circles, (QStringList{"5", "-", "-", "-", "2"}));
    EXPECT_NE(shown[0]->findChild<QLabel*>("defaultTopicHead"), nullptr) << "no header picture";

    shown[0]->tap();
    settle();
    EXPECT_EQ(opened.last(), "/topic/detail?id=700&timeTag=T");
    circles.clear();
    // The cards are gathered again, as the tap may have replaced them. Only the tapped "5" is
    // gone; the "2" of the last card stays.
    for (auto* card : cards(page))
        circles << (card->countCircle() ? card->countCircle()->text() : QString("-"));
    EXPECT_EQ(circles, (QStringList{"-", "-", "-", "-", "2"}));
}

TEST_F(TopicSettings, TheGoodsModeIsSavedOnlyWhenItChangesAndTheServerTookIt) {
    TopicSettingPage* page = openSettings();
    auto* c = page->controller();
    EXPECT_EQ(valueOf(page, "goodsModeValue"), "开启");

    // The value already set closes the sheet and sends nothing.
    page->openGoodsModeSheet();
    ASSERT_TRUE(waitUntil([&] { return page->window()->findChild<QWidget*>("goodsModeSheet") != nullptr; }));
    // The sheet has to finish opening before it is pictured and tapped.
    ASSERT_TRUE(waitOpened(page->window()->findChild<QWidget*>("goodsModeSheet")));
    shot(page->window(), "topic_setting_goods_sheet");
    tapIn(page, "goodsMode_0");
    EXPECT_TRUE(service.requestsFor("SETNOTFOLLOWGOODS").isEmpty());
    EXPECT_FALSE(toasted("设置成功"));

    // A refusal keeps the shown mode.
    service.fault(
        {{"command", "SETNOTFOLLOWGOODS"}, {"times", 1}, {"body", R"({"Result":-1,"Message":"稍后再试"})"}});
    page->openGoodsModeSheet();
    tapIn(page, "goodsMode_2");
    // savingGoods is also false before the save starts, so it is paired with the request count;
    // alone it could let the test go on too soon.
    ASSERT_TRUE(
        waitUntil([&] { return !c->savingGoods() && service.requestsFor("SETNOTFOLLOWGOODS").size() == 1; }));
    settle();
    EXPECT_EQ(valueOf(page, "goodsModeValue"), "开启");
    // Listeners hear nothing of a refused change, so an open feed would not filter by a mode the
    // server does not hold.
    EXPECT_EQ(bus(EventKind::topicFollowGoods), 0);

    page->openGoodsModeSheet();
    tapIn(page, "goodsMode_2");
    ASSERT_TRUE(waitUntil([&] { return c->notFollowGoods() == "2"; }));
    settle();
    EXPECT_EQ(lastSent("SETNOTFOLLOWGOODS").value("isNotFollowGoods"), "2");
    EXPECT_EQ(valueOf(page, "goodsModeValue"), "只看关注");
    EXPECT_TRUE(toasted("设置成功"));
    // Three choices were made, and just the accepted one was announced.
    EXPECT_EQ(bus(EventKind::topicFollowGoods), 1);
    // The accepted mode has to reach the profile in memory, the stored copy and the server's
    // record. The stored copy is polled, as its write may end later than the change in memory.
    EXPECT_EQ(ZorvConfig::profile()->IsNotFollowGoods.value_or(QString()), "2");
    ASSERT_TRUE(waitUntil([] {
        return LocalStorage::getJSON("user_profile").toMap().value("IsNotFollowGoods").toString() == "2";
    }));
    // The member record answers the saved mode from now on.
    const std::optional<MemberSelfEntity> member = await(accountApi().getMemberSelf());
    ASSERT_TRUE(member);
    EXPECT_EQ(member->IsNotFollowGoods.value_or(QString()), "2");
}

TEST_F(TopicSettings, TheRaffleFlipIsKeptThenTheMemberRecordIsReadAgain) {
    TopicSettingPage* page = openSettings();
    auto* c = page->controller();
    EXPECT_EQ(switchOn(page, "raffleSwitch"), true);
    // Opening the page already asked for the member record, so the re-read is measured against
    // this count.
    const int before = service.requestsFor("SPACEINFO").size();
    // The spy counts from here on, so the first signal it sees is the read that follows the flip.
    QSignalSpy read(c, &TopicSettingController::infoLoaded);
    page->confirmRaffle();
    confirm(page);
    ASSERT_TRUE(waitUntil([&] { return read.count() == 1; }));
    settle();
    EXPECT_EQ(lastSent("SETNOTFOLLOWRAFFLE").value("isNotFollowRaffle"), "1");
    EXPECT_EQ(c->notFollowRaffle(), "1");
    // The switch shows the opposite of the field: notFollowRaffle "1" means raffle posts are
    // hidden, and the switch is off.
    EXPECT_EQ(switchOn(page, "raffleSwitch"), false);
    EXPECT_EQ(bus(EventKind::topicFollowRaffle), 1);
    EXPECT_EQ(service.requestsFor("SPACEINFO").size(), before + 1);
    ASSERT_TRUE(UserManager::instance().user());
    EXPECT_EQ(UserManager::instance().user()->IsNotFollowRaffle.value_or(QString()), "1");

    // A page opened later starts from the record: raffle posts hidden.
    TopicSettingPage* again = openSettings();
    // openSettings does not wait for the member's answer, so the value is polled here.
    ASSERT_TRUE(waitUntil([&] { return again->controller()->notFollowRaffle() == "1"; }));
}

TEST_F(TopicSettings, TheDeviceFlagsAreStoredWithoutAFeedAndAnOpenFeedFollowsThem) {
    TopicSettingPage* page = openSettings();
    auto* c = page->controller();
    ASSERT_TRUE(c->isSingle());
    page->openBrowseModeSheet();
    ASSERT_TRUE(waitUntil([&] { return page->window()->findChild<QWidget*>("browseModeSheet") != nullptr; }));
    ASSERT_TRUE(waitOpened(page->window()->findChild<QWidget*>("browseModeSheet")));
    shot(page->window(), "topic_setting_browse_sheet");
    tapIn(page, "browseDouble");
    EXPECT_FALSE(c->isSingle());
    EXPECT_EQ(valueOf(page, "browseModeValue"), "双列");
    EXPECT_TRUE(toasted("设置成功"));
    EXPECT_FALSE(ZorvConfig::isSingle());
    // The flag in memory is checked at once, the stored one is polled. A key not yet written gives
    // an empty optional, which differs from a stored false.
    ASSERT_TRUE(
        waitUntil([] { return LocalStorage::boolean("dynamic_is_singe") == std::optional<bool>(false); }));

    page->confirmTagRed();
    confirm(page);
    EXPECT_FALSE(c->showTagRed());
    ASSERT_TRUE(waitUntil(
        [] { return LocalStorage::boolean("dynamic_show_tag_red") == std::optional<bool>(false); }));

    // The sold-out switch shows the opposite of the flag.
    EXPECT_TRUE(switchOn(page, "onSellSwitch"));
    page->confirmOnSell();
    confirm(page);
    // The flag went from false to true, so the switch, on before the confirm, is now off.
    EXPECT_TRUE(c->isOnSell());
    EXPECT_FALSE(switchOn(page, "onSellSwitch"));
    ASSERT_EQ(bus(EventKind::onSell), 1);
    for (const EventbusEntity& e : heard)
        if (e.is(EventKind::onSell)) {
            // The flag travels as the text "1", not as a bool.
            EXPECT_EQ(e.value, "1");
        }
    ASSERT_TRUE(waitUntil([] { return LocalStorage::boolean("isOnSell") == std::optional<bool>(true); }));
    EXPECT_TRUE(service.requestsFor("SETNOTFOLLOWGOODS").isEmpty()) << "no server call for device flags";

    // An open feed follows both at once.
    DynamicHomeLogic::setPopPresenter(&noDailyPop);
    auto* home = di().put(std::make_unique<DynamicHomeLogic>());
    // A new feed starts from the double column chosen above, so the following change to single is
    // a real one.
    ASSERT_FALSE(home->isSingle());
    c->setSingle(true);
    c->setTagRed(true);
    // No wait stands between the setter and this check: the open feed has to follow within the
    // call. Both directions are tried, so a feed that merely kept a matching value would fail.
    EXPECT_TRUE(home->isSingle());
    EXPECT_TRUE(home->showTagRed());
    c->setSingle(false);
    c->setTagRed(false);
    EXPECT_FALSE(home->isSingle());
    EXPECT_FALSE(home->showTagRed());
    // The first feed is removed so that only the one in the column is left to answer below.
    di().remove<DynamicHomeLogic>();
    // A feed of a shell column lives in a scope of its own, out of the settings page's reach; it
    // follows as well.
    {
        OwnScope column;
        DynamicHomeLogic* inColumn = nullptr;
        {
            // While the guard lives, put() registers in the column's scope. It ends before the
            // settings controller acts, so the change comes from outside that scope.
            ScopeGuard building(column.id());
            inColumn = di().put(std::make_unique<DynamicHomeLogic>());
        }
        ASSERT_FALSE(inColumn->isSingle());
        c->setSingle(true);
        EXPECT_TRUE(inColumn->isSingle());
        c->setTagRed(true);
        EXPECT_TRUE(inColumn->showTagRed());
        c->setSingle(false);
        c->setTagRed(false);
        EXPECT_FALSE(inColumn->isSingle());
    }
    // The presenter is set on the class and would outlive this test, so it is taken out again.
    DynamicHomeLogic::setPopPresenter({});

    // A second opening starts from the flags now held.
    TopicSettingPage* again = openSettings();
    // openSettings drops the old controller, so these values can only come from the flags held
    // outside it: both feed flags last set to false, the sold-out flag still true.
    EXPECT_FALSE(again->controller()->isSingle());
    EXPECT_FALSE(again->controller()->showTagRed());
    EXPECT_TRUE(again->controller()->isOnSell());
}

TEST_F(TopicSettings, TheBlockedListOpensBehindItsArrowAndFollowsBlocks) {
    // A block made on a topic page shows in the blocked list of the next opening.
    ASSERT_TRUE(await(topicApi().doBlackTopic("303")).has_value());
    TopicSettingPage* page = openSettings();
    auto* c = page->controller();
    QStringList blocked;
    for (const TopicListModel& t : *c->blockedTopics())
        blocked << ValueUtil::orEmpty(t.id);
    // 306 is blocked in the service's own data, 303 by the call above; both must be there, so the
    // new block adds to the list rather than replacing it.
    EXPECT_TRUE(blocked.contains("306"));
    EXPECT_TRUE(blocked.contains("303"));
    EXPECT_TRUE(cards(page, "blockedTopicCard").isEmpty());
    EXPECT_FALSE(page->blockedArrow()->isOpen());
    tapIn(page, "blockedArrowTap");
    EXPECT_TRUE(page->blockedArrow()->isOpen());
    EXPECT_EQ(cards(page, "blockedTopicCard").size(), blocked.size());
    page->resize(420, 1320); // down to the blocked list
    shot(page, "topic_setting_blocked");
    tapIn(page, "blockedArrowTap");
    // cards() leaves out hidden widgets, so a closed list counts as empty even if its cards still
    // exist.
    EXPECT_TRUE(cards(page, "blockedTopicCard").isEmpty());
}

TEST_F(TopicSettings, AllTopicsListsTheManagedThenTheFollowedAndAFollowEventReloadsBoth) {
    TopicSettingPage* settings = openSettings();
    // The settings page stays open beneath, so that one event can later be seen to reach both
    // controllers.
    auto* all = openRoute<SeeAllTopicView>("/topic/seeAllTopic", PageName::SeeAllTopicView,
                                           BindingName::SeeAllTopicBinding, {});
    auto* logic = all->controller();
    ASSERT_TRUE(
        waitUntil([&] { return !logic->managedTopics().isEmpty() && !logic->followTopics().isEmpty(); }));
    settle();
    const int followed = logic->followTopics().size();
    // Managed and followed cards share one object name here and are counted together. The followed
    // list is not folded on this page: every topic has its card.
    EXPECT_EQ(cards(all).size(), logic->managedTopics().size() + followed);
    shot(all, "topic_see_all");

    // A topic unfollowed elsewhere leaves both followed lists.
    const int asked = service.requestsFor("MINEFOLLOWTOPICS").size();
    // The server has to drop the topic before the event goes out, since the event only makes the
    // lists ask again and they would otherwise get it back.
    ASSERT_TRUE(await(topicApi().cancelFollowTopic("300")).has_value());
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::topicFollow, QStringLiteral("0"), "300"));
    // Two more requests, one from each open page.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MINEFOLLOWTOPICS").size() == asked + 2; }));
    ASSERT_TRUE(waitUntil([&] { return logic->followTopics().size() == followed - 1; }));
    ASSERT_TRUE(waitUntil([&] { return settings->controller()->followTopics()->size() == followed - 1; }));

    // An empty managed list: its heading is followed straight by the followed one.
    service.answerOnce("MINEMANAGERTOPICS", QVariantList{});
    await(logic->pullMyManagerData());
    settle();
    EXPECT_TRUE(logic->managedTopics().isEmpty());
    EXPECT_EQ(cards(all).size(), logic->followTopics().size());

    // A tap opens the topic and clears its count in this list.
    const TopicListModel first = logic->followTopics().first();
    cards(all).first()->tap();
    EXPECT_EQ(opened.last(), "/topic/detail?id=" + ValueUtil::orEmpty(first.id) + "&timeTag=T");
    // The count is set to "0", not taken away; a card draws no circle for either.
    EXPECT_EQ(logic->followTopics().first().newDynamicCount.value_or(QString()), "0");
}
