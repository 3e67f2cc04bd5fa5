/*
 * Runs the state behind the comment input sheet: the mentions, the emoji packs and the preview of
 * a voice clip. Setters change one value and announce it, while the player's signals feed the
 * position, the length and the end of playback into the same state. Setting or clearing a clip
 * first stops the old preview, then resets the playback values together. Text edits go to the
 * shared input buffer, which takeResult reads and empties along with the mentions.
 */
#include "kavri_app/pages/home/comments/emoji/comments_emoji_controller.h"

#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/service/api_service_chat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace kavri {

namespace {

QCoro::Task<bool> microphoneGrantedOnTheDesktop() {
    co_return true;
}

// Only clips the recorder made are deleted: a path handed in from elsewhere stays untouched.
bool isRecordersClip(const QString& path) {
    // Both sides are cleaned before comparing. With a temporary folder /tmp/app,
    // /tmp/app/voice/voice_1 passes, but /tmp/app/voice/old/voice_1 fails because its parent
    // folder differs.
    const QString folder =
        QDir::cleanPath(platformFolders().applicationTemporary() + QStringLiteral("/voice"));
    const QFileInfo file(path);
    return QDir::cleanPath(file.absolutePath()) == folder &&
           file.fileName().startsWith(QLatin1String("voice_"));
}

} // namespace

CommentsEmojiController::CommentsEmojiController(bool audioAllowed, QString replyName)
    : isAudio(audioAllowed), replyMemberName(std::move(replyName)) {}

CommentsEmojiController::~CommentsEmojiController() = default;

std::function<QCoro::Task<bool>()>& CommentsEmojiController::microphoneAccess() {
    // One function for the whole process, returned by reference, so an assignment through it
    // replaces the answer for later callers.
    static std::function<QCoro::Task<bool>()> access = &microphoneGrantedOnTheDesktop;
    return access;
}

void CommentsEmojiController::onInit() {
    _player = audioPlayers().create(this);
    connect(_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 ms) {
        _position = ms;
        update();
    });
    connect(_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 ms) {
        // A length of 0 is ignored, so it cannot wipe out one already known.
        if (ms > 0) {
            _duration = ms;
            update();
        }
    });
    connect(_player.get(), &AudioPlayer::completed, this, [this] {
        // With _playStarted off, getDuration goes back to the clip's length although _position
        // keeps its last value.
        _playStarted = false;
        _isPlaying = false;
        update();
    });
    spawn(loadPacks(this));
}

void CommentsEmojiController::onClose() {
    // A clip still playing stops with the sheet.
    stopPreview();
}

QCoro::Task<void> CommentsEmojiController::loadPacks(QPointer<CommentsEmojiController> self) {
    std::optional<QList<EmojiSettingModel>> packs = co_await chatApi().chatEmojiSetting();
    // The sheet may have closed during the request, so self is checked before the packs are
    // stored.
    if (!self || self->isClosed())
        co_return;
    self->_emojiSettings = std::move(packs);
    self->update();
}

void CommentsEmojiController::setKeyboardType(const QString& type) {
    _keyboardType = type;
    update();
}

void CommentsEmojiController::setEmojiTab(int tab) {
    _emojiTab = tab;
    update();
}

void CommentsEmojiController::setAtOpen(const QString& open) {
    _atOpen = open;
    update();
}

void CommentsEmojiController::setRecord(bool recording) {
    _record = recording;
    update();
}

void CommentsEmojiController::setMembers(const QString& name, const QString& id) {
    _members.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("firstName"), name}});
    update();
}

void CommentsEmojiController::removeMembers(int index) {
    // An index out of range removes nothing.
    if (index >= 0 && index < _members.size())
        _members.removeAt(index);
    update();
}

void CommentsEmojiController::setAudio(const QString& path) {
    // Comes before the resets because stopPreview reads _isPlaying to decide whether the player
    // needs stopping.
    stopPreview();
    _audio = path;
    _playStarted = false;
    _isPlaying = false;
    _duration = 0;
    _position = 0;
    update();
    spawn(loadPreview(this, path));
}

QCoro::Task<void> CommentsEmojiController::loadPreview(QPointer<CommentsEmojiController> self, QString path) {
    if (!self || !self->_player)
        co_return;
    const QUrl clip = QUrl::fromLocalFile(path);
    const std::optional<qint64> length = co_await self->_player->load(clip);
    // Another clip may have been set, or this one cleared, while it loaded; its length must not be
    // shown for the new state.
    if (!self || self->_audio != path)
        co_return;
    if (length && *length > 0) {
        self->_duration = *length;
        self->update();
    }
}

void CommentsEmojiController::clearAudio() {
    stopPreview();
    // Empties _audio before the file goes, so a load still waiting finds a different path and
    // drops its result.
    const std::optional<QString> path = std::exchange(_audio, std::nullopt);
    _isPlaying = false;
    _playStarted = false;
    _duration = 0;
    _position = 0;
    if (path && isRecordersClip(*path))
        QFile::remove(*path); // a file that cannot go stays; nothing depends on it
    update();
}

void CommentsEmojiController::stopPreview() {
    // The player's own state is asked as well, since a paused preview has _isPlaying off but still
    // has to be stopped.
    if (_player &&
        (_isPlaying || _player->state() == AudioState::playing || _player->state() == AudioState::paused))
        spawn(_player->stop());
    _isPlaying = false;
}

QCoro::Task<void> CommentsEmojiController::playPause() {
    const QPointer<CommentsEmojiController> self(this);
    if (!_audio || !_player)
        co_return;
    // From here getDuration counts elapsed time; pausing leaves this on, so the count stays where
    // it stopped.
    _playStarted = true;
    if (_isPlaying) {
        _isPlaying = false;
        update();
        co_await _player->pause();
        co_return;
    }
    // Set before the waits below, so a second tap during them takes the pause branch instead of
    // starting the clip twice.
    _isPlaying = true;
    update();
    const AudioState state = _player->state();
    if (state == AudioState::paused) {
        // A clip paused right at its end would have nothing left to play, so it goes back to 0
        // before resuming.
        if (_duration > 0 && _position >= _duration)
            co_await _player->seek(0);
        // The seek is a wait too, and the controller may be gone after it.
        if (self && self->_player)
            co_await self->_player->resume();
    } else {
        // Never played, or played to its end: from the start.
        _position = 0;
        const QUrl clip = QUrl::fromLocalFile(*_audio);
        co_await _player->play(clip);
    }
}

QString CommentsEmojiController::getDuration() const {
    // Integer division drops the rest: a clip of 5900 ms shows "5", and 2400 ms into playback
    // shows "2".
    return QString::number((_playStarted ? _position : _duration) / 1000);
}

QVariantList CommentsEmojiController::takeResult() {
    CommentInputBuffer& buffer = CommentInputBuffer::instance();
    // Text and members are copied before the clearing below. The list has three entries in any
    // case; without a clip the last is an invalid QVariant, and _audio itself is left set.
    const QString text = buffer.text;
    const QVariantList taken = _members;
    buffer.clear();
    _members = QVariantList();
    update();
    return {text, taken, _audio ? QVariant(*_audio) : QVariant()};
}

CommentsEmojiController::Insertion CommentsEmojiController::insertAt(const QString& text, int base,
                                                                     const QString& code) {
    // For "abcd" with base 2 and code "[x]" the result is "ab[x]cd" with the caret at 5; a base of
    // 9 is cut to 4 and appends.
    const int at = std::clamp(base, 0, int(text.size()));
    return {text.left(at) + code + text.mid(at), at + int(code.size())};
}

void CommentsEmojiController::insertEmoji(const QString& code) {
    CommentInputBuffer& buffer = CommentInputBuffer::instance();
    const Insertion done = insertAt(buffer.text, buffer.anchor, code);
    buffer.text = done.text;
    // Anchor and position are set to the same offset, which collapses a selection while its text
    // stays, and the next emoji lands behind this one.
    buffer.anchor = buffer.position = done.caret;
    update();
}

} // namespace kavri

#include "moc_comments_emoji_controller.cpp"
