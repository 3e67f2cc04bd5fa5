/*
 * Opens each dialog over a test window, clicks or types as a member would, and checks what reaches
 * the caller's callback, which toasts appear and whether every layer closes. The usual path is to
 * show the dialog, fetch it with newestOpened, act on it and wait with gone, since closing takes
 * time. DialogWindow carries the recorded toasts and page changes. The rules for amounts and keys
 * are also tested as plain functions without a window. Payment bridges and the panel presenter are
 * registered globally from the stack, so each test that sets one must take it away before it ends.
 */
#include "dialog_fakes.h"
#include "kavri_app/component/dialogs/amount_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/keypad_input.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/platform/payment_bridge.h"
#include "kavri_app/theme/theme_config.h"
#include "support/fake_payment_bridge.h"
#include "support/window_layers.h"
#include "theme_switch.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The parse result is used unchecked, so the text must be a valid amount.
Money yuan(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Waits until no dialog or sheet is visible among the window's direct children, where these layers
// live. A hidden one counts as gone, because its deletion may come later than its closing.
bool gone(QWidget& window) {
    return waitUntil([&] {
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if ((qobject_cast<WindowDialog*>(w) || qobject_cast<WindowSheet*>(w)) && w->isVisible())
                return false;
        return true;
    });
}

} // namespace

TEST(ConfirmDialogs, ConfirmClosesFirstThenCallsBackOnceAndCancelNever) {
    DialogWindow w;
    int confirmed = 0;
    bool closedBeforeCallback = false;
    showConfirmDialog(&w.window, "删除这条动态？", [&] {
        ++confirmed;
        // Read inside the callback, this records the order: by the time the caller hears of the
        // choice, the dialog must no longer count as open, so that the caller can open another
        // one.
        closedBeforeCallback = WindowDialog::newestIn(&w.window) == nullptr;
    });
    auto* dialog = newestOpened<ConfirmDialog>(w.window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->bar()->confirmButton()->text(), "确认");
    shoot(&w.window, "dialog_confirm.png");
    click(dialog->bar()->confirmButton());
    // The second click lands on a dialog that is already closing and must not confirm again.
    click(dialog->bar()->confirmButton());
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(closedBeforeCallback);
    EXPECT_TRUE(gone(w.window));

    showConfirmContentDialog(
        &w.window, "您的墨舟钱包余额不足", "如需充值", [&] { ++confirmed; }, QString("前往充值"));
    auto* content = newestOpened<ConfirmContentDialog>(w.window);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->bar()->confirmButton()->text(), "前往充值");
    shoot(&w.window, "dialog_confirm_content.png");
    click(content->bar()->cancelButton());
    EXPECT_TRUE(gone(w.window));
    // The count is still the one from the first dialog, so cancelling called nothing.
    EXPECT_EQ(confirmed, 1);
}

TEST(ConfirmDialogs, TextDialogHandsOnTheTextAsTypedAndCancelClosesLikeTheOthers) {
    DialogWindow w;
    QStringList got;
    showConfirmTextDialog(
        &w.window, "新建分组", [&](const QString& t) { got << t; }, QString("老朋友"));
    auto* dialog = newestOpened<ConfirmTextDialog>(w.window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), "老朋友");
    dialog->field()->clear();
    // Seventeen characters are typed, the leading space included. Fifteen stay: the space, ten
    // numerals and four more.
    typeText(dialog->field(), " 一二三四五六七八九十一二三四五六");
    EXPECT_EQ(dialog->field()->text().size(), 15); // a sixteenth character cannot be typed
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_TRUE(got.isEmpty()); // Enter does not confirm
    shoot(&w.window, "dialog_confirm_text.png");
    click(dialog->bar()->confirmButton());
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], " 一二三四五六七八九十一二三四"); // not trimmed
    EXPECT_TRUE(gone(w.window));

    // Without a starting text this time. The callback appends to the same list, so the list's size
    // shows whether cancel handed anything on.
    showConfirmTextDialog(&w.window, "重命名", [&](const QString& t) { got << t; });
    dialog = newestOpened<ConfirmTextDialog>(w.window);
    click(dialog->bar()->cancelButton());
    EXPECT_TRUE(gone(w.window));
    EXPECT_EQ(w.nav.backs, 0); // the page below stays
    EXPECT_EQ(got.size(), 1);
}

TEST(ConfirmDialogs, WidthIsCappedAtThreeHundredTwenty) {
    EXPECT_EQ(desktopDialogWidth(280), 280);
    EXPECT_EQ(desktopDialogWidth(320), 320);
    EXPECT_EQ(desktopDialogWidth(1200), 320);
    DialogWindow w(1000, 700);
    showConfirmDialog(&w.window, "置顶？", [] {});
    auto* dialog = newestOpened<ConfirmDialog>(w.window);
    ASSERT_NE(dialog, nullptr);
    // The cap of 320 includes a margin of 16 on either side, which leaves 288 for the dialog
    // itself.
    EXPECT_EQ(dialog->width(), 320 - 2 * 16);
    // The middle of a window 1000 wide is 500; one pixel is allowed for halving odd widths.
    EXPECT_NEAR(dialog->mapTo(&w.window, QPoint(0, 0)).x() + dialog->width() / 2, 500, 1);
    // The height follows the window and not the text: a fifth of 700 is 140.
    EXPECT_EQ(dialog->height(), 700 / 5);
}

TEST(WalletCheck, EqualPassesOneFenShortDoesNot) {
    struct Case {
        std::optional<Money> balance;
        std::optional<Money> amount;
        bool covers;
    };
    // Money is compared by value, so 105.00 covers 105. A missing balance covers no amount, while
    // a missing amount counts as covered whatever the balance. The payment sheet therefore has to
    // refuse a missing amount by itself, as a later test checks.
    const Case cases[] = {
        {yuan("105.00"), yuan("105"), true}, {yuan("104.99"), yuan("105"), false},
        {std::nullopt, yuan("0.01"), false}, {std::nullopt, std::nullopt, true},
        {yuan("0"), std::nullopt, true},     {yuan("1000000"), yuan("999999.99"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walletCovers(c.balance, c.amount), c.covers);
}

TEST(PaymentDialog, WalletShortOpensThePromptAndHandsNothingOnThenRechargeClosesBoth) {
    DialogWindow w;
    QStringList chosen;
    // The amount comes before the balance here, 105 against 104.99, so the wallet is one fen
    // short.
    showPaymentDialog(
        &w.window, {[&](const QString& c) { chosen << c; }, yuan("105"), yuan("104.99"), true, true, true});
    auto* sheet = newestOpened<PaymentDialog>(w.window);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->row("wxpay"), nullptr);
    shoot(&w.window, "dialog_payment.png");
    click(sheet->row("kvpay"));
    // The prompt opens on top of the sheet, which stays open underneath; confirming it has to
    // close both layers before the recharge page is pushed.
    auto* prompt = newestOpened<ConfirmContentDialog>(w.window);
    ASSERT_NE(prompt, nullptr);
    shoot(&w.window, "dialog_wallet_short.png");
    EXPECT_TRUE(chosen.isEmpty());
    click(prompt->bar()->confirmButton());
    EXPECT_TRUE(gone(w.window));
    EXPECT_EQ(w.nav.pushed, QStringList{"/mine/wallet/recharge"});
    EXPECT_TRUE(chosen.isEmpty());
}

// The red "前往充值" is written in white in either theme, also when the theme switches while the
// sheet is open (it kept the old theme's text colour: black after dark to light).
TEST(PaymentDialog, TheRechargeButtonStaysWhiteOnItsRedThroughThemeSwitches) {
    DialogWindow w;
    showPaymentDialog(&w.window, {[](const QString&) {}, yuan("105"), yuan("1"), true, true, true});
    auto* sheet = newestOpened<PaymentDialog>(w.window);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->rechargeButton(), nullptr);
    // The button's own pixels: its text is the lightest of them, white on the red.
    const auto lightest = [&] {
        const QImage shot = sheet->rechargeButton()->grab().toImage();
        int best = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                // The lowest of the three channels measures how near a pixel is to white: white
                // gives 255, while a strong red gives little because its green and blue are low.
                // The best value found is thus that of the text, not of the red ground.
                best = std::max(best, std::min({p.red(), p.green(), p.blue()}));
            }
        return best;
    };
    // Going through the modes twice makes the sheet switch from dark to light and back while it is
    // open, so a colour fixed at opening time would show.
    for (ThemeMode mode : {ThemeMode::dark, ThemeMode::light, ThemeMode::dark, ThemeMode::light}) {
        SCOPED_TRACE(int(mode));
        kavri::testing::switchTheme(mode);
        EXPECT_GE(lightest(), 250) << "the text is white";
    }
}

TEST(PaymentDialog, EqualBalancePaysWithTheWalletOnceEvenOnADoubleClick) {
    DialogWindow w;
    QStringList chosen;
    // 105 and 105.00 are equal, and an equal balance is enough to pay. The flags are left at their
    // defaults, which give no wxpay row.
    showPaymentDialog(&w.window, {[&](const QString& c) { chosen << c; }, yuan("105"), yuan("105.00")});
    auto* sheet = newestOpened<PaymentDialog>(w.window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->row("wxpay"), nullptr);
    doubleClick(sheet->row("kvpay"));
    // Another channel is clicked after the wallet was chosen. The sheet has already handed on its
    // one choice, so this must add nothing.
    click(sheet->row("alipay"));
    EXPECT_EQ(chosen, QStringList{"kvpay"});
    EXPECT_TRUE(gone(w.window));
}

TEST(PaymentDialog, AnOutsideAppThatIsNotInstalledIsRefusedBeforeAnyOrder) {
    DialogWindow w;
    QStringList chosen;
    showPaymentDialog(&w.window, {[&](const QString& c) { chosen << c; }, yuan("10"), {}, true, true, false});
    auto* sheet = newestOpened<PaymentDialog>(w.window);
    // No payment bridge has been registered by this test yet, and both outside apps are refused
    // with a toast of their own. The sheet stays open, so the member can still pick something
    // else.
    click(sheet->row("alipay"));
    click(sheet->row("wxpay"));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(w.feedback.toasts,
              (QStringList{paymentNotInstalledText("alipay"), paymentNotInstalledText("wxpay")}));

    // The container gets a reference and does not own the bridge, which lives on the stack. It
    // must be removed before the function returns, or the container would point at a dead object.
    FakePaymentBridge installed;
    di().putRef<PaymentBridge>(&installed);
    // The same sheet accepts the same row now, so the app is looked up at each click and not once
    // at opening.
    click(sheet->row("alipay"));
    EXPECT_EQ(chosen, QStringList{"alipay"});
    di().remove<PaymentBridge>();
    EXPECT_TRUE(gone(w.window));
}

// A theme switch while the sheet is open: the lines between its channels take the new theme's
// colour, as its surface does, in both directions.
TEST(PaymentDialog, ItsDividersFollowAThemeSwitchWhileItIsOpen) {
    // Starting from dark makes the first round of the loop a real change.
    switchTheme(ThemeMode::dark);
    DialogWindow w;
    showPaymentDialog(&w.window, {[](const QString&) {}, yuan("10"), yuan("20")});
    auto* sheet = newestOpened<PaymentDialog>(w.window);
    ASSERT_NE(sheet, nullptr);
    const auto shownLines = [&] {
        QList<QColor> colours;
        for (QWidget* line : sheet->findChildren<QWidget*>("payRowDivider")) {
            const QImage shown = line->grab().toImage();
            // The middle of the top pixel row is the line as painted, not the colour the widget
            // was told to use.
            colours << shown.pixelColor(shown.width() / 2, 0);
        }
        return colours;
    };
    // Two channels, and so one line between them. The check also keeps the loop below from passing
    // on an empty list.
    ASSERT_EQ(shownLines().size(), 1);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::light}) {
        switchTheme(mode);
        const QColor expected =
            mode == ThemeMode::light ? ThemeConfig::lightBottomSheetLine : ThemeConfig::darkBottomSheetLine;
        // The lines are looked up and grabbed afresh after each switch, so it does not matter
        // whether the sheet recolours them or builds new ones.
        for (const QColor& c : shownLines())
            EXPECT_EQ(c.name(), expected.name()) << (mode == ThemeMode::light ? "light" : "dark");
    }
}

// An amount or a balance that could not be read shows no figure, and is never paid against as if
// it were 0: the sheet says which could not be read, instead of "余额不足" to a member who holds money.
TEST(PaymentDialog, AnUnreadableAmountOrBalanceIsRefusedSayingWhy) {
    const struct {
        const char* name;
        std::optional<Money> amount;
        std::optional<Money> balance;
        const char* channel;
        const char* toast;
    } cases[] = {
        {"no balance, the wallet", yuan("10"), std::nullopt, "kvpay",
         "墨舟钱包余额无法读取，暂不能用墨舟钱包支付，请稍后重试"},
        {"no amount, the wallet", std::nullopt, yuan("1068.50"), "kvpay",
         "金额无法读取，暂不能支付，请稍后重试"},
        {"no amount, an outside app", std::nullopt, yuan("1068.50"), "alipay",
         "金额无法读取，暂不能支付，请稍后重试"},
    };
    FakePaymentBridge installed;
    // With the outside apps taken as installed, the refusal in the third case can only come from
    // the missing amount.
    di().putRef<PaymentBridge>(&installed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case starts with no toasts, so the exact comparison below sees
        // just this case's message.
        DialogWindow w;
        QStringList chosen;
        showPaymentDialog(&w.window, {[&](const QString& ch) { chosen << ch; }, c.amount, c.balance});
        auto* sheet = newestOpened<PaymentDialog>(w.window);
        ASSERT_NE(sheet, nullptr);
        // Only the case without a balance is tested here: no label may then show the balance
        // heading, not even with a zero.
        for (QLabel* l : sheet->findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains("余额：") && !c.balance) << l->text().toStdString();
        click(sheet->row(QString::fromLatin1(c.channel)));
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(w.window.findChild<ConfirmContentDialog*>(), nullptr); // no "余额不足"
        EXPECT_EQ(w.feedback.toasts, QStringList{QString::fromUtf8(c.toast)});
    }
    // Removed after the loop because every case uses it, and before the bridge itself goes out of
    // scope.
    di().remove<PaymentBridge>();
}

TEST(PlanPaymentDialog, PaysOnlyAfterAChoiceAndOnlyOnce) {
    DialogWindow w;
    QStringList paid;
    // The order is the reverse of the payment sheet's: the balance of 100 comes first, then the
    // amount of 105. Swapped, the wallet would cover the price and no prompt would open.
    showPlanPaymentDialog(
        &w.window, [&](const QString& c) { paid << c; }, yuan("100"), yuan("105"));
    auto* sheet = newestOpened<PlanPaymentDialog>(w.window);
    ASSERT_NE(sheet, nullptr);
    click(sheet->payButton());
    EXPECT_TRUE(paid.isEmpty()); // nothing chosen yet
    // Unlike the payment sheet, a click on a row here only selects it. A wallet that falls short
    // is not even selected; it opens the prompt instead.
    click(sheet->row("kvpay"));
    EXPECT_TRUE(sheet->selectedChannel().isEmpty()); // 100 does not cover 105
    auto* prompt = newestOpened<ConfirmContentDialog>(w.window);
    ASSERT_NE(prompt, nullptr);
    click(prompt->bar()->cancelButton());
    // The prompt must be closed before the next click, which is meant for the sheet below it.
    ASSERT_TRUE(waitUntil([&] { return !WindowDialog::newestIn(&w.window); }));
    // Selecting an outside app works without a bridge. The bridge is registered only for the click
    // on the pay button.
    click(sheet->row("alipay"));
    EXPECT_EQ(sheet->selectedChannel(), "alipay");
    shoot(&w.window, "dialog_plan_payment.png");
    FakePaymentBridge installed;
    di().putRef<PaymentBridge>(&installed);
    // Two quick clicks must pay once, because a second call could start a second order.
    doubleClick(sheet->payButton());
    di().remove<PaymentBridge>();
    EXPECT_EQ(paid, QStringList{"alipay"});
    EXPECT_TRUE(gone(w.window));
}

TEST(Keypad, KeySequences) {
    struct Case {
        const char* name;
        bool interval; // edits a range end
        bool allowDecimal;
        std::optional<double> max;
        QStringList keys;
        QString text;
        QString lastToast;
    };
    // Each case types its keys into an empty field, where x deletes the last character and c
    // clears the field. A single field turns a leading point into "0.", but a range end ignores a
    // point or a zero that comes first. A key that would break a rule leaves the text as it was:
    // the fourth digit in 1.234 is dropped, and a fifth 9 would make 99999, above 9999.
    const Case cases[] = {
        {"point on empty", false, true, {}, {"."}, "0.", {}},
        {"point on zero", false, true, {}, {"0", "."}, "0.", {}},
        {"two decimals at most", false, true, {}, {"1", ".", "2", "3", "4"}, "1.23", {}},
        {"second point refused", false, true, {}, {"1", ".", ".", "5"}, "1.5", {}},
        {"no decimals", false, false, {}, {"1", "."}, "1", {}},
        {"leading zero replaced", false, false, {}, {"0", "5"}, "5", {}},
        {"backspace to empty", false, false, {}, {"7", "x", "x"}, "", {}},
        {"AC clears", false, false, {}, {"4", "2", "c"}, "", {}},
        {"max stops typing",
         false,
         false,
         9999.0,
         {"9", "9", "9", "9", "9"},
         "9999",
         "输入数字不能大于9999.0"},
        {"range end no point first", true, true, {}, {".", "5"}, "5", {}},
        {"range end no leading zero", true, false, {}, {"0", "0", "3"}, "3", {}},
        {"range end zero after digit", true, false, {}, {"3", "0"}, "30", {}},
    };
    for (const auto& c : cases) {
        QString text;
        QString toast;
        for (const auto& key : c.keys) {
            // The text returned for one key is the input for the next, so nothing is remembered
            // between calls. The two functions differ only in the rules for a range end and for a
            // single field.
            const KeyResult r = c.interval ? keypadUpdate(true, text, c.allowDecimal, c.max, key)
                                           : keypadUpdateSingle(text, c.allowDecimal, c.max, key);
            text = r.text;
            // Most keys bring no message, so an empty one does not wipe out an earlier toast.
            if (!r.toast.isEmpty())
                toast = r.toast;
        }
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(toast, c.lastToast) << c.name;
    }
}

TEST(Keypad, AfterFeePreview) {
    // The preview leaves 95 percent: 99.99 gives 94.9905, shown as 94.99. Halves do not all go the
    // same way: 7.125 becomes 7.13, but 0.475 becomes 0.47, as a double just under it would.
    // Changing the arithmetic to exact decimals could change that last figure. Text that is no
    // number previews as 0.00, while an empty field shows nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"100", "95.00"}, {"99.99", "94.99"}, {"7.5", "7.13"}, {"0.5", "0.47"},
        {"", ""},         {"0.", "0.00"},     {"abc", "0.00"}, {"9999", "9499.05"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(keypadAfterFee(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(Keypad, ConfirmChecksMinAndMaxAsTheCallerWroteThem) {
    DialogWindow w;
    QStringList got;
    KeypadOptions o;
    o.max = 9999;
    // A starting value above the maximum is put in the field as it is; the limit is checked again
    // when it is confirmed.
    o.initialValue = QString("12000");
    o.onConfirm = [&](const QString& v) { got << v; };
    o.onDismiss = [] {};
    MyNumericKeypad keypad(o);
    keypad.confirm();
    // The limit reads 9999 here, while the message given during typing writes 9999.0. The two
    // texts are made separately.
    EXPECT_EQ(w.feedback.toasts.last(), "输入数字不能大于9999");
    EXPECT_TRUE(got.isEmpty());

    KeypadOptions m;
    m.min = 50;
    // The caller's own message replaces a general one when the value is below the minimum.
    m.minMessage = QString("稿酬不可小于¥50");
    m.type = KeypadType::royalty;
    m.showAfterFee = true;
    int dismissed = 0;
    m.onDismiss = [&] { ++dismissed; };
    m.onConfirm = [&](const QString& v) { got << v; };
    MyNumericKeypad royalty(m);
    royalty.pressKey("3");
    royalty.pressKey("0");
    // 30 is under the minimum of 50, so the keypad stays usable and neither callback runs.
    royalty.confirm();
    EXPECT_EQ(w.feedback.toasts.last(), "稿酬不可小于¥50");
    royalty.pressKey("c");
    for (const char* k : {"1", "0", "0"})
        royalty.pressKey(k);
    EXPECT_EQ(royalty.previewText(), "95.00");
    royalty.pressKey("c");
    // The minimum of 50 is not applied to an empty field, so an empty text reaches the caller, who
    // has to expect it.
    royalty.confirm(); // an empty value is handed on
    // A keypad that has already confirmed ignores further confirms: one value handed on, one
    // dismissal.
    royalty.confirm();
    EXPECT_EQ(got, QStringList{""});
    EXPECT_EQ(dismissed, 1);
}

TEST(Keypad, IntervalChecksLowAgainstMinAndHighAgainstMax) {
    DialogWindow w;
    std::optional<std::pair<QString, QString>> got;
    KeypadOptions o;
    o.type = KeypadType::interval;
    o.min = 50;
    o.max = 9999;
    o.onDismiss = [] {};
    o.onIntervalConfirm = [&](const QString& l, const QString& h) { got = {l, h}; };
    MyNumericKeypad keypad(o);
    w.window.resize(420, 600);
    // The keypad is on the stack and now also has a parent. It is declared after the window, so it
    // is destroyed first and leaves its parent by itself; the other way round, the window would
    // delete an object it did not allocate.
    keypad.setParent(&w.window);
    keypad.setGeometry(0, 200, 420, 400);
    keypad.show();
    // A range keypad opens with its keys hidden, and they come up when one of the two fields is
    // clicked.
    EXPECT_FALSE(keypad.keysVisible());
    keypad.confirm();
    EXPECT_EQ(w.feedback.toasts.last(), "请输入区间低值");
    click(keypad.findChild<QAbstractButton*>("keypadLow"));
    EXPECT_TRUE(keypad.keysVisible());
    // The active field is 1 for the low end, 2 for the high end and 0 for neither.
    EXPECT_EQ(keypad.activeField(), 1);
    keypad.pressKey("3");
    keypad.pressKey("0");
    keypad.setCurrent(2);
    keypad.pressKey("1");
    keypad.pressKey("0");
    keypad.pressKey("0");
    EXPECT_EQ(keypad.previewText(), "30-100");
    shoot(&keypad, "dialog_keypad_interval.png");
    // The low end of 30 is under the minimum of 50. The refusal keeps both ends, so only the low
    // one has to be typed again.
    keypad.confirm();
    EXPECT_EQ(w.feedback.toasts.last(), "区间低值不能小于50");
    keypad.setCurrent(1);
    // Two deletions empty the field of its 30 before the new figure goes in.
    keypad.pressKey("x");
    keypad.pressKey("x");
    for (const char* k : {"5", "0", "0"})
        keypad.pressKey(k);
    // Hiding the keys also leaves the field, yet both values stay and can be confirmed without an
    // active field.
    keypad.setKeysVisible(false);
    EXPECT_EQ(keypad.activeField(), 0);
    keypad.confirm();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->first, "500"); // the low end is not compared with the high end
    EXPECT_EQ(got->second, "100");
}

TEST(Keypad, ShownAsAWindowSheetClosesThroughIt) {
    DialogWindow w;
    QStringList got;
    KeypadOptions o;
    o.title = "商品价格";
    o.hintText = "请输入价格";
    o.allowDecimal = true;
    o.type = KeypadType::royalty;
    o.showAfterFee = true;
    o.onConfirm = [&](const QString& v) { got << v; };
    // No dismiss callback is set: a keypad shown this way is closed by the sheet that holds it.
    showNumericKeypad(&w.window, o);
    auto* keypad = newestOpened<MyNumericKeypad>(w.window);
    ASSERT_NE(keypad, nullptr);
    // The keys are found by their object names, which are "key_" and the key's text, so renaming
    // them breaks this test.
    for (const char* k : {"1", "0", "0"})
        click(keypad->findChild<QAbstractButton*>(QString("key_") + k));
    // The sheet slides in from below. The picture is taken only after it has come up more than
    // half its height and reports itself opened, or it would catch the movement.
    ASSERT_TRUE(waitUntil([&] { return keypad->y() < w.window.height() - keypad->height() / 2; }));
    ASSERT_TRUE(waitOpened(keypad));
    shoot(&w.window, "dialog_keypad.png");
    click(keypad->findChild<QAbstractButton*>("keypadConfirm"));
    EXPECT_EQ(got, QStringList{"100"});
    EXPECT_TRUE(gone(w.window));
}

TEST(MaxValueFormatter, RefusesEditsOverTheMaximum) {
    MaxValueTextInputFormatter f(30000);
    // The arguments are the old text and the proposed one; the result is what the field keeps. A
    // value equal to the maximum passes, and one above it brings the old text back.
    EXPECT_EQ(f.formatEditUpdate("3000", "30000"), "30000");
    EXPECT_EQ(f.formatEditUpdate("3000", "30001"), "3000");
    // Empty text has to pass, or the last digit could never be deleted.
    EXPECT_EQ(f.formatEditUpdate("1", ""), "");
    EXPECT_EQ(f.formatEditUpdate("1", "12.5"), "12.5");
}

TEST(PriceDialog, KeepsDigitsRefusesOverMaxAndHandsTheTextOn) {
    DialogWindow w;
    QStringList got;
    showPriceDialog(&w.window, "0.00", [&](const QString& v) { got << v; });
    auto* dialog = newestOpened<PriceDialog>(w.window);
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setFocus();
    // The cursor is put at the end so that the 5 goes behind what is there. The starting text has
    // lost its point and become 000, hence 0005.
    dialog->field()->end(false);
    QTest::keyClicks(dialog->field(), "5");
    EXPECT_EQ(dialog->field()->text(), "0005");
    shoot(&w.window, "dialog_price.png");
    dialog->field()->clear();
    // The digits come one at a time: 3000 is accepted, and the last key would make 30001, so that
    // key alone is refused.
    QTest::keyClicks(dialog->field(), "30001");
    EXPECT_EQ(dialog->field()->text(), "3000");
    dialog->field()->clear();
    // An empty price is not handed on and the dialog stays open, unlike the keypad, which passes
    // an empty value along.
    click(dialog->confirmButton());
    EXPECT_TRUE(got.isEmpty());
    QTest::keyClicks(dialog->field(), "120");
    // Enter confirms here, although it does nothing in the text dialog.
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_EQ(got, QStringList{"120"});
    EXPECT_TRUE(gone(w.window));
}

TEST(WithdrawalDialog, WidthAndDeduction) {
    // The first argument is the deduction, the second the full fee and the third what is left to
    // pay. With no deduction, or one of zero, there is no text; with nothing left the withdrawal
    // is called free. One yuan off a fee of 3.00 leaves 2, written with one decimal as 2.0.
    EXPECT_EQ(withdrawalDeductibleText(std::nullopt, "3.00", yuan("3")), "");
    EXPECT_EQ(withdrawalDeductibleText(yuan("0"), "3.00", yuan("3")), "");
    EXPECT_EQ(withdrawalDeductibleText(yuan("5"), "3.00", yuan("0")), " 本次提现免费");
    EXPECT_EQ(withdrawalDeductibleText(yuan("3"), "3.00", yuan("0")), " 本次提现免费");
    EXPECT_EQ(withdrawalDeductibleText(yuan("1"), "3.00", yuan("2")), " ¥ 2.0");

    WithdrawalDialog narrow(300, {"100", "3.00", "3", {}, yuan("3")}, {}, {});
    EXPECT_EQ(narrow.boxWidth(), 270);
    // The fee is struck through only when a deduction applies, and this dialog has none. The one
    // below takes 1 off and shows the old fee struck out beside the new one.
    EXPECT_FALSE(narrow.feeLabel()->font().strikeOut());
    DialogWindow w;
    int confirmed = 0;
    showWithdrawalDialog(&w.window, {"100", "3.00", "3", yuan("1"), yuan("2")}, [&] { ++confirmed; });
    auto* dialog = newestOpened<WithdrawalDialog>(w.window);
    ASSERT_NE(dialog, nullptr);
    // The box follows the width it is given, 270 for 300, and reaches 320 in the test window.
    EXPECT_EQ(dialog->boxWidth(), 320);
    EXPECT_TRUE(dialog->feeLabel()->font().strikeOut());
    EXPECT_EQ(dialog->deductionLabel()->text(), " ¥ 2.0");
    shoot(&w.window, "dialog_withdrawal.png");
    doubleClick(dialog->bar()->confirmButton());
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(gone(w.window));
}

namespace {

// The shell's presenter as the dialogs see it: it builds the content and keeps its close action.
struct RecordingPresenter final : PanelPresenter {
    // The two ways of showing differ only in the recorded kind, so a test can tell whether a sheet
    // or a dialog was asked for.
    void showPanelSheet(const PanelBuilder& builder, PanelSlot slot) override {
        take(builder, slot, "sheet");
    }
    void showPanelDialog(const PanelBuilder& builder, PanelSlot slot) override {
        take(builder, slot, "dialog");
    }
    bool closeActivePanelOverlay() override { return false; }
    bool closeAllPanelOverlays() override { return false; }
    void take(const PanelBuilder& builder, PanelSlot slot, const char* kind) {
        kinds << kind;
        places << slot;
        // The close action handed to the content only counts; nothing is taken down, so a dialog
        // can still be examined after it has asked to close. The next show replaces the content
        // and deletes the old one, and pointers into it are dead from then on.
        content.reset(builder([this] { ++closes; }));
    }
    QStringList kinds;
    QList<PanelSlot> places;
    std::unique_ptr<QWidget> content;
    int closes = 0;
};

} // namespace

// A dialog whose content keeps a width of its own (the dress-up bag's pay choice) stands in the
// middle of the window, not at its left edge.
TEST(DialogPlacement, AFixedWidthDialogIsCentredOverTheWindow) {
    DialogWindow w(1000, 700);
    // The builder ignores the close action it receives, as this content has no button that would
    // need it.
    showDialogFor(&w.window, [](PanelClose) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName("fixedBox");
        box->setFixedSize(300, 240);
        return box;
    });
    auto* dialog = WindowDialog::newestIn(&w.window);
    ASSERT_NE(dialog, nullptr);
    QWidget* box = dialog->findChild<QWidget*>("fixedBox");
    ASSERT_NE(box, nullptr);
    // The position is measured only once the dialog is fully open, because it may still be moving
    // before that.
    ASSERT_TRUE(waitUntil([&] { return dialog->isOpen(); }));
    const QRect shown(box->mapTo(&w.window, QPoint(0, 0)), box->size());
    EXPECT_EQ(shown.width(), 300);
    EXPECT_NEAR(shown.center().x(), 500, 1);
    // The vertical check is against the dialog's own middle, so it holds wherever the dialog
    // stands in the window.
    EXPECT_NEAR(shown.center().y(), dialog->geometry().center().y(), 1);
}

TEST(DialogPlacement, InsideAColumnTheShellShowsItAndItClosesThroughTheShell) {
    DialogWindow w;
    RecordingPresenter presenter;
    // The presenter is registered for the whole program but lives on this function's stack, so it
    // has to be cleared on the last line.
    setPanelPresenter(&presenter);
    auto* page = new QWidget;
    // Wrapping the page marks it as part of the reader column. A dialog asked for from that page
    // is then handed to the presenter with the matching slot, and no dialog of the window's own is
    // opened.
    auto* scope = new PanelScopeHost(PanelTarget::reader, page, &w.window);
    scope->resize(400, 600);
    scope->show(); // a page that does not show asks for no dialog
    int confirmed = 0;
    showConfirmDialog(page, "取消置顶？", [&] { ++confirmed; });
    ASSERT_EQ(presenter.kinds, QStringList{"dialog"});
    EXPECT_EQ(presenter.places, QList<PanelSlot>{PanelSlot::reader});
    EXPECT_EQ(WindowDialog::newestIn(&w.window), nullptr);
    auto* dialog = presenter.content->findChild<ConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->bar()->confirmButton());
    // The dialog closes through the action it was given, so the shell hears of it exactly once.
    EXPECT_EQ(presenter.closes, 1);
    EXPECT_EQ(confirmed, 1);

    QStringList chosen;
    // This second show deletes the confirm dialog's content, so the earlier dialog pointer must
    // not be used below.
    showPaymentDialog(page, {[&](const QString& c) { chosen << c; }, yuan("10"), yuan("10")});
    EXPECT_EQ(presenter.kinds.last(), "sheet");
    // The sheet's content is the payment dialog itself, hence the cast, while the confirm dialog
    // sat inside a wrapping widget and had to be searched for.
    click(static_cast<PaymentDialog*>(presenter.content.get())->row("kvpay"));
    EXPECT_EQ(presenter.closes, 2);
    EXPECT_EQ(chosen, QStringList{"kvpay"});
    clearPanelPresenter(&presenter);
}
