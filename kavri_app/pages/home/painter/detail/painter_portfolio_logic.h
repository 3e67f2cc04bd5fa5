#pragma once
// The works tab of a creator's home page: the creator's visible works groups (PAINTERGROUPS, the
// hidden ones left out) with one paged list of works per group, the group chosen in the tab's menu,
// and the switch to the creator's comic collections. One per opened page, so two open creator pages
// keep their own groups and choices.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/group_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>

namespace kavri {

class PainterDetailPortfolioState final : public PagingState<HomeIllustrationModel> {};

// One works group of a creator ("PORTFOLIOS" with "taId", "queryType" "member" and "groupId"); an
// unlock paid anywhere reads it again from page 1. Its page starts it when first shown.
class PainterDetailPortfolioController final
    : public PagingController<HomeIllustrationModel, PainterDetailPortfolioState> {
    Q_OBJECT
public:
    explicit PainterDetailPortfolioController(QVariantMap filters = {});
    const QVariantMap& params() const { return _params; } // {"groupId", "uid"}

    void onInit() override;
    void onClose() override;
    // Likes the work; its mark and count move once the server said yes.
    QCoro::Task<bool> doLike(QString id);

protected:
    std::unique_ptr<PainterDetailPortfolioState> getState() override;
    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> loadData() override;

private:
    QVariantMap _params;
    EventSubscription _bus;
};

class PainterPortfolioLogic final : public Controller {
    Q_OBJECT
public:
    // `pageTag`: the creator page's id and time tag, so each page's group lists are its own.
    PainterPortfolioLogic(QString uid, QString pageTag);

    const QString& uid() const { return _uid; }
    // "illustration" or "comic".
    const QString& kind() const { return _kind; }
    const QList<GroupModel>& groups() const { return _groups; }
    int selectedIndex() const { return _selected; }
    std::optional<GroupModel> selectedGroup() const;
    bool menuOpen() const { return _menuOpen; }
    bool loaded() const { return _loaded; }
    // The list of the group with that id, under the tag of the current groups.
    QString groupTag(const QString& gid) const;
    PainterDetailPortfolioController* groupList(const QString& gid);

    void onClose() override;
    // Sets the creator and reads the groups again (once per page: a later call for the same
    // creator keeps what was read).
    void init(const QString& uid);
    QCoro::Task<void> loadData();
    void setKind(const QString& kind);
    void setGroup(int index);
    void setMenu(bool open);

private:
    void dropGroupLists();

    QString _uid;
    QString _pageTag;
    QString _kind = QStringLiteral("illustration");
    QList<GroupModel> _groups;
    int _selected = 0;
    bool _menuOpen = false;
    bool _loaded = false;
    QString _groupsTag;
    quint64 _loads = 0;
    int _scope; // the page's: its group lists belong to it, however late they are made
};

} // namespace kavri
