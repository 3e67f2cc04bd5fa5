/*
 * Keeps the address book's groups and contacts in memory in step with chatApi() and tells
 * followers what changed through three update ids: the list, the reorder rows and the reorder
 * mode. Requests are coroutines that the controller may not outlive, so those that use members
 * after an await first check a QPointer to it. Contacts and paging records are keyed by group id.
 * Reordering works on a separate copy of the groups until the server has accepted the order and
 * the lists are loaded again.
 */
#include "kavri_app/pages/home/message/contacts/address_book_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

namespace {
// A missing id becomes the text "null", as in the view's groupIdOf, so ids coming back from taps
// compare equal.
QString idOf(const ContactGroup& g) {
    return g.id.value_or(QStringLiteral("null"));
}
} // namespace

void AddressBookLogic::onInit() {
    Controller::onInit();
    spawn(loadData());
}

QCoro::Task<void> AddressBookLogic::loadData() {
    const QPointer<AddressBookLogic> self(this);
    _groups.clear();
    _pageRequests.clear();
    _contacts.clear();
    std::optional<QList<ContactGroup>> answer = co_await chatApi().msgContacts();
    if (!self)
        co_return;
    if (answer) {
        _groups = *answer;
        // Group "0" is always open, so its first page is fetched without a tap. It is not awaited:
        // loadData ends with the headers ready and the contacts still on their way.
        spawn(msgPageContacts(QStringLiteral("0")));
    }
    update({kGroupsId});
}

QCoro::Task<void> AddressBookLogic::msgPageContacts(QString groupId, bool isJiaZai) {
    const QPointer<AddressBookLogic> self(this);
    update({kGroupsId});
    if (!_pageRequests.contains(groupId))
        _pageRequests.insert(groupId, GroupPageRequest{});
    // The stored record changes only on an answer, so after a failed request the next try asks for
    // the same page.
    const GroupPageRequest request = _pageRequests.value(groupId);
    std::optional<PagingData<ContactModel>> answer =
        co_await chatApi().msgPageContacts(request.page, groupId);
    if (!self)
        co_return;
    if (answer) {
        const qint64 total = answer->totalPages.value_or(1);
        // With 3 pages in total, the answer to page 1 stores page 2 and hasMore true (1 < 3); the
        // answer to page 3 stores hasMore false (3 < 3).
        _pageRequests.insert(groupId, GroupPageRequest{request.page + 1, 20, request.page < total});
        const QList<ContactModel> list = answer->list.value_or(QList<ContactModel>());
        // Loading more appends; a first load replaces the list, so fetching page 1 again does not
        // double its entries.
        if (isJiaZai)
            _contacts[groupId].append(list);
        else
            _contacts.insert(groupId, list);
    }
    update({kGroupsId});
}

QCoro::Task<void> AddressBookLogic::loadGroup() {
    const QPointer<AddressBookLogic> self(this);
    std::optional<QList<ContactGroup>> answer = co_await chatApi().msgContacts();
    if (!self)
        co_return;
    if (answer)
        _groups = *answer;
    update({kGroupsId});
}

void AddressBookLogic::foldItem(const QString& groupId) {
    if (groupId == QLatin1String("0") || groupId == _expandedGroupId) {
        _expandedGroupId = QStringLiteral("0");
    } else {
        _expandedGroupId = groupId;
        if (!_contacts.contains(groupId)) {
            // msgPageContacts sends the list update itself, before and after its request, hence
            // the early return.
            spawn(msgPageContacts(groupId));
            return;
        }
    }
    update({kGroupsId});
}

bool AddressBookLogic::showsContacts(const QString& groupId) const {
    return (groupId == QLatin1String("0") || groupId == _expandedGroupId) && _contacts.contains(groupId);
}

bool AddressBookLogic::hasMore(const QString& groupId) const {
    // A group that was never asked for yields a default record, so this is false for it.
    return _pageRequests.value(groupId).hasMore;
}

bool AddressBookLogic::moveContactToGroup(const QString& oldGroupId, const QString& newGroupId,
                                          const QString& contactId) {
    if (!_contacts.contains(oldGroupId))
        return false;
    QList<ContactModel>& from = _contacts[oldGroupId];
    qsizetype at = -1;
    for (qsizetype i = 0; i < from.size(); ++i)
        if (ValueUtil::orEmpty(from[i].id) == contactId)
            at = i;
    if (at < 0) {
        qWarning().noquote() << QStringLiteral("未找到 contacts，id: ") + contactId;
        return false;
    }
    const ContactModel moved = from.takeAt(at);
    // A target list that is not loaded stays absent. Creating it here with one entry would make
    // foldItem take the group as loaded and skip fetching the rest.
    if (_contacts.contains(newGroupId))
        _contacts[newGroupId].append(moved);
    spawn(loadGroup());
    update({kGroupsId});
    return true;
}

QCoro::Task<bool> AddressBookLogic::addMsgGroups(QString name) {
    const QPointer<AddressBookLogic> self(this);
    std::optional<QVariant> answer = co_await chatApi().addMsgGroups(name);
    if (!self || !answer)
        co_return false;
    // An answer that is not a map gives an invalid value here and counts as a failure, as an empty
    // gid does.
    const QVariant gid = answer->toMap().value(QStringLiteral("gid"));
    if (!gid.isValid() || gid.isNull() || gid.toString().isEmpty())
        co_return false;
    feedback().toast(QStringLiteral("操作成功"));
    ContactGroup g;
    g.id = gid.toString();
    g.Name = name;
    _groups.prepend(g);
    update({kGroupsId});
    co_return true;
}

QCoro::Task<bool> AddressBookLogic::saveGroups(QString name, QString groupId) {
    const std::optional<bool> ok = co_await chatApi().saveMsgGroups(name, groupId);
    if (!ok || !*ok)
        co_return false;
    // The shown name stays until the groups are read again.
    feedback().toast(QStringLiteral("操作成功"));
    co_return true;
}

QCoro::Task<bool> AddressBookLogic::deleteGroups(QString groupId) {
    const QPointer<AddressBookLogic> self(this);
    const std::optional<bool> ok = co_await chatApi().deleteMsgGroups(groupId);
    if (!self || !ok || !*ok)
        co_return false;
    feedback().toast(QStringLiteral("操作成功"));
    _groups.removeIf([&groupId](const ContactGroup& g) { return idOf(g) == groupId; });
    update({kGroupsId});
    // The deleted group's contacts went back to the default group.
    _pageRequests.remove(QStringLiteral("0"));
    // With its record removed, group "0" starts again at page 1 and the answer replaces its list.
    spawn(msgPageContacts(QStringLiteral("0")));
    co_return true;
}

void AddressBookLogic::setSortMode(bool on) {
    if (on) {
        // Each entry into the mode copies the groups afresh, so an order that was cancelled is
        // forgotten.
        _sortGroups.clear();
        for (const ContactGroup& g : _groups)
            if (idOf(g) != QLatin1String("0"))
                _sortGroups.append(g);
    }
    _sortMode = on;
    update({kModeId});
}

bool moveContactGroup(QList<ContactGroup>& groups, int oldIndex, int newIndex) {
    if (oldIndex == newIndex || oldIndex < 0 || oldIndex >= groups.size())
        return false;
    // The new index counts positions before the removal.
    const int to = newIndex > oldIndex ? newIndex - 1 : newIndex;
    // In A B C D, moving index 0 to 3 gives to = 2: A is taken out and put back at 2, which makes
    // B C A D.
    const ContactGroup g = groups.takeAt(oldIndex);
    groups.insert(std::clamp<qsizetype>(to, 0, groups.size()), g);
    return true;
}

void AddressBookLogic::doSort(int oldIndex, int newIndex) {
    if (moveContactGroup(_sortGroups, oldIndex, newIndex))
        update({kSortId});
}

QCoro::Task<bool> AddressBookLogic::saveSort() {
    const QPointer<AddressBookLogic> self(this);
    QStringList ids;
    for (const ContactGroup& g : _sortGroups)
        ids << idOf(g);
    const std::optional<bool> ok = co_await chatApi().sortMSGGroups(ids.join(QLatin1Char(',')));
    if (!self || !ok || !*ok)
        co_return false;
    // Awaited, so the mode ends with the groups already read back in their new order.
    co_await loadData();
    if (!self)
        co_return false;
    setSortMode(false);
    co_return true;
}

} // namespace kavri

#include "moc_address_book_logic.cpp"
