/*
 * Holds a member's folders of one kind, which of them is open and how far each has been paged.
 * pullData() replaces the whole list and foldItem() flips the open mark; both hand a folder whose
 * items are not loaded to loadFolderPage(), which leaves the fetching and storing of items to the
 * derived class. Work resumed after a wait first checks that the controller still exists and, for
 * pages, that _generation is unchanged.
 */
#include "kavri_app/pages/home/mine/common/folder_list.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/request/request.h"
#include "kavri_app/service/api_service_portfolio.h"

namespace kavri {

namespace {

// A folder without an id is filed under the empty string, so several such folders share one paging
// record.
QString folderIdOf(const GroupModel& g) {
    return g.GId.value_or(QString());
}

} // namespace

FolderListBase::FolderListBase(QString cate, QObject* parent) : Controller(parent), _cate(std::move(cate)) {}

void FolderListBase::onInit() {
    Controller::onInit();
    // Asked here rather than in the constructor, where an override would not be reached yet.
    if (followsGroupEvents())
        _bus = ZorvConfig::eventBus().on(this, [this](const EventbusEntity& e) {
            if (e.is(EventKind::mineGroup))
                spawn(pullData());
        });
    spawn(pullData());
}

void FolderListBase::onClose() {
    _bus.cancel();
    Controller::onClose();
}

// IsFold reads the other way round from its name: "1" is open, and "0", another value or an index
// out of range is closed.
bool FolderListBase::isOpen(int index) const {
    return index >= 0 && index < _groups.size() && _groups.at(index).IsFold == QStringLiteral("1");
}

std::optional<FolderPaging> FolderListBase::paging(const QString& gid) const {
    const auto it = _paging.constFind(gid);
    if (it == _paging.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<void> FolderListBase::pullData() {
    co_await request([this]() -> QCoro::Task<void> { return pullBody(); });
}

// Without an answer the old folders, paging and items all stay as they were.
QCoro::Task<void> FolderListBase::pullBody() {
    const QPointer<FolderListBase> self(this);
    std::optional<QList<GroupModel>> answer = co_await portfolioApi().getFavoriteGroupsByTotal(_cate);
    if (!self)
        co_return;
    if (answer) {
        ++_generation; // answers of folder pages asked before this belong to the old list
        _groups = *answer;
        _paging.clear();
        _loaded.clear();
        // A page still on its way returns early in loadFolderPage() without removing its id, so
        // the ids are dropped here; otherwise that folder could not load again.
        _inFlight.clear();
        forgetItems();
        for (const GroupModel& g : _groups)
            _paging.insert(folderIdOf(g), FolderPaging{});
    }
    update();
    // A folder the server gives open shows its works at once, not an open row with nothing under
    // it until it is closed and opened again.
    for (const GroupModel& g : _groups)
        if (g.IsFold == QStringLiteral("1") && !isLoaded(folderIdOf(g)))
            spawn(loadFolderPage(folderIdOf(g), false));
}

void FolderListBase::foldItem(int index) {
    if (index < 0 || index >= _groups.size())
        return;
    GroupModel& g = _groups[index];
    if (g.IsFold == QStringLiteral("1")) {
        g.IsFold = QStringLiteral("0");
        update();
        return;
    }
    for (GroupModel& other : _groups)
        other.IsFold = QStringLiteral("0");
    g.IsFold = QStringLiteral("1");
    // Copied before update(), so nothing after the notification reads g, a reference into _groups.
    const QString gid = folderIdOf(g);
    update();
    if (!isLoaded(gid))
        spawn(loadFolderPage(gid, false));
}

QCoro::Task<void> FolderListBase::loadFolderPage(QString gid, bool append) {
    // One page of a folder at a time: a second tap while one is on its way asks nothing.
    if (_inFlight.contains(gid))
        co_return;
    const QPointer<FolderListBase> self(this);
    const quint64 asked = _generation;
    _inFlight.insert(gid);
    ++_pageRequests;
    update();
    // With three pages in all, the first load asks for page 1 and stores {2, 20, true}; page 3
    // later stores {4, 20, false}, as 3 < 3 fails.
    FolderPaging record = paging(gid).value_or(FolderPaging{});
    if (!_paging.contains(gid))
        _paging.insert(gid, record);
    feedback().showLoading();
    const std::optional<bool> more = co_await fetchFolderPage(record.page, gid, append);
    // Comes before the check below so that a dropped answer still takes down the loading sign it
    // put up.
    feedback().dismissLoading();
    // A stale answer must leave _inFlight alone: the new list may already be loading a folder of
    // the same id.
    if (!self || asked != _generation)
        co_return;
    _inFlight.remove(gid);
    if (more) {
        // The page number moves on even when no more pages exist.
        _paging.insert(gid, FolderPaging{record.page + 1, 20, *more});
    }
    update();
}

QCoro::Task<void> FolderListBase::doDeleteGroup(QString gid) {
    if (_deleting)
        co_return;
    const QPointer<FolderListBase> self(this);
    _deleting = true;
    const std::optional<bool> done = co_await portfolioApi().doDeleteGroup(gid, deleteType());
    if (!self)
        co_return;
    // Cleared before the reload, so another folder can be deleted while the list is being fetched.
    _deleting = false;
    if (!done.value_or(false))
        co_return;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    co_await pullData();
}

} // namespace kavri

#include "moc_folder_list.cpp"
