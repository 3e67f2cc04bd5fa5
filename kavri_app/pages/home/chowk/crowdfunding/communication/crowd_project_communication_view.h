#pragma once
// "项目交流": the pill tabs "进度更新", "项目讨论" and "回报评价" over their lists, and under the
// discussion the bar that opens the comment input.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class CrowdProjectCommunicationLogic;

class CrowdProjectCommunicationView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdProjectCommunicationView(CrowdProjectCommunicationLogic* logic, QWidget* parent = nullptr);
    CrowdProjectCommunicationLogic* logic() const { return _logic; }
    QPushButton* tabButton(int index) const { return _tabs[index]; }
    QStackedWidget* pages() const { return _pages; }
    // The discussion's list; null until the campaign's initiator is known.
    QWidget* discussionList() const { return _discussionList; }
    QPushButton* commentField() const { return _commentField; }
    // The comment input for a new comment, or for a reply to `rid` by `name`.
    void openCommentInput(const QString& rid = {}, const QString& name = {});

private:
    void rebuild();
    void buildDiscussion();

    QPointer<CrowdProjectCommunicationLogic> _logic;
    QPushButton* _tabs[3] = {};
    QStackedWidget* _pages;
    QWidget* _discussion;
    QVBoxLayout* _discussionColumn;
    QWidget* _discussionList = nullptr;
    QPushButton* _commentField = nullptr;
};

} // namespace kavri
