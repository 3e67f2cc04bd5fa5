/*
 * Drives the address picker and the shipping form with simulated clicks and keys, then checks what
 * reaches their callbacks, the fake navigator and the toast list. Each test creates its
 * DialogWindow before any dialog, and reads navigation and feedback back from it. Address dialogs
 * are built directly from a list of values, while the shipping form is opened through its show
 * function and then looked up in the window. Double clicks stand for an impatient user, and each
 * result must still be delivered once.
 */
#include "dialog_fakes.h"
#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "support/window_layers.h"

#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Only the id and the name vary, since the id decides which card is marked and is what a tap hands
// on.
AddressModel address(const char* id, const char* name) {
    AddressModel a;
    a.AId = QString(id);
    a.FirstName = QString::fromUtf8(name);
    a.Phone = QString("13800001111");
    a.Province = QString("浙江省");
    a.City = QString("杭州市");
    a.Area = QString("西湖区");
    a.AddressLine1 = QString("文三路 90 号 3 幢 502");
    return a;
}

} // namespace

TEST(AddressDialog, MarksTheChosenCardAndHandsOnTheTappedOneThenCloses) {
    DialogWindow w;
    QStringList chosen;
    int dismissed = 0;
    AddressDialog dialog({QString("a2"),
                          {address("a1", "林小满"), address("a2", "周一鸣")},
                          [&](const QString& id) { chosen << id; },
                          [] {},
                          true,
                          false,
                          [&] { ++dismissed; }});
    ASSERT_EQ(dialog.cards().size(), 2);
    EXPECT_FALSE(dialog.isMarked(0));
    EXPECT_TRUE(dialog.isMarked(1));
    dialog.resize(420, 480);
    dialog.show();
    shoot(&dialog, "dialog_address.png");
    // The second click of the pair must be ignored: one id is handed on and the dialog is
    // dismissed once.
    doubleClick(dialog.cards()[0]);
    EXPECT_EQ(chosen, QStringList{"a1"});
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(w.nav.backs, 0); // inside a column the page below stays

    // An id that matches no address marks no card. With the fifth value false, tapping the header
    // goes back through the navigator.
    AddressDialog unmatched({QString("zz"), {address("a1", "林小满")}, {}, {}, false, false, {}});
    EXPECT_FALSE(unmatched.isMarked(0));
    click(unmatched.header());
    EXPECT_EQ(w.nav.backs, 1);
}

TEST(AddressDialog, EmptyReturnListLeadsToAddingAShippingAddress) {
    DialogWindow w;
    int before = 0;
    // No address exists to be chosen, so the choice callback fails the test if it is called at
    // all.
    AddressDialog dialog(
        {std::nullopt, {}, [](const QString&) { FAIL(); }, [&] { ++before; }, true, true, [] {}});
    ASSERT_NE(dialog.emptyView(), nullptr);
    EXPECT_EQ(static_cast<EmptyView*>(dialog.emptyView())->title(), "还没有填写收货地址，点击去添加收货地址");
    dialog.resize(420, 480);
    dialog.show();
    shoot(&dialog, "dialog_address_empty.png");
    click(dialog.manageButton());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(w.nav.pushed, QStringList{"/settings/address/list/return?fromType=fromType"});
}

TEST(ShipDialog, NeedsANumberAndHandsOnTheFixedCourier) {
    DialogWindow w;
    QList<std::pair<QString, QString>> got;
    showShipDialog(&w.window, [&](const QString& c, const QString& n) { got.append({c, n}); });
    auto* dialog = newestOpened<ShipDialog>(w.window);
    ASSERT_NE(dialog, nullptr);
    // Confirming with an empty field only shows the toast and leaves the form open for the typing
    // that follows.
    click(dialog->confirmButton());
    EXPECT_EQ(w.feedback.toasts, QStringList{"发货信息不完整"});
    // 23 characters are typed: two spaces, ZT and 19 digits. The field keeps the first 20, so the
    // last three digits are lost.
    QTest::keyClicks(dialog->field(), "  ZT1234567890123456789");
    EXPECT_EQ(dialog->field()->text().size(), 20);
    shoot(&w.window, "dialog_ship.png");
    doubleClick(dialog->confirmButton());
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].first, "中通");
    EXPECT_EQ(got[0].second, "  ZT1234567890123456"); // spaces kept, cut at 20
}
