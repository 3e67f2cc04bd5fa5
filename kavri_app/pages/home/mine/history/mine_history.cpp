/*
 * Shows the member's browsing history as a paged list of post cards, with a row of chips that
 * picks the filter. Pressing a chip stores the filter in the logic, which starts a reload and
 * signals an update; the view follows that update and redraws its chips. Each row asks the logic
 * whether its entry opens a day, so headings come from the logic's current list. Like and delete
 * go from the card through guarded coroutines to the service and leave the list alone.
 */
#include "kavri_app/pages/home/mine/history/mine_history.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/theme/mine_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The registration is a side effect of initialising this constant, which nothing else here reads.
const PageRegistered kMineHistoryView = registerPage<MineHistoryView, MineHistoryLogic>(
    PageName::MineHistoryView, BindingName::MineHistoryBinding);

// Both parameters are taken by value so the coroutine owns them while it is suspended. A logic
// that is already gone gives false, the same answer as a failed like.
QCoro::Task<bool> likeFromHistory(QPointer<MineHistoryLogic> logic, QString id) {
    if (!logic)
        co_return false;
    co_return co_await logic->doLike(std::move(id));
}

QCoro::Task<void> deleteFromHistory(QPointer<MineHistoryLogic> logic, QString id) {
    if (logic)
        co_await logic->doDeleteDynamic(std::move(id));
}

// One entry: its day's heading when it opens a day, then the post card.
class HistoryRow final : public BoundRow<HistoryDynamicModel> {
public:
    // The card's callbacks capture the guarded logic and not the row, so they do not depend on the
    // row still existing.
    explicit HistoryRow(QPointer<MineHistoryLogic> logic) : _logic(logic) {
        setObjectName(QStringLiteral("historyRow"));
        QVBoxLayout* l = blocks::columnOf(this, 0);
        _day = textLabel(QString(), 16, mine_style::ink(), true, this);
        _day->setObjectName(QStringLiteral("historyDay"));
        _day->setContentsMargins(16, 12, 16, 6);
        l->addWidget(_day);
        DynamicCardOptions o;
        o.onLike = [logic](QString id) { return likeFromHistory(logic, std::move(id)); };
        o.onDelete = [logic](QString id) { return deleteFromHistory(logic, std::move(id)); };
        _card = new DynamicCard(std::move(o), this);
        l->addWidget(_card);
    }
    // Sets the heading's text as well as its visibility each time, so nothing of an earlier
    // binding stays in the row. The index must be the entry's position in the logic's list,
    // because startsDay looks it up there.
    void bind(const HistoryDynamicModel& entry, int index) override {
        const bool heading = _logic && _logic->startsDay(index);
        _day->setVisible(heading);
        _day->setText(heading ? entry.dauDayString() : QString());
        // An entry without a post binds a default model, so the card does not keep an earlier one.
        _card->bind(entry.dynamicItem().value_or(DynamicListModel()), index);
    }

private:
    QPointer<MineHistoryLogic> _logic;
    QLabel* _day;
    DynamicCard* _card;
};

} // namespace

void MineHistoryLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<MineHistoryState> MineHistoryLogic::getState() {
    return std::make_unique<MineHistoryState>();
}

// The page index and filter are read before the first suspension, so a filter chosen meanwhile
// does not alter this request. The answer is returned even when the logic has gone; just its state
// is left untouched.
QCoro::Task<std::optional<PagingData<HistoryDynamicModel>>> MineHistoryLogic::loadData() {
    const QPointer<MineHistoryLogic> self(this);
    std::optional<PagingData<HistoryDynamicModel>> page =
        co_await dynamicApi().historyDynamic(pagingState().pageIndex, _type);
    // Cleared for an empty answer too, so a failed first load also ends the first-load state.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The filter must be stored before the reload starts, because loadData reads it. The update moves
// the highlighted chip without waiting for the list's answer.
void MineHistoryLogic::setType(const QString& filter) {
    _type = filter;
    spawn(refreshData());
    update();
}

// Compares neighbours: for days A, A, B the indexes 0, 1, 2 give true, false, true. Index 0 is
// true even for an empty list; a negative index or one past the end is false, which also keeps
// both lookups in range.
bool MineHistoryLogic::startsDay(int index) const {
    const QList<HistoryDynamicModel>& all = pagingState().dataList;
    if (index <= 0 || index >= all.size())
        return index == 0;
    return all.at(index).DauDay != all.at(index - 1).DauDay;
}

// True means that some answer arrived; its content is not looked at.
QCoro::Task<bool> MineHistoryLogic::doLike(QString proId) {
    // The service layer has shown a failure; the list stays as it is either way.
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(proId);
    co_return answer.has_value();
}

QCoro::Task<void> MineHistoryLogic::doDeleteDynamic(QString proId) {
    co_await dynamicApi().doDeleteDynamic(proId);
}

// Without a logic the page is just its title bar: the chips and list are not made, and nothing is
// followed.
MineHistoryView::MineHistoryView(MineHistoryLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("mineHistoryView"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("最近浏览"), this));
    if (!logic)
        return;
    _chips = new QWidget(this);
    _chips->setObjectName(QStringLiteral("historyChips"));
    // rebuildChips adds its row to this layout, so it must exist before the update is followed.
    blocks::columnOf(_chips);
    l->addWidget(_chips);
    const QPointer<MineHistoryLogic> owner(logic);
    QWidget* list = buildRefreshList<HistoryDynamicModel, MineHistoryLogic>(
        {[owner](int) -> BoundRow<HistoryDynamicModel>* { return new HistoryRow(owner); }});
    list->setObjectName(QStringLiteral("historyList"));
    l->addWidget(list, 1);
    follow(logic, this, [this] { rebuildChips(); });
}

// Replaces the whole row of chips at each update instead of restyling the chips in it.
void MineHistoryView::rebuildChips() {
    blocks::retire(_chipRow);
    _chipRow = new QWidget(_chips);
    _chips->layout()->addWidget(_chipRow);
    QWidget* const box = _chipRow;
    QHBoxLayout* l = blocks::rowOf(box, 8, QMargins(16, 8, 16, 8));
    const QPointer<MineHistoryLogic> owner(_logic);
    const std::pair<const char*, const char*> chips[] = {
        {"全部", "all"}, {"点赞过的", "like"}, {"评论过的", "review"}};
    for (const auto& [label, kind] : chips) {
        const QString filter = QLatin1String(kind);
        const bool chosen = _logic->type() == filter;
        auto* chip = blocks::tapBox(
            [owner, filter] {
                // Compared at the press, not when the chip was made. setType leads to
                // rebuildChips, which retires the row holding this very chip, so the handler uses
                // captured copies and does nothing afterwards.
                if (owner && owner->type() != filter)
                    owner->setType(filter);
            },
            box);
        chip->setObjectName(QString(QStringLiteral("historyChip_") + filter));
        chip->setProperty("chosen", chosen);
        // The chosen filter is the one shown: pressing it again changes nothing, so it shows no hand.
        if (chosen)
            chip->setCursor(Qt::ArrowCursor);
        QHBoxLayout* cl = blocks::rowOf(chip, 0, QMargins(12, 4, 12, 4));
        cl->addWidget(
            textLabel(QString::fromUtf8(label), 13, chosen ? mine_style::white : mine_style::ink(), chip));
        // A plain widget paints a style sheet background just with this attribute set.
        chip->setAttribute(Qt::WA_StyledBackground);
        // The rule is tied to the object name, for example "#historyChip_like", so the label
        // inside does not inherit the fill.
        chip->setStyleSheet(
            QStringLiteral("#%1{background:%2;border-radius:13px;}")
                .arg(chip->objectName(), (chosen ? mine_style::red : mine_style::noteFill()).name()));
        l->addWidget(chip);
    }
    l->addStretch(1);
    // A child made under an already visible parent starts out hidden, so the new row is shown
    // here.
    box->show();
}

} // namespace kavri

#include "moc_mine_history.cpp"
