/*
 * Holds the state of a post being written and sends it as a text-and-picture, video or voice post.
 * Setters change members and call update(), while the picking methods hand over to coroutines that
 * take the composer as a QPointer and look at it again after waiting. A send checks the current
 * mode, uploads that mode's media, then has saveNow() turn the members into one request map
 * through saveParams() and post it. The mode in _isVideo decides which of the held media, vote and
 * raffle values go out. The paths _outputPath and _audioPath also serve as tokens that tell a late
 * answer about a replaced clip from a current one.
 */
#include "kavri_app/pages/home/publish/composer/composer_logic.h"

#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/pages/home/publish/composer/composer_services.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/media/clip_length.h"
#include "kavri_app/utils/media/media_jobs.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>

namespace kavri {

namespace {

// Wraps the texts in a list of variants, the form in which lists go into the request map; an empty
// list stays an empty list rather than a missing key.
QVariantList composerTextList(const QStringList& texts) {
    QVariantList out;
    out.reserve(texts.size());
    for (const QString& t : texts)
        out.append(t);
    return out;
}

QString composerOcId(const Character& oc) {
    // A character picked from the OC lists carries "id"; one loaded with a post may carry only "OCid".
    if (!ValueUtil::isEmptyString(oc.id))
        return *oc.id;
    return ValueUtil::orEmpty(oc.OCid);
}

// A draw-time part as the raffle's time text writes it; "null" for one not set.
QString composerTimePart(const std::optional<int>& part) {
    return part ? QString::number(*part) : QStringLiteral("null");
}

// Anything that is not a map gives nothing, which lets setVisibilityAnswer() clear a held tier
// when the answer has none. A map without either key still gives a tier, with both fields left as
// they were built.
std::optional<DynamicTipping> composerTierOf(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    DynamicTipping tier;
    if (const QVariant id = map.value(QStringLiteral("TipId")); id.isValid() && !json::isNull(id))
        tier.TipId = id.toString();
    if (const QVariant cate = map.value(QStringLiteral("Cate")); cate.isValid() && !json::isNull(cate))
        tier.Cate = cate.toString();
    return tier;
}

// A free coroutine that takes the list by value: saveNow() starts it without waiting, and it must
// be able to finish after the composer and its members are gone.
QCoro::Task<void> storeComposerHistory(QStringList history) {
    auto pending = ZorvConfig::saveTopicLocalKeywords(std::move(history));
    co_await std::move(pending);
}

// The picture's shape from its header alone: whether it is no taller than wide; nothing when the
// bytes are no picture.
std::optional<bool> composerLandscape(const QByteArray& bytes) {
    // The data is set before the buffer is opened, because QBuffer refuses setData() on an open
    // buffer.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    // A QSize with a width of 0 still counts as valid, so the check above does not catch it and
    // the division below needs this one.
    if (size.width() <= 0)
        return false; // a height over a width of 0 is no number
    // A square counts as landscape: 800 by 800 gives 1.0 and true, 1920 by 1080 gives about 0.56
    // and true, 1080 by 1920 gives about 1.78 and false.
    return double(size.height()) / double(size.width()) <= 1.0;
}

} // namespace

// ---- the scratch folder ----------------------------------------------------------------------

ComposerScratch::ComposerScratch() = default;

// Runs when the last holder lets go. The composer holds one share and a running send() another, so
// closing the composer during an upload does not remove the folder yet.
ComposerScratch::~ComposerScratch() {
    // Only a folder this object made, inside the program's own temporary folder, is removed.
    if (!_dir.isEmpty() && isOwnRealFolder(_dir))
        QDir(_dir).removeRecursively();
}

// The folder is made on the first call and reused afterwards. A failure returns an empty string
// and stores nothing, so a later call tries again under a new name.
QString ComposerScratch::dir() {
    if (!_dir.isEmpty())
        return _dir;
    const QString root = platformFolders().applicationTemporary();
    if (root.isEmpty())
        return {};
    // The time in milliseconds plus a random number below 1000000, for example
    // "composer_1700000000000_4711", keeps two composers started in the same millisecond from
    // normally sharing a folder.
    const QString name = QStringLiteral("composer_%1_%2")
                             .arg(clock().nowMs())
                             .arg(QRandomGenerator::global()->generate() % 1000000u);
    const QString parent = QDir(root).filePath(QStringLiteral("composer"));
    const QString path = QDir(parent).filePath(name);
    // The order runs from the outside in, as each folder lies inside the one before it; the first
    // failure stops the chain.
    if (!ensurePrivateFolder(root) || !ensurePrivateFolder(parent) || !ensurePrivateFolder(path))
        return {};
    // Set only after the three folders are in place, since the destructor takes a non-empty _dir
    // as the sign that there is something to remove.
    _dir = path;
    return _dir;
}

// Finds a free name without creating the file: 5000 with ".mp4" gives "5000.mp4", then "5000
// (1).mp4" once the first exists. The caller has to write the file before asking again with the
// same time, or it gets the same name twice. An empty result means there is no folder.
QString ComposerScratch::fileFor(qint64 ms, const QString& suffix) {
    const QString folder = dir();
    if (folder.isEmpty())
        return {};
    QString path = folder + QLatin1Char('/') + QString::number(ms) + suffix;
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + QString::number(ms) + QStringLiteral(" (%1)").arg(n) + suffix;
    return path;
}

// ---- life ------------------------------------------------------------------------------------

ComposerLogic::ComposerLogic(Variant v, QObject* parent)
    : Controller(parent), variant(v), _images(new UploadSlots(pictureRecipe({.keepOriginal = false}), this)),
      _scratch(std::make_shared<ComposerScratch>()) {
    // The year is taken in the local time zone so that it matches the user's calendar around New
    // Year. It is the starting value for a raffle's draw time, which saveParams() writes for these
    // variants only.
    if (variant != Variant::entry)
        _lotteryYear = clock().now().toTimeZone(QTimeZone::systemTimeZone()).date().year();
    // Each change of the slots, such as an upload that finishes, leads to a new ordering pass.
    connect(_images, &UploadSlots::changed, this, [this] { keepFinishedFirst(); });
}

ComposerLogic::~ComposerLogic() = default;

void ComposerLogic::onInit() {}

void ComposerLogic::onClose() {
    // The player goes with the composer; its own end stops the preview.
    _isPlaying = false;
    _player.reset();
}

// Stops the sound without waiting for the player. Both signs are asked because togglePlay() raises
// _isPlaying before the player has started, so the player's own state can lag behind the flag.
void ComposerLogic::releaseAudio() {
    if (_player && (_isPlaying || _player->state() == AudioState::playing))
        spawn(_player->stop());
    _isPlaying = false;
}

// ---- derived state ---------------------------------------------------------------------------

QStringList ComposerLogic::image() const {
    return _images->thumbPaths();
}

QStringList ComposerLogic::oImage() const {
    return _images->originalPaths();
}

int ComposerLogic::uploadCount() const {
    return _images->doneCount();
}

// Gives one entry per slot, with a placeholder for an unfinished one, so a position in this list
// is also the slot's index for removeImage() and doChange().
QStringList ComposerLogic::dynamicImages() const {
    QStringList out;
    for (const UploadSlot& slot : _images->items())
        out.append(slot.isDone() ? slot.paths.shownUrl : kPlaceholder);
    return out;
}

// Beyond the cover, the clip must still exist on disk. send() relies on a true answer here before
// it dereferences _outputPath and _videoBanner.
bool ComposerLogic::hasVideo() const {
    // The tile shows a video only with its cover; a clip without one is picked again.
    return !ValueUtil::isEmptyString(_outputPath) && QFileInfo::exists(*_outputPath) && _videoBanner &&
           !_videoBanner->isEmpty();
}

void ComposerLogic::keepFinishedFirst() {
    // A finished picture never waits behind one still uploading or failed: the strip shows the
    // stored pictures first and the places still open after them, as the sent lists hold them.
    if (_ordering)
        return;
    // This method listens to the slots' changed signal and moves slots itself; the flag keeps a
    // move that raises the signal from starting a second ordering inside this one.
    _ordering = true;
    // Each pass moves the first finished tile that stands behind an open one to the first open
    // place. With done, open, open, done it finds open = 1 and late = 3, and move(3, 1) gives
    // done, done, open, open; the next pass finds no late tile and ends. Finished tiles keep their
    // order among themselves.
    for (;;) {
        const QList<UploadSlot>& tiles = _images->items();
        int open = -1;
        int late = -1;
        for (int i = 0; i < tiles.size() && late < 0; ++i) {
            if (!tiles.at(i).isDone()) {
                if (open < 0)
                    open = i;
            } else if (open >= 0) {
                late = i;
            }
        }
        // A refused move ends the loop as well; trying it again would find the same two tiles
        // forever.
        if (late < 0 || !_images->move(late, open))
            break;
    }
    _ordering = false;
}

// ---- text ------------------------------------------------------------------------------------

void ComposerLogic::setEmoji(const QString& emoji) {
    // A caret that is not set (negative) puts the emoji at the start, and one beyond the text puts
    // it at the end, as after the text was shortened.
    const int at = std::clamp(_caret < 0 ? 0 : _caret, 0, int(_text.size()));
    _text = _text.left(at) + emoji + _text.mid(at);
    // The caret counts UTF-16 units, as QString does. With "ab", caret 1 and an emoji of two
    // units, the caret moves to 3, just behind the emoji and not into the middle of it.
    _caret = at + int(emoji.size());
    update({kText});
}

void ComposerLogic::setShowEmoji(bool open) {
    _showEmoji = open ? QStringLiteral("1") : QStringLiteral("0");
    update({kEmoji});
}

// ---- tags ------------------------------------------------------------------------------------

QCoro::Task<void> ComposerLogic::suggestionTopics() {
    // The QPointer turns null when the composer is destroyed during the wait. After co_await
    // nothing may be reached through the bare this before that check.
    const QPointer<ComposerLogic> self(this);
    auto pending = topicApi().suggestionTopics();
    const std::optional<QList<RecommendedTag>> answer = co_await std::move(pending);
    // A failed request keeps the suggestions already shown, whereas an answered empty list clears
    // them.
    if (!self || !answer)
        co_return;
    self->_suggestTopics.clear();
    for (const RecommendedTag& tag : *answer)
        self->_suggestTopics.append(ValueUtil::shownText(tag.tName));
    self->update();
}

QCoro::Task<void> ComposerLogic::loadLocalTopics() {
    const QPointer<ComposerLogic> self(this);
    QStringList history = co_await ZorvConfig::getTopicLocalKeywords();
    if (!self)
        co_return;
    // saveNow() merges the post's tags into this list and stores the result, so the stored history
    // carries on from what has been loaded here.
    self->_localTopics = std::move(history);
}

void ComposerLogic::setTopics(const QString& name) {
    // The answer has three cases: no value means the tag was taken, an empty text is a refusal
    // without a message or redraw, and any other text is shown to the user.
    const std::optional<QString> refused = publish_rules::addTag(_talks, name);
    if (refused && refused->isEmpty())
        return;
    if (refused)
        feedback().toast(*refused, ToastKind::Info);
    update();
}

void ComposerLogic::removeTopics(const QString& name) {
    _talks.removeOne(name);
    update();
}

void ComposerLogic::updateTopic(const QStringList& list, bool clearLocal) {
    // Replaces the tags as given, without the rules that setTopics() applies through addTag().
    _talks = list;
    // Clears only the copy in memory. The stored history changes with the next successful send,
    // which merges its tags into this empty list.
    if (clearLocal)
        _localTopics.clear();
    update();
}

QStringList ComposerLogic::extraTags() const {
    // saveNow() puts these into the post's tags just before sending, so a video post carries its
    // tag without the user adding it.
    return _isVideo == videoMode ? QStringList{shortVideoTag} : QStringList();
}

// ---- mentions --------------------------------------------------------------------------------

void ComposerLogic::setMembers(const QString& name, const QString& id) {
    // Names are the key of the list, which is kept as pairs so that mentions stay in the order
    // they were first added.
    for (auto& member : _members)
        if (member.first == name) {
            member.second = id; // one id per name: the later mention wins
            update({kMembers});
            return;
        }
    _members.append({name, id});
    update({kMembers});
}

void ComposerLogic::removeMembers(const QString& name) {
    _members.erase(std::remove_if(_members.begin(), _members.end(),
                                  [&name](const auto& member) { return member.first == name; }),
                   _members.end());
    update({kMembers});
}

void ComposerLogic::setMembersList(QList<std::pair<QString, QString>> list) {
    _members.clear();
    // Going through setMembers() collapses repeated names: ("A", "1") followed by ("A", "2")
    // leaves one entry for A with id "2".
    for (const auto& [name, id] : list)
        setMembers(name, id);
}

// ---- settings --------------------------------------------------------------------------------

void ComposerLogic::setViewType(const QString& type) {
    _viewType = type;
    update({kViewType});
}

void ComposerLogic::setTipping(std::optional<DynamicTipping> tier) {
    _tipping = std::move(tier);
    update({kViewType});
}

void ComposerLogic::setIsTipping(bool on) {
    _isTipping = on;
    update({kViewType});
}

void ComposerLogic::setVisibilityAnswer(const QVariantMap& answer) {
    const QString type = answer.value(QStringLiteral("type")).toString();
    // Other types, or an answer without one, leave the present view type as it is.
    if (type == QLatin1String("1") || type == QLatin1String("5"))
        setViewType(type);
    // A missing "isTipping" reads as false, so an answer without it turns the switch off, and the
    // tier below is replaced or cleared along with it.
    setIsTipping(answer.value(QStringLiteral("isTipping")).toBool());
    setTipping(composerTierOf(answer.value(QStringLiteral("tipping"))));
}

void ComposerLogic::setOpenDown(bool on) {
    _openDown = on ? QStringLiteral("1") : QStringLiteral("0");
    update();
}

void ComposerLogic::setIsAssociated(bool open) {
    _isAssociatedOC = open;
    update();
}

void ComposerLogic::setOCList(const QList<Character>& list) {
    // Keeps the first kMaxOcs characters and drops the rest without a message.
    _ocList = list.mid(0, kMaxOcs);
    update();
}

void ComposerLogic::removeOC(int index) {
    // An index outside the list, for instance from a tile already removed, changes nothing.
    if (index >= 0 && index < _ocList.size())
        _ocList.removeAt(index);
    update();
}

void ComposerLogic::setGID(const QString& id, const QString& name) {
    _gid = id;
    _goodsTitle = name;
    update();
}

void ComposerLogic::setGoodsAnswer(const QString& answer) {
    // "12,Blue mug" gives id "12" and name "Blue mug". value() answers an absent part with an
    // empty string, so an empty answer clears both the id and the title.
    const QStringList parts = answer.split(QLatin1Char(','));
    setGID(parts.value(0), parts.value(1));
}

void ComposerLogic::setPubTime(int year, int month, int day, int hour, int minute) {
    // One call yields both the value that is sent and the label that is shown, so the two describe
    // the same moment; cleanTime() clears them together for the same reason.
    const publish_rules::ReleaseTime at = publish_rules::releaseTime(year, month, day, hour, minute, clock());
    _pubtime = at.seconds;
    _pubTimeTitle = at.label;
    update({kScheduled});
}

void ComposerLogic::cleanTime() {
    _pubtime.clear();
    _pubTimeTitle.clear();
    update({kScheduled});
}

// ---- vote and raffle -------------------------------------------------------------------------

void ComposerLogic::setVote(const QList<PollOption>& options, const QString& type, const QString& endTime,
                            const QString& voteTitle) {
    // The vote stays held when the user switches to video or voice; saveParams() leaves its
    // options and type out of such a post, and they are back on return to text.
    _pollTitles = options;
    _pollType = type;
    _endDayTime = endTime;
    _title = voteTitle;
    update();
}

void ComposerLogic::clearVote() {
    _pollTitles.reset();
    // "0" stands for no vote, the same value saveParams() sends as the poll type outside text
    // mode.
    _pollType = QStringLiteral("0");
    _endDayTime = QStringLiteral("0");
    _title.clear();
    update();
}

void ComposerLogic::setRaffle(const QString& raffle, const QString& brief, const QString& attendType,
                              const QStringList& attendMethods, const QString& winNum,
                              const PickerDateTime& drawTime) {
    _isRaffle = QStringLiteral("1");
    _raffleTitle = raffle;
    _raffleBrief = brief;
    _raffleAttendType = attendType;
    // The comma is the separator that getRaffleAttendName() splits at, so a method name must not
    // contain one.
    _raffleAttendMethod = attendMethods.join(QLatin1Char(','));
    _raffleWinNum = winNum;
    // The raffle page's draw time may lie in the next year (a draw in January picked in December).
    if (drawTime.year)
        _lotteryYear = drawTime.year;
    // A part the picker left unset stays unset here and goes out as "null" in the time text.
    _lotteryMonth = drawTime.month;
    _lotteryDay = drawTime.day;
    _lotteryHour = drawTime.hour;
    _lotteryMinute = drawTime.minute;
    update();
}

void ComposerLogic::clearRaffle() {
    // The year is not among the values reset below: it comes from the constructor, and setRaffle()
    // replaces it only when the new draw time carries one.
    _isRaffle = QStringLiteral("0");
    _raffleId.reset();
    _raffleTitle.reset();
    _raffleBrief.reset();
    _raffleAttendType.reset();
    _raffleAttendMethod.reset();
    _raffleWinNum.reset();
    _lotteryMonth.reset();
    _lotteryDay.reset();
    _lotteryHour.reset();
    _lotteryMinute.reset();
    update();
}

QString ComposerLogic::getRaffleAttendName() const {
    if (ValueUtil::isEmptyString(_raffleAttendMethod))
        return {};
    QStringList names;
    // "doLike,doFav" becomes "点赞+收藏", and with the attend type "fans" it becomes "关注后点赞+收藏". An
    // unknown method is shown under its own name rather than dropped.
    for (const QString& method : _raffleAttendMethod->split(QLatin1Char(','))) {
        if (method == QLatin1String("doLike"))
            names.append(QStringLiteral("点赞"));
        else if (method == QLatin1String("doReview"))
            names.append(QStringLiteral("评论"));
        else if (method == QLatin1String("doFav"))
            names.append(QStringLiteral("收藏"));
        else
            names.append(method);
    }
    const QString joined = names.join(QLatin1Char('+'));
    return _raffleAttendType == QStringLiteral("fans") ? QString(QStringLiteral("关注后") + joined) : joined;
}

// ---- media: mode and pictures ----------------------------------------------------------------

void ComposerLogic::setIsVideo(int mode) {
    // Changing the mode deletes no media: pictures, clip and voice stay held, and the mode decides
    // at sending which of them are used.
    _isVideo = mode;
    update();
    // Entering video mode without a clip opens the picker right away; with one already held, the
    // user keeps it and is not asked.
    if (mode == videoMode && ValueUtil::isEmptyString(_outputPath))
        spawn(pickVideo());
}

QCoro::Task<void> ComposerLogic::pickMultiImage() {
    // The work runs in a function that receives the composer as a QPointer, so nothing in it
    // depends on a bare this outliving the file dialog.
    return pickImages(QPointer<ComposerLogic>(this));
}

QCoro::Task<void> ComposerLogic::pickImages(QPointer<ComposerLogic> self) {
    const std::optional<QStringList> picked = co_await ImageUtil::pickMultiImage();
    if (!self || !picked)
        co_return;
    self->addImages(*picked);
}

void ComposerLogic::addImages(const QStringList& files) {
    // With two places free and five files picked, the first two are added and the other three are
    // dropped.
    const int free = kMaxImages - _images->count();
    if (free <= 0 || files.isEmpty())
        return;
    _images->add(files.mid(0, free));
}

void ComposerLogic::removeImage(int index) {
    _images->remove(index);
}

bool ComposerLogic::doChange(int from, int dropPosition) {
    return _images->move(from, dropPosition);
}

bool ComposerLogic::setImage(const QList<EditedPicture>& pictures) {
    return _images->adoptEdited(pictures);
}

// ---- media: video ----------------------------------------------------------------------------

QCoro::Task<void> ComposerLogic::pickVideo() {
    return pickVideoFile(QPointer<ComposerLogic>(this));
}

QCoro::Task<void> ComposerLogic::pickVideoFile(QPointer<ComposerLogic> self) {
    MediaFileDialog* dialog = mediaFileDialog();
    if (!dialog)
        co_return;
    const QString path = dialog->openVideo();
    // The composer may have gone while the dialog was open, so self is checked after the dialog's
    // answer just as after a co_await.
    if (!self || path.isEmpty())
        co_return;
    // The size limit covers the variants other than edit; an edited post may take a larger clip. A
    // file of exactly the limit passes.
    if (self->variant != Variant::edit && QFileInfo(path).size() > kVideoLimit) {
        feedback().toast(QStringLiteral("视频不能大于10MB"), ToastKind::Info);
        co_return;
    }
    // Set before trimming, so the picked file is remembered even when the trim gives no result,
    // while _outputPath keeps the former clip.
    self->_oldPath = path;
    auto trimming = trim(self, path);
    co_await std::move(trimming);
}

QCoro::Task<void> ComposerLogic::toEditVideo(QString file) {
    return trim(QPointer<ComposerLogic>(this), std::move(file));
}

// The file name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone. Without a result the clip and cover held so far stay untouched.
QCoro::Task<void> ComposerLogic::trim(QPointer<ComposerLogic> self, QString file) {
    if (!self || file.isEmpty())
        co_return;
    auto trimming = videoTrimming().trim(file);
    const std::optional<QVariantMap> result = co_await std::move(trimming);
    if (!self || !result)
        co_return;
    self->setTrimmedVideo(file, result->value(QStringLiteral("outputPath")).toString(),
                          result->value(QStringLiteral("duration")).toString());
    // This copy identifies the clip while its frame is being read. If another clip was set or the
    // video deleted meanwhile, _outputPath differs and the late frame is dropped instead of
    // becoming the wrong clip's cover.
    const QString clip = *self->_outputPath;
    auto framing = videoThumbnail(clip, 0, 0, 15);
    const MediaResult<QByteArray> frame = co_await std::move(framing);
    if (!self || self->_outputPath != clip)
        co_return;
    // Without a frame the clip stays but has no cover, so hasVideo() remains false and send() asks
    // for a video.
    if (frame.value)
        self->applyFrameOf(*frame.value);
    else
        qWarning().noquote() << QStringLiteral("视频封面获取失败: ") + frame.error;
    self->update();
}

void ComposerLogic::setTrimmedVideo(const QString& picked, const QString& clip, const QString& duration) {
    _oldPath = picked;
    _outputPath = clip;
    _duration = duration;
    // The old cover must not be shown or sent with the new clip; hasVideo() is false until the new
    // frame arrives.
    _videoBanner.reset();
    update();
}

void ComposerLogic::applyFrameOf(const QByteArray& frame) {
    _videoBanner = frame;
    // A frame that is no picture keeps the shape the tile had.
    if (const std::optional<bool> landscape = composerLandscape(frame))
        _isWidth = *landscape;
}

void ComposerLogic::deleteVideo() {
    // Forgets the clip without touching files on disk. With _outputPath unset, a later switch to
    // video mode opens the picker again.
    _oldPath.reset();
    _outputPath.reset();
    _videoBanner.reset();
    update();
}

// ---- media: voice ----------------------------------------------------------------------------

AudioPlayer* ComposerLogic::player() {
    // Made with the first clip: opening the composer does not load the sound libraries.
    if (!_player) {
        // The player is reused for later clips, so the signals are connected once, here.
        // Connecting them per clip would run the handlers several times per signal.
        _player = audioPlayers().create(this);
        connect(_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 ms) {
            _audioPositionMs = ms;
            update({kVoice});
        });
        connect(_player.get(), &AudioPlayer::completed, this, [this] {
            // With this flag down, getDuration() goes back from the position to the clip's whole
            // length.
            _isPlayStarted = false;
            _isPlaying = false;
            update({kVoice});
        });
        // The player learns a clip's length after it has opened it, later than load() answers.
        connect(_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 ms) {
            // A report that arrives after clearAudio() would otherwise give a length to a clip
            // that is gone.
            if (ms <= 0 || !_audioPath)
                return;
            _audioDurationMs = ms;
            update({kVoice});
        });
    }
    return _player.get();
}

void ComposerLogic::setAudio(const QString& path, bool owned) {
    // Setting the same path again must not delete the file, since it is loaded again below.
    if (_audioPath && *_audioPath != path && _ownsAudio)
        QFile::remove(*_audioPath); // the replaced clip was ours and nothing names it any more
    releaseAudio();
    _audioPath = path;
    _ownsAudio = owned;
    _isPlayStarted = false;
    // Zero means the length is not known yet; initAudio() and the player's durationChanged signal
    // fill it in.
    _audioDurationMs = 0;
    _audioPositionMs = 0;
    // Loading goes on in the background. The path is handed along so that initAudio() can notice
    // that another clip was set, or this one cleared, while it waited.
    spawn(initAudio(QPointer<ComposerLogic>(this), path));
    update();
}

QCoro::Task<void> ComposerLogic::initAudio(QPointer<ComposerLogic> self, QString path) {
    if (!self)
        co_return;
    AudioPlayer* p = self->player();
    const QUrl clip = QUrl::fromLocalFile(path);
    auto loading = p->load(clip);
    const std::optional<qint64> length = co_await std::move(loading);
    // An unset _audioPath also differs from the path, so this covers a cleared clip as well as a
    // replaced one.
    if (!self || self->_audioPath != path)
        co_return;
    if (length && *length > 0) {
        self->_audioDurationMs = *length;
        self->update({kVoice});
        co_return;
    }
    // A player that has not read the clip yet knows no length: the file itself says it.
    auto reading = clipLengthMs(path);
    const std::optional<qint64> read = co_await std::move(reading);
    if (!self || self->_audioPath != path || !read)
        co_return;
    // The player may have reported its own length while the file was being read; that one is kept,
    // and the file's value only fills a gap.
    if (self->_audioDurationMs <= 0) {
        self->_audioDurationMs = *read;
        self->update({kVoice});
    }
}

QCoro::Task<void> ComposerLogic::playPause() {
    return togglePlay(QPointer<ComposerLogic>(this));
}

QCoro::Task<void> ComposerLogic::togglePlay(QPointer<ComposerLogic> self) {
    if (!self || ValueUtil::isEmptyString(self->_audioPath))
        co_return;
    AudioPlayer* p = self->player();
    // Raised for a pause too, so getDuration() keeps showing the position where the sound stopped.
    self->_isPlayStarted = true;
    if (self->_isPlaying) {
        // The flag changes and is drawn before the wait, so the button answers at once and a
        // second press during the wait sees the new state.
        self->_isPlaying = false;
        self->update({kVoice});
        co_await p->pause();
        co_return;
    }
    self->_isPlaying = true;
    self->update({kVoice});
    if (p->state() == AudioState::paused) {
        // A clip paused at its very end, say at 12000 of 12000 ms, is rewound before it resumes.
        // An unknown length of 0 is left out, because then every position would count as the end.
        if (self->_audioDurationMs > 0 && self->_audioPositionMs >= self->_audioDurationMs)
            co_await p->seek(0);
        // The composer can go during the seek and take the player with it, so the player is
        // fetched again through self instead of using p.
        if (self)
            co_await self->player()->resume();
        co_return;
    }
    // Never played, or played to its end: from the start.
    self->_audioPositionMs = 0;
    const QUrl clip = QUrl::fromLocalFile(*self->_audioPath);
    co_await p->play(clip);
}

QString ComposerLogic::getDuration() const {
    // Shows the running position once playback has started, otherwise the clip's length.
    const qint64 ms = _isPlayStarted ? _audioPositionMs : _audioDurationMs;
    // Whole seconds, rounded down: 12999 ms gives "12", and a length not yet known gives "0".
    return QString::number(ms / 1000);
}

void ComposerLogic::clearAudio() {
    // The sound is told to stop before the path is forgotten and the file removed.
    releaseAudio();
    // Emptying _audioPath first makes late answers from loading or from the player find no clip
    // and leave the fields below at zero.
    const std::optional<QString> path = std::exchange(_audioPath, std::nullopt);
    // Only a file the program made goes; one the user chose stays where it was.
    if (path && _ownsAudio)
        QFile::remove(*path);
    _ownsAudio = false;
    _isPlayStarted = false;
    _audioDurationMs = 0;
    _audioPositionMs = 0;
    update();
}

QCoro::Task<void> ComposerLogic::pickAudio() {
    return pickCover(QPointer<ComposerLogic>(this));
}

// The cover is uploaded as soon as it is picked, so at sending only its stored path is needed. A
// cancelled pick, an unreadable file or a failed upload leaves the former cover in place.
QCoro::Task<void> ComposerLogic::pickCover(QPointer<ComposerLogic> self) {
    const std::optional<QString> picked = co_await ImageUtil::cameraImage();
    if (!self || !picked)
        co_return;
    auto reading = readPickedFile(*picked);
    const QByteArray bytes = co_await std::move(reading);
    if (!self || bytes.isEmpty())
        co_return;
    SinglePictureOptions options;
    // The type is read from the content first, because a file's name can carry the wrong
    // extension; the name's suffix serves only when the content is not recognised.
    options.suffix = image_format::sniffedExtension(bytes);
    if (options.suffix.isEmpty())
        options.suffix = QFileInfo(*picked).suffix();
    options.stemTail = QStringLiteral("-");
    auto uploading = uploadSinglePicture(bytes, std::move(options));
    const SingleUpload sent = co_await std::move(uploading);
    if (!self || sent.stored().isEmpty())
        co_return;
    self->setAudioBanner(sent.stored());
}

void ComposerLogic::setAudioBanner(const QString& stored) {
    // Expects the stored path from the upload, not a local file, since saveParams() sends it as it
    // is.
    _audioBanner = stored;
    update();
}

void ComposerLogic::clearAudioBanner() {
    _audioBanner.reset();
    update();
}

QCoro::Task<void> ComposerLogic::pickAudioFile() {
    return pickSoundFile(QPointer<ComposerLogic>(this));
}

QCoro::Task<void> ComposerLogic::pickSoundFile(QPointer<ComposerLogic> self) {
    MediaFileDialog* dialog = mediaFileDialog();
    if (!dialog || !self)
        co_return;
    // Editing passes no extension list to the dialog, while the other variants offer these five.
    const QStringList extensions =
        self->variant == Variant::edit
            ? QStringList()
            : QStringList{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("m4a"),
                          QStringLiteral("aac"), QStringLiteral("flac")};
    const QString path = dialog->openAudio(extensions);
    // Passed as not owned: the file is the user's, so neither setAudio() nor clearAudio() deletes
    // it later.
    if (self && !path.isEmpty())
        self->setAudio(path, false);
    co_return;
}

// ---- sending ---------------------------------------------------------------------------------

QVariantMap ComposerLogic::saveParams(const std::optional<QString>& mediaPath,
                                      const std::optional<QString>& coverPath) const {
    QVariantMap p;
    p.insert(QStringLiteral("content"), _text);
    // The "image" list holds the cover for a video or voice post and the thumbnails otherwise. A
    // missing cover goes out as one null entry, so the list still has its single place.
    QVariantList shown;
    if (_isVideo == videoMode)
        shown.append(coverPath ? QVariant(*coverPath) : json::null());
    else if (_isVideo == voiceMode)
        shown.append(_audioBanner ? QVariant(*_audioBanner) : json::null());
    else
        shown = composerTextList(image());
    p.insert(QStringLiteral("image"), shown);
    // An uploaded clip takes the place of the original pictures; a text post has no media path and
    // sends the originals.
    p.insert(QStringLiteral("oImage"), mediaPath ? QVariantList{*mediaPath} : composerTextList(oImage()));
    p.insert(QStringLiteral("Edit"), 2);
    QVariantList aites;
    for (const auto& [name, id] : _members)
        aites.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("firstName"), name}});
    p.insert(QStringLiteral("aites"), aites);
    p.insert(QStringLiteral("talks"), composerTextList(_talks));
    p.insert(QStringLiteral("isVideo"), _isVideo);
    // The duration is appended as text, so "07" gives "00:07". Outside video mode the key is still
    // sent, with an empty value.
    p.insert(QStringLiteral("videoDuration"),
             _isVideo == videoMode ? QString(QStringLiteral("00:") + _duration.value_or(QString()))
                                   : QString());
    p.insert(QStringLiteral("videoHV"), _isWidth ? QStringLiteral("H") : QStringLiteral("V"));
    p.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    if (variant != Variant::entry) {
        // The settings of a new or an edited post.
        const bool text = _isVideo == textMode;
        QStringList ocIds;
        for (const Character& oc : _ocList)
            ocIds.append(composerOcId(oc));
        p.insert(QStringLiteral("gid"), _gid);
        p.insert(QStringLiteral("viewType"), _viewType);
        p.insert(QStringLiteral("ocids"), publish_rules::joinedIds(ocIds));
        // The user's choice counts for video posts; other posts send "1" whatever is held.
        p.insert(QStringLiteral("openDown"), _isVideo == videoMode ? _openDown : QStringLiteral("1"));
        p.insert(QStringLiteral("pubtime"), _pubtime);
        // Votes and raffles belong to text posts. In the other modes their type and flag go out as
        // "0", so values still held from text mode do not reach a video or voice post.
        p.insert(QStringLiteral("pollType"), text ? _pollType : QStringLiteral("0"));
        p.insert(QStringLiteral("endDayTime"), _endDayTime);
        p.insert(QStringLiteral("Title"), _title);
        QVariantList options;
        if (text && _pollTitles)
            for (const PollOption& o : *_pollTitles)
                options.append(o.toJson());
        p.insert(QStringLiteral("pollTitles"), options);
        // A tier held while the switch is off is not sent: the post is then for everyone.
        p.insert(QStringLiteral("tippings"),
                 _isTipping ? publish_rules::tippingsValue(_tipping, _viewType) : json::null());
        p.insert(QStringLiteral("isRaffle"), text ? _isRaffle : QStringLiteral("0"));
        const auto raffleText = [text](const std::optional<QString>& v) {
            return text ? v.value_or(QString()) : QString();
        };
        p.insert(QStringLiteral("RaffleTitle"), raffleText(_raffleTitle));
        p.insert(QStringLiteral("RaffleBrief"), raffleText(_raffleBrief));
        p.insert(QStringLiteral("RaffleAttendType"), raffleText(_raffleAttendType));
        p.insert(QStringLiteral("RaffleAttendMethod"), raffleText(_raffleAttendMethod));
        p.insert(QStringLiteral("RaffleWinNum"), raffleText(_raffleWinNum));
        // The parts are written without leading zeros: 2025, 1, 5, 9, 30 and 0 give "2025-1-5
        // 9:30:0". A part not set appears as the word null in its place.
        p.insert(QStringLiteral("RaffleLotteryTime"),
                 text ? QString(composerTimePart(_lotteryYear) + QLatin1Char('-') +
                                composerTimePart(_lotteryMonth) + QLatin1Char('-') +
                                composerTimePart(_lotteryDay) + QLatin1Char(' ') +
                                composerTimePart(_lotteryHour) + QLatin1Char(':') +
                                composerTimePart(_lotteryMinute) + QLatin1Char(':') +
                                composerTimePart(_lotterySecond))
                      : QString());
    }
    // Comes last, so a key inserted again there replaces the value set above, as
    // QVariantMap::insert() overwrites.
    addParams(p, mediaPath, coverPath);
    return p;
}

QCoro::Task<bool> ComposerLogic::doSaveDynamic() {
    return send(QPointer<ComposerLogic>(this));
}

// Gives the stored path, or nothing when the upload failed. An empty status means no progress is
// shown, which is how the voice upload calls it.
QCoro::Task<std::optional<QString>> ComposerLogic::uploadMedia(QPointer<ComposerLogic> self, QString path,
                                                               QString name, QString kind, QString status) {
    if (!self)
        co_return std::nullopt;
    // The progress shows in the overlay only; nothing of the composer is touched from it.
    std::function<void(qint64, qint64)> progress;
    if (!status.isEmpty())
        progress = [status](qint64 sent, qint64 total) {
            // A total not known yet is skipped, which also avoids dividing by zero. 512 of 2048
            // bytes shows as 25%.
            if (total > 0)
                feedback().showLoading(status + QStringLiteral(" %1%").arg(sent * 100 / total));
        };
    auto uploading = homeApi().uploadFile(path, name, kind, std::move(progress));
    const std::optional<UploadImageEntity> answer = co_await std::move(uploading);
    // An answer without a path counts as a failed upload, because there would be nothing to put
    // into the post.
    if (!answer || ValueUtil::isEmptyString(answer->uri))
        co_return std::nullopt;
    co_return *answer->uri;
}

// Runs in three steps: check that the mode has something to send, upload its media, then save. A
// false result means nothing was posted as far as this call knows, and the user's input stays in
// the composer for another try.
QCoro::Task<bool> ComposerLogic::send(QPointer<ComposerLogic> self) {
    if (!self || self->_sending)
        co_return false; // the button is off meanwhile; a second way in changes nothing
    const int mode = self->_isVideo;
    if (mode == textMode) {
        // Only finished pictures could go; the rest would be lost without a word.
        if (self->_images->isBusy()) {
            feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
            co_return false;
        }
        // Text made only of blanks counts as none, but one finished picture is enough without
        // text.
        if (self->_text.trimmed().isEmpty() && self->uploadCount() == 0) {
            feedback().toast(QStringLiteral("文字图片总要一个的~"), ToastKind::Info);
            co_return false;
        }
    } else if (mode == videoMode && !self->hasVideo()) {
        feedback().toast(QStringLiteral("视频模式需要添加视频~"), ToastKind::Info);
        co_return false;
    } else if (mode == voiceMode &&
               (ValueUtil::isEmptyString(self->_audioPath) || !QFileInfo::exists(*self->_audioPath))) {
        feedback().toast(QStringLiteral("请录制音频"), ToastKind::Info);
        co_return false;
    }
    // Raised before the first wait, so another call that arrives during the upload is turned away
    // at the top. The ways out below lower it again while the composer exists.
    self->_sending = true;
    self->update({kSubmit});
    // Downloaded files stay while they stream, even when the composer goes meanwhile.
    const std::shared_ptr<ComposerScratch> keep = self->_scratch;
    // One time stamp names both the clip and its cover, so the two can be matched by name:
    // "1700000000000.mp4" and the same stem for the picture.
    const QString t = QString::number(clock().nowMs());
    std::optional<QString> media;
    std::optional<QString> cover;
    bool uploaded = true;
    if (mode == videoMode) {
        const QString status = QStringLiteral("视频上传...");
        feedback().showLoading(status);
        // Copied before the wait, because the user may delete or replace the video during the
        // upload and reset _videoBanner.
        const QByteArray coverBytes = *self->_videoBanner;
        auto videoUpload = uploadMedia(self, *self->_outputPath, QString(t + QStringLiteral(".mp4")),
                                       QStringLiteral("video"), status);
        media = co_await std::move(videoUpload);
        // The cover is uploaded only after the clip has arrived, so a failed clip leaves no lone
        // cover behind.
        if (media && self) {
            SinglePictureOptions options;
            options.encode = PictureEncode::asPicked;
            options.suffix = QStringLiteral("png");
            options.stem = t;
            auto coverUpload = uploadSinglePicture(coverBytes, std::move(options));
            const SingleUpload sent = co_await std::move(coverUpload);
            if (!sent.stored().isEmpty())
                cover = sent.stored();
        }
        feedback().dismissLoading();
        // Both parts are required; a clip whose cover failed is not posted.
        uploaded = media && cover;
    } else if (mode == voiceMode) {
        feedback().toast(QStringLiteral("音频上传中"), ToastKind::Info);
        auto voiceUpload = uploadMedia(self, *self->_audioPath, QString(t + QStringLiteral(".m4a")),
                                       QStringLiteral("file"), QString());
        media = co_await std::move(voiceUpload);
        uploaded = media.has_value();
    }
    // When the composer went during the upload, the post is not saved, as its text and settings
    // went with it.
    if (!self)
        co_return false;
    if (!uploaded) {
        // The request layer has said why; nothing is saved without the media, and all stays.
        self->_sending = false;
        self->update({kSubmit});
        co_return false;
    }
    // For a text post both paths are empty, and saveParams() falls back to the picture lists.
    auto saving = saveNow(self, media, cover);
    const bool done = co_await std::move(saving);
    if (self) {
        self->_sending = false;
        self->update({kSubmit});
    }
    co_return done;
}

QCoro::Task<bool> ComposerLogic::saveNow(QPointer<ComposerLogic> self, std::optional<QString> mediaPath,
                                         std::optional<QString> coverPath) {
    // self is used here without a check, so the caller must have made sure the composer still
    // exists, as send() does just before.
    self->_submitState = QStringLiteral("W");
    // The tags the send adds stay in the list, so a failed send shows them and the next one
    // does not add them again.
    for (const QString& tag : self->extraTags())
        if (!self->_talks.contains(tag))
            self->_talks.append(tag);
    self->update();
    // The parameters, the history and the follow-up action are gathered before the request, as the
    // composer may no longer exist when the answer comes.
    const QVariantMap params = self->saveParams(mediaPath, coverPath);
    const QStringList history = publish_rules::mergedHistory(self->_localTopics, self->_talks);
    const std::function<void()> taken = self->takenAction();
    feedback().showLoading(QStringLiteral("保存中..."));
    auto saving = dynamicApi().doSaveDynamic(params);
    const std::optional<bool> answer = co_await std::move(saving);
    feedback().dismissLoading();
    // Both a missing answer and an answered false count as a failed save.
    const bool ok = answer && *answer;
    if (ok) {
        // The post is the service's now, also when the composer went meanwhile.
        spawn(storeComposerHistory(history));
        if (taken)
            taken();
        feedback().toast(QStringLiteral("已提交审核发布"), ToastKind::Success);
        // Emitted before the check of self, so listeners hear of the new post even when the
        // composer has gone.
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicPublish, QStringLiteral("1")));
    }
    if (!self)
        co_return ok;
    if (!ok) {
        self->_submitState = QStringLiteral("E");
        self->_submitState = QStringLiteral("N");
        co_return false;
    }
    self->_submitState = QStringLiteral("S");
    Q_EMIT self->sent();
    // A composer closed while its post was on the way has no flow left to close; closing it
    // would take whatever page shows now.
    if (!self->isClosed())
        closePublishFlow();
    co_return true;
}

std::function<void()> ComposerLogic::takenAction() const {
    // An empty function means no follow-up, which saveNow() tests before calling. A function
    // returned here runs after the save and possibly after the composer's end, so it must hold its
    // own copies instead of pointing at the composer.
    return {};
}

} // namespace kavri

#include "moc_composer_logic.cpp"
