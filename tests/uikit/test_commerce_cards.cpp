// Commerce cards and filters: goods rows by state, badges and prices, order and factory rows,
// the drop-down filter bar and its panels, crowdfunding and plan cards, milestones and the small
// record rows; through real widgets with the shared prompts answered by the test.
#include "dialog_fakes.h"
#include "support/real_click.h"

#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/drop_down_menu/filter_panels.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Records the prompts; `answer` says whether a confirmation is confirmed.
struct PromptLog {
    // Confirmations, titled questions and notices share this list, in the order they came up, so
    // `asked.last()` is the most recent one of whichever kind.
    QStringList asked;
    QList<QList<cards::SheetEntry>> sheets;
    int pickers = 0;
    std::optional<ScheduledReleaseOptions> picker;
    bool answer = true;
    // What was installed before this log. The destructor puts it back, so the prompts of one test
    // never reach into the next.
    commerce::Prompts previous;
    PromptLog() {
        commerce::Prompts p;
        // The answer is given inside the call: with `answer` true, `ok` runs before the prompt
        // returns, and a test can check the outcome right after the tap. The lambdas hold `this`,
        // so the log must stay where it was built for as long as its prompts are installed.
        p.confirm = [this](QWidget*, QString m, std::function<void()> ok) {
            asked << m;
            if (answer && ok)
                ok();
        };
        p.confirmContent = [this](QWidget*, QString t, QString, std::function<void()> ok) {
            asked << t;
            if (answer && ok)
                ok();
        };
        // A sheet is only recorded. The test plays the user by calling `act()` on one of its
        // entries, so nothing happens until it does.
        p.sheet = [this](QWidget*, QList<cards::SheetEntry> e) { sheets << e; };
        p.scheduledRelease = [this](QWidget*, ScheduledReleaseOptions o) {
            ++pickers;
            picker = std::move(o);
        };
        p.notice = [this](QWidget*, QString m) { asked << m; };
        previous = commerce::setPrompts(p);
    }
    ~PromptLog() { commerce::setPrompts(previous); }
    QStringList lastSheet() const {
        QStringList out;
        // Needs at least one sheet to have been shown, since `last()` on an empty list is not
        // allowed.
        for (const auto& e : sheets.last())
            out << e.title;
        return out;
    }
};

class Commerce : public ::testing::Test {
protected:
    void SetUp() override {
        // The container owns the clock and the scheduler; the fixture keeps plain pointers to move
        // them. Time stands still at 10:00 on 1 May 2026 until `pass` is called, and the expected
        // years, ages and countdowns are worked out from that moment.
        clock = new ManualClock(QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0)).toMSecsSinceEpoch());
        di().put(std::unique_ptr<Clock>(clock));
        sched = new ManualScheduler;
        di().put(std::unique_ptr<Scheduler>(sched));
        // The holiday switch is global, so it is reset both before and after each test. A test
        // that turns it on and stops early at an assertion still leaves it off.
        ZorvConfig::setIsGoodsOff(false);
    }
    void TearDown() override {
        ZorvConfig::setIsGoodsOff(false);
        // After these two lines `sched` and `clock` point to objects that are gone, so nothing may
        // use `pass` or `secondsAgo` from here on.
        di().remove<Scheduler>();
        di().remove<Clock>();
    }
    void pass(qint64 ms) {
        // Moves in steps of one second, so a countdown that ticks every second gets each of its
        // ticks. The clock goes first: a timer that fires in this step then reads the time at
        // which it fires. An amount between steps is rounded up, for example 1500 ms makes two
        // steps.
        for (qint64 done = 0; done < ms; done += 1000) {
            clock->advance(1000);
            sched->advance(1000);
        }
    }
    // A moment in the past as epoch seconds in text form, the way `ModifyTime` holds it.
    QString secondsAgo(qint64 s) const { return QString::number(clock->nowMs() / 1000 - s); }
    DialogWindow win;
    PromptLog prompts;
    ManualClock* clock = nullptr;
    ManualScheduler* sched = nullptr;
};

// An item on sale that every test can vary. With `FeeType` "1" its price is 19.90. The text "null"
// in `PubTimeTitle` and `SpecText` is a value that counts as missing: such an item shows no
// scheduled time and no specification.
MarketGoods goods(const QString& state = QStringLiteral("2")) {
    MarketGoods g;
    g.id = QStringLiteral("g7");
    g.Title = QStringLiteral("原创手绘明信片");
    g.State = state;
    g.overNum = QStringLiteral("12");
    g.FeeType = QStringLiteral("1");
    g.PriceLeft = QStringLiteral("19");
    g.PriceRight = QStringLiteral("90");
    g.mbr_FirstName = QStringLiteral("青柠");
    g.PubTimeTitle = QStringLiteral("null");
    g.SpecText = QStringLiteral("null");
    return g;
}

QStringList badgeTexts(const MarketGoods& g) {
    QStringList out;
    for (const auto& b : commerce::goodsBadges(g))
        out << b.text;
    return out;
}

} // namespace

TEST_F(Commerce, BadgePairFollowsConsignmentPreSaleAndKind) {
    struct Case {
        const char* consign;
        const char* preSale;
        const char* cate;
        QStringList texts;
    };
    // Consignment wins over pre-sale, as the first row has both set to "1" and shows "精选寄售".
    // Without it a pre-sale of "1" gives "定制" and anything else "成品", even the unknown "7". For
    // the kind only "1" counts as "其他创作"; "2" and "null" both give "其他".
    const QList<Case> cases{{"1", "1", "1", {"精选寄售", "其他创作"}},
                            {"0", "1", "2", {"定制", "其他"}},
                            {"0", "0", "2", {"成品", "其他"}},
                            {"0", "null", "1", {"成品", "其他创作"}},
                            {"null", "7", "null", {"成品", "其他"}}};
    for (const Case& c : cases) {
        MarketGoods g;
        g.IsConsignment = QString::fromLatin1(c.consign);
        g.PreSale = QString::fromLatin1(c.preSale);
        g.Catetype = QString::fromLatin1(c.cate);
        EXPECT_EQ(badgeTexts(g), c.texts) << c.consign << c.preSale << c.cate;
    }
    MarketGoods virt;
    virt.Catetype = QStringLiteral("1");
    // The second badge of the pair is the one for the kind, and the one whose colors are checked
    // here.
    auto b = commerce::goodsBadges(virt)[1];
    EXPECT_EQ(b.fg, QColor(QRgb(0xFF5CE485)));
    EXPECT_EQ(b.bg, QColor(QRgb(0xFFEBFFF1)));
    EXPECT_EQ(b.border, QColor(QRgb(0xFF5CE485)));
    // Six hex digits without alpha are read as a fully opaque color. They replace the border only;
    // the text color stays the one of the kind.
    virt.TagsBorderColor = QStringLiteral("112233");
    b = commerce::goodsBadges(virt)[1];
    EXPECT_EQ(b.border, QColor(QRgb(0xFF112233)));
    EXPECT_EQ(b.fg, QColor(QRgb(0xFF5CE485)));
    MarketGoods phys;
    EXPECT_EQ(commerce::goodsBadges(phys)[1].bg, QColor(QRgb(0xFF00CAE5)));
}

TEST_F(Commerce, FeeTypeChoosesThePriceParts) {
    MarketGoods g = goods();
    g.UPriceLeft = QStringLiteral("2");
    g.UPriceRight = QStringLiteral("50");
    EXPECT_EQ(commerce::rowPriceParts(g)->yuanPart, "19");
    EXPECT_EQ(commerce::tilePriceParts(g)->fenPart, "90");
    // With "1" the figures come from `PriceLeft` and `PriceRight`, with "0" from `UPriceLeft` and
    // `UPriceRight`: the same item goes from 19.90 to 2.50. The row and the tile each have their
    // own function and must agree.
    g.FeeType = QStringLiteral("0");
    EXPECT_EQ(commerce::rowPriceParts(g)->yuanPart, "2");
    EXPECT_EQ(commerce::rowPriceParts(g)->fenPart, "50");
    EXPECT_EQ(commerce::tilePriceParts(g)->yuanPart, "2");
    // No price is no price parts, never a "0.00" made up for it.
    MarketGoods empty;
    EXPECT_FALSE(commerce::rowPriceParts(empty));
    EXPECT_FALSE(commerce::tilePriceParts(empty));
}

TEST_F(Commerce, SoldCountsAndTileForms) {
    // A count of "0" becomes a phrase instead of a zero, 15 is shown as it is, and 1500 is capped
    // at "999+". A value that already reads "999+" keeps that form, and a text that is no count
    // gives an empty string.
    for (const auto& [in, out] : QList<std::pair<QString, QString>>{
             {"0", "正在热卖"}, {"15", "已售15"}, {"1500", "已售999+"}, {"999+", "已售999+"}, {"热卖", ""}}) {
        MarketGoods g;
        g.SellNum = in;
        EXPECT_EQ(g.sellNum(), out) << in.toStdString();
    }
    GoodsCard tile;
    tile.resize(180, 300);
    MarketGoods m = goods();
    // An item of the group "machine" with `overNum` "0" is not marked as sold out, and its tile
    // leads to the factory's page. The same data in the group "chowk" gets the mark and the shop's
    // page, so the group has to be looked at before the stock.
    m.GroupId = QStringLiteral("machine");
    m.overNum = QStringLiteral("0");
    m.State = QStringLiteral("3");
    m.Description = QStringLiteral("亚克力立牌");
    tile.bind(m);
    EXPECT_FALSE(tile.showsText("已售罄"));
    EXPECT_TRUE(tile.showsText("3种尺寸"));
    EXPECT_TRUE(tile.target().startsWith("/factory/products/details?id=g7"));
    m.GroupId = QStringLiteral("chowk");
    tile.bind(m);
    EXPECT_TRUE(tile.showsText("已售罄"));
    EXPECT_TRUE(tile.target().startsWith("/chowk/goods/detail?id=g7&timeTag="));
}

// A goods tile clicked through the window opens what it shows, with or without a long-press
// callback: the tile's own press must keep where it began, or the release reads as a drag.
TEST_F(Commerce, AGoodsTileClickedThroughTheWindowOpensItsGoods) {
    for (const bool withLongPress : {false, true}) {
        SCOPED_TRACE(withLongPress ? "with a long press" : "plain");
        // The window and its route log serve both rounds, so the log is emptied for the check of
        // exactly one route to hold in the second round as well.
        win.nav.pushed.clear();
        auto* tile =
            withLongPress ? new GoodsCard([](QString) {}, &win.window) : new GoodsCard({}, &win.window);
        tile->setGeometry(20, 40, 180, 300);
        tile->bind(goods());
        tile->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&win.window));
        realClick(tile, QPoint(90, 60));
        ASSERT_EQ(win.nav.pushed.size(), 1);
        // The same goods; the time tag is the moment of the tap.
        EXPECT_EQ(win.nav.pushed[0].section(QStringLiteral("timeTag="), 0, 0),
                  tile->target().section(QStringLiteral("timeTag="), 0, 0));
        EXPECT_TRUE(win.nav.pushed[0].contains(QStringLiteral("id=g7")));
        // The window owns the tile and would keep it until the end of the test. Deleted here, the
        // first tile can't lie in the same place as the second and take its click.
        delete tile;
    }
}

TEST_F(Commerce, ReviewHeaderOnTheTestClockReloadsAtZeroAndNeverActs) {
    MarketGoods old = goods("1");
    // 25 hours old, measured on the test clock: past the 24 hours of the review, so the row asks
    // for patience and makes no timer.
    old.ModifyTime = secondsAgo(25 * 3600);
    EXPECT_TRUE(old.isEnd());
    int ends = 0, sells = 0;
    GoodsColumnOptions o;
    o.showActions = true;
    o.onReviewTimerEnd = [&] { ++ends; };
    o.onSell = [&](QString, QString) { ++sells; };
    GoodsColumn row(o, &win.window);
    row.resize(420, 240);
    row.bind(old);
    EXPECT_TRUE(row.showsText("正在审核中，请耐心等候"));
    EXPECT_EQ(row.reviewTimer(), nullptr);

    MarketGoods fresh = goods("1");
    // One hour old, so 23 hours are left. The row is the one that had no timer a moment ago, which
    // shows that binding creates it when it's needed.
    fresh.ModifyTime = secondsAgo(3600);
    EXPECT_FALSE(fresh.isEnd());
    row.bind(fresh);
    EXPECT_TRUE(row.showsText("审核中，预计剩余时间 "));
    ASSERT_NE(row.reviewTimer(), nullptr);
    EXPECT_TRUE(row.reviewTimer()->isRunning()) << fresh.modifyTimeTitle().toStdString();
    pass(1000);
    // After one second 23 * 3600 - 1 = 82799 seconds remain. That is less than a day, so the text
    // must do without a day part.
    EXPECT_EQ(row.reviewTimer()->text(), TimerCount::format(23 * 3600 - 1, 240, "day"));
    EXPECT_FALSE(row.reviewTimer()->text().contains("天"));
    // With 82799 seconds left, 82802 more run three seconds past zero. The extra ticks would show
    // an end that is reported more than once.
    pass((23 * 3600 + 2) * 1000);
    // Both outcomes are accepted, the timer removed or still there but stopped; what must not
    // happen is that it goes on running.
    EXPECT_FALSE(row.reviewTimer() && row.reviewTimer()->isRunning())
        << (row.reviewTimer() ? row.reviewTimer()->text().toStdString() : std::string("gone"));
    EXPECT_EQ(ends, 1);
    // The end of the countdown only tells the page to reload. It neither puts the goods on sale
    // nor asks the user anything.
    EXPECT_EQ(sells, 0);
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(Commerce, ActionRowsAndMoreSheetByState) {
    struct Case {
        const char* state;
        QString left;
        QStringList right;
        QStringList more;
    };
    // State "2" is the only one whose left control is not "更多". The unknown "9" still offers
    // deletion and has no buttons on the right, so a state added by the server does not leave the
    // row without a way out.
    const QList<Case> cases{
        {"0", "更多", {"编辑", "上架"}, {"删除商品"}},
        {"1", "更多", {"取消审核"}, {"删除商品"}},
        {"2", "下架", {"编辑", "在线编辑"}, {"下架"}},
        {"3", "更多", {"编辑", "重新上架"}, {"删除商品"}},
        {"4", "更多", {"编辑"}, {"删除商品"}},
        {"6", "更多", {}, {"立即上架", "设置时间", "删除商品"}},
        {"9", "更多", {}, {"删除商品"}},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromLatin1(c.state);
        EXPECT_EQ(GoodsColumn::leftControl(s), c.left) << c.state;
        EXPECT_EQ(GoodsColumn::rightButtons(s), c.right) << c.state;
        EXPECT_EQ(GoodsColumn::moreEntries(s, QStringLiteral("null")), c.more) << c.state;
    }
    // The second argument is the scheduled time. With "null" the middle entry offers to set one;
    // with a real time the same entry offers to change it.
    EXPECT_EQ(GoodsColumn::moreEntries("6", QStringLiteral("2026-06-01 10:00:00"))[1], "更改时间");
}

TEST_F(Commerce, ListingSheetConfirmsThenSellsAndTheHolidayGuardOnlyToasts) {
    QList<std::pair<QString, QString>> sold;
    GoodsColumnOptions o;
    o.showActions = true;
    o.onSell = [&](QString id, QString mode) { sold.append({id, mode}); };
    GoodsColumn row(o, &win.window);
    row.resize(420, 240);
    row.bind(goods("3"));
    ASSERT_TRUE(row.tap("重新上架"));
    ASSERT_EQ(prompts.sheets.size(), 1);
    EXPECT_EQ(prompts.lastSheet(), (QStringList{"自动上架", "定时上架"}));
    // Entry 1 is the timed listing. Acting on it raises the confirmation, which the log accepts at
    // once, and only then does `onSell` get the id and the mode "timing".
    prompts.sheets.last()[1].act();
    EXPECT_EQ(prompts.asked.last(), "确认上架商品");
    ASSERT_EQ(sold.size(), 1);
    EXPECT_EQ(sold[0], std::make_pair(QString("g7"), QString("timing")));

    ZorvConfig::setIsGoodsOff(true);
    win.nav.pushed.clear();
    // Editing in states "3" and "4" and listing in state "0" are the three guarded actions, hence
    // three toasts. The number of sheets stays at 1 because the guard comes before the sheet is
    // opened.
    for (const char* state : {"3", "4"}) {
        row.bind(goods(QString::fromLatin1(state)));
        row.tap("编辑");
    }
    row.bind(goods("0"));
    row.tap("上架");
    EXPECT_EQ(win.feedback.toasts.count("节假日暂不审核商品，详情请关注墨舟公告"), 3);
    EXPECT_EQ(prompts.sheets.size(), 1);
    // Online editing of goods on sale goes through although the switch is on: its question appears
    // and no further toast is added, as the last check of the test confirms.
    row.bind(goods("2"));
    row.tap("在线编辑");
    EXPECT_EQ(prompts.asked.last(), "在线编辑商品无需审核");
    // The draft's own editor is not guarded.
    row.bind(goods("0"));
    row.tap("编辑");
    EXPECT_EQ(win.feedback.toasts.size(), 3);
}

TEST_F(Commerce, OnSaleSheetTakesDownAndInertStatesIgnoreTaps) {
    QStringList downs;
    GoodsColumnOptions o;
    o.showActions = true;
    // The origin is passed on as the `from` parameter of the detail route when the row is tapped.
    o.origin = "painterDetail";
    o.onTakeDown = [&](QString id) { downs << id; };
    GoodsColumn row(o, &win.window);
    row.resize(420, 240);
    row.bind(goods("2"));
    // The label and the sheet's only entry have the same wording. The tap on the label just opens
    // the sheet; the goods are taken down when the entry is chosen, without a further question.
    row.tap("下架");
    EXPECT_EQ(prompts.lastSheet(), QStringList{"下架"});
    prompts.sheets.last()[0].act();
    EXPECT_EQ(downs, QStringList{"g7"});
    row.tap("row");
    ASSERT_EQ(win.nav.pushed.size(), 1);
    EXPECT_TRUE(win.nav.pushed[0].startsWith("/chowk/goods/detail?id=g7&from=painterDetail&timeTag="));
    // Goods in state "3" have no detail page to open from here, so the number of routes stays at
    // the one from the goods on sale.
    row.bind(goods("3"));
    row.tap("row");
    EXPECT_EQ(win.nav.pushed.size(), 1);
}

TEST_F(Commerce, ScheduledTimeWithoutAYearLandsInsideThePickerWindow) {
    std::optional<PickerDateTime> got;
    GoodsColumnOptions o;
    // Receives the time after the row has added the year. The picker itself gives only month, day,
    // hour and minute.
    o.onSetTime = [&](PickerDateTime t) { got = t; };
    GoodsColumn row(o, &win.window);
    row.resize(420, 200);
    row.bind(goods("6"));
    EXPECT_TRUE(row.showsText("点击设置定时上架时间"));
    ASSERT_TRUE(row.tap("setTime"));
    ASSERT_TRUE(prompts.picker);
    EXPECT_EQ(prompts.picker->title, "定时上架");
    PickerDateTime picked;
    picked.month = 3; // March lies behind 1 May: next year's March
    picked.day = 2;
    picked.hour = 9;
    picked.minute = 30;
    prompts.picker->onConfirm(picked);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->year, 2027);
    // June still lies ahead of 1 May 2026, so the year stays 2026, while March above had to move
    // on to 2027. The picker's callback can be called again, and the later result replaces the
    // earlier one.
    picked.month = 6;
    prompts.picker->onConfirm(picked);
    EXPECT_EQ(got->year, 2026);
    MarketGoods timed = goods("6");
    timed.PubTimeTitle = QStringLiteral("2026-06-01 10:00:00");
    row.bind(timed);
    EXPECT_TRUE(row.showsText("预定于2026-06-01 10:00:00 上架"));
    // An item that has its time no longer has the region for setting it, and `tap` reports that by
    // returning false.
    EXPECT_FALSE(row.tap("setTime"));
}

TEST_F(Commerce, OrderRowsLabelsLayoutsAndChat) {
    OrderListModel order;
    order.OrderStateTitle = QStringLiteral("待发货");
    order.RefundStateTitle = QStringLiteral("退款中");
    order.TotalPrice = QStringLiteral("39.80");
    // The space and the "&" in the id, and the Chinese name, would break the chat route if they
    // were put in as they are. The route checked below has them as %20, %26 and UTF-8 escapes.
    order.buyerUid = QStringLiteral("u 9&x");
    order.buyerFirstName = QStringLiteral("小满");
    MarketGoods g = goods();
    g.BuyNum = QStringLiteral("2");
    order.goods = g;
    // A refund in progress has priority over the state of the order. Once its title is an empty
    // string the label falls back to the order's own.
    EXPECT_EQ(orderStateLabel(order), "退款中");
    order.RefundStateTitle = QStringLiteral("");
    EXPECT_EQ(orderStateLabel(order), "待发货");

    // The flag says whose view it is: false gives the seller's, with "应收款" and the button for
    // contacting the buyer, true the buyer's, with "实付款".
    ChowkOrdersColumn seller(false);
    seller.resize(420, 300);
    seller.bind(order);
    EXPECT_TRUE(seller.showsText("购买数量 2")); // "null" spec: the plain layout
    EXPECT_TRUE(seller.showsText("应收款"));
    EXPECT_TRUE(seller.showsText("联系买家"));
    EXPECT_TRUE(seller.tap("更多")); // no callback: nothing happens
    seller.tap("联系买家");
    ASSERT_EQ(win.nav.pushed.size(), 1);
    EXPECT_EQ(win.nav.pushed[0], "/message/chat?uid=u%209%26x&pName=%E5%B0%8F%E6%BB%A1");

    // Thirteen characters, one too many: eleven are kept and "..." is added. The twelve-character
    // specification further down is shown whole, so the limit lies exactly between the two.
    g.SpecText = QStringLiteral("一二三四五六七八九十一二三");
    order.goods = g;
    ChowkOrdersColumn buyer(true);
    buyer.resize(420, 300);
    buyer.bind(order);
    EXPECT_TRUE(buyer.showsText("一二三四五六七八九十一... 购买数量 2"));
    EXPECT_TRUE(buyer.showsText("实付款"));
    g.SpecText = QStringLiteral("一二三四五六七八九十一二");
    order.goods = g;
    buyer.bind(order);
    EXPECT_TRUE(buyer.showsText("一二三四五六七八九十一二 购买数量 2"));

    OrdersColumn summary;
    summary.resize(420, 200);
    MarketGoods s = goods();
    // This name has thirteen characters too, but is cut after nine. The summary row has a tighter
    // limit for names than the order row has for specifications.
    s.mbr_FirstName = QStringLiteral("十二个字的卖家名字正好十二");
    summary.bind(s);
    EXPECT_TRUE(summary.showsText("十二个字的卖家名字..."));
}

TEST_F(Commerce, FactoryOrderAmountsInFenAndItsStateAndMore) {
    MarketGoods g;
    g.Price = QStringLiteral("59.9");
    g.ShipPrice = QStringLiteral("10");
    // Price and shipping are added: 59.9 + 10 = 69.9. Shipping that is "null" or not set adds
    // nothing. The figure keeps at least one decimal, so 60 reads "60.0", and a second one where
    // the sum has it: 1.1 + 2.25 = 3.35.
    EXPECT_EQ(factoryPay(g)->figureText(), "69.9");
    g.ShipPrice = QStringLiteral("null");
    EXPECT_EQ(factoryPay(g)->figureText(), "59.9");
    g.Price = QStringLiteral("60");
    g.ShipPrice = Amount();
    EXPECT_EQ(factoryPay(g)->figureText(), "60.0");
    g.Price = QStringLiteral("1.1");
    g.ShipPrice = QStringLiteral("2.25");
    EXPECT_EQ(factoryPay(g)->figureText(), "3.35");

    int mores = 0;
    OrderListModel order;
    order.Type = QStringLiteral("machine");
    order.OrderStateTitle = QStringLiteral("已完成");
    order.RefundStateTitle = QStringLiteral("退款审核中");
    // With the lock state "null" a tap on "更多" does not reach the callback, and with "cancel" it
    // does. The counter is therefore checked once in each state.
    order.LockState = QStringLiteral("null");
    order.goods = g;
    FactoryOrdersColumn row([&] { ++mores; });
    row.resize(420, 260);
    row.bind(order);
    // A factory order that has a refund title shows the general "处理中" in place of it, and not the
    // title of the order either.
    EXPECT_TRUE(row.showsText("处理中"));
    EXPECT_FALSE(row.showsText("退款审核中"));
    EXPECT_TRUE(row.showsText("null1件") || row.showsText("1件"));
    // One piece for an order without a count of its own; none for one that came as no count.
    for (const auto& [sent, shown] :
         {std::pair{"3", "3件"}, std::pair{"null", "1件"}, std::pair{"abc", ""}}) {
        // Works on a copy, so the count set here does not leak into the order that is bound again
        // after the loop.
        OrderListModel counted = order;
        counted.goods->BuyNum = QString::fromLatin1(sent);
        FactoryOrdersColumn bought([] {});
        bought.resize(420, 260);
        bought.bind(counted);
        // Gathers every text that ends in "件" instead of asking for one, so a count that is made
        // up or shown twice is caught as well. An empty `shown` means that the list must be empty.
        QStringList pieces;
        for (const QString& t : bought.texts())
            if (t.endsWith(u'件'))
                pieces << t;
        EXPECT_EQ(pieces, *shown ? QStringList{QString::fromUtf8(shown)} : QStringList()) << sent;
    }
    row.tap("更多");
    EXPECT_EQ(mores, 0);
    order.LockState = QStringLiteral("cancel");
    row.bind(order);
    row.tap("更多");
    EXPECT_EQ(mores, 1);
}

// The shop's round picture on a factory order is the program's own: it is painted in the card's
// first frame, with no fetch from the image host (which here answers nothing).
TEST_F(Commerce, TheFactoryOrdersShopPictureComesFromTheProgramsResources) {
    OrderListModel order;
    order.Type = QStringLiteral("machine");
    order.LockState = QStringLiteral("null");
    FactoryOrdersColumn row([] {});
    row.resize(420, 260);
    row.bind(order);
    // `grab()` paints the card at once, with no turn of the event loop in between. A picture that
    // had to be fetched could not be there yet.
    const QImage shot = row.grab().toImage();
    // The picture's place is taken from the card's own drawing steps, found by its resource path,
    // so the test goes on working when the layout moves it.
    const auto headAt = std::find_if(row.steps().cbegin(), row.steps().cend(), [](const cards::Step& s) {
        return s.kind == cards::Step::picture && s.value == "assets/images/factory_head.png";
    });
    ASSERT_NE(headAt, row.steps().cend());
    // Samples a point 8 pixels above the center of the picture, where the expected color belongs
    // to the artwork and not to the card behind it.
    const QPoint middle = headAt->box.center().toPoint();
    EXPECT_EQ(QColor(shot.pixel(middle.x(), middle.y() - 8)), QColor(0xE6, 0x59, 0x5A))
        << "the shop picture did not paint in the first frame";
    EXPECT_EQ(row.pendingPictures(), 0) << "a bundled picture was asked of the image host";
}

TEST(MoneyInput, LimiterTable) {
    // A lone dot gets a leading zero, a third decimal is dropped without rounding, and a dot at
    // the end is removed if there already is one. Whole numbers and the empty text pass unchanged.
    for (const auto& [in, out] : QList<std::pair<QString, QString>>{{".", "0."},
                                                                    {"12.345", "12.34"},
                                                                    {"12.3.", "12.3"},
                                                                    {"1.2.3.4", "1.2.3"},
                                                                    {"12", "12"},
                                                                    {"", ""}}) {
        EXPECT_EQ(MoneyTextInputFormatter::format(in), out) << in.toStdString();
        MoneyTextInputFormatter v;
        QString t = in;
        int pos = 0;
        // The validator never rejects input but corrects the text in place, so the result is
        // `Acceptable` for each row. The cursor starts at 0 and has to end up behind the last
        // character of the corrected text.
        EXPECT_EQ(v.validate(t, pos), QValidator::Acceptable);
        EXPECT_EQ(pos, t.size());
    }
}

TEST_F(Commerce, PlanPriceRangeSwapsTypedBoundsAndTakesALoneLowerBoundAsTheUpperOne) {
    QList<QStringList> results;
    DropDownMenuModel tab = filter_tabs::planPrice();
    PanelResult onResult = [&](DropDownMenuModel m, QString a, QString b, std::optional<QString>) {
        // One row for each confirmation: the two texts, then the bounds stored in the model, with
        // -1 for a bound that isn't set.
        results << QStringList{a, b, QString::number(m.minPrice.value_or(-1)),
                               QString::number(m.maxPrice.value_or(-1))};
    };
    PlanPriceCategory panel(tab, onResult, &win.window);
    panel.resize(420, 200);
    // The letter is refused while typing, so "2a00" becomes 200. Together with 100 in the other
    // field the bounds are the wrong way round; confirming swaps them in the result and in the
    // fields.
    typeText(panel.minInput(), "2a00");
    typeText(panel.maxInput(), "100");
    EXPECT_EQ(panel.minInput()->text(), "200");
    panel.tap("确定");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0], (QStringList{"100-200", "100-200", "100", "200"}));
    EXPECT_EQ(panel.minInput()->text(), "100");

    PlanPriceCategory lone(tab, onResult, &win.window);
    lone.resize(420, 200);
    // A single figure is read as "up to": 80 in the lower field becomes 0 to 80, and both fields
    // are rewritten to say so.
    typeText(lone.minInput(), "80");
    lone.tap("确定");
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[1], (QStringList{"0-80", "0-80", "0", "80"}));
    EXPECT_EQ(lone.minInput()->text(), "0");
    EXPECT_EQ(lone.maxInput()->text(), "80");
    lone.maxInput()->clear();
    // The sixth digit is not taken: the field stops at 12345.
    typeText(lone.maxInput(), "123456");
    EXPECT_EQ(lone.maxInput()->text(), "12345");

    // A preset chip clears the typed range; reopened, a confirmed range fills the inputs.
    tab.minPrice = 50;
    tab.maxPrice = 90;
    PlanPriceCategory again(tab, onResult, &win.window);
    EXPECT_EQ(again.minInput()->text(), "50");
    // A preset replaces the typed range, so the fields become empty. The confirmed text is then
    // "100-200" but the model has no bounds, which shows as -1 in the third column.
    again.tap("chip:100-200");
    EXPECT_TRUE(again.minInput()->text().isEmpty());
    again.tap("确定");
    EXPECT_EQ(results.last()[0], "100-200");
    EXPECT_EQ(results.last()[2], "-1");
}

TEST_F(Commerce, PanelCopiesAndTheirResults) {
    // A list panel's copy: isMultiple true and no reset name whatever the tab had.
    DropDownMenuModel state = filter_tabs::crowdState();
    // Both values are set to the opposite of what the panel's copy must contain, so the checks
    // below can't pass by merely handing the tab back.
    state.isMultiple = false;
    state.resetName = QStringLiteral("全部");
    std::optional<DropDownMenuModel> got;
    QStringList texts;
    PanelResult keep = [&](DropDownMenuModel m, QString a, QString b, std::optional<QString> c) {
        got = m;
        texts = {a, b, c.value_or("<none>")};
    };
    ListCateGory list(state, keep);
    list.tap("row:全部");
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->isMultiple);
    EXPECT_FALSE(got->resetName);
    EXPECT_TRUE(got->isSelected);
    // The copy goes out without a callback. Whoever puts it back into a bar has to keep this in
    // mind if the tab is to report again.
    EXPECT_FALSE(bool(got->onChanged));
    EXPECT_EQ(texts, (QStringList{"全部", "all", "<none>"}));
    ListCateGory sort(filter_tabs::goodsSort(), keep);
    // Choosing the default order does not mark the tab as filtered, whereas "全部" in the list
    // before did. Whether a choice counts as a selection is thus up to the tab and its first row.
    sort.tap("row:综合排序");
    EXPECT_FALSE(got->isSelected);

    // Grid with a reset name: reset then confirm gives the reset label and empty texts.
    DropDownMenuModel cats = filter_tabs::crowdCategory({"手办", "周边"});
    GridCateGory grid(cats, keep);
    grid.tap("chip:手办");
    grid.tap("确定");
    EXPECT_EQ(got->name, "手办");
    EXPECT_EQ(texts[1], "手办");
    // Opened from the model the first grid handed over, so "手办" is already chosen and the reset
    // has something to undo. Confirming afterwards restores the tab's reset name and sends empty
    // texts.
    GridCateGory regrid(*got, keep);
    regrid.tap("重置");
    regrid.tap("确定");
    EXPECT_EQ(got->name, "全部类型");
    EXPECT_FALSE(got->isSelected);
    EXPECT_EQ(texts[0], "");

    CategoryModel c;
    c.name = QStringLiteral("x");
    const QVariantMap json = c.toJson();
    // `QVariantMap` keeps its keys sorted, so the list is in alphabetical order whatever order
    // they were written in. A field that is not set stays in the map as a null value and is not
    // left out.
    EXPECT_EQ(json.keys(), (QStringList{"Check", "ID", "IsMode", "Name", "Result"}));
    EXPECT_TRUE(json.value("ID").isNull());
    EXPECT_EQ(dropDownMenuTypeText(DropDownMenuType::planPrice), "DropDownMenuType.planPrice");
}

TEST_F(Commerce, GoodsLabelPanelGroupsTagsAndMode) {
    auto group = [](QString name, QString result, bool modes, QStringList tags) {
        CategoryModel g;
        g.name = name;
        g.result = result;
        g.isMode = modes;
        QList<CategoryModel> ts;
        for (const QString& t : tags) {
            CategoryModel c;
            c.name = t;
            c.result = t;
            c.isMode = true;
            ts << c;
        }
        // A group without tags gets no list of children at all, which differs from having an empty
        // one.
        if (!tags.isEmpty())
            g.children = ts;
        return g;
    };
    // The order matters: "实体商品" is the second group, and the reopened panel is checked against
    // index 1.
    DropDownMenuModel tab = filter_tabs::goodsLabel(
        {group("全部", "all", true, {"插画", "手办"}), group("实体商品", "real", true, {"徽章", "挂件"}),
         group("虚拟商品", "virtual", true, {"头像"}), group("精选寄售", "consignment", false, {}),
         group("墨舟精选", "hotpick", false, {})});
    std::optional<DropDownMenuModel> got;
    QStringList texts;
    PanelResult keep = [&](DropDownMenuModel m, QString a, QString b, std::optional<QString> c) {
        got = m;
        texts = {a, b, c.value_or("<none>")};
    };
    GoodsLabelCategory panel(tab, keep);
    // Picks a tag in the first group, then moves to another. The tag must not survive the move:
    // the confirmed result has only "挂件", along with the new group's "real" and the mode.
    panel.tap("tag:插画");
    panel.tap("group:实体商品");
    EXPECT_FALSE(panel.isChecked("tag:徽章"));
    panel.tap("tag:挂件");
    panel.tap("mode:定制");
    panel.tap("确定");
    EXPECT_EQ(texts, (QStringList{"real", "挂件", "定制"}));
    EXPECT_TRUE(got->isSelected);
    // Everything the panel needs to come back in the same state, group, mode and tags, has to be
    // in the model it handed over, for nothing else is passed on.
    GoodsLabelCategory reopened(*got, keep);
    EXPECT_EQ(reopened.groupIndex(), 1);
    EXPECT_EQ(reopened.mode(), "定制");
    EXPECT_TRUE(reopened.isChecked("tag:挂件"));
    reopened.tap("重置");
    reopened.tap("确定");
    EXPECT_EQ(texts, (QStringList{"", "", ""}));
}

TEST_F(Commerce, DropDownBarOpensOnePanelAndBackClosesItFirst) {
    QList<DropDownMenuModel> models{filter_tabs::goodsSort(), filter_tabs::goodsPrice(), DropDownMenuModel{}};
    // The third tab is left without a type, so there is no panel to build for it.
    models[2].name = QStringLiteral("无类型");
    auto* layout = new QVBoxLayout(&win.window);
    // The bar is built first and gets its callbacks through `setModels` afterwards, because each
    // callback needs the pointer to the bar.
    auto* bar = new DropDownMenu(models, false);
    // Starts at -2, as -1 already means that no panel is open. A callback that never ran can so be
    // told from one that ran after closing.
    int openAtResult = -2;
    QString chosen;
    auto wire = [&](QList<DropDownMenuModel>& ms) {
        for (auto& m : ms)
            m.onChanged = [&, bar](DropDownMenuModel copy, QString a, QString, std::optional<QString>) {
                openAtResult = bar->openIndex();
                chosen = a;
                // Puts the changed copy back into the bar from inside the callback, as a page
                // would. The bar has to cope with new models while the panel that sent them is
                // still open.
                QList<DropDownMenuModel> next = bar->models();
                next[0] = copy;
                bar->setModels(next);
            };
    };
    wire(models);
    bar->setModels(models);
    layout->addWidget(bar);
    layout->addStretch();
    win.window.resize(420, 700);
    // Lets the layout give the bar its place before a panel is opened below it.
    QCoreApplication::processEvents();

    bar->onTabClick(0);
    EXPECT_EQ(bar->openIndex(), 0);
    ASSERT_TRUE(bar->overlay());
    bar->onTabClick(1);
    EXPECT_EQ(bar->openIndex(), 1);
    EXPECT_DOUBLE_EQ(bar->overlay()->progress(), 1.0); // switched at once, no animation
    EXPECT_NE(qobject_cast<GoodsPriceCategory*>(bar->overlay()->panel()), nullptr);
    // Back is used up as long as a panel is open: true means that the bar closed it and the page
    // stays. Only the second call, with nothing open, returns false.
    EXPECT_TRUE(bar->handleBack());
    EXPECT_EQ(bar->openIndex(), -1);
    EXPECT_FALSE(bar->handleBack()); // now the page may leave

    bar->onTabClick(0);
    auto* sort = qobject_cast<ListCateGory*>(bar->overlay()->panel());
    ASSERT_NE(sort, nullptr);
    sort->tap("row:热销排行");
    EXPECT_EQ(openAtResult, 0); // delivered before the panel closed
    EXPECT_EQ(chosen, "热销排行");
    EXPECT_EQ(bar->openIndex(), -1);
    EXPECT_EQ(bar->models()[0].name, "热销排行");
    EXPECT_TRUE(bar->models()[0].isSelected);

    bar->onTabClick(2); // no type: only the barrier
    ASSERT_TRUE(bar->overlay());
    bar->overlay()->tapBarrier();
    EXPECT_FALSE(bar->isOpen());
    bar->onTabClick(1);
    // A second click on the tab that is open closes it, while a click on another tab, as above,
    // switches over.
    bar->onTabClick(1);
    EXPECT_FALSE(bar->isOpen());
}

TEST_F(Commerce, BackpackFilterChangesItsModelInPlace) {
    DropDownMenuModel model = filter_tabs::backpackRecords();
    QStringList calls;
    model.onChanged = [&](DropDownMenuModel, QString a, QString b, std::optional<QString> c) {
        calls << a + "|" + b + "|" + c.value_or("<none>");
    };
    auto* layout = new QVBoxLayout(&win.window);
    // The filter is given a pointer and writes into this very model, so the name is checked on
    // `model` and not on a copy passed to the callback.
    auto* filter = new BackpackRecordDropDownMenu(&model);
    layout->addWidget(filter);
    layout->addStretch();
    QCoreApplication::processEvents();
    filter->setDisabled(true);
    // Being disabled only blocks opening. Once the panel is open the switch no longer matters,
    // which is why it is turned on again further down.
    filter->onTabClick();
    EXPECT_FALSE(filter->isOpen());
    filter->setDisabled(false);
    filter->onTabClick();
    EXPECT_TRUE(filter->isOpen());
    filter->setDisabled(true); // an open panel keeps working
    filter->tapChip(1);
    EXPECT_EQ(calls, QStringList{"送礼记录|out|"});
    EXPECT_EQ(model.name, "送礼记录");
    EXPECT_FALSE(filter->isOpen());
}

TEST_F(Commerce, CrowdfundingLabelsAndActionsByStateAndRole) {
    struct Case {
        bool owner;
        const char* state;
        const char* af;
        const char* ship;
        QString label;
        QStringList actions;
    };
    // For a backer a refund comes before the campaign's state: "done" and "treating" replace "众筹中"
    // and add deletion. The same shipping state reads differently by role: the owner sees "已成功"
    // with goods to send, the backer "已发货". An unknown state such as "8" gives an empty label, and
    // only the backer still has an action.
    const QList<Case> cases{
        {true, "1", "", "", "审核中", {"编辑"}},
        {true, "2", "", "", "众筹中", {"管理", "查看详情", "更新进度"}},
        {true, "4", "", "", "审核未通过", {"查看反馈", "编辑"}},
        {true, "5", "", "", "众筹失败", {"删除"}},
        {true, "6", "", "wait-received", "已成功", {"待发货(0)"}},
        {true, "8", "", "", "", {}},
        {false, "2", "done", "", "已退款", {"删除", "订单详情"}},
        {false, "2", "treating", "", "退款申请中", {"删除", "订单详情"}},
        {false, "2", "", "", "众筹中", {"订单详情"}},
        {false, "6", "", "wait-received", "已发货", {"订单详情"}},
        {false, "8", "", "", "", {"订单详情"}},
    };
    for (const Case& c : cases) {
        MyCrowdfundingValues v;
        v.isOwner = c.owner;
        v.state = QString::fromLatin1(c.state);
        v.afState = QString::fromLatin1(c.af);
        v.shipState = QString::fromLatin1(c.ship);
        EXPECT_EQ(MyCrowdfundingCard::labelFor(v).text, c.label) << c.owner << c.state;
        EXPECT_EQ(MyCrowdfundingCard::actionsFor(v), c.actions) << c.owner << c.state;
    }
    // The text "100" gives a full bar of 1. "37.5" gives 0, just as "null" does, so a text with a
    // fraction draws no progress.
    for (const auto& [t, v] :
         QList<std::pair<QString, double>>{{"0", 0}, {"37.5", 0}, {"null", 0}, {"100", 1}})
        EXPECT_DOUBLE_EQ(crowdProgress(t), v);
    int tiers = 0;
    MyCrowdfundingValues v;
    v.isOwner = true;
    v.state = QStringLiteral("2");
    v.onAddTier = [&] { ++tiers; };
    MyCrowdfundingCard card;
    card.resize(420, 240);
    card.bind(v);
    // The button opens a sheet, and the callback runs only when its entry is chosen, so the
    // counter is still 0 at this point.
    card.tap("管理");
    EXPECT_EQ(prompts.lastSheet(), QStringList{"增加回报档位"});
    prompts.sheets.last()[0].act();
    EXPECT_EQ(tiers, 1);
}

TEST_F(Commerce, PlanLabelsAndStrips) {
    MinePlanModel p;
    p.GroupId = QStringLiteral("Normal");
    p.State = QStringLiteral("APPLING");
    // The model is changed step by step and keeps what was set before. Each later check thus also
    // shows which field wins: a closed recruitment over new applicants, and a new notice over the
    // state "FINISH".
    p.ApplyNum = QStringLiteral("0");
    EXPECT_EQ(postedPlanLeft(p), "等待画师应征");
    p.ApplyNum = QStringLiteral("3");
    EXPECT_EQ(postedPlanLeft(p), "已有 3 位画师应征");
    // A count the server sent as no count shows none.
    for (const char* none : {"abc", "null", "-1"}) {
        p.ApplyNum = QString::fromUtf8(none);
        EXPECT_EQ(postedPlanLeft(p), "等待画师应征") << none;
    }
    p.HasNewEnlist = QStringLiteral("1");
    EXPECT_EQ(postedPlanRight(p), "有新画师应征");
    p.CloseState = QStringLiteral("1");
    EXPECT_EQ(postedPlanRight(p), "停止招募");
    p.HasNewNotice = QStringLiteral("1");
    p.State = QStringLiteral("FINISH");
    EXPECT_EQ(postedPlanLabel(p).text, "进度更新");

    InviteMeModel i;
    i.ApplyState = QStringLiteral("APPLING");
    i.AgreeState = QStringLiteral("1");
    EXPECT_EQ(invitePlanLabel(i), (PlanLabel{"已接受", PlanLabelStyle::accepted}));
    // The refusal outweighs an agreement that is still set to "1". For the last case `ApplyState`
    // becomes "CANCEL" and `PState` is set back to "null", so the result comes from the
    // cancellation alone.
    i.PState = QStringLiteral("REJECT");
    EXPECT_EQ(invitePlanLabel(i).text, "已拒绝");
    i.ApplyState = QStringLiteral("CANCEL");
    i.PState = QStringLiteral("null");
    EXPECT_EQ(invitePlanLabel(i).text, "已终止");
    i.ApplyState = QStringLiteral("PENDING");
    i.HasNewNotice = QStringLiteral("1");
    EXPECT_EQ(enlistPlanLabel(i).style, PlanLabelStyle::none);

    // The invitation's range and the application's fee: a bound or fee left out or unreadable
    // shows no figure, never one the card makes up.
    const struct {
        const char* name;
        // Each may be missing, which isn't the same as being sent as "null" or as an empty text;
        // the rows cover all of these. "1e400" is larger than a double can hold and must not turn
        // into a figure either.
        std::optional<QString> least, most, fee;
        const char* range; // shown by the invitation ("" none)
        const char* asked; // shown by the application ("" none)
    } fees[] = {
        {"both bounds", QString("50.5"), QString("9999"), QString("80"), "¥50.5-9999", "¥80"},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, "", ""},
        {"no least", std::nullopt, QString("300"), QString("null"), "", ""},
        {"no most", QString("100"), QString(""), QString("abc"), "", ""},
        {"unreadable", QString("abc"), QString("-1"), QString("1e400"), "", ""},
    };
    for (const auto& f : fees) {
        SCOPED_TRACE(f.name);
        InviteMeModel m;
        m.AmountMin = f.least;
        m.AmountMax = f.most;
        m.Amount = f.fee;
        m.ApplyState = QStringLiteral("APPLING");
        // Both cards are bound to the same model. The flag makes the first an invitation, which
        // shows the range, and the second an application, which shows the fee.
        PlanCard invite;
        invite.resize(420, 200);
        invite.bind(m, true);
        PlanCard enlist;
        enlist.resize(420, 200);
        enlist.bind(m, false);
        QStringList figures;
        // Takes every text that starts with "¥" from both cards, the invitation first, which
        // matches the order of `expected`. A stray "¥0" would lengthen the list and fail the
        // comparison.
        for (const QString& t : invite.texts() + enlist.texts())
            if (t.startsWith(u'¥'))
                figures << t;
        QStringList expected;
        for (const char* e : {f.range, f.asked})
            if (*e)
                expected << QString::fromUtf8(e);
        EXPECT_EQ(figures, expected);
    }

    PainterListModel painter;
    painter.UpNum = QStringLiteral("5");
    painter.FansNum = QStringLiteral("8");
    // A figure of "0" is left out, so only two of the three set here are shown.
    painter.GoodsReviewNum = QStringLiteral("0");
    EXPECT_EQ(PlanSearchPainterCard::figures(painter), (QStringList{"获赞 5", "粉丝 8"}));
}

TEST_F(Commerce, MilestonesFoldAndTheCurrentOneWaits) {
    OrderNode node;
    node.Name = QStringLiteral("草稿");
    node.IsConfirm = QStringLiteral("1");
    node.Images = QStringList{"a.png", "b.png", "c.png"};
    PlanOrderNodeCard card;
    card.resize(420, 400);
    // The first flag marks the current milestone, the second a finished order. With both set the
    // card starts folded, and the pictures can be tapped only after it has been unfolded.
    card.bind(node, true, true); // finished order: folded even though current
    EXPECT_TRUE(card.showsText("展开"));
    EXPECT_TRUE(card.showsText("已完成"));
    card.tap("展开");
    EXPECT_TRUE(card.showsText("收起"));
    card.tap("manuscript:2");
    ASSERT_EQ(win.nav.pushed.size(), 1);
    EXPECT_EQ(win.nav.pushed[0], "/PhotoScreen");
    QStringList saved;
    // The saver is shared by all cards and captures a local list by reference, so it is taken out
    // again two lines further down, before the list goes away.
    PlanOrderNodeCard::setSaver([&](QString url) { saved << url; });
    card.tap("download:1");
    EXPECT_EQ(saved, QStringList{"b.png"});
    PlanOrderNodeCard::setSaver({});

    OrderNode current;
    current.Name = QStringLiteral("线稿");
    current.IsConfirm = QStringLiteral("0");
    PlanOrderNodeCard waiting;
    waiting.resize(420, 200);
    // The current milestone of a running order has nothing to fold and nothing uploaded, so it
    // shows neither a toggle nor the finished mark, just that a draft is awaited.
    waiting.bind(current, true, false);
    EXPECT_TRUE(waiting.showsText("等待上传稿件"));
    EXPECT_FALSE(waiting.showsText("展开"));
    EXPECT_FALSE(waiting.showsText("已完成"));
    PlanOrderNodeCard empty;
    empty.resize(420, 200);
    // Neither current nor finished: the card can be folded even without pictures. Unfolding it
    // adds no picture region, because `Images` was never set.
    empty.bind(current, false, false);
    empty.tap("展开");
    EXPECT_TRUE(empty.showsText("收起"));
    EXPECT_FALSE(empty.regionNames().contains("manuscript:0"));
}

TEST_F(Commerce, SponsorshipAndTaskRows) {
    PageSentTaTippingModel m;
    m.AccTimeTitle = QStringLiteral("2026-01-01");
    m.EndTimeTitle = QStringLiteral("2026-06-01");
    // A running contract gives two lines, the next charge and the first subscription, the latter
    // with the number of renewals. With "0" the same two dates become one line with the period.
    m.IsSignContract = QStringLiteral("1");
    m.RenewTotal = QStringLiteral("2");
    EXPECT_EQ(SubscribeTippingCard::periodLines(m, "monthly"),
              (QStringList{"下次扣费时间：2026-06-01", "首次订阅时间：2026-01-01·已续费2次"}));
    // A renewal count that came as no count shows none, never "已续费abc次" or a 0 of its own.
    for (const char* none : {"null", "abc", "-1"}) {
        m.RenewTotal = QString::fromUtf8(none);
        EXPECT_EQ(SubscribeTippingCard::periodLines(m, "monthly"),
                  (QStringList{"下次扣费时间：2026-06-01", "首次订阅时间：2026-01-01"}))
            << none;
    }
    m.IsSignContract = QStringLiteral("0");
    EXPECT_EQ(SubscribeTippingCard::periodLines(m, "monthly"),
              QStringList{"支持时间：2026-01-01-2026-06-01"});
    SubscribeTippingCard expired;
    expired.resize(420, 200);
    // The kind "expired" changes what the card offers: the way to the author's page in place of
    // the benefits.
    expired.bind(m, "expired");
    EXPECT_TRUE(expired.showsText("查看作者主页"));
    EXPECT_FALSE(expired.showsText("查看权益"));

    int claims = 0;
    InvitationPanelTasks t;
    // Both flags are "1", and the reward already received wins: the pill says so and a tap on it
    // does nothing. Only after `IsReceived` goes to "0" does a tap count, which makes a single
    // claim for the two taps.
    t.IsReceived = QStringLiteral("1");
    t.CanReceive = QStringLiteral("1");
    InvitationActivityItem item([&] { ++claims; });
    item.resize(420, 80);
    item.bind(t);
    EXPECT_EQ(InvitationActivityItem::pillText(t), "已领取");
    item.tap("已领取");
    t.IsReceived = QStringLiteral("0");
    item.bind(t);
    item.tap("领奖励");
    EXPECT_EQ(claims, 1);

    OcRewardRecordModel r;
    r.Quantity = QStringLiteral("3");
    r.Title = QStringLiteral("星星");
    OCRewardRecordItem gift;
    gift.resize(420, 100);
    gift.bind(r);
    EXPECT_TRUE(gift.showsText("投出 3个星星"));
    EXPECT_TRUE(gift.showsText("人气值+1,亲密值+1"));
}

TEST_F(Commerce, ApplicantButtonsSelectionMarkAndLongPress) {
    int chosen = 0, cancelled = 0;
    // The first callback is for choosing the applicant, the second for cancelling the invitation.
    // Both counters are checked again at the end of this part, so a button that calls the wrong
    // one is noticed.
    EnlistUserCard card([&] { ++chosen; }, [&] { ++cancelled; });
    card.resize(420, 300);
    PlanListModel a;
    a.GroupId = QStringLiteral("Targeted");
    a.AgreeState = QStringLiteral("0");
    a.FirstName = QStringLiteral("十二个字的画师名字正好十二");
    card.bind(a, QStringLiteral("Targeted"));
    EXPECT_TRUE(card.showsText("正在邀请画师"));
    EXPECT_TRUE(card.showsText("十二个字的画师名字..."));
    // Cancelling asks first. The log agrees at once, so the callback has run when `tap` returns.
    card.tap("取消邀请");
    EXPECT_EQ(prompts.asked.last(), "确认取消邀请？");
    EXPECT_EQ(cancelled, 1);
    a.AgreeState = QStringLiteral("2");
    card.bind(a, QStringLiteral("Targeted"));
    EXPECT_TRUE(card.showsText("画师拒绝邀请"));
    EXPECT_FALSE(card.showsText("预计null开始  null前交稿"));
    // The button of a refused invitation is only a label. That this tap does nothing shows in the
    // two counters below, which still stand at 1 each after the next, real choice.
    card.tap("已拒绝");
    a.AgreeState = QStringLiteral("1");
    card.bind(a, QStringLiteral("Targeted"));
    card.tap("选定");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(cancelled, 1);

    ProductSelectionColumn row;
    row.resize(420, 160);
    MarketGoods sold = goods();
    sold.overNum = QStringLiteral("0");
    sold.IsConsignment = QStringLiteral("1");
    row.bind(sold, true);
    EXPECT_TRUE(row.showsText("已售罄"));
    EXPECT_TRUE(row.showsText(" 剩余0份"));
    EXPECT_TRUE(row.showsText("精选寄售"));
    // The stock as a count, and "-1" as plenty, never as "剩余-1份".
    for (const auto& [left, shown] : {std::pair{"-1", " 库存充足"}, std::pair{"7", " 剩余7份"}}) {
        MarketGoods g = goods();
        g.overNum = QString::fromLatin1(left);
        ProductSelectionColumn stocked;
        stocked.resize(420, 160);
        stocked.bind(g, false);
        EXPECT_TRUE(stocked.showsText(QString::fromUtf8(shown))) << left;
        EXPECT_FALSE(stocked.showsText(" 剩余-1份")) << left;
    }
    // Counts the filled shapes in the color of a selected radio mark among the drawing steps. This
    // tells selected from unselected without looking at pixels: one dot when bound as selected,
    // none otherwise.
    auto dots = [&] {
        int n = 0;
        for (const auto& s : row.steps())
            if (s.kind == cards::Step::fill && s.bg == commerce::radioOn)
                ++n;
        return n;
    };
    EXPECT_EQ(dots(), 1);
    row.bind(sold, false);
    EXPECT_EQ(dots(), 0);

    QStringList pressed;
    GoodsCard tile([&](QString id) { pressed << id; });
    tile.resize(180, 300);
    tile.bind(goods());
    // Called directly, with no need to hold the mouse down. The callback gets the id of the goods
    // bound last, and a tile without a callback ignores the call.
    tile.longPress();
    EXPECT_EQ(pressed, QStringList{"g7"});
    GoodsCard plain;
    plain.bind(goods());
    plain.longPress(); // no callback: nothing
}

#include "kavri_app/models/paging_request.h"
#include "kavri_app/service/api_service.h"
#include "support/await.h"
#include "support/demo_member.h"

// The seller's goods tabs served by the local service: each tab holds its state's goods, and the
// rows show each state's header.
TEST(CommerceService, SellerGoodsTabsByState) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    // Has to come before the first request, since it makes the service's addresses known to the
    // program. Unlike the tests above, this one gets its goods through the real request path.
    service.exportAddresses();
    // The tabs of 星野工作室, whose shelf holds the scheduled goods read below.
    kavri::testing::signInSellerMember();
    DialogFeedback quiet;
    // Registered by reference, so it must be removed before `quiet` leaves the scope at the end of
    // the test.
    di().putRef<Feedback>(&quiet);
    QStringList headers;
    for (const QString& state : {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"),
                                 QStringLiteral("0"), QStringLiteral("6")}) {
        const auto page = await(ApiService::instance().mbShopProductsList(PagingParams::create(
            QStringLiteral("MBSHOPPRODUCTSLIST"), 1, {{QStringLiteral("state"), state}}, 20)));
        // An empty tab ends the test here. Otherwise the loop below would run zero times for it
        // and the check on the states would prove nothing.
        ASSERT_TRUE(page && page->list && !page->list->isEmpty()) << state.toStdString();
        for (const MarketGoods& g : *page->list) {
            EXPECT_EQ(g.State, state);
            GoodsColumnOptions o;
            o.showActions = true;
            GoodsColumn row(o);
            row.resize(420, 260);
            row.bind(g);
            // Only the texts that begin like one of the known headers are kept. They are collected
            // over all tabs, since no single state shows all four of them.
            for (const QString& t : row.texts())
                if (t.startsWith("审核中") || t.startsWith("正在审核") || t.startsWith("预定于") ||
                    t.startsWith("点击设置"))
                    headers << t;
        }
    }
    EXPECT_TRUE(headers.contains("审核中，预计剩余时间 "));
    EXPECT_TRUE(headers.contains("正在审核中，请耐心等候"));
    EXPECT_TRUE(headers.contains("点击设置定时上架时间"));
    EXPECT_TRUE(headers.contains("预定于2027-01-01 20:00:00 上架"));
    di().remove<Feedback>();
    // The sign-in above changed global configuration, which is put back so that tests running
    // later don't start out as this seller.
    ZorvConfig::resetForTest();
}
