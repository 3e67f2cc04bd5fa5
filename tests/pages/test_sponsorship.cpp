// The sponsorship pages against the local service: the checkout's totals, terms, refusals and
// payment (a wallet sponsorship that shows under the member's subscriptions and the creator's
// received list), the centre's gate, the creator's scheme management, and the creator's
// sponsorship page with its unlock chips and post filter.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/widgets/vip_tabs.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/creator_donation/center/creator_donation_center.h"
#include "kavri_app/pages/home/creator_donation/checkout/creator_donation_checkout.h"
#include "kavri_app/pages/home/creator_donation/scheme/creator_donation_scheme.h"
#include "kavri_app/pages/home/creator_donation/subscribe/tipping_lists.h"
#include "kavri_app/pages/home/creator_donation/tipping/creator_donation_tipping.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"
#include "pages/wallet_fixture.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

using namespace kavri;
using namespace kavri::testing;

namespace {

struct SponsorRoutes final : Navigation {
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

class Sponsorship : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&routes, {}, true);
        events = EventBusUtils::instance().on(&listener, [this](const EventbusEntity& e) {
            if (e.is(EventKind::tippingPaySuccess))
                heard << e.value.value_or(QString());
        });
    }
    void TearDown() override {
        EventBusUtils::instance().off(events);
        WalletFixture::TearDown();
    }
    CreatorDonationCheckoutLogic* checkout(const QString& tipId, const QString& taId = "20017") {
        RouteInfo route;
        route.parameters.insert("tipId", tipId);
        route.parameters.insert("taId", taId);
        routes.calls.removeAll("back");
        auto* c = di().put(std::make_unique<CreatorDonationCheckoutLogic>(route), tipId);
        waitUntil([&] { return c->scheme().has_value() || routes.calls.contains("back"); });
        return c;
    }

    SponsorRoutes routes;
    QObject listener;
    EventSubscription events;
    QStringList heard;
};

// Totals and rows from fen in the page's forms.
TEST_F(Sponsorship, TotalsAndTermRowsAreWrittenFromFen) {
    const struct {
        const char* month;
        const char* price;
        const char* total;
    } totals[] = {{"3", "9.9", "29.7"},   {"2", "10", "20.0"},      {"", "20", "0.0"},
                  {"1", "30.00", "30.0"}, {"36", "9.99", "359.64"}, {"3", "abc", "none"},
                  {"3", "-1", "none"},    {"3", "", "none"},        {"3", "99999999999999999999", "none"}};
    for (const auto& k : totals) {
        const std::optional<Money> total = CreatorDonationCheckoutLogic::totalOf(k.month, k.price);
        EXPECT_EQ(total ? total->figureText() : QString("none"), QString::fromUtf8(k.total))
            << k.month << " x " << k.price;
    }
    QStringList rows;
    for (const char* m : {"1", "3", "6", "12", "24", "36"})
        rows << CreatorDonationCheckoutView::getName(m) + " " +
                    CreatorDonationCheckoutView::getPrice(m, "9.9");
    EXPECT_EQ(rows, (QStringList{"1个月 ￥9.9", "3个月 ￥29.7", "6个月 ￥59.4", "1年 ￥118.8", "2年 ￥237.6",
                                 "3年 ￥356.4"}));
}

// A custom term is sorted in and chosen; one already listed is only chosen. A monthly scheme
// needs a term, every scheme a price.
TEST_F(Sponsorship, TermsAreSortedAndRequired) {
    CreatorDonationCheckoutLogic* c = checkout("54"); // monthly, 9.90
    ASSERT_TRUE(c->scheme());
    EXPECT_EQ(await(c->checkout()), DonationCheckoutEnd::NoTerm);
    EXPECT_EQ(toastTexts().last(), "请设置期限");
    c->addNumberIfNotExists("7");
    EXPECT_EQ(c->terms(), (QStringList{"1", "3", "6", "7", "12", "24", "36"}));
    EXPECT_EQ(c->month(), "7");
    c->addNumberIfNotExists("12");
    EXPECT_EQ(c->terms().size(), 7);
    EXPECT_EQ(c->month(), "12");
    EXPECT_EQ(c->totalPrice()->figureText(), "118.8");
    c->setPrice("");
    EXPECT_EQ(await(c->checkout()), DonationCheckoutEnd::NoPrice);
    EXPECT_EQ(toastTexts().last(), "请设置价格");
    EXPECT_EQ(count("ORDERTATIPPING"), 0);

    CreatorDonationCheckoutLogic* once = checkout("52"); // one-off, 30.00
    EXPECT_EQ(once->month(), "1");
    EXPECT_EQ(once->totalPrice()->figureText(), "30.0");
    CreatorDonationCheckoutView view(once);
    view.resize(480, 860);
    view.show();
    EXPECT_EQ(view.findChildren<QWidget*>("donationTermItem").size(), 0) << "no term for a one-off scheme";
    EXPECT_EQ(view.findChild<QLabel*>("donationTotal")->text(), "￥ 30.0");
    shoot(&view, "sponsor_checkout_alone.png");
}

// The wallet balance may come after the scheme showed: it fills the channel row at the foot alone,
// and the scheme and terms above are not built anew for it.
TEST_F(Sponsorship, TheBalanceArrivingLateFillsTheChannelRowAlone) {
    service.fault({{"command", "DOCHECK"}, {"hold", true}, {"times", 1}});
    CreatorDonationCheckoutLogic* c = checkout("52");
    ASSERT_TRUE(c->scheme());
    c->setPay("kvpay"); // the wallet's row shows the balance
    CreatorDonationCheckoutView view(c);
    view.resize(480, 860);
    view.show();
    settle();
    const QString before = c->balance(); // what shows until the wallet answers
    const QPointer<QWidget> scheme = view.findChild<QWidget*>("donationScheme");
    ASSERT_NE(scheme, nullptr);
    ASSERT_TRUE(scheme->isVisible());
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return c->balance() != before; }));
    settle();
    EXPECT_TRUE(scheme && scheme->isVisible()) << "the scheme was built anew for the balance";
    QLabel* shown = nullptr;
    for (QLabel* l : view.findChildren<QLabel*>("donationBalance"))
        if (l->isVisible())
            shown = l;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().contains(c->balance()));
}

// A scheme whose price is no amount shows no figure (no "¥" before nothing, no total of 0) and
// pays nothing, saying why; so does the wallet when its balance came as no amount.
TEST_F(Sponsorship, AnUnreadablePriceOrBalanceShowsNoFigureAndPaysNothing) {
    const QVariantMap asked{{"taId", "20017"}, {"tipId", "54"}};
    const QVariantMap seeded = await(ApiService::instance().call<QVariant>("PAGETATIPPING", asked))->toMap();
    const QVariantMap wallet = await(ApiService::instance().call<QVariant>("DOCHECK", {}))->toMap();
    const QVariant unreadable[] = {QVariant("abc"), QVariant("-1"),  QVariant(""),
                                   QVariant(),      QVariant("NaN"), QVariant("99999999999999999999")};
    int n = 0;
    for (const QVariant& bad : unreadable) {
        const std::string said = bad.isNull() ? "null" : bad.toString().toStdString();
        for (const bool badPrice : {true, false}) {
            QVariantMap raw = seeded;
            QVariantList list = raw.value("list").toList();
            QVariantMap scheme = list.first().toMap();
            if (badPrice)
                scheme.insert("Price", bad);
            list[0] = scheme;
            raw.insert("list", list);
            service.answerOnce("PAGETATIPPING", raw);
            QVariantMap balance = wallet;
            if (!badPrice)
                balance.insert("IncomeAmountCan", bad);
            service.answerOnce("DOCHECK", balance);
            RouteInfo route;
            route.parameters.insert("tipId", "54");
            route.parameters.insert("taId", "20017");
            auto* c = di().put(std::make_unique<CreatorDonationCheckoutLogic>(route), QString::number(++n));
            ASSERT_TRUE(waitUntil([&] { return c->scheme().has_value() && c->balance() != "0.00"; })) << said;
            c->setMonth("3");
            c->setPay("kvpay");
            CreatorDonationCheckoutView view(c);
            view.resize(480, 860);
            view.show();
            QStringList figures;
            for (QLabel* l : view.findChildren<QLabel*>())
                if (l->text().contains(u'¥') || l->text().contains(u'￥') ||
                    (!badPrice && l->text().contains("余额")))
                    figures << l->objectName() + ": " + l->text();
            if (badPrice) {
                EXPECT_FALSE(c->totalPrice()) << said;
                EXPECT_TRUE(figures.isEmpty()) << said << ": " << figures.join(" | ").toStdString();
            } else {
                EXPECT_EQ(c->totalPrice()->figureText(), "29.7") << said;
                EXPECT_TRUE(c->balanceUnreadable()) << said;
                EXPECT_FALSE(figures.join(" ").contains("余额"))
                    << said << ": " << figures.join(" | ").toStdString();
                EXPECT_TRUE(figures.join(" ").contains("￥ 29.7"))
                    << said << ": " << figures.join(" | ").toStdString();
            }
            EXPECT_EQ(await(c->checkout()), DonationCheckoutEnd::Unreadable) << said;
            EXPECT_EQ(toastTexts().last(),
                      badPrice ? QString("方案价格无法读取，暂不能支付，请稍后重试")
                               : QString("钱包余额无法读取，暂不能用钱包支付，请稍后重试或换一种支付方式"))
                << said;
            EXPECT_EQ(count("ORDERTATIPPING"), 0) << said;
            di().remove<CreatorDonationCheckoutLogic>(QString::number(n));
        }
    }
}

// A scheme that is gone closes the checkout with its message.
TEST_F(Sponsorship, AGoneSchemeClosesTheCheckout) {
    checkout("999");
    ASSERT_TRUE(waitUntil([&] { return routes.calls.contains("back"); }));
    EXPECT_EQ(toastTexts().last(), "当前方案已失效或者被删除");
}

// The order's name: "自选金额" for an untitled scheme, else "发电订单：" and the book number;
// a total that is no money stops before any channel, in any spelling.
TEST_F(Sponsorship, TheOrderIsNamedAndAZeroTotalRefused) {
    CreatorDonationCheckoutLogic* free = checkout("53"); // the free amount, untitled
    ASSERT_TRUE(free->scheme());
    EXPECT_EQ(free->price(), "0");
    CreatorDonationCheckoutView freeView(free);
    freeView.resize(480, 860);
    freeView.show();
    shoot(&freeView, "sponsor_checkout_free.png");
    free->setPrice("0.00");
    free->setPay("alipay");
    EXPECT_EQ(await(free->checkout()), DonationCheckoutEnd::NotPaid);
    EXPECT_EQ(toastTexts().last(), "价格不符合规格");
    EXPECT_EQ(count("UNIFIEDORDERALIPAY"), 0);
    for (const char* zero : {"0", "0.0"}) {
        service.answerOnce("ORDERTATIPPING",
                           QVariantMap{{"Bid", "1"}, {"BookNumber", "KV1"}, {"TotalPay", zero}});
        EXPECT_EQ(await(free->checkout()), DonationCheckoutEnd::NotPaid) << zero;
        EXPECT_EQ(toastTexts().last(), "价格不符合规格") << zero;
    }
    EXPECT_EQ(count("UNIFIEDORDERALIPAY"), 0);

    free->setPrice("20");
    EXPECT_EQ(await(free->checkout()), DonationCheckoutEnd::Paid);
    EXPECT_EQ(
        sent("ORDERTATIPPING"),
        (QVariantMap{
            {"tid", "53"}, {"price", "20"}, {"month", ""}, {"payment", "alipay"}, {"platform", "ft_app"}}));
    EXPECT_EQ(sent("UNIFIEDORDERALIPAY").value("name"), "自选金额");

    CreatorDonationCheckoutLogic* titled = checkout("51");
    titled->setMonth("3");
    titled->setPay("alipay");
    EXPECT_EQ(await(titled->checkout()), DonationCheckoutEnd::Paid);
    const QString bookNumber = sent("UNIFIEDORDERALIPAY").value("BookNumber").toString();
    EXPECT_EQ(sent("UNIFIEDORDERALIPAY").value("name").toString(), QString("发电订单：" + bookNumber));
    EXPECT_EQ(sent("UNIFIEDORDERALIPAY").value("price"), "18.00") << "the server's total for 3 × 6.00";
}

// Through the local service: a wallet sponsorship closes the checkout, opens "支付成功！",
// announces the payment, and shows under the sponsor's "我的发电" and the creator's own "收到的
// 发电"; the scheme now reads "续费" on the creator's page.
TEST_F(Sponsorship, AWalletSponsorshipShowsInBothLists) {
    CreatorDonationCheckoutLogic* c = checkout("52");
    waitUntil([&] { return c->balance() != "0.00"; });
    c->setPay("kvpay");
    EXPECT_EQ(await(c->checkout()), DonationCheckoutEnd::Paid);
    ASSERT_GE(routes.calls.size(), 2) << routes.calls.join(", ").toStdString();
    EXPECT_EQ(routes.calls.at(routes.calls.size() - 2), "back");
    EXPECT_TRUE(routes.calls.last().startsWith("to /factory/details/pay_successPage?title="))
        << routes.calls.last().toStdString();
    ASSERT_TRUE(waitUntil([&] { return heard.contains("1"); }));

    auto* mine = di().put(std::make_unique<SubscribeTippingTabLogic>("alone"), "alone");
    ASSERT_TRUE(waitUntil([&] { return !mine->pagingState().isFirstLoad; }));
    EXPECT_EQ(mine->pagingState().dataList.first().TipId, "52");
    EXPECT_EQ(mine->pagingState().dataList.first().FirstName, "星野工作室");
    // What 星野工作室 received is its own: signed in as that account, it heads "收到的发电".
    signInSellerMember(true);
    auto* got = di().put(std::make_unique<ReceivedTippingTabLogic>("alone"), "alone");
    ASSERT_TRUE(waitUntil([&] { return !got->pagingState().isFirstLoad; }));
    EXPECT_EQ(got->pagingState().dataList.first().TotalPay, "30.00");
    EXPECT_EQ(got->pagingState().dataList.first().FirstName, "墨舟演示");
    signInDemoMember(true);
    const auto offered = await(walletApi().pageTaTippingById("52", "20017"));
    ASSERT_TRUE(offered && offered->list && !offered->list->isEmpty());
    EXPECT_EQ(offered->list->first().IsRenew, "1");
}

// The centre's gate: the schemes only for a verified member with an identity label.
TEST_F(Sponsorship, TheSchemeGateNeedsVerificationAndALabel) {
    const struct {
        const char* verified;
        const char* sign;
        bool opens;
    } cases[] = {{"1", "插画师", true}, {"1", "", false}, {"0", "插画师", false}};
    for (const auto& k : cases) {
        auto member = std::make_shared<MemberSelfEntity>();
        member->IsRealVerification = QString(k.verified);
        await(UserManager::instance().setUser(member));
        QVariantMap raw = await(ApiService::instance().call<QVariant>("CENTERTIPPING", {}))->toMap();
        raw.insert("MemberSign", QString::fromUtf8(k.sign));
        service.answerOnce("CENTERTIPPING", raw);
        auto* c = di().put(std::make_unique<CreatorDonationCenterLogic>());
        ASSERT_TRUE(waitUntil([&] { return c->summary().has_value(); }));
        CreatorDonationCenterView view(c);
        view.resize(480, 900);
        view.show();
        routes.calls.clear();
        view.openSchemes();
        EXPECT_EQ(routes.calls.contains("to /creatorDonation/scheme"), k.opens) << k.verified << k.sign;
        if (!k.opens) {
            EXPECT_NE(newestOpened<NeedIdentityAndLabelAuthDialog>(*view.window()), nullptr);
        }
        if (k.opens) {
            EXPECT_EQ(view.findChildren<QWidget*>("centerIncome").size(), 5);
            shoot(&view, "sponsor_centre.png");
        }
        di().remove<CreatorDonationCenterLogic>();
    }
    await(UserManager::instance().clearUser());
}

// Scheme management: actions by kind and sponsors, "置底" on the first row asks and sends
// "bottom", hiding changes the row in place, and a name of spaces is refused after the question.
TEST_F(Sponsorship, TheSchemeListActsOnlyAfterAYes) {
    auto* c = di().put(std::make_unique<CreatorDonationSchemeLogic>());
    CreatorDonationSchemeView view(c);
    view.resize(480, 1200);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.findChild<QPushButton*>("schemeSave") != nullptr; }));
    const QList<PageManageTippingModel>& rows = c->pagingState().dataList;
    EXPECT_EQ(rows.first().Cate, "default");
    EXPECT_GE(view.findChildren<QPushButton*>("schemeDelete").size(), 1) << "schemes without sponsors";
    EXPECT_GE(view.findChildren<QLabel*>("schemeSponsors").size(), 1);
    bool sawCount = false;
    for (QLabel* l : view.findChildren<QLabel*>("schemeSponsors"))
        sawCount |= l->text() == "当前发电人数 12人";
    EXPECT_TRUE(sawCount);
    shoot(&view, "sponsor_schemes.png");

    EXPECT_TRUE(view.findChild<QPushButton*>("schemeTop")->property("selected").toBool());
    view.findChild<QPushButton*>("schemeTop")->click();
    PostFixture::settle();
    EXPECT_EQ(view.window()->findChild<ConfirmDialog*>(), nullptr) << "置顶 on the first row does nothing";
    view.findChild<QPushButton*>("schemeBottom")->click();
    ConfirmDialog* ask = newestOpened<ConfirmDialog>(*view.window());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->messageLabel()->text(), "确认置底方案？");
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return count("SORTTIPPING") == 1; }));
    EXPECT_EQ(sent("SORTTIPPING"), (QVariantMap{{"tid", "81"}, {"type", "bottom"}, {"platform", "ft_app"}}));
    ASSERT_TRUE(waitUntil([&] {
        return !c->pagingState().dataList.isEmpty() && c->pagingState().dataList.first().id == "82";
    }));

    const int loads = count("PAGEMANAGETIPPING");
    const int at = 0; // 82, with sponsors
    EXPECT_TRUE(await(c->setHide(at, "82", "1")));
    EXPECT_EQ(c->pagingState().dataList.at(at).IsHide, "1");
    EXPECT_EQ(count("PAGEMANAGETIPPING"), loads) << "no reload";
    EXPECT_EQ(CreatorDonationSchemeView::hideQuestion("1").value, "0");
    EXPECT_EQ(CreatorDonationSchemeView::hideQuestion("0").title, "确认隐藏方案？");

    c->setNameText("   ");
    EXPECT_FALSE(await(c->onSave("81")));
    EXPECT_EQ(toastTexts().last(), "请输入方案名称");
    EXPECT_EQ(count("MODIFYDEFAULTTIPPING"), 0);
    c->setNameText("请作者喝奶茶");
    EXPECT_TRUE(await(c->onSave("81")));
    EXPECT_EQ(toastTexts().last(), "修改成功");
}

// The creator's page: an unknown kind takes no room, a free-amount scheme without rights says
// so, "续费" for a held scheme, and the post chip lands on "TA的动态" with its scheme chosen.
TEST_F(Sponsorship, TheCreatorPageLeadsFromASchemeToItsPosts) {
    navigator();
    ASSERT_TRUE(nav->toNamed("/creatorDonation/tipping?taId=20017&timeTag=77"));
    CreatorDonationTippingHomeView* page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (page = nav->view()->findChild<CreatorDonationTippingHomeView*>()) != nullptr; }));
    nav->view()->resize(480, 1000);
    nav->view()->show();
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QPushButton*>("tippingAction").size() >= 3; }));
    for (QWidget* row : page->findChildren<QWidget*>("tippingSchemeRow"))
        if (row->property("kind").toString() == "weekly") {
            EXPECT_LE(row->height(), 1) << "an unknown kind takes no room";
        }
    bool repeatable = false;
    for (QLabel* l : page->findChildren<QLabel*>("tippingRight"))
        repeatable |= l->text() == "该方案可重复发电";
    EXPECT_TRUE(repeatable);
    bool renew = false;
    for (QPushButton* b : page->findChildren<QPushButton*>("tippingAction"))
        renew |= b->text() == "续费";
    EXPECT_TRUE(renew);
    shoot(page, "sponsor_creator_schemes.png");

    InfoTippingModifyModel s;
    s.DynamicTotal = "0";
    s.PhotoTotal = "3";
    EXPECT_EQ(CreatorDonationTippingHomeView::unlockChips(s), QStringList{"解锁 3 条作品"});
    s.PhotoTotal = "null";
    EXPECT_TRUE(CreatorDonationTippingHomeView::unlockChips(s).isEmpty());
    // Counts that came as no count unlock no chip and show no figure, never "解锁 abc 条作品".
    for (const char* none : {"abc", "-1", "1.5", ""}) {
        s.PhotoTotal = none;
        s.DynamicTotal = none;
        EXPECT_TRUE(CreatorDonationTippingHomeView::unlockChips(s).isEmpty()) << none;
        s.Title = QString("月度");
        s.Price = QString("abc");
        EXPECT_EQ(CreatorDonationTippingHomeView::schemeChipText(s), "月度") << none;
    }

    QPushButton* postChip = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>("tippingUnlockChip"))
        if (b->text() == "解锁 16 条动态" && b->property("reacts").toBool())
            postChip = b;
    ASSERT_NE(postChip, nullptr);
    postChip->click();
    auto* posts =
        di().find<CreatorDonationDynamicLogic>(donationTag("CreatorDonationDynamicLogic", "20017", "77"));
    ASSERT_NE(posts, nullptr);
    EXPECT_EQ(page->pages()->currentIndex(), 1);
    EXPECT_EQ(page->tabs()->current(), 1);
    EXPECT_EQ(posts->cateType(), "other");
    EXPECT_FALSE(posts->tid().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return count("TATIPPINGDYNAMIC") >= 2; }));
    EXPECT_EQ(sent("TATIPPINGDYNAMIC").value("tid"), posts->tid());
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QPushButton*>("tippingFilterAll") != nullptr; }));
    EXPECT_FALSE(page->findChild<QPushButton*>("tippingFilterAll")->property("selected").toBool());
    shoot(page, "sponsor_creator_posts.png");
    posts->setAll();
    EXPECT_TRUE(posts->tid().isEmpty());
    EXPECT_EQ(posts->cateType(), "all");
}

// The received page: a tab button moves the page at once.
TEST_F(Sponsorship, TheReceivedTabsMoveThePages) {
    navigator();
    ASSERT_TRUE(nav->toNamed("/creatorDonation/received"));
    ReceivedTippingView* page = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (page = nav->view()->findChild<ReceivedTippingView*>()) != nullptr; }));
    nav->view()->resize(480, 900);
    nav->view()->show();
    page->tabs()->tap(2);
    EXPECT_EQ(page->pages()->currentIndex(), 2);
    auto* alone = di().find<ReceivedTippingTabLogic>(ReceivedTippingTabLogic::tagOf("alone"));
    ASSERT_NE(alone, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !alone->pagingState().isFirstLoad; }));
    ASSERT_FALSE(alone->pagingState().dataList.isEmpty());
    for (const PageGetMeTippingModel& r : alone->pagingState().dataList)
        EXPECT_EQ(r.Cate, "alone");
    shoot(page, "sponsor_received.png");
    ASSERT_TRUE(nav->toNamed("/creatorDonation/subscribe"));
    SubscribeTippingView* mine = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (mine = nav->view()->findChild<SubscribeTippingView*>()) != nullptr; }));
    auto* monthly = di().find<SubscribeTippingTabLogic>(SubscribeTippingTabLogic::tagOf("monthly"));
    ASSERT_NE(monthly, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !monthly->pagingState().isFirstLoad; }));
    shoot(mine, "sponsor_subscriptions.png");
}

} // namespace
