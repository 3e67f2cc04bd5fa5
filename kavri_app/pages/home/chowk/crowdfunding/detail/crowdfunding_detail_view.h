#pragma once
// "/chowk/crowdfunding/detail": the campaign's covers, title, goal and amount raised with its
// progress, backers and days left, the initiator, the project communication preview and the
// detail pictures, over a bottom bar that follows and backs a running campaign.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace kavri {

class CrowdfundingDetailLogic;

class CrowdfundingDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdfundingDetailView(CrowdfundingDetailLogic* logic, QWidget* parent = nullptr);
    CrowdfundingDetailLogic* logic() const { return _logic; }
    // The report sheet of the bar's "more" action.
    void openReport();

private:
    void rebuild();
    QWidget* header();
    QWidget* amounts();
    QWidget* initiator();
    QWidget* communication();
    QWidget* pictures();
    void rebuildBar();
    void placeMore();
    void resizeEvent(QResizeEvent* event) override;

    QPointer<CrowdfundingDetailLogic> _logic;
    QScrollArea* _scroll;
    QWidget* _bar;
    class TitleBar* _title;
};

} // namespace kavri
