/*
 * Lets the user decide who sees a post and, where the caller offers it, which sponsorship tier
 * unlocks it. SelectViewTypeLogic holds the choice, the switch and the tier, and the widget
 * redraws itself from it on each update. showSelectViewType first tries a panel, whose answer goes
 * through a shared completion slot, and otherwise pushes a page that answers with its route
 * result. The widget tells the two apart by its close callback, which is empty on a pushed page.
 */
#include "kavri_app/pages/home/publish/select_view_type/select_view_type.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/tap_area.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/publish/common/completion_slot.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace pstyle = publish_style;

namespace {

// One slot for all openings; the number given by open tells them apart.
CompletionSlot& viewTypeSlot() {
    static CompletionSlot slot;
    return slot;
}

} // namespace

// Starts from the caller's current values. Without a view type the choice is empty and neither
// visibility row is ticked.
SelectViewTypeLogic::SelectViewTypeLogic(SelectViewTypeOptions options) : _options(std::move(options)) {
    _chosen = _options.viewType.value_or(QString());
    _switch = _options.isOldTipping.value_or(false);
    if (_options.tipping)
        _tier = *_options.tipping;
}

QCoro::Task<void> SelectViewTypeLogic::loadPlans() {
    const QPointer<SelectViewTypeLogic> self(this);
    std::optional<QList<SponsorshipUnlockModel>> plans = co_await walletApi().sponsorshipUnlock();
    // A failed request keeps the plans already held and causes no redraw.
    if (!self || !plans)
        co_return;
    self->_plans = *plans;
    self->update();
}

void SelectViewTypeLogic::choose(const QString& viewType) {
    _chosen = viewType;
    update();
}

bool SelectViewTypeLogic::tapHeader() {
    // Only switching on is checked: the user must have IsOpenTipping "1". Switching off needs no
    // permission, so a post that came with the switch on can be turned off by anyone.
    if (!_switch) {
        const auto& user = UserManager::instance().user();
        if (!user || user->IsOpenTipping != QLatin1String("1"))
            return false;
    }
    _switch = !_switch;
    update();
    return true;
}

// Works as a toggle: with tier "3" chosen, a tap on plan "3" clears both fields, and a tap on plan
// "4" replaces both. A plan lacking its id or its cate is ignored, so the two fields are set and
// cleared together here.
void SelectViewTypeLogic::tapPlan(const SponsorshipUnlockModel& plan) {
    const QString id = ValueUtil::shownText(plan.id);
    const QString cate = ValueUtil::shownText(plan.cate);
    if (id.isEmpty() || cate.isEmpty())
        return;
    if (id == ValueUtil::shownText(_tier.TipId)) {
        _tier.TipId.reset();
        _tier.Cate.reset();
    } else {
        _tier.TipId = id;
        _tier.Cate = cate;
    }
    update();
}

// The answer has two shapes, and the caller must expect the one it asked for. Without isTipping it
// is the bare view type, such as "5"; with it, a map of isTipping, type and tipping. A refusal
// text means there is no answer and the page has to stay open.
SelectViewTypeLogic::Finish SelectViewTypeLogic::finish() const {
    if (!_options.isTipping)
        return {_chosen, {}};
    // The switch promises sponsor content, so it cannot be on without a tier; with it off an empty
    // tier is accepted.
    if (_switch && ValueUtil::shownText(_tier.TipId).isEmpty())
        return {{}, QStringLiteral("请选择赞助者内容")};
    QVariantMap answer;
    answer.insert(QStringLiteral("isTipping"), _switch);
    answer.insert(QStringLiteral("type"), _chosen);
    // Included even when the switch is off, so a reader has to look at isTipping before using the
    // tier.
    answer.insert(QStringLiteral("tipping"), tierMap(_tier));
    return {answer, {}};
}

// Both keys are present in every map; an unset field becomes an invalid QVariant, which tierOf
// reads back as unset.
QVariantMap SelectViewTypeLogic::tierMap(const DynamicTipping& tier) {
    QVariantMap map;
    map.insert(QStringLiteral("TipId"), tier.TipId ? QVariant(*tier.TipId) : QVariant());
    map.insert(QStringLiteral("Cate"), tier.Cate ? QVariant(*tier.Cate) : QVariant());
    return map;
}

// Reverses tierMap. A value that is not a map gives an empty map and so a tier with neither field
// set.
DynamicTipping SelectViewTypeLogic::tierOf(const QVariant& value) {
    DynamicTipping tier;
    const QVariantMap map = value.toMap();
    const QString id = map.value(QStringLiteral("TipId")).toString();
    const QString cate = map.value(QStringLiteral("Cate")).toString();
    if (!id.isEmpty())
        tier.TipId = id;
    if (!cate.isEmpty())
        tier.Cate = cate;
    return tier;
}

SelectViewType::SelectViewType(SelectViewTypeOptions options, PanelClose close, quint64 opening,
                               QWidget* parent)
    : QWidget(parent), _logic(std::make_unique<SelectViewTypeLogic>(std::move(options))),
      _close(std::move(close)), _opening(opening) {
    setObjectName(QStringLiteral("SelectViewType"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    auto* doneButton = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    doneButton->setObjectName(QStringLiteral("viewTypeDone"));
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    const PanelClose leave = _close;
    // Going back by the title bar gives no answer: a panel closes itself through its callback, a
    // pushed page returns through the navigator.
    column->addWidget(publishTitleBar(QStringLiteral("谁能看见"), doneButton, [this, leave] {
        if (leave)
            leave();
        else
            navigation().back();
    }));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(pstyle::inset, 8, pstyle::inset, 0);
    body->setSpacing(10);
    _open = new ChoiceRow(QStringLiteral("公开可见"), ChoiceRow::Mark::tick);
    _open->setObjectName(QStringLiteral("viewTypeOpen"));
    _open->setGlyph(LineIcon::eye);
    _self = new ChoiceRow(QStringLiteral("仅自己可见"), ChoiceRow::Mark::tick);
    _self->setObjectName(QStringLiteral("viewTypeSelf"));
    _self->setGlyph(LineIcon::eyeClosed);
    // "1" and "5" are the values rebuild compares with to tick these rows, so both places must
    // change together.
    connect(_open, &ChoiceRow::tapped, this, [this] { _logic->choose(QStringLiteral("1")); });
    connect(_self, &ChoiceRow::tapped, this, [this] { _logic->choose(QStringLiteral("5")); });
    body->addWidget(_open);
    body->addWidget(_self);

    // The header of the sponsorship area; a tap beside the plan rows counts as a header tap.
    _area = new TapArea([this] {
        // A refusal by the logic leaves the switch as it was, and the dialog offers the way to the
        // identity page.
        if (!_logic->tapHeader())
            showConfirmDialog(this, QStringLiteral("充电内容需要先进行实名认证和身份标签认证"),
                              [] { navigation().toNamed(QStringLiteral("/settings/identityAuth")); });
    });
    _area->setFocusPolicy(Qt::NoFocus);
    _area->setObjectName(QStringLiteral("sponsorArea"));
    _areaColumn = new QVBoxLayout(_area);
    _areaColumn->setContentsMargins(0, 12, 0, 0);
    _areaColumn->setSpacing(10);
    body->addWidget(_area);
    column->addLayout(body);
    column->addStretch(1);

    // Connected before the plans are requested, so that their arrival redraws the rows. The direct
    // call to rebuild fills the page from the caller's values until then.
    connect(_logic.get(), &Controller::updated, this, [this] { rebuild(); });
    rebuild();
    if (_logic->offersSponsorship())
        spawn(_logic->loadPlans());
}

// Only a panel is tied to the slot. A pushed page has no opening of its own and must leave the
// slot alone.
SelectViewType::~SelectViewType() {
    if (_close)
        viewTypeSlot().abandon(_opening);
}

QSize SelectViewType::sizeHint() const {
    return {375, 480};
}

void SelectViewType::rebuild() {
    _open->setChosen(_logic->chosen() == QLatin1String("1"));
    _self->setChosen(_logic->chosen() == QLatin1String("5"));
    // Emptied before the early returns below, so that hiding the area or switching it off leaves
    // no old rows behind.
    clearLayout(_areaColumn);
    _area->setVisible(_logic->showsSponsorship());
    if (!_logic->showsSponsorship())
        return;
    auto* header = new QWidget;
    // Lets clicks on the title and the switch fall through to the area beneath, which alone
    // handles the tap; the switch is just a picture of the state.
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->setFixedHeight(40);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(
        textLabel(QStringLiteral("赞助者专属内容"), pstyle::titleFontSize - 1, pstyle::ink(), true), 1);
    auto* toggle = new CustomSwitchIcon(_logic->switchOn());
    toggle->setObjectName(QStringLiteral("sponsorSwitch"));
    row->addWidget(toggle);
    _areaColumn->addWidget(header);
    if (!_logic->switchOn())
        return;
    const QString chosenId = _logic->tier().TipId.value_or(QString());
    for (const SponsorshipUnlockModel& plan : _logic->plans()) {
        auto* planRow = new ChoiceRow(plan.title.value_or(QString()), ChoiceRow::Mark::fill);
        planRow->setObjectName(QStringLiteral("sponsorPlan"));
        // An empty chosen id matches no plan, not even one that has no id itself.
        planRow->setChosen(!chosenId.isEmpty() && plan.id.value_or(QString()) == chosenId);
        // The plan is captured by value because the list it comes from is replaced when plans are
        // loaded.
        connect(planRow, &ChoiceRow::tapped, this, [this, plan] { _logic->tapPlan(plan); });
        _areaColumn->addWidget(planRow);
    }
}

void SelectViewType::done() {
    const SelectViewTypeLogic::Finish finish = _logic->finish();
    // The toast gives the reason and the page stays open with the choices kept.
    if (!finish.refusal.isEmpty()) {
        feedback().toast(finish.refusal, ToastKind::Plain);
        return;
    }
    if (_close) {
        // The completion and the close callback are taken into locals first, since running either
        // may destroy this widget and its members. The answer is given before closing, because the
        // destructor abandons the opening.
        const CompletionSlot::Complete complete = viewTypeSlot().take();
        const PanelClose close = _close;
        if (complete)
            complete(finish.answer);
        close();
        return;
    }
    navigation().back(finish.answer);
}

void showSelectViewType(QWidget* context, SelectViewTypeOptions options,
                        std::function<void(const QVariant& answer)> onDone) {
    // Drops an invalid answer, so onDone runs only when "完成" was used and not when the page was
    // merely left.
    const CompletionSlot::Complete complete = [onDone](const QVariant& answer) {
        if (answer.isValid() && onDone)
            onDone(answer);
    };
    // The slot is opened before the panel is built, because the view needs the number to abandon
    // the right opening.
    const quint64 opening = viewTypeSlot().open(complete);
    const PanelBuilder builder = [options, opening](PanelClose close) -> QWidget* {
        return new SelectViewType(options, std::move(close), opening);
    };
    if (context && showPanelSheetFor(context, builder))
        return;
    // No panel could be shown, so the opening is given up before the page is pushed. From here the
    // route's result carries the answer through the same filter.
    viewTypeSlot().abandon(opening);
    navigation().toPage(
        QStringLiteral("SelectViewType"), [options]() -> QWidget* { return new SelectViewType(options, {}); },
        [complete](const QVariant& answer) { complete(answer); });
}

namespace {

// The plain form a post card's "修改可见范围" pushes: who may see the post, handed back as the
// route's result on "完成".
const PageRegistered kSelectViewTypePage =
    registerPage(PageName::SelectViewType, [](const RouteInfo& route) -> QWidget* {
        SelectViewTypeOptions options;
        // An absent or empty parameter leaves viewType unset, so the form opens with no row ticked
        // instead of assuming one.
        const QString current = routeParameter(route, QStringLiteral("viewType"));
        if (!current.isEmpty())
            options.viewType = current;
        return new SelectViewType(std::move(options), {});
    });

} // namespace

} // namespace kavri

#include "moc_select_view_type.cpp"
