#pragma once
// "/topic/setting" ("偏好设置") and "/topic/seeAllTopic" ("我管理的标签"): the feed preferences
// with the followed and blocked topics, and the managed and followed topics, each topic a card
// that opens it and clears its count.
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/models/topic_list_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace kavri {

class TopicSettingController;
class SeeAllTopicLogic;

// One topic of the lists: its picture, its shown name and, when it has new posts, their count in
// a red circle.
class TopicSettingCard final : public TapArea {
    Q_OBJECT
public:
    TopicSettingCard(const TopicListModel& topic, std::function<void()> onTap, QWidget* parent = nullptr);
    QLabel* countCircle() const { return _count; }
    QLabel* nameLabel() const { return _name; }

private:
    QLabel* _name;
    QLabel* _count = nullptr;
};

// The blocked list's arrow: half a turn and the accent colour while the list is open.
class TopicFoldArrow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 500;
    explicit TopicFoldArrow(QWidget* parent = nullptr);
    void setOpen(bool open);
    double angle() const { return _angle; }
    bool isOpen() const { return _open; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation* _turn;
    double _angle = 0;
    bool _open = false;
};

class TopicSettingPage final : public QWidget {
    Q_OBJECT
public:
    explicit TopicSettingPage(TopicSettingController* controller, QWidget* parent = nullptr);
    TopicSettingController* controller() const { return _c; }
    TopicFoldArrow* blockedArrow() const { return _arrow; }

    // The rows' taps: the two sheets and the three confirmations.
    void openBrowseModeSheet();
    void openGoodsModeSheet();
    void confirmOnSell();
    void confirmTagRed();
    void confirmRaffle();
    void openTopic(const QString& id);

private:
    // The rows of the five preferences lead the top column; the followed topics' layout follows.
    static constexpr int kPreferenceRows = 5;
    void rebuild();
    QList<QWidget*> preferenceRows();
    void addFollowed();
    void addBlocked();
    // One part anew, in its place, the others left as they are.
    void showPreferences();
    void showFollowed();
    void showBlocked();
    QPointer<TopicSettingController> _c;
    QVBoxLayout* _top = nullptr;
    QVBoxLayout* _followed = nullptr; // inside _top, made anew with it
    QVBoxLayout* _blocked = nullptr;
    TopicFoldArrow* _arrow = nullptr;
};

class SeeAllTopicView final : public QWidget {
    Q_OBJECT
public:
    explicit SeeAllTopicView(SeeAllTopicLogic* logic, QWidget* parent = nullptr);
    SeeAllTopicLogic* controller() const { return _logic; }
    void openTopic(const QString& id);

private:
    void rebuild();
    QPointer<SeeAllTopicLogic> _logic;
    QVBoxLayout* _list = nullptr;
};

} // namespace kavri
