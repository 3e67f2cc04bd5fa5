/*
 * Keeps the new post's single local draft: restores it on opening, saves it again while the user
 * works and removes it once it is discarded or posted. Changes reach keepSoon(), which waits for a
 * pause, after which keepNow() either stores the content or clears the slot. Picture files are
 * read and written in a worker, and the composer is held by a QPointer because it may be gone
 * after a co_await. The shared Keeping record can outlive the composer and carries the flag by
 * which a discard or a taken post stops a store under way.
 */
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/draft_media_folder.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>

namespace kavri {

namespace {

// A draft's stored form made in the worker: the pictures are written into their folder there.
struct ComposerDraftWritten {
    std::optional<QVariantMap> stored;
    QString error;
};

// Carries the result out of the worker: a draft that parsed, or no draft and the exception's text.
// restore() branches on the optional, not on the error string.
struct ComposerDraftRead {
    std::optional<LocalDynamicEntity> draft;
    QString error;
};

QCoro::Task<void> forgetComposerDraft() {
    // The slot is emptied before any file is removed; if that fails, the pictures the stored draft
    // still names are left in place.
    auto clearing = ZorvConfig::saveDynamic(std::nullopt);
    const bool cleared = co_await std::move(clearing);
    if (!cleared)
        co_return;
    // Its pictures go with it; a draft stored meanwhile names its own, which stay.
    const std::optional<QVariantMap> now = ZorvConfig::getDynamic();
    const QSet<QString> kept = now ? LocalDynamicEntity::mediaNames(*now) : QSet<QString>();
    auto sweeping = inWorker([kept] {
        DraftMediaFolder::standard().keepOnly(kept);
        return true;
    });
    co_await sweeping;
}

} // namespace

PublishDynamicController::PublishDynamicController(const RouteInfo& route)
    : ComposerLogic(Variant::post), _route(route) {}

void PublishDynamicController::onInit() {
    _tags = routeParameter(_route, QStringLiteral("tags"));
    _crowdId = routeParameter(_route, QStringLiteral("crowdId"));
    _crowdTitle = routeParameter(_route, QStringLiteral("crowdTitle"));
    _crowdUrl = routeParameter(_route, QStringLiteral("crowdUrl"));
    _crowdPrice = routeParameter(_route, QStringLiteral("crowdPrice"));
    _crowdProgress = routeParameter(_route, QStringLiteral("crowdProgress"));
    const bool restoring = routeParameter(_route, QStringLiteral("isNew")) == QLatin1String("1");
    if (!_tags.isEmpty())
        _talks.append(_tags);
    // Set before the signals are connected, so a change announced while the draft is still being
    // read cannot start a keep that replaces it with a half-filled composer.
    _restoring = restoring;
    // Decided once, on opening: a slot that fills or empties later does not change it.
    _keep->owns = restoring || !ZorvConfig::getDynamic();
    connect(images(), &UploadSlots::changed, this, [this] { keepSoon(); });
    connect(this, &Controller::updated, this, [this] { keepSoon(); });
    spawn(start(QPointer<PublishDynamicController>(this), restoring));
}

// A composer that goes without its leave sheet (nothing in it, or the program signing out) keeps
// what a pending pause would have kept.
void PublishDynamicController::onClose() {
    // A pending timer, or a change noted during a running keep, means the latest state is not
    // stored yet; with neither there is nothing to add. While _restoring is set the composer does
    // not show the draft yet, so nothing is written.
    if (_keep->owns && !_keep->ended && !_restoring && (_keep->timer || _keep->again)) {
        scheduler().cancel(_keep->timer);
        _keep->timer = 0;
        // A QCoro task runs at once up to its first suspension, so store() copies the content
        // here, while the composer still exists.
        if (hasContent())
            spawn(store(QPointer<PublishDynamicController>(this)));
        else
            spawn(forgetComposerDraft());
    }
    ComposerLogic::onClose();
}

void PublishDynamicController::textEdited() {
    keepSoon();
}

// Each change restarts the pause: edits at 0 ms and 1000 ms give one keep at 2500 ms, not two.
void PublishDynamicController::keepSoon() {
    if (!_keep->owns || _keep->ended || _restoring)
        return;
    // A change during a running keep starts no second one; keepNow() sees the flag when it
    // finishes and begins a new pause.
    if (_keep->running) {
        _keep->again = true;
        return;
    }
    scheduler().cancel(_keep->timer);
    const QPointer<PublishDynamicController> self(this);
    _keep->timer = scheduler().singleShot(kKeepPauseMs, this, [self] {
        if (self)
            spawn(keepNow(self));
    });
}

QCoro::Task<void> PublishDynamicController::keepNow(QPointer<PublishDynamicController> self) {
    // Held by its own pointer, so the flags can still be written after the composer is gone.
    const std::shared_ptr<Keeping> keep = self->_keep;
    keep->timer = 0;
    if (keep->ended)
        co_return;
    keep->running = true;
    // Cleared before the content is read, so a change arriving during the save sets it anew and is
    // not lost.
    keep->again = false;
    if (self->hasContent()) {
        auto storing = store(self);
        co_await std::move(storing);
    } else {
        // Everything was taken out again: there is nothing to offer later.
        auto forgetting = forgetComposerDraft();
        co_await std::move(forgetting);
    }
    keep->running = false;
    if (self && keep->again)
        self->keepSoon();
}

// Final for this composer: nothing sets ended back to false. A store still writing its pictures
// checks the flag before it touches the preferences.
void PublishDynamicController::endKeeping(const std::shared_ptr<Keeping>& keep) {
    keep->ended = true;
    keep->again = false;
    scheduler().cancel(keep->timer);
    keep->timer = 0;
}

QCoro::Task<void> PublishDynamicController::start(QPointer<PublishDynamicController> self, bool restoring) {
    if (restoring) {
        auto restoringDraft = restore(self);
        co_await std::move(restoringDraft);
        if (!self)
            co_return;
    }
    auto history = self->loadLocalTopics();
    co_await std::move(history);
    if (!self)
        co_return;
    spawn(self->suggestionTopics());
}

// Also picks between storing and clearing in keepNow() and onClose(), so a composer emptied by
// hand removes its draft.
bool PublishDynamicController::hasContent() const {
    return !_text.isEmpty() || _videoBanner.has_value() || images()->count() > 0;
}

LocalDynamicEntity PublishDynamicController::draft() const {
    LocalDynamicEntity d;
    d.dynamicIssueImagesUri = image();
    d.dynamicOriginalUri = oImage();
    d.dynamicImages = dynamicImages();
    d.viewType = _viewType;
    d.isVideo = _isVideo;
    d.content = _text;
    d.video = _outputPath;
    d.oldPath = _oldPath;
    d.duration = _duration;
    d.isWidth = _isWidth;
    d.pubTime = _pubtime;
    d.videoBanner = _videoBanner;
    d.pubTimeTitle = _pubTimeTitle;
    d.openDown = _openDown;
    d.isAssociatedOC = _isAssociatedOC;
    d.ocList = _ocList;
    QList<ImageDetail> details;
    QStringList pending;
    // Splits the pictures by upload state: with two uploaded and one on its way, imageDetails gets
    // two entries and pendingImages one source path. An unfinished slot without a source path has
    // nothing to start again from and is left out.
    for (const UploadSlot& slot : images()->items()) {
        if (slot.isDone()) {
            ImageDetail detail;
            detail.originalDraw = slot.detail.originalDraw;
            detail.showDraw = slot.detail.showDraw;
            detail.cropDraw = slot.detail.cropDraw;
            details.append(detail);
        } else if (!slot.sourcePath.isEmpty()) {
            pending.append(slot.sourcePath);
        }
    }
    d.imageDetails = details;
    if (!pending.isEmpty())
        d.pendingImages = pending;
    return d;
}

// Passes a QPointer to the static coroutine, whose frame then does not depend on this. The owns
// flag is not consulted here, so an explicit save also replaces a draft that typing would leave
// alone.
QCoro::Task<bool> PublishDynamicController::storeDraft() {
    return store(QPointer<PublishDynamicController>(this));
}

QCoro::Task<bool> PublishDynamicController::store(QPointer<PublishDynamicController> self) {
    const std::shared_ptr<Keeping> keep = self->_keep;
    // Copied before the first co_await; self is not read after this, so the store can finish
    // without the composer.
    const LocalDynamicEntity entity = self->draft();
    // The pictures are written as files in the worker; the preferences hold their names.
    auto writing = inWorker([entity] {
        ComposerDraftWritten out;
        // A throw from toJson() becomes text here, and store() then answers false with the slot
        // still holding what it held before.
        try {
            out.stored = entity.toJson(DraftMediaFolder::standard());
        } catch (const std::exception& e) {
            out.error = QString::fromUtf8(e.what());
        }
        return out;
    });
    const ComposerDraftWritten written = co_await writing;
    if (!written.stored) {
        qWarning().noquote() << QStringLiteral("保存动态草稿失败: ") + written.error;
        co_return false;
    }
    // A draft discarded or posted while its pictures were written is not brought back.
    if (keep->ended)
        co_return false;
    auto saving = ZorvConfig::saveDynamic(*written.stored);
    const bool saved = co_await std::move(saving);
    if (!saved)
        co_return false;
    // The files of what the slot holds now stay (a later keep may have replaced this one).
    const std::optional<QVariantMap> now = ZorvConfig::getDynamic();
    const QSet<QString> names = now ? LocalDynamicEntity::mediaNames(*now) : QSet<QString>();
    auto sweeping = inWorker([names] {
        DraftMediaFolder::standard().keepOnly(names);
        return true;
    });
    co_await sweeping;
    co_return true;
}

void PublishDynamicController::discardDraft() {
    // Ended first, so a keep whose pictures are still being written stops before saving into the
    // slot that is being cleared.
    endKeeping(_keep);
    spawn(forgetComposerDraft());
}

QCoro::Task<void> PublishDynamicController::restoreDraft() {
    return restore(QPointer<PublishDynamicController>(this));
}

QCoro::Task<void> PublishDynamicController::restore(QPointer<PublishDynamicController> self) {
    const std::optional<QVariantMap> stored = ZorvConfig::getDynamic();
    if (!stored) {
        self->_restoring = false;
        co_return;
    }
    const QVariantMap form = *stored;
    auto reading = inWorker([form] {
        ComposerDraftRead out;
        try {
            out.draft = LocalDynamicEntity::fromJson(form, DraftMediaFolder::standard());
        } catch (const std::exception& e) {
            out.error = QString::fromUtf8(e.what());
        }
        return out;
    });
    const ComposerDraftRead read = co_await reading;
    if (!self)
        co_return;
    // Released before apply(), so the changes it announces can schedule a keep, and also when
    // reading failed, since otherwise nothing typed afterwards would be kept.
    self->_restoring = false;
    if (!read.draft) {
        qWarning().noquote() << QStringLiteral("读取动态缓存失败，清除损坏数据: ") + read.error;
        // A form that cannot be read would fail again at the next opening, so it is cleared and
        // the composer starts empty.
        spawn(forgetComposerDraft());
        self->update();
        co_return;
    }
    self->apply(*read.draft);
}

void PublishDynamicController::apply(const LocalDynamicEntity& d) {
    const QStringList stored = d.dynamicIssueImagesUri.value_or(QStringList());
    const QStringList originals = d.dynamicOriginalUri.value_or(QStringList());
    const QStringList shown = d.dynamicImages.value_or(QStringList());
    const QList<ImageDetail> details = d.imageDetails.value_or(QList<ImageDetail>());
    // The lists are matched by index and may be shorter than the stored paths: with three stored
    // paths and two originals, the third picture uses its stored path as its original too. Stored
    // pictures beyond kMaxImages are not added.
    for (int i = 0; i < stored.size() && images()->count() < kMaxImages; ++i) {
        UploadedPaths paths;
        const QString address = shown.value(i);
        paths.shownUrl = address.isEmpty() || address == kPlaceholder ? imageUrl(stored.at(i)) : address;
        paths.thumbPath = stored.at(i);
        paths.originalPath = originals.value(i, stored.at(i));
        const bool hasBytes = i < details.size();
        const quint64 id = images()->addDone(paths, hasBytes ? details.at(i).originalDraw.size() : 0, true);
        if (hasBytes)
            images()->setDetailBytes(id, details.at(i).originalDraw);
    }
    // The pictures that were still on their way go up again, behind the stored ones.
    if (d.pendingImages)
        addImages(*d.pendingImages);
    if (d.viewType)
        _viewType = *d.viewType;
    if (d.isVideo)
        _isVideo = int(*d.isVideo);
    if (d.video)
        _outputPath = d.video;
    if (d.oldPath)
        _oldPath = d.oldPath;
    // Assigned without a check, unlike its neighbours: a draft without a duration also clears the
    // one held here.
    _duration = d.duration;
    if (d.isWidth)
        _isWidth = *d.isWidth;
    if (d.pubTime)
        _pubtime = *d.pubTime;
    if (d.videoBanner)
        _videoBanner = d.videoBanner;
    if (d.pubTimeTitle)
        _pubTimeTitle = *d.pubTimeTitle;
    if (d.openDown)
        _openDown = *d.openDown;
    if (d.content) {
        _text = *d.content;
        // Puts the caret behind the last character, so "abc" gives 3 and typing goes on at the
        // end.
        _caret = int(_text.size());
        update({kText});
    }
    if (d.isAssociatedOC)
        _isAssociatedOC = *d.isAssociatedOC;
    if (d.ocList)
        _ocList = *d.ocList;
    update();
}

void PublishDynamicController::addParams(QVariantMap& params, const std::optional<QString>&,
                                         const std::optional<QString>&) const {
    // Inserted for every post, with or without a campaign; only the tag in extraTags() depends on
    // the id being filled.
    params.insert(QStringLiteral("cid"), _crowdId);
}

QStringList PublishDynamicController::extraTags() const {
    QStringList extra = ComposerLogic::extraTags();
    if (!ValueUtil::isEmptyString(_crowdId))
        extra.append(crowdTag);
    return extra;
}

// The returned action captures the shared record instead of this, so it still works after the
// composer has closed.
std::function<void()> PublishDynamicController::takenAction() const {
    // The draft goes only once the service has the post: a refused send keeps it.
    return [keep = _keep] {
        endKeeping(keep);
        spawn(forgetComposerDraft());
    };
}

} // namespace kavri

#include "moc_publish_dynamic_controller.cpp"
