/*
 * Carries the server answers of the detail pages over to the loaded record, the event bus and the
 * toast. The two coroutines wait for the service and stop unless it said yes; the other functions
 * change or read plain values at once, with favouriteAnswerOf parsing the answer that
 * applyFavourite then puts on the record.
 */
#include "kavri_app/component/util/detail_actions.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QVariantMap>

namespace kavri {

namespace {

QString favouriteMapText(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

QCoro::Task<bool> deleteDetailWork(QString id) {
    const std::optional<bool> ok = co_await ApiService::instance().doDeleteDynamic(id);
    // An empty optional, meaning no answer, ends the same way as an explicit false: no event goes
    // out.
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), id));
    co_return true;
}

QCoro::Task<bool> moveDetailFavourite(QString folderId, QString kind, QString entryId) {
    const std::optional<bool> ok = co_await ApiService::instance().moveFavoriteGroup(folderId, kind, entryId);
    if (!ok || !*ok)
        co_return false;
    feedback().toast(QStringLiteral("目标收藏夹成功"), ToastKind::Success);
    co_return true;
}

void flipDetailLike(DynamicListModel& work) {
    // Read before the mark changes, since it also picks the count's direction: "on" clears the
    // mark and steps by -1.
    const bool on = ValueUtil::orEmpty(work.up_on) == u"on";
    work.up_on = on ? QString() : QStringLiteral("on");
    work.UpNum = counts::stepped(work.UpNum, on ? -1 : 1);
}

QString FavouriteAnswer::toastText() const {
    return isWish == u"1" ? QStringLiteral("收藏成功") : QStringLiteral("取消收藏");
}

FavouriteAnswer favouriteAnswerOf(const QVariant& answer) {
    const QVariantMap m = answer.toMap();
    const QVariant isWish = m.value(QStringLiteral("isWish"));
    FavouriteAnswer out;
    out.isWish = isWish.isValid() && !isWish.isNull() ? isWish.toString() : QStringLiteral("0");
    out.entryId = favouriteMapText(m, QStringLiteral("wid"));
    return out;
}

// Apply each answer once: the count steps without a look at the present mark, so a repeat counts
// twice.
void applyFavourite(DynamicListModel& work, const FavouriteAnswer& answer) {
    if (answer.favourited()) {
        work.wish_on = QStringLiteral("on");
        work.wishNum = counts::stepped(work.wishNum, 1);
    } else {
        work.wish_on = QString();
        work.wishNum = counts::stepped(work.wishNum, -1);
    }
}

} // namespace kavri
