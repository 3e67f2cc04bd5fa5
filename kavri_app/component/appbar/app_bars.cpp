/*
 * Builds the bars at the top of pages and computes shapes for tab marks and an arched panel.
 * ExAppBar lays out its row once, while SliverAppBar keeps a shrink offset from which its height,
 * its background's position and its toolbar's form follow. The host calls setShrinkOffset, which
 * clamps the offset, swaps the toolbar when the bar crosses between expanded and collapsed, and
 * places the children. The sliver factories only fill a SliverAppBarSpec; its callables run again
 * at a change of form, so they must return a new widget each time. The indicators and ArcTopBorder
 * own no widgets.
 */
#include "kavri_app/component/appbar/app_bars.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/theme/control_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kavri {

namespace {

// Makes a widget tappable by wrapping it in a layout without margins, which also takes ownership
// of it. Mouse events reach this wrapper only when the child ignores them, as plain widgets and
// labels do by default.
class BarTap final : public QWidget {
public:
    BarTap(QWidget* child, std::function<void()> onTap) : _onTap(std::move(onTap)) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        if (child)
            l->addWidget(child);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    void setTap(std::function<void()> onTap) {
        _onTap = std::move(onTap);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A tap counts on the left button's release inside the bar, so dragging off before letting go
    // cancels it. Without a callback the event is ignored and travels on to the parent.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            e->accept();
            const std::function<void()> onTap = _onTap; // the tap may delete this bar
            onTap();
            return;
        }
        e->ignore();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

void closePanelPage() {
    if (auto* closer = di().find<PanelPageCloser>())
        closer->closePanelPage();
    else
        navigation().back();
}

ExAppBar::ExAppBar(const QString& title, ExAppBarOptions o, QWidget* parent)
    : QWidget(parent), _background(o.backgroundColor) {
    // The fixed height includes the status bar inset and the row's top margin takes the same
    // amount back, so the contents keep the full 56 px.
    setFixedHeight(kHeight + ThemeConfig::statusBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, ThemeConfig::statusBarHeight, 16, 0);
    // Only the bar's own back arrow closes its page; a leading widget of the page's (a blank in
    // place of the arrow) is shown as it is and takes no tap.
    if (o.leading) {
        row->addWidget(o.leading);
    } else {
        auto* back = new BarTap(UtilsHelper::buildNavBlack(controls::textPrimary()), {});
        back->setObjectName(QStringLiteral("backButton"));
        // Set after construction because the callback needs the pointer of the very widget it is
        // attached to.
        back->setTap([back] { closePageOf(back); });
        row->addWidget(back);
    }
    // This stretch and the one after the title share the spare width equally, so the title is
    // centred between the leading widget and the action. It sits off the bar's own centre when
    // those two differ in width.
    row->addStretch();
    row->addWidget(textLabel(title, 16, controls::textPrimary(), true));
    row->addStretch();
    row->addWidget(new BarTap(o.action ? o.action : new QWidget, o.onTap));
}

QSize ExAppBar::sizeHint() const {
    return QSize(QWidget::sizeHint().width(), kHeight + ThemeConfig::statusBarHeight);
}

void ExAppBar::paintEvent(QPaintEvent*) {
    // The default colour is asked for at each paint, not stored, so a repaint picks up whatever it
    // is by then.
    QPainter(this).fillRect(rect(), _background.value_or(controls::containerBackground()));
}

// With extents 56 and 256, an offset of 100 gives 100 / 200 = 0.5. An indentation of 50 makes the
// fraction reach 1 at offset 150, so the collapsed form appears 50 px before the bar is fully
// shrunk. The early return avoids a division by zero when there is nothing to shrink.
double collapseFraction(double d, double m, double M, double indentation) {
    if (M <= m)
        return 1;
    return std::clamp((d + indentation) / (M - m), 0.0, 1.0);
}

// The background becomes a child and so lives and dies with the bar. The first toolbar is built at
// offset 0: expanded when the background is taller than the toolbar, collapsed at once when it is
// not or there is none.
SliverAppBar::SliverAppBar(SliverAppBarSpec spec, QWidget* parent) : QWidget(parent), _spec(std::move(spec)) {
    if (_spec.background)
        _spec.background->setParent(this);
    buildToolbar();
}

int SliverAppBar::minExtent() const {
    return int(56 + _spec.statusBar);
}

int SliverAppBar::maxExtent() const {
    if (!_spec.background)
        return minExtent();
    // A background holding wrapped text (a topic's description) is as tall as it is at the bar's
    // own width; its size hint was measured at another, and is asked only while the bar has no
    // width or the background no height at it: the bar's form and place ask this at every turn,
    // and each measure of a background of long text is a layout of it.
    int wanted = width() > 0 ? heightAtWidth(_spec.background, width()) : 0;
    if (wanted <= 0)
        wanted = _spec.background->sizeHint().height();
    // Including minExtent keeps the maximum from falling below it, so the upper bound that
    // setShrinkOffset passes to std::clamp is never negative.
    return std::max({minExtent(), wanted, _spec.background->minimumHeight()});
}

double SliverAppBar::fraction() const {
    return collapseFraction(_shrink, minExtent(), maxExtent(), _spec.indentation);
}

// The colour switches in one step with the form; it is not blended along the fraction.
QColor SliverAppBar::toolbarColor() const {
    return isCollapsed() ? _spec.collapsedColor : _spec.expandedColor;
}

// With extents 56 and 300, an offset of 100 gives a height of 200, and an offset of 400 is held at
// 244, which leaves the 56 px toolbar.
void SliverAppBar::setShrinkOffset(double offset) {
    _shrink = std::clamp(offset, 0.0, double(maxExtent() - minExtent()));
    // Comes after the new offset is stored, because the choice of form is read back from it
    // through fraction().
    buildToolbar();
    updateGeometry();
    setFixedHeight(int(std::lround(maxExtent() - _shrink)));
    // Needed besides the resize event: at an unchanged height setFixedHeight causes none, yet the
    // offset may have moved.
    place();
    update();
}

void SliverAppBar::buildToolbar() {
    const int form = isCollapsed() ? 1 : 0;
    // Scrolling calls this at every step, so the widgets are kept until the form really changes.
    // The initial _form of -1 matches neither form and forces the first build.
    if (form == _form)
        return;
    _form = form;
    // Deletes the old form's leading, title and action widgets with it, so nobody may hold on to a
    // widget that a ToolbarParts callable returned.
    delete _toolbar;
    const ToolbarParts& parts = form ? _spec.collapsed : _spec.expanded;
    _toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(_toolbar);
    row->setContentsMargins(0, int(_spec.statusBar), 0, 0);
    row->setSpacing(0);
    row->addWidget(parts.leading ? parts.leading() : new QWidget);
    QWidget* title = parts.title ? parts.title() : new QWidget;
    // The stretch of 1 gives the title all the width that the leading and action widgets leave. A
    // blank widget stands in for an absent part, so the three columns remain.
    row->addWidget(title, 1, parts.centreTitle ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft);
    row->addWidget(parts.action ? parts.action() : new QWidget);
    // A coloured toolbar covers the folded background; a transparent one lets it show through.
    const QColor fill = toolbarColor();
    if (fill.alpha() > 0) {
        _toolbar->setAutoFillBackground(true);
        QPalette pal = _toolbar->palette();
        pal.setColor(QPalette::Window, fill);
        _toolbar->setPalette(pal);
    }
    // A child created after its parent became visible stays hidden until shown, which is the case
    // at each later change of form.
    _toolbar->show();
    place();
}

QSize SliverAppBar::sizeHint() const {
    return QSize(QWidget::sizeHint().width(), int(std::lround(maxExtent() - _shrink)));
}

void SliverAppBar::resizeEvent(QResizeEvent*) {
    place();
}

// The background keeps its full height and slides up while the toolbar stays at the top. With a
// maximum of 300 and an offset of 100 it starts at -100 and ends at 200, exactly the bar's current
// height.
void SliverAppBar::place() {
    if (_spec.background)
        _spec.background->setGeometry(0, int(std::lround(-_shrink)), width(), maxExtent());
    if (_toolbar) {
        _toolbar->setGeometry(0, 0, width(), minExtent());
        // Keeps the toolbar above the background, which is its sibling and would otherwise be
        // stacked by order of creation.
        _toolbar->raise();
    }
}

void SliverAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted beneath the child widgets, so a background covers this strip wherever it is opaque.
    p.fillRect(QRect(0, 0, width(), minExtent()), toolbarColor());
}

namespace {
// Hands `w` over to a new box through the layout; the caller then owns only the box.
QWidget* margin(QWidget* w, int left, int right) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(left, 0, right, 0);
    l->addWidget(w);
    return box;
}
} // namespace

// The expanded form gets no title and keeps the transparent default colour, so the background
// shows behind its buttons. The callbacks are captured by value because the bar calls them long
// after this function has returned.
SliverAppBar* exSliverAppBar(std::function<QWidget*()> title, std::optional<QColor> toolbarColor,
                             QWidget* background, double indentation, bool isShowAction,
                             std::function<void()> onMore) {
    SliverAppBarSpec s;
    s.background = background;
    s.indentation = indentation;
    s.collapsedColor = toolbarColor.value_or(themePrimary());
    s.collapsed.leading = [] { return UtilsHelper::customNavBlackBt(controls::textSecondary()); };
    s.collapsed.title = title;
    s.expanded.leading = [] { return UtilsHelper::customBackBt(); };
    if (isShowAction) {
        s.collapsed.action = [onMore] {
            return new BarTap(margin(UtilsHelper::customActMoreBlackBt(controls::textSecondary()), 0, 16),
                              onMore);
        };
        s.expanded.action = [onMore] {
            return new BarTap(margin(UtilsHelper::customMoreVertBt(), 0, 16), onMore);
        };
    }
    return new SliverAppBar(std::move(s));
}

// Both forms use the same parts, so crossing over changes only the toolbar's colour, though the
// widgets are still built anew.
SliverAppBar* generalSliverAppBar(std::function<QWidget*()> action, QWidget* background,
                                  std::function<QWidget*()> title) {
    SliverAppBarSpec s;
    s.background = background;
    s.collapsedColor = controls::generalBar;
    ToolbarParts parts;
    parts.leading = [] { return UtilsHelper::customNavBlackBt(std::nullopt, [] { navigation().back(); }); };
    parts.title = title;
    parts.action = action;
    s.collapsed = parts;
    s.expanded = parts;
    return new SliverAppBar(std::move(s));
}

SliverAppBar* exDressSliverAppBar(QWidget* background, std::function<void()> onMine,
                                  std::function<QWidget*()> title) {
    SliverAppBarSpec s;
    s.background = background;
    s.collapsedColor = controls::dressMineBar;
    // One callable serves both forms; each call builds a separate label, since the earlier one is
    // deleted with its toolbar.
    auto mine = [onMine] {
        auto* label = textLabel(QStringLiteral("我的"), 15, Qt::black, false);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(30, 44);
        return new BarTap(margin(label, 0, 16), onMine);
    };
    s.collapsed.leading = [] { return UtilsHelper::customNavBlackBt(); };
    s.collapsed.title = title;
    s.collapsed.action = mine;
    s.expanded.leading = [] { return UtilsHelper::customNavBlackBt(controls::textPrimary()); };
    s.expanded.action = mine;
    return new SliverAppBar(std::move(s));
}

SliverAppBar* myDressSliverAppBar(QWidget* background, std::function<QWidget*()> expandAction,
                                  std::optional<QColor> expandToolbarColor, const QString& expandTitle,
                                  std::function<QWidget*()> foldAction, std::function<void()> onAction,
                                  std::function<QWidget*()> foldTitle, std::function<QWidget*()> foldLeading,
                                  std::function<QWidget*()> expandLeading) {
    SliverAppBarSpec s;
    s.background = background;
    s.collapsedColor = controls::pageBackground();
    s.expandedColor = expandToolbarColor.value_or(Qt::transparent);
    // Stands in for whichever leading callable the caller left empty; the two forms are decided
    // separately.
    auto back = [] { return UtilsHelper::customNavBlackBt(); };
    s.collapsed.leading = foldLeading ? foldLeading : back;
    s.collapsed.title = foldTitle;
    s.collapsed.centreTitle = true;
    s.collapsed.action = [foldAction, onAction] {
        // An empty action callable becomes a null child, which BarTap accepts and leaves out of
        // its layout.
        return new BarTap(foldAction ? foldAction() : nullptr, onAction);
    };
    s.expanded.leading = expandLeading ? expandLeading : back;
    s.expanded.title = [expandTitle] { return textLabel(expandTitle, 16, controls::textPrimary(), true); };
    s.expanded.centreTitle = true;
    s.expanded.action = [expandAction, onAction] {
        return new BarTap(expandAction ? expandAction() : nullptr, onAction);
    };
    return new SliverAppBar(std::move(s));
}

// `child` must not be null. Its preferred height is read here once for the fixed height, while
// minExtent() asks for it afresh.
StickyTabBarDelegate::StickyTabBarDelegate(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    _child->setParent(this);
    setFixedHeight(minExtent());
}

int StickyTabBarDelegate::minExtent() const {
    return _child->sizeHint().height();
}

QSize StickyTabBarDelegate::sizeHint() const {
    return QSize(_child->sizeHint().width(), minExtent());
}

void StickyTabBarDelegate::resizeEvent(QResizeEvent*) {
    _child->setGeometry(rect());
}

// For a tab at x 100, 80 wide and 44 high, the default 16 by 4 bar lies at x 132 and y 40.
QRectF CustomIndicator::rectFor(QPointF tabOffset, QSizeF tabSize) const {
    // Measured from the top of the tab bar: the tab's own y is not added.
    return QRectF(tabOffset.x() + (tabSize.width() - width) / 2, tabSize.height() - height, width, height);
}

// Leaves its pen, brush and antialiasing set on the painter; a caller that needs the old ones must
// save them.
void CustomIndicator::paint(QPainter& p, QPointF tabOffset, QSizeF tabSize) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(rectFor(tabOffset, tabSize), radius, radius);
}

// The outline is inset by half the border because a pen straddles its path. For a 100 by 40 tab at
// the origin and a border of 2, the outline is 98 by 38 at (1, 1), so the stroke covers 0 to 2,
// and the fill is 96 by 36 at (2, 2), starting where the stroke ends.
std::pair<QRectF, QRectF> ContainerTabIndicator::rectsFor(QPointF tabOffset, QSizeF tabSize) const {
    double w = width.value_or(tabSize.width());
    double h = height.value_or(tabSize.height());
    const QPointF c = tabOffset + QPointF(tabSize.width() / 2, tabSize.height() / 2);
    QRectF outline;
    if (borderWidth > 0) {
        const double b = borderWidth;
        outline = QRectF(c.x() - (w - b) / 2, c.y() - (h - b) / 2, w - b, h - b);
        w -= 2 * b;
        h -= 2 * b;
    }
    return {outline, QRectF(c.x() - w / 2, c.y() - h / 2, w, h)};
}

namespace {
// Goes clockwise from the top left; Qt counts angles counter-clockwise, hence the sweeps of -90. A
// radius of 0 leaves a square corner. Radii are not scaled down, so two that share a side should
// fit into its length.
QPainterPath roundedPath(const QRectF& r, const std::array<double, 4>& rad) {
    QPainterPath path;
    path.moveTo(r.left() + rad[0], r.top());
    path.lineTo(r.right() - rad[1], r.top());
    path.arcTo(QRectF(r.right() - 2 * rad[1], r.top(), 2 * rad[1], 2 * rad[1]), 90, -90);
    path.lineTo(r.right(), r.bottom() - rad[2]);
    path.arcTo(QRectF(r.right() - 2 * rad[2], r.bottom() - 2 * rad[2], 2 * rad[2], 2 * rad[2]), 0, -90);
    path.lineTo(r.left() + rad[3], r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * rad[3], 2 * rad[3], 2 * rad[3]), 270, -90);
    path.lineTo(r.left(), r.top() + rad[0]);
    path.arcTo(QRectF(r.left(), r.top(), 2 * rad[0], 2 * rad[0]), 180, -90);
    path.closeSubpath();
    return path;
}
} // namespace

void ContainerTabIndicator::paint(QPainter& p, QPointF tabOffset, QSizeF tabSize) const {
    p.setRenderHint(QPainter::Antialiasing);
    const auto [outline, fill] = rectsFor(tabOffset, tabSize);
    if (borderWidth > 0) {
        p.setPen(QPen(borderColor, borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedPath(outline, radius));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(roundedPath(fill, radius));
}

// Height of a circle segment over a chord of `width`. With radius 1000 and width 600, half the
// chord is 300 and the rise is 1000 - 953.9, about 46. The early return also keeps the square
// root's argument from going negative.
double ArcTopBorder::rise(double width) const {
    const double a = width / 2;
    // At least twice the radius wide the rise is capped at the radius (a half circle).
    if (a >= radius)
        return radius;
    return radius - std::sqrt(radius * radius - a * a);
}

QPainterPath ArcTopBorder::outerPath(const QRectF& r) const {
    const double a = r.width() / 2;
    const double b = rise(r.width());
    // Puts the circle's centre straight below the middle of the top edge, so that both top corners
    // lie on the circle. The arc therefore reaches rise() above the rectangle, and callers must
    // leave room for it there.
    const QPointF centre(r.left() + a, r.top() + radius - b);
    QPainterPath path;
    path.moveTo(r.topLeft());
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // The angles (counter-clockwise from 3 o'clock) of the two top corners on the circle.
    const double half = a >= radius ? 90 : std::asin(a / radius) * 180 / M_PI;
    // For width 600 and radius 1000 `half` is about 17.5 degrees, so the arc runs clockwise from
    // 107.5 to 72.5, from the left corner over the top to the right one.
    path.arcTo(circle, 90 + half, -2 * half);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

} // namespace kavri

#include "moc_app_bars.cpp"
