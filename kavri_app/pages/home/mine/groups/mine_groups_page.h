#pragma once
// "/mine/groups/:type?id=": creates or edits one folder of the member's own works ("portfolio")
// or of a kind of favourites: its cover (cut 4:3 and uploaded as "groups"), name (10 at most),
// introduction (30 at most) and visibility; "完成" saves it and tells the folder lists.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/group_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace kavri {

class MineGroupsController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kNameLimit = 10;
    static constexpr int kBriefLimit = 30;

    MineGroupsController(const QString& type = {}, const QString& gid = {});
    void onInit() override;
    const QString& type() const { return _type; }
    const QString& gid() const { return _gid; }
    const QString& title() const { return _title; }
    const QString& name() const { return _name; }
    const QString& brief() const { return _brief; }
    const QString& coverPath() const { return _coverPath; } // sent as "Image"
    const QString& coverUrl() const { return _coverUrl; }   // shown
    const QString& visibility() const { return _visibility; }
    const QString& nameLength() const { return _nameLength; }
    const QString& briefLength() const { return _briefLength; }
    const std::optional<GroupModel>& group() const { return _group; }

    void setName(const QString& text);
    void setBrief(const QString& text);
    // The visibility sheet's answer: "1" public, "5" only the member; anything else changes nothing.
    void takeViewType(const QString& answer);
    // The code the visibility sheet opens with.
    QString viewTypeCode() const {
        return _visibility == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("5");
    }
    // What SAVEGROUPS sends as the folder's kind.
    QString groupIdSent() const;
    bool saving() const { return _saving; }

    QCoro::Task<void> pullData();
    QCoro::Task<void> pickMultiImage();
    QCoro::Task<void> uploadFile(QByteArray bytes, QString suffix);
    QCoro::Task<void> doSaveGroup();

    static QString titleOf(const QString& type);

Q_SIGNALS:
    void textsLoaded(const QString& name, const QString& brief);

private:
    QString _type;
    QString _gid;
    QString _title;
    QString _name;
    QString _brief;
    QString _coverPath;
    QString _coverUrl;
    QString _visibility = QStringLiteral("0");
    QString _nameLength = QStringLiteral("0");
    QString _briefLength = QStringLiteral("0");
    std::optional<GroupModel> _group;

    QCoro::Task<void> pullBody();
    bool _saving = false;
    bool _uploading = false;
};

class MineGroupsPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineGroupsPage(MineGroupsController* controller, QWidget* parent = nullptr);
    QLineEdit* nameField() const { return _name; }
    QPlainTextEdit* briefField() const { return _brief; }
    void openVisibility();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();

    QPointer<MineGroupsController> _c;
    QWidget* _coverBox = nullptr;
    QWidget* _cover = nullptr;
    QString _shownCover;
    QLineEdit* _name = nullptr;
    EmojiPlainEdit* _brief = nullptr;
    QLabel* _nameCount = nullptr;
    QLabel* _briefCount = nullptr;
    QLabel* _visibilityText = nullptr;
    QWidget* _visibilityIcon = nullptr;
};

} // namespace kavri
