/*
 * Draws a row of text labels, keeps the index of the chosen one and reports taps through a
 * callback. tabBox is the single source of geometry: paintEvent draws into its boxes and
 * mousePressEvent tests the press against the same ones, so both must keep using it. A press is
 * resolved to an index and goes through tap, which moves the selection with setCurrent and then
 * runs the callback.
 */
#include "kavri_app/component/widgets/vip_tabs.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/vip_style.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kavri {

namespace {

constexpr int kTabGap = 28;
constexpr int kTabHeight = 44;

QFont vipTabFont(bool bold) {
    QFont f;
    f.setPixelSize(15);
    f.setBold(bold);
    return f;
}

} // namespace

VipTabStrip::VipTabStrip(QStringList labels, std::function<void(int)> onTap, VipTabLook look,
                         Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), _labels(std::move(labels)), _onTap(std::move(onTap)), _look(look),
      _alignment(alignment) {
    setObjectName(QStringLiteral("vipTabStrip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Moves the selection without running the callback, so a page can sync the strip from outside. An
// index out of range is ignored.
void VipTabStrip::setCurrent(int index) {
    if (index < 0 || index >= _labels.size() || index == _current)
        return;
    _current = index;
    update();
}

void VipTabStrip::tap(int index) {
    if (index < 0 || index >= _labels.size())
        return;
    setCurrent(index);
    // Runs even when the tab was already chosen, because setCurrent's early return does not end
    // tap. By now current() gives the new index.
    callCopy(_onTap, index);
}

QSize VipTabStrip::sizeHint() const {
    return {240, _look == VipTabLook::Buttons ? kTabHeight + 8 : kTabHeight};
}

QRect VipTabStrip::tabBox(int index) const {
    if (_look == VipTabLook::Buttons) {
        const int n = int(_labels.size());
        const int gap = 10;
        // With a width of 240 and two labels, (240 - 32 - 10) / 2 gives 99, so the boxes start at
        // 16 and 125 and the last one ends 16 short of the edge.
        const int w = n > 0 ? (width() - 32 - gap * (n - 1)) / n : 0;
        return {16 + index * (w + gap), 8, w, kTabHeight - 12};
    }
    // Chosen and plain labels are both measured in bold, so the tabs do not shift when the
    // selection moves.
    const QFontMetrics bold(vipTabFont(true));
    int total = 0;
    QList<int> widths;
    for (const QString& l : _labels) {
        widths << bold.horizontalAdvance(l) + 8;
        total += widths.last();
    }
    total += kTabGap * std::max<int>(0, int(_labels.size()) - 1);
    int x = _alignment & Qt::AlignLeft ? 16 : (width() - total) / 2;
    for (int i = 0; i < index; ++i)
        x += widths.at(i) + kTabGap;
    return {x, 0, widths.value(index), kTabHeight};
}

void VipTabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < _labels.size(); ++i) {
        const bool chosen = i == _current;
        const QRect box = tabBox(i);
        if (_look == VipTabLook::Buttons) {
            p.setPen(Qt::NoPen);
            p.setBrush(chosen ? vip_style::accent : vip_style::line());
            p.drawRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
            p.setPen(chosen ? vip_style::onAccent : vip_style::secondary());
            p.setFont(vipTabFont(chosen));
            p.drawText(box, Qt::AlignCenter, _labels.at(i));
            continue;
        }
        p.setPen(chosen ? vip_style::ink() : vip_style::secondary());
        p.setFont(vipTabFont(chosen));
        p.drawText(box, Qt::AlignCenter, _labels.at(i));
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(vip_style::accent);
            p.drawRoundedRect(QRectF(box.center().x() - 10, box.bottom() - 5, 20, 3), 1.5, 1.5);
        }
    }
}

// The whole strip shows the pointing hand, so a press anywhere on it chooses a tab: the one
// under it, else the nearest across (a press beside short centred labels did nothing).
void VipTabStrip::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    int nearest = -1;
    int distance = 0;
    for (int i = 0; i < _labels.size(); ++i) {
        const QRect box = tabBox(i);
        if (box.contains(at)) {
            tap(i);
            return;
        }
        // Distance counts across the strip alone, so a press above or below a box has distance 0
        // to it. On a tie the earlier tab stays, since a later one must be strictly nearer.
        const int d = at.x() < box.left() ? box.left() - at.x() : std::max(0, at.x() - box.right());
        if (nearest < 0 || d < distance) {
            nearest = i;
            distance = d;
        }
    }
    // With no labels nearest is still -1, which tap rejects.
    tap(nearest);
}

} // namespace kavri

#include "moc_vip_tabs.cpp"
