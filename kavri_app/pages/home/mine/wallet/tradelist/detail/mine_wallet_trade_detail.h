#pragma once
// "/mine/wallet/trade/detail" ("交易详情"): one trade record as the list handed it over, with
// its numbers to copy and the order, plan order or membership record behind it.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/mine_trans_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace kavri {

class MineWalletTradeDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit MineWalletTradeDetailLogic(std::optional<MineTransModel> record = std::nullopt);
    static std::unique_ptr<MineWalletTradeDetailLogic> fromRoute(const RouteInfo& route);

    const std::optional<MineTransModel>& record() const { return _record; }
    // The route the order box opens ("" for a kind that leads nowhere).
    QString orderRoute() const;
    // The detail rows in order: label, value, whether a tap copies the value.
    struct Row {
        QString label;
        QString value;
        bool copies;
    };
    QList<Row> rows() const;
    // Copies a row's value: the clipboard and "<label>复制成功".
    void copy(const Row& row) const;

private:
    std::optional<MineTransModel> _record;
};

class MineWalletTradeDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit MineWalletTradeDetailView(MineWalletTradeDetailLogic* logic, QWidget* parent = nullptr);

private:
    QPointer<MineWalletTradeDetailLogic> _logic;
};

} // namespace kavri
