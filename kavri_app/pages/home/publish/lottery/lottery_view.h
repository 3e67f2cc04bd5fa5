#pragma once
// "添加抽奖": a raffle attached to a post (title, prize, who may take part, what they do, when the
// draw is and how many win). Nothing is sent from here: "创建方案" hands the values to the
// composer once every check passed.
#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/framework/core/controller.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kavri {

class ChoiceRow;
class CountedLineEdit;
class CountedTextEdit;
class RoundCheck;

struct LotteryValues {
    QString title;
    QString description;
    QString condition;   // "all" or "fans"
    QStringList methods; // "doReview", "doLike", "doFav" in tap order
    QString count;
    PickerDateTime drawTime;
};

struct LotteryViewArgs {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> condition;
    std::optional<QStringList> methods;
    std::optional<QString> count;
    std::optional<int> month, day, hour, minute;
    std::function<void(const LotteryValues&)> onConfirm;
};

class LotteryLogic final : public Controller {
    Q_OBJECT
public:
    explicit LotteryLogic(const LotteryViewArgs& args);

    void setTitle(const QString& text);
    void setDescription(const QString& text);
    void setCondition(const QString& condition);
    void toggleMethod(const QString& method);
    void setAgreement(bool agreed);
    void setCount(const QString& count);
    // The date dialog's choice: refused (with its text) when it lies before now.
    QString chooseDrawTime(const PickerDateTime& picked);
    // The values of "创建方案", or the first refusal.
    struct Confirm {
        std::optional<LotteryValues> values;
        QString refusal;
    };
    Confirm confirm() const;

    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    const QString& condition() const { return _condition; }
    const QStringList& methods() const { return _methods; }
    bool agreed() const { return _agreed; }
    const QString& count() const { return _count; }
    const std::optional<PickerDateTime>& drawTime() const { return _drawTime; }
    // "2026/1/5 9:30:59", or "请选择开奖时间".
    QString drawTimeText() const;

private:
    QString _title;
    QString _description;
    QStringList _methods;
    QString _condition = QStringLiteral("all");
    bool _agreed = false;
    std::optional<PickerDateTime> _drawTime;
    QString _count;
};

class LotteryView final : public QWidget {
    Q_OBJECT
public:
    explicit LotteryView(LotteryViewArgs args, QWidget* parent = nullptr);
    LotteryLogic* logic() const { return _logic.get(); }
    CountedLineEdit* titleInput() const { return _titleInput; }
    CountedTextEdit* descriptionInput() const { return _descriptionInput; }
    QWidget* drawTimeBox() const { return _timeBox; }
    QWidget* countBox() const { return _countBox; }
    QWidget* rulesLink() const { return _rules; }
    RoundCheck* agreementBox() const { return _agreement; }
    QWidget* methodChip(const QString& method) const;
    void openDrawTime();
    void openCount();
    void openRules();
    // What "创建方案" does.
    void create();

    // Pushes the page over the window.
    static void open(LotteryViewArgs args);

private:
    void rebuild();

    std::unique_ptr<LotteryLogic> _logic;
    std::function<void(const LotteryValues&)> _onConfirm;
    CountedLineEdit* _titleInput;
    CountedTextEdit* _descriptionInput;
    QList<ChoiceRow*> _conditions;
    QWidget* _timeBox;
    QLabel* _timeText;
    QWidget* _countBox;
    QLabel* _countText;
    RoundCheck* _agreement;
    QWidget* _rules;
    bool _done = false;
};

} // namespace kavri
