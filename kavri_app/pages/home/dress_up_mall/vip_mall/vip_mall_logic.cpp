/*
 * Loads the membership mall's data and its paged lists of discounted items, and brings the page
 * and the member state up to date after a purchase. VIPMallLogic registers one
 * VIPMallRecommendLogic per tab kind, starts their first pages and then its own load, whose gifts
 * fill the season slots before update() is called. A successful payment runs the same load again,
 * so both paths share the counter that drops outdated answers.
 */
#include "kavri_app/pages/home/dress_up_mall/vip_mall/vip_mall_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

std::unique_ptr<VIPMallRecommendState> VIPMallRecommendLogic::getState() {
    auto s = std::make_unique<VIPMallRecommendState>();
    s->cate = _cate;
    return s;
}

QCoro::Task<std::optional<PagingData<DressProductModel>>> VIPMallRecommendLogic::loadData() {
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), QStringLiteral("hot"));
    filters.insert(QStringLiteral("filter"), QStringLiteral("vip"));
    filters.insert(QStringLiteral("cate"), _cate);
    const QPointer<VIPMallRecommendLogic> self(this);
    std::optional<PagingData<DressProductModel>> answer = co_await dressApi().skinSearch(
        PagingParams::create(QStringLiteral("SKINSEARCH"), pagingState().pageIndex, filters, 10));
    // The controller may be gone once the request returns, so its state is touched only behind the
    // guard; the answer lives in the coroutine and can be returned either way.
    if (self)
        pagingState().isFirstLoad = false;
    co_return answer;
}

void VipMallSlots::take(const QList<DressProductModel>& gifts) {
    for (const DressProductModel& p : gifts) {
        const QString kind = p.Cate1.value_or(QString());
        if (kind == QStringLiteral("主题") && !theme)
            theme = p;
        else if (kind == QStringLiteral("气泡") && !bubble)
            bubble = p;
        else if (kind == QStringLiteral("挂件") && !pendant)
            pendant = p;
        else if (kind == QStringLiteral("收藏集") && !collection) {
            // Title and description are taken together with the collection, so the three stay from
            // one item; the literal text "null" counts as empty.
            collection = p;
            const QString t = p.Title.value_or(QString());
            const QString d = p.Description.value_or(QString());
            seasonTitle = t == QLatin1String("null") ? QString() : t;
            seasonDescription = d == QLatin1String("null") ? QString() : d;
        } else if (kind == QStringLiteral("边框"))
            frame = p;
    }
}

const QStringList& VIPMallLogic::tabKinds() {
    static const QStringList kinds{QStringLiteral("气泡"), QStringLiteral("主题"), QStringLiteral("挂件")};
    return kinds;
}

VIPMallLogic::VIPMallLogic() : VipCheckoutLogic(kLabel) {}

void VIPMallLogic::onInit() {
    VipCheckoutLogic::onInit();
    // The tabs are registered first, because the next loop looks them up by the same tags.
    for (const QString& kind : tabKinds())
        di().lazyPut<VIPMallRecommendLogic>([kind] { return std::make_unique<VIPMallRecommendLogic>(kind); },
                                            VIPMallRecommendLogic::tagOf(kind));
    // Each tab's first page comes with the mall.
    for (const QString& kind : tabKinds())
        if (VIPMallRecommendLogic* tab = di().find<VIPMallRecommendLogic>(VIPMallRecommendLogic::tagOf(kind)))
            spawn(tab->refreshData());
    spawn(loadData());
}

bool VIPMallLogic::isMember() const {
    return _mall && _mall->VIPState.value_or(QString()) == QLatin1String("1");
}

void VIPMallLogic::setTab(int tab) {
    // With three kinds, 5 becomes 2 and -1 becomes 0, so the index fits the view's stack of grids.
    _tab = std::clamp(tab, 0, int(tabKinds().size()) - 1);
    update();
}

QCoro::Task<void> VIPMallLogic::loadData() {
    const QPointer<VIPMallLogic> self(this);
    const quint64 load = ++_loads;
    std::optional<DressVipMallModel> answer = co_await walletApi().vipIndex();
    // If load 2 starts while load 1 is still waiting, the answer to 1 finds _loads at 2 and is
    // dropped, whichever arrives first.
    if (!self || load != _loads)
        co_return;
    _mall = std::move(answer);
    if (_mall && _mall->giftSkins)
        _slots.take(*_mall->giftSkins);
    update();
}

QCoro::Task<void> VIPMallLogic::paySucceeded() {
    const QPointer<VIPMallLogic> self(this);
    if (ZorvConfig::profile())
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("1"); });
    // Not awaited, so the page data reloads while the success page is open; the event goes out
    // only after that page returns.
    spawn(loadData());
    co_await toNamedForResult(vipPaySuccessRoute());
    if (!self)
        co_return;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::memberState, QStringLiteral("VIPMall")));
}

} // namespace kavri

#include "moc_vip_mall_logic.cpp"
