#pragma once
// "/plan/endApply", "终止企划": either side asks to end a running order with a reason, an
// explanation, evidence pictures and the amount to refund; the page works from its opener's
// arguments and closes with true once the request went out.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/plan_order_detail_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace kavri {

class UploadSlots;

inline constexpr int kPlanEndAttachments = 9;

// The painter's expected income: (paid − refund) less the 5 % fee, "0" for nothing left, "   -"
// before a refund is entered.
QString planEndIncomeText(const QString& paid, const QString& refund);

class PlanEndApplyLogic final : public Controller {
    Q_OBJECT
public:
    explicit PlanEndApplyLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);

    static QStringList reasons();
    void setReason(const QString& reason);
    void setAmount(const QString& amount);
    void setRemark(const QString& remark) { _remark = remark; }
    QString totalFee() const { return planEndIncomeText(_enlistPayAmount, _refundAmount); }
    // Takes the first files that fit into the nine places.
    void addPicked(const QStringList& paths);
    QCoro::Task<void> pickMultiImage();
    void removeImage(int index);
    // What the request sends: the finished pictures' stored paths.
    QStringList images() const;
    QCoro::Task<bool> applyEndOrder();

    const QString& title() const { return _title; }
    const QString& endTimeTitle() const { return _endTimeTitle; }
    const QString& enlistPayAmount() const { return _enlistPayAmount; }
    const QString& enlistAmount() const { return _enlistAmount; }
    bool isPainter() const { return _isPainter; }
    const std::optional<OrderNode>& currentNode() const { return _currentNode; }
    const QString& refundAmount() const { return _refundAmount; }
    const QString& reason() const { return _reason; }
    const QString& remark() const { return _remark; }
    const QString& id() const { return _id; }
    UploadSlots* attachments() const { return _attachments; }
    bool sending() const { return _sending; }

Q_SIGNALS:
    void sent();

private:
    QString _title;
    QString _endTimeTitle;
    QString _enlistPayAmount = QStringLiteral("0");
    QString _enlistAmount = QStringLiteral("0");
    bool _isPainter = false;
    std::optional<OrderNode> _currentNode;
    QString _refundAmount;
    QString _reason;
    QString _remark;
    QString _id;
    UploadSlots* _attachments;
    bool _sending = false;
};

class PlanEndApplyView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanEndApplyView(PlanEndApplyLogic* logic, QWidget* parent = nullptr);
    QPlainTextEdit* remarkField() const { return _remark; }
    void openKeypad();

private:
    void rebuild();

    QPointer<PlanEndApplyLogic> _logic;
    QVBoxLayout* _column;
    QPointer<QWidget> _changing;
    EmojiPlainEdit* _remark = nullptr;
};

} // namespace kavri
