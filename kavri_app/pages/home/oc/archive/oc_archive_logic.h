#pragma once
// The member's OC showcase "/oc/archive": the member's OCs with their free slots and showcase
// cards, and the create card at its end, which opens the editor while a slot is free, else spends
// a showcase card for one, else offers the extra showcase of the dress-up mall.
#include "kavri_app/component/widgets/add_oc_card.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

class OCArchiveLogic final : public Controller {
    Q_OBJECT
public:
    OCArchiveLogic();
    // Loads, and loads again when an OC is added, removed or gets works.
    void onInit() override;
    const QString& uid() const { return _uid; }
    const std::optional<OwnerOcModel>& owner() const { return _owner; }
    // "total" and "ocCardTotal", "0" when there is no record or the key is missing.
    Count remainCount() const;
    Count cardCount() const;
    QCoro::Task<void> loadData();
    // Spends one showcase card; the editor opens once the server said yes.
    QCoro::Task<bool> usedCards();

private:
    std::optional<OwnerOcModel> _owner;
    QString _uid;
    EventSubscription _events;
    quint64 _loads = 0;
};

// "/oc/archive": the member's OCs as cards with their pins, then the create card.
class OCArchiveView final : public QWidget {
    Q_OBJECT
public:
    explicit OCArchiveView(OCArchiveLogic* logic, QWidget* parent = nullptr);
    OCArchiveLogic* logic() const { return _c; }
    // The OC cards shown, in order, and the create card (null while loading).
    QList<QWidget*> ocCards() const;
    AddOC* addCard() const { return _add; }

private:
    void rebuild();
    QPointer<OCArchiveLogic> _c;
    QVBoxLayout* _column = nullptr;
    AddOC* _add = nullptr;
};

// The showcase's create card.
AddOC* addOcCardFor(OCArchiveLogic* logic, QWidget* parent = nullptr);

} // namespace kavri
