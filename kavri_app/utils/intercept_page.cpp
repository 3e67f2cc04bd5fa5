/*
 * Opens the OC detail page, either directly or after fetching the record. Only the fetching path
 * shows the loading indicator and takes the lookingUp flag, which all calls share.
 */
#include "kavri_app/utils/intercept_page.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

namespace {
const QString kRoute = QStringLiteral("/oc/detail/oc_detail");

QVariantMap detailArguments(const QString& id, const QString& timeTag, bool secure) {
    return {
        {QStringLiteral("id"), id}, {QStringLiteral("timeTag"), timeTag}, {QStringLiteral("secure"), secure}};
}
} // namespace

QCoro::Task<void> InterceptPage::toOCDetail(QString id, QString timeTag, std::optional<bool> isSecure) {
    if (isSecure) {
        navigation().toNamed(kRoute, detailArguments(id, timeTag, *isSecure));
        co_return;
    }
    // One look-up at a time: a second tap while the first is on its way would open the page
    // twice, one over the other.
    static bool lookingUp = false;
    if (lookingUp)
        co_return;
    lookingUp = true;
    // Clears the flag when the coroutine ends, by a co_return or by an exception; a flag left set
    // would block every later look-up.
    struct LookUpEnds {
        ~LookUpEnds() { lookingUp = false; }
    } ends;
    feedback().showLoading(QStringLiteral("Loading"));
    auto asking = ApiService::instance().infoOC(id);
    const auto model = co_await std::move(asking);
    feedback().dismissLoading();
    if (!model) {
        feedback().toast(QStringLiteral("当前OC不存在或者OC被删除"));
        co_return;
    }
    const QString owner = model->MemberId.value_or(QString());
    // Without a profile or a uid nobody counts as the owner, so the page opens with secure true.
    // Only a uid equal to the record's MemberId gives secure false.
    const bool own =
        ZorvConfig::profile() && ZorvConfig::profile()->uid && *ZorvConfig::profile()->uid == owner;
    QVariantMap args = detailArguments(id, timeTag, !own);
    args.insert(QStringLiteral("model"), QVariant::fromValue(*model));
    navigation().toNamed(kRoute, args);
}

} // namespace kavri
