// Hostile amounts through the local service: every amount of a real answer replaced in turn by
// "abc", "", "-1", "1e400", twenty nines, "0.001", "NaN", null and a five-megabyte string, on each
// kind of page and card that shows one. A value that is no amount shows none, and no "¥" before
// it; no value shows the page's own form for none; an amount below the fen shows at the fen. No
// shown text is the pasted value. (How long the five-megabyte answer holds the UI thread is the
// hostile-amounts benchmark's figure: a loaded machine makes any bound here a guess.)
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_page.h"
#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_controller.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_page.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/route_builder.h"
#include "pages/hostile_amounts.h"
#include "pages/wallet_fixture.h"
#include "support/paint_record.h"
#include "support/resident_peak.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace kavri;
using namespace kavri::testing;

namespace {

// What a page shows for each kind of hostile amount.
struct Shown {
    const char* bad;
    const char* missing;
    const char* tiny;
    QString of(HostileAmount::Kind k) const {
        return QString::fromUtf8(k == HostileAmount::bad       ? bad
                                 : k == HostileAmount::missing ? missing
                                                               : tiny);
    }
};

// The money keys of the answers below ("Amount" of an order is its quantity, of a trade its sum).
const QStringList kAmountKeys = {"Price",      "PriceLeft",   "PriceRight",     "UPrice",
                                 "UPriceLeft", "UPriceRight", "ShipPrice",      "TotalPrice",
                                 "TotalPay",   "RefundPrice", "RefundPriceMax", "WFeeDeductible"};

class HostileAmounts : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        if (HasFatalFailure())
            return;
        navigator().view()->resize(420, 900);
        navigator().view()->show();
    }
    QVariant dataOf(const QString& command, const QVariantMap& params, int version = 2) {
        const auto data =
            await(ApiService::instance().call<QVariant>(command, params, CommandOptions::ofVersion(version)));
        EXPECT_TRUE(data) << command.toStdString();
        return data.value_or(QVariant());
    }
    // The next answer to `command` is `data` with its amounts replaced by the hostile value.
    // The five-megabyte value goes into the first five of `hugeKeys` only, which keeps the answer
    // under the request layer's bound.
    void answerHostile(const QString& command, const QVariant& data, const HostileAmount& h,
                       const QStringList& keys = kAmountKeys, const QStringList& hugeKeys = {}) {
        int budget = 5;
        const bool huge = isHuge(h.value);
        service.fault({{"command", command},
                       {"body", answerOf(withAmounts(data, huge && !hugeKeys.isEmpty() ? hugeKeys : keys,
                                                     h.value, huge ? &budget : nullptr))},
                       {"contentType", "application/json"},
                       {"times", 1}});
    }
    // No shown text is a pasted hostile value or has a sign before one, and none is longer than
    // a page can show (a five-megabyte title shows cut).
    static void expectNothingPasted(const QStringList& texts, const HostileAmount& h) {
        const QString v = h.value.toString().left(40);
        for (const QString& t : texts) {
            EXPECT_LE(t.size(), bounded::kBody + 1) << h.name;
            if (h.kind != HostileAmount::bad)
                continue;
            const bool signed_ = t.contains(QString("¥" + v)) || t.contains(QString("￥" + v)) ||
                                 t.contains(QString("¥ " + v)) || t.contains(QString("￥ " + v));
            const bool pasted = !isHuge(h.value) && (t == v || (v.size() >= 3 && t.contains(v)));
            EXPECT_FALSE(signed_ || pasted) << h.name << ": " << t.left(80).toStdString();
        }
    }
    // The `n` texts of a painted card before the first one that starts with `prefix`, joined.
    static QString before(const commerce::PaintedCard& card, const QString& prefix, int n) {
        const QStringList t = card.texts();
        qsizetype at = 0;
        while (at < t.size() && !t[at].startsWith(prefix))
            ++at;
        return t.mid(std::max<qsizetype>(0, at - n), std::min<qsizetype>(n, at)).join(u'|');
    }
    // What a widget draws, as a reader reads it (a price drawn in parts reads as one figure).
    static QString drawnText(QWidget* w) {
        QStringList out;
        for (const ReadText& t : PaintRecord::readTexts(PaintRecord::recordTree(w)))
            out << t.text;
        return out.join(u'\n');
    }
    static QStringList labelTexts(QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                out << plainOf(l->text());
        return out;
    }
    // The runs of a painted card from `first` to the text before `end` (or its last), joined.
    static QString runsFrom(const commerce::PaintedCard& card, const QString& first, const QString& end) {
        const QStringList t = card.texts();
        const qsizetype from = t.indexOf(first);
        if (from < 0)
            return QStringLiteral("<none>");
        QStringList out;
        for (qsizetype i = from; i < t.size() && t[i] != end; ++i)
            out << t[i];
        return out.join(u'|');
    }
};

} // namespace

// The goods detail: the price in its split form drawn apart, the courier's price. The five-megabyte
// case also sends its title, description and seller's name that long.
TEST_F(HostileAmounts, TheGoodsDetail) {
    QVariantMap goods = dataOf("CHOWKDETAIL", {{"id", "6013"}}).toMap();
    ASSERT_FALSE(goods.isEmpty());
    goods.insert("FeeType", "1");
    goods.insert("ShipType", "0");
    goods.insert("ShipFeeType", "1");
    const Shown price{"", "", ""};
    const Shown ship{"快递运输：", "快递运输：", "快递运输：¥0.00"};
    int timeTag = 0;
    {
        // As it came, the price is drawn in three parts and read as the figure it names.
        navigator().toNamed(
            routeText("/chowk/goods/detail", {{"id", "6013"}, {"timeTag", QString::number(++timeTag)}}));
        auto* page = qobject_cast<GoodsDetailPage*>(navigator().topPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([page] { return page->controller()->detail().has_value(); }));
        QCoreApplication::processEvents();
        auto* shownPrice = page->findChild<QLabel*>("detailPrice");
        ASSERT_NE(shownPrice, nullptr);
        EXPECT_TRUE(shownPrice->accessibleName().startsWith(u'￥'))
            << shownPrice->accessibleName().toStdString();
        EXPECT_EQ(drawnText(shownPrice), shownPrice->accessibleName());
        navigator().back();
    }
    for (const HostileAmount& h : hostileAmounts()) {
        SCOPED_TRACE(h.name);
        QVariant data = goods;
        const bool huge = isHuge(h.value);
        // Five megabytes in the price's whole part, the courier's price, the title and the
        // description: the answer stays inside what the request layer accepts.
        if (huge) {
            data = withAmounts(data, {"PriceLeft", "ShipPrice", "Title", "Description"}, h.value);
            service.fault({{"command", "CHOWKDETAIL"},
                           {"body", answerOf(data)},
                           {"contentType", "application/json"},
                           {"times", 1}});
        } else {
            answerHostile("CHOWKDETAIL", data, h);
        }
        navigator().toNamed(
            routeText("/chowk/goods/detail", {{"id", "6013"}, {"timeTag", QString::number(++timeTag)}}));
        auto* page = qobject_cast<GoodsDetailPage*>(navigator().topPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([page] { return page->controller()->detail().has_value(); }));
        QCoreApplication::processEvents();
        auto* shownPrice = page->findChild<QLabel*>("detailPrice");
        ASSERT_NE(shownPrice, nullptr);
        EXPECT_EQ(shownPrice->accessibleName(), price.of(h.kind));
        EXPECT_EQ(drawnText(shownPrice), price.of(h.kind));
        const QStringList texts = labelTexts(page);
        const QStringList courier = texts.filter("快递运输：");
        ASSERT_EQ(courier.size(), 1) << texts.join(u'|').left(300).toStdString();
        EXPECT_EQ(courier.first(), ship.of(h.kind));
        expectNothingPasted(texts, h);
        navigator().back();
    }
}

// Fifteen goods details in turn, each with a five-megabyte price: every one opens and shows no
// price, and the process stays far below the gigabytes it once reached. The longest turn of the UI
// thread is reported, not bounded: that is the benchmark's figure.
TEST_F(HostileAmounts, FifteenGoodsDetailsWithAFiveMegabytePrice) {
    QVariantMap goods = dataOf("CHOWKDETAIL", {{"id", "6013"}}).toMap();
    ASSERT_FALSE(goods.isEmpty());
    goods.insert("FeeType", "1");
    goods.insert("PriceLeft", QString(5'000'000, QLatin1Char('9')));
    ResidentPeak peak;
    const bool measured = peak.start();
    double longest = 0;
    int networkFailures = 0;
    for (int i = 0; i < 15; ++i) {
        service.fault({{"command", "CHOWKDETAIL"},
                       {"body", answerOf(goods)},
                       {"contentType", "application/json"},
                       {"times", 1}});
        LoopStallWatch stalls;
        navigator().toNamed(
            routeText("/chowk/goods/detail", {{"id", "6013"}, {"timeTag", QString::number(100 + i)}}));
        QPointer<GoodsDetailPage> page = qobject_cast<GoodsDetailPage*>(navigator().topPage());
        ASSERT_TRUE(page);
        QSignalSpy failed(page->controller(), &GoodsDetailController::detailFailed);
        ASSERT_TRUE(waitUntil(
            [&] { return !page || page->controller()->detail().has_value() || failed.count() > 0; }));
        // A request the network layer lost on a reused connection (it cannot send a body twice)
        // is no answer of the service: that opening goes again.
        if (failed.count() > 0) {
            ASSERT_LT(++networkFailures, 4) << failed.first().first().toString().toStdString();
            QPushButton* ok = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                return !page ||
                       (ok = navigator().view()->window()->findChild<QPushButton*>("failureConfirm"));
            }));
            if (ok)
                ok->click();
            ASSERT_TRUE(waitUntil([page] { return !page; }, 10000));
            ASSERT_TRUE(waitUntil(
                [this] { return !navigator().view()->window()->findChild<QPushButton*>("failureConfirm"); }));
            --i;
            continue;
        }
        QCoreApplication::processEvents();
        longest = std::max(longest, stalls.longestBusyMs());
        EXPECT_EQ(page->findChild<QLabel*>("detailPrice")->accessibleName(), "")
            << "a price that long is none";
        navigator().back();
    }
    qInfo().noquote() << QStringLiteral("fifteen openings: longest turn %1 ms, resident growth %2 MiB")
                             .arg(longest)
                             .arg(measured ? peak.growth() / (1024 * 1024) : -1);
    if (measured) {
        EXPECT_LT(peak.growth(), 400LL * 1024 * 1024) << peak.growth() / (1024 * 1024) << " MiB";
    }
}

// A paid order's detail: its "实付款" in the parts it draws, and its goods card.
TEST_F(HostileAmounts, TheOrderDetailAndItsRefund) {
    const QString oid = "KV20261201112"; // a paid purchase of the demo member
    const QVariant order = dataOf("GOODSORDERINFO", {{"oid", oid}}, 4);
    const QVariant refund = dataOf("REFUNDINFO", {{"oid", oid}});
    const Shown paid{"", "", "¥0.00"};
    const Shown most{"", "", "本次最多可退¥0.00"};
    const Shown field{"", "", "0.00"};
    int timeTag = 0;
    for (const HostileAmount& h : hostileAmounts()) {
        SCOPED_TRACE(h.name);
        answerHostile("GOODSORDERINFO", order, h, kAmountKeys, {"TotalPay"});
        navigator().toNamed(
            routeText("/mine/orders/detail", {{"id", oid}, {"timeTag", QString::number(++timeTag)}}));
        auto* page = qobject_cast<MineOrdersDetailPage*>(navigator().topPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(
            waitUntil([page] { return page->controller()->loads() > 0 && !page->controller()->loading(); }));
        ASSERT_TRUE(page->controller()->info()) << "amounts that are no amount still make an order";
        auto* pay = page->findChild<QLabel*>("payAmount");
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(plainOf(pay->text()), paid.of(h.kind));
        expectNothingPasted(labelTexts(page), h);
        for (auto* card : page->findChildren<commerce::PaintedCard*>())
            expectNothingPasted(card->texts(), h);
        navigator().back();

        answerHostile("REFUNDINFO", refund, h, kAmountKeys, {"RefundPriceMax"});
        navigator().toNamed(routeText("/mine/orders/refund", {{"id", oid},
                                                              {"type", "refund"},
                                                              {"title", "申请退款"},
                                                              {"timeTag", QString::number(++timeTag)}}));
        auto* form = qobject_cast<MineOrdersRefundPage*>(navigator().topPage());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitUntil([form] { return form->controller()->record().has_value(); }));
        QCoreApplication::processEvents();
        auto* max = form->findChild<QLabel*>("refundMax");
        EXPECT_EQ(max->isVisibleTo(form) ? max->text() : QString(), most.of(h.kind));
        EXPECT_EQ(form->amountField()->text(), field.of(h.kind));
        expectNothingPasted(labelTexts(form), h);
        navigator().back();
    }
}

// The order rows of the buyer and the seller (the plain and the specification layout), the
// factory order's row, the goods tile and the goods row of the lists, and the trade list.
TEST_F(HostileAmounts, TheOrderRowsGoodsCardsAndTradeList) {
    const PagingParams bought = PagingParams::create("MYORDERS", 1, {{"Type", qint64(0)}, {"filter", "all"}});
    const QVariant orders = dataOf("MYORDERS", bought.toJson(), 4);
    const PagingParams goodsPage = PagingParams::create("ALLGOODS", 1);
    const QVariant goods = dataOf("ALLGOODS", goodsPage.toJson());
    const PagingParams trades = PagingParams::create("MINETRANS", 1);
    const QVariant tradeData = dataOf("MINETRANS", trades.toJson());

    const Shown buyerPay{"实付款", "实付款", "实付款|￥|0.00"};
    const Shown sellerPay{"应收款", "应收款", "应收款|￥|0.00"};
    const Shown specPay{"实付款", "实付款", "实付款"};
    const Shown goodsPrice{"成品|原创", "成品|原创", "成品|原创"}; // the badges, when no price follows them
    const Shown factoryPay{"实付款 ", "实付款 ", "实付款 |￥0.0"};
    const Shown tilePrice{"", "", ""};
    const Shown trade{"", "", "0.00"};
    for (const HostileAmount& h : hostileAmounts()) {
        SCOPED_TRACE(h.name);
        answerHostile("MYORDERS", orders, h, kAmountKeys, {"Price", "PriceLeft", "TotalPrice"});
        const auto page = await(ordersApi().pageOrders(bought));
        ASSERT_TRUE(page && page->list && !page->list->isEmpty()) << "amounts that are no amount still list";
        OrderListModel order = page->list->first();
        MarketGoods g = order.goods.value_or(MarketGoods());
        g.SpecText = QString();
        g.FeeType = QStringLiteral("1");
        g.Tags =
            QStringLiteral("原创"); // the badges the row shows before the price, whatever goods came first
        order.goods = g;
        for (const bool buyer : {true, false}) {
            ChowkOrdersColumn row(buyer);
            row.bind(order);
            row.resize(420, row.heightForWidth(420));
            EXPECT_EQ(runsFrom(row, buyer ? "实付款" : "应收款", "更多"),
                      (buyer ? buyerPay : sellerPay).of(h.kind));
            EXPECT_EQ(before(row, "购买数量", goodsPrice.of(h.kind).count(u'|') + 1), goodsPrice.of(h.kind))
                << row.texts().join(u'|').toStdString();
            expectNothingPasted(row.texts(), h);
        }
        g.SpecText = QStringLiteral("尺寸：A5");
        order.goods = g;
        ChowkOrdersColumn spec(true);
        spec.bind(order);
        spec.resize(420, spec.heightForWidth(420));
        EXPECT_EQ(runsFrom(spec, "实付款", "更多"), specPay.of(h.kind));
        expectNothingPasted(spec.texts(), h);

        order.Type = QStringLiteral("machine");
        FactoryOrdersColumn factory;
        factory.bind(order);
        factory.resize(420, factory.heightForWidth(420));
        EXPECT_EQ(runsFrom(factory, "实付款 ", "更多"), factoryPay.of(h.kind));
        expectNothingPasted(factory.texts(), h);

        answerHostile("ALLGOODS", goods, h, kAmountKeys, {"PriceLeft"});
        const auto list = await(goodsApi().getAllGoods(goodsPage));
        ASSERT_TRUE(list && list->list && !list->list->isEmpty());
        MarketGoods one = list->list->first();
        one.FeeType = QStringLiteral("1");
        one.GroupId = QStringLiteral("chowk");
        GoodsCard tile;
        tile.bind(one);
        tile.resize(200, tile.heightForWidth(200));
        EXPECT_EQ(runsFrom(tile, "￥", "<end>").section(u'|', 0, 1),
                  tilePrice.of(h.kind).isEmpty() ? QStringLiteral("<none>") : tilePrice.of(h.kind))
            << tile.texts().join(u'|').toStdString();
        expectNothingPasted(tile.texts(), h);
        GoodsColumn column;
        column.bind(one);
        column.resize(420, column.heightForWidth(420));
        expectNothingPasted(column.texts(), h);
        EXPECT_FALSE(column.texts().contains("￥")) << column.texts().join(u'|').toStdString();

        answerHostile("MINETRANS", tradeData, h, {"Amount"});
        const auto records = await(walletApi().mineTrans(trades));
        ASSERT_TRUE(records && records->list && !records->list->isEmpty());
        EXPECT_EQ(tradeAmountText(records->list->first()), trade.of(h.kind));
    }
}

// The withdrawal page's line of the service-fee deduction left: a deduction that is no amount
// shows none, never "¥ -1".
TEST_F(HostileAmounts, TheCashOutDeductionLine) {
    const QVariant wallet = dataOf("INCOMEWALLET", {});
    const Shown left{"", "", "¥ 0"};
    for (const HostileAmount& h : hostileAmounts()) {
        SCOPED_TRACE(h.name);
        answerHostile("INCOMEWALLET", wallet, h, {"WFeeDeductible"});
        auto* c = di().put(std::make_unique<MineCashoutController>());
        ASSERT_TRUE(waitUntil([c] { return c->wallet().has_value(); }));
        {
            MineCashoutPage page(c);
            auto* line = page.findChild<QLabel*>("cashoutQuotaLeft");
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), left.of(h.kind));
            expectNothingPasted(labelTexts(&page), h);
        }
        di().remove<MineCashoutController>();
    }
}

// Each detail page whose record did not load shows the failure and a retry in place of its body,
// with no amount, seller or state made up for the missing record; the retry loads it.
TEST_F(HostileAmounts, DetailPagesThatDidNotLoadShowWhyAndRetry) {
    const struct {
        const char* route;
        const char* command;
    } pages[] = {
        {"/chowk/crowdfunding/detail?id=31&timeTag=11", "DETAILCROWDS"},
        {"/chowk/crowdfunding/orderDetail?id=CF202612010001&timeTag=12", "DETAILCROWDSORDERS"},
        {"/plan/order/detail?id=55&timeTag=13", "PLANORDERDETAIL"},
        {"/factory/products/details?id=7008&timeTag=14", "WKSDETAIL"},
        {"/mine/orders/detail?id=KV20261201112&timeTag=15", "GOODSORDERINFO"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.route);
        service.fault({{"command", p.command}, {"status", 500}, {"times", 1}});
        navigator().toNamed(QString::fromLatin1(p.route));
        QWidget* page = navigator().topPage();
        ASSERT_NE(page, nullptr);
        RecordFailureView* failure = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (failure = page->findChild<RecordFailureView*>()) != nullptr; }));
        for (QLabel* l : page->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(page))
                continue;
            const QString t = plainOf(l->text());
            EXPECT_FALSE(t.contains("¥") || t.contains("￥") || t.contains("null")) << t.toStdString();
        }
        failure->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page->findChild<RecordFailureView*>() == nullptr; }));
        EXPECT_GE(service.requestsFor(p.command).size(), 2);
        navigator().back();
    }
}
