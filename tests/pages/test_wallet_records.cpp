// The wallet's record pages against the local service: the trade records and the balance detail
// with their chips, periods and totals (an older filter's totals dropped), the trade detail's
// rows, copies and order links, and the withdrawal records with the WeChat transfer: the rows by
// kind, "确认" while WeChat still accepts the transfer, the query handed to WeChat, its answers,
// the upgrade dialog and a desktop without WeChat.
#include "kavri_app/models/cashout_list_model.h"
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/pages/home/mine/wallet/balance/mine_wallet_balance.h"
#include "kavri_app/pages/home/mine/wallet/outlist/mine_wallet_outlist.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/detail/mine_wallet_trade_detail.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/wallet_style.h"
#include "kavri_app/utils/bounded_text.h"
#include "pages/wallet_fixture.h"
#include "support/log_capture.h"
#include "support/window_layers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace kavri;
using namespace kavri::testing;

namespace {

qint64 walletRecordsAt(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(10, 0)).toMSecsSinceEpoch();
}

PickerDateTime walletRecordsDay(int year, int month, int day) {
    PickerDateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    return d;
}

class WalletRecords : public WalletFixture {
protected:
    QVariantMap filterOf(const QString& command, int i = -1) {
        const QVariantMap p = sent(command, i);
        return {{"groupId", p.value("groupId")},
                {"month", p.value("month")},
                {"start", p.value("start")},
                {"end", p.value("end")}};
    }
    static QVariantMap filter(const char* group, const char* month, const char* start, const char* end) {
        return {{"groupId", group}, {"month", month}, {"start", start}, {"end", end}};
    }
    template <class Logic, class List> std::pair<Logic*, List*> openRecords() {
        auto* list = di().put(std::make_unique<List>());
        auto* logic = di().put(std::make_unique<Logic>());
        EXPECT_TRUE(
            waitUntil([&] { return logic->totals().has_value() && !list->pagingState().isFirstLoad; }));
        return {logic, list};
    }
    static QString labelIn(QWidget* w, const QString& name) {
        auto* l = w->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
};

// Opened on 15 March 2024 the trade records ask for the first of the month up to today; a
// month from the picker keeps the range beside it; a chip changes the group of both requests.
TEST_F(WalletRecords, TheTradeRecordsFollowTheirPeriodAndChips) {
    manualClock().set(walletRecordsAt(2024, 3, 15));
    auto [logic, list] = openRecords<MineWalletTradeListLogic, MineWalletTradeListController>();
    EXPECT_EQ(filterOf("MINETRANTOTAL"), filter("all", "", "2024-3-1", "2024-3-15"));
    EXPECT_EQ(filterOf("MINETRANS"), filter("all", "", "2024-3-1", "2024-3-15"));
    EXPECT_EQ(versionOf("MINETRANS"), 2);
    MineWalletTradeListPage page(logic, list);
    page.resize(420, 700);
    EXPECT_EQ(labelIn(&page, "recordPeriodText"), "2024-3-1至2024-3-15");
    EXPECT_EQ(labelIn(&page, "recordOutcome"), "¥ 0.00");

    logic->setData(walletRecordsDay(2024, 2, 1), std::nullopt, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return logic->totals().has_value() && count("MINETRANS") == 2; }));
    EXPECT_EQ(filterOf("MINETRANTOTAL"), filter("all", "2024-2", "2024-3-1", "2024-3-15"));
    EXPECT_EQ(filterOf("MINETRANS"), filter("all", "2024-2", "2024-3-1", "2024-3-15"));
    EXPECT_EQ(labelIn(&page, "recordPeriodText"), "2024-2");
    EXPECT_EQ(sent("MINETRANS").value("page"), 1) << "a new period starts from page 1";

    for (const char* group : {"in", "out"}) {
        const int before = count("MINETRANS");
        logic->setState(group);
        ASSERT_TRUE(
            waitUntil([&] { return logic->totals().has_value() && count("MINETRANS") == before + 1; }));
        EXPECT_EQ(sent("MINETRANTOTAL").value("groupId"), group);
        EXPECT_EQ(sent("MINETRANS").value("groupId"), group);
    }
}

// A quick change of chip drops the totals of the chip left behind: the answer for "out" comes
// first and is not shown, nor announced; only the totals of "in" are.
TEST_F(WalletRecords, AnOlderFiltersTotalsAreDropped) {
    manualClock().set(QDateTime::currentMSecsSinceEpoch());
    auto [logic, list] = openRecords<MineWalletTradeListLogic, MineWalletTradeListController>();
    ASSERT_NE(logic->totals()->outcomeTotal, "0.00") << "the seed has expenses this month";
    ASSERT_NE(logic->totals()->incomeTotal, "0.00") << "and income";
    // The answer for "out" is held until "in" has been asked for (a short delay could run out
    // first on a loaded machine); the one for "in" comes later still.
    service.fault({{"command", "MINETRANTOTAL"}, {"hold", true}});
    service.fault({{"command", "MINETRANTOTAL"}, {"delayMs", 700}});
    QSignalSpy settled(logic, &WalletRecordsHeaderLogic::totalsSettled);
    logic->setState("out");
    ASSERT_TRUE(waitUntil([&] { return count("MINETRANTOTAL") == 2; }));
    logic->setState("in");
    ASSERT_TRUE(waitUntil([&] { return count("MINETRANTOTAL") == 3; }));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return settled.count() > 0; }));
    EXPECT_EQ(settled.count(), 1);
    ASSERT_TRUE(logic->totals());
    EXPECT_EQ(logic->totals()->outcomeTotal, "0.00") << "the totals of \"in\" only";
    EXPECT_NE(logic->totals()->incomeTotal, "0.00");
    EXPECT_EQ(logic->filter().groupId, "in");
}

// The balance detail opens on the month, takes the server's groups as chips in order, and a
// custom range empties the month.
TEST_F(WalletRecords, TheBalanceDetailTakesTheServersGroupsAndRanges) {
    manualClock().set(walletRecordsAt(2024, 3, 15));
    auto [logic, list] = openRecords<MineWalletBalanceLogic, MineWalletBalanceController>();
    EXPECT_EQ(filterOf("INCOMETRANSACTIONTOTAL"), filter("all", "2024-3", "", ""));
    EXPECT_EQ(filterOf("INCOMETRANSACTIONS"), filter("all", "2024-3", "", ""));
    ASSERT_TRUE(waitUntil([&] { return logic->chips().size() == 6; }));
    QStringList names;
    for (const IDAndName& chip : logic->chips())
        names << chip.Name.value_or(QString());
    EXPECT_EQ(names, (QStringList{"全部", "充值", "提现", "商品", "企划", "发电"}));
    MineWalletBalancePage page(logic, list);
    page.resize(420, 700);
    EXPECT_EQ(labelIn(&page, "recordPeriodText"), "2024-3");
    auto* chip = page.findChild<QWidget*>("recordChip_cashout");
    ASSERT_TRUE(chip);

    logic->setState("cashout");
    ASSERT_TRUE(waitUntil([&] { return logic->totals().has_value() && count("INCOMETRANSACTIONS") == 2; }));
    EXPECT_EQ(sent("INCOMETRANSACTIONS").value("groupId"), "cashout");
    logic->setData(std::nullopt, walletRecordsDay(2024, 1, 1), walletRecordsDay(2024, 1, 31));
    ASSERT_TRUE(waitUntil([&] { return logic->totals().has_value() && count("INCOMETRANSACTIONS") == 3; }));
    EXPECT_EQ(filterOf("INCOMETRANSACTIONTOTAL"), filter("cashout", "", "2024-1-1", "2024-1-31"));
    EXPECT_EQ(filterOf("INCOMETRANSACTIONS"), filter("cashout", "", "2024-1-1", "2024-1-31"));
    EXPECT_EQ(labelIn(&page, "recordPeriodText"), "2024-1-1至2024-1-31");
}

// An entry's value shows on one line beside its group: one of a body's length is held as a line's
// worth where the entry is read, not measured whole at every layout of its row.
TEST_F(WalletRecords, ABalanceEntrysValueHoldsALinesWorth) {
    manualClock().set(QDateTime::currentMSecsSinceEpoch());
    QVariantMap answer =
        await(ApiService::instance().call<QVariant>("INCOMETRANSACTIONS",
                                                    {{"page", 1}, {"page_count", 10}, {"groupId", "all"}}))
            ->toMap();
    QVariantList entries = answer.value("list").toList();
    ASSERT_FALSE(entries.isEmpty());
    const QString value = QString("+20.60 ").repeated(1500);
    QVariantMap first = entries.first().toMap();
    first.insert("info", value);
    entries[0] = first;
    answer.insert("list", entries);
    service.answerOnce("INCOMETRANSACTIONS", answer);
    auto [logic, list] = openRecords<MineWalletBalanceLogic, MineWalletBalanceController>();
    ASSERT_FALSE(list->pagingState().dataList.isEmpty());
    EXPECT_EQ(list->pagingState().dataList.first().info.value_or(QString()).size(), bounded::kLine + 1)
        << "a line's worth and its ellipsis";
    MineWalletBalancePage page(logic, list);
    page.resize(420, 900);
    page.show();
    QLabel* shown = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QLabel* l : page.findChildren<QLabel*>("balanceInfo"))
            if (l->isVisible() && l->text().startsWith("+20.60 +20.60"))
                shown = l;
        return shown != nullptr;
    }));
    EXPECT_LE(shown->text().size(), bounded::kLine + 1);
}

// The seeded records of this month come two pages deep and show on the page.
TEST_F(WalletRecords, TheRecordListsPageThroughTheService) {
    manualClock().set(QDateTime::currentMSecsSinceEpoch());
    auto [logic, list] = openRecords<MineWalletBalanceLogic, MineWalletBalanceController>();
    logic->setData(std::nullopt, walletRecordsDay(2000, 1, 1), walletRecordsDay(2100, 1, 1));
    ASSERT_TRUE(
        waitUntil([&] { return count("INCOMETRANSACTIONS") == 2 && !list->pagingState().isFirstLoad; }));
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.size() == 10; }));
    await(list->loadMoreData());
    EXPECT_GT(list->pagingState().dataList.size(), 10);
    EXPECT_EQ(sent("INCOMETRANSACTIONS").value("page"), 2);
    {
        MineWalletBalancePage balancePage(logic, list);
        balancePage.resize(420, 900);
        balancePage.show();
        ASSERT_TRUE(waitUntil([&] { return balancePage.findChild<QLabel*>("balanceInfo") != nullptr; }));
        shoot(&balancePage, "wallet_balance.png");
    }

    auto [trades, tradeRows] = openRecords<MineWalletTradeListLogic, MineWalletTradeListController>();
    trades->setData(walletRecordsDay(QDate::currentDate().year(), QDate::currentDate().month(), 1),
                    std::nullopt, std::nullopt);
    ASSERT_TRUE(
        waitUntil([&] { return count("MINETRANS") == 2 && tradeRows->pagingState().dataList.size() >= 5; }));
    MineWalletTradeListPage page(trades, tradeRows);
    page.resize(420, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.findChild<QLabel*>("tradeAmount") != nullptr; }));
    EXPECT_EQ(page.findChild<QLabel*>("tradeAmount")->palette().color(QPalette::WindowText),
              wallet_style::amountRed);
    EXPECT_EQ(page.findChild<QLabel*>("tradeAmount")->foregroundRole(), QPalette::WindowText)
        << "the amount keeps its red inside the list";
    shoot(&page, "wallet_trade_list.png");
}

// A plan paid from the wallet reads in 交易详情 as the plan it paid for: 企划ID is the plan's, and
// the box opens its commission's order.
TEST_F(WalletRecords, APlanPaymentNamesItsPlan) {
    manualClock().set(QDateTime::currentMSecsSinceEpoch());
    const auto paid =
        await(ApiService::instance().call<QVariant>("DOPAYPLAN", {{"id", "9101"}, {"nid", "1"}}));
    ASSERT_TRUE(paid);
    const QString book = paid->toMap().value("BookNumber").toString();
    ASSERT_FALSE(book.isEmpty());
    ASSERT_TRUE(await(ApiService::instance().call<QVariant>("DOPAY", {{"BookNumber", book}})));

    auto [trades, rows] = openRecords<MineWalletTradeListLogic, MineWalletTradeListController>();
    ASSERT_FALSE(rows->pagingState().dataList.isEmpty());
    const MineTransModel row = rows->pagingState().dataList.first(); // newest first
    ASSERT_EQ(row.Type, "mbPlan");
    EXPECT_EQ(row.TypeTitle, "企划订单");
    const QString plan = row.Pid.value_or("");
    ASSERT_FALSE(plan.isEmpty());
    MineWalletTradeDetailLogic detail(row);
    EXPECT_EQ(detail.orderRoute(), "/plan/order/detail?id=" + plan);
    MineWalletTradeDetailView view(&detail);
    view.resize(420, 640);
    view.show();
    EXPECT_EQ(labelIn(&view, "tradeOrderNumber"), "企划ID PL" + plan);
    // The payment keeps the number of the order it paid.
    for (const auto& r : detail.rows()) {
        if (r.label == "支付单号") {
            EXPECT_EQ(r.value, "4200" + QString(book).remove("KV"));
        }
    }
    shoot(&view, "wallet_trade_detail_plan.png");
}

MineTransModel walletTradeRecord(const char* type, const char* inType) {
    MineTransModel r;
    r.Type = QString::fromLatin1(type);
    r.InType = QString::fromLatin1(inType);
    r.BookNumber = "KV20240315001";
    r.PayNum = "4200001987202403150001";
    r.PaymentMethodTitle = "微信支付";
    r.Pid = "43";
    r.TypeTitle = "商品购买";
    r.Name = "原创角色吧唧";
    r.Amount = "59.99";
    r.InTimeTitle = "2024-03-15 10:00";
    return r;
}

// The detail's rows by direction and kind, the copies and the order each kind leads to.
TEST_F(WalletRecords, TheTradeDetailShowsCopiesAndLeads) {
    const MineTransModel paid = walletTradeRecord("mbshop", "out");
    MineWalletTradeDetailLogic shop(paid);
    QStringList labels;
    for (const auto& row : shop.rows())
        labels << row.label;
    EXPECT_EQ(labels, (QStringList{"支付方式", "支付单号", "交易时间", "订单类型", "定单号"}));
    EXPECT_EQ(shop.orderRoute(), "/mine/orders/detail?id=KV20240315001&fromTag=tran");
    shop.copy(shop.rows().at(1));
    EXPECT_EQ(toastTexts().last(), "支付单号复制成功");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "4200001987202403150001");
    shop.copy(shop.rows().at(2));
    EXPECT_EQ(toastTexts().size(), 1) << "the time copies nothing";

    const struct {
        const char* type;
        const char* inType;
        const char* lastLabel;
        const char* route;
    } kinds[] = {
        {"mbshoprefund", "in", "退款单号", ""},
        {"mbplanrefund", "in", "退款单号", ""},
        {"mbPlan", "out", "定单号", "/plan/order/detail?id=43"},
        {"vipdeposit", "out", "定单号", "/member_recharge/renewal_record?index=1"},
        {"kvdeposit", "other", "定单号", ""},
    };
    for (const auto& k : kinds) {
        MineWalletTradeDetailLogic detail(walletTradeRecord(k.type, k.inType));
        const auto rows = detail.rows();
        EXPECT_EQ(rows.last().label, k.lastLabel) << k.type;
        EXPECT_EQ(rows.size(), QLatin1String(k.inType) == QLatin1String("out") ? 5 : 3) << k.type;
        EXPECT_EQ(detail.orderRoute(), k.route) << k.type;
    }
    EXPECT_EQ(tradeAmountText(walletTradeRecord("mbshop", "in")), "+59.99");
    EXPECT_EQ(tradeAmountText(walletTradeRecord("mbshop", "other")), "-59.99");

    MineWalletTradeDetailView view(&shop);
    view.resize(420, 640);
    view.show();
    shoot(&view, "wallet_trade_detail.png");
}

class WalletOutlist : public WalletRecords {
protected:
    void SetUp() override {
        WalletRecords::SetUp();
        if (HasFatalFailure())
            return;
        di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);
        timers = static_cast<ManualScheduler*>(di().find<Scheduler>());
    }
    void TearDown() override {
        di().remove<Scheduler>();
        WalletRecords::TearDown();
    }
    MineWalletOutlistController* open() {
        auto* c = di().put(std::make_unique<MineWalletOutlistController>());
        EXPECT_TRUE(waitUntil([&] { return !c->pagingState().isFirstLoad; }));
        return c;
    }
    static std::optional<CashoutMonthEntity> row(MineWalletOutlistController* c, const QString& wid) {
        for (const CashoutListModel& m : c->pagingState().dataList)
            for (const CashoutMonthEntity& e : m.cashoutMonth.value_or(QList<CashoutMonthEntity>()))
                if (e.wid == wid)
                    return e;
        return std::nullopt;
    }
    static QWidget* upgradeDialog() {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("weChatUpgradeDialog") && w->isVisible())
                return w;
        return nullptr;
    }

    ManualScheduler* timers = nullptr;
};

// Each kind of withdrawal shows its account, the WeChat note and "确认" only where they belong.
TEST_F(WalletOutlist, TheRowsShowTheirAccountNoteAndButton) {
    MineWalletOutlistController* c = open();
    MineWalletOutlistPage page(c);
    page.resize(420, 1400);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.findChild<QWidget*>("outlistEntry_3092") != nullptr; }));
    const struct {
        const char* wid;
        const char* account;
        bool note;
        bool button;
    } rows[] = {
        {"3101", "账号：6222****1234", false, false},
        {"3102", "微信", true, true},
        {"3103", "支付宝", false, false},
        {"3091", "微信", true, false},
        {"3092", "微信", true, true},
    };
    for (const auto& r : rows) {
        auto* entry = page.findChild<QWidget*>(QStringLiteral("outlistEntry_") + QString::fromLatin1(r.wid));
        ASSERT_TRUE(entry) << r.wid;
        EXPECT_EQ(labelIn(entry, "outlistAccount"), QString::fromUtf8(r.account)) << r.wid;
        EXPECT_EQ(entry->findChild<QLabel*>("outlistNote") != nullptr, r.note) << r.wid;
        EXPECT_EQ(entry->findChild<QAbstractButton*>("outlistConfirm") != nullptr, r.button) << r.wid;
    }
    shoot(&page, "wallet_outlist.png");
}

// A transfer WeChat still accepts is asked for again after a pause; the view then opens with the
// three parameters, and WeChat's success has the server check the transfer and the row reload.
TEST_F(WalletOutlist, AnAcceptedTransferIsAskedAgainThenConfirmed) {
    MineWalletOutlistController* c = open();
    QCoro::Task<void> confirming = c->toWeChatPage("3102");
    ASSERT_TRUE(waitUntil([&] { return count("DOWECHATWITHDRAWAL") == 1 && timers->pending() == 1; }));
    EXPECT_TRUE(transfers.queries.isEmpty());
    EXPECT_EQ(feedback.loadings.size(), 1) << "under the loading overlay";
    timers->advance(MineWalletOutlistController::acceptedPauseMs);
    await(std::move(confirming));
    EXPECT_EQ(count("DOWECHATWITHDRAWAL"), 2);
    EXPECT_EQ(sent("DOWECHATWITHDRAWAL").value("wid"), "3102");
    ASSERT_EQ(transfers.types, QStringList{"requestMerchantTransfer"});
    const QUrlQuery query(transfers.queries.last());
    EXPECT_EQ(query.queryItems().size(), 3);
    EXPECT_EQ(query.queryItemValue("mchId"), "1600000000");
    EXPECT_EQ(query.queryItemValue("appId"), "wx0000000000000000");
    EXPECT_EQ(c->pendingWid(), "3102");
    EXPECT_EQ(feedback.dismissed, 1);

    transfers.answer(0);
    // The list reloads from its first page: the row is gone until the new page is in.
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<CashoutMonthEntity> r = row(c, "3102");
        return count("DOQUERYTRANSFER") == 1 && r && r->state == "已到账";
    }));
    EXPECT_EQ(sent("DOQUERYTRANSFER").value("wid"), "3102");
    const std::optional<CashoutMonthEntity> confirmed = row(c, "3102");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->ostate, "SUCCESS");
    EXPECT_TRUE(c->pendingWid().isEmpty());
}

// A transfer that stays "ACCEPTED" is asked for a bounded number of times; then the server
// checks it and the list reloads, and WeChat is never opened.
TEST_F(WalletOutlist, ATransferThatStaysAcceptedEndsInACheck) {
    MineWalletOutlistController* c = open();
    const QVariantMap info{{"state", "ACCEPTED"}, {"package_info", "p"}};
    const QVariantMap data{{"appid", "wx0000000000000000"}, {"mchid", "1600000000"}, {"info", info}};
    service.fault({{"command", "DOWECHATWITHDRAWAL"},
                   {"times", 20},
                   {"body", QString::fromUtf8(
                                json::write(QVariantMap{{"Result", 1}, {"Message", ""}, {"Data", data}}))}});
    QCoro::Task<void> confirming = c->toWeChatPage("3092");
    for (int asked = 1; asked <= MineWalletOutlistController::acceptedRetries; ++asked) {
        ASSERT_TRUE(waitUntil([&] { return count("DOWECHATWITHDRAWAL") == asked && timers->pending() == 1; }))
            << asked;
        timers->advance(MineWalletOutlistController::acceptedPauseMs);
    }
    await(std::move(confirming));
    EXPECT_EQ(count("DOWECHATWITHDRAWAL"), MineWalletOutlistController::acceptedRetries + 1);
    ASSERT_TRUE(
        waitUntil([&] { return count("DOQUERYTRANSFER") == 1 && count("INCOMECASHOUTBYMONTH") >= 2; }));
    EXPECT_TRUE(transfers.queries.isEmpty());
    EXPECT_TRUE(c->pendingWid().isEmpty());
    EXPECT_FALSE(c->confirming());
}

// A package holding "=" and "&" reaches WeChat percent-encoded, as one of three parameters; a
// cancel sends nothing; WeChat too old ("{}") shows the upgrade dialog and asks the server no more.
TEST_F(WalletOutlist, WeChatsAnswersAndTheUpgradeDialog) {
    MineWalletOutlistController* c = open();
    const QString package = "prepay=wx+01/2==&mch=16";
    const QVariantMap info{{"out_bill_no", "WD3092"}, {"transfer_bill_no", "1"},
                           {"create_time", ""},       {"state", "WAIT_USER_CONFIRM"},
                           {"fail_reason", ""},       {"package_info", package}};
    const QVariantMap data{{"appid", "wx0000000000000000"}, {"mchid", "1600000000"}, {"info", info}};
    service.fault({{"command", "DOWECHATWITHDRAWAL"},
                   {"body", QString::fromUtf8(
                                json::write(QVariantMap{{"Result", 1}, {"Message", ""}, {"Data", data}}))}});
    LogCapture log;
    await(c->toWeChatPage("3092"));
    EXPECT_FALSE(log.contains("prepay=wx")) << "no transfer package in the log";
    ASSERT_EQ(transfers.queries.size(), 1);
    const QUrlQuery query(transfers.queries.last());
    EXPECT_EQ(query.queryItems().size(), 3) << transfers.queries.last().toStdString();
    EXPECT_EQ(query.queryItemValue("package", QUrl::FullyDecoded), package);

    transfers.answer(-2);
    PostFixture::settle();
    EXPECT_EQ(count("DOQUERYTRANSFER"), 0);
    EXPECT_TRUE(c->businessViewSupported());

    MineWalletOutlistPage page(c);
    page.resize(420, 800);
    page.show();
    await(c->toWeChatPage("3092"));
    ASSERT_EQ(transfers.queries.size(), 2);
    transfers.answer(-1, "{}");
    ASSERT_TRUE(waitUntil([&] { return upgradeDialog() != nullptr; }));
    EXPECT_FALSE(c->businessViewSupported());
    EXPECT_TRUE(c->pendingWid().isEmpty());
    ASSERT_TRUE(waitOpened(upgradeDialog()));
    shoot(page.window(), "wallet_outlist_upgrade.png");
    const int asked = count("DOWECHATWITHDRAWAL");
    page.confirm("3092");
    PostFixture::settle();
    EXPECT_EQ(count("DOWECHATWITHDRAWAL"), asked) << "only the dialog again";
    EXPECT_EQ(count("DOQUERYTRANSFER"), 0);
}

// Without WeChat on this machine "确认" says so and has the server check the transfer.
TEST_F(WalletOutlist, WithoutWeChatTheTransferIsOnlyChecked) {
    di().remove<WeChatTransferBridge>();
    MineWalletOutlistController* c = open();
    await(c->toWeChatPage("3092"));
    EXPECT_EQ(toastTexts(), QStringList{"请先安装微信"});
    EXPECT_EQ(count("DOWECHATWITHDRAWAL"), 0);
    ASSERT_TRUE(waitUntil([&] { return count("DOQUERYTRANSFER") == 1; }));
    EXPECT_EQ(sent("DOQUERYTRANSFER").value("wid"), "3092");
    EXPECT_TRUE(c->pendingWid().isEmpty());
}

} // namespace
