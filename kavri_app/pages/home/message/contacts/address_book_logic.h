#pragma once
// The address book: contact groups kept on the server, the default group "0" always open, at
// most one other group open at a time, contacts loaded page by page per group, moving a contact
// to another group, and adding, renaming, deleting and reordering groups.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/contact_model.h"

#include <QCoro/QCoroTask>
#include <QHash>

namespace kavri {

// The paging record of one group: the next page to ask for.
struct GroupPageRequest {
    qint64 page = 1;
    qint64 pageSize = 20;
    bool hasMore = false;
};

// Moves a dragged group to a drop position counted before its removal; false when nothing moved.
bool moveContactGroup(QList<ContactGroup>& groups, int oldIndex, int newIndex);

class AddressBookLogic final : public Controller {
    Q_OBJECT
public:
    static inline const QString kGroupsId = QStringLiteral("contactGroup");
    static inline const QString kSortId = QStringLiteral("sort");
    static inline const QString kModeId = QStringLiteral("sortMode");

    void onInit() override;
    QCoro::Task<void> loadData();
    QCoro::Task<void> msgPageContacts(QString groupId, bool isJiaZai = false);
    QCoro::Task<void> loadGroup();
    void foldItem(const QString& groupId);
    // After the server accepted the move. False (and nothing changed) when the entry is not in
    // the old group's loaded list.
    bool moveContactToGroup(const QString& oldGroupId, const QString& newGroupId, const QString& contactId);
    QCoro::Task<bool> addMsgGroups(QString name);
    QCoro::Task<bool> saveGroups(QString name, QString groupId);
    QCoro::Task<bool> deleteGroups(QString groupId);
    void setSortMode(bool on);
    void doSort(int oldIndex, int newIndex);
    QCoro::Task<bool> saveSort();

    // Whether the group's contacts are listed under its header.
    bool showsContacts(const QString& groupId) const;
    bool hasMore(const QString& groupId) const;
    const QHash<QString, GroupPageRequest>& pageRequests() const { return _pageRequests; }
    const QHash<QString, QList<ContactModel>>& contacts() const { return _contacts; }
    const QList<ContactGroup>& groups() const { return _groups; }
    const QList<ContactGroup>& sortGroups() const { return _sortGroups; }
    const QString& expandedGroupId() const { return _expandedGroupId; }
    bool sortMode() const { return _sortMode; }

private:
    QHash<QString, GroupPageRequest> _pageRequests;
    QHash<QString, QList<ContactModel>> _contacts;
    QList<ContactGroup> _groups;
    QList<ContactGroup> _sortGroups;
    QString _expandedGroupId = QStringLiteral("0");
    bool _sortMode = false;
};

} // namespace kavri
