// The order, crowdfunding, plan, wallet, dress-up, OC and factory commands against the local
// service: what each command puts on the wire where it differs from the plain rule, one call
// of every command, the payment commands' failures, and a wallet payment.
#include "api_fakes.h"
#include "command_fixture.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/base_member_model.h"
#include "kavri_app/models/cashout_list_model.h"
#include "kavri_app/models/center_tipping_model.h"
#include "kavri_app/models/choose_plan_model.h"
#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/crowd_reviews.h"
#include "kavri_app/models/crowds_order_model.h"
#include "kavri_app/models/detail_crowd_order_model.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/dress_collection_detail_model.h"
#include "kavri_app/models/dress_frame_model.h"
#include "kavri_app/models/dress_home_model.h"
#include "kavri_app/models/dress_job_title_model.h"
#include "kavri_app/models/dress_mine_kit_model.h"
#include "kavri_app/models/dress_mine_own_model.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/models/dress_skin_carts_model.h"
#include "kavri_app/models/dress_skin_detail_model.h"
#include "kavri_app/models/dress_vip_mall_model.h"
#include "kavri_app/models/factory_category_entity.h"
#include "kavri_app/models/factory_home_data_entity.h"
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/models/frame_model_item.h"
#include "kavri_app/models/goods_entity.h"
#include "kavri_app/models/id_and_name.h"
#include "kavri_app/models/income_transaction_total_model.h"
#include "kavri_app/models/info_end_order_model.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/models/info_tipping_modify_model.h"
#include "kavri_app/models/invite_me_model.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/member_contract_model.h"
#include "kavri_app/models/mine_plan_model.h"
#include "kavri_app/models/mine_skin_model.h"
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/models/oc_all_reply_model.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/oc_design_cate_model.h"
#include "kavri_app/models/oc_design_detail_model.h"
#include "kavri_app/models/oc_design_edit_info.h"
#include "kavri_app/models/oc_friend_model.h"
#include "kavri_app/models/oc_reply_model.h"
#include "kavri_app/models/oc_reward_record_model.h"
#include "kavri_app/models/oc_reward_wall_model.h"
#include "kavri_app/models/oc_story_detail_model.h"
#include "kavri_app/models/oc_story_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/order_reddot_entity.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/page_get_me_tipping_model.h"
#include "kavri_app/models/page_manage_crowd_model.h"
#include "kavri_app/models/page_manage_tipping_model.h"
#include "kavri_app/models/page_mine_cards_entity.h"
#include "kavri_app/models/page_mine_get_cards_entity.h"
#include "kavri_app/models/page_mine_share_cards_entity.h"
#include "kavri_app/models/page_mine_used_cards_entity.h"
#include "kavri_app/models/page_sent_ta_tipping_model.h"
#include "kavri_app/models/page_support_crowds_model.h"
#include "kavri_app/models/plan_bars_model.h"
#include "kavri_app/models/plan_cate_model.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/models/plan_list_model.h"
#include "kavri_app/models/plan_order_detail_model.h"
#include "kavri_app/models/plan_plaza_model.h"
#include "kavri_app/models/plan_review_model.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/models/reward_board_top_model.h"
#include "kavri_app/models/reward_board_tops_model.h"
#include "kavri_app/models/reward_model.h"
#include "kavri_app/models/reward_panel_model.h"
#include "kavri_app/models/reward_record_model.h"
#include "kavri_app/models/seller_review_list_model.h"
#include "kavri_app/models/sponsorship_unlock_model.h"
#include "kavri_app/models/tier_crowd_order_model.h"
#include "kavri_app/models/total_crowds_orders_model.h"
#include "kavri_app/models/trade_logs_entity.h"
#include "kavri_app/models/vip_goods_model.h"
#include "kavri_app/models/vip_page_deposits_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/models/wechat_withdrawal.h"
#include "kavri_app/models/workshop_list_model.h"
#include "kavri_app/models/wxpay_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/request/config.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QTemporaryDir>
#include <functional>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The seeded member's seven collections, in their order, all shown.
QVariantList sevenKits() {
    // Loop bounds are inclusive on both ends, so 1901 to 1907 gives seven entries. Ids go in as
    // text, and isShow is the text "1" rather than a number or a bool.
    QVariantList kits;
    for (int id = 1901; id <= 1907; ++id)
        kits << QVariantMap{{"id", QString::number(id)}, {"isShow", "1"}};
    return kits;
}

// Waits for a command to finish and reduces its result to whether a value came back. T is deduced
// from the task, so one helper serves commands of differing result types, as long as they return
// an optional.
template <class T> bool answered(QCoro::Task<std::optional<T>>&& task) {
    // A named rvalue reference is itself an lvalue, hence the move into await. Only has_value is
    // looked at: an optional<bool> that holds false still counts as answered, so a test that needs
    // a true result has to compare the value itself, as the wallet payment test does.
    return await(std::move(task)).has_value();
}

// Adds a fixed date and a signed-in member to the common command fixture. GoogleTest builds a new
// fixture object and runs SetUp for each test, so the tests here can each change balances and
// orders without preparing for one another.
class TradeCommands : public CommandFixture {
protected:
    // The order matters: the base goes first, then its outcome is checked, and only then are the
    // clock and the session put in place.
    void SetUp() override {
        CommandFixture::SetUp();
        // A fatal assertion in the base only returns from the base's own SetUp and not from this
        // one. Without this check the lines below would run on a half-built fixture and bury the
        // real cause under later errors.
        if (HasFatalFailure())
            return;
        // Replaces the clock in the container, which takes ownership through the unique_ptr. The
        // QDateTime has no time zone, so 09:00 on 15 December 2026 is local time: the millisecond
        // value differs between machines while the local date stays the same. Some requests below
        // carry dates after this day, such as 2026-12-20 and 2027-01-02, so look at them as well
        // when moving it.
        di().put<Clock>(
            std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch()));
        kavri::testing::signInDemoMember();
    }
    // The session id that each request of the signed-in member must carry. The first test compares
    // it with SessionId in each envelope it inspects, so it has to agree with what
    // signInDemoMember sets up.
    static constexpr const char* LocalServiceSession = "demo-session-0001";

    // Every key a caller's map of these commands may need, so one map serves the sweep.
    static QVariantMap callerMap() {
        // Seven calls of the sweep share this map, among them order creation, the Alipay and
        // WeChat payments, tipping and OC design, so changing a value for one of them changes it
        // for the others. Keys are case-sensitive, which is why title and Title, and amount and
        // Amount, stand side by side.
        return {{"oid", "KV20241201002"},
                {"oids", "KV20241201002"},
                {"cid", "1"},
                {"pid", "1"},
                {"id", "1"},
                {"gid", "5201"},
                {"quantity", "1"},
                {"addrId", "1"},
                {"skuId", "9002"},
                {"payment", "kvpay"},
                {"title", "t"},
                {"Title", "t"},
                {"amount", "10.00"},
                {"Amount", "10.00"},
                {"price", "10.00"},
                {"type", "1"},
                {"delayDay", "3"},
                {"ocid", "801"},
                {"askId", "901"},
                {"contents", "c"},
                {"star", "5"},
                {"BookNumber", "KV20241215001"},
                {"name", "墨舟"},
                {"remark", ""}};
    }
    // A record for saveOC. It brings its own platform entry because saveOC sends the record as it
    // is given and adds none, which the row with 雾港少年 in the first test checks.
    static QVariantMap ocRecord() {
        return {{"Name", "星河旅人"}, {"Face", "demo/avatar.png"}, {"Gender", "女"}, {"platform", "ft_app"}};
    }

    // Asks the service for the balance anew on every call and returns it as text such as
    // "1068.50". The result is empty both when no answer came and when the answer held no amount,
    // so a comparison with an expected text fails in either case.
    std::optional<QString> balance() {
        const auto b = await(api.getBalance());
        // The answer is dereferenced only when there is one. Both ways of having no balance end in
        // the same empty optional.
        const auto amount = b ? b->balance() : std::nullopt;
        // The optional type is spelled out because a plain QString and nullopt have no common type
        // for the conditional expression.
        return amount ? std::optional<QString>(amount->text()) : std::nullopt;
    }
};

// Digs out the parameter object of one command. From {"Command": {"INCOMEWALLET": {"platform":
// "ft_app"}}} and the name INCOMEWALLET it returns {"platform": "ft_app"}. A missing name gives an
// empty map, just like a command without parameters, so check that the name is there before
// relying on the result.
QVariantMap commandOf(const QVariantMap& envelope, const QString& name) {
    return envelope.value("Command").toMap().value(name).toMap();
}

} // namespace

// Where a command differs from "the table's keys plus platform, version 2": each row is one
// such difference, with the whole parameter object it must send.
TEST_F(TradeCommands, TheExceptionsSendWhatTheServerExpects) {
    // One row: a label for the failure trace, the call to make, and the name, version and
    // parameters that must be found in the envelope afterwards.
    struct Case {
        const char* what;
        // Returns nothing, so the command's result is dropped. The rows judge only what was sent,
        // which lets them use short ids such as P77 or KV1 without caring how the service answers
        // them.
        std::function<void()> send;
        QString command;
        qint64 version;
        // The complete object and not a selection: it is compared for equality, so an extra key
        // fails the row just as a missing or changed one does. The order in which a row lists its
        // keys has no effect, since QVariantMap keeps them sorted.
        QVariantMap params;
    };
    // An explicit JSON null. Two rows use it, for addrId and for cate, where the caller passes
    // nullopt: the key must still be sent, holding null, and be neither left out nor turned into
    // an empty string.
    const QVariant null = json::null();
    const QString p = "platform", app = "ft_app";
    // The lambdas capture by reference and run only in the loop below, while the test's locals are
    // still alive. The list must not be kept beyond this test.
    const QList<Case> cases = {
        {"buyer's orders carry Type as a number, version 4",
         [&] {
             // The filter Type is given as a qint64 and expected as the number 0, because the text
             // "0" would be written with quotes and fail the comparison. No page size is passed,
             // so the expected page_count of 10 is the default of PagingParams::create.
             await(api.pageOrders(
                 PagingParams::create("MYORDERS", 1, {{"Type", qint64(0)}, {"filter", "all"}})));
         },
         "MYORDERS",
         4,
         {{"page", 1}, {"page_count", 10}, {p, app}, {"Type", 0}, {"filter", "all"}}},
        {"order detail by postponement request",
         [&] { await(api.goodsOrderInfo("P77")); },
         "GOODSORDERINFO",
         4,
         {{"pid", "P77"}, {p, app}}},
        {"red dots, version 3",
         [&] { await(api.getOrderReddot("seller")); },
         "ORDERREDDOT",
         3,
         {{"groupId", "seller"}, {p, app}}},
        {"refund agreed for a received return: addrId null",
         [&] { await(api.doAgreeRefundSeller("KV20241201006", std::nullopt)); },
         "DOREFUNDSELLER",
         2,
         {{"oid", "KV20241201006"}, {"addrId", null}, {p, app}}},
        {"price change, version 3",
         [&] { await(api.doModifySeller("KV1", "9.90")); },
         "MODIFYPRICEORDERSELLER",
         3,
         {{"oid", "KV1"}, {"price", "9.90"}, {p, app}}},
        {"backer's review carries the device information, empty while none was gathered",
         [&] { await(api.buyerReviewCrowdsOrder("C1", "5", "好", QVariantList{"a.jpg"})); },
         "BUYERREVIEWCROWDSORDER",
         2,
         {{"oid", "C1"},
          {"star", "5"},
          {"content", "好"},
          {"image", QVariantList{"a.jpg"}},
          {p, app},
          {"gDeviceInfo", ""}}},
        {"all tiers of a campaign",
         [&] { await(api.tiersCrowdsOrders("31", "")); },
         "TIERSCROWDSORDERS",
         2,
         {{"cid", "31"}, {"gid", ""}, {p, app}}},
        {"owner accepting an amount change sends no channel",
         [&] { await(api.agreeAmountOrder("R5")); },
         "AGREEAMOUNTORDER",
         2,
         {{"id", "R5"}, {p, app}}},
        {"plan paid in full",
         [&] { await(api.doPayPlan("A1", "0", "kvpay")); },
         "DOPAYPLAN",
         2,
         {{"id", "A1"}, {"nid", "0"}, {"payment", "kvpay"}, {p, app}}},
        {"node handed in without a current node",
         [&] { await(api.uploadNodeImages("", "3101", {})); },
         "UPLOADNODEIMAGES",
         2,
         {{"id", ""}, {"pid", "3101"}, {"images", QVariantList()}, {p, app}}},
        {"plan review",
         [&] { await(api.reviewPlan("3101", "4", "准时")); },
         "REVIEWPLAN",
         2,
         {{"id", "3101"}, {"star", "4"}, {"content", "准时"}, {p, app}, {"gDeviceInfo", ""}}},
        {"contract cancelled with the chosen reason, version 3",
         [&] { await(api.deleteContractApp("误触自动续费了")); },
         "DELETECONTRACTAPP",
         3,
         {{p, app}, {"remark", "误触自动续费了"}}},
        {"WeChat Pay, version 3",
         [&] {
             // The three entries of the caller's map go out unchanged, and the command itself adds
             // platform.
             await(api.doWxPay({{"BookNumber", "KV9"}, {"name", "会员"}, {"price", "25.00"}}));
         },
         "UNIFIEDORDERAPP",
         3,
         {{p, app}, {"BookNumber", "KV9"}, {"name", "会员"}, {"price", "25.00"}}},
        {"signing WeChat Pay, version 3",
         [&] {
             // Takes the same entries as the plain WeChat payment plus planid, and goes out under
             // another command name. Both calls are checked so that the two cannot be swapped
             // unnoticed.
             await(api.doWxSignPay(
                 {{"BookNumber", "KV9"}, {"name", "会员"}, {"price", "25.00"}, {"planid", "88"}}));
         },
         "CONTRACTORDERAPP",
         3,
         {{p, app}, {"BookNumber", "KV9"}, {"name", "会员"}, {"price", "25.00"}, {"planid", "88"}}},
        {"wallet, version 4", [&] { await(api.getWallet()); }, "INCOMEWALLET", 4, {{p, app}}},
        {"membership plans, version 4", [&] { await(api.vipGoods()); }, "VIPGOODS", 4, {{p, app}}},
        {"withdrawal, version 6",
         [&] {
             // Just two entries are given, and just these two plus platform may arrive: the
             // command must not invent empty fields for the name, number and mobile that the sweep
             // below passes with type "1".
             await(api.doSaveCashout({{"amount", "50.00"}, {"type", "2"}}));
         },
         "DOWITHDRAWALINCOMEWALLET",
         6,
         {{p, app}, {"amount", "50.00"}, {"type", "2"}}},
        {"totals under the trade list's own name",
         [&] { await(api.incomeTransactionTotal("all", "2024-12", "", "", "MINETRANTOTAL")); },
         "MINETRANTOTAL",
         2,
         {{"groupId", "all"}, {"month", "2024-12"}, {"start", ""}, {"end", ""}, {p, app}}},
        {"recharge with an empty remark",
         [&] { await(api.kvDeposit("100.00", "alipay")); },
         "KVDEPOSIT",
         2,
         {{"amount", "100.00"}, {"payment", "alipay"}, {"remark", ""}, {p, app}}},
        {"margin deposit takes the amount first",
         [&] { await(api.marginDeposit("500.00", "wxpay")); },
         "MARGINDEPOSIT",
         2,
         {{"payment", "wxpay"}, {"amount", "500.00"}, {p, app}}},
        {"membership records ignore filters",
         [&] {
             // The month filter is passed on purpose so that its absence from the expected
             // parameters proves it is dropped. Page 2 is used to show that the page number itself
             // does come through.
             await(api.pageDeposits(PagingParams::create("PAGEDEPOSITS", 2, {{"month", "2024-12"}})));
         },
         "PAGEDEPOSITS",
         2,
         {{"page", 2}, {"page_count", 10}, {p, app}}},
        {"one tipping scheme without page keys",
         [&] { await(api.pageTaTippingById("T3", "20017")); },
         "PAGETATIPPING",
         2,
         {{"taId", "20017"}, {"tipId", "T3"}, {p, app}}},
        {"cards ignore filters",
         [&] {
             // The same check for cards: cate goes in and must not come out.
             await(api.pageMineCards(PagingParams::create("PAGEMINECARDS", 1, {{"cate", "vip"}})));
         },
         "PAGEMINECARDS",
         2,
         {{"page", 1}, {"page_count", 10}, {p, app}}},
        {"kind grid keeps its filters and page size",
         [&] {
             // The counterpart of the rows that drop filters: here sort, filter and cate must all
             // arrive. The last argument sets the page size, so page_count is 12 instead of the
             // default 10.
             await(api.skinSearch(PagingParams::create(
                 "SKINSEARCH", 1, {{"sort", "hot"}, {"filter", "kv"}, {"cate", "主题"}}, 12)));
         },
         "SKINSEARCH",
         2,
         {{"page", 1}, {"page_count", 12}, {p, app}, {"sort", "hot"}, {"filter", "kv"}, {"cate", "主题"}}},
        {"wearing what a checkout bought: cate null",
         [&] { await(api.usedSkin("11,12", std::nullopt)); },
         "USEDSKIN",
         2,
         {{"pid", "11,12"}, {"cate", null}, {p, app}}},
        {"OC card",
         [&] {
             await(api.usedCards({{"cate", "oc"}}));
         },
         "USEDCARDS",
         2,
         {{p, app}, {"cate", "oc"}}},
        {"an OC record without platform goes unchanged, version 3",
         [&] {
             // The map has no platform entry, and none may be added. This is why ocRecord has to
             // bring its own.
             await(api.saveOC({{"Name", "雾港少年"}, {"Age", "16"}}));
         },
         "SAVEOC",
         3,
         {{"Name", "雾港少年"}, {"Age", "16"}}},
        {"story, version 3",
         [&] {
             // Unlike the OC record just above, a story map given without platform does get it
             // added, although both commands go out as version 3.
             await(api.saveOCStory({{"ocid", "801"}, {"title", "信"}, {"state", "10"}}));
         },
         "SAVEOCSTORY",
         3,
         {{p, app}, {"ocid", "801"}, {"title", "信"}, {"state", "10"}}},
        {"gift order without goods or quantity",
         [&] { await(api.rewardCreateOrder(std::nullopt, "vip")); },
         "REWARDCREATEORDER",
         2,
         {{p, app}, {"gid", ""}, {"quantity", "1"}, {"payment", "vip"}}},
        {"close members default to the week",
         [&] { await(api.ocFriends("801")); },
         "OCFRIENDS",
         2,
         {{p, app}, {"ocid", "801"}, {"topType", "week"}}},
        {"reward wall defaults to the day",
         [&] { await(api.ocRewardWall("801")); },
         "OCREWARDWALL",
         2,
         {{p, app}, {"ocid", "801"}, {"topType", "daily"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows order, pay and delete things, so each starts from a reset service and does not
        // build on what the rows before it changed.
        service.reset();
        // Each send waits for its command to finish, so the last envelope read next belongs to
        // this row. A command that sent another request after its own would be caught by the name
        // check below.
        c.send();
        const QVariantMap e = lastEnvelope();
        // A missing Version reads as 0 here, and since the lowest version expected is 2, leaving
        // it out fails as well.
        EXPECT_EQ(e.value("Version").toLongLong(), c.version);
        EXPECT_EQ(e.value("SessionId").toString(), LocalServiceSession);
        // Fatal because commandOf would return an empty map for a missing name, and the comparison
        // below would then show a confusing difference. The message lists the names that were sent
        // instead. A failure here ends the whole test, so the remaining rows do not run.
        ASSERT_TRUE(e.value("Command").toMap().contains(c.command))
            << e.value("Command").toMap().keys().join(",").toStdString();
        // Comparing the JSON text checks types as well as values: the number 0 differs from "0",
        // and null differs from "" and from a missing key. A failure also prints both objects in
        // readable form.
        EXPECT_EQ(json::write(commandOf(e, c.command)), json::write(c.params));
    }
}

// Every command once: each gets an answer from the local service that converts, and nothing
// is shown to the user.
TEST_F(TradeCommands, EveryCommandGetsAnAnswerItConverts) {
    // The calls run from top to bottom against one service with no reset in between, so the order
    // is part of the test. Reads come before the steps that use up what they read: CF202612010001
    // is shown in detail first and cancelled later. A new call that changes something needs a
    // record of its own, or a place after the calls that still need the old state.
    const QList<std::pair<const char*, std::function<bool()>>> calls = {
        {"doCreateOrder", [this] { return answered(api.doCreateOrder(callerMap())); }},
        {"pageOrders", [this] { return answered(api.pageOrders(PagingParams::create("MYORDERS", 1))); }},
        {"getSellerReviews",
         [this] { return answered(api.getSellerReviews(PagingParams::create("SELLERGOODSREVIEWS", 1))); }},
        {"getOrderReddot", [this] { return answered(api.getOrderReddot("buyer")); }},
        {"doOrderReddot", [this] { return answered(api.doOrderReddot("buyer", "wait-pay")); }},
        {"getOrderDetail", [this] { return answered(api.getOrderDetail("KV20241201002")); }},
        {"goodsOrderInfo", [this] { return answered(api.goodsOrderInfo("61")); }},
        {"getRefundDetail", [this] { return answered(api.getRefundDetail("KV20241201002")); }},
        {"getOrderGoodsSnapshot",
         [this] { return answered(api.getOrderGoodsSnapshot("1", "KV20241201002")); }},
        // The order steps move the service's orders, so each takes an order in a state that allows it.
        {"doAcceptBuyer", [this] { return answered(api.doAcceptBuyer("KV20241201003")); }},
        {"doDelayOrderBuyer", [this] { return answered(api.doDelayOrderBuyer("KV20261201124")); }},
        {"doNoticeBuyer", [this] { return answered(api.doNoticeBuyer("KV20241201002")); }},
        {"doCancelBuyer", [this] { return answered(api.doCancelBuyer("KV20241201001")); }},
        {"doCancelWithPayBuyer", [this] { return answered(api.doCancelWithPayBuyer("KV20261201112")); }},
        {"doShipBuyer", [this] { return answered(api.doShipBuyer("KV20261201159", "1")); }},
        {"doDeleteBuyer", [this] { return answered(api.doDeleteBuyer("KV20241201004")); }},
        {"removeOrderBuyer", [this] { return answered(api.removeOrderBuyer("KV20241201005")); }},
        {"doRestockBuyer",
         [this] {
             // No other call in the sweep names this order, so nothing above can have moved it out
             // of the state that allows a restock request.
             return answered(api.doRestockBuyer({{"oid", "KV20261201260"},
                                                 {"reason", "商品少件"},
                                                 {"count", "1"},
                                                 {"content", "c"},
                                                 {"image", QVariantList{"a.jpg"}}}));
         }},
        {"doRefundBuyer",
         [this] {
             // This order, too, belongs to this call alone. The amount is sent as text with two
             // decimals.
             return answered(api.doRefundBuyer(
                 {{"oid", "KV20261201113"}, {"type", "refund"}, {"reason", "买家原因"}, {"amount", "1.00"}}));
         }},
        {"doCancelRefundBuyer", [this] { return answered(api.doCancelRefundBuyer("KV20261201155")); }},
        {"doArbitralRefund", [this] { return answered(api.doArbitralRefund("KV20261201157")); }},
        {"doReviewBuyer",
         [this] {
             // A review without pictures passes an empty list, so the image key is still present.
             return answered(api.doReviewBuyer(
                 {{"oid", "KV20261201138"}, {"star", "5"}, {"content", "好"}, {"image", QVariantList()}}));
         }},
        {"doConfirmSeller", [this] { return answered(api.doConfirmSeller("KV20261201192")); }},
        {"doRejectSeller", [this] { return answered(api.doRejectSeller("KV20261201193")); }},
        {"doNoticeSeller", [this] { return answered(api.doNoticeSeller("KV20261201179")); }},
        {"doModifySeller", [this] { return answered(api.doModifySeller("KV20261201180", "120")); }},
        {"doShipSeller", [this] { return answered(api.doShipSeller("KV20261201191", "1")); }},
        {"doShipOnLinkSeller", [this] { return answered(api.doShipOnLinkSeller("KV20261201194")); }},
        {"doShipDiySeller",
         [this] {
             // Files is a QStringList here and a QVariantList in shipOnlineCrowdsOrder, so the
             // sweep covers both ways a caller may hold the names. FilePath is passed along empty.
             return answered(api.doShipDiySeller(
                 {{"oid", "KV20261201195"}, {"Files", QStringList{"a.png"}}, {"FilePath", ""}}));
         }},
        {"doRestockDiyOrderSeller",
         [this] {
             // Works on a different order from the first DIY shipment, so neither call depends on
             // the other having succeeded.
             return answered(
                 api.doRestockDiyOrderSeller({{"oid", "KV20261201203"}, {"Files", QStringList{"b.zip"}}}));
         }},
        {"doNoticeFinishSeller", [this] { return answered(api.doNoticeFinishSeller("KV20261201204")); }},
        {"delayOrderSeller", [this] { return answered(api.delayOrderSeller("KV20261201205", "3")); }},
        {"removeOrderSeller", [this] { return answered(api.removeOrderSeller("KV20261201230")); }},
        {"doAgreeRefundSeller",
         [this] { return answered(api.doAgreeRefundSeller("KV20261201240", std::nullopt)); }},
        {"doCancelAutoRefundSeller",
         [this] { return answered(api.doCancelAutoRefundSeller("RF20261201244")); }},
        {"postponedOrder",
         [this] {
             // Raises a new request for order KV20261201197. The three calls after it agree to,
             // reject and cancel requests with other numbers, so they neither need this one nor
             // disturb it.
             return answered(api.postponedOrder(
                 {{"oid", "KV20261201197"}, {"delayDay", "3"}, {"reason", "无"}, {"image", QVariantList()}}));
         }},
        {"agreePostponed", [this] { return answered(api.agreePostponed("PPKV20261201201")); }},
        {"rejectPostponed", [this] { return answered(api.rejectPostponed("PPKV20261201123")); }},
        {"cancelPostponed", [this] { return answered(api.cancelPostponed("PPKV20261201202")); }},
        {"searchCrowds",
         [this] { return answered(api.searchCrowds(PagingParams::create("SEARCHCROWDS", 1))); }},
        {"pageManageCrowds",
         [this] { return answered(api.pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", 1))); }},
        {"pageSupportCrowds",
         [this] { return answered(api.pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 1))); }},
        {"crowdsCate", [this] { return answered(api.crowdsCate()); }},
        {"detailCrowds", [this] { return answered(api.detailCrowds("31")); }},
        {"doFollowCrowds", [this] { return answered(api.doFollowCrowds("31")); }},
        {"infoCrowdsModify", [this] { return answered(api.infoCrowdsModify("34")); }},
        // SAVECROWDS and SAVEPLAN check their fields as the server does: the wizards' tests send them.
        {"saveCrowdGoods",
         [this] {
             // The service looks at the tier it is sent, so the map is filled in field by field
             // instead of using callerMap. The shipping date of 2 January 2027 is 18 days after
             // the fixture's date.
             return answered(api.saveCrowdGoods({{"cid", "43"},
                                                 {"tierTitle", "新档位"},
                                                 {"tierDescription", "d"},
                                                 {"tierPrice", "20"},
                                                 {"tierShipTime", "2027-01-02"},
                                                 {"tierShipType", "1"},
                                                 {"tierStockNum", "-1"},
                                                 {"tierThumbs", QVariantList{"a.jpg"}}}));
         }},
        {"sellerRemoveCrowds", [this] { return answered(api.sellerRemoveCrowds("42")); }},
        {"orderCrowds",
         [this] {
             // The quantity is a number here, while callerMap and the failure test pass it as
             // text. The empty addrId covers an order placed without a delivery address.
             return answered(
                 api.orderCrowds({{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}}));
         }},
        {"pageCrowdsOrders",
         [this] { return answered(api.pageCrowdsOrders(PagingParams::create("PAGECROWDSORDERS", 1))); }},
        {"totalCrowdsOrders", [this] { return answered(api.totalCrowdsOrders("45")); }},
        {"tiersCrowdsOrders", [this] { return answered(api.tiersCrowdsOrders("45", "451")); }},
        {"detailCrowdsOrders", [this] { return answered(api.detailCrowdsOrders("CF202612010001")); }},
        {"buyerAcceptCrowdsOrder", [this] { return answered(api.buyerAcceptCrowdsOrder("CF202612010004")); }},
        {"buyerCancelCrowdsOrder", [this] { return answered(api.buyerCancelCrowdsOrder("CF202612010001")); }},
        {"buyerRemoveCrowdsOrder", [this] { return answered(api.buyerRemoveCrowdsOrder("CF202612010008")); }},
        {"buyerReviewCrowdsOrder",
         [this] {
             // The calls above accept, cancel and remove the orders ending in 0004, 0001 and 0008.
             // The review takes the one ending in 0006, which none of them has touched.
             return answered(api.buyerReviewCrowdsOrder("CF202612010006", "5", "好", QVariantList()));
         }},
        {"shipCrowdsOrders", [this] { return answered(api.shipCrowdsOrders("CF202611020002", "SF1")); }},
        {"shipOnlineCrowdsOrder",
         [this] {
             // The orders go in under the key oids, not oid. The number differs from the one that
             // shipCrowdsOrders has just sent off, since an order already shipped could not stand
             // in for one that is waiting.
             return answered(api.shipOnlineCrowdsOrder(
                 {{"oids", "CF202611020001"}, {"Files", QVariantList{"a.png"}}, {"FilePath", ""}}));
         }},
        {"pageCrowdsReviews",
         [this] { return answered(api.pageCrowdsReviews(PagingParams::create("PAGECROWDSREVIEWS", 1))); }},
        {"planSquare", [this] { return answered(api.planSquare(PagingParams::create("PLANSQUARE", 1))); }},
        {"planCates", [this] { return answered(api.planCates()); }},
        {"planBars", [this] { return answered(api.planBars()); }},
        {"planDetail", [this] { return answered(api.planDetail("41")); }},
        {"minePlans", [this] { return answered(api.minePlans(PagingParams::create("MINEPLANS", 1))); }},
        {"mineInvite", [this] { return answered(api.mineInvite(PagingParams::create("MINEINVITE", 1))); }},
        {"minePlanEnList",
         [this] { return answered(api.minePlanEnList(PagingParams::create("MINEPLANENLIST", 1))); }},
        // The plan commands answer for plans and applications the service holds.
        {"applyPlan",
         [this] {
             // The start date is five days after the fixture's date of 15 December 2026. The id is
             // passed as an empty text and not left out.
             return answered(api.applyPlan({{"id", ""},
                                            {"pid", "102"},
                                            {"Amount", "100"},
                                            {"Days", "5"},
                                            {"BeginTime", "2026-12-20"}}));
         }},
        {"doCanCeLenList", [this] { return answered(api.doCanCeLenList("1")); }},
        {"rejectInvite", [this] { return answered(api.rejectInvite("1")); }},
        {"doCancelInvite", [this] { return answered(api.doCancelInvite("1")); }},
        {"dosTopPlan", [this] { return answered(api.dosTopPlan("1")); }},
        {"doStartPlan", [this] { return answered(api.doStartPlan("1")); }},
        {"doCancelPlan", [this] { return answered(api.doCancelPlan("1")); }},
        {"choosePlan", [this] { return answered(api.choosePlan("9101")); }},
        {"doPayPlan", [this] { return answered(api.doPayPlan("9101", "1", "kvpay")); }},
        // The plan order commands answer only for orders and requests the service holds; the plan
        // order page tests walk each of them against real ones.
        {"getBalance", [this] { return answered(api.getBalance()); }},
        {"doKvpay", [this] { return answered(api.doKvpay("KV20241215101")); }},
        {"doAlipay", [this] { return answered(api.doAlipay(callerMap())); }},
        {"doWxPay", [this] { return answered(api.doWxPay(callerMap())); }},
        {"doWxSignPay", [this] { return answered(api.doWxSignPay(callerMap())); }},
        {"deleteContractApp", [this] { return answered(api.deleteContractApp("不好用不想用了")); }},
        {"getWallet", [this] { return answered(api.getWallet()); }},
        {"incomeTransactionBars", [this] { return answered(api.incomeTransactionBars()); }},
        {"incomeTransactionTotal",
         [this] { return answered(api.incomeTransactionTotal("", "", "", "", "INCOMETRANSACTIONTOTAL")); }},
        {"pageTradeList",
         [this] { return answered(api.pageTradeList(PagingParams::create("INCOMETRANSACTIONS", 1))); }},
        {"mineTrans", [this] { return answered(api.mineTrans(PagingParams::create("MINETRANS", 1))); }},
        {"pageCashoutList",
         [this] { return answered(api.pageCashoutList(PagingParams::create("INCOMECASHOUTBYMONTH", 1))); }},
        {"kvDeposit", [this] { return answered(api.kvDeposit("1", "kvpay")); }},
        {"marginDeposit", [this] { return answered(api.marginDeposit("1", "wxpay")); }},
        {"doWithdrawalMargin",
         [this] {
             // A deposit is held to be taken out.
             service.control("/_test/state", {{"wallet", QVariantMap{{"marginFen", 100}}}});
             // The state is set inside the lambda, right before the call, because the list is
             // built before any call runs. Amounts in the service state are in fen, hundredths of
             // a yuan: 100 fen is 1.00, exactly the amount taken out here.
             return answered(api.doWithdrawalMargin({{"amount", "1"}, {"type", "3"}}));
         }},
        {"doSaveCashout",
         [this] {
             // The fuller form of a withdrawal, with name, number and mobile. The first test sends
             // the shorter one, with an amount and a type only.
             return answered(api.doSaveCashout({{"amount", "50.00"},
                                                {"type", "1"},
                                                {"name", "林间"},
                                                {"number", "6222020000000000"},
                                                {"mobile", "13800000000"}}));
         }},
        {"doWechatWithdrawal", [this] { return answered(api.doWechatWithdrawal("3092")); }},
        {"doQueryTransfer", [this] { return answered(api.doQueryTransfer("3092")); }},
        {"vipGoods", [this] { return answered(api.vipGoods()); }},
        {"vipDeposit", [this] { return answered(api.vipDeposit("12", "kvpay")); }},
        {"vipIndex", [this] { return answered(api.vipIndex()); }},
        {"pageDeposits",
         [this] { return answered(api.pageDeposits(PagingParams::create("PAGEDEPOSITS", 1))); }},
        {"pageContracts",
         [this] { return answered(api.pageContracts(PagingParams::create("PAGECONTRACTS", 1))); }},
        {"saveVipColor", [this] { return answered(api.saveVipColor("1")); }},
        {"saveVipStyle", [this] { return answered(api.saveVipStyle("1")); }},
        {"centerTipping", [this] { return answered(api.centerTipping()); }},
        {"pageManageTipping",
         [this] { return answered(api.pageManageTipping(PagingParams::create("PAGEMANAGETIPPING", 1))); }},
        {"infoTippingModify", [this] { return answered(api.infoTippingModify("51")); }},
        {"saveTipping", [this] { return answered(api.saveTipping(callerMap())); }},
        {"hideTipping", [this] { return answered(api.hideTipping("82", "1")); }},
        {"removeTipping", [this] { return answered(api.removeTipping("83")); }},
        {"sortTipping", [this] { return answered(api.sortTipping("82", "top")); }},
        {"modifyDefaultTipping",
         [this] { return answered(api.modifyDefaultTipping("81", "请作者喝杯奶茶")); }},
        {"pageTaTipping",
         [this] { return answered(api.pageTaTipping(PagingParams::create("PAGETATIPPING", 1))); }},
        {"pageTaTippingById", [this] { return answered(api.pageTaTippingById("52", "20017")); }},
        {"allTaTipping", [this] { return answered(api.allTaTipping("20017", "")); }},
        {"orderTaTipping", [this] { return answered(api.orderTaTipping("52", "30.00", "1", "kvpay")); }},
        {"pageGetTaTipping",
         [this] { return answered(api.pageGetTaTipping(PagingParams::create("PAGEGETMETIPPING", 1))); }},
        {"pageSentTaTipping",
         [this] { return answered(api.pageSentTaTipping(PagingParams::create("PAGEMINESUBSCRIBE", 1))); }},
        {"pageSponsorsTipping",
         [this] {
             return answered(api.pageSponsorsTipping(PagingParams::create("PAGESPONSORSTIPPING", 1)));
         }},
        {"sponsorshipUnlock", [this] { return answered(api.sponsorshipUnlock()); }},
        {"skinIndex", [this] { return answered(api.skinIndex()); }},
        {"skinSearch", [this] { return answered(api.skinSearch(PagingParams::create("SKINSEARCH", 1))); }},
        {"skinRecom", [this] { return answered(api.skinRecom("1")); }},
        {"skinDetail", [this] { return answered(api.skinDetail("1101")); }},
        {"skinCarts", [this] { return answered(api.skinCarts()); }},
        {"skinaddcart", [this] { return answered(api.skinaddcart("1002", "1")); }},
        {"skinModCart", [this] { return answered(api.skinModCart("1700", "2")); }},
        {"skinDelCart", [this] { return answered(api.skinDelCart("1")); }},
        {"skinCreateOrder",
         [this] {
             // A line of the bag as it stands after the steps above.
             const auto bag = await(api.skinCarts());
             // The id is looked up because the calls above add to, change and delete from the bag,
             // so a fixed one would tie this call to their exact effect. The checks run from the
             // outside in: no answer, no list, an empty list. Each of these leaves an empty id
             // instead of reading a first element that is not there.
             const QString line = bag && bag->carts && !bag->carts->isEmpty()
                                      ? bag->carts->first().id.value_or(QString())
                                      : QString();
             return answered(api.skinCreateOrder(line, "kvpay"));
         }},
        {"mineSkin", [this] { return answered(api.mineSkin()); }},
        {"mineCateSkins", [this] { return answered(api.mineCateSkins("1")); }},
        {"usedSkin", [this] { return answered(api.usedSkin("1000,1200", std::nullopt)); }},
        {"mineSidebars", [this] { return answered(api.mineSidebars()); }},
        {"mineKitSidebars", [this] { return answered(api.mineKitSidebars("1600")); }},
        {"mineKits", [this] { return answered(api.mineKits()); }},
        {"kitDetail", [this] { return answered(api.kitDetail("1901")); }},
        {"saveKits", [this] { return answered(api.saveKits(sevenKits())); }},
        {"saveTopKits", [this] { return answered(api.saveTopKits("1901")); }},
        {"pageMineCards",
         [this] { return answered(api.pageMineCards(PagingParams::create("PAGEMINECARDS", 1))); }},
        {"pageMineGetCards",
         [this] { return answered(api.pageMineGetCards(PagingParams::create("PAGEMINEGETCARDS", 1))); }},
        {"pageMineShareCards",
         [this] { return answered(api.pageMineShareCards(PagingParams::create("PAGEMINESHARECARDS", 1))); }},
        {"pageMineUsedCards",
         [this] { return answered(api.pageMineUsedCards(PagingParams::create("PAGEMINEUSEDCARDS", 1))); }},
        {"usedCards", [this] { return answered(api.usedCards(callerMap())); }},
        {"shareCards", [this] { return answered(api.shareCards("10003", "701")); }},
        {"jobTitleSetting", [this] { return answered(api.jobTitleSetting()); }},
        {"jobTitleRemaining", [this] { return answered(api.jobTitleRemaining()); }},
        {"saveJobTitle", [this] { return answered(api.saveJobTitle("3")); }},
        {"receiveJobTitle", [this] { return answered(api.receiveJobTitle("4")); }},
        {"infoOC", [this] { return answered(api.infoOC("801")); }},
        {"ocDesignCate", [this] { return answered(api.ocDesignCate("801")); }},
        {"ownerOC", [this] { return answered(api.ownerOC("10001")); }},
        {"saveOC", [this] { return answered(api.saveOC(ocRecord())); }},
        {"removeOC", [this] { return answered(api.removeOC("801")); }},
        {"hideOC", [this] { return answered(api.hideOC("802", "1")); }},
        {"topOC", [this] { return answered(api.topOC("802", "1")); }},
        {"ocAddPortfolios", [this] { return answered(api.ocAddPortfolios("802", "6801")); }},
        {"ocRemovePortfolios", [this] { return answered(api.ocRemovePortfolios("802", "6801")); }},
        {"searchOC", [this] { return answered(api.searchOC(PagingParams::create("SEARCHOC", 1))); }},
        {"ocFriends", [this] { return answered(api.ocFriends("801")); }},
        {"ocRewardWall", [this] { return answered(api.ocRewardWall("801")); }},
        {"rewardBoardTops", [this] { return answered(api.rewardBoardTops("1", "1")); }},
        {"mineOCBoardTops", [this] { return answered(api.mineOCBoardTops("1", "1")); }},
        {"mineFollowOCBoardTops", [this] { return answered(api.mineFollowOCBoardTops("1", "1")); }},
        {"pageOCAsks", [this] { return answered(api.pageOCAsks(PagingParams::create("PAGEOCASKS", 1))); }},
        {"getAsksDetail", [this] { return answered(api.getAsksDetail("3001")); }},
        {"saveOCAsk", [this] { return answered(api.saveOCAsk("801", "1")); }},
        {"ocAsksDelete", [this] { return answered(api.ocAsksDelete("1")); }},
        {"ocReply", [this] { return answered(api.ocReply(PagingParams::create("OCREPLYS", 1))); }},
        {"ocAllReplies",
         [this] { return answered(api.ocAllReplies(PagingParams::create("OCALLREPLYS", 1))); }},
        {"addOCReply",
         [this] {
             // The sweep has already sent removeOC for 801 by this point, and the reply written in
             // its name must still get an answer. Moving either call changes what is being
             // checked.
             return answered(api.addOCReply({{"askId", "3001"}, {"contents", "1"}, {"reOCid", "801"}}));
         }},
        {"ocReplyDelete", [this] { return answered(api.ocReplyDelete("1")); }},
        {"ocReplyLiked", [this] { return answered(api.ocReplyLiked("1")); }},
        {"ocTagsStoryWall",
         [this] { return answered(api.ocTagsStoryWall(PagingParams::create("OCTAGSTORYWALL", 1))); }},
        {"ocStoryDetail", [this] { return answered(api.ocStoryDetail("4391")); }},
        {"saveOCStory",
         [this] {
             return answered(api.saveOCStory({{"ocid", "801"}, {"title", "t"}, {"state", "10"}}));
         }},
        {"ocStoryDelete", [this] { return answered(api.ocStoryDelete("1")); }},
        {"ocStoryLike", [this] { return answered(api.ocStoryLike("1")); }},
        {"manageOcDesign",
         [this] { return answered(api.manageOcDesign(PagingParams::create("MANAGEOCDESIGN", 1))); }},
        {"ocDesignDetail", [this] { return answered(api.ocDesignDetail("1")); }},
        {"ocDesignEditInfo", [this] { return answered(api.ocDesignEditInfo("1")); }},
        {"saveOCDesign", [this] { return answered(api.saveOCDesign(callerMap())); }},
        {"ocDesignCreateOrder", [this] { return answered(api.ocDesignCreateOrder("1", "kvpay")); }},
        {"rewardPanel", [this] { return answered(api.rewardPanel("801")); }},
        {"doReward", [this] { return answered(api.doReward("1", "801")); }},
        {"rewardCreateOrder", [this] { return answered(api.rewardCreateOrder(QString("1"), "kvpay")); }},
        {"pageRewardLogs",
         [this] { return answered(api.pageRewardLogs(PagingParams::create("PAGEREWARDLOGS", 1))); }},
        {"ocRewardLogs",
         [this] { return answered(api.ocRewardLogs(PagingParams::create("OCREWARDLOGS", 1))); }},
        {"deleteRewardLogs", [this] { return answered(api.deleteRewardLogs("1")); }},
        {"getFactoryHomeData", [this] { return answered(api.getFactoryHomeData()); }},
        {"getFactoryCateGory", [this] { return answered(api.getFactoryCateGory()); }},
        {"getFactoryProductsDetails", [this] { return answered(api.getFactoryProductsDetails("7001")); }},
        {"getFactoryGoodsList",
         [this] { return answered(api.getFactoryGoodsList(PagingParams::create("WKSSEARCH", 1))); }},
        {"getFavoriteByFactory",
         [this] { return answered(api.getFavoriteByFactory(PagingParams::create("WKSHISTORY", 1))); }},
        {"doFavoriteGoods", [this] { return answered(api.doFavoriteGoods("1")); }},
    };
    // Names are collected instead of asserting inside the loop, so one run reports every command
    // that failed and not just the first.
    QStringList failed;
    for (const auto& [name, call] : calls) {
        // The feedback lists are never cleared in this test, so the total before each call is the
        // baseline. Whatever an earlier command showed is already counted in it and is not blamed
        // on the next one.
        const qsizetype shownBefore = feedback.toasts.size() + feedback.snackbars.size();
        // The call has to stand on the left, because it must run before the totals are compared. A
        // command fails when it gives no value, and also when it gives one but shows something: a
        // baseline of 0 followed by one toast makes 1, and its name is added.
        if (!call() || feedback.toasts.size() + feedback.snackbars.size() != shownBefore)
            failed << name;
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(", ").toStdString();
    // Prints the text of each toast as a failure of its own, since the list of names alone does
    // not tell why a command was refused. Snackbars are not printed, but the command that raised
    // one is in the list.
    for (const auto& t : feedback.toasts)
        ADD_FAILURE() << t.text.toStdString();
}

// The order and payment commands show a network failure as one info toast of its own
// message and never as the request layer's snackbar, and send their command once.
TEST_F(TradeCommands, PaymentAndOrderFailuresShowOneInfoToast) {
    // The command name is used twice, to aim the fault and to count the requests, so it must be
    // the name the call really puts on the wire: getBalance, for instance, goes out as DOCHECK.
    // With a wrong name the fault would miss and the call would simply be answered.
    struct Case {
        QString command;
        std::function<bool()> call;
    };
    // Shared by the goods order and the crowdfunding order. Neither gets an answer, so the values
    // need not fit an order the service would accept.
    const QVariantMap order{
        {"gid", "5201"}, {"quantity", "1"}, {"addrId", "1"}, {"payment", "kvpay"}, {"remark", ""}};
    const QList<Case> cases = {
        {"CREATECHOWKORDER", [&] { return answered(api.doCreateOrder(order)); }},
        {"ORDERCROWDS", [&] { return answered(api.orderCrowds(order)); }},
        {"DELETECONTRACTAPP", [&] { return answered(api.deleteContractApp("不好用不想用了")); }},
        {"DOCHECK", [&] { return answered(api.getBalance()); }},
        {"DOPAY", [&] { return answered(api.doKvpay("KV20241215101")); }},
        {"UNIFIEDORDERALIPAY",
         [&] {
             return answered(api.doAlipay({{"BookNumber", "KV20241215101"}}));
         }},
        {"UNIFIEDORDERAPP",
         [&] {
             return answered(api.doWxPay({{"BookNumber", "KV20241215101"}}));
         }},
        {"CONTRACTORDERAPP",
         [&] {
             return answered(api.doWxSignPay({{"BookNumber", "KV20241215101"}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        // The reset comes before the fault is set, so that it cannot sweep away the fault meant
        // for this row.
        service.reset();
        // Emptied for each row because the checks below expect exactly one toast and read it at
        // index 0. Left alone, the second row would find two.
        feedback.toasts.clear();
        feedback.snackbars.clear();
        // The connection is dropped before any answer. The request still shows up in the service's
        // record, which is why the count below is 1 and not 0.
        service.fault({{"command", c.command}, {"drop", "before"}});
        EXPECT_FALSE(c.call());
        // Fatal because the next lines read element 0, which does not exist in an empty list. More
        // than one toast is just as wrong: the user would be told twice about one failure.
        ASSERT_EQ(feedback.toasts.size(), 1);
        EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Info);
        // The wording is left open on purpose of the check: only an empty message fails, so the
        // text can change without touching this test.
        EXPECT_FALSE(feedback.toasts[0].text.isEmpty());
        EXPECT_TRUE(feedback.snackbars.isEmpty());
        // A retry by the request layer would make this 2, which for an order or a payment could
        // mean doing it twice.
        EXPECT_EQ(service.requestsFor(c.command).size(), 1);
        // The recorded navigation calls are not cleared between rows as the toasts are, so one row
        // that opens a page also fails this check in the rows after it. Look at the first failing
        // row.
        EXPECT_TRUE(navigation.calls.isEmpty());
    }
}

// Paying from the wallet lowers the balance by the order's amount exactly once; a second
// payment of the same order, and an order above the balance, are refused and change nothing.
TEST_F(TradeCommands, AWalletPaymentLowersTheBalanceOnce) {
    // Pins the starting balance, because the later checks compute from the same amount written as
    // 106850 fen. If the seeded balance changes, both forms have to change.
    EXPECT_EQ(balance(), QString("1068.50"));
    const auto order = await(api.doCreateOrder({{"gid", "5201"},
                                                {"quantity", "1"},
                                                {"addrId", "1"},
                                                {"payment", "kvpay"},
                                                {"skuId", "9002"},
                                                {"remark", ""}}));
    // Both checks are fatal because the rest of the test reads the order's number and total.
    ASSERT_TRUE(order && order->hasOrder());
    // A total of 0.00 would make the test meaningless: such an order cannot be paid, as shown
    // further down, and the balance would not move.
    ASSERT_FALSE(order->isZeroTotal());

    // Compared with a held true, since an optional that holds false would also count as a value.
    // This is the first of the four payment requests counted at the end.
    EXPECT_EQ(await(api.doKvpay(order->BookNumber.value_or(QString()))), std::optional<bool>(true));
    // The amount is taken from the order as the service answered it, so the test does not repeat
    // the price. It is copied into a Money of its own because the returned temporary is gone after
    // this line.
    const Money paid = *order->totalPayAmount();
    // The arithmetic is done in whole fen, which avoids rounding. An order of 19.90, for example,
    // is 1990 fen: 106850 less 1990 is 104860, written as "1048.60".
    EXPECT_EQ(balance(), Money::fromFen(106850 - paid.fen()).text());

    // EXPECT_FALSE on an optional asks whether it is empty, so a refusal must come back as no
    // value at all. A held false would fail here.
    EXPECT_FALSE(await(api.doKvpay(order->BookNumber.value_or(QString()))));
    // Nothing is cleared in this test, so a count of 1 also proves that creating and paying the
    // order showed no message. The next refusal is therefore read at index 1.
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].text, "订单已支付");
    // The same figure as after the first payment: a second deduction would lower it by the order's
    // amount again.
    EXPECT_EQ(balance(), Money::fromFen(106850 - paid.fen()).text());

    EXPECT_FALSE(await(api.doKvpay("KV20241215102"))); // 2000.00, more than is left
    ASSERT_EQ(feedback.toasts.size(), 2);
    EXPECT_EQ(feedback.toasts[1].text, "余额不足");
    // Only the missing result is checked here. Whether a message is shown for such an order is
    // left open, so the toasts are not counted again.
    EXPECT_FALSE(await(api.doKvpay("KV20241215103"))); // an order of 0.00 is never paid
    EXPECT_EQ(balance(), Money::fromFen(106850 - paid.fen()).text());
    // One request each for the payment, its repetition, the order above the balance and the order
    // of 0.00. The client thus sends all four and leaves the refusal to the server. The balance
    // queries in between use another command and do not count.
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 4);
    EXPECT_TRUE(feedback.snackbars.isEmpty());
}

// A payment whose answer is lost is not sent again by the client: the server saw it once,
// and the balance shows it once.
TEST_F(TradeCommands, ALostPaymentAnswerIsNotResent) {
    // The fault cuts the connection midway, after the service has taken the payment but before the
    // client has its answer. The failure test above uses "before" instead. The fault names DOPAY
    // only, so the balance query below still gets through.
    service.fault({{"command", "DOPAY"}, {"drop", "mid"}});
    // To the client this looks like a failure although the money has gone. That is why an
    // automatic retry would be wrong here.
    EXPECT_FALSE(await(api.doKvpay("KV20241215101")));
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    EXPECT_EQ(feedback.toasts.size(), 1);
    // Asked from the service after the failure, so it shows what the server did and not what the
    // client believes.
    const auto left = balance();
    // The text is dereferenced on the next line, so a missing balance has to stop the test here.
    ASSERT_TRUE(left);
    // Paying twice would leave 1028.70.
    EXPECT_EQ(*left, "1048.60"); // 1068.50 less the one payment of 19.90
    // Counted a second time because the balance query has run since: the next request must not
    // carry a late repetition of the payment with it.
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
}

// The favourite is a toggle: the same command twice, the second undoing the first.
TEST_F(TradeCommands, TheFavouriteToggleFlipsOnTheServer) {
    // Both calls are identical and run one after the other. The expected answers, "1" and then
    // "0", hold only while product 7001 is not yet a favourite when the test starts.
    const auto first = await(api.doFavoriteGoods("7001"));
    const auto second = await(api.doFavoriteGoods("7001"));
    ASSERT_TRUE(first && second);
    // Read through toString, so the check holds whether the answer carries the flag as a number or
    // as text.
    EXPECT_EQ(first->toMap().value("isWish").toString(), "1");
    EXPECT_EQ(first->toMap().value("wid").toString(), "w7001");
    // The second answer has to show the opposite state. A command that merely set the favourite
    // would answer "1" again.
    EXPECT_EQ(second->toMap().value("isWish").toString(), "0");
    const QVariantList sent = service.requestsFor("MBPRODUCTSWISH2");
    // Fatal because both elements are read by index below. It also shows that neither call was
    // repeated or dropped by the client.
    ASSERT_EQ(sent.size(), 2);
    // The whole envelopes are compared, not just the parameters. The client does not say which
    // state it wants, so the flip is entirely the server's doing, and a repeated request would
    // undo the first one.
    EXPECT_EQ(json::write(sent[0].toMap().value("envelope")), json::write(sent[1].toMap().value("envelope")));
}
