// The gift panel, the gift purchase page and the backpack records against the local service:
// what a tap on a gift does, the combo ring on the test scheduler, the lanes, the intimacy bar,
// the purchase's quantity, totals and channels, and the records' filters and deletion.
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/reward_board_tops_model.h"
#include "kavri_app/models/reward_model.h"
#include "kavri_app/pages/home/oc/reward/backpack_record_logic.h"
#include "kavri_app/pages/home/oc/reward/backpack_record_view.h"
#include "kavri_app/pages/home/oc/reward/reward_create_order_logic.h"
#include "kavri_app/pages/home/oc/reward/reward_create_order_view.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_logic.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_view.h"
#include "kavri_app/platform/payment_bridge.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "oc_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Every gift built here has id 9 and the banner gift/9.png, so tests can spell out the route they
// expect. The total stays text, which lets a case pass "" or "x" to see how a missing or
// non-numeric stock is read.
TicketGoods giftOf(const char* title, const char* total, const char* price = "1.00", const char* vip = "0") {
    TicketGoods g;
    g.id = QStringLiteral("9");
    g.Title = QString::fromUtf8(title);
    g.Banner = QStringLiteral("gift/9.png");
    g.Price = QString::fromLatin1(price);
    g.IsVIP = QString::fromLatin1(vip);
    g.Total = QString::fromLatin1(total);
    return g;
}

// Fills just the membership state and the intimacy, both as the text the model holds. The other
// fields keep their defaults, so a rule under test can depend on these two alone.
MineInfo memberInfo(const char* vipState, const char* intimacy = "0") {
    MineInfo m;
    m.VIPState = QString::fromLatin1(vipState);
    m.IntimateValue = QString::fromLatin1(intimacy);
    return m;
}

} // namespace

TEST(OcGiftRules, ATapOnTheChosenGiftClaimsGivesBuysOrRefuses) {
    struct Case {
        const char* title;
        const char* total;
        const char* isGetToday;
        const char* vipState;
        bool backpack;
        GiftTapKind kind;
        const char* toast;
    };
    // Stock decides first: a ticket with 2 units is given even by a non-member on a day already
    // claimed. With none left, an ordinary gift is bought, while the ticket depends on membership
    // and the day's claim. Rows three and four differ only in the backpack flag, which changes the
    // wording of the refusal and not its kind.
    const Case cases[] = {
        {"月票", "0", "0", "1", false, GiftTapKind::claim, ""},
        {"月票", "0", "0", "0", false, GiftTapKind::refused, "月票是VIP专享"},
        {"月票", "0", "1", "1", false, GiftTapKind::refused, "库存不足"},
        {"月票", "0", "1", "1", true, GiftTapKind::refused, "今日会员专属月票已领取"},
        {"月票", "2", "1", "0", true, GiftTapKind::give, ""},
        {"小星星", "1", "0", "0", false, GiftTapKind::give, ""},
        {"小星星", "0", "0", "1", false, GiftTapKind::buy, ""},
        {"小星星", "", "0", "1", false, GiftTapKind::buy, ""},
    };
    for (const Case& c : cases) {
        const GiftTap tap = giftTapOf(giftOf(c.title, c.total), c.backpack, QString::fromLatin1(c.isGetToday),
                                      memberInfo(c.vipState));
        // The row's inputs go into the message because the loop runs on after a mismatch, and the
        // line number alone would not tell which row failed.
        EXPECT_EQ(tap.kind, c.kind) << c.title << " " << c.total << " " << c.isGetToday << " " << c.vipState;
        EXPECT_EQ(tap.toast, QString::fromUtf8(c.toast)) << c.title << " " << c.total;
    }
    // No member record at all: the ticket is the members' own.
    EXPECT_EQ(giftTapOf(giftOf("月票", "0"), false, "0", std::nullopt).toast, "月票是VIP专享");
    // The last unit is the one below two.
    EXPECT_TRUE(giftTapOf(giftOf("小星星", "1"), true, "0", std::nullopt).isLast);
    EXPECT_FALSE(giftTapOf(giftOf("小星星", "2"), true, "0", std::nullopt).isLast);
    // A total that is no number counts as the last unit, so a gift with unreadable stock does not
    // keep a combo going.
    EXPECT_TRUE(giftTapOf(giftOf("小星星", "x"), true, "0", std::nullopt).isLast);

    // A gift not held opens its purchase with what the order page shows.
    const QString route = giftPurchaseRoute(giftOf("小星星", "0", "1.00"));
    // The banner's slash must arrive as %2F, or the path would not survive as one query value. The
    // check stops at "title=" because the title is encoded too and the time tag follows it.
    EXPECT_TRUE(route.startsWith("/oc/createOrder?id=9&banner=gift%2F9.png&price=1.00&title="))
        << route.toStdString();
    EXPECT_TRUE(route.contains("timeTag=")) << route.toStdString();
}

TEST(OcGiftRules, TheIntimacyBarStartsAgainAtNineNinetyNineAndNineHundredNinetyNine) {
    // The pairs sit on both sides of each restart. From 10 to 99 the fill is (value - 9) / 90, so
    // 10 gives 1/90 and 99 gives 1. From 100 to 999 it is (value - 99) / 900, so 998 gives
    // 899/900. Above that the bar stays full, and text that is no number leaves it empty.
    const std::pair<const char*, double> fills[] = {
        {"0", 0.0},           {"9", 1.0},   {"10", 1.0 / 90}, {"99", 1.0},  {"100", 1.0 / 900},
        {"998", 899.0 / 900}, {"999", 1.0}, {"5000", 1.0},    {"abc", 0.0},
    };
    // The fills are quotients such as 1/90 that a double cannot hold exactly, so the comparison
    // allows for rounding in the last places.
    for (const auto& [value, fill] : fills)
        EXPECT_DOUBLE_EQ(intimacyFill(memberInfo("0", value)), fill) << value;
    EXPECT_DOUBLE_EQ(intimacyFill(std::nullopt), 0.0);
}

TEST(OcGiftRules, ThePriceLineAndTheStripFollowTheGift) {
    // Three separate things hide the price: being the ticket, being a members' gift, and a price
    // of zero. Each line sets one of them and leaves the other two harmless, so a failure names
    // its cause.
    EXPECT_FALSE(giftShowsPrice(giftOf("月票", "1", "1.00")));
    EXPECT_FALSE(giftShowsPrice(giftOf("小星星", "1", "1.00", "1")));
    EXPECT_FALSE(giftShowsPrice(giftOf("小星星", "1", "0")));
    EXPECT_TRUE(giftShowsPrice(giftOf("小星星", "1", "1.00")));
    EXPECT_EQ(giftActionText(giftOf("小星星", "0")), "购买");
    // An empty total reads as none held, the same as "0".
    EXPECT_EQ(giftActionText(giftOf("小星星", "")), "购买");
    // The ticket keeps the giving label at zero stock because a tap on it then claims or refuses,
    // and does not lead to a purchase.
    EXPECT_EQ(giftActionText(giftOf("月票", "0")), "赠送");
    EXPECT_EQ(giftActionText(giftOf("小星星", "3")), "赠送");
}

TEST(OcGiftRules, AGiftPlaysInTheFirstIdleLaneElseTheShortestLowestOnATie) {
    // The list holds how many gifts each lane has, the one playing included, and the result is a
    // lane index from 0. A lane at 0 is idle.
    EXPECT_EQ(chooseGiftLane({0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(chooseGiftLane({1, 0, 0, 0, 0}), 1);
    EXPECT_EQ(chooseGiftLane({1, 1, 0, 0, 0}), 2);
    EXPECT_EQ(chooseGiftLane({1, 1, 1, 1, 0}), 4);
    EXPECT_EQ(chooseGiftLane({1, 1, 1, 1, 1}), 0);
    // No lane is idle here, so the smallest count wins. Lanes 1 and 2 both hold one gift, and the
    // lower index is taken.
    EXPECT_EQ(chooseGiftLane({2, 1, 1, 2, 2}), 1);
    EXPECT_EQ(chooseGiftLane({3, 2, 1, 1, 2}), 2);
    // With no lanes there is no index to return, so a caller has to test for -1 before using the
    // result.
    EXPECT_EQ(chooseGiftLane({}), -1);
}

TEST(OcGiftRules, TheQuantityFieldTakesUpToFiveDigitsAndEmptyIsOne) {
    EXPECT_EQ(giftQuantityOf(""), 1);
    EXPECT_EQ(giftQuantityOf("7"), 7);
    // Zero is accepted as typed and comes back as 0, unlike the empty field, which becomes 1.
    EXPECT_EQ(giftQuantityOf("0"), 0);
    EXPECT_EQ(giftQuantityOf("99999"), 99999);
    // A refused text gives no value at all, which keeps it apart from any quantity: a sixth digit,
    // a letter or a sign each make the whole text invalid instead of being cut out.
    EXPECT_EQ(giftQuantityOf("100000"), std::nullopt);
    EXPECT_EQ(giftQuantityOf("1a"), std::nullopt);
    EXPECT_EQ(giftQuantityOf("-1"), std::nullopt);
}

namespace {

// Puts the test scheduler and the fake payment bridge in place of the real ones, then offers
// helpers that open the panel and read its lists. Waiting follows one pattern: note the request
// count, act, then wait for the count to rise and for the new data to show.
class OcGifts : public OcFixture {
protected:
    void SetUp() override {
        OcFixture::SetUp();
        // A fatal failure inside the base set-up returns from that function but not from this one,
        // so it has to be tested here before anything is built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // The scheduler and the bridge are registered by address and belong to this fixture, so
        // code that looks them up must not use them after the test ends.
        di().putRef<Scheduler>(&timers, {}, true);
        // What the fake bridge reports as a provider's notice is passed on to the local service,
        // which is how an order paid outside the wallet becomes paid on the server.
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&bridge, {}, true);
        // The last known balance is kept outside the fixture, so a value left by an earlier test
        // could otherwise decide a wallet check here.
        setLastWalletBalance(std::nullopt);
    }
    // This changes the server's state only. A panel that is already open goes on with its old
    // member record until it is loaded again.
    void member(bool vip) { service.control("/_test/state", {{"rewards.vip", vip ? "1" : "0"}}); }
    // The panel for an OC, opened as the bottom bar opens it, with its first answer in.
    RewardPanelView* openPanel(const QString& ocId) {
        navigator();
        // The count is taken before the sheet opens. Without it, a request made by an earlier
        // panel in the same test would satisfy the wait below.
        const int before = count("REWARDPANEL");
        DialogUtil::showRewardPanel(ocId);
        RewardPanelView* view = nullptr;
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // here and the function still returns. The pointer may then be null, which is why callers
        // assert on it.
        EXPECT_TRUE(waitUntil([&] {
            view = navigator().view()->window()->findChild<RewardPanelView*>();
            return view && count("REWARDPANEL") > before && view->logic()->recomGoods().has_value();
        }));
        return view;
    }
    // Grids are tapped by position, so tests look up the cell by gift id. A missing list and a
    // missing gift both give -1, and callers check for that before they tap.
    int indexOf(const std::optional<QList<TicketGoods>>& list, const QString& id) {
        for (qsizetype i = 0; list && i < list->size(); ++i)
            if (list->at(i).id == id)
                return int(i);
        return -1;
    }
    static QString heldOf(const RewardPanelLogic* c, const QString& id) {
        // A gift that is not in the backpack reads as "0", so waiting for "0" is met both by an
        // entry with no units and by an entry that has gone. An entry without a total reads as
        // empty text instead.
        if (c->mineGoods())
            for (const TicketGoods& g : *c->mineGoods())
                if (g.id == id)
                    return g.Total.value_or(QString());
        return "0";
    }
    // Waits for the reload a gift or claim starts.
    bool reloaded(int before) {
        return waitUntil([&] { return count("REWARDPANEL") > before; }) && waitUntil([&] {
                   QCoreApplication::processEvents();
                   return true;
               });
    }
    // Lets the combo ring's clock and timers run.
    void advance(qint64 ms) {
        // Time moves in steps of 100 ms so that repeating timers fire at their own moments and not
        // all at the end of one jump. The span is rounded up to a whole step: 250 would run 300.
        for (qint64 done = 0; done < ms; done += 100) {
            // The clock moves before the timers, so a callback that reads the time sees the moment
            // at which it fires.
            manualClock().advance(100);
            timers.advance(100);
        }
        // Timer callbacks may post events to widgets; these are delivered before the test looks at
        // the result.
        QCoreApplication::processEvents();
    }

    ManualScheduler timers;
    FakePaymentBridge bridge;
};

} // namespace

TEST_F(OcGifts, AGiftHeldThreeTimesOpensTheRingRestartsItAndTheLastUnitClosesIt) {
    RewardPanelView* view = openPanel("700");
    ASSERT_NE(view, nullptr);
    RewardPanelLogic* c = view->logic();
    // Tab 1 is the backpack and tab 0 the recommended gifts, and the grids are numbered the same
    // way.
    c->setTab(1);
    const int cell = indexOf(c->mineGoods(), "3");
    ASSERT_GE(cell, 0);
    EXPECT_EQ(heldOf(c, "3"), "3");
    GiftGrid* grid = view->grid(1);
    ASSERT_NE(grid, nullptr);
    grid->tapCell(cell); // selects
    EXPECT_EQ(c->backpackIndex(), cell);
    // The first tap on a cell only chooses it. The count of gifts sent has to stay at zero until
    // the same cell is tapped again.
    EXPECT_EQ(count("DOREWARD"), 0);
    shoot(view->window(), "oc_gift_panel_backpack.png");

    int before = count("REWARDPANEL");
    grid->tapCell(cell); // gives
    ASSERT_TRUE(waitUntil([&] { return c->combo() && count("REWARDPANEL") > before; }));
    // The request count rises when the service gets the reload, before the panel has its answer.
    // The held number is therefore waited for separately.
    ASSERT_TRUE(waitUntil([&] { return heldOf(c, "3") == "2"; }));
    EXPECT_EQ(sent("DOREWARD").value("gid"), "3");
    EXPECT_EQ(sent("DOREWARD").value("ocid"), "700");
    EXPECT_TRUE(toastTexts().contains("送礼成功"));
    // The ring belongs to the grid and may appear a little after the combo flag is set, so the
    // pointer is tested before it is used.
    ASSERT_TRUE(waitUntil([&] { return grid->ring() && grid->ring()->isRunning(); }));
    EXPECT_EQ(grid->ring()->centreText(), "连击");
    shoot(view->window(), "oc_gift_panel_combo.png");

    // Two seconds on, the second gift starts the three seconds again.
    advance(2000);
    EXPECT_TRUE(c->combo());
    before = count("REWARDPANEL");
    grid->tapCell(cell);
    ASSERT_TRUE(waitUntil([&] { return heldOf(c, "3") == "1"; }));
    EXPECT_TRUE(c->combo());
    // This is 4000 ms after the first gift but 2000 ms after the second. A ring that had not been
    // restarted would have closed at 3000 ms.
    advance(2000);
    EXPECT_TRUE(c->combo()) << "the ring restarted";
    ASSERT_NE(grid->ring(), nullptr);
    EXPECT_GT(grid->ring()->value(), 0.0);

    // The last unit closes the ring at once and leaves the backpack.
    grid->tapCell(cell);
    ASSERT_TRUE(waitUntil([&] { return !c->combo(); }));
    // When its last unit goes, the gift leaves the list altogether, so the test looks for a
    // missing entry and not for a total of zero.
    ASSERT_TRUE(waitUntil([&] { return indexOf(c->mineGoods(), "3") < 0; }));
    // Four taps on the cell sent three gifts, since the first one chose it.
    EXPECT_EQ(count("DOREWARD"), 3);
}

TEST_F(OcGifts, TheRingClosesThreeSecondsAfterTheLastGift) {
    RewardPanelView* view = openPanel("700");
    ASSERT_NE(view, nullptr);
    RewardPanelLogic* c = view->logic();
    c->setTab(1);
    const int cell = indexOf(c->mineGoods(), "6");
    ASSERT_GE(cell, 0);
    view->grid(1)->tapCell(cell);
    view->grid(1)->tapCell(cell);
    ASSERT_TRUE(waitUntil([&] { return c->combo(); }));
    // The window lasts 3000 ms, and the extra 200 ms gives two more steps for the closing to take
    // effect.
    advance(3200);
    EXPECT_FALSE(c->combo());
    // Choosing another cell closes a window at once.
    view->grid(1)->tapCell(cell);
    // One tap is enough to give again, because the closing of the ring left the cell chosen.
    ASSERT_TRUE(waitUntil([&] { return c->combo(); }));
    // Any other cell will do, so the neighbour is 1 when the gift sits in cell 0 and 0 otherwise.
    // There is no wait after the tap: the combo must be off as soon as it returns.
    view->grid(1)->tapCell(0 == cell ? 1 : 0);
    EXPECT_FALSE(c->combo());
}

TEST_F(OcGifts, TheTicketIsClaimedOnceADayByAMemberAndRefusedToOthers) {
    // Membership is set before the panel opens so that its first answer already carries the
    // non-member record.
    member(false);
    RewardPanelView* view = openPanel("700");
    ASSERT_NE(view, nullptr);
    RewardPanelLogic* c = view->logic();
    shoot(view->window(), "oc_gift_panel_recommended.png");
    // The recommended tab's ticket with none left after giving both: a member without a
    // membership is refused by the client.
    const int ticket = indexOf(c->recomGoods(), "1");
    ASSERT_GE(ticket, 0);
    // The two units are given through the logic and not by taps, which leaves the grid with
    // nothing chosen. The third argument marks the last unit and is true on the second pass.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(await(c->doReward("1", "700", i == 1, "")));
    int before = count("REWARDPANEL");
    // The reload is started without waiting for its result, since the test watches the lists the
    // panel ends up with and not the call itself.
    spawn(c->rewardPanel("700"));
    ASSERT_TRUE(waitUntil([&] {
        return count("REWARDPANEL") > before && c->recomGoods() &&
               c->recomGoods()->at(ticket).Total == QString("0");
    }));
    // Refusing must happen before anything is sent. The number of orders is noted here and must be
    // the same after both taps.
    const int claims = count("REWARDCREATEORDER");
    view->grid(0)->tapCell(ticket);
    view->grid(0)->tapCell(ticket);
    EXPECT_TRUE(toastTexts().contains("月票是VIP专享"));
    EXPECT_EQ(count("REWARDCREATEORDER"), claims);

    // A member claims it: "vip", one unit, and the flag from the server after it.
    member(true);
    before = count("REWARDPANEL");
    spawn(c->rewardPanel("700"));
    ASSERT_TRUE(waitUntil([&] {
        return count("REWARDPANEL") > before && c->mineInfo() && c->mineInfo()->VIPState == QString("1");
    }));
    // The cell is still chosen from the refused attempt, so this single tap already acts on the
    // ticket.
    view->grid(0)->tapCell(ticket);
    // The claim goes out as an order, and the day's flag changes only with the server's answer, so
    // the wait covers both before the order's fields are read.
    ASSERT_TRUE(
        waitUntil([&] { return count("REWARDCREATEORDER") == claims + 1 && c->isGetToday() == "1"; }));
    EXPECT_EQ(sent("REWARDCREATEORDER").value("payment"), "vip");
    EXPECT_EQ(sent("REWARDCREATEORDER").value("gid"), "1");
    EXPECT_EQ(sent("REWARDCREATEORDER").value("quantity"), "1");
    ASSERT_TRUE(waitUntil([&] { return heldOf(c, "1") == "1"; }));
    // The claim's notice is a widget found by its object name, apart from the plain toasts that
    // the fixture records, and it may appear later than the reload.
    QWidget* claimToast = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (claimToast = view->window()->findChild<QWidget*>("ticketClaimToast")) != nullptr; }));
    QStringList toastLines;
    for (QLabel* l : claimToast->findChildren<QLabel*>())
        toastLines << l->text();
    EXPECT_TRUE(toastLines.contains("今日领取获得"));
    EXPECT_TRUE(toastLines.contains("×1"));

    // Given again, none is left: the recommended tab says so, the backpack names the claim.
    ASSERT_TRUE(await(c->doReward("1", "700", true, "")));
    before = count("REWARDPANEL");
    spawn(c->rewardPanel("700"));
    ASSERT_TRUE(waitUntil([&] { return count("REWARDPANEL") > before && heldOf(c, "1") == "0"; }));
    EXPECT_EQ(c->isGetToday(), "1");
    // The list is emptied so that the next check can compare it as a whole, which also proves that
    // the tap raised no second toast.
    feedback.toasts.clear();
    view->grid(0)->tapCell(ticket);
    EXPECT_EQ(toastTexts(), QStringList{"库存不足"});
    // The backpack's wording is taken from the rule itself, with the recommended tab's entry and
    // the backpack flag set, so the test needs no backpack cell for a ticket with no units.
    const GiftTap backpack = giftTapOf(c->recomGoods()->at(ticket), true, c->isGetToday(), c->mineInfo());
    EXPECT_EQ(backpack.toast, "今日会员专属月票已领取");
    // The server refuses a second claim of the day.
    EXPECT_FALSE(await(c->claimTicket()));
}

TEST_F(OcGifts, AGiftNotHeldOpensItsPurchaseAndTheSheetStays) {
    RewardPanelView* view = openPanel("700");
    ASSERT_NE(view, nullptr);
    RewardPanelLogic* c = view->logic();
    const int star = indexOf(c->recomGoods(), "2");
    ASSERT_GE(star, 0);
    view->grid(0)->tapCell(star);
    view->grid(0)->tapCell(star);
    // The page is recognised by its pay button, so the checks below start when its contents have
    // been built and not merely when the route has changed.
    ASSERT_TRUE(waitUntil([&] {
        return navigator().topPage() && navigator().topPage()->findChild<QPushButton*>("confirmPay");
    }));
    auto* page = qobject_cast<RewardCreateOrderView*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->logic()->id(), "2");
    EXPECT_EQ(page->logic()->title(), "小星星");
    EXPECT_EQ(page->priceText(), "¥1.00");
    EXPECT_EQ(count("DOREWARD"), 0);
    // The purchase page lies above the sheet. The panel must still exist, because it is what the
    // user returns to.
    EXPECT_NE(navigator().view()->window()->findChild<RewardPanelView*>(), nullptr);
}

TEST_F(OcGifts, GiftsGoToTheFirstFreeLaneThenQueueOnTheShortest) {
    RewardPanelView* view = openPanel("700");
    ASSERT_NE(view, nullptr);
    const QList<TicketAnimation*> lanes = view->lanes();
    ASSERT_EQ(lanes.size(), 5);
    for (int i = 0; i < 6; ++i)
        view->addTicket("gift/1.png");
    // The first plays at once in lane 1, the next four fill lanes 2 to 5, the sixth waits in lane 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lanes[i]->isPlaying()) << i;
    // The count includes the gift being played, so 2 means one playing and one waiting. The sixth
    // gift met lanes holding 1, 1, 1, 1, 1, and the tie went to the lowest.
    EXPECT_EQ(lanes[0]->queued(), 2);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(lanes[i]->queued(), 1) << i;
}

namespace {

// Adds to the gift fixture an ear for paid orders and a way to open the purchase page. Paid events
// are collected in a list, so a test can tell one event from two and see that none was sent after
// a failed payment.
class OcGiftOrder : public OcGifts {
protected:
    void SetUp() override {
        OcGifts::SetUp();
        if (HasFatalFailure())
            return;
        EventBusUtils::instance().on(&listener, [this](const EventbusEntity& e) {
            // An event without a value is still recorded, as empty text, so a test that expects no
            // event cannot miss it.
            if (e.is(EventKind::rewardOrder))
                paidEvents << e.value.value_or(QString());
        });
    }
    RewardCreateOrderView* openOrder(const QString& price = "1.00") {
        navigator().view()->resize(420, 860);
        // The page takes its unit price from the route, while the gift id is what the order sends.
        // A test can therefore show any price without changing what the service charges for gift
        // 2.
        EXPECT_TRUE(navigator().toNamed(routeText("/oc/createOrder", {{"id", "2"},
                                                                      {"banner", "gift/star.png"},
                                                                      {"price", price},
                                                                      {"title", "小星星"},
                                                                      {"timeTag", "7"}})));
        auto* page = qobject_cast<RewardCreateOrderView*>(navigator().topPage());
        EXPECT_NE(page, nullptr);
        if (page) {
            // The wallet check compares the page's total with this balance, so a payment tried
            // before it has arrived would not exercise the same path.
            EXPECT_TRUE(waitUntil([&] { return page->logic()->balance().has_value(); }));
        }
        return page;
    }
    // The order command answers once with `data` as its Data.
    void orderAnswers(const QString& dataJson) {
        // The text is spliced into the answer as raw JSON, so callers pass a complete value. The
        // fault is used up by one order, and the next one gets the service's own answer.
        service.fault({{"command", "REWARDCREATEORDER"},
                       {"times", 1},
                       {"body", QString(R"({"Result":1,"Message":"","Data":)" + dataJson + "}")}});
    }
    QObject listener;
    QStringList paidEvents;
};

} // namespace

TEST_F(OcGiftOrder, TheStepperAndFieldKeepAWholeQuantityAndTheLinesFollowIt) {
    RewardCreateOrderView* page = openOrder("1.30");
    ASSERT_NE(page, nullptr);
    RewardCreateOrderLogic* c = page->logic();
    EXPECT_EQ(page->priceText(), "¥1.30");
    EXPECT_EQ(page->totalText(), "¥1.30");
    // At one unit a further decrease is ignored, so the quantity cannot reach zero by the stepper.
    c->decrease();
    EXPECT_EQ(c->quantity(), 1);
    EXPECT_FALSE(c->canDecrease());
    c->increase();
    EXPECT_EQ(page->quantityField()->text(), "2");
    // The stepper rewrites the field's text, and the cursor has to end after the last digit so
    // that typing goes on from there.
    EXPECT_EQ(page->quantityField()->cursorPosition(), 1);
    EXPECT_EQ(page->totalText(), "¥2.60");
    QLineEdit* field = page->quantityField();
    field->setFocus();
    field->selectAll();
    // Clearing the field does not leave it blank: the quantity falls back to 1 and that 1 is
    // written into the field.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(c->quantity(), 1);
    EXPECT_EQ(field->text(), "1");
    field->selectAll();
    // The keys arrive one by one. The first replaces the selected text and the letter is dropped,
    // which leaves 12345, and 12345 × 1.30 is 16048.50.
    QTest::keyClicks(field, "12a345");
    EXPECT_EQ(c->quantity(), 12345);
    EXPECT_EQ(page->totalText(), "¥16048.50");
    // A sixth digit is ignored and the first five stay, so neither the field nor the quantity
    // changes.
    QTest::keyClicks(field, "6");
    EXPECT_EQ(field->text(), "12345") << "five digits at most";
    EXPECT_EQ(c->quantity(), 12345);
    field->selectAll();
    QTest::keyClicks(field, "3");
    EXPECT_EQ(page->totalText(), "¥3.90");
    shoot(page, "oc_gift_order.png");
    // A price that is no amount shows none, and the wallet has nothing to test against.
    navigator().back();
    RewardCreateOrderView* odd = openOrder("abc");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->totalText(), "¥ --");
}

TEST_F(OcGiftOrder, TheWalletPaysTheOrderThenThePanelHearsAndTheSuccessPageOpens) {
    RewardCreateOrderView* page = openOrder("5.20");
    ASSERT_NE(page, nullptr);
    RewardCreateOrderLogic* c = page->logic();
    // The page now shows a total of 15.60 from the route's price of 5.20, while the service works
    // from its own price. This difference lets the checks tell which of the two was charged.
    c->setQuantity(3);
    const QString before = await(walletApi().getBalance())->IncomeAmountCan.sent().value_or(QString());
    const PaymentOutcome outcome = await(c->rewardCreateOrder("kvpay"));
    EXPECT_EQ(outcome.end, PaymentEnd::Paid);
    EXPECT_EQ(sent("REWARDCREATEORDER").value("gid"), "2");
    EXPECT_EQ(sent("REWARDCREATEORDER").value("quantity"), "3");
    EXPECT_EQ(sent("REWARDCREATEORDER").value("payment"), "kvpay");
    EXPECT_EQ(count("DOPAY"), 1);
    // The server charged price × quantity of the seeded gift (1.00 a unit).
    ASSERT_TRUE(outcome.order.has_value());
    EXPECT_EQ(outcome.order->TotalPay, QString("3.00"));
    const QString after = await(walletApi().getBalance())->IncomeAmountCan.sent().value_or(QString());
    // The two balances are subtracted as money and not as floating-point numbers, so the
    // difference can be compared as the exact text 3.00.
    EXPECT_EQ(Money::parse(before)->minus(*Money::parse(after))->text(), "3.00");
    // Comparing the whole list means that exactly one paid event has been heard at this point.
    ASSERT_TRUE(waitUntil([&] { return paidEvents == QStringList{"1"}; }));
    ASSERT_TRUE(waitUntil(
        [&] { return navigator().topPage() && navigator().topPage()->objectName() == "paySuccessPage"; }));
    EXPECT_EQ(navigator().topPage()->findChild<QLabel*>("paySuccessTitle")->text(), "支付成功！");
    EXPECT_EQ(navigator().topPage()->findChild<QLabel*>("paySuccessHint")->text(),
              "可以在个人中心“我买到的”查看订单");
    // The success page takes the top place, so the paid order's page is no longer the one in
    // front.
    EXPECT_EQ(qobject_cast<RewardCreateOrderView*>(navigator().topPage()), nullptr);
    shoot(navigator().topPage(), "oc_gift_paid.png");
    // The three units are in the backpack, and its records say so.
    const auto panel = await(ocApi().rewardPanel("700"));
    ASSERT_TRUE(panel && panel->MineGoods);
    bool held = false;
    // The backpack is read from the service directly and not through a panel. Gift 2 must hold
    // exactly the three units just bought.
    for (const TicketGoods& g : *panel->MineGoods)
        held = held || (g.id == QString("2") && g.Total == QString("3"));
    EXPECT_TRUE(held);
}

TEST_F(OcGiftOrder, OnlyAPositiveTotalIsPaidAndAnEmptyBookNumberStops) {
    RewardCreateOrderView* page = openOrder();
    ASSERT_NE(page, nullptr);
    RewardCreateOrderLogic* c = page->logic();
    // Each entry is a piece of raw JSON, quotes included where the total is text. Zero appears in
    // several spellings because a check against the text "0" alone would let "0.00" through.
    const char* const badTotals[] = {R"("0")", R"("0.00")", R"("0.0")", R"("-1.00")", "null", R"("abc")"};
    for (const char* total : badTotals) {
        feedback.toasts.clear();
        // The order id and the book number are valid here, so the total is the one thing that can
        // stop the payment.
        orderAnswers(QString(R"({"Bid":"1","BookNumber":"RW1","TotalPay":)") + total + "}");
        const PaymentOutcome outcome = await(c->rewardCreateOrder("kvpay"));
        EXPECT_EQ(outcome.end, PaymentEnd::BadTotal) << total;
        EXPECT_TRUE(toastTexts().contains("价格不符合规格")) << total;
    }
    // The total is valid this time and the book number is missing in three ways, one of them being
    // the word null sent as text.
    for (const char* book : {R"("")", "null", R"("null")"}) {
        orderAnswers(QString(R"({"Bid":"1","TotalPay":"1.00","BookNumber":)") + book + "}");
        const PaymentOutcome outcome = await(c->rewardCreateOrder("alipay"));
        EXPECT_EQ(outcome.end, PaymentEnd::NoOrder) << book;
    }
    EXPECT_EQ(count("DOPAY"), 0);
    EXPECT_EQ(count("UNIFIEDORDERALIPAY"), 0);
    EXPECT_TRUE(paidEvents.isEmpty());
    // Nine failures in a row must each have released the busy flag, otherwise a later attempt
    // would have ended as Busy instead of with its own reason.
    EXPECT_FALSE(c->payBusy());
}

TEST_F(OcGiftOrder, AlipayAndWeChatPayThroughTheBridgesAndOnlyTheirOwnResultCounts) {
    RewardCreateOrderView* page = openOrder();
    ASSERT_NE(page, nullptr);
    RewardCreateOrderLogic* c = page->logic();

    // Without Alipay nothing is ordered.
    bridge.installed = QStringList{"wxpay"};
    // The installed apps are checked before the order is made, so a missing app leaves no unpaid
    // order on the server.
    PaymentOutcome outcome = await(c->rewardCreateOrder("alipay"));
    EXPECT_EQ(outcome.end, PaymentEnd::AppMissing);
    EXPECT_TRUE(toastTexts().contains("请先安装支付宝"));
    EXPECT_EQ(count("REWARDCREATEORDER"), 0);
    EXPECT_EQ(count("UNIFIEDORDERALIPAY"), 0);

    // WeChat: a result of another payer or another payment passes by; a cancel says so.
    bridge.weChatAnswer = FakePaymentBridge::Answer::Held;
    // The task is kept and not awaited, because the bridge holds back its answer and the test has
    // to look at the page while the payment is still out.
    auto paying = c->rewardCreateOrder("wxpay");
    ASSERT_TRUE(waitUntil([&] { return bridge.weChatRequests.size() == 1; }));
    const WeChatPayRequest request = bridge.weChatRequests.first();
    EXPECT_EQ(request.extData, "购买礼物");
    EXPECT_TRUE(c->payBusy());
    EXPECT_FALSE(page->payButton()->isEnabled()) << "held while its payment is out";
    const int orders = count("REWARDCREATEORDER");
    // A second payment during the first ends at once as Busy and creates no order, whether it
    // comes from the button or from a direct call.
    EXPECT_EQ(await(c->rewardCreateOrder("wxpay")).end, PaymentEnd::Busy);
    EXPECT_EQ(count("REWARDCREATEORDER"), orders);
    // The first result has the right prepay id under another payer's tag, and the next has the
    // right tag with another prepay id. Both parts must match before a result ends this payment.
    bridge.sendWeChat(0, "购买OC设计商品", request.prepayId);
    bridge.sendWeChat(0, "购买礼物", "another-prepay-id");
    // Pending work is run first; without it the checks below would pass simply because the results
    // had not been handled yet.
    settle();
    EXPECT_TRUE(c->payBusy());
    EXPECT_TRUE(paidEvents.isEmpty());
    bridge.answerWeChat(request, FakePaymentBridge::Answer::Cancelled);
    outcome = await(std::move(paying));
    EXPECT_EQ(outcome.end, PaymentEnd::Cancelled);
    EXPECT_TRUE(toastTexts().contains("取消支付"));
    EXPECT_FALSE(c->payBusy());
    EXPECT_TRUE(page->payButton()->isEnabled());
    EXPECT_TRUE(paidEvents.isEmpty());

    // Alipay installed and paid: the order is paid through the provider's notice.
    bridge.installed = QStringList{"alipay", "wxpay"};
    outcome = await(c->rewardCreateOrder("alipay"));
    EXPECT_EQ(outcome.end, PaymentEnd::Paid);
    // One Alipay request in total: the attempt without the app never reached the bridge.
    EXPECT_EQ(bridge.alipayOrders.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return paidEvents == QStringList{"1"}; }));
}

TEST_F(OcGiftOrder, AShortWalletIsOfferedTheRechargeBeforeAnyOrder) {
    RewardCreateOrderView* page = openOrder("99999.00");
    ASSERT_NE(page, nullptr);
    RewardCreateOrderLogic* c = page->logic();
    const PaymentOutcome outcome = await(c->rewardCreateOrder("kvpay"));
    EXPECT_EQ(outcome.end, PaymentEnd::WalletShort);
    // The balance is compared with the page's total before the order is sent, so a short wallet
    // leaves neither an order nor a payment behind.
    EXPECT_EQ(count("REWARDCREATEORDER"), 0);
    EXPECT_EQ(count("DOPAY"), 0);
}

TEST_F(OcGifts, TheBackpackRecordsFilterByKindAndMonthAndDeleteOnlyWhatWasChosen) {
    ASSERT_TRUE(navigator().toNamed("/oc/backpackRecord"));
    auto* page = qobject_cast<BackpackRecordView*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    BackpackRecordLogic* c = page->logic();
    // Ten rows is one full page, so the wait ends when the first page has been shown and not while
    // the list is still empty.
    ASSERT_TRUE(
        waitUntil([&] { return !c->pagingState().isFirstLoad && c->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(sent("PAGEREWARDLOGS").value("filter"), "");
    EXPECT_EQ(sent("PAGEREWARDLOGS").value("filterMonth"), "202612");
    EXPECT_EQ(sent("PAGEREWARDLOGS").value("page_count"), 10);
    EXPECT_EQ(page->monthText(), "2026年12月");
    EXPECT_EQ(page->actionButton()->text(), "删除");
    shoot(page, "oc_backpack_records.png");

    // A month before October keeps its leading zero.
    c->setTime(2026, 9);
    ASSERT_TRUE(waitUntil([&] { return sent("PAGEREWARDLOGS").value("filterMonth") == "202609"; }));
    EXPECT_EQ(page->monthText(), "2026年09月");
    // The request is seen before its rows are in place. The row count is waited for as well, or
    // the next step would act on December's rows.
    ASSERT_TRUE(waitUntil([&] { return c->pagingState().dataList.size() == 2; }));
    DropDownMenuModel menu = c->categoryMenu();
    c->setCategory(menu, "out");
    ASSERT_TRUE(waitUntil([&] { return sent("PAGEREWARDLOGS").value("filter") == "out"; }));
    ASSERT_TRUE(waitUntil([&] { return c->pagingState().dataList.size() == 1; }));
    EXPECT_EQ(c->pagingState().dataList.first().GroupId, QString("reward"));
    // The category and the month are both put back, so the deletion below starts again from the
    // full first page of December.
    c->setCategory(menu, "all");
    c->setTime(2026, 12);
    ASSERT_TRUE(waitUntil([&] { return c->pagingState().dataList.size() == 10; }));

    // Delete mode: nothing chosen is refused before sending, three chosen count, a tap again
    // takes one off, the back button leaves the mode and keeps the page.
    page->tapAction();
    EXPECT_TRUE(c->isDelete());
    // With nothing chosen the call answers false by itself and no request is sent.
    EXPECT_EQ(await(c->deleteRewardLogs()), false);
    EXPECT_TRUE(toastTexts().contains("请选择要删除的记录"));
    EXPECT_EQ(count("DELETEREWARDLOGS"), 0);
    // This is a copy, so the original ids can still be compared after the deletion has replaced
    // the list.
    const QList<RewardRecordModel> rows = c->pagingState().dataList;
    for (int i = 0; i < 4; ++i)
        c->toggle(*rows.at(i).id);
    c->toggle(*rows.at(3).id);
    EXPECT_EQ(page->actionButton()->text(), "删除(3)");
    shoot(page, "oc_backpack_delete.png");
    // The first back step is spent on leaving the delete mode, and the page itself stays on top.
    page->goBack();
    EXPECT_FALSE(c->isDelete());
    EXPECT_EQ(navigator().topPage(), page);
    EXPECT_EQ(page->actionButton()->text(), "删除");

    // A refusal keeps the mode and the choice; a yes leaves the mode and the rows are gone.
    page->tapAction();
    // Leaving the mode dropped the earlier choice. Had it been kept, toggling the same three rows
    // would take them off, and the count of three below would fail.
    for (int i = 0; i < 3; ++i)
        c->toggle(*rows.at(i).id);
    // The refusal applies to one request, so the second attempt, made with the same choice,
    // reaches the service.
    service.fault(
        {{"command", "DELETEREWARDLOGS"}, {"times", 1}, {"body", R"({"Result":-1,"Message":"删除失败"})"}});
    EXPECT_FALSE(await(c->deleteRewardLogs()));
    EXPECT_TRUE(c->isDelete());
    EXPECT_EQ(c->idList().size(), 3);
    EXPECT_TRUE(await(c->deleteRewardLogs()));
    EXPECT_EQ(sent("DELETEREWARDLOGS").value("ids"),
              QStringList({*rows.at(0).id, *rows.at(1).id, *rows.at(2).id}).join(","));
    EXPECT_TRUE(toastTexts().contains("删除成功"));
    EXPECT_FALSE(c->isDelete());
    // The list reloads after the deletion. An empty list is passed over as a stage on the way, and
    // a different first row shows that the new page has arrived.
    ASSERT_TRUE(waitUntil([&] {
        return !c->pagingState().dataList.isEmpty() &&
               c->pagingState().dataList.first().id != rows.first().id;
    }));
    for (const RewardRecordModel& r : c->pagingState().dataList)
        EXPECT_NE(r.id, rows.at(1).id);
}

TEST_F(OcGifts, ThePanelReloadsOnAPaidOrderAndItsRecordsLinkClosesItFirst) {
    RewardPanelView* view = openPanel("700");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sent("REWARDPANEL").value("ocid"), "700");
    int before = count("REWARDPANEL");
    // This is the event a paid gift order sends, raised here by hand so that the reload can be
    // tested without a payment. The reload must ask for the same OC again.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::rewardOrder, "1"));
    ASSERT_TRUE(waitUntil([&] { return count("REWARDPANEL") == before + 1; }));
    EXPECT_EQ(sent("REWARDPANEL").value("ocid"), "700");

    view->logic()->setTab(1);
    QWidget* link = view->findChild<QWidget*>("recordsLink");
    ASSERT_NE(link, nullptr);
    // The link is part of the backpack tab and may not be laid out at once; a click sent while it
    // is hidden would not reach it.
    ASSERT_TRUE(waitUntil([&] { return link->isVisible(); }));
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return navigator().view()->window()->findChild<RewardPanelView*>() == nullptr; }));
    ASSERT_TRUE(
        waitUntil([&] { return qobject_cast<BackpackRecordView*>(navigator().topPage()) != nullptr; }));

    // Opened again for another OC, the kept controller loads that OC.
    before = count("REWARDPANEL");
    RewardPanelView* again = openPanel("705");
    ASSERT_NE(again, nullptr);
    // The id passed on this opening must replace 700, or the panel would show and credit gifts to
    // the OC opened before.
    EXPECT_EQ(again->logic()->ocId(), "705");
    EXPECT_EQ(sent("REWARDPANEL").value("ocid"), "705");
}

TEST_F(OcGifts, AGiftRaisesTheMembersIntimacyAndTheOcsPlaceOnTodaysBoard) {
    // Gives -1 when the OC is not on the board or no board came, which the caller can tell from a
    // real score of zero. It is cast so that both returns have the same type, as a lambda without
    // a declared result requires.
    const auto scoreOf = [&](const QString& id) {
        const auto board = await(ocApi().rewardBoardTops("total", ""));
        for (const RewardBoardTopsModel& e : board.value_or(QList<RewardBoardTopsModel>()))
            if (e.id == id)
                return e.Score.value_or(QString()).toLongLong();
        return qint64(-1);
    };
    const qint64 score = scoreOf("705");
    ASSERT_GE(score, 0);
    const auto panel = await(ocApi().rewardPanel("705"));
    ASSERT_TRUE(panel && panel->mineInfo);
    const qint64 intimacy = panel->mineInfo->IntimateValue.value_or(QString()).toLongLong();
    // "舟舟船票" is worth ten points.
    ASSERT_TRUE(await(ocApi().doReward("6", "705")).has_value());
    // Both numbers are compared with what they were before the gift, so the test does not rely on
    // the seeded values.
    EXPECT_EQ(scoreOf("705"), score + 10);
    const auto after = await(ocApi().rewardPanel("705"));
    ASSERT_TRUE(after && after->mineInfo);
    EXPECT_EQ(after->mineInfo->IntimateValue.value_or(QString()).toLongLong(), intimacy + 10);
    // The member's own OC takes no gift.
    EXPECT_FALSE(await(ocApi().doReward("6", "801")).has_value());
}

TEST_F(OcGifts, TheBoardsHoldOneThreeFiveOrTwelveByDateAndNoneBeforeTheFirstDay) {
    const std::pair<const char*, int> days[] = {
        {"20261212", 1}, {"20261213", 3}, {"20261214", 5}, {"20261215", 12}, {"20251013", 3}, {"20251012", 0},
    };
    for (const auto& [day, size] : days) {
        const auto board = await(ocApi().rewardBoardTops("daily", day));
        ASSERT_TRUE(board.has_value()) << day;
        EXPECT_EQ(board->size(), size) << day;
        // Starting at 1 compares each entry with the one before it and skips boards of no or one
        // entry. Equal scores may stand side by side.
        for (qsizetype i = 1; i < board->size(); ++i)
            EXPECT_GE(board->at(i - 1).Score->toLongLong(), board->at(i).Score->toLongLong()) << day;
    }
    // A month without entries is still an answer, with a list of size zero. A date in the wrong
    // form, as in the last check, gives no answer at all.
    EXPECT_EQ(await(ocApi().rewardBoardTops("monthly", "202509"))->size(), 0);
    EXPECT_EQ(await(ocApi().rewardBoardTops("total", ""))->size(), 12);
    EXPECT_FALSE(await(ocApi().rewardBoardTops("daily", "2026-12")).has_value());
}

TEST_F(OcGiftOrder, TheChooserIsGivenThePagesTotalSoAShortWalletOrdersNothing) {
    RewardCreateOrderView* shortPage = openOrder("99999.00");
    ASSERT_NE(shortPage, nullptr);
    shortPage->confirm();
    auto* sheet = newestOpened<PaymentDialog>(*navigator().view());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->row("wxpay"), nullptr);
    // The recharge button is there because the sheet was given the total of 99999.00 and could
    // compare it with the balance.
    ASSERT_NE(sheet->rechargeButton(), nullptr);
    shoot(navigator().view(), "oc_gift_order_channels.png");
    sheet->row("kvpay")->click();
    // The click may start work that ends later, so pending work is run before the test concludes
    // that no order was sent.
    settle();
    EXPECT_EQ(count("REWARDCREATEORDER"), 0);
    EXPECT_FALSE(shortPage->logic()->payBusy());
}

TEST_F(OcGiftOrder, ConfirmingWithTheWalletRowPaysAndLands) {
    RewardCreateOrderView* page = openOrder("1.00");
    ASSERT_NE(page, nullptr);
    // The chooser is opened by the page's own button here, which covers the whole way from the
    // click through the sheet to the success page.
    page->payButton()->click();
    auto* sheet = newestOpened<PaymentDialog>(*navigator().view());
    ASSERT_NE(sheet, nullptr);
    sheet->row("kvpay")->click();
    ASSERT_TRUE(waitUntil([&] { return count("DOPAY") == 1; }));
    ASSERT_TRUE(waitUntil(
        [&] { return navigator().topPage() && navigator().topPage()->objectName() == "paySuccessPage"; }));
    EXPECT_TRUE(waitUntil([&] { return paidEvents == QStringList{"1"}; }));
}
