/*
 * Runs one item's page: it loads the detail and the recommendations, keeps the chosen quantity and
 * passes bag changes on to the shared bag controller. The detail and the bag may answer in either
 * order, so restoring the quantity is tried after both. Adding, removing and modifying share one
 * busy flag, so only one of them runs at a time, and each gives false when refused or when the
 * page is gone before the answer. Deletions announced on the event bus put the page back to "not
 * in the bag".
 */
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/request/exception.h"
#include "kavri_app/service/api_service_dress.h"

namespace kavri {

DressDetailsLogic::DressDetailsLogic(QString id, QString type)
    : VipCheckoutLogic(kLabel), _id(std::move(id)), _type(std::move(type)) {
    _crossAxisCount = dress_kinds::columnsOf(_type);
    _childAspectRatio = dress_kinds::aspectOf(_type);
}

QString DressDetailsLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("DressDetailsLogic"), route);
}

void DressDetailsLogic::onInit() {
    VipCheckoutLogic::onInit(); // the plans and the balance
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (!e.is(EventKind::dressCartDelete) || !_detail)
            return;
        // The event carries ids joined by commas and whole ids are compared: "12,57" matches the
        // item "57" but not the item "5".
        if (!e.id().split(QLatin1Char(','), Qt::SkipEmptyParts).contains(_id))
            return;
        _detail->inCart = QStringLiteral("0");
        _quantity = 1;
        update();
    });
    // Covers a bag that answers after the detail; loadData covers the other order.
    if (DressCheckoutLogic* b = bag())
        _bagLoaded = connect(b, &DressCheckoutLogic::cartsLoaded, this, [this] { restoreQuantity(); });
    spawn(loadData());
    spawn(skinRecom());
}

void DressDetailsLogic::onClose() {
    _bus.cancel();
    disconnect(_bagLoaded);
    VipCheckoutLogic::onClose();
}

DressCheckoutLogic* DressDetailsLogic::bag() const {
    return DressCheckoutLogic::to();
}

bool DressDetailsLogic::inCart() const {
    return _detail && _detail->inCart.value_or(QString()) == QLatin1String("1");
}

bool DressDetailsLogic::isMultiBuyProp() const {
    return _detail && _detail->Cate1.value_or(QString()) == QStringLiteral("物品") &&
           _detail->IsMultiBuy.value_or(QString()) == QLatin1String("1");
}

// The bag's quantity of a multi-buy prop in the bag, once both answers are there.
void DressDetailsLogic::restoreQuantity() {
    // Restores once only, so that a later reload of the bag does not overwrite a quantity the user
    // has since chosen.
    if (_quantityRestored || !isMultiBuyProp() || !inCart())
        return;
    DressCheckoutLogic* b = bag();
    if (!b || !b->isLoaded())
        return;
    if (const std::optional<DressSkinCart> line = b->lineOf(_id)) {
        // Clamped while still 64 bits wide, so a huge number cannot wrap when narrowed to int; a
        // line with number 0 gives 1.
        _quantity = int(std::clamp<qint64>(line->number(), 1, kMaxQuantity));
        _quantityRestored = true;
        update();
    }
}

QCoro::Task<void> DressDetailsLogic::loadData() {
    const QPointer<DressDetailsLogic> self(this);
    // The handler may run after the page has closed, so it too holds only a weak pointer.
    OnError claim = [self](const ApiException& e) {
        if (self)
            Q_EMIT self->loadFailed(e.displayMessage());
        return true;
    };
    std::optional<DressSkinDetailModel> answer = co_await dressApi().skinDetail(_id, std::move(claim));
    if (!self)
        co_return;
    // A failed reload empties the detail too; inCart is then false and addCart refuses.
    _detail = std::move(answer);
    restoreQuantity();
    update();
}

QCoro::Task<void> DressDetailsLogic::skinRecom() {
    // Emptied before the request, so a failed answer leaves no recommendations from an earlier
    // load.
    _recommends.clear();
    const QPointer<DressDetailsLogic> self(this);
    std::optional<QList<DressProductModel>> answer = co_await dressApi().skinRecom(_type);
    if (!self)
        co_return;
    if (answer)
        _recommends = *answer;
    update({kRecommends});
}

QCoro::Task<bool> DressDetailsLogic::addCart(QString num) {
    if (_busy || !_detail)
        co_return false;
    // With no profile the member state is empty, which counts as not being a member, so items
    // marked "1" in IsVIP are refused.
    const QString memberState =
        ZorvConfig::profile() ? ZorvConfig::profile()->vipState.value_or(QString()) : QString();
    if (memberState != QLatin1String("1") && _detail->IsVIP.value_or(QString()) == QLatin1String("1")) {
        feedback().toast(QStringLiteral("非VIP无法购买此装扮"));
        co_return false;
    }
    DressCheckoutLogic* b = bag();
    if (!b)
        co_return false;
    // Set only after the refusals above, so that none of those returns can leave the page busy.
    _busy = true;
    const QPointer<DressDetailsLogic> self(this);
    feedback().showLoading(QString());
    const bool ok = co_await b->skinAddCart(_id, num);
    // Comes before the check on self, so that the loading sign goes away even if the page was
    // closed meanwhile.
    feedback().dismissLoading();
    if (!self)
        co_return false;
    _busy = false;
    if (ok && _detail) {
        _detail->inCart = QStringLiteral("1");
        _quantityRestored = true; // the bag holds what this page chose
    }
    update();
    co_return ok;
}

QCoro::Task<bool> DressDetailsLogic::delCart() {
    if (_busy)
        co_return false;
    DressCheckoutLogic* b = bag();
    const std::optional<DressSkinCart> line = b ? b->lineOf(_id) : std::nullopt;
    if (!line)
        co_return false;
    _busy = true;
    const QPointer<DressDetailsLogic> self(this);
    feedback().showLoading(QString());
    // Deletion goes by the id of the bag's line, whereas adding and modifying go by the item's id;
    // this is why the line is looked up first.
    const bool ok = co_await b->skinDelCart(line->id.value_or(QString()));
    feedback().dismissLoading();
    if (!self)
        co_return false;
    _busy = false;
    if (ok && _detail) {
        _detail->inCart = QStringLiteral("0");
        _quantity = 1;
    }
    update();
    co_return ok;
}

QCoro::Task<bool> DressDetailsLogic::modifyCart(QString quantity) {
    DressCheckoutLogic* b = bag();
    if (_busy || !b)
        co_return false;
    _busy = true;
    const QPointer<DressDetailsLogic> self(this);
    feedback().showLoading(QString());
    const bool ok = co_await b->skinModCart(_id, quantity);
    feedback().dismissLoading();
    if (!self)
        co_return false;
    _busy = false;
    update();
    co_return ok;
}

QCoro::Task<bool> DressDetailsLogic::toggleCart() {
    if (inCart()) {
        const bool ok = co_await delCart();
        co_return ok;
    }
    const bool ok = co_await addCart(QStringLiteral("1"));
    co_return ok;
}

// Text that is not a whole number, such as an empty field, leaves the quantity as it was; "0"
// becomes 1 and larger values stop at kMaxQuantity.
void DressDetailsLogic::updateQuantity(const QString& text) {
    bool ok = false;
    const int q = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    _quantity = std::clamp(q, 1, kMaxQuantity);
    update();
}

void DressDetailsLogic::addQuantity() {
    if (_quantity < kMaxQuantity) {
        ++_quantity;
        update();
    }
}

void DressDetailsLogic::removeQuantity() {
    if (_quantity > 1) {
        --_quantity;
        update();
    }
}

QCoro::Task<void> DressDetailsLogic::paySucceeded() {
    const QPointer<DressDetailsLogic> self(this);
    // The local profile is marked before the first await, so the member check in addCart already
    // passes while the balance is still loading.
    if (ZorvConfig::profile())
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("1"); });
    co_await loadBalance();
    if (!self)
        co_return;
    co_await toNamedForResult(vipPaySuccessRoute());
    if (!self)
        co_return;
    // The detail is fetched again after the success page has returned, and the member event goes
    // out once that load has ended.
    co_await loadData();
    if (!self)
        co_return;
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::memberState, QStringLiteral("dress_details")));
}

} // namespace kavri

#include "moc_dress_details_logic.cpp"
