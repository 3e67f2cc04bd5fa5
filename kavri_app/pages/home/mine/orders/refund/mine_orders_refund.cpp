#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/upload/upload_slots.h"

namespace kavri {

namespace {

QVariantMap refundParams(const QString& oid, const QString& type, const QString& reason,
                         const QString& amount, const QString& count, const QString& remark,
                         const QVariantList& images, const QString& isOverTime, const QString& eid) {
    return {{QStringLiteral("oid"), oid},
            {QStringLiteral("type"), type},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("count"), count},
            {QStringLiteral("content"), remark},
            {QStringLiteral("image"), images},
            {QStringLiteral("isOverTime"), isOverTime},
            {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()},
            {QStringLiteral("eid"), eid}};
}

} // namespace

MineOrdersRefundController::MineOrdersRefundController(const RouteInfo& route)
    : OrderFormCore({QStringLiteral("photos")}), _oid(routeParameter(route, QStringLiteral("id"))),
      _type(routeParameter(route, QStringLiteral("type"))),
      _title(routeParameter(route, QStringLiteral("title"))),
      _isOverTime(routeParameter(route, QStringLiteral("isOverTime"))),
      _eid(routeParameter(route, QStringLiteral("eid"))) {
    if (_isOverTime.isEmpty())
        _isOverTime = QStringLiteral("0");
}

std::unique_ptr<MineOrdersRefundController> MineOrdersRefundController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersRefundController>(route);
}

void MineOrdersRefundController::onInit() {
    spawn(pullData());
}

const QStringList& MineOrdersRefundController::refundReasons() {
    static const QStringList r{QStringLiteral("买家原因"), QStringLiteral("卖家原因"),
                               QStringLiteral("双方协商一致"), QStringLiteral("其他")};
    return r;
}

const QStringList& MineOrdersRefundController::returnReasons() {
    static const QStringList r{QStringLiteral("商品与描述不符"), QStringLiteral("质量问题"),
                               QStringLiteral("商品少件"),       QStringLiteral("商品损坏"),
                               QStringLiteral("不想要了"),       QStringLiteral("与卖家协商一致"),
                               QStringLiteral("其他原因")};
    return r;
}

QCoro::Task<void> MineOrdersRefundController::pullData() {
    const QPointer<MineOrdersRefundController> self(this);
    std::optional<RefundInfoEntity> record = co_await ordersApi().getRefundDetail(_oid);
    if (!self || self->isClosed())
        co_return;
    self->_record = std::move(record);
    if (self->_record) {
        const RefundInfoEntity& r = *self->_record;
        if (r.Reason && *r.Reason != QLatin1String("null"))
            self->_reason = *r.Reason;
        // The field starts at the most that may be refunded, as the money rules read it: a
        // text that is no amount starts it empty, one below the fen at its two decimals.
        self->_amount = money::shownAsSent(r.RefundPriceMax);
        self->_remark = r.Remark && *r.Remark != QLatin1String("null") ? *r.Remark : QString();
        const QStringList images = r.Images.value_or(QStringList());
        const QStringList thumbs = r.ThumbPath.value_or(QStringList());
        // An application being changed keeps the photos it was sent with.
        for (int i = 0; i < images.size(); ++i) {
            UploadedPaths paths;
            paths.thumbPath = images.at(i);
            paths.originalPath = images.at(i);
            paths.shownUrl = imageUrl(i < thumbs.size() ? thumbs.at(i) : images.at(i));
            self->photos()->addDone(paths);
        }
        Q_EMIT self->recordLoaded();
    }
    self->update();
}

void MineOrdersRefundController::setReason(const QString& reason) {
    _reason = reason;
    update();
}

void MineOrdersRefundController::setAmount(const QString& amount) {
    _amount = amount;
    update({QStringLiteral("amount")});
}

std::optional<Money> MineOrdersRefundController::credited() const {
    return order_rules::creditedText(_record, _amount);
}

QCoro::Task<bool> MineOrdersRefundController::doSaveRefund() {
    if (sending())
        co_return false;
    if (_reason.isEmpty()) {
        feedback().toast(QStringLiteral("请选择原因~"), ToastKind::Info);
        co_return false;
    }
    if (const auto refused =
            order_rules::amountRefusal(_amount, _record ? _record->RefundPriceMax : Amount())) {
        feedback().toast(*refused, ToastKind::Info);
        co_return false;
    }
    if (photosUploading())
        co_return false;
    const QString count = _record ? _record->RefundCountMax.value_or(QString()) : QString();
    const QVariantMap params =
        refundParams(_oid, _type, _reason, _amount, count, _remark, sentPhotoPaths(), _isOverTime, _eid);
    Send how{.success = QStringLiteral("提交成功")};
    if (_isOverTime == QLatin1String("1"))
        how.alsoTell = EventbusEntity::of(EventKind::refundOverTime, _eid);
    auto sending = send([params] { return ordersApi().doRefundBuyer(params); }, std::move(how));
    const bool done = co_await std::move(sending);
    co_return done;
}

} // namespace kavri

#include "moc_mine_orders_refund.cpp"
