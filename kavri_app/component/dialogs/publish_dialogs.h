#pragma once
// The publish choosers (the general one and the one inside a topic) and the chooser of a
// favourites folder. Each shows in the caller's column when the shell takes it, else as a sheet
// over the window.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/models/group_model.h"

#include <QCoro/QCoroTask>

class QVBoxLayout;

namespace kavri {

// One entry of a chooser: icon, label and the route it opens.
struct PublishEntry {
    QString label;
    std::function<QWidget*()> icon;
    std::function<QString()> route; // asked on the tap, so a time tag is fresh each time
};

class PublishDialog final : public QWidget {
    Q_OBJECT
public:
    explicit PublishDialog(PanelClose close = {}, QWidget* parent = nullptr);
    static QList<PublishEntry> entries();
    QAbstractButton* entry(const QString& label) const;
    QAbstractButton* conductLink() const { return _conduct; }
    QSize sizeHint() const override;

private:
    void closeThen(const std::function<void()>& next);

    PanelClose _close;
    QList<std::pair<QString, QAbstractButton*>> _entries;
    QAbstractButton* _conduct;
    OnceGate _gate;
};

struct PublishTopicValues {
    QString activityId;
    QString topicName;
    bool goods = false;
    QString topicId;
    bool story = false;
    std::optional<QString> ocId;
};

class PublishTopicDialog final : public QWidget {
    Q_OBJECT
public:
    explicit PublishTopicDialog(PublishTopicValues values, PanelClose close = {}, QWidget* parent = nullptr);
    static QList<PublishEntry> entries(const PublishTopicValues& values);
    QStringList labels() const;
    QAbstractButton* entry(const QString& label) const;
    QAbstractButton* cancelButton() const { return _cancel; }
    QSize sizeHint() const override;

private:
    PanelClose _close;
    QList<std::pair<QString, QAbstractButton*>> _entries;
    QAbstractButton* _cancel;
    OnceGate _gate;
};

// Takes the chosen folder's id ("" when it has none) and the sheet's close action; the dialog
// waits for it and takes no other choice meanwhile.
using FavoriteSelect = std::function<QCoro::Task<void>(QString groupId, PanelClose close)>;

class FavoriteDialog final : public QWidget {
    Q_OBJECT
public:
    FavoriteDialog(int height, QString categoryKey, FavoriteSelect onSelect, PanelClose close,
                   QWidget* parent = nullptr);
    const QList<GroupModel>& groups() const { return _groups; }
    QList<QAbstractButton*> rows() const;
    QAbstractButton* newFolderButton() const { return _newFolder; }
    bool busy() const { return _busy; }
    int loads() const { return _loads; }
    QSize sizeHint() const override { return {320, _height}; }
    void setGroups(QList<GroupModel> groups);

private:
    static QCoro::Task<void> getGroups(QPointer<FavoriteDialog> self);
    static QCoro::Task<void> choose(QPointer<FavoriteDialog> self, QString groupId);
    static QCoro::Task<void> newFolder(QPointer<FavoriteDialog> self);

    int _height;
    QString _category;
    FavoriteSelect _onSelect;
    PanelClose _close;
    QList<GroupModel> _groups;
    QVBoxLayout* _list;
    QAbstractButton* _newFolder;
    bool _busy = false;
    int _loads = 0;
};

void showPublishDialog(QWidget* context);
void showPublishTopicDialog(QWidget* context, const PublishTopicValues& values);
// Every caller passes 227 as the height.
void showFavoriteDialog(QWidget* context, const QString& categoryKey, FavoriteSelect onSelect,
                        int height = 227);

} // namespace kavri
