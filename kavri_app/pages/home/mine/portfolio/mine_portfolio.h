#pragma once
// The signed-in member's own works: "/mine/portfolio" (works groups folding open one at a time,
// sorted by dragging, and the comic collections), the works chooser "/mine/choicePortfolio" that
// hands chosen works to the plan pages, and the send chooser "/mine/portfolio/send" that hands
// one work or comic to the chat. The three share the group browsing: twenty works a page, loaded
// the first time a group opens and kept until the groups are read again.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/portfolio_flow_model.h"
#include "kavri_app/pages/home/mine/common/folder_list.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class ComicCollectionLogic;
class FolderListView;
class TabStrip;

// The member's works groups ("FAVORITEGROUPSBYTOTAL" "products") and their works
// ("PORTFOLIOPAGEFLOWPORTFOLIOS", twenty a page, every picture measured before the page shows).
class OwnWorksFolders : public FolderListController<PortfolioFlowModel> {
    Q_OBJECT
public:
    OwnWorksFolders() : FolderListController(QStringLiteral("products")) {}

protected:
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> askFolderPage(qint64 page,
                                                                             QString gid) override;
    QCoro::Task<void> prepare(QList<PortfolioFlowModel>& works) override;
    QString deleteType() const override { return QStringLiteral("portfolio"); }
};

// A group as the sort list shows it, copied when the groups arrive.
struct SortGroupItem {
    QString gid, name, total, brief, image, isFold, isHide;
    bool operator==(const SortGroupItem&) const = default;
};

// The own works page's illustration tab: the groups, their menus and the sort mode.
class MinePortfolioIllustrationController final : public OwnWorksFolders {
    Q_OBJECT
public:
    bool isSort() const { return _sorting; }
    // The sort rows in their dragged order; taken afresh from the groups each time they are read.
    const QList<SortGroupItem>& sortRows() const;
    // Entering the sort mode closes every group.
    void setIsSort(bool on);
    // A row dragged from `from` and dropped before the row at `to` (the list's own numbering).
    void doSort(int from, int to);
    // SORTGROUPS with the rows' order; on a yes the groups again and the sort mode ends.
    QCoro::Task<bool> sort();

private:
    void refreshSortRows() const;

    bool _sorting = false;
    bool _saving = false;
    mutable QList<SortGroupItem> _sortRows;
    mutable quint64 _sortRowsOf = 0; // the group list's generation the rows were copied from
    mutable bool _sortRowsMade = false;
};

// "/mine/choicePortfolio": works chosen in order, up to "max" (9) less the images the caller
// already holds ("image"); those cannot be chosen again.
class ChoiceMinePortfolioController final : public OwnWorksFolders {
    Q_OBJECT
public:
    ChoiceMinePortfolioController(QVariantList preset, int max);
    static std::unique_ptr<ChoiceMinePortfolioController> fromRoute(const RouteInfo& route);

    const QVariantList& presetImages() const { return _preset; }
    const QVariantList& chosen() const { return _chosen; }
    // The limit left when the page opened: "max" less the preset images.
    int remaining() const { return _remaining; }
    // The work's place (from 1) among the chosen ones; nothing when not chosen or preset.
    std::optional<int> choiceIndex(const QString& proId) const;
    bool isPreset(const QString& proId) const;

    // A tap on a work: a preset one is ignored, a chosen one is given up, another one chosen.
    void tapWork(const PortfolioFlowModel& work);
    // Chosen while the limit allows, else the toast "最多可添加" with the limit and "张".
    bool addImage(const QVariantMap& image);
    void removeImage(int index);
    // {"url", "Path" (empty), "Proid"} for a work.
    static QVariantMap imageOf(const PortfolioFlowModel& work);

private:
    QVariantList _preset;
    QVariantList _chosen;
    int _remaining;
};

// The send chooser's illustration tab: the groups without menus, not following group edits.
class SendPortfolioIllustrationLogic final : public OwnWorksFolders {
    Q_OBJECT
protected:
    bool followsGroupEvents() const override { return false; }
};

// The two-tab pages' selection ("插画" 0, "漫画" 1).
class MinePortfolioController final : public Controller {
    Q_OBJECT
public:
    int currentIndex() const { return _current; }
    void setTab(int index);
    // The bar's add: a new group on the illustration tab, a new comic on the other (the comics
    // are read again when it closes).
    QCoro::Task<void> add();

private:
    int _current = 0;
};

class SendChoiceLogic final : public Controller {
    Q_OBJECT
public:
    int currentIndex() const { return _current; }
    void setTab(int index);

private:
    int _current = 0;
};

// Where a tap on an own work leads: only an approved ("State" "2") work opens.
std::optional<QString> ownWorkRoute(const PortfolioFlowModel& work);

class MinePortfolioPage final : public QWidget {
    Q_OBJECT
public:
    explicit MinePortfolioPage(MinePortfolioController* controller, QWidget* parent = nullptr);
    MinePortfolioController* controller() const { return _c; }
    TabStrip* tabs() const { return _tabs; }
    QWidget* illustrationTab() const { return _illustrations; }
    QWidget* comicTab() const { return _comics; }

private:
    void showTab();

    QPointer<MinePortfolioController> _c;
    TabStrip* _tabs = nullptr;
    QStackedWidget* _stack = nullptr;
    QWidget* _illustrations = nullptr;
    QWidget* _comics = nullptr;
};

// The illustration tab: the folding groups with the bottom bar, or the sort list in sort mode.
class MinePortfolioIllustrationPage final : public QWidget {
    Q_OBJECT
public:
    explicit MinePortfolioIllustrationPage(MinePortfolioIllustrationController* c, QWidget* parent = nullptr);
    FolderListView* folders() const { return _folders; }
    QWidget* sortList() const { return _sortList; }

private:
    void rebuild();

    QPointer<MinePortfolioIllustrationController> _c;
    QStackedWidget* _modes = nullptr;
    FolderListView* _folders = nullptr;
    QWidget* _sortBox = nullptr;
    QWidget* _sortList = nullptr;
    QWidget* _normalBar = nullptr;
    QWidget* _sortBar = nullptr;
};

class ChoiceMinePortfolioPage final : public QWidget {
    Q_OBJECT
public:
    explicit ChoiceMinePortfolioPage(ChoiceMinePortfolioController* c, QWidget* parent = nullptr);
    ChoiceMinePortfolioController* controller() const { return _c; }
    FolderListView* folders() const { return _folders; }
    // "确认": the route closes with the chosen images.
    void confirm();

private:
    QPointer<ChoiceMinePortfolioController> _c;
    FolderListView* _folders = nullptr;
};

class SendChoiceView final : public QWidget {
    Q_OBJECT
public:
    explicit SendChoiceView(SendChoiceLogic* logic, QWidget* parent = nullptr);
    ~SendChoiceView() override;
    SendChoiceLogic* logic() const { return _logic; }
    TabStrip* tabs() const { return _tabs; }
    FolderListView* folders() const { return _folders; }
    QWidget* comicTab() const { return _comics; }
    // Hands the choice to the opener: through the column's callback or as the route's result.
    void handBack(const QVariantMap& choice);
    // A comic tapped: a hidden one is refused.
    void pickComic(const QString& gid, const QString& isHide);

private:
    void showTab();

    QPointer<SendChoiceLogic> _logic;
    TabStrip* _tabs = nullptr;
    QStackedWidget* _stack = nullptr;
    FolderListView* _folders = nullptr;
    QWidget* _comics = nullptr;
    bool _handedBack = false;
};

} // namespace kavri
