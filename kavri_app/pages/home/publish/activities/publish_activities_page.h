/*
 * Declares the widget that shows a PublishActivitiesController and passes input on to it. The
 * constructor builds the children once, and afterwards the two private refresh methods bring them
 * in line with the controller. The accessors expose the child widgets themselves, not copies of
 * their state.
 */
#pragma once
// The screen of "/publish/activities": the bar with "设置封面", the cover, the picture grid, title,
// description, tags and their suggestions, "原创作品" and "开放下载", and "投稿".
#include "kavri_app/pages/home/publish/activities/publish_activities_controller.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavri {

class ChipRow;
class CountedLineEdit;
class CountedTextEdit;
class FormRow;
class UploadStrip;

class PublishActivitiesPage final : public QWidget {
    Q_OBJECT
public:
    explicit PublishActivitiesPage(PublishActivitiesController* controller, QWidget* parent = nullptr);

    PublishActivitiesController* controller() const { return _c; }
    QPushButton* coverButton() const { return _coverButton; }
    QWidget* cover() const { return _cover; }
    UploadStrip* strip() const { return _strip; }
    CountedLineEdit* titleField() const { return _title; }
    CountedTextEdit* descriptionField() const { return _description; }
    FormRow* tagRow() const { return _tagRow; }
    ChipRow* chips() const { return _chips; }
    QWidget* originalSwitch() const { return _original; }
    QWidget* downloadSwitch() const { return _download; }
    QPushButton* submitButton() const { return _submit; }

private:
    void refresh();
    void refreshCover();

    // Weak, as the page does not own its controller; it reads null once the controller is
    // destroyed, and both refresh methods then return at once.
    QPointer<PublishActivitiesController> _c;
    QPushButton* _coverButton;
    QWidget* _cover = nullptr;
    UploadStrip* _strip = nullptr;
    CountedLineEdit* _title = nullptr;
    CountedTextEdit* _description = nullptr;
    FormRow* _tagRow = nullptr;
    ChipRow* _chips = nullptr;
    // Row and switch pointers are set to the same widget in the constructor, so a change to one
    // pair member must be made to the other.
    QWidget* _originalRow = nullptr;
    QWidget* _original = nullptr;
    QWidget* _downloadRow = nullptr;
    QWidget* _download = nullptr;
    QPushButton* _submit = nullptr;
};

} // namespace kavri
