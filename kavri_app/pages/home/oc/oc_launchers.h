#pragma once
// Opening one of the OC pages that hand a value back (the two OC pickers, the section editor) and
// waiting for that value.
//
// Over the whole window the page closes its route with the value. Inside a desktop column the
// route hands the page to the column and is gone at once, so the value travels through a one-shot
// slot instead: the launcher leaves a pending result there, and the page takes it on confirm. The
// column may show the page it already has for a second launch, so the page never keeps a launch
// of its own. The wait always ends: with the value on confirm, with nothing when the page closes
// unconfirmed or a newer launch of the same slot replaces it.
#include "kavri_app/models/owner_oc_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

enum class OcResultSlot { myOC, associatedOC, profile };

// What a page's controller holds while it was opened into a column: deliver(value) ends the
// launcher's wait with value, deliver(nullopt) with nothing. Later calls do nothing.
using OcResultDelivery = std::function<void(std::optional<QVariant>)>;

// Opens `route` with `arguments` and waits for the value it hands back. A column keeps only the
// texts of a route's arguments, so a column launch also leaves the arguments in the slot.
QCoro::Task<std::optional<QVariant>> launchForOcResult(OcResultSlot slot, QString route,
                                                       QVariantMap arguments = {});

// The my-OC picker: opens "/oc/my_oc" (route with its query, e.g.
// "/oc/my_oc?isMultiple=1&max=4") with an optional preselection. Yields the id (single choice) or a
// QList<Character> (multiple choice), or nothing.
QCoro::Task<std::optional<QVariant>> selectMyOC(QString route = QStringLiteral("/oc/my_oc"),
                                                QList<Character> preselection = {});
// The associated-OC picker "/oc/selectAssociated": up to six OCs, or nothing when it closed
// unconfirmed.
QCoro::Task<std::optional<QList<Character>>> selectAssociatedOC();

// For the page's confirm: the delivery a column launch left, taken out of the slot (empty when
// none).
OcResultDelivery claimOcResult(OcResultSlot slot);
// What the waiting column launch was given (nothing when none waits).
std::optional<QVariantMap> pendingOcArguments(OcResultSlot slot);
// The page left unconfirmed: the waiting launch ends with nothing.
void abandonOcResult(OcResultSlot slot);

// The form map the OC detail page hands the editor for an edit; taken once by the editor.
void stashOcEditArguments(const QVariantMap& form);
std::optional<QVariantMap> takeOcEditArguments();

} // namespace kavri
