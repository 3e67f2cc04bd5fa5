/*
 * Holds one order's state for its page and moves it through two paths. A load goes from pullData
 * through the single flight into loadOnce, which replaces the order, failure text, pictures and
 * files together, lets the side derive its own state in loaded() and then updates the page; the
 * file sizes follow afterwards through sizeOf. A tap goes through act into command, which share
 * the _acting flag, and a success is announced on the event bus. Code that resumes after a wait
 * checks that the controller still exists before it touches a member.
 */
#include "kavri_app/pages/home/mine/orders/common/order_detail_core.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/upload/remote_file_size.h"
#include "kavri_app/utils/value_util.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace kavri {

OrderDetailCore::OrderDetailCore(QString oid, bool marksDownloads)
    : _oid(std::move(oid)), _marksDownloads(marksDownloads) {
    // Once for a load and the reloads asked for during it: the page shows the load has ended.
    connect(&_loadFlight, &SingleFlight::ended, this, [this] {
        if (!isClosed())
            update();
    });
}

void OrderDetailCore::onClose() {
    _events.cancel();
    _loadFlight.release();
}

QCoro::Task<void> OrderDetailCore::pullData() {
    if (isClosed())
        co_return;
    auto load = _loadFlight.run([this] { return loadOnce(); });
    co_await std::move(load);
}

QCoro::Task<void> OrderDetailCore::loadOnce() {
    // The controller can be destroyed while the answer is out, so everything after the wait goes
    // through this guarded pointer instead of `this`.
    const QPointer<OrderDetailCore> self(this);
    const int generation = ++_generation;
    const QString oid = _oid;
    std::optional<QString> refusal;
    // Captures `refusal` by reference, which holds because both live in this coroutine's frame
    // until the call has ended.
    auto onError = [&refusal](const ApiException& e) {
        refusal = e.message();
        return true; // the page shows it with its retry
    };
    std::optional<OrderInfoEntity> answer = co_await ordersApi().getOrderDetail(oid, onError);
    if (!self || self->isClosed())
        co_return;
    // Counts the answers that reach an open page, failed ones included.
    ++self->_loads;
    // An answer without its order is no order: the page says the load failed, and shows none of
    // the fields it would have to make up.
    if (answer && !answer->order)
        answer.reset();
    // A refusal with the text "订单不存在" is shown as it is; a refusal with an empty text, or an
    // answer reset above for lacking its order, gives "加载失败".
    if (answer)
        self->_failure.reset();
    else
        self->_failure = refusal && !refusal->isEmpty() ? *refusal : QStringLiteral("加载失败");
    // A failed reload also replaces an order loaded earlier, so info() and failure() are never
    // both set after a load.
    self->_info = std::move(answer);
    // Cleared only now: a rebuild while the answer was out still showed the files it had.
    self->_imageUrls.clear();
    self->_files.clear();
    if (self->_info && self->_info->order)
        for (const QString& path : self->_info->order->Files.value_or(QStringList())) {
            // Pictures get their full address here and leave the loop: they have no entry in
            // _files, so no size request and no download mark.
            if (order_rules::isDeliveredImage(path)) {
                self->_imageUrls << QString(AppSettings::imageHost() + path);
                continue;
            }
            // A file counts as downloaded when one of its download name is in the folder; its
            // content is not compared.
            const bool downloaded =
                self->_marksDownloads &&
                QFileInfo::exists(QDir(downloadsFolder()).filePath(downloadFileName(path)));
            self->_files.append(OrderDeliveredFile{path, QStringLiteral("0"), downloaded, false});
        }
    // Has to come before update(), since followers rebuild from what the side derives in loaded().
    self->loaded();
    self->update();
    // The sizes are asked on the next turn, after the order's first frame: forty requests cost
    // that frame a few milliseconds. All go out at once; each answer relabels its own file.
    QTimer::singleShot(0, self, [self, generation] {
        // If load 4 has begun before this turn of load 3 comes, nothing is asked for the list of
        // load 3.
        if (!self || self->isClosed() || self->_generation != generation)
            return;
        for (int i = 0; i < self->_files.size(); ++i)
            spawn(sizeOf(self, generation, i, self->_files[i].path));
    });
}

// Static, with the pointer and path taken by value: the coroutine then owns what it needs after
// the wait, even if the controller or its list is gone. An index means a file only within one
// generation, so the generation is compared before the index is used.
QCoro::Task<void> OrderDetailCore::sizeOf(QPointer<OrderDetailCore> self, int generation, int index,
                                          QString path) {
    const std::optional<qint64> size = co_await imageHostFileSize(path);
    if (!self || self->isClosed() || self->_generation != generation || index >= self->_files.size())
        co_return;
    // The row keeps its initial "0" when no size came back.
    if (!size) {
        qInfo().noquote() << "获取文件大小失败:" << path;
        co_return;
    }
    self->_files[index].sizeText = UtilsHelper::ParseFileSize(*size);
    // Names the size update alone, so the page relabels the rows without building its body again.
    self->update({order_rules::fileSizesUpdate()});
}

void OrderDetailCore::announce() {
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
}

// Does not test _acting itself; act does that before it gets here. No answer, a refusal and a page
// closed meanwhile all come back as false.
QCoro::Task<bool> OrderDetailCore::command(QCoro::Task<std::optional<bool>> call, bool overlay) {
    const QPointer<OrderDetailCore> self(this);
    _acting = true;
    update();
    if (overlay)
        feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await std::move(call);
    // Dismissed before the check on `self`: the overlay lies over the window and would stay there
    // if the page had gone.
    if (overlay)
        feedback().dismissLoading();
    if (!self)
        co_return false;
    self->_acting = false;
    self->update();
    co_return done.value_or(false) && !self->isClosed();
}

QCoro::Task<bool> OrderDetailCore::act(std::function<QCoro::Task<std::optional<bool>>()> call, Act how) {
    if (_acting)
        co_return false;
    const QPointer<OrderDetailCore> self(this);
    // The call is made only past the busy check, so a second tap creates no request at all.
    const bool done = co_await command(call(), how.overlay);
    if (!done || !self)
        co_return false;
    feedback().toast(how.success, ToastKind::Success);
    if (how.tells)
        self->announce();
    co_return true;
}

// Only a Catetype of "1" gives the title "申请退款"; any other value, or an order not loaded yet,
// gives "申请售后".
QString OrderDetailCore::refundDetailRoute() const {
    const bool refundOnly = _info && _info->goods && _info->goods->Catetype == QLatin1String("1");
    return routeText(
        QStringLiteral("/mine/orders/refund/detail"),
        {{QStringLiteral("id"), _oid},
         {QStringLiteral("title"), refundOnly ? QStringLiteral("申请退款") : QStringLiteral("申请售后")}});
}

QString OrderDetailCore::extensionApplyRoute(bool buyer) const {
    return routeText(QStringLiteral("/mine/orders/extend_shipment"),
                     {{QStringLiteral("oid"), _oid},
                      {QStringLiteral("isBuy"), buyer ? QStringLiteral("1") : QStringLiteral("0")},
                      {QStringLiteral("isEdit"), QStringLiteral("1")}});
}

QString OrderDetailCore::extensionViewRoute(const Postponed& p, bool buyer) const {
    // MemberId is tested for presence first, so a request without one is never taken for the
    // member's own.
    const bool applicant = p.MemberId && p.MemberId == ZorvConfig::profileUid();
    return routeText(
        QStringLiteral("/mine/orders/extend_shipment"),
        {{QStringLiteral("id"), ValueUtil::shownText(p.id)},
         {QStringLiteral("isBuy"), buyer ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("isEdit"), QStringLiteral("0")},
         {QStringLiteral("isApplicant"), applicant ? QStringLiteral("1") : QStringLiteral("0")}});
}

void OrderDetailCore::countdownEnded(const QString& deadline) {
    if (_deadlinesReached.contains(deadline))
        return;
    // Recorded before the reload starts and kept as long as the controller lives. The text is the
    // key, so a deadline the server has moved is a new entry and reloads again.
    _deadlinesReached.insert(deadline);
    spawn(pullData());
}

} // namespace kavri

#include "moc_order_detail_core.cpp"
