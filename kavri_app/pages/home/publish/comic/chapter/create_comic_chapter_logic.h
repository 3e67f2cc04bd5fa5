#pragma once
// "/publish/comic_chapter": a chapter of a comic series in two steps, "cover" ("章节信息": cover
// cut to 4:3, name, a free chapter number, an optional sponsor tier) and "content" ("漫画内容":
// the pages in reading order), sent with "PUBMANGACHAPTER"; and the chapter-number sheet.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/models/manga_chapter_number_model.h"
#include "kavri_app/models/sponsorship_unlock_model.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <optional>

class QWidget;

namespace kavri {

struct CreateComicChapterState {
    QString name;
    QString step = QStringLiteral("cover");
    std::optional<QString> chapterId;
    QString groupId;
    QString coverPath;
    QString chapterNo;
    int nameLength = 0;
    bool tippingOn = false;
    QList<SponsorshipUnlockModel> tierOptions;
    DynamicTipping chosenTier; // no tier while its TipId is none
};

class CreateComicChapterLogic final : public Controller {
    Q_OBJECT
public:
    static inline const QString kSaving = QStringLiteral("saving");

    explicit CreateComicChapterLogic(QVariantMap arguments = {});

    void onInit() override;

    CreateComicChapterState& state() { return _state; }
    const CreateComicChapterState& state() const { return _state; }
    UploadSlots* pages() const { return _pages; }
    bool isSaving() const { return _saving; }
    bool isCoverUploading() const { return _coverUploading; }
    bool isNew() const { return !_state.chapterId; }

    QCoro::Task<void> sponsorshipUnlock();
    bool nextPage();
    void previousPage();
    void setStep(const QString& step);
    void setName(const QString& text);
    void setChapterNo(const QString& number);
    // Whether the member may offer sponsor-only content ("IsOpenTipping" of the member's record).
    static bool mayOfferTipping();
    void setTipping();
    void setTippingID(const std::optional<QString>& id, const std::optional<QString>& cate);
    QCoro::Task<void> pickImageUpload(QWidget* context);
    QCoro::Task<void> upLoadCover(QByteArray bytes);
    QCoro::Task<void> pickMultiImage();
    QCoro::Task<void> pickImage(int index);
    void deleteImage(int index);
    QVariantMap saveParams() const;
    QCoro::Task<bool> pubMangaChapter();

private:
    static QCoro::Task<void> pickCover(QPointer<CreateComicChapterLogic> self, QPointer<QWidget> context);
    static QCoro::Task<void> uploadCover(QPointer<CreateComicChapterLogic> self, QByteArray bytes);
    static QCoro::Task<bool> publish(QPointer<CreateComicChapterLogic> self);

    QVariantMap _arguments;
    CreateComicChapterState _state;
    UploadSlots* _pages;
    bool _saving = false;
    bool _coverUploading = false;
};

// The chapter-number sheet's controller.
class ComicChapterNoLogic final : public Controller {
    Q_OBJECT
public:
    ComicChapterNoLogic(QString gid = {}, QString current = {});
    void onInit() override;
    QCoro::Task<void> loadDate();
    // A tap on a cell: only a free number ("isExist" "0") other than the current one.
    void pick(const MangaChapterNumberModel& cell);
    const QString& current() const { return _current; }
    const QString& gid() const { return _gid; }
    const QString& picked() const { return _picked; }
    const QList<MangaChapterNumberModel>& numbers() const { return _numbers; }

private:
    QString _current;
    QString _gid;
    QString _picked;
    QList<MangaChapterNumberModel> _numbers;
};

} // namespace kavri
