#pragma once
// The plan wizard's frame and its four steps on one stack, driven by PublishPlanLogic: each step
// a scrolling body over a bottom bar (with the addressed creator's line on a targeted plan). The
// frame asks before it lets the member leave, whichever way the leaving comes (its back arrow,
// the back keys, the mouse's back button), and not after a save or a confirmed exit.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/ui/back_handling.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class PublishPlanLogic;
class UploadStrip;
enum class PlanMilestone;

class PublishPlanView final : public QWidget, public BackHandler {
    Q_OBJECT
public:
    explicit PublishPlanView(PublishPlanLogic* logic, QWidget* parent = nullptr);
    PublishPlanLogic* logic() const { return _c; }

    bool handleBack(QWidget* origin, QPoint pointer) override;
    // The leaving question; one at a time.
    void askLeave();
    bool asking() const { return _asking; }

    QStackedWidget* pager() const { return _pager; }
    QLineEdit* titleField() const { return _title; }
    QPlainTextEdit* descriptionField() const { return _description; }
    UploadStrip* imageStrip() const { return _strip; }
    // Step 1's boxes, for the sheets they open.
    void openBudgetKeypad();
    void openDeadlineCalendar();
    void openNodeKeypad(PlanMilestone which);
    void openImageChoice();
    void openOcPicker();
    void openWorksPicker();
    void onUnFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildBase();
    void rebuildText();
    void rebuildNodes();
    void rebuildPreview();
    QWidget* makeStep(QVBoxLayout** body, QVBoxLayout** bar);
    QWidget* painterLine(QWidget* parent) const;
    void fillBar(QVBoxLayout* bar, QWidget* buttons);
    void finish(bool edited);
    static QCoro::Task<void> confirmLeave(QPointer<PublishPlanView> self);
    static QCoro::Task<void> chooseOc(QPointer<PublishPlanView> self);

    QPointer<PublishPlanLogic> _c;
    QStackedWidget* _pager = nullptr;
    QVBoxLayout* _baseBody = nullptr;
    QVBoxLayout* _baseBar = nullptr;
    QVBoxLayout* _textDynamic = nullptr;
    QVBoxLayout* _textBar = nullptr;
    QVBoxLayout* _nodeBody = nullptr;
    QVBoxLayout* _nodeBar = nullptr;
    QVBoxLayout* _previewBody = nullptr;
    QVBoxLayout* _previewBar = nullptr;
    QLineEdit* _title = nullptr;
    EmojiPlainEdit* _description = nullptr;
    QLabel* _descriptionCount = nullptr;
    UploadStrip* _strip = nullptr;
    QPushButton* _publish = nullptr;
    bool _asking = false;
    bool _leaving = false;
    // A rebuild asked for while a mouse button is held waits for its release: the pressed button
    // would go with the old step, and the tap with it.
    bool _rebuildAfterPress = false;
};

} // namespace kavri
