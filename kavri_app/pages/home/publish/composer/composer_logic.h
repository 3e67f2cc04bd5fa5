#pragma once
// The post being written, shared by the three composers (a new post, an edited post, an entry
// to an activity): its text, mode, pictures, video, voice clip, tags, mentions and, where the
// variant has them, its settings (visibility and sponsorship, OCs, download, goods, schedule,
// vote and raffle); every editing operation; and the send, which uploads the media that are not
// on the service yet and saves the whole post with "SAVEDYNAMIC".
//
// The screens only show this state and call these operations; a variant adds how it starts,
// which parameters it sends and what a send that went through leaves behind.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/poll_option.h"
#include "kavri_app/platform/audio_player.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kavri {

struct PickerDateTime;

// A folder of the program's own that a composer's downloads live in; it goes, with every file
// in it, when the last holder lets go (the composer, or a send still streaming a file of it).
class ComposerScratch final {
public:
    ComposerScratch();
    ~ComposerScratch();
    ComposerScratch(const ComposerScratch&) = delete;
    ComposerScratch& operator=(const ComposerScratch&) = delete;
    // The folder, made on first use; empty when it cannot be made.
    QString dir();
    // A new file name in it for the time in milliseconds and the suffix (".mp4").
    QString fileFor(qint64 ms, const QString& suffix);

private:
    QString _dir;
};

class ComposerLogic : public Controller {
    Q_OBJECT
public:
    enum class Variant { post, edit, entry };
    enum Mode { textMode = 0, videoMode = 1, voiceMode = 2 };

    // Parts of the screen that rebuild on their own.
    static inline const QString kViewType = QStringLiteral("viewType");
    static inline const QString kScheduled = QStringLiteral("scheduled");
    static inline const QString kMembers = QStringLiteral("members");
    static inline const QString kEmoji = QStringLiteral("emoji");
    static inline const QString kText = QStringLiteral("text");
    static inline const QString kSubmit = QStringLiteral("submit");
    static inline const QString kVoice = QStringLiteral("voice");

    static constexpr int kMaxImages = 9;
    static constexpr int kMaxOcs = 6;
    static constexpr int kMaxTextLength = 1000;
    static constexpr qint64 kVideoLimit = 10 * 1024 * 1024;
    // What the strip shows for a picture not stored yet.
    static inline const QString kPlaceholder = QStringLiteral("assets/2024/upload.gif");

    explicit ComposerLogic(Variant variant, QObject* parent = nullptr);
    ~ComposerLogic() override;

    void onInit() override;
    void onClose() override;

    const Variant variant;

    // ---- the post ----------------------------------------------------------------------
    QString text;      // "content", as typed
    int caret = -1;    // where the selection began; -1 while the field never had one
    QStringList talks; // the tags, in the order added
    QStringList suggestTopics;
    QStringList localTopics;
    QString viewType = QStringLiteral("1"); // "1" public, "5" only me
    const QString shortVideoTag = QStringLiteral("墨舟短视频");
    const QString crowdTag = QStringLiteral("墨舟众筹");
    int isVideo = textMode;

    // The video: the trimmed clip, the file as picked, its cover frame (JPEG) and length.
    std::optional<QString> outputPath;
    std::optional<QString> oldPath;
    std::optional<QByteArray> videoBanner;
    std::optional<QString> duration;
    bool isWidth = true; // the cover is landscape or square

    QString pubtime;      // Unix seconds; "" for none
    QString pubTimeTitle; // "3月5日 09:07"
    QString openDown = QStringLiteral("0");
    bool isAssociatedOC = false;
    QList<Character> ocList;
    QString gid;
    QString goodsTitle;
    QString submitState = QStringLiteral("N"); // N idle, W sending, S sent, E failed
    QString showEmoji = QStringLiteral("0");

    // The voice clip, its cover's stored path and the preview.
    std::optional<QString> audioPath;
    std::optional<QString> audioBanner;
    bool isPlaying = false;
    bool isPlayStarted = false;
    qint64 audioDurationMs = 0;
    qint64 audioPositionMs = 0;

    // The vote.
    QString pollType = QStringLiteral("0");
    QString endDayTime = QStringLiteral("0");
    QString title;
    std::optional<QList<PollOption>> pollTitles;

    std::optional<DynamicTipping> tipping;
    bool isTipping = false;

    // The raffle.
    QString isRaffle = QStringLiteral("0");
    std::optional<QString> raffleId;
    std::optional<QString> raffleTitle;
    std::optional<QString> raffleBrief;
    std::optional<QString> raffleAttendType;
    std::optional<QString> raffleAttendMethod;
    std::optional<QString> raffleWinNum;
    std::optional<int> lotteryYear;
    std::optional<int> lotteryMonth;
    std::optional<int> lotteryDay;
    std::optional<int> lotteryHour;
    std::optional<int> lotteryMinute;
    std::optional<int> lotterySecond = 59;

    // The mentioned members, display name to member id, in the order first mentioned.
    const QList<std::pair<QString, QString>>& members() const { return _members; }

    // The pictures: one slot per picked file, finished ones always ahead of the rest.
    UploadSlots* images() const { return _images; }
    // Stored paths of the finished pictures ("image", "oImage") and how many there are.
    QStringList image() const;
    QStringList oImage() const;
    int uploadCount() const;
    // What the strip shows: each finished picture's address, the placeholder for the rest.
    QStringList dynamicImages() const;

    bool hasVideo() const;
    bool isSending() const { return _sending; }
    // Whether the voice clip's file is one the program made (and may delete).
    bool ownsAudio() const { return _ownsAudio; }

    // ---- text ----------------------------------------------------------------------------
    // The field reports its text and where its selection began; nothing rebuilds.
    void setText(const QString& value) { text = value; }
    void setCaret(int base) { caret = base; }
    // Inserts at the selection's start (the text's start without one) and puts the caret after it.
    void setEmoji(const QString& emoji);
    void setShowEmoji(bool open);

    // ---- tags ----------------------------------------------------------------------------
    QCoro::Task<void> suggestionTopics();
    void setTopics(const QString& name);
    void removeTopics(const QString& name);
    void updateTopic(const QStringList& list, bool clearLocal);

    // ---- mentions ------------------------------------------------------------------------
    void setMembers(const QString& name, const QString& id);
    void removeMembers(const QString& name);

    // ---- settings of a new or edited post ----------------------------------------------
    void setViewType(const QString& type);
    void setTipping(std::optional<DynamicTipping> tier);
    void setIsTipping(bool on);
    // The visibility selector's answer {"type", "isTipping", "tipping"}.
    void setVisibilityAnswer(const QVariantMap& answer);
    void setOpenDown(bool on);
    void setIsAssociated(bool open);
    void setOCList(const QList<Character>& list);
    void removeOC(int index);
    void setGID(const QString& id, const QString& name);
    // The goods picker's answer "id,title".
    void setGoodsAnswer(const QString& answer);
    void setPubTime(int year, int month, int day, int hour, int minute);
    void cleanTime();

    // ---- vote and raffle (a new post) ----------------------------------------------------
    void setVote(const QList<PollOption>& options, const QString& type, const QString& endTime,
                 const QString& voteTitle);
    void clearVote();
    void setRaffle(const QString& raffle, const QString& brief, const QString& attendType,
                   const QStringList& attendMethods, const QString& winNum, const PickerDateTime& drawTime);
    void clearRaffle();
    QString getRaffleAttendName() const;

    // ---- media ---------------------------------------------------------------------------
    void setIsVideo(int mode);
    QCoro::Task<void> pickMultiImage();
    // Takes the picked files that still have a place; the strip and the picker call it.
    void addImages(const QStringList& files);
    void removeImage(int index);
    bool doChange(int from, int dropPosition);
    // The image editor's result; false while an upload runs (nothing changes then).
    bool setImage(const QList<EditedPicture>& pictures);
    QCoro::Task<void> pickVideo();
    QCoro::Task<void> toEditVideo(QString file);
    void deleteVideo();
    // A clip the voice recorder made (owned) or the user chose.
    void setAudio(const QString& path, bool owned);
    QCoro::Task<void> playPause();
    QString getDuration() const;
    void clearAudio();
    QCoro::Task<void> pickAudio();
    void clearAudioBanner();
    // The file dialog of the voice block: the five extensions of a new post and an entry, the
    // platform's sound types when editing.
    QCoro::Task<void> pickAudioFile();

    // ---- sending -------------------------------------------------------------------------
    // Checks, uploads the media and saves; true once the service took the post (the composer
    // has closed then).
    QCoro::Task<bool> doSaveDynamic();
    // The parameters as they would go now with those stored media paths.
    QVariantMap saveParams(const std::optional<QString>& mediaPath,
                           const std::optional<QString>& coverPath) const;

Q_SIGNALS:
    // A send went through (after the announcement, before the composer closes).
    void sent();

protected:
    // The variant's own parameters, built over the shared ones.
    virtual void addParams(QVariantMap& params, const std::optional<QString>& mediaPath,
                           const std::optional<QString>& coverPath) const = 0;
    // What a send that the service took leaves behind; it runs also when the composer went
    // meanwhile, so it holds nothing of the composer.
    virtual std::function<void()> takenAction() const;
    // The tags a send adds to the post itself.
    virtual QStringList extraTags() const;

    QCoro::Task<void> loadLocalTopics();
    void setMembersList(QList<std::pair<QString, QString>> list);
    // The files this composer downloaded; the folder goes with the composer.
    std::shared_ptr<ComposerScratch> scratch() const { return _scratch; }
    void applyFrameOf(const QByteArray& frame);

private:
    static QCoro::Task<void> pickImages(QPointer<ComposerLogic> self);
    static QCoro::Task<void> pickVideoFile(QPointer<ComposerLogic> self);
    static QCoro::Task<void> trim(QPointer<ComposerLogic> self, QString file);
    static QCoro::Task<void> initAudio(QPointer<ComposerLogic> self, QString path);
    static QCoro::Task<void> togglePlay(QPointer<ComposerLogic> self);
    static QCoro::Task<void> pickCover(QPointer<ComposerLogic> self);
    static QCoro::Task<void> pickSoundFile(QPointer<ComposerLogic> self);
    static QCoro::Task<bool> send(QPointer<ComposerLogic> self);
    static QCoro::Task<bool> saveNow(QPointer<ComposerLogic> self, std::optional<QString> mediaPath,
                                     std::optional<QString> coverPath);
    static QCoro::Task<std::optional<QString>> uploadMedia(QPointer<ComposerLogic> self, QString path,
                                                           QString name, QString kind, QString status);
    // Keeps the finished pictures ahead of those still uploading or failed.
    void keepFinishedFirst();
    AudioPlayer* player();
    void releaseAudio();

    UploadSlots* _images;
    QList<std::pair<QString, QString>> _members;
    std::unique_ptr<AudioPlayer> _player;
    std::shared_ptr<ComposerScratch> _scratch;
    bool _ownsAudio = false;
    bool _sending = false;
    bool _ordering = false;
};

} // namespace kavri
