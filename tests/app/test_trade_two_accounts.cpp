// One order walked through both sides of the trade in the real program: the demo account buys a
// goods item of 星野工作室 (uid 20017) and pays from its wallet, asks for the refund the late
// shipment entitles it to, the seller refuses the automatic refund, the buyer takes the request
// back, the seller ships, and the buyer confirms receipt and reviews it. Each account signs in
// through the password page with its own number and acts only by clicks on the pages; both talk
// to the same local service.
//
// The program keeps process-wide singletons (configuration, chat store, push connection), so the
// two accounts take turns in this process, as two windows would take turns in front of a user:
// each turn starts the program afresh, signs in, acts and quits. The service keeps the order
// between the turns. Screenshots in build/test_output (trade_*.png).
#include "app/demo_session.h"
#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_view.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_page.h"
#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"
#include "kavri_app/pages/home/mine/orders/refund_detail/mine_orders_refund_detail.h"
#include "kavri_app/pages/home/mine/orders/review/mine_orders_review.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_page.h"
#include "kavri_app/service/api_service.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LocalService;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

const QString kGoods = QStringLiteral("5202"); // 手绘明信片 · 四季套装 of 星野工作室, sent by courier

// The real program signed in as one account, against the service the test exported, until it goes.
class Turn {
public:
    explicit Turn(const char* phone) : _phone(phone) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
        delete app;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        await(ChatStorage::switchAccount(std::nullopt));
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        ZorvConfig::resetForTest();
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        di().reset();
        if (_hookSaved)
            DesktopShell::readerVisibilityHook = _hook;
    }

    void signIn() {
        LocalStorage::setDefaultPath(_prefs.filePath("preferences.json"));
        await(LocalStorage::init());
        await(LocalStorage::setBool("device_already_open", true));
        LocalStorage::close();
        ZorvConfig::resetForTest();
        app = qobject_cast<MyApp*>(await(startMainWindow()));
        ASSERT_NE(app, nullptr);
        app->resize(420, 880);
        app->show();
        nav = app->navigator();
        ASSERT_TRUE(
            waitUntil([&] { return qobject_cast<LoginPasswordPage*>(nav->topPage()) != nullptr; }, 8000));
        auto* login = qobject_cast<LoginPasswordPage*>(nav->topPage());
        QTest::keyClicks(login->accountField(), _phone);
        QTest::keyClicks(login->passwordField(), "demo1234");
        QTest::mouseClick(login->agreement(), Qt::LeftButton, {},
                          QPoint(4, login->agreement()->height() / 2));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton, {}, login->loginButton()->rect().center());
        ASSERT_TRUE(waitUntil([&] { return nav->stack() == QStringList{"/home"}; }));
        // The home's advertisements come first, one after the other; each is closed as a user
        // closes it.
        for (int shownAds = 0; shownAds < 5; ++shownAds) {
            if (!waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; },
                           shownAds ? 1500 : 4000))
                break;
            QPointer<HomePopDialog> pop = app->findChild<HomePopDialog*>();
            pop->closeButtonTap();
            ASSERT_TRUE(waitUntil([&] { return pop.isNull() || !pop->isVisible(); }));
        }
        // Detail pages in the window's reader column, as on a wide screen.
        _hook = DesktopShell::readerVisibilityHook;
        _hookSaved = true;
        DesktopShell::readerVisibilityHook = nullptr;
        app->resize(1760, 900);
    }

    // A visible widget of this name anywhere in the program's windows.
    QWidget* shown(const QString& name) const {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible() && w->isEnabled())
                    return w;
        return nullptr;
    }
    template <class T> T* shownOf() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (T* w : top->findChildren<T*>())
                if (w->isVisible())
                    return w;
        return nullptr;
    }
    // Clicks the widget of this name once it shows; false when it never did.
    bool click(const QString& name, int timeoutMs = 5000) {
        QWidget* w = nullptr;
        if (!waitUntil([&] { return (w = shown(name)) != nullptr; }, timeoutMs))
            return false;
        clickOn(w);
        return true;
    }
    // Clicks the widget's middle once a sheet holding it has opened and it stands still.
    static void clickOn(QWidget* w) {
        const QPointer<QWidget> target(w);
        bool layered = false;
        for (QWidget* p = w; p; p = p->parentWidget())
            layered = layered || qobject_cast<WindowLayer*>(p) != nullptr;
        if (layered)
            kavri::testing::waitOpened(w);
        QPoint last = w->mapToGlobal(QPoint());
        int still = 0;
        waitUntil([&] {
            if (!target)
                return true;
            const QPoint now = target->mapToGlobal(QPoint());
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 20;
        });
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // Confirms the confirmation dialog that shows (a plain or a titled one).
    bool confirm() {
        QWidget* ok = nullptr;
        const auto button = [&]() -> QWidget* {
            if (auto* d = shownOf<ConfirmDialog>())
                return d->bar()->confirmButton();
            if (auto* d = shownOf<ConfirmContentDialog>())
                return d->bar()->confirmButton();
            return nullptr;
        };
        if (!waitUntil([&] { return (ok = button()) != nullptr && ok->isVisible(); }))
            return false;
        clickOn(ok);
        return waitUntil([&] { return button() == nullptr; });
    }

    MyApp* app = nullptr;
    Navigator* nav = nullptr;

private:
    const char* _phone;
    QTemporaryDir _prefs;
    std::function<void(DesktopShell&, bool)> _hook;
    bool _hookSaved = false;
};

// The order as the service keeps it, asked with the session of the account signed in now.
QVariantMap orderAtService(LocalService& service, const QString& book) {
    (void)service;
    QVariantMap answer;
    kavri::testing::waitUntil([&] {
        const auto result = await(ApiService::instance().call<QVariant>(QStringLiteral("GOODSORDERINFO"),
                                                                        {{QStringLiteral("oid"), book}}));
        answer = result ? result->toMap().value("order").toMap() : QVariantMap();
        return !answer.isEmpty();
    });
    return answer;
}

} // namespace

TEST(TradeTwoAccounts, AnOrderGoesFromPaymentToReviewWithBothSidesClickingThroughTheirPages) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QString book;

    {
        SCOPED_TRACE("the buyer pays from the wallet");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(QStringLiteral("/chowk/goods/detail?id=%1&timeTag=1").arg(kGoods));
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* page = buyer.shownOf<GoodsDetailPage>();
                return page && page->controller() && page->controller()->detail() &&
                       page->controller()->buyAction() == GoodsDetailController::BuyAction::checkout;
            },
            8000));
        saveShot(buyer.app, "trade_goods.png");
        ASSERT_TRUE(buyer.click("buyButton"));
        ChowkCheckoutView* checkout = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                checkout = buyer.shownOf<ChowkCheckoutView>();
                return checkout && checkout->logic() && checkout->logic()->info() &&
                       checkout->logic()->payEnabled() && !checkout->logic()->addressId().isEmpty() &&
                       checkout->findChild<QWidget*>("addressCard");
            },
            8000));
        saveShot(buyer.app, "trade_checkout.png");
        Turn::clickOn(checkout->payButton());
        PaymentDialog* pay = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (pay = buyer.shownOf<PaymentDialog>()) != nullptr && pay->row("kvpay"); }));
        Turn::clickOn(pay->row("kvpay"));
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOPAY").isEmpty(); }, 8000));
        book = service.requestsFor("DOPAY")
                   .last()
                   .toMap()
                   .value("envelope")
                   .toMap()
                   .value("Command")
                   .toMap()
                   .value("DOPAY")
                   .toMap()
                   .value("BookNumber")
                   .toString();
        ASSERT_FALSE(book.isEmpty());
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("PayState") == "SUCCESS"; }));
        const QVariantMap paid = orderAtService(service, book);
        EXPECT_FALSE(paid.value("AddrName").toString().isEmpty()) << "the order keeps its address";

        // The shipment is late: the notice's link opens the refund that pays itself back unless the
        // seller refuses.
        buyer.nav->toNamed(
            QStringLiteral("/mine/orders/refund?id=%1&type=refund&title=申请退款&isOverTime=1").arg(book));
        ASSERT_TRUE(buyer.click("reasonRow"));
        QWidget* chip = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QWidget* w : top->findChildren<QWidget*>(QRegularExpression("^reasonChip:")))
                    if (w->isVisible())
                        chip = w;
            return chip != nullptr;
        }));
        Turn::clickOn(chip);
        ASSERT_TRUE(buyer.click("reasonConfirm"));
        ASSERT_TRUE(waitUntil([&] {
            auto* value = qobject_cast<QLabel*>(buyer.shown("reasonValue"));
            return value && !value->text().isEmpty() && value->text() != "请选择";
        })) << "the chosen reason shows";
        saveShot(buyer.app, "trade_refund_request.png");
        ASSERT_TRUE(buyer.click("refundSubmit"));
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("AfState") == "treating"; }));
    }
    {
        SCOPED_TRACE("the seller refuses the automatic refund");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        seller.nav->toNamed(QStringLiteral("/mine/orders/ship?id=%1").arg(book));
        ASSERT_TRUE(seller.click("action:查看申请", 8000));
        ASSERT_TRUE(seller.click("refund:拒绝自动退款", 8000));
        saveShot(seller.app, "trade_refund_refusal.png");
        ASSERT_TRUE(seller.confirm());
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOCALCELAUTOREFUNDSELLER").isEmpty(); }));
    }
    {
        SCOPED_TRACE("the buyer takes the request back");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(QStringLiteral("/mine/orders/detail?id=%1&timeTag=2").arg(book));
        ASSERT_TRUE(buyer.click("action:查看申请", 8000));
        ASSERT_TRUE(buyer.click("refund:撤回申请", 8000));
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("AfState") != "treating"; }));
    }
    {
        SCOPED_TRACE("the seller ships");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        seller.nav->toNamed(QStringLiteral("/mine/orders/ship?id=%1").arg(book));
        // A paid order is accepted first, then shipped.
        ASSERT_TRUE(seller.click("action:交易开始", 8000));
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("IsConfirm") == "1"; }));
        ASSERT_TRUE(seller.click("action:发货", 8000));
        ShipDialog* ship = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (ship = seller.shownOf<ShipDialog>()) != nullptr; }));
        QTest::keyClicks(ship->field(), "SF1234567890");
        Turn::clickOn(ship->confirmButton());
        ASSERT_TRUE(
            waitUntil([&] { return orderAtService(service, book).value("ShipState") == "wait-received"; }));
        saveShot(seller.app, "trade_shipped.png");
    }
    {
        SCOPED_TRACE("the buyer confirms receipt and reviews");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(QStringLiteral("/mine/orders/detail?id=%1&timeTag=3").arg(book));
        ASSERT_TRUE(buyer.click("action:确认收货", 8000));
        ASSERT_TRUE(buyer.confirm());
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("LockState") == "finish"; }));
        // The program goes on to the review form by itself ("已确认收货，去评价吧~"); from the
        // order it is "去评价".
        if (!waitUntil([&] { return buyer.shown("reviewField") != nullptr; }, 3000))
            ASSERT_TRUE(buyer.click("action:去评价", 8000));
        QPlainTextEdit* field = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            field = qobject_cast<QPlainTextEdit*>(buyer.shown("reviewField"));
            return field != nullptr;
        }));
        field->setFocus();
        // Chinese arrives as an input method's commit, as it does from a user's IME.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("包装很好，发货很快"));
        QCoreApplication::sendEvent(field, &typed);
        ASSERT_EQ(field->toPlainText(), "包装很好，发货很快");
        ASSERT_TRUE(buyer.click("reviewSubmit"));
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("IsReview") == "1"; }));
        saveShot(buyer.app, "trade_reviewed.png");
    }
}
