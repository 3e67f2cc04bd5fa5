/*
 * Extends the shared VIP checkout with the member centre's membership state, background picture
 * and renewal contract. From onInit() to onClose() it listens on the event bus and reloads the
 * member data or the balance when a change is announced. After a payment it updates the stored
 * profile, shows the success page, reloads, and only then announces the new state itself.
 */
#include "kavri_app/pages/home/member_recharge/index/member_recharge_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/route_builder.h"

#include <QPointer>

namespace kavri {

MemberRechargeLogic::MemberRechargeLogic() : VipCheckoutLogic(QStringLiteral("会员中心会员充值")) {}

void MemberRechargeLogic::onInit() {
    VipCheckoutLogic::onInit();
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        // Its own announcement carries "MemberRecharge" and is skipped, since paySucceeded() has
        // just reloaded the data. A memberState event with another value, or none, does reload.
        if (e.is(EventKind::memberState) && e.value.value_or(QString()) != QLatin1String("MemberRecharge"))
            spawn(initData());
        else if (e.is(EventKind::recharge))
            spawn(loadBalance());
    });
}

void MemberRechargeLogic::onClose() {
    // The handler captures this object, so it is removed before the base class closes.
    EventBusUtils::instance().off(_events);
    VipCheckoutLogic::onClose();
}

QString MemberRechargeLogic::vipState() const {
    if (!data() || !data()->memberInfo)
        return {};
    return data()->memberInfo->VIPState.value_or(QString());
}

QString MemberRechargeLogic::background() const {
    return isActive() ? QStringLiteral("assets/images/member_recharge_bg_effective.png")
                      : QStringLiteral("assets/images/member_recharge_bg_invalid.png");
}

QString MemberRechargeLogic::contractId() const {
    if (!data() || !data()->memberInfo)
        return {};
    const QString id = data()->memberInfo->wx_contractid.value_or(QString());
    // The text "null" counts as no contract.
    return id == QLatin1String("null") ? QString() : id;
}

QString MemberRechargeLogic::renewalRoute(int index) const {
    // Without data the page cannot tell, and the contracts page says "自动续费中".
    const bool hasData = data() && data()->memberInfo;
    // isSign is "0" only when member data is there and holds no contract id.
    return routeText(QStringLiteral("/member_recharge/renewal_record"),
                     {{QStringLiteral("index"), QString::number(index)},
                      {QStringLiteral("isSign"),
                       hasData && contractId().isEmpty() ? QStringLiteral("0") : QStringLiteral("1")}});
}

QCoro::Task<void> MemberRechargeLogic::paySucceeded() {
    if (ZorvConfig::profile())
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("1"); });
    const QPointer<MemberRechargeLogic> self(this);
    // Resumes once the success page gives its result; this object may be gone by then, hence the
    // test after each await.
    co_await toNamedForResult(vipPaySuccessRoute());
    if (!self)
        co_return;
    co_await initData();
    if (!self)
        co_return;
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::memberState, QStringLiteral("MemberRecharge")));
}

} // namespace kavri

#include "moc_member_recharge_logic.cpp"
