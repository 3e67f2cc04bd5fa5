/*
 * Puts a single panel at a time below a row of filter tabs and routes the panel's choice back to
 * the page. The overlay is a child of the top-level window, so the bar holds it through a guarded
 * pointer and deletes it itself. While it is open, one animation drives its progress and an
 * application-wide event filter listens for back input. Page handlers may destroy the bar, so each
 * result path checks a guarded pointer again before closing.
 */
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/drop_down_menu/filter_panels.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/control_colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kavri {

using commerce::px;

// ---- overlay

namespace {

// Under the bar, as wide as the bar, down to the window's bottom: a bar in a column of the
// shell opens its panel in that column and leaves the rail and the other columns alone.
QRect areaUnder(QWidget* host) {
    // The result is in window coordinates, because the overlay becomes the window's child. A
    // 375x45 bar at (80, 100) in a window 800 high gives (80, 145, 375, 655). A bar ending below
    // the window's bottom gives height 0, not a negative one.
    QWidget* top = host->window();
    const QPoint origin = host->mapTo(top, QPoint(0, host->height()));
    return QRect(origin.x(), origin.y(), host->width(), std::max(0, top->height() - origin.y()));
}

} // namespace

DropDownOverlay::DropDownOverlay(QWidget* host, std::function<void()> onBarrier)
    : QWidget(host->window()), _onBarrier(std::move(onBarrier)) {
    setGeometry(areaUnder(host));
    // A child added to a window that is already visible stays hidden until it is shown.
    show();
    raise();
}

// Takes ownership of the panel: the former one is deleted at once and the new one becomes a child
// of the overlay. Null just clears it. setParent hides a widget, hence the show after it.
void DropDownOverlay::setPanel(QWidget* panel) {
    delete _panel;
    _panel = panel;
    if (_panel) {
        _panel->setParent(this);
        _panel->show();
    }
    place();
}

// Progress runs from 0, with the panel fully above the overlay and the dim transparent, to 1, with
// the panel in place.
void DropDownOverlay::setProgress(double t) {
    _progress = t;
    place();
    update();
}

void DropDownOverlay::place() {
    if (!_panel)
        return;
    // A panel without height-for-width answers -1 and is measured by its size hint. With h = 200
    // and progress 0.25 the top sits at -150; the overlay clips what is above its own edge, so the
    // panel seems to come out from under the bar.
    const int h =
        _panel->heightForWidth(width()) > 0 ? _panel->heightForWidth(width()) : _panel->sizeHint().height();
    // Slides in from one panel height above its place.
    _panel->setGeometry(0, int(-h * (1 - _progress)), width(), h);
}

void DropDownOverlay::resizeEvent(QResizeEvent*) {
    place();
}

// The callback ends in the host deleting this overlay, so nothing here may use a member after the
// call.
void DropDownOverlay::tapBarrier() {
    callCopy(_onBarrier);
}

void DropDownOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor dim = commerce::barrierFill;
    dim.setAlphaF(dim.alphaF() * _progress);
    p.fillRect(rect(), dim);
    // The overlay paints the panel's background itself. A parent paints before its children, so
    // the panel's content lands on top.
    if (_panel) {
        // The panel's background with its two lower corners rounded.
        const QRectF box = QRectF(_panel->geometry());
        QPainterPath path;
        // Winding: the square upper part overlaps the rounded box and must not cut a hole in it.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(box, 8, 8);
        // Covers all but the lowest 8 px, which squares the upper corners and leaves the lower
        // ones round.
        path.addRect(box.adjusted(0, 0, 0, -8));
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(path.simplified(), controls::sheetBackground());
    }
}

void DropDownOverlay::mouseReleaseEvent(QMouseEvent* event) {
    // A release the panel does not accept travels up to its parent, so clicks on blank parts of
    // the panel arrive here too and must not close it.
    if (_panel && _panel->geometry().contains(event->position().toPoint()))
        return;
    tapBarrier();
}

// ---- host

DropDownHost::DropDownHost(QWidget* parent) : QWidget(parent), _animation(new QVariantAnimation(this)) {
    // One animation serves every overlay in turn, so each tick looks up the current one and does
    // nothing to it when there is none.
    _animation->setDuration(300);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (_overlay)
            _overlay->setProgress(v.toDouble());
        update();
    });
}

// Qt would delete the overlay with the window, not with the bar, and its barrier callback holds a
// bare pointer to the bar. If the window has already deleted it, the guarded pointer is null.
DropDownHost::~DropDownHost() {
    // No panel outlives its bar.
    if (_overlay)
        delete _overlay.data();
    if (_filtering)
        qApp->removeEventFilter(this);
}

// Takes over the panel through the new overlay; an overlay still open is deleted together with its
// own panel. That path skips the virtual hideOverlay, so a subclass's open state survives a switch
// of panels.
void DropDownHost::showOverlay(QWidget* panel, bool animate) {
    if (_overlay)
        delete _overlay.data();
    _overlay = new DropDownOverlay(this, [this] { hideOverlay(); });
    _overlay->setPanel(panel);
    if (animate) {
        // Progress goes to 0 before the animation starts, so the panel is never painted in its
        // final place first. Starting a running animation does nothing, hence the stop.
        _overlay->setProgress(0);
        _animation->stop();
        _animation->setDirection(QAbstractAnimation::Forward);
        _animation->start();
    } else {
        _overlay->setProgress(1);
    }
    // The filter sits on the application, so back keys count whichever widget has the focus. The
    // flag keeps it installed once while panels are switched.
    if (!_filtering) {
        qApp->installEventFilter(this);
        _filtering = true;
    }
}

// Deleting the overlay clears the guarded pointer, so isOpen() is false from here on. A call with
// nothing open does no harm.
void DropDownHost::hideOverlay() {
    if (_overlay)
        delete _overlay.data(); // at once: the panel does not animate out
    _animation->stop();
    if (_filtering) {
        qApp->removeEventFilter(this);
        _filtering = false;
    }
    update();
}

bool DropDownHost::handleBack() {
    if (!isOpen())
        return false;
    // The virtual call lets a subclass reset its own state, such as the open tab's index.
    hideOverlay();
    return true;
}

bool DropDownHost::eventFilter(QObject* watched, QEvent* event) {
    if (!isOpen())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool inText = qobject_cast<QLineEdit*>(watched) != nullptr;
        // The Back key counts whatever modifiers are held, Escape only when none is.
        const bool back = key->matches(QKeySequence::Back) || key->key() == Qt::Key_Back ||
                          (key->modifiers() == Qt::NoModifier &&
                           (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_Backspace && !inText)));
        if (back) {
            handleBack();
            // Swallows the key, so the press that closed the panel does not also make the page
            // leave.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        handleBack();
        return true;
    }
    return false;
}

// ---- the filter bar

DropDownMenu::DropDownMenu(QList<DropDownMenuModel> models, bool equalWidth, std::optional<QColor> tabColor,
                           QWidget* parent)
    : DropDownHost(parent), _models(std::move(models)), _equalWidth(equalWidth), _tabColor(tabColor) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// An open panel is not rebuilt. Its result goes to whichever model sits at its index by then.
void DropDownMenu::setModels(QList<DropDownMenuModel> models) {
    _models = std::move(models);
    update();
}

QSize DropDownMenu::sizeHint() const {
    // A 29 px tab with 8 px above and below, matching the offsets in tabRects.
    return {375, 29 + 16};
}

// Painting and hit testing both use these boxes, so the two cannot drift apart. No models give an
// empty list, which also keeps the division by n away from zero.
QList<QRectF> DropDownMenu::tabRects(double width) const {
    QList<QRectF> out;
    const int n = int(_models.size());
    if (n == 0)
        return out;
    const double side = 16, top = 8, h = 29;
    const double inner = width - 2 * side;
    if (_equalWidth) {
        // At width 375 with three tabs, inner is 343 and w is (343 - 28) / 3 = 105. The tabs start
        // at 16, 135 and 254, and the last ends at 359, 16 px from the edge.
        const double w = (inner - 14 * (n - 1)) / n;
        for (int i = 0; i < n; ++i)
            out << QRectF(side + i * (w + 14), top, w, h);
    } else {
        // Each tab is as wide as its name plus 36 px, and the gaps share what is left. Names of 56
        // and 70 px at width 375 give tabs of 92 and 106 and a gap of 145, so the second runs from
        // 253 to 359.
        const QFontMetricsF fm(px(14));
        QList<double> widths;
        double total = 0;
        for (const DropDownMenuModel& m : _models) {
            widths << fm.horizontalAdvance(m.name) + 16 + 20;
            total += widths.back();
        }
        const double gap = n > 1 ? (inner - total) / (n - 1) : 0;
        double x = side;
        for (int i = 0; i < n; ++i) {
            out << QRectF(x, top, widths[i], h);
            x += widths[i] + gap;
        }
    }
    return out;
}

QRectF DropDownMenu::tabRect(int index) const {
    // Before the bar has a width, the size hint's 375 stands in for it. An index out of range
    // gives a null rectangle.
    const auto rects = tabRects(width() > 0 ? width() : 375);
    return index >= 0 && index < rects.size() ? rects[index] : QRectF();
}

void DropDownMenu::onTabClick(int index) {
    if (index == _openIndex) {
        hideOverlay();
        return;
    }
    const bool fromClosed = _openIndex == -1;
    // Set before the panel changes: switching tabs does not pass through hideOverlay, which would
    // put the index back to -1.
    _openIndex = index;
    update();
    Q_UNUSED(fromClosed);
    changeOverlay(index);
}

void DropDownMenu::changeOverlay(int index) {
    const bool animate = !isOpen();
    const DropDownMenuModel model = _models.value(index);
    QPointer<DropDownMenu> self(this);
    PanelResult onResult = [self, index](DropDownMenuModel m, QString a, QString b,
                                         std::optional<QString> c) {
        if (!self)
            return;
        // The page's callback of the model now at that index, then the panel closes.
        const DropDownChanged changed = self->_models.value(index).onChanged;
        // The handler is called through a copy, since it may call setModels and replace the list
        // it came from. It may also destroy the bar, hence the second check of self.
        if (changed)
            changed(std::move(m), std::move(a), std::move(b), std::move(c));
        if (self)
            self->hideOverlay();
    };
    showOverlay(panelFor(model, onResult, nullptr), animate);
}

void DropDownMenu::hideOverlay() {
    DropDownHost::hideOverlay();
    _openIndex = -1;
    update();
}

void DropDownMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the overlay, so the bar hands it the new area; a changed size makes the
    // overlay place its panel again.
    if (overlay())
        overlay()->setGeometry(areaUnder(this));
}

namespace {

// The triangle is 8 px wide and 5 px high around c. Y grows downwards, so the upward one has its
// tip at -3.
void paintArrow(QPainter& p, const QPointF& c, bool up, const QColor& colour) {
    QPainterPath tri;
    if (up) {
        tri.moveTo(c + QPointF(-4, 2));
        tri.lineTo(c + QPointF(4, 2));
        tri.lineTo(c + QPointF(0, -3));
    } else {
        tri.moveTo(c + QPointF(-4, -2));
        tri.lineTo(c + QPointF(4, -2));
        tri.lineTo(c + QPointF(0, 3));
    }
    tri.closeSubpath();
    p.fillPath(tri, colour);
}

} // namespace

void DropDownMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto rects = tabRects(width());
    for (int i = 0; i < rects.size(); ++i) {
        const DropDownMenuModel& m = _models[i];
        const bool open = i == _openIndex;
        // An open tab gets only red ink; a selected one gets red ink and the red fill.
        const QColor ink = open || m.isSelected ? commerce::filterRed : controls::textPrimary();
        const QColor bg = m.isSelected ? commerce::filterRedFill : _tabColor.value_or(controls::chipFill());
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawRoundedRect(rects[i], 6, 6);
        p.setFont(px(14));
        p.setPen(ink);
        const QFontMetricsF fm(px(14));
        if (_equalWidth) {
            // The 32 px kept from the text are 10 on the left and 22 on the right, where the arrow
            // covers the strip from 16 to 8 px before the edge. A 105 px tab leaves 73 for the
            // name.
            emoji::drawText(p, rects[i].adjusted(10, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter,
                            emoji::elidedText(fm, px(14), m.name, Qt::ElideRight, rects[i].width() - 32));
            paintArrow(p, QPointF(rects[i].right() - 12, rects[i].center().y()), open, ink);
        } else {
            // Name and arrow are centred as one group of tw + 14. In a 92 px tab with a 56 px name
            // the text starts 11 px in and the arrow spans 72 to 80.
            const double tw = fm.horizontalAdvance(m.name);
            const double x = rects[i].center().x() - (tw + 14) / 2;
            p.drawText(QRectF(x, rects[i].top(), tw + 1, rects[i].height()), Qt::AlignLeft | Qt::AlignVCenter,
                       m.name);
            paintArrow(p, QPointF(x + tw + 9, rects[i].center().y()), open, ink);
        }
    }
}

void DropDownMenu::mouseReleaseEvent(QMouseEvent* event) {
    const auto rects = tabRects(width());
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(event->position())) {
            onTabClick(i);
            return;
        }
}

// ---- backpack filter

namespace {

// The chip strip of the backpack filter.
class BackpackChips final : public QWidget {
public:
    // The strip holds its own copy of the model, so tapChip can change the original while the
    // strip is still up.
    BackpackChips(const DropDownMenuModel& model, std::function<void(int)> onTap)
        : _model(model), _onTap(std::move(onTap)) {}
    // The overlay sizes the panel by this: the 40 px band and 12 px below it.
    int heightForWidth(int) const override { return 40 + 12; }
    bool hasHeightForWidth() const override { return true; }
    QList<QRectF> chips() const {
        QList<QRectF> out;
        // At width 375 a chip is about 105.7 px wide. Its proportional height would be 35.9, so
        // the cap of 24 applies and the first row starts at y = 8. The cap stops applying below a
        // width of 270.
        const double side = 16, gap = 13, w = (width() - 2 * side - 2 * gap) / 3,
                     h = std::min(w * 18 / 53, 24.0);
        const auto list = _model.list.value_or(QList<CategoryModel>{});
        for (int i = 0; i < list.size(); ++i)
            out << QRectF(side + (i % 3) * (w + gap), (40 - h) / 2 + (i / 3) * (h + gap), w, h);
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath band;
        band.setFillRule(Qt::WindingFill);
        band.addRoundedRect(QRectF(0, 0, width(), 40), 8, 8);
        band.addRect(QRectF(0, 0, width(), 32));
        p.fillPath(band.simplified(), commerce::backpackBand);
        const auto list = _model.list.value_or(QList<CategoryModel>{});
        const auto boxes = chips();
        for (int i = 0; i < boxes.size(); ++i) {
            p.setPen(QPen(commerce::backpackGrey, 1));
            p.setBrush(list[i].checked() ? commerce::backpackGrey : commerce::backpackBand);
            p.drawRoundedRect(boxes[i].adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            p.setFont(px(12));
            p.setPen(Qt::white);
            p.drawText(boxes[i], Qt::AlignCenter, list[i].name);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const auto boxes = chips();
        for (int i = 0; i < boxes.size(); ++i)
            if (boxes[i].contains(event->position())) {
                // The tap can close the overlay and delete this strip with it, so the loop must
                // end here.
                callCopy(_onTap, i);
                return;
            }
    }

private:
    DropDownMenuModel _model;
    std::function<void(int)> _onTap;
};

} // namespace

// The model is borrowed: it must not be null and must outlive this widget, which reads it on each
// paint and writes to it on a tap.
BackpackRecordDropDownMenu::BackpackRecordDropDownMenu(DropDownMenuModel* model, QWidget* parent)
    : DropDownHost(parent), _model(model) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BackpackRecordDropDownMenu::sizeHint() const {
    return {375, 29};
}

void BackpackRecordDropDownMenu::onTabClick() {
    // While disabled, a tap neither opens nor closes the panel; the back keys still close it.
    if (_disabled)
        return;
    if (isOpen()) {
        hideOverlay();
        return;
    }
    QPointer<BackpackRecordDropDownMenu> self(this);
    showOverlay(new BackpackChips(*_model,
                                  [self](int i) {
                                      if (self)
                                          self->tapChip(i);
                                  }),
                true);
    update();
}

void BackpackRecordDropDownMenu::tapChip(int index) {
    // A model without a list, or an index outside it, leaves everything unchanged.
    if (!_model->list || index < 0 || index >= _model->list->size())
        return;
    // Clearing every chip first keeps the choice single. The tab then takes the chosen chip's
    // name, so the closed bar shows the current filter.
    for (CategoryModel& c : *_model->list)
        c.check = false;
    CategoryModel& chosen = (*_model->list)[index];
    chosen.check = true;
    _model->isSelected = true;
    _model->name = chosen.name;
    // Both texts are copied before the handler runs, since it receives the model itself. A chip
    // without a result passes an empty string.
    const QString name = chosen.name, result = chosen.result.value_or(QString());
    QPointer<BackpackRecordDropDownMenu> self(this);
    if (_model->onChanged)
        _model->onChanged(*_model, name, result, QString());
    // The handler may have destroyed this widget.
    if (self)
        hideOverlay();
}

void BackpackRecordDropDownMenu::hideOverlay() {
    DropDownHost::hideOverlay();
    update();
}

void BackpackRecordDropDownMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), commerce::backpackBand);
    const QFontMetricsF fm(px(14));
    const double tw = fm.horizontalAdvance(_model->name);
    // Name and arrow are centred together: at width 375 a 56 px name starts at 152.5 and the
    // arrow's centre is at 217.5.
    const double x = width() / 2.0 - (tw + 14) / 2;
    p.setFont(px(14));
    p.setPen(commerce::backpackGrey);
    p.drawText(QRectF(x, 0, tw + 1, 29), Qt::AlignLeft | Qt::AlignVCenter, _model->name);
    paintArrow(p, QPointF(x + tw + 9, 14.5), isOpen(), commerce::backpackGrey);
}

void BackpackRecordDropDownMenu::mouseReleaseEvent(QMouseEvent*) {
    onTabClick();
}

} // namespace kavri

#include "moc_drop_down_menu.cpp"
