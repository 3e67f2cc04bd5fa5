#pragma once
// The membership plan card and the pay sheet around it, shared by the membership centre, the
// privilege detail and the dress-up mall's membership entries.
//
// MemberRechargeCard holds no state: it shows what its owner gives and hands every change back
// (plan, tick, channel, pay); the owner gives it new options after each. VipPayBottomSheet keeps
// its own copy of plan, channel and tick while open; only its pay (with the tick) hands the
// final choice to the owner, and closing it any other way discards the changes.
#include "kavri_app/component/logic/vip_checkout_logic.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QWidget>
#include <functional>

class QLabel;
class QAbstractButton;

namespace kavri {

struct MemberRechargeCardActions {
    std::function<void(const VipGoods& plan)> onPlan;
    std::function<void(bool read)> onRead;
    std::function<void(const QString& payment)> onPayment;
    std::function<void()> onPay;
};

class MemberRechargeCard final : public QWidget {
    Q_OBJECT
public:
    MemberRechargeCard(VipPayOptions options, MemberRechargeCardActions actions, QWidget* parent = nullptr);
    // Shows new fields (the owner's after a callback).
    void setOptions(VipPayOptions options);
    const VipPayOptions& options() const { return _options; }

    // What the widgets' taps do, for the keyboard and tests.
    void choosePlan(int index);
    void toggleRead();
    void openChannels();
    void pay();

    // "确认协议并支付" + price + "元"; the channel row's text ("余额：..." for the wallet).
    static QString payText(const VipPayOptions& options);
    static QString balanceText(const VipPayOptions& options);

private:
    void rebuild();
    QWidget* vipBadge();
    QWidget* planStrip();
    QWidget* planTile(int i, const QString& chosen, QWidget* row);
    QWidget* bannerTap();
    QWidget* payPanel();
    QWidget* agreementRow();

    VipPayOptions _options;
    MemberRechargeCardActions _actions;
    QWidget* _body = nullptr;
};

class VipPayBottomSheet final : public QWidget {
    Q_OBJECT
public:
    VipPayBottomSheet(VipPayOptions options, std::function<void(VipChoice)> onPay, PanelClose close,
                      QWidget* parent = nullptr);
    MemberRechargeCard* card() const { return _card; }
    const VipPayOptions& state() const { return _state; }

    void setVipGoods(const VipGoods& plan);
    void setRead(bool read);
    void setPay(const QString& payment);
    // With the tick: closes, then hands plan, tick and channel over; else "请先同意会员协议".
    void pay();
    void dismiss();

    // "name(ID:uid)" of the header, the name cut to ten characters.
    static QString userLine();

private:
    VipPayOptions _state;
    std::function<void(VipChoice)> _onPay;
    PanelClose _close;
    MemberRechargeCard* _card;
    bool _closed = false;
};

// Opens the sheet across the page's column, else across its window.
void showVipPayBottomSheet(QWidget* context, VipPayOptions options, std::function<void(VipChoice)> onPay);

// Runs the page's purchase and asks to switch to WeChat for an auto-renewing plan (the answer
// sets the channel; the user then pays again).
QCoro::Task<void> runVipCheckout(QPointer<QWidget> view, QPointer<VipCheckoutLogic> logic,
                                 std::optional<VipChoice> choice);

} // namespace kavri
