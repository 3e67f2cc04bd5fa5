/*
 * Holds the data of the plan form and walks it through its steps, from base settings over text and
 * pictures to milestones. The route parameters seed the state and, when they carry an id, the
 * stored plan is fetched and laid over it. Setters write the state and call update(), while
 * toTextView() and toNode() check their part before they move a step on. Pictures live in the
 * upload slots, with a side table from slot id to work id that has to follow them. At the end
 * savePlan() gathers state, text and finished pictures into one request and announces the result.
 */
#include "kavri_app/pages/home/publish/plan/publish_plan_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/plan_cate_model.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/pages/home/chowk/plan/plan_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// A marker, not a text for the user: baseRefusal() returns it among its messages, and toTextView()
// has to pick it out before it shows the rest as a toast.
const QString kPlanNeedsIdentity = QStringLiteral("needIdentity");
// A budget end from this amount on asks for a verified member.
constexpr qint64 kPlanVerifiedFromFen = 200000;

// A key the server sent: the generated records hold "null" for a missing one.
std::optional<QString> planLoaded(const std::optional<QString>& value) {
    // Turns both forms of "missing" into nullopt, so callers can use value_or. An empty string is
    // still a value and passes through.
    if (!value || *value == QLatin1String("null"))
        return std::nullopt;
    return value;
}

// Prefers id and falls back to OCid when id is missing or empty; with neither, the result is an
// empty string.
QString planOcId(const Character& oc) {
    if (oc.id && !oc.id->isEmpty())
        return *oc.id;
    return oc.OCid.value_or(QString());
}

// A neighbour's percentage, or its fallback when it is no whole number.
int planPercentOr(const QString& pre, int fallback) {
    bool ok = false;
    // Surrounding blanks are allowed, so " 30 " gives 30, while "", "30%" and "12.5" fail the
    // conversion and give the fallback.
    const int v = pre.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// The one-copy picture the plan's references are (re-encoded within the publishing limits).
UploadRecipe planReferenceRecipe() {
    PictureRecipeOptions o;
    o.keepOriginal = false;
    return pictureRecipe(o);
}

} // namespace

// The show flag is not written, because nodes() has already left the hidden milestones out.
QVariantMap NodeData::toJson() const {
    return {{QStringLiteral("Name"), name}, {QStringLiteral("Pre"), pre}};
}

// The shown url stays on this side. images() fills either the path or the work's id, so one of the
// two goes out empty.
QVariantMap ImageData::toJson() const {
    return {{QStringLiteral("Path"), path}, {QStringLiteral("Proid"), proid}};
}

// Start and finish are in the list whatever the flags say, so it has at least two entries, and the
// optional milestones keep the fixed order draft, line, color between them.
QList<NodeData> PublishPlanState::nodes() const {
    QList<NodeData> list{startNode};
    for (const NodeData* n : {&draftNode, &lineNode, &colorNode})
        if (n->show)
            list << *n;
    list << finishNode;
    return list;
}

// Bounds a milestone's percentage by its nearest shown neighbours. A side without such a neighbour
// keeps the default of PlanNodeLimits. With draft shown at "30" and color shown at "abc", line
// gets lower 30 and upper 50, the fallback.
PlanNodeLimits planNodeLimits(const PublishPlanState& s, PlanMilestone which) {
    PlanNodeLimits l;
    switch (which) {
    case PlanMilestone::draft:
        // Line comes before color, so color counts only while line is hidden: line at "40" and
        // color at "70" give 40, and hiding line gives 70.
        if (s.lineNode.show)
            l.upper = planPercentOr(s.lineNode.pre, 25);
        else if (s.colorNode.show)
            l.upper = planPercentOr(s.colorNode.pre, 50);
        break;
    case PlanMilestone::line:
        // Line sits between the other two, so these are two separate checks and both bounds can be
        // set at once.
        if (s.draftNode.show)
            l.lower = planPercentOr(s.draftNode.pre, 25);
        if (s.colorNode.show)
            l.upper = planPercentOr(s.colorNode.pre, 50);
        break;
    case PlanMilestone::color:
        if (s.lineNode.show)
            l.lower = planPercentOr(s.lineNode.pre, 50);
        else if (s.draftNode.show)
            l.lower = planPercentOr(s.draftNode.pre, 25);
        break;
    }
    return l;
}

PublishPlanLogic::PublishPlanLogic(const RouteInfo& route) : PublishPlanLogic(route, planReferenceRecipe()) {}

PublishPlanLogic::PublishPlanLogic(const RouteInfo& route, UploadRecipe recipe)
    : _uploads(new UploadSlots(std::move(recipe), this)) {
    // Taken once here; setQuickEndTime() reckons its days from this moment and not from the time
    // of the tap.
    _state.now = clock().now();
    _state.memberId = routeParameter(route, QStringLiteral("memberId"));
    _state.memberName = routeParameter(route, QStringLiteral("memberName"));
    _state.memberFace = routeParameter(route, QStringLiteral("memberFace"));
    // A member id in the route makes the plan a targeted one. fill() may replace this with the
    // group of the stored plan.
    _state.groupId = _state.memberId.isEmpty() ? QStringLiteral("Normal") : QStringLiteral("Targeted");
    // Empty for a new plan: onInit() then loads no plan, and savePlan() reports the result as not
    // edited.
    _state.id = routeParameter(route, QStringLiteral("id"));
    connect(_uploads, &UploadSlots::changed, this, [this] {
        // A work's id goes with its slot; forget the ids of slots that are gone.
        for (auto it = _workOf.begin(); it != _workOf.end();)
            it = _uploads->indexOf(it.key()) < 0 ? _workOf.erase(it) : std::next(it);
        // The strip follows the model itself; only what shows the pictures elsewhere redraws.
        update({QStringLiteral("images")});
    });
}

PublishPlanLogic::~PublishPlanLogic() = default;

// The two loads run side by side and may end in either order. That is harmless because loadCate()
// writes only the category list, which fill() leaves alone.
void PublishPlanLogic::onInit() {
    if (!_state.id.isEmpty())
        spawn(loadData());
    spawn(loadCate());
}

QCoro::Task<void> PublishPlanLogic::loadCate() {
    // The object can be destroyed while the request is out, so after the co_await the members are
    // reached only through this pointer, once it has been checked.
    const QPointer<PublishPlanLogic> self(this);
    std::optional<PlanCateModel> answer = co_await plansApi().planCates();
    if (!self)
        co_return;
    // Without an answer the present list stays; the update below runs either way.
    if (answer && answer->Cates)
        self->_state.cates = *answer->Cates;
    self->update();
}

QCoro::Task<void> PublishPlanLogic::loadData() {
    const QPointer<PublishPlanLogic> self(this);
    const QString id = _state.id;
    // Numbers the loads so that only the latest one counts. If round 2 starts while round 1 is
    // waiting, the answer to round 1 finds the counter at 2 and is dropped.
    const quint64 round = ++_loadRound;
    std::optional<PlanDetailModel> plan = co_await plansApi().planDetail(id);
    if (!self || round != self->_loadRound || !plan)
        co_return;
    self->fill(*plan);
    self->update();
}

// Lays a stored plan over the current state. In general a field the plan lacks keeps what the form
// holds, so route values and defaults survive a sparse answer.
void PublishPlanLogic::fill(const PlanDetailModel& plan) {
    if (plan.OClist) {
        _state.ocList.clear();
        for (const PlanOC& oc : *plan.OClist)
            _state.ocList << Character::make(oc.id, oc.OCFace, oc.OCName);
    }
    // For a targeted plan the three member fields are replaced together, and a missing one becomes
    // empty, so the name or face of another member can't linger beside the new id.
    if (planLoaded(plan.GroupId).value_or(QString()) == QLatin1String("Targeted")) {
        _state.memberId = planLoaded(plan.EnlistMemberId).value_or(QString());
        _state.memberFace = planLoaded(plan.EnlistMemberFace).value_or(QString());
        _state.memberName = planLoaded(plan.EnlistMemberFirstName).value_or(QString());
    }
    // Writes only when the server sent a value; an empty string counts as one and clears the
    // field.
    const auto take = [](QString& field, const std::optional<QString>& value) {
        if (const auto v = planLoaded(value))
            field = *v;
    };
    take(_state.groupId, plan.GroupId);
    take(_state.cate, plan.Cate);
    take(_title, plan.Title);
    take(_description, plan.Description);
    // A budget bound that is no amount is left to be typed again.
    if (const QString least = money::shownAsSent(plan.AmountMin); !least.isEmpty())
        _state.amountMin = least;
    if (const QString most = money::shownAsSent(plan.AmountMax); !most.isEmpty())
        _state.amountMax = most;
    if (const auto end = planLoaded(plan.PreEndTime))
        _state.endTime = planPreEndTimeOf(*end); // an unreadable deadline is left to be set again
    take(_state.usage, plan.Usage);
    take(_state.isOpen, plan.IsOpen);
    if (plan.photoImages) {
        // The stored pictures replace the current ones as a whole. Removing slot 0 until none is
        // left avoids indexes that shift with each removal.
        while (_uploads->count() > 0)
            _uploads->remove(0);
        _workOf.clear();
        for (const PhotoImages& picture : *plan.photoImages) {
            const QString address = planLoaded(picture.Path).value_or(QString());
            const QString proid = planLoaded(picture.ProId).value_or(QString());
            UploadedPaths paths;
            paths.shownUrl = imageUrl(address);
            // A work id of "0" means no work, just like a missing one. Such a picture is sent back
            // by its stored path, the others by the id of their work.
            if (proid.isEmpty() || proid == QLatin1String("0")) {
                paths.thumbPath = storedImagePath(address);
                paths.originalPath = paths.thumbPath;
                _uploads->addDone(paths);
            } else {
                // The slot's id exists only once the slot is added, and it is the key because it
                // stays valid when other pictures are removed, which an index would not.
                const quint64 slot = _uploads->addDone(paths);
                _workOf.insert(slot, proid);
            }
        }
    }
    if (plan.Nodes) {
        for (const PlanNode& node : *plan.Nodes) {
            const QString name = node.Name.value_or(QString());
            // Matches by name among the optional milestones; start and finish need no match since
            // nodes() adds them anyway. A match switches the milestone on, and an entry without a
            // percentage leaves the present one.
            for (NodeData* n : {&_state.draftNode, &_state.lineNode, &_state.colorNode})
                if (name == n->name) {
                    n->show = true;
                    if (node.Pre)
                        n->pre = *node.Pre;
                }
        }
    }
}

void PublishPlanLogic::nextPage() {
    // Keeps the step below kSteps; on the last step the call does nothing, not even a redraw.
    if (_step + 1 < kSteps) {
        ++_step;
        update();
    }
}

void PublishPlanLogic::previousPage() {
    if (_step > 0) {
        --_step;
        update();
    }
}

void PublishPlanLogic::setCate(const QString& cate) {
    _state.cate = cate;
    update();
}

void PublishPlanLogic::tapCate(const QString& cate) {
    // Tapping the chosen category again clears it, and baseRefusal() then refuses until one is
    // chosen.
    setCate(cate == _state.cate ? QString() : cate);
}

void PublishPlanLogic::setUsage(const QString& usage) {
    _state.usage = usage;
    update();
}

// The amounts stay as text and go into the request that way; baseRefusal() parses them only for
// its own check.
void PublishPlanLogic::setAmount(const QString& low, const QString& high) {
    _state.amountMin = low;
    _state.amountMax = high;
    update();
}

void PublishPlanLogic::setEndTime(const QDate& day) {
    _state.endTime = day;
    update();
}

void PublishPlanLogic::setQuickEndTime(PlanQuickDay which) {
    setEndTime(planQuickDay(_state.now.date(), which));
}

void PublishPlanLogic::setOpen(const QString& isOpen) {
    _state.isOpen = isOpen;
    update();
}

// Returns the first reason found, so the order of the checks is the order in which the user meets
// them. An empty string means nothing is missing.
QString PublishPlanLogic::baseRefusal(const PublishPlanState& s, bool verified) {
    if (s.amountMin.isEmpty() || s.amountMax.isEmpty())
        return QStringLiteral("请先设置稿件预算");
    // Whole fen, so the 2000 line is exact; a text that is no amount counts as nothing.
    const qint64 low = Money::parse(s.amountMin).value_or(Money()).fen();
    const qint64 high = Money::parse(s.amountMax).value_or(Money()).fen();
    // Either bound alone is enough: 1999.99 is 199999 fen and passes, 2000 is 200000 fen and needs
    // a verified member.
    if ((low >= kPlanVerifiedFromFen || high >= kPlanVerifiedFromFen) && !verified)
        return kPlanNeedsIdentity;
    if (s.cate.isEmpty())
        return QStringLiteral("请先设置稿件类型");
    if (s.usage.isEmpty())
        return QStringLiteral("请先设置稿件用途");
    if (!s.endTime)
        return QStringLiteral("请先设置截稿日期");
    if (s.isOpen.isEmpty())
        return QStringLiteral("请先设置稿件权限");
    return {};
}

// Leaves the step only on pass. For needIdentity no toast is shown, so the caller has to react to
// that result itself.
PlanBaseCheck PublishPlanLogic::toTextView() {
    const UserManager::Pointer& member = UserManager::instance().user();
    // With no member present this is false, which matters only for budgets that reach the limit.
    const bool verified = member && ValueUtil::orEmpty(member->IsRealVerification) == QLatin1String("1");
    const QString why = baseRefusal(_state, verified);
    if (why == kPlanNeedsIdentity)
        return PlanBaseCheck::needIdentity;
    if (!why.isEmpty()) {
        feedback().toast(why, ToastKind::Info);
        return PlanBaseCheck::refused;
    }
    nextPage();
    return PlanBaseCheck::pass;
}

void PublishPlanLogic::setTitle(const QString& title) {
    // Cut before comparing: typing beyond the limit gives the same text again, and the return
    // below spares a redraw.
    const QString t = firstCharacters(title, kTitleLimit);
    if (t == _title)
        return;
    _title = t;
    update({QStringLiteral("text")});
}

void PublishPlanLogic::setDescription(const QString& description) {
    const QString d = firstCharacters(description, kDescriptionLimit);
    if (d == _description)
        return;
    _description = d;
    update({QStringLiteral("text")});
}

void PublishPlanLogic::setOC(const QList<Character>& list) {
    // Keeps the first kMaxOCs entries of a longer list and drops the rest.
    _state.ocList = list.mid(0, kMaxOCs);
    update();
}

void PublishPlanLogic::removeOC(int index) {
    if (index < 0 || index >= _state.ocList.size())
        return;
    _state.ocList.removeAt(index);
    update();
}

// Unfinished slots are skipped, so a position in this list need not be a slot index. With slots
// done, uploading, done, the second entry here is slot 2, and removeImage() expects the slot
// index.
QList<ImageData> PublishPlanLogic::images() const {
    QList<ImageData> out;
    for (const UploadSlot& s : _uploads->items()) {
        if (!s.isDone())
            continue;
        ImageData d;
        d.url = s.paths.shownUrl;
        if (const auto work = _workOf.constFind(s.id); work != _workOf.cend())
            d.proid = *work;
        else
            d.path = s.paths.thumbPath;
        out << d;
    }
    return out;
}

int PublishPlanLogic::imageCount() const {
    // Counts pictures still uploading too, so they already take up room under the limit.
    return _uploads->count();
}

void PublishPlanLogic::addImage(const QList<ImageData>& works) {
    for (const ImageData& w : works) {
        // Checked before each picture because every one added takes a slot; works beyond the limit
        // are dropped.
        if (imageCount() >= kMaxImages)
            break;
        UploadedPaths paths;
        paths.shownUrl = imageUrl(w.url.isEmpty() ? w.path : w.url);
        if (w.proid.isEmpty()) {
            paths.thumbPath = w.path;
            paths.originalPath = w.path;
            _uploads->addDone(paths);
        } else {
            const quint64 slot = _uploads->addDone(paths);
            _workOf.insert(slot, w.proid);
        }
    }
}

void PublishPlanLogic::removeImage(int index) {
    _uploads->remove(index);
}

void PublishPlanLogic::addLocalImages(const QStringList& files) {
    // With three free slots and five files, the first three are taken.
    const QStringList taken = files.mid(0, freeImageSlots());
    if (!taken.isEmpty())
        _uploads->add(taken);
}

QCoro::Task<void> PublishPlanLogic::pickMultiImage() {
    const QPointer<PublishPlanLogic> self(this);
    // With no room left the picker isn't opened at all.
    if (freeImageSlots() <= 0)
        co_return;
    const QStringList files = co_await DesktopMedia::pickImages(true);
    if (!self || files.isEmpty())
        co_return;
    // The free slots are counted again in there, since some may have been filled while the picker
    // was open.
    self->addLocalImages(files);
}

QString PublishPlanLogic::textRefusal() const {
    if (_title.isEmpty())
        return QStringLiteral("请输入企划标题");
    if (_description.isEmpty())
        return QStringLiteral("请输入约稿要求");
    // Only finished pictures are sent: one still on its way holds the step.
    if (_uploads->isBusy())
        return QStringLiteral("等待图片上传");
    // Comes after the busy check, so a first picture still uploading is reported as one to wait
    // for and not as missing.
    if (_uploads->doneCount() == 0)
        return QStringLiteral("请设置参考例图");
    return {};
}

bool PublishPlanLogic::toNode() {
    if (const QString why = textRefusal(); !why.isEmpty()) {
        feedback().toast(why, ToastKind::Info);
        return false;
    }
    nextPage();
    return true;
}

void PublishPlanLogic::toggle(NodeData& node) {
    // Only the flag flips. The percentage stays, so a milestone hidden and shown again comes back
    // with its old value.
    node.show = !node.show;
    update();
}

void PublishPlanLogic::setDraftNodeShow() {
    toggle(_state.draftNode);
}

void PublishPlanLogic::setLineNodeShow() {
    toggle(_state.lineNode);
}

void PublishPlanLogic::setColorNodeShow() {
    toggle(_state.colorNode);
}

void PublishPlanLogic::setDraftNodePre(const QString& pre) {
    _state.draftNode.pre = pre;
    update();
}

void PublishPlanLogic::setLineNodePre(const QString& pre) {
    _state.lineNode.pre = pre;
    update();
}

void PublishPlanLogic::setColorNodePre(const QString& pre) {
    _state.colorNode.pre = pre;
    update();
}

QVariantMap PublishPlanLogic::saveParams() const {
    QStringList ocIds;
    for (const Character& oc : _state.ocList)
        ocIds << planOcId(oc);
    QVariantList pictures;
    for (const ImageData& d : images())
        pictures << d.toJson();
    QVariantList nodes;
    for (const NodeData& n : _state.nodes())
        nodes << n.toJson();
    QVariantMap p;
    p.insert(QStringLiteral("id"), _state.id);
    // Two characters with ids 12 and 15 go out as "12,15"; an empty list gives an empty string.
    p.insert(QStringLiteral("ocids"), ocIds.join(QLatin1Char(',')));
    p.insert(QStringLiteral("ToMemberId"), _state.memberId);
    p.insert(QStringLiteral("GroupId"), _state.groupId);
    p.insert(QStringLiteral("Cate"), _state.cate);
    p.insert(QStringLiteral("Title"), _title);
    p.insert(QStringLiteral("Description"), _description);
    p.insert(QStringLiteral("AmountMin"), _state.amountMin);
    p.insert(QStringLiteral("AmountMax"), _state.amountMax);
    p.insert(QStringLiteral("PreEndTime"), _state.endTime ? planDayText(*_state.endTime) : QString());
    p.insert(QStringLiteral("Usage"), _state.usage);
    p.insert(QStringLiteral("IsOpen"), _state.isOpen);
    p.insert(QStringLiteral("Images"), pictures);
    p.insert(QStringLiteral("Nodes"), nodes);
    return p;
}

QCoro::Task<void> PublishPlanLogic::savePlan() {
    // A second tap does nothing while a request is out or once one has succeeded, so the form
    // can't send the plan twice.
    if (_saving || _saved)
        co_return;
    // images() leaves unfinished pictures out, so saving now would send the plan without them.
    if (_uploads->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return;
    }
    const QPointer<PublishPlanLogic> self(this);
    _saving = true;
    update();
    // Parameters and the edited flag are read before the wait, so changes made in the form
    // meanwhile affect neither.
    const QVariantMap params = saveParams();
    const bool edited = !_state.id.isEmpty();
    const std::optional<bool> ok = co_await plansApi().savePlan(params);
    if (!self)
        co_return;
    self->_saving = false;
    if (!ok || !*ok) {
        self->update(); // the request layer showed why; everything stays for another try
        co_return;
    }
    // Set before the event and the signal go out, so a handler that calls savePlan() again is
    // turned away.
    self->_saved = true;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishPlan, QStringLiteral("1")));
    feedback().toast(QStringLiteral("已发布"), ToastKind::Success);
    self->update();
    // Comes last, as a receiver may close the page; nothing touches the object after it.
    Q_EMIT self->finished(edited);
}

} // namespace kavri

#include "moc_publish_plan_logic.cpp"
