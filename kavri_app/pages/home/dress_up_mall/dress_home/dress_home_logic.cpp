/*
 * Holds the state of the mall's home and runs its requests: the home answer, the advertisement
 * index, the shortcut targets and the voucher redemption. loadHome fills the one model that the
 * getters read and then notifies the followers; before an answer the getters fall back to plain
 * defaults. A paid membership and a redeemed voucher both end in toPaySuccessPage, which marks the
 * member, reloads, shows the success page and then announces the change. Coroutines that touch
 * this object after a wait check a guarded pointer first, as the page may have closed meanwhile.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include "kavri_app/service/api_service_dress.h"

#include <QPointer>

namespace kavri {

DressHomeLogic::DressHomeLogic() : VipCheckoutLogic(kLabel) {}

DressHomeLogic* DressHomeLogic::to() {
    return di().find<DressHomeLogic>();
}

void DressHomeLogic::onInit() {
    VipCheckoutLogic::onInit(); // the plans and the balance
    // A used prop card may have made the member a member or used the voucher.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        // Reloads without the loading overlay, because this happens behind whatever the member is
        // doing at the time.
        if (e.is(EventKind::dressPropUsage))
            spawn(loadHome(false));
    });
    spawn(loadHome(true));
}

void DressHomeLogic::onClose() {
    // The subscription's handler uses this object, so it is ended before the base class closes
    // down.
    _bus.cancel();
    VipCheckoutLogic::onClose();
}

void DressHomeLogic::setAdIndex(int index) {
    _adIndex = index;
    // Notifies under its own id, so a moving carousel updates the dots without the whole page body
    // being rebuilt.
    update({QStringLiteral("adIndex")});
}

// The position in this list is what tapShortcut receives and shortcutTab translates. Moving,
// adding or removing an entry therefore means changing shortcutTab as well.
const QList<DressNavIcon>& DressHomeLogic::navIcons() {
    static const QList<DressNavIcon> icons{
        {QStringLiteral("VIP商城"), QStringLiteral("assets/images/icon_dress_home_vip.png")},
        {QStringLiteral("气泡"), QStringLiteral("assets/images/icon_dress_home_bubble.png")},
        {QStringLiteral("主题"), QStringLiteral("assets/images/icon_dress_home_theme.png")},
        {QStringLiteral("挂件"), QStringLiteral("assets/images/icon_dress_home_pendant.png")},
        {QStringLiteral("收藏集"), QStringLiteral("assets/images/icon_dress_home_collect.png")},
        {QStringLiteral("背景"), QStringLiteral("assets/images/icon_dress_home_bg.png")},
        {QStringLiteral("主页"), QStringLiteral("assets/images/icon_dress_home_home.png")},
        {QStringLiteral("边框"), QStringLiteral("assets/images/icon_dress_home_frame.png")},
        {QStringLiteral("物品"), QStringLiteral("assets/images/icon_dress_home_prop.png")},
    };
    return icons;
}

// Turns a strip position into a tab index. The first entry is no tab, so the others shift down by
// one: 1 gives 0 and 8 gives 7. Positions 4 and 5 are the exception, giving 4 and 3.
int DressHomeLogic::shortcutTab(int position) {
    if (position <= 0)
        return -1;
    // "收藏集" stands before "背景" in the strip and after it in the tabs.
    if (position == 4)
        return 4;
    if (position == 5)
        return 3;
    return position - 1;
}

void DressHomeLogic::tapShortcut(int position) {
    const int tab = shortcutTab(position);
    if (tab < 0) {
        navigation().toNamed(QStringLiteral("/dress/vip_mall"));
        return;
    }
    // The shell is switched before the classify logic is looked up. Either may be absent, and then
    // its step is skipped.
    if (DressMainLogic* shell = DressMainLogic::to())
        shell->updateIndex(1);
    if (DressClassifyLogic* classify = DressClassifyLogic::to())
        classify->initTabIndex(tab);
}

void DressHomeLogic::openMore(const QString& kind) {
    if (DressMainLogic* shell = DressMainLogic::to())
        shell->updateIndex(1);
    if (DressClassifyLogic* classify = DressClassifyLogic::to())
        classify->toTabIndex(kind);
}

bool DressHomeLogic::hasVoucher() const {
    return _homeModel && _homeModel->hasVIPCard.value_or(QString()) == QLatin1String("1");
}

bool DressHomeLogic::isMember() const {
    return _homeModel && _homeModel->VIPState.value_or(QString()) == QLatin1String("1");
}

// The order decides: a voucher comes before membership, so a member who holds one is offered
// "立即使用". The page's tap handler tests in the same order, and the two must stay in step or the
// button would do something other than it says.
QString DressHomeLogic::vipButtonText() const {
    if (hasVoucher())
        return QStringLiteral("立即使用");
    if (isMember())
        return QStringLiteral("查看更多");
    return QStringLiteral("立即开通");
}

QString DressHomeLogic::cardTotal() const {
    if (!_homeModel)
        return QStringLiteral("0");
    // Empty when the count could not be read: the page shows no count.
    return _homeModel->cardTotal.text();
}

bool DressHomeLogic::cardNew() const {
    return _homeModel && _homeModel->cardNew.value_or(QString()) == QLatin1String("1");
}

QCoro::Task<void> DressHomeLogic::loadHome(bool showLoading) {
    const QPointer<DressHomeLogic> self(this);
    // Each call takes the next number. If load 1 is still waiting when load 2 starts, load 1 finds
    // 2 in the counter on its return and gives up, whichever answer came first.
    const quint64 load = ++_homeLoads;
    if (showLoading)
        feedback().showLoading(QStringLiteral("loading..."));
    std::optional<DressHomeModel> answer = co_await dressApi().skinIndex();
    // Dismissed before the checks below, so that a load whose answer is dropped still takes away
    // the overlay it put up. The guard is tested ahead of the counter, since the counter is a
    // member of this object.
    if (showLoading)
        feedback().dismissLoading();
    // The newest load's answer stays; an older one that comes later is dropped.
    if (!self || load != _homeLoads)
        co_return;
    _homeModel = std::move(answer);
    // The member's own record follows what the mall says of the membership.
    if (_homeModel && ZorvConfig::profile() && _homeModel->VIPState)
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = *_homeModel->VIPState; });
    update();
}

// Returns false when the request fails, gives no answer or the page has gone. On success it
// returns true only after the success page has returned its result.
QCoro::Task<bool> DressHomeLogic::usedCards() {
    const QPointer<DressHomeLogic> self(this);
    QVariantMap params;
    params.insert(QStringLiteral("cate"), QStringLiteral("vip"));
    const bool ok = (co_await dressApi().usedCards(params)).value_or(false);
    if (!self || !ok)
        co_return false;
    co_await toPaySuccessPage();
    co_return true;
}

QCoro::Task<void> DressHomeLogic::paySucceeded() {
    co_await toPaySuccessPage();
}

QCoro::Task<void> DressHomeLogic::toPaySuccessPage() {
    const QPointer<DressHomeLogic> self(this);
    if (ZorvConfig::profile())
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("1"); });
    // Started without waiting, so the fresh home is fetched while the success page is open. The
    // announcement further down comes after that page has returned.
    spawn(loadHome(false));
    co_await toNamedForResult(vipPaySuccessRoute());
    if (!self)
        co_return;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::memberState, QStringLiteral("DressHome")));
}

} // namespace kavri

#include "moc_dress_home_logic.cpp"
