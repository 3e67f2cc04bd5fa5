// The order, crowdfunding, plan, wallet, dress-up, OC and factory commands against the local
// service: what each command puts on the wire where it differs from the plain rule, one call
// of every command, the payment commands' failures, and a wallet payment.
#include "api_fakes.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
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
#include "kavri_app/utils/json/json.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QTemporaryDir>
#include <functional>

using namespace kavri;
using namespace kavri::testing;

namespace {

template <class T> bool present(QCoro::Task<std::optional<T>>&& task) {
    return await(std::move(task)).has_value();
}

class TradeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(prefsDir.isValid());
        service.exportAddresses();
        LocalStorage::setDefaultPath(prefsDir.filePath("preferences.json"));
        ZorvConfig::resetForTest();
        await(LocalStorage::init());
        di().putRef<Feedback>(&feedback);
        di().putRef<Navigation>(&navigation);
        di().put<Clock>(
            std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch()));
        LocalMemberEntity member;
        member.token = LocalServiceSession;
        member.uid = "10001";
        ZorvConfig::profile = member;
        ZorvConfig::isLogin = true;
    }
    void TearDown() override {
        di().reset();
        RequestConfig::resetTimeouts();
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        ZorvConfig::resetForTest();
    }

    static constexpr const char* LocalServiceSession = "demo-session-0001";

    // The envelope of the last command sent.
    QVariantMap lastEnvelope() {
        const QVariantList all = service.requests();
        return all.isEmpty() ? QVariantMap() : all.last().toMap().value("envelope").toMap();
    }

    // Every key a caller's map of these commands may need, so one map serves the sweep.
    static QVariantMap callerMap() {
        return {{"oid", "KV20241201002"},
                {"oids", "KV20241201002"},
                {"cid", "1"},
                {"pid", "1"},
                {"id", "1"},
                {"gid", "5201"},
                {"quantity", "1"},
                {"addrId", "1"},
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
    static QVariantMap ocRecord() {
        return {{"Name", "星河旅人"}, {"Face", "demo/avatar.png"}, {"Gender", "女"}, {"platform", "ft_app"}};
    }

    std::optional<QString> balance() {
        const auto b = await(api.getBalance());
        const auto amount = b ? b->balance() : std::nullopt;
        return amount ? std::optional<QString>(amount->text()) : std::nullopt;
    }

    QTemporaryDir prefsDir;
    LocalService service;
    RecordingFeedback feedback;
    RecordingNavigation navigation;
    ApiService api;
};

QVariantMap commandOf(const QVariantMap& envelope, const QString& name) {
    return envelope.value("Command").toMap().value(name).toMap();
}

} // namespace

// Where a command differs from "the table's keys plus platform, version 2": each row is one
// such difference, with the whole parameter object it must send.
TEST_F(TradeCommands, TheExceptionsSendWhatTheServerExpects) {
    struct Case {
        const char* what;
        std::function<void()> send;
        QString command;
        qint64 version;
        QVariantMap params;
    };
    const QVariant null = json::null();
    const QString p = "platform", app = "ft_app";
    const QList<Case> cases = {
        {"buyer's orders carry Type as a number, version 4",
         [&] {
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
        {"contract cancelled with its fixed remark, version 3",
         [&] { await(api.deleteContractApp()); },
         "DELETECONTRACTAPP",
         3,
         {{p, app}, {"remark", "11"}}},
        {"WeChat Pay, version 3",
         [&] {
             await(api.doWxPay({{"BookNumber", "KV9"}, {"name", "会员"}, {"price", "25.00"}}));
         },
         "UNIFIEDORDERAPP",
         3,
         {{p, app}, {"BookNumber", "KV9"}, {"name", "会员"}, {"price", "25.00"}}},
        {"signing WeChat Pay, version 3",
         [&] {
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
             await(api.pageMineCards(PagingParams::create("PAGEMINECARDS", 1, {{"cate", "vip"}})));
         },
         "PAGEMINECARDS",
         2,
         {{"page", 1}, {"page_count", 10}, {p, app}}},
        {"kind grid keeps its filters and page size",
         [&] {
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
             await(api.saveOC({{"Name", "雾港少年"}, {"Age", "16"}}));
         },
         "SAVEOC",
         3,
         {{"Name", "雾港少年"}, {"Age", "16"}}},
        {"story, version 3",
         [&] {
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
        service.reset();
        c.send();
        const QVariantMap e = lastEnvelope();
        EXPECT_EQ(e.value("Version").toLongLong(), c.version);
        EXPECT_EQ(e.value("SessionId").toString(), LocalServiceSession);
        ASSERT_TRUE(e.value("Command").toMap().contains(c.command))
            << e.value("Command").toMap().keys().join(",").toStdString();
        EXPECT_EQ(json::write(commandOf(e, c.command)), json::write(c.params));
    }
}

// Every command once: each gets an answer from the local service that converts, and nothing
// is shown to the user.
TEST_F(TradeCommands, EveryCommandGetsAnAnswerItConverts) {
    const QList<std::pair<const char*, std::function<bool()>>> calls = {
        {"doCreateOrder", [this] { return present(api.doCreateOrder(callerMap())); }},
        {"pageOrders", [this] { return present(api.pageOrders(PagingParams::create("MYORDERS", 1))); }},
        {"getSellerReviews",
         [this] { return present(api.getSellerReviews(PagingParams::create("SELLERGOODSREVIEWS", 1))); }},
        {"getOrderReddot", [this] { return present(api.getOrderReddot("buyer")); }},
        {"doOrderReddot", [this] { return present(api.doOrderReddot("buyer", "wait-pay")); }},
        {"getOrderDetail", [this] { return present(api.getOrderDetail("KV20241201002")); }},
        {"goodsOrderInfo", [this] { return present(api.goodsOrderInfo("1")); }},
        {"getRefundDetail", [this] { return present(api.getRefundDetail("KV20241201002")); }},
        {"getOrderGoodsSnapshot",
         [this] { return present(api.getOrderGoodsSnapshot("1", "KV20241201002")); }},
        {"doAcceptBuyer", [this] { return present(api.doAcceptBuyer("KV20241201002")); }},
        {"doDelayOrderBuyer", [this] { return present(api.doDelayOrderBuyer("KV20241201002")); }},
        {"doNoticeBuyer", [this] { return present(api.doNoticeBuyer("KV20241201002")); }},
        {"doCancelBuyer", [this] { return present(api.doCancelBuyer("KV20241201002")); }},
        {"doCancelWithPayBuyer", [this] { return present(api.doCancelWithPayBuyer("KV20241201002")); }},
        {"doShipBuyer", [this] { return present(api.doShipBuyer("KV20241201002", "1")); }},
        {"doDeleteBuyer", [this] { return present(api.doDeleteBuyer("KV20241201002")); }},
        {"removeOrderBuyer", [this] { return present(api.removeOrderBuyer("KV20241201002")); }},
        {"doRestockBuyer", [this] { return present(api.doRestockBuyer(callerMap())); }},
        {"doRefundBuyer", [this] { return present(api.doRefundBuyer(callerMap())); }},
        {"doCancelRefundBuyer", [this] { return present(api.doCancelRefundBuyer("KV20241201002")); }},
        {"doArbitralRefund", [this] { return present(api.doArbitralRefund("KV20241201002")); }},
        {"doReviewBuyer", [this] { return present(api.doReviewBuyer(callerMap())); }},
        {"doConfirmSeller", [this] { return present(api.doConfirmSeller("KV20241201002")); }},
        {"doRejectSeller", [this] { return present(api.doRejectSeller("KV20241201002")); }},
        {"doNoticeSeller", [this] { return present(api.doNoticeSeller("KV20241201002")); }},
        {"doModifySeller", [this] { return present(api.doModifySeller("KV20241201002", "1")); }},
        {"doShipSeller", [this] { return present(api.doShipSeller("KV20241201002", "1")); }},
        {"doShipOnLinkSeller", [this] { return present(api.doShipOnLinkSeller("KV20241201002")); }},
        {"doShipDiySeller", [this] { return present(api.doShipDiySeller(callerMap())); }},
        {"doRestockDiyOrderSeller", [this] { return present(api.doRestockDiyOrderSeller(callerMap())); }},
        {"doNoticeFinishSeller", [this] { return present(api.doNoticeFinishSeller("KV20241201002")); }},
        {"delayOrderSeller", [this] { return present(api.delayOrderSeller("KV20241201002", "1")); }},
        {"removeOrderSeller", [this] { return present(api.removeOrderSeller("KV20241201002")); }},
        {"doAgreeRefundSeller",
         [this] { return present(api.doAgreeRefundSeller("KV20241201006", std::nullopt)); }},
        {"doCalCelAutoRefundSeller", [this] { return present(api.doCalCelAutoRefundSeller("1")); }},
        {"postponedOrder", [this] { return present(api.postponedOrder(callerMap())); }},
        {"agreePostponed", [this] { return present(api.agreePostponed("1")); }},
        {"rejectPostponed", [this] { return present(api.rejectPostponed("1")); }},
        {"cancelPostponed", [this] { return present(api.cancelPostponed("1")); }},
        {"searchCrowds",
         [this] { return present(api.searchCrowds(PagingParams::create("SEARCHCROWDS", 1))); }},
        {"pageManageCrowds",
         [this] { return present(api.pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", 1))); }},
        {"pageSupportCrowds",
         [this] { return present(api.pageSupportCrowds(PagingParams::create("PAGESUPPORTCROWDS", 1))); }},
        {"crowdsCate", [this] { return present(api.crowdsCate()); }},
        {"detailCrowds", [this] { return present(api.detailCrowds("31")); }},
        {"doFollowCrowds", [this] { return present(api.doFollowCrowds("1")); }},
        {"infoCrowdsModify", [this] { return present(api.infoCrowdsModify("34")); }},
        {"saveCrowds", [this] { return present(api.saveCrowds(callerMap())); }},
        {"saveCrowdGoods", [this] { return present(api.saveCrowdGoods(callerMap())); }},
        {"sellerRemoveCrowds", [this] { return present(api.sellerRemoveCrowds("1")); }},
        {"orderCrowds", [this] { return present(api.orderCrowds(callerMap())); }},
        {"pageCrowdsOrders",
         [this] { return present(api.pageCrowdsOrders(PagingParams::create("PAGECROWDSORDERS", 1))); }},
        {"totalCrowdsOrders", [this] { return present(api.totalCrowdsOrders("1")); }},
        {"tiersCrowdsOrders", [this] { return present(api.tiersCrowdsOrders("1", "1")); }},
        {"detailCrowdsOrders", [this] { return present(api.detailCrowdsOrders("CF20241210001")); }},
        {"buyerAcceptCrowdsOrder", [this] { return present(api.buyerAcceptCrowdsOrder("KV20241201002")); }},
        {"buyerCancelCrowdsOrder", [this] { return present(api.buyerCancelCrowdsOrder("KV20241201002")); }},
        {"buyerRemoveCrowdsOrder", [this] { return present(api.buyerRemoveCrowdsOrder("KV20241201002")); }},
        {"buyerReviewCrowdsOrder",
         [this] { return present(api.buyerReviewCrowdsOrder("KV20241201002", "1", "1", QVariantList())); }},
        {"shipCrowdsOrders", [this] { return present(api.shipCrowdsOrders("KV20241201002", "1")); }},
        {"shipOnlineCrowdsOrder", [this] { return present(api.shipOnlineCrowdsOrder(callerMap())); }},
        {"pageCrowdsReviews",
         [this] { return present(api.pageCrowdsReviews(PagingParams::create("PAGECROWDSREVIEWS", 1))); }},
        {"planSquare", [this] { return present(api.planSquare(PagingParams::create("PLANSQUARE", 1))); }},
        {"planCates", [this] { return present(api.planCates()); }},
        {"planBars", [this] { return present(api.planBars()); }},
        {"planDetail", [this] { return present(api.planDetail("41")); }},
        {"savePlan", [this] { return present(api.savePlan(callerMap())); }},
        {"minePlans", [this] { return present(api.minePlans(PagingParams::create("MINEPLANS", 1))); }},
        {"mineInvite", [this] { return present(api.mineInvite(PagingParams::create("MINEINVITE", 1))); }},
        {"minePlanEnList",
         [this] { return present(api.minePlanEnList(PagingParams::create("MINEPLANENLIST", 1))); }},
        {"applyPlan", [this] { return present(api.applyPlan(callerMap())); }},
        {"doCanCeLenList", [this] { return present(api.doCanCeLenList("1")); }},
        {"rejectInvite", [this] { return present(api.rejectInvite("1")); }},
        {"doCancelInvite", [this] { return present(api.doCancelInvite("1")); }},
        {"dosTopPlan", [this] { return present(api.dosTopPlan("1")); }},
        {"doStartPlan", [this] { return present(api.doStartPlan("1")); }},
        {"doCancelPlan", [this] { return present(api.doCancelPlan("1")); }},
        {"choosePlan", [this] { return present(api.choosePlan("1")); }},
        {"doPayPlan", [this] { return present(api.doPayPlan("1", "1", "kvpay")); }},
        {"planOrderDetail", [this] { return present(api.planOrderDetail("1")); }},
        {"uploadNodeImages", [this] { return present(api.uploadNodeImages("1", "1", QVariantList())); }},
        {"confirmNodeImages", [this] { return present(api.confirmNodeImages("1", "1")); }},
        {"confirmNodeWithPay", [this] { return present(api.confirmNodeWithPay("1", "1", "kvpay")); }},
        {"applyAmountOrder", [this] { return present(api.applyAmountOrder("1", "1")); }},
        {"memberAmountOrder", [this] { return present(api.memberAmountOrder("1", "1")); }},
        {"planAmountOrder", [this] { return present(api.planAmountOrder("1", "1", "kvpay")); }},
        {"painterAgreeAmountOrder", [this] { return present(api.painterAgreeAmountOrder("1")); }},
        {"agreeAmountOrder", [this] { return present(api.agreeAmountOrder("1")); }},
        {"rejectAmountOrder", [this] { return present(api.rejectAmountOrder("1")); }},
        {"cancelAmountOrder", [this] { return present(api.cancelAmountOrder("1")); }},
        {"applyDaysOrder", [this] { return present(api.applyDaysOrder("1", "1")); }},
        {"agreeDaysOrder", [this] { return present(api.agreeDaysOrder("1")); }},
        {"rejectDaysOrder", [this] { return present(api.rejectDaysOrder("1")); }},
        {"cancelDaysOrder", [this] { return present(api.cancelDaysOrder("1")); }},
        {"applyEndOrder", [this] { return present(api.applyEndOrder(callerMap())); }},
        {"infoEndOrder", [this] { return present(api.infoEndOrder("1")); }},
        {"agreeEndOrder", [this] { return present(api.agreeEndOrder("1")); }},
        {"rejectEndOrder", [this] { return present(api.rejectEndOrder("1")); }},
        {"cancelEndOrder", [this] { return present(api.cancelEndOrder("1")); }},
        {"reviewPlan", [this] { return present(api.reviewPlan("1", "1", "1")); }},
        {"planReviews", [this] { return present(api.planReviews("1")); }},
        {"getBalance", [this] { return present(api.getBalance()); }},
        {"doKvpay", [this] { return present(api.doKvpay("KV20241215101")); }},
        {"doAlipay", [this] { return present(api.doAlipay(callerMap())); }},
        {"doWxPay", [this] { return present(api.doWxPay(callerMap())); }},
        {"doWxSignPay", [this] { return present(api.doWxSignPay(callerMap())); }},
        {"deleteContractApp", [this] { return present(api.deleteContractApp()); }},
        {"getWallet", [this] { return present(api.getWallet()); }},
        {"incomeTransactionBars", [this] { return present(api.incomeTransactionBars()); }},
        {"incomeTransactionTotal",
         [this] { return present(api.incomeTransactionTotal("", "", "", "", "INCOMETRANSACTIONTOTAL")); }},
        {"pageTradeList",
         [this] { return present(api.pageTradeList(PagingParams::create("INCOMETRANSACTIONS", 1))); }},
        {"mineTrans", [this] { return present(api.mineTrans(PagingParams::create("MINETRANS", 1))); }},
        {"pageCashoutList",
         [this] { return present(api.pageCashoutList(PagingParams::create("INCOMECASHOUTBYMONTH", 1))); }},
        {"kvDeposit", [this] { return present(api.kvDeposit("1", "kvpay")); }},
        {"marginDeposit", [this] { return present(api.marginDeposit("kvpay", "1")); }},
        {"doWithdrawalMargin", [this] { return present(api.doWithdrawalMargin(callerMap())); }},
        {"doSaveCashout", [this] { return present(api.doSaveCashout(callerMap())); }},
        {"doWechatWithdrawal", [this] { return present(api.doWechatWithdrawal("1")); }},
        {"doQueryTransfer", [this] { return present(api.doQueryTransfer("1")); }},
        {"vipGoods", [this] { return present(api.vipGoods()); }},
        {"vipDeposit", [this] { return present(api.vipDeposit("1", "kvpay")); }},
        {"vipIndex", [this] { return present(api.vipIndex()); }},
        {"pageDeposits",
         [this] { return present(api.pageDeposits(PagingParams::create("PAGEDEPOSITS", 1))); }},
        {"pageContracts",
         [this] { return present(api.pageContracts(PagingParams::create("PAGECONTRACTS", 1))); }},
        {"saveVipColor", [this] { return present(api.saveVipColor("1")); }},
        {"saveVipStyle", [this] { return present(api.saveVipStyle("1")); }},
        {"centerTipping", [this] { return present(api.centerTipping()); }},
        {"pageManageTipping",
         [this] { return present(api.pageManageTipping(PagingParams::create("PAGEMANAGETIPPING", 1))); }},
        {"infoTippingModify", [this] { return present(api.infoTippingModify("51")); }},
        {"saveTipping", [this] { return present(api.saveTipping(callerMap())); }},
        {"hideTipping", [this] { return present(api.hideTipping("1", "1")); }},
        {"removeTipping", [this] { return present(api.removeTipping("1")); }},
        {"sortTipping", [this] { return present(api.sortTipping("1", "1")); }},
        {"modifyDefaultTipping", [this] { return present(api.modifyDefaultTipping("1", "1")); }},
        {"pageTaTipping",
         [this] { return present(api.pageTaTipping(PagingParams::create("PAGETATIPPING", 1))); }},
        {"pageTaTippingById", [this] { return present(api.pageTaTippingById("1", "1")); }},
        {"allTaTipping", [this] { return present(api.allTaTipping("1", "1")); }},
        {"orderTaTipping", [this] { return present(api.orderTaTipping("1", "1", "1", "kvpay")); }},
        {"pageGetTaTipping",
         [this] { return present(api.pageGetTaTipping(PagingParams::create("PAGEGETMETIPPING", 1))); }},
        {"pageSentTaTipping",
         [this] { return present(api.pageSentTaTipping(PagingParams::create("PAGEMINESUBSCRIBE", 1))); }},
        {"pageSponsorsTipping",
         [this] { return present(api.pageSponsorsTipping(PagingParams::create("PAGESPONSORSTIPPING", 1))); }},
        {"sponsorshipUnlock", [this] { return present(api.sponsorshipUnlock()); }},
        {"skinIndex", [this] { return present(api.skinIndex()); }},
        {"skinSearch", [this] { return present(api.skinSearch(PagingParams::create("SKINSEARCH", 1))); }},
        {"skinRecom", [this] { return present(api.skinRecom("1")); }},
        {"skinDetail", [this] { return present(api.skinDetail("1")); }},
        {"skinCarts", [this] { return present(api.skinCarts()); }},
        {"skinaddcart", [this] { return present(api.skinaddcart("1", "1")); }},
        {"skinModCart", [this] { return present(api.skinModCart("1", "1")); }},
        {"skinDelCart", [this] { return present(api.skinDelCart("1")); }},
        {"skinCreateOrder", [this] { return present(api.skinCreateOrder("1", "kvpay")); }},
        {"mineSkin", [this] { return present(api.mineSkin()); }},
        {"mineCateSkins", [this] { return present(api.mineCateSkins("1")); }},
        {"usedSkin", [this] { return present(api.usedSkin("1,2", std::nullopt)); }},
        {"mineSidebars", [this] { return present(api.mineSidebars()); }},
        {"mineKitSidebars", [this] { return present(api.mineKitSidebars("1")); }},
        {"mineKits", [this] { return present(api.mineKits()); }},
        {"kitDetail", [this] { return present(api.kitDetail("1")); }},
        {"saveKits", [this] { return present(api.saveKits(QVariantList())); }},
        {"saveTopKits", [this] { return present(api.saveTopKits("1")); }},
        {"pageMineCards",
         [this] { return present(api.pageMineCards(PagingParams::create("PAGEMINECARDS", 1))); }},
        {"pageMineGetCards",
         [this] { return present(api.pageMineGetCards(PagingParams::create("PAGEMINEGETCARDS", 1))); }},
        {"pageMineShareCards",
         [this] { return present(api.pageMineShareCards(PagingParams::create("PAGEMINESHARECARDS", 1))); }},
        {"pageMineUsedCards",
         [this] { return present(api.pageMineUsedCards(PagingParams::create("PAGEMINEUSEDCARDS", 1))); }},
        {"usedCards", [this] { return present(api.usedCards(callerMap())); }},
        {"shareCards", [this] { return present(api.shareCards("1", "1")); }},
        {"jobTitleSetting", [this] { return present(api.jobTitleSetting()); }},
        {"jobTitleRemaining", [this] { return present(api.jobTitleRemaining()); }},
        {"saveJobTitle", [this] { return present(api.saveJobTitle("1")); }},
        {"receiveJobTitle", [this] { return present(api.receiveJobTitle("1")); }},
        {"infoOC", [this] { return present(api.infoOC("801")); }},
        {"ocDesignCate", [this] { return present(api.ocDesignCate("801")); }},
        {"ownerOC", [this] { return present(api.ownerOC("10001")); }},
        {"saveOC", [this] { return present(api.saveOC(ocRecord())); }},
        {"removeOC", [this] { return present(api.removeOC("801")); }},
        {"hideOC", [this] { return present(api.hideOC("801", "1")); }},
        {"topOC", [this] { return present(api.topOC("801", "1")); }},
        {"ocAddPortfolios", [this] { return present(api.ocAddPortfolios("801", "1")); }},
        {"ocRemovePortfolios", [this] { return present(api.ocRemovePortfolios("801", "1")); }},
        {"searchOC", [this] { return present(api.searchOC(PagingParams::create("SEARCHOC", 1))); }},
        {"ocFriends", [this] { return present(api.ocFriends("801")); }},
        {"ocRewardWall", [this] { return present(api.ocRewardWall("801")); }},
        {"rewardBoardTops", [this] { return present(api.rewardBoardTops("1", "1")); }},
        {"mineOCBoardTops", [this] { return present(api.mineOCBoardTops("1", "1")); }},
        {"mineFollowOCBoardTops", [this] { return present(api.mineFollowOCBoardTops("1", "1")); }},
        {"pageOCAsks", [this] { return present(api.pageOCAsks(PagingParams::create("PAGEOCASKS", 1))); }},
        {"getAsksDetail", [this] { return present(api.getAsksDetail("1")); }},
        {"saveOCAsk", [this] { return present(api.saveOCAsk("801", "1")); }},
        {"ocAsksDelete", [this] { return present(api.ocAsksDelete("1")); }},
        {"ocReply", [this] { return present(api.ocReply(PagingParams::create("OCREPLYS", 1))); }},
        {"ocAllReplies",
         [this] { return present(api.ocAllReplies(PagingParams::create("OCALLREPLYS", 1))); }},
        {"addOCReply", [this] { return present(api.addOCReply(callerMap())); }},
        {"ocReplyDelete", [this] { return present(api.ocReplyDelete("1")); }},
        {"ocReplyLiked", [this] { return present(api.ocReplyLiked("1")); }},
        {"ocTagsStoryWall",
         [this] { return present(api.ocTagsStoryWall(PagingParams::create("OCTAGSTORYWALL", 1))); }},
        {"ocStoryDetail", [this] { return present(api.ocStoryDetail("1")); }},
        {"saveOCStory", [this] { return present(api.saveOCStory(callerMap())); }},
        {"ocStoryDelete", [this] { return present(api.ocStoryDelete("1")); }},
        {"ocStoryLike", [this] { return present(api.ocStoryLike("1")); }},
        {"manageOcDesign",
         [this] { return present(api.manageOcDesign(PagingParams::create("MANAGEOCDESIGN", 1))); }},
        {"ocDesignDetail", [this] { return present(api.ocDesignDetail("1")); }},
        {"ocDesignEditInfo", [this] { return present(api.ocDesignEditInfo("1")); }},
        {"saveOCDesign", [this] { return present(api.saveOCDesign(callerMap())); }},
        {"ocDesignCreateOrder", [this] { return present(api.ocDesignCreateOrder("1", "kvpay")); }},
        {"rewardPanel", [this] { return present(api.rewardPanel("801")); }},
        {"doReward", [this] { return present(api.doReward("1", "801")); }},
        {"rewardCreateOrder", [this] { return present(api.rewardCreateOrder(QString("1"), "kvpay")); }},
        {"pageRewardLogs",
         [this] { return present(api.pageRewardLogs(PagingParams::create("PAGEREWARDLOGS", 1))); }},
        {"ocRewardLogs",
         [this] { return present(api.ocRewardLogs(PagingParams::create("OCREWARDLOGS", 1))); }},
        {"deleteRewardLogs", [this] { return present(api.deleteRewardLogs("1")); }},
        {"getFactoryHomeData", [this] { return present(api.getFactoryHomeData()); }},
        {"getFactoryCateGory", [this] { return present(api.getFactoryCateGory()); }},
        {"getFactoryProductsDetails", [this] { return present(api.getFactoryProductsDetails("1")); }},
        {"getFactoryGoodsList",
         [this] { return present(api.getFactoryGoodsList(PagingParams::create("WKSSEARCH", 1))); }},
        {"getFavoriteByFactory",
         [this] { return present(api.getFavoriteByFactory(PagingParams::create("WKSHISTORY", 1))); }},
        {"doFavoriteGoods", [this] { return present(api.doFavoriteGoods("1")); }},
    };
    QStringList failed;
    for (const auto& [name, call] : calls) {
        const qsizetype shownBefore = feedback.toasts.size() + feedback.snackbars.size();
        if (!call() || feedback.toasts.size() + feedback.snackbars.size() != shownBefore)
            failed << name;
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(", ").toStdString();
    for (const auto& t : feedback.toasts)
        ADD_FAILURE() << t.text.toStdString();
}

// The order and payment commands show a network failure as one info toast of its own
// message and never as the request layer's snackbar, and send their command once.
TEST_F(TradeCommands, PaymentAndOrderFailuresShowOneInfoToast) {
    struct Case {
        QString command;
        std::function<bool()> call;
    };
    const QVariantMap order{
        {"gid", "5201"}, {"quantity", "1"}, {"addrId", "1"}, {"payment", "kvpay"}, {"remark", ""}};
    const QList<Case> cases = {
        {"CREATECHOWKORDER", [&] { return present(api.doCreateOrder(order)); }},
        {"ORDERCROWDS", [&] { return present(api.orderCrowds(order)); }},
        {"DELETECONTRACTAPP", [&] { return present(api.deleteContractApp()); }},
        {"DOCHECK", [&] { return present(api.getBalance()); }},
        {"DOPAY", [&] { return present(api.doKvpay("KV20241215101")); }},
        {"UNIFIEDORDERALIPAY",
         [&] {
             return present(api.doAlipay({{"BookNumber", "KV20241215101"}}));
         }},
        {"UNIFIEDORDERAPP",
         [&] {
             return present(api.doWxPay({{"BookNumber", "KV20241215101"}}));
         }},
        {"CONTRACTORDERAPP",
         [&] {
             return present(api.doWxSignPay({{"BookNumber", "KV20241215101"}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        service.reset();
        feedback.toasts.clear();
        feedback.snackbars.clear();
        service.fault({{"command", c.command}, {"drop", "before"}});
        EXPECT_FALSE(c.call());
        ASSERT_EQ(feedback.toasts.size(), 1);
        EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Info);
        EXPECT_FALSE(feedback.toasts[0].text.isEmpty());
        EXPECT_TRUE(feedback.snackbars.isEmpty());
        EXPECT_EQ(service.requestsFor(c.command).size(), 1);
        EXPECT_TRUE(navigation.calls.isEmpty());
    }
}

// Paying from the wallet lowers the balance by the order's amount exactly once; a second
// payment of the same order, and an order above the balance, are refused and change nothing.
TEST_F(TradeCommands, AWalletPaymentLowersTheBalanceOnce) {
    EXPECT_EQ(balance(), QString("1068.50"));
    const auto order = await(api.doCreateOrder(
        {{"gid", "5201"}, {"quantity", "1"}, {"addrId", "1"}, {"payment", "kvpay"}, {"remark", ""}}));
    ASSERT_TRUE(order && order->hasOrder());
    ASSERT_FALSE(order->isZeroTotal());

    EXPECT_EQ(await(api.doKvpay(order->BookNumber.value_or(QString()))), std::optional<bool>(true));
    const Money paid = *order->totalPayAmount();
    EXPECT_EQ(balance(), Money::fromFen(106850 - paid.fen()).text());

    EXPECT_FALSE(await(api.doKvpay(order->BookNumber.value_or(QString()))));
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].text, "订单已支付");
    EXPECT_EQ(balance(), Money::fromFen(106850 - paid.fen()).text());

    EXPECT_FALSE(await(api.doKvpay("KV20241215102"))); // 2000.00, more than is left
    ASSERT_EQ(feedback.toasts.size(), 2);
    EXPECT_EQ(feedback.toasts[1].text, "余额不足");
    EXPECT_FALSE(await(api.doKvpay("KV20241215103"))); // an order of 0.00 is never paid
    EXPECT_EQ(balance(), Money::fromFen(106850 - paid.fen()).text());
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 4);
    EXPECT_TRUE(feedback.snackbars.isEmpty());
}

// A payment whose answer is lost is not sent again by the client: the server saw it once,
// and the balance shows it once.
TEST_F(TradeCommands, ALostPaymentAnswerIsNotResent) {
    service.fault({{"command", "DOPAY"}, {"drop", "mid"}});
    EXPECT_FALSE(await(api.doKvpay("KV20241215101")));
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    EXPECT_EQ(feedback.toasts.size(), 1);
    const auto left = balance();
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, "1048.60"); // 1068.50 less the one payment of 19.90
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
}

// The favourite is a toggle: the same command twice, the second undoing the first.
TEST_F(TradeCommands, TheFavouriteToggleFlipsOnTheServer) {
    const auto first = await(api.doFavoriteGoods("7001"));
    const auto second = await(api.doFavoriteGoods("7001"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->toMap().value("isWish").toString(), "1");
    EXPECT_EQ(first->toMap().value("wid").toString(), "w7001");
    EXPECT_EQ(second->toMap().value("isWish").toString(), "0");
    const QVariantList sent = service.requestsFor("MBPRODUCTSWISH2");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(json::write(sent[0].toMap().value("envelope")), json::write(sent[1].toMap().value("envelope")));
}
