#include "kavri_app/component/list/virtual_list_view.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/late_scroll_bar.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kavri {

namespace {

// A pull moves the content by this share of the pointer's movement, so it feels stretched.
constexpr double kPullResistance = 0.5;
// Wheel turns have no release; a pause this long after the last turn counts as one.
constexpr int kWheelReleaseMs = 180;
constexpr int kWheelPassGapMs = 500;
// Records whose row kind one idle turn reads (a chat of thousands of messages is read over a
// few turns, never in one).
constexpr int kKindsPerTurn = 2000;

// A scroll bar that, when its value, range or page moves, repaints where its handle was and
// where it is now instead of the whole bar: a scrolled list moves its bar on every frame (and
// its range whenever a row is measured), and painting the window-high groove again each time
// cost as much as the rows that came into view. At either end of the range, or wherever the
// style may show more than the handle moving (a transient bar that fades in, arrows that dim at
// an end), it repaints all of it as before; a move that leaves the handle on the pixels it was
// drawn on repaints nothing. It draws at once unless its owner asks for it late
// (a page whose first frame is timed, where the bar tells only where the view is).
class HandleRepaintScrollBar final : public LateScrollBar {
public:
    HandleRepaintScrollBar(Qt::Orientation orientation, QWidget* parent)
        : LateScrollBar(orientation, parent) {
        setDrawsLate(false);
    }

protected:
    void sliderChange(SliderChange change) override {
        if (change == SliderOrientationChange || !_painted.isValid() ||
            style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this) || value() <= minimum() ||
            value() >= maximum() || _paintedValue <= minimum() || _paintedValue >= maximum()) {
            _painted = {};
            QScrollBar::sliderChange(change);
            return;
        }
        // A long list moves its handle by less than a pixel in most frames: where the handle is
        // drawn already, the bar shows what it would paint, and nothing is painted.
        const QRect handle = handleRect();
        if (handle == _painted)
            return;
        // The style may draw a pixel or two around the handle (its frame, antialiasing).
        update(_painted.united(handle).adjusted(-2, -2, 2, 2));
    }
    void paintEvent(QPaintEvent* event) override {
        const bool drawing = drawn();
        LateScrollBar::paintEvent(event);
        if (!drawing)
            return;
        _painted = handleRect();
        _paintedValue = value();
    }
    void resizeEvent(QResizeEvent* event) override {
        _painted = {};
        QScrollBar::resizeEvent(event);
    }
    void changeEvent(QEvent* event) override {
        _painted = {};
        QScrollBar::changeEvent(event);
    }

private:
    QRect handleRect() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    }

    QRect _painted; // the handle as last painted; empty: repaint the whole bar next time
    int _paintedValue = 0;
};

} // namespace

VirtualListView::VirtualListView(QWidget* parent) : QAbstractScrollArea(parent) {
    _layout = std::make_unique<LinearLayout>();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus); // the keys scroll it once a click or Tab gave it the focus
    setVerticalScrollBar(new HandleRepaintScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new HandleRepaintScrollBar(Qt::Horizontal, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // This view drags and pulls by itself; marking the viewport keeps the application-wide
    // drag scrolling from taking its mouse moves.
    viewport()->setProperty("kavriDragScroll", true);
    viewport()->setAutoFillBackground(false);
    _wheelRelease = new QTimer(this);
    _wheelRelease->setSingleShot(true);
    _wheelRelease->setInterval(kWheelReleaseMs);
    connect(_wheelRelease, &QTimer::timeout, this, [this] {
        if (_pull > _held) {
            Q_EMIT pullReleased(_pull);
            _wheelPassHeld = _held > 0;
        }
    });
    // A zero timer fires once the events waiting (input, paints) are handled: an idle turn.
    _idle = new QTimer(this);
    _idle->setSingleShot(true);
    _idle->setInterval(0);
    connect(_idle, &QTimer::timeout, this, &VirtualListView::buildAhead);
    _rest = new QTimer(this);
    _rest->setSingleShot(true);
    _rest->setInterval(0);
    connect(_rest, &QTimer::timeout, this, [this] {
        ++_beyondShown;
        updateVisible(Binding::shownFirst);
    });
}

VirtualListView::~VirtualListView() = default;

void VirtualListView::setAdapter(ListAdapter* adapter) {
    _adapter = adapter;
    reload();
}

void VirtualListView::setItemLayout(std::unique_ptr<ItemLayout> layout) {
    _layout = layout ? std::move(layout) : std::make_unique<LinearLayout>();
    forgetLayout();
    scheduleUpdate();
}

void VirtualListView::setOrientation(Qt::Orientation orientation) {
    _orientation = orientation;
    setHorizontalScrollBarPolicy(orientation == Qt::Horizontal ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    forgetLayout();
    scheduleUpdate();
}

void VirtualListView::setPadding(Insets padding) {
    _padding = padding;
    forgetLayout();
    scheduleUpdate();
}

void VirtualListView::setTrailingSpace(double extent) {
    _trailing = extent;
    scheduleUpdate();
}

void VirtualListView::setShrinkWrap(bool on) {
    _shrinkWrap = on;
    updateGeometry();
}

void VirtualListView::setBackground(std::function<QColor()> colour) {
    _background = std::move(colour);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, bool(_background));
    viewport()->update();
}

void VirtualListView::setBuildsAhead(bool on) {
    _buildsAhead = on;
    if (on)
        scheduleBuildAhead();
    else
        _idle->stop();
}

bool VirtualListView::needsBuildAhead() const {
    if (!_buildsAhead || !_adapter || _placeholder || !isVisible())
        return false;
    if (_kindsRead < _count)
        return true;
    for (const int kind : _kinds)
        if (_pool.value(kind).isEmpty())
            return true;
    return false;
}

void VirtualListView::scheduleBuildAhead() {
    if (!_idle->isActive() && needsBuildAhead())
        _idle->start();
}

void VirtualListView::buildAhead() {
    // Hidden (another tab, a closed page), the view builds nothing: it may never show again.
    if (!needsBuildAhead())
        return;
    const int upTo = std::min(_count, _kindsRead + kKindsPerTurn);
    for (int i = _kindsRead; i < upTo; ++i)
        _kinds.insert(_adapter->kindOf(i));
    _kindsRead = upTo;
    for (const int kind : std::as_const(_kinds)) {
        if (!_pool.value(kind).isEmpty())
            continue;
        QWidget* row = acquire(kind);
        // Styled now, not in the frame that first shows it.
        row->ensurePolished();
        row->hide();
        _pool[kind].append(row);
        break;
    }
    // One row (or one slice of records) per turn: the next waits for the next idle turn.
    scheduleBuildAhead();
}

void VirtualListView::reload() {
    _kinds.clear();
    _kindsRead = 0;
    recycleAll();
    _count = _adapter ? _adapter->count() : 0;
    forgetLayout(); // every extent is measured again
    _endSignalled = false;
    scheduleUpdate();
    updateGeometry();
}

void VirtualListView::itemsAppended(int oldCount) {
    const int n = _adapter ? _adapter->count() : 0;
    if (oldCount > n || oldCount != _count) {
        reload();
        return;
    }
    _count = n;
    _endSignalled = false;
    ensureExtents();
    scheduleUpdate();
    updateGeometry();
}

void VirtualListView::itemsPrepended(int added, int replaced) {
    const int n = _adapter ? _adapter->count() : 0;
    if (added <= 0 || n != _count + added || replaced < 0 || replaced >= _count || _laidCross < 0 ||
        _placeholder) {
        reload();
        return;
    }
    ensureExtents();
    if (_dirtyFrom < _count)
        relayout(_dirtyFrom);
    const double oldFirst = _rects.isEmpty() ? 0 : _rects.value(replaced).y();
    // The rows of the replaced records show them no more.
    for (int i = 0; i < replaced; ++i) {
        recycle(i);
        if (_measured[i]) {
            _measuredSum -= _extents[i];
            --_measuredCount;
        }
    }
    QHash<int, QWidget*> active;
    QHash<int, int> kinds;
    for (auto it = _active.cbegin(); it != _active.cend(); ++it) {
        active.insert(it.key() + added, it.value());
        kinds.insert(it.key() + added, _activeKind.value(it.key()));
    }
    _active = active;
    _activeKind = kinds;
    _measuredAt.clear(); // measured before the records moved down
    _kindsRead = 0;      // the new records come first
    _extents.insert(0, added, -1);
    _measured.insert(0, added, 0);
    std::fill(_extents.begin() + added, _extents.begin() + added + replaced, -1);
    std::fill(_measured.begin() + added, _measured.begin() + added + replaced, 0);
    _rects.insert(0, added, QRectF());
    _count = n;
    // The new records are not built to be measured here: each is measured as it comes within
    // the margin of the view, and one measured above the view moves the place by what it differs
    // from its estimate, so what is on screen stays put. A page of older messages costs its turn
    // only the rows it brings into the margin, not a row built for each of its records.
    relayout(0);
    // The new rows that come into view above the kept ones (a pull shows the start of the
    // content) are built and measured now, from the kept ones up: measured later as rows in view,
    // each that differs from its estimate would move the kept rows on screen.
    const int kept = added + replaced;
    for (int i = kept - 1; i >= 0; --i) {
        const double shift = _rects[kept].y() - oldFirst;
        const double viewStart = scrollOffset() + shift - _pull - itemsStart();
        if (_rects[i].bottom() <= viewStart)
            break;
        const int kind = _adapter->kindOf(i);
        QWidget* row = acquire(kind);
        bind(row, i);
        _active.insert(i, row);
        _activeKind.insert(i, kind);
        const double e = measure(row, _laidCross);
        _extents[i] = e;
        _measured[i] = 1;
        _measuredSum += e;
        ++_measuredCount;
        relayout(i);
    }
    const double shift = _rects[kept].y() - oldFirst;
    updateScrollRange();
    mainBar()->setValue(int(std::lround(scrollOffset() + shift)));
    scheduleUpdate();
    updateGeometry();
}

void VirtualListView::remeasureShown() {
    if (_laidCross < 0 || _placeholder || _layout->fixedMainExtent(crossExtent()) >= 0)
        return;
    bool changed = false;
    for (auto it = _active.cbegin(); it != _active.cend(); ++it) {
        const int i = it.key();
        if (i >= _measured.size() || !_measured[i])
            continue;
        const double e = measure(it.value(), _laidCross);
        if (qFuzzyCompare(e + 1, _extents[i] + 1))
            continue;
        _measuredSum += e - _extents[i];
        _extents[i] = e;
        _maxExtent = std::max(_maxExtent, e);
        _dirtyFrom = std::min(_dirtyFrom, i);
        changed = true;
    }
    if (changed)
        scheduleUpdate();
}

void VirtualListView::rebindVisible() {
    _count = _adapter ? _adapter->count() : 0;
    _measuredAt.clear(); // the shown records may have changed at every width
    _kinds.clear();
    _kindsRead = 0;
    for (auto it = _active.begin(); it != _active.end(); ++it) {
        const int i = it.key();
        if (i < _measured.size())
            _measured[i] = 0;
    }
    recycleAll();
    ensureExtents();
    scheduleUpdate();
}

void VirtualListView::setPlaceholder(QWidget* placeholder) {
    if (_placeholder == placeholder)
        return;
    if (_placeholder)
        _placeholder->deleteLater();
    _placeholder = placeholder;
    if (placeholder) {
        placeholder->setParent(viewport());
        placeholder->show();
    }
    scheduleUpdate();
    updateGeometry();
}

void VirtualListView::setHeader(QWidget* header, double extent) {
    if (_header && _header != header)
        _header->deleteLater();
    _header = header;
    _headerExtent = header ? extent : 0;
    if (header) {
        header->setParent(viewport());
        header->show();
    }
    scheduleUpdate();
}

void VirtualListView::setFooter(QWidget* footer, double extent) {
    if (_footer && _footer != footer)
        _footer->deleteLater();
    _footer = footer;
    _footerExtent = footer ? extent : 0;
    if (footer) {
        footer->setParent(viewport());
        footer->show();
    }
    scheduleUpdate();
}

void VirtualListView::setPull(double pull) {
    pull = std::clamp(pull, _held, std::max(_held, _headerExtent * 2.5));
    if (qFuzzyCompare(pull + 1, _pull + 1))
        return;
    _pull = pull;
    Q_EMIT pullChanged(_pull);
    placeChrome();
    for (auto it = _active.cbegin(); it != _active.cend(); ++it)
        placeWidget(it.value(), _rects.value(it.key()).translated(0, itemsStart()));
    if (_placeholder)
        placeWidget(_placeholder, QRectF(0, 0, crossExtent(), std::max(viewportExtent(), 1.0)));
}

void VirtualListView::animatePullTo(double pull, int ms) {
    if (!_pullAnimation) {
        _pullAnimation = new QVariantAnimation(this);
        connect(_pullAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { setPull(v.toDouble()); });
    }
    _pullAnimation->stop();
    if (ms <= 0) {
        setPull(pull);
        return;
    }
    _pullAnimation->setStartValue(_pull);
    _pullAnimation->setEndValue(pull);
    _pullAnimation->setDuration(ms);
    _pullAnimation->setEasingCurve(QEasingCurve::OutCubic);
    _pullAnimation->start();
}

void VirtualListView::holdPull(double pull) {
    _held = std::max(0.0, pull);
    if (_pull < _held)
        setPull(_held);
}

QScrollBar* VirtualListView::mainBar() const {
    return _orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

double VirtualListView::scrollOffset() const {
    return mainBar()->value();
}

void VirtualListView::scrollToOffset(double offset) {
    settle();
    mainBar()->setValue(int(std::lround(offset)));
    settle();
}

double VirtualListView::viewportExtent() const {
    return _orientation == Qt::Vertical ? viewport()->height() : viewport()->width();
}

double VirtualListView::crossExtent() const {
    const double full = _orientation == Qt::Vertical ? viewport()->width() : viewport()->height();
    const double pad =
        _orientation == Qt::Vertical ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    return std::max(0.0, full - pad);
}

double VirtualListView::itemCross() const {
    return _layout->itemCrossExtent(crossExtent());
}

double VirtualListView::itemsStart() const {
    return _orientation == Qt::Vertical ? _padding.top : _padding.left;
}

double VirtualListView::itemsExtent() const {
    if (_placeholder)
        return std::max(viewportExtent() - itemsStart(),
                        double(_orientation == Qt::Vertical ? _placeholder->sizeHint().height()
                                                            : _placeholder->sizeHint().width()));
    double end = 0;
    for (const QRectF& r : _rects)
        end = std::max(end, r.bottom());
    return end;
}

double VirtualListView::contentExtent() {
    ensureExtents();
    if (_dirtyFrom < _count)
        relayout(_dirtyFrom);
    const double mainEnd = _orientation == Qt::Vertical ? _padding.bottom : _padding.right;
    const double trailing = (_count > 0 && !_placeholder) ? _trailing : 0;
    return itemsStart() + itemsExtent() + mainEnd + trailing + _footerExtent;
}

bool VirtualListView::atEnd() const {
    return mainBar()->value() >= mainBar()->maximum();
}

QRectF VirtualListView::itemRect(int index) {
    settle();
    if (index < 0 || index >= _rects.size())
        return {};
    const QRectF r = _rects[index];
    const double crossStart = _orientation == Qt::Vertical ? _padding.left : _padding.top;
    const double v = itemsStart() + r.y() - scrollOffset() + _pull;
    return _orientation == Qt::Vertical ? QRectF(crossStart + r.x(), v, r.width(), r.height())
                                        : QRectF(v, crossStart + r.x(), r.height(), r.width());
}

void VirtualListView::settle() {
    _updateQueued = false;
    updateVisible(Binding::all);
}

void VirtualListView::scheduleUpdate() {
    if (_updateQueued)
        return;
    _updateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_updateQueued) {
                _updateQueued = false;
                updateVisible(Binding::shownFirst);
            }
        },
        Qt::QueuedConnection);
}

void VirtualListView::forgetLayout() {
    _laidCross = -1;
    _measuredAt.clear();
    _readingPlace.reset();
    _restoredPlace.reset();
}

// Before the rows are measured at a new width: what was measured at the old one is kept, and the
// record at the top of the view is noted (unless a change not yet shown noted one already).
void VirtualListView::keepReadingPlace(double newCross) {
    Q_UNUSED(newCross)
    // Not scrolled since the last width put the record back: that record is still the one read.
    // Noted afresh from where it stands now, a grid would move it to the start of its row at
    // each width and lose a row or more on the way back to the first.
    if (!_readingPlace && _restoredPlace && _restoredPlace->index < _count &&
        mainBar()->value() == _restoredAt)
        _readingPlace = _restoredPlace;
    if (!_readingPlace && _count > 0) {
        // Placed as the view last showed them, at the old width. Records that came since are not
        // measured at it yet: the places shown stand for them.
        const bool measuredAll = _measured.size() >= _count && _extents.size() >= _count;
        if (measuredAll && (_dirtyFrom < _count || _rects.size() != _count))
            relayout(std::min(_dirtyFrom, int(_rects.size())));
        const double top = scrollOffset() - _pull - itemsStart();
        if (top > 0) {
            const auto it = std::lower_bound(_rects.cbegin(), _rects.cend(), top,
                                             [](const QRectF& r, double v) { return r.bottom() <= v; });
            if (it != _rects.cend()) {
                const double extent = std::max(1.0, it->height());
                _readingPlace =
                    ReadingPlace{int(it - _rects.cbegin()), std::clamp((top - it->y()) / extent, 0.0, 1.0)};
            }
        }
    }
    constexpr qsizetype kWidthsKept = 3;
    MeasuredAt at{_laidCross, _extents, _measured, _measuredSum, _measuredCount, _maxExtent};
    _measuredAt.removeIf([&](const MeasuredAt& m) { return qFuzzyCompare(m.cross + 1, at.cross + 1); });
    _measuredAt.append(std::move(at));
    while (_measuredAt.size() > kWidthsKept)
        _measuredAt.removeFirst();
}

// The noted record back at the top of the view, as far into it as the view began.
void VirtualListView::restoreReadingPlace() {
    if (!_readingPlace)
        return;
    const ReadingPlace place = *_readingPlace;
    _readingPlace.reset();
    if (place.index >= _count || place.index >= _rects.size())
        return;
    measureAhead(place.index);
    if (_dirtyFrom < _count)
        relayout(_dirtyFrom);
    const QRectF r = _rects[place.index];
    updateScrollRange();
    mainBar()->setValue(int(std::lround(itemsStart() + r.y() + place.into * r.height() + _pull)));
    _restoredPlace = place;
    _restoredAt = mainBar()->value();
}

void VirtualListView::ensureExtents() {
    const double cross = itemCross();
    const bool crossChanged = !qFuzzyCompare(cross + 1, _laidCross + 1);
    const double fixed = _layout->fixedMainExtent(crossExtent());
    int old = crossChanged ? 0 : int(_extents.size());
    if (crossChanged) {
        if (_laidCross >= 0)
            keepReadingPlace(cross);
        _laidCross = cross;
        _measuredSum = 0;
        _measuredCount = 0;
        _maxExtent = 0;
        _measured.fill(0);
        _dirtyFrom = 0;
        for (qsizetype k = 0; k < _measuredAt.size(); ++k) {
            MeasuredAt& at = _measuredAt[k];
            if (!qFuzzyCompare(at.cross + 1, cross + 1) || at.extents.size() > _count)
                continue;
            _extents = std::move(at.extents);
            _measured = std::move(at.measured);
            _measuredSum = at.sum;
            _measuredCount = at.count;
            _maxExtent = at.max;
            old = int(_extents.size());
            _measuredAt.removeAt(k);
            break;
        }
    }
    _extents.resize(_count);
    _measured.resize(_count);
    for (int i = old; i < _count; ++i) {
        double known = fixed;
        if (known < 0 && _adapter)
            known = _adapter->knownExtent(i, cross);
        _measured[i] = known >= 0 ? 1 : 0;
        _extents[i] = known >= 0 ? known : -1;
        if (known >= 0)
            _maxExtent = std::max(_maxExtent, known);
    }
    if (old < _count)
        _dirtyFrom = std::min(_dirtyFrom, old);
    if (_rects.size() > _count) {
        _rects.resize(_count);
        _dirtyFrom = std::min(_dirtyFrom, _count);
    }
}

double VirtualListView::extentOf(int index) {
    if (_measured[index])
        return _extents[index];
    // Whole pixels, as measured rows are: a fraction would put the rows off the pixel grid, and
    // the scroll moves that keep what is on screen in place would each round it away.
    return _measuredCount > 0 ? std::round(_measuredSum / _measuredCount) : _estimate;
}

void VirtualListView::relayout(int from) {
    QVector<double> extents(_count);
    for (int i = 0; i < _count; ++i) {
        extents[i] = extentOf(i);
        _maxExtent = std::max(_maxExtent, extents[i]);
    }
    _layout->place(extents, crossExtent(), _rects, std::clamp(from, 0, _count));
    // Every index is read by position from here on: a layout that placed fewer items than the
    // list holds leaves the rest empty rather than out of range.
    if (_rects.size() != _count)
        _rects.resize(_count);
    _dirtyFrom = _count;
}

double VirtualListView::measure(QWidget* row, double cross) const {
    if (_orientation == Qt::Horizontal)
        return std::max(0, row->sizeHint().width());
    const int w = int(std::lround(cross));
    return std::max(0, heightAtWidth(row, w));
}

void VirtualListView::measureAhead(int upTo) {
    // Each item's place depends on those before it: measure in order, with a spare row.
    for (int i = 0; i <= upTo && i < _count; ++i) {
        if (_measured[i])
            continue;
        double e;
        if (QWidget* row = _active.value(i)) {
            e = measure(row, _laidCross);
        } else {
            const int kind = _adapter->kindOf(i);
            QWidget* spare = acquire(kind);
            bind(spare, i);
            e = measure(spare, _laidCross);
            spare->hide();
            _pool[kind].append(spare);
        }
        _extents[i] = e;
        _measured[i] = 1;
        _measuredSum += e;
        ++_measuredCount;
        _dirtyFrom = std::min(_dirtyFrom, i);
    }
}

QVector<int> VirtualListView::visibleIndices(double from, double to) const {
    QVector<int> out;
    if (_rects.isEmpty())
        return out;
    // Starts never decrease, and no item is longer than _maxExtent: the first candidate is
    // the first item that starts after from - _maxExtent.
    const auto firstIt = std::lower_bound(_rects.cbegin(), _rects.cend(), from - _maxExtent - 1,
                                          [](const QRectF& r, double v) { return r.y() < v; });
    for (auto it = firstIt; it != _rects.cend() && it->y() <= to; ++it)
        if (it->bottom() >= from)
            out.append(int(it - _rects.cbegin()));
    return out;
}

QWidget* VirtualListView::acquire(int kind) {
    QVector<QWidget*>& pool = _pool[kind];
    QWidget* row = nullptr;
    if (!pool.isEmpty()) {
        row = pool.takeLast();
    } else {
        row = _adapter->createRow(kind);
        row->setParent(viewport());
        ++_created;
    }
    // A row is bound at the width it shows at, with its layout applied: a record laid out at
    // another width (a new widget's default 100 px, the width before the window was resized)
    // would ask for its pictures at that size.
    const int cross = int(std::lround(itemCross()));
    const bool vertical = _orientation == Qt::Vertical;
    if (cross > 0 && (vertical ? row->width() : row->height()) != cross) {
        row->resize(vertical ? QSize(cross, std::max(1, row->height()))
                             : QSize(std::max(1, row->width()), cross));
        if (QLayout* layout = row->layout())
            layout->activate();
    }
    return row;
}

// Measured as the record just bound: else a row of a long text measured as the short record it
// showed before (or as an empty row, when new), and the rows it pushes out of view were bound.
void VirtualListView::bind(QWidget* row, int index) {
    _adapter->bindRow(row, index);
    forgetWorkedOutSizes(row);
}

void VirtualListView::recycle(int index) {
    QWidget* row = _active.take(index);
    const int kind = _activeKind.take(index);
    if (!row)
        return;
    row->hide();
    _pool[kind].append(row);
}

void VirtualListView::recycleAll() {
    const QList<int> keys = _active.keys();
    for (int i : keys)
        recycle(i);
}

// How far along the main axis the viewport shows in its window: all of it, unless an ancestor
// clips it (a list of fixed height under a post, in a page that scrolls).
double VirtualListView::shownExtent() const {
    QRect shown = viewport()->rect();
    // The viewport's origin in the ancestor's coordinates, carried up one parent at a time.
    QPoint origin;
    const QWidget* child = viewport();
    for (const QWidget* a = child->parentWidget(); a && !shown.isEmpty(); child = a, a = a->parentWidget()) {
        origin += child->pos();
        shown &= a->rect().translated(-origin);
        if (a->isWindow())
            break;
    }
    if (shown.isEmpty())
        return 0;
    return _orientation == Qt::Vertical ? shown.bottom() + 1 : shown.right() + 1;
}

void VirtualListView::updateVisible(Binding binding) {
    if (_updating)
        return;
    _updating = true;
    _count = _adapter && !_placeholder ? _adapter->count() : 0;
    if (_placeholder)
        recycleAll();
    ensureExtents();
    if (_dirtyFrom < _count)
        relayout(_dirtyFrom);
    const QList<int> stale = _active.keys();
    for (int i : stale)
        if (i >= _count)
            recycle(i);

    // Hidden in a window that shows (a list on a tab not chosen), the view binds no row and asks
    // for no more: its rows would be laid out at a size it has not been given (a stacked page
    // keeps its first size until it is chosen), then again once it shows, which settles it.
    const bool unseen = !isVisible() && window()->isVisible();
    if (!_placeholder && _adapter && _count > 0 && !unseen)
        restoreReadingPlace();
    bool leftOut = false;
    // How many rows beyond what shows this call may bind, over all its passes.
    int beyond = _beyondShown;
    // Where the window stops showing the viewport, the same for every pass.
    // A flag and a plain value, not an optional: g++ 12 at -O3 warns that its value may be read unset.
    const bool byShownEnd = binding == Binding::shownFirst && !_shrinkWrap;
    const double shownEnd = byShownEnd ? shownExtent() : 0;
    if (!_placeholder && _adapter && _count > 0 && !unseen) {
        // A pass that goes round again has measured a row it had not, so this ends.
        for (int pass = 0; pass <= _count; ++pass) {
            leftOut = false;
            const double viewStart = scrollOffset() - _pull - itemsStart();
            const double from = viewStart - _cacheExtent;
            const double to = viewStart + viewportExtent() + _cacheExtent;
            if (_layout->placesByEarlierExtents()) {
                int upTo = -1;
                for (int i = 0; i < _count && _rects[i].y() <= to; ++i)
                    upTo = i;
                measureAhead(upTo);
                if (_dirtyFrom < _count) {
                    relayout(_dirtyFrom);
                    continue;
                }
            }
            const QVector<int> wanted = visibleIndices(from, to);
            const QList<int> activeNow = _active.keys();
            for (int i : activeNow)
                if (i >= _count || !wanted.contains(i))
                    recycle(i);
            // Rows that fall where an ancestor hides the viewport (the part of a list below the
            // fold of the page around it) are bound on later turns, one more each turn, not all in
            // the turn that lays the list out: a row of a long text lays all of it out. A list that
            // takes the height of its rows, or one settled on purpose, binds them all now.
            const double shownTo = byShownEnd ? viewStart + shownEnd + _cacheExtent : to;
            const bool limited = shownTo < to;
            double shift = 0;
            int changedFrom = _count;
            for (int i : wanted) {
                QWidget* row = _active.value(i);
                if (!row && limited && _rects[i].y() >= shownTo) {
                    if (beyond <= 0) {
                        leftOut = true;
                        continue;
                    }
                    --beyond;
                }
                if (!row) {
                    const int kind = _adapter->kindOf(i);
                    row = acquire(kind);
                    bind(row, i);
                    _active.insert(i, row);
                    _activeKind.insert(i, kind);
                }
                if (!_measured[i]) {
                    const double old = extentOf(i);
                    const double e = measure(row, _laidCross);
                    _extents[i] = e;
                    _measured[i] = 1;
                    _measuredSum += e;
                    ++_measuredCount;
                    if (!qFuzzyCompare(e + 1, old + 1)) {
                        changedFrom = std::min(changedFrom, i);
                        // A row above the viewport that grows pushes the content; keep what
                        // is on screen where it is.
                        if (_rects[i].y() < viewStart)
                            shift += e - old;
                        // A row in view taller than its estimate pushes the rows after it down,
                        // maybe out of view: they are chosen again from where they now fall, not
                        // bound (a row of a long text lays all of it out) for nothing.
                        else if (e > old)
                            break;
                    }
                }
            }
            if (changedFrom < _count) {
                relayout(changedFrom);
                if (shift != 0) {
                    updateScrollRange();
                    mainBar()->setValue(int(std::lround(scrollOffset() + shift)));
                }
                continue;
            }
            break;
        }
    }

    updateScrollRange();
    for (auto it = _active.cbegin(); it != _active.cend(); ++it) {
        placeWidget(it.value(), _rects.value(it.key()).translated(0, itemsStart()));
        // Only a row just bound is hidden; show() asks the platform for a window state each call.
        if (it.value()->isHidden())
            it.value()->show();
    }
    if (_placeholder)
        placeWidget(_placeholder, QRectF(0, 0, crossExtent(), std::max(viewportExtent(), 1.0)));
    placeChrome();
    _updating = false;
    if (leftOut) {
        _rest->start();
    } else {
        _rest->stop();
        _beyondShown = 0;
    }
    scheduleBuildAhead();

    // The footer in view: tell the owner once, until the content changes.
    // Rows still to bind stand at their estimates: the footer is judged once they are bound.
    if (_footer && _count > 0 && !_endSignalled && !unseen && !leftOut) {
        const double footerStart = contentExtent() - _footerExtent - scrollOffset() + _pull;
        if (footerStart < viewportExtent()) {
            _endSignalled = true;
            Q_EMIT endReached();
        }
    }
}

void VirtualListView::placeWidget(QWidget* w, const QRectF& contentRect) {
    // contentRect: x across (before the cross padding), y along the main axis in content units.
    const double crossStart = _orientation == Qt::Vertical ? _padding.left : _padding.top;
    // Rounded the same way on both sides of 0, so a row moved by a whole-pixel scroll lands
    // exactly where the viewport's move put it.
    const int v = int(std::floor(contentRect.y() - scrollOffset() + _pull + 0.5));
    QRect r;
    if (_orientation == Qt::Vertical)
        r = QRect(int(std::lround(crossStart + contentRect.x())), v, int(std::lround(contentRect.width())),
                  int(std::lround(contentRect.height())));
    else
        r = QRect(v, int(std::lround(crossStart + contentRect.x())), int(std::lround(contentRect.height())),
                  int(std::lround(contentRect.width())));
    if (w->geometry() != r)
        w->setGeometry(r);
}

void VirtualListView::placeChrome() {
    const double full = _orientation == Qt::Vertical ? viewport()->width() : viewport()->height();
    auto place = [this, full](QWidget* w, double start, double extent) {
        const double v = start - scrollOffset() + _pull;
        const QRect r = _orientation == Qt::Vertical
                            ? QRect(0, int(std::lround(v)), int(full), int(std::lround(extent)))
                            : QRect(int(std::lround(v)), 0, int(std::lround(extent)), int(full));
        if (w->geometry() != r)
            w->setGeometry(r);
    };
    if (_header) {
        // The header sits just before the content and comes into view as it is pulled.
        place(_header, -_headerExtent, _headerExtent);
        _header->setVisible(_pull > 0);
    }
    if (_footer)
        place(_footer, contentExtent() - _footerExtent, _footerExtent);
}

void VirtualListView::updateScrollRange() {
    const double total = contentExtent();
    const int max = int(std::max(0.0, std::ceil(total - viewportExtent())));
    QScrollBar* bar = mainBar();
    if (bar->maximum() != max)
        bar->setRange(0, max);
    bar->setPageStep(int(viewportExtent()));
    bar->setSingleStep(40);
}

void VirtualListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    settle();
}

void VirtualListView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    settle();
}

void VirtualListView::paintEvent(QPaintEvent* event) {
    if (_background)
        QPainter(viewport()).fillRect(event->rect(), _background());
}

void VirtualListView::changeEvent(QEvent* event) {
    if (_background && (event->type() == QEvent::ApplicationPaletteChange ||
                        event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        viewport()->update();
    QAbstractScrollArea::changeEvent(event);
}

void VirtualListView::scrollContentsBy(int dx, int dy) {
    if (_updating)
        return;
    // An opaque viewport moves what it shows, rows and all; placing the rows then finds most
    // where the move left them, and only what came into view paints.
    if (_background)
        viewport()->scroll(dx, dy);
    settle();
    Q_EMIT scrolled(scrollOffset());
}

QSize VirtualListView::sizeHint() const {
    if (!_shrinkWrap)
        return QAbstractScrollArea::sizeHint();
    auto* self = const_cast<VirtualListView*>(this);
    const int extent = int(std::ceil(self->contentExtent()));
    return _orientation == Qt::Vertical ? QSize(QAbstractScrollArea::sizeHint().width(), extent)
                                        : QSize(extent, QAbstractScrollArea::sizeHint().height());
}

QSize VirtualListView::minimumSizeHint() const {
    return _shrinkWrap ? sizeHint() : QSize(0, 0);
}

int VirtualListView::indexAt(const QPoint& viewportPos) {
    for (auto it = _active.cbegin(); it != _active.cend(); ++it)
        if (it.value()->geometry().contains(viewportPos))
            return it.key();
    return -1;
}

bool VirtualListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // A shown row asked for another height (a tile whose picture arrived): measure the shown
        // rows again and move what follows the ones that changed.
        remeasureShown();
        return true;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            break;
        _pressed = true;
        _dragging = false;
        _pressPos = _lastPos = me->position().toPoint();
        if (_pullAnimation)
            _pullAnimation->stop();
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!_pressed || !(me->buttons() & Qt::LeftButton))
            break;
        const QPoint pos = me->position().toPoint();
        if (!_dragging && (pos - _pressPos).manhattanLength() < AppScrollBehavior::kDragThreshold)
            return true;
        _dragging = true;
        const int delta = _orientation == Qt::Vertical ? pos.y() - _lastPos.y() : pos.x() - _lastPos.x();
        _lastPos = pos;
        // Dragging towards the start at the very top pulls the header into view.
        if (_header && ((scrollOffset() <= 0 && delta > 0) || _pull > _held))
            setPull(_pull + delta * kPullResistance);
        else
            mainBar()->setValue(mainBar()->value() - delta);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!_pressed || me->button() != Qt::LeftButton)
            break;
        _pressed = false;
        if (_dragging) {
            _dragging = false;
            if (_pull > _held)
                Q_EMIT pullReleased(_pull);
            return true;
        }
        const int index = indexAt(me->position().toPoint());
        if (index >= 0)
            Q_EMIT itemClicked(index);
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Page Up/Down and the arrows move as the scroll bar's steps; Home and End go to the ends.
void VirtualListView::keyPressEvent(QKeyEvent* event) {
    const bool vertical = _orientation == Qt::Vertical;
    if (event->modifiers() & ~Qt::KeypadModifier)
        return QAbstractScrollArea::keyPressEvent(event);
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if ((event->key() == Qt::Key_Down) == vertical)
            action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if ((event->key() == Qt::Key_Up) == vertical)
            action = QAbstractSlider::SliderSingleStepSub;
        break;
    default:
        break;
    }
    if (action == QAbstractSlider::SliderNoAction)
        return QAbstractScrollArea::keyPressEvent(event);
    if (action == QAbstractSlider::SliderToMaximum) {
        // Rows measured on the way down change the extent: go again until the end holds.
        for (int i = 0; i < 4 && !atEnd(); ++i)
            scrollToOffset(contentExtent());
    } else {
        mainBar()->triggerAction(action);
    }
    event->accept();
}

void VirtualListView::wheelEvent(QWheelEvent* event) {
    const QPoint a = event->angleDelta();
    const int delta = a.y() != 0 ? a.y() : a.x();
    if (!_lastWheel.isValid() || _lastWheel.elapsed() > kWheelPassGapMs || scrollOffset() > 0)
        _wheelPassHeld = false;
    _lastWheel.start();
    if (_header && ((scrollOffset() <= 0 && delta > 0) || _pull > _held)) {
        // The rest of a pass that started a refresh: the list stays at its top.
        if (_wheelPassHeld && delta > 0) {
            event->accept();
            return;
        }
        setPull(_pull + delta * kPullResistance * 0.6);
        _wheelRelease->start();
        event->accept();
        return;
    }
    if (_orientation == Qt::Horizontal && a.y() != 0) {
        mainBar()->setValue(mainBar()->value() - a.y());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace kavri

#include "moc_virtual_list_view.cpp"
