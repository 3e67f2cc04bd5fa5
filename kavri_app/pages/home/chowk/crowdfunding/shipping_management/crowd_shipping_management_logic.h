#pragma once
// "发货管理" of one succeeded campaign: its order totals, the ship-state filter of its order
// list, and shipping: one order by tracking number, one or several online. Every success reloads
// the totals and the list, so counts and buttons follow the server.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/total_crowds_orders_model.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

namespace kavri {

class CrowdFundOrderLogic;
struct RouteInfo;

class CrowdShippingManagementLogic final : public Controller {
    Q_OBJECT
public:
    CrowdShippingManagementLogic(QString id, QString timeTag)
        : _id(std::move(id)), _timeTag(std::move(timeTag)) {}
    static QString tagFor(const RouteInfo& route);
    static QString listTagFor(const RouteInfo& route);

    void onInit() override;
    QCoro::Task<void> getData();
    void setShipState(const QString& state);
    QCoro::Task<void> doShipSeller(QString bookNumber, QString trackingNumber);
    QCoro::Task<void> doShipDiySeller(QString bookNumbers, QStringList files, QString link);

    const QString& id() const { return _id; }
    const QString& timeTag() const { return _timeTag; }
    const QString& shipState() const { return _shipState; }
    const std::optional<TotalCrowdsOrdersModel>& totals() const { return _totals; }
    bool shipping() const { return _shipping; }
    CrowdFundOrderLogic* orders() const;

Q_SIGNALS:
    // A shipment's answer: true once the server took it.
    void shipped(bool ok);

private:
    QCoro::Task<void> shipEnded(std::optional<bool> done);

    QString _id;
    QString _timeTag;
    QString _shipState = QStringLiteral("all");
    std::optional<TotalCrowdsOrdersModel> _totals;
    bool _shipping = false;
    int _totalsLoad = 0;
};

} // namespace kavri
