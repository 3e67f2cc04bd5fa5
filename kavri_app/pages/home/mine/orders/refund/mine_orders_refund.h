#pragma once
// "/mine/orders/refund": the buyer applies for a refund (or a return with refund), or changes an
// application still waiting for the seller: reason, amount within the maximum (compared in fen),
// remark and photos, sent with REFUNDBUYER once every photo finished uploading.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kavri {

class MineOrdersRefundController final : public OrderFormCore {
    Q_OBJECT
public:
    explicit MineOrdersRefundController(const RouteInfo& route);
    static std::unique_ptr<MineOrdersRefundController> fromRoute(const RouteInfo& route);

    void onInit() override;
    QCoro::Task<void> pullData();

    static const QStringList& refundReasons();
    static const QStringList& returnReasons();
    bool isRefundOnly() const { return _type == QLatin1String("refund"); }

    void setReason(const QString& reason);
    // The amount field's text, as the field's rules left it.
    void setAmount(const QString& amount);
    void setRemark(const QString& remark) { _remark = remark; }
    // Checks, then REFUNDBUYER; true when the server took it.
    QCoro::Task<bool> doSaveRefund();

    const QString& oid() const { return _oid; }
    const QString& title() const { return _title; }
    const QString& type() const { return _type; }
    const std::optional<RefundInfoEntity>& record() const { return _record; }
    const QString& reason() const { return _reason; }
    const QString& amount() const { return _amount; }
    const QString& remark() const { return _remark; }
    std::optional<Money> credited() const;

Q_SIGNALS:
    // The record came: the amount field starts at the maximum, the remark at the stored one.
    void recordLoaded();

private:
    QString _oid;
    QString _type;
    QString _title;
    QString _isOverTime;
    QString _eid;
    std::optional<RefundInfoEntity> _record;
    QString _reason;
    QString _amount;
    QString _remark;
};

class MineOrdersRefundPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersRefundPage(MineOrdersRefundController* controller, QWidget* parent = nullptr);
    MineOrdersRefundController* controller() const { return _c; }
    QLineEdit* amountField() const { return _amountField; }
    void chooseReason();

private:
    void addNoticeCard(QVBoxLayout* v);
    void addKindCard(QVBoxLayout* v);
    void addAmountCard(QVBoxLayout* v);
    void addRemarkCard(QVBoxLayout* v);
    void rebuild();
    void fillFromRecord();

    QPointer<MineOrdersRefundController> _c;
    QLineEdit* _amountField = nullptr;
    EmojiPlainEdit* _remarkField = nullptr;
    QLabel* _reason = nullptr;
    QLabel* _max = nullptr;
    QLabel* _credited = nullptr;
    QWidget* _creditedNote = nullptr;
    QString _lastAmount;
};

// The refund-only reasons as chips; "确认" hands over the tapped one (empty when none).
class RefundReasonDialog final : public QWidget {
    Q_OBJECT
public:
    RefundReasonDialog(const QString& title, const QStringList& reasons,
                       std::function<void(const QString&)> onConfirm, std::function<void()> close,
                       QWidget* parent = nullptr);
    void choose(const QString& reason);
    void confirm();

private:
    void paintChips();
    QString _chosen;
    QList<QWidget*> _chips;
    QStringList _reasons;
    std::function<void(const QString&)> _onConfirm;
    std::function<void()> _close;
    bool _done = false;
};

} // namespace kavri
