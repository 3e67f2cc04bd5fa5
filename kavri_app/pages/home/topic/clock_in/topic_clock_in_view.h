#pragma once
// The clock-in page of a topic on its kind's gradient: the member's days or intimacy, the week
// with today's button, and the rewards with what each one's button does now.
#include "kavri_app/pages/home/topic/clock_in/topic_clock_in_logic.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace kavri {

class PillButton;
class RoundedLinearProgressIndicator;

class TopicClockInView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicClockInView(TopicClockInLogic* logic, QWidget* parent = nullptr);
    TopicClockInLogic* logic() const { return _logic; }
    QColor accent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* rewardRow(const ClockInReward& reward);

    QPointer<TopicClockInLogic> _logic;
    QLabel* _headline = nullptr;
    QLabel* _value = nullptr;
    RoundedLinearProgressIndicator* _bar = nullptr;
    QLabel* _streak = nullptr;
    QGridLayout* _week = nullptr;
    PillButton* _clockIn = nullptr;
    QLabel* _rewardTitle = nullptr;
    QVBoxLayout* _rewardRows = nullptr;
};

} // namespace kavri
