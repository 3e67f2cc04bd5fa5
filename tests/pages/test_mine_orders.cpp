// The marketplace order pages of both sides against the local service: the seventeen lists and
// their filters, red dots by side and tab, deletion from every list of a side, the detail's
// sections, bar and action row by state, countdowns that only reload, reloads asked for during
// a load, downloads into the real folder, the refund and exchange checks (in whole fen), the
// refund detail's bar by viewer and state, and one order taken by a buyer and a seller from
// payment to a finished return.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_sections.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_page.h"
#include "kavri_app/pages/home/mine/orders/exchange_goods/mine_orders_exchange_goods.h"
#include "kavri_app/pages/home/mine/orders/list/mine_orders_lists.h"
#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"
#include "kavri_app/pages/home/mine/orders/refund_detail/mine_orders_refund_detail.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "pages/post_fixture.h"
#include "support/real_click.h"
#include "support/route_log.h"
#include "support/window_layers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kavri;
using namespace kavri::testing;
namespace rules = kavri::order_rules;

namespace {

// The generated orders of the local service, numbered in the order of their phases: the demo
// member's purchases from 100, the goods it sold from 179, its factory orders from 258.
QString ordersNo(int n) {
    // Pads the number to three digits, so 100 gives KV20261201100 and 7 would give KV20261201007.
    return QStringLiteral("KV20261201%1").arg(n, 3, 10, QLatin1Char('0'));
}
// These numbers follow the order in which the service generates its orders. An order added to an
// earlier phase shifts the later ones, and some cases also use a neighbour, such as kBuyShipped +
// 1, so the values have to be checked again whenever the generated data changes.
const int kBuyUnpaid = 100, kBuyPaid = 112, kBuyShipped = 124, kBuyReceived = 136, kBuyCancelled = 151,
          kBuyRefundApply = 155, kBuyReturnApply = 157, kBuyReturnAgree = 159, kBuyReship = 161,
          kBuyAuto = 165, kBuyRefunded = 167;
const int kSellPaid = 191, kSellCancelled = 230, kSellReturnApply = 236, kSellReship = 240, kSellAuto = 244;
const int kFactoryWaitShip = 259, kFactoryWaitReceived = 260;
// The first paid orders the seller has accepted, bought and sold.
const int kBuyAccepted = 118, kSellAccepted = 197;

// Unwraps each recorded request down to the parameters of the command, in the order of arrival. A
// level that is missing gives an empty map instead of an error, so a case that looks for a value
// fails on its own comparison.
QList<QVariantMap> ordersSent(LocalService& service, const QString& command) {
    QList<QVariantMap> out;
    for (const QVariant& r : service.requestsFor(command))
        out << r.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
    return out;
}

// The fixed size keeps the pictures comparable from run to run. The widget is shown and its events
// are processed before the grab, because the layout is not settled until then.
void ordersShoot(QWidget& w, const QString& name) {
    w.resize(420, 860);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(outputPath(name + ".png")));
}

class MineOrders : public PostFixture {
protected:
    // A fatal failure in the base set-up returns only from that function, so it is checked here
    // before more is built on it. The folders are replaced by a temporary one before a case
    // starts, which keeps downloads out of the real user's folder.
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(home.path()), {}, true);
    }
    // Gives each route a new id, so two routes to the same order are still told apart. Parameters
    // are turned into text, as a route carries them.
    RouteInfo route(const QString& name, const QVariantMap& params) {
        RouteInfo r;
        r.id = ++routes;
        r.name = name;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            r.parameters.insert(it.key(), it.value().toString());
        return r;
    }
    // Runs the binding that the page registry holds for the page, then fetches the controller it
    // registered. The tag is made from the class name and the route, so the same RouteInfo has to
    // serve both steps; a second route would have another id. The pointer belongs to the container
    // and must not be deleted by a case.
    template <class C> C* bound(BindingName binding, const QString& name, const QVariantMap& params) {
        const RouteInfo r = route(name, params);
        PageRegistry::instance().binding(binding)(r);
        const QString className = unqualifiedClassName(C::staticMetaObject);
        return di().find<C>(detailTagOf(className, r));
    }
    // Returns once a load has ended, whether or not it brought an order. A case that needs the
    // order has to check info() as well; the case with a failed load relies on getting a
    // controller here all the same.
    MineOrdersDetailController* detail(const QString& oid) {
        auto* c = bound<MineOrdersDetailController>(BindingName::MineOrdersDetailBinding,
                                                    "/mine/orders/detail", {{"id", oid}});
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_TRUE(waitUntil([&] { return c->loads() > 0 && !c->loading(); }));
        }
        return c;
    }
    // Signs the seller of the demo member's purchases in, or the demo member back.
    void actAs(const QString& uid) {
        const QString session = uid == "10001" ? "demo-session-0001" : QString("session-" + uid);
        if (uid != "10001")
            service.control("/_test/state",
                            {{"account_members", QVariantMap{{session, QVariantMap{{"Uid", uid}}}}}});
        LocalMemberEntity member;
        member.token = session;
        member.uid = uid;
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
    }
    // Asks the service itself and not a controller, so a case can tell what was stored from what a
    // page shows. A failed call gives an empty map, and the comparison that follows fails.
    QVariantMap orderOf(const QString& oid) {
        const auto a = await(ApiService::instance().call<QVariant>("GOODSORDERINFO", {{"oid", oid}}));
        return a ? a->toMap().value("order").toMap() : QVariantMap();
    }

    // The folder and the files downloaded into it are removed together with the fixture.
    QTemporaryDir home;
    int routes = 0;
};

// ---- rules without the service

TEST(MineOrdersRules, SeventeenListsAndTheirFilters) {
    // The rows stand in the order of the lists, which is not the order of the numbers in their
    // tags: orders-list-7 and orders-list-8 come right after orders-list-0. The last two buyer
    // lists share one filter and differ in afterType alone.
    struct Row {
        const char* tag;
        const char* filter;
        const char* afterType; // "-" absent, "null" sent as null
    };
    const Row buyer[] = {
        {"orders-list-0", "all", "null"},          {"orders-list-7", "order-traning", "null"},
        {"orders-list-8", "order-finish", "null"}, {"orders-list-1", "no-pay", "null"},
        {"orders-list-2", "wait-ship", "null"},    {"orders-list-3", "wait-received", "null"},
        {"orders-list-4", "wait-review", "null"},  {"orders-list-5", "after-sell", "treating"},
        {"orders-list-6", "after-sell", "done"}};
    const Row seller[] = {
        {"orders-sell-list-0", "all", "-"},          {"orders-sell-list-6", "order-traning", "-"},
        {"orders-sell-list-7", "order-finish", "-"}, {"orders-sell-list-1", "no-pay", "-"},
        {"orders-sell-list-2", "wait-ship", "-"},    {"orders-sell-list-3", "wait-received", "-"},
        {"orders-sell-list-4", "wait-review", "-"},  {"orders-sell-list-5", "after-sell", "-"}};
    const auto check = [](const QList<rules::OrderListSpec>& specs, const Row* rows, int n, bool isSeller) {
        // Checked first because the loop indexes the specs up to n. It leaves the lambda on a
        // mismatch, so a list that is too short is never read past its end.
        ASSERT_EQ(specs.size(), n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(rows[i].tag);
            EXPECT_EQ(specs[i].tag, rows[i].tag);
            const QVariantMap m = rules::listFilters(specs[i], isSeller);
            EXPECT_EQ(m.value("filter").toString(), rows[i].filter);
            EXPECT_EQ(m.value("Type").toLongLong(), isSeller ? 1 : 0);
            // A key left out and a key sent as null both read as an empty text, so the two are
            // told apart by contains() and isNull().
            if (QString(rows[i].afterType) == "-")
                EXPECT_FALSE(m.contains("afterType"));
            else if (QString(rows[i].afterType) == "null")
                EXPECT_TRUE(m.contains("afterType") && m.value("afterType").isNull());
            else
                EXPECT_EQ(m.value("afterType").toString(), rows[i].afterType);
        }
    };
    check(rules::buyerLists(), buyer, 9, false);
    check(rules::sellerLists(), seller, 8, true);
    // The first argument is the tab, the others the choice inside it. For the buyer, tab 0 with
    // its third choice gives orders-list-8, and tab 5 with the second value of the last argument
    // gives orders-list-6, the after-sale requests that are done.
    EXPECT_EQ(rules::buyerListTag(0, 2, 0), "orders-list-8");
    EXPECT_EQ(rules::buyerListTag(5, 0, 1), "orders-list-6");
    EXPECT_EQ(rules::sellerListTag(3, 0), "orders-sell-list-3");
    EXPECT_EQ(rules::sellerListTag(5, 0), "orders-sell-list-5");
}

TEST(MineOrdersRules, RedDotsBySideAndTab) {
    // With news in all five fields, whatever differs below comes from the side and the tab and not
    // from the data.
    OrderReddotEntity all;
    all.waitpay = all.waitship = all.waitreceived = all.waitreview = all.waitrefund = "1";
    const std::optional<OrderReddotEntity> dots = all;
    // The index is the tab. Tab 0 has no dot on either side, and the seller has none on tabs 3 and
    // 4 although their fields are set. A seller's tap is announced for exactly the tabs that can
    // show a dot.
    const bool buyerShown[] = {false, true, true, true, true, true};
    const bool sellerShown[] = {false, true, true, false, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rules::dotShown(dots, i, false), buyerShown[i]) << i;
        EXPECT_EQ(rules::dotShown(dots, i, true), sellerShown[i]) << i;
        EXPECT_EQ(rules::tapAnnounces(i, true), sellerShown[i]) << i;
    }
    EXPECT_EQ(rules::reddotNode(3, false), "wait-received");
    EXPECT_EQ(rules::reddotNode(5, true), "wait-refund");
    // While the dots have not been read there is nothing to show, and the text "null" in a field
    // counts as no news either.
    EXPECT_FALSE(rules::dotShown(std::nullopt, 1, false));
    OrderReddotEntity odd;
    odd.waitpay = "null";
    EXPECT_FALSE(rules::dotShown(odd, 1, false));
}

// Builds the smallest order the rules can judge: the five states come from the arguments, the rest
// are neutral values such as "0" for the confirmation and the review. The refund record stays
// unset, and a case that needs one adds it afterwards.
OrderInfoEntity ordersInfo(const char* type, const char* lock, const char* pay, const char* ship,
                           const char* af, QStringList files = {}) {
    OrderInfoEntity info;
    OrderEntity o;
    o.Type = type;
    o.LockState = lock;
    o.PayState = pay;
    o.ShipState = ship;
    o.AfState = af;
    o.IsConfirm = "0";
    o.IsReview = "0";
    o.DelayDay = "0";
    o.Files = files;
    o.FixFinishTimeTitle = "2026-12-20 10:00:00";
    o.RefundState = "";
    info.order = o;
    MarketGoods g;
    g.ShipType = "0";
    info.goods = g;
    return info;
}

TEST(MineOrdersRules, SectionsBarsAndActionsByState) {
    using S = rules::Section;
    using A = rules::Action;
    struct Case {
        const char* what;
        OrderInfoEntity info;
        int bar;
        QList<A> actions;
        rules::LeftItem left;
    };
    // Both after-sale orders carry a refund record, and its kind and state decide the buttons. A
    // refund that was applied for can only be viewed, while an agreed return also offers to ship
    // the goods back.
    OrderInfoEntity refundOnly = ordersInfo("mbshop", "traning", "SUCCESS", "wait-ship", "treating");
    refundOnly.refund = RefundInfoEntity();
    refundOnly.refund->RType = "refund";
    refundOnly.refund->IsOverAll = "0";
    refundOnly.refund->Rstate = "apply";
    OrderInfoEntity returnAgreed = ordersInfo("mbshop", "traning", "SUCCESS", "wait-received", "treating");
    returnAgreed.refund = RefundInfoEntity();
    returnAgreed.refund->RType = "return";
    returnAgreed.refund->Rstate = "agree";
    // Differs from the cancellable order in the confirmation alone. That takes the cancelling
    // button away and offers extending and reminding instead, and the bar goes from 79 to 49.
    OrderInfoEntity confirmed = ordersInfo("mbshop", "traning", "SUCCESS", "wait-ship", "non");
    confirmed.order->IsConfirm = "1";
    const QList<Case> cases = {
        {"unpaid market",
         ordersInfo("mbshop", "notyet", "NOTPAY", "wait-ship", "non"),
         79,
         {A::CancelUnpaid, A::Pay},
         rules::LeftItem::ContactSeller},
        {"unpaid factory",
         ordersInfo("machine", "notyet", "NOTPAY", "wait-ship", "non"),
         79,
         {A::CancelUnpaid, A::Pay},
         rules::LeftItem::ContactService},
        {"paid market, cancellable",
         ordersInfo("mbshop", "traning", "SUCCESS", "wait-ship", "non"),
         79,
         {A::CancelWithPay},
         rules::LeftItem::ContactSeller},
        {"paid market, confirmed",
         confirmed,
         49,
         {A::ExtendShipping, A::RemindShipping},
         rules::LeftItem::ContactSeller},
        {"shipped market",
         ordersInfo("mbshop", "traning", "SUCCESS", "wait-received", "non"),
         49,
         {A::ExtendReceipt, A::ConfirmReceipt},
         rules::LeftItem::ContactSeller},
        {"shipped factory",
         ordersInfo("machine", "traning", "SUCCESS", "wait-received", "non"),
         79,
         {A::ExtendReceipt, A::Exchange, A::ConfirmReceipt},
         rules::LeftItem::ContactService},
        {"refund under way", refundOnly, 49, {A::ViewRefund}, rules::LeftItem::ContactSeller},
        {"return agreed", returnAgreed, 49, {A::ViewRefund, A::ShipReturn}, rules::LeftItem::ContactSeller},
        {"factory in after-sale",
         ordersInfo("machine", "traning", "SUCCESS", "wait-received", "treating"),
         79,
         {},
         rules::LeftItem::ContactService},
        {"finished market",
         ordersInfo("mbshop", "finish", "SUCCESS", "done-received", "non"),
         49,
         {A::Review},
         rules::LeftItem::DeleteOrder},
        {"finished factory",
         ordersInfo("machine", "finish", "SUCCESS", "done-received", "non"),
         49,
         {A::Review},
         rules::LeftItem::Placeholder},
        {"cancelled",
         ordersInfo("mbshop", "cancel", "NOTPAY", "wait-ship", "non"),
         0,
         {},
         rules::LeftItem::ContactSeller},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The height of the bar, its buttons and its left item are all read from the same facts,
        // so they have to agree for one order. A cancelled order has height 0 and no buttons.
        const rules::DetailFacts f = rules::factsOf(c.info);
        EXPECT_EQ(rules::barHeight(f), c.bar);
        EXPECT_EQ(rules::actions(f, std::nullopt), c.actions);
        EXPECT_EQ(rules::leftItem(f), c.left);
    }
    // Sections: refunds by kind and whole, no files while waiting for shipment.
    const rules::DetailFacts partial = rules::factsOf(refundOnly);
    EXPECT_TRUE(rules::sections(partial).contains(S::RefundDetails));
    EXPECT_EQ(rules::refundTypeLabel(QString("refund"), QString("0")), "仅退款/部分退款");
    EXPECT_EQ(rules::refundTypeLabel(QString("return"), QString("1")), "退货退款");
    // The same two files are given to an order before and after shipment. Only the shipping state
    // differs, so it alone decides whether the delivered files appear.
    const rules::DetailFacts waiting =
        rules::factsOf(ordersInfo("mbshop", "traning", "SUCCESS", "wait-ship", "non", {"a.png", "b.psd"}));
    EXPECT_FALSE(rules::sections(waiting).contains(S::DeliveredFiles));
    EXPECT_FALSE(rules::sections(waiting).contains(S::Tracking));
    const rules::DetailFacts shipped = rules::factsOf(
        ordersInfo("mbshop", "traning", "SUCCESS", "wait-received", "non", {"a.png", "b.psd"}));
    EXPECT_TRUE(rules::sections(shipped).contains(S::DeliveredFiles));
    EXPECT_TRUE(rules::sections(shipped).contains(S::AutoReceipt));
    // The factory's titles.
    OrderInfoEntity applying = ordersInfo("machine", "traning", "SUCCESS", "wait-received", "treating");
    applying.order->OrderStateTitle = "申请退款中";
    applying.order->RefundState = "apply";
    EXPECT_EQ(rules::statusTitle(rules::factsOf(applying)), "处理中");
    EXPECT_TRUE(rules::sections(rules::factsOf(applying)).contains(S::ExchangeBox));
    applying.order->OrderStateTitle = "已退款";
    EXPECT_FALSE(rules::sections(rules::factsOf(applying)).contains(S::ExchangeBox));
    EXPECT_FALSE(rules::sections(rules::factsOf(applying)).contains(S::AutoReceipt));
    EXPECT_EQ(rules::strips(rules::factsOf(applying)), QList<rules::Strip>{rules::Strip::FactoryAutoReceipt});
    // Before the order is there: the frame only.
    EXPECT_EQ(rules::sections(rules::factsOf(std::nullopt)),
              (QList<S>{S::Status, S::Goods, S::Quantity, S::Amounts, S::OrderInfo}));
    EXPECT_EQ(rules::barHeight(rules::factsOf(std::nullopt)), 49);
}

TEST(MineOrdersRules, DeliveredPathsPayAmountAndDeadline) {
    // The ending is compared with its case. A name in capitals such as b.JPG is no picture and is
    // treated as a file.
    EXPECT_TRUE(rules::isDeliveredImage("a/b.png"));
    EXPECT_TRUE(rules::isDeliveredImage("b.jpg"));
    EXPECT_FALSE(rules::isDeliveredImage("a/b.PNG"));
    EXPECT_FALSE(rules::isDeliveredImage("a/b.psd"));
    EXPECT_FALSE(rules::isDeliveredImage("b.JPG"));
    EXPECT_EQ(rules::fileNameOf("plain.zip"), "plain.zip");
    EXPECT_EQ(rules::fileNameOf("a/b/c.zip"), "c.zip");
    // Splits the amount at the point so that the two parts can be shown apart. Without a point the
    // second part is empty, not "00".
    EXPECT_EQ(rules::payAmountParts("12.50"), std::make_pair(QString("12"), QString("50")));
    EXPECT_EQ(rules::payAmountParts("12"), std::make_pair(QString("12"), QString()));
    // Seven days are added and the seconds are dropped: the 20th at 10:00:00 becomes the 27th at
    // 10:00.
    EXPECT_EQ(rules::extendedDeadline("2026-12-20 10:00:00"), "2026-12-27 10:00");
}

// A latest shipping date before the order was placed (an extension counted from time 0) is no
// date: the detail shows no such line; one on or after the order's day shows as written.
TEST(MineOrdersRules, ALatestShippingDateBeforeItsOrderIsNone) {
    // The comparison is by day and not by time. On the order's own day 08:00 is accepted although
    // the order came at 10:00, while 23:59 on the day before is not. With no order date there is
    // nothing to compare, and the shipping date shows as it came.
    const struct {
        const char* placed;
        const char* shipBy;
        const char* shown;
    } cases[] = {
        {"2026-12-20 10:00:00", "1970-01-02 00:00", ""},
        {"2026-12-20 10:00:00", "2026-12-19 23:59", ""},
        {"2026-12-20 10:00:00", "2026-12-20 08:00", "2026-12-20 08:00"},
        {"2026-12-20 10:00:00", "2026-12-23 10:00", "2026-12-23 10:00"},
        {"", "2026-12-23 10:00", "2026-12-23 10:00"},
        {"2026-12-20 10:00:00", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.placed) + " / " + k.shipBy);
        OrderInfoEntity info = ordersInfo("mbshop", "traning", "SUCCESS", "wait-ship", "non");
        info.order->AccTimeTitle = QString(k.placed);
        info.order->ShipPreTimeTitle = QString(k.shipBy);
        EXPECT_EQ(rules::latestShippingTitle(*info.order), k.shown);
        // The section has to appear exactly when there is a title for it, otherwise the page would
        // have a heading without a date.
        EXPECT_EQ(rules::sections(rules::factsOf(info)).contains(rules::Section::LatestShipping),
                  QString(k.shown) != "");
    }
}

TEST(MineOrdersRules, RefundAmountsInWholeFen) {
    const qint64 max99 = rules::maxWholeOf(QString("99.00"));
    // The arguments are the old text, the new text and the largest whole number. A refused change
    // gives the old text back: 100 is above 99, so "10" stays, as does "1.2" when a third decimal
    // is typed. Only the whole part is limited while typing, which is why 99.5 gets through here
    // and is refused by the check on sending.
    EXPECT_EQ(rules::filterAmountInput("10", "100", max99), "10"); // a whole number above the maximum
    EXPECT_EQ(rules::filterAmountInput("99", "99.5", max99), "99.5");
    EXPECT_EQ(rules::filterAmountInput("", ".", max99), "0.");
    EXPECT_EQ(rules::filterAmountInput("1.2", "1.234", max99), "1.2");
    EXPECT_EQ(rules::filterAmountInput("1", "1a", max99), "1");
    struct Case {
        const char* amount;
        const char* max;
        const char* refusal; // "" passes
    };
    // The pair 0.29 and 0.28 shows why amounts are compared in whole fen. As a floating point
    // number 0.29 times 100 is slightly below 29, and cutting it off would give 28 and let the
    // amount pass. In fen, 29 is more than 28 and is refused. The unfinished "0." is read as zero
    // and passes.
    const Case cases[] = {
        {"99.5", "99.00", "退款金额不能超过99.00"},
        {"99.00", "99.00", ""},
        {"99", "99.00", ""},
        {"2.01", "2.00", "退款金额不能超过2.00"},
        {"0.29", "0.28", "退款金额不能超过0.28"},
        {"0.28", "0.28", ""},
        {"", "2.00", "请输入正确的退款金额"},
        {"abc", "2.00", "请输入正确的退款金额"},
        {"0.", "2.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const auto refused = rules::amountRefusal(c.amount, QString(c.max));
        EXPECT_EQ(refused.value_or(""), c.refusal);
    }
    // The record starts with a price of 20 and two pieces, which add 2 to the amount: 50 gives
    // 52.0 and 50.5 gives 52.5. The cases after it each change one field of a copy, so a missing
    // figure can be traced to that field.
    RefundInfoEntity r;
    r.BType = "mbshop";
    r.FeeType = "1";
    r.UPrice = "20";
    r.RefundCountMax = "2";
    EXPECT_EQ(rules::creditedText(r, "50")->figureText(), "52.0");
    EXPECT_EQ(rules::creditedText(r, "50.5")->figureText(), "52.5");
    // No figure is made up: no amount typed (the most that came as no amount leaves it empty), a
    // unit price or a count of pieces that is none or unreadable; a count left out is one piece.
    for (const char* amount : {"", "abc", "-1"})
        EXPECT_FALSE(rules::creditedText(r, amount)) << amount;
    // The last value is a number by its form but too large for a double, so it must count as
    // unreadable instead of turning into an infinite sum.
    for (const char* unit : {"", "null", "abc", "-1", "1e400"}) {
        RefundInfoEntity bad = r;
        bad.UPrice = QString(unit);
        EXPECT_FALSE(rules::creditedText(bad, "50")) << unit;
    }
    for (const char* count : {"abc", "-1", "1.5"}) {
        RefundInfoEntity bad = r;
        bad.RefundCountMax = QString(count);
        EXPECT_FALSE(rules::creditedText(bad, "50")) << count;
    }
    RefundInfoEntity onePiece = r;
    // A count that was never sent means one piece, and the amount grows by 1 instead of 2. A count
    // that came but cannot be read gives no figure at all, so the two must not be merged.
    onePiece.RefundCountMax.reset();
    EXPECT_EQ(rules::creditedText(onePiece, "50")->figureText(), "51.0");
    r.FeeType = "0";
    EXPECT_FALSE(rules::showsCredited(r));
}

// An order's quantity: one piece when the order says none, and no figure when it came as no
// count (never the one piece of an order without a quantity).
TEST(MineOrdersRules, AnOrderWithoutAQuantityIsForOnePieceAndAnUnreadableOneShowsNone) {
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "1 件"},        {QStringLiteral("null"), "1 件"}, {QStringLiteral("3"), "3 件"},
        {QStringLiteral("0"), "0 件"}, {QStringLiteral("abc"), ""},      {QString(""), ""},
        {QStringLiteral("-1"), ""},
    };
    for (const auto& [sent, shown] : cases) {
        OrderEntity o;
        // Count keeps a missing value apart from an unreadable one: a missing quantity and the
        // text "null" show one piece, while an empty text shows nothing. A default of 1 set
        // earlier would lose that difference.
        o.Amount = Count(sent);
        // The card has no parent, so the unique_ptr is what deletes it at the end of each round.
        const std::unique_ptr<QWidget> card(order_sections::quantity(o));
        const QLabel* value = card->findChild<QLabel*>("quantityValue");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), QString::fromUtf8(shown)) << sent.value_or("<none>").toStdString();
    }
}

TEST(MineOrdersRules, ExchangeStepperBounds) {
    // A step gives either a new count or a refusal with its text. From 2 of 3 it reaches 3, and
    // the next step is refused. A maximum that cannot be read, as the empty text here, refuses
    // instead of allowing any number.
    EXPECT_EQ(rules::stepUp("1", "3").count, "2");
    EXPECT_EQ(rules::stepUp("2", "3").count, "3");
    EXPECT_EQ(rules::stepUp("3", "3").refusal.value_or(""), "数量最多是3件");
    EXPECT_EQ(rules::stepUp("1", "1").refusal.value_or(""), "数量最多是1件");
    EXPECT_EQ(rules::stepDown("1").refusal.value_or(""), "数量最少是1件");
    EXPECT_EQ(rules::stepDown("3").count, "2");
    EXPECT_TRUE(rules::stepUp("1", "").refusal);
}

// The reason chips sit in rows from the left, 12 apart both ways, and wrap at the sheet's width: a
// sheet as wide as a 1560-pixel window does not spread them across it.
TEST(MineOrdersRules, RefundReasonChipsWrapTwelveApart) {
    const QStringList reasons = {"商品与描述不符", "质量问题",       "商品少件", "商品损坏",
                                 "不想要了",       "与卖家协商一致", "其他原因"};
    // The three widths give different rows. At 1560 there is room for 14 chips, so the seven stand
    // in one row; at 420 they wrap as 3, 3 and 1; at 300 as 2, 2, 2 and 1.
    for (const int width : {1560, 420, 300}) {
        SCOPED_TRACE(width);
        RefundReasonDialog sheet(
            "退款原因", reasons, [](const QString&) {}, [] {});
        sheet.resize(width, 400);
        sheet.show();
        QCoreApplication::processEvents();
        QList<QRect> at;
        for (const QString& r : reasons) {
            auto* chip = sheet.findChild<QWidget*>("reasonChip:" + r);
            ASSERT_NE(chip, nullptr);
            at << QRect(chip->mapTo(&sheet, QPoint(0, 0)), chip->size());
        }
        const int left = at.first().left();
        const int inner = width - 2 * 16;
        // A row needs one gap fewer than it has chips, so one gap of 12 is added before dividing.
        // For width 420 the inside is 388, and (388 + 12) / 110 gives 3 chips, which take 318 with
        // their two gaps.
        const int perRow = std::max(1, (inner + 12) / (98 + 12));
        for (int i = 0; i < at.size(); ++i) {
            EXPECT_EQ(at[i].size(), QSize(98, 28)) << i;
            // Positions are measured from the first chip. At 420 the chip with index 4 is in
            // column 1 of row 1, so it sits 110 to the right of the first and 40 below it.
            EXPECT_EQ(at[i].left(), left + (i % perRow) * (98 + 12)) << i;
            EXPECT_EQ(at[i].top(), at.first().top() + (i / perRow) * (28 + 12)) << i;
            EXPECT_LE(at[i].right(), width - 16) << i;
        }
    }
}

TEST(MineOrdersRules, RefundDetailBarByViewerAndState) {
    struct Case {
        const char* rstate;
        const char* rtype;
        bool overTime;
        rules::RefundViewer viewer;
        const char* text;
        QStringList buttons;
    };
    using V = rules::RefundViewer;
    // The same state reads differently for the two sides: an agreed return asks the seller to
    // wait, and sent goods give the seller a button but the applicant only a text. The button
    // refusing the automatic refund needs both the seller and a running automatic refund.
    const QList<Case> cases = {
        {"arbitral", "return", false, V::Applicant, "已申请仲裁，等待平台处理", {}},
        {"arbitral", "return", false, V::Seller, "已申请仲裁，等待平台处理", {}},
        {"agree", "return", false, V::Seller, "已同意退货退款，等待买家退货", {}},
        {"agree", "refund", false, V::Applicant, "已同意退款", {}},
        {"reship", "return", false, V::Applicant, "已同意退货退款，已发送退货，等待卖家确认", {}},
        {"reship", "return", false, V::Seller, "", {"确认收货"}},
        {"apply", "refund", false, V::Applicant, "", {"修改申请", "撤回申请"}},
        {"apply", "refund", false, V::Seller, "", {"同意申请"}},
        {"apply", "refund", true, V::Seller, "", {"拒绝自动退款", "同意申请"}},
        {"reject", "return", false, V::Seller, "", {"同意申请"}},
        // An ended request offers nothing and its automatic refund no longer counts down.
        {"done", "refund", false, V::Seller, "已退款", {}},
        {"done", "refund", false, V::Applicant, "已退款", {}},
        {"cancel", "return", false, V::Seller, "退款申请已撤回", {}},
        {"non", "refund", false, V::Seller, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rstate) + "/" + c.rtype);
        RefundInfoEntity r;
        r.Rstate = c.rstate;
        r.RType = c.rtype;
        r.IsOverTime = c.overTime ? "1" : "0";
        r.IsOverCancel = "0";
        const rules::RefundBar bar = rules::refundBar(r, c.viewer);
        EXPECT_EQ(bar.text, c.text);
        EXPECT_EQ(bar.buttons, c.buttons);
        EXPECT_EQ(bar.countdown, c.overTime);
        // The same record while its automatic refund runs.
        r.IsOverTime = "1";
        const bool ended = QStringList{"done", "cancel", "non"}.contains(c.rstate);
        EXPECT_EQ(rules::refundBar(r, c.viewer).countdown, !ended);
        // Two open states offer no more actions either: a request in arbitration and one already
        // agreed to.
        EXPECT_EQ(rules::refundShowsMore(r),
                  !ended && QString(c.rstate) != "arbitral" && QString(c.rstate) != "agree");
    }
    // Nothing is offered before the record loaded.
    const rules::RefundBar none = rules::refundBar(std::nullopt, V::Seller);
    EXPECT_TRUE(none.buttons.isEmpty() && none.text.isEmpty());
    // Whether a return address is on file decides what agreeing leads to. With "0" the seller has
    // to add one first, with "1" the address is sent along.
    RefundInfoEntity r;
    r.RType = "return";
    r.Rstate = "apply";
    r.RefundAddress = "0";
    EXPECT_EQ(rules::agreementOf(r), rules::Agreement::AddAddressFirst);
    r.RefundAddress = "1";
    EXPECT_EQ(rules::agreementOf(r), rules::Agreement::SendReturnAddress);
}

// ---- against the service

TEST_F(MineOrders, ListsLoadTwoPagesAndDotsClearOnceAndDeletionLeavesEveryList) {
    // The container takes ownership in the next line, and the raw pointer is used only while the
    // controller stays registered there.
    auto* buy = new MineOrdersBuyController;
    di().put<MineOrdersBuyController>(std::unique_ptr<MineOrdersBuyController>(buy));
    ASSERT_TRUE(waitUntil([&] { return buy->reddots().has_value(); }));
    for (const auto& spec : rules::buyerLists())
        ASSERT_TRUE(waitUntil([&] {
            return buy->list(spec.tag) && !buy->list(spec.tag)->pagingState().isFirstLoad;
        })) << spec.tag.toStdString();
    // Every list holds more than one page.
    for (const auto& spec : rules::buyerLists()) {
        // A page holds ten rows. More than one page is needed so that the deletion further down
        // can also search beyond the first.
        auto* list = buy->list(spec.tag);
        EXPECT_EQ(list->pagingState().dataList.size(), 10) << spec.tag.toStdString();
        EXPECT_TRUE(list->pagingState().hasMore) << spec.tag.toStdString();
    }
    // The buyer's lists send afterType, null where the list has none.
    for (const QVariantMap& p : ordersSent(service, "MYORDERS"))
        EXPECT_TRUE(p.contains("afterType"));

    // 待付款 has news: the first tap clears it with one command, the second sends nothing more.
    ASSERT_TRUE(buy->dotShown(1));
    QList<EventbusEntity> events;
    [[maybe_unused]] const EventSubscription sub =
        EventBusUtils::instance().on(buy, [&](const EventbusEntity& e) { events << e; });
    // The dot goes out at once, before the service has answered, as the check right after the call
    // shows. That also makes the second tap find nothing left to clear.
    buy->doOrderReddot(1);
    EXPECT_FALSE(buy->dotShown(1));
    buy->doOrderReddot(1);
    settle();
    // Pending events run before the count, so a second command would have gone out by now and
    // would be seen.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("DOORDERREDDOT").size() == 1; }));
    EXPECT_EQ(ordersSent(service, "DOORDERREDDOT").first().value("node"), "wait-pay");
    int bottoms = 0;
    for (const auto& e : events)
        bottoms += e.is(EventKind::mineBottomRefresh);
    // Both taps tell the bottom bar to refresh, although only the first sent a command to the
    // service.
    EXPECT_EQ(bottoms, 2);
    buy->doOrderReddot(0); // 全部 tells nobody
    settle();
    EXPECT_EQ(service.requestsFor("DOORDERREDDOT").size(), 1);

    // A cancelled order is in 全部 and 已结束; deleting it takes it out of both at once.
    const QString cancelled = ordersNo(kBuyCancelled);
    await(buy->list("orders-list-8")->loadMoreData());
    // Sees only the rows loaded so far. The loops below therefore read on until the order appears
    // or the list has no more pages; otherwise "not there" could simply mean "not loaded yet".
    const auto holds = [&](const QString& tag) {
        for (const auto& o : buy->list(tag)->pagingState().dataList)
            if (o.BookNumber == cancelled)
                return true;
        return false;
    };
    while (!holds("orders-list-0") && buy->list("orders-list-0")->pagingState().hasMore)
        await(buy->list("orders-list-0")->loadMoreData());
    while (!holds("orders-list-8") && buy->list("orders-list-8")->pagingState().hasMore)
        await(buy->list("orders-list-8")->loadMoreData());
    ASSERT_TRUE(holds("orders-list-0") && holds("orders-list-8"));
    await(buy->removeOrder(cancelled));
    // The deletion must take the row out of the lists already in memory, so neither list is asked
    // to reload here.
    ASSERT_TRUE(waitUntil([&] { return !holds("orders-list-0") && !holds("orders-list-8"); }));
    EXPECT_EQ(ordersSent(service, "REMOVEORDERBUYER").first().value("oid"), cancelled);
    // The server forgot it for the buyer too.
    const auto all = await(ordersApi().pageOrders(
        PagingParams::create("MYORDERS", 1, rules::listFilters(rules::buyerLists().at(2), false))));
    ASSERT_TRUE(all && all->list);
    for (const auto& o : *all->list)
        EXPECT_NE(o.BookNumber, cancelled);
    // An order in progress is not deleted.
    EXPECT_FALSE(await(ordersApi().removeOrderBuyer(ordersNo(kBuyPaid))).value_or(false));
}

TEST_F(MineOrders, TheSellersListsSendNoAfterTypeAndItsShippedTabHasNoDot) {
    // Set before the controller is created, because it reads the dots as it starts. The fields for
    // shipped and for reviewed orders are "1" on purpose: a dot missing on those tabs then comes
    // from the seller's rules and not from a lack of news.
    service.control("/_test/state",
                    {{"market.orders.dots", QVariantMap{{"seller", QVariantMap{{"waitpay", "0"},
                                                                               {"waitship", "1"},
                                                                               {"waitreceived", "1"},
                                                                               {"waitreview", "1"},
                                                                               {"waitrefund", "1"}}}}}});
    auto* sell = new MineOrdersSellController;
    di().put<MineOrdersSellController>(std::unique_ptr<MineOrdersSellController>(sell));
    ASSERT_TRUE(waitUntil([&] { return sell->reddots().has_value(); }));
    EXPECT_FALSE(sell->dotShown(3));
    EXPECT_FALSE(sell->dotShown(4));
    EXPECT_TRUE(sell->dotShown(5));
    // The tap on the shipped tab sends nothing, so the single command counted below has to be the
    // one for after-sale.
    sell->doOrderReddot(3);
    sell->doOrderReddot(5);
    settle();
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("DOORDERREDDOT").size() == 1; }));
    EXPECT_EQ(ordersSent(service, "DOORDERREDDOT").first().value("node"), "wait-refund");
    // Clearing the after-sale dot must not touch the dot of the tab waiting for shipment.
    EXPECT_TRUE(sell->dotShown(2));
    // The seller has eight lists. Waiting for that many requests makes sure the loop below looks
    // at more than the first few.
    ASSERT_TRUE(waitUntil([&] { return ordersSent(service, "MYORDERS").size() >= 8; }));
    for (const QVariantMap& p : ordersSent(service, "MYORDERS")) {
        EXPECT_FALSE(p.contains("afterType"));
        EXPECT_EQ(p.value("Type").toLongLong(), 1);
    }
    auto page = std::make_unique<MineOrdersSellPage>(sell);
    ASSERT_TRUE(waitUntil([&] { return !sell->list("orders-sell-list-0")->pagingState().isFirstLoad; }));
    ordersShoot(*page, "mine_orders_sell");
}

// The buyer's confirmation of a shipped sale reaches the seller's open lists without a reload: by
// the notice the service pushes while the page shows, and, with no push connection, when the page
// shows again; a list that was out of view reads itself again when its tab is chosen.
TEST_F(MineOrders, TheSellersListsFollowTheBuyersConfirmationByItsNoticeAndOnShowingAgain) {
    // Starts from a fresh push connection and waits until the service has tied it to this member.
    // A notice sent before that would reach nobody, and the case would fail without a fault in the
    // page.
    WebSocketUtils::instance().resetForTests();
    ZorvConfig::initSocketServices();
    ASSERT_TRUE(waitUntil([&] { return service.pushBound("10001"); }, 10000));
    auto* sell = new MineOrdersSellController;
    di().put<MineOrdersSellController>(std::unique_ptr<MineOrdersSellController>(sell));
    auto page = std::make_unique<MineOrdersSellPage>(sell);
    page->resize(420, 860);
    page->show();
    sell->setTab(3); // 已发货
    const QString shipped = "orders-sell-list-3", all = "orders-sell-list-0";
    ASSERT_TRUE(waitUntil([&] {
        return !sell->list(shipped)->pagingState().isFirstLoad && !sell->list(all)->pagingState().isFirstLoad;
    }));
    // An empty text means the order is not among the loaded rows. An order without a title gives
    // "(none)" instead, so a missing title cannot be mistaken for a row that has gone.
    const auto stateIn = [&](const QString& tag, const QString& oid) -> QString {
        for (const auto& o : sell->list(tag)->pagingState().dataList)
            if (o.BookNumber == oid)
                return o.OrderStateTitle.value_or("(none)");
        return QString();
    };
    // Two shipped sales the list shows, each waiting for the buyer's confirmation.
    QStringList waiting;
    // The title is checked as well as the list, because the order must still be waiting for the
    // buyer when the confirmation is sent.
    for (const auto& o : sell->list(shipped)->pagingState().dataList)
        if (o.OrderStateTitle == QString("卖家已发货") && waiting.size() < 2)
            waiting << o.BookNumber.value_or("");
    ASSERT_EQ(waiting.size(), 2);
    const QString first = waiting.at(0), second = waiting.at(1);
    // Confirms as the buyer and switches back at once. The page's own requests use the current
    // session, so they would otherwise ask for the buyer's orders.
    const auto buyerConfirms = [&](const QString& oid) {
        actAs("20031"); // the buyer of the demo member's goods
        EXPECT_TRUE(await(ordersApi().doAcceptBuyer(oid)).value_or(false));
        actAs("10001");
    };

    buyerConfirms(first); // the service tells the seller "订单已完成"
    EXPECT_TRUE(waitUntil([&] { return stateIn(shipped, first).isEmpty(); }, 10000))
        << "still " << stateIn(shipped, first).toStdString();

    WebSocketUtils::instance().closeSocket();
    // Gone for the service too, so no notice can come the page's way.
    ASSERT_TRUE(waitUntil([&] {
        return service.push({{"action", "look"}}).value("connections").toInt() == 0;
    }));
    // The rows of one state come in no fixed order: the list reads on until it shows the second again.
    while (stateIn(shipped, second).isEmpty() && sell->list(shipped)->pagingState().hasMore)
        await(sell->list(shipped)->loadMoreData());
    // Counted after the rows have been read on, so that only a request caused by the confirmation
    // or by showing the page can raise it.
    const int asked = int(service.requestsFor("MYORDERS").size());
    buyerConfirms(second);
    settle();
    EXPECT_EQ(int(service.requestsFor("MYORDERS").size()), asked); // nothing has told the page yet
    page->hide();                                                  // a page over it, say, and gone again
    page->show();
    EXPECT_TRUE(waitUntil([&] {
        return int(service.requestsFor("MYORDERS").size()) > asked && stateIn(shipped, second).isEmpty();
    })) << "still "
        << stateIn(shipped, second).toStdString();

    // 全部 was out of view all along: its rows are read again once it shows.
    const int reads = int(service.requestsFor("MYORDERS").size());
    // Choosing the tab has to cause a new request, and its filter is checked to show that it
    // belongs to the chosen list.
    sell->setTab(0);
    ASSERT_TRUE(waitUntil([&] { return int(service.requestsFor("MYORDERS").size()) > reads; }));
    EXPECT_EQ(ordersSent(service, "MYORDERS").last().value("filter"), "all");
    // Clears the connection state again so that the next case does not inherit it.
    WebSocketUtils::instance().resetForTests();
}

TEST_F(MineOrders, ListPageScreenshotAndRowsOfBothKinds) {
    auto* buy = new MineOrdersBuyController;
    di().put<MineOrdersBuyController>(std::unique_ptr<MineOrdersBuyController>(buy));
    auto page = std::make_unique<MineOrdersBuyPage>(buy);
    ASSERT_TRUE(waitUntil([&] { return !buy->list("orders-list-0")->pagingState().isFirstLoad; }));
    ordersShoot(*page, "mine_orders_buy");
    buy->doOrderReddot(5);
    ASSERT_TRUE(waitUntil([&] { return !buy->list("orders-list-5")->pagingState().isFirstLoad; }));
    ordersShoot(*page, "mine_orders_buy_after_sale");
}

TEST_F(MineOrders, CountdownsAtZeroOnlyReloadTheOrder) {
    MineOrdersDetailController* c = detail(ordersNo(kBuyUnpaid));
    ASSERT_TRUE(c);
    service.control("/_test/reset"); // forget the requests of the first load, keep nothing else that matters
    actAs("10001");
    const QString deadlines[] = {"2026-12-15 09:30:00", "2026-12-16 09:00:00", "2026-12-17 09:00:00"};
    // Each round notes the number of loads first and waits for one more. Two deadlines end by the
    // countdown and the third goes through setConfirm, and the three have to behave alike. They
    // differ from one another because a deadline already handled would not load again.
    for (int i = 0; i < 3; ++i) {
        const int before = c->loads();
        if (i == 2)
            c->setConfirm(deadlines[i]);
        else
            c->countdownEnded(deadlines[i]);
        ASSERT_TRUE(waitUntil([&] { return c->loads() > before && !c->loading(); }));
    }
    // A deadline the server has not moved reloads once, not on every rebuild of its countdown.
    const int loads = c->loads();
    c->countdownEnded(deadlines[0]);
    settle();
    EXPECT_EQ(c->loads(), loads);
    const QVariantList sent = service.requests();
    QStringList commands;
    for (const QVariant& r : sent)
        commands << r.toMap().value("envelope").toMap().value("Command").toMap().keys();
    // The balance is read beside the order, and how often does not matter here. What remains must
    // be three reads of the order, with no command that would confirm, cancel or change it.
    commands.removeAll("DOCHECK");
    EXPECT_EQ(commands, QStringList({"GOODSORDERINFO", "GOODSORDERINFO", "GOODSORDERINFO"}));
}

TEST_F(MineOrders, AReloadAskedForDuringALoadFollowsIt) {
    MineOrdersDetailController* c = detail(ordersNo(kBuyUnpaid));
    ASSERT_TRUE(c);
    // Only the next answer is held back, for 300 ms. The load that follows it is answered without
    // delay.
    service.fault({{"command", "GOODSORDERINFO"}, {"delayMs", 300}, {"times", 1}});
    const int before = c->loads();
    // Started without waiting for it, since the order has to change while this load is still open.
    // The next line makes sure the load has really begun.
    spawn(c->pullData());
    ASSERT_TRUE(waitUntil([&] { return c->loading(); }));
    // The order changes on the server meanwhile: the page must end showing the newer state.
    ASSERT_TRUE(await(ordersApi().doCancelBuyer(ordersNo(kBuyUnpaid))).value_or(false));
    // Asked for while the first load is running. Were it dropped, the page could end with the
    // state from before the cancellation.
    spawn(c->pullData());
    // Two more loads are expected, the delayed one and the one that was asked for meanwhile.
    // Stopping after the first could still show the old state.
    ASSERT_TRUE(waitUntil([&] { return !c->loading() && c->loads() >= before + 2; }));
    ASSERT_TRUE(c->info() && c->info()->order);
    EXPECT_EQ(c->info()->order->LockState, "cancel");
}

// Before its order loaded, or when the load failed, the detail shows its frame: the goods row
// there has no goods to open, and opens them once the order is in.
// "提醒发货" clicked on the buyer's page: the action resumes after the service's answer and shows
// it, the refusal of an order the member did not buy (one it sold and accepted) in its own words.
TEST_F(MineOrders, RemindingToShipByClickShowsTheServicesAnswer) {
    const struct {
        int order;
        const char* toast;
        ToastKind kind;
    } cases[] = {
        {kSellAccepted, "无权操作该订单", ToastKind::Error},
        {kBuyAccepted, "已提醒商家尽快发货", ToastKind::Success},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.order);
        MineOrdersDetailController* c = detail(ordersNo(k.order));
        ASSERT_TRUE(c && c->info());
        // The balance comes on its own and rebuilds the action bar: the button is found after it.
        ASSERT_TRUE(waitUntil([&] { return c->balance().has_value(); }));
        auto page = std::make_unique<MineOrdersDetailPage>(c);
        page->resize(420, 860);
        page->show();
        auto* remind = page->findChild<QPushButton*>("action:提醒发货");
        ASSERT_TRUE(remind);
        // The counts are taken just before the click, as the requests and toasts of the earlier
        // round are still recorded.
        const qsizetype sent = service.requestsFor("NOTICEORDERBUYER").size();
        const qsizetype toasts = feedback.toasts.size();
        realClick(remind);
        ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() > toasts && !c->busy(); }));
        EXPECT_EQ(service.requestsFor("NOTICEORDERBUYER").size(), sent + 1);
        EXPECT_EQ(feedback.toasts.size(), toasts + 1);
        EXPECT_EQ(feedback.toasts.last().text, k.toast);
        EXPECT_EQ(feedback.toasts.last().kind, k.kind);
        // The button is looked up again because the bar may have been rebuilt, which would leave
        // the earlier pointer behind. Being enabled shows that the action has released the page
        // even after a refusal.
        EXPECT_TRUE(waitUntil([&] {
            const auto* again = page->findChild<QPushButton*>("action:提醒发货");
            return again && again->isEnabled();
        }));
    }
}

// An order that did not load shows why and a retry in place of its body: no goods row to open,
// no seller "null", no "¥." before an amount that is not there; the retry loads it, and only then
// does the goods row open the goods. An order the service does not know says so in its words.
TEST_F(MineOrders, AnOrderThatDidNotLoadShowsWhyAndARetry) {
    // Takes the place of the navigation, so a tap records its route and opens no page. It is
    // registered by reference and owned by this case.
    RouteLog log;
    di().putRef<Navigation>(&log, {}, true);
    // The error is given once, so the retry further down gets a proper answer.
    service.fault({{"command", "GOODSORDERINFO"}, {"status", 500}, {"times", 1}});
    MineOrdersDetailController* c = detail(ordersNo(kBuyPaid));
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->facts().order);
    ASSERT_TRUE(c->failure());
    auto page = std::make_unique<MineOrdersDetailPage>(c);
    page->resize(420, 860);
    page->show();
    // Searches anew on every call, because the page builds its body again after the retry. It
    // gives null both without the card and with a card that has nothing to tap.
    auto goodsRow = [&]() -> TapArea* {
        QWidget* card = page->findChild<QWidget*>("sectionGoods");
        return card ? card->findChild<TapArea*>() : nullptr;
    };
    auto* failure = page->findChild<RecordFailureView*>();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(goodsRow(), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("orderBar"), nullptr) << "nothing to act on";
    page->grab().save(kavri::testing::outputPath("order_detail_failed.png"));
    // Looks through all labels of the failed page, so that neither a missing name written as
    // "null" nor a currency sign without an amount slips through.
    for (QLabel* l : page->findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains("null")) << l->text().toStdString();
        EXPECT_FALSE(l->text().contains("¥") || l->text().contains("￥")) << l->text().toStdString();
    }

    kavri::testing::realClick(failure->retryButton());
    ASSERT_TRUE(waitUntil([&] { return !c->loading() && c->facts().order.has_value(); }));
    EXPECT_FALSE(c->failure());
    ASSERT_TRUE(waitUntil([&] { return goodsRow() != nullptr; }));
    EXPECT_EQ(page->findChild<RecordFailureView*>(), nullptr);
    kavri::testing::realClick(goodsRow());
    ASSERT_EQ(log.routes.size(), 1);
    EXPECT_TRUE(log.routes.last().startsWith("/chowk/goods/detail?id=")) << log.routes.last().toStdString();
    // The first check would also accept a route whose id is empty, so that form is ruled out here.
    EXPECT_FALSE(log.routes.last().startsWith("/chowk/goods/detail?id=&")) << log.routes.last().toStdString();

    // An order the service does not know, and an answer that is no order: each says why.
    MineOrdersDetailController* unknown = detail("KV404NOSUCHORDER");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->failure().value_or(QString()), "订单不存在");
    // The answer is valid JSON and reports success, but its order is a text. The controller must
    // treat it as a failure with a message, and must not show an order with empty fields.
    service.fault({{"command", "GOODSORDERINFO"},
                   {"body", R"({"Result":1,"Message":"成功","Data":{"order":"abc"}})"},
                   {"contentType", "application/json"},
                   {"times", 1}});
    MineOrdersDetailController* unreadable = detail(ordersNo(kBuyPaid));
    ASSERT_TRUE(unreadable);
    EXPECT_FALSE(unreadable->info());
    EXPECT_FALSE(unreadable->failure().value_or(QString()).isEmpty()) << "the request layer's own words";
}

TEST_F(MineOrders, DeliveredFilesSizesAndDownloadsIntoTheRealFolder) {
    MineOrdersDetailController* c = detail(ordersNo(kBuyShipped + 1)); // an online order, shipped
    ASSERT_TRUE(c && c->info());
    // ".png" and ".jpg" are pictures; ".PNG", ".psd" and ".zip" files.
    EXPECT_EQ(c->imageUrls().size(), 2);
    // Pictures and files are kept in separate lists, so the index passed to downloadFile counts
    // the files alone.
    ASSERT_EQ(c->files().size(), 3);
    EXPECT_TRUE(c->files()[1].path.endsWith("Scan.PNG"));
    // The sizes are asked for separately and come after the order, so they have to be waited for.
    ASSERT_TRUE(waitUntil([&] { return c->files()[0].sizeText == "5.00 MB"; }));
    await(c->downloadFile(0));
    const QString folder = home.path() + "/Downloads/Kavri";
    EXPECT_TRUE(QFile::exists(folder + "/layers.psd"));
    EXPECT_TRUE(c->files()[0].downloaded);
    EXPECT_TRUE(feedback.toasts.last().text.startsWith("下载完成，存储在："));
    EXPECT_TRUE(feedback.toasts.last().text.contains(QDir::toNativeSeparators(folder)));
    EXPECT_FALSE(feedback.toasts.last().text.contains("文件管理"));
    c->openDownFile();
    EXPECT_EQ(feedback.toasts.last().text, "文件存储在：" + QDir::toNativeSeparators(folder));
    // A second copy does not replace the first; names that climb out stay in the folder.
    await(downloadToFolder("orders/delivery/layers.psd"));
    // Downloading the same path again finds layers.psd in the folder and takes the next free name.
    EXPECT_TRUE(QFile::exists(folder + "/layers (1).psd"));
    // A path of "." means that the name has no folder part. In the second example the encoded
    // slashes stand for a/../b, and none may be left in the name, since it would lead to another
    // folder.
    EXPECT_EQ(QFileInfo(downloadFileName("orders/delivery/..")).path(), ".");
    EXPECT_FALSE(downloadFileName("a%2F..%2Fb").contains('/'));
    EXPECT_FALSE(downloadFileName("..").startsWith('.'));
    // A new detail of the same order sees the file already there.
    MineOrdersDetailController* again = detail(ordersNo(kBuyShipped + 1));
    ASSERT_TRUE(again && again != c);
    EXPECT_TRUE(again->files()[0].downloaded);
    auto page = std::make_unique<MineOrdersDetailPage>(again);
    // Its sizes come after the page is built and relabel the files in place.
    ASSERT_TRUE(waitUntil([&] {
        auto* size = page->findChild<QLabel*>("fileSize0");
        return size && size->text() == "5.00 MB";
    }));
    ordersShoot(*page, "mine_orders_detail_files");
}

// A size the first load asked for arrives after a reload listed the files anew: it writes nothing.
TEST_F(MineOrders, AFileTaskOfAnOlderLoadWritesNothing) {
    // Holds back the size of layers.psd, which stands first in the original list, long enough for
    // a reload to replace that list.
    service.fault({{"path", "/img/orders/delivery/layers.psd"}, {"delayMs", 600}, {"times", 1}});
    MineOrdersDetailController* c = detail(ordersNo(kBuyShipped + 1));
    ASSERT_TRUE(c && c->files().size() == 3);
    // Takes the real answer and changes just the files, so the reload still gets a complete order.
    // In the new list wallpapers.zip stands first and layers.psd second.
    const auto answer = await(ApiService::instance().call<QVariant>("GOODSORDERINFO", {{"oid", c->oid()}}));
    ASSERT_TRUE(answer);
    QVariantMap reordered = answer->toMap();
    QVariantMap order = reordered.value("order").toMap();
    order.insert("Files", QVariantList{"orders/delivery/wallpapers.zip", "orders/delivery/layers.psd"});
    reordered.insert("order", order);
    service.answerOnce("GOODSORDERINFO", reordered);
    const int before = c->loads();
    await(c->pullData());
    ASSERT_EQ(c->loads(), before + 1);
    ASSERT_TRUE(c->files()[0].path.endsWith("wallpapers.zip"));
    // The late answer of the first load was asked for index 0, where another file stands by now.
    // Written by index alone, it would put the size of layers.psd beside wallpapers.zip.
    ASSERT_TRUE(waitUntil([&] { return c->files()[0].sizeText == "1.50 MB"; }));
    // Long enough for the held answer of the first load to come.
    QElapsedTimer held;
    held.start();
    // The wait runs past the 600 ms of the held answer while events are still processed. Its
    // result is not needed, as the check comes after it.
    waitUntil([&] { return held.elapsed() > 900; }, 1500);
    EXPECT_EQ(c->files()[0].sizeText, "1.50 MB");
}

// A shipped factory order lists its parcel once, in the factory's own tracking section.
TEST_F(MineOrders, AShippedFactoryOrderShowsItsTrackingOnce) {
    MineOrdersDetailController* c = detail(ordersNo(kFactoryWaitReceived));
    ASSERT_TRUE(c && c->info());
    auto page = std::make_unique<MineOrdersDetailPage>(c);
    page->resize(420, 860);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>("sectionFactoryTracking") != nullptr; }));
    // Each matching label adds one, so a second tracking section would show up as 2.
    int headings = 0;
    for (QLabel* l : page->findChildren<QLabel*>())
        headings += l->text() == "物流信息";
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(page->findChild<QWidget*>("sectionTracking"), nullptr);
    ordersShoot(*page, "mine_orders_factory_tracking");
}

TEST_F(MineOrders, DetailScreenshotsAndSheets) {
    const int shown[] = {kBuyUnpaid,   kBuyPaid,         kBuyReturnAgree,
                         kBuyRefunded, kFactoryWaitShip, kFactoryWaitReceived};
    for (const int n : shown) {
        MineOrdersDetailController* c = detail(ordersNo(n));
        ASSERT_TRUE(c && c->info());
        auto page = std::make_unique<MineOrdersDetailPage>(c);
        ordersShoot(*page, QString("mine_orders_detail_%1").arg(n));
        if (n == kBuyPaid) {
            // "退货退款" on an order still waiting for shipment is refused and the sheet stays.
            page->openRefundChoice();
            QWidget* row = nullptr;
            // The search runs inside the wait and keeps what it finds, so the pointer is set as
            // soon as the wait succeeds.
            ASSERT_TRUE(waitUntil(
                [&] { return (row = page->window()->findChild<QWidget*>("orderSheetRow2")) != nullptr; }));
            auto* ret = page->window()->findChild<QAbstractButton*>("orderSheetRow1");
            ASSERT_TRUE(ret);
            ret->click();
            EXPECT_EQ(feedback.toasts.last().text, "未发货商品只能选择只退款");
            EXPECT_TRUE(page->window()->findChild<QWidget*>("orderSheetRow1"));
        }
        if (n == kBuyUnpaid || n == kFactoryWaitShip - 1) {
            page->openPayment();
            PaymentDialog* dialog = nullptr;
            ASSERT_TRUE(
                waitUntil([&] { return (dialog = page->window()->findChild<PaymentDialog*>()) != nullptr; }));
            // The unpaid market order offers the wallet but has no row for wxpay.
            EXPECT_EQ(dialog->row("wxpay") != nullptr, n != kBuyUnpaid);
            EXPECT_NE(dialog->row("kvpay"), nullptr);
        }
    }
}

TEST_F(MineOrders, TheRefundFormChecksAndSendsTwoEventsFromTheChatNotice) {
    // The last two parameters are those a chat notice adds. They must come back twice: in the
    // request to the service and, for the id, in the event that tells the chat.
    auto* c = bound<MineOrdersRefundController>(BindingName::MineOrdersRefundBinding, "/mine/orders/refund",
                                                {{"id", ordersNo(kBuyPaid)},
                                                 {"type", "refund"},
                                                 {"title", "申请退款"},
                                                 {"isOverTime", "1"},
                                                 {"eid", "E9"}});
    ASSERT_TRUE(c);
    ASSERT_TRUE(waitUntil([&] { return c->record().has_value(); }));
    const QString most = c->record()->RefundPriceMax.sent().value_or("");
    // The form starts with the largest amount that can be refunded, exactly as the service wrote
    // it.
    EXPECT_EQ(c->amount(), most);
    // The amount is already valid, so the missing reason is the only thing that can stop the form
    // here.
    EXPECT_FALSE(await(c->doSaveRefund()));
    EXPECT_EQ(feedback.toasts.last().text, "请选择原因~");
    c->setReason("卖家原因");
    const Money max = *Money::parse(most);
    // One fen above the maximum is the smallest amount that must be refused. For a maximum of
    // 12.50, that is 1250 fen, it would be 12.51.
    c->setAmount(Money::fromFen(max.fen() + 1).text());
    EXPECT_FALSE(await(c->doSaveRefund()));
    EXPECT_EQ(feedback.toasts.last().text, "退款金额不能超过" + most);
    c->setAmount("");
    EXPECT_FALSE(await(c->doSaveRefund()));
    // Three attempts were refused, and none of them may have reached the service.
    EXPECT_TRUE(service.requestsFor("REFUNDBUYER").isEmpty());
    c->setAmount(most);
    QList<EventbusEntity> events;
    // Subscribed only after the refused attempts, so the events collected belong to the request
    // that succeeds.
    [[maybe_unused]] const EventSubscription sub =
        EventBusUtils::instance().on(c, [&](const EventbusEntity& e) { events << e; });
    auto page = std::make_unique<MineOrdersRefundPage>(c);
    EXPECT_EQ(page->amountField()->text(), most);
    ordersShoot(*page, "mine_orders_refund");
    EXPECT_TRUE(await(c->doSaveRefund()));
    settle();
    ASSERT_EQ(service.requestsFor("REFUNDBUYER").size(), 1);
    const QVariantMap sent = ordersSent(service, "REFUNDBUYER").first();
    EXPECT_EQ(sent.value("amount"), most);
    EXPECT_EQ(sent.value("isOverTime"), "1");
    EXPECT_EQ(sent.value("eid"), "E9");
    bool refreshed = false, overTime = false;
    for (const auto& e : events) {
        refreshed |= e.is(EventKind::orderRefresh);
        overTime |= e.is(EventKind::refundOverTime) && e.value == QString("E9");
    }
    EXPECT_TRUE(refreshed && overTime);
    // Read from the service, to show that the request changed the order itself and not just the
    // form.
    EXPECT_EQ(orderOf(ordersNo(kBuyPaid)).value("AfState"), "treating");
}

TEST_F(MineOrders, TheExchangeFormNeedsAFinishedPhoto) {
    auto* c = bound<MineOrdersExchangeGoodsController>(
        BindingName::MineOrdersExchangeGoodsBinding, "/mine/orders/exchange_goods",
        {{"id", ordersNo(kFactoryWaitReceived)}, {"maxCount", "3"}});
    ASSERT_TRUE(c);
    // The count starts at 1, which is also the lowest value, so the first step down is refused.
    // Two steps up reach the limit of 3 that came with the route, and the third is refused.
    c->minusRefundCount();
    EXPECT_EQ(feedback.toasts.last().text, "数量最少是1件");
    c->addRefundCount();
    c->addRefundCount();
    c->addRefundCount();
    EXPECT_EQ(c->count(), "3");
    EXPECT_EQ(feedback.toasts.last().text, "数量最多是3件");
    // The order was bought once: one piece goes back.
    c->minusRefundCount();
    c->minusRefundCount();
    EXPECT_EQ(c->count(), "1");
    c->setReason("商品少件");
    // The checks run one after the other and stop at the first gap. With a reason set the remark
    // is missed first, and once that is there the photo, so each attempt shows one message.
    EXPECT_FALSE(await(c->doSaveRefund()));
    EXPECT_EQ(feedback.toasts.last().text, "补充说明不能为空");
    c->setRemark("缺了一件");
    EXPECT_FALSE(await(c->doSaveRefund()));
    EXPECT_EQ(feedback.toasts.last().text, "必须上传图片");
    // Puts a finished upload into the list directly, so the form can be checked without sending a
    // file.
    UploadedPaths done;
    done.thumbPath = done.originalPath = "upload/photo/1.jpg";
    c->photos()->addDone(done);
    EXPECT_TRUE(await(c->doSaveRefund()));
    const QVariantMap sent = ordersSent(service, "DORESTOCKBUYER").first();
    EXPECT_EQ(sent.value("count"), "1");
    // The service gets a list of paths even for a single photo.
    EXPECT_EQ(sent.value("image").toList(), QVariantList{"upload/photo/1.jpg"});
    EXPECT_EQ(orderOf(ordersNo(kFactoryWaitReceived)).value("AfState"), "treating");
}

TEST_F(MineOrders, TheRefundDetailOffersNothingBeforeItsRecordAndLeadsToTheAddressForm) {
    service.fault({{"command", "REFUNDINFO"}, {"status", 500}, {"times", 1}});
    auto* failed = bound<MineOrdersRefundDetailController>(
        BindingName::MineOrdersRefundDetailBinding, "/mine/orders/refund/detail",
        {{"id", ordersNo(kBuyRefundApply)}, {"title", "申请退款"}});
    ASSERT_TRUE(failed);
    // loaded() becomes true after a failed request too, so it says that the attempt has ended and
    // not that there is a record. The bar stays empty and the title is still the one from the
    // route.
    ASSERT_TRUE(waitUntil([&] { return failed->loaded(); }));
    EXPECT_TRUE(failed->bar().buttons.isEmpty());
    EXPECT_EQ(failed->title(), "申请退款");

    // The buyer of an automatic refund sees the countdown and may change or withdraw.
    auto* automatic =
        bound<MineOrdersRefundDetailController>(BindingName::MineOrdersRefundDetailBinding,
                                                "/mine/orders/refund/detail", {{"id", ordersNo(kBuyAuto)}});
    ASSERT_TRUE(automatic && waitUntil([&] { return automatic->record().has_value(); }));
    EXPECT_EQ(automatic->viewer(), rules::RefundViewer::Applicant);
    EXPECT_TRUE(automatic->bar().countdown);
    EXPECT_EQ(automatic->bar().buttons, QStringList({"修改申请", "撤回申请"}));
    {
        // The inner block deletes this page before the next part replaces the navigation and opens
        // another page.
        auto buyerPage = std::make_unique<MineOrdersRefundDetailPage>(automatic);
        EXPECT_TRUE(buyerPage->findChild<QWidget*>("autoRefundStrip"));
        ordersShoot(*buyerPage, "mine_orders_refund_detail_buyer");
    }

    // The seller of a return with no return address on file is sent to the address form.
    service.control("/_test/state", {{"settings.returnAddresses", QVariantList()}});
    RouteLog log;
    di().putRef<Navigation>(&log, {}, true);
    auto* c = bound<MineOrdersRefundDetailController>(
        BindingName::MineOrdersRefundDetailBinding, "/mine/orders/refund/detail",
        {{"id", ordersNo(kSellReturnApply)}, {"title", "申请售后"}});
    ASSERT_TRUE(c);
    ASSERT_TRUE(waitUntil([&] { return c->record().has_value(); }));
    EXPECT_EQ(c->record()->RefundAddress, "0");
    EXPECT_EQ(c->viewer(), rules::RefundViewer::Seller);
    // The title now comes from the loaded record and replaces the one the route carried.
    EXPECT_EQ(c->title(), "售后详情");
    auto page = std::make_unique<MineOrdersRefundDetailPage>(c);
    ordersShoot(*page, "mine_orders_refund_detail_seller");
    page->press("同意申请");
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    // Confirming leads to the address form with a mark of where it came from. The agreement itself
    // must not be sent yet, as it would carry no address.
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !log.routes.isEmpty(); }));
    EXPECT_EQ(log.routes.last(), "/settings/address/add/return?fromType=refund");
    EXPECT_TRUE(service.requestsFor("DOREFUNDSELLER").isEmpty());
}

// A reload takes the request and the return addresses together. A seller who just added a first
// return address is not shown the request that now sends it while the addresses are still out:
// "同意申请" would send none.
TEST_F(MineOrders, ARefundDetailsReloadTakesTheRequestAndItsReturnAddressesTogether) {
    // Reading the addresses once makes the service store its prepared book, so that it can be
    // copied from the state and put back later.
    ASSERT_TRUE(await(accountSettingsApi().getReturnAddress())); // the service keeps its seeded book
    const QVariant kept = service.control("/_test/state").toMap().value("settings.returnAddresses");
    ASSERT_FALSE(kept.toList().isEmpty());
    service.control("/_test/state", {{"settings.returnAddresses", QVariantList()}});
    auto* c = bound<MineOrdersRefundDetailController>(BindingName::MineOrdersRefundDetailBinding,
                                                      "/mine/orders/refund/detail",
                                                      {{"id", ordersNo(kSellReturnApply)}});
    ASSERT_TRUE(c && waitUntil([&] { return c->record() && c->returnAddresses(); }));
    ASSERT_EQ(c->record()->RefundAddress, "0");
    auto page = std::make_unique<MineOrdersRefundDetailPage>(c);
    page->show();

    service.control("/_test/state", {{"settings.returnAddresses", kept}});
    // Keeps the answer with the addresses back until release() is called, while the answer with
    // the request may come at once. That gives the moment in which the two could be shown apart.
    service.fault({{"command", "RETURNADDRESS"}, {"hold", true}, {"times", 1}});
    const qsizetype asked = service.requestsFor("REFUNDINFO").size();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::addressRefresh, QString()));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("REFUNDINFO").size() > asked; }));
    int released = 0;
    // Either condition ends the wait. If the new record shows up while the addresses are still
    // held, nothing has been released and the count stays 0. If the held answer could be let go
    // first, the count is 1, which is what the next check asks for.
    ASSERT_TRUE(waitUntil([&] {
        if (c->record()->RefundAddress != "0")
            return true;
        return (released += service.release()) > 0;
    }));
    EXPECT_EQ(released, 1) << "the new request was taken before its addresses came";
    ASSERT_TRUE(waitUntil([&] { return c->record()->RefundAddress == "1"; }));
    EXPECT_FALSE(c->returnAddresses()->isEmpty());
    // With the addresses in, one of them is already chosen, so agreeing has an address to send.
    EXPECT_FALSE(c->selectedAddressId().isEmpty());
}

// The seller's agreement to send the return address and the refusal of an automatic refund leave
// the page only once the server took them.
TEST_F(MineOrders, TheRefundDetailLeavesOnlyAfterTheServerSaidYes) {
    const struct {
        int order;
        const char* button;
        const char* command;
    } cases[] = {
        {kSellReturnApply + 1, "同意申请", "DOREFUNDSELLER"},
        {kSellAuto, "拒绝自动退款", "DOCALCELAUTOREFUNDSELLER"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        auto* c = bound<MineOrdersRefundDetailController>(BindingName::MineOrdersRefundDetailBinding,
                                                          "/mine/orders/refund/detail",
                                                          {{"id", ordersNo(k.order)}});
        ASSERT_TRUE(c && waitUntil([&] { return c->record() && c->returnAddresses(); }));
        ASSERT_TRUE(c->bar().buttons.contains(k.button));
        // Counts the requests to close the page, which is how the case sees whether the page would
        // have left.
        QSignalSpy left(c, &MineOrdersRefundDetailController::leave);
        auto page = std::make_unique<MineOrdersRefundDetailPage>(c);
        page->show();
        // Goes through the button and its dialog as a user would. The newest dialog is taken,
        // since the one from the first attempt may still exist during the second.
        const auto confirm = [&] {
            page->press(k.button);
            ConfirmDialog* dialog = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (dialog = newestOpened<ConfirmDialog>(*page)) != nullptr; }));
            dialog->bar()->confirmButton()->click();
        };
        // Only the first attempt fails. The second goes through the same steps and shows that the
        // page can still be used after a failure.
        service.fault({{"command", k.command}, {"status", 500}, {"times", 1}});
        confirm();
        ASSERT_TRUE(waitUntil([&] { return service.requestsFor(k.command).size() == 1 && !c->busy(); }));
        settle();
        EXPECT_EQ(left.count(), 0) << "a refused step stays on the page";
        // The first dialog has to be gone before the second attempt, or the search could return it
        // and click a dialog that has already been answered.
        ASSERT_TRUE(waitUntil([&] { return openedNow<ConfirmDialog>(*page) == nullptr; }));
        confirm();
        ASSERT_TRUE(waitUntil([&] { return left.count() == 1; }));
        // One request for the refused attempt and one for the accepted attempt; a retry in the
        // background would make it more.
        EXPECT_EQ(service.requestsFor(k.command).size(), 2);
    }
}

// The seller agrees to an automatic refund on the page: the page loads the request again and,
// the money returned, shows that, without the agreement button or the countdown it had.
TEST_F(MineOrders, TheRefundDetailAfterTheSellerAgreedShowsTheRefundDone) {
    auto* c =
        bound<MineOrdersRefundDetailController>(BindingName::MineOrdersRefundDetailBinding,
                                                "/mine/orders/refund/detail", {{"id", ordersNo(kSellAuto)}});
    ASSERT_TRUE(c && waitUntil([&] { return c->record() && c->returnAddresses(); }));
    ASSERT_EQ(c->record()->RType, "refund");
    auto page = std::make_unique<MineOrdersRefundDetailPage>(c);
    page->resize(420, 860);
    page->show();
    // What the page shows now; a bar it replaced may wait for its deletion.
    const auto shown = [&page](const QString& name) -> QWidget* {
        for (QWidget* w : page->findChildren<QWidget*>(name))
            if (w->isVisibleTo(page.get()))
                return w;
        return nullptr;
    };
    // The strip must be there before the agreement, otherwise its absence at the end would prove
    // nothing.
    ASSERT_NE(shown("autoRefundStrip"), nullptr);
    auto* agree = qobject_cast<QPushButton*>(shown("refund:同意申请"));
    ASSERT_NE(agree, nullptr);
    realClick(agree);
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = newestOpened<ConfirmDialog>(*page)) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    // The state of the record changes first. The page is then waited for separately, because it is
    // rebuilt later than the record.
    ASSERT_TRUE(waitUntil([&] { return c->record() && c->record()->Rstate == "done"; }));
    // The reload ends with the return addresses; the page follows then.
    EXPECT_TRUE(waitUntil([&] { return shown("refundBar") && !shown("refund:同意申请"); }));
    EXPECT_EQ(shown("refund:拒绝自动退款"), nullptr);
    EXPECT_EQ(shown("autoRefundStrip"), nullptr) << "the countdown runs on after the refund";
    EXPECT_EQ(c->bar().text, "已退款");
    EXPECT_EQ(service.requestsFor("DOREFUNDSELLER").size(), 1);
}

TEST_F(MineOrders, ABuyerAndASellerTakeOneOrderFromPaymentToAFinishedReturn) {
    const QString oid = ordersNo(kBuyUnpaid + 3);
    // Reads the wallet from the service each time, so the sums below do not depend on what a
    // controller remembers.
    const auto balance = [&] {
        return await(ApiService::instance().call<QVariant>("DOCHECK", {}))
            ->toMap()
            .value("IncomeAmountCan")
            .toString();
    };
    const QString before = balance();
    MineOrdersDetailController* c = detail(oid);
    ASSERT_TRUE(c && c->info());
    ASSERT_TRUE(waitUntil([&] { return c->balance().has_value(); }));
    // Kept before paying, because the order is loaded again afterwards and the sum is needed until
    // the last check.
    const QString total = c->info()->order->TotalPay.sent().value_or("");
    const PaymentOutcome paid = await(c->doPay("kvpay"));
    ASSERT_TRUE(paid.paid());
    ASSERT_TRUE(waitUntil([&] { return c->info()->order->PayState == QString("SUCCESS"); }));
    // The sum is worked out in whole fen, so it cannot pick up a rounding error: with 100.00 in
    // the wallet and 12.50 to pay, 10000 - 1250 leaves 8750 fen.
    EXPECT_EQ(balance(), Money::fromFen(Money::parse(before)->fen() - Money::parse(total)->fen()).text());

    // From here the two members take turns. Requests carry the session of the moment, so each step
    // has to switch the member before it acts.
    actAs("20017"); // the seller ships
    ASSERT_TRUE(await(ordersApi().doShipSeller(oid, "SF100200300")).value_or(false));

    actAs("10001"); // the buyer asks to return it
    auto* refund =
        bound<MineOrdersRefundController>(BindingName::MineOrdersRefundBinding, "/mine/orders/refund",
                                          {{"id", oid}, {"type", "return"}, {"title", "申请售后"}});
    // The record has to be in first, since the form takes the amount to refund from it.
    ASSERT_TRUE(refund && waitUntil([&] { return refund->record().has_value(); }));
    refund->setReason("质量问题");
    ASSERT_TRUE(await(refund->doSaveRefund()));

    actAs("20017"); // the seller agrees and sends the return address
    auto* seller = bound<MineOrdersRefundDetailController>(BindingName::MineOrdersRefundDetailBinding,
                                                           "/mine/orders/refund/detail", {{"id", oid}});
    // Agreeing to a return sends an address, so the case waits until one is chosen as well as for
    // the record.
    ASSERT_TRUE(seller && waitUntil([&] { return seller->record() && seller->selectedAddress(); }));
    EXPECT_EQ(seller->bar().buttons, QStringList{"同意申请"});
    ASSERT_TRUE(await(seller->doAgreeRefundSeller()));

    actAs("10001"); // the buyer sends the goods back
    // The buyer's controller is the one made at the start. It is not asked to reload here and has
    // to take over the seller's agreement by itself.
    ASSERT_TRUE(
        waitUntil([&] { return c->info()->refund && c->info()->refund->Rstate == QString("agree"); }));
    EXPECT_EQ(rules::actions(c->facts(), std::nullopt),
              (QList<rules::Action>{rules::Action::ViewRefund, rules::Action::ShipReturn}));
    await(c->doShipBuyer("ZT555"));
    ASSERT_TRUE(waitUntil([&] { return c->info()->refund->Rstate == QString("reship"); }));

    actAs("20017"); // the returned goods arrived
    // The seller's controller, too, dates from an earlier step. Its button changes from agreeing
    // to confirming the arrival once it has the new state.
    ASSERT_TRUE(waitUntil([&] { return seller->record()->Rstate == QString("reship"); }));
    EXPECT_EQ(seller->bar().buttons, QStringList{"确认收货"});
    // The argument marks the goods as arrived. The command is the same as for agreeing, but no
    // address is sent this time, which the next line checks.
    ASSERT_TRUE(await(seller->doAgreeRefundSeller(true)));
    EXPECT_TRUE(ordersSent(service, "DOREFUNDSELLER").last().value("addrId").isNull());

    actAs("10001");
    const QVariantMap done = orderOf(oid);
    EXPECT_EQ(done.value("RefundState"), "done");
    EXPECT_EQ(done.value("LockState"), "cancel");
    // The whole goods price came back to the wallet.
    const Money refunded = *money::parse(c->info()->order->TotalPrice);
    EXPECT_EQ(
        balance(),
        Money::fromFen(Money::parse(before)->fen() - Money::parse(total)->fen() + refunded.fen()).text());
}

} // namespace
