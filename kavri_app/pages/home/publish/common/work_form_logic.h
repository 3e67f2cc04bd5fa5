#pragma once
// What publishing a new artwork and editing a published one share: the form's values (title,
// description, pictures, tags, OCs, folder, linked goods, visibility with its sponsor tier,
// scheduled release, download permission), their rules and the "SAVEPRODUCTS" save. The two
// controllers add how they start and what else they send.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/models/group_model.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

class WorkFormLogic : public Controller {
    Q_OBJECT
public:
    // Sections that rebuild on their own.
    static inline const QString kViewType = QStringLiteral("viewType");
    static inline const QString kScheduled = QStringLiteral("scheduled");
    static inline const QString kDownload = QStringLiteral("yuanTu");
    static inline const QString kFolder = QStringLiteral("folder");
    static inline const QString kTitle = QStringLiteral("title");
    static inline const QString kSaving = QStringLiteral("saving");

    static constexpr int kMaxOcs = 6;
    static constexpr int kStripTiles = 9;

    explicit WorkFormLogic(QObject* parent = nullptr);
    ~WorkFormLogic() override;

    // ---- values
    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    const QStringList& tags() const { return _tags; }
    const QStringList& suggestedTags() const { return _suggestedTags; }
    const QStringList& tagHistory() const { return _tagHistory; }
    const QList<Character>& ocList() const { return _ocList; }
    bool ocSectionOpen() const { return _ocSectionOpen; }
    const std::optional<QList<GroupModel>>& groups() const { return _groups; }
    const QStringList& groupNames() const { return _groupNames; }
    const QString& shownFolderName() const { return _shownFolderName; }
    const std::optional<QString>& groupId() const { return _groupId; } // the chosen folder; none sends null
    const QString& gid() const { return _gid; }                        // the linked goods
    const QString& goodsTitle() const { return _goodsTitle; }
    const QString& viewType() const { return _viewType; }
    bool isTipping() const { return _isTipping; }
    const std::optional<DynamicTipping>& tipping() const { return _tipping; }
    const QString& pubtime() const { return _pubtime; }
    const QString& pubTimeText() const { return _pubTimeText; }
    const QString& openDown() const { return _openDown; }

    UploadSlots* images() const { return _images; }
    bool isSaving() const { return _saving; }
    // The download row's size text: the done pictures' bytes.
    QString sizeText() const;

    // ---- the form's operations
    // The text fields report every change; nothing rebuilds.
    void setTitle(const QString& text) { _title = text; }
    void setDescription(const QString& text) { _description = text; }
    QCoro::Task<void> pickMultiImage();
    // The editor's delete: its index counts done pictures only.
    void removeImage(int doneIndex);
    bool doChange(int from, int dropPosition);
    // The editor's result: false while an upload runs (nothing changes then).
    bool setImage(const QList<EditedPicture>& pictures);
    void setTopics(const QString& tag);
    void removeTopics(const QString& tag);
    void updateTopic(const QStringList& chosen, bool historyCleared);
    void setGID(const QString& id, const QString& name);
    // The goods picker's answer "id,name" ("," alone clears the link).
    void setGoodsAnswer(const QString& answer);
    void setViewType(const QString& type);
    void setIsTipping(bool on);
    void setTipping(std::optional<DynamicTipping> tier);
    // The visibility chooser's map: "type" when "1" or "5", "isTipping", "tipping".
    void setVisibilityAnswer(const QVariantMap& answer);
    void setPubTime(int year, int month, int day, int hour, int minute);
    void cleanTime();
    void setGroupName(const QString& name);
    void setOCList(const QList<Character>& ocs);
    void removeOC(int index);
    void setIsAssociated(bool open);
    void setOpenDown(bool on);

    // Validates and sends; true once the server took it (the flow has closed then).
    QCoro::Task<bool> doSavePortfolio();
    // The parameters as they would go now.
    QVariantMap saveParams() const;

Q_SIGNALS:
    // A save went through (after the toast, before the flow closes).
    void saved();

protected:
    QString _title;
    QString _description;
    QStringList _tags;
    QStringList _suggestedTags;
    QStringList _tagHistory;
    QList<Character> _ocList;
    bool _ocSectionOpen = false;
    std::optional<QList<GroupModel>> _groups;
    QStringList _groupNames;
    QString _shownFolderName;
    std::optional<QString> _groupId;
    QString _gid;
    QString _goodsTitle;
    QString _viewType = QStringLiteral("1");
    bool _isTipping = false;
    std::optional<DynamicTipping> _tipping;
    QString _pubtime;
    QString _pubTimeText;
    QString _openDown = QStringLiteral("0");

    // Keys of this form beyond the shared ones ("Edit" or "ProId").
    virtual void addOwnFields(QVariantMap& params) const = 0;
    QCoro::Task<void> loadFolders();
    QCoro::Task<void> loadSuggestions();
    QCoro::Task<void> loadHistory();
    // The folder whose "GId" is the chosen id is shown (the last one when several match); before
    // any choice the first folder's name when showsFirstFolder.
    void showChosenFolder();
    bool showsFirstFolder = true;

private:
    static QCoro::Task<bool> save(QPointer<WorkFormLogic> self);
    static QCoro::Task<void> pick(QPointer<WorkFormLogic> self);

    UploadSlots* _images;
    bool _sizeCounted = false; // a picture has been counted into the download size
    bool _saving = false;
};

} // namespace kavri
