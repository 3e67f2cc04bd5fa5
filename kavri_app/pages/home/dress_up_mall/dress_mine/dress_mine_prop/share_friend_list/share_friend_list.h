#pragma once
// "赠送好友物品" ("/dress_main/prop/share", arguments: card id to title): the member chooses whom
// to give the cards to, among the active friends (MINEINTERACTLISTS), all fans (MINEFENLISTS, paged)
// or by id (MEMBERSWITHPAINTER, digits only), confirms what goes to whom, and the page closes
// answering the chosen member's id.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/share_friend_model.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QStackedWidget;

namespace kavri {

namespace wardrobe {
class WardrobeTabs;
}

// The fans and the search results: two paged lists of one record, each its own controller.
class ShareFriendFansLogic final : public PagingController<ShareFriendModel> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<PagingState<ShareFriendModel>> getState() override;
    QCoro::Task<std::optional<PagingData<ShareFriendModel>>> loadData() override;
};

class ShareFriendSearchLogic final : public PagingController<ShareFriendModel> {
    Q_OBJECT
public:
    const QString& keyword() const { return _keyword; }
    // Stores the submitted text and searches from page 1.
    void setKeyword(const QString& keyword);

protected:
    std::unique_ptr<PagingState<ShareFriendModel>> getState() override;
    QCoro::Task<std::optional<PagingData<ShareFriendModel>>> loadData() override;

private:
    QString _keyword;
};

enum class ShareFriendList { Active, Fans, Search };

class ShareFriendListLogic final : public Controller {
    Q_OBJECT
public:
    explicit ShareFriendListLogic(const RouteInfo& route);
    void onInit() override;
    QCoro::Task<void> getActiveFriends();

    const QStringList& tabs() const { return _tabs; }
    const std::optional<QList<ShareFriendModel>>& activeFriends() const { return _active; }
    // The cards being given, as the card list handed them over.
    const QVariantMap& cards() const { return _cards; }
    // "二个A、一个B": each title counted, in the order it first occurs.
    QString cardStatistics() const;

    // Chooses a member in one list, or lets the chosen one go; the lists choose apart.
    void setCurrent(ShareFriendList list, const QString& id, const QString& name);
    QString currentId(ShareFriendList list) const;
    QString currentName(ShareFriendList list) const;
    // The question before the page answers the chosen id of `list`.
    QString confirmText(ShareFriendList list) const;

    int viewIndex() const { return _viewIndex; }
    void setIndex();

private:
    QStringList _tabs{QStringLiteral("活跃好友"), QStringLiteral("所有粉丝")};
    std::optional<QList<ShareFriendModel>> _active;
    QVariantMap _cards;
    QString _ids[3];
    QString _names[3];
    int _viewIndex = 0;
};

class ShareFriendListView final : public QWidget {
    Q_OBJECT
public:
    explicit ShareFriendListView(ShareFriendListLogic* logic, QWidget* parent = nullptr);
    // "分享给好友" of a list: asks, then answers the chosen id.
    void confirm(ShareFriendList list);
    QLineEdit* searchField() const { return _search; }
    wardrobe::WardrobeTabs* tabBar() const { return _tabs; }

private:
    QPointer<ShareFriendListLogic> _logic;
    QStackedWidget* _faces;
    QStackedWidget* _tabPages = nullptr;
    wardrobe::WardrobeTabs* _tabs = nullptr;
    QLineEdit* _search = nullptr;
};

} // namespace kavri
