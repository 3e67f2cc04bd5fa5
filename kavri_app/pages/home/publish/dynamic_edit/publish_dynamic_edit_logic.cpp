/*
 * Loads an existing post into the composer so that it can be changed and sent again under its own
 * id. The detail request comes first, then take() copies the post's fields into the composer's
 * state, loaded() is emitted, and fetchMedia() downloads the pictures, sound or clip behind them.
 * Topic history and suggestions follow once that chain has ended. Text typed before the post
 * arrives wins over the post's own, which _loaded and _typedBeforeLoad track between textEdited()
 * and take(). The coroutines hold the composer by a QPointer and check it after a co_await before
 * using it again.
 */
#include "kavri_app/pages/home/publish/dynamic_edit/publish_dynamic_edit_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/media/media_jobs.h"
#include "kavri_app/utils/value_util.h"

#include <QDateTime>
#include <QDebug>
#include <QSaveFile>
#include <QTimeZone>

namespace kavri {

namespace {

// Writes the downloaded bytes to a new file; false (and no file) when there were none or the
// write failed, so a failed download never stands in for the post's media.
QCoro::Task<bool> writeComposerDownload(QString path, QByteArray bytes) {
    if (path.isEmpty() || bytes.isEmpty())
        co_return false;
    // QSaveFile puts the data at the path only on commit(), so a failed open or a short write
    // leaves no partial file there. The path and bytes are captured by value because the work runs
    // on another thread.
    auto writing = inWorker([path, bytes] {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    });
    const bool written = co_await writing;
    co_return written;
}

} // namespace

PublishDynamicEditController::PublishDynamicEditController(const RouteInfo& route)
    : ComposerLogic(Variant::edit), _route(route) {}

void PublishDynamicEditController::onInit() {
    _proId = routeParameter(_route, QStringLiteral("proId"));
    spawn(start(QPointer<PublishDynamicEditController>(this)));
}

// The topic steps also run when the post could not be loaded, because pullInfoData() reports
// failure through the composer's state and not through a result.
QCoro::Task<void> PublishDynamicEditController::start(QPointer<PublishDynamicEditController> self) {
    auto loading = self->pullInfoData();
    co_await std::move(loading);
    if (!self)
        co_return;
    auto history = self->loadLocalTopics();
    co_await std::move(history);
    if (!self)
        co_return;
    spawn(self->suggestionTopics());
}

QCoro::Task<void> PublishDynamicEditController::pullInfoData() {
    return pull(QPointer<PublishDynamicEditController>(this));
}

QCoro::Task<void> PublishDynamicEditController::pull(QPointer<PublishDynamicEditController> self) {
    auto asking = dynamicApi().getDynamicDetail(self->_proId);
    const std::optional<DynamicListModel> post = co_await std::move(asking);
    if (!self)
        co_return;
    // Marked as finished although nothing came, so whatever waits for the media does not wait for
    // good. _loaded stays false.
    if (!post) {
        // The request layer has said why; the composer stays empty.
        self->_mediaLoaded = true;
        self->update();
        co_return;
    }
    // take() reads _typedBeforeLoad, so _loaded is set only after it; from then on typing is an
    // ordinary edit and no longer sets that flag.
    self->take(*post);
    self->_loaded = true;
    self->update({kText});
    self->update();
    // Emitted before the media is fetched, so the text and settings can be shown while slow
    // downloads are still running.
    Q_EMIT self->loaded();
    auto fetching = fetchMedia(self, *post);
    co_await std::move(fetching);
}

void PublishDynamicEditController::textEdited() {
    if (!_loaded)
        _typedBeforeLoad = true;
}

// Splits epoch seconds into the lottery's date and time fields in the system's time zone:
// "1741305600" at UTC+8 gives 2025, 3, 7, 8 and 0. Seconds within the minute are dropped, and
// empty or non-numeric input leaves the fields as they were.
void PublishDynamicEditController::formatTimestamp(const QString& seconds) {
    if (seconds.isEmpty())
        return;
    bool ok = false;
    const qint64 value = seconds.toLongLong(&ok);
    if (!ok)
        return;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(value, QTimeZone::systemTimeZone());
    _lotteryYear = at.date().year();
    _lotteryMonth = at.date().month();
    _lotteryDay = at.date().day();
    _lotteryHour = at.time().hour();
    _lotteryMinute = at.time().minute();
}

void PublishDynamicEditController::take(const DynamicListModel& post) {
    // A missing mode counts as "0", while one that is not a number falls back to textMode, so the
    // branches on _isVideo get a usable value either way.
    bool numeric = false;
    const int mode = post.isVideo.value_or(QStringLiteral("0")).toInt(&numeric);
    _isVideo = numeric ? mode : textMode;
    if (post.DynamicOCs) {
        _ocList = *post.DynamicOCs;
        _isAssociatedOC = true;
    }
    if (!ValueUtil::isEmptyString(post.PubTimeTitle)) {
        // A schedule whose time cannot be read is left out; the rest of the post loads.
        if (const std::optional<QString> label = publish_rules::releaseLabel(*post.PubTimeTitle)) {
            // The time and its label are set together or not at all, so the composer never takes
            // over a schedule with only one of them.
            _pubtime = ValueUtil::orEmpty(post.PubTime);
            _pubTimeTitle = *label;
        } else {
            qWarning().noquote() << QStringLiteral("定时发布时间无法读取: ") + *post.PubTimeTitle;
        }
    }
    // Only the first entry is taken, and it counts as a tipping only when it has a TipId.
    if (post.Tippings && !post.Tippings->isEmpty()) {
        _tipping = post.Tippings->first();
        _isTipping = !ValueUtil::isEmptyString(_tipping->TipId);
    }
    _openDown = post.openDown.value_or(QStringLiteral("0"));
    _pollType = post.PollType.value_or(QStringLiteral("0"));
    _endDayTime = post.EndDayTime.value_or(QStringLiteral("0"));
    _pollTitles = post.PollOptions;
    _title = ValueUtil::orEmpty(post.Name_cn);
    _isWidth = post.videoHV == QStringLiteral("H");
    if (post.videoDuration)
        _duration = post.videoDuration->section(QLatin1Char(':'), -1);
    // Fills the raffle fields as one group; a post without a raffle leaves them all untouched. The
    // id kept here goes out again in addParams().
    if (const std::optional<DynamicRaffle> raffle = post.raffle()) {
        _raffleId = raffle->id;
        _isRaffle = QStringLiteral("1");
        _raffleTitle = raffle->RaffleTitle;
        _raffleBrief = raffle->RaffleBrief;
        _raffleAttendType = raffle->AttendType;
        _raffleAttendMethod = raffle->AttendMethod;
        formatTimestamp(ValueUtil::orEmpty(raffle->LotteryTime));
        _raffleWinNum = raffle->WinNum;
    }
    // An AttrId of "0" leaves _gid as it was.
    if (const QString attr = ValueUtil::orEmpty(post.AttrId); attr != QLatin1String("0"))
        _gid = attr;
    if (post.aites && !post.aites->isEmpty()) {
        QList<std::pair<QString, QString>> mentioned;
        for (const AitesNameEntity& a : *post.aites)
            mentioned.append({ValueUtil::orEmpty(a.firstName), ValueUtil::orEmpty(a.id)});
        setMembersList(mentioned);
    }
    _goodsTitle = ValueUtil::orEmpty(post.GoodsTitle);
    // What the member typed while the post was on its way is newer than the post's own text.
    if (!_typedBeforeLoad) {
        _text = ValueUtil::orEmpty(post.BriefDescription_cn);
        _caret = int(_text.size());
    }
    _viewType = post.ViewType.value_or(QStringLiteral("1"));
    if (post.talks)
        for (const TopicNameEntity& t : *post.talks) {
            const QString name = ValueUtil::orEmpty(t.talkName);
            // The short-video tag is the send's own; it goes again with a video.
            if (name != shortVideoTag && !name.isEmpty())
                _talks.append(name);
        }
    // Pictures become finished slots at once from their addresses alone, so they can be shown and
    // sent before a byte is downloaded. Entries without a shown address are skipped. Voice and
    // video posts use the same list for their cover and media, which fetchMedia() handles.
    if (_isVideo == textMode && post.vpic) {
        for (const VpicEntity& v : *post.vpic) {
            const QString shown = ValueUtil::shownText(v.vpic);
            if (shown.isEmpty())
                continue;
            UploadedPaths paths;
            paths.shownUrl = imageUrl(shown);
            paths.thumbPath = storedImagePath(shown);
            // A picture stored in one copy has no address of its own for the original.
            const QString original = ValueUtil::shownText(v.uri);
            paths.originalPath = storedImagePath(original.isEmpty() ? shown : original);
            // The size is 0 because nothing has been downloaded yet; fetchMedia() hands the bytes
            // in later by slot id.
            images()->addDone(paths, 0, false);
        }
    }
}

// Takes the post by value, so the coroutine's frame owns the data it reads between downloads. The
// mode decides the path: pictures one by one, a sound with an optional cover, or a clip with its
// cover.
QCoro::Task<void> PublishDynamicEditController::fetchMedia(QPointer<PublishDynamicEditController> self,
                                                           DynamicListModel post) {
    const QList<VpicEntity> media = post.vpic.value_or(QList<VpicEntity>());
    const int mode = self->_isVideo;
    if (mode == textMode) {
        // One after the other; a picture that cannot be fetched is still shown and sent by its
        // paths, and the editor gets no bytes for it.
        QList<std::pair<quint64, QString>> pending;
        // Ids and addresses are copied out first, because the user may add or remove pictures
        // while a download is suspended, and walking the live list across a co_await could then go
        // wrong. An id still names the same picture after such a change, where an index might not.
        for (const UploadSlot& slot : self->images()->items())
            if (!slot.detailReady)
                pending.append({slot.id, slot.paths.shownUrl});
        for (const auto& [id, url] : pending) {
            auto fetching = ImageUtil::convertNetworkImageToUint8List(url);
            const QByteArray bytes = co_await std::move(fetching);
            if (!self)
                co_return;
            self->images()->setDetailBytes(id, bytes);
        }
    } else if (!media.isEmpty()) {
        const QString shown = ValueUtil::shownText(media.first().vpic);
        const QString uri = ValueUtil::shownText(media.first().uri);
        // Held by its own shared pointer, so the scratch object stays alive while a file is being
        // written even if the composer closes meanwhile.
        const std::shared_ptr<ComposerScratch> scratch = self->scratch();
        if (mode == voiceMode) {
            // The shown picture counts as a cover only when it differs from the sound itself: if
            // vpic and uri both lead to the same stored path, there is no cover and _audioBanner
            // is left alone.
            if (!shown.isEmpty() && storedImagePath(shown) != storedImagePath(uri) &&
                !storedImagePath(shown).isEmpty())
                self->_audioBanner = storedImagePath(shown);
            auto fetching = ImageUtil::convertNetworkImageToUint8List(imageUrl(uri));
            const QByteArray bytes = co_await std::move(fetching);
            if (!self)
                co_return;
            const QString path = scratch->fileFor(clock().nowMs(), QStringLiteral(".m4a"));
            auto writing = writeComposerDownload(path, bytes);
            const bool written = co_await std::move(writing);
            if (!self)
                co_return;
            // setAudio() runs only for a file that was completely written; otherwise the composer
            // gets no sound and the address is logged.
            if (written)
                self->setAudio(path, true);
            else
                qWarning().noquote() << QStringLiteral("音频下载失败: ") + uri;
            self->update();
        } else {
            auto coverFetch = ImageUtil::convertNetworkImageToUint8List(imageUrl(shown));
            const QByteArray cover = co_await std::move(coverFetch);
            if (!self)
                co_return;
            // The clip is fetched after the cover, and neither is applied until the clip is on
            // disk. If the clip fails, a cover that did arrive is dropped with it, so no banner
            // appears without its video.
            auto clipFetch = ImageUtil::convertNetworkImageToUint8List(imageUrl(uri));
            const QByteArray clip = co_await std::move(clipFetch);
            if (!self)
                co_return;
            const QString path = scratch->fileFor(clock().nowMs(), QStringLiteral(".mp4"));
            auto writing = writeComposerDownload(path, clip);
            const bool written = co_await std::move(writing);
            if (!self)
                co_return;
            if (!written) {
                qWarning().noquote() << QStringLiteral("视频下载失败: ") + uri;
            } else {
                // Both paths start at the same downloaded file.
                self->_outputPath = path;
                self->_oldPath = path;
                if (!cover.isEmpty()) {
                    self->_videoBanner = cover;
                } else {
                    // A cover that did not come is taken from the clip itself.
                    auto framing = videoThumbnail(path, 0, 0, 15);
                    const MediaResult<QByteArray> frame = co_await std::move(framing);
                    if (!self)
                        co_return;
                    // When no frame can be read either, the banner stays unset and the clip is
                    // still kept.
                    if (frame.value)
                        self->_videoBanner = *frame.value;
                }
            }
            self->update();
        }
    }
    // Means that fetching has ended, not that it succeeded: it is also set after a failed download
    // and for a post without media.
    self->_mediaLoaded = true;
    self->update();
}

void PublishDynamicEditController::addParams(QVariantMap& p, const std::optional<QString>&,
                                             const std::optional<QString>&) const {
    // ProId ties the send to the post being edited. RaffleId is inserted in every mode, but is an
    // empty string for voice and video posts even when the loaded post had a raffle, and for text
    // posts without one.
    p.insert(QStringLiteral("ProId"), _proId);
    p.insert(QStringLiteral("RaffleId"), _isVideo == textMode ? _raffleId.value_or(QString()) : QString());
}

} // namespace kavri

#include "moc_publish_dynamic_edit_logic.cpp"
