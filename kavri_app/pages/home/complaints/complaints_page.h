#pragma once
#include "kavri_app/component/widgets/emoji_plain_edit.h"
// The page "举报": the reasons, the pictures (three to a row, an add tile while fewer than four),
// the description and "提交举报". Shown in the reader column when the shell has one.
#include <QPointer>
#include <QWidget>

class QLabel;

namespace kavri {

class ComplaintsController;

class ComplaintsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ComplaintsPage(ComplaintsController* controller, QWidget* parent = nullptr);

    ComplaintsController* controller() const;
    QLabel* imagesHeading() const { return _heading; }
    QWidget* addTile() const { return _add; }
    QPlainTextEdit* descriptionBox() const { return _description; }
    QWidget* submitButton() const { return _submit; }
    // The explanation shown under the chosen reason ("" when none shows).
    QString shownExplanation() const;
    // What a tap on reason row `index` does.
    void chooseReason(int index);
    void submit();

private:
    void rebuild();

    QPointer<ComplaintsController> _c;
    QWidget* _reasons;
    QLabel* _heading;
    QWidget* _grid;
    QWidget* _add = nullptr;
    EmojiPlainEdit* _description;
    QWidget* _submit;
};

} // namespace kavri
