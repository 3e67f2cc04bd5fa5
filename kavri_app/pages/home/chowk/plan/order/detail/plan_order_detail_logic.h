#pragma once
// "/plan/order/detail": one commission order as its publisher or its painter sees it. The
// controller loads the order, works out the node in progress and the viewer's side, keeps the
// painter's manuscripts for that node, and carries every action of the page: submitting and
// confirming a node (paying the next one when it is still unpaid), a new deadline, and the
// answers to deadline, fee and end requests. Every action that succeeds ends with a full reload;
// the derived fields are never patched by hand.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/plan_order_detail_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavri {

class UploadSlots;

// A node handed between pages as a map (its record's own keys), and read back.
OrderNode orderNodeFromMap(const QVariantMap& map);
QList<OrderNode> orderNodesFromList(const QVariant& list);

// The deadline of a "yyyy-M-d" text: nothing for an empty, "null" or short text; a part that is
// no number takes its default (2026, 1, 1).
std::optional<QDateTime> planDeadlineOf(const std::optional<QString>& text);

// Whether both lists hold the same values, whatever their order and repetitions.
bool planListsEqual(const QStringList& a, const QStringList& b);

// The absolute difference of a fee request's two amounts; none when either is none or no amount.
std::optional<Money> planFeeDifference(const InfoApply& apply);

class PlanOrderDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit PlanOrderDetailLogic(const RouteInfo& route = {});
    ~PlanOrderDetailLogic() override;
    static QString tagFor(const RouteInfo& route);

    void onInit() override;

    QCoro::Task<void> loadData();
    // The derived fields of a loaded order (tests hand one in).
    void applyDetail(std::optional<PlanOrderDetailModel> detail);
    void getNode(const QList<OrderNode>& nodes);
    void initEndTime(const std::optional<QString>& text);
    QCoro::Task<void> getBalance();
    // The next node's fee, for the payment sheet: none when it came unreadable, 0 after the
    // last node.
    std::optional<Money> getCurrentAmount() const;
    // Told when the next node's fee could not be read and nothing is paid.
    static QString unreadableFeeText();

    QCoro::Task<bool> confirmNode();
    QCoro::Task<PaymentOutcome> confirmAndPayNode(QString channel);
    QCoro::Task<bool> uploadNode();
    QCoro::Task<bool> setEndTime(QDate day);

    // The painter's manuscripts of the current node: stored ones first, then picks.
    UploadSlots* manuscripts() const { return _pending; }
    // What a submission sends: the finished entries' stored paths, in order.
    QStringList pendingImages() const;
    QCoro::Task<void> pickMultiImage();
    void addPicked(const QStringList& paths);
    void deleteNodeImage(int index);
    QCoro::Task<void> onRefresh();

    // Answers to requests; each true only after the server agreed (toast, reload done).
    QCoro::Task<bool> agreeDaysOrder(QString applyId);
    QCoro::Task<bool> rejectDaysOrder(QString applyId);
    QCoro::Task<bool> cancelDaysOrder(QString applyId);
    QCoro::Task<bool> painterAgreeAmountOrder(QString applyId);
    QCoro::Task<bool> rejectAmountOrder(QString applyId);
    QCoro::Task<bool> cancelAmountOrder(QString applyId);
    // The publisher's agreement: AGREEAMOUNTORDER, then the payment of the order it makes.
    QCoro::Task<PaymentOutcome> agreeAmountOrder(QString applyId, QString channel);

    // The argument maps of the pages the "更多" sheet opens.
    QVariantMap endApplyArguments() const;
    QVariantMap amountApplyArguments() const;
    // The node before the current one (the last confirmed), or the first node.
    std::optional<OrderNode> lastConfirmedNode() const;

    const QString& id() const { return _id; }
    const QString& form() const { return _form; }
    const std::optional<PlanOrderDetailModel>& detail() const { return _detail; }
    bool loadedOnce() const { return _loadedOnce; }
    // The last load gave no record: the page shows the failure and a retry, no made-up fields.
    bool failed() const { return _loadedOnce && !_detail; }
    const std::optional<OrderNode>& currentNode() const { return _currentNode; }
    int currentIndex() const { return _currentIndex; }
    bool isPainter() const { return _isPainter; }
    const QList<OrderNode>& shownNodes() const { return _shownNodes; }
    const QStringList& uploadedImages() const { return _uploadedImages; }
    bool nextNodeUnpaid() const { return _nextNodeUnpaid; }
    const std::optional<Money>& balance() const { return _balance; }
    const QDateTime& openTime() const { return _openTime; }
    const QDateTime& endTime() const { return _endTime; }
    // A payment or another action is under way: its buttons do nothing.
    bool payBusy() const { return _guard.busy(); }
    bool acting() const { return _acting; }

Q_SIGNALS:
    // The pull-to-refresh of the tabs may stop.
    void refreshed();

private:
    QCoro::Task<bool> answer(std::function<QCoro::Task<std::optional<bool>>()> send, QString toast);
    QCoro::Task<PaymentOutcome> payOrder(PaymentOrder order, std::optional<Money> shown);
    QString currentNodeId() const;

    QString _id;
    QString _form;
    std::optional<PlanOrderDetailModel> _detail;
    bool _loadedOnce = false;
    std::optional<OrderNode> _currentNode;
    bool _isPainter = false;
    QList<OrderNode> _shownNodes;
    QStringList _uploadedImages;
    bool _nextNodeUnpaid = false;
    int _currentIndex = 0;
    std::optional<Money> _balance;
    QDateTime _openTime;
    QDateTime _endTime;
    UploadSlots* _pending;
    PaymentGuard _guard;
    bool _acting = false;
    quint64 _loadSerial = 0;
};

} // namespace kavri
