#pragma once
// The feed page of the home section: the announcement strip, the tab row with the topic
// settings button, the followed topics with their new-post badges, and the three feeds.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/dynamic_list_model.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QHBoxLayout;
class QLabel;

namespace kavri {

class DynamicHomeLogic;
class DynamicHomeListLogic;
class DynamicCard;
class VirtualListView;

// How a feed's list is set up around its rows (the benchmark sets up its list the same way).
void setUpFeedList(VirtualListView* list);

// One feed: one post card per row, or two-column tiles, by the page logic's column mode.
class DynamicHomeListView final : public QWidget {
    Q_OBJECT
public:
    DynamicHomeListView(DynamicHomeLogic* home, QString orderBy, QWidget* parent = nullptr);
    QWidget* list() const { return _list; }
    bool isSingle() const { return _single; }

private:
    void rebuild();
    QPointer<DynamicHomeLogic> _home;
    const QString _orderBy;
    QWidget* _list = nullptr;
    int _single = -1;
};

class DynamicHomeView final : public QWidget {
    Q_OBJECT
public:
    explicit DynamicHomeView(DynamicHomeLogic* logic, QWidget* parent = nullptr);

    QWidget* announcementStrip() const { return _announcements; }
    QWidget* topicStrip() const { return _topics; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    QList<QWidget*> topicBadges() const;
    DynamicHomeListView* feed(int index) const;
    QStackedWidget* pages() const { return _pages; }

private:
    void rebuildAnnouncements();
    void rebuildTopics();
    void rebuildTabs();

    QPointer<DynamicHomeLogic> _logic;
    QWidget* _announcementHost;
    QWidget* _announcements = nullptr;
    QWidget* _topics;
    QHBoxLayout* _topicRow;
    QList<QLabel*> _tabLabels;
    QStackedWidget* _pages;
    QString _shownAds;
};

// The post card row of a feed: the card with the feed's actions bound to whichever post it
// shows (rows are recycled, the card's pin callback knows only the new value).
class FeedCardRow final : public BoundRow<DynamicListModel> {
    Q_OBJECT
public:
    FeedCardRow(QPointer<DynamicHomeLogic> home, QString orderBy);
    void bind(const DynamicListModel& post, int index) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    DynamicCard* card() const { return _card; }

private:
    std::shared_ptr<QString> _id;
    DynamicCard* _card;
};

} // namespace kavri
