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
    const QString& text() const { return _text; } // "content", as typed
    int caret() const { return _caret; } // where the selection began; -1 while the field never had one
    const QStringList& talks() const { return _talks; } // the tags, in the order added
    const QStringList& suggestTopics() const { return _suggestTopics; }
    const QStringList& localTopics() const { return _localTopics; }
    const QString& viewType() const { return _viewType; } // "1" public, "5" only me
    int isVideo() const { return _isVideo; }
    // The video: the trimmed clip, the file as picked, its cover frame (JPEG) and length.
    const std::optional<QString>& outputPath() const { return _outputPath; }
    const std::optional<QString>& oldPath() const { return _oldPath; }
    const std::optional<QByteArray>& videoBanner() const { return _videoBanner; }
    const std::optional<QString>& duration() const { return _duration; }
    bool isWidth() const { return _isWidth; }                     // the cover is landscape or square
    const QString& pubtime() const { return _pubtime; }           // Unix seconds; "" for none
    const QString& pubTimeTitle() const { return _pubTimeTitle; } // "3月5日 09:07"
    const QString& openDown() const { return _openDown; }
    bool isAssociatedOC() const { return _isAssociatedOC; }
    const QList<Character>& ocList() const { return _ocList; }
    const QString& gid() const { return _gid; }
    const QString& goodsTitle() const { return _goodsTitle; }
    const QString& submitState() const { return _submitState; } // N idle, W sending, S sent, E failed
    const QString& showEmoji() const { return _showEmoji; }
    // The voice clip, its cover's stored path and the preview.
    const std::optional<QString>& audioPath() const { return _audioPath; }
    const std::optional<QString>& audioBanner() const { return _audioBanner; }
    bool isPlaying() const { return _isPlaying; }
    bool isPlayStarted() const { return _isPlayStarted; }
    qint64 audioDurationMs() const { return _audioDurationMs; }
    qint64 audioPositionMs() const { return _audioPositionMs; }
    // The vote.
    const QString& pollType() const { return _pollType; }
    const QString& endDayTime() const { return _endDayTime; }
    const QString& title() const { return _title; }
    const std::optional<QList<PollOption>>& pollTitles() const { return _pollTitles; }
    const std::optional<DynamicTipping>& tipping() const { return _tipping; }
    bool isTipping() const { return _isTipping; }
    // The raffle.
    const QString& isRaffle() const { return _isRaffle; }
    const std::optional<QString>& raffleId() const { return _raffleId; }
    const std::optional<QString>& raffleTitle() const { return _raffleTitle; }
    const std::optional<QString>& raffleBrief() const { return _raffleBrief; }
    const std::optional<QString>& raffleAttendType() const { return _raffleAttendType; }
    const std::optional<QString>& raffleAttendMethod() const { return _raffleAttendMethod; }
    const std::optional<QString>& raffleWinNum() const { return _raffleWinNum; }
    const std::optional<int>& lotteryYear() const { return _lotteryYear; }
    const std::optional<int>& lotteryMonth() const { return _lotteryMonth; }
    const std::optional<int>& lotteryDay() const { return _lotteryDay; }
    const std::optional<int>& lotteryHour() const { return _lotteryHour; }
    const std::optional<int>& lotteryMinute() const { return _lotteryMinute; }
    const std::optional<int>& lotterySecond() const { return _lotterySecond; }
    const QString shortVideoTag = QStringLiteral("墨舟短视频");
    const QString crowdTag = QStringLiteral("墨舟众筹");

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
    void setText(const QString& value) {
        _text = value;
        textEdited();
    }
    void setCaret(int base) { _caret = base; }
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
    // The trimmer's answer: the clip as picked, the clip to send and its length in seconds. The
    // cover of an earlier clip goes, it would show the wrong video.
    void setTrimmedVideo(const QString& picked, const QString& clip, const QString& duration);
    // A cover frame of the clip; its shape decides the tile's.
    void applyFrameOf(const QByteArray& frame);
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
    // The voice clip's cover, once stored by the service.
    void setAudioBanner(const QString& stored);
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
    QString _text;
    int _caret = -1;
    QStringList _talks;
    QStringList _suggestTopics;
    QStringList _localTopics;
    QString _viewType = QStringLiteral("1");
    int _isVideo = textMode;
    std::optional<QString> _outputPath;
    std::optional<QString> _oldPath;
    std::optional<QByteArray> _videoBanner;
    std::optional<QString> _duration;
    bool _isWidth = true;
    QString _pubtime;
    QString _pubTimeTitle;
    QString _openDown = QStringLiteral("0");
    bool _isAssociatedOC = false;
    QList<Character> _ocList;
    QString _gid;
    QString _goodsTitle;
    QString _submitState = QStringLiteral("N");
    QString _showEmoji = QStringLiteral("0");
    std::optional<QString> _audioPath;
    std::optional<QString> _audioBanner;
    bool _isPlaying = false;
    bool _isPlayStarted = false;
    qint64 _audioDurationMs = 0;
    qint64 _audioPositionMs = 0;
    QString _pollType = QStringLiteral("0");
    QString _endDayTime = QStringLiteral("0");
    QString _title;
    std::optional<QList<PollOption>> _pollTitles;
    std::optional<DynamicTipping> _tipping;
    bool _isTipping = false;
    QString _isRaffle = QStringLiteral("0");
    std::optional<QString> _raffleId;
    std::optional<QString> _raffleTitle;
    std::optional<QString> _raffleBrief;
    std::optional<QString> _raffleAttendType;
    std::optional<QString> _raffleAttendMethod;
    std::optional<QString> _raffleWinNum;
    std::optional<int> _lotteryYear;
    std::optional<int> _lotteryMonth;
    std::optional<int> _lotteryDay;
    std::optional<int> _lotteryHour;
    std::optional<int> _lotteryMinute;
    std::optional<int> _lotterySecond = 59;

    // The variant's own parameters, built over the shared ones.
    virtual void addParams(QVariantMap& params, const std::optional<QString>& mediaPath,
                           const std::optional<QString>& coverPath) const = 0;
    // What a send that the service took leaves behind; it runs also when the composer went
    // meanwhile, so it holds nothing of the composer.
    virtual std::function<void()> takenAction() const;
    // The tags a send adds to the post itself.
    virtual QStringList extraTags() const;
    // The field reported a new text (it rebuilds nothing).
    virtual void textEdited() {}

    QCoro::Task<void> loadLocalTopics();
    void setMembersList(QList<std::pair<QString, QString>> list);
    // The files this composer downloaded; the folder goes with the composer.
    std::shared_ptr<ComposerScratch> scratch() const { return _scratch; }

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
