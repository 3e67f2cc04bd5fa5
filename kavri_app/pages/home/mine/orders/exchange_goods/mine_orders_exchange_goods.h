#pragma once
// "/mine/orders/exchange_goods": the buyer asks for received factory goods to be exchanged: a
// reason, how many pieces (1 to the bought quantity), the delivery address of the order, a
// remark and at least one photo, sent with DORESTOCKBUYER once every photo finished uploading.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace kavri {

class MineOrdersExchangeGoodsController final : public OrderFormCore {
    Q_OBJECT
public:
    explicit MineOrdersExchangeGoodsController(const RouteInfo& route);
    static std::unique_ptr<MineOrdersExchangeGoodsController> fromRoute(const RouteInfo& route);

    static const QStringList& reasons();
    void setReason(const QString& reason);
    void setRemark(const QString& remark) { _remark = remark; }
    void addRefundCount();
    void minusRefundCount();
    QCoro::Task<bool> doSaveRefund();

    const QString& oid() const { return _oid; }
    const QString& reason() const { return _reason; }
    const QString& count() const { return _count; }
    const QString& maxCount() const { return _maxCount; }
    const QString& remark() const { return _remark; }
    QString nameLine() const;
    QString regionLine() const;

private:
    QString _oid, _firstName, _phone, _province, _city, _area, _addressLine, _maxCount;
    QString _reason;
    QString _count = QStringLiteral("1");
    QString _remark;
};

class MineOrdersExchangeGoodsPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersExchangeGoodsPage(MineOrdersExchangeGoodsController* controller,
                                         QWidget* parent = nullptr);
    MineOrdersExchangeGoodsController* controller() const { return _c; }

private:
    void rebuild();

    QPointer<MineOrdersExchangeGoodsController> _c;
    QLabel* _reason = nullptr;
    QLabel* _count = nullptr;
};

} // namespace kavri
