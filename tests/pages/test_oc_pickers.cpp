// The OC pickers against the local service: the my-OC picker in both modes, the associated-OC
// picker's limit, and what their launchers yield.
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/oc/archive/oc_archive_logic.h"
#include "kavri_app/pages/home/oc/select/oc_pickers.h"
#include "kavri_app/pages/home/painter/detail/hava_oc_logic.h"
#include "kavri_app/service/api_service_oc.h"
#include "oc_fixture.h"

#include <QPushButton>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Each picker test starts a launcher as a coroutine, waits until the page's logic can be found in
// di() with its list loaded, then acts on that logic or clicks the page's buttons by object name.
// The launcher's outcome lands in a nested optional: the outer level says whether the coroutine
// has finished, the inner one whether a choice was confirmed. The later tests put the create card
// through its states and check the route, the requests sent and the counts the logics hold.
// Service state and prepared answers have to be set before the request that should meet them.
class OcPickers : public OcFixture {
protected:
    // Searches the top page only and yields null if it has no such button. Callers use the result
    // unchecked, so they first wait until the page has loaded.
    QPushButton* button(const char* name) { return nav->topPage()->findChild<QPushButton*>(name); }
    // The seeded four OCs, and three more so the associated picker can reach its limit.
    void sevenOcs() {
        QVariantList ocs;
        // Ids run from 900 to 906 and names from 角色0 to 角色6, so i = 5 gives "905" and "角色5", the
        // sixth choice checked below.
        for (int i = 0; i < 7; ++i)
            ocs << QVariantMap{{"id", QString::number(900 + i)},
                               {"OCName", QString("角色%1").arg(i)},
                               {"OCFace", "oc/801.png"},
                               {"IsTop", "0"}};
        service.control("/_test/state", {{"ocOwned", ocs}, {"ocRemain", 0}, {"ocCards", 0}});
    }
};

// Fills the id alone and leaves the other fields at their defaults, so it suits only checks that
// turn on the id.
Character ocOf(const QString& id) {
    Character c;
    c.id = id;
    return c;
}

TEST_F(OcPickers, SingleChoiceHandsBackTheIdAndRefusesAnEmptyConfirm) {
    navigator();
    std::optional<std::optional<QVariant>> result;
    // A lambda coroutine reads its captures through the closure object, so run is a named local
    // rather than a temporary: it and result must outlive the co_await.
    auto run = [&]() -> QCoro::Task<void> { result = co_await selectMyOC(); };
    spawn(run());
    MyOCLogic* c = nullptr;
    // The logic is looked up anew on each try because it exists only once the page is open; a null
    // c ends the condition before the list is read.
    ASSERT_TRUE(waitUntil([&] { return (c = di().find<MyOCLogic>()) && c->allList().size() == 4; }));
    EXPECT_FALSE(c->isMultiple());
    EXPECT_EQ(button("confirmButton")->text(), "确定发送");
    EXPECT_EQ(button("createButton")->text(), "创建档案 4/6"); // two free slots beside four OCs
    EXPECT_EQ(sent("OWNEROC", 0).value("Uid"), "10001");

    button("confirmButton")->click();
    EXPECT_EQ(toastTexts(), QStringList{"请选择OC档案"});
    EXPECT_FALSE(result.has_value());

    c->tap(c->allList()[0]);
    c->tap(c->allList()[2]); // the frame moves
    EXPECT_FALSE(c->isPicked(c->allList()[0]));
    // Copied before the confirm, so the comparison at the end need not reach through c once the
    // picker has closed.
    const QString id = *c->allList()[2].id;
    button("confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->toString(), id);
}

TEST_F(OcPickers, MultipleChoiceKeepsTheCallersListAndCountsAgainstMax) {
    navigator();
    const QList<Character> callers{ocOf("801"), ocOf("804")};
    std::optional<std::optional<QVariant>> result;
    auto run = [&]() -> QCoro::Task<void> {
        result = co_await selectMyOC("/oc/my_oc?isMultiple=1&max=abc", callers);
    };
    spawn(run());
    MyOCLogic* c = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (c = di().find<MyOCLogic>()) && c->allList().size() == 4; }));
    EXPECT_EQ(c->max(), 4); // "abc" is no number
    EXPECT_EQ(button("confirmButton")->text(), "确定 2/4");
    EXPECT_EQ(button("createButton")->text(), "创建档案");
    EXPECT_TRUE(nav->topPage()->findChild<QWidget*>("ocPick_801")->findChild<QWidget*>() != nullptr);

    // From the caller's 801 and 804: taking 801 off leaves one, then 802, 803 and 801 again make
    // four. 900 would be the fifth, so it alone brings the toast.
    c->setList(ocOf("801")); // off
    c->setList(ocOf("802"));
    c->setList(ocOf("803"));
    c->setList(ocOf("801"));
    c->setList(ocOf("900"));
    EXPECT_EQ(toastTexts(), QStringList{"最多可选择4个OC"});
    EXPECT_EQ(c->selectList().size(), 4);

    // Leaving unconfirmed: the caller's two stay as they were and the launcher yields nothing.
    nav->back();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(callers.size(), 2);
}

TEST_F(OcPickers, TheAssociatedPickerTakesSixAndConfirmsOnlyAChoice) {
    // Has to come before the picker opens, as the wait below counts on seven OCs in its first
    // list.
    sevenOcs();
    navigator();
    std::optional<std::optional<QList<Character>>> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await selectAssociatedOC(); };
    spawn(run());
    SelectAssociatedOCLogic* c = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (c = di().find<SelectAssociatedOCLogic>()) && c->ocList().size() == 7; }));
    button("confirmButton")->click(); // nothing chosen: nothing happens
    // Gives a queued result its turn to arrive; checked straight after the click, an empty result
    // would prove little.
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    for (const Character& oc : c->ocList())
        c->setList(oc);
    EXPECT_EQ(toastTexts(), QStringList{"最多可选择6个OC"});
    button("confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    // The seventh OC, 906, was refused, and the six kept stand in the order they were chosen.
    ASSERT_EQ((*result)->size(), 6);
    EXPECT_EQ(*(*result)->at(0).id, "900");
    EXPECT_EQ(*(*result)->at(5).OCName, "角色5");
}

TEST_F(OcPickers, AnAnswerWithoutCharactersLeavesThePickerEmpty) {
    // The answer reports success and a total of "3" but has no character list; remain() is then
    // expected to be 0 as well, not 3.
    service.fault(
        {{"command", "OWNEROC"}, {"body", R"({"Result":1,"Message":"成功","Data":{"total":"3"}})"}});
    navigator().toNamed("/oc/my_oc");
    auto* c = di().find<MyOCLogic>();
    // An empty list looks the same before and after the answer, so the test waits for an update
    // signal instead. The connection is made before events are processed again, or that signal
    // could be missed.
    int updates = 0;
    QObject::connect(c, &Controller::updated, c, [&] { ++updates; });
    ASSERT_TRUE(waitUntil([&] { return updates >= 1; })); // the answer
    EXPECT_TRUE(c->allList().isEmpty());
    EXPECT_EQ(c->remain(), 0);
}

} // namespace

namespace {

// The create card at the end of the showcase, in its three states.
TEST_F(OcPickers, TheCreateCardOpensTheEditorSpendsACardOrOffersTheShowcase) {
    navigator().toNamed("/settings");
    // Declared before host, so the cards, which are host's children, are destroyed before the
    // logic that spend refers to.
    OCArchiveLogic logic;
    const auto spend = [&logic]() { return logic.usedCards(); };
    // Confirms the dialog and waits until it is gone; otherwise the next call could find the old
    // dialog and click that one.
    const auto confirmShown = [&](QWidget* host) {
        ConfirmDialog* dialog = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (dialog = host->window()->findChild<ConfirmDialog*>()) != nullptr; }));
        if (dialog)
            dialog->bar()->confirmButton()->click();
        EXPECT_TRUE(waitUntil([&] { return host->window()->findChild<ConfirmDialog*>() == nullptr; }));
    };
    QWidget host;
    host.resize(400, 600);
    host.show();

    auto* free = new AddOC("2", "0", spend, &host);
    EXPECT_EQ(free->label(), "还能创建2个");
    free->tap();
    EXPECT_EQ(navigator().currentRoute(), "/oc/add_oc");
    // Without this return the last case's wait for "/oc/add_oc" could be met by the editor opened
    // here.
    navigator().back();

    auto* buy = new AddOC("0", "", spend, &host);
    buy->tap();
    confirmShown(&host);
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute().startsWith("/dress_details"); }));
    navigator().back();

    auto* share = new AddOC("0", "3", spend, &host);
    share->tap();
    confirmShown(&host);
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/oc/add_oc"; }));
    EXPECT_EQ(sent("USEDCARDS", 0).value("cate"), "oc");
    // Asks the service anew, because the "3" given to the card above is only this test's input and
    // says nothing of what was spent.
    auto owned = await(ocApi().ownerOC("10001"));
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->total.text(), "3"); // the card became a free slot
    EXPECT_EQ(owned->ocCardTotal.text(), "0");
}

// The showcase's counts as the owner's record reads them: free slots that are no count are no
// figure on the create card ("创建OC", never "还能创建abc个"), and it leaves the check to the editor.
TEST_F(OcPickers, TheArchivesCountsThatAreNoCountShowNone) {
    navigator().toNamed("/settings");
    // "abc" is not a number, and 1e400 lies beyond the range of a double (about 1.8e308), so
    // neither may pass as a count. The answer is set before the logic is created, whose load uses
    // it up.
    service.answerOnce(
        "OWNEROC", QVariantMap{{"character", QVariantList()}, {"total", "abc"}, {"ocCardTotal", "1e400"}});
    auto* logic = di().put(std::make_unique<OCArchiveLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->owner().has_value(); }));
    EXPECT_FALSE(logic->remainCount().isKnown());
    EXPECT_FALSE(logic->cardCount().isKnown());
    OCArchiveView view(logic);
    view.resize(420, 800);
    view.show();
    AddOC* card = view.findChild<AddOC*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->label(), "创建OC");
    card->tap();
    EXPECT_EQ(navigator().currentRoute(), "/oc/add_oc");
    navigator().back();
    di().remove<OCArchiveLogic>();
}

// The creator page's showcase: its create card spends a card through it, which reloads the
// showcase while the editor opens; OC events reload it too.
TEST_F(OcPickers, TheCreatorPagesCardReloadsItsShowcaseWhenACardIsSpent) {
    ASSERT_TRUE(await(ocApi().ownerOC("10001"))); // the member's showcase is state from here on
    service.control("/_test/state", {{"ocRemain", 0}, {"ocCards", 2}});
    navigator().toNamed("/settings");
    auto* logic =
        di().put<HavaOCLogic>(std::make_unique<HavaOCLogic>("10001"), HavaOCLogic::tagFor("10001", "4"));
    ASSERT_TRUE(waitUntil([&] { return logic->owner().has_value(); }));
    EXPECT_EQ(logic->remainCount().text(), "0");
    EXPECT_EQ(logic->cardCount().text(), "2");
    EXPECT_EQ(sent("OWNEROC").value("Uid"), "10001");
    QWidget host;
    host.resize(400, 600);
    host.show();
    AddOC* card = addOcCardFor(logic, &host);
    EXPECT_EQ(card->label(), "还能创建0个");
    card->tap();
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = host.window()->findChild<ConfirmDialog*>()) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/oc/add_oc"; }));
    // The three requests are the direct call at the start, the logic's first load and the reload
    // after spending. The count can rise before the answer is in, so the new text is awaited too:
    // slots go from 0 to 1, cards from 2 to 1.
    ASSERT_TRUE(waitUntil([&] { return count("OWNEROC") == 3 && logic->remainCount().text() == "1"; }));
    EXPECT_EQ(logic->cardCount().text(), "1");

    // A refused card opens nothing and reloads nothing.
    navigator().back();
    service.fault(
        {{"command", "USEDCARDS"}, {"body", R"({"Result":-1,"Message":"没有可用的OC展柜分享卡"})"}});
    EXPECT_FALSE(await(logic->usedCards()));
    // Leaves time for an unwanted reload to show up; without it the unchanged count could be read
    // too early.
    settle();
    EXPECT_EQ(count("OWNEROC"), 3);
    EXPECT_EQ(navigator().currentRoute(), "/settings");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocTop, "1", "801"));
    ASSERT_TRUE(waitUntil([&] { return count("OWNEROC") == 4; }));
}

} // namespace
