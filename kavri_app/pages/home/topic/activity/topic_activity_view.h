/*
 * Declares two pages as widgets over logic objects held in a QPointer, so a logic destroyed before
 * its page leaves null behind and not a dangling address. The editor's build methods share one
 * shape, a column layout to fill and a body widget, and the form's widgets are kept as members so
 * that code outside the build can still reach them.
 */
#pragma once
// "创办活动": a topic's activities with edit and delete, and the kind of a new one; "添加活动":
// the activity editor.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/pages/home/topic/activity/topic_activity_logic.h"

#include <QPointer>
#include <QWidget>

// Forward declarations are enough for pointers, so a file that calls into the widgets handed out
// below must include their Qt headers itself.
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kavri {

class CoverBox;
class UploadSlots;
class UploadStrip;

class TopicActivityManagementView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicActivityManagementView(TopicActivityManagementLogic* logic, QWidget* parent = nullptr);
    // Null once the logic has been destroyed, because QPointer clears itself; test the result
    // before using it.
    TopicActivityManagementLogic* logic() const { return _logic; }
    QWidget* addRow() const { return _addRow; }
    // The kind sheet "活动类型"; a kind closes it and shows the rules before the editor.
    void openKindSheet();
    // The rules "17", then the editor of a new activity of the group ("normal", "unlimited").
    void chooseKind(const QString& groupId);
    void edit(const ActivityListModel& activity);
    void askRemove(const QString& activityId);

private:
    QPointer<TopicActivityManagementLogic> _logic;
    QWidget* _addRow = nullptr;
};

class TopicCreateActivityView final : public QWidget {
    Q_OBJECT
public:
    // The widget members are null until the form is built, and the accessors below return them
    // unchecked. They lend the pointers out, so a caller must not delete them.
    explicit TopicCreateActivityView(TopicCreateActivityLogic* logic, QWidget* parent = nullptr);
    TopicCreateActivityLogic* logic() const { return _logic; }
    QLineEdit* titleField() const { return _title; }
    // The conversion from EmojiPlainEdit to its base needs the full class, which is why that
    // header is included above while other widgets are only forward declared.
    QPlainTextEdit* descriptionField() const { return _description; }
    QWidget* startRow() const { return _start; }
    QWidget* endRow() const { return _end; }
    QLabel* endText() const { return _endText; }
    QWidget* clockInRow() const { return _clockInRow; }
    QWidget* clockInItems() const { return _clockInItems; }
    QWidget* resultSection() const { return _resultSection; }
    UploadStrip* detailStrip() const { return _detailStrip; }
    UploadStrip* resultStrip() const { return _resultStrip; }
    // The picker of one clock-in row: 0 day, 1 frequency, 2 total, 3 make-up.
    void openClockInPicker(int row);
    void openStartPicker();
    void openEndPicker();

private:
    void rebuild();
    void buildCover(QVBoxLayout* column, QWidget* body);
    void buildTitleFields(QVBoxLayout* column, QWidget* body);
    void buildDetailPictures(QVBoxLayout* column, QWidget* body);
    void buildClockIn(QVBoxLayout* column, QWidget* body);
    void buildDates(QVBoxLayout* column, QWidget* body);
    void buildStateButtons(QVBoxLayout* column, QWidget* body);
    void buildResultSection(QVBoxLayout* column, QWidget* body);
    UploadStrip* pictureStrip(UploadSlots* pictures, bool result, QWidget* body);
    QWidget* clockInItem(int row, const QString& label, const QString& hint, const QString& unit);

    QPointer<TopicCreateActivityLogic> _logic;
    CoverBox* _cover = nullptr;
    QLabel* _titleLabel = nullptr;
    QLineEdit* _title = nullptr;
    QLabel* _descriptionLabel = nullptr;
    EmojiPlainEdit* _description = nullptr;
    QLabel* _detailLabel = nullptr;
    UploadStrip* _detailStrip = nullptr;
    QWidget* _clockInRow = nullptr;
    QWidget* _clockSwitchHolder = nullptr;
    QWidget* _clockInItems = nullptr;
    // The list holds bare pointers and owns no label: an entry whose label has been deleted
    // dangles until it is dropped from the list.
    QList<QLabel*> _clockInValues;
    QWidget* _start = nullptr;
    QLabel* _startText = nullptr;
    QWidget* _end = nullptr;
    QLabel* _endText = nullptr;
    QList<QWidget*> _stateButtons;
    QWidget* _resultSection = nullptr;
    QLabel* _resultLabel = nullptr;
    UploadStrip* _resultStrip = nullptr;
};

} // namespace kavri
