// The crowdfunding commands against the local service: the search over campaigns of every
// state, following kept by the service, and the backer's orders priced in fen, held to the
// tier's stock, and paid once with the campaign's totals raised.
#include "command_fixture.h"
#include "support/demo_member.h"

#include "kavri_app/models/crowds_order_model.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_wallet.h"

namespace kavri::testing {
namespace {

// Runs the crowdfunding calls of the API against the test service through helpers that wait for
// the answer and unwrap it. The search and order helpers turn a failed call into an empty result,
// so a refusal reads as a plain false in a test. The member is signed in during set-up, because
// following and ordering depend on who asks. Campaign and tier ids come from the demo data, so the
// expected numbers move with it.
class CrowdCommands : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        signInDemoMember();
    }
    // Keeps the ids in the order the service sent them, so tests can check the sorting as well as
    // the selection. A failed request and an answer without a list both give an empty list.
    QStringList found(const QString& state, const QString& sort = "new", const QString& cate = "",
                      const QString& keyword = "", int page = 1) {
        QVariantMap filters{{"state", state}, {"sort", sort}, {"cate", cate}, {"keyword", keyword}};
        const auto answer = await(api.searchCrowds(PagingParams::create("SEARCHCROWDS", page, filters)));
        QStringList ids;
        if (answer)
            for (const CrowdsOrderModel& c : answer->list.value_or(QList<CrowdsOrderModel>()))
                ids << c.id.value_or(QString());
        return ids;
    }
    DetailCrowdsModel detail(const QString& id) { return await(api.detailCrowds(id)).value(); }
    // Gives an empty optional when the service refuses the order. The amount stays empty for tiers
    // with a price of their own, and the default address serves the cases that are not about
    // addresses.
    std::optional<OrderCreateEntity> order(const QString& gid, const QVariant& quantity,
                                           const QString& amount = "", const QString& addrId = "102") {
        return await(api.orderCrowds({{"gid", gid},
                                      {"quantity", quantity},
                                      {"addrId", addrId},
                                      {"payment", "kvpay"},
                                      {"amount", amount}}));
    }
};

TEST_F(CrowdCommands, TheSearchFiltersSortsAndPagesCampaignsOfEveryState) {
    // The first two pages together hold the whole listing, and a third page is empty rather than
    // the last one again.
    const QStringList all = found("all") + found("all", "new", "", "", 2);
    EXPECT_EQ(all.size(), 13); // under review and refused campaigns are not published
    EXPECT_FALSE(all.contains("34"));
    EXPECT_FALSE(all.contains("35"));
    EXPECT_TRUE(found("all", "new", "", "", 3).isEmpty());
    const QStringList doing = found("doing");
    EXPECT_FALSE(doing.contains("44")); // still "2" but past its end
    EXPECT_FALSE(doing.contains("32"));
    EXPECT_TRUE(doing.contains("31"));
    EXPECT_EQ(found("done"), (QStringList{"45", "41", "32"}));
    EXPECT_EQ(found("done", "amount"), (QStringList{"32", "45", "41"}));
    EXPECT_EQ(found("doing", "end").first(), "39"); // two days left
    EXPECT_EQ(found("all", "new", "手办"), (QStringList{"44", "37", "33"}));
    EXPECT_EQ(found("all", "new", "", "雾港"), QStringList{});
    EXPECT_EQ(found("all", "review", "", "猫咖"), (QStringList{"38", "39"}));
}

TEST_F(CrowdCommands, FollowingIsKeptByTheService) {
    EXPECT_EQ(detail("31").IsFollow, "0");
    ASSERT_EQ(await(api.doFollowCrowds("31")), true);
    EXPECT_EQ(detail("31").IsFollow, "1");
    EXPECT_EQ(detail("31").FollowNum, "357");
    // The same call toggles: the second one takes the follow back, and the count drops from 357 to
    // 356.
    ASSERT_EQ(await(api.doFollowCrowds("31")), true);
    EXPECT_EQ(detail("31").IsFollow, "0");
    EXPECT_EQ(detail("31").FollowNum, "356");
}

TEST_F(CrowdCommands, OrdersArePricedHeldToTheStockAndPaidOnce) {
    const auto a = order("311", 3); // 9.90 each
    const auto b = order("311", 3);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->TotalPay, "29.70");
    EXPECT_NE(a->BookNumber, b->BookNumber);
    EXPECT_EQ(order("310", 1, "12.5")->TotalPay, "12.50"); // free support: the amount
    EXPECT_FALSE(order("310", 1, "4.99"));
    EXPECT_FALSE(order("372", 3));         // two left
    EXPECT_FALSE(order("313", 1));         // sold out
    EXPECT_FALSE(order("312", 1, "", "")); // shipped: needs an address
    EXPECT_FALSE(order("431", 1));         // the member's own campaign
    EXPECT_FALSE(order("441", 1));         // ended

    EXPECT_EQ(order("372", 2)->TotalPay, "1398.00");
    // The unpaid order for two just above does not hold the stock, so this order for one still
    // goes through. Once it is paid, one of the two left is gone and the tier at index 2 shows 1.
    const auto paid = order("372", 1);
    ASSERT_TRUE(paid);
    ASSERT_EQ(await(api.doKvpay(paid->BookNumber.value())), true);
    EXPECT_FALSE(await(api.doKvpay(paid->BookNumber.value())).value_or(false)); // once
    const DetailCrowdsModel after = detail("37");
    EXPECT_EQ(after.TotalAmount, "41899.00");
    EXPECT_EQ(after.TotalMember.value(), 209);
    EXPECT_EQ(after.PreProgress, "70");
    EXPECT_EQ(after.tiers->at(2).StockNum, "1");
    feedback.toasts.clear();
}

} // namespace
} // namespace kavri::testing
