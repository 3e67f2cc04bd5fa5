#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/upload_recipe.h"

#include <QVariantList>

namespace kavri {

namespace {

UploadRecipe refundPhotoRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false;
    options.shownFromTemp = true;
    return pictureRecipe(options);
}

QVariantMap refundParams(const QString& oid, const QString& type, const QString& reason,
                         const QString& amount, const QString& count, const QString& remark,
                         const QStringList& images, const QString& isOverTime, const QString& eid) {
    QVariantList list;
    for (const QString& p : images)
        list << p;
    return {{QStringLiteral("oid"), oid},
            {QStringLiteral("type"), type},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("count"), count},
            {QStringLiteral("content"), remark},
            {QStringLiteral("image"), list},
            {QStringLiteral("isOverTime"), isOverTime},
            {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()},
            {QStringLiteral("eid"), eid}};
}

} // namespace

MineOrdersRefundController::MineOrdersRefundController(const RouteInfo& route)
    : _oid(routeParameter(route, QStringLiteral("id"))), _type(routeParameter(route, QStringLiteral("type"))),
      _title(routeParameter(route, QStringLiteral("title"))),
      _isOverTime(routeParameter(route, QStringLiteral("isOverTime"))),
      _eid(routeParameter(route, QStringLiteral("eid"))),
      _photos(new UploadSlots(refundPhotoRecipe(), this)) {
    if (_isOverTime.isEmpty())
        _isOverTime = QStringLiteral("0");
    connect(_photos, &UploadSlots::changed, this, [this] { update({QStringLiteral("photos")}); });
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
            self->_photos->addDone(paths);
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

QStringList MineOrdersRefundController::previewImages() const {
    QStringList out;
    for (const QString& p : _photos->originalPaths())
        out << imageUrl(p);
    return out;
}

QCoro::Task<void> MineOrdersRefundController::pickMultiImage() {
    const QPointer<MineOrdersRefundController> self(this);
    auto picking = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(picking);
    if (!self || !picked || picked->isEmpty())
        co_return;
    self->_photos->add(*picked);
}

QCoro::Task<bool> MineOrdersRefundController::doSaveRefund() {
    if (_saving)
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
    if (_photos->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return false;
    }
    const QPointer<MineOrdersRefundController> self(this);
    const QString count = _record ? _record->RefundCountMax.value_or(QString()) : QString();
    const QVariantMap params = refundParams(_oid, _type, _reason, _amount, count, _remark,
                                            _photos->originalPaths(), _isOverTime, _eid);
    const bool overTime = _isOverTime == QLatin1String("1");
    const QString eid = _eid;
    _saving = true;
    update();
    const std::optional<bool> done = co_await ordersApi().doRefundBuyer(params);
    if (self) {
        self->_saving = false;
        self->update();
    }
    if (!done.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("提交成功"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
    if (overTime)
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::refundOverTime, eid));
    if (self)
        Q_EMIT self->leave();
    co_return true;
}

} // namespace kavri
