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
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/component/widgets/tier_view.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/component/widgets/voting_options.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_view.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_view.h"
#include "kavri_app/pages/home/chowk/plan/end_apply/plan_end_apply.h"
#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_view.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_view.h"
#include "kavri_app/pages/home/chowk/review/goods_review_page.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_page.h"
#include "kavri_app/pages/home/comments/emoji/comments_emoji_page.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/message/index/message_index_page.h"
#include "kavri_app/pages/home/message/notices/notice_pages.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_page.h"
#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"
#include "kavri_app/pages/home/mine/orders/refund_detail/mine_orders_refund_detail.h"
#include "kavri_app/pages/home/mine/orders/review/mine_orders_review.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_page.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_logic.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_view.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_controller.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_page.h"
#include "kavri_app/pages/home/publish/topic/manage/manage_topic_view.h"
#include "kavri_app/pages/home/publish/topic/publish_topic_page.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_page.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <algorithm>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LocalService;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// The first test opens this item twice by its id: for the purchase and, at the end, to find the
// review.
const QString kGoods = QStringLiteral("5202"); // 手绘明信片 · 四季套装 of 星野工作室, sent by courier

// The real program signed in as one account, against the service the test exported, until it goes.
class Turn {
public:
    // Only the number is kept; the program starts in signIn(). The pointer is stored without a
    // copy, so the text has to outlive the turn, which the string literals used here do.
    explicit Turn(const char* phone) : _phone(phone) {}
    // A turn owns the running program and the process-wide state that its destructor clears, so a
    // copy would tear both down twice.
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    // Takes the program down so that the next turn starts from nothing. The window goes first,
    // with its deferred deletes, while the services its pages use still stand; then the chat
    // store, the socket, the configuration and the storage, and the container last. The
    // preferences folder is a member and is removed after this body, by which time the storage is
    // closed.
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
        // A sign-in that failed early has not saved the hook, and writing the empty _hook back
        // would then wipe the program's own.
        if (_hookSaved)
            DesktopShell::readerVisibilityHook = _hook;
    }

    // Brings the program to the signed-in home page in its wide layout. It reports through ASSERT
    // macros, which need a void function and leave only this function when they fail, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop there too.
    void signIn() {
        // The storage is opened once before the program to mark the device as used, which skips
        // the introduction and leads to the sign-in page. It is closed again so that the start
        // opens the same file by itself.
        LocalStorage::setDefaultPath(_prefs.filePath("preferences.json"));
        await(LocalStorage::init());
        await(LocalStorage::setBool("device_already_open", true));
        LocalStorage::close();
        ZorvConfig::resetForTest();
        // The cast gives null when the start returned some other widget or none, and the assertion
        // ends the sign-in before the pointer is used.
        app = qobject_cast<MyApp*>(await(startMainWindow()));
        ASSERT_NE(app, nullptr);
        app->resize(420, 880);
        app->show();
        nav = app->navigator();
        // The first route may still be changing when the window appears, so the page on top is
        // awaited by its type and not read once.
        ASSERT_TRUE(
            waitUntil([&] { return qobject_cast<LoginPasswordPage*>(nav->topPage()) != nullptr; }, 8000));
        auto* login = qobject_cast<LoginPasswordPage*>(nav->topPage());
        QTest::keyClicks(login->accountField(), _phone);
        QTest::keyClicks(login->passwordField(), "demo1234");
        QTest::mouseClick(login->agreement(), Qt::LeftButton, {},
                          QPoint(4, login->agreement()->height() / 2));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton, {}, login->loginButton()->rect().center());
        // Signing in goes through the service and replaces the whole stack; the home route alone
        // on it shows that the sign-in page is gone.
        ASSERT_TRUE(waitUntil([&] { return nav->stack() == QStringList{"/home"}; }, 15000));
        // The home's advertisements come first, one after the other; each is closed as a user
        // closes it.
        for (int shownAds = 0; shownAds < 5; ++shownAds) {
            // The first advertisement gets four seconds, as the home has just opened; a following
            // one gets 1.5. A wait that runs out ends the loop, and five rounds are the limit, so
            // a sign-in with no advertisement costs four seconds here.
            if (!waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; },
                           shownAds ? 1500 : 4000))
                break;
            // Closing may delete the dialog or merely hide it. The guarded pointer turns null on
            // deletion, so the wait below can accept either outcome without touching a dead
            // widget.
            QPointer<HomePopDialog> pop = app->findChild<HomePopDialog*>();
            pop->closeButtonTap();
            ASSERT_TRUE(waitUntil([&] { return pop.isNull() || !pop->isVisible(); }));
        }
        // Detail pages in the window's reader column, as on a wide screen.
        _hook = DesktopShell::readerVisibilityHook;
        // Set apart from the hook itself because an empty function is a valid value to restore:
        // the flag tells "saved an empty hook" from "saved nothing".
        _hookSaved = true;
        DesktopShell::readerVisibilityHook = nullptr;
        // The width makes room for the reader column, so this comes after the hook is cleared;
        // with the hook in place the growing window could be answered by it.
        app->resize(1760, 900);
    }

    // A visible widget of this name anywhere in the program's windows.
    QWidget* shown(const QString& name) const {
        // The search covers the descendants of each top-level window in turn and gives the first
        // match. Disabled widgets are passed over, so waiting on a button by name also waits until
        // it can be pressed.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible() && w->isEnabled())
                    return w;
        return nullptr;
    }
    // The same search by type. It does not ask whether the widget is enabled, and a top-level
    // window is not among its own children, so a widget of type T that is itself a top-level
    // window is not found.
    template <class T> T* shownOf() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (T* w : top->findChildren<T*>())
                if (w->isVisible())
                    return w;
        return nullptr;
    }
    // Clicks the widget of this name once it shows; false when it never did.
    bool click(const QString& name, int timeoutMs = 5000) {
        // A page or sheet may be built again while the walk waits for it to stand still: the
        // widget is looked for afresh until one is clicked.
        QElapsedTimer clock;
        // One clock covers the lookups and the retries, so the timeout is for the whole call and
        // does not begin again with each new widget.
        clock.start();
        do {
            QWidget* w = nullptr;
            // Each lookup gets what is left of the budget: with 5000 ms allowed and 3200 gone,
            // 1800 remain. The floor of 1 ms keeps a used-up budget from turning into a zero or
            // negative wait.
            if (!waitUntil([&] { return (w = shown(name)) != nullptr; },
                           std::max(1, timeoutMs - int(clock.elapsed()))))
                return false;
            // clickOn() fails when the widget was deleted while it waited. That is no reason to
            // give up here: the name is looked up again, and the click goes to the widget that
            // took its place.
            if (clickOn(w))
                return true;
        } while (clock.elapsed() < timeoutMs);
        return false;
    }
    // Clicks the widget's middle once a sheet holding it has opened and it stands still; false
    // when it went away first.
    static bool clickOn(QWidget* w) {
        // The waits below run the event loop, during which the page may delete this widget. The
        // guarded pointer is what makes the checks after them possible.
        const QPointer<QWidget> target(w);
        // Walks up the parents to learn whether the widget sits in a WindowLayer, such as a sheet.
        // Such a layer is given time to open first, because a click during the opening could miss
        // the widget or be taken by something else.
        bool layered = false;
        for (QWidget* p = w; p; p = p->parentWidget())
            layered = layered || qobject_cast<WindowLayer*>(p) != nullptr;
        if (layered)
            kavri::testing::waitOpened(w);
        // The wait for the layer ran events, so the widget may be gone by now and must not be
        // asked for its position.
        if (!target)
            return false;
        // Global coordinates are compared because the widget can move with its parent while its
        // position inside that parent stays the same, as in a sliding sheet.
        QPoint last = target->mapToGlobal(QPoint());
        int still = 0;
        // Stillness means 20 polls in a row at the same place; one move sets the count back to 0.
        // A deleted widget ends the wait at once. The result is not looked at, so a widget that
        // keeps moving until the wait runs out is clicked where it then is.
        waitUntil([&] {
            if (!target)
                return true;
            const QPoint now = target->mapToGlobal(QPoint());
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 20;
        });
        if (!target)
            return false;
        // The click goes to the widget's middle in its own coordinates, so its size has to be
        // final by now. True says that the click was sent, not that the page acted on it; callers
        // wait for the effect themselves.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        return true;
    }
    // Confirms the confirmation dialog that shows (a plain or a titled one).
    bool confirm() {
        QWidget* ok = nullptr;
        // The two dialog kinds share no lookup here, so each is tried by its type. It is asked
        // again on every poll, as the dialog may open late, and null stands for "no dialog shows".
        const auto button = [&]() -> QWidget* {
            if (auto* d = shownOf<ConfirmDialog>())
                return d->bar()->confirmButton();
            if (auto* d = shownOf<ConfirmContentDialog>())
                return d->bar()->confirmButton();
            return nullptr;
        };
        if (!waitUntil([&] { return (ok = button()) != nullptr && ok->isVisible(); }))
            return false;
        // The outcome of the click is read from the dialog's disappearance in the next line, so a
        // click that did not take shows up as a wait that runs out and returns false.
        clickOn(ok);
        return waitUntil([&] { return button() == nullptr; });
    }

    // Owned by the turn and deleted in its destructor; null until signIn() has started the
    // program.
    MyApp* app = nullptr;
    // Belongs to the window, so it is usable from signIn() on and goes away together with app.
    Navigator* nav = nullptr;

private:
    const char* _phone;
    // A folder of its own for each turn: the second sign-in of the same account begins without the
    // profile that the first one stored. What has to last between turns is kept by the service.
    QTemporaryDir _prefs;
    // The visibility hook as it was before the wide layout; meaningful when _hookSaved is true.
    std::function<void(DesktopShell&, bool)> _hook;
    bool _hookSaved = false;
};

// The order as the service keeps it, asked with the session of the account signed in now.
QVariantMap orderAtService(LocalService& service, const QString& book) {
    (void)service;
    // A failed call or an answer without an order leaves this map empty, and the question is then
    // asked again. When the wait runs out the empty map is returned, whose missing fields compare
    // unequal to the states the tests look for.
    QVariantMap answer;
    kavri::testing::waitUntil([&] {
        const auto result = await(ApiService::instance().call<QVariant>(QStringLiteral("GOODSORDERINFO"),
                                                                        {{QStringLiteral("oid"), book}}));
        answer = result ? result->toMap().value("order").toMap() : QVariantMap();
        return !answer.isEmpty();
    });
    return answer;
}

// The answer "Data" of a command, asked with the session of the account signed in now.
QVariantMap askNow(const QString& command, const QVariantMap& params) {
    // Asks once, without a retry. A refused command and an answer that is no map both give an
    // empty map, so a caller that needs the difference has to check the fields it expects. Needs a
    // signed-in turn, because the call goes out with that session.
    const auto result = await(ApiService::instance().call<QVariant>(command, params));
    return result ? result->toMap() : QVariantMap();
}

// Decimal text ("150.00") as fen.
qint64 fenOfText(const QString& text) {
    // The decimals are filled up to two places before they are read: "12.6" gives 12 and "60",
    // hence 1260; "88" has no second part and gives 8800; empty text gives 0. The two parts are
    // added, so the text has to come without a minus sign; ledgerFen() cuts the sign off first.
    const QStringList parts = text.split('.');
    return parts.value(0).toLongLong() * 100 + (parts.value(1) + "00").left(2).toLongLong();
}

// What a painter earns of a fee: the platform keeps 5 % as its service fee, half a fen up.
qint64 afterServiceFee(qint64 fen) {
    // Whole-number arithmetic: 10000 fen give a fee of (50000 + 50) / 100 = 500 and leave 9500.
    // The added 50 does the rounding: at 10 fen the fee is 100 / 100 = 1, at 9 fen it is 95 / 100
    // = 0.
    return fen - (fen * 5 + 50) / 100;
}

// The spendable balance of the signed-in account's wallet, in fen.
qint64 walletFen() {
    // Goes through askNow(), so a failed question reads as 0 fen. Tests compare it with a balance
    // taken earlier, not with a fixed sum, because the account's starting balance belongs to the
    // service's data.
    return fenOfText(askNow(QStringLiteral("INCOMEWALLET"), {}).value("AmountCan").toString());
}

// The campaign order as the service keeps it, asked with the session of the account signed in now.
QVariantMap crowdOrderNow(const QString& book) {
    // Unlike orderAtService() this asks a single time; the tests put it inside waitUntil where the
    // state is still on its way.
    return askNow("DETAILCROWDSORDERS", {{"oid", book}}).value("order").toMap();
}

// The bar's button of this text on the order page, once it shows.
QWidget* orderBarButton(Turn& turn, const QString& text) {
    // The bar is found by name and the button within it by its exact text, as the same words may
    // stand elsewhere on the page. Disabled buttons do not count. Null after eight seconds means
    // that the order did not offer this action to the account.
    QWidget* found = nullptr;
    waitUntil(
        [&] {
            if (QWidget* bar = turn.shown("orderBar"))
                for (auto* b : bar->findChildren<QPushButton*>())
                    if (b->isVisible() && b->isEnabled() && b->text() == text)
                        found = b;
            return found != nullptr;
        },
        8000);
    return found;
}

// The painter's file dialog, answering one picture it drew.
struct DrawnManuscript final : ImageFileDialog {
    // Stands in for the system's file dialog, which a test cannot click through. The path has to
    // be set, and the picture saved under it, before the page asks for a file.
    QString path;
    // Gives one picture whether or not several were allowed. It is registered anew after each
    // sign-in that needs it, since the end of a turn resets the container that holds it.
    QStringList openImages(bool) override { return {path}; }
};

} // namespace

TEST(TradeTwoAccounts, AnOrderGoesFromPaymentToReviewWithBothSidesClickingThroughTheirPages) {
    // Declared before the turns and therefore destroyed after them: the order, the wallets and the
    // record of requests last through all the sign-ins of this test. The addresses are exported
    // before the first turn, because the program starts inside signIn().
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QTemporaryDir photos;
    // The order number ties the turns together. It is learned in the first one and put into the
    // routes and questions of the following ones.
    QString book;

    {
        SCOPED_TRACE("the buyer pays from the wallet");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(QStringLiteral("/chowk/goods/detail?id=%1&timeTag=1").arg(kGoods));
        // The detail alone is not enough: the buy button changes with the state of the goods, and
        // a press before it stands for the checkout would lead elsewhere or nowhere.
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
        // The checkout fills in steps. The order's figures, an enabled pay button, a chosen
        // address and the address card must all be there, or the payment would be tried on a form
        // that is half loaded.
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
        // The dialog and its "kvpay" row are awaited together, as the dialog can show before its
        // list of channels. Pressing the row is enough to pay in this dialog; there is no separate
        // pay button to press.
        ASSERT_TRUE(waitUntil(
            [&] { return (pay = buyer.shownOf<PaymentDialog>()) != nullptr && pay->row("kvpay"); }));
        Turn::clickOn(pay->row("kvpay"));
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOPAY").isEmpty(); }, 8000));
        // The number is read from the payment request the program sent, not from a page: the
        // recorded envelope holds the command under its own name, and its parameters hold
        // "BookNumber". Nothing has been paid before in this test, so the last request is this
        // order's.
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
        // Sending the payment is not the same as having paid; the service's own order has to say
        // so before the next step relies on it.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("PayState") == "SUCCESS"; }));
        const QVariantMap paid = orderAtService(service, book);
        EXPECT_FALSE(paid.value("AddrName").toString().isEmpty()) << "the order keeps its address";

        // The shipment is late: the notice's link opens the refund that pays itself back unless the
        // seller refuses.
        buyer.nav->toNamed(
            QStringLiteral("/mine/orders/refund?id=%1&type=refund&title=申请退款&isOverTime=1").arg(book));
        // The form asks for a reason, chosen in a sheet: open the row, pick a chip, confirm. Each
        // click waits for its widget, so the steps follow the sheet as it opens.
        ASSERT_TRUE(buyer.click("reasonRow"));
        QWidget* chip = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Chips are named by a common prefix followed by the reason. The loop keeps the last
            // visible one it meets; which reason it is does not matter to this test.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QWidget* w : top->findChildren<QWidget*>(QRegularExpression("^reasonChip:")))
                    if (w->isVisible())
                        chip = w;
            return chip != nullptr;
        }));
        Turn::clickOn(chip);
        ASSERT_TRUE(buyer.click("reasonConfirm"));
        // "请选择" is the text of an empty choice, so a label that merely exists proves nothing. The
        // wait ends when some other text stands there.
        ASSERT_TRUE(waitUntil([&] {
            auto* value = qobject_cast<QLabel*>(buyer.shown("reasonValue"));
            return value && !value->text().isEmpty() && value->text() != "请选择";
        })) << "the chosen reason shows";
        saveShot(buyer.app, "trade_refund_request.png");
        ASSERT_TRUE(buyer.click("refundSubmit"));
        // "treating" is the state of a request that waits for an answer; both later turns of the
        // refund start from it.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("AfState") == "treating"; }));
    }
    {
        SCOPED_TRACE("the seller refuses the automatic refund");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        // The seller reaches the order by the shipping route, the buyer by the detail route, both
        // with the same number.
        seller.nav->toNamed(QStringLiteral("/mine/orders/ship?id=%1").arg(book));
        // The first click opens the request from the order and the second answers it there. Both
        // get eight seconds, because each page loads its order before its buttons show.
        ASSERT_TRUE(seller.click("action:查看申请", 8000));
        ASSERT_TRUE(seller.click("refund:拒绝自动退款", 8000));
        saveShot(seller.app, "trade_refund_refusal.png");
        ASSERT_TRUE(seller.confirm());
        // The order itself is no proof here: the request stays with the order, and the buyer takes
        // it back in the next turn. So the command that reached the service is checked.
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOCALCELAUTOREFUNDSELLER").isEmpty(); }));
    }
    {
        SCOPED_TRACE("the buyer takes the request back");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(QStringLiteral("/mine/orders/detail?id=%1&timeTag=2").arg(book));
        ASSERT_TRUE(buyer.click("action:查看申请", 8000));
        ASSERT_TRUE(buyer.click("refund:撤回申请", 8000));
        // The check is for "no longer treating" and does not depend on which state follows a
        // request that was taken back. The seller cannot go on to ship in this walk until it
        // holds.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("AfState") != "treating"; }));
    }
    {
        SCOPED_TRACE("the seller ships");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        seller.nav->toNamed(QStringLiteral("/mine/orders/ship?id=%1").arg(book));
        // A paid order is accepted first, then shipped.
        ASSERT_TRUE(seller.click("action:交易开始", 8000));
        // The shipping button belongs to an accepted order, so the acceptance has to be in the
        // service before it is looked for.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("IsConfirm") == "1"; }));
        ASSERT_TRUE(seller.click("action:发货", 8000));
        ShipDialog* ship = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (ship = seller.shownOf<ShipDialog>()) != nullptr; }));
        // The dialog's field is reached through the dialog and not by name. Plain key clicks do
        // for a tracking number; Chinese text below has to come another way.
        QTest::keyClicks(ship->field(), "SF1234567890");
        Turn::clickOn(ship->confirmButton());
        // "wait-received" is what the buyer's next turn needs: the receipt button is offered once
        // the goods are on their way.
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
        // The receipt closes the order: "finish" is asked from the service, since the page may
        // already have moved on to the review form.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("LockState") == "finish"; }));
        // The program goes on to the review form by itself ("已确认收货，去评价吧~"); from the
        // order it is "去评价".
        if (!waitUntil([&] { return buyer.shown("reviewField") != nullptr; }, 3000)) {
            ASSERT_TRUE(buyer.click("action:去评价", 8000));
        }
        QPlainTextEdit* field = nullptr;
        // Whichever way led to the form, the field is looked up once more, as the page behind it
        // may have been built again in the meantime.
        ASSERT_TRUE(waitUntil([&] {
            field = qobject_cast<QPlainTextEdit*>(buyer.shown("reviewField"));
            return field != nullptr;
        }));
        // Four stars and a photo of what came.
        auto* stars = qobject_cast<StarRating*>(buyer.shown("reviewStars"));
        ASSERT_NE(stars, nullptr);
        QTest::mouseClick(stars, Qt::LeftButton, {},
                          QPoint(3 * (18 + 6) + 16, stars->height() / 2)); // 18 px stars, 6 apart
        // Registered after the sign-in, because the start and the end of a turn decide what the
        // container holds. The upload strip then gets its file from this dialog.
        auto* files = static_cast<DrawnManuscript*>(
            di().put<ImageFileDialog>(std::make_unique<DrawnManuscript>(), {}, true));
        files->path = photos.filePath(QStringLiteral("received.png"));
        QImage photo(480, 360, QImage::Format_RGB32);
        photo.fill(QColor(90, 160, 210));
        // The file has to exist before the strip is clicked, since the dialog answers with its
        // path at once. Size and colour carry no meaning; the picture is only made to be uploaded.
        ASSERT_TRUE(photo.save(files->path));
        auto* strip = qobject_cast<UploadStrip*>(buyer.shown("reviewPhotos"));
        ASSERT_NE(strip, nullptr);
        // The strip draws its add tile itself and gives out its rectangle, so the click goes to a
        // place within the strip and not to a child button.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->addTileRect().center());
        // One entry in the strip is there as soon as the file is picked; it is the end of the busy
        // state that says the upload is over. Sending the review earlier could leave out the
        // picture that the last turn looks for.
        ASSERT_TRUE(
            waitUntil([&] { return strip->model()->count() == 1 && !strip->model()->isBusy(); }, 8000));
        field->setFocus();
        // Chinese arrives as an input method's commit, as it does from a user's IME.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("包装很好，发货很快"));
        QCoreApplication::sendEvent(field, &typed);
        // Checked before sending, so that a commit that did not reach the field fails here and not
        // as a wrong text in the last turn.
        ASSERT_EQ(field->toPlainText(), "包装很好，发货很快");
        ASSERT_TRUE(buyer.click("reviewSubmit"));
        // The service marks the order as reviewed. This also ends the program's own work on the
        // form before the turn closes the window.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("IsReview") == "1"; }));
        saveShot(buyer.app, "trade_reviewed.png");
    }
    {
        SCOPED_TRACE("a third member finds the review on the goods");
        Turn reader("13800000031");
        ASSERT_NO_FATAL_FAILURE(reader.signIn());
        reader.nav->toNamed(QStringLiteral("/chowk/goods/detail?id=%1&timeTag=4").arg(kGoods));
        QLabel* count = nullptr;
        // A third account opens the goods, which shows that the review is public and not just
        // visible to its author. The row has several labels, so the one beginning with "评价(" is
        // picked; it appears once the count is loaded.
        ASSERT_TRUE(waitUntil(
            [&] {
                QWidget* row = reader.shown("reviewRow");
                for (QLabel* l : row ? row->findChildren<QLabel*>() : QList<QLabel*>())
                    if (l->text().startsWith("评价("))
                        count = l;
                return count != nullptr;
            },
            8000));
        // The test has its own service and sent one review to these goods, so the count is exactly
        // one.
        EXPECT_EQ(count->text(), "评价(1)");
        ASSERT_TRUE(reader.click("reviewRow"));
        GoodsReviewCard* card = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (card = reader.shownOf<GoodsReviewCard>()) != nullptr; }, 8000));
        const auto* content = card->findChild<QLabel*>("reviewContent");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->text(), "包装很好，发货很快");
        EXPECT_EQ(card->findChild<QLabel*>("reviewerName")->text(), "墨舟演示");
        // Follows from the press on the stars: they start 24 px apart, the fourth covers x = 72 to
        // 90, and the press at 3 * 24 + 16 = 88 falls near its right edge, which gives the full
        // four.
        EXPECT_DOUBLE_EQ(card->stars()->score(), 4.0);
        const QList<QWidget*> pictures = card->findChildren<QWidget*>("reviewPicture");
        ASSERT_EQ(pictures.size(), 1);
        // A picture widget exists before its file has come from the service. Its state is checked
        // so that a broken link would not pass for a shown photo.
        EXPECT_TRUE(waitUntil(
            [&] {
                auto* shown = pictures[0]->findChild<NetworkImageView*>();
                return shown && shown->state() == ImageLoadState::completed;
            },
            8000))
            << "the photo the buyer sent is shown";
        saveShot(reader.app, "trade_goods_reviews.png");
    }
}

// A commission of the demo account taken by 星野工作室 and paid by milestone: the owner chooses the
// painter on its plan and pays the fee from its wallet; then, milestone by milestone, the painter
// hands in a manuscript and the owner confirms it (paying the next milestone first where it is
// unpaid), until "成稿" finishes the order. Each confirmed milestone pays its share of the fee into
// the painter's wallet.
TEST(TradeTwoAccounts, ACommissionIsHandedInAndPaidMilestoneByMilestone) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    const QString plan = QStringLiteral("41"); // the demo account's, 星野工作室 among its applicants
    QTemporaryDir pictures;
    // Asks the service afresh on each use and answers for whichever account is signed in then, so
    // it has to be called within a turn; both sides of the order are able to ask.
    const auto state = [&] { return askNow("PLANORDERDETAIL", {{"id", plan}}); };
    // At most one milestone is marked as current; an empty map stands for none, as when the
    // question fails. Its missing id and flags then compare unequal to what the waits look for.
    const auto currentNode = [&] {
        for (const QVariant& n : state().value("Nodes").toList())
            if (n.toMap().value("IsCurrent") == "1")
                return n.toMap();
        return QVariantMap();
    };
    // A wallet can be read by its own account alone, so the painter signs in once before anything
    // happens, just to note the balance that the end is measured against.
    qint64 painterBefore = 0;
    {
        Turn painter("13800000017");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        painterBefore = walletFen();
    }
    {
        SCOPED_TRACE("the owner chooses the painter and pays");
        Turn owner("13800000000");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        const qint64 ownerBefore = walletFen();
        owner.nav->toNamed(QStringLiteral("/chowk/plan/detail?id=%1&timeTag=1").arg(plan));
        EnlistUserCard* card = nullptr;
        // A card draws its texts and regions itself, so it is recognised by what it says it shows.
        // The name picks the painter among the applicants, and the "选定" region makes sure that the
        // card already offers the choice.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (auto* c : top->findChildren<EnlistUserCard*>())
                        if (c->isVisible() && c->showsText("星野工作室") && c->regionNames().contains("选定"))
                            card = c;
                return card != nullptr;
            },
            8000));
        saveShot(owner.app, "commission_applicants.png");
        // "选定" is the card's last line, a button across its width.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 12 - 18));
        PlanCreateOrderView* checkout = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (checkout = owner.shownOf<PlanCreateOrderView>()) != nullptr; }, 8000));
        ASSERT_TRUE(owner.click("confirmButton"));
        PlanPaymentDialog* pay = nullptr;
        // Dialog and wallet row are awaited as one, since the row may be filled in after the
        // dialog has opened.
        ASSERT_TRUE(
            waitUntil([&] { return (pay = owner.shownOf<PlanPaymentDialog>()) && pay->row("kvpay"); }));
        Turn::clickOn(pay->row("kvpay"));
        saveShot(owner.app, "commission_checkout.png");
        // This dialog takes two presses, the channel first and then the pay button, unlike the
        // goods payment, where the row itself pays. Without the first press the payment could go
        // through another channel.
        Turn::clickOn(pay->payButton());
        ASSERT_TRUE(waitUntil([&] { return state().value("State") == "PENDING"; }, 8000));
        // The whole fee is paid up front and held; each milestone's share is released as it is confirmed.
        qint64 total = 0;
        // The sum is taken from the plan's own milestones, so the test holds no second copy of the
        // price. Each amount becomes fen before it is added, which keeps the total exact.
        for (const QVariant& n : state().value("Nodes").toList())
            total += fenOfText(n.toMap().value("Amount").toString());
        // The whole sum has left the owner's wallet although no milestone is finished yet; the
        // rest of the test shows when it reaches the painter.
        EXPECT_EQ(walletFen(), ownerBefore - total);
    }
    // Three rounds for the plan's three milestones. Each has two turns, and both accounts sign in
    // anew, because one process can hold just one of them at a time.
    for (int milestone = 0; milestone < 3; ++milestone) {
        SCOPED_TRACE(milestone);
        // Written in the painter's turn and read in the owner's: a different current id there
        // means that the order moved on.
        QString nodeId;
        {
            SCOPED_TRACE("the painter hands in the milestone's manuscript");
            Turn painter("13800000017");
            ASSERT_NO_FATAL_FAILURE(painter.signIn());
            auto* files = static_cast<DrawnManuscript*>(
                di().put<ImageFileDialog>(std::make_unique<DrawnManuscript>(), {}, true));
            files->path = pictures.filePath(QStringLiteral("manuscript_%1.png").arg(milestone));
            QImage drawn(480, 360, QImage::Format_RGB32);
            // The red part grows by 50 a round (60, 110, 160), so the manuscripts and their
            // screenshots can be told apart.
            drawn.fill(QColor(60 + milestone * 50, 120, 200));
            ASSERT_TRUE(drawn.save(files->path));
            // Noted before the manuscript is handed in, while the service still names this
            // milestone as the current one.
            nodeId = currentNode().value("id").toString();
            painter.nav->toNamed(QStringLiteral("/plan/order/detail?id=%1").arg(plan));
            ASSERT_TRUE(painter.click("addManuscript", 8000));
            PlanOrderDetailView* page = nullptr;
            // Picking a file puts it into the list at once, but the upload goes on after that. The
            // action button is pressed when the list holds something and is idle, so that the
            // manuscript goes along.
            ASSERT_TRUE(waitUntil(
                [&] {
                    page = painter.shownOf<PlanOrderDetailView>();
                    return page && page->logic() && page->logic()->manuscripts()->count() > 0 &&
                           !page->logic()->manuscripts()->isBusy();
                },
                8000));
            saveShot(painter.app, qPrintable(QStringLiteral("commission_handed_in_%1.png").arg(milestone)));
            ASSERT_TRUE(painter.click("actionButton"));
            // The flag belongs to the current milestone, so this says that the service holds the
            // manuscript and that the owner has something to confirm.
            ASSERT_TRUE(waitUntil([&] { return currentNode().value("IsUpload") == "1"; }, 8000));
        }
        {
            SCOPED_TRACE("the owner confirms it");
            Turn owner("13800000000");
            ASSERT_NO_FATAL_FAILURE(owner.signIn());
            owner.nav->toNamed(QStringLiteral("/plan/order/detail?id=%1").arg(plan));
            PlanOrderDetailView* page = nullptr;
            // The detail has to be loaded first, since the question below is answered from it.
            ASSERT_TRUE(waitUntil(
                [&] {
                    page = owner.shownOf<PlanOrderDetailView>();
                    return page && page->logic() && page->logic()->detail();
                },
                8000));
            // Asked before the click, because confirming reloads the order and the answer would
            // then be about the following milestone.
            const bool paysNext = page->logic()->nextNodeUnpaid();
            ASSERT_TRUE(owner.click("actionButton", 8000));
            ASSERT_TRUE(owner.confirm());
            // The payment dialog is expected just when the next milestone was unpaid. Where the
            // fee was paid up front the confirmation is the whole step, and waiting for a dialog
            // would fail.
            if (paysNext) {
                PlanPaymentDialog* pay = nullptr;
                ASSERT_TRUE(waitUntil(
                    [&] { return (pay = owner.shownOf<PlanPaymentDialog>()) && pay->row("kvpay"); }));
                Turn::clickOn(pay->row("kvpay"));
                Turn::clickOn(pay->payButton());
            }
            // Two ends are possible: a middle milestone hands over to the next, so the current id
            // changes; the last has no successor and the order becomes "FINISH". Asking for one of
            // them alone would hang in the other case.
            ASSERT_TRUE(waitUntil(
                [&] {
                    const QVariantMap now = state();
                    return now.value("State") == "FINISH" || currentNode().value("id").toString() != nodeId;
                },
                8000));
        }
    }
    {
        SCOPED_TRACE("the painter was paid for every milestone");
        Turn painter("13800000017");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        const QVariantMap finished = state();
        EXPECT_EQ(finished.value("State"), "FINISH");
        // Each milestone's fee less the platform's 5 % service fee, as the application promised.
        qint64 earned = 0;
        // The fee is rounded for each milestone and then added up, because the sum can differ:
        // three shares of 10 fen leave 9 each, 27 together, while 30 fen at once would leave 28.
        for (const QVariant& n : finished.value("Nodes").toList())
            earned += afterServiceFee(fenOfText(n.toMap().value("Amount").toString()));
        // The painter's balance has to match to the fen, so a milestone paid twice or left out
        // fails here.
        EXPECT_EQ(walletFen(), painterBefore + earned);
        painter.nav->toNamed(QStringLiteral("/mine/wallet/balance"));
        saveShot(painter.app, "commission_painter_balance.png");
    }
}

// A campaign of 星野工作室 backed by the demo account and shipped to it: the backer chooses the
// tier that is sent by courier and pays from its wallet, the campaign succeeds, the initiator
// enters the tracking number on the order, and the backer confirms receipt.
TEST(TradeTwoAccounts, ACampaignsInitiatorShipsToItsBacker) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    const auto orderNow = crowdOrderNow;
    const auto barButton = orderBarButton;
    // Filled by the backer's payment, and used afterwards by both accounts to open the same order.
    QString book;
    {
        SCOPED_TRACE("the backer pays the courier tier from the wallet");
        Turn backer("13800000000");
        ASSERT_NO_FATAL_FAILURE(backer.signIn());
        // Read before the checkout opens, so that the difference further down is this payment
        // alone.
        const qint64 before = walletFen();
        backer.nav->toNamed(QStringLiteral("/chowk/crowdfunding/detail?id=31&timeTag=1"));
        ASSERT_TRUE(backer.click("supportButton", 8000));
        CrowdCheckoutView* checkout = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (checkout = backer.shownOf<CrowdCheckoutView>()) != nullptr; }, 8000));
        // The checkout's logic is asked from the container after the sheet is there, since the
        // sheet's opening brings it along. The pointer is kept while the views are looked up anew.
        CrowdCheckoutLogic* logic = di().find<CrowdCheckoutLogic>();
        ASSERT_NE(logic, nullptr);
        // The sheet is built again as its addresses and balance arrive, so the chip is looked for
        // afresh until the tier that ships by courier is the chosen one.
        ASSERT_TRUE(waitUntil(
            [&] {
                // The checkout itself may be made anew meanwhile.
                checkout = backer.shownOf<CrowdCheckoutView>();
                // No sheet at this moment means that it is being replaced; the poll gives false
                // and tries again.
                if (!checkout)
                    return false;
                // The tier is found by its name among the sheet's chips. A chip that is not chosen
                // yet is clicked, and the poll ends with false so that the next one sees the
                // effect; a chosen one ends the wait once an address is there too, as this tier is
                // sent by courier.
                for (auto* chip : checkout->findChildren<buying::Chip*>()) {
                    if (!chip->isVisible() || chip->text() != "实体画集 + 明信片")
                        continue;
                    if (chip->look() == buying::ChipLook::chosen)
                        return !logic->addrId().isEmpty();
                    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
                    return false;
                }
                return false;
            },
            8000));
        ASSERT_TRUE(backer.click("channel_kvpay", 8000));
        // The click on the channel has to arrive in the logic before the pay button is pressed, or
        // the order could be paid another way.
        ASSERT_TRUE(waitUntil([&] { return logic->payment() == "kvpay"; }));
        saveShot(backer.app, "campaign_checkout.png");
        ASSERT_TRUE(backer.click("payButton", 8000));
        // The request gives away the order's number, as in the purchase of goods. This is the
        // first payment that this test's service has seen.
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
        // "wait-ship" is reached when the payment has been booked, so the wallet is read after it
        // and not before.
        ASSERT_TRUE(waitUntil([&] { return orderNow(book).value("ShipState") == "wait-ship"; }, 8000));
        // The tier costs ¥128.00, which is 12800 fen, and nothing is added for the shipping.
        EXPECT_EQ(walletFen(), before - 12800);
    }
    // The campaign ends having reached its goal; only then are its rewards sent.
    service.control("/_test/crowdSucceeded", {{"cid", "31"}});
    {
        SCOPED_TRACE("the initiator ships");
        Turn initiator("13800000017");
        ASSERT_NO_FATAL_FAILURE(initiator.signIn());
        // The initiator's own balance, taken after the campaign has succeeded, so that a payout at
        // that point does not disturb the comparison below.
        const qint64 before = walletFen();
        initiator.nav->toNamed(QStringLiteral("/chowk/crowdfunding/orderDetail?id=%1").arg(book));
        ASSERT_TRUE(initiator.click("enterTrackingNumber", 8000));
        // The same shipping dialog as for a goods order, here opened from the campaign order.
        ShipDialog* ship = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (ship = initiator.shownOf<ShipDialog>()) != nullptr; }));
        QTest::keyClicks(ship->field(), "SF2026121731");
        Turn::clickOn(ship->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return orderNow(book).value("ShipState") == "wait-received"; }, 8000));
        saveShot(initiator.app, "campaign_shipped.png");
        EXPECT_EQ(walletFen(), before) << "shipping moves no money";
    }
    {
        SCOPED_TRACE("the backer confirms receipt");
        Turn backer("13800000000");
        ASSERT_NO_FATAL_FAILURE(backer.signIn());
        backer.nav->toNamed(QStringLiteral("/chowk/crowdfunding/orderDetail?id=%1").arg(book));
        ASSERT_TRUE(waitUntil([&] { return backer.shown("trackingNumber") != nullptr; }, 8000))
            << "the backer sees the tracking number";
        // Looks for the button within the order's bar; null means that the backer was not offered
        // the receipt.
        QWidget* receipt = barButton(backer, QStringLiteral("我已收货"));
        ASSERT_NE(receipt, nullptr);
        Turn::clickOn(receipt);
        // The wait is short and its result is kept, not asserted: the confirmation is answered if
        // one comes within 1.5 seconds, and the receipt counts as given directly if none does.
        const bool asks = waitUntil(
            [&] { return backer.shownOf<ConfirmDialog>() || backer.shownOf<ConfirmContentDialog>(); }, 1500);
        if (asks) {
            ASSERT_TRUE(backer.confirm());
        }
        // Whichever way the click took, the order at the service has to end as received.
        ASSERT_TRUE(waitUntil([&] { return orderNow(book).value("ShipState") == "received"; }, 8000));
        saveShot(backer.app, "campaign_received.png");
    }
}

namespace {

// Every row of a paged list of the signed-in account.
QVariantList everyRowNow(const QString& command, QVariantMap params = {}) {
    // Asks for one page large enough for the test data in place of turning pages; rows past the
    // first 1000 would be missing. The parameters are taken by value, so the two added entries do
    // not reach the caller's map, and they replace a page the caller may have given.
    params.insert("page", 1);
    params.insert("page_count", 1000);
    return askNow(command, params).value("list").toList();
}

// The sum of the signed-in account's balance log, in fen: the balance it explains.
qint64 ledgerFen() {
    // Adds up the signed movements, so the result equals the balance when the log leaves nothing
    // out. Tests compare it with walletFen() after money has moved.
    qint64 sum = 0;
    for (const QVariant& row : everyRowNow("INCOMETRANSACTIONS")) {
        const QString info = row.toMap().value("info").toString();
        // The first character is the sign and is cut off before the amount is read: "+20.60" adds
        // 2060 and "-200.00" takes away 20000. Left in place, the minus would apply to the yuan
        // part alone, as fenOfText() adds the decimals.
        const qint64 fen = fenOfText(info.mid(1));
        sum += info.startsWith('-') ? -fen : fen;
    }
    return sum;
}

// Whether the signed-in account's notices tell it `title` about the plan.
bool noticedNow(const QString& pid, const QString& title) {
    // Asks the service directly, without opening a page. Group, plan and title must all fit,
    // because one plan gets several notices and one title can come for several plans.
    for (const QVariant& v : everyRowNow("SYSNOTICE"))
        if (v.toMap().value("GroupId") == "mbPlan" && v.toMap().value("ProId") == pid &&
            v.toMap().value("Name_cn") == title)
            return true;
    return false;
}

// Opens the signed-in account's 系统通知 and taps the notice that tells it `title` about the plan;
// false when the list never shows it.
bool tapPlanNotice(Navigator* nav, const QString& pid, const QString& title) {
    // Works like a user who opens the list and taps a row, so it also proves that the notice leads
    // somewhere. It answers with bool and leaves it to the caller to make a failure fatal.
    nav->toNamed(QStringLiteral("/message/list/notemine"));
    MessageListPage* page = nullptr;
    int at = -1;
    if (!waitUntil(
            [&] {
                // Cleared on each poll: the page found a moment ago may have been replaced, and
                // its old pointer must not be used again.
                page = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (auto* p : top->findChildren<MessageListPage*>())
                        if (p->isVisible() && p->controller())
                            page = p;
                // Rows are read after loading has ended, so that no half-filled list is searched.
                if (!page || page->controller()->isLoading())
                    return false;
                const auto& rows = page->controller()->pagingState().dataList;
                // The loop does not stop at the first match, so of several equal notices about the
                // plan the last in the list is tapped. The index goes from the data to the list
                // view below, which has to keep the same order.
                for (qsizetype i = 0; i < rows.size(); ++i)
                    if (ValueUtil::orEmpty(rows[i].GroupId) == "mbPlan" &&
                        ValueUtil::orEmpty(rows[i].ProId) == pid &&
                        ValueUtil::orEmpty(rows[i].Name_cn) == title)
                        at = int(i);
                return at >= 0;
            },
            8000))
        return false;
    auto* list = page->findChild<VirtualListView*>();
    if (!list)
        return false;
    // The list is settled before its row is asked for, as its rows are laid out for the part in
    // view. A row without a card, or a card without a "notice" region, ends in false and not in a
    // click at a guessed place.
    list->settle();
    auto* card = qobject_cast<MessagesCard*>(list->rowAt(at));
    const std::optional<QRect> box = card ? card->regionRect("notice") : std::nullopt;
    if (!box)
        return false;
    // The region's rectangle is in the card's own coordinates, so its centre can be clicked as it
    // is.
    QTest::mouseClick(card, Qt::LeftButton, {}, box->center());
    return true;
}

// A visible button of this text in the program's windows.
QPushButton* buttonOfText(const QString& text) {
    // The text has to match exactly and the button must be enabled. It returns null at once if
    // there is none; callers that expect a button to come put the call into waitUntil and look it
    // up again for the click.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* b : top->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text() == text)
                return b;
    return nullptr;
}

// A visible label of this text in the program's windows.
QLabel* labelOfText(const QString& text) {
    // Finds exact text, so a label that holds the words within a longer sentence does not count.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* l : top->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
    return nullptr;
}

// Types Chinese into a text field as an input method commits it.
void commitText(QWidget* field, const QString& text) {
    // Key clicks stand for single keys, while an input method hands over finished text. The commit
    // is inserted at the cursor and does not replace what is there, so the fields are empty when
    // this is used. The field must exist, since it is used without a check.
    field->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(field, &typed);
}

// A command of another account, sent while this program is signed in as the first: what the other
// program would send.
QVariantMap askAs(LocalService& service, const QString& session, const QString& command,
                  const QVariantMap& params = {}) {
    // ApiService speaks with the session of the signed-in program, so a second account needs its
    // own connection. The envelope has the same shape as the program's: the session, and the
    // command with its parameters under its name.
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(service.baseUrl() + "/gateway"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = nam.post(
        req, json::write(QVariantMap{
                 {"SessionId", session}, {"Version", 2}, {"Command", QVariantMap{{command, params}}}}));
    // Waiting runs the event loop, and the signed-in program goes on meanwhile, so a push caused
    // by this command can already reach it.
    waitUntil([&] { return reply->isFinished(); }, 8000);
    // An answer that is no JSON, or an empty one, becomes an empty map; a caller that reads
    // "Result" from it gets 0 and fails its comparison.
    const QVariantMap answer = json::parse(reply->readAll()).value_or(QVariant()).toMap();
    reply->deleteLater();
    return answer;
}

// The counts the message page's four shortcuts show, in their order; "" for one without a badge.
QStringList shortcutBadges(const MessageIndexPage* page) {
    // A hidden shortcut is left out altogether, while a visible one without a badge adds an empty
    // text. So the size of the list counts the shortcuts and an index names the same shortcut
    // whether or not it has news.
    QStringList out;
    for (QWidget* entry : page->shortcutBar()->findChildren<QWidget*>("messageShortcut")) {
        if (!entry->isVisible())
            continue;
        const auto* badge = entry->findChild<QLabel*>("shortcutBadge");
        out << (badge && badge->isVisible() ? badge->text() : QString());
    }
    return out;
}

// Opens a notification list of the signed-in account and taps, in the region named, the first row
// `wanted` picks; false when the list never shows one.
bool tapNoticeRow(Navigator* nav, const QString& route,
                  const std::function<bool(const MessageReceivedUpModel&)>& wanted, const QString& region) {
    // The general form of tapPlanNotice(): the caller names the list, the test for a row and the
    // region to press, because a card can lead to different pages from different regions.
    nav->toNamed(route);
    MessageListPage* page = nullptr;
    int at = -1;
    if (!waitUntil(
            [&] {
                // The page is looked up anew on each poll, for it can be replaced while the route
                // opens.
                page = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (auto* p : top->findChildren<MessageListPage*>())
                        if (p->isVisible() && p->controller())
                            page = p;
                if (!page || page->controller()->isLoading())
                    return false;
                const auto& rows = page->controller()->pagingState().dataList;
                // Stops at the first row that fits, so with equal notices it takes the uppermost
                // one in the list. `wanted` gets the row's data and runs on loaded rows only.
                for (qsizetype i = 0; i < rows.size() && at < 0; ++i)
                    if (wanted(rows[i]))
                        at = int(i);
                return at >= 0;
            },
            8000))
        return false;
    auto* list = page->findChild<VirtualListView*>();
    if (!list)
        return false;
    // As above, the row's card is asked for after the list has settled, and a missing card or
    // region gives false.
    list->settle();
    auto* card = qobject_cast<MessagesCard*>(list->rowAt(at));
    const std::optional<QRect> box = card ? card->regionRect(region) : std::nullopt;
    if (!box)
        return false;
    QTest::mouseClick(card, Qt::LeftButton, {}, box->center());
    return true;
}

} // namespace

// A commission of 星野工作室 taken by the demo account from its application to both reviews: the
// publisher's plan gets the demo account's offer, the publisher chooses it and pays the whole fee
// from its wallet, the painter hands in the draft and is paid its share once "确认草稿" accepts it,
// the painter asks to end the plan and the publisher refuses, the painter hands in the finished
// work, the publisher asks to end it and the painter refuses, the publisher accepts the work, and
// each side reviews the other. Each side sees every step of the other in its notices, each notice
// opens the order, a refused end shows in the asker's 企划流程, and both wallets and balance logs
// agree at every turn.
TEST(TradeTwoAccounts, ACommissionGoesFromApplicationToBothReviews) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QTemporaryDir pictures;
    // The plan's id is empty until the first turn has published it. The helpers below hold it by
    // reference, so they see the value as soon as it is set.
    QString pid;
    // Both balances from before the fee moves. The later checks count from these two numbers, not
    // from the turn before, so an error in an early step still shows at the end.
    qint64 ownerBefore = 0, painterBefore = 0;
    // The order as the account signed in now is allowed to see it; the helpers share this one
    // question, and a failed one gives an empty map.
    const auto order = [&] { return askNow("PLANORDERDETAIL", {{"id", pid}}); };
    const auto currentNode = [&] {
        for (const QVariant& n : order().value("Nodes").toList())
            if (n.toMap().value("IsCurrent") == "1")
                return n.toMap();
        return QVariantMap();
    };
    // The painter hands in the current milestone through its order page.
    const auto handIn = [&](Turn& painter, int milestone) {
        auto* files = static_cast<DrawnManuscript*>(
            di().put<ImageFileDialog>(std::make_unique<DrawnManuscript>(), {}, true));
        files->path = pictures.filePath(QStringLiteral("work_%1.png").arg(milestone));
        QImage drawn(480, 360, QImage::Format_RGB32);
        // Green is 80 for the draft and 140 for the finished work, which keeps the two apart in
        // the screenshots.
        drawn.fill(QColor(200, 80 + milestone * 60, 120));
        ASSERT_TRUE(drawn.save(files->path));
        painter.nav->toNamed(QStringLiteral("/plan/order/detail?id=%1").arg(pid));
        ASSERT_TRUE(painter.click("addManuscript", 8000));
        PlanOrderDetailView* page = nullptr;
        // The button comes after the upload: an entry in the list that is still busy has no stored
        // file to hand in.
        ASSERT_TRUE(waitUntil(
            [&] {
                page = painter.shownOf<PlanOrderDetailView>();
                return page && page->logic() && page->logic()->manuscripts()->count() > 0 &&
                       !page->logic()->manuscripts()->isBusy();
            },
            8000));
        ASSERT_TRUE(painter.click("actionButton"));
        ASSERT_TRUE(waitUntil([&] { return currentNode().value("IsUpload") == "1"; }, 8000));
    };
    // The publisher accepts the current milestone through its order page.
    const auto accept = [&](Turn& owner) {
        // Kept from before the confirmation, to recognise the step to the next milestone
        // afterwards.
        const QString node = currentNode().value("id").toString();
        owner.nav->toNamed(QStringLiteral("/plan/order/detail?id=%1").arg(pid));
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* page = owner.shownOf<PlanOrderDetailView>();
                return page && page->logic() && page->logic()->detail();
            },
            8000));
        ASSERT_TRUE(owner.click("actionButton", 8000));
        // No payment follows here, unlike in the milestone test, because this publisher has paid
        // the whole fee beforehand.
        ASSERT_TRUE(owner.confirm());
        // The draft leads to another current milestone and the finished work to "FINISH"; one
        // helper serves both.
        ASSERT_TRUE(waitUntil(
            [&] {
                return order().value("State") == "FINISH" || currentNode().value("id").toString() != node;
            },
            8000));
    };
    // Reviews the other side from the finished order's "去评价".
    const auto review = [&](Turn& turn, const QString& text, const char* flag) {
        turn.nav->toNamed(QStringLiteral("/plan/order/detail?id=%1").arg(pid));
        ASSERT_TRUE(waitUntil([&] { return buttonOfText("去评价") != nullptr; }, 8000));
        // Looked up a second time for the click, because the page may have replaced the button
        // after the wait saw it.
        Turn::clickOn(buttonOfText("去评价"));
        StarRating* stars = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (stars = qobject_cast<StarRating*>(turn.shown("reviewStars"))); }, 8000));
        // A press 4 px from the right end falls on the last star and gives the highest score.
        QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(stars->width() - 4, stars->height() / 2));
        commitText(turn.shown("reviewText"), text);
        ASSERT_TRUE(turn.click("reviewSubmit"));
        // The order keeps one flag for each side, and the caller names the one it expects:
        // "IsReview" for the publisher and "IsEnlistReview" for the painter. A review booked to
        // the wrong side would not pass.
        ASSERT_TRUE(waitUntil([&] { return order().value(flag) == "1"; }, 8000));
        EXPECT_TRUE(waitUntil([&] { return buttonOfText("查看评价") != nullptr; }, 8000))
            << "the order shows the review given";
    };

    // Taps the account's notice of this title about the order; it opens the order page itself.
    const auto opensOrder = [&](Turn& turn, const QString& title) {
        // The service is asked first and the page second, so a failure tells whether the notice
        // was missing or merely did not show.
        EXPECT_TRUE(noticedNow(pid, title));
        ASSERT_TRUE(tapPlanNotice(turn.nav, pid, title)) << title.toStdString();
        // The id is compared as well, since an order page of another plan would also be of this
        // type.
        EXPECT_TRUE(waitUntil(
            [&] {
                auto* page = turn.shownOf<PlanOrderDetailView>();
                return page && page->logic() && page->logic()->id() == pid && page->logic()->detail();
            },
            8000))
            << title.toStdString() << " opens the plan order";
        // Plan and plan order have separate pages for the same id; the notice must not end on the
        // first of them.
        EXPECT_EQ(turn.shownOf<PlanDetailView>(), nullptr) << title.toStdString() << " opens not the plan";
    };
    // Asks to end the plan from the order page's "更多" → "终止企划".
    const auto askToEnd = [&](Turn& turn, const QString& why, const QString& remark) {
        // The number of requests so far. The plan sees two of them, from 0 to 1 by the painter and
        // from 1 to 2 by the publisher, so waiting for a list that is not empty would pass at once
        // the second time.
        const qsizetype before = order().value("EndsApply").toList().size();
        turn.nav->toNamed(QStringLiteral("/plan/order/detail?id=%1").arg(pid));
        ASSERT_TRUE(turn.click("barMore", 8000));
        cards::ActionSheet* sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = turn.shownOf<cards::ActionSheet>()) != nullptr; }));
        // The row is found by its title because the sheet's entries may differ with the side and
        // state of the order. A missing entry gives -1, which the next line refuses before a
        // position is worked out from it.
        const int end = int(sheet->titles().indexOf("终止企划"));
        ASSERT_GE(end, 0);
        Turn::clickOn(sheet); // stands still first
        // The sheet draws its rows itself, so the press is computed: the row's index times the row
        // height, plus 24 px to get inside the row. Index 0 gives y = 24.
        QTest::mouseClick(sheet, Qt::LeftButton, {},
                          QPoint(sheet->width() / 2, end * cards::ActionSheet::rowHeight + 24));
        ASSERT_TRUE(waitUntil([&] { return turn.shownOf<PlanEndApplyView>() != nullptr; }, 8000));
        QPushButton* reason = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // The reasons share one widget name and differ in their text, so name and text are
            // both compared. The caller passes the reason that fits its side.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* b : top->findChildren<QPushButton*>("reasonChip"))
                    if (b->isVisible() && b->text() == why)
                        reason = b;
            return reason != nullptr;
        }));
        Turn::clickOn(reason);
        commitText(turn.shown("remarkField"), remark);
        saveShot(turn.app, "commission_end_application.png");
        ASSERT_TRUE(turn.click("submitButton"));
        // The new request in the service's list is the proof that the form was sent, and it is
        // what the other side answers next.
        ASSERT_TRUE(
            waitUntil([&] { return order().value("EndsApply").toList().size() == before + 1; }, 8000));
    };
    // Refuses the pending end request from the order page's request card.
    const auto refuseEnd = [&](Turn& turn) {
        // Starts from the order page that opensOrder() has just brought up; it does not go there
        // by itself.
        ASSERT_TRUE(turn.click("applyCardOpen", 8000));
        ASSERT_TRUE(waitUntil([&] { return buttonOfText("拒绝") != nullptr; }, 8000));
        saveShot(turn.app, "commission_end_answer.png");
        Turn::clickOn(buttonOfText("拒绝"));
        // The newest request is last in the list. It is there for certain, as the other side's
        // turn ended only after the list had grown.
        ASSERT_TRUE(waitUntil(
            [&] { return order().value("EndsApply").toList().last().toMap().value("State") == "reject"; },
            8000));
        // A refused end changes nothing about the work: the plan is still running and the next
        // milestone can be handed in.
        EXPECT_EQ(order().value("State"), "PENDING");
    };
    // The asker of a refused end: the notice opens the order, whose 企划流程 tells of the refusal.
    const auto seesRefusal = [&](Turn& turn, const QString& line, const char* shot) {
        // The title of the notice is the same for both sides, so the line that follows has to name
        // who refused.
        ASSERT_NO_FATAL_FAILURE(opensOrder(turn, "终止申请被拒绝"));
        ASSERT_TRUE(turn.click("processTab", 8000));
        // The text is matched as a whole, including which side refused, so it differs between the
        // two calls.
        EXPECT_TRUE(waitUntil([&] { return labelOfText(line) != nullptr; }, 8000))
            << "the order's progress shows " << line.toStdString();
        saveShot(turn.app, shot);
    };

    {
        SCOPED_TRACE("the publisher's plan is out");
        Turn owner("13800000017");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        ownerBefore = walletFen();
        // The plan is sent as a command, because this test is about what follows the publication.
        // An empty id asks for a new plan. The two percentages run up to 100: the draft stands for
        // the first half and the finished work for the rest, as the payouts of ¥100 each show
        // further down.
        askNow("SAVEPLAN", {{"id", ""},
                            {"GroupId", "Normal"},
                            {"Title", "星野的头像约稿"},
                            {"Description", "需要一张头像，风格清新。"},
                            {"Cate", "头像"},
                            {"AmountMin", "100"},
                            {"AmountMax", "300"},
                            {"Usage", "Personal"},
                            {"IsOpen", "1"},
                            {"PreEndTime", "2027-3-1"},
                            {"Images", QVariantList{QVariantMap{{"Proid", ""}, {"Path", "upload/ref.png"}}}},
                            {"Nodes", QVariantList{QVariantMap{{"Name", "草稿"}, {"Pre", "50"}},
                                                   QVariantMap{{"Name", "成稿"}, {"Pre", "100"}}}},
                            {"ocids", ""}});
        // The answer to the save is not used; the id is found by the title among the publisher's
        // own open plans, and an empty id ends the test here.
        for (const QVariant& v : everyRowNow("MINEPLANS", {{"state", "APPLING"}}))
            if (v.toMap().value("Title") == "星野的头像约稿")
                pid = v.toMap().value("id").toString();
        ASSERT_FALSE(pid.isEmpty());
    }
    {
        SCOPED_TRACE("the demo account applies");
        Turn painter("13800000000");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        painterBefore = walletFen();
        painter.nav->toNamed(QStringLiteral("/chowk/plan/detail?id=%1&timeTag=1").arg(pid));
        ASSERT_TRUE(waitUntil([&] { return buttonOfText("我要应征") != nullptr; }, 8000));
        Turn::clickOn(buttonOfText("我要应征"));
        ASSERT_TRUE(painter.click("期望稿酬", 8000));
        // One key for each digit: 2, 0, 0 gives ¥200, within the plan's 100 to 300, and this is
        // the 20000 fen that the publisher pays later.
        for (const char* key : {"key_2", "key_0", "key_0", "keypadConfirm"})
            ASSERT_TRUE(painter.click(key)) << key;
        ASSERT_TRUE(painter.click("完成稿件所需时间", 8000));
        // The same keypad serves the number of days, so it has to be confirmed and closed for the
        // fee first.
        for (const char* key : {"key_7", "keypadConfirm"})
            ASSERT_TRUE(painter.click(key)) << key;
        saveShot(painter.app, "commission_application.png");
        ASSERT_TRUE(painter.click("confirmButton"));
        // The application is complete when the service lists the account as applying; the page's
        // own change could come before that.
        ASSERT_TRUE(waitUntil(
            [&] {
                return askNow("PLANDETAIL", {{"id", pid}}).value("ApplyState") == "APPLING";
            },
            8000));
        EXPECT_EQ(askNow("PLANDETAIL", {{"id", pid}}).value("HasApplyEnlist"), "1");
    }
    {
        SCOPED_TRACE("the publisher chooses the demo account and pays");
        Turn owner("13800000017");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        owner.nav->toNamed(QStringLiteral("/chowk/plan/detail?id=%1&timeTag=2").arg(pid));
        EnlistUserCard* card = nullptr;
        // The publisher now looks for the demo account's name; the list of applicants loads after
        // the page is there.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (auto* c : top->findChildren<EnlistUserCard*>())
                        if (c->isVisible() && c->showsText("墨舟演示") && c->regionNames().contains("选定"))
                            card = c;
                return card != nullptr;
            },
            8000));
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 12 - 18));
        ASSERT_TRUE(waitUntil([&] { return owner.shownOf<PlanCreateOrderView>() != nullptr; }, 8000));
        ASSERT_TRUE(owner.click("confirmButton"));
        PlanPaymentDialog* pay = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (pay = owner.shownOf<PlanPaymentDialog>()) && pay->row("kvpay"); }));
        Turn::clickOn(pay->row("kvpay"));
        Turn::clickOn(pay->payButton());
        ASSERT_TRUE(waitUntil([&] { return order().value("State") == "PENDING"; }, 8000));
        // ¥200.00 leave the publisher's wallet in one payment when the painter is chosen, before
        // any work exists.
        EXPECT_EQ(walletFen(), ownerBefore - 20000);
        // Compared in the turns where money has moved: the log has to explain the balance, so a
        // payment that changed the wallet without an entry would show.
        EXPECT_EQ(ledgerFen(), walletFen());
    }
    {
        SCOPED_TRACE("the painter is told and hands in the draft");
        Turn painter("13800000000");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        ASSERT_NO_FATAL_FAILURE(opensOrder(painter, "企划已选定"));
        saveShot(painter.app, "commission_chosen_notice.png");
        bool inProgress = false;
        // First the service's answer, then the page below. The field is "Pid" here, the plan's id
        // within an application, not the id of the application itself.
        for (const QVariant& v : everyRowNow("MINEENLIST", {{"state", "PENDING"}}))
            inProgress = inProgress || v.toMap().value("Pid") == pid;
        EXPECT_TRUE(inProgress) << "我应征的 → 进行中 holds the new commission";
        painter.nav->toNamed(QStringLiteral("/chowk/plan/myPlan"));
        ASSERT_TRUE(waitUntil([&] { return buttonOfText("我应征的") != nullptr; }, 8000));
        Turn::clickOn(buttonOfText("我应征的"));
        ASSERT_TRUE(painter.click("PENDING", 8000));
        // The list's logic may not be there yet, and while it loads it may still hold the rows of
        // the tab before. Both cases count as "not yet".
        EXPECT_TRUE(waitUntil(
            [&] {
                auto* applied = di().find<MyPlanAppliedLogic>();
                if (!applied || applied->isLoading())
                    return false;
                for (const InviteMeModel& m : applied->pagingState().dataList)
                    if (m.Pid == pid)
                        return true;
                return false;
            },
            8000))
            << "the page of 我应征的 → 进行中 shows it";
        saveShot(painter.app, "commission_applied_in_progress.png");
        // The publisher has paid and the painter has received nothing: the fee stands between the
        // two until a milestone is accepted.
        EXPECT_EQ(walletFen(), painterBefore) << "the fee is held until a milestone is accepted";
        ASSERT_NO_FATAL_FAILURE(handIn(painter, 0));
        saveShot(painter.app, "commission_draft_handed_in.png");
    }
    {
        SCOPED_TRACE("the publisher accepts the draft");
        Turn owner("13800000017");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        ASSERT_NO_FATAL_FAILURE(opensOrder(owner, "画师已交稿"));
        ASSERT_NO_FATAL_FAILURE(accept(owner));
        // Accepting the draft has moved the order on to its second and last milestone.
        EXPECT_EQ(currentNode().value("Name"), "成稿");
    }
    {
        SCOPED_TRACE("the painter is paid for the draft and asks to end the plan");
        Turn painter("13800000000");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        EXPECT_TRUE(noticedNow(pid, "稿件已确认"));
        // Half of ¥200.00 is 10000 fen; the service fee takes 500, so 9500 have arrived.
        EXPECT_EQ(walletFen(), painterBefore + afterServiceFee(10000))
            << "the draft's half of the fee, less 5 %";
        EXPECT_EQ(ledgerFen(), walletFen());
        // Asked while the second milestone is open, so the refusal in the next turn can be
        // followed by more work.
        ASSERT_NO_FATAL_FAILURE(askToEnd(painter, "画师原因", QStringLiteral("档期冲突，想和你商量")));
    }
    {
        SCOPED_TRACE("the publisher refuses the end");
        Turn owner("13800000017");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        ASSERT_NO_FATAL_FAILURE(opensOrder(owner, "终止申请"));
        // Acts on the page that the notice of the line before has opened.
        ASSERT_NO_FATAL_FAILURE(refuseEnd(owner));
    }
    {
        SCOPED_TRACE("the painter is told of the refusal and hands in the finished work");
        Turn painter("13800000000");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        // The painter asked, so the line names the buyer as the one who refused; in the
        // publisher's turn later it is the other way round.
        ASSERT_NO_FATAL_FAILURE(seesRefusal(painter, QStringLiteral("买家拒绝了终止企划申请"),
                                            "commission_end_refused_by_owner.png"));
        // Handing in works again after the refusal, which shows that the request left no block on
        // the order.
        ASSERT_NO_FATAL_FAILURE(handIn(painter, 1));
    }
    {
        SCOPED_TRACE("the publisher is told the work came and asks to end the plan");
        Turn owner("13800000017");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        ASSERT_NO_FATAL_FAILURE(opensOrder(owner, "画师已交稿"));
        // Now the other side asks, with the finished work already handed in but not accepted, so
        // no payment has followed it yet.
        ASSERT_NO_FATAL_FAILURE(askToEnd(owner, "买家原因", QStringLiteral("想再考虑一下")));
    }
    {
        SCOPED_TRACE("the painter refuses the end");
        Turn painter("13800000000");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        ASSERT_NO_FATAL_FAILURE(opensOrder(painter, "终止申请"));
        ASSERT_NO_FATAL_FAILURE(refuseEnd(painter));
    }
    {
        SCOPED_TRACE("the publisher is told of the refusal, accepts the work and reviews the painter");
        Turn owner("13800000017");
        ASSERT_NO_FATAL_FAILURE(owner.signIn());
        ASSERT_NO_FATAL_FAILURE(seesRefusal(owner, QStringLiteral("画师拒绝了终止企划申请"),
                                            "commission_end_refused_by_painter.png"));
        // The refusal opened the order page already, but accept() goes there again by its route,
        // so it does not depend on what was on the screen.
        ASSERT_NO_FATAL_FAILURE(accept(owner));
        EXPECT_EQ(order().value("State"), "FINISH");
        ASSERT_NO_FATAL_FAILURE(review(owner, QStringLiteral("画得很好，沟通顺畅"), "IsReview"));
        // Still the single payment from the beginning: neither the accepted milestones nor the two
        // requests have cost the publisher more.
        EXPECT_EQ(walletFen(), ownerBefore - 20000);
        EXPECT_EQ(ledgerFen(), walletFen());
    }
    {
        SCOPED_TRACE("the painter was paid the whole fee and reviews the publisher");
        Turn painter("13800000000");
        ASSERT_NO_FATAL_FAILURE(painter.signIn());
        // Two shares of 9500 make 19000 fen, the same as 20000 less a fee of 1000, because neither
        // share needs rounding.
        EXPECT_EQ(walletFen(), painterBefore + afterServiceFee(20000)) << "实际收入 ¥190.00 (服务费 5%)";
        EXPECT_EQ(ledgerFen(), walletFen());
        ASSERT_NO_FATAL_FAILURE(review(painter, QStringLiteral("需求清楚，付款爽快"), "IsEnlistReview"));
        saveShot(painter.app, "commission_reviewed.png");
    }
}

// A refund of an accepted order before it is shipped, asked for through the refund form and
// agreed by the seller through its page: the form offers the goods and the shipping the buyer
// paid, the buyer is credited what the form promised as "实际到账", the seller keeps nothing, and
// the buyer's balance log names the refund in its own words.
TEST(TradeTwoAccounts, ARefundBeforeShippingCreditsWhatTheRefundFormPromised) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QString book;
    // `promised` is read from the form in one turn and compared with the wallet in a later one;
    // that is the point of this test.
    qint64 buyerBefore = 0, sellerBefore = 0, promised = 0;
    {
        SCOPED_TRACE("the buyer pays from the wallet");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        // The buyer's addresses are asked for to get a valid id for the order, whose first entry
        // is used below.
        const auto addresses = await(ApiService::instance().call<QVariant>("SHIPPINGADDRESS", {}));
        ASSERT_TRUE(addresses.has_value());
        // 原创角色吧唧: ¥12.60 with the buyer bearing the fee, and ¥8.00 shipping.
        const QVariantMap made =
            askNow("CREATECHOWKORDER", {{"gid", "5201"},
                                        {"skuId", "9002"},
                                        {"quantity", "1"},
                                        {"addrId", addresses->toList().value(0).toMap().value("AId")},
                                        {"payment", "kvpay"},
                                        {"remark", ""}});
        book = made.value("BookNumber").toString();
        ASSERT_FALSE(book.isEmpty());
        // The total is 12.60 + 8.00. It is checked at once, because the amounts on the refund form
        // are all measured against it.
        EXPECT_EQ(made.value("TotalPay"), "20.60");
        askNow("DOPAY", {{"BookNumber", book}});
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("PayState") == "SUCCESS"; }));
        // Taken after the payment, so a full refund has to raise it by exactly what was paid.
        buyerBefore = walletFen();
    }
    {
        SCOPED_TRACE("the seller accepts the order");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        // Also from before the refund: the sale has not paid the seller anything yet, and the end
        // must leave this number as it is.
        sellerBefore = walletFen();
        seller.nav->toNamed(QStringLiteral("/mine/orders/ship?id=%1").arg(book));
        ASSERT_TRUE(seller.click("action:交易开始", 8000));
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("IsConfirm") == "1"; }));
    }
    {
        SCOPED_TRACE("the buyer asks for the most the form offers");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(
            QStringLiteral("/mine/orders/refund?id=%1&type=refund&title=申请退款&isOverTime=0").arg(book));
        QLabel* credited = nullptr;
        // The label is there before its amount, so text is waited for as well; the form's other
        // figures are read after that.
        ASSERT_TRUE(waitUntil(
            [&] {
                credited = qobject_cast<QLabel*>(buyer.shown("credited"));
                return credited && !credited->text().isEmpty();
            },
            8000));
        auto* most = qobject_cast<QLabel*>(buyer.shown("refundMax"));
        ASSERT_NE(most, nullptr);
        // Of the 12.60 for the goods, 0.60 is the fee, so 12.00 + 8.00 = 20.00 can be asked for.
        // The credited amount further down puts the 0.60 back on top and comes to 20.60.
        EXPECT_EQ(most->text(), "本次最多可退¥20.00") << "the goods without the fee, and the shipping";
        // The field starts with the highest amount, and the test sends it unchanged.
        EXPECT_EQ(qobject_cast<QLineEdit*>(buyer.shown("amountField"))->text(), "20.00");
        ASSERT_TRUE(credited->text().startsWith("实际到账¥")) << credited->text().toStdString();
        // The prefix is cut off by its own length, and its presence was asserted before, so the
        // rest is plain decimal text: "20.60" becomes 2060.
        promised = fenOfText(credited->text().mid(QStringLiteral("实际到账¥").size()));
        EXPECT_EQ(promised, 2060) << "everything the buyer paid";
        ASSERT_TRUE(buyer.click("reasonRow"));
        QWidget* chip = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Takes whichever visible reason comes last; the choice has no part in the amounts
            // checked here.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QWidget* w : top->findChildren<QWidget*>(QRegularExpression("^reasonChip:")))
                    if (w->isVisible())
                        chip = w;
            return chip != nullptr;
        }));
        Turn::clickOn(chip);
        ASSERT_TRUE(buyer.click("reasonConfirm"));
        saveShot(buyer.app, "trade_refund_before_shipping.png");
        ASSERT_TRUE(buyer.click("refundSubmit"));
        // The request is in the service before the buyer's program ends, ready for the seller's
        // turn.
        ASSERT_TRUE(waitUntil([&] { return orderAtService(service, book).value("AfState") == "treating"; }));
    }
    {
        SCOPED_TRACE("the seller agrees");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        seller.nav->toNamed(QStringLiteral("/mine/orders/ship?id=%1").arg(book));
        ASSERT_TRUE(seller.click("action:查看申请", 8000));
        ASSERT_TRUE(seller.click("refund:同意申请", 8000));
        ASSERT_TRUE(seller.confirm());
        // Any state but "treating" ends the wait; that the answer was the right one is shown by
        // the wallets on both sides.
        ASSERT_TRUE(
            waitUntil([&] { return orderAtService(service, book).value("AfState") != "treating"; }, 8000));
        // The order had been paid and accepted but not finished, so nothing of it had reached the
        // seller that would have to be taken back.
        EXPECT_EQ(walletFen(), sellerBefore) << "nothing of a refunded order is the seller's";
        EXPECT_EQ(ledgerFen(), walletFen());
    }
    {
        SCOPED_TRACE("the buyer is credited what the form promised");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        // The form's figure against the wallet: not just some refund, but the one that the buyer
        // was shown before sending it.
        EXPECT_EQ(walletFen(), buyerBefore + promised);
        EXPECT_EQ(ledgerFen(), walletFen());
        buyer.nav->toNamed(QStringLiteral("/mine/wallet/balance"));
        QWidget* row = nullptr;
        // The page is searched for a row by its amount, since the log has other entries of this
        // account as well. The wait itself is not fatal; the assertion on the row after it is,
        // because the row is used from there on.
        EXPECT_TRUE(waitUntil(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (QWidget* r : top->findChildren<QWidget*>("balanceRow")) {
                        auto* info = r->findChild<QLabel*>("balanceInfo");
                        if (r->isVisible() && info && info->text() == "+20.60")
                            row = r;
                    }
                return row != nullptr;
            },
            8000));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->findChild<QLabel*>("balanceGroup")->text().toStdString(), "商品");
        EXPECT_EQ(row->findChild<QLabel*>("balanceName")->text().toStdString(),
                  "退款到余额：原创角色吧唧 · 星河旅人");
        saveShot(buyer.app, "trade_refund_balance_log.png");
    }
}

// What one account publishes the other can use by clicks: 星野工作室 publishes a vote and a goods
// item; the goods stay under review while their seller first looks at its tabs; then the demo
// account votes on the post's detail and buys the goods from their detail page, paying from its
// wallet, and the seller finds the paid order among its sales.
TEST(TradeTwoAccounts, TheOtherAccountVotesOnANewPostAndBuysNewlyPublishedGoods) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    // Both ids are found by the seller and put into the buyer's routes.
    QString post, gid;
    {
        SCOPED_TRACE("星野工作室 publishes a vote and goods");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        const QVariantList options{QVariantMap{{"PollTitle", "雾港蓝"}},
                                   QVariantMap{{"PollTitle", "晚霞橙"}}};
        // The post goes out as a command with the fields of the composer; the two poll titles make
        // it a vote. The call's own result is asserted, so a refused post is told apart from one
        // that is merely not found.
        ASSERT_TRUE(await(ApiService::instance().call<QVariant>(QStringLiteral("SAVEDYNAMIC"),
                                                                {{"isVideo", "0"},
                                                                 {"content", "新周边选哪个配色？"},
                                                                 {"image", QVariantList{}},
                                                                 {"oImage", QVariantList{}},
                                                                 {"viewType", "1"},
                                                                 {"Title", "配色投票"},
                                                                 {"gid", ""},
                                                                 {"ocids", ""},
                                                                 {"pollTitles", options},
                                                                 {"pollType", "1"},
                                                                 {"endDayTime", "15"},
                                                                 {"isRaffle", "0"},
                                                                 {"talks", QVariantList{}},
                                                                 {"aites", QVariantList{}},
                                                                 {"openDown", "1"},
                                                                 {"pubtime", ""}})));
        // The id is looked up by the post's text in the account's own list, which also shows that
        // the list holds the new post.
        for (const QVariant& v :
             askNow("GETCOMMUNITYSA", {{"page", 1}, {"page_count", 50}}).value("list").toList())
            if (v.toMap().value("BriefDescription_cn") == "新周边选哪个配色？")
                post = v.toMap().value("ProId").toString();
        ASSERT_FALSE(post.isEmpty());
        // ¥10.00 and ¥8.00 shipping are the two figures that the buyer's payment is checked
        // against. The item has 30 in stock, so the purchase of one cannot run out.
        ASSERT_TRUE(await(ApiService::instance().call<QVariant>(
            QStringLiteral("SAVECHOWK"), {{"State", "1"},
                                          {"Title", "雾港夜行 · 新版亚克力"},
                                          {"Description", "新品"},
                                          {"Catetype", "0"},
                                          {"PreSale", "0"},
                                          {"ShipType", "0"},
                                          {"ShipPrice", "8.00"},
                                          {"StockNum", "30"},
                                          {"FeeType", "0"},
                                          {"UPrice", 10.0},
                                          {"IsMAd", "0"},
                                          {"Pubmod", "now"},
                                          {"Banner", "shelves/goods_5401.jpg"},
                                          {"PicPath0", QVariantList{"shelves/goods_5401.jpg"}},
                                          {"CateTag", "立牌"}})));
        // State "1" is the tab in which the seller sees its goods under review. The id is read
        // from that tab, before the item is on sale for others.
        for (const QVariant& v :
             askNow("MBSHOPPRODUCTSLIST", {{"state", "1"}, {"page", 1}, {"page_count", 50}})
                 .value("list")
                 .toList())
            if (v.toMap().value("Title") == "雾港夜行 · 新版亚克力")
                gid = v.toMap().value("id").toString();
        ASSERT_FALSE(gid.isEmpty()) << "its seller sees it under review";
    }
    {
        SCOPED_TRACE("the demo account votes and buys");
        Turn buyer("13800000000");
        ASSERT_NO_FATAL_FAILURE(buyer.signIn());
        buyer.nav->toNamed(QStringLiteral("/dynamic/detail?id=%1&timeTag=7").arg(post));
        // Held as a plain pointer, so it is looked up again after the first click below.
        VotingOptions* vote = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (vote = buyer.shownOf<VotingOptions>()) != nullptr; }, 8000));
        EXPECT_FALSE(vote->deadlineText().startsWith(" ")) << "the deadline has a date";
        Turn::clickOn(vote);
        // The wait inside clickOn() and the click itself run events, and the post may rebuild its
        // vote; the positions that follow are used on the widget that shows now.
        vote = buyer.shownOf<VotingOptions>();
        ASSERT_NE(vote, nullptr);
        // The first option's row, then the button under the two rows.
        QTest::mouseClick(vote, Qt::LeftButton, {}, QPoint(vote->width() / 2, 12 + 24 + 8 + 14));
        // The button becomes active by the choice of an option, so this also proves that the press
        // before it hit the row.
        ASSERT_TRUE(waitUntil([&] { return vote && vote->buttonActive(); })) << "投票 is pressable";
        // The vertical places are added up from the widget's own drawing: the first option at 12 +
        // 24 + 8 + 14 = 58, and the button below the two rows of 34 px at 12 + 24 + 8 + 68 + 30 +
        // 14 = 156. A third option would move the button down by another 34.
        QTest::mouseClick(vote, Qt::LeftButton, {},
                          QPoint(vote->width() / 2, 12 + 24 + 8 + 2 * 34 + 30 + 14));
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("VOTEDYNAMIC").isEmpty(); }, 8000));
        // The request alone does not say that the vote counted; the post as this account sees it
        // now does.
        ASSERT_TRUE(waitUntil([&] {
            return askNow("GETCOMMUNITYINFO", {{"ProId", post}}).value("IsMineVote") == "1";
        }));
        saveShot(buyer.app, "trade_new_vote.png");

        const qint64 before = walletFen();
        buyer.nav->toNamed(QStringLiteral("/chowk/goods/detail?id=%1&timeTag=8").arg(gid));
        // The goods were under review when their seller last saw them. Waiting for the checkout
        // action therefore also waits until the item can be bought.
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* page = buyer.shownOf<GoodsDetailPage>();
                return page && page->controller() && page->controller()->detail() &&
                       page->controller()->buyAction() == GoodsDetailController::BuyAction::checkout;
            },
            8000));
        ASSERT_TRUE(buyer.click("buyButton"));
        ChowkCheckoutView* checkout = nullptr;
        // The same conditions as in the first test: figures loaded, payment enabled, address
        // chosen.
        ASSERT_TRUE(waitUntil(
            [&] {
                checkout = buyer.shownOf<ChowkCheckoutView>();
                return checkout && checkout->logic() && checkout->logic()->info() &&
                       checkout->logic()->payEnabled() && !checkout->logic()->addressId().isEmpty();
            },
            8000));
        saveShot(buyer.app, "trade_new_goods_checkout.png");
        Turn::clickOn(checkout->payButton());
        PaymentDialog* pay = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (pay = buyer.shownOf<PaymentDialog>()) != nullptr && pay->row("kvpay"); }));
        Turn::clickOn(pay->row("kvpay"));
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOPAY").isEmpty(); }, 8000));
        // 1000 + 800 fen. The wait is on the wallet because the payment request is recorded before
        // its booking can be seen.
        ASSERT_TRUE(waitUntil([&] { return walletFen() == before - 1800; })) << "¥10.00 and ¥8.00 shipping";
    }
    {
        SCOPED_TRACE("the seller finds the sale");
        Turn seller("13800000017");
        ASSERT_NO_FATAL_FAILURE(seller.signIn());
        bool sold = false;
        // Type 1 lists the orders in which the account is the seller. Goods id and payment state
        // have to fit in the same row, or an unpaid order would pass.
        for (const QVariant& v :
             askNow("MYORDERS", {{"Type", 1}, {"page", 1}, {"page_count", 100}}).value("list").toList())
            sold = sold || (v.toMap().value("goods").toMap().value("id") == gid &&
                            v.toMap().value("PayState") == "SUCCESS");
        EXPECT_TRUE(sold);
    }
}

namespace {

// The visible widget of type T once it shows; nullptr when none did.
template <class T> T* waitShown(const Turn& turn, int timeoutMs = 8000) {
    // The pointer is the widget found by the last poll, so it is valid on return but may not
    // outlive further events; callers that go on for longer hold it in a QPointer.
    T* found = nullptr;
    waitUntil([&] { return (found = turn.shownOf<T>()) != nullptr; }, timeoutMs);
    return found;
}

// Presses the open keypad's keys for `digits`, then its confirm, as a user taps them.
void typeOnKeypad(Turn& turn, const QString& digits) {
    // The keypad has to be open before the first key is looked for, and closed at the end, because
    // the next row of the form is reached only without it.
    ASSERT_NE(waitShown<MyNumericKeypad>(turn), nullptr);
    // Each character names a key: "88" presses key_8 twice. The text may hold only characters for
    // which the keypad has a key.
    for (const QChar d : digits)
        ASSERT_TRUE(turn.click(QStringLiteral("key_") + d)) << QString(d).toStdString();
    ASSERT_TRUE(turn.click(QStringLiteral("keypadConfirm")));
    ASSERT_TRUE(waitUntil([&] { return turn.shownOf<MyNumericKeypad>() == nullptr; }));
}

// Confirms the date sheet that opened on its first allowed day.
void confirmFirstDay(Turn& turn) {
    // Confirms without touching a day: the sheet opens on a date that is allowed, so the test
    // needs no calendar date of its own.
    auto* sheet = waitShown<ScheduledReleaseDataDialog>(turn);
    ASSERT_NE(sheet, nullptr);
    Turn::clickOn(sheet->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return turn.shownOf<ScheduledReleaseDataDialog>() == nullptr; }));
}

// A picture on disk that the file dialog answers with from now on.
QString pictureToPick(QTemporaryDir& dir, const QString& name, const QColor& colour) {
    // Puts a new dialog in the place of the one before it, so a call changes what the next pick
    // returns. It belongs before the click that opens the dialog, in a turn that is signed in.
    auto* files = static_cast<DrawnManuscript*>(
        di().put<ImageFileDialog>(std::make_unique<DrawnManuscript>(), {}, true));
    files->path = dir.filePath(name);
    QImage picture(600, 600, QImage::Format_RGB32);
    picture.fill(colour);
    // EXPECT and not ASSERT, because this function returns a value and an ASSERT can only leave a
    // void one.
    EXPECT_TRUE(picture.save(files->path));
    return files->path;
}

// False for no list, and also for more entries than expected, so a picture that was added twice
// does not pass for one.
bool allUploaded(const UploadSlots* uploads, int count) {
    if (!uploads || uploads->count() != count)
        return false;
    for (const UploadSlot& slot : uploads->items())
        if (!slot.isDone())
            return false;
    return true;
}

// The rail's 发布, then 发布动态: the composer, where the tag row's sheet searches `topic`, its
// search page offers to create it, and the post says `content`; 发布 sends it.
void publishPostWithNewTopic(Turn& turn, const QString& content, const QString& topic) {
    // Goes through the composer as a user does, and each part is confirmed in the page's
    // controller before the next begins. It ends with the press on 发布; whether the post arrived is
    // for the caller to find out.
    ASSERT_TRUE(turn.click(QStringLiteral("railPublish"), 8000));
    auto* chooser = waitShown<PublishDialog>(turn);
    ASSERT_NE(chooser, nullptr);
    Turn::clickOn(chooser->entry(QStringLiteral("发布动态")));
    PublishDynamicPage* page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (page = turn.shownOf<PublishDynamicPage>()) != nullptr && page->controller(); }, 8000));
    ComposerView* composer = page->composer();
    Turn::clickOn(composer->tagRow());
    // A guarded pointer, as the sheet stays in use across the search page that opens over it and
    // comes back.
    QPointer<ManageTopicView> tags = waitShown<ManageTopicView>(turn);
    ASSERT_FALSE(tags.isNull());
    commitText(tags->searchBox()->field(), topic);
    // The text alone does not start the search; the return key does, and it opens the search page.
    QTest::keyClick(tags->searchBox()->field(), Qt::Key_Return);
    // The search page offers the name as a new tag: in a row over what it found, or in place of
    // a list when it found nothing.
    QWidget* create = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            auto* search = turn.shownOf<PublishTopicPage>();
            if (!search)
                return false;
            // Both places for the offer are looked at on each poll, as it is not known beforehand
            // whether the service finds similar topics. In the second place the label carries the
            // name between two "#", and its parent is what can be clicked.
            if (search->createRow()->isVisible())
                create = search->createRow();
            for (auto* name : search->findChildren<QLabel*>("topicKeyword"))
                if (name->isVisible() && name->text() == "#" + topic + "#")
                    create = name->parentWidget();
            return create != nullptr;
        },
        8000))
        << "the search offers to create the topic";
    saveShot(turn.app, "notices_topic_search.png");
    Turn::clickOn(create);
    // The search closes and the sheet shows the new topic as chosen. The comparison is with a list
    // of exactly one, so a topic that was added twice would fail.
    ASSERT_TRUE(waitUntil([&] { return tags && tags->isVisible() && tags->chosen() == QStringList{topic}; }));
    ASSERT_TRUE(turn.click(QStringLiteral("tagsDone")));
    // The sheet's choice reaches the post when it is confirmed; sending earlier would publish the
    // post without its topic.
    ASSERT_TRUE(waitUntil([&] { return page->controller()->talks() == QStringList{topic}; }));
    commitText(composer->field(), content);
    // The controller's text is what gets sent, so it has to have followed the field before the
    // press.
    ASSERT_TRUE(waitUntil([&] { return page->controller()->text() == content; }));
    saveShot(turn.app, "notices_composer.png");
    Turn::clickOn(composer->submitButton());
}

// What is typed into a tier's sheet; the other entries are the same for each tier. The amount is
// in whole yuan, as digits for the keypad.
struct TierTyped {
    QString name;
    QString amount;
};

// 我的众筹's 发起众筹, then the wizard's two steps as a user fills them: a cover and a detail picture
// from the file dialog, the name, the first category, the goal on the keypad, the first allowed end
// day; then each tier in its sheet (name, description, amount, ship day, courier, picture); then
// 提交审核.
void publishCampaignWithTwoTiers(Turn& turn, QTemporaryDir& dir, const QString& title,
                                 const QList<TierTyped>& tiers) {
    turn.nav->toNamed(QStringLiteral("/chowk/crowdfunding/mine"));
    ASSERT_TRUE(turn.click(QStringLiteral("startCampaign"), 8000));
    PublishCrowdfundingView* wizard = waitShown<PublishCrowdfundingView>(turn);
    ASSERT_NE(wizard, nullptr) << "发起众筹 lets the verified initiator by";
    // Guarded, since the wizard may close and take its logic along when the campaign is accepted.
    // The last wait of this function relies on that.
    const QPointer<PublishCrowdfundingLogic> c = wizard->logic();
    ASSERT_FALSE(c.isNull());

    // The picture is made ready before the strip is clicked. Later calls replace it, so the order
    // of the uploads decides which file goes where.
    pictureToPick(dir, "cover.png", QColor(70, 110, 170));
    UploadStrip* covers = wizard->coverStrip();
    ASSERT_TRUE(waitUntil([&] { return covers->isVisible(); }));
    QTest::mouseClick(covers, Qt::LeftButton, {}, covers->addTileRect().center());
    // Uploads get 15 seconds. A finished one is needed because the wizard keeps the stored
    // picture, not the local file.
    ASSERT_TRUE(waitUntil([&] { return allUploaded(c->covers(), 1); }, 15000)) << "the cover is stored";
    commitText(wizard->nameField(), title);
    ASSERT_TRUE(waitUntil([&] { return c->name() == title; }));
    // The categories come from the service, and the sheet opened before that would have no chip to
    // pick.
    ASSERT_TRUE(waitUntil([&] { return !c->categories().isEmpty(); }, 8000));
    ASSERT_TRUE(turn.click(QStringLiteral("cateRow")));
    ASSERT_TRUE(turn.click(QStringLiteral("cateSheetChip")));
    ASSERT_TRUE(turn.click(QStringLiteral("cateConfirm")));
    ASSERT_TRUE(waitUntil([&] { return !c->category().isEmpty(); }));
    ASSERT_TRUE(turn.click(QStringLiteral("goalRow")));
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad(turn, "5000"));
    // The amount is checked in the logic, so a key that was lost on the keypad shows here and not
    // in the sent request.
    ASSERT_TRUE(waitUntil([&] { return c->amount() == "5000"; }));
    ASSERT_TRUE(turn.click(QStringLiteral("endRow")));
    ASSERT_NO_FATAL_FAILURE(confirmFirstDay(turn));
    ASSERT_TRUE(waitUntil([&] { return !c->endDate().isEmpty(); }));
    // From here on the dialog gives the detail picture; the cover is stored already and is not
    // touched by it.
    pictureToPick(dir, "detail.png", QColor(180, 120, 90));
    ASSERT_TRUE(turn.click(QStringLiteral("addDetail")));
    ASSERT_TRUE(waitUntil([&] { return allUploaded(c->details(), 1); }, 15000)) << "the detail is stored";
    saveShot(turn.app, "notices_campaign_base.png");
    ASSERT_TRUE(turn.click(QStringLiteral("crowdNext")));
    // The wizard moves to the tiers when its first step is complete. When it does not, the logic's
    // own words of refusal are printed with the failure.
    ASSERT_TRUE(waitUntil([&] { return c->step() == 1; })) << c->gearRefusal().toStdString();

    // Counts the tiers that are done. It serves as the number in the file's name, gives each
    // picture its colour (red 90, then 150) and tells how many tiers the wizard should hold.
    int n = 0;
    for (const TierTyped& tier : tiers) {
        SCOPED_TRACE(tier.name.toStdString());
        ASSERT_TRUE(turn.click(QStringLiteral("addTier")));
        // The sheet is deleted after it is submitted, and the waits below check the pointer before
        // using it.
        QPointer<TierView> editor = waitShown<TierView>(turn);
        ASSERT_FALSE(editor.isNull());
        commitText(editor->nameField(), tier.name);
        commitText(editor->descriptionField(), QStringLiteral("包邮，附赠明信片"));
        ASSERT_TRUE(turn.click(QStringLiteral("tierAmount")));
        ASSERT_NO_FATAL_FAILURE(typeOnKeypad(turn, tier.amount));
        ASSERT_TRUE(turn.click(QStringLiteral("tierShipTime")));
        // The shipping day takes the first allowed date, like the campaign's end.
        ASSERT_NO_FATAL_FAILURE(confirmFirstDay(turn));
        ASSERT_TRUE(turn.click(QStringLiteral("tierShipCourier")));
        pictureToPick(dir, QStringLiteral("tier_%1.png").arg(n), QColor(90 + 60 * n, 150, 120));
        ASSERT_TRUE(turn.click(QStringLiteral("tierImageAdd")));
        // The state holds an image once the upload has returned its stored place; until then the
        // tier would be refused as incomplete.
        ASSERT_TRUE(waitUntil([&] { return editor && !editor->state().image.isEmpty(); }, 15000))
            << "the tier's picture is stored";
        // An empty refusal means that the tier may be submitted. The reason is printed otherwise,
        // which says more than a submit button that does nothing.
        ASSERT_TRUE(editor->state().refusal().isEmpty()) << editor->state().refusal().toStdString();
        ASSERT_EQ(editor->state().name, tier.name);
        ASSERT_EQ(editor->state().amount, tier.amount);
        // "0" is how the state writes the courier chosen above.
        ASSERT_EQ(editor->state().shipType, "0");
        if (n == 0)
            saveShot(turn.app, "notices_campaign_tier.png");
        ASSERT_TRUE(turn.click(QStringLiteral("tierSubmit")));
        // Raised before the wait, which compares it with the size of the list: after the first
        // tier both are 1. The next round then uses it as the number of the second tier.
        ++n;
        // The tier is in the wizard and its sheet is gone; otherwise the next round could find the
        // old sheet and type into it.
        ASSERT_TRUE(
            waitUntil([&] { return c && c->tiers().size() == n && turn.shownOf<TierView>() == nullptr; }));
    }
    saveShot(turn.app, "notices_campaign_tiers.png");
    ASSERT_TRUE(turn.click(QStringLiteral("submitCrowds")));
    // Success has two forms: the logic reports the campaign as saved, or it has already gone with
    // the closed wizard. The null check comes first, so a deleted logic is not asked.
    ASSERT_TRUE(waitUntil([&] { return c.isNull() || c->saved(); }, 8000)) << "提交审核 is taken";
}

} // namespace

// What the demo account does to 星野工作室's things reaches 星野工作室 as it happens, each notice
// opening its own page, every act by clicks: 星野工作室 publishes a post with a new topic through the
// composer and a campaign with two tiers through the campaign wizard (its identity gate lets it by);
// the demo account opens the post's topic chip, likes the post by its button, comments in the box
// under it and backs the campaign's first tier from its wallet; 星野工作室 finds the badges on its
// message page, sees one more move while its program is open when the demo account follows it, and
// opens the like to the post, the comment to its thread and the backing to its own campaigns. Once
// the campaign has succeeded, 星野工作室 ships the backing from its campaign's orders (我的众筹's
// 待发货, the row's 发货, the tracking number) and the demo account sees the number on its order and
// confirms receipt.
TEST(TradeTwoAccounts, TheMakerIsToldOfWhatTheOtherAccountDoesAndOpensEachNoticeOnItsOwnSide) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    // The three ids that lead through the turns: the post and the campaign made by the maker, and
    // the backing's order made by the demo account.
    QString post, campaign, book;
    {
        SCOPED_TRACE("星野工作室 publishes a post with a topic and a campaign");
        Turn maker("13800000017");
        ASSERT_NO_FATAL_FAILURE(maker.signIn());
        // The member record loads after the start. The wizard's gate looks at who the account is,
        // so the record is awaited before the campaign is begun.
        ASSERT_TRUE(waitUntil([] { return UserManager::instance().user() != nullptr; }, 8000));
        ASSERT_NO_FATAL_FAILURE(publishPostWithNewTopic(maker, "厚涂练习第一天", "厚涂"));
        // The composer's last press does not say when the post is stored, so the list is asked
        // until the post is in it. Its id is needed for the other account's routes.
        ASSERT_TRUE(waitUntil([&] {
            for (const QVariant& v : everyRowNow("GETCOMMUNITYSA"))
                if (v.toMap().value("BriefDescription_cn") == "厚涂练习第一天")
                    post = v.toMap().value("ProId").toString();
            return !post.isEmpty();
        }));
        // Lives as long as this block, which covers the uploads that read from it.
        QTemporaryDir pictures;
        ASSERT_NO_FATAL_FAILURE(publishCampaignWithTwoTiers(maker, pictures, "雾港夜行画集",
                                                            {{"画集一本", "88"}, {"画集与签名卡", "128"}}));
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("SAVECROWDS").isEmpty(); }));
        // The sent campaign is checked field by field, because what the wizard showed and what it
        // sent could differ.
        const QVariantMap sent = service.requestsFor("SAVECROWDS")
                                     .last()
                                     .toMap()
                                     .value("envelope")
                                     .toMap()
                                     .value("Command")
                                     .toMap()
                                     .value("SAVECROWDS")
                                     .toMap();
        EXPECT_EQ(sent.value("title"), "雾港夜行画集");
        EXPECT_EQ(sent.value("amount").toString(), "5000");
        const QVariantList sentTiers = sent.value("tiers").toList();
        // The number is asserted before the entries are read by index, and the order has to be
        // that in which the tiers were typed.
        ASSERT_EQ(sentTiers.size(), 2);
        EXPECT_EQ(sentTiers[0].toMap().value("tierTitle"), "画集一本");
        EXPECT_EQ(sentTiers[1].toMap().value("tierTitle"), "画集与签名卡");
        saveShot(maker.app, "notices_campaign_submitted.png");
    }
    {
        SCOPED_TRACE("the demo account opens the topic, likes, comments and backs");
        Turn demo("13800000000");
        ASSERT_NO_FATAL_FAILURE(demo.signIn());
        demo.nav->toNamed(QStringLiteral("/dynamic/detail?id=%1&timeTag=31").arg(post));
        DynamicCard* card = nullptr;
        // The card draws the topic as a region of its own. It is waited for by that region, since
        // the post's data arrives after the page.
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* page = demo.shownOf<DynamicDetailPage>();
                card = page ? page->findChild<DynamicCard*>() : nullptr;
                return card && card->isVisible() && card->regionRect("topic:0");
            },
            8000));
        QTest::mouseClick(card, Qt::LeftButton, {}, card->regionRect("topic:0")->center());
        // The name on the page is compared, not just the type of the page: the chip of a new topic
        // must lead to that topic.
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* topic = demo.shownOf<TopicDetailPage>();
                return topic && topic->controller() && topic->controller()->topicModel() &&
                       ValueUtil::orEmpty(topic->controller()->topicModel()->tName) == "厚涂";
            },
            8000))
            << "the chip opens its own topic";
        // Its header shows a banner of its own, as the seeded topics' do.
        EXPECT_TRUE(waitUntil([&] { return kavri::testing::picturesSettled(demo.app); },
                              kavri::testing::kPicturesWaitMs));
        saveShot(demo.app, "notices_new_topic.png");
        demo.nav->toNamed(QStringLiteral("/dynamic/detail?id=%1&timeTag=32").arg(post));
        ASSERT_TRUE(demo.click("likeButton", 8000));
        // The like is proved by its command; that it reached the maker is checked in the maker's
        // turn.
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("PRODUCTSUP").isEmpty(); }, 8000));
        // The comment box under the post opens the sheet; 发布 sends what it holds.
        DynamicDetailPage* detail = demo.shownOf<DynamicDetailPage>();
        ASSERT_NE(detail, nullptr);
        QWidget* box = nullptr;
        // The field is searched within the bar of this page, as other parts of the window may use
        // the same name. It is looked up again on each poll until it is visible.
        ASSERT_TRUE(waitUntil([&] {
            QWidget* bar = detail->findChild<QWidget*>("commentBar");
            box = bar ? bar->findChild<QWidget*>("commentField") : nullptr;
            return box && box->isVisible();
        }));
        Turn::clickOn(box);
        auto* sheet = waitShown<CommentsEmojiPage>(demo);
        ASSERT_NE(sheet, nullptr);
        commitText(sheet->field(), QStringLiteral("光影好舒服"));
        ASSERT_TRUE(waitUntil([&] { return sheet->field()->toPlainText() == "光影好舒服"; }));
        Turn::clickOn(sheet->publishButton());
        // First the command, then the comment in the page: the two together show that the page
        // takes up its own comment without being opened again.
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("ADDCONTACTS").isEmpty(); }, 8000));
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const CommentsCard* card : detail->findChildren<CommentsCard*>())
                    if (card->isVisibleTo(detail) &&
                        card->record().content.value_or(QString()) == "光影好舒服")
                        return true;
                return false;
            },
            8000))
            << "the comment shows under the post";
        saveShot(demo.app, "notices_comment.png");

        // The search is done as the backer, so it also shows that the new campaign is public. The
        // route below needs the id found here.
        for (const QVariant& v : everyRowNow("SEARCHCROWDS", {{"state", "all"}}))
            if (v.toMap().value("Title") == "雾港夜行画集")
                campaign = v.toMap().value("id").toString();
        ASSERT_FALSE(campaign.isEmpty()) << "the other account finds the campaign";
        // The campaign's 支持, its first tier and the wallet.
        const qint64 before = walletFen();
        demo.nav->toNamed(QStringLiteral("/chowk/crowdfunding/detail?id=%1&timeTag=33").arg(campaign));
        ASSERT_TRUE(demo.click("supportButton", 8000));
        ASSERT_NE(waitShown<CrowdCheckoutView>(demo), nullptr);
        CrowdCheckoutLogic* logic = di().find<CrowdCheckoutLogic>();
        ASSERT_NE(logic, nullptr);
        int tiersShown = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                // The sheet is built again as its addresses and balance arrive.
                auto* checkout = demo.shownOf<CrowdCheckoutView>();
                if (!checkout)
                    return false;
                // Set back on each poll. Otherwise the chips would be added up over several polls
                // and the count of two would mean nothing.
                tiersShown = 0;
                buying::Chip* first = nullptr;
                for (auto* chip : checkout->findChildren<buying::Chip*>()) {
                    if (!chip->isVisible())
                        continue;
                    if (chip->text() == "画集一本")
                        first = chip;
                    // A comparison adds 1 or 0, so each of the two tier names that shows counts
                    // once; other chips of the sheet add nothing.
                    tiersShown += chip->text() == "画集一本" || chip->text() == "画集与签名卡";
                }
                if (!first)
                    return false;
                // The click and its effect fall into different polls: an unchosen chip is clicked
                // and the poll fails, a chosen one needs an address as well before the wait can
                // end.
                if (first->look() == buying::ChipLook::chosen)
                    return !logic->addrId().isEmpty();
                QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
                return false;
            },
            8000));
        EXPECT_EQ(tiersShown, 2) << "both tiers are offered";
        ASSERT_TRUE(demo.click("channel_kvpay", 8000));
        ASSERT_TRUE(waitUntil([&] { return logic->payment() == "kvpay"; }));
        saveShot(demo.app, "notices_backing.png");
        ASSERT_TRUE(demo.click("payButton", 8000));
        ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOPAY").isEmpty(); }, 8000));
        // The first tier's ¥88 in fen. The wallet is polled, since the request is recorded before
        // the money has been taken.
        ASSERT_TRUE(waitUntil([&] { return walletFen() == before - 8800; })) << "¥88.00 from the wallet";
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
        // The backing is paid and waits for the maker, who can ship it after the campaign has
        // succeeded.
        ASSERT_TRUE(waitUntil([&] { return crowdOrderNow(book).value("ShipState") == "wait-ship"; }, 8000));
    }
    {
        SCOPED_TRACE("星野工作室 sees each notice and opens it");
        // The service counts the bindings of this account over the whole test, and the maker's
        // first turn has left some. The number from before this start is what a new binding has to
        // exceed.
        const int boundBefore = service.pushBindings("20017");
        Turn maker("13800000017");
        ASSERT_NO_FATAL_FAILURE(maker.signIn());
        maker.nav->toNamed(QStringLiteral("/message/index"));
        MessageIndexPage* page = nullptr;
        // All four shortcuts have to be there before they are read by index; the like is the first
        // of them, and its badge is the sign that the counts have arrived.
        ASSERT_TRUE(waitUntil(
            [&] {
                page = maker.shownOf<MessageIndexPage>();
                return page && shortcutBadges(page).size() == 4 && shortcutBadges(page)[0] == "1";
            },
            8000));
        // value() gives an empty text for an index that is not there, so a page that is being
        // rebuilt at this moment fails the comparison and does not end the program.
        EXPECT_EQ(shortcutBadges(page).value(1), "1") << "评论和@";
        EXPECT_EQ(shortcutBadges(page).value(2), "") << "新增关注";
        EXPECT_FALSE(shortcutBadges(page).value(3).isEmpty()) << "通知";
        // The other account follows while this program is open: the badge moves by the push.
        // This program's own binding, not the one of its first turn.
        ASSERT_TRUE(waitUntil([&] { return service.pushBindings("20017") > boundBefore; }, 8000))
            << "its push connection named it";
        // The follow comes from the demo account's session while the maker is signed in here.
        // Result 1 says that the service took it, so a badge that stays empty afterwards is a
        // matter of the push.
        ASSERT_EQ(
            askAs(service, "demo-session-0001", "FOLLOWME", {{"MemberId", "20017"}}).value("Result").toInt(),
            1);
        // The page is looked up again for each poll. It was not opened anew since the badges above
        // were read, so the count can only have changed while it was open.
        EXPECT_TRUE(waitUntil(
            [&] {
                return maker.shownOf<MessageIndexPage>() &&
                       shortcutBadges(maker.shownOf<MessageIndexPage>()).value(2) == "1";
            },
            8000))
            << "新增关注 counts the follow without a reload";
        saveShot(maker.app, "notices_maker_badges.png");

        // The row has to be about this post and by the demo account, whose id is 10001; other
        // likes in the list would open other posts. The "text" region is the one pressed here.
        ASSERT_TRUE(tapNoticeRow(
            maker.nav, QStringLiteral("/message/list/likemine"),
            [&](const MessageReceivedUpModel& m) {
                return ValueUtil::orEmpty(m.ProId) == post && ValueUtil::orEmpty(m.mbr_Uid) == "10001";
            },
            "text"));
        EXPECT_TRUE(waitUntil(
            [&] {
                auto* detail = maker.shownOf<DynamicDetailPage>();
                return detail && detail->controller() && detail->controller()->did == post;
            },
            8000))
            << "the like opens the post";
        // The comment's own words are compared too, because the same member may appear in this
        // list with other entries about the post.
        ASSERT_TRUE(tapNoticeRow(
            maker.nav, QStringLiteral("/message/list/remine"),
            [&](const MessageReceivedUpModel& m) {
                return ValueUtil::orEmpty(m.ProId) == post && ValueUtil::orEmpty(m.mbr_Uid) == "10001" &&
                       ValueUtil::orEmpty(m.Name_cn) == "光影好舒服";
            },
            "text"));
        EXPECT_TRUE(waitUntil([&] { return maker.shownOf<CommentsDetailPage>() != nullptr; }, 8000))
            << "the comment opens its thread";
        // Campaign notices are told from the others in the list by their group. They are pressed
        // in the "notice" region, unlike the two lists before.
        ASSERT_TRUE(tapNoticeRow(
            maker.nav, QStringLiteral("/message/list/notemine"),
            [&](const MessageReceivedUpModel& m) {
                return ValueUtil::orEmpty(m.GroupId) == "crowds" && ValueUtil::orEmpty(m.ProId) == campaign;
            },
            "notice"));
        // The maker is the initiator and gets to its own campaigns, on their first tab, and not to
        // the public page that a backer would see.
        EXPECT_TRUE(waitUntil(
            [&] {
                auto* mine = maker.shownOf<MineCrowdfundingView>();
                return mine && mine->currentTab() == 0;
            },
            8000))
            << "the backing opens the initiator's own campaigns";
        saveShot(maker.app, "notices_maker_backing.png");
    }
    // The new campaign ends as a seeded one does, and only then are its rewards sent.
    ASSERT_TRUE(service.control("/_test/crowdSucceeded", {{"cid", campaign}}).toMap().value("ok").toBool());
    {
        SCOPED_TRACE("星野工作室 ships the backing from its campaign's orders");
        Turn maker("13800000017");
        ASSERT_NO_FATAL_FAILURE(maker.signIn());
        // 我的众筹 → the campaign's 待发货(1) → its orders → 发货 on the backer's row.
        maker.nav->toNamed(QStringLiteral("/chowk/crowdfunding/mine"));
        MyCrowdfundingCard* card = nullptr;
        QString toShip;
        // The region's name holds a number, so it is searched by its beginning and then kept as it
        // is. The card is accepted only with this region, which it offers after the campaign has
        // succeeded.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (auto* c : maker.app->findChildren<MyCrowdfundingCard*>()) {
                    if (!c->isVisible() || !c->showsText("雾港夜行画集"))
                        continue;
                    for (const QString& name : c->regionNames())
                        if (name.startsWith("待发货")) {
                            card = c;
                            toShip = name;
                        }
                }
                return card != nullptr;
            },
            8000))
            << "the campaign that succeeded offers its orders to ship";
        // One backing was made, so one order waits for shipping; the text is compared here after
        // the prefix was enough to find it.
        EXPECT_EQ(toShip, "待发货(1)");
        saveShot(maker.app, "notices_campaign_succeeded.png");
        // The kept name gives the rectangle, and the card's middle would not do, as it is another
        // region or none.
        const QPoint at = card->regionRect(toShip)->center();
        QTest::mouseClick(card, Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitUntil([&] { return maker.shownOf<CrowdShippingManagementView>() != nullptr; }, 8000));
        ASSERT_TRUE(maker.click("shipOrder", 8000)) << "the backer's row offers 发货";
        ShipDialog* ship = waitShown<ShipDialog>(maker);
        ASSERT_NE(ship, nullptr);
        QTest::keyClicks(ship->field(), "SF2026123017");
        Turn::clickOn(ship->confirmButton());
        ASSERT_TRUE(
            waitUntil([&] { return crowdOrderNow(book).value("ShipState") == "wait-received"; }, 8000));
        // The service knows of the shipment already; this waits for the row on the page to take it
        // up, with the number that was typed.
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* done = qobject_cast<QLabel*>(maker.shown("shippedText"));
                return done && done->text().contains("SF2026123017");
            },
            8000))
            << "the row reads shipped with its number";
        saveShot(maker.app, "notices_campaign_shipped.png");
    }
    {
        SCOPED_TRACE("the demo account sees it shipped and confirms receipt");
        Turn demo("13800000000");
        ASSERT_NO_FATAL_FAILURE(demo.signIn());
        demo.nav->toNamed(QStringLiteral("/chowk/crowdfunding/orderDetail?id=%1").arg(book));
        // The label may hold more than the number, so the number is searched within its text.
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* number = qobject_cast<QLabel*>(demo.shown("trackingNumber"));
                return number && number->text().contains("SF2026123017");
            },
            8000))
            << "the backer sees the tracking number";
        QWidget* receipt = orderBarButton(demo, QStringLiteral("我已收货"));
        ASSERT_NE(receipt, nullptr);
        Turn::clickOn(receipt);
        // The end of the walk, read at the service as the backer: the order went from "wait-ship"
        // over "wait-received" to "received".
        ASSERT_TRUE(waitUntil([&] { return crowdOrderNow(book).value("ShipState") == "received"; }, 8000));
        saveShot(demo.app, "notices_campaign_received.png");
    }
}
