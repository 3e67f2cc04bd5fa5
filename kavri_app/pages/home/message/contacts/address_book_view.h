#pragma once
// The address book page: groups with their contacts, the group and contact menus, the group
// chooser, and the reorder view. In the desktop shell it is the contacts section, where a
// contact opens the chat beside the list.
#include "kavri_app/pages/home/message/contacts/address_book_logic.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class VirtualListView;

class AddressBookView final : public QWidget {
    Q_OBJECT
public:
    AddressBookView(AddressBookLogic* logic, bool embedded,
                    std::function<void(const QString& uid, const QString& name)> onOpenChat = {},
                    QWidget* parent = nullptr);
    ~AddressBookView() override;

    AddressBookLogic* logic() const { return _logic; }
    VirtualListView* list() const { return _list; }
    QWidget* sortView() const { return _sortView; }
    bool embedded() const { return _embedded; }

    void goToChat(const ContactModel& contact);
    void showGroupMenu(const ContactGroup& group);
    void showContactMenu(const ContactModel& contact, const QString& groupId);
    void showAddGroupDialog();
    void showGroupChooser(const ContactModel& contact, const QString& groupId);

private:
    class Rows;
    void rebuildSortRows();
    QPointer<AddressBookLogic> _logic;
    bool _embedded;
    std::function<void(const QString&, const QString&)> _onOpenChat;
    std::unique_ptr<Rows> _rows;
    QStackedWidget* _modes;
    VirtualListView* _list;
    QWidget* _sortView;
    QVBoxLayout* _sortRows;
};

// The sheet that moves one contact entry into another group.
class GroupSelectionSheet final : public QWidget {
    Q_OBJECT
public:
    GroupSelectionSheet(QString contactId, QString currentGroupId, QList<ContactGroup> groups,
                        std::function<void(const QString& oldId, const QString& newId)> onGroupSelected,
                        std::function<void()> close, QWidget* parent = nullptr);
    void select(const QString& groupId);
    QString selectedId() const { return _selectedId; }
    void confirm();

private:
    QCoro::Task<void> save(QString name, QString gid);
    void repaintRows();
    QString _contactId;
    QString _currentId;
    QList<ContactGroup> _groups;
    std::function<void(const QString&, const QString&)> _onGroupSelected;
    std::function<void()> _close;
    QString _selectedId;
    std::optional<QString> _selectedName;
    QList<QWidget*> _marks;
    bool _saving = false;
};

} // namespace kavri
