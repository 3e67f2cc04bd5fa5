#pragma once
// "打卡设置" of a super topic (sticker rewards) and of an OC topic (OC design rewards), the sticker
// reward editor and the page that adds OC designs as rewards.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/topic/reward/topic_reward_logic.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kavri {

class CustomSwitchIcon;

// What both settings pages share: the bar, the switch row, the "添加奖励" row and the list.
class TopicRewardPage : public QWidget {
    Q_OBJECT
public:
    TopicRewardPage(const QString& tid, bool super, QWidget* parent = nullptr);
    TopicRewardLogic* logic() const { return _logic; }
    QWidget* switchRow() const { return _switchRow; }
    QWidget* addRow() const { return _addRow; }

protected:
    void setList(QWidget* list);
    virtual void addReward() = 0;

private:
    void rebuildSwitch();

    QPointer<TopicRewardLogic> _logic;
    QWidget* _switchRow = nullptr;
    QWidget* _addRow = nullptr;
    CustomSwitchIcon* _switch = nullptr;
    QVBoxLayout* _column = nullptr;
};

class SuperTopicRewardView final : public TopicRewardPage {
    Q_OBJECT
public:
    explicit SuperTopicRewardView(const QString& tid, QWidget* parent = nullptr);
    // One sticker row: picture, name, "累计n天可领取", "修改" and "删除".
    static QWidget* superRewardCard(const TopicStickersModel& sticker, std::function<void()> onDelete,
                                    std::function<void()> onEdit);
    void editSticker(const std::optional<TopicStickersModel>& sticker);

protected:
    void addReward() override { editSticker(std::nullopt); }
};

class OCTopicRewardView final : public TopicRewardPage {
    Q_OBJECT
public:
    explicit OCTopicRewardView(const QString& tid, QWidget* parent = nullptr);
    static QWidget* ocRewardCard(const ManageOcDesignModel& design, std::function<void()> onDelete);

protected:
    void addReward() override;
};

// The sticker reward editor, for a new sticker or the one given.
class AddSuperTopicRewardView final : public QWidget {
    Q_OBJECT
public:
    AddSuperTopicRewardView(const QString& tid, std::optional<TopicStickersModel> sticker, PanelClose close,
                            QWidget* parent = nullptr);
    StickerRewardForm* form() const { return _form; }
    QLineEdit* nameField() const { return _name; }
    QLabel* nameCounter() const { return _counter; }
    QLabel* dayLabel() const { return _day; }
    QWidget* dayRow() const { return _dayRow; }
    void openDayPicker();

private:
    void rebuild();

    StickerRewardForm* _form;
    PanelClose _close;
    QLineEdit* _name;
    QLabel* _counter;
    QLabel* _pictureCount;
    QWidget* _picture;
    QLabel* _day;
    QWidget* _dayRow;
};

// The manager's designs of the topic's OC, each added as a reward by the callback.
class AddOCTopicRewardView final : public QWidget {
    Q_OBJECT
public:
    AddOCTopicRewardView(const QString& tid, std::function<void(QString)> onAdd, PanelClose close,
                         QWidget* parent = nullptr);
    ~AddOCTopicRewardView() override;
    OCTopicRewardLogic* list() const;

private:
    QString _tid;
    bool _ownsList = false;
};

} // namespace kavri
