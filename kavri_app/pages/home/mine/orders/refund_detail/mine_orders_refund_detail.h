#pragma once
// "/mine/orders/refund/detail": one refund or after-sale request as the buyer who applied and
// the seller see it, with each side's next step for its state. It offers nothing before its
// record is there, reloads on every order or address change, and leaves only after a step the
// server took (or, for the seller's agreement to a return, after the seller said yes to it).
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

class MineOrdersRefundDetailController final : public Controller {
    Q_OBJECT
public:
    explicit MineOrdersRefundDetailController(const RouteInfo& route);
    static std::unique_ptr<MineOrdersRefundDetailController> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;
    QCoro::Task<void> pullData();
    void setAddress(const QString& id);

    // The steps; each once at a time, each ending with the order-changed event on a yes.
    QCoro::Task<bool> doAgreeRefundSeller(bool isReceipt = false);
    QCoro::Task<void> doCancelAutoRefundSeller();
    QCoro::Task<void> doCancelRefundBuyer();
    QCoro::Task<void> doArbitralRefund();
    QString modifyRoute() const;

    const QString& oid() const { return _oid; }
    const QString& title() const { return _title; }
    const std::optional<RefundInfoEntity>& record() const { return _record; }
    bool loaded() const { return _loaded; }
    order_rules::RefundViewer viewer() const;
    order_rules::RefundBar bar() const { return order_rules::refundBar(_record, viewer()); }
    const QStringList& thumbnails() const { return _thumbs; }
    const QStringList& previewImages() const { return _previews; }
    const std::optional<QList<AddressModel>>& returnAddresses() const { return _addresses; }
    const std::optional<AddressModel>& selectedAddress() const { return _selected; }
    const QString& selectedAddressId() const { return _selectedId; }
    bool busy() const { return _acting; }

Q_SIGNALS:
    void leave();

private:
    QCoro::Task<bool> step(QCoro::Task<std::optional<bool>> call, QString successText);

    QString _oid;
    QString _title;
    std::optional<RefundInfoEntity> _record;
    bool _loaded = false;
    quint64 _pulls = 0;
    QStringList _thumbs;
    QStringList _previews;
    std::optional<QList<AddressModel>> _addresses;
    std::optional<AddressModel> _selected;
    QString _selectedId;
    EventSubscription _events;
    bool _acting = false;
};

class MineOrdersRefundDetailPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersRefundDetailPage(MineOrdersRefundDetailController* controller,
                                        QWidget* parent = nullptr);
    MineOrdersRefundDetailController* controller() const { return _c; }
    // The bar's buttons and the more sheet, also for tests.
    void press(const QString& button);
    void openMore();

private:
    void rebuild();
    void buildTitleBar(const std::optional<RefundInfoEntity>& r);
    void buildBody(const std::optional<RefundInfoEntity>& r, const RefundInfoEntity& rec, bool refundOnly);
    QWidget* kindCard(const RefundInfoEntity& rec, bool refundOnly);
    QWidget* amountCard(const RefundInfoEntity& rec);
    QWidget* remarkCard(const RefundInfoEntity& rec);
    QWidget* chosenAddressCard();
    QWidget* sentAddressCard(const RefundInfoEntity& rec);
    void buildBar(const RefundInfoEntity& rec);
    QWidget* countdownStrip(QWidget* bar);
    QWidget* barButtonRow(const order_rules::RefundBar& b, QWidget* bar);

    QPointer<MineOrdersRefundDetailController> _c;
    QWidget* _titleBar = nullptr;
    QWidget* _more = nullptr;
    QWidget* _body = nullptr;
    QWidget* _bar = nullptr;
    QVBoxLayout* _column = nullptr;
    QString _countdownEnd;
};

} // namespace kavri
