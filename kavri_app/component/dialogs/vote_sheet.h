#pragma once
// The sheet in which a post's author sets up its poll: a title, one to ten options, single or
// multiple choice and how long it runs. It sends nothing: "完成" checks the input, closes the
// sheet and hands the values to the caller, which keeps them until the post is sent.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/models/poll_option.h"

#include <QLineEdit>
#include <QList>

class QVBoxLayout;

namespace kavri {

// One choice of a chip grid: the label shown and the value handed on.
struct TypeItem {
    QString label;
    QString value;
};

// One editable option; `id` is the server's id of an option that exists already, "" for a new one.
struct VoteOption {
    QString text;
    QString id;
    // {"id", "OptionTitle"}, the text untrimmed: the form the sponsorship rights travel in.
    QVariantMap toJson() const;
};

// One option row: the field with its position as hint and its counter, and the remove icon.
class VoteOptionItem final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLength = 14;
    VoteOptionItem(QString text, int position, std::function<void(const QString&)> onEdited,
                   std::function<void()> onDelete, QWidget* parent = nullptr);
    QLineEdit* field() const { return _field; }
    QLabel* counter() const { return _counter; }
    QAbstractButton* removeButton() const { return _remove; }

private:
    void count();

    QLineEdit* _field;
    QLabel* _counter;
    QAbstractButton* _remove;
};

class DynamicAddVoteBottomSheet final : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(const QString& pollType, const QString& endTime,
                                       const QList<PollOption>& options, const QString& title)>;
    static constexpr int maxOptions = 10;

    DynamicAddVoteBottomSheet(QString pollType, QString endDayTime, const QList<PollOption>& pollTitles,
                              Confirm onConfirm, PanelClose close, QWidget* parent = nullptr);

    static const QList<TypeItem>& pollTypes();
    static const QList<TypeItem>& endTimes();

    QLineEdit* titleField() const { return _title; }
    QList<VoteOptionItem*> rows() const;
    QAbstractButton* addButton() const { return _add; }
    QAbstractButton* chip(const QString& section, const QString& value) const;
    DialogTextButton* cancelButton() const { return _cancel; }
    DialogTextButton* doneButton() const { return _done; }
    const QList<VoteOption>& options() const { return _options; }
    const QString& pollType() const { return _pollType; }
    const QString& endTime() const { return _endTime; }
    // The window height less its top tenth.
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* chipGrid(const QString& section, const QList<TypeItem>& items, QString* chosen);
    void rebuildRows();
    void refreshChips();
    void confirm();

    QString _endTime;
    QString _pollType;
    QList<VoteOption> _options;
    Confirm _onConfirm;
    PanelClose _close;
    QLineEdit* _title;
    QVBoxLayout* _rows;
    QAbstractButton* _add;
    DialogTextButton* _cancel;
    DialogTextButton* _done;
    QList<std::pair<QString, DialogTextButton*>> _chips; // "section:value"
    OnceGate _gate;
};

// Over the whole window, never in a column.
void showDynamicAddVoteBottomSheet(QWidget* context, const QString& pollType, const QString& endDayTime,
                                   const QList<PollOption>& pollTitles,
                                   DynamicAddVoteBottomSheet::Confirm onConfirm);

} // namespace kavri
