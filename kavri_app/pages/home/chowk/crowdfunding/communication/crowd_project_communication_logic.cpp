/*
 * Fetches the three paged lists of a campaign page and applies the member's actions to them.
 * registerFor puts four controllers under tags built from one id and time tag, and the page
 * controller looks its three siblings up again by those tags instead of holding pointers. An
 * action goes to the server first; once the answer is in, the list in memory is either patched (a
 * like, a deleted update) or fetched again (a comment sent or deleted). A controller can be
 * destroyed while a request is pending, so the coroutines check a QPointer to themselves before
 * they touch members after a co_await.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_logic.h"

#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

// Plain concatenation: class "CrowdDynamicLogic", id "12" and time tag "345" give
// "CrowdDynamicLogic12345". Registration and lookup must both pass the same three parts, since a
// different spelling names a different entry.
QString crowdCommunicationTag(const char* className, const QString& id, const QString& timeTag) {
    return QLatin1String(className) + id + timeTag;
}

namespace {

PagingParams crowdCommunicationPage(const char* command, int page, const QVariantMap& filters) {
    return PagingParams::create(QLatin1String(command), page, filters);
}

// Shared by the progress updates and the reviews, which are filtered by the campaign id alone; the
// discussion needs the three keys below instead.
QVariantMap crowdCidFilter(const QString& id) {
    QVariantMap filters;
    filters.insert(QStringLiteral("cid"), id);
    return filters;
}

// The group "crowds" with the campaign id is the same pair that doComment puts in its target, so a
// comment sent from this page belongs to the list this filter asks for.
QVariantMap crowdCommentFilters(const QString& id, const QString& sort) {
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), id);
    filters.insert(QStringLiteral("GroupId"), QStringLiteral("crowds"));
    filters.insert(QStringLiteral("sort"), sort);
    return filters;
}

void logCrowdCommunicationMiss(const QString& what) {
    qDebug().noquote() << QString(QStringLiteral("-----------------e:") + what +
                                  QStringLiteral("-------------------"));
}

} // namespace

// ---- the progress updates

void CrowdDynamicLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<CrowdDynamicState> CrowdDynamicLogic::getState() {
    return std::make_unique<CrowdDynamicState>();
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>> CrowdDynamicLogic::loadData() {
    // Taken before the first suspension, while the controller is certainly alive; after the
    // co_await it reads as null if the controller was destroyed meanwhile.
    const QPointer<CrowdDynamicLogic> self(this);
    const PagingParams params =
        crowdCommunicationPage("CROWDSDYNAMIC", pagingState().pageIndex, crowdCidFilter(_id));
    std::optional<PagingData<DynamicListModel>> page = co_await portfolioApi().gamesDynamic(params);
    // Cleared even when the request produced no page, so a failed first load also counts as the
    // first load. The page itself is returned whether or not the controller survived.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void CrowdDynamicLogic::onDeleteDynamic(const QString& postId) {
    QList<DynamicListModel>& list = pagingState().dataList;
    // Searches by id because positions can shift between the tap and the server's answer. An item
    // without a ProId compares as an empty string.
    const auto it = std::find_if(list.begin(), list.end(), [&postId](const DynamicListModel& p) {
        return ValueUtil::orEmpty(p.ProId) == postId;
    });
    // Nothing found means the list no longer holds the post, so the total stays untouched too.
    if (it == list.end())
        return;
    list.erase(it);
    // The total is kept as text. "12" becomes "11", text that is no number is taken as 1 and
    // becomes "0", and "0" stays "0" because the result is held at zero or above.
    bool number = false;
    const qint64 total = pagingState().total.toLongLong(&number);
    pagingState().total = QString::number(std::max<qint64>(0, (number ? total : 1) - 1));
    partialRefresh();
}

void CrowdDynamicLogic::onLiked(const QString& postId) {
    for (DynamicListModel& p : pagingState().dataList) {
        if (ValueUtil::orEmpty(p.ProId) != postId)
            continue;
        // Flips the kept state rather than reading one from the answer: "on" becomes an empty
        // string and the count steps by -1, anything else becomes "on" and the count steps by +1.
        // State and count must change together, or the next flip would step the wrong way.
        const bool on = ValueUtil::orEmpty(p.up_on) != QLatin1String("on");
        p.up_on = on ? QStringLiteral("on") : QString();
        p.UpNum = counts::stepped(p.UpNum, on ? 1 : -1);
        return;
    }
}

// ---- the discussion

void CrowdCommentLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<CrowdCommentState> CrowdCommentLogic::getState() {
    return std::make_unique<CrowdCommentState>();
}

QCoro::Task<std::optional<PagingData<CommentsListModel>>> CrowdCommentLogic::loadData() {
    const QPointer<CrowdCommentLogic> self(this);
    // The page index and sort are read into the parameters before the request is awaited, so a
    // later change to either does not affect this request.
    const PagingParams params =
        crowdCommunicationPage("GETCOMMENTS", pagingState().pageIndex, crowdCommentFilters(_id, _sort));
    std::optional<PagingData<CommentsListModel>> page = co_await dynamicApi().pageComments(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void CrowdCommentLogic::onLiked(const QString& rid) {
    for (CommentsListModel& c : pagingState().dataList) {
        if (ValueUtil::orEmpty(c.rid) == rid) {
            // The same flip as for the updates, but the field here holds "1" or "0" instead of
            // "on" or empty. Only the kept data changes; no refresh is started.
            const bool on = ValueUtil::orEmpty(c.isUpReview) != QLatin1String("1");
            c.isUpReview = on ? QStringLiteral("1") : QStringLiteral("0");
            c.up_num = counts::stepped(c.up_num, on ? 1 : -1);
            return;
        }
    }
}

// ---- the reviews

void CrowdReviewLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<CrowdReviewState> CrowdReviewLogic::getState() {
    return std::make_unique<CrowdReviewState>();
}

QCoro::Task<std::optional<PagingData<CrowdReviews>>> CrowdReviewLogic::loadData() {
    const QPointer<CrowdReviewLogic> self(this);
    const PagingParams params =
        crowdCommunicationPage("PAGECROWDSREVIEWS", pagingState().pageIndex, crowdCidFilter(_id));
    std::optional<PagingData<CrowdReviews>> page = co_await crowdsApi().pageCrowdsReviews(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the page's controller

CrowdProjectCommunicationLogic::CrowdProjectCommunicationLogic(QString id, QString timeTag, int index)
    : _id(std::move(id)), _timeTag(std::move(timeTag)), _tab(index >= 0 && index <= 2 ? index : 0) {}

// The tab index from the route passes two checks. Text that is no number, such as "abc", becomes 0
// here, and a number outside 0 to 2, such as "7", becomes 0 in the constructor.
void CrowdProjectCommunicationLogic::registerFor(const RouteInfo& route) {
    const QString id = routeParameter(route, QStringLiteral("id"));
    const QString timeTag = routeParameter(route, QStringLiteral("timeTag"));
    bool number = false;
    const int index = routeParameter(route, QStringLiteral("index")).toInt(&number);
    const int tab = number ? index : 0;
    // The factories run later than this call, so they capture the id, time tag and tab by value
    // rather than referring to the route.
    di().lazyPut<CrowdProjectCommunicationLogic>(
        [id, timeTag, tab] { return std::make_unique<CrowdProjectCommunicationLogic>(id, timeTag, tab); },
        crowdCommunicationTag("CrowdProjectCommunicationLogic", id, timeTag));
    di().lazyPut<CrowdDynamicLogic>([id] { return std::make_unique<CrowdDynamicLogic>(id); },
                                    crowdCommunicationTag("CrowdDynamicLogic", id, timeTag));
    di().lazyPut<CrowdCommentLogic>([id] { return std::make_unique<CrowdCommentLogic>(id); },
                                    crowdCommunicationTag("CrowdCommentLogic", id, timeTag));
    di().lazyPut<CrowdReviewLogic>([id] { return std::make_unique<CrowdReviewLogic>(id); },
                                   crowdCommunicationTag("CrowdReviewLogic", id, timeTag));
}

void CrowdProjectCommunicationLogic::onInit() {
    spawn(loadInitiator());
}

// The initiator's id and the known flag are both set before update(), so a listener that sees the
// flag can already rely on the id. The flag is set after a failed request as well, with the id
// left empty.
QCoro::Task<void> CrowdProjectCommunicationLogic::loadInitiator() {
    const QPointer<CrowdProjectCommunicationLogic> self(this);
    const QString cid = _id;
    const std::optional<DetailCrowdsModel> campaign = co_await crowdsApi().detailCrowds(cid);
    if (!self)
        co_return;
    // Without the campaign the discussion still opens, with every member's own rights only.
    self->_initiatorId = campaign ? ValueUtil::orEmpty(campaign->MemberId) : QString();
    self->_initiatorKnown = true;
    self->update();
}

void CrowdProjectCommunicationLogic::setTab(int index) {
    // Choosing the tab already shown sends no update, and an index outside the three tabs leaves
    // the current one in place.
    if (index == _tab || index < 0 || index > 2)
        return;
    _tab = index;
    update();
}

// An empty initiator id gives false before the ids are compared, so an unknown initiator cannot
// match an empty member id. Before loadInitiator finishes the answer is therefore false for
// everybody.
bool CrowdProjectCommunicationLogic::isInitiator() const {
    const std::optional<QString> uid = ZorvConfig::profileUid();
    return !_initiatorId.isEmpty() && uid && *uid == _initiatorId;
}

// Looked up on each call rather than cached; the actions below test the result for null before
// using it.
CrowdDynamicLogic* CrowdProjectCommunicationLogic::dynamics() const {
    return di().find<CrowdDynamicLogic>(crowdCommunicationTag("CrowdDynamicLogic", _id, _timeTag));
}

CrowdCommentLogic* CrowdProjectCommunicationLogic::comments() const {
    return di().find<CrowdCommentLogic>(crowdCommunicationTag("CrowdCommentLogic", _id, _timeTag));
}

CrowdReviewLogic* CrowdProjectCommunicationLogic::reviews() const {
    return di().find<CrowdReviewLogic>(crowdCommunicationTag("CrowdReviewLogic", _id, _timeTag));
}

QCoro::Task<bool> CrowdProjectCommunicationLogic::doComment(QVariantList mentions, QString content,
                                                            std::optional<QString> voicePath, QString rid) {
    const QPointer<CrowdProjectCommunicationLogic> self(this);
    CommentTarget target;
    target.proid = _id;
    target.rid = rid;
    target.groupId = QStringLiteral("crowds");
    CommentDraft draft;
    draft.text = content;
    draft.mentions = mentions;
    draft.voiceFile = voicePath;
    // Asked before the draft is moved into postComment, because its contents cannot be relied on
    // after the move.
    const bool empty = draft.isEmpty();
    const bool ok = co_await postComment(std::move(target), std::move(draft));
    // An empty draft changes nothing in the discussion, so no reload follows. For any other draft
    // the reload below does not depend on ok, which is still handed to the caller.
    if (!self || empty)
        co_return ok;
    if (CrowdCommentLogic* list = self->comments())
        spawn(list->refreshData());
    else
        logCrowdCommunicationMiss(QStringLiteral("CrowdCommentLogic"));
    co_return ok;
}

QCoro::Task<bool> CrowdProjectCommunicationLogic::doLikeComment(QString rid) {
    const QPointer<CrowdProjectCommunicationLogic> self(this);
    const bool ok = co_await likeComment(rid, rid);
    if (ok && self)
        if (CrowdCommentLogic* list = self->comments())
            list->onLiked(rid);
    co_return ok;
}

QCoro::Task<bool> CrowdProjectCommunicationLogic::doDeleteComment(QString rid) {
    const QPointer<CrowdProjectCommunicationLogic> self(this);
    // The initiator check is evaluated when the request is made, so it uses the id known at that
    // moment. A successful deletion reloads the discussion, whereas a deleted update is removed
    // from its list in place.
    const bool ok = co_await deleteComment(rid, isInitiator());
    if (ok && self)
        if (CrowdCommentLogic* list = self->comments())
            spawn(list->refreshData());
    co_return ok;
}

QCoro::Task<bool> CrowdProjectCommunicationLogic::doLike(QString postId) {
    const QPointer<CrowdProjectCommunicationLogic> self(this);
    // The presence of an answer is the success test here; its content is not examined.
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(postId);
    if (answer && self)
        if (CrowdDynamicLogic* list = self->dynamics())
            list->onLiked(postId);
    co_return answer.has_value();
}

QCoro::Task<bool> CrowdProjectCommunicationLogic::doDeleteDynamic(QString postId) {
    const QPointer<CrowdProjectCommunicationLogic> self(this);
    const std::optional<bool> ok = co_await dynamicApi().doDeleteDynamic(postId);
    // An absent answer and an answer of false are treated alike. If the controller is gone, there
    // is no list to adjust and the result is false as well.
    if (!ok || !*ok || !self)
        co_return false;
    if (CrowdDynamicLogic* list = self->dynamics())
        list->onDeleteDynamic(postId);
    else
        logCrowdCommunicationMiss(QStringLiteral("CrowdDynamicLogic"));
    co_return true;
}

} // namespace kavri

#include "moc_crowd_project_communication_logic.cpp"
