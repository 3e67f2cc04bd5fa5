/*
 * Loads the owner's characters and shows them as a column of cards with an add card at the end. A
 * load starts on init and again after an event that adds, removes or creates a character; the
 * newest successful one stores its answer and calls update(), for which the view has registered
 * rebuild(). The view keeps no data of its own and redraws the whole column from the logic. The
 * add card calls back into usedCards(), which opens the add page once a card was spent.
 */
#include "kavri_app/pages/home/oc/archive/oc_archive_logic.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/done_at_once.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/theme/oc_style.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

OCArchiveLogic::OCArchiveLogic() : _uid(ZorvConfig::profileUid().value_or(QString())) {}

void OCArchiveLogic::onInit() {
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::ocAdd, EventKind::ocRemove, EventKind::ocCreation}))
            spawn(loadData());
    });
    // Comes after the subscription, so a change reported during this first load starts a newer
    // one, which then takes precedence.
    spawn(loadData());
}

// Gives zero both before the first load and when the answer left the number out, so callers need
// not tell the two apart.
Count OCArchiveLogic::remainCount() const {
    return _owner ? _owner->total.absentAs(0) : Count::of(0);
}

Count OCArchiveLogic::cardCount() const {
    return _owner ? _owner->ocCardTotal.absentAs(0) : Count::of(0);
}

// Each load takes a number and may store its answer only while that number is the latest. If load
// 1 answers after load 2 has started, 1 differs from the counter's 2 and the answer is dropped.
// The page may close during the wait, so after it members are reached only through the guarded
// pointer, which is tested first.
QCoro::Task<void> OCArchiveLogic::loadData() {
    QPointer<OCArchiveLogic> self(this);
    const quint64 load = ++_loads;
    auto pending = ocApi().ownerOC(_uid);
    std::optional<OwnerOcModel> owner = co_await std::move(pending);
    // A failed load keeps what was shown; an older answer gives way to a newer one.
    if (!self || load != self->_loads || !owner)
        co_return;
    self->_owner = std::move(owner);
    self->update();
}

// A missing answer counts as not spent, so the add page does not open. Nothing of this object is
// touched after the wait, which is why no guarded pointer is needed here.
QCoro::Task<bool> OCArchiveLogic::usedCards() {
    auto pending = dressApi().usedCards(ocCardParams());
    const bool spent = (co_await std::move(pending)).value_or(false);
    if (spent)
        navigation().toNamed(QStringLiteral("/oc/add_oc"));
    co_return spent;
}

OCArchiveView::OCArchiveView(OCArchiveLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("ocArchiveView"));
    fillBackground(this, oc_style::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The standard bar: its back arrow closes the page in its column or over the window alike (a
    // column's own leading control exists only once the page is placed, after it is built).
    page->addWidget(new TitleBar(QStringLiteral("角色档案"), this));
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("ocArchiveScroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, oc_style::page());
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(16, 0, 16, 16);
    _column->setSpacing(6);
    area->setWidget(content);
    page->addWidget(area, 1);
    // Needs _column in place, as rebuild() uses it unchecked. The call after it draws the loading
    // state, since follow() is registered only when there is a logic.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

// Reads the cards back from the layout in display order; spacers, the loading view and the add
// card fail the cast and are skipped.
QList<QWidget*> OCArchiveView::ocCards() const {
    QList<QWidget*> out;
    for (int i = 0; i < _column->count(); ++i)
        if (auto* card = qobject_cast<OCCard*>(_column->itemAt(i)->widget()))
            out << card;
    return out;
}

void OCArchiveView::rebuild() {
    clearLayout(_column);
    // Reset before the early return, so the member never points at an add card that was just
    // cleared away.
    _add = nullptr;
    // Also holds after a first load that failed, so the loading view stays until a later load
    // succeeds.
    if (!_c || !_c->owner()) {
        _column->addWidget(new LoadingView, 0, Qt::AlignHCenter);
        _column->addStretch(1);
        return;
    }
    // An absent list gives no cards, but the add card still follows.
    for (const Character& character : _c->owner()->character.value_or(QList<Character>())) {
        auto* card = new OCCard(OCCardOptions{true, {}});
        card->bind(character);
        _column->addWidget(card);
    }
    _add = addOcCardFor(_c, nullptr);
    _column->addSpacing(10);
    _column->addWidget(_add, 0, Qt::AlignHCenter);
    _column->addStretch(1);
}

// The counts are fixed when the card is made, so new numbers show only through a new card, which
// rebuild() makes each time. A null logic gives a card with zero counts.
AddOC* addOcCardFor(OCArchiveLogic* logic, QWidget* parent) {
    QPointer<OCArchiveLogic> guarded(logic);
    return new AddOC(
        logic ? logic->remainCount() : Count::of(0), logic ? logic->cardCount() : Count::of(0),
        [guarded]() -> QCoro::Task<bool> {
            // The lambda is not a coroutine itself: it returns a finished task or passes on the
            // one from usedCards(), so no suspended frame relies on its captures.
            if (!guarded)
                return doneAtOnce(false);
            return guarded->usedCards();
        },
        parent);
}

namespace {

const PageRegistered kOCArchivePage =
    registerPage<OCArchiveView, OCArchiveLogic>(PageName::OCArchiveView, BindingName::OCArchiveBinding);

} // namespace

} // namespace kavri

#include "moc_oc_archive_logic.cpp"
