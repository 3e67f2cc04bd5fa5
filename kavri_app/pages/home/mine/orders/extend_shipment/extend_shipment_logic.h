#pragma once
// The shipping-deadline extension of a marketplace order ("/mine/orders/extend_shipment"): in
// apply mode either party asks for a later latest shipping time (days, reason, photos); in view
// mode the other party agrees or rejects and the applicant withdraws. Each successful step
// announces the order refresh and leaves the page.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace kavri {

namespace extend_rules {

// "1天" … "30天", "2个月", "3个月".
const QStringList& delayChoices();
// The days a label asks for: "2个月" 60, "3个月" 90, else the label without its last character.
QString daysOf(const QString& label);
QString labelOf(const QString& days);
// The latest shipping time plus whole days of 86 400 s, "yyyy-MM-dd HH:mm:ss" in `zone`; empty
// without a readable time, and unreadable days count as 1.
QString delayedTitle(const QString& shipPreTime, const QString& days, const QTimeZone& zone);

} // namespace extend_rules

class ExtendShipmentLogic final : public OrderFormCore {
    Q_OBJECT
public:
    explicit ExtendShipmentLogic(const RouteInfo& route);
    static std::unique_ptr<ExtendShipmentLogic> fromRoute(const RouteInfo& route);

    void onInit() override;
    QCoro::Task<void> loadData();
    void setCompleteTime(const QString& label);
    void setReason(const QString& text) { _reasonInput = text; }

    // The four steps, each one at a time.
    QCoro::Task<void> postponedOrder();
    QCoro::Task<void> agreePostponed();
    QCoro::Task<void> rejectPostponed();
    QCoro::Task<void> cancelPostponed();

    bool isEdit() const { return _isEdit == QLatin1String("1"); }
    bool isApplicant() const { return _isApplicant; }
    bool appliedByBuyer() const { return _byBuyer; }
    const std::optional<OrderEntity>& order() const { return _order; }
    const std::optional<MarketGoods>& goods() const { return _goods; }
    const QString& reason() const { return _reason; }
    const QString& reasonInput() const { return _reasonInput; }
    const QString& delayDay() const { return _delayDay; }
    const QString& delayLabel() const { return _delayLabel; }
    const QString& delayTimeTitle() const { return _delayTimeTitle; }
    const QString& state() const { return _state; }
    bool loaded() const { return _loaded; }
    QString applicantChatRoute() const;
    // The zone the new time is shown in (the machine's own; tests fix one).
    void setZone(const QTimeZone& zone) { _zone = zone; }

private:
    // One step under the overlay, as every step of the page goes.
    QCoro::Task<bool> runStep(std::function<QCoro::Task<std::optional<bool>>()> call, QString toast);
    void recompute();

    QString _id;
    QString _oid;
    QString _isEdit;
    QString _isBuy;
    bool _isApplicant = false;
    std::optional<OrderEntity> _order;
    std::optional<MarketGoods> _goods;
    QString _reason;
    QString _reasonInput;
    QString _delayDay = QStringLiteral("1");
    QString _delayTimeTitle;
    QString _delayLabel = QStringLiteral("1天");
    QString _state;
    bool _byBuyer = false;
    bool _loaded = false;
    QTimeZone _zone = QTimeZone::systemTimeZone();
};

} // namespace kavri
