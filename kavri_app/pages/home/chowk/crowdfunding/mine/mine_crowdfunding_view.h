#pragma once
// "/chowk/crowdfunding/mine": two tabs with their totals, "我发起的" over the bar "发起众筹" and
// "我支持的"; and the page "添加档位" that adds a tier to a running campaign.
#include "kavri_app/utils/money.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;
class QStackedWidget;

namespace kavri {

class InitiatedCrowdfundingLogic;
class ParticipatedCrowdfundingLogic;
struct PageManageCrowdModel;
struct TierModel;
class TierView;

class MineCrowdfundingView final : public QWidget {
    Q_OBJECT
public:
    MineCrowdfundingView(InitiatedCrowdfundingLogic* initiated, ParticipatedCrowdfundingLogic* participated,
                         int initialTab, QWidget* parent = nullptr);
    int currentTab() const;
    void setTab(int index);
    QPushButton* tabButton(int index) const { return _tabs[index]; }

    // "发起众筹": the publishing form for a verified member with an identity label, else the
    // certification dialog.
    void startCampaign();
    // "增加回报档位" of a running campaign: the page "添加档位" over its tier editor.
    static void openAddGear(QWidget* context, QPointer<InitiatedCrowdfundingLogic> logic,
                            const PageManageCrowdModel& campaign);

private:
    void refreshTabs();

    QPointer<InitiatedCrowdfundingLogic> _initiated;
    QPointer<ParticipatedCrowdfundingLogic> _participated;
    QPushButton* _tabs[2];
    QStackedWidget* _pages;
};

class AddGearView final : public QWidget {
    Q_OBJECT
public:
    AddGearView(std::function<void(const TierModel&)> onTier, QDate earliestShip, Money goal,
                QWidget* parent = nullptr);
    TierView* editor() const { return _editor; }

private:
    TierView* _editor;
};

} // namespace kavri
