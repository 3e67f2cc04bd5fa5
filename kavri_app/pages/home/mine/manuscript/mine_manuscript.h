#pragma once
// "/mine/manuscriptView": the manuscripts of the member's plan orders in two tabs, "创作的稿件"
// (MINEPLANPRINTED) and "购买的稿件" (MINEPLANBUYED), grouped by consecutive months, three
// pictures a row; a picture opens the viewer on the order it came from.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/mine_manuscript_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace kavri {

// One month's run of orders, in server order.
struct ManuscriptEntity {
    QString month;
    QList<MineManuscriptModel> orders;
    // Each order's first picture, with the order it came from; orders without pictures give none.
    struct Cell {
        int order = 0; // place in `orders`
        QString image;
        bool operator==(const Cell&) const = default;
    };
    QList<Cell> cells() const;
    QStringList images() const;
};

class MineManuscriptLogic final : public Controller {
    Q_OBJECT
public:
    int currentTab() const { return _currentTab; }
    void setTab(int index);

private:
    int _currentTab = 0;
};

class MineManuscriptPageLogic final : public Controller {
    Q_OBJECT
public:
    explicit MineManuscriptPageLogic(QString command = {});
    void onInit() override;
    const QString& command() const { return _command; }
    qint64 page() const { return _page; }
    int pageSize() const { return _pageSize; }
    bool hasMore() const { return _hasMore; }
    bool isFirstLoad() const { return _isFirstLoad; }
    const QList<MineManuscriptModel>& records() const { return _records; }
    const QList<ManuscriptEntity>& groups() const { return _groups; }

    QCoro::Task<void> refreshData();
    QCoro::Task<void> loadMoreData();
    bool isLoading() const { return _loading; }
    int requests() const { return _requests; }

    // Adds a page's orders to the groups: an order joins the last group while its month equals the
    // month before it (the last group's for the page's first order), else it starts a new one.
    static void appendGroups(QList<ManuscriptEntity>& groups, const QList<MineManuscriptModel>& orders);
    // The viewer's files of an order: each image of each node that has images, with its name.
    struct ViewerFile {
        QString name;
        QString url;
    };
    static QList<ViewerFile> viewerFiles(const MineManuscriptModel& order);

private:
    QString _command;
    qint64 _page = 1;
    int _pageSize = 20;
    bool _hasMore = true;
    bool _isFirstLoad = true;
    QList<MineManuscriptModel> _records;
    QList<ManuscriptEntity> _groups;

    QCoro::Task<void> loadPage();
    bool _loading = false;
    quint64 _generation = 0;
    int _requests = 0;
};

class MineManuscriptView final : public QWidget {
    Q_OBJECT
public:
    explicit MineManuscriptView(MineManuscriptLogic* logic, QWidget* parent = nullptr);
    static void openOrder(const MineManuscriptModel& order);

private:
    QPointer<MineManuscriptLogic> _logic;
};

// One tab's list of month groups.
class ManuscriptMonthList final : public QWidget {
    Q_OBJECT
public:
    explicit ManuscriptMonthList(MineManuscriptPageLogic* logic, QWidget* parent = nullptr);
    MineManuscriptPageLogic* logic() const { return _logic; }

private:
    void rebuild();
    QPointer<MineManuscriptPageLogic> _logic;
    QScrollArea* _scroll;
};

} // namespace kavri
