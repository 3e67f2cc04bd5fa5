/*
 * Holds the picture slots of a form and uploads their files one at a time. Adding, retrying or
 * replacing a picture marks its slot as uploading, pushes a job and calls start(), which launches
 * the coroutine run() unless one is already going. run() drains the queue, has each file prepared
 * in the background worker, sends it and hands the outcome to finish(), which writes it into the
 * slot. Jobs refer to slots by id, because slots can move or vanish while an upload waits, and a
 * slot is looked up again after each wait.
 */
#include "kavri_app/utils/upload/upload_slots.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/image/background_worker.h"

#include <algorithm>

namespace kavri {

namespace {

// Pictures prepared ahead of the one being sent: the worker re-encodes the next while the
// current one's bytes go out, and no more than that is held in memory.
constexpr std::size_t kPreparedAhead = 2;

// Turns an exception from the recipe into a picture with its failure set, so run() handles it like
// an unreadable file and goes on with the queue. The parameters are taken by value because the
// coroutine still needs them after the caller's statement has ended.
QCoro::Task<PreparedPicture> prepareInWorker(std::function<PreparedPicture(const QString&)> prepare,
                                             QString path) {
    PreparedPicture picture;
    try {
        // Made before the wait: g++ 12 destroys temporaries of a co_await expression twice.
        auto work = inWorker([prepare, path] { return prepare(path); });
        picture = co_await work;
    } catch (const std::exception& e) {
        picture = PreparedPicture{};
        picture.failure = QStringLiteral("图片处理失败");
        qWarning().noquote() << QStringLiteral("图片处理失败: ") + QString::fromUtf8(e.what());
    }
    co_return picture;
}

} // namespace

// Made outside the coroutine: g++ 12 destroys members of an aggregate braced there twice.
struct UploadSlots::Prepared {
    Prepared(Job j, QCoro::Task<PreparedPicture> t) : job(std::move(j)), task(std::move(t)) {}
    Job job;
    QCoro::Task<PreparedPicture> task;
};

UploadSlots::UploadSlots(UploadRecipe recipe, QObject* parent)
    : QObject(parent), _recipe(std::move(recipe)) {}

UploadSlots::~UploadSlots() = default;

QList<quint64> UploadSlots::add(const QStringList& paths) {
    QList<quint64> ids;
    // One stamp serves the whole pick and the index tells its files apart: three files picked at
    // 5000 ms get the stems 5000-0, 5000-1 and 5000-2.
    const QString stamp = QString::number(clock().nowMs());
    for (int i = 0; i < paths.size(); ++i) {
        UploadSlot slot;
        slot.id = _nextId++;
        slot.sourcePath = paths.at(i);
        _slots.append(slot);
        _queue.push_back(
            Job{slot.id, paths.at(i), QString(stamp + QLatin1Char('-') + QString::number(i)), {}});
        ids.append(slot.id);
    }
    if (!ids.isEmpty()) {
        Q_EMIT changed();
        start();
    }
    return ids;
}

quint64 UploadSlots::addDone(const UploadedPaths& paths, qint64 size, bool detailReady) {
    UploadSlot slot;
    slot.id = _nextId++;
    slot.state = SlotState::done;
    slot.paths = paths;
    slot.size = size;
    // With false the slot already counts as done and its paths are listed, but detailsReady()
    // stays false until setDetailBytes() has run for this id.
    slot.detailReady = detailReady;
    _slots.append(slot);
    Q_EMIT changed();
    return slot.id;
}

void UploadSlots::setDetailBytes(quint64 id, const QByteArray& bytes) {
    // The bytes arrive later than the slot, which may have been removed by then; an unknown id is
    // ignored.
    UploadSlot* slot = find(id);
    if (!slot)
        return;
    slot->detail.originalDraw = bytes;
    slot->detailReady = true;
    Q_EMIT changed();
}

bool UploadSlots::remove(int index) {
    if (index < 0 || index >= _slots.size())
        return false;
    // A job still queued for this slot is left where it is; run() drops it when its id is no
    // longer found.
    _slots.removeAt(index);
    Q_EMIT changed();
    return true;
}

bool UploadSlots::removeDone(int doneIndex) {
    // The count advances only on done slots. With done, failed, done and doneIndex 1, the first
    // slot raises seen to 1, the failed one is passed over and the slot at index 2 is removed.
    for (int i = 0, seen = 0; i < _slots.size(); ++i)
        if (_slots.at(i).isDone() && seen++ == doneIndex)
            return remove(i);
    return false;
}

bool UploadSlots::move(int from, int dropPosition) {
    if (from < 0 || from >= _slots.size() || !_slots.at(from).isDone())
        return false;
    int to = std::clamp(dropPosition, 0, int(_slots.size()));
    // QList::move() wants the index the slot has afterwards, while a drop position counts the gaps
    // with the slot still in place. Slot 1 dropped at 3 ends at index 2; dropped at 1 or 2 it
    // stays, which is a success without a signal.
    if (from < to)
        --to;
    if (to == from)
        return true;
    _slots.move(from, to);
    Q_EMIT changed();
    return true;
}

bool UploadSlots::retry(int index) {
    if (index < 0 || index >= _slots.size() || _slots.at(index).state != SlotState::failed ||
        _slots.at(index).sourcePath.isEmpty())
        return false;
    UploadSlot& slot = _slots[index];
    slot.state = SlotState::uploading;
    slot.sending = false;
    slot.sent = 0;
    slot.total = 0;
    slot.failure.clear();
    // The job keeps the slot's id, so the result lands in the same tile, but it queues behind the
    // uploads already waiting. It has no fallback: another failure leaves the slot failed.
    _queue.push_back(
        Job{slot.id, slot.sourcePath, QString(QString::number(clock().nowMs()) + QStringLiteral("-0")), {}});
    Q_EMIT changed();
    start();
    return true;
}

bool UploadSlots::replace(int index, const QString& path) {
    if (index < 0 || index >= _slots.size() || !_slots.at(index).isDone() || path.isEmpty())
        return false;
    UploadSlot& slot = _slots[index];
    // The slot is copied into the job before its state changes, so the fallback is the complete
    // done slot. While the new file uploads, the slot is not done and is left out of the path
    // lists.
    Job job{slot.id, path, QString(QString::number(clock().nowMs()) + QStringLiteral("-0")), slot};
    slot.state = SlotState::uploading;
    slot.sending = false;
    slot.sent = 0;
    slot.total = 0;
    _queue.push_back(std::move(job));
    Q_EMIT changed();
    start();
    return true;
}

bool UploadSlots::adoptEdited(const QList<EditedPicture>& pictures) {
    // With nothing uploading, a slot that is not done must be a failed one, so no running job
    // loses its slot here.
    if (isBusy())
        return false;
    int at = -1;
    QList<UploadSlot> kept;
    for (const UploadSlot& slot : std::as_const(_slots)) {
        if (slot.isDone()) {
            // The place is counted among the kept slots only. For failed, done, failed, done it
            // becomes 1, and two edited pictures A and B give failed, A, B, failed.
            if (at < 0)
                at = int(kept.size());
            continue;
        }
        kept.append(slot);
    }
    // Without a done slot the edited pictures go after the failed ones.
    if (at < 0)
        at = int(kept.size());
    QList<UploadSlot> edited;
    for (const EditedPicture& picture : pictures) {
        UploadSlot slot;
        // Edited pictures get fresh ids, so an id remembered from a replaced slot finds nothing.
        slot.id = _nextId++;
        slot.state = SlotState::done;
        slot.paths = picture.paths;
        slot.detail = picture.detail;
        slot.size = picture.size;
        edited.append(slot);
    }
    for (int i = 0; i < edited.size(); ++i)
        kept.insert(at + i, edited.at(i));
    _slots = kept;
    Q_EMIT changed();
    return true;
}

const UploadSlot* UploadSlots::slot(quint64 id) const {
    for (const UploadSlot& s : _slots)
        if (s.id == id)
            return &s;
    return nullptr;
}

// The pointer leads into the list and is good only until slots are added, removed or moved. Look
// it up again after a co_await or a signal instead of keeping it.
UploadSlot* UploadSlots::find(quint64 id) {
    for (UploadSlot& s : _slots)
        if (s.id == id)
            return &s;
    return nullptr;
}

int UploadSlots::indexOf(quint64 id) const {
    for (int i = 0; i < _slots.size(); ++i)
        if (_slots.at(i).id == id)
            return i;
    return -1;
}

int UploadSlots::doneCount() const {
    return int(std::count_if(_slots.cbegin(), _slots.cend(), [](const UploadSlot& s) { return s.isDone(); }));
}

int UploadSlots::doneIndexOf(int index) const {
    if (index < 0 || index >= _slots.size() || !_slots.at(index).isDone())
        return -1;
    // Counts the done slots before this one, which gives the index removeDone() expects: in
    // failed, done, done the slot at 2 answers 1.
    return int(std::count_if(_slots.cbegin(), _slots.cbegin() + index,
                             [](const UploadSlot& s) { return s.isDone(); }));
}

bool UploadSlots::isBusy() const {
    // A slot is uploading from the moment it is queued, so this also covers pictures waiting for
    // their turn or being prepared.
    return std::any_of(_slots.cbegin(), _slots.cend(),
                       [](const UploadSlot& s) { return s.state == SlotState::uploading; });
}

bool UploadSlots::hasFailed() const {
    return std::any_of(_slots.cbegin(), _slots.cend(),
                       [](const UploadSlot& s) { return s.state == SlotState::failed; });
}

bool UploadSlots::detailsReady() const {
    return std::all_of(_slots.cbegin(), _slots.cend(),
                       [](const UploadSlot& s) { return !s.isDone() || s.detailReady; });
}

// The lists below share this filter and order, so entry i of each belongs to the same picture. A
// change to the filter has to be made in all of them.
QStringList UploadSlots::thumbPaths() const {
    QStringList out;
    for (const UploadSlot& s : _slots)
        if (s.isDone())
            out.append(s.paths.thumbPath);
    return out;
}

QStringList UploadSlots::originalPaths() const {
    QStringList out;
    for (const UploadSlot& s : _slots)
        if (s.isDone())
            out.append(s.paths.originalPath);
    return out;
}

QStringList UploadSlots::shownUrls() const {
    QStringList out;
    for (const UploadSlot& s : _slots)
        if (s.isDone())
            out.append(s.paths.shownUrl);
    return out;
}

QList<ImageDetail> UploadSlots::details() const {
    QList<ImageDetail> out;
    for (const UploadSlot& s : _slots)
        if (s.isDone())
            out.append(s.detail.clone());
    return out;
}

QList<qint64> UploadSlots::sizes() const {
    QList<qint64> out;
    for (const UploadSlot& s : _slots)
        if (s.isDone())
            out.append(s.size);
    return out;
}

qint64 UploadSlots::doneSize() const {
    qint64 total = 0;
    for (const UploadSlot& s : _slots)
        if (s.isDone())
            total += s.size;
    return total;
}

void UploadSlots::start() {
    if (_running)
        return;
    // Set before the coroutine starts, so that a start() reached while it runs does not launch a
    // second one and uploads stay one after another.
    _running = true;
    spawn(run(QPointer<UploadSlots>(this)));
}

// Static and given a QPointer because the coroutine can outlive the model: after each wait it must
// test self before touching a member.
QCoro::Task<void> UploadSlots::run(QPointer<UploadSlots> self) {
    std::deque<Prepared> ahead;
    for (;;) {
        // What follows a finished or failed slot (a form's page that closes on the change) may
        // have deleted the model.
        if (!self)
            co_return;
        // Calling prepareInWorker() already starts the work. With A, B and C queued, A and B are
        // prepared at once; A leaves the deque to be sent while B waits, and C starts when A is
        // finished.
        while (ahead.size() < kPreparedAhead && !self->_queue.empty()) {
            Job job = std::move(self->_queue.front());
            self->_queue.pop_front();
            if (!self->find(job.id))
                continue; // removed before its turn
            auto task = prepareInWorker(self->_recipe.prepare, job.path);
            ahead.emplace_back(std::move(job), std::move(task));
        }
        // Empty here means the queue is empty too, since the loop above would have refilled from
        // it.
        if (ahead.empty())
            break;
        Prepared next = std::move(ahead.front());
        ahead.pop_front();
        PreparedPicture picture = co_await std::move(next.task);
        if (!self)
            co_return;
        UploadSlot* slot = self->find(next.job.id);
        if (!slot)
            continue; // removed while it was prepared
        if (!picture.failure.isEmpty()) {
            feedback().toast(picture.failure);
            self->finish(next.job, std::move(picture), std::nullopt);
            continue;
        }
        slot->sending = true;
        slot->size = picture.size;
        slot->thumbnail = picture.thumbnail;
        slot->sent = 0;
        slot->total = picture.upload.size();
        Q_EMIT self->progressed(next.job.id);
        if (!self)
            co_return;
        const quint64 id = next.job.id;
        // Captures the id, not the slot pointer, because the list may change between two reports.
        // Reports for a removed or finished slot are ignored.
        SlotProgress progress = [self, id](qint64 sent, qint64 total) {
            if (!self)
                return;
            UploadSlot* s = self->find(id);
            if (!s || s->state != SlotState::uploading)
                return;
            // The network layer reports every few kilobytes; the tile shows whole percents, so
            // only a change of one is worth a repaint beside what the user is typing.
            const auto percent = [](qint64 done, qint64 of) { return of > 0 ? done * 100 / of : -1; };
            // Taken before the update to compare whole percents: of 200000 bytes, going from 1000
            // to 1999 stays at 0 and emits nothing, 2000 makes it 1. An unknown total counts as
            // -1.
            const qint64 before = percent(s->sent, s->total);
            s->sent = std::max(s->sent, sent);
            s->total = total;
            if (percent(s->sent, s->total) != before)
                Q_EMIT self->progressed(id);
        };
        // A copy in this coroutine's frame keeps the function and its captures alive during the
        // upload, even if the model and its recipe are deleted meanwhile.
        auto send = self->_recipe.send;
        // The picture is copied, not moved, because finish() still needs its picked bytes and
        // thumbnail.
        QCoro::Task<std::optional<UploadedPaths>> sending = send(picture, next.job.stem, std::move(progress));
        std::optional<UploadedPaths> paths = co_await std::move(sending);
        if (!self)
            co_return;
        self->finish(next.job, std::move(picture), std::move(paths));
    }
    // Without this reset no later start() would launch a run. Nothing suspends between finding the
    // queue empty and this line, so no job is left behind.
    self->_running = false;
}

// Paths mean success. Without them, a replacement gets its old slot back, at whatever index it now
// has, and any other slot becomes failed.
void UploadSlots::finish(const Job& job, PreparedPicture picture, std::optional<UploadedPaths> paths) {
    UploadSlot* slot = find(job.id);
    if (!slot)
        return; // the late answer of a slot removed meanwhile
    if (paths) {
        slot->state = SlotState::done;
        slot->sending = false;
        slot->sent = slot->total;
        // After a replacement this is the new file, no longer the one first picked.
        slot->sourcePath = job.path;
        slot->paths = *paths;
        slot->size = picture.size;
        slot->detail = ImageDetail{};
        slot->detail.originalDraw = picture.picked;
        slot->detailReady = true;
        slot->thumbnail = picture.thumbnail;
        slot->failure.clear();
    } else if (job.fallback) {
        // A replacement that failed: the picture it was to replace stays.
        *slot = *job.fallback;
    } else {
        slot->state = SlotState::failed;
        slot->sending = false;
        // A failed preparation brings its own reason; a failed request leaves it empty and gets
        // the general text.
        slot->failure = picture.failure.isEmpty() ? QStringLiteral("上传失败") : picture.failure;
        if (!picture.thumbnail.isNull())
            slot->thumbnail = picture.thumbnail;
    }
    // Emitted last, with the slot complete, since a listener may delete the model.
    Q_EMIT changed();
}

} // namespace kavri
