// The member's wardrobe against the local service: wearing owned items (the save bar, the theme
// colourings, the events), job titles, the sticker avatar, emoji packs and the move rule, prop
// cards with giving and the friend chooser, the collections with their carousel, featuring and
// detail, and the membership tiles; screenshots of the pages in both modes.
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/collection_settings/collection_settings.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/dress_mine_collection.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/dress_mine_collection_details/dress_mine_collection_details.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_job_title/dress_mine_job_title.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_own/dress_mine_own.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_prop/dress_mine_prop.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_prop/share_friend_list/share_friend_list.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/emoji/dress_mine_emoji.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/sticker/dress_mine_sticker.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"
#include "uikit/theme_switch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Fills only the parameters. Tests that hand over cards, as an id to title map, set the arguments
// of a RouteInfo themselves.
RouteInfo routeWith(const QMap<QString, QString>& parameters) {
    RouteInfo r;
    r.parameters = parameters;
    return r;
}

// The id is 100 + n, so row 1 is "101" and row 16 is "116". ProId cycles through seven products
// from 1400: row 6 gives 1406 and row 7 gives 1400 again, so a product id does not identify a row
// but the id does. Numbers and flags go as text.
QVariantMap kitRow(int n, bool top) {
    return {{"id", QString::number(100 + n)},
            {"MemberId", "10001"},
            {"ProId", QString::number(1400 + n % 7)},
            {"Title", "收藏集" + QString::number(n)},
            {"Banner", "dress/kit/cover_1400.jpg"},
            {"Thumbnail", ""},
            {"KitNumber", QString::number(n)},
            {"IsTop", top ? "1" : "0"},
            {"TopSort", QString::number(n)},
            {"IsShow", "1"},
            {"Sort", QString::number(n)}};
}

// The id is n itself as text, with no offset as in kitRow: 701 gives id "701" and CardNO "C701".
// The content holds two lines, so a card has more text than its first line.
QVariantMap cardRow(int n, const QString& title, const QString& cate) {
    return {{"id", QString::number(n)},
            {"MemberId", "10001"},
            {"CardNO", "C" + QString::number(n)},
            {"Title", title},
            {"Content", "第一行\n第二行"},
            {"Image", "wardrobe/card_vip_1.png"},
            {"Cate", cate},
            {"State", "1"},
            {"IsLong", "1"},
            {"AccTime", "2026-12-01 10:00:00"}};
}

// A test hands its controllers to di(), lets them load from the service, acts on them, then reads
// three records: the requests the service received, the toasts in feedback and the events in
// heard. A wait on loaded data has to come before the action, since the controllers start out
// empty.
class DressWardrobe : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would run on a half prepared fixture.
        if (HasFatalFailure())
            return;
        // Registers the log by reference, so di() refers to this fixture's own member and the
        // routes opened by a test can be read back from it.
        di().putRef<Navigation>(&routes, {}, true);
        // The handler captures this and appends to heard, so it must not fire once the fixture's
        // members are going away.
        events = EventBusUtils::instance().on(&eventContext, [this](const EventbusEntity& e) { heard << e; });
    }
    void TearDown() override {
        // Cancelled before the base tears down, so that events raised during that work no longer
        // reach heard. GoogleTest runs TearDown after a failed SetUp too, in which case the
        // subscription here is still the empty one it was built as.
        events.cancel();
        PostFixture::TearDown();
    }
    // Passes the ownership to di() and returns a bare pointer for the test to use. That pointer is
    // good only until the matching di().remove, so a loop must fetch a new one each round.
    template <class C> C* controller(std::unique_ptr<C> made) { return di().put(std::move(made)); }
    // The props page and the controllers of its four lists; the cards' one is answered, and all
    // leave with `leaveProps`.
    std::pair<DressMinePropLogic*, DressMinePropExperienceCardLogic*> propsControllers() {
        // The four list controllers and the historical records one are registered before the
        // page's own, so they are already in di() when the page's controller is built.
        auto* cards = controller(std::make_unique<DressMinePropExperienceCardLogic>());
        controller(std::make_unique<DressMinePropHistoricalRecordsLogic>());
        controller(std::make_unique<UsageRecordLogic>());
        controller(std::make_unique<GetRecordLogic>());
        controller(std::make_unique<ShareRecordLogic>());
        return {controller(std::make_unique<DressMinePropLogic>(routeWith({}))), cards};
    }
    // Removes in the reverse order of propsControllers: the page's controller goes first, so it is
    // at no time registered without its lists.
    void leaveProps() {
        di().remove<DressMinePropLogic>();
        di().remove<ShareRecordLogic>();
        di().remove<GetRecordLogic>();
        di().remove<UsageRecordLogic>();
        di().remove<DressMinePropHistoricalRecordsLogic>();
        di().remove<DressMinePropExperienceCardLogic>();
    }
    // Compares the whole text, and looks through all recorded toasts and not just the latest. A
    // toast from an earlier step therefore satisfies it too, so a text that can appear twice in
    // one test proves less the second time.
    bool toasted(const QString& text) const {
        return std::any_of(feedback.toasts.begin(), feedback.toasts.end(),
                           [&](const RecordingFeedback::Toast& t) { return t.text == text; });
    }
    // Counts since heard was last cleared, which within a test means since its start unless the
    // test clears it. An expected count of 0 means something only after settle() has given late
    // events time to arrive.
    int heardOf(EventKind kind) const {
        return int(std::count_if(heard.begin(), heard.end(),
                                 [kind](const EventbusEntity& e) { return e.is(kind); }));
    }
    // Lays the page out at a fixed size of 390 by 844, so the pictures of different runs can be
    // compared. The result of the wait is ignored: pictures that need more than three seconds do
    // not fail the test. The assertion on saving ends only this helper, and the calling test goes
    // on.
    void screenshot(QWidget* page, const QString& name) {
        page->resize(390, 844);
        page->show();
        waitUntil([&] { return picturesSettled(page); }, 3000);
        ASSERT_TRUE(page->grab().save(outputPath(name)));
    }

    // Members are destroyed in reverse order, so heard would go before the subscription that
    // writes to it. TearDown ends the subscription earlier, which is what keeps this order
    // harmless.
    RouteLog routes;
    QObject eventContext;
    EventSubscription events;
    QList<EventbusEntity> heard;
};

// ---- wearing ----

TEST_F(DressWardrobe, TheSaveBarShowsOnlyForAChoiceThatDiffersFromWhatIsWorn) {
    // Set empty to have the wardrobe answered without items, act is what the member taps, and
    // shows is whether the bar is expected afterwards.
    struct Case {
        const char* name;
        bool empty;
        std::function<void(DressMineOwnLogic&)> act;
        bool shows;
    };
    // The worn item is the default, "0", in its light colouring. The fourth case shows that the
    // bar compares the choice with what is worn and does not remember that something was tapped:
    // "1101" and then "0" ends where it began. The first case shows that a changed colouring alone
    // does not bring the bar up when there are no items.
    const Case cases[] = {
        {"no items, another colouring", true,
         [](DressMineOwnLogic& l) { l.setDefaultTheme(ThemeMode::dark); }, false},
        {"nothing tapped", false, [](DressMineOwnLogic&) {}, false},
        {"another item", false, [](DressMineOwnLogic& l) { l.setCurrent("1101"); }, true},
        {"back to the worn default", false,
         [](DressMineOwnLogic& l) {
             l.setCurrent("1101");
             l.setCurrent("0");
         },
         false},
        {"the default in the other colouring", false,
         [](DressMineOwnLogic& l) { l.setDefaultTheme(ThemeMode::dark); }, true},
    };
    for (const Case& c : cases) {
        // Queued before the controller exists, because the controller sends its request without
        // being asked by the test.
        if (c.empty)
            service.answerOnce("MINECATESKINS", QVariantList());
        auto* logic = controller(std::make_unique<DressMineOwnLogic>(routeWith({{"cate", "主题"}})));
        // An empty wardrobe cannot be recognised by its items, so that case waits only for the
        // request to be seen. The answer may still be under way then, and the settle() below lets
        // it arrive before the action.
        ASSERT_TRUE(waitUntil([&] {
            return !service.requestsFor("MINECATESKINS").isEmpty() && (c.empty || !logic->items().isEmpty());
        }));
        settle();
        c.act(*logic);
        EXPECT_EQ(logic->showsSaveBar(), c.shows) << c.name;
        // The controller is removed and the service reset in each round, so the next case starts
        // with its own controller and its own requests.
        di().remove<DressMineOwnLogic>();
        service.reset();
    }
}

TEST_F(DressWardrobe, NightColouringSavedWearsTheDefaultAndDarkensTheApplication) {
    // Starts from light, so that dark after the save can only come from the save. Without this
    // line the mode left by another test could make the checks pass.
    switchTheme(ThemeMode::light);
    auto* logic = controller(std::make_unique<DressMineOwnLogic>(routeWith({{"cate", "主题"}})));
    ASSERT_TRUE(waitUntil([&] { return !logic->items().isEmpty(); }));
    // Only makes the choice. The mode of the application and the stored "theme_mode" are checked
    // after save().
    logic->setDefaultTheme(ThemeMode::dark);
    EXPECT_TRUE(await(logic->save()));
    const QVariantMap sent = sentCommandParams(service.requestsFor("USEDSKIN").last(), "USEDSKIN");
    // The default goes out as "0". The chosen colouring is checked on the application's side, in
    // the configuration and in the local storage.
    EXPECT_EQ(sent.value("pid").toString(), "0");
    EXPECT_EQ(sent.value("cate").toString(), "主题");
    EXPECT_EQ(ZorvConfig::themeMode(), ThemeMode::dark);
    EXPECT_EQ(LocalStorage::getString("theme_mode").value_or(""), "dark");
    // After a successful save the choice is what is worn, so there is no difference left for the
    // bar to offer.
    EXPECT_FALSE(logic->showsSaveBar());
    EXPECT_TRUE(toasted("更换成功!"));

    // A bought theme keeps the colouring in force.
    logic->setCurrent("1101");
    EXPECT_TRUE(await(logic->save()));
    EXPECT_EQ(sentCommandParams(service.requestsFor("USEDSKIN").last(), "USEDSKIN").value("pid").toString(),
              "1101");
    EXPECT_EQ(ZorvConfig::themeMode(), ThemeMode::dark);
}

TEST_F(DressWardrobe, WearingAnnouncesByKind) {
    // Each entry is the kind, the expected number of dressTheme events and the expected number of
    // dressHead events. The last two kinds expect neither, which guards against a save that
    // announces without looking at the kind.
    const std::tuple<const char*, int, int> cases[] = {
        {"主页", 1, 0}, {"挂件", 0, 1}, {"背景", 0, 0}, {"气泡", 0, 0}};
    for (const auto& [kind, theme, head] : cases) {
        // The counts are per kind. Without clearing, the dressTheme event of the first round would
        // still be counted in the second, where 0 is expected.
        heard.clear();
        auto* logic = controller(std::make_unique<DressMineOwnLogic>(routeWith({{"cate", kind}})));
        ASSERT_TRUE(waitUntil([&] { return !logic->items().isEmpty(); })) << kind;
        const QString other = logic->items().last().ProId.value_or("");
        // Saving needs an item other than the worn one. The last item is taken, and if that is the
        // one worn, the first is taken instead, so the test does not depend on which item the
        // service says is worn. It needs a list with at least two products.
        logic->setCurrent(other == logic->wornId() ? logic->items().first().ProId.value_or("") : other);
        EXPECT_TRUE(await(logic->save())) << kind;
        // Two of the four kinds expect no event at all, so late ones must get the time to arrive
        // before the counts are read.
        settle();
        EXPECT_EQ(heardOf(EventKind::dressTheme), theme) << kind;
        EXPECT_EQ(heardOf(EventKind::dressHead), head) << kind;
        di().remove<DressMineOwnLogic>();
    }
}

TEST_F(DressWardrobe, ARefusedWearChangesNothing) {
    auto* logic = controller(std::make_unique<DressMineOwnLogic>(routeWith({{"cate", "挂件"}})));
    ASSERT_TRUE(waitUntil([&] { return !logic->items().isEmpty(); }));
    const QString worn = logic->wornId();
    logic->setCurrent("0");
    // Makes the service answer this command with a refusal: a negative Result in the body, not a
    // failed connection.
    service.fault({{"command", "USEDSKIN"}, {"body", R"({"Result":-1,"Message":"不行","ErrorCode":1})"}});
    EXPECT_FALSE(await(logic->save()));
    EXPECT_EQ(logic->wornId(), worn);
    // The refused choice is kept, so it still differs from what is worn and the bar stays up for
    // another try.
    EXPECT_TRUE(logic->showsSaveBar());
    settle();
    EXPECT_EQ(heardOf(EventKind::dressHead), 0);
}

// ---- the move rule ----

TEST_F(DressWardrobe, ADropBelowAnEntryLandsOnePlaceHigher) {
    // The target is a gap counted before the entry is taken out. Moving 0 to 3 in {0, 1, 2} first
    // leaves {1, 2}, so the gap behind the last entry is now at 2 and the result is {1, 2, 0}.
    // Moving upwards shifts nothing ahead of the target: 2 to 0 gives {2, 0, 1}. An equal source
    // and target leave the list as it was.
    const std::tuple<int, int, QList<int>> cases[] = {
        {0, 3, {1, 2, 0}}, {3, 0, {3, 0, 1, 2}}, {1, 1, {0, 1, 2}}, {2, 0, {2, 0, 1}}};
    for (const auto& [from, to, expected] : cases) {
        QList<int> list{0, 1, 2};
        // A source index of 3 is valid only in a list of four, so that case gets one more entry.
        if (from == 3)
            list.append(3);
        wardrobe::moveEntry(list, from, to);
        EXPECT_EQ(list, expected) << from << "→" << to;
    }
}

TEST_F(DressWardrobe, EmojiOrderIsSavedAsShownAndTheChatPanelFollowsIt) {
    auto* logic = controller(std::make_unique<DressMineEmojiLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->list().size() == 3; }));
    logic->setIsSort();
    // Follows the same move rule: the first of packs 1, 2, 3 dropped at 3 lands last, giving
    // 2,3,1.
    logic->doChange(0, 3);
    EXPECT_EQ(logic->orderText(), "2,3,1");
    await(logic->sortEmoji());
    EXPECT_EQ(sentCommandParams(service.requestsFor("SORTMINEEMOJIS").last(), "SORTMINEEMOJIS")
                  .value("ids")
                  .toString(),
              "2,3,1");
    EXPECT_FALSE(logic->isSort());
    EXPECT_TRUE(toasted("操作成功"));
    // Asks the chat service and not the wardrobe's controller, so this checks that the saved order
    // reached the service and comes back through another request.
    const std::optional<QList<EmojiSettingModel>> panel = await(chatApi().chatEmojiSetting());
    ASSERT_TRUE(panel);
    QStringList ids;
    for (const EmojiSettingModel& p : *panel)
        ids << p.id.value_or("");
    // The panel has its own ids: packs 2, 3, 1 appear there as 6002, 6003, 6001. Only the first
    // three are compared, so entries behind the packs do not matter.
    EXPECT_EQ(ids.mid(0, 3), QStringList({"6002", "6003", "6001"}));

    // A pack removed leaves the panel; added again it comes last.
    await(logic->removeEmoji("2"));
    EXPECT_EQ(logic->orderText(), "3,1");
    await(logic->addEmoji("2"));
    EXPECT_EQ(logic->orderText(), "3,1,2");
}

// ---- job titles ----

TEST_F(DressWardrobe, JobTitlesNeedAChoiceAndAMetConditionAndTheDefaultTakesTheTitleOff) {
    // This controller stays registered through the whole test, because the last check reads from
    // it that saving a title also changed the wardrobe it already loaded.
    auto* mine = controller(std::make_unique<DressMineLogic>());
    ASSERT_TRUE(waitUntil([&] { return mine->wardrobe().has_value(); }));
    EXPECT_EQ(mine->wardrobe()->JobTitle.value_or(""), "星河旅人");
    auto* logic = controller(std::make_unique<DressMineJobTitleLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->unearned().has_value(); }));

    // Nothing is chosen yet, so save() ends with a toast and false before any request is sent.
    EXPECT_FALSE(await(logic->save()));
    EXPECT_TRUE(toasted("请先选择称号"));
    EXPECT_TRUE(service.requestsFor("SAVEJOBTITLE").isEmpty());

    // "收藏大师" cannot be claimed yet; "夏日祭常客" can, and moves to the owned titles.
    EXPECT_FALSE(await(logic->obtained(1)));
    EXPECT_TRUE(toasted("未达成条件,\n无法领取!"));
    EXPECT_TRUE(service.requestsFor("RECEIVEJOBTITLE").isEmpty());
    EXPECT_TRUE(await(logic->obtained(0)));
    EXPECT_EQ(logic->owned()->last().Title.value_or(""), "夏日祭常客");
    // Two remain after the claim, so the claimed title left this list as well as joining the owned
    // ones.
    EXPECT_EQ(logic->unearned()->size(), 2);

    logic->tapOwned(DressJobTitleModel::none());
    EXPECT_EQ(logic->id(), "0");
    EXPECT_TRUE(await(logic->save()));
    EXPECT_EQ(
        sentCommandParams(service.requestsFor("SAVEJOBTITLE").last(), "SAVEJOBTITLE").value("jid").toString(),
        "0");
    // The fallback differs from the expected empty text on purpose: a missing title would read as
    // "x" and fail, so this demands a title that is present and empty.
    EXPECT_EQ(mine->wardrobe()->JobTitle.value_or("x"), "");
}

// ---- stickers ----

TEST_F(DressWardrobe, TappingTheRingedAvatarTakesTheStickerAvatarOff) {
    auto* logic = controller(std::make_unique<DressMineStickerFaceLogic>(routeWith({{"form", "edit"}})));
    ASSERT_TRUE(waitUntil([&] { return logic->list().has_value(); }));
    // The ring is set by the loaded answer and not by a tap, so the single tap below is the one
    // that takes it off.
    EXPECT_EQ(logic->chosen(), "102");
    logic->tap("102");
    EXPECT_EQ(logic->chosen(), "");
    bool closed = false;
    // Connected before the save, because the signal is expected by the time the awaited save is
    // done.
    QObject::connect(logic, &DressMineStickerFaceLogic::saved, logic, [&] { closed = true; });
    EXPECT_TRUE(await(logic->saveStickerFace()));
    const QVariantMap sent =
        sentCommandParams(service.requestsFor("SAVESTICKERFACE").last(), "SAVESTICKERFACE");
    EXPECT_EQ(sent.value("sid").toString(), "");
    // Taking the avatar off is still a request: an empty sid together with isFace "0".
    EXPECT_EQ(sent.value("isFace").toString(), "0");
    EXPECT_TRUE(closed);
    settle();
    ASSERT_EQ(heardOf(EventKind::mineRefresh), 1);
}

// ---- collections ----

TEST_F(DressWardrobe, TheSixteenthFeatureIsRefusedAndTheStripOrderIsSaved) {
    QVariantList kits;
    QVariantList top;
    // Makes sixteen collections with the first fifteen featured, ids 101 to 115. The featured ones
    // go into both lists, since the answer carries the grid and the strip separately.
    for (int n = 1; n <= 16; ++n) {
        kits << kitRow(n, n <= 15);
        if (n <= 15)
            top << kitRow(n, true);
    }
    service.answerOnce("MINEKITS", QVariantMap{{"kits", kits}, {"topKits", top}});
    auto* logic = controller(std::make_unique<DressCollectionTopDisplaySettingLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->kits().size() == 16; }));
    // The index counts from zero, so this is the sixteenth collection and the only one not
    // featured. The strip is full, so the tap adds nothing and gives a toast.
    logic->tapKit(15);
    EXPECT_TRUE(toasted("最多可设置15个"));
    EXPECT_EQ(logic->topKits().size(), 15);
    EXPECT_EQ(logic->saveLabel(), "保存 15/15");

    // Taken off the strip, its grid mark clears; featured again it comes last.
    logic->removeTopKit(logic->topKits().first());
    EXPECT_EQ(logic->kits().first().IsTop.value_or(""), "0");
    logic->tapKit(0);
    EXPECT_EQ(logic->topKits().last().id.value_or(""), "101");
    // The collection featured again is last, at index 14. Moving it to 0 restores 101, 102, 103
    // and so on, as the next check reads.
    logic->doChange(14, 0);
    EXPECT_TRUE(logic->idsText().startsWith("101,102,103"));
    // Here fault() supplies a successful answer, so the test checks what is sent and how success
    // is taken, not how the service stores the order.
    service.fault({{"command", "SAVETOPKITS"}, {"body", R"({"Result":1,"Message":"成功","Data":true})"}});
    EXPECT_TRUE(await(logic->saveTopKits()));
    EXPECT_EQ(
        sentCommandParams(service.requestsFor("SAVETOPKITS").last(), "SAVETOPKITS").value("ids").toString(),
        logic->idsText());
}

TEST_F(DressWardrobe, SortingMovesRowsAndVisibilityAndSavesTheOrder) {
    auto* logic = controller(std::make_unique<DressCollectionSortSettingLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->list().size() == 7; }));
    // Takes 1901 from the top to the gap before the fourth row, which is index 2 once the row
    // itself is out. 1904 stays at index 3, so the move back up to 0 picks it.
    logic->doChange(0, 3);
    EXPECT_EQ(logic->list().at(2).id.value_or(""), "1901");
    logic->doChange(3, 0);
    EXPECT_EQ(logic->list().at(0).id.value_or(""), "1904");
    logic->topUp(4);
    // Starts from a value that is neither shown nor hidden: the first toggle turns "2" into "0",
    // the second turns "0" into "1".
    logic->setShow(1, "2");
    logic->toggleShow(1);
    EXPECT_EQ(logic->list().at(1).IsShow.value_or(""), "0");
    logic->toggleShow(1);
    EXPECT_EQ(logic->list().at(1).IsShow.value_or(""), "1");
    EXPECT_TRUE(await(logic->save()));
    const QVariantList sent =
        sentCommandParams(service.requestsFor("SAVEKITS").last(), "SAVEKITS").value("kits").toList();
    // Fatal on a wrong size, because the next line takes the first entry and must not do so on an
    // empty list.
    ASSERT_EQ(sent.size(), 7);
    EXPECT_EQ(sent.first().toMap().value("id").toString(), logic->list().first().id.value_or(""));
    // Reads the collections again from the service, so the order is checked as stored and not only
    // as sent.
    const std::optional<DressMineKitModel> after = await(dressApi().mineKits());
    ASSERT_TRUE(after && after->kits);
    EXPECT_EQ(after->kits->first().id, logic->list().first().id);
}

TEST_F(DressWardrobe, TheCounterFollowsTheCarouselWithoutWrappingAndStartsAgainAfterFeaturing) {
    auto* logic = controller(std::make_unique<DressMineCollectionLogic>());
    DressMineCollectionView view(logic);
    // The carousel is null until the collections have loaded, and the counter is read only after
    // it exists.
    ASSERT_TRUE(waitUntil([&] { return view.carousel() != nullptr; }));
    EXPECT_EQ(view.counter()->text(), "  1/3  ");
    view.carousel()->turnTo(1);
    view.carousel()->turnTo(2);
    EXPECT_EQ(view.counter()->text(), "  3/3  ");
    // Goes one position beyond the third collection. A plain index + 1 would show 4/3, but the
    // counter stops at 3/3 while the controller's topIndex really is 3.
    view.carousel()->turnTo(3);
    EXPECT_EQ(view.counter()->text(), "  3/3  ");
    EXPECT_EQ(logic->topIndex(), 3);
    await(logic->setTop());
    // The counter and the carousel are asked for again after featuring. A pointer kept from before
    // must not be relied on here, as the wait allows for a time without a counter.
    ASSERT_TRUE(waitUntil([&] { return view.counter() != nullptr; }));
    EXPECT_EQ(view.counter()->text(), "  1/3  ");
    EXPECT_EQ(view.carousel()->current(), 0);
}

TEST_F(DressWardrobe, ACollectionDetailWithoutAnAnswerWearsNothing) {
    service.fault({{"command", "KITDETAIL"}, {"status", 500}});
    // Kept by the test and not given to di(), so the test itself calls loadData() and decides when
    // each attempt happens.
    auto logic = std::make_unique<DressMineCollectionDetailsLogic>(routeWith({{"id", "1901"}}));
    await(logic->loadData());
    ASSERT_FALSE(logic->detail());
    // Without a detail there is no product to wear, so usedSkin() returns false and sends nothing.
    EXPECT_FALSE(await(logic->usedSkin()));
    EXPECT_TRUE(service.requestsFor("USEDSKIN").isEmpty());
    EXPECT_FALSE(toasted("保存成功"));

    // With its detail it wears the collection's product.
    await(logic->loadData());
    ASSERT_TRUE(logic->detail());
    EXPECT_TRUE(await(logic->usedSkin()));
    const QVariantMap sent = sentCommandParams(service.requestsFor("USEDSKIN").last(), "USEDSKIN");
    // The pid is the product behind the collection, 1400, and not the collection's own id, 1901.
    EXPECT_EQ(sent.value("pid").toString(), "1400");
    EXPECT_EQ(sent.value("cate").toString(), "收藏集");
    settle();
    EXPECT_EQ(heardOf(EventKind::dressTheme), 1);
}

TEST_F(DressWardrobe, TwoCollectionDetailsKeepTheirOwnDecoration) {
    Navigator& nav = navigator();
    ASSERT_TRUE(nav.toNamed(kitDetailRoute("1901", "星河收藏集")));
    // The title contains an ampersand, which separates parameters in a query. The lookup below
    // finds the full title only if the route encoded it and decoded it again.
    ASSERT_TRUE(nav.toNamed(kitDetailRoute("1903", "童话&收藏集")));
    // Two controllers of one type can live side by side only under different tags, here the id
    // followed directly by the title.
    auto* a = di().find<DressMineCollectionDetailsLogic>("1901星河收藏集");
    auto* b = di().find<DressMineCollectionDetailsLogic>("1903童话&收藏集");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->kid(), "1901");
    EXPECT_EQ(b->kid(), "1903");
    ASSERT_TRUE(waitUntil([&] { return a->detail() && b->detail(); }));
    // Changes the index of the first only. If both pages shared one controller, the second would
    // read 1 as well.
    a->setIndex(1);
    EXPECT_EQ(b->index(), 0);
    EXPECT_EQ(a->index(), 1);
}

// ---- prop cards and giving ----

TEST_F(DressWardrobe, TheHeadingCountsUnselectedCardsAndAGiftGoesInSelectionOrder) {
    QVariantList cards;
    // Cards 701 to 704 are vouchers and 705 to 707 are showcase cards, so the selection below
    // mixes both kinds.
    for (int n = 1; n <= 7; ++n)
        cards << cardRow(700 + n, n <= 4 ? "VIP兑换券" : "OC展柜分享卡", n <= 4 ? "vip" : "oc");
    service.answerOnce("PAGEMINECARDS",
                       QVariantMap{{"page", 1}, {"total_pages", 1}, {"row_count", 7}, {"list", cards}});
    auto* logic = controller(std::make_unique<DressMinePropExperienceCardLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->pagingState().dataList.size() == 7; }));
    // Selected against the order of the list, 705 before 702, so the ids show whether the order of
    // selection is kept.
    logic->updateSelectedList("705", "OC展柜分享卡");
    logic->updateSelectedList("702", "VIP兑换券");
    // Seven cards less the two selected leave five.
    EXPECT_EQ(logic->heading(), "我的分享卡（5）");
    EXPECT_EQ(logic->cardIds(), "705,702");
    logic->updateSelectedList("706", "OC展柜分享卡");
    // The second call for the same id takes it out again, and the two chosen before keep their
    // places.
    logic->updateSelectedList("706", "OC展柜分享卡");
    EXPECT_EQ(logic->selectedIds(), QStringList({"705", "702"}));

    RouteInfo withCards;
    // The selection travels as route arguments, id to title, which is the form the friend chooser
    // counts from.
    withCards.arguments = logic->selection();
    ShareFriendListLogic giving(withCards);
    // Two different titles give two parts joined by the separator, however many cards each title
    // has.
    EXPECT_EQ(giving.cardStatistics().split("、").size(), 2);

    EXPECT_TRUE(await(logic->shareCards("10003")));
    const QVariantMap sent = sentCommandParams(service.requestsFor("SHARECARDS").last(), "SHARECARDS");
    EXPECT_EQ(sent.value("cardIds").toString(), "705,702");
    EXPECT_EQ(sent.value("memberId").toString(), "10003");
    // The cards are given away, so the selection is emptied. Keeping it would leave ids of cards
    // the member no longer has.
    EXPECT_TRUE(logic->selectedIds().isEmpty());
    EXPECT_TRUE(toasted("赠送好友成功"));
    settle();
    EXPECT_EQ(heardOf(EventKind::dressPropShare), 1);
}

TEST_F(DressWardrobe, CardStatisticsCountEachTitle) {
    RouteInfo r;
    // Titles A, B, A under three ids: A is counted twice and B once, and the ids do not appear in
    // the text.
    r.arguments = {{"1", "A"}, {"2", "B"}, {"3", "A"}};
    ShareFriendListLogic logic(r);
    EXPECT_EQ(logic.cardStatistics(), "二个A、一个B");
}

TEST_F(DressWardrobe, TheActiveFriendsConfirmationShortensALongNameAndTheFansOneDoesNot) {
    RouteInfo r;
    r.arguments = {{"701", "VIP兑换券"}};
    ShareFriendListLogic logic(r);
    const QString name = "一位名字足足有二十个字的特别长的活跃好友";
    // Guards the test's own data: the shortening to 14 characters can be seen only on a name
    // longer than that.
    ASSERT_EQ(name.size(), 20);
    logic.setCurrent(ShareFriendList::Active, "10005", name);
    logic.setCurrent(ShareFriendList::Fans, "10006", name);
    // The active friends' text keeps the first 14 of the 20 characters and adds three dots.
    EXPECT_EQ(logic.confirmText(ShareFriendList::Active),
              "是否将一个VIP兑换券赠送给“" + name.left(14) + "...”?");
    EXPECT_EQ(logic.confirmText(ShareFriendList::Fans), "是否将一个VIP兑换券赠送给“" + name + "”?");
    // The lists choose apart; a second tap lets the choice go.
    EXPECT_EQ(logic.currentId(ShareFriendList::Search), "");
    // The same id again clears the choice for the fans' list alone; the active friends' choice of
    // 10005 stays.
    logic.setCurrent(ShareFriendList::Fans, "10006", name);
    EXPECT_EQ(logic.currentId(ShareFriendList::Fans), "");
    EXPECT_EQ(logic.currentId(ShareFriendList::Active), "10005");
}

TEST_F(DressWardrobe, AShowcaseCardOpensTheOcFormWithoutAUsageEvent) {
    auto* logic = controller(std::make_unique<DressMinePropExperienceCardLogic>());
    ASSERT_TRUE(waitUntil([&] { return !logic->pagingState().dataList.isEmpty(); }));
    DressMinePropExperienceCardView view(logic);
    EXPECT_TRUE(await(logic->usedCards("708", false)));
    settle();
    // Compares the whole log, so it also proves that no other route was opened.
    EXPECT_EQ(routes.routes, QStringList({"/oc/add_oc"}));
    EXPECT_EQ(heardOf(EventKind::dressPropUsage), 0);
    EXPECT_FALSE(toasted("使用成功"));

    // A voucher announces the use, and the used records show it after their reload.
    auto* used = controller(std::make_unique<UsageRecordLogic>());
    // The records must have loaded once before the voucher is used. Otherwise the wait further
    // down could be met by the first load and would not show a reload.
    ASSERT_TRUE(waitUntil([&] { return !used->pagingState().dataList.isEmpty(); }));
    EXPECT_TRUE(await(logic->usedCards("701", true)));
    EXPECT_TRUE(toasted("使用成功"));
    ASSERT_TRUE(waitUntil([&] {
        // The list may be empty for a moment while it reloads, so the emptiness is checked before
        // the first row is read.
        const auto& rows = used->pagingState().dataList;
        return !rows.isEmpty() && rows.first().id == QString("701");
    }));
    EXPECT_EQ(heardOf(EventKind::dressPropUsage), 1);
}

// ---- my dress-up ----

// A tapped tile is marked at once; the style in force (and the profile) changes only when the
// server took it, and a refusal marks the one in force again.
TEST_F(DressWardrobe, AMembershipTileIsMarkedAtOnceAndStaysOnlyWhenTheServerTookIt) {
    auto* logic = controller(std::make_unique<DressMineLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->wardrobe().has_value(); }));
    EXPECT_EQ(logic->style(), "0");
    // Refuses the first request only; the second setStyle("2") below is accepted.
    service.fault(
        {{"command", "SAVEVIPSTYLE"}, {"body", R"({"Result":-1,"Message":"设置失败","ErrorCode":1})"}});
    // The call is not awaited yet, so the style can be read while the save is still open. The
    // result is moved into await() afterwards.
    auto refused = logic->setStyle("2");
    EXPECT_EQ(logic->style(), "2") << "marked on the tap's own turn";
    EXPECT_FALSE(await(std::move(refused)));
    EXPECT_EQ(logic->style(), "0");
    // A profile without a style counts as style "0" here, so this holds whether the field is unset
    // or was never changed.
    EXPECT_EQ(ZorvConfig::profile()->vipSkinStyle.value_or("0"), "0");
    EXPECT_TRUE(await(logic->setStyle("2")));
    EXPECT_EQ(logic->style(), "2");
    EXPECT_EQ(ZorvConfig::profile()->vipSkinStyle.value_or(""), "2");
    EXPECT_TRUE(toasted("设置成功"));
    // The same tile again sends nothing.
    const qsizetype sent = service.requestsFor("SAVEVIPSTYLE").size();
    // False does not always mean a refusal: it is also the result when the tile is already in
    // force, and the unchanged number of requests tells the two apart.
    EXPECT_FALSE(await(logic->setStyle("2")));
    EXPECT_EQ(service.requestsFor("SAVEVIPSTYLE").size(), sent);
}

// Taps while a save is under way are marked at once and sent after it, the last of a kind winning:
// none is lost (the walk pressed a tile, then another before the first answer came, and the
// second did nothing).
TEST_F(DressWardrobe, MembershipTilesTappedDuringASaveAreSentAfterIt) {
    auto* logic = controller(std::make_unique<DressMineLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->wardrobe().has_value(); }));
    DressMineView page(logic);
    page.resize(420, 900);
    page.show();
    QCoreApplication::processEvents();
    // The tiles are drawn: each is named by its label.
    const auto tile = [&](const QString& label) -> QWidget* {
        for (QWidget* t : page.findChildren<QWidget*>("vipTile"))
            if (t->isVisibleTo(&page) && t->accessibleName() == label)
                return t;
        return nullptr;
    };
    // The answer to the style command is kept back until release(), which holds the first save
    // open for as long as the test needs.
    service.fault({{"command", "SAVEVIPSTYLE"}, {"hold", true}});
    ASSERT_TRUE(waitUntil([&] { return tile("上浮") != nullptr; }));
    QTest::mouseClick(tile("上浮"), Qt::LeftButton);
    EXPECT_EQ(logic->style(), "2");
    // Waits until the first request is really out. Taps made before that would not test what
    // happens during a save.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("SAVEVIPSTYLE").size() == 1; }));
    // While "上浮" waits for its answer: "左对齐", and a colour.
    ASSERT_TRUE(waitUntil([&] { return tile("左对齐") != nullptr; }));
    QTest::mouseClick(tile("左对齐"), Qt::LeftButton);
    EXPECT_EQ(logic->style(), "1");
    ASSERT_TRUE(waitUntil([&] { return tile("高贵红") != nullptr; }));
    QTest::mouseClick(tile("高贵红"), Qt::LeftButton);
    EXPECT_EQ(logic->vipColor(), "FF5555");
    // Lets the kept answer go; the number returned says that exactly one was waiting.
    EXPECT_EQ(service.release(), 1);
    // saving() stays true until the waiting taps have been sent too, so the requests are counted
    // only after it turns false.
    ASSERT_TRUE(waitUntil([&] { return !logic->saving(); }, 10000));
    const QVariantList styles = service.requestsFor("SAVEVIPSTYLE");
    // One request for the first tap and one for the tap made meanwhile. The colour is a separate
    // kind and has a request of its own, so it does not replace the waiting style.
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(sentCommandParams(styles.last(), "SAVEVIPSTYLE").value("style").toString(), "1");
    const QVariantList colours = service.requestsFor("SAVEVIPCOLOR");
    ASSERT_EQ(colours.size(), 1);
    EXPECT_EQ(sentCommandParams(colours.last(), "SAVEVIPCOLOR").value("color").toString(), "FF5555");
    EXPECT_EQ(logic->style(), "1");
    EXPECT_EQ(ZorvConfig::profile()->vipSkinStyle.value_or(""), "1");
    EXPECT_EQ(ZorvConfig::profile()->vipSkinColor.value_or(""), "FF5555");
}

TEST_F(DressWardrobe, PagesInBothModes) {
    // The theme is switched before any controller or page of the round is made, so each page is
    // built in the mode it is pictured in. The pictures are only saved, not compared: the test
    // fails when a page does not load or a picture cannot be written.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        switchTheme(mode);
        const QString suffix = mode == ThemeMode::dark ? "_dark.png" : "_light.png";
        {
            auto* logic = controller(std::make_unique<DressMineLogic>());
            DressMineView page(logic);
            ASSERT_TRUE(waitUntil([&] { return logic->wardrobe().has_value(); }));
            screenshot(&page, "dress_mine" + suffix);
            di().remove<DressMineLogic>();
        }
        {
            auto* logic = controller(std::make_unique<DressMineOwnLogic>(routeWith({{"cate", "主题"}})));
            DressMineOwnView page(logic);
            ASSERT_TRUE(waitUntil([&] { return !logic->items().isEmpty(); }));
            // Chooses an item that is not worn, so the picture includes the save bar.
            logic->setCurrent("1101");
            screenshot(&page, "dress_mine_own" + suffix);
            di().remove<DressMineOwnLogic>();
        }
        {
            auto* logic = controller(std::make_unique<DressMineCollectionLogic>());
            DressMineCollectionView page(logic);
            ASSERT_TRUE(waitUntil([&] { return page.carousel() != nullptr; }));
            screenshot(&page, "dress_mine_collection" + suffix);
            di().remove<DressMineCollectionLogic>();
        }
        {
            auto* logic = controller(std::make_unique<DressMineJobTitleLogic>());
            DressMineJobTitleView page(logic);
            ASSERT_TRUE(waitUntil([&] { return logic->unearned().has_value(); }));
            // Picks an owned title, so the page is pictured with a choice made.
            logic->tapOwned(logic->owned()->first());
            screenshot(&page, "dress_mine_job_title" + suffix);
            di().remove<DressMineJobTitleLogic>();
        }
        {
            auto* logic = controller(std::make_unique<DressMineEmojiLogic>());
            DressMineEmojiView page(logic);
            ASSERT_TRUE(waitUntil([&] { return !logic->list().isEmpty(); }));
            screenshot(&page, "dress_mine_emoji" + suffix);
            di().remove<DressMineEmojiLogic>();
        }
        {
            const auto [logic, cards] = propsControllers();
            DressMinePropView page(logic);
            ASSERT_TRUE(waitUntil([&] { return !cards->pagingState().dataList.isEmpty(); }));
            // Selects one card, so the page is pictured with a selection.
            cards->updateSelectedList("701", "VIP兑换券");
            screenshot(&page, "dress_mine_prop" + suffix);
            leaveProps();
        }
    }
}

} // namespace

namespace {

TEST_F(DressWardrobe, ThePropsRouteStartsEveryListAndOpensOnTheTabItNames) {
    Navigator& nav = navigator();
    ASSERT_TRUE(nav.toNamed("/dress_main/prop?index=1"));
    // All four lists must send their request although only one tab is open, so switching tabs
    // later finds them already started.
    ASSERT_TRUE(waitUntil([&] {
        return !service.requestsFor("PAGEMINECARDS").isEmpty() &&
               !service.requestsFor("PAGEMINEUSEDCARDS").isEmpty() &&
               !service.requestsFor("PAGEMINEGETCARDS").isEmpty() &&
               !service.requestsFor("PAGEMINESHARECARDS").isEmpty();
    }));
    DressMinePropView* page = nullptr;
    // The route builds the page itself and gives the test no pointer to it, so it is searched for
    // among all widgets of the application.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* found = qobject_cast<DressMinePropView*>(w))
            page = found;
    ASSERT_NE(page, nullptr);
    // The stack and the tab bar keep their positions separately, so both must have taken the index
    // from the route.
    EXPECT_EQ(page->pages()->currentIndex(), 1);
    EXPECT_EQ(page->tabBar()->current(), 1);
}

// A card's description of a body's length (a line of it, or its last line once the card is
// unfolded) lays out only what its one line or its two lines show, once per width: binding the
// card again, asking its size again or painting it lays out nothing more.
TEST_F(DressWardrobe, ACardsLongDescriptionIsLaidOutOnlyAsFarAsItsLinesShow) {
    for (const LongTextCase& c : longTextCases("兑换后获得一个月墨舟VIP身份，仅限本人使用。")) {
        QVariantMap row = cardRow(801, "VIP兑换券", "vip");
        // Replaces the two short lines from cardRow, because inserting under an existing key
        // overwrites its value.
        row.insert("Content", c.text);
        service.answerOnce(
            "PAGEMINECARDS",
            QVariantMap{{"page", 1}, {"total_pages", 1}, {"row_count", 1}, {"list", QVariantList{row}}});
        const auto [logic, cards] = propsControllers();
        {
            DressMinePropView page(logic);
            page.resize(390, 844);
            page.show();
            ASSERT_TRUE(waitUntil([&] { return !cards->pagingState().dataList.isEmpty(); })) << c.name;
            settle();
            // Takes the first visible label of that name that has text, and null when there is
            // none. The null is typed so that both returns of the lambda agree.
            const auto shown = [&](const char* name) {
                for (ElidedLines* t : page.findChildren<ElidedLines*>(name))
                    if (t->isVisible() && !t->text().isEmpty())
                        return t;
                return static_cast<ElidedLines*>(nullptr);
            };
            const auto expectLaidOutAsShown = [&](ElidedLines* t, int lines) {
                // A fatal check inside the lambda leaves the lambda only, which is enough to keep
                // the lines below it from using a null label.
                ASSERT_NE(t, nullptr) << c.name;
                const QString text = ValueUtil::orEmpty(cards->pagingState().dataList.first().Content);
                // Makes sure the label really holds the long text. If it had been given a short
                // piece, the limit of a quarter below would say nothing about the layout.
                EXPECT_GE(t->text().size(), text.size() / 2) << c.name;
                EXPECT_EQ(t->shownLines(t->width()).size(), lines) << c.name;
                // For a text of 8000 characters fewer than 2000 may be laid out, so work that
                // grows with the whole text fails here.
                EXPECT_LT(t->charactersLaidOut(), t->text().size() / 4) << c.name;
                const qint64 handed = t->charactersLaidOut();
                // No card has this id, so no card is unfolded, but the cards are bound again. The
                // size request and the immediate repaint follow, and the count must stay exactly
                // the same.
                cards->toggleExpanded("none");
                settle();
                t->heightForWidth(t->width());
                t->repaint();
                EXPECT_EQ(t->charactersLaidOut(), handed) << c.name;
            };
            expectLaidOutAsShown(shown("cardFirstLine"), 1);
            // While the card is folded only its first line is shown, so the label for the last
            // line must not be found.
            EXPECT_EQ(shown("cardLastLine"), nullptr) << c.name;
            // Unfolds the card under test by its id; the long last line is then shown in two
            // lines.
            cards->toggleExpanded("801");
            settle();
            expectLaidOutAsShown(shown("cardLastLine"), 2);
        }
        leaveProps();
    }
}

TEST_F(DressWardrobe, TheFriendSearchTakesDigitsOnlyAndSearchesWhatWasSubmitted) {
    RouteInfo r;
    r.arguments = {{"701", "VIP兑换券"}};
    auto* logic = controller(std::make_unique<ShareFriendListLogic>(r));
    auto* fans = controller(std::make_unique<ShareFriendFansLogic>());
    // Registered for the view to find. The test needs no pointer to it, as the search is checked
    // through the request it sends.
    controller(std::make_unique<ShareFriendSearchLogic>());
    ShareFriendListView view(logic);
    ASSERT_TRUE(waitUntil(
        [&] { return logic->activeFriends().has_value() && !fans->pagingState().dataList.isEmpty(); }));
    EXPECT_EQ(fans->pagingState().dataList.size(), 10); // the first of two pages
    logic->setIndex();
    // The letter, the space and the hyphen are dropped as they are typed, and the digits keep
    // their order: 1002.
    QTest::keyClicks(view.searchField(), "10a 0-2");
    EXPECT_EQ(view.searchField()->text(), "1002");
    // The field is emptied before Return, so the empty text is what is submitted. The request goes
    // out all the same, with an empty kw and not the 1002 typed before.
    view.searchField()->clear();
    QTest::keyClick(view.searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("MEMBERSWITHPAINTER").isEmpty(); }));
    const QVariantMap sent =
        sentCommandParams(service.requestsFor("MEMBERSWITHPAINTER").last(), "MEMBERSWITHPAINTER");
    EXPECT_EQ(sent.value("kw").toString(), "");
    EXPECT_EQ(sent.value("type").toString(), "member");
    EXPECT_EQ(sent.value("sort").toString(), "new");
}

} // namespace
