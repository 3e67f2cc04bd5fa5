#pragma once
// Topic, story and activity cards of the topic, search and activity lists. A tap on the whole
// row belongs to its holder (onTap); the route helpers give the pages the place each opens.
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/models/activity_portfolio_model.h"
#include "kavri_app/models/oc_story_model.h"
#include "kavri_app/models/topic_list_model.h"

namespace kavri {

// One row of a topic list: picture, name and the view and join counters.
class TopicCard final : public cards::PaintedRow<TopicListModel> {
    Q_OBJECT
public:
    explicit TopicCard(std::function<void(const TopicListModel&)> onTap = {}, QWidget* parent = nullptr);
    static QString detailRoute(const TopicListModel& m, const QString& timeTag);
    // "tName" cut to 14 and followed by "#".
    static QString shownName(const TopicListModel& m);

protected:
    void layOut(cards::CardLayout& l, int width) const override;

private:
    std::function<void(const TopicListModel&)> _onTap;
};

struct TopicStoryCardOptions {
    // Answers whether the server took the like; the count moves only then.
    std::function<QCoro::Task<bool>(QString id)> onLike;
    std::function<void(const OcStoryModel&)> onTap;
};

// A story about an original character with its author and like count. The count is the
// card's own from the first bind of a story; binding the same story again keeps it.
class TopicStoryCard final : public cards::PaintedRow<OcStoryModel> {
    Q_OBJECT
public:
    explicit TopicStoryCard(TopicStoryCardOptions options = {}, QWidget* parent = nullptr);
    static QString storyRoute(const OcStoryModel& m, const QString& tagName, const QString& timeTag);

protected:
    void layOut(cards::CardLayout& l, int width) const override;
    void rebound() override;

private:
    TopicStoryCardOptions _options;
    QString _stateOf; // the story whose like state the control holds
};

struct ActivitiesCardOptions {
    bool manage = false; // the management page: edit and delete buttons
    std::function<void(const ActivityListModel&)> onEdit;
    std::function<void(QString id)> onDelete;
};

// An activity with its cover, state pill, title and counters; a tap opens the activity.
class ActivitiesCard final : public cards::PaintedRow<ActivityListModel> {
    Q_OBJECT
public:
    explicit ActivitiesCard(ActivitiesCardOptions options = {}, QWidget* parent = nullptr);
    static QColor stateColour(const QString& state);

protected:
    void layOut(cards::CardLayout& l, int width) const override;

private:
    ActivitiesCardOptions _options;
};

// A work entered in an activity: a tile of the entries grid.
class ActivitiesPortfolioCard final : public cards::PaintedRow<ActivityPortfolioModel> {
    Q_OBJECT
public:
    explicit ActivitiesPortfolioCard(std::function<void(const ActivityPortfolioModel&)> onTap = {},
                                     QWidget* parent = nullptr);
    static QString entryRoute(const ActivityPortfolioModel& m, const QString& timeTag);

protected:
    void layOut(cards::CardLayout& l, int width) const override;
    int defaultWidth() const override { return 180; }

private:
    std::function<void(const ActivityPortfolioModel&)> _onTap;
};

} // namespace kavri
