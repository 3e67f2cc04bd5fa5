#pragma once
// The crowdfunding wizard's frame ("创建众筹") and its two steps on one stack, the category sheet
// and the tier sheets. Like the plan wizard, the frame asks before the member leaves, whichever
// way the leaving comes, and not after a submission or a confirmed exit.
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class PublishCrowdfundingLogic;
class UploadStrip;

// "项目类型": the categories four to a row; "确认" hands the one chosen (or the one before).
class CateBottomSheet final : public QWidget {
    Q_OBJECT
public:
    CateBottomSheet(QStringList categories, QString current, std::function<void(const QString&)> onChosen,
                    PanelClose close, QWidget* parent = nullptr);
    const QString& selected() const { return _selected; }
    void setCate(const QString& category);
    void confirm();

private:
    void refresh();

    QStringList _categories;
    QString _selected;
    std::function<void(const QString&)> _onChosen;
    PanelClose _close;
    QList<QPushButton*> _chips;
    bool _done = false;
};

// "预计发货时间 " + "2025年03月07日" + " " + "线上发货"/"快递运输".
QString crowdTierShipLine(const QString& shipTime, const QString& shipType);

class PublishCrowdfundingView final : public QWidget, public BackHandler {
    Q_OBJECT
public:
    explicit PublishCrowdfundingView(PublishCrowdfundingLogic* logic, QWidget* parent = nullptr);
    PublishCrowdfundingLogic* logic() const { return _c; }

    bool handleBack(QWidget* origin, QPoint pointer) override;
    void askLeave();
    bool asking() const { return _asking; }

    QStackedWidget* pager() const { return _pager; }
    QLineEdit* nameField() const { return _name; }
    UploadStrip* coverStrip() const { return _coverStrip; }
    void openCateSheet();
    void openGoalKeypad();
    void openEndDatePicker();
    // The tier sheet: a new tier, or the selected one to edit.
    void openTierSheet(bool edit);
    void confirmDeleteTier();

private:
    void buildBasePage();
    void addCoverField(QVBoxLayout* v, QWidget* form);
    void addNameField(QVBoxLayout* v, QWidget* form);
    void addDetailField(QVBoxLayout* v, QWidget* form);
    QWidget* baseBar(QWidget* base);
    void buildGearPage();
    void rebuild();
    void rebuildBase();
    void refreshCovers();
    void refreshDetails();
    void rebuildGear();
    void finish();
    static QCoro::Task<void> confirmLeave(QPointer<PublishCrowdfundingView> self);

    QPointer<PublishCrowdfundingLogic> _c;
    QStackedWidget* _pager = nullptr;
    QLineEdit* _name = nullptr;
    QLabel* _nameCount = nullptr;
    QLabel* _coverHeading = nullptr;
    UploadStrip* _coverStrip = nullptr;
    QVBoxLayout* _baseDynamic = nullptr;
    QVBoxLayout* _details = nullptr;
    QVBoxLayout* _gearBody = nullptr;
    QPushButton* _submit = nullptr;
    bool _asking = false;
    bool _leaving = false;
};

} // namespace kavri
