/*
 * Holds the choice of the member's own OCs for the two pickers and the identity sheet. Each logic
 * loads the owned OCs through ownerOC, keeps the selection beside the loaded list and calls
 * update() after a change. OCs are matched by id throughout, so a selection made from one load
 * still fits the records of the next. On confirm, the pickers pass their choice to
 * handOcChoiceBack(), which delivers it to a waiting launcher or returns it with the route. A
 * picker opened by a launcher gives up its result slot in onClose().
 */
#include "kavri_app/pages/home/oc/select/oc_pickers.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/service/api_service_oc.h"

#include <QPointer>
#include <algorithm>
#include <limits>

namespace kavri {

namespace {

// `id` wins when it is present and not empty, otherwise OCid counts. An `id` of "" with an OCid of
// "7" gives "7"; with neither, the result is empty.
QString ocIdOf(const Character& c) {
    if (c.id && !c.id->isEmpty())
        return *c.id;
    return c.OCid.value_or(QString());
}

QString ownUid() {
    return ZorvConfig::profileUid().value_or(QString());
}

// In a column with a launcher waiting: the launcher gets the value and the column's page closes.
// Otherwise the route closes with it.
void handOcChoiceBack(OcResultSlot slot, const QWidget* context, const QVariant& value) {
    // In a column the picker closes there, also when nobody waits for its choice: the route
    // beneath is not the picker's to pop.
    if (PanelScope::isEmbedded(context)) {
        // The slot is claimed before the page closes, because onClose() of a launched picker
        // abandons that same slot.
        if (OcResultDelivery deliver = claimOcResult(slot))
            deliver(value);
        closePanelPage(context);
        return;
    }
    navigation().back(value);
}

// ocAdd counts for both callers; ocCreation only for the my-OC picker, which passes true.
bool isOcEvent(const EventbusEntity& e, bool withCreation) {
    return e.is(EventKind::ocAdd) || (withCreation && e.is(EventKind::ocCreation));
}

} // namespace

// nullopt means no answer or no list in it, while an empty list is a valid answer from a member
// without OCs.
std::optional<QList<Character>> ownedCharacters(const std::optional<OwnerOcModel>& answer) {
    if (!answer || !answer->character)
        return std::nullopt;
    return *answer->character;
}

// The total is 64 bits wide and is capped before the cast, so 3000000000 becomes 2147483647
// instead of wrapping. No answer counts as 0.
int ownedTotal(const std::optional<OwnerOcModel>& answer) {
    return answer ? int(std::min<qint64>(answer->total.valueOr(0), std::numeric_limits<int>::max())) : 0;
}

// Compares ids only, so two copies of one OC match even when their other fields differ.
bool sameOc(const Character& a, const Character& b) {
    return ocIdOf(a) == ocIdOf(b);
}

// --- the my-OC picker ---

MyOCLogic::MyOCLogic(const RouteInfo& route) {
    // Arguments left by a launcher replace the route's arguments as a whole. The parameters read
    // below still come from the route in both cases.
    const std::optional<QVariantMap> launched = pendingOcArguments(OcResultSlot::myOC);
    _launched = launched.has_value();
    const QVariantMap arguments = launched ? *launched : route.arguments;
    if (const QString confirm = route.parameters.value(QStringLiteral("confirm")); !confirm.isEmpty())
        _confirmText = confirm;
    _isMultiple = route.parameters.value(QStringLiteral("isMultiple")) == QLatin1String("1");
    bool ok = false;
    // A missing or non-numeric "max" makes toInt() report failure, and the limit is then 4; "3"
    // gives 3.
    const int max = route.parameters.value(QStringLiteral("max")).toInt(&ok);
    _max = ok ? max : 4;
    // A copy: the caller's list changes only through what a confirm hands back.
    if (const QVariant list = arguments.value(QStringLiteral("list")); list.canConvert<QList<Character>>())
        _selectList = list.value<QList<Character>>();
}

// Listens before the first load starts. An event during a load may start another one, which the
// load number in loadData() sorts out.
void MyOCLogic::onInit() {
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (isOcEvent(e, true))
            spawn(loadData());
    });
    spawn(loadData());
}

// Only a picker that found pending arguments gives up the slot; one opened as a plain route has no
// launcher to release.
void MyOCLogic::onClose() {
    _events.cancel();
    if (_launched)
        abandonOcResult(OcResultSlot::myOC);
}

// Empties the list and shows that first, then fills it from the answer. If the answer fails, the
// list stays empty and _remain stays 0, which also blocks create(). The selection is left alone,
// so picks survive a reload.
QCoro::Task<void> MyOCLogic::loadData() {
    QPointer<MyOCLogic> self(this);
    const quint64 load = ++_load;
    _allList.clear();
    _remain = 0;
    update();
    auto pending2 = ocApi().ownerOC(ownUid());
    const std::optional<OwnerOcModel> answer = co_await std::move(pending2);
    // The logic may be destroyed during the wait, so `self` is tested before any member is read.
    // The number drops overtaken answers: if loads 1 and 2 are running and 1 answers last, 1 no
    // longer equals _load and its list is ignored.
    if (!self || load != self->_load)
        co_return;
    if (const auto list = ownedCharacters(answer)) {
        self->_remain = ownedTotal(answer);
        self->_allList = *list;
    }
    self->update();
}

// Replaces the earlier choice. Tapping the chosen card again keeps it chosen, unlike the toggle in
// setList().
void MyOCLogic::setSelect(const QString& id) {
    _selectId = id;
    update();
}

// Toggles the OC. Removal is tried before the limit is checked, so a full selection can still be
// reduced: with _max 4 and four picked, tapping one of them removes it, while a fifth brings the
// toast and changes nothing.
void MyOCLogic::setList(const Character& oc) {
    const auto at = std::find_if(_selectList.begin(), _selectList.end(),
                                 [&](const Character& c) { return sameOc(c, oc); });
    if (at != _selectList.end()) {
        _selectList.erase(at);
    } else if (_selectList.size() >= _max) {
        feedback().toast(QStringLiteral("最多可选择") + QString::number(_max) + QStringLiteral("个OC"));
        return;
    } else {
        _selectList.append(oc);
    }
    update();
}

void MyOCLogic::tap(const Character& oc) {
    if (_isMultiple)
        setList(oc);
    else
        setSelect(ocIdOf(oc));
}

bool MyOCLogic::isPicked(const Character& oc) const {
    if (_isMultiple)
        return std::any_of(_selectList.begin(), _selectList.end(),
                           [&](const Character& c) { return sameOc(c, oc); });
    // The empty test keeps an OC without an id from looking picked before anything was chosen.
    return !_selectId.isEmpty() && _selectId == ocIdOf(oc);
}

bool MyOCLogic::create() {
    if (_remain <= 0)
        return false;
    navigation().toNamed(QStringLiteral("/oc/add_oc"));
    return true;
}

// In single mode the label counts owned OCs against all slots, taking _remain as the free ones:
// three OCs and two free slots read "3/5".
QString MyOCLogic::createLabel() const {
    if (_isMultiple)
        return QStringLiteral("创建档案");
    return QStringLiteral("创建档案 ") + QString::number(_allList.size()) + QLatin1Char('/') +
           QString::number(_remain + _allList.size());
}

QString MyOCLogic::confirmLabel() const {
    if (_isMultiple)
        return QStringLiteral("确定 ") + QString::number(_selectList.size()) + QLatin1Char('/') +
               QString::number(_max);
    return _confirmText;
}

bool MyOCLogic::hasChoice() const {
    return _isMultiple ? !_selectList.isEmpty() : !_selectId.isEmpty();
}

// The type handed back depends on the mode: a QList<Character> when multiple, the id as a QString
// when single. An empty list is a valid result in multiple mode, so a caller can receive a cleared
// selection.
void MyOCLogic::confirm(const QWidget* context) {
    if (_isMultiple) {
        handOcChoiceBack(OcResultSlot::myOC, context, QVariant::fromValue(_selectList));
        return;
    }
    if (_selectId.isEmpty()) {
        feedback().toast(QStringLiteral("请选择OC档案"));
        return;
    }
    handOcChoiceBack(OcResultSlot::myOC, context, _selectId);
}

// --- the associated-OC picker ---

SelectAssociatedOCLogic::SelectAssociatedOCLogic()
    : _launched(pendingOcArguments(OcResultSlot::associatedOC).has_value()) {}

// Loads once on opening; this logic subscribes to no OC events.
void SelectAssociatedOCLogic::onInit() {
    spawn(loadData());
}

void SelectAssociatedOCLogic::onClose() {
    if (_launched)
        abandonOcResult(OcResultSlot::associatedOC);
}

// Only onInit() starts this load here, so it needs no load number as in MyOCLogic, just the check
// that the logic still exists after the wait.
QCoro::Task<void> SelectAssociatedOCLogic::loadData() {
    QPointer<SelectAssociatedOCLogic> self(this);
    auto pending3 = ocApi().ownerOC(ownUid());
    const std::optional<OwnerOcModel> answer = co_await std::move(pending3);
    if (!self)
        co_return;
    if (const auto list = ownedCharacters(answer))
        self->_ocList = *list;
    self->update();
}

// Same toggle as in MyOCLogic, with the fixed limit maxCount: a seventh OC is refused with the
// toast.
void SelectAssociatedOCLogic::setList(const Character& oc) {
    const auto at = std::find_if(_selectList.begin(), _selectList.end(),
                                 [&](const Character& c) { return sameOc(c, oc); });
    if (at != _selectList.end()) {
        _selectList.erase(at);
    } else if (_selectList.size() >= maxCount) {
        feedback().toast(QStringLiteral("最多可选择") + QString::number(maxCount) + QStringLiteral("个OC"));
        return;
    } else {
        _selectList.append(oc);
    }
    update();
}

bool SelectAssociatedOCLogic::isPicked(const Character& oc) const {
    return std::any_of(_selectList.begin(), _selectList.end(),
                       [&](const Character& c) { return sameOc(c, oc); });
}

// Repeats the condition under which the page disables its button, so an empty list is not handed
// back from here.
void SelectAssociatedOCLogic::confirm(const QWidget* context) {
    if (_selectList.isEmpty())
        return;
    handOcChoiceBack(OcResultSlot::associatedOC, context, QVariant::fromValue(_selectList));
}

// --- the identity sheet ---

SelectOCIdentityDialogLogic::SelectOCIdentityDialogLogic(QObject* parent) : Controller(parent) {
    // The subscription starts with construction, so an ocAdd event can trigger a load even before
    // init() is called.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (isOcEvent(e, false))
            spawn(loadData());
    });
}

void SelectOCIdentityDialogLogic::init(const QString& currentId) {
    _currentId = currentId;
    spawn(loadData());
}

// Resets both lists, and the answer fills both with everything, so a search filter set earlier is
// gone after a reload. _createCount keeps its last value until an answer with a list arrives.
QCoro::Task<void> SelectOCIdentityDialogLogic::loadData() {
    QPointer<SelectOCIdentityDialogLogic> self(this);
    const quint64 load = ++_load;
    _allList.clear();
    _showList.clear();
    update();
    auto pending4 = ocApi().ownerOC(ownUid());
    const std::optional<OwnerOcModel> answer = co_await std::move(pending4);
    if (!self || load != self->_load)
        co_return;
    if (const auto list = ownedCharacters(answer)) {
        self->_createCount = ownedTotal(answer);
        self->_allList = *list;
        self->_showList = *list;
    }
    self->update();
}

// Filters _allList rather than the list on show, so shortening the key brings names back. "ar"
// finds "Mara" but not "ARA", and an OC without a name matches no key.
void SelectOCIdentityDialogLogic::searchOC(const QString& key) {
    qInfo().noquote() << QStringLiteral("搜索OC身份:") << key;
    if (key.isEmpty()) {
        _showList = _allList;
    } else {
        _showList.clear();
        for (const Character& c : _allList)
            if (c.OCName && c.OCName->contains(key, Qt::CaseSensitive))
                _showList.append(c);
        qInfo().noquote() << QStringLiteral("搜索结果:") << _showList.size();
    }
    update();
}

// Ignores the OC the caller already uses. With an empty _currentId nothing is current, so each OC
// can be chosen.
void SelectOCIdentityDialogLogic::choose(const Character& oc) {
    if (ocIdOf(oc) == _currentId && !_currentId.isEmpty())
        return;
    _selected = oc;
    update();
}

} // namespace kavri

#include "moc_oc_pickers.cpp"
