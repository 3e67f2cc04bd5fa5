#pragma once
// A scrolling view of many records that keeps widgets only for what is on screen.
//
// Rows are built by index for the visible range plus a margin (`cacheExtent`, 100 px), placed
// by an ItemLayout, and put back in a pool by kind when they scroll away; the next record that
// needs a row of that kind gets one from the pool and the adapter binds it. A row's main extent
// is measured once per cross extent (heightForWidth, or the size hint) and cached; a change of
// width drops the cache. Unmeasured rows count at the average measured extent until they are
// built, and a row above the viewport that turns out taller or shorter moves the scroll
// position with it, so what is on screen stays put. A row in view that turns out taller than
// its estimate places the rows after it again before any of them is bound, so a list whose
// first rows are tall (long texts) binds only the rows that really fall in view. A view hidden
// in a window that shows (a tab not chosen) binds nothing until it shows. Where an ancestor hides
// part of the viewport (a list of fixed height in a page that scrolls, below its fold), the rows
// there are bound on later turns, one a turn, after those that show; settle() binds them all.
//
// Around the items: an optional header that a pull at the top reveals (the refresh header), a
// blank after the last item, and an optional footer after everything (the load-more footer).
// A placeholder widget (loading or empty view) may stand in for the items and fills the view.
//
// While the view shows, idle turns of the event loop build a spare row of each kind the records
// hold and the pool lacks (one row per turn), so a frame that needs one row more than ever
// before takes a built row and only binds it. With a background colour the viewport is opaque
// and a scroll moves what is drawn already, so a frame paints only what came into view.
#include "kavri_app/component/list/item_layout.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;
class QTimer;

namespace kavri {

// What a VirtualListView shows: a count of records and rows that can show any of them.
class ListAdapter {
public:
    virtual ~ListAdapter() = default;
    virtual int count() const = 0;
    // Rows of one kind are interchangeable; a feed with several card kinds gives each its own.
    virtual int kindOf(int index) const {
        Q_UNUSED(index);
        return 0;
    }
    virtual QWidget* createRow(int kind) = 0;
    // Points a row made by createRow(kindOf(index)) at the record `index`.
    virtual void bindRow(QWidget* row, int index) = 0;
    // The main extent of `index` at `crossExtent` when it is known without building the row
    // (a tile of known aspect ratio, say); below 0 when the row must be measured.
    virtual double knownExtent(int index, double crossExtent) const {
        Q_UNUSED(index);
        Q_UNUSED(crossExtent);
        return -1;
    }
};

class VirtualListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VirtualListView(QWidget* parent = nullptr);
    ~VirtualListView() override;

    // The adapter is not owned; it must outlive the view or be unset first.
    void setAdapter(ListAdapter* adapter);
    void setItemLayout(std::unique_ptr<ItemLayout> layout);
    ItemLayout* itemLayout() const { return _layout.get(); }
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return _orientation; }
    void setPadding(Insets padding);
    void setCacheExtent(double extent) { _cacheExtent = extent; }
    void setEstimatedExtent(double extent) { _estimate = extent; }
    // A blank after the last item (none while there are no items).
    void setTrailingSpace(double extent);
    // The view's size hint follows its content (a list that takes the height of its items).
    void setShrinkWrap(bool on);
    // Fills the viewport with `colour()` (read at every paint, so a theme change follows) and
    // makes it opaque, so scrolling moves what is drawn and paints only what comes into view.
    // Only for a list whose rows may sit on a plain fill; unset, the viewport shows through.
    void setBackground(std::function<QColor()> colour);
    // Spare rows built ahead on idle turns (on by default).
    void setBuildsAhead(bool on);

    // Everything may have changed: cached extents are dropped and visible rows bound again.
    void reload();
    // Records from `oldCount` on are new; the rows and extents before them stay.
    void itemsAppended(int oldCount);
    // `added` records came before the old first one (older messages above a chat): the old
    // rows keep their extents, the new ones are measured as they come near the view, and what
    // is on screen stays put. The first `replaced` old records are among the new ones (a day's
    // label that moved above the older messages of its day): they are measured afresh, and the
    // first old record after them holds its place on screen.
    void itemsPrepended(int added, int replaced = 0);
    // Records changed in place: visible rows are bound and measured again.
    void rebindVisible();

    // Shown instead of the items while set; the view owns it. Null removes it.
    void setPlaceholder(QWidget* placeholder);
    QWidget* placeholder() const { return _placeholder; }
    QWidget* header() const { return _header; }
    QWidget* footer() const { return _footer; }
    void setHeader(QWidget* header, double extent);
    void setFooter(QWidget* footer, double extent);

    // How far the content is pulled past its start (the header shows in that space).
    double pull() const { return _pull; }
    void setPull(double pull);
    void animatePullTo(double pull, int ms);
    // While held, the pull stays at that distance until released by holdPull(0).
    void holdPull(double pull);
    double heldPull() const { return _held; }

    double scrollOffset() const;
    void scrollToOffset(double offset);
    double contentExtent();
    double viewportExtent() const;
    bool atEnd() const;

    // For tests, benchmarks and owners that need to look inside.
    int createdRowCount() const { return _created; }
    int itemCount() const { return _count; }
    int boundRowCount() const { return int(_active.size()); }
    // Built rows of that kind not bound to a record (the pool, spares built ahead among them).
    int spareRowCount(int kind) const { return int(_pool.value(kind).size()); }
    QWidget* rowAt(int index) const { return _active.value(index); }
    // The item's rectangle in viewport coordinates (after laying out).
    QRectF itemRect(int index);
    // Lays out and places rows now instead of on the next event.
    void settle();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void pullChanged(double pull);
    // The user let go of a pull (mouse release, or the end of a burst of wheel turns).
    void pullReleased(double pull);
    // The end of the content (the footer) came into view.
    void endReached();
    void itemClicked(int index);
    void scrolled(double offset);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double crossExtent() const;
    double itemCross() const;
    void ensureExtents();
    void forgetLayout();
    void keepReadingPlace(double newCross);
    void restoreReadingPlace();
    void relayout(int from);
    double extentOf(int index);
    double measure(QWidget* row, double cross) const;
    void measureAhead(int upTo);
    void remeasureShown();
    QVector<int> visibleIndices(double from, double to) const;
    // What a pass binds: every row in the viewport and its margin, or first those that show in
    // the window, the rest on later turns.
    enum class Binding { all, shownFirst };
    void updateVisible(Binding binding);
    double shownExtent() const;
    QWidget* acquire(int kind);
    void bind(QWidget* row, int index);
    void recycle(int index);
    void recycleAll();
    void placeWidget(QWidget* w, const QRectF& contentRect);
    void placeChrome();
    void updateScrollRange();
    QScrollBar* mainBar() const;
    double itemsStart() const;
    double itemsExtent() const;
    void scheduleUpdate();
    bool needsBuildAhead() const;
    void scheduleBuildAhead();
    void buildAhead();
    int indexAt(const QPoint& viewportPos);

    ListAdapter* _adapter = nullptr;
    std::unique_ptr<ItemLayout> _layout;
    Qt::Orientation _orientation = Qt::Vertical;
    Insets _padding;
    double _cacheExtent = 100;
    double _estimate = 100;
    double _trailing = 0;
    bool _shrinkWrap = false;

    int _count = 0;
    double _laidCross = -1;
    QVector<double> _extents;
    QVector<char> _measured;
    QVector<QRectF> _rects;
    int _dirtyFrom = 0;
    double _measuredSum = 0;
    int _measuredCount = 0;
    double _maxExtent = 0;
    // The extents measured at the last few widths: a list that goes back to a width it had (a
    // column narrowed while a page covered it, a window resized to and fro) has every row it
    // measured there again, so the same place holds the same record.
    struct MeasuredAt {
        double cross = 0;
        QVector<double> extents;
        QVector<char> measured;
        double sum = 0;
        int count = 0;
        double max = 0;
    };
    QList<MeasuredAt> _measuredAt;
    // The record at the top of the view when the width changed, and how far into it the view
    // began (a share of its extent): where the view is put back once it shows at the new width.
    struct ReadingPlace {
        int index = 0;
        double into = 0;
    };
    std::optional<ReadingPlace> _readingPlace;
    // The place last put back and the scroll value that showed it.
    std::optional<ReadingPlace> _restoredPlace;
    int _restoredAt = -1;

    QHash<int, QWidget*> _active;
    QHash<int, int> _activeKind;
    QHash<int, QVector<QWidget*>> _pool;
    int _created = 0;
    // Row kinds of the records read so far (read a slice per idle turn), for the spares.
    QSet<int> _kinds;
    int _kindsRead = 0;
    bool _buildsAhead = true;
    QTimer* _idle = nullptr;
    // Binds, a turn at a time, the rows a pass left out where the viewport does not show.
    QTimer* _rest = nullptr;
    int _beyondShown = 0;
    std::function<QColor()> _background;

    QPointer<QWidget> _placeholder;
    QPointer<QWidget> _header;
    double _headerExtent = 0;
    QPointer<QWidget> _footer;
    double _footerExtent = 0;

    double _pull = 0;
    double _held = 0;
    QVariantAnimation* _pullAnimation = nullptr;
    QTimer* _wheelRelease = nullptr;
    // One wheel pass, its turns less than kWheelPassGapMs apart, pulls once: a pull it let go that
    // the page holds (a refresh) is its last, until the list has moved off its top.
    QElapsedTimer _lastWheel;
    bool _wheelPassHeld = false;
    bool _updating = false;
    bool _updateQueued = false;
    bool _endSignalled = false;

    // Mouse dragging (scroll and pull) and clicks.
    bool _pressed = false;
    bool _dragging = false;
    QPoint _pressPos;
    QPoint _lastPos;
};

} // namespace kavri
