#pragma once
// One chapter in the reader: a list of its header line, its pages from top to bottom, the card of
// the comic and its author and the first comments. Pages are rows of the list, decoded at the
// list's width off the UI thread and let go when they scroll far away. A pull past the top goes
// to the previous chapter, past the end to the next; the list's offset is kept in the reader.
#include "kavri_app/component/list/virtual_list_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

namespace kavri {

class ComicReaderLogic;
class RefreshFooter;
class RefreshHeader;

class ComicChapterView final : public QWidget {
    Q_OBJECT
public:
    ComicChapterView(ComicReaderLogic* logic, QString chapterId, QWidget* parent = nullptr);
    ~ComicChapterView() override;

    const QString& chapterId() const { return _chapterId; }
    VirtualListView* list() const { return _list; }
    QLabel* emptyLabel() const { return _empty; }
    // The water drop a pull past the top shows, and the footer after the end; null where the
    // chapter cannot be left that way.
    RefreshHeader* pullHeader() const;
    RefreshFooter* pullFooter() const;
    bool isBusy() const { return _busy; }
    // Shows what the reader holds for the chapter now (its record, comments, index).
    void refresh();
    // The pulls: answer false when the chapter cannot be left that way (first, last, empty, busy).
    bool pullPrevious();
    bool pullNext();
    // This chapter's place in the reader's list; -1 when it is no longer there.
    int chapterIndex() const;
    // The comment section's texts and cards (tests).
    QStringList commentTexts() const;
    int commentCards() const;
    void openAllComments();

Q_SIGNALS:
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Adapter;
    static QCoro::Task<void> runPull(QPointer<ComicChapterView> self, bool next);
    void placePulls(bool hasPages);
    void onHeaderPull(double pull);
    void onHeaderReleased(double pull);
    // A push past the end: wheel turns or a drag upwards while the end shows.
    void overscroll(double distance);
    void releaseOverscroll();

    QPointer<ComicReaderLogic> _logic;
    QString _chapterId;
    std::unique_ptr<Adapter> _adapter;
    VirtualListView* _list;
    QLabel* _empty;
    QPointer<RefreshHeader> _header;
    QPointer<RefreshFooter> _footer;
    QTimer* _wheelPause;
    bool _busy = false;
    bool _restored = false;
    double _overscroll = 0;
    bool _dragging = false;
    double _dragY = 0;
};

} // namespace kavri
