// Marketplace, wallet and dress-up records: reading edge cases and the getters that decide
// states and amounts.
#include "core/json_doc.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/models/apply_collaborator_plane_model.h"
#include "kavri_app/models/chowk_checkout_info_entity.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/crowds_order_model.h"
#include "kavri_app/models/detail_crowd_order_model.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/models/dress_skin_carts_model.h"
#include "kavri_app/models/factory_book_entity.h"
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/models/goods_modify_entity.h"
#include "kavri_app/models/goods_setting_entity.h"
#include "kavri_app/models/info_apply.h"
#include "kavri_app/models/kit.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/models/mine_skin_model.h"
#include "kavri_app/models/order_entity.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/models/plan_plaza_model.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/models/tier_model.h"
#include "kavri_app/models/total_crowds_orders_model.h"
#include "kavri_app/models/vip_goods_model.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/platform/clock.h"
#include "support/log_capture.h"

#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>
#include <time.h>

using namespace kavri;
using kavri::testing::JsonDoc;
using kavri::testing::readValue;

namespace {

// Records that only ever come nested are not in the registry; read them directly.
template <class T> std::optional<T> readNested(std::string_view text) {
    // The document is built outside the try, so only a failure of fromJson itself becomes an empty
    // result. It also stays alive for as long as fromJson reads from its root.
    const JsonDoc doc(text);
    try {
        return T::fromJson(doc.root());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Runs a test in a fixed time zone and with a clock that stands still.
class CommerceTime : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset variable and an empty one both come back as an empty array; TearDown treats the
        // two alike and unsets TZ.
        _oldTz = qgetenv("TZ");
        // The container takes ownership of the clock, and _clock only points at it so that a test
        // can move the time. The cast is valid because the object handed over is a ManualClock.
        _clock = static_cast<ManualClock*>(di().put<Clock>(std::make_unique<ManualClock>(0)));
    }
    void TearDown() override {
        // After this the clock belongs to nobody, so _clock must not be used any more.
        di().remove<Clock>();
        if (_oldTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", _oldTz);
        // The C library reads TZ again only when told to; without this call the next test could
        // still run in this test's zone.
        tzset();
    }
    // Sets the zone for the whole process, which is why the fixture puts the old one back
    // afterwards.
    void zone(const char* tz) {
        qputenv("TZ", tz);
        tzset();
    }
    // The clock counts in milliseconds, while the records hold their times as text in seconds.
    void setNow(const QDateTime& t) { _clock->set(t.toMSecsSinceEpoch()); }
    static QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
    }

    ManualClock* _clock = nullptr;
    QByteArray _oldTz;
};

} // namespace

TEST(GoodsRecords, ListsAndTextsReadAsTheirFormsSay) {
    const auto bare = readValue<ChowkDetailEntity>(R"({"id":5201,"Specs":[]})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->id, QStringLiteral("5201"));
    EXPECT_EQ(bare->Specs->size(), 0);       // an empty array is an empty list
    EXPECT_FALSE(bare->Skus);                // an absent one is no list
    EXPECT_EQ(bare->PicPath, QStringList()); // absent text lists read empty
    EXPECT_FALSE(bare->IsMAd);
    EXPECT_FALSE(bare->Title);
    // A number is taken as text for id above, but for IsMAd it refuses the whole record.
    EXPECT_FALSE(readValue<ChowkDetailEntity>(R"({"IsMAd":1})"));

    const auto checkout = readValue<ChowkCheckoutInfoEntity>(
        R"({"Skus":[{"id":"1","StockNum":"0"},{"id":"2","StockNum":"-1"},{"id":"3","StockNum":"5"}]})");
    ASSERT_TRUE(checkout);
    // Absent fields do not all read alike: FeeType becomes the text "null", while Title has no
    // value.
    EXPECT_EQ(checkout->FeeType, QStringLiteral("null"));
    EXPECT_FALSE(checkout->Title);
    // Stock 0 is passed over and -1 counts as available, so the second SKU is chosen before the
    // third, which has 5.
    EXPECT_EQ(checkout->firstAvailableSku()->id, QStringLiteral("2"));

    // An empty text for Tags gives no list, not an empty one.
    const auto goods = readValue<MarketGoods>(R"({"Tags":""})");
    ASSERT_TRUE(goods);
    EXPECT_FALSE(goods->Tags);
    EXPECT_EQ(goods->TagsColor, QStringLiteral("null"));

    const char* modify =
        R"({"PicPath":[],"ThumbPath":[],"Files":[],"ThumbFiles":[],"CertiPath":[],"ThumbCertiPaths":[]})";
    EXPECT_TRUE(readValue<GoodsModifyEntity>(modify));
    // Capturing starts after the good read, so the line found below can only come from the refused
    // one. The refused text differs from the accepted one by its missing ThumbFiles.
    kavri::testing::LogCapture log;
    EXPECT_FALSE(readValue<GoodsModifyEntity>(
        R"({"PicPath":[],"ThumbPath":[],"Files":[],"CertiPath":[],"ThumbCertiPaths":[]})"));
    EXPECT_TRUE(log.contains("--JsonConvert--asT<GoodsModifyEntity>"));
}

TEST(GoodsRecords, SoldCountTextAndPayAmount) {
    // Counts up to 999 are shown as they are, and 1000 already becomes 999+. The text "999+" is
    // accepted as sent, other text that is no number gives an empty line, and 0 has a wording of
    // its own.
    const std::pair<const char*, const char*> sold[] = {
        {R"({"SellNum":"0"})", "正在热卖"},
        {R"({"SellNum":15})", "已售15"},
        {R"({"SellNum":"999"})", "已售999"},
        {R"({"SellNum":"1000"})", "已售999+"},
        {R"({"SellNum":"999+"})", "已售999+"},
        {R"({"SellNum":"很多"})", ""},
        {"{}", ""},
    };
    for (const auto& [json, expected] : sold)
        EXPECT_EQ(readValue<MarketGoods>(json)->sellNum(), QString::fromUtf8(expected)) << json;
    // A record built in code shows the same line as a count of 0, whereas one read from an empty
    // object shows nothing.
    EXPECT_EQ(MarketGoods().sellNum(), QStringLiteral("正在热卖"));

    // The amount is price plus shipping, 10.5 + 5 = 15.50, and a missing shipping price adds
    // nothing. A missing price, in contrast, leaves no amount at all.
    EXPECT_EQ(readValue<MarketGoods>(R"({"Price":"10.5","ShipPrice":5})")->payAmount()->text(), "15.50");
    EXPECT_EQ(readValue<MarketGoods>(R"({"Price":"10.5"})")->payAmount()->text(), "10.50");
    EXPECT_EQ(readValue<MarketGoods>(R"({"Price":"0.1","ShipPrice":"0.2"})")->payAmount()->text(), "0.30");
    EXPECT_FALSE(readValue<MarketGoods>(R"({"ShipPrice":"5"})")->payAmount()); // "null" is no price
}

TEST_F(CommerceTime, ReviewDeadlineIsOneDayAfterTheLastChange) {
    zone("Asia/Shanghai");
    const auto goods = readValue<MarketGoods>(R"({"ModifyTime":"1700000000"})");
    // Time 0 plus one day is 1970-01-02 00:00 in UTC, which is 08:00 in this zone. Text that is no
    // number counts as 0.
    EXPECT_EQ(readValue<MarketGoods>(R"({"ModifyTime":"0"})")->modifyTimeTitle(), "1970-01-02 08:00:00");
    EXPECT_EQ(readValue<MarketGoods>(R"({"ModifyTime":"abc"})")->modifyTimeTitle(), "1970-01-02 08:00:00");
    // One day is 86400 seconds, and the factor 1000 turns the sum into the clock's milliseconds.
    // The LL keeps the product in 64 bits.
    _clock->set((1700000000LL + 86400) * 1000);
    EXPECT_FALSE(goods->isEnd()); // at the deadline
    // One second further is past the deadline; the moment itself still belongs to the time
    // allowed.
    _clock->advance(1000);
    EXPECT_TRUE(goods->isEnd());
}

TEST(OrderRecords, StagesFollowTheLifecycleThenPaymentThenShipping) {
    struct Case {
        const char* pay;
        const char* ship;
        const char* lock;
        OrderStage stage;
    };
    // The rows show which field wins. A cancelled order is Cancelled whether it was paid or not,
    // an unpaid one waits for payment whatever its shipping state, and only then does shipping
    // decide. A shipping state that is not known, such as "received", ends in Other.
    const Case cases[] = {
        {"NOTPAY", "wait-ship", "notyet", OrderStage::WaitPay},
        {"SUCCESS", "wait-ship", "traning", OrderStage::WaitShip},
        {"SUCCESS", "wait-received", "traning", OrderStage::WaitReceive},
        {"SUCCESS", "done-received", "finish", OrderStage::Finished},
        {"NOTPAY", "wait-ship", "cancel", OrderStage::Cancelled},
        {"SUCCESS", "wait-received", "cancel", OrderStage::Cancelled},
        {"SUCCESS", "received", "traning", OrderStage::Other},
    };
    for (const Case& c : cases) {
        OrderEntity o;
        o.PayState = QString::fromLatin1(c.pay);
        o.ShipState = QString::fromLatin1(c.ship);
        o.LockState = QString::fromLatin1(c.lock);
        EXPECT_EQ(o.stage(), c.stage) << c.pay << " " << c.ship << " " << c.lock;
    }

    OrderEntity paid;
    paid.PayState = QStringLiteral("SUCCESS");
    paid.ShipState = QStringLiteral("wait-ship");
    paid.LockState = QStringLiteral("traning");
    paid.IsConfirm = QStringLiteral("0");
    EXPECT_TRUE(paid.canCancel());
    // Only IsConfirm changes between the two checks, so a confirmed order can no longer be
    // cancelled although it is still paid and unshipped.
    paid.IsConfirm = QStringLiteral("1");
    EXPECT_FALSE(paid.canCancel());
}

TEST(OrderRecords, OrderDetailNeedsEveryPartAndRefundDefaults) {
    // Holds every part except refund and express, so that each of those two can be left out on its
    // own below.
    const std::string parts =
        R"("order":{"Files":[],"ThumbFiles":[]},"goods":{},"postponed":{"Images":[]},"deliveries":[],)"
        R"("returnExpress":[],"restockExpress":[])";
    const std::string refund = R"("refund":{"Images":[],"ThumbPath":[],"IsOverTime":null})";
    const auto info = readValue<OrderInfoEntity>("{" + parts + "," + refund + R"(,"express":[]})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->express->size(), 0);
    // Both flags fall back to "0", the one that is absent and the one sent as null.
    EXPECT_EQ(info->refund->IsOverCancel, QStringLiteral("0"));
    EXPECT_EQ(info->refund->IsOverTime, QStringLiteral("0"));
    EXPECT_EQ(info->postponed->stateKind(), PostponeState::None);
    EXPECT_FALSE(info->postponed->State);
    // An absent DelayDay reads as the text "null", while the absent State just above has no value.
    EXPECT_EQ(info->postponed->DelayDay, QStringLiteral("null"));
    EXPECT_FALSE(readValue<OrderInfoEntity>("{" + parts + "," + refund + "}"));  // no "express"
    EXPECT_FALSE(readValue<OrderInfoEntity>("{" + parts + R"(,"express":[]})")); // no "refund"
    // This is the accepted text with a second postponed added, whose State is a number; that
    // addition is enough to refuse the record.
    EXPECT_FALSE(readValue<OrderInfoEntity>("{" + parts + "," + refund +
                                            R"(,"express":[],"postponed":{"Images":[],"State":1}})"));
}

TEST(OrderRecords, RefundStatesAndTheBuyersServiceFee) {
    EXPECT_EQ(readValue<RefundInfoEntity>(R"({"Images":[],"ThumbPath":[],"Rstate":"reship"})")->rstateKind(),
              RefundState::Reship);
    EXPECT_EQ(readValue<RefundInfoEntity>(R"({"Images":[],"ThumbPath":[]})")->rstateKind(),
              RefundState::Other);

    // The record is copied out of the result so that single fields can be changed below. UPrice
    // 19.90 times RefundCountMax 3 gives the 59.70 on which the fee is taken, and the half fen is
    // rounded up.
    auto refund = *readValue<RefundInfoEntity>(
        R"({"Images":[],"ThumbPath":[],"BType":"mbshop","FeeType":"1","UPrice":"19.90","RefundCountMax":"3","RType":"refund"})");
    EXPECT_TRUE(refund.isRefundOnly());
    EXPECT_EQ(refund.refundServiceFee()->text(), "2.99"); // 5 % of 59.70 is 2.985
    // No fee and no readable price are different results: FeeType 0 gives an amount of 0.00, while
    // a price that cannot be read gives no amount.
    refund.FeeType = QStringLiteral("0");
    EXPECT_EQ(refund.refundServiceFee()->text(), "0.00");
    refund.FeeType = QStringLiteral("1");
    refund.UPrice = QStringLiteral("null");
    EXPECT_FALSE(refund.refundServiceFee());
}

TEST_F(CommerceTime, CampaignStatesEndAndRefundDeadline) {
    zone("Asia/Shanghai");
    // States 3 and 4 share one meaning, and a number beyond the known ones is Unknown instead of
    // an error.
    const std::pair<const char*, CrowdState> states[] = {
        {"1", CrowdState::UnderReview}, {"2", CrowdState::Running}, {"3", CrowdState::NotApproved},
        {"4", CrowdState::NotApproved}, {"5", CrowdState::Failed},  {"6", CrowdState::Succeeded},
        {"7", CrowdState::Unknown},
    };
    for (const auto& [text, state] : states) {
        DetailCrowdsModel m;
        m.State = QString::fromLatin1(text);
        EXPECT_EQ(m.stateKind(), state) << text;
    }
    EXPECT_EQ(crowdStateLabel(CrowdState::NotApproved), QStringLiteral("审核未通过"));

    setNow(utc(2024, 3, 1));
    const auto absent = readValue<DetailCrowdsModel>(R"({"State":"2"})");
    EXPECT_EQ(absent->EndTime, QStringLiteral("null"));
    // The text "null" is no time and counts as 0, so the campaign ended long ago. That is also why
    // its refund date is two days before 1 January 1970.
    EXPECT_TRUE(absent->isEnded());
    EXPECT_FALSE(absent->canSupport());
    EXPECT_EQ(absent->refundEndTime(), QStringLiteral("1969年12月30日"));

    const qint64 end = utc(2024, 3, 6).toSecsSinceEpoch();
    const auto running = readValue<DetailCrowdsModel>(
        QStringLiteral(R"({"State":"2","EndTime":"%1"})").arg(end).toStdString());
    // Midnight UTC on 6 March is 08:00 the same day in this zone, and two days earlier is 4 March.
    EXPECT_EQ(running->refundEndTime(), QStringLiteral("2024年3月4日"));
    EXPECT_TRUE(running->canSupport());
    // The clock stands one minute before and then one minute after the end, so the state must come
    // from the clock and not from a value fixed when the record was read.
    setNow(utc(2024, 3, 6).addSecs(-60));
    EXPECT_FALSE(running->isEnded());
    setNow(utc(2024, 3, 6).addSecs(60));
    EXPECT_TRUE(running->isEnded());
    // Amount has to come as text; a number refuses the record.
    EXPECT_FALSE(readValue<DetailCrowdsModel>(R"({"Amount":20000})"));
}

TEST_F(CommerceTime, BackerOrderRefundsCloseTwoDaysBeforeTheEnd) {
    // With the clock at 1 March, an end on 4 March closes refunds on 2 March, which is still
    // ahead. An end on 2 March closed them on 29 February.
    setNow(utc(2024, 3, 1));
    const auto withEnd = [](const QDateTime& end, const char* afState) {
        return QStringLiteral(R"({"crowd":{"EndTime":"%1"},"order":{"AfState":"%2"}})")
            .arg(end.toSecsSinceEpoch())
            .arg(QString::fromLatin1(afState))
            .toStdString();
    };
    EXPECT_TRUE(readValue<DetailCrowdOrderModel>(withEnd(utc(2024, 3, 4), "non"))->canApplyRefund());
    EXPECT_FALSE(readValue<DetailCrowdOrderModel>(withEnd(utc(2024, 3, 2), "non"))->canApplyRefund());
    // The date alone would allow this refund; an after-sales state other than "non" blocks it.
    EXPECT_FALSE(readValue<DetailCrowdOrderModel>(withEnd(utc(2024, 3, 4), "treating"))->canApplyRefund());
    // A campaign without an end time is never early enough for a refund.
    EXPECT_FALSE(readNested<CrowdBase>("{}")->isBeforeTwoDaysAgo());

    const auto onlyOrder = readValue<DetailCrowdOrderModel>(R"({"order":{"ShipState":"done-received"}})");
    ASSERT_TRUE(onlyOrder);
    EXPECT_FALSE(onlyOrder->crowd);
    EXPECT_FALSE(onlyOrder->reviews);
    EXPECT_EQ(onlyOrder->order->shipStateKind(), CrowdShipState::Received);
    // Files and FilePath are both absent here, yet the first reads as an empty list and the second
    // as no value.
    EXPECT_EQ(onlyOrder->order->Files, QStringList());
    EXPECT_FALSE(onlyOrder->order->FilePath);
    // Without its campaign the order has no end to count back from, so no refund is offered.
    EXPECT_FALSE(onlyOrder->canApplyRefund());
    EXPECT_FALSE(readValue<DetailCrowdOrderModel>(R"({"order":{"TotalPay":128}})"));
    EXPECT_FALSE(readValue<TotalCrowdsOrdersModel>(R"({"TotalWaitShip":3})"));
    EXPECT_EQ(readValue<TotalCrowdsOrdersModel>(R"({"TotalWaitShip":"3"})")->TotalWaitShip,
              QStringLiteral("3"));
}

TEST(CampaignRecords, CoverAddressesAndTierForm) {
    const QString host = AppSettings::imageHost();
    const auto list = readValue<CrowdsOrderModel>(R"({"covers":[{"ThumbPath":"crowd/1.jpg"}]})");
    EXPECT_EQ(list->coverUrl(), host + "crowd/1.jpg");
    // An empty path gives an empty address, not the bare host, which would name no picture.
    EXPECT_EQ(readValue<CrowdsOrderModel>(R"({"covers":[{"ThumbPath":""}]})")->coverUrl(), QString());
    EXPECT_EQ(readValue<CrowdsOrderModel>("{}")->coverUrl(), QString());
    CrowdOrderCover full;
    // A path that already begins with the host is left as it is, so the host is never put in front
    // twice.
    full.ThumbPath = host + "crowd/2.jpg";
    EXPECT_EQ(full.thumbUrl(), host + "crowd/2.jpg");

    TierModel fresh;
    // A new tier is written with stock "-1" and a null shipping time, its other texts empty.
    // Comparing the bytes fixes the order of the keys as well.
    EXPECT_EQ(
        json::write(fresh.toJson()),
        QByteArray(R"({"id":"","tierDescription":"","tierPrice":"","tierShipTime":null,"tierShipType":"",)"
                   R"("tierStockNum":"-1","tierThumbs":[],"tierTitle":""})"));
}

TEST(PlanRecords, StatesRolesAndBudgetText) {
    const auto plan = readValue<PlanDetailModel>(
        R"({"MemberId":"100","GroupId":"Targeted","HasApplyEnlist":"1","State":"PENDING","ColseState":"2","Nodes":[],"ApplyNum":3})");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->stateKind(), PlanState::Pending);
    EXPECT_EQ(plan->closeStateKind(), PlanCloseState::Closed);
    // ApplyNum was sent as the number 3 and is kept as text.
    EXPECT_EQ(plan->ApplyNum, QStringLiteral("3"));
    EXPECT_EQ(plan->Nodes->size(), 0);
    EXPECT_FALSE(plan->OClist);
    // The publisher is recognised first, by MemberId, although this plan is targeted and
    // HasApplyEnlist is 1.
    EXPECT_EQ(plan->roleOf(QStringLiteral("100")), PlanRole::Publisher);
    EXPECT_EQ(plan->roleOf(QStringLiteral("200")), PlanRole::InvitedCreator);
    // A visitor without an id is treated like any member who is not the publisher.
    EXPECT_EQ(plan->roleOf(std::nullopt), PlanRole::InvitedCreator);
    PlanDetailModel open = *plan;
    // Outside a targeted plan HasApplyEnlist decides: 1 makes the member an applicant, 0 only a
    // viewer.
    open.GroupId = QStringLiteral("Normal");
    EXPECT_EQ(open.roleOf(QStringLiteral("200")), PlanRole::Applicant);
    open.HasApplyEnlist = QStringLiteral("0");
    EXPECT_EQ(open.roleOf(QStringLiteral("200")), PlanRole::Viewer);
    // A number for Pre in a single node refuses the whole plan.
    EXPECT_FALSE(readValue<PlanDetailModel>(R"({"Nodes":[{"Pre":25}]})"));

    // The two bounds become one figure only when their texts are the same: 200 and 200 give ¥200,
    // but 200 and 200.00 are shown as a range. Zero is a valid lower bound.
    const std::pair<const char*, const char*> budgets[] = {
        {R"({"AmountMin":"100","AmountMax":"500"})", "¥100-500"},
        {R"({"AmountMin":"200","AmountMax":"200"})", "¥200"},
        {R"({"AmountMin":"200","AmountMax":"200.00"})", "¥200-200.00"},
        {R"({"AmountMin":"0","AmountMax":"500"})", "¥0-500"},
        // A bound that is missing or no amount shows no budget, never "¥0", "¥abc" or "¥-1".
        {"{}", ""},
        {R"({"AmountMax":"500"})", ""},
        {R"({"AmountMin":null,"AmountMax":null})", ""},
        {R"({"AmountMin":"","AmountMax":""})", ""},
        {R"({"AmountMin":"abc","AmountMax":"500"})", ""},
        {R"({"AmountMin":"-1","AmountMax":"-1"})", ""},
        {R"({"AmountMin":"100","AmountMax":"1e400"})", ""},
    };
    for (const auto& [json, text] : budgets)
        EXPECT_EQ(readValue<PlanPlazaModel>(json)->shownPrice(u"¥"), QString::fromUtf8(text)) << json;
    EXPECT_EQ(PlanPlazaModel().shownPrice(u"¥"), "");
}

TEST_F(CommerceTime, ChangeApplicationsCountDownInLocalDays) {
    // A missing time and one that cannot be read both count as 0, so the result is always a plain
    // number.
    EXPECT_EQ(readNested<InfoApply>(R"({"CountdownTime":"86400"})")->endTime(), 86400);
    EXPECT_EQ(readNested<InfoApply>("{}")->endTime(), 0);
    EXPECT_EQ(readNested<InfoApply>(R"({"CountdownTime":"abc"})")->endTime(), 0);
    const auto apply =
        readNested<InfoApply>(R"({"CountdownTime":"1700000000","State":"expired","MemberId":"0123"})");
    EXPECT_EQ(apply->stateKind(), ApplyState::Expired);
    EXPECT_FALSE(apply->isMe()); // nobody is signed in
    zone("Asia/Shanghai");
    // 1700000000 is 14 November 2023, 22:13 in UTC. Eight hours ahead it is already the 15th, and
    // in New York it is still the 14th. For the same reason time 0 falls on 31 December 1969
    // there.
    EXPECT_EQ(apply->endTimeText(), "2023-11-15");
    EXPECT_EQ(readNested<InfoApply>("{}")->endTimeText(), "1970-01-01");
    zone("America/New_York");
    EXPECT_EQ(apply->endTimeText(), "2023-11-14");
    EXPECT_EQ(readNested<InfoApply>("{}")->endTimeText(), "1969-12-31");

    const auto talk =
        readValue<ApplyCollaboratorPlaneModel>(R"({"talkApplys":[{"State":"2"},{"State":"3"},{}]})");
    EXPECT_EQ(talk->talkApplys->at(0).stateKind(), TalkApplyState::Accepted);
    EXPECT_EQ(talk->talkApplys->at(1).stateKind(), TalkApplyState::NotAccepted);
    // An entry without a State is treated like a refusal, not like one still waiting.
    EXPECT_EQ(talk->talkApplys->at(2).stateKind(), TalkApplyState::NotAccepted);
}

TEST_F(CommerceTime, MembershipLines) {
    setNow(utc(2024, 3, 10, 12));
    const qint64 now = utc(2024, 3, 10, 12).toSecsSinceEpoch();
    // Builds a member with the given state and start time; the result is dereferenced unchecked,
    // so the text has to stay readable.
    const auto member = [&](const char* state, qint64 start) {
        return *readValue<VipGoodsModel>(
            QStringLiteral(
                R"({"depositAd":"","memberInfo":{"VIPState":"%1","VIPStartTime":"%2","VIPEndTimeTitle":"2025-01-01"}})")
                .arg(QString::fromLatin1(state))
                .arg(start)
                .toStdString());
    };
    const VipGoodsModel active = member("1", now - 50 * 3600);
    // An empty text in place of the ad reads as no ad, while any real text there, as at the end of
    // this test, refuses the record.
    EXPECT_FALSE(active.depositAd);
    EXPECT_FALSE(active.vipGoods);
    EXPECT_EQ(active.memberInfo->wx_contractid, QString());
    EXPECT_EQ(active.memberInfo->vipDes01(), QStringLiteral("会员有效期至 2025-01-01"));
    // A day that has begun counts in full: 50 hours are two days and two hours, shown as 3.
    EXPECT_EQ(active.memberInfo->vipDes02(), QStringLiteral("已享用VIP权益3天"));
    EXPECT_EQ(member("1", now - 5 * 3600).memberInfo->vipStartDay(), "1");
    // A start 50 hours ahead also gives 3, so the distance counts and not its direction.
    EXPECT_EQ(member("1", now + 50 * 3600).memberInfo->vipStartDay(), "3");
    EXPECT_EQ(member("2", now).memberInfo->vipDes01(), QStringLiteral("会员权益已失效"));
    EXPECT_EQ(member("3", now).memberInfo->vipDes01(), QStringLiteral("暂无会员权益"));
    // The second line changes with the state too: without a membership it invites the reader to
    // start one instead of counting days.
    EXPECT_EQ(member("3", now).memberInfo->vipDes02(), QStringLiteral("开启享用VIP权益"));
    // A contract id sent as the number 0 is kept as "0", which differs from the empty text of an
    // absent one.
    EXPECT_EQ(readValue<VipGoodsModel>(R"({"memberInfo":{"wx_contractid":0}})")->memberInfo->wx_contractid,
              "0");
    EXPECT_FALSE(readValue<VipGoodsModel>(R"({"depositAd":"x"})"));
}

TEST(WalletRecords, FeeCreditAndWithdrawalFee) {
    EXPECT_EQ(readValue<WalletEntity>(R"({"WFeeDeductible":"3.5"})")->feeDeductible().text(), "3.50");
    // A credit that is empty, unreadable or absent is a zero amount, so callers have no missing
    // value to handle.
    for (const char* json : {R"({"WFeeDeductible":""})", R"({"WFeeDeductible":"abc"})", "{}"})
        EXPECT_TRUE(readValue<WalletEntity>(json)->feeDeductible().isZero()) << json;
    const auto wallet = readValue<WalletEntity>(R"({"titleFeePre":"0.006","Amount":12.5})");
    EXPECT_EQ(wallet->Amount, QStringLiteral("12.5"));
    // The rate is a fraction, not a percentage: 300 × 0.006 = 1.80.
    EXPECT_EQ(wallet->withdrawalFee(*Money::parse(u"300"))->text(), "1.80");
}

TEST(FactoryRecords, PriceLadderGroupsBySpecInFirstAppearanceOrder) {
    // The entry for B stands between two entries of A, so grouping must go by name and not by
    // neighbouring entries.
    const auto product = readValue<FactoryProductsDetailsEntity>(
        R"({"specprice":[{"SpecName":"A","SpecNum":"1~49","SpecPrice":"2.5"},{"SpecName":"A","SpecNum":"50~99","SpecPrice":"2"},)"
        R"({"SpecName":"B","SpecNum":"≥100","SpecPrice":"1.5"},{"SpecName":"A","SpecNum":"100","SpecPrice":"1.8"}]})");
    ASSERT_TRUE(product);
    ASSERT_EQ(product->productsSpecs.size(), 2);
    const ProductsSpecs& a = product->productsSpecs[0];
    EXPECT_EQ(a.specName, "A");
    ASSERT_EQ(a.steps.size(), 3);
    // The count of a step is the upper end of its range, 49 for "1~49", and the single number
    // where there is only one, as in "100" or "≥100". The text as sent is kept beside it for
    // display.
    EXPECT_EQ(a.steps[0].quantity, 49);
    EXPECT_EQ(a.steps[0].unitPrice.text(), "2.50");
    EXPECT_EQ(a.steps[0].quantityText, "1~49");
    EXPECT_EQ(a.steps[1].quantity, 99);
    EXPECT_EQ(a.steps[2].quantity, 100);
    EXPECT_EQ(a.steps[2].unitPrice.text(), "1.80");
    EXPECT_EQ(product->productsSpecs[1].steps[0].quantity, 100);
    EXPECT_EQ(product->productsSpecs[1].steps[0].quantityText, QStringLiteral("≥100"));
    // The price comes from the first spec, A: 10 falls in 1~49, 50 in 50~99, and 500 is beyond the
    // last step and takes its price. B would have given 1.50.
    EXPECT_EQ(product->unitPriceFor(10)->text(), "2.50");
    EXPECT_EQ(product->unitPriceFor(50)->text(), "2.00");
    EXPECT_EQ(product->unitPriceFor(500)->text(), "1.80");

    // A unit price below the fen stays exact; only the line total is rounded.
    const auto cheap = readValue<FactoryProductsDetailsEntity>(
        R"({"specprice":[{"SpecName":"贴纸","SpecNum":"≥500","SpecPrice":"0.125"}]})");
    ASSERT_TRUE(cheap);
    EXPECT_EQ(cheap->unitPriceFor(800)->text(), "0.125");
    // Rounding the unit price to 0.13 first would give 104.00 instead of 100.00.
    EXPECT_EQ(cheap->unitPriceFor(800)->times(800)->text(), "100.00");

    EXPECT_TRUE(readValue<FactoryProductsDetailsEntity>("{}")->productsSpecs.isEmpty());
    EXPECT_FALSE(readValue<FactoryProductsDetailsEntity>("{}")->specprice);
    // A count that cannot be read keeps the product, with the step's count 0.
    for (const char* specNum : {R"("SpecNum":"1~",)", R"("SpecNum":"1-9",)", ""}) {
        // The three forms are a range without an upper end, a range with the wrong separator, and
        // no SpecNum at all. The fragment brings its own comma, so leaving it out keeps the JSON
        // valid.
        const std::string json =
            std::string(R"({"specprice":[{"SpecName":"A",)") + specNum + R"("SpecPrice":"2"}]})";
        const auto unreadable = readValue<FactoryProductsDetailsEntity>(json);
        ASSERT_TRUE(unreadable) << specNum;
        EXPECT_EQ(unreadable->productsSpecs[0].steps[0].quantity, 0) << specNum;
    }
    // A price that cannot be read keeps the product too, its step unpriced: no figure and no
    // failed load (a failure the page would show as an error).
    for (const char* price : {R"("abc")", "null", R"("")", R"("1e400")", R"("NaN")"}) {
        // The price goes in without added quotes, so that one round can send a real null while the
        // others bring their own quotes.
        const std::string json =
            std::string(R"({"specprice":[{"SpecName":"A","SpecNum":"1~9","SpecPrice":"2"},)") +
            R"({"SpecName":"A","SpecNum":"≥10","SpecPrice":)" + price + "}]}";
        const auto unpriced = readValue<FactoryProductsDetailsEntity>(json);
        ASSERT_TRUE(unpriced) << price;
        const QList<NumberPrice>& steps = unpriced->productsSpecs[0].steps;
        ASSERT_EQ(steps.size(), 2) << price;
        EXPECT_TRUE(steps[0].priced) << price;
        EXPECT_FALSE(steps[1].priced) << price;
        EXPECT_EQ(unpriced->unitPriceFor(5)->text(), "2.00") << price;
        // Quantities 10 and 500 land on the unpriced step and get no price; falling back to the
        // 2.00 of the step before would show a wrong figure.
        EXPECT_FALSE(unpriced->unitPriceFor(10)) << price;
        EXPECT_FALSE(unpriced->unitPriceFor(500)) << price;
    }
}

TEST(DressRecords, ShownPriceBagAmountsAndKits) {
    // The right part is read as decimals and not as a number of fen: "5" means 12.5, like "50",
    // and only "05" means 12.05. More than two digits, a sign or letters leave no price.
    const std::pair<const char*, const char*> prices[] = {
        {"00", "12"},    {"0", "12"}, {"50", "12.5"}, {"05", "12.05"}, {"5", "12.5"},
        {"99", "12.99"}, {"abc", ""}, {"-1", ""},     {"500", ""},
    };
    for (const auto& [right, shown] : prices) {
        DressProductModel p;
        p.PriceLeft = QStringLiteral("12");
        p.PriceRight = QString::fromLatin1(right);
        const std::optional<Money> price = p.shownPrice();
        // The short text drops zeros at the end, so 12.50 is expected as 12.5, and no price is
        // compared as an empty text.
        EXPECT_EQ(price ? price->shortText() : QString(), QString::fromLatin1(shown)) << right;
    }

    const auto bag = readValue<DressSkinCartsModel>(
        R"({"carts":[{"Price":"9.9","Quantity":"3"},{"Price":"9.9","Quantity":"2.5"},{"Quantity":"abc"},{}]})");
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->carts->at(0).number(), 3);
    // Despite its name, unitPrice() includes the quantity: 9.9 × 3 = 29.70.
    EXPECT_EQ(bag->carts->at(0).unitPrice().text(), "29.70");
    // A quantity that is no whole number, 2.5 or "abc", counts as 1.
    EXPECT_EQ(bag->carts->at(1).number(), 1);
    EXPECT_EQ(bag->carts->at(2).number(), 1);
    EXPECT_TRUE(bag->carts->at(3).unitPrice().isZero());

    Kit a, b;
    a.id = b.id = QStringLiteral("7");
    a.Title = QStringLiteral("甲");
    b.KitNumber = QStringLiteral("12");
    // Kits are equal when their ids are equal; the title and number that differ here play no part.
    EXPECT_EQ(a, b);
    QList<Kit> top{*readNested<Kit>(R"({"id":"1"})"), a, b};
    // removeOne takes away the first equal element, which is a and not b, so the kit that stays is
    // the one with the number.
    top.removeOne(b);
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[1].KitNumber, QStringLiteral("12")); // the first kit of that id went

    const QString host = AppSettings::imageHost();
    const auto skin = readValue<MineSkinModel>(
        QStringLiteral(
            R"({"skins":[{"items":[{"Thumbnail":"%1","Banner":"b0"},{"Thumbnail":"t1"},{"Thumbnail":"t2"},)"
            R"({},{"Thumbnail":"t4"},{"Thumbnail":"t5"}]},{"items":[]}]})")
            .arg(host)
            .toStdString());
    ASSERT_TRUE(skin);
    // The first thumbnail is only the host, with no picture behind it, so the banner b0 stands in.
    // The item without either gives "null". The list stops after four pictures, which leaves out
    // t4 and t5.
    EXPECT_EQ(skin->skins->at(0).imageList(), (QStringList{"b0", "t1", "t2", "null"}));
    EXPECT_EQ(skin->skins->at(1).imageList(), QStringList());
    EXPECT_FALSE(skin->JobTitle);
    // The absent total reads as "0", while the absent title and stickers have no value.
    EXPECT_EQ(skin->HasJobTitleTotal, QStringLiteral("0"));
    EXPECT_FALSE(skin->Stickers);
    EXPECT_FALSE(readValue<MineSkinModel>(R"({"JobTitle":5})"));
}

TEST(OptionRecords, TreesAndTablesKeepTheirOrder) {
    const auto setting = readValue<GoodsSettingEntity>(
        R"({"cateOptions":[{"CateId":"1","Title":"周边","Childs":[{"CateId":"11","Childs":[{"CateId":"111","Childs":[]}]},)"
        R"({"CateId":"12","Childs":[]}]}],"completeTimeOptions":["7天"],"sellModelOptions":[],"shipModelOptions":[]})");
    ASSERT_TRUE(setting);
    // The JSON key is Childs, read into children, and the same reading is repeated at each level
    // down to 111.
    const CateOption& top = setting->cateOptions->at(0);
    ASSERT_EQ(top.children->size(), 2);
    EXPECT_EQ(top.children->at(0).CateId, QStringLiteral("11"));
    EXPECT_EQ(top.children->at(0).children->at(0).CateId, QStringLiteral("111"));
    EXPECT_EQ(top.children->at(0).children->at(0).children->size(), 0);
    EXPECT_EQ(top.children->at(1).CateId, QStringLiteral("12"));
    // An option must carry Childs even when it has none below it. Here 11 lacks the key, and that
    // refuses the whole record.
    EXPECT_FALSE(readValue<GoodsSettingEntity>(
        R"({"cateOptions":[{"CateId":"1","Childs":[{"CateId":"11"}]}],"completeTimeOptions":[],"sellModelOptions":[],"shipModelOptions":[]})"));

    const auto book = readValue<FactoryBookEntity>(
        R"({"image":"a.png","bookSize":["A5"],"bookPage":["32"],"bookNum":["1"],"bookPrice":[["45.00","38.00"],["68.00"]]})");
    ASSERT_TRUE(book);
    // The rows may differ in length, and each keeps its own prices in the order sent.
    EXPECT_EQ(*book->bookPrice, (QList<QStringList>{{"45.00", "38.00"}, {"68.00"}}));
    // One number among the price texts refuses the book, and so does a missing image in the next
    // check.
    EXPECT_FALSE(readValue<FactoryBookEntity>(
        R"({"image":"a.png","bookSize":[],"bookPage":[],"bookNum":[],"bookPrice":[[1]]})"));
    EXPECT_FALSE(
        readValue<FactoryBookEntity>(R"({"bookSize":[],"bookPage":[],"bookNum":[],"bookPrice":[]})"));
}

// A count of one key of a record read from {"key": sent, and what the record needs besides};
// -1 when the record could not be read.
template <class R>
std::function<std::optional<qint64>(const std::string&)> countOf(const char* key, Count R::*field,
                                                                 std::string needs = {}) {
    // The lambda holds its own copy of needs, but of key only the pointer, so key must outlive it;
    // the callers pass literals. The -1 cannot be mistaken for a count, since counts are zero or
    // more, nor for "no count", which is an empty optional.
    return [key, field, needs](const std::string& sent) -> std::optional<qint64> {
        // The extra fields are put directly before the key, so a needs text that is not empty has
        // to end with a comma.
        const std::optional<R> r = readValue<R>("{" + needs + "\"" + std::string(key) + "\":" + sent + "}");
        return r ? ((*r).*field).value() : std::optional<qint64>(-1);
    };
}

// The quantities, bought and refunded counts, ask badges and activity and topic counters are read
// as counts where their records are read: what is no whole number of zero or more is no count,
// so no page shows "abc 件", "购买数量 -1" or "关注null".
TEST(CommerceRecords, QuantitiesAndCountersAreReadAsCounts) {
    // The message record is refused without its version and setting, which would give -1 for every
    // case and hide what the counter does.
    const std::string kMessageNeeds =
        R"("version": {}, "setting": {"DeviceId": "d", "PlatformBrand": "p", "Regtoken": "r"},)";
    const std::pair<const char*, std::function<std::optional<qint64>(const std::string&)>> reads[] = {
        {"order Amount", countOf("Amount", &OrderEntity::Amount, R"("Files":[],"ThumbFiles":[],)")},
        {"goods BuyNum", countOf("BuyNum", &MarketGoods::BuyNum)},
        {"refund RefundCount", countOf("RefundCount", &RefundInfoEntity::RefundCount,
                                       R"("Images":[],"ThumbPath":[],"IsOverTime":null,)")},
        {"newAskCountNum", countOf("newAskCountNum", &MessageNewEntity::newAskCountNum, kMessageNeeds)},
        {"newAskReplyCountNum",
         countOf("newAskReplyCountNum", &MessageNewEntity::newAskReplyCountNum, kMessageNeeds)},
        {"activity MemberCount", countOf("MemberCount", &ActivityListModel::MemberCount)},
        {"activity Works_Num", countOf("Works_Num", &ActivityListModel::Works_Num)},
        {"activity detail Works_Num", countOf("Works_Num", &ActivityDetailModel::Works_Num,
                                              R"("PicPath":[],"EndPath":[],"Stickers":[],"Periods":[],)")},
    };
    // The sent text goes into the JSON as it stands, so quotes decide the type: "3" in quotes is a
    // text, while 12 and null are bare values. The last case has twenty digits, more than a signed
    // 64-bit number can hold, and must give no count instead of a wrapped one.
    const struct {
        std::string sent;
        std::optional<qint64> count;
    } cases[] = {{R"("3")", 3},
                 {"12", 12},
                 {R"("0")", 0},
                 {R"("abc")", std::nullopt},
                 {"null", std::nullopt},
                 {R"("-1")", std::nullopt},
                 {R"("1e400")", std::nullopt},
                 {R"("NaN")", std::nullopt},
                 {R"("99999999999999999999")", std::nullopt}};
    // Each of the eight fields goes through all nine cases, 72 checks in all. An unreadable count
    // must leave the rest of the record readable, because a refused record would give -1 and fail
    // the comparison.
    for (const auto& [name, read] : reads)
        for (const auto& c : cases)
            EXPECT_EQ(read(c.sent), c.count) << name << " of " << c.sent;
}
