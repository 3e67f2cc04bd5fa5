#pragma once
// The logic of one opening of the comment input sheet: which input shows (system keyboard, emoji
// panel, neither while recording), the chosen emoji pack, the mention picker's state, the
// mentioned members, the voice clip with its preview, and the member's emoji packs. The text
// lives in the process-wide CommentInputBuffer, so it outlives every opening; the rest goes
// with the controller when the sheet closes.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/platform/audio_player.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

class CommentsEmojiController final : public Controller {
    Q_OBJECT
public:
    explicit CommentsEmojiController(bool isAudio = true, QString replyMemberName = {});
    ~CommentsEmojiController() override;

    const bool isAudio;
    const QString replyMemberName;

    const QString& keyboardType() const { return _keyboardType; } // "system", "emoji" or "non" (recording)
    int emojiTab() const { return _emojiTab; }
    const QString& atOpen() const { return _atOpen; }              // "1" while the mention picker is open
    bool record() const { return _record; }                        // the voice recorder is open
    const std::optional<QString>& audio() const { return _audio; } // the recorded clip's file
    const QVariantList& members() const { return _members; } // {"id", "firstName"} maps, in the order chosen
    const std::optional<QList<EmojiSettingModel>>& emojiSettings() const { return _emojiSettings; }
    bool isPlaying() const { return _isPlaying; }
    qint64 duration() const { return _duration; } // ms
    qint64 position() const { return _position; } // ms
    bool playStarted() const { return _playStarted; }

    void onInit() override;
    void onClose() override;

    void setKeyboardType(const QString& type);
    void setEmojiTab(int tab);
    void setAtOpen(const QString& open);
    void setRecord(bool recording);
    void setMembers(const QString& name, const QString& id);
    void removeMembers(int index);
    void setAudio(const QString& path);
    // Forgets the clip, stops its preview and deletes its file (when it is one of the recorder's).
    void clearAudio();
    QCoro::Task<void> playPause();
    // Whole seconds: of the elapsed time from the first play until the clip completes, else of
    // its length.
    QString getDuration() const;

    // "发布": the buffer's text and the members as they were, then both are emptied; the values
    // the opener gets (text, mentions, voice path or nothing).
    QVariantList takeResult();

    // Inserts `code` into `text` at the selection's base offset (below 0 counts as 0), replacing
    // nothing; the caret goes just behind the code.
    struct Insertion {
        QString text;
        int caret;
    };
    static Insertion insertAt(const QString& text, int base, const QString& code);
    // The same on the buffer.
    void insertEmoji(const QString& code);

    // Whether the microphone may record; the desktop answers yes (tests answer as they need).
    static std::function<QCoro::Task<bool>()>& microphoneAccess();

private:
    QString _keyboardType = QStringLiteral("system");
    int _emojiTab = 0;
    QString _atOpen = QStringLiteral("0");
    bool _record = false;
    std::optional<QString> _audio;
    QVariantList _members;
    std::optional<QList<EmojiSettingModel>> _emojiSettings;
    bool _isPlaying = false;
    qint64 _duration = 0;
    qint64 _position = 0;
    bool _playStarted = false;

    static QCoro::Task<void> loadPacks(QPointer<CommentsEmojiController> self);
    static QCoro::Task<void> loadPreview(QPointer<CommentsEmojiController> self, QString path);
    void stopPreview();

    std::unique_ptr<AudioPlayer> _player;
};

} // namespace kavri
