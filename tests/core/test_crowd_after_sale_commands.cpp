// Crowdfunding after the sale against the local service: a paid order reaches the backer's list,
// the initiator's orders and its detail; shipping, receipt, refunds into the wallet, reviews,
// removals and new tiers keep their effects; and every step is refused to the wrong party.
#include "command_fixture.h"
#include "support/demo_member.h"

#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/crowd_reviews.h"
#include "kavri_app/models/detail_crowd_order_model.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/page_manage_crowd_model.h"
#include "kavri_app/models/page_support_crowds_model.h"
#include "kavri_app/models/tier_crowd_order_model.h"
#include "kavri_app/models/total_crowds_orders_model.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_wallet.h"

namespace kavri::testing {
namespace {

// Every test runs signed in as the demo member, who backs some orders and is the initiator of some
// campaigns. One account can therefore play both parties, and a refusal is provoked by naming
// another's campaign or an order in the wrong state.
class CrowdAfterSaleCommands : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        signInDemoMember();
    }
    // Awaits the one page it is given and fetches no others. A refused command and a page without
    // a list both come back as an empty list, so callers that need records must check the size.
    template <class T> QList<T> all(QCoro::Task<std::optional<PagingData<T>>>&& first) {
        const auto page = await(std::move(first));
        return page ? page->list.value_or(QList<T>()) : QList<T>();
    }
    // Joins pages 1 to 5, so that a campaign's orders can be counted and searched as a whole. An
    // order without a number still adds an empty entry and keeps the count right.
    QStringList orderNumbers(const QString& cid, const QString& ship) {
        QStringList out;
        for (int p = 1; p < 6; ++p)
            for (const CrowdFundOrderModel& o : all(api.pageCrowdsOrders(
                     PagingParams::create("PAGECROWDSORDERS", p, {{"cid", cid}, {"shipState", ship}}))))
                out << o.BookNumber.value_or(QString());
        return out;
    }
    // value() throws when the command is refused, so a test that asks for a missing order fails
    // here instead of reading an empty result.
    DetailCrowdOrderModel detail(const QString& oid) { return await(api.detailCrowdsOrders(oid)).value(); }
};

TEST_F(CrowdAfterSaleCommands, EveryListAnswersWithRecordsThatConvert) {
    const QList<PageManageCrowdModel> mine =
        all(api.pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", 1)));
    ASSERT_EQ(mine.size(), 10);
    // Collects the states of both pages as a set: repeats do not matter, but each of the six must
    // occur and a missing state would show as an extra empty entry.
    QSet<QString> states;
    for (const PageManageCrowdModel& c :
         mine + all(api.pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", 2))))
        states << c.State.value_or(QString());
    EXPECT_EQ(states, (QSet<QString>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(all(api.pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 1))).size(), 10);
    EXPECT_EQ(all(api.pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 2))).size(), 2);
    EXPECT_EQ(orderNumbers("45", "all").size(), 24);
    const auto totals = await(api.totalCrowdsOrders("45"));
    ASSERT_TRUE(totals);
    // The totals come as text. Of the 24 orders, 12 wait for shipping and 8 are shipped, so the
    // remaining 4 are in neither figure.
    EXPECT_EQ(totals->TotalOrder, "24");
    EXPECT_EQ(totals->TotalWaitShip, "12");
    EXPECT_EQ(totals->TotalShiped, "8");
    const auto tiers = await(api.tiersCrowdsOrders("45", "451"));
    ASSERT_TRUE(tiers && tiers->tiers && tiers->books);
    EXPECT_EQ(tiers->books->size(), 12);
    EXPECT_EQ(
        all(api.pageCrowdsReviews(PagingParams::create("PAGECROWDSREVIEWS", 1, {{"cid", "45"}}))).size(), 4);
    for (const char* oid : {"CF202612010004", "CF202612010005", "CF202612010007", "CF202611020001"})
        EXPECT_TRUE(await(api.detailCrowdsOrders(oid))) << oid;
}

TEST_F(CrowdAfterSaleCommands, APaidOrderIsTheBackersAndTheInitiatorsAndMovesThroughItsStates) {
    const auto created =
        await(api.orderCrowds({{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}}));
    ASSERT_TRUE(created);
    const QString bn = created->BookNumber.value();
    ASSERT_TRUE(await(api.doKvpay(bn)).value_or(false));
    const QList<PageSupportCrowdsModel> backed =
        all(api.pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 1)));
    ASSERT_FALSE(backed.isEmpty());
    // The list begins with the newest order, so the one just paid must be first; the removal check
    // at the end relies on the same order.
    EXPECT_EQ(backed.first().BookNumber, bn);
    EXPECT_EQ(backed.first().ShipState, "wait-ship");
    const DetailCrowdOrderModel d = detail(bn);
    EXPECT_EQ(d.order->buyerUid, "10001");
    EXPECT_EQ(d.order->sellerUid, "20017");
    EXPECT_EQ(d.order->TotalPay, "9.90");
    EXPECT_EQ(d.tiers->ShipType, "1");

    // The demo member is not the initiator of campaign 31: shipping it is refused.
    EXPECT_FALSE(await(api.shipCrowdsOrders(bn, "SF1")));
    // Refund: the whole amount back into the wallet, once.
    const auto before = await(api.getBalance());
    ASSERT_TRUE(await(api.buyerCancelCrowdsOrder(bn)).value_or(false));
    // The second attempt must be refused. The balance is read again only after it, so a refund
    // paid twice would show as 19.80 instead of 9.90.
    EXPECT_FALSE(await(api.buyerCancelCrowdsOrder(bn)));
    const auto after = await(api.getBalance());
    ASSERT_TRUE(before && after);
    // The amounts arrive as text and are subtracted as doubles, hence a tolerance in place of an
    // exact comparison.
    EXPECT_NEAR(after->IncomeAmountCan.sent().value().toDouble() -
                    before->IncomeAmountCan.sent().value().toDouble(),
                9.90, 0.001);
    EXPECT_EQ(detail(bn).order->AfState, "done");
    ASSERT_TRUE(await(api.buyerRemoveCrowdsOrder(bn)).value_or(false));
    EXPECT_NE(all(api.pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 1))).first().BookNumber,
              bn);
    feedback.toasts.clear();
}

TEST_F(CrowdAfterSaleCommands, TheInitiatorShipsAndTheBackerReceivesAndReviews) {
    // Campaign 45 is the demo member's: ship one courier order and one online order.
    ASSERT_TRUE(await(api.shipCrowdsOrders("CF202611020002", "SF42")).value_or(false));
    EXPECT_EQ(detail("CF202611020002").order->ShipState, "wait-received");
    EXPECT_EQ(detail("CF202611020002").express->ShipNum, "SF42");
    ASSERT_TRUE(await(api.shipOnlineCrowdsOrder({{"oids", "CF202611020001,CF202611020007"},
                                                 {"Files", QVariantList{"a.png", "b.zip"}},
                                                 {"FilePath", ""}}))
                    .value_or(false));
    // Several orders can be shipped online in one command, their numbers joined by commas, and
    // each gets the whole list of files.
    EXPECT_EQ(detail("CF202611020007").order->Files, (QStringList{"a.png", "b.zip"}));
    // Online shipping needs something to deliver: with no files and a path of only a space the
    // command is refused, and the order goes on waiting.
    EXPECT_FALSE(await(api.shipOnlineCrowdsOrder(
        {{"oids", "CF202611020013"}, {"Files", QVariantList{}}, {"FilePath", " "}})));
    // Started at 12; one order went by courier and two online, which leaves 9. The refused one
    // does not count.
    EXPECT_EQ(await(api.totalCrowdsOrders("45"))->TotalWaitShip, "9");
    EXPECT_FALSE(orderNumbers("45", "wait").contains("CF202611020001"));

    // The backer of a delivered order confirms and reviews it; the review shows in the campaign's list.
    ASSERT_TRUE(await(api.buyerAcceptCrowdsOrder("CF202612010005")).value_or(false));
    EXPECT_EQ(detail("CF202612010005").order->ShipState, "received");
    // A review is accepted only once the order has been received, which is why the receipt is
    // confirmed first for the order reviewed next.
    EXPECT_FALSE(await(api.buyerReviewCrowdsOrder("CF202612010001", "5", "好", {}))); // not received
    ASSERT_TRUE(await(api.buyerReviewCrowdsOrder("CF202612010005", "4.5", "很好", QVariantList{"r.jpg"}))
                    .value_or(false));
    const QList<CrowdReviews> reviews =
        all(api.pageCrowdsReviews(PagingParams::create("PAGECROWDSREVIEWS", 1, {{"cid", "32"}})));
    // Exactly one review, so the campaign had none before this test and the accepted one was
    // stored once.
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews.first().Star, "4.5");
    EXPECT_EQ(reviews.first().Images, QStringList{"r.jpg"});
    EXPECT_EQ(detail("CF202612010005").reviews->Content, "很好");
    feedback.toasts.clear();
}

TEST_F(CrowdAfterSaleCommands, ANewTierJoinsARunningCampaignAndFailedCampaignsAreRemoved) {
    const QVariantMap tier{{"cid", "43"},
                           {"id", ""},
                           {"tierTitle", "明信片"},
                           {"tierDescription", "三张"},
                           {"tierPrice", "30"},
                           {"tierShipTime", "2027-02-03"},
                           {"tierShipType", "0"},
                           {"tierStockNum", "-1"},
                           {"tierThumbs", QVariantList{"upload/t.png"}}};
    ASSERT_TRUE(await(api.saveCrowdGoods(tier)).value_or(false));
    const DetailCrowdsModel c = await(api.detailCrowds("43")).value();
    // A new tier is added at the end of the campaign's list, so last() is the one just saved.
    EXPECT_EQ(c.tiers->last().Title, "明信片");
    EXPECT_EQ(c.tiers->last().StartTimeTitle, "2027-02-03");
    // Only the campaign differs from the accepted request, so the refusal must come from whose
    // campaign it is and not from the tier's own fields.
    QVariantMap other = tier;
    other.insert("cid", "31"); // someone else's campaign
    EXPECT_FALSE(await(api.saveCrowdGoods(other)));
    EXPECT_FALSE(await(api.sellerRemoveCrowds("43"))); // running
    ASSERT_TRUE(await(api.sellerRemoveCrowds("42")).value_or(false));
    // The member's campaigns fill more than one page, so both are searched for the removed one.
    for (int p = 1; p < 3; ++p)
        for (const PageManageCrowdModel& m :
             all(api.pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", p))))
            EXPECT_NE(m.id, "42");
    feedback.toasts.clear();
}

} // namespace
} // namespace kavri::testing
