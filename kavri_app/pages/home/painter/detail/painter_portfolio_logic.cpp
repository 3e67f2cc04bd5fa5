/*
 * Reads a creator's works groups and keeps one paged list controller per group in the dependency
 * container. loadData() fetches the groups, drops the hidden ones and registers a lazily made list
 * for each under a tag; groupList() later finds the list by that tag or registers it again. The
 * setters and a finished load end in update(), which is what the views follow. The coroutines hold
 * a QPointer to their own controller, because it can be deleted while they wait for an answer.
 */
#include "kavri_app/pages/home/painter/detail/painter_portfolio_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

// ---- one works group

PainterDetailPortfolioController::PainterDetailPortfolioController(QVariantMap filters)
    : _params(std::move(filters)) {}

std::unique_ptr<PainterDetailPortfolioState> PainterDetailPortfolioController::getState() {
    return std::make_unique<PainterDetailPortfolioState>();
}

void PainterDetailPortfolioController::onInit() {
    PagingController::onInit();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::tippingPaySuccess))
            spawn(refreshData());
    });
}

void PainterDetailPortfolioController::onClose() {
    // The subscription's handler holds a bare this, so it ends before the base closes; otherwise a
    // payment event could start a refresh on a closing list.
    _bus.cancel();
    PagingController::onClose();
}

QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> PainterDetailPortfolioController::loadData() {
    const QPointer<PainterDetailPortfolioController> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("taId"), _params.value(QStringLiteral("uid")));
    filters.insert(QStringLiteral("queryType"), QStringLiteral("member"));
    filters.insert(QStringLiteral("groupId"), _params.value(QStringLiteral("groupId")));
    // The request is complete before the wait, so nothing is read from the controller after it
    // without asking self first.
    const PagingParams paging =
        PagingParams::create(QStringLiteral("PORTFOLIOS"), pagingState().pageIndex, filters);
    std::optional<PagingData<HomeIllustrationModel>> page = co_await topicApi().topicPortfolios(paging);
    // Cleared after a failed read too: an empty answer also ends the first load.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Toggles the like: the new mark is worked out from the work's present up_on, not from the content
// of the answer.
QCoro::Task<bool> PainterDetailPortfolioController::doLike(QString id) {
    const QPointer<PainterDetailPortfolioController> self(this);
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(id);
    if (!answer || !self)
        co_return false;
    // The list is searched after the wait, since it may have been read again meanwhile. The id may
    // be the work's id or its ProId, and just the first match is changed. With no match the answer
    // is still true, as the server accepted the like.
    for (HomeIllustrationModel& w : self->pagingState().dataList) {
        if (ValueUtil::orEmpty(w.id) != id && ValueUtil::orEmpty(w.ProId) != id)
            continue;
        const bool wasOn = ValueUtil::orEmpty(w.up_on) == u"on";
        w.up_on = wasOn ? QString() : QStringLiteral("on");
        // Held at zero: a marked work with "0" stays "0" when the like is taken back, an unmarked
        // one with "12" becomes "13".
        w.UpNum = QString::number(std::max<qint64>(0, ValueUtil::stringToInt(w.UpNum) + (wasOn ? -1 : 1)));
        self->partialRefresh();
        break;
    }
    co_return true;
}

// ---- the tab

PainterPortfolioLogic::PainterPortfolioLogic(QString uid, QString pageTag)
    : _uid(std::move(uid)), _pageTag(std::move(pageTag)), _scope(di().currentScope()) {}

std::optional<GroupModel> PainterPortfolioLogic::selectedGroup() const {
    if (_selected < 0 || _selected >= _groups.size())
        return std::nullopt;
    return _groups.at(_selected);
}

// With gid "7", page tag "P" and the third load this gives "PainterDetailPortfolioController7P_3".
// The load number at the end keeps lists of an earlier read from being found for the present
// groups.
QString PainterPortfolioLogic::groupTag(const QString& gid) const {
    return QStringLiteral("PainterDetailPortfolioController") + gid + _pageTag + QLatin1Char('_') +
           _groupsTag;
}

// Null before the first read is in, and for an id that is not among the visible groups.
PainterDetailPortfolioController* PainterPortfolioLogic::groupList(const QString& gid) {
    if (!_loaded)
        return nullptr;
    const QString tag = groupTag(gid);
    if (auto* found = di().find<PainterDetailPortfolioController>(tag))
        return found;
    // Released meanwhile: made again for the group, when it is still one of the tab's.
    for (const GroupModel& g : _groups)
        if (ValueUtil::orEmpty(g.GId) == gid) {
            const QVariantMap filters{{QStringLiteral("groupId"), gid}, {QStringLiteral("uid"), _uid}};
            ScopeGuard scope(_scope);
            di().lazyPut<PainterDetailPortfolioController>(
                [filters] { return std::make_unique<PainterDetailPortfolioController>(filters); }, tag);
            return di().find<PainterDetailPortfolioController>(tag);
        }
    return nullptr;
}

void PainterPortfolioLogic::onClose() {
    // Makes an answer still on its way out of date, so it cannot register lists after they were
    // dropped here.
    ++_loads;
    dropGroupLists();
    Controller::onClose();
}

// Builds the tags from _groups and _groupsTag, so it has to run before either of them changes.
void PainterPortfolioLogic::dropGroupLists() {
    for (const GroupModel& g : _groups)
        di().remove<PainterDetailPortfolioController>(groupTag(ValueUtil::orEmpty(g.GId)));
}

void PainterPortfolioLogic::init(const QString& uid) {
    if (_loaded && uid == _uid)
        return;
    _uid = uid;
    spawn(loadData());
}

QCoro::Task<void> PainterPortfolioLogic::loadData() {
    const QPointer<PainterPortfolioLogic> self(this);
    // If loads 1 and 2 are both waiting, only 2 may be applied, whichever answer comes first.
    const quint64 load = ++_loads;
    std::optional<QList<GroupModel>> answer = co_await portfolioApi().painterGroups(_uid);
    // A newer read, or the page went: this answer is no longer the tab's.
    if (!self || self->isClosed() || load != self->_loads)
        co_return;
    self->dropGroupLists();
    self->_groups.clear();
    // Without an answer the tab has no groups, yet it counts as loaded.
    if (answer)
        for (const GroupModel& g : *answer)
            if (ValueUtil::orEmpty(g.IsHide) != u"1")
                self->_groups << g;
    self->_selected = 0;
    self->_groupsTag = QString::number(load);
    self->_loaded = true;
    ScopeGuard scope(self->_scope);
    for (const GroupModel& g : self->_groups) {
        const QString gid = ValueUtil::orEmpty(g.GId);
        const QVariantMap filters{{QStringLiteral("groupId"), gid}, {QStringLiteral("uid"), self->_uid}};
        di().lazyPut<PainterDetailPortfolioController>(
            [filters] { return std::make_unique<PainterDetailPortfolioController>(filters); },
            self->groupTag(gid));
    }
    self->update();
}

void PainterPortfolioLogic::setKind(const QString& kind) {
    if (kind == _kind)
        return;
    _kind = kind;
    _menuOpen = false;
    update();
}

void PainterPortfolioLogic::setGroup(int index) {
    if (index < 0 || index >= _groups.size())
        return;
    _selected = index;
    _menuOpen = false;
    update();
}

void PainterPortfolioLogic::setMenu(bool open) {
    if (open == _menuOpen)
        return;
    _menuOpen = open;
    update();
}

} // namespace kavri

#include "moc_painter_portfolio_logic.cpp"
