// The seller's order page against the local service: the action bar and the sections by state,
// how "发货" ships by the goods, the commands with their confirmations and the values they
// send, one load at a time with sizes of an older load dropped, and a seller who accepts and
// ships while the buyer's detail follows.
#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/amount_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/pages/home/mine/orders/delay_order/delay_order_view.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/pages/home/mine/orders/extend_shipment/extend_shipment_logic.h"
#include "kavri_app/pages/home/mine/orders/extend_shipment/extend_shipment_view.h"
#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"
#include "kavri_app/pages/home/mine/orders/review/mine_orders_review.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_page.h"
#include "kavri_app/pages/home/mine/orders/snapshot/mine_orders_snapshot.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/platform/wechat_bridge.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/real_click.h"
#include "support/scroll_in_range.h"
#include "support/window_layers.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

using namespace kavri;
using namespace kavri::testing;
namespace srules = kavri::seller_rules;
using srules::SellerAction;

namespace {

// The number is padded with zeros to three digits, so 7 gives KV20261201007 and 179 gives
// KV20261201179. Three is a minimum width, so a longer number would be kept whole and lengthen the
// order number.
QString shipOrderNo(int n) {
    return QStringLiteral("KV20261201%1").arg(n, 3, 10, QLatin1Char('0'));
}
// The demo member's sold goods: unpaid from 179, paid from 191 (a courier order, then made to
// order for two, for three, and finished online goods), shipped from 203 (online, then courier).
const int kShipUnpaid = 179, kShipPaidCourier = 191, kShipMadeForTwo = 192, kShipOneStep = 194,
          kShipMadeForOne = 200, kShipShippedOnline = 203, kShipShippedCourier = 204, kShipReturnApply = 236,
          kShipReship = 240, kShipCancelled = 230;
// Purchases of the demo member from the other seller: unpaid, paid and waiting for acceptance, and
// shipped by courier.
const int kShipBoughtUnpaid = 100, kShipBoughtPaid = 112, kShipBoughtShipped = 124;

// Builds the facts for the rule tests with no service behind them. Only the five state texts, the
// order type and the way of shipping are set. The refund stays absent, so a test that needs one
// adds it to the returned copy. Ship type "0" is the courier and "1" the online delivery, as the
// shipment table further down shows.
order_rules::DetailFacts shipFacts(const char* lock, const char* pay, const char* ship, const char* af,
                                   const char* confirm, const char* shipType = "0") {
    order_rules::DetailFacts f;
    OrderEntity o;
    o.LockState = lock;
    o.PayState = pay;
    o.ShipState = ship;
    o.AfState = af;
    o.IsConfirm = confirm;
    o.Type = "mbshop";
    f.order = o;
    f.goods.ShipType = shipType;
    return f;
}

// Takes the place of the WeChat bridge in the sharing test. It reports WeChat as installed and
// keeps each page it is handed, so the test can read what would have been shared without any
// client running.
struct ShipWeChat final : WeChatBridge {
    QCoro::Task<bool> isInstalled() override { co_return true; }
    QCoro::Task<void> shareWebPage(WeChatWebPage page) override {
        shared.append(page);
        co_return;
    }
    // Pages in the order they were shared. The sharing test relies on that order: index 0 is the
    // tap on the friend target and index 1 the one on the timeline.
    QList<WeChatWebPage> shared;
};

// Opens pages the way a route does: a RouteInfo is built, its registered binding is run, and the
// controller is looked up under the tag made from the same route. The helpers add a change of
// member, the commands as the service received them, and screenshots. What the inherited service
// and feedback record piles up within a test, so loops compare with counts taken beforehand.
class MineOrdersShip : public PostFixture {
protected:
    // Each call takes a new id, so opening the same page twice in a test gives two distinct
    // routes. Parameters are turned into text, as they would arrive from an address; a number or
    // flag passed here reaches the controller as a string.
    RouteInfo route(const QString& name, const QVariantMap& params) {
        RouteInfo r;
        r.id = ++routes;
        r.name = name;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            r.parameters.insert(it.key(), it.value().toString());
        return r;
    }
    // Runs the binding and returns the controller once its first load is over. The same RouteInfo
    // has to serve both the binding and the tag, or the lookup would ask for another controller. A
    // missing one is reported and returned as null, because a helper with a return value cannot
    // use ASSERT; callers therefore check the pointer and info() themselves.
    MineOrdersShipController* ship(const QString& oid) {
        const RouteInfo r = route("/mine/orders/ship", {{"id", oid}});
        PageRegistry::instance().binding(BindingName::MineOrdersShipBinding)(r);
        auto* c = di().find<MineOrdersShipController>(
            detailTagOf(unqualifiedClassName(MineOrdersShipController::staticMetaObject), r));
        EXPECT_NE(c, nullptr);
        if (c) {
            // Both conditions are needed. Before the first load starts, loading() is false as
            // well, so waiting for that alone could end with nothing read.
            EXPECT_TRUE(waitUntil([&] { return c->loads() > 0 && !c->loading(); }));
        }
        return c;
    }
    // Switches the signed-in member for the requests that follow. Members other than 10001 first
    // have their session made known to the service, for example session-20017 for uid 20017.
    // Controllers opened earlier stay as they are, so a test that goes back to the first member
    // calls this again before it reloads them.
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
    // Unwraps each recorded request from envelope, then Command, then the entry named like the
    // command, leaving just the parameters that were sent. Tests take last() for the newest one.
    QList<QVariantMap> sent(const QString& command) {
        QList<QVariantMap> out;
        for (const QVariant& r : service.requestsFor(command))
            out << r.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
        return out;
    }
    // Gives the widget a phone's size and shows it, and leaves it so for the rest of the test.
    // Where a test shoots the same name twice, the second picture overwrites the first once the
    // page's images have settled.
    void shoot(QWidget& w, const QString& name) {
        w.resize(420, 860);
        w.show();
        // Pending layout and paint events have to run before the grab, or the picture could show
        // the widget before it was laid out at its new size.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(outputPath(name + ".png")));
    }
    // The snapshot of an order's goods, as the order pages open it.
    MineOrdersSnapshotController* snapshotOf(const QString& oid, const QString& isFactory) {
        // The snapshot route wants the goods' id as well as the order's, so the order is read
        // first through a detail controller of its own. If that yields no goods the answer is null
        // and no snapshot is opened.
        MineOrdersDetailController detail(oid);
        await(detail.pullData());
        if (!detail.info() || !detail.info()->goods)
            return nullptr;
        QVariantMap params{{"id", detail.info()->goods->id.value_or("")}, {"oid", oid}};
        // An empty isFactory leaves the parameter out altogether, so a page opened without it is
        // tested rather than one opened with an empty value.
        if (!isFactory.isEmpty())
            params.insert("isFactory", isFactory);
        const RouteInfo r = route("/mine/orders/snapshot", params);
        PageRegistry::instance().binding(BindingName::MineOrdersSnapshotBinding)(r);
        auto* s = di().find<MineOrdersSnapshotController>(
            detailTagOf(unqualifiedClassName(MineOrdersSnapshotController::staticMetaObject), r));
        if (s) {
            EXPECT_TRUE(waitUntil([&] { return s->loaded(); }));
        }
        return s;
    }
    // Waits until the controller has read the order again after a command.
    bool reloadedAfter(MineOrdersShipController* c, int loads) {
        // The count has to be taken before the command is sent. Taken afterwards, it might already
        // include the reload and the wait would run out. busy() is checked too, so the next action
        // does not meet a controller still occupied with the last one.
        return waitUntil([&] { return c->loads() > loads && !c->loading() && !c->busy(); });
    }
    // Source of the route ids. The fixture is made anew for each test, so the first route of a
    // test has id 1.
    int routes = 0;
};

} // namespace

// Each row pairs the facts of an order and an optional postponement with the buttons expected. A
// running after-sale comes before acceptance and shipping, leaving just the refund button even on
// an accepted order. A finished after-sale counts like an acceptance, and only an extension still
// applied for turns "extend" into "view".
TEST(MineOrdersShipRules, ActionBarByState) {
    Postponed applying;
    applying.State = "apply";
    Postponed agreed;
    agreed.State = "agree";
    const struct {
        order_rules::DetailFacts f;
        std::optional<Postponed> postponed;
        QList<SellerAction> want;
        const char* what;
    } cases[] = {
        {shipFacts("notyet", "NOTPAY", "wait-ship", "non", "0"),
         {},
         {SellerAction::ModifyPrice, SellerAction::NoticePay},
         "unpaid"},
        {shipFacts("traning", "SUCCESS", "wait-ship", "treating", "1"),
         {},
         {SellerAction::ViewRefund},
         "after-sale running"},
        {shipFacts("traning", "SUCCESS", "wait-ship", "non", "0"),
         {},
         {SellerAction::Reject, SellerAction::Confirm},
         "awaiting acceptance"},
        {shipFacts("traning", "SUCCESS", "wait-ship", "non", "1"),
         {},
         {SellerAction::ExtendShip, SellerAction::Ship},
         "accepted"},
        {shipFacts("traning", "SUCCESS", "wait-ship", "non", "1"),
         applying,
         {SellerAction::ViewExtension, SellerAction::Ship},
         "postponement applied for"},
        {shipFacts("traning", "SUCCESS", "wait-ship", "non", "1"),
         agreed,
         {SellerAction::ExtendShip, SellerAction::Ship},
         "postponement agreed"},
        {shipFacts("traning", "SUCCESS", "wait-ship", "done", "0"),
         {},
         {SellerAction::ExtendShip, SellerAction::Ship},
         "after-sale done, never accepted"},
        {shipFacts("traning", "SUCCESS", "wait-received", "non", "1"),
         {},
         {SellerAction::NoticeReceipt},
         "courier shipped"},
        {shipFacts("traning", "SUCCESS", "wait-received", "non", "1", "1"),
         {},
         {SellerAction::Resend, SellerAction::NoticeReceipt},
         "online shipped"},
        {shipFacts("finish", "SUCCESS", "done-received", "non", "1"), {}, {}, "finished"},
        {shipFacts("cancel", "SUCCESS", "wait-ship", "done", "0"), {}, {}, "cancelled"},
        {order_rules::DetailFacts{}, {}, {}, "not loaded"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The lists are compared in order as well as in content, so two swapped buttons fail a row
        // too.
        EXPECT_EQ(srules::actions(k.f, k.postponed), k.want);
    }
    // The acceptance strip only while the order waits for it; nothing at all below a cancelled one.
    EXPECT_EQ(srules::strips(shipFacts("traning", "SUCCESS", "wait-ship", "non", "0")),
              QList<srules::SellerStrip>{srules::SellerStrip::Acceptance});
    EXPECT_EQ(srules::strips(shipFacts("notyet", "NOTPAY", "wait-ship", "non", "0")),
              QList<srules::SellerStrip>{srules::SellerStrip::Unpaid});
    EXPECT_FALSE(srules::showsBottom(shipFacts("cancel", "NOTPAY", "wait-ship", "non", "0")));
    // Facts without an order keep the bottom, while a cancelled order loses it. A page still
    // loading is thus not taken for a cancelled one.
    EXPECT_TRUE(srules::showsBottom(order_rules::DetailFacts{}));
    // The facts are those of the row "after-sale done, never accepted". The bar offers shipping
    // there, yet the extra menu still goes by the missing acceptance, so the two must not be
    // derived from each other.
    EXPECT_EQ(srules::moreOf(shipFacts("traning", "SUCCESS", "wait-ship", "done", "0")),
              srules::SellerMore::Acceptance);
    EXPECT_EQ(srules::moreOf(shipFacts("traning", "SUCCESS", "wait-received", "non", "1")),
              srules::SellerMore::Receipt);
    EXPECT_EQ(srules::moreOf(shipFacts("notyet", "NOTPAY", "wait-ship", "non", "0")),
              srules::SellerMore::None);
}

// The section is there for shipped courier goods as long as no refund number exists. An absent
// refund, an empty number and the literal text "null" are alike in this; a real number such as
// RF123 hides it, and so does online delivery, which has no tracking number.
TEST(MineOrdersShipRules, ChangingTheTrackingNumberOnlyWithoutARefund) {
    const auto shown = [](const char* refundNumber, const char* shipType) {
        order_rules::DetailFacts f = shipFacts("traning", "SUCCESS", "wait-received", "non", "1", shipType);
        // A null pointer leaves the refund absent altogether, whereas "" gives a refund record
        // with an empty number. The two cases reach the rule by different ways.
        if (refundNumber) {
            RefundInfoEntity r;
            r.RefundNumber = QString::fromUtf8(refundNumber);
            f.refund = r;
        }
        return srules::sections(f, false).contains(srules::SellerSection::ChangeTracking);
    };
    EXPECT_TRUE(shown(nullptr, "0"));
    EXPECT_TRUE(shown("", "0"));
    EXPECT_TRUE(shown("null", "0"));
    EXPECT_FALSE(shown("RF123", "0"));
    EXPECT_FALSE(shown(nullptr, "1"));
}

// Ship type "0" means the courier, whatever the other two fields hold. With "1" the PreSale flag
// decides: "0" ships finished goods in one step, "1" asks for an upload. A bought number above one
// puts a question before that upload; a missing or unreadable number counts as one. Without
// PreSale an online order has no way to ship.
TEST(MineOrdersShipRules, ShipmentByTheGoods) {
    const struct {
        const char* shipType;
        const char* preSale;
        const char* buyNum; // nullptr: absent
        srules::Shipment want;
    } cases[] = {
        {"0", "0", "1", srules::Shipment::Courier},
        {"0", "1", "3", srules::Shipment::Courier},
        {"1", "0", "2", srules::Shipment::OneStep},
        {"1", "1", "1", srules::Shipment::Upload},
        {"1", "1", nullptr, srules::Shipment::Upload},
        {"1", "1", "x", srules::Shipment::Upload},
        {"1", "1", "2", srules::Shipment::UploadAfterQuestion},
        {nullptr, nullptr, nullptr, srules::Shipment::Nothing},
        {"1", nullptr, "2", srules::Shipment::Nothing},
    };
    for (const auto& k : cases) {
        // Each row starts from new goods, and a null pointer leaves its field unset. An absent
        // value is thus tested as absent and not as an empty text.
        MarketGoods g;
        if (k.shipType)
            g.ShipType = k.shipType;
        if (k.preSale)
            g.PreSale = k.preSale;
        if (k.buyNum)
            g.BuyNum = k.buyNum;
        EXPECT_EQ(srules::shipmentOf(g), k.want)
            << (k.shipType ? k.shipType : "-") << (k.preSale ? k.preSale : "-")
            << (k.buyNum ? k.buyNum : "-");
    }
}

TEST_F(MineOrdersShip, TheRouteWithoutAnIdFindsItsOwnController) {
    const RouteInfo r = route("/mine/orders/ship", {});
    PageRegistry::instance().binding(BindingName::MineOrdersShipBinding)(r);
    auto* c = di().find<MineOrdersShipController>(
        detailTagOf(unqualifiedClassName(MineOrdersShipController::staticMetaObject), r));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->oid(), "");
    // A load without an id still has to come to an end, or the page would stay in its loading
    // state for good.
    ASSERT_TRUE(waitUntil([&] { return c->loads() > 0 && !c->loading(); }));
    EXPECT_FALSE(c->info() && c->info()->order);
    // With no order there is no return number either, so the text that asks to wait for the
    // buyer's input appears in its place.
    EXPECT_EQ(c->returnTrackingNumber(), "等待买家输入");
    auto page = std::make_unique<MineOrdersShipPage>(c);
    page->show();
    // Only "联系买家" before an order is there.
    EXPECT_TRUE(page->findChild<QPushButton*>("leftContact"));
    EXPECT_TRUE(page->findChildren<QPushButton*>(QRegularExpression("^action:")).isEmpty());
}

TEST_F(MineOrdersShip, AcceptingGoesOutAtOnceRejectingOnlyAfterItsConfirmation) {
    MineOrdersShipController* c = ship(shipOrderNo(kShipPaidCourier));
    ASSERT_TRUE(c && c->info());
    auto page = std::make_unique<MineOrdersShipPage>(c);
    page->show();
    // Taken before the action, since reloadedAfter looks for a count above this one.
    int loads = c->loads();
    page->runAction(int(SellerAction::Confirm));
    // Sent with no question first; the service may still be reading it.
    EXPECT_EQ(page->window()->findChildren<ConfirmDialog*>().size(), 0);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("CONFIRMORDERSELLER").size() == 1; }));
    ASSERT_TRUE(reloadedAfter(c, loads));
    EXPECT_EQ(feedback.toasts.last().text, "同意订单开始");
    // The bar is worked out again from the reloaded order. Accepting has replaced "reject" and
    // "accept" by "extend" and "ship".
    EXPECT_EQ(srules::actions(c->facts(), c->postponement()),
              (QList<SellerAction>{SellerAction::ExtendShip, SellerAction::Ship}));

    // This is order 195. Order 191 has just been accepted, and its bar no longer offers a
    // rejection.
    MineOrdersShipController* other = ship(shipOrderNo(kShipPaidCourier + 4));
    ASSERT_TRUE(other && other->info());
    auto second = std::make_unique<MineOrdersShipPage>(other);
    second->show();
    loads = other->loads();
    second->runAction(int(SellerAction::Reject));
    // The question has to be open before anything is sent. The check that follows shows the
    // command still missing from the service, and only the click on the confirm button brings it.
    ConfirmDialog* dialog = newestOpened<ConfirmDialog>(*second->window());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(service.requestsFor("REJECTORDERSELLER").isEmpty());
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("REJECTORDERSELLER").size() == 1; }));
    ASSERT_TRUE(reloadedAfter(other, loads));
    EXPECT_EQ(other->info()->order->LockState, "cancel");
    // Rejecting leaves the order cancelled, and a cancelled order has no bottom bar.
    EXPECT_FALSE(srules::showsBottom(other->facts()));
}

// A reminder clicked on the page: the action resumes after the service's answer and shows it, the
// refusal of an order the member did not sell (one it bought) in the service's own words.
TEST_F(MineOrdersShip, RemindersByClickShowTheServicesAnswer) {
    // The expected outcome of each click. overlay tells whether the reminder puts a loading layer
    // over the page: the one for receipt does, the one for payment does not. This is independent
    // of whether the service agrees or refuses.
    const struct {
        int order;
        const char* button;
        const char* command;
        const char* toast;
        ToastKind kind;
        bool overlay;
    } cases[] = {
        {kShipBoughtUnpaid, "提醒付款", "NOTICEORDERSELLER", "无权操作该订单", ToastKind::Error, false},
        {kShipUnpaid, "提醒付款", "NOTICEORDERSELLER", "已提醒买家付款", ToastKind::Success, false},
        {kShipBoughtShipped, "提醒收货", "NOTICEFINISHORDERSELLER", "无权操作该订单", ToastKind::Error, true},
        {kShipShippedCourier, "提醒收货", "NOTICEFINISHORDERSELLER", "已提醒买家收货", ToastKind::Success,
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.order);
        MineOrdersShipController* c = ship(shipOrderNo(k.order));
        ASSERT_TRUE(c && c->info());
        auto page = std::make_unique<MineOrdersShipPage>(c);
        page->resize(420, 860);
        page->show();
        const QString name = QString("action:") + k.button;
        auto* remind = page->findChild<QPushButton*>(name);
        ASSERT_TRUE(remind);
        // Requests, toasts and loading layers add up over the rows, which share one fixture. Each
        // row therefore compares with the counts just before its own click.
        const qsizetype sent = service.requestsFor(k.command).size();
        const qsizetype toasts = feedback.toasts.size();
        const qsizetype loadings = feedback.loadings.size();
        const int dismissed = feedback.dismissed;
        realClick(remind);
        // The toast alone is not enough to go on. The action is over only when the controller is
        // no longer busy, and the counts below are read after that.
        ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() > toasts && !c->busy(); }));
        EXPECT_EQ(service.requestsFor(k.command).size(), sent + 1);
        EXPECT_EQ(feedback.toasts.size(), toasts + 1);
        EXPECT_EQ(feedback.toasts.last().text, k.toast);
        EXPECT_EQ(feedback.toasts.last().kind, k.kind);
        // Where a layer was shown it has to be taken away exactly once. A refusal must dismiss it
        // just as a success does, or the page would stay covered.
        EXPECT_EQ(feedback.loadings.size() - loadings, k.overlay ? 1 : 0);
        EXPECT_EQ(feedback.dismissed - dismissed, k.overlay ? 1 : 0);
        // The page takes the next click.
        EXPECT_TRUE(waitUntil([&] {
            // The button is looked up again on each turn instead of being kept from before the
            // click. Should the bar have been built anew, the old pointer would no longer be
            // valid.
            const auto* again = page->findChild<QPushButton*>(name);
            return again && again->isEnabled();
        }));
    }
}

TEST_F(MineOrdersShip, APriceGoesAsTypedAndAnUntouchedOneAsPrefilled) {
    MineOrdersShipController* c = ship(shipOrderNo(kShipUnpaid));
    ASSERT_TRUE(c && c->info());
    // The text of the price as it was received, which is what the dialog is expected to be filled
    // with and to send back when nobody touches it.
    const QString prefilled = c->info()->order->TotalPay.sent().value_or("");
    auto page = std::make_unique<MineOrdersShipPage>(c);
    page->show();
    // Runs the dialog once, from opening to the reload. A null pointer means confirming without
    // touching the field. The lambda returns nothing, so an ASSERT inside it ends the lambda and
    // not the test.
    const auto price = [&](const QString* typed) {
        const int loads = c->loads();
        page->openPrice();
        PriceDialog* dialog = newestOpened<PriceDialog>(*page->window());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->field()->text(), typed ? dialog->field()->text() : prefilled);
        if (typed) {
            dialog->field()->clear();
            // insert goes through the field's own checks on input, as typing does, while setText
            // would pass by a validator.
            dialog->field()->insert(*typed);
        }
        dialog->confirmButton()->click();
        ASSERT_TRUE(reloadedAfter(c, loads));
    };
    price(nullptr);
    const QString typed = "120";
    price(&typed);
    const QList<QVariantMap> prices = sent("MODIFYPRICEORDERSELLER");
    ASSERT_EQ(prices.size(), 2);
    EXPECT_EQ(prices[0].value("price").toString(), prefilled);
    EXPECT_EQ(prices[1].value("price").toString(), "120");
    // The price was sent as "120" and is compared here as the order holds it after the reload,
    // with two decimals.
    EXPECT_EQ(c->info()->order->TotalPay, "120.00");

    // The buyer is then charged the new price.
    const auto balanceFen = [] { return await(walletApi().getBalance()).value().balance().value().fen(); };
    // The balance is counted in fen, a hundredth of a yuan. The new price of 120.00 must therefore
    // lower it by 120 × 100 = 12000.
    const qint64 before = balanceFen();
    ASSERT_EQ(await(walletApi().doKvpay(shipOrderNo(kShipUnpaid))), std::optional<bool>(true));
    EXPECT_EQ(before - balanceFen(), 12000);
}

TEST_F(MineOrdersShip, MadeToOrderWorkForTwoAsksFirstForOneShipsAtOnce) {
    // The same steps are run for both orders. They differ in one point: goods bought twice put a
    // question between the sheet and the command.
    for (const int n : {kShipMadeForOne, kShipMadeForTwo}) {
        SCOPED_TRACE(n);
        MineOrdersShipController* c = ship(shipOrderNo(n));
        ASSERT_TRUE(c && c->info());
        // Accepted first, as the seller would.
        if (c->info()->order->IsConfirm == "0") {
            // Acceptance goes straight to the service and not through the page, so the controller
            // knows nothing of it until the reload on the next line. An order already accepted
            // skips both steps.
            ASSERT_TRUE(await(ordersApi().doConfirmSeller(c->oid())).value_or(false));
            await(c->pullData());
        }
        ASSERT_EQ(c->info()->order->IsConfirm, "1");
        auto page = std::make_unique<MineOrdersShipPage>(c);
        page->show();
        // The second order finds the first one's request already recorded, so the count has to
        // start from here.
        const int before = service.requestsFor("SHIPDIYORDERSELLER").size();
        page->toShipment();
        ShipDiyDialogPage* sheet = newestOpened<ShipDiyDialogPage>(*page->window());
        ASSERT_TRUE(sheet);
        // A link without any file is enough to ship. The parameters checked further down then hold
        // the link as FilePath and an empty list of files.
        sheet->linkField()->setPlainText("pan.kavri.local/s/abcd");
        sheet->confirm();
        if (n == kShipMadeForTwo) {
            ConfirmContentDialog* dialog = newestOpened<ConfirmContentDialog>(*page->window());
            ASSERT_TRUE(dialog);
            // The sheet is confirmed at this point, but for two pieces the command is still held
            // back until the question is answered as well.
            EXPECT_EQ(service.requestsFor("SHIPDIYORDERSELLER").size(), before);
            dialog->bar()->confirmButton()->click();
        }
        ASSERT_TRUE(
            waitUntil([&] { return service.requestsFor("SHIPDIYORDERSELLER").size() == before + 1; }));
        const QVariantMap params = sent("SHIPDIYORDERSELLER").last();
        EXPECT_TRUE(params.value("Files").toList().isEmpty());
        EXPECT_EQ(params.value("FilePath").toString(), "pan.kavri.local/s/abcd");
        // The command has reached the service by now, but the order shown changes only with the
        // reload that follows. Both the new state and the end of the load are awaited.
        ASSERT_TRUE(
            waitUntil([&] { return c->info()->order->ShipState == "wait-received" && !c->loading(); }));
    }
}

TEST_F(MineOrdersShip, FinishedOnlineGoodsShipInOneStepAndACourierChangesItsNumber) {
    MineOrdersShipController* c = ship(shipOrderNo(kShipOneStep));
    ASSERT_TRUE(c && c->info());
    // An order waiting for acceptance offers no shipping, so it is accepted first and then read
    // again.
    ASSERT_TRUE(await(ordersApi().doConfirmSeller(c->oid())).value_or(false));
    await(c->pullData());
    ASSERT_EQ(c->info()->order->IsConfirm, "1");
    auto page = std::make_unique<MineOrdersShipPage>(c);
    page->show();
    // For finished online goods this single call sends the command. No sheet is filled in and no
    // button pressed before the order turns to "wait-received".
    page->toShipment();
    ASSERT_TRUE(waitUntil([&] { return c->info()->order->ShipState == "wait-received" && !c->loading(); }));
    EXPECT_EQ(service.requestsFor("SHIPONLINKORDERSELLER").size(), 1);
    // The seller uploaded nothing in this test, yet the shipped order lists files for the
    // delivery.
    EXPECT_FALSE(c->files().isEmpty());

    MineOrdersShipController* courier = ship(shipOrderNo(kShipShippedCourier));
    ASSERT_TRUE(courier && courier->info());
    auto second = std::make_unique<MineOrdersShipPage>(courier);
    second->show();
    // Order 204 is a courier order already on its way with no refund, the state in which the rules
    // show this section.
    QPushButton* change = second->findChild<QPushButton*>("changeTracking");
    ASSERT_TRUE(change);
    change->click();
    ShipDialog* dialog = newestOpened<ShipDialog>(*second->window());
    ASSERT_TRUE(dialog);
    dialog->field()->insert("ZT0099887766");
    dialog->confirmButton()->click();
    // The wait ends when the reloaded order carries the new number, which shows that the service
    // stored it and not merely that the dialog closed.
    ASSERT_TRUE(waitUntil([&] { return courier->info()->order->DeliveryNum == "ZT0099887766"; }));
    // A changed number goes out under the same command as a first shipment, with the number as
    // code.
    EXPECT_EQ(sent("SHIPORDERSELLER").last().value("code").toString(), "ZT0099887766");
}

TEST_F(MineOrdersShip, OneLoadAtATimeAndNoFileListedTwice) {
    MineOrdersShipController* c = ship(shipOrderNo(kShipShippedOnline));
    ASSERT_TRUE(c && c->info());
    EXPECT_EQ(c->imageUrls().size(), 2);
    ASSERT_EQ(c->files().size(), 3);
    // A file's size reads "0" until its answer arrives, so this waits for the first of the sizes
    // asked for by the first load. The sizes of the later loads then meet a list that already had
    // one.
    ASSERT_TRUE(waitUntil([&] { return c->files()[0].sizeText != "0"; }));
    // The first of the three loads below is held for 300 ms. Without the delay it might be done
    // before the second call, and the calls would not overlap.
    service.fault({{"command", "GOODSORDERINFO"}, {"delayMs", 300}, {"times", 1}});
    const int before = c->loads();
    // The first call starts loading. The second arrives during that load and leaves one reload
    // pending, and the third is covered by the same pending reload. Three calls therefore raise
    // the count by two.
    spawn(c->pullData());
    spawn(c->pullData());
    spawn(c->pullData());
    ASSERT_TRUE(waitUntil([&] { return !c->loading() && c->loads() >= before + 2; }));
    EXPECT_EQ(c->loads(), before + 2) << "one load and one pending reload";
    // The lists are replaced by each load and not added to. Appending would show six files or nine
    // after the two further loads.
    EXPECT_EQ(c->files().size(), 3);
    EXPECT_EQ(c->imageUrls().size(), 2);
}

// An old sale delivered as 40 files: the page is built once for the order, and each size answer
// relabels its own file alone.
TEST_F(MineOrdersShip, FortySizesRelabelTheirFilesWithoutBuildingThePageAgain) {
    MineOrdersShipController* c = ship(shipOrderNo(940));
    ASSERT_TRUE(c && c->info());
    ASSERT_EQ(c->files().size(), 40);
    auto page = std::make_unique<MineOrdersShipPage>(c);
    page->resize(420, 860);
    page->show();
    // A QPointer turns null when its widget is deleted. Still being set after the last size
    // answer, it shows that the same body was kept throughout.
    const QPointer<QWidget> body = page->findChild<QWidget*>("shipOrderBody");
    ASSERT_TRUE(body);
    // Looks the label up by the file's index on each call. It answers null for a file without a
    // row, which the wait below takes as not ready yet.
    const auto labelOf = [&](int i) { return page->findChild<QLabel*>(QString("fileSize%1").arg(i)); };
    // "0" is the text before the size is known. The wait is over when each of the 40 labels has
    // got past it, so the comparison below does not depend on the order in which the answers come.
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < 40; ++i)
            if (!labelOf(i) || labelOf(i)->text() == "0")
                return false;
        return true;
    }));
    EXPECT_TRUE(body) << "a size answer built the page again";
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(labelOf(i)->text(), c->files()[i].sizeText) << i;
    // The first and last labels are checked against fixed texts as well. The loop above compares
    // page and controller, and would also pass if both held the same wrong size.
    EXPECT_EQ(labelOf(0)->text(), "1.07 MB");
    EXPECT_EQ(labelOf(39)->text(), "3.97 MB");
    // The file list may lie below the visible part, so the first row is brought into view for the
    // picture.
    page->findChild<QScrollArea*>()->ensureWidgetVisible(labelOf(0), 0, 120);
    shoot(*page, "mine_orders_ship_forty_files");
    // Its twin, delivered by address alone, lists no files and keeps the address.
    MineOrdersShipController* twin = ship(shipOrderNo(941));
    ASSERT_TRUE(twin && twin->info());
    EXPECT_TRUE(twin->files().isEmpty());
    auto bare = std::make_unique<MineOrdersShipPage>(twin);
    // The page is not shown here. Its sections are already there after construction, so looking
    // for them needs no window.
    EXPECT_TRUE(bare->findChild<QWidget*>("sectionDelivered"));
    EXPECT_FALSE(bare->findChild<QLabel*>("fileSize0"));
}

TEST_F(MineOrdersShip, ScreenshotsOfEachPhase) {
    // One order for each phase: unpaid, paid, shipped online, shipped by courier, return applied
    // for, to be shipped again, and cancelled.
    for (const int n : {kShipUnpaid, kShipPaidCourier, kShipShippedOnline, kShipShippedCourier,
                        kShipReturnApply, kShipReship, kShipCancelled}) {
        MineOrdersShipController* c = ship(shipOrderNo(n));
        ASSERT_TRUE(c && c->info());
        if (n == kShipShippedOnline)
            waitUntil([&] { return c->files().size() == 3 && c->files()[2].sizeText != "0"; });
        // The demo member's buyer shows a face of its own.
        EXPECT_EQ(c->info()->order->buyerFace, "orders/faces/avatar_20031.png");
        auto page = std::make_unique<MineOrdersShipPage>(c);
        // The first picture also shows the page. It is taken again under the same name once the
        // images have settled, so the file left behind has them drawn while a run that fails in
        // between still leaves something to look at.
        shoot(*page, QString("mine_orders_ship_%1").arg(n));
        EXPECT_TRUE(page->findChild<QWidget*>("buyerAvatar"));
        EXPECT_TRUE(waitUntil([&] { return picturesSettled(page.get()); }, kPicturesWaitMs));
        shoot(*page, QString("mine_orders_ship_%1").arg(n));
    }
}

TEST_F(MineOrdersShip, TheFactorySnapshotShowsTheSellerBesideWhatWasPaid) {
    // A factory order of the demo member, made and waiting.
    MineOrdersSnapshotController* s = snapshotOf(shipOrderNo(259), "1");
    // isFactory() comes from the "1" given in the route. The page chooses by it the layout with
    // the seller's block, which the rest of the test looks into.
    ASSERT_TRUE(s && s->snapshot() && s->isFactory());
    EXPECT_EQ(s->snapshot()->mbr_face, "orders/faces/avatar_20099.png");
    auto page = std::make_unique<MineOrdersSnapshotPage>(s);
    shoot(*page, "mine_orders_snapshot_factory");
    auto* seller = page->findChild<QWidget*>("snapshotSeller");
    ASSERT_TRUE(seller);
    EXPECT_TRUE(seller->findChild<QWidget*>("snapshotAvatar"));
    // The name is looked for among all labels of the seller's block, so the test does not depend
    // on which of them carries it.
    QStringList texts;
    for (const QLabel* l : seller->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("墨舟工厂")) << texts.join(",").toStdString();
    EXPECT_FALSE(page->findChild<QWidget*>("snapshotTag")) << "the factory layout has no badges";
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page.get()); }, kPicturesWaitMs));
    shoot(*page, "mine_orders_snapshot_factory");
}

TEST_F(MineOrdersShip, AMadeToOrderSnapshotShowsTheVirtualTagInItsColours) {
    MineOrdersSnapshotController* s = snapshotOf(shipOrderNo(kShipMadeForTwo), {});
    ASSERT_TRUE(s && s->snapshot());
    // The colours below belong to goods made to order. If the order's goods were ready-made, the
    // tag would follow other rules and the later comparison would mean nothing.
    ASSERT_EQ(s->snapshot()->PreSale, "1");
    auto page = std::make_unique<MineOrdersSnapshotPage>(s);
    shoot(*page, "mine_orders_snapshot_made_to_order");
    auto* type = page->findChild<commerce::BadgeView*>("snapshotType");
    auto* tag = page->findChild<commerce::BadgeView*>("snapshotTag");
    ASSERT_TRUE(type && tag);
    EXPECT_EQ(type->badge().text, "定制");
    const GoodsEntity& g = *s->snapshot();
    EXPECT_EQ(tag->badge().text, g.Tags.value_or("其他创作"));
    // Both sides are put in upper case, since the goods' colour may be written either way. It
    // comes without the leading "#", and goods without a colour fall back to 5CE485.
    EXPECT_EQ(tag->badge().fg.name(QColor::HexRgb).toUpper(), "#" + g.TagsColor.value_or("5CE485").toUpper());
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page.get()); }, kPicturesWaitMs));
    shoot(*page, "mine_orders_snapshot_made_to_order");
}

TEST_F(MineOrdersShip, ASellerAcceptsAndShipsAsTheBuyersDetailFollows) {
    const QString oid = shipOrderNo(kShipBoughtPaid);
    // The order was bought by the demo member, so the seller's page has to be opened as the other
    // party. Opened as 10001, the commands would be refused like the reminders for bought orders.
    actAs("20017");
    MineOrdersShipController* c = ship(oid);
    ASSERT_TRUE(c && c->info());
    ASSERT_EQ(srules::actions(c->facts(), c->postponement()),
              (QList<SellerAction>{SellerAction::Reject, SellerAction::Confirm}));
    await(c->doConfirmSeller());
    // doConfirmSeller was awaited, but the order on the page changes with the reload. Shipping
    // starts only when the acceptance is visible and nothing is loading.
    ASSERT_TRUE(waitUntil([&] { return c->info()->order->IsConfirm == "1" && !c->loading(); }));
    await(c->doShipSeller("SF1234567890"));
    ASSERT_TRUE(waitUntil([&] { return c->info()->order->ShipState == "wait-received" && !c->loading(); }));
    // Back to the buyer before the detail is opened, because requests go out as the member signed
    // in at that time.
    actAs("10001");
    auto detail = std::make_unique<MineOrdersDetailController>(oid);
    await(detail->pullData());
    ASSERT_TRUE(detail->info() && detail->info()->order);
    EXPECT_EQ(detail->info()->order->ShipState, "wait-received");
    EXPECT_EQ(detail->info()->order->DeliveryNum, "SF1234567890");
    // Confirming receipt is offered to the buyer only through the seller's shipment, so finding it
    // here joins both sides of the order.
    EXPECT_TRUE(
        order_rules::actions(detail->facts(), std::nullopt).contains(order_rules::Action::ConfirmReceipt));
}

TEST(MineOrdersShipRules, DelayChoicesAndTheNewLatestTime) {
    // The list begins with single days, entry 29 being the 30th, and two further entries bring it
    // to 32. A month counts as 30 days, so two months are sent as "60" and three as "90". In the
    // other direction 60 is named by months while 7 stays in days.
    ASSERT_EQ(extend_rules::delayChoices().size(), 32);
    EXPECT_EQ(extend_rules::delayChoices().first(), "1天");
    EXPECT_EQ(extend_rules::delayChoices()[29], "30天");
    EXPECT_EQ(extend_rules::daysOf("2个月"), "60");
    EXPECT_EQ(extend_rules::daysOf("3个月"), "90");
    EXPECT_EQ(extend_rules::daysOf("15天"), "15");
    EXPECT_EQ(extend_rules::daysOf("30天"), "30");
    EXPECT_EQ(extend_rules::labelOf("60"), "2个月");
    EXPECT_EQ(extend_rules::labelOf("7"), "7天");
    // A fixed offset of eight hours, so the expected text does not depend on the machine's own
    // time zone.
    const QTimeZone beijing(8 * 3600);
    // 1700000000 is 2023-11-14 22:13:20 in UTC. Three days later is the 17th at the same time, and
    // the eight hours of the zone carry it over midnight to the 18th at 06:13:20. The next line
    // adds 60 days without the offset and ends on 13 January.
    EXPECT_EQ(extend_rules::delayedTitle("1700000000", "3", beijing), "2023-11-18 06:13:20");
    EXPECT_EQ(extend_rules::delayedTitle("1700000000", "60", QTimeZone::utc()), "2024-01-13 22:13:20");
    // No latest shipping time, or none that can be read: no date, not one of 1970.
    for (const char* none : {"", "0", "-5", "abc"})
        EXPECT_EQ(extend_rules::delayedTitle(none, "3", QTimeZone::utc()), "") << none;
}

namespace {

// Adds the opening of the extension page and two readers of its bottom bar. It builds on the order
// page's fixture because an extension is applied for on one page and has to appear on the other.
class ShipExtension : public MineOrdersShip {
protected:
    ExtendShipmentLogic* extension(const QVariantMap& params) {
        const RouteInfo r = route("/mine/orders/extend_shipment", params);
        PageRegistry::instance().binding(BindingName::ExtendShipmentBinding)(r);
        auto* c = di().find<ExtendShipmentLogic>(
            detailTagOf(unqualifiedClassName(ExtendShipmentLogic::staticMetaObject), r));
        EXPECT_NE(c, nullptr);
        if (c) {
            // Dates are written in UTC so the expected texts are the same on every machine.
            c->setZone(QTimeZone::utc());
            EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        }
        return c;
    }
    // Lists the texts of the answer buttons in the bar that are not hidden. isVisibleTo asks about
    // visibility within the view, so a button hidden by the state is left out even though it still
    // exists as a child.
    QStringList barButtons(ExtendShipmentView& view) {
        QStringList out;
        for (QPushButton* b : view.findChildren<QPushButton*>(QRegularExpression("^extend:")))
            if (b->isVisibleTo(&view))
                out << b->text();
        return out;
    }
    // An empty text means that the bar has no state label, which is the case a caller cannot tell
    // from a label with no text.
    QString barState(ExtendShipmentView& view) {
        auto* l = view.findChild<QLabel*>("extendState");
        return l ? l->text() : QString();
    }
};

} // namespace

// The seller applies, the buyer agrees, and the latest shipping time moves by the days asked.
TEST_F(ShipExtension, AnApplicationGoesOutAsChosenAndTheOtherPartyAgrees) {
    // This is order 197. The bar checked below, with "extend" and "ship", confirms that it is in
    // the state the test starts from.
    const QString oid = shipOrderNo(kShipPaidCourier + 6); // accepted, no postponement
    MineOrdersShipController* seller = ship(oid);
    ASSERT_TRUE(seller && seller->info());
    ASSERT_EQ(srules::actions(seller->facts(), seller->postponement()),
              (QList<SellerAction>{SellerAction::ExtendShip, SellerAction::Ship}));
    EXPECT_EQ(seller->extendApplyRoute(), "/mine/orders/extend_shipment?oid=" + oid + "&isBuy=0&isEdit=1");
    ExtendShipmentLogic* apply = extension({{"oid", oid}, {"isBuy", "0"}, {"isEdit", "1"}});
    ASSERT_TRUE(apply && apply->order());
    // The latest shipping time before the application, in seconds. It is kept because the end of
    // the test compares with it after the order itself has changed.
    const qint64 pre = apply->order()->ShipPreTime.value_or("0").toLongLong();
    apply->setCompleteTime("2个月");
    // The page promises the new time before anything is sent: the old one plus 60 × 86400 =
    // 5184000 seconds, written in UTC like the controller's zone.
    EXPECT_EQ(
        apply->delayTimeTitle(),
        QDateTime::fromSecsSinceEpoch(pre + 60 * 86400, QTimeZone::utc()).toString("yyyy-MM-dd HH:mm:ss"));
    auto view = std::make_unique<ExtendShipmentView>(apply);
    shoot(*view, "extend_shipment_apply");
    // The spy has to exist before the button is pressed, since a signal sent earlier would not be
    // counted.
    QSignalSpy left(apply, &ExtendShipmentLogic::leave);
    view->press("提交");
    ConfirmContentDialog* dialog = newestOpened<ConfirmContentDialog>(*view->window());
    ASSERT_TRUE(dialog);
    // Pressing the button only opens the question. The application must not have gone out at this
    // point.
    EXPECT_TRUE(service.requestsFor("POSTPONEDORDER").isEmpty());
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return left.count() == 1; }));
    const QVariantMap sentApply = sent("POSTPONEDORDER").last();
    EXPECT_EQ(sentApply.value("delayDay").toString(), "60");
    // No reason was entered, and the request carries the word for "none" in its place, so the
    // field is not sent empty.
    EXPECT_EQ(sentApply.value("reason").toString(), "无");
    EXPECT_TRUE(sentApply.value("image").toList().isEmpty());
    // The test does not reload the order page itself. The page has to notice the application made
    // on the other page and read the order again.
    ASSERT_TRUE(
        waitUntil([&] { return seller->postponement() && seller->postponement()->State == "apply"; }));
    EXPECT_EQ(srules::actions(seller->facts(), seller->postponement()),
              (QList<SellerAction>{SellerAction::ViewExtension, SellerAction::Ship}));
    // The application's id is known only after the reload. From here on the page is opened by that
    // id and for viewing, no longer by the order for editing.
    const QString pid = seller->postponement()->id.value_or("");
    EXPECT_EQ(seller->extendViewRoute(),
              "/mine/orders/extend_shipment?id=" + pid + "&isBuy=0&isEdit=0&isApplicant=1");

    // The applicant sees only the withdrawal; the buyer the applicant and both answers.
    ExtendShipmentLogic* own =
        extension({{"id", pid}, {"isBuy", "0"}, {"isEdit", "0"}, {"isApplicant", "1"}});
    ASSERT_TRUE(own);
    auto ownView = std::make_unique<ExtendShipmentView>(own);
    ownView->show();
    EXPECT_EQ(barButtons(*ownView), QStringList{"撤回申请"});
    EXPECT_EQ(own->delayLabel(), "2个月");
    // 20031 is the buyer of this order. The same application is now opened from the other side,
    // with isBuy "1" and isApplicant "0".
    actAs("20031");
    ExtendShipmentLogic* buyer =
        extension({{"id", pid}, {"isBuy", "1"}, {"isEdit", "0"}, {"isApplicant", "0"}});
    ASSERT_TRUE(buyer);
    auto buyerView = std::make_unique<ExtendShipmentView>(buyer);
    shoot(*buyerView, "extend_shipment_other_party");
    auto* applicant = buyerView->findChild<QWidget*>("extendApplicant");
    ASSERT_TRUE(applicant);
    EXPECT_TRUE(applicant->findChild<QWidget*>("extendApplicantAvatar"))
        << "the seller's face beside the name";
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(buyerView.get()); }, kPicturesWaitMs));
    shoot(*buyerView, "extend_shipment_other_party");
    // The other party gets both answers, the refusal first. The applicant's own page above had
    // just the withdrawal.
    EXPECT_EQ(barButtons(*buyerView), (QStringList{"拒绝申请", "同意申请"}));
    QSignalSpy agreed(buyer, &ExtendShipmentLogic::leave);
    buyerView->press("同意申请");
    ConfirmDialog* ask = newestOpened<ConfirmDialog>(*buyerView->window());
    ASSERT_TRUE(ask);
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return agreed.count() == 1; }));
    // The order page belongs to the seller, so the login goes back before it is read again.
    actAs("10001");
    await(seller->pullData());
    // Only the agreement moves the time on the order itself, by the same 5184000 seconds the form
    // had promised. With the application settled, the bar offers extending once more.
    EXPECT_EQ(seller->info()->order->ShipPreTime, QString::number(pre + 60 * 86400));
    EXPECT_EQ(srules::actions(seller->facts(), seller->postponement()),
              (QList<SellerAction>{SellerAction::ExtendShip, SellerAction::Ship}));
    // After the answer both parties read the end state.
    ExtendShipmentLogic* after = extension({{"id", pid}, {"isEdit", "0"}, {"isApplicant", "1"}});
    auto afterView = std::make_unique<ExtendShipmentView>(after);
    afterView->show();
    EXPECT_EQ(barState(*afterView), "对方已同意申请");
}

TEST_F(ShipExtension, SeededRequestsByEitherPartyAndAWithdrawal) {
    // 201: the buyer asked; 202: the demo member (the seller) asked.
    ExtendShipmentLogic* fromBuyer = extension({{"id", "PP" + shipOrderNo(201)}, {"isEdit", "0"}});
    ASSERT_TRUE(fromBuyer && fromBuyer->order());
    EXPECT_FALSE(fromBuyer->isApplicant());
    EXPECT_TRUE(fromBuyer->appliedByBuyer());
    EXPECT_EQ(fromBuyer->reason(), "定制材料还在路上，预计晚几天到货。");
    // The shop's name goes into the address percent-encoded, since its characters could not stand
    // in a query as they are.
    EXPECT_EQ(fromBuyer->applicantChatRoute(),
              "/message/chat?uid=20031&pName=%E7%99%BD%E9%B9%AD%E5%B0%8F%E9%93%BA");
    ExtendShipmentLogic* own = extension({{"id", "PP" + shipOrderNo(202)}, {"isEdit", "0"}});
    ASSERT_TRUE(own && own->isApplicant());
    auto view = std::make_unique<ExtendShipmentView>(own);
    view->show();
    // The applicant's block is for the other side. Someone looking at their own application does
    // not see it.
    EXPECT_FALSE(view->findChild<QWidget*>("extendApplicant"));
    QSignalSpy left(own, &ExtendShipmentLogic::leave);
    await(own->cancelPostponed());
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(feedback.toasts.last().text, "已撤销延长发货申请");
    // Opened anew after the withdrawal, the same application is a closed one: the bar shows its
    // end state and has no button left.
    ExtendShipmentLogic* again = extension({{"id", "PP" + shipOrderNo(202)}, {"isEdit", "0"}});
    auto againView = std::make_unique<ExtendShipmentView>(again);
    againView->show();
    EXPECT_EQ(barState(*againView), "申请已取消");
    EXPECT_TRUE(barButtons(*againView).isEmpty());
}

TEST_F(MineOrdersShip, TheReceiptExtensionSendsThreeDaysUntouchedOnceADay) {
    MineOrdersShipController* c = ship(shipOrderNo(kShipShippedOnline));
    ASSERT_TRUE(c && c->info());
    // The view works on the goods and order taken from the loaded page, so the page has to have
    // both before this line.
    DelayOrderView view(c->oid(), *c->info()->goods, *c->info()->order);
    shoot(view, "delay_order_view");
    QSignalSpy left(&view, &DelayOrderView::leave);
    await(view.submit());
    // Submitted without a choice, the view sends its first offered value, three days.
    EXPECT_EQ(sent("DELAYORDERSELLER").last().value("days").toString(), "3");
    EXPECT_EQ(left.count(), 1);
    // The page's opening counts as the first load, so a count above one shows that it read the
    // order again after the extension.
    ASSERT_TRUE(reloadedAfter(c, 1));
    view.setCompleteTime("10天");
    EXPECT_EQ(view.days(), "10");
    await(view.submit());
    // leave was counted once for the first submission. The refused one does not add to it, so the
    // view stays open for the user.
    EXPECT_EQ(left.count(), 1) << "a second extension the same day is refused";
    EXPECT_EQ(DelayOrderView::choices(), (QStringList{"3天", "5天", "7天", "10天"}));
}

namespace {

// Answers the picture dialog with paths set beforehand. std::exchange empties next as it hands
// them out, so a further opening without new paths behaves like a cancelled dialog.
struct ShipPickedImages final : ImageFileDialog {
    QStringList next;
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

// The same for files: one path for one opening, then empty. The video and audio dialogs answer as
// cancelled, as the sheet under test asks for a plain file.
struct ShipPickedFile final : MediaFileDialog {
    QString next;
    QString openVideo() override { return {}; }
    QString openAudio(const QStringList&) override { return {}; }
    QString openFile(const QString&, const QStringList&) override { return std::exchange(next, {}); }
};

} // namespace

// A failed picture's tile can be removed, so the sheet returns to its start; files are held to
// 40 MiB.
TEST_F(MineOrdersShip, TheDeliverySheetLetsAFailedPictureGoAndHoldsFilesTo40MiB) {
    // The container takes ownership of the dialog and the plain pointer is kept to fill it later.
    // The cast is valid because exactly this type was put in. It has to happen before the sheet
    // asks for a picture.
    auto* images = static_cast<ShipPickedImages*>(
        di().put<ImageFileDialog>(std::make_unique<ShipPickedImages>(), {}, true));
    auto* files =
        static_cast<ShipPickedFile*>(di().put<MediaFileDialog>(std::make_unique<ShipPickedFile>(), {}, true));
    QTemporaryDir dir;
    // Writes a small real PNG, or a text file under a PNG name. The second gets past the dialog by
    // its name and fails only when it is read as a picture.
    const auto picture = [&](const QString& name, bool good) {
        const QString path = dir.filePath(name);
        if (good) {
            QImage img(24, 16, QImage::Format_RGB32);
            img.fill(Qt::darkCyan);
            img.save(path, "PNG");
        } else {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("not a picture");
        }
        return path;
    };
    QStringList handed;
    ShipDiyDialogPage sheet([&](const QStringList& f, const QString&) { handed = f; }, [] {});
    // The broken picture lies between two good ones, so its failure must not stop the one that
    // comes after it.
    images->next = {picture("a.png", true), picture("b.png", false), picture("c.png", true)};
    await(sheet.controller()->pickMultiImage());
    ASSERT_TRUE(waitUntil([&] { return !sheet.controller()->images()->isBusy(); }));
    // Two of the three are handed on. The failed one keeps its tile, so the number of tiles and
    // the number of files differ until it is removed.
    EXPECT_EQ(sheet.controller()->getFiles().size(), 2);
    // Searches by state and not by a fixed index. The -1 stays if no tile failed, and the check
    // below stops the test before a removal with it.
    int failed = -1;
    for (int i = 0; i < sheet.controller()->images()->count(); ++i)
        if (sheet.controller()->images()->items()[i].state == SlotState::failed)
            failed = i;
    ASSERT_GE(failed, 0);
    sheet.controller()->removeImage(failed);
    EXPECT_EQ(sheet.controller()->images()->count(), 2);
    // Index 0 twice, because the second picture moves to the front when the first is gone. With no
    // tile left the sheet goes back to the mode where pictures, a file or a link can be chosen.
    sheet.controller()->removeImage(0);
    sheet.controller()->removeImage(0);
    EXPECT_EQ(sheet.controller()->mode(), "init");

    // The file is given its size without writing any content, as only the length matters for the
    // limit.
    const auto sized = [&](const QString& name, qint64 size) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(size);
        return path;
    };
    // One byte over the limit is refused and leaves the sheet at its start, while the exact limit
    // further down is accepted. The limit itself is thus still allowed.
    files->next = sized("big.zip", kShipDiyMaxFileBytes + 1);
    await(sheet.controller()->pickFile());
    EXPECT_EQ(feedback.toasts.last().text, "文件过大，请给下载链接");
    EXPECT_EQ(sheet.controller()->mode(), "init");
    files->next = sized("exact.zip", kShipDiyMaxFileBytes);
    await(sheet.controller()->pickFile());
    ASSERT_TRUE(waitUntil([&] { return !sheet.controller()->fileUploading(); }));
    ASSERT_EQ(sheet.controller()->files().size(), 1);
    EXPECT_EQ(sheet.controller()->mode(), "file");
}

TEST_F(MineOrdersShip, TheReviewSendsUntouchedStarsAsFiveAndOnceForADoubleTap) {
    const int received = 136; // the demo member's received purchases, not reviewed yet
    // Opens the review of an order by its number and returns its controller, or null if the
    // binding made none.
    const auto open = [&](int n) {
        const RouteInfo r = route("/mine/orders/review", {{"id", shipOrderNo(n)}});
        PageRegistry::instance().binding(BindingName::MineOrdersReviewBinding)(r);
        return di().find<MineOrdersReviewController>(
            detailTagOf(unqualifiedClassName(MineOrdersReviewController::staticMetaObject), r));
    };
    MineOrdersReviewController* c = open(received);
    ASSERT_TRUE(c);
    auto page = std::make_unique<MineOrdersReviewPage>(c);
    shoot(*page, "mine_orders_review");
    QSignalSpy left(c, &MineOrdersReviewController::leave);
    // An empty review is answered with a request to write something. The count of one request
    // further down shows that this attempt was not sent.
    page->submit();
    EXPECT_EQ(feedback.toasts.last().text, "说点什么吧~");
    // 600 characters are entered and the controller keeps the first 500, the limit for a review.
    page->field()->setPlainText(QString(600, QChar('a')));
    EXPECT_EQ(c->content().size(), 500);
    page->field()->setPlainText("包装很用心，画面和预览一致");
    page->submit();
    page->submit(); // a double tap
    ASSERT_TRUE(waitUntil([&] { return left.count() == 1; }));
    // A second request from the double tap could still be on its way when the first is answered.
    // Settling gives it time to show up before the requests are counted.
    settle();
    const QList<QVariantMap> reviews = sent("REVIEWORDERBUYER");
    ASSERT_EQ(reviews.size(), 1);
    // Stars nobody touched go as "5", while a score that was set goes with a decimal, as "4.0"
    // below. The two forms are told apart on purpose here.
    EXPECT_EQ(reviews[0].value("star").toString(), "5");
    EXPECT_EQ(reviews[0].value("content").toString(), "包装很用心，画面和预览一致");
    EXPECT_TRUE(reviews[0].value("image").toList().isEmpty());
    EXPECT_EQ(feedback.toasts.last().text, "谢谢评价");
    // Four stars go as "4.0"; a blank is a text.
    MineOrdersReviewController* second = open(received + 1);
    auto secondPage = std::make_unique<MineOrdersReviewPage>(second);
    secondPage->stars()->setScore(4);
    Q_EMIT secondPage->stars()->scoreChanged(4);
    // A click on the left half of the third star shows three whole stars, which is what goes.
    StarRating* stars = secondPage->stars();
    secondPage->resize(420, 800);
    secondPage->show();
    QCoreApplication::processEvents();
    // Each star is 18 wide with 6 after it, so the third begins at 2 × 24 = 48. The click lands at
    // 48 + 6 = 54, inside its left half, which ends at 57. A control that counted halves would
    // answer 2.5.
    const int step = 18 + 6; // a star and the space after it
    QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(2 * step + step / 4, stars->height() / 2));
    EXPECT_EQ(stars->shown(), 3);
    EXPECT_EQ(second->star(), "3.0");
    // Puts the score back to four after the click, so the value sent below is not the 3.0 just
    // checked.
    secondPage->stars()->setScore(4);
    Q_EMIT secondPage->stars()->scoreChanged(4);
    // A single space is not empty, so it passes the check that stopped the first attempt, and it
    // is sent without being trimmed.
    secondPage->field()->setPlainText(" ");
    await(second->doSaveReview());
    EXPECT_EQ(sent("REVIEWORDERBUYER").last().value("star").toString(), "4.0");
    EXPECT_EQ(sent("REVIEWORDERBUYER").last().value("content").toString(), " ");
    // The order left the list of those waiting for a review.
    MineOrdersDetailController detail(shipOrderNo(received));
    await(detail.pullData());
    ASSERT_TRUE(detail.info() && detail.info()->order);
    EXPECT_EQ(detail.info()->order->IsReview, "1");
}

TEST(MineOrdersShipRules, SnapshotTipsTagsAndTitleState) {
    GoodsEntity g;
    // For courier goods the fee type decides the line: "0" says that shipping is free and "1"
    // gives the price after a yuan sign. Online goods have a fixed text, even with a price still
    // set, and an unknown ship type gives no line.
    g.ShipType = "0";
    g.ShipFeeType = "0";
    EXPECT_EQ(snapshot_rules::shippingLine(g), "快递运输：包邮");
    g.ShipFeeType = "1";
    g.ShipPrice = "8.00";
    EXPECT_EQ(snapshot_rules::shippingLine(g), QString("快递运输：") + QChar(0x00A5) + "8.00");
    g.ShipType = "1";
    EXPECT_EQ(snapshot_rules::shippingLine(g), "线上发货");
    g.ShipType = "2";
    EXPECT_EQ(snapshot_rules::shippingLine(g), "");
    // 420 wide: the header is 315 high, the bar turns solid at 255.
    EXPECT_EQ(snapshot_rules::titleState(255, 420), "1");
    EXPECT_EQ(snapshot_rules::titleState(254, 420), "0");
}

TEST(MineOrdersShipRules, SnapshotBadgesByHowTheGoodsAreMade) {
    // Made to order takes the virtual goods' tag and ready-made the physical one, whatever
    // the goods' category says.
    struct Case {
        const char* name;
        // These are optional so that a row can leave a field unset or give it an empty text. The
        // row without a border uses empty texts, and they fall back just as absent values do.
        // Colours are six digits without "#".
        std::optional<QString> preSale, catetype, tags, colour, fill, border;
        QString type;
        // Written as alpha, red, green, blue, with FF in front for an opaque colour. This is the
        // form rgba() returns in the comparison.
        QRgb typeFill;
        QString tag;
        QRgb tagText, tagFill, tagBorder;
    };
    const QRgb white = 0xFFFFFFFF;
    // For made-to-order goods the text, fill and border each have a fallback, the border taking
    // the text's colour. Ready-made goods keep white text and a border like the fill, ignoring a
    // text or border colour of their own. Goods without PreSale count as ready-made. Catetype
    // varies across the rows without changing a result.
    const Case cases[] = {
        {"made to order, nothing set",
         "1",
         "0",
         {},
         {},
         {},
         {},
         "定制",
         0xFFE6595A,
         "其他创作",
         0xFF5CE485,
         0xFFEBFFF1,
         0xFF5CE485},
        {"made to order, its own colours", "1", "1", "插画", "FF0000", "FFEEEE", "00FF00", "定制", 0xFFE6595A,
         "插画", 0xFFFF0000, 0xFFFFEEEE, 0xFF00FF00},
        {"made to order, no border: the text colour",
         "1",
         {},
         "插画",
         "112233",
         "",
         "",
         "定制",
         0xFFE6595A,
         "插画",
         0xFF112233,
         0xFFEBFFF1,
         0xFF112233},
        {"ready-made, nothing set",
         "0",
         "1",
         {},
         {},
         {},
         {},
         "成品",
         0xFF16A2FF,
         "其他",
         white,
         0xFF00CAE5,
         0xFF00CAE5},
        {"ready-made, its own fill and no text colour", "0", "0", "手办", "FF0000", "123456", "00FF00",
         "成品", 0xFF16A2FF, "手办", white, 0xFF123456, 0xFF123456},
        {"no PreSale at all",
         {},
         {},
         {},
         {},
         {},
         {},
         "成品",
         0xFF16A2FF,
         "其他",
         white,
         0xFF00CAE5,
         0xFF00CAE5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoodsEntity g;
        g.PreSale = c.preSale;
        g.Catetype = c.catetype;
        g.Tags = c.tags;
        g.TagsColor = c.colour;
        g.TagsBgColor = c.fill;
        g.TagsBorderColor = c.border;
        const QList<commerce::Badge> b = snapshot_rules::badges(g);
        // Callers read the badges by position: the kind of goods first, the tag second. The size
        // is asserted because both are indexed right after.
        ASSERT_EQ(b.size(), 2);
        EXPECT_EQ(b[0].text, c.type);
        EXPECT_EQ(b[0].fg.rgba(), white);
        EXPECT_EQ(b[0].bg.rgba(), c.typeFill);
        // The first badge has no border of its own and takes its fill colour, so one value serves
        // both checks.
        EXPECT_EQ(b[0].border.rgba(), c.typeFill);
        EXPECT_EQ(b[1].text, c.tag);
        EXPECT_EQ(b[1].fg.rgba(), c.tagText);
        EXPECT_EQ(b[1].bg.rgba(), c.tagFill);
        EXPECT_EQ(b[1].border.rgba(), c.tagBorder);
    }
}

TEST_F(MineOrdersShip, TheSnapshotOfAnOrderSharesByWeChatOnly) {
    MineOrdersShipController* c = ship(shipOrderNo(kShipPaidCourier));
    ASSERT_TRUE(c && c->info());
    const QUrl url(c->snapshotRoute());
    EXPECT_FALSE(c->snapshotRoute().contains("isFactory"));
    RouteInfo r = route("/mine/orders/snapshot", {});
    // The order page's own address is taken apart and its parameters are passed on decoded, so the
    // test follows the link the page really produces and not one written by hand.
    const QUrlQuery q(url);
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
        r.parameters.insert(k, v);
    PageRegistry::instance().binding(BindingName::MineOrdersSnapshotBinding)(r);
    auto* s = di().find<MineOrdersSnapshotController>(
        detailTagOf(unqualifiedClassName(MineOrdersSnapshotController::staticMetaObject), r));
    ASSERT_TRUE(s);
    ASSERT_TRUE(waitUntil([&] { return s->loaded(); }));
    ASSERT_TRUE(s->snapshot());
    // The title is compared with the order's goods, which shows that the link led to the snapshot
    // of this order.
    EXPECT_EQ(s->snapshot()->Title, c->info()->goods->Title);
    EXPECT_FALSE(s->isFactory());
    auto page = std::make_unique<MineOrdersSnapshotPage>(s);
    shoot(*page, "mine_orders_snapshot");
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page.get()); }, kPicturesWaitMs));
    shoot(*page, "mine_orders_snapshot");
    EXPECT_TRUE(page->findChild<QLabel*>("snapshotShipping"));
    auto* tag = page->findChild<commerce::BadgeView*>("snapshotTag");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->badge().text, snapshot_rules::badges(*s->snapshot())[1].text);
    auto* author = page->findChild<QWidget*>("snapshotAuthor");
    ASSERT_TRUE(author);
    EXPECT_TRUE(author->findChild<QWidget*>("snapshotAvatar"));
    // The shared link names the goods, the signed-in member who shares them and WeChat as the way
    // they were shared.
    EXPECT_TRUE(s->shareLink().contains("#/pages/share/goods?id=" + s->snapshot()->id.value_or("") +
                                        "&fromUid=10001&fromShare=WX"));

    // The four targets of the share sheet: QQ is refused on the desktop, WeChat gets the link.
    ShipWeChat wechat;
    // Only a reference is registered, and the object lives on the test's stack. It has to be taken
    // out again before the test ends.
    di().putRef<WeChatBridge>(&wechat);
    // Opens the sheet, taps one target and waits until the sheet is gone. The sheet closes on each
    // tap, so every target starts with opening it again.
    const auto tapTarget = [&](const QString& target) {
        page->openShare();
        QWidget* sheet = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // A sheet from an earlier tap may still hang in the window while it closes. The last
            // one found is used, and only when it lies in an open layer.
            const auto all = page->window()->findChildren<QWidget*>("shareSheet");
            sheet = all.isEmpty() ? nullptr : all.last();
            return sheet && inOpenLayer(sheet);
        }));
        if (!sheet)
            return;
        if (target == "QQ好友") {
            EXPECT_TRUE(page->window()->grab().save(outputPath("mine_orders_snapshot_share.png")));
        }
        auto* icon = sheet->findChild<TapArea*>("share_" + target);
        ASSERT_TRUE(icon) << target.toStdString();
        // Closing may delete the sheet, so it is watched through a QPointer. Either gone or hidden
        // counts as closed.
        const QPointer<QWidget> open(sheet);
        icon->tap();
        settle();
        EXPECT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }))
            << "every target closes the sheet";
    };
    tapTarget("QQ好友");
    ASSERT_FALSE(feedback.toasts.isEmpty());
    EXPECT_EQ(feedback.toasts.last().text, "桌面端暂不支持QQ分享");
    tapTarget("QQ空间");
    EXPECT_EQ(feedback.toasts.last().text, "桌面端暂不支持QQ分享");
    tapTarget("微信好友");
    tapTarget("朋友圈");
    // Only the two WeChat targets reached the bridge. Had a QQ target shared something, the count
    // would be higher or the scenes below would not fit.
    ASSERT_TRUE(waitUntil([&] { return wechat.shared.size() == 2; }));
    EXPECT_EQ(wechat.shared[0].link, s->shareLink());
    EXPECT_EQ(wechat.shared[0].scene, WeChatScene::Session);
    EXPECT_EQ(wechat.shared[1].scene, WeChatScene::Timeline);
    // Taken out while the object still exists, so the container is not left with a pointer to a
    // finished stack frame.
    di().remove<WeChatBridge>();
    // Scrolled past the header the bar turns solid with the title; back above, it floats again.
    const auto shownBar = [&](const char* name) -> QWidget* {
        for (QWidget* w : page->findChildren<QWidget*>(name))
            if (w->isVisibleTo(page.get()))
                return w;
        return nullptr;
    };
    EXPECT_TRUE(shownBar("snapshotTitleFloating"));
    page->resize(420, 480); // short enough for the header to scroll away
    // At a width of 420 the bar turns solid from 255, so 300 is well past it. The helper needs the
    // scroll range to reach that far, which is why the page was made lower.
    ASSERT_TRUE(scrollWithinRange(page->scroll()->verticalScrollBar(), 300));
    EXPECT_EQ(s->titleState(), "1");
    settle();
    QWidget* solid = shownBar("snapshotTitleSolid");
    ASSERT_TRUE(solid);
    EXPECT_FALSE(shownBar("snapshotTitleFloating"));
    auto* title = solid->findChild<QLabel*>("publishTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), s->snapshot()->Title.value_or(""));
    EXPECT_TRUE(page->grab().save(outputPath("mine_orders_snapshot_scrolled.png")));
    page->scroll()->verticalScrollBar()->setValue(0);
    // Back at the top the state returns to floating, so it follows the scroll position in both
    // directions and is not switched once for good.
    EXPECT_EQ(s->titleState(), "0");
    settle();
    EXPECT_TRUE(shownBar("snapshotTitleFloating"));
    EXPECT_FALSE(shownBar("snapshotTitleSolid"));
}

// A form whose page is closed while its send is out still tells the order pages once the server
// took it, or every list would go on showing the order as it was.
TEST_F(ShipExtension, AFormClosedWhileItsSendIsOutStillTellsTheOrderPages) {
    // Each row opens its form, readies it and starts its send; it answers how to close the form.
    const auto opened = [&]<class C>(BindingName binding, const QString& name, const QVariantMap& params,
                                     std::function<void(C*)> send) {
        const RouteInfo r = route(name, params);
        PageRegistry::instance().binding(binding)(r);
        const QString tag = detailTagOf(unqualifiedClassName(C::staticMetaObject), r);
        C* c = di().find<C>(tag);
        EXPECT_TRUE(c);
        if (c)
            send(c);
        return std::function<bool()>([tag] { return di().remove<C>(tag); });
    };
    struct Form {
        const char* command;
        const char* toast;
        // Starts the form and hands back its closer. This hides the three controller types from
        // the loop below, which treats the forms alike.
        std::function<std::function<bool()>()> start;
    };
    const Form forms[] = {
        {"REVIEWORDERBUYER", "谢谢评价",
         [&] {
             // The controller type is named explicitly, as it cannot be deduced from a lambda
             // passed where a std::function is expected.
             return opened.operator()<MineOrdersReviewController>(
                 BindingName::MineOrdersReviewBinding, "/mine/orders/review", {{"id", shipOrderNo(140)}},
                 [](MineOrdersReviewController* c) {
                     c->setContent("好");
                     // The send is started and not awaited. Awaiting it would wait for an answer
                     // that is being held back, and the form could not be closed in between.
                     spawn(c->doSaveReview());
                 });
         }},
        {"AGREEPOSTPONED", "已同意延长发货申请",
         [&] {
             return opened.operator()<ExtendShipmentLogic>(
                 BindingName::ExtendShipmentBinding, "/mine/orders/extend_shipment",
                 {{"id", "PP" + shipOrderNo(201)}, {"isEdit", "0"}}, [&](ExtendShipmentLogic* c) {
                     // Agreeing needs the loaded application, so the send starts only when it is
                     // there. The ASSERT leaves just this lambda; the missing request would then
                     // stop the loop.
                     ASSERT_TRUE(waitUntil([&] { return c->loaded(); }));
                     spawn(c->agreePostponed());
                 });
         }},
        {"REFUNDBUYER", "提交成功",
         [&] {
             return opened.operator()<MineOrdersRefundController>(
                 BindingName::MineOrdersRefundBinding, "/mine/orders/refund",
                 {{"id", shipOrderNo(kShipBoughtPaid)}, {"type", "refund"}, {"title", "申请退款"}},
                 [&](MineOrdersRefundController* c) {
                     // The refund form is ready only when its record has been read. A reason is
                     // set as well before it is sent.
                     ASSERT_TRUE(waitUntil([&] { return c->record().has_value(); }));
                     c->setReason("卖家原因");
                     spawn(c->doSaveRefund());
                 });
         }},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.command);
        QObject listener;
        // Counts the order refreshes heard during this row. Other kinds of event on the same bus
        // are passed over.
        int refreshed = 0;
        EventSubscription sub = EventBusUtils::instance().on(&listener, [&](const EventbusEntity& e) {
            if (e.is(EventKind::orderRefresh))
                ++refreshed;
        });
        // The service takes the request and keeps its answer until release(). The form can thus be
        // closed at a known moment, between sending and answering.
        service.fault({{"command", f.command}, {"times", 1}, {"hold", true}});
        const std::function<bool()> close = f.start();
        // The request must have arrived before the form is closed. Closing earlier would test a
        // form that had not sent anything yet.
        ASSERT_TRUE(waitUntil([&] { return service.requestsFor(f.command).size() == 1; }));
        ASSERT_TRUE(close()) << "the form was open while its send was out";
        // One held answer is let go, and only now does the send come to its end, with its
        // controller already removed from the container.
        EXPECT_EQ(service.release(), 1);
        // The refresh and the toast both come after the form was closed, so neither may depend on
        // the controller still being registered.
        ASSERT_TRUE(waitUntil([&] { return refreshed == 1; }));
        EXPECT_EQ(feedback.toasts.last().text, f.toast);
        // The subscription captures refreshed by reference, and that variable ends with the row.
        // It is cancelled before then.
        sub.cancel();
    }
}

// Typing past a form's limit keeps what fits and the cursor after it, where the typing goes on.
TEST_F(ShipExtension, TypingPastAFormsLimitKeepsTheCursorAtTheEnd) {
    struct Form {
        PageName page;
        BindingName binding;
        const char* route;
        QVariantMap params;
        const char* field;
        // The longest text the form keeps: 500 characters for a review and 2000 for the other
        // three.
        int limit;
    };
    const Form forms[] = {
        {PageName::MineOrdersRefundPage,
         BindingName::MineOrdersRefundBinding,
         "/mine/orders/refund",
         {{"id", shipOrderNo(kShipBoughtPaid)}, {"type", "refund"}, {"title", "申请退款"}},
         "remarkField",
         2000},
        {PageName::MineOrdersExchangeGoodsPage,
         BindingName::MineOrdersExchangeGoodsBinding,
         "/mine/orders/exchange_goods",
         {{"id", shipOrderNo(260)}, {"maxCount", "3"}},
         "exchangeRemark",
         2000},
        {PageName::ExtendShipmentView,
         BindingName::ExtendShipmentBinding,
         "/mine/orders/extend_shipment",
         {{"oid", shipOrderNo(kShipPaidCourier + 6)}, {"isBuy", "0"}, {"isEdit", "1"}},
         "extendReasonField",
         2000},
        {PageName::MineOrdersReviewPage,
         BindingName::MineOrdersReviewBinding,
         "/mine/orders/review",
         {{"id", shipOrderNo(141)}},
         "reviewField",
         500},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.field);
        const RouteInfo r = route(f.route, f.params);
        // The binding runs first because the page is built for the same route and needs the
        // controller the binding provides. The page is owned here and deleted at the end of each
        // row.
        PageRegistry::instance().binding(f.binding)(r);
        std::unique_ptr<QWidget> page(PageRegistry::instance().page(f.page)(r));
        ASSERT_TRUE(page);
        page->resize(420, 860);
        page->show();
        QPlainTextEdit* field = nullptr;
        // A form may show its field only after its data has loaded, so the search is repeated
        // until the field is found.
        ASSERT_TRUE(
            waitUntil([&] { return (field = page->findChild<QPlainTextEdit*>(f.field)) != nullptr; }));
        field->setFocus();
        // One character below the limit leaves room for exactly one of the three typed next. With
        // a limit of 500 there are 499 "a", then "b" fits and "c" and "d" are dropped.
        field->setPlainText(QString(f.limit - 1, QChar('a')));
        // Setting the text leaves the cursor at the start, so it is moved to the end, where typing
        // would go on.
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, "bcd");
        EXPECT_EQ(field->toPlainText().toStdString(), std::string(f.limit - 1, 'a') + 'b');
        // Cutting the text by setting it anew would send the cursor back to the start. Position
        // 500 for the review, or 2000 for the others, shows that it stayed behind the last
        // character kept.
        EXPECT_EQ(field->textCursor().position(), f.limit);
    }
}
