#pragma once
// The OC collection on a member's creator page: its list and its create card, the card the
// member's OC showcase ends with too.
#include "kavri_app/component/widgets/add_oc_card.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace kavri {

// A member's OC showcase on their creator page: the member's OCs and kits, reloaded whenever an OC
// is added, removed, pinned or gets works, and the creator page's own create card. Registered by the
// creator page under tagFor(uid, timeTag).
class HavaOCLogic final : public Controller {
    Q_OBJECT
public:
    explicit HavaOCLogic(QString uid = {}) : _uid(std::move(uid)) {}
    static QString tagFor(const QString& uid, const QString& timeTag) {
        return QStringLiteral("HavaOCLogic") + uid + timeTag;
    }
    void onInit() override;
    const QString& uid() const { return _uid; }
    const std::optional<OwnerOcModel>& owner() const { return _owner; }
    // "total" and "ocCardTotal", "0" when there is no record or the key is missing.
    Count remainCount() const;
    Count cardCount() const;
    QCoro::Task<void> initData();
    // Spends one showcase card; on a yes the showcase reloads while the editor opens.
    QCoro::Task<bool> usedCards();

private:
    QString _uid;
    std::optional<OwnerOcModel> _owner;
    EventSubscription _events;
    quint64 _loads = 0;
};

// The creator page's create card: the showcase's card over that page's OC collection.
AddOC* addOcCardFor(HavaOCLogic* logic, QWidget* parent = nullptr);

} // namespace kavri
