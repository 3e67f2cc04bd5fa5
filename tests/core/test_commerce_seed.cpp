// The seeded marketplace, wallet, dress-up and reward answers, fetched from the local service
// like real answers, convert through the registry without a single failure message: one
// sample per command, and every state of the orders, campaigns and plans.
#include "core/json_doc.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/apply_collaborator_plane_model.h"
#include "kavri_app/models/cashout_list_model.h"
#include "kavri_app/models/center_tipping_model.h"
#include "kavri_app/models/choose_plan_model.h"
#include "kavri_app/models/chowk_checkout_info_entity.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/crowd_reviews.h"
#include "kavri_app/models/crowds_order_model.h"
#include "kavri_app/models/design_sell_by_member_model.h"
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
#include "kavri_app/models/factory_book_entity.h"
#include "kavri_app/models/factory_category_entity.h"
#include "kavri_app/models/factory_clothing_entity.h"
#include "kavri_app/models/factory_derivative_entity.h"
#include "kavri_app/models/factory_home_data_entity.h"
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/models/frame_model_item.h"
#include "kavri_app/models/goods_entity.h"
#include "kavri_app/models/goods_modify_entity.h"
#include "kavri_app/models/goods_setting_entity.h"
#include "kavri_app/models/id_and_name.h"
#include "kavri_app/models/income_transaction_total_model.h"
#include "kavri_app/models/info_end_order_model.h"
#include "kavri_app/models/info_tipping_modify_model.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/member_contract_model.h"
#include "kavri_app/models/mine_manuscript_model.h"
#include "kavri_app/models/mine_plan_model.h"
#include "kavri_app/models/mine_skin_model.h"
#include "kavri_app/models/mine_sticker_model.h"
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/order_reddot_entity.h"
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
#include "kavri_app/models/planning_setting_entity.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/models/reward_board_top_model.h"
#include "kavri_app/models/reward_board_tops_model.h"
#include "kavri_app/models/reward_model.h"
#include "kavri_app/models/reward_panel_model.h"
#include "kavri_app/models/reward_record_model.h"
#include "kavri_app/models/sell_last_entity.h"
#include "kavri_app/models/sponsorship_unlock_model.h"
#include "kavri_app/models/standardized_documents.h"
#include "kavri_app/models/tier_crowd_order_model.h"
#include "kavri_app/models/total_crowds_orders_model.h"
#include "kavri_app/models/trade_logs_entity.h"
#include "kavri_app/models/vip_goods_model.h"
#include "kavri_app/models/vip_page_deposits_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/models/watermark_model.h"
#include "kavri_app/models/wechat_withdrawal.h"
#include "kavri_app/models/wxpay_entity.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include "seed_answers.h"
#include <QColor>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

// Stands apart from the command table below because the request needs an id: the table's loop
// sends each command without parameters.
TEST(CommerceSeed, AServiceDocumentConvertsCleanly) {
    kavri::testing::LocalService service;
    // ASSERT leaves the test at once when the service did not start. EXPECT would carry on and
    // bury the cause under failures from the commands that follow.
    ASSERT_TRUE(service.isRunning());
    // Declared before the first command, so that its lifetime spans the conversion whose messages
    // are checked at the end.
    kavri::testing::LogCapture log;
    // The reader passed as second argument names both the model and the shape expected of the
    // answer. With one<...> the count made must be exactly 1, so an answer that yields no object
    // fails here even if nothing was logged.
    EXPECT_EQ(convertAnswer(command(service, QStringLiteral("DOCUMENTSINFO"), {{"id", "4"}}),
                            one<StandardizedDocuments>()),
              1);
    // The count shows that an object came out; this shows that no line with the marker "asT<" was
    // logged on the way. Both are needed for a clean conversion.
    EXPECT_FALSE(log.contains("asT<"));
}

// Walks a table of commands that are sent without parameters, then asks separately for the answers
// that need an id. One log capture spans both parts, so the check at the end speaks for the whole
// test.
TEST(CommerceSeed, EveryCommandsAnswerConvertsCleanly) {
    // Each row pairs a command with the reader for its answer's shape: one for a single object,
    // list for a plain list, paged for a page of rows. The shape belongs to the command and not to
    // the model: MarketGoods is read as paged for ALLGOODS, as list for GETGOODSREPLY and as one
    // for GOODSINFOBYCOLUMN. A new row has to match the shape the service sends, and a command
    // that needs a parameter belongs after the loop.
    const std::pair<const char*, AnswerReader> answers[] = {
        {"ALLGOODS", paged<MarketGoods>()},
        {"ALLTATIPPING", list<InfoTippingModifyModel>()},
        {"APPLYCOLLABORATORPLANE", one<ApplyCollaboratorPlaneModel>()},
        {"CENTERTIPPING", one<CenterTippingModel>()},
        {"CHOWKINFOBYCOLUMN", one<ChowkCheckoutInfoEntity>()},
        {"CHOWKSNAPSHOT", one<GoodsEntity>()},
        {"CONTRACTORDERAPP", one<WxpayEntity>()},
        {"DESIGNSELLBYMEMBER", one<DesignSellByMemberModel>()},
        {"DOCHECK", one<KavriBalanceEntity>()},
        {"FAVORITEPAGEGOODS", paged<MarketGoods>()},
        {"GETGOODSREPLY", list<MarketGoods>()},
        {"GETSELLGOODS", list<MarketGoods>()},
        {"GETWSCATE", list<FactoryCategoryEntity>()},
        {"GOODSINFOBYCOLUMN", one<MarketGoods>()},
        {"GOODSSELLBYMEMBER", one<SellLastEntity>()},
        {"INCOMECASHOUTBYMONTH", paged<CashoutListModel>()},
        {"INCOMETRANSACTIONBARS", list<IDAndName>()},
        {"INCOMETRANSACTIONS", paged<TradeLogsEntity>()},
        {"INCOMETRANSACTIONTOTAL", one<IncomeTransactionTotalModel>()},
        {"INCOMEWALLET", one<WalletEntity>()},
        {"INFOENDORDER", one<InfoEndOrderModel>()},
        {"JOBTITLEREMAINING", list<DressJobTitleModel>()},
        {"JOBTITLESETTING", list<DressJobTitleModel>()},
        {"MBSHOPPRODUCTSLIST", paged<MarketGoods>()},
        {"MINECATESKINS", list<DressMineOwnModel>()},
        {"MINEFOLLOWOCBOARDTOPS", list<RewardBoardTopModel>()},
        {"MINEKITS", one<DressMineKitModel>()},
        {"MINEOCBOARDTOPS", list<RewardBoardTopModel>()},
        {"MINEPLANBUYED", paged<MineManuscriptModel>()},
        {"MINEPLANPRINTED", paged<MineManuscriptModel>()},
        {"MINEPLANS", paged<MinePlanModel>()},
        {"MINESIDEBARS", list<DressFrameModel>()},
        {"MINESKIN", one<MineSkinModel>()},
        {"MINESTICKERS", list<MineStickerModel>()},
        {"MINETRANS", paged<MineTransModel>()},
        {"MINETRANTOTAL", one<IncomeTransactionTotalModel>()},
        {"PAGECONTRACTS", paged<MemberContractModel>()},
        {"PAGEDEPOSITS", paged<VipPageDepositsEntity>()},
        {"PAGEGETMETIPPING", paged<PageGetMeTippingModel>()},
        {"PAGEMANAGETIPPING", paged<PageManageTippingModel>()},
        {"PAGEMINECARDS", paged<PageMineCardsEntity>()},
        {"PAGEMINEGETCARDS", paged<PageMineGetCardsEntity>()},
        {"PAGEMINESHARECARDS", paged<PageMineShareCardsEntity>()},
        {"PAGEMINESUBSCRIBE", paged<PageSentTaTippingModel>()},
        {"PAGEMINEUSEDCARDS", paged<PageMineUsedCardsEntity>()},
        {"PAGEREWARDLOGS", paged<RewardRecordModel>()},
        {"PAGETATIPPING", paged<InfoTippingModifyModel>()},
        {"PLANBARS", one<PlanBarsModel>()},
        {"PLANCATES", one<PlanCateModel>()},
        {"PLANORDERDETAIL", one<PlanOrderDetailModel>()},
        {"PLANREVIEWS", list<PlanReviewModel>()},
        {"PLANSQUARE", paged<PlanPlazaModel>()},
        {"REWARDBOARDTOPS", list<RewardBoardTopsModel>()},
        {"REWARDPANEL", one<RewardPanelModel>()},
        {"SEARCHCROWDS", paged<CrowdsOrderModel>()},
        {"SKINCARTS", one<DressSkinCartsModel>()},
        {"SKININDEX", one<DressHomeModel>()},
        {"SKINRECOM", list<DressProductModel>()},
        {"SKINSEARCH", paged<DressProductModel>()},
        {"SPONSORSHIPUNLOCK", list<SponsorshipUnlockModel>()},
        {"UNIFIEDORDERALIPAY", one<WxpayEntity>()},
        {"UNIFIEDORDERAPP", one<WxpayEntity>()},
        {"VIPGOODS", one<VipGoodsModel>()},
        {"VIPINDEX", one<DressVipMallModel>()},
        {"WATERMARK", one<WatermarkModel>()},
        {"WKSHOME", one<FactoryHomeDataEntity>()},
    };
    // A single service answers the whole table and the requests after it. It is declared before
    // the log capture, so it is destroyed after it.
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    kavri::testing::LogCapture log;
    for (const auto& [name, reader] : answers) {
        // The name stays a plain character pointer in the table, so that a failure message can
        // stream it directly, and becomes a QString only for the request.
        const qsizetype made = convertAnswer(command(service, QString::fromLatin1(name)), reader);
        // An empty list or page fails here, because it would convert without a message and prove
        // nothing about the model. The number of rows is left open, so seeding more of them does
        // not break the test. EXPECT lets the loop go on, and the streamed name tells which
        // command failed.
        EXPECT_GT(made, 0) << name;
    }
    // A topic's goods applications are asked for by the topic.
    EXPECT_GT(convertAnswer(command(service, QStringLiteral("TIPICAPPLYGOODS"), {{"tid", "302"}}),
                            paged<MarketGoods>()),
              0);
    // An item's detail, a collection's detail and a frame's series are asked for by their ids.
    EXPECT_EQ(convertAnswer(command(service, QStringLiteral("SKINDETAIL"), {{"sid", "1101"}}),
                            one<DressSkinDetailModel>()),
              1);
    // A single detail object is expected, hence exactly 1, while the sidebar request below returns
    // a list and only has to be non-empty.
    EXPECT_EQ(convertAnswer(command(service, QStringLiteral("KITDETAIL"), {{"kid", "1901"}}),
                            one<DressCollectionDetailModel>()),
              1);
    EXPECT_GT(convertAnswer(command(service, QStringLiteral("MINEKITSIDEBARS"), {{"pid", "1600"}}),
                            list<FrameModelItem>()),
              0);
    // A transfer is asked for by the withdrawal it pays.
    EXPECT_GT(convertAnswer(command(service, QStringLiteral("DOWECHATWITHDRAWAL"), {{"wid", "3092"}}),
                            one<WechatWithdrawal>()),
              0);
    // Checked once, after the last conversion, so a message from an early command still fails the
    // test. The marker alone does not say which command caused it, so the captured lines are
    // printed with the failure.
    EXPECT_FALSE(log.contains(QStringLiteral("asT<"))) << log.lines().join(u'\n').toStdString();
}

// The gift command takes two parameters, the gift's gid and the receiver's ocid, so it fits
// neither the table without parameters above nor the one below, which holds a single parameter per
// row.
TEST(CommerceSeed, AGiftGivenToACharacterConverts) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    kavri::testing::LogCapture log;
    EXPECT_EQ(convertAnswer(command(service, QStringLiteral("DOREWARD"), {{"gid", "3"}, {"ocid", "700"}}),
                            one<RewardModel>()),
              1);
    EXPECT_FALSE(log.contains(QStringLiteral("asT<"))) << log.lines().join(u'\n').toStdString();
}

// Asks for the same commands again and again with different ids, since one sample per command
// would leave the fields that vary with the state unconverted.
TEST(CommerceSeed, EveryStateOfOrdersCampaignsAndPlansConverts) {
    // One request with exactly one parameter. The value is text even where it looks like a number,
    // so ids such as "5201" and "KV20241201001" share one field and go out as strings.
    struct Variant {
        const char* command;
        const char* param;
        const char* value;
        AnswerReader reader;
    };
    // A state is covered here only through a row with its id, so a newly seeded state needs a row
    // of its own. The seven KV order ids appear twice, once for the order and once for its refund,
    // and have to be kept in step. Campaign 34 is also read twice, through DETAILCROWDS and
    // INFOCROWDSMODIFY, both into the same model.
    const Variant variants[] = {
        {"CHOWKDETAIL", "id", "5201", one<ChowkDetailEntity>()},
        {"WKSDETAIL", "id", "7001", one<FactoryProductsDetailsEntity>()},
        {"WKSDETAIL", "id", "7040", one<FactoryProductsDetailsEntity>()},
        {"CHOWKDETAIL", "id", "6001", one<ChowkDetailEntity>()},
        {"CHOWKDETAIL", "id", "6004", one<ChowkDetailEntity>()},
        {"CHOWKDETAIL", "id", "6006", one<ChowkDetailEntity>()},
        {"CHOWKDETAIL", "id", "6015", one<ChowkDetailEntity>()},
        {"CHOWKDETAIL", "id", "6023", one<ChowkDetailEntity>()},
        {"CHOWKMODIFYINFO", "id", "5201", one<GoodsModifyEntity>()},
        {"CHOWKMODIFYINFO", "id", "5206", one<GoodsModifyEntity>()},
        {"CHOWKMODIFYINFO", "id", "5207", one<GoodsModifyEntity>()},
        {"CHOWKMODIFYINFO", "id", "5210", one<GoodsModifyEntity>()},
        {"CHOWKMODIFYINFO", "id", "5211", one<GoodsModifyEntity>()},
        {"DETAILCROWDS", "cid", "31", one<DetailCrowdsModel>()},
        {"DETAILCROWDS", "cid", "32", one<DetailCrowdsModel>()},
        {"DETAILCROWDS", "cid", "33", one<DetailCrowdsModel>()},
        {"DETAILCROWDS", "cid", "34", one<DetailCrowdsModel>()},
        {"DETAILCROWDS", "cid", "35", one<DetailCrowdsModel>()},
        {"DETAILCROWDSORDERS", "oid", "CF202612010001", one<DetailCrowdOrderModel>()},
        {"DETAILCROWDSORDERS", "oid", "CF202612010005", one<DetailCrowdOrderModel>()},
        {"DETAILCROWDSORDERS", "oid", "CF202612010007", one<DetailCrowdOrderModel>()},
        {"GOODSORDERINFO", "oid", "KV20241201001", one<OrderInfoEntity>()},
        {"GOODSORDERINFO", "oid", "KV20241201002", one<OrderInfoEntity>()},
        {"GOODSORDERINFO", "oid", "KV20241201003", one<OrderInfoEntity>()},
        {"GOODSORDERINFO", "oid", "KV20241201004", one<OrderInfoEntity>()},
        {"GOODSORDERINFO", "oid", "KV20241201005", one<OrderInfoEntity>()},
        {"GOODSORDERINFO", "oid", "KV20241201006", one<OrderInfoEntity>()},
        {"GOODSORDERINFO", "oid", "KV20241201007", one<OrderInfoEntity>()},
        {"INFOCROWDSMODIFY", "cid", "34", one<DetailCrowdsModel>()},
        {"INFOCROWDSMODIFY", "cid", "36", one<DetailCrowdsModel>()},
        {"INFOCROWDSMODIFY", "cid", "42", one<DetailCrowdsModel>()},
        {"INFOCROWDSMODIFY", "cid", "43", one<DetailCrowdsModel>()},
        {"INFOCROWDSMODIFY", "cid", "45", one<DetailCrowdsModel>()},
        {"INFOTIPPINGMODIFY", "tid", "51", one<InfoTippingModifyModel>()},
        {"INFOTIPPINGMODIFY", "tid", "52", one<InfoTippingModifyModel>()},
        {"INFOTIPPINGMODIFY", "tid", "53", one<InfoTippingModifyModel>()},
        {"ORDERREDDOT", "groupId", "buyer", one<OrderReddotEntity>()},
        {"ORDERREDDOT", "groupId", "seller", one<OrderReddotEntity>()},
        {"CHOOSEPLAN", "id", "9101", one<ChoosePlanModel>()},
        {"MINEPLANENLIST", "id", "43", paged<PlanListModel>()},
        {"PLANDETAIL", "id", "41", one<PlanDetailModel>()},
        {"PLANDETAIL", "id", "42", one<PlanDetailModel>()},
        {"PLANDETAIL", "id", "43", one<PlanDetailModel>()},
        {"PLANDETAIL", "id", "44", one<PlanDetailModel>()},
        {"PLANDETAIL", "id", "45", one<PlanDetailModel>()},
        {"PLANDETAIL", "id", "46", one<PlanDetailModel>()},
        {"REFUNDINFO", "oid", "KV20241201001", one<RefundInfoEntity>()},
        {"REFUNDINFO", "oid", "KV20241201002", one<RefundInfoEntity>()},
        {"REFUNDINFO", "oid", "KV20241201003", one<RefundInfoEntity>()},
        {"REFUNDINFO", "oid", "KV20241201004", one<RefundInfoEntity>()},
        {"REFUNDINFO", "oid", "KV20241201005", one<RefundInfoEntity>()},
        {"REFUNDINFO", "oid", "KV20241201006", one<RefundInfoEntity>()},
        {"REFUNDINFO", "oid", "KV20241201007", one<RefundInfoEntity>()},
    };
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    kavri::testing::LogCapture log;
    for (const Variant& v : variants) {
        // Builds a map with a single entry from the row, for example "cid" with "31" for the first
        // campaign.
        const QVariantMap params{{QString::fromLatin1(v.param), QString::fromLatin1(v.value)}};
        // The count must be exactly 1 for each row. That also binds MINEPLANENLIST, the one paged
        // reader in this table: plan 43 must answer with exactly one row, and seeding a second
        // would fail here. The command and value are streamed because the command alone repeats
        // across rows.
        EXPECT_EQ(convertAnswer(command(service, QString::fromLatin1(v.command), params), v.reader), 1)
            << v.command << " " << v.value;
    }
    // Covers the variants above; the page request below comes after this check and is judged by
    // its row count alone.
    EXPECT_FALSE(log.contains(QStringLiteral("asT<"))) << log.lines().join(u'\n').toStdString();

    // Later pages of a seeded list are empty, so a list ends.
    const auto second =
        JsonDoc(command(service, QStringLiteral("FAVORITEPAGEGOODS"), {{"page", 2}}).toStdString());
    // The reader is called directly on the "Data" member, without convertAnswer, and returns the
    // number of rows. The same command without a page must give more than 0 rows in the table
    // test, so the two tests together fix that the list has a first page and stops before the
    // second.
    EXPECT_EQ(paged<MarketGoods>()(member(second.root(), "Data")), 0);
}

namespace {

// An answer's "Data" as a map, as the gateway sent it.
QVariantMap seedAnswerData(const QByteArray& body) {
    // The parse result is optional: a body that is not valid JSON gives no value and must not be
    // dereferenced.
    const std::optional<QVariant> parsed = json::parse(body);
    // A failed parse, a missing "Data" and a "Data" that is not an object all end as an empty map,
    // because QVariant turns what it cannot convert into an empty one. Callers therefore check a
    // field or isEmpty() before they rely on the content.
    return parsed ? parsed->toMap().value(QStringLiteral("Data")).toMap() : QVariantMap();
}

// Brings a field to text, so that two answers can be compared even if one sends a number and the
// other a string. A missing key gives an empty string.
QString seedText(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QString::fromLatin1(key));
    // Only a Double gets two fixed decimals: 12.5 becomes "12.50" and equals a price sent as the
    // text "12.50". Integers and strings keep their own form, so 7 stays "7" and the text "12.5"
    // is not padded.
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

// White's contrast with a colour given as six hexadecimal digits (WCAG's ratio).
double contrastWithWhite(QString hex) {
    // The colour may come with or without its leading sign. It is stripped here and put back once
    // below, so "00CAE5" and "#00CAE5" give the same colour. The parameter is a copy, so the
    // caller's string is untouched.
    hex.remove(QLatin1Char('#'));
    const QColor c(QStringLiteral("#") + hex);
    // Turns a gamma-encoded component from 0 to 1 into linear light. Dark values take the straight
    // segment and the others the power curve: 10 of 255 is 0.0392 and is divided by 12.92, while
    // 11 of 255 is 0.0431 and goes through pow.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so the luminance runs from 0 for black to 1 for white.
    const double l = 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    // White's luminance is 1, which makes the numerator 1 + 0.05. The result runs from 1 for white
    // on white to 21 for white on black, and a higher value means more readable text. For 00CAE5
    // the luminance is about 0.479 and the ratio about 1.98.
    return 1.05 / (l + 0.05);
}

} // namespace

// The shared-goods post opens the goods its card names: the same name, stock and price, and a
// goods that is not sold out while the card counts pieces left.
TEST(CommerceSeed, ASharedGoodsPostOpensTheGoodsItsCardShows) {
    // No log capture here: this test compares raw fields of two answers and does not convert them
    // into models.
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    const QVariantMap post =
        seedAnswerData(command(service, QStringLiteral("GETCOMMUNITYINFO"), {{"ProId", "20536"}}));
    // Stops the test unless the post is of the shared-goods kind, since its AttrId is used as a
    // goods id next. It also catches a failed request, whose empty map gives an empty GroupId.
    ASSERT_EQ(seedText(post, "GroupId"), "mbshop");
    const QVariantMap goods =
        seedAnswerData(command(service, QStringLiteral("CHOWKDETAIL"), {{"id", seedText(post, "AttrId")}}));
    // An AttrId that leads to no goods gives an empty map. Stopping here reports the id itself
    // instead of a row of field mismatches.
    ASSERT_FALSE(goods.isEmpty()) << seedText(post, "AttrId").toStdString();
    EXPECT_EQ(seedText(goods, "Title"), seedText(post, "Name_cn"));
    EXPECT_EQ(seedText(goods, "overNum"), post.value("Stock").toString());
    // The equality above would also hold with both counts at 0, so a sold-out goods has to be
    // ruled out separately.
    EXPECT_NE(seedText(goods, "overNum"), "0");
    // Both prices go through seedText, so a number on one side can match two-decimal text on the
    // other.
    EXPECT_EQ(seedText(goods, "Price"), seedText(post, "Price_0"));
}

// A physical goods' tag is white text on the tag's background: 星野工作室's goods give it one that
// white reads on at least as well as on the marketplace's own physical tag (#00CAE5), in the
// shop's list and in its detail.
TEST(CommerceSeed, TheShopsPhysicalTagsAreReadableWhiteOnTheirBackground) {
    // Gathers goods from the detail and from the list into one sequence, so that a single loop
    // applies the same rule to both places where the tag is shown.
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    // The braces make a list with one element, the whole detail map. The rows of the first
    // ALLGOODS page, found under "list" in its "Data", are then appended one by one, so each
    // element is one goods.
    QVariantList shown{seedAnswerData(command(service, QStringLiteral("CHOWKDETAIL"), {{"id", "5201"}}))};
    shown +=
        seedAnswerData(command(service, QStringLiteral("ALLGOODS"), {{"page", 1}})).value("list").toList();
    int physical = 0;
    for (const QVariant& v : shown) {
        const QVariantMap g = v.toMap();
        // Skips goods of other shops, goods whose Catetype reads "1", and goods without a tag
        // text, which have no background to judge.
        if (seedText(g, "mbr_FirstName") != QStringLiteral("星野工作室") || seedText(g, "Catetype") == "1" ||
            seedText(g, "Tags").isEmpty())
            continue;
        ++physical;
        // The bar is relative: the marketplace's own tag colour goes through the same function,
        // which gives about 1.98, and an equal contrast passes. The id and colour are printed
        // because the loop continues after a failure.
        EXPECT_GE(contrastWithWhite(seedText(g, "TagsBgColor")), contrastWithWhite(QStringLiteral("00CAE5")))
            << seedText(g, "id").toStdString() << " " << seedText(g, "TagsBgColor").toStdString();
    }
    // Without this the test would pass when the filter lets nothing through, for example after the
    // shop's name changes in the seed.
    EXPECT_GT(physical, 0);
}
