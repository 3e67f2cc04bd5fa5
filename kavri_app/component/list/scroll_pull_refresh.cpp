/*
 * Watches the mouse, wheel and resize events of a scroll area and turns a downward movement at the
 * top into a pull that lays a refresh header over the content. Both inputs feed setPull and end in
 * release, which drops the pull or spawns run; the mouse ends by its button, the wheel by a pause
 * timer. During a refresh, input goes on to normal scrolling, and a second timer removes the
 * header after the closing text.
 */
#include "kavri_app/component/list/scroll_pull_refresh.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace kavri {

namespace {
constexpr double kPullShare = 0.5;     // the header follows half the pointer's way, so it feels stretched
constexpr int kPullWheelPauseMs = 220; // a burst of wheel turns ends after this pause
constexpr int kPullDoneMs = 600;
} // namespace

ScrollPullRefresh* ScrollPullRefresh::attach(QAbstractScrollArea* area, Operation refresh) {
    // A null area gives a null result, so the caller must check it.
    return area ? new ScrollPullRefresh(area, std::move(refresh)) : nullptr;
}

ScrollPullRefresh::ScrollPullRefresh(QAbstractScrollArea* area, Operation refresh)
    : QObject(area), _area(area), _refresh(std::move(refresh)), _header(new RefreshHeader(area)),
      _wheelEnd(new QTimer(this)), _collapse(new QTimer(this)) {
    setObjectName(QStringLiteral("scrollPullRefresh"));
    _header->hide();
    _wheelEnd->setSingleShot(true);
    _wheelEnd->setInterval(kPullWheelPauseMs);
    connect(_wheelEnd, &QTimer::timeout, this, [this] { release(); });
    _collapse->setSingleShot(true);
    _collapse->setInterval(kPullDoneMs);
    connect(_collapse, &QTimer::timeout, this, [this] {
        // Idle must come before setPull: setPull keeps a completed status, and place would then
        // hold the header at its full height.
        _header->setStatus(RefreshStatus::idle);
        setPull(0);
    });
    // The application's drag scrolling joins first, so this filter, installed after it, sees the
    // mouse before it does and keeps a pull at the top from reaching it.
    AppScrollBehavior::attach(area);
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
}

bool ScrollPullRefresh::atTop() const {
    const QScrollBar* bar = _area->verticalScrollBar();
    // A column too short to scroll has its value at the minimum, so it counts as being at the top.
    return bar->value() <= bar->minimum();
}

void ScrollPullRefresh::setPull(double pull) {
    // The pull ranges from 0 to 150, so the drop can stretch past the header's 60.
    _pull = std::clamp(pull, 0.0, RefreshHeader::kExtent * 2.5);
    _header->setPull(_pull);
    if (!_refreshing && _header->status() != RefreshStatus::completed)
        _header->setStatus(_pull >= RefreshHeader::kExtent ? RefreshStatus::canRefresh : RefreshStatus::idle);
    place();
}

void ScrollPullRefresh::place() {
    // A pull of 20 shows 20 px and one of 100 shows 60. A running or just completed refresh keeps
    // 60 whatever the pull is, and 0 hides the header.
    const int shown = int(_refreshing || _header->status() == RefreshStatus::completed
                              ? RefreshHeader::kExtent
                              : std::min(_pull, double(RefreshHeader::kExtent)));
    const QRect port = _area->viewport()->geometry();
    _header->setGeometry(port.left(), port.top(), port.width(), shown);
    _header->setVisible(shown > 0);
    _header->raise();
}

void ScrollPullRefresh::release() {
    _pulling = false;
    if (_refreshing)
        return;
    // At half the pointer's way, a drag of 120 px reaches the 60 needed here.
    if (_pull >= RefreshHeader::kExtent && _refresh) {
        spawn(run(QPointer<ScrollPullRefresh>(this), _refresh));
        return;
    }
    setPull(0);
}

QCoro::Task<void> ScrollPullRefresh::run(QPointer<ScrollPullRefresh> self, Operation refresh) {
    self->_refreshing = true;
    self->_header->setStatus(RefreshStatus::refreshing);
    self->place();
    // The operation may outlast the area, hence the check of `self` before any member is touched
    // again.
    co_await refresh();
    if (!self)
        co_return; // the page was made anew meanwhile, and this area with it
    self->_refreshing = false;
    self->_header->setStatus(RefreshStatus::completed);
    self->place();
    self->_collapse->start();
}

bool ScrollPullRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _area) {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            _pressed = true;
            _last = me->globalPosition().toPoint();
        }
        // The press goes on to the content, since it may still become a click or a scroll.
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!_pressed || !(me->buttons() & Qt::LeftButton) || _refreshing)
            return false;
        const QPoint pos = me->globalPosition().toPoint();
        const int dy = pos.y() - _last.y();
        // Stored even when no pull starts, so that a drag which scrolls to the top pulls only by
        // its further steps.
        _last = pos;
        // Starting a pull needs the top and a downward step; once begun, it follows the pointer
        // both ways.
        if (!_pulling && !(atTop() && dy > 0))
            return false;
        _pulling = true;
        setPull(_pull + dy * kPullShare);
        if (_pull <= 0)
            _pulling = false; // pushed back up: the column scrolls again
        return true;
    }
    case QEvent::MouseButtonRelease: {
        _pressed = false;
        if (!_pulling)
            return false;
        release();
        return true; // a pull ends without a click on what lies under the pointer
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        const int dy = we->angleDelta().y();
        // With the header partly out, turning the wheel the other way pushes it back before the
        // column scrolls.
        if (_refreshing || !(atTop() && (dy > 0 || _pull > 0)))
            return false;
        // One notch is 120 units and adds 30 px, so two notches reach the header's height.
        setPull(_pull + dy / 120.0 * RefreshHeader::kExtent * kPullShare);
        // Each turn restarts the pause, and release decides once the wheel rests.
        _wheelEnd->start();
        return true;
    }
    default:
        return false;
    }
}

} // namespace kavri

#include "moc_scroll_pull_refresh.cpp"
