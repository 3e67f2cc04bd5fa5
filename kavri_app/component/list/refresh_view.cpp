/*
 * Draws the header and footer around a list and moves both through a refresh or a load-more. The
 * list's pull, release and end-reached signals lead to requestRefresh and requestLoadMore, which
 * set a running flag, change the widgets and spawn a coroutine around the caller's operation. A
 * refresh ends when the controller's completion count changes or the operation returns, whichever
 * comes first; finishRefresh then shows the closing text and a timer collapses the header. The
 * footer's status is read from the controller once no load runs, and it also decides whether
 * another load may start.
 */
#include "kavri_app/component/list/refresh_view.h"

#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/control_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace kavri {

namespace {
constexpr int kCompletedShownMs = 600;
constexpr int kCollapseMs = 200;
constexpr int kRefreshIconSize = 15;
constexpr int kIconGap = 15;
constexpr int kTextSize = 12;

// A circular arrow (refresh glyph) of `size` centred at c.
void drawCircularArrow(QPainter& p, QPointF c, double size, const QColor& color) {
    // The inset leaves room for half the pen's width, so the stroke stays within `size`: 15 gives
    // a radius of 6.
    const double r = size / 2 - 1.5;
    QPen pen(color, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 60 to 340 degrees and leaves a gap of 80 on the right.
    p.drawArc(box, 60 * 16, 280 * 16);
    const double a = 60 * M_PI / 180;
    // The arrowhead sits where the arc starts, at 60 degrees. The sine is subtracted because y
    // grows downwards: a radius of 6 puts the tip 3 to the right of the centre and about 5.2 above
    // it.
    const QPointF tip(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    QPainterPath head;
    head.moveTo(tip + QPointF(-3.5, -1.5));
    head.lineTo(tip);
    head.lineTo(tip + QPointF(0.5, -4));
    p.drawPath(head);
}

void drawUpArrow(QPainter& p, QPointF c, double size, const QColor& color) {
    QPen pen(color, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // A size of 15 gives 6.5, so the shaft is 13 long and each side of the head reaches 3.9
    // outwards.
    const double h = size / 2 - 1;
    p.drawLine(QPointF(c.x(), c.y() + h), QPointF(c.x(), c.y() - h));
    p.drawLine(QPointF(c.x() - h * 0.6, c.y() - h * 0.4), QPointF(c.x(), c.y() - h));
    p.drawLine(QPointF(c.x() + h * 0.6, c.y() - h * 0.4), QPointF(c.x(), c.y() - h));
}

void drawSpinner(QPainter& p, QPointF c, double size, double turn, const QColor& color) {
    QPen pen(color, 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double r = size / 2;
    // `turn` is a fraction of a full circle, and the minus sign makes a growing value turn
    // clockwise. A turn of 0.25 starts the three-quarter arc at -90 degrees, the bottom.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(-turn * 360 * 16), 270 * 16);
}

void drawErrorIcon(QPainter& p, QPointF c, double size, const QColor& color) {
    p.setPen(QPen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    const double r = size / 2 - 1;
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x(), c.y() - r * 0.5), QPointF(c.x(), c.y() + r * 0.15));
    p.drawPoint(QPointF(c.x(), c.y() + r * 0.5));
}
} // namespace

QString footerText(FooterStatus status, bool isShowMore) {
    switch (status) {
    case FooterStatus::idle:
        return refresh_texts::idle();
    case FooterStatus::canLoading:
        return refresh_texts::canLoading();
    case FooterStatus::loading:
        return refresh_texts::loading();
    case FooterStatus::noMore:
        // The empty string also hides the footer, because paintEvent draws nothing without a text.
        return isShowMore ? refresh_texts::noMore() : QString();
    case FooterStatus::failed:
        return refresh_texts::failed();
    }
    return {};
}

RefreshHeader::RefreshHeader(QWidget* parent) : QWidget(parent), _spinner(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    _spinner->setStartValue(0.0);
    _spinner->setEndValue(1.0);
    _spinner->setDuration(900);
    // Loops until stopped, one full turn every 900 ms; each step repaints the header through
    // `_spin`.
    _spinner->setLoopCount(-1);
    connect(_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _spin = v.toDouble();
        update();
    });
}

void RefreshHeader::setStatus(RefreshStatus status) {
    _status = status;
    // The animation runs in this one status, so a header at rest causes no repaints.
    if (status == RefreshStatus::refreshing)
        _spinner->start();
    else
        _spinner->stop();
    update();
}

void RefreshHeader::setPull(double pull) {
    _pull = pull;
    update();
}

void RefreshHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    switch (_status) {
    case RefreshStatus::refreshing:
        drawSpinner(p, c, 20, _spin, controls::accent);
        break;
    case RefreshStatus::completed: {
        QFont f = font();
        f.setPixelSize(kTextSize);
        p.setFont(f);
        p.setPen(controls::smallBodyText());
        p.drawText(rect(), Qt::AlignCenter, refresh_texts::completed());
        break;
    }
    case RefreshStatus::idle:
    case RefreshStatus::canRefresh: {
        // A drop that stretches downwards as the pull goes past the header's height.
        const double r = 12;
        // Half of the pull beyond the header's height lengthens the tail: a pull of 100 gives (100
        // - 60) * 0.5 = 20, and 60 or less gives a plain circle.
        const double stretch = std::max(0.0, _pull - kExtent) * 0.5;
        // The drop keeps a margin of (60 - 24) / 2 = 18 below the edge of the pulled part. In a
        // header 60 high, a pull of 30 puts its top at 48 and a full pull at 18, the middle. If
        // the widget is only as high as the pull, the result is 18 throughout.
        const double top = height() - std::min(_pull, double(kExtent)) + (kExtent - 2 * r) / 2;
        QPainterPath drop;
        drop.addEllipse(QPointF(c.x(), top + r), r, r);
        if (stretch > 0) {
            QPainterPath tail;
            tail.moveTo(c.x() - r, top + r);
            tail.quadTo(c.x() - r * 0.4, top + r + stretch, c.x(), top + 2 * r + stretch);
            tail.quadTo(c.x() + r * 0.4, top + r + stretch, c.x() + r, top + r);
            tail.closeSubpath();
            drop = drop.united(tail);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(controls::refreshDrop);
        p.drawPath(drop);
        drawCircularArrow(p, QPointF(c.x(), top + r), kRefreshIconSize, Qt::white);
        break;
    }
    }
}

RefreshFooter::RefreshFooter(bool isShowMore, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), _isShowMore(isShowMore), _orientation(orientation) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void RefreshFooter::setStatus(FooterStatus status) {
    if (_status == status)
        return;
    _status = status;
    update();
}

void RefreshFooter::setTexts(FooterTexts texts) {
    _texts = std::move(texts);
    update();
}

QString RefreshFooter::text() const {
    // Only the two waiting texts can be replaced through setTexts; the other statuses use the
    // shared ones.
    if (_status == FooterStatus::idle)
        return _texts.idle;
    if (_status == FooterStatus::canLoading)
        return _texts.canLoading;
    return footerText(_status, _isShowMore);
}

void RefreshFooter::paintEvent(QPaintEvent*) {
    const QString t = text();
    if (t.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(kTextSize);
    p.setFont(f);
    const int textW = p.fontMetrics().horizontalAdvance(t);
    // The end text stands alone, so the width or height kept for an icon must drop out of the
    // centring below.
    const bool hasIcon = _status != FooterStatus::noMore;
    const QColor grey = controls::footerText;
    QPointF iconCentre;
    QRectF textRect;
    if (_orientation == Qt::Vertical) {
        // Icon, gap and text are centred as one group: a text 90 wide in a footer 300 wide makes
        // 120, so the icon starts at 90 and the text at 120.
        const double total = textW + (hasIcon ? kRefreshIconSize + kIconGap : 0);
        const double x0 = (width() - total) / 2;
        iconCentre = QPointF(x0 + kRefreshIconSize / 2.0, height() / 2.0);
        // The extra pixel makes up for the measured width being a whole number, which could
        // otherwise cut the last glyph.
        textRect = QRectF(x0 + (hasIcon ? kRefreshIconSize + kIconGap : 0), 0, textW + 1, height());
    } else {
        // Sideways, the icon stands above the text.
        const double total = kTextSize * 1.4 + (hasIcon ? kRefreshIconSize + 4 : 0);
        const double y0 = (height() - total) / 2;
        iconCentre = QPointF(width() / 2.0, y0 + kRefreshIconSize / 2.0);
        textRect = QRectF(0, y0 + (hasIcon ? kRefreshIconSize + 4 : 0), width(), kTextSize * 1.4);
    }
    switch (_status) {
    case FooterStatus::idle:
        drawUpArrow(p, iconCentre, kRefreshIconSize, grey);
        break;
    case FooterStatus::canLoading:
        drawCircularArrow(p, iconCentre, kRefreshIconSize, grey);
        break;
    case FooterStatus::loading:
        // The footer has no animation, so the arc is drawn at a fixed angle.
        drawSpinner(p, iconCentre, kRefreshIconSize - 2, 0.25, grey);
        break;
    case FooterStatus::failed:
        drawErrorIcon(p, iconCentre, kRefreshIconSize, grey);
        break;
    case FooterStatus::noMore:
        break;
    }
    p.setPen(grey);
    p.drawText(textRect, (_orientation == Qt::Vertical ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
               t);
}

void RefreshFooter::mouseReleaseEvent(QMouseEvent* event) {
    // A click anywhere on a failed footer asks for a retry. In other statuses the event is
    // ignored, so that it goes on to the parent widget.
    if (_status == FooterStatus::failed) {
        event->accept();
        Q_EMIT retryRequested();
        return;
    }
    event->ignore();
}

RefreshBehavior* RefreshBehavior::attach(VirtualListView* list, Operation loadMore, Operation refresh,
                                         RefreshController* controller, RefreshOptions options) {
    return new RefreshBehavior(list, std::move(loadMore), std::move(refresh), controller, options);
}

RefreshBehavior::RefreshBehavior(VirtualListView* list, Operation loadMore, Operation refresh,
                                 RefreshController* controller, RefreshOptions options)
    : QObject(list), _list(list), _loadMore(std::move(loadMore)), _refresh(std::move(refresh)),
      _controller(controller), _options(options) {
    // Without pull-down `_header` stays null and the pull signals are not connected, but
    // requestRefresh still works. Code that uses the header must therefore check it.
    if (options.enablePullDown) {
        _header = new RefreshHeader;
        list->setHeader(_header, RefreshHeader::kExtent);
        connect(list, &VirtualListView::pullChanged, this, &RefreshBehavior::onPull);
        connect(list, &VirtualListView::pullReleased, this, &RefreshBehavior::onRelease);
    }
    _footer = new RefreshFooter(options.isShowMore, list->orientation());
    list->setFooter(_footer, RefreshFooter::kExtent);
    connect(list, &VirtualListView::endReached, this, &RefreshBehavior::requestLoadMore);
    // A retry takes the same path as reaching the end, so the same guards apply to it.
    connect(_footer, &RefreshFooter::retryRequested, this, &RefreshBehavior::requestLoadMore);
    if (controller) {
        // Refreshes that ended before this point must not count as the end of one started here, so
        // the present count is the baseline.
        _completedSeen = controller->refreshesCompleted();
        connect(controller, &RefreshController::changed, this, &RefreshBehavior::onControllerChanged);
        footerFromController();
    }
}

RefreshStatus RefreshBehavior::headerStatus() const {
    // With no header widget the status comes from the flag alone, so it is never canRefresh or
    // completed.
    return _header ? _header->status() : (_refreshing ? RefreshStatus::refreshing : RefreshStatus::idle);
}

FooterStatus RefreshBehavior::footerStatus() const {
    return _footer->status();
}

void RefreshBehavior::setHeader(RefreshStatus status) {
    if (_header) {
        // With a header, the signal is sent only on a change. Without one there is no earlier
        // status to compare, and each call emits.
        if (_header->status() == status)
            return;
        _header->setStatus(status);
    }
    Q_EMIT headerStatusChanged(status);
}

void RefreshBehavior::onPull(double pull) {
    if (_header)
        _header->setPull(pull);
    if (_refreshing || !_header)
        return;
    // The closing text stays until the timer in finishRefresh sets idle; a pull in between would
    // otherwise bring the drop back.
    if (_header->status() == RefreshStatus::completed)
        return;
    setHeader(pull >= RefreshHeader::kExtent ? RefreshStatus::canRefresh : RefreshStatus::idle);
}

void RefreshBehavior::onRelease(double pull) {
    if (!_refreshing && _options.enablePullDown && pull >= RefreshHeader::kExtent) {
        requestRefresh();
        return;
    }
    if (!_refreshing)
        _list->animatePullTo(_list->heldPull(), kCollapseMs);
}

void RefreshBehavior::requestRefresh() {
    if (!_refresh)
        return;
    // A refresh may start while the last one's closing text still shows. Its timer would then fire
    // during the new refresh, let go of the hold and replace the spinner with idle. Zero means
    // that no timer is pending.
    if (_collapseTimer) {
        scheduler().cancel(_collapseTimer);
        _collapseTimer = 0;
    }
    // Set before the header and the pull change, so that listeners see a running refresh and
    // onPull leaves the spinner alone.
    _refreshing = true;
    setHeader(RefreshStatus::refreshing);
    if (_header) {
        _list->holdPull(RefreshHeader::kExtent);
        _list->animatePullTo(RefreshHeader::kExtent, kCollapseMs);
    }
    spawn(runRefresh(QPointer<RefreshBehavior>(this), _refresh));
}

// Static and given its own copy of the operation, so that the function object outlives this
// behaviour if the list is destroyed during the wait. After the wait, members are reached only
// through `self`, once it is checked.
QCoro::Task<void> RefreshBehavior::runRefresh(QPointer<RefreshBehavior> self, Operation op) {
    co_await op();
    if (!self)
        co_return;
    // A refresh whose controller said nothing (a plain operation) ends here.
    if (self->_refreshing && self->headerStatus() == RefreshStatus::refreshing)
        self->finishRefresh();
}

void RefreshBehavior::requestLoadMore() {
    // One load at a time, none during a refresh, none after the end.
    if (!_loadMore || _refreshing || _loadingMore)
        return;
    // A failed footer does not stop the request, which is what lets a retry through.
    if (_footer->status() == FooterStatus::noMore)
        return;
    // The flag must be set before the spawn: a QCoro task starts at once and may finish before
    // spawn returns, and runLoadMore clears the flag at its end.
    _loadingMore = true;
    _footer->setStatus(FooterStatus::loading);
    spawn(runLoadMore(QPointer<RefreshBehavior>(this), _loadMore));
}

QCoro::Task<void> RefreshBehavior::runLoadMore(QPointer<RefreshBehavior> self, Operation op) {
    co_await op();
    if (!self)
        co_return;
    self->_loadingMore = false;
    // onControllerChanged leaves the footer alone while a load runs, so the outcome is read here.
    if (self->_footer->status() == FooterStatus::loading)
        self->footerFromController();
}

void RefreshBehavior::onControllerChanged() {
    if (!_controller)
        return;
    // The signal also comes for other changes, so a refresh counts as ended only when the number
    // differs: 3 seen and 4 now ends it. The number is stored even when no refresh runs here, so
    // that it cannot end a later one.
    if (_controller->refreshesCompleted() != _completedSeen) {
        _completedSeen = _controller->refreshesCompleted();
        if (_refreshing)
            finishRefresh();
    }
    if (!_loadingMore)
        footerFromController();
}

void RefreshBehavior::finishRefresh() {
    // Cleared first, so that the second of the two possible callers, the controller's signal or
    // runRefresh, finds nothing left to finish.
    _refreshing = false;
    if (!_header) {
        Q_EMIT headerStatusChanged(RefreshStatus::completed);
        return;
    }
    setHeader(RefreshStatus::completed);
    // The id is cleared as soon as the timer fires, so requestRefresh does not cancel a spent one.
    // Idle comes last, after the hold is released and the collapse has begun.
    _collapseTimer = scheduler().singleShot(kCompletedShownMs, this, [this] {
        _collapseTimer = 0;
        _list->holdPull(0);
        _list->animatePullTo(0, kCollapseMs);
        setHeader(RefreshStatus::idle);
    });
}

void RefreshBehavior::footerFromController() {
    // Also the case when the controller was destroyed, since the QPointer is then null. The idle
    // footer lets further loads start.
    if (!_controller) {
        _footer->setStatus(FooterStatus::idle);
        return;
    }
    switch (_controller->footer()) {
    case RefreshController::Footer::NoMoreData:
        // This status also blocks requestLoadMore, so loading opens again only once the controller
        // reports something else.
        _footer->setStatus(FooterStatus::noMore);
        break;
    case RefreshController::Footer::Failed:
        _footer->setStatus(FooterStatus::failed);
        break;
    case RefreshController::Footer::Idle:
    case RefreshController::Footer::Loaded:
        _footer->setStatus(FooterStatus::idle);
        break;
    }
}

} // namespace kavri

#include "moc_refresh_view.cpp"
