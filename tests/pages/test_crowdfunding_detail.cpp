// The campaign detail and its backing sheet against the local service: a controller per open
// copy, the bottom bar by state, end and owner, following kept by the server, the sheet's
// tiers, quantities, amounts, address and wallet rules, and a wallet backing end to end that
// pays once, closes the sheet, tells every open detail and opens the order.
#include "core/api_fakes.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_view.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/bounded_text.h"
#include "pages/hostile_amounts.h"
#include "pages/post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace kavri;
using namespace kavri::testing;

namespace {

class CrowdfundingDetail : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&nav, {}, true);
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&bridge, {}, true);
        setLastWalletBalance(std::nullopt);
        events = EventBusUtils::instance().on(&eventOwner, [this](const EventbusEntity& e) {
            if (e.is(EventKind::crowdCheckout))
                checkouts << e.value.value_or(QString());
        });
    }
    void TearDown() override {
        EventBusUtils::instance().off(events);
        PostFixture::TearDown();
    }
    CrowdfundingDetailLogic* open(const QString& id, const QString& timeTag) {
        RouteInfo route;
        route.id = ++routes;
        route.name = "/chowk/crowdfunding/detail";
        route.parameters.insert("id", id);
        route.parameters.insert("timeTag", timeTag);
        PageRegistry::instance().binding(BindingName::CrowdfundingDetailBinding)(route);
        auto* c = di().find<CrowdfundingDetailLogic>(detailTagOf("CrowdfundingDetailLogic", route));
        EXPECT_NE(c, nullptr);
        if (c) {
            QSignalSpy loaded(c, &CrowdfundingDetailLogic::loaded);
            EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        }
        return c;
    }
    // The sheet's two loads at its start have both answered.
    static bool addressesAndBalanceIn(CrowdCheckoutLogic* c) {
        return waitUntil([c] { return c->addressesKnown() && c->balance().has_value(); });
    }
    // A sheet controller as the launcher makes it, from a campaign's tiers.
    CrowdCheckoutLogic* sheet(const QList<CrowdTier>& tiers) {
        auto* c = di().put(std::make_unique<CrowdCheckoutLogic>(tiers, "2027年1月3日"));
        EXPECT_TRUE(addressesAndBalanceIn(c));
        return c;
    }
    static CrowdTier tier(const QString& id, const QString& price, const QString& stock,
                          const QString& ship = "1", const QString& free = "0") {
        CrowdTier t;
        t.id = id;
        t.Title = "档位" + id;
        t.Price = price;
        t.StockNum = stock;
        t.ShipType = ship;
        t.IsConsignment = free;
        return t;
    }
    QString balance() {
        const auto b = await(walletApi().getBalance());
        return b ? b->IncomeAmountCan.sent().value_or(QString()) : QString();
    }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    static QString barText(QWidget& view) {
        if (auto* ended = view.findChild<QLabel*>("endedLabel"))
            return ended->text();
        auto* support = view.findChild<QPushButton*>("supportButton");
        auto* follow = view.findChild<QLabel*>("followLabel");
        return (follow ? follow->text() : QString()) + "|" + (support ? support->text() : QString());
    }

    RecordingNavigation nav;
    FakePaymentBridge bridge;
    QObject eventOwner;
    EventSubscription events;
    QStringList checkouts;
    int routes = 0;
};

TEST_F(CrowdfundingDetail, EachCopyHasItsOwnControllerAndTheBarFollowsStateEndAndOwner) {
    CrowdfundingDetailLogic* a = open("31", "1");
    CrowdfundingDetailLogic* b = open("31", "2");
    ASSERT_NE(a, b);
    a->setCoverIndex(1);
    EXPECT_EQ(b->coverIndex(), 0);

    const struct {
        const char* id;
        const char* bar;
    } cases[] = {{"31", "关注项目|购买支持"}, {"32", "众筹已结束"}, {"33", "众筹已结束"},
                 {"34", "众筹已结束"},        {"44", "众筹已结束"}, {"38", "已关注|购买支持"}};
    for (const auto& k : cases) {
        CrowdfundingDetailView view(open(k.id, "9"));
        EXPECT_EQ(barText(view), k.bar) << k.id;
    }
    // Without "EndTime" the campaign counts as ended in 1970: the service answers campaign 31
    // without it once.
    QVariantMap raw = await(ApiService::instance().call<QVariant>("DETAILCROWDS", {{"cid", "31"}}))->toMap();
    ASSERT_TRUE(raw.remove("EndTime"));
    service.answerOnce("DETAILCROWDS", raw);
    CrowdfundingDetailView running(open("31", "7"));
    EXPECT_EQ(barText(running), "众筹已结束");

    // The initiator sees both buttons on a running campaign, and backing it is refused.
    CrowdfundingDetailLogic* own = open("43", "3");
    CrowdfundingDetailView ownView(own);
    EXPECT_EQ(barText(ownView), "关注项目|购买支持");
    own->support();
    EXPECT_EQ(toastTexts(), QStringList{"不能购买自己的众筹"});
    EXPECT_EQ(di().find<CrowdCheckoutLogic>(), nullptr);
}

TEST_F(CrowdfundingDetail, FollowingShowsOnlyWhatTheServerKept) {
    CrowdfundingDetailLogic* c = open("31", "1");
    await(c->doFollowCrowds());
    EXPECT_EQ(c->detailModel()->IsFollow, "1");
    EXPECT_EQ(toastTexts(), QStringList{"已关注"});
    EXPECT_EQ(open("31", "2")->detailModel()->IsFollow, "1"); // the server's state on reopening
    service.control("/_test/fault", {{"command", "DOFOLLOWCROWDS"}, {"times", 1}, {"status", 500}});
    await(c->doFollowCrowds());
    EXPECT_EQ(c->detailModel()->IsFollow, "1");
    await(c->doFollowCrowds());
    EXPECT_EQ(c->detailModel()->IsFollow, "0");
    EXPECT_EQ(toastTexts().last(), "关注已取消");
}

TEST_F(CrowdfundingDetail, TheSheetOrdersTiersAndKeepsQuantitiesAmountsAndBounds) {
    CrowdCheckoutLogic* c = sheet({tier("A", "19.9", "2"), tier("F", "0", "-1", "0", "1"),
                                   tier("B", "5", "-1"), tier("C", "1", "abc")});
    QStringList order;
    for (const CrowdTier& t : c->tiers())
        order << *t.id;
    EXPECT_EQ(order, (QStringList{"A", "B", "C", "F"}));
    c->addQuantity();
    c->addQuantity();
    c->addQuantity();
    EXPECT_EQ(c->quantity(), 2); // "StockNum" 2
    c->setQuantity("3");
    EXPECT_EQ(c->getTotalPrice(), "39.80");
    c->setTierIndex(1);
    EXPECT_EQ(c->quantity(), 1);
    c->setQuantity("50");
    EXPECT_EQ(c->quantity(), 50); // unlimited
    c->setQuantity("2.5");
    EXPECT_EQ(c->quantity(), 1);
    c->setQuantity("");
    EXPECT_EQ(c->quantity(), 1);
    c->subtractQuantity();
    EXPECT_EQ(c->quantity(), 1);
    c->setTierIndex(2);
    c->addQuantity();
    EXPECT_EQ(c->quantity(), 1); // "abc": nothing can be added
    c->setTierIndex(0);
    EXPECT_EQ(c->quantity(), 2);

    CrowdCheckoutLogic* priced = sheet({tier("P", "19.9", "-1"), tier("N", "", "-1")});
    priced->setQuantity("3");
    EXPECT_EQ(priced->getTotalPrice(), "59.70");
    priced->setTierIndex(1);
    EXPECT_EQ(priced->getTotalPrice(), ""); // no price read is no total, never "0.00"
}

TEST_F(CrowdfundingDetail, TheSheetsRefusalsAndTheWalletPrompt) {
    service.control("/_test/state", {{"addresses", QVariantList()}});
    CrowdfundingDetailLogic* detail = open("31", "1");
    QList<CrowdTier> tiers = *detail->detailModel()->tiers;
    CrowdCheckoutLogic* c = sheet(tiers); // 311 (9.90, online), 312 (shipped), 313 (sold out), 310 (free)
    EXPECT_EQ(c->addrId(), "");
    c->setTierIndex(1);
    c->setPayment("kvpay");
    EXPECT_EQ(await(c->orderCrowds()).end, PaymentEnd::NoOrder);
    EXPECT_EQ(toastTexts().last(), "请设置收货地址");
    c->setTierIndex(2);
    EXPECT_TRUE(c->soldOut());
    EXPECT_EQ(await(c->orderCrowds()).end, PaymentEnd::Busy);
    c->setTierIndex(3);
    EXPECT_EQ(c->getTotalPrice(), "0");
    EXPECT_EQ(await(c->orderCrowds()).end, PaymentEnd::NoOrder);
    EXPECT_EQ(toastTexts().last(), "无偿支持需要设置支持金额");
    EXPECT_TRUE(service.requestsFor("ORDERCROWDS").isEmpty());
    // Free support needs no address, even with none saved.
    c->setAmount("12.5", true);
    EXPECT_EQ(c->getTotalPrice(), "12.5");
    EXPECT_TRUE(await(c->orderCrowds()).paid());
    EXPECT_EQ(balance(), "1056.00");

    // The wallet row: the 1056.00 left does not cover 1056.01, covers 1056.00.
    CrowdCheckoutView view(c, {});
    view.resize(420, 700);
    view.show();
    c->setPayment("alipay");
    await(c->getBalance());
    ASSERT_EQ(c->balance(), Money::parse(u"1056.00"));
    c->setAmount("1056.01", true);
    view.chooseWallet();
    EXPECT_NE(newestOpened<ConfirmContentDialog>(*view.window()), nullptr);
    EXPECT_EQ(c->payment(), "alipay");
    c->setAmount("1056.00", true);
    view.chooseWallet();
    EXPECT_EQ(c->payment(), "kvpay");
}

// The tier chips stay inside the sheet at its width: they wrap, and one longer than a row is
// narrowed to it with its text cut, never run into the sheet's right edge.
TEST_F(CrowdfundingDetail, TheTierChipsStayInsideTheSheet) {
    CrowdfundingDetailLogic* detail = open("31", "1");
    QList<CrowdTier> tiers = *detail->detailModel()->tiers;
    tiers[0].Title = QString(40, QChar(0x6863));
    tiers[1].Title = QStringLiteral("限定亚克力立牌与徽章套装");
    CrowdCheckoutLogic* c = sheet(tiers);
    for (const int width : {420, 375}) {
        SCOPED_TRACE(width);
        CrowdCheckoutView view(c, {});
        view.resize(width, 760);
        view.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* row = view.findChild<QWidget*>("tierChipRow");
        ASSERT_NE(row, nullptr);
        const QList<buying::Chip*> chips = row->findChildren<buying::Chip*>();
        ASSERT_EQ(chips.size(), tiers.size());
        for (buying::Chip* chip : chips) {
            const QRect box(chip->mapTo(&view, QPoint(0, 0)), chip->size());
            EXPECT_GE(box.left(), 16) << chip->text().toStdString();
            EXPECT_LE(box.right(), width - 16) << chip->text().toStdString();
        }
        if (width == 375)
            view.grab().save(kavri::testing::outputPath("crowd_checkout_tier_chips.png"));
    }
}

// From the detail page: "购买支持" opens the sheet, the wallet pays once, the sheet closes,
// "支付成功", one ("crowd", "checkout", "1"), the order detail opens and every open detail
// shows the raised totals.
TEST_F(CrowdfundingDetail, AWalletBackingEndToEnd) {
    CrowdfundingDetailLogic* c = open("37", "1");
    CrowdfundingDetailLogic* other = open("31", "1");
    QSignalSpy otherLoads(other, &CrowdfundingDetailLogic::loaded);
    CrowdfundingDetailView view(c);
    view.resize(420, 860);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&view); }, kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/crowdfunding_detail.png")));
    view.findChild<QPushButton*>("supportButton")->click();
    CrowdCheckoutView* sheetView = newestOpened<CrowdCheckoutView>(*view.window());
    ASSERT_NE(sheetView, nullptr);
    CrowdCheckoutLogic* logic = di().find<CrowdCheckoutLogic>();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(addressesAndBalanceIn(logic));
    logic->setTierIndex(1); // 372: 699.00, shipped, two left
    EXPECT_EQ(logic->addrId(), "102");
    sheetView->chooseWallet();
    EXPECT_EQ(logic->payment(), "kvpay");
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(sheetView); }, kPicturesWaitMs));
    EXPECT_TRUE(
        view.window()->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/crowd_checkout_sheet.png")));
    sheetView->payButton()->click();
    sheetView->payButton()->click(); // a second tap while the first pays
    ASSERT_TRUE(waitUntil([&] { return di().find<CrowdCheckoutLogic>() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !checkouts.isEmpty(); }));
    settle();
    EXPECT_EQ(checkouts, QStringList{"1"});
    EXPECT_EQ(service.requestsFor("ORDERCROWDS").size(), 1);
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    EXPECT_EQ(balance(), "369.50");
    EXPECT_TRUE(toastTexts().contains("支付成功"));
    ASSERT_EQ(nav.calls.size(), 1);
    EXPECT_TRUE(nav.calls[0].startsWith("to /chowk/crowdfunding/orderDetail?id=KV"))
        << nav.calls[0].toStdString();
    ASSERT_TRUE(waitUntil([&] { return c->detailModel() && c->detailModel()->TotalAmount == "41899.00"; }));
    EXPECT_EQ(c->detailModel()->TotalMember.value(), 209);
    EXPECT_EQ(c->detailModel()->tiers->at(2).StockNum, "1");
    EXPECT_TRUE(waitUntil([&] { return otherLoads.count() > 0; }));
}

// A review of many screens (a hostile answer's hundred thousand characters or thousands of joined
// emoji, cut to a body's length where the record is read) shows whole in the communication card,
// but the page's first frame lays out only what a screen holds of it; the rest follows.
TEST_F(CrowdfundingDetail, ALongReviewIsLaidOutAScreenAtATime) {
    const auto seeded = await(ApiService::instance().call<QVariant>("DETAILCROWDS", {{"cid", "31"}}));
    ASSERT_TRUE(seeded);
    ASSERT_FALSE(seeded->toMap().value("reviews").toList().isEmpty());
    // A review of joined emoji drawn as boxes (no emoji font) fills few lines per character:
    // cut to a body's length, it is little more than the screens laid out at first.
    const struct {
        const char* name;
        QString text;
        bool screensOnly;
    } cases[] = {
        {"long text", QString(100'000, QChar(u'长')), true},
        {"joined emoji", QString::fromUtf8("👩\u200d👩\u200d👧").repeated(10'000), false},
    };
    int tag = 0;
    for (const auto& c : cases) {
        QVariantMap hostile = seeded->toMap();
        QVariantList reviews = hostile.value("reviews").toList();
        for (QVariant& r : reviews) {
            QVariantMap m = r.toMap();
            m.insert("Content", c.text);
            r = m;
        }
        hostile.insert("reviews", reviews);
        service.fault({{"command", "DETAILCROWDS"},
                       {"body", answerOf(hostile)},
                       {"contentType", "application/json"},
                       {"times", 1}});
        CrowdfundingDetailLogic* logic = open("31", "long" + QString::number(++tag));
        ASSERT_NE(logic, nullptr);
        CrowdfundingDetailView view(logic);
        const auto shown = [&view] { return view.findChildren<DisposableRichText*>("reviewContent"); };
        ASSERT_EQ(shown().size(), reviews.size()) << c.name;
        // What the reviews had laid out when the first of them was painted, of all they hold.
        std::optional<std::pair<qint64, qint64>> atFirstPaint;
        struct FirstPaint : QObject {
            std::function<void()> seen;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("reviewContent"))
                    seen();
                return false;
            }
        } watch;
        watch.seen = [&] {
            if (atFirstPaint)
                return;
            atFirstPaint.emplace(0, 0);
            for (DisposableRichText* r : shown()) {
                atFirstPaint->first += r->charactersLaidOut();
                atFirstPaint->second += r->document()->characterCount();
            }
        };
        qApp->installEventFilter(&watch);
        view.resize(420, 900);
        view.show();
        EXPECT_TRUE(waitUntil([&] { return atFirstPaint.has_value(); })) << c.name;
        qApp->removeEventFilter(&watch);
        ASSERT_TRUE(atFirstPaint) << c.name;
        if (c.screensOnly) {
            EXPECT_LT(atFirstPaint->first, atFirstPaint->second / 2) << c.name;
        }
        for (DisposableRichText* r : shown())
            EXPECT_EQ(emoji::plainText(*r->document()).remove(QChar(0x200B)).size(), bounded::kBody + 1)
                << c.name;
        EXPECT_TRUE(waitUntil([&] {
            const auto all = shown();
            return std::all_of(all.begin(), all.end(), [](DisposableRichText* r) {
                return r->isLaidOut() && r->height() == r->heightForWidth(r->width());
            });
        })) << c.name;
    }
}

} // namespace

namespace {

// The addresses and the wallet balance come after the sheet showed its tier: each fills its own
// row, and the tier, its quantity and the chips the backer is choosing in are not built anew.
TEST_F(CrowdfundingDetail, TheSheetsLaterAnswersFillTheirOwnRows) {
    service.fault({{"command", "SHIPPINGADDRESS"}, {"hold", true}, {"times", 1}});
    service.fault({{"command", "DOCHECK"}, {"hold", true}, {"times", 1}});
    auto* c =
        di().put(std::make_unique<CrowdCheckoutLogic>(QList<CrowdTier>{tier("S", "9.9", "5", "0")}, ""));
    CrowdCheckoutView view(c, {});
    view.resize(420, 760);
    view.show();
    settle();
    EXPECT_FALSE(c->addressesKnown());
    EXPECT_FALSE(c->balance());
    const QPointer<QWidget> tierPanel = view.findChild<QWidget*>("tierPanel");
    ASSERT_NE(tierPanel, nullptr);
    ASSERT_NE(view.findChild<QWidget*>("addressRow"), nullptr);
    int released = 0;
    ASSERT_TRUE(waitUntil([&] { return (released += service.release()) == 2; }));
    ASSERT_TRUE(addressesAndBalanceIn(c));
    settle();
    EXPECT_TRUE(tierPanel && tierPanel->isVisible()) << "the tier was built anew for a later answer";
    ASSERT_EQ(view.findChildren<QWidget*>("addressRow").size(), 1);
    EXPECT_FALSE(c->addrId().isEmpty()) << "the default address is chosen";
    QStringList labels;
    for (auto* l : view.findChildren<QLabel*>("channelLabel"))
        labels << l->text();
    EXPECT_EQ(labels, (QStringList{"支付宝", "微信支付", "墨舟钱包(余额：1068.5)"}));
}

// The sheet's look follows its controller: preset and other-amount highlights, the sold-out
// button, the address row only where a tier ships, and the refund line.
TEST_F(CrowdfundingDetail, TheSheetShowsAmountsStockAndAddressAsTheControllerSays) {
    auto* c = di().put(std::make_unique<CrowdCheckoutLogic>(QList<CrowdTier>{tier("S", "9.9", "0", "0"),
                                                                             tier("U", "5", "-1", "1"),
                                                                             tier("F", "0", "-1", "0", "1")},
                                                            ""));
    ASSERT_TRUE(addressesAndBalanceIn(c));
    CrowdCheckoutView view(c, {});
    view.resize(420, 760);
    view.show();
    EXPECT_EQ(view.findChild<QLabel*>("refundLine")->text(), "前可自由退款");
    EXPECT_EQ(view.payButton()->text(), "已售罄");
    EXPECT_NE(view.findChild<QWidget*>("addressRow"), nullptr); // "ShipType" 0
    EXPECT_NE(view.findChild<QLabel*>("tierStock"), nullptr);
    view.payButton()->click();
    settle();
    EXPECT_TRUE(service.requestsFor("ORDERCROWDS").isEmpty());

    c->setTierIndex(1);
    EXPECT_EQ(view.findChild<QWidget*>("addressRow"), nullptr);
    EXPECT_EQ(view.findChild<QLabel*>("tierStock"), nullptr); // "-1" shows no stock
    EXPECT_EQ(view.payButton()->text(), "¥5.00 立即支付");

    c->setTierIndex(2); // free support: no address row even though it "ships"
    EXPECT_EQ(view.findChild<QWidget*>("addressRow"), nullptr);
    EXPECT_EQ(view.findChild<QPushButton*>("otherAmount")->text(), "¥0.00");
    EXPECT_EQ(view.payButton()->text(), "¥0 立即支付");
    c->setAmount("20", false);
    EXPECT_TRUE(view.findChild<QPushButton*>("preset20")->property("highlighted").toBool());
    EXPECT_FALSE(view.findChild<QPushButton*>("otherAmount")->property("highlighted").toBool());
    c->setAmount("20", true);
    EXPECT_FALSE(view.findChild<QPushButton*>("preset20")->property("highlighted").toBool());
    EXPECT_TRUE(view.findChild<QPushButton*>("otherAmount")->property("highlighted").toBool());
    EXPECT_EQ(view.findChild<QPushButton*>("otherAmount")->text(), "¥20");
    c->setAmount("", true);
    EXPECT_EQ(view.findChild<QPushButton*>("otherAmount")->text(), "¥0.00");
    EXPECT_TRUE(view.findChild<QPushButton*>("otherAmount")->property("highlighted").toBool());
    EXPECT_EQ(view.findChild<QLabel*>("channelLabel")->text(), "支付宝");
    QStringList labels;
    for (auto* l : view.findChildren<QLabel*>("channelLabel"))
        labels << l->text();
    EXPECT_EQ(labels, (QStringList{"支付宝", "微信支付", "墨舟钱包(余额：1068.5)"}));
}

} // namespace

namespace {

// "举报" in the bar's sheet opens the report page for this campaign and its initiator.
TEST_F(CrowdfundingDetail, TheReportSheetOpensTheReportPage) {
    CrowdfundingDetailView view(open("37", "1"));
    view.resize(420, 860);
    view.show();
    view.openReport();
    cards::ActionSheet* sheet = newestOpened<cards::ActionSheet>(*view.window());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titles(), (QStringList{"举报", "取消"}));
    sheet->tapEntry(0);
    ASSERT_TRUE(waitUntil([&] { return !nav.calls.isEmpty(); }));
    EXPECT_EQ(nav.calls, QStringList{"to /complaints?type=crowds&id=37&toUid=20021"});
}

} // namespace
