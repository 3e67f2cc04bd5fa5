#pragma once
// The seller extends the buyer's automatic confirmation of receipt by 3, 5, 7 or 10 days in one
// step (DELAYORDERSELLER), from the seller's order page; a page without a route of its own.
#include "kavri_app/models/order_info_entity.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavri {

class DelayOrderView final : public QWidget {
    Q_OBJECT
public:
    DelayOrderView(QString oid, MarketGoods goods, OrderEntity order, QWidget* parent = nullptr);

    static const QStringList& choices();
    void setCompleteTime(const QString& label);
    const QString& label() const { return _label; }
    const QString& days() const { return _days; }
    // "提交": one send at a time; on success the refresh is announced and the page closes.
    QCoro::Task<void> submit();
    // Opens it over the current page.
    static void open(const QString& oid, const MarketGoods& goods, const OrderEntity& order);

Q_SIGNALS:
    void leave();

private:
    void rebuildChoice();

    QString _oid;
    MarketGoods _goods;
    OrderEntity _order;
    QString _label = QStringLiteral("3天");
    QString _days = QStringLiteral("3");
    bool _sending = false;
    QLabel* _choice = nullptr;
    QPushButton* _submit = nullptr;
};

} // namespace kavri
