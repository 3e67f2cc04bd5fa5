#pragma once
// The poll of a post's detail: selectable options before the member voted, result bars after.
// The panel sends nothing; its button hands the chosen ids to the page.
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/poll_option.h"

#include <QWidget>
#include <functional>

namespace kavri {

struct VoteInputs {
    QString title = QStringLiteral("投票标题");
    QList<PollOption> options;
    QString pollType = QStringLiteral("0"); // "1" single, "2" multiple
    QString voteNum = QStringLiteral("0");
    QString isMineVote;
    QString endDayTime;
    QString endDayTimeTitle;
    std::function<void(QString optionIds)> onVote; // given only before the member voted
    static VoteInputs of(const DynamicListModel& post);
};

// "VotePre" as a fill fraction: "12.5%" fills 0.125; missing or not a number, 0.
double voteFraction(const std::optional<QString>& votePre);

class VotingOptions final : public QWidget {
    Q_OBJECT
public:
    explicit VotingOptions(VoteInputs inputs = {}, QWidget* parent = nullptr);
    // New inputs keep the selection, as the panel's state outlives its inputs.
    void setInputs(VoteInputs inputs);
    void setVote(const QString& id);
    const QStringList& selectedIds() const { return _selected; }
    bool buttonActive() const; // the primary fill
    QString buttonText() const;
    QString summaryText() const; // the line under the rows, left part
    QString deadlineText() const;
    void tapButton();
    void tapOption(int i);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect rowRect(int i) const;
    QRect buttonRect() const;
    VoteInputs _in;
    QStringList _selected;
};

} // namespace kavri
