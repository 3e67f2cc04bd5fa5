#pragma once
// The prize draw of a post's detail: its conditions, winners and people taking part, the time
// left and the join button; after the draw, the winners. The panel checks the conditions and
// refuses with a toast; joining itself is the page's callback.
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/dynamic_win_member.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

class TimerCountDown;

struct RaffleInputs {
    QString title, brief;
    QString winNum = QStringLiteral("0"), joinNum = QStringLiteral("0");
    QString attendType = QStringLiteral("0");
    QString isReviewed = QStringLiteral("0"), upOn = QStringLiteral("0"), wishOn = QStringLiteral("0");
    QString isFollow = QStringLiteral("0");
    QString lotteryTime = QStringLiteral("0"); // whole seconds since 1970 UTC
    QString isJoinRaffle = QStringLiteral("0");
    QString raffleState = QStringLiteral("1"); // "1" while the draw is ahead
    QString isMyself = QStringLiteral("0");
    QStringList attendMethods;
    QList<DynamicWinMember> winMembers;
    std::function<void()> onRaffle;
    static RaffleInputs of(const DynamicListModel& post);
};

class RaffleOptions final : public QWidget {
    Q_OBJECT
public:
    explicit RaffleOptions(RaffleInputs inputs = {}, QWidget* parent = nullptr);
    // Time left until the draw in ms on the clock, never below 0.
    static qint64 getDiff(const QString& lotteryTime);
    static QString conditionLabel(const QString& word);
    bool isConditionCompleted(const QString& word) const;
    // The chips: label and whether it is met.
    QList<std::pair<QString, bool>> conditionItems() const;
    // Whether every condition holds; shows the toast of the first that does not.
    bool isCanRaffle() const;
    void tapJoin();
    void showWinners();
    QString buttonText() const;
    QString countdownText() const; // "" without a countdown
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool drawAhead() const { return _in.raffleState == u"1"; }
    QRect buttonRect() const;
    RaffleInputs _in;
    TimerCountDown* _countdown = nullptr;
};

} // namespace kavri
