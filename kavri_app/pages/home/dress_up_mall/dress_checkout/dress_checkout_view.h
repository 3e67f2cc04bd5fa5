#pragma once
// The bag sheet: "购物袋（n）" with "管理", one row per line (selection mark, picture, title,
// "×quantity", the line total; a delete mark in manage mode), "全选", and "已选(n),合计:¥…" with
// "去结算", or "删除" in manage mode. "去结算" opens the channel dialog ("选择支付方式", the amount,
// WeChat, Alipay and the wallet with "余额：…", "前往充值").
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

class DressCheckoutView final : public QWidget {
    Q_OBJECT
public:
    DressCheckoutView(DressCheckoutLogic* logic, QPointer<QWidget> opener, std::function<void()> close,
                      QWidget* parent = nullptr);
    // "去结算": "请添加商品" with nothing chosen, else the channel dialog.
    void checkout();

private:
    void rebuild();

    QPointer<DressCheckoutLogic> _logic;
    QPointer<QWidget> _opener;
    std::function<void()> _close;
    QWidget* _body = nullptr;
};

// The channel dialog's wallet row: whether the wallet may pay the chosen amount.
bool dressWalletCovers(const DressCheckoutLogic& logic);

// Opens the sheet over the item page `opener`.
void showDressCheckoutSheet(QWidget* opener, DressCheckoutLogic* logic);
// The channel dialog over `context`; the payment's success step runs over `opener`.
void showDressChannelDialog(QWidget* context, QPointer<QWidget> opener, QPointer<DressCheckoutLogic> logic);
// Pays the chosen lines through the channel, then the wear prompt and the bag's clean-up.
QCoro::Task<void> payDressBag(QPointer<QWidget> opener, QPointer<DressCheckoutLogic> logic, QString payment);

} // namespace kavri
