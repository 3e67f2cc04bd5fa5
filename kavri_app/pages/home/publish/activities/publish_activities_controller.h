/*
 * Holds what one entry form contains and the operations on it: the page draws from the getters and
 * hands edits back through the setters. The text setters only store, while picking, storing a
 * cover and submitting are coroutines that can outlast the tap that began them. The private static
 * coroutines therefore take a QPointer instead of relying on `this`, and the uploading and
 * submitting flags describe work that is still suspended.
 */
#pragma once
// "/publish/activities": an artwork entered into an activity ("投稿") with its cover, title,
// description, pictures (one copy each), the activity's fixed topics plus the member's own tags,
// "原创作品" and "开放下载"; sent once with "ADDGAMESPRODUCTS".
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QWidget;

namespace kavri {

class PublishActivitiesController final : public Controller {
    Q_OBJECT
public:
    // Update id for the cover alone: PublishActivitiesPage follows it with refreshCover(), so a
    // cover change need not redraw the tags and switches.
    static inline const QString kCover = QStringLiteral("cover");
    static inline const QString kSubmitting = QStringLiteral("submitting");
    static constexpr int kPublishEventDelayMs = 300;

    explicit PublishActivitiesController(const RouteInfo& route = {});

    void onInit() override;
    const QString& aid() const { return _aid; }
    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    const QStringList& activityTopics() const { return _activityTopics; }
    const QStringList& tags() const { return _tags; }
    const QStringList& suggestedTags() const { return _suggestedTags; }
    const QStringList& tagHistory() const { return _tagHistory; }
    const std::optional<QString>& checkInNo() const { return _checkInNo; }
    const std::optional<QString>& isReplace() const { return _isReplace; }
    const QString& coverPath() const { return _coverPath; }
    // The page draws this one, not coverPath(), and hides the cover box while it is empty and no
    // cover is uploading.
    const QString& shownCover() const { return _shownCover; }
    const QString& isOriginal() const { return _isOriginal; }
    const QString& openDown() const { return _openDown; }
    const QString& isFromAI() const { return _isFromAI; }
    const QString& isOpenComment() const { return _isOpenComment; }

    UploadSlots* images() const { return _images; }
    bool isSubmitting() const { return _submitting; }
    bool isCoverUploading() const { return _coverUploading; }

    // Stores without calling update(), so typing does not make the page redraw; the page in turn
    // does not write the title back into its field.
    void setTitle(const QString& text) { _title = text; }
    void setDescription(const QString& text) { _description = text; }
    QCoro::Task<void> pickMultiImage();
    void removeImage(int doneIndex);
    bool setImage(const QList<EditedPicture>& pictures);
    // "设置封面": one file, cut to 4:3 in the cropper (over `context`), then stored.
    QCoro::Task<void> pickMultiCoverImage(QWidget* context);
    // A cut cover's bytes, stored; the old cover stays until the new one is there.
    QCoro::Task<void> setCoverBytes(QByteArray bytes);
    void setTopics(const QString& tag);
    void removeTopics(const QString& tag);
    void updateTopic(const QStringList& chosen, bool historyCleared);
    void setOriginal(bool on);
    void setOpenDownload(bool on);
    // The activity's topics, then the member's tags.
    QStringList showTopics() const;
    QVariantMap saveParams() const;
    QCoro::Task<bool> doSaveGAMESPortfolio();

private:
    QString _aid;
    QString _title;
    QString _description;
    QStringList _activityTopics;
    QStringList _tags;
    QStringList _suggestedTags;
    QStringList _tagHistory;
    std::optional<QString> _checkInNo;
    std::optional<QString> _isReplace;
    QString _coverPath;
    QString _shownCover;
    // The flags are the strings "0" and "1", and the page tests for "1"; by default a form starts
    // as not original and with downloads open.
    QString _isOriginal = QStringLiteral("0");
    QString _openDown = QStringLiteral("1");
    QString _isFromAI = QStringLiteral("0");
    QString _isOpenComment = QStringLiteral("1");

    // Static, with the QPointer taken by value: after a co_await the controller may be gone, and
    // `self` then reads null where `this` would dangle.
    static QCoro::Task<void> start(QPointer<PublishActivitiesController> self);
    static QCoro::Task<void> pickCover(QPointer<PublishActivitiesController> self, QPointer<QWidget> context);
    static QCoro::Task<void> storeCover(QPointer<PublishActivitiesController> self, QByteArray bytes);
    static QCoro::Task<bool> submit(QPointer<PublishActivitiesController> self);

    // Has no default here, so the constructor must set it before the page passes it to
    // UploadStrip.
    UploadSlots* _images;
    bool _submitting = false;
    bool _closing = false;
    bool _coverUploading = false;
};

} // namespace kavri
