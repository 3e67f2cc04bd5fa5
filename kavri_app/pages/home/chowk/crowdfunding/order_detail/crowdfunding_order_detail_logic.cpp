/*
 * Loads one order, holds its state for the page and runs both parties' steps as coroutines.
 * Whatever continues after a wait first checks a QPointer, because the controller may have been
 * destroyed meanwhile. A generation counter ties file sizes and download progress to the load that
 * listed the files, and one flag lets a single step run at a time. A step that succeeds ends in a
 * fresh load, so the new state comes from the server and is not patched in by hand.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_logic.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/upload/remote_file_size.h"
#include "kavri_app/utils/value_util.h"

#include <QDir>
#include <QVariantList>

namespace kavri {

namespace {

// Empty when there is no detail or the detail has no order, so callers get a text in either case.
QString orderBookNumber(const std::optional<DetailCrowdOrderModel>& detail) {
    return detail && detail->order ? ValueUtil::shownText(detail->order->BookNumber) : QString();
}

// Both delivery forms go into one request: an empty file list or an empty link is still sent under
// its key.
QVariantMap onlineShipment(const QString& bookNumbers, const QStringList& files, const QString& link) {
    QVariantList list;
    for (const QString& f : files)
        list.append(f);
    QVariantMap params;
    params.insert(QStringLiteral("oids"), bookNumbers);
    params.insert(QStringLiteral("Files"), list);
    params.insert(QStringLiteral("FilePath"), link);
    return params;
}

} // namespace

CrowdfundingOrderDetailLogic::CrowdfundingOrderDetailLogic(QString bookNumber) : _id(std::move(bookNumber)) {}

std::unique_ptr<CrowdfundingOrderDetailLogic>
CrowdfundingOrderDetailLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<CrowdfundingOrderDetailLogic>(routeParameter(route, QStringLiteral("id")));
}

void CrowdfundingOrderDetailLogic::onInit() {
    spawn(detailCrowdsOrders());
}

// Closing and destruction are separate moments: a coroutine may resume while the object still
// exists but its page is done, which the QPointer alone would not tell.
void CrowdfundingOrderDetailLogic::onClose() {
    _closed = true;
}

// False until an order is loaded, since the party starts as Other. The optional is tested before
// it is read.
bool CrowdfundingOrderDetailLogic::canRefund() const {
    return isBacker() && _orderDetail && _orderDetail->canApplyRefund();
}

// With two loads out, the first holds generation 1 and the counter stands at 2, so the first
// answer ends at the check whichever arrives first.
QCoro::Task<void> CrowdfundingOrderDetailLogic::detailCrowdsOrders() {
    const QPointer<CrowdfundingOrderDetailLogic> self(this);
    const QString oid = _id;
    // The lists of the load before are gone at once; what it still has out, and an answer to an
    // older load, find another generation and change nothing.
    const int generation = ++_generation;
    _imageUrls.clear();
    _files.clear();
    std::optional<DetailCrowdOrderModel> answer = co_await crowdsApi().detailCrowdsOrders(oid);
    if (!self || self->_closed || self->_generation != generation)
        co_return;
    // The old order stays visible while a reload is out, but a reload without an answer replaces
    // it with nothing. Failure and party are derived from the new value, so they follow this line.
    self->_orderDetail = std::move(answer);
    self->_failed = !self->_orderDetail;
    self->_party =
        self->_orderDetail ? crowdPartyOf(*self->_orderDetail, ZorvConfig::profileUid()) : CrowdParty::Other;
    self->_imageUrls.clear();
    self->_files.clear();
    if (self->_orderDetail && self->_orderDetail->order)
        for (const QString& address : self->_orderDetail->order->Files.value_or(QStringList())) {
            if (isDeliveredPicture(address))
                self->_imageUrls << address;
            else
                self->_files.append(DeliveredFile{address});
        }
    // Starts after the list is complete, because each task carries an index into it. The tasks are
    // not awaited: the order is announced first and the sizes fill in later.
    for (int i = 0; i < self->_files.size(); ++i)
        spawn(sizeOf(self, generation, i, self->_files[i].address));
    self->update();
    Q_EMIT self->loaded();
}

// Static with the weak pointer as a parameter, so the waiting frame holds no raw this. Without a
// size the entry keeps its "0".
QCoro::Task<void> CrowdfundingOrderDetailLogic::sizeOf(QPointer<CrowdfundingOrderDetailLogic> self,
                                                       int generation, int index, QString address) {
    const std::optional<qint64> size = co_await imageHostFileSize(address);
    if (!self || self->_closed || self->_generation != generation || !size || index >= self->_files.size())
        co_return;
    self->_files[index].sizeText = UtilsHelper::ParseFileSize(*size);
    self->update();
}

// Shared ending of the four steps. No answer and a refusal are treated alike: the buttons are
// freed, with no toast and no reload.
QCoro::Task<void> CrowdfundingOrderDetailLogic::stepEnded(std::optional<bool> done, QString successText,
                                                          ToastKind kind) {
    // Cleared before anything can return, otherwise a refused step would lock the others out for
    // good.
    _acting = false;
    update();
    if (!done || !*done || _closed)
        co_return;
    feedback().toast(successText, kind);
    auto reload = detailCrowdsOrders();
    co_await std::move(reload);
}

// The flag is set before the first wait, so a second tap finds it and returns. The book number is
// also read beforehand, as a reload may replace the order.
QCoro::Task<void> CrowdfundingOrderDetailLogic::buyerAcceptCrowdsOrder() {
    if (_acting || !isBacker())
        co_return;
    _acting = true;
    update();
    const QPointer<CrowdfundingOrderDetailLogic> self(this);
    const QString oid = orderBookNumber(_orderDetail);
    const std::optional<bool> done = co_await crowdsApi().buyerAcceptCrowdsOrder(oid);
    if (!self)
        co_return;
    auto ended = self->stepEnded(done, QStringLiteral("确认收货成功"), ToastKind::Success);
    co_await std::move(ended);
}

// canRefund is asked again here because the confirmation dialog may have stood open while a reload
// changed the order.
QCoro::Task<void> CrowdfundingOrderDetailLogic::buyerCancelCrowdsOrder() {
    if (_acting || !canRefund())
        co_return;
    _acting = true;
    update();
    const QPointer<CrowdfundingOrderDetailLogic> self(this);
    const QString oid = _id;
    const std::optional<bool> done = co_await crowdsApi().buyerCancelCrowdsOrder(oid);
    if (!self)
        co_return;
    auto ended = self->stepEnded(done, QStringLiteral("退款成功"), ToastKind::Plain);
    co_await std::move(ended);
}

// Serves for the first tracking number and for a changed one; the page calls it in both cases.
QCoro::Task<void> CrowdfundingOrderDetailLogic::doShipSeller(QString trackingNumber) {
    if (_acting || !isSeller())
        co_return;
    _acting = true;
    update();
    const QPointer<CrowdfundingOrderDetailLogic> self(this);
    const QString oid = orderBookNumber(_orderDetail);
    const std::optional<bool> done = co_await crowdsApi().shipCrowdsOrders(oid, trackingNumber);
    if (!self)
        co_return;
    auto ended = self->stepEnded(done, QStringLiteral("已发货"), ToastKind::Success);
    co_await std::move(ended);
}

QCoro::Task<void> CrowdfundingOrderDetailLogic::doShipDiySeller(QStringList files, QString link) {
    if (_acting || !isSeller())
        co_return;
    _acting = true;
    update();
    const QPointer<CrowdfundingOrderDetailLogic> self(this);
    const QVariantMap params = onlineShipment(orderBookNumber(_orderDetail), files, link);
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await crowdsApi().shipOnlineCrowdsOrder(params);
    // Precedes the check of self so that the loading display goes away even if the controller died
    // during the request.
    feedback().dismissLoading();
    if (!self)
        co_return;
    auto ended = self->stepEnded(done, QStringLiteral("已发货"), ToastKind::Success);
    co_await std::move(ended);
}

// A running or finished file is refused, a failed one can be tried again, since its two flags are
// false after the end.
QCoro::Task<void> CrowdfundingOrderDetailLogic::downloadFile(int index) {
    if (_closed || !isBacker() || index < 0 || index >= _files.size() || _files[index].downloading ||
        _files[index].downloaded)
        co_return;
    const QPointer<CrowdfundingOrderDetailLogic> self(this);
    const int generation = _generation;
    const QString address = _files[index].address;
    _files[index].downloading = true;
    _files[index].percent = -1;
    update();
    // Progress and the end count only for the load that started the download.
    const auto current = [self, generation, index]() -> DeliveredFile* {
        if (!self || self->_closed || self->_generation != generation || index >= self->_files.size())
            return nullptr;
        return &self->_files[index];
    };
    // 512 of 2048 bytes give 25. An unknown total leaves -1, and an unchanged percentage causes no
    // update, which spares the page a rebuild for each chunk.
    DownloadProgress progress = [self, current](qint64 received, qint64 total) {
        DeliveredFile* file = current();
        if (!file || total <= 0)
            return;
        const int percent = int(received * 100 / total);
        if (percent != file->percent) {
            file->percent = percent;
            self->update();
        }
    };
    auto transfer = downloadToFolder(address, std::move(progress));
    const DownloadOutcome outcome = co_await std::move(transfer);
    if (!self || self->_closed)
        co_return;
    // After a reload the entry belongs to another list and stays untouched, yet the toast and the
    // signal still follow, because the transfer itself did end.
    if (DeliveredFile* file = current()) {
        file->downloading = false;
        file->downloaded = outcome.ok;
        self->update();
    }
    if (outcome.ok)
        feedback().toast(
            QString(QStringLiteral("下载完成，存储在：") + QDir::toNativeSeparators(downloadsFolder())));
    else
        feedback().toast(QString(QStringLiteral("下载失败：") + outcome.error), ToastKind::Error);
    Q_EMIT self->downloadEnded(index, outcome.ok);
}

} // namespace kavri

#include "moc_crowdfunding_order_detail_logic.cpp"
