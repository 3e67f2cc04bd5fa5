#pragma once
// What the buyer's and the seller's order pages share under their own commands: the order as the
// server last answered it, its delivered pictures and files (with their sizes, asked one by one),
// one load at a time, one command at a time and the order event that tells other pages.
//
// A reload asked for while a load runs follows it once; a size answer of an older load changes
// nothing of the newer one (two loads side by side listed the files twice). Each deadline that a
// countdown reaches reloads once, so a deadline the server has not moved yet starts no loop.
#include "kavri_app/base/single_flight.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavri {

struct OrderDeliveredFile {
    QString path; // as stored
    QString sizeText = QStringLiteral("0");
    bool downloaded = false;
    bool downloading = false;
};

class OrderDetailCore : public Controller {
    Q_OBJECT
public:
    // `marksDownloads`: each file is looked up in the download folder as it is listed.
    OrderDetailCore(QString oid, bool marksDownloads);

    void onClose() override;

    // Loads the order; asked for during a load, it runs once more after it.
    QCoro::Task<void> pullData();
    // A countdown reached `deadline`: the order is read again once for it, nothing is sent.
    void countdownEnded(const QString& deadline);

    const QString& oid() const { return _oid; }
    const std::optional<OrderInfoEntity>& info() const { return _info; }
    order_rules::DetailFacts facts() const { return order_rules::factsOf(_info); }
    // The delivered pictures (full addresses) and the other delivered files.
    const QStringList& imageUrls() const { return _imageUrls; }
    const QList<OrderDeliveredFile>& files() const { return _files; }
    bool busy() const { return _acting; }
    bool loading() const { return _loadFlight.running(); }
    // Why the order is not there: the service's refusal ("订单不存在"), or "加载失败" for an answer
    // that could not be read; nothing while there is an order or none was asked for yet.
    const std::optional<QString>& failure() const { return _failure; }
    int loads() const { return _loads; }

    // The routes a page opens for this order.
    QString refundDetailRoute() const;
    virtual QString snapshotRoute() const = 0;
    // The side's own request for a later latest shipping time, and the request `p` as its
    // applicant or the other party sees it.
    QString extensionApplyRoute(bool buyer) const;
    QString extensionViewRoute(const Postponed& p, bool buyer) const;

protected:
    // Runs one command under the overlay where it has one; true when the server said yes and the
    // page is still open.
    QCoro::Task<bool> command(QCoro::Task<std::optional<bool>> call, bool overlay);
    struct Act {
        QString success;     // the toast once the server said yes
        bool overlay = true; // "保存中..." over the window while it is out
        bool tells = true;   // every order page hears that the order changed
    };
    // One command on a tap: nothing while another is out. True when the server said yes and the
    // page is still open.
    QCoro::Task<bool> act(std::function<QCoro::Task<std::optional<bool>>()> call, Act how);
    // Tells every order page that this order changed.
    void announce();
    // Called once an answer is in and its files are listed, before the page is told.
    virtual void loaded() {}

    QString _oid;
    std::optional<OrderInfoEntity> _info;
    QStringList _imageUrls;
    QList<OrderDeliveredFile> _files;
    std::optional<QString> _failure;
    int _generation = 0;
    // The order events the page listens to; ended when it closes.
    EventSubscription _events;

private:
    QCoro::Task<void> loadOnce();
    static QCoro::Task<void> sizeOf(QPointer<OrderDetailCore> self, int generation, int index, QString path);

    // Loads one at a time; a call during one marks a single reload after it.
    SingleFlight _loadFlight{SingleFlight::LateCall::FollowUp};
    QSet<QString> _deadlinesReached;
    int _loads = 0;
    bool _acting = false;
    bool _marksDownloads = false;
};

} // namespace kavri
