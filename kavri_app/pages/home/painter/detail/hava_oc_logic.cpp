/*
 * Loads a member's OC collection, loads it again on OC events, and spends a card before the editor
 * opens. A current answer replaces _owner, from which both counts are read. addOcCardFor() hands
 * the counts and usedCards() to the create card.
 */
#include "kavri_app/pages/home/painter/detail/hava_oc_logic.h"

#include "kavri_app/framework/core/done_at_once.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/service/api_service_oc.h"

#include <QPointer>

namespace kavri {

void HavaOCLogic::onInit() {
    spawn(initData());
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::ocRemove, EventKind::ocAdd, EventKind::ocTop, EventKind::ocCreation}))
            spawn(initData());
    });
}

Count HavaOCLogic::remainCount() const {
    return _owner ? _owner->total.absentAs(0) : Count::of(0);
}

Count HavaOCLogic::cardCount() const {
    return _owner ? _owner->ocCardTotal.absentAs(0) : Count::of(0);
}

QCoro::Task<void> HavaOCLogic::initData() {
    QPointer<HavaOCLogic> self(this);
    // With loads 1 and 2 under way _loads is 2, so answer 1 is dropped whenever it arrives.
    const quint64 load = ++_loads;
    auto pending = ocApi().ownerOC(_uid);
    std::optional<OwnerOcModel> owner = co_await std::move(pending);
    // An event reloaded again meanwhile: the newer answer is the one that shows.
    if (!self || load != self->_loads)
        co_return;
    self->_owner = std::move(owner);
    self->update();
}

// A failed call counts as a no, and the editor stays shut.
QCoro::Task<bool> HavaOCLogic::usedCards() {
    QPointer<HavaOCLogic> self(this);
    auto pending = dressApi().usedCards(ocCardParams());
    const bool spent = (co_await std::move(pending)).value_or(false);
    if (!spent)
        co_return false;
    if (self)
        spawn(self->initData());
    // Runs even when the logic is gone, because the card is already spent.
    navigation().toNamed(QStringLiteral("/oc/add_oc"));
    co_return true;
}

AddOC* addOcCardFor(HavaOCLogic* logic, QWidget* parent) {
    QPointer<HavaOCLogic> guarded(logic);
    // The counts are read now; the callback checks the logic when called.
    return new AddOC(
        logic ? logic->remainCount() : Count::of(0), logic ? logic->cardCount() : Count::of(0),
        [guarded]() -> QCoro::Task<bool> {
            if (!guarded)
                return doneAtOnce(false);
            return guarded->usedCards();
        },
        parent);
}

} // namespace kavri

#include "moc_hava_oc_logic.cpp"
