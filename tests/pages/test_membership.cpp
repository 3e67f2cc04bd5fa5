// The membership pages against the local service: the membership centre by state, the purchase
// (the tick, the channel an auto-renewing plan needs, the order's name, one order at a time) and
// its success step, the pay sheet that keeps its own choice until its pay, the privilege detail,
// and the renewal contracts with their reason dialog and the opening records.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/widgets/vip_tabs.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/models/vip_page_deposits_entity.h"
#include "kavri_app/pages/home/factory/pay_success/factory_timeliness_dialog.h"
#include "kavri_app/pages/home/factory/pay_success/pay_success_page.h"
#include "kavri_app/pages/home/member_recharge/index/member_recharge_logic.h"
#include "kavri_app/pages/home/member_recharge/index/member_recharge_view.h"
#include "kavri_app/pages/home/member_recharge/privilege_detail/member_privilege_detail.h"
#include "kavri_app/pages/home/member_recharge/renewal_record/member_renewal_management_open_record.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "pages/wallet_fixture.h"
#include "support/real_click.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrlQuery>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Records the routes and answers every route's result at once, as a page closed straight away.
struct MembershipRoutes final : Navigation {
    bool toNamed(const QString& name, const QVariantMap&, RouteResult onResult) override {
        calls << "to " + name;
        if (onResult)
            onResult(QVariant());
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override { calls << "back"; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList calls;
};

QVariantMap contractRow(const QString& type) {
    return {{"id", "1"},          {"ContractChannel", "微信支付"},      {"ContractId", "C1"},
            {"ChangeType", type}, {"AddTimeTitle", "2026-11-01 10:00"}, {"LastPayTimeTitle", "2026-12-31"},
            {"Amount", "12.00"}};
}

class Membership : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&routes, {}, true);
        events = EventBusUtils::instance().on(&listener, [this](const EventbusEntity& e) {
            if (e.is(EventKind::memberState))
                heard << e.value.value_or(QString());
        });
    }
    void TearDown() override {
        EventBusUtils::instance().off(events);
        WalletFixture::TearDown();
    }
    // The member's membership at the service: "0" never, "2" expired, "1" active.
    void vipState(const QString& state, const QVariantList& contracts = {}) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        service.control("/_test/state",
                        {{"vip", QVariantMap{{"VIPState", state},
                                             {"VIPStartTime", QString::number(now - 30 * 86400)},
                                             {"VIPEndTime", QString::number(now + 30 * 86400)},
                                             {"contracts", contracts}}}});
    }
    template <class C> C* loaded(C* c) {
        waitUntil([&] { return c->data().has_value(); });
        return c;
    }
    MemberRechargeLogic* openCentre() { return loaded(di().put(std::make_unique<MemberRechargeLogic>())); }

    MembershipRoutes routes;
    QObject listener;
    EventSubscription events;
    QStringList heard;
};

// The card by state: texts, button, the plan card only for those who are not active, and the
// renewal link while a contract is in force.
TEST_F(Membership, TheCardFollowsTheMembershipState) {
    const struct {
        const char* state;
        bool contract;
        const char* stateLine;
        const char* validity;
        const char* band;
        const char* button;
        bool planCard;
    } cases[] = {
        {"0", false, "VIP未开启", "暂无会员权益", "开启享用VIP权益", "立即开通", true},
        {"2", false, "VIP已过期", "会员权益已失效", "开启享用VIP权益", "立即续费", true},
        {"1", false, "VIP生效中", "会员有效期至 ", "已享用VIP权益", "续费更多", false},
        {"1", true, "VIP生效中", "会员有效期至 ", "已享用VIP权益", "续费更多", false},
    };
    for (const auto& k : cases) {
        vipState(k.state, k.contract ? QVariantList{contractRow("ADD")} : QVariantList{});
        MemberRechargeLogic* c = openCentre();
        MemberRechargeView view(c);
        view.resize(480, 1100);
        view.show();
        const MemberRechargeView::CardTexts t = MemberRechargeView::cardTexts(*c);
        EXPECT_EQ(t.state, QString::fromUtf8(k.stateLine)) << k.state;
        EXPECT_TRUE(t.validity.startsWith(QString::fromUtf8(k.validity))) << t.validity.toStdString();
        EXPECT_TRUE(t.band.startsWith(QString::fromUtf8(k.band))) << t.band.toStdString();
        EXPECT_EQ(view.findChild<QPushButton*>("vipCardButton")->text(), QString::fromUtf8(k.button));
        EXPECT_EQ(view.planCard() != nullptr, k.planCard) << k.state;
        EXPECT_EQ(view.findChild<QWidget*>("vipCardRenewing") != nullptr, k.contract);
        if (k.contract) {
            EXPECT_EQ(view.findChild<QWidget*>("vipCardRenewing")->findChild<QLabel*>()->text(),
                      " 自动续费中>");
        }
        EXPECT_EQ(c->renewalRoute(1), k.contract ? "/member_recharge/renewal_record?index=1&isSign=1"
                                                 : "/member_recharge/renewal_record?index=1&isSign=0");
        if (QByteArray(k.state) == "2")
            shoot(&view, "membership_expired.png");
        if (k.contract)
            shoot(&view, "membership_active_contract.png");
        di().remove<MemberRechargeLogic>();
    }
}

// The seeded banner of the centre leads away from it, as a banner does: a click opens its page,
// never the centre it lies on (which answers nothing a user sees).
TEST_F(Membership, TheBannerOpensAnotherPage) {
    vipState("1");
    MemberRechargeLogic* c = openCentre();
    ASSERT_TRUE(c->data() && c->data()->depositAd);
    MemberRechargeView view(c);
    view.resize(480, 1100);
    view.show();
    auto* banner = view.findChild<QWidget*>("vipBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->cursor().shape(), Qt::PointingHandCursor);
    routes.calls.clear();
    realClick(banner);
    ASSERT_TRUE(waitUntil([&] { return !routes.calls.isEmpty(); }));
    const QString opened = routes.calls.first();
    EXPECT_TRUE(opened.startsWith("to /")) << opened.toStdString();
    EXPECT_FALSE(opened.startsWith("to /member_recharge?") || opened == "to /member_recharge")
        << opened.toStdString();
    di().remove<MemberRechargeLogic>();
}

// Without the tick nothing is sent; an auto-renewing plan with Alipay asks to switch, and the
// answer switches the channel without paying.
TEST_F(Membership, AnAutoRenewingPlanAsksForWeChat) {
    vipState("2");
    MemberRechargeLogic* c = openCentre();
    ASSERT_TRUE(c->selected());
    ASSERT_FALSE(c->selected()->PlanId.value_or("").isEmpty()) << "the seed's first plan renews";
    c->setPayment("alipay");
    EXPECT_EQ(await(c->checkout()), VipCheckoutStep::NotTicked);
    EXPECT_EQ(toastTexts().last(), "请先同意会员协议");
    c->setRead(true);
    MemberRechargeView view(c);
    view.resize(480, 1000);
    view.show();
    const std::optional<VipChoice> noChoice;
    await(runVipCheckout(&view, c, noChoice));
    ConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ask = view.window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(ask->messageLabel()->text(), "连续包月只能使用微信支付");
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return c->payment() == "wxpay"; }));
    EXPECT_EQ(view.planCard()->findChild<QLabel*>("vipChannelLabel")->text(), "微信支付");
    EXPECT_EQ(count("VIPDEPOSIT"), 0);
}

// A plan without a title is paid as "会员套餐" and its book number; an auto-renewing one by
// WeChat signs through CONTRACTORDERAPP with its plan id.
TEST_F(Membership, TheOrderIsNamedAndSignedAsThePlanSays) {
    vipState("2");
    QVariantMap raw = await(ApiService::instance().call<QVariant>("VIPGOODS", {}))->toMap();
    QVariantList plans = raw.value("vipGoods").toList();
    QVariantMap untitled = plans.at(1).toMap();
    untitled.remove("Title");
    plans[1] = untitled;
    raw.insert("vipGoods", plans);
    service.answerOnce("VIPGOODS", raw);
    MemberRechargeLogic* c = openCentre();
    c->setRead(true);
    c->setVipGoods(c->data()->vipGoods->at(1));
    c->setPayment("alipay");
    EXPECT_EQ(await(c->checkout()), VipCheckoutStep::Paid);
    ASSERT_TRUE(c->lastOrder());
    EXPECT_EQ(sent("UNIFIEDORDERALIPAY").value("name").toString(),
              QString("会员套餐" + c->lastOrder()->BookNumber.value_or("")));
    EXPECT_EQ(sent("VIPDEPOSIT"),
              (QVariantMap{{"gid", "12"}, {"payment", "alipay"}, {"remark", ""}, {"platform", "ft_app"}}));

    c->setVipGoods(c->data()->vipGoods->first());
    c->setPayment("wxpay");
    EXPECT_EQ(await(c->checkout()), VipCheckoutStep::Paid);
    EXPECT_EQ(count("UNIFIEDORDERAPP"), 0);
    EXPECT_EQ(sent("CONTRACTORDERAPP").value("planid"), "160001");
    EXPECT_EQ(payments.weChatRequests.last().extData, "会员中心会员充值");
}

// Through the local service: bought by wallet, the card turns gold with the first plan selected
// again, the profile says active, the event goes out after the success page, and the opening
// record, the trade record and the balance show it.
TEST_F(Membership, AWalletPurchaseMakesTheMemberActiveEverywhere) {
    manualClock().set(QDateTime::currentMSecsSinceEpoch());
    vipState("2");
    MemberRechargeLogic* c = openCentre();
    waitUntil([&] { return c->balance().has_value(); });
    ASSERT_TRUE(c->balance());
    const qint64 before = c->balance()->fen();
    c->setRead(true);
    c->setVipGoods(c->data()->vipGoods->at(1)); // 月卡, 18.00
    c->setPayment("kvpay");
    MemberRechargeView view(c);
    view.resize(480, 1000);
    view.show();
    EXPECT_EQ(await(c->checkout()), VipCheckoutStep::Paid);
    EXPECT_FALSE(toastTexts().contains("支付成功")) << "no toast after a wallet payment";
    ASSERT_TRUE(routes.calls.contains("to " + vipPaySuccessRoute()));
    EXPECT_TRUE(vipPaySuccessRoute().contains("fullBackground=1"));
    EXPECT_TRUE(c->isActive());
    EXPECT_EQ(c->selected()->id, "11") << "the first plan again";
    EXPECT_EQ(ZorvConfig::profile()->vipState, "1");
    ASSERT_TRUE(waitUntil([&] { return heard.contains("MemberRecharge"); }));
    EXPECT_TRUE(view.findChild<QWidget*>("vipCard")->property("active").toBool());
    EXPECT_EQ(view.planCard(), nullptr);
    shoot(&view, "membership_bought.png");

    const auto deposits = await(walletApi().pageDeposits(PagingParams::create("PAGEDEPOSITS", 1)));
    ASSERT_TRUE(deposits && deposits->list && !deposits->list->isEmpty());
    EXPECT_EQ(deposits->list->first().BookNumber, c->lastOrder()->BookNumber);
    EXPECT_EQ(deposits->list->first().Days, "31");
    const auto trades = await(walletApi().mineTrans(PagingParams::create("MINETRANS", 1)));
    ASSERT_TRUE(trades && trades->list && !trades->list->isEmpty());
    EXPECT_EQ(trades->list->first().Type, "vipdeposit");
    EXPECT_EQ(trades->list->first().Amount, "18.00");
    await(c->loadBalance());
    EXPECT_EQ(c->balance()->fen(), before - 1800);
}

// Its own event does not reload the centre; the privilege detail's does, and a recharge
// reloads only the balance.
TEST_F(Membership, OnlyAnotherPagesEventReloadsTheCentre) {
    openCentre();
    const int loads = count("VIPGOODS");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::memberState, "MemberRecharge"));
    settle();
    PostFixture::settle();
    EXPECT_EQ(count("VIPGOODS"), loads);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::memberState, "PrivilegeDetail"));
    ASSERT_TRUE(waitUntil([&] { return count("VIPGOODS") == loads + 1; }));
    const int balances = count("DOCHECK");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::recharge));
    ASSERT_TRUE(waitUntil([&] { return count("DOCHECK") == balances + 1; }));
    EXPECT_EQ(count("VIPGOODS"), loads + 1);
}

// The sheet keeps its choice: the owner hears of it only through the sheet's pay, which needs
// the tick; the header cuts a long name.
TEST_F(Membership, ThePaySheetHandsItsChoiceOverOnlyByItsPay) {
    vipState("2");
    MemberRechargeLogic* c = openCentre();
    std::optional<VipChoice> handed;
    bool closed = false;
    VipPayBottomSheet sheet(
        c->payOptions(true), [&](VipChoice choice) { handed = choice; }, [&] { closed = true; });
    sheet.resize(480, 760);
    sheet.show();
    sheet.setPay("kvpay");
    sheet.setVipGoods(c->data()->vipGoods->at(2));
    EXPECT_EQ(c->payment(), "wxpay") << "the owner keeps its channel";
    EXPECT_TRUE(sheet.card()->findChild<QLabel*>("vipChannelBalance")->text().startsWith("余额："));
    EXPECT_EQ(MemberRechargeCard::payText(sheet.state()), "确认协议并支付158.00元");
    sheet.pay();
    EXPECT_EQ(toastTexts().last(), "请先同意会员协议");
    EXPECT_FALSE(closed);
    EXPECT_FALSE(handed);
    sheet.setRead(true);
    shoot(&sheet, "membership_pay_sheet.png");
    sheet.pay();
    EXPECT_TRUE(closed);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->payment, "kvpay");
    EXPECT_EQ(handed->plan.id, "13");
    EXPECT_TRUE(handed->read);

    VipPayOptions o = sheet.state();
    o.payment = "alipay";
    EXPECT_TRUE(MemberRechargeCard::balanceText(o).isEmpty()) << "the balance shows for the wallet only";
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.name = "一二三四五六七八九十十"; });
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.uid = "10001"; });
    EXPECT_EQ(VipPayBottomSheet::userLine(), "一二三四五六七八九...(ID:10001)");
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.name = "一二三四五六七八九十"; });
    EXPECT_EQ(VipPayBottomSheet::userLine(), "一二三四五六七八九十(ID:10001)");
}

// A plan offered for the first month carries its band; the others do not.
TEST_F(Membership, TheFirstMonthPlanCarriesItsBand) {
    VipPayOptions o;
    VipGoods first;
    first.id = "1";
    first.GroupId = "first";
    first.Title = "首月";
    first.Price = "6.00";
    VipGoods plain = first;
    plain.id = "2";
    plain.GroupId = "vip";
    o.plans = {first, plain, first};
    o.selected = first;
    o.payment = "wxpay";
    MemberRechargeCard card(o, {});
    const QList<QWidget*> tiles = card.findChildren<QWidget*>("vipGoodsItem");
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(card.findChildren<QWidget*>("vipFirstMonth").size(), 2);
    EXPECT_TRUE(tiles.at(0)->property("selected").toBool());
    EXPECT_FALSE(tiles.at(1)->property("selected").toBool());
    EXPECT_TRUE(tiles.at(2)->property("selected").toBool())
        << "a plan sharing the selected id is selected too";
}

// The privilege detail: the button by the stored state, the counter and the viewer's start, and
// a purchase that turns the page into a renewal and tells an open centre.
TEST_F(Membership, ThePrivilegeDetailBuysAndTellsTheCentre) {
    const struct {
        std::optional<QString> state;
        const char* label;
    } labels[] = {{QString("0"), "充值VIP"}, {QString("2"), "续费VIP"}, {std::nullopt, "续费VIP"}};
    for (const auto& k : labels) {
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = k.state; });
        auto* p = loaded(di().put(std::make_unique<MemberPrivilegeDetailLogic>()));
        EXPECT_EQ(p->payLabel(), QString::fromUtf8(k.label));
        di().remove<MemberPrivilegeDetailLogic>();
    }
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString("0"); });
    vipState("0");
    MemberRechargeLogic* centre = openCentre();
    auto* p = loaded(di().put(std::make_unique<MemberPrivilegeDetailLogic>()));
    MemberPrivilegeDetailView view(p);
    view.resize(480, 800);
    view.show();
    EXPECT_EQ(view.findChild<QLabel*>("privilegeCounter")->text(),
              "  1/" + QString::number(p->pictureCount()) + "  ");
    p->setIndex(3);
    EXPECT_EQ(view.findChild<QLabel*>("privilegeCounter")->text().trimmed(),
              "3/" + QString::number(p->pictureCount()));
    EXPECT_EQ(p->viewerArguments().value("index").toInt(), 2);
    EXPECT_EQ(p->viewerArguments().value("openDown").toBool(), false);
    shoot(&view, "membership_privilege.png");

    const int centreLoads = count("VIPGOODS");
    VipChoice choice{p->data()->vipGoods->at(1), true, "kvpay"};
    EXPECT_EQ(await(p->updateAndCheckout(choice)), VipCheckoutStep::Paid);
    EXPECT_FALSE(p->isRecharge());
    EXPECT_EQ(view.findChild<QPushButton*>("privilegePay")->text(), "续费VIP");
    ASSERT_TRUE(waitUntil([&] { return heard.contains("PrivilegeDetail"); }));
    ASSERT_TRUE(waitUntil([&] { return count("VIPGOODS") == centreLoads + 1; })) << "only the centre reloads";
    ASSERT_TRUE(waitUntil([&] { return centre->isActive(); }));
}

// The renewal page: the tab and the card by the route and the profile.
TEST_F(Membership, TheRenewalPageOpensByItsRoute) {
    const auto logicFor = [](const QString& query) {
        RouteInfo route;
        const QUrlQuery q(query);
        for (const auto& [key, value] : q.queryItems())
            route.parameters.insert(key, value);
        return std::make_unique<MemberRenewalManagementOpenRecordLogic>(route);
    };
    EXPECT_EQ(logicFor("index=1")->tab(), 1);
    EXPECT_FALSE(logicFor("index=1")->isSigned());
    EXPECT_EQ(logicFor("")->tab(), 0);
    EXPECT_EQ(logicFor("index=7")->tab(), 0);
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipEndDay = QString("2027-01-17"); });
    const struct {
        const char* state;
        const char* sign;
        const char* text;
    } cases[] = {{"1", "1", "自动续费中"},
                 {"1", "0", "有效期至2027-01-17"},
                 {"2", "1", "2027-01-17已过期"},
                 {"0", "1", "未开通"}};
    for (const auto& k : cases) {
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString(k.state); });
        EXPECT_EQ(logicFor(QString("isSign=") + k.sign)->stateText(), QString::fromUtf8(k.text));
    }
}

// "解约" asks the reason ("不好用不想用了" unless another is chosen), ends the contract, reloads
// the list and, with no contract left, the card no longer says "自动续费中".
TEST_F(Membership, EndingTheContractSendsTheChosenReason) {
    vipState("1", {contractRow("ADD"), contractRow("DELETE")});
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString("1"); });
    RouteInfo route;
    route.parameters.insert("index", "0");
    route.parameters.insert("isSign", "1");
    auto* page = di().put(std::make_unique<MemberRenewalManagementOpenRecordLogic>(route));
    auto* contracts = di().put(std::make_unique<VipRenewalManagementLogic>());
    auto* records = di().put(std::make_unique<VipOpenRecordLogic>());
    MemberRenewalManagementOpenRecord view(page, contracts, records);
    view.resize(480, 900);
    view.show();
    // The list may keep a hidden row of its pool for measuring: count the rows it shows.
    const auto shownContracts = [&] {
        int n = 0;
        for (QWidget* row : view.findChildren<QWidget*>("contractRow"))
            n += row->isVisibleTo(&view) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(waitUntil([&] { return shownContracts() == 2; })) << shownContracts();
    int shownEnds = 0;
    for (QPushButton* b : view.findChildren<QPushButton*>("contractEnd"))
        shownEnds += b->isVisibleTo(&view) ? 1 : 0;
    EXPECT_EQ(shownEnds, 1) << "only the contract in force offers 解约";
    EXPECT_TRUE(view.findChild<QWidget*>("contractLinks")->isVisibleTo(&view));
    EXPECT_EQ(view.findChild<QLabel*>("renewalState")->text(), "墨舟VIP：自动续费中");
    shoot(&view, "membership_contracts.png");

    QPushButton* end = nullptr;
    for (QPushButton* b : view.findChildren<QPushButton*>("contractEnd"))
        if (b->isVisibleTo(&view))
            end = b;
    end->click();
    TerminateContractDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = view.window()->findChild<TerminateContractDialog*>()) != nullptr; }));
    dialog->cancel();
    PostFixture::settle();
    EXPECT_EQ(count("DELETECONTRACTAPP"), 0) << "取消 sends nothing";
    end->click();
    ASSERT_TRUE(waitUntil([&] {
        dialog = newestOpened<TerminateContractDialog>(*view.window());
        return dialog != nullptr;
    }));
    dialog->confirm();
    ASSERT_TRUE(waitUntil([&] { return count("DELETECONTRACTAPP") == 1; }));
    EXPECT_EQ(sent("DELETECONTRACTAPP").value("remark"), "不好用不想用了");
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains("解约成功!"); }));
    ASSERT_TRUE(
        waitUntil([&] { return view.findChild<QLabel*>("renewalState")->text() != "墨舟VIP：自动续费中"; }));
    EXPECT_FALSE(contracts->hasContractInForce());

    view.tabs()->tap(1);
    EXPECT_EQ(view.pages()->currentIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return !records->pagingState().isFirstLoad; }));
    EXPECT_EQ(view.findChild<QLabel*>("depositNote")->text(), "-仅展示最近100条开通记录-");
    shoot(&view, "membership_records.png");
}

// No contract: the empty view with its three agreements, and no link line.
TEST_F(Membership, NoContractShowsTheAgreements) {
    vipState("2");
    RouteInfo route;
    auto* page = di().put(std::make_unique<MemberRenewalManagementOpenRecordLogic>(route));
    auto* contracts = di().put(std::make_unique<VipRenewalManagementLogic>());
    MemberRenewalManagementOpenRecord view(page, contracts, nullptr);
    view.resize(480, 900);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.findChild<QWidget*>("contractsEmpty") != nullptr; }));
    EXPECT_EQ(view.findChildren<QWidget*>("vipAgreementItem").size(), 3);
    EXPECT_FALSE(view.findChild<QWidget*>("contractLinks")->isVisibleTo(&view));
}

// The membership success step's page: its own heading and hint over the full gradient, by the
// route the factory's page shares.
TEST_F(Membership, TheSuccessPageShowsTheMembershipTexts) {
    di().remove<Navigation>();
    navigator();
    ASSERT_TRUE(nav->toNamed(vipPaySuccessRoute()));
    PaySuccessPage* page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = nav->view()->findChild<PaySuccessPage*>()) != nullptr; }));
    EXPECT_EQ(page->title(), "充值成功！");
    EXPECT_EQ(page->hint(), "可以在会员中心右上角“更多”查看开通记录");
    EXPECT_TRUE(page->fullBackground());
    nav->view()->resize(420, 760);
    nav->view()->show();
    shoot(nav->view(), "membership_pay_success.png");
}

// The production-time sheet renders its notes as Markdown; both buttons run its close once.
TEST_F(Membership, TheTimelinessSheetRendersMarkdown) {
    int closes = 0;
    FactoryTimelinessProcessDescriptionDialog sheet(QStringLiteral("**工期**：7 天\n\n- 印刷\n- 装订"),
                                                    [&] { ++closes; });
    sheet.resize(420, 520);
    sheet.show();
    const QString shown = sheet.notes()->toPlainText();
    EXPECT_TRUE(shown.contains("工期")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("**"));
    EXPECT_LE(sheet.notes()->maximumHeight(), 400);
    shoot(&sheet, "factory_timeliness.png");
    sheet.knownButton()->click();
    sheet.closeButton()->click();
    EXPECT_EQ(closes, 1);
}

} // namespace
