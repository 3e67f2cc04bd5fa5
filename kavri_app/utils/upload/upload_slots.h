#pragma once
// The pictures a form is about to send, one slot per picked file: uploading (preparing in a
// worker, then sending, with the bytes sent so far), done (its stored paths, shown address and
// the picked bytes the image editor works on) or failed (with the reason; retried or removed).
//
// Slots keep the order they were picked in and the user's own order after that: a finished
// upload fills its own slot, never another's. What a save sends is read from the done slots in
// that order (thumbPaths(), originalPaths(), details()), so the lists sent can never go out of
// step with the tiles shown. A slot removed while its upload runs is forgotten at once; the
// upload's late answer finds no slot and is dropped.
//
// Uploads run one after another in the order the slots were added (a second pick queues behind
// the first), while the next pictures are already prepared in the background worker, so the
// UI thread only starts requests and records answers.
#include "kavri_app/models/local_dynamic_entity.h"
#include "kavri_app/utils/upload/upload_recipe.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <optional>

namespace kavri {

enum class SlotState { uploading, done, failed };

struct UploadSlot {
    quint64 id = 0; // stays with the slot while it moves
    SlotState state = SlotState::uploading;
    bool sending = false;    // uploading: prepared, bytes on their way (false while preparing)
    QString sourcePath;      // the picked file; empty for a picture loaded from the service
    qint64 size = 0;         // the picked file's bytes
    qint64 sent = 0;         // uploading: bytes of this picture's requests sent so far
    qint64 total = 0;        // and their size
    UploadedPaths paths;     // done
    ImageDetail detail;      // done: the picked bytes and the editor's layers
    bool detailReady = true; // false while a loaded picture's bytes are still being fetched
    QImage thumbnail;        // small upright copy for the tile, when one was made
    QString failure;         // failed: what to tell the user

    bool isDone() const { return state == SlotState::done; }
    // 0..1 of the bytes sent; 0 while preparing.
    double progress() const { return total > 0 ? double(sent) / double(total) : 0.0; }
};

// One picture of the image editor's result.
struct EditedPicture {
    ImageDetail detail;
    UploadedPaths paths;
    qint64 size = 0;
};

class UploadSlots final : public QObject {
    Q_OBJECT
public:
    explicit UploadSlots(UploadRecipe recipe, QObject* parent = nullptr);
    ~UploadSlots() override;

    // Appends one uploading slot per file, at once, and queues their uploads. The stem of each
    // upload's file name is the time of the pick in milliseconds, "-" and the file's place in
    // this pick. Answers the new slots' ids.
    QList<quint64> add(const QStringList& paths);
    // A picture that is already stored (a work being edited). `detailReady` false: its bytes
    // come later through setDetailBytes.
    quint64 addDone(const UploadedPaths& paths, qint64 size = 0, bool detailReady = true);
    void setDetailBytes(quint64 id, const QByteArray& bytes);

    // Any slot, also one uploading (its upload's answer is then dropped).
    bool remove(int index);
    // The index-th done slot (the image editor counts only those).
    bool removeDone(int doneIndex);
    // Moves a done slot to a drop position 0..count() (count(): after the last tile); a
    // position after the slot's own counts as the place before it, as the strip reports drops.
    // Refused (false) for a slot that is not done.
    bool move(int from, int dropPosition);
    // A failed slot uploads again.
    bool retry(int index);
    // Uploads another file for a done slot; the slot keeps its old picture and paths until the
    // new ones are there, and gets them back when that upload fails.
    bool replace(int index, const QString& path);
    // The image editor's result replaces every done slot, in its order, where the first done
    // slot was; failed slots stay. Refused while anything uploads.
    bool adoptEdited(const QList<EditedPicture>& pictures);

    const QList<UploadSlot>& items() const { return _slots; }
    const UploadSlot* slot(quint64 id) const;
    int indexOf(quint64 id) const;
    int count() const { return int(_slots.size()); }
    int doneCount() const;
    // A slot's place among the done slots, or -1 when it is not done.
    int doneIndexOf(int index) const;
    bool isBusy() const;    // any upload still running
    bool hasFailed() const; // any slot failed
    // Whether every done slot has its bytes for the editor.
    bool detailsReady() const;

    // What a save sends, from the done slots in order.
    QStringList thumbPaths() const;
    QStringList originalPaths() const;
    QStringList shownUrls() const;
    QList<ImageDetail> details() const; // copies for the editor (clone())
    QList<qint64> sizes() const;
    qint64 doneSize() const;

Q_SIGNALS:
    // Slots were added, removed, moved, finished or failed.
    void changed();
    // Only a slot's bytes sent moved; its tile repaints.
    void progressed(quint64 id);

private:
    struct Job {
        quint64 id = 0;
        QString path;
        QString stem;
        std::optional<UploadSlot> fallback; // a replaced slot's done state
    };
    struct Prepared;
    UploadSlot* find(quint64 id);
    void start();
    static QCoro::Task<void> run(QPointer<UploadSlots> self);
    void finish(const Job& job, PreparedPicture picture, std::optional<UploadedPaths> paths);

    UploadRecipe _recipe;
    QList<UploadSlot> _slots;
    std::deque<Job> _queue;
    quint64 _nextId = 1;
    bool _running = false;
};

} // namespace kavri
