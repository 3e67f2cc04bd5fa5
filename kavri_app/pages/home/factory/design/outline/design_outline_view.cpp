/*
 * Shows one step of the outline tool at a time and turns gestures, sliders and buttons into calls
 * on the logic, which owns the step and the transform. The constructor builds the widgets once;
 * after that a change in the logic runs rebuild(), which syncs the sliders, repaints the area and
 * swaps the buttons when the step differs. paintArea() reads the same state, so the view keeps
 * only the step its buttons were built for and the last drag point. Callbacks hold guarded
 * pointers, because the logic or the view may be gone when they run.
 */
#include "kavri_app/pages/home/factory/design/outline/design_outline_view.h"

#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/factory/design/design_checkout_link.h"
#include "kavri_app/pages/home/factory/design/design_edit/design_edit_panels.h"
#include "kavri_app/pages/home/factory/design/general/design_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/design_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// QSlider holds integers, so scale and turns are stored multiplied: scale 1.0 sits at 100, and a
// quarter turn of 0.25 sits at 250.
constexpr int kOutlineScaleSteps = 100;
constexpr int kOutlineTurnSteps = 1000;

QLabel* outlineRowLabel(const QString& text) {
    auto* l = new Label(text);
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    l->setStyleSheet(QString(QStringLiteral("color:") + design_style::ink().name() + QStringLiteral(";")));
    return l;
}

void outlinePaintInitial(QPainter& p, QSizeF area) {
    const QPointF c(area.width() / 2, area.height() * 0.4);
    // The radius follows the area's width but stops shrinking at 16: a width of 400 gives 28, a
    // width of 200 would give 14 and gets 16.
    const double r = std::max(16.0, area.width() * 0.07);
    p.setPen(QPen(design_style::dim, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x() - r / 2, c.y()), QPointF(c.x() + r / 2, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r / 2), QPointF(c.x(), c.y() + r / 2));
    QFont f = p.font();
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(design_style::ink());
    p.drawText(QRectF(0, c.y() + r + 10, area.width(), 24), Qt::AlignCenter, QStringLiteral("上传图片"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(design_style::muted());
    p.drawText(QRectF(0, c.y() + r + 36, area.width(), 20), Qt::AlignCenter,
               QStringLiteral("支持PNG格式（建议300dpi）"));
}

void outlinePaintMarks(QPainter& p, QSizeF area, const DesignOutlineState& s) {
    p.setBrush(Qt::NoBrush);
    const QPen red(design_style::cutMark, 2);
    if (s.effect == OutlineEffect::standee) {
        const double w = kOutlineSlotWidth, h = s.slotHeight;
        // The slot's offset counts from the bottom centre of the area. In a 300 by 300 area with
        // offset (0, 0) and height 20 it spans x 120 to 180 and y 280 to 300.
        const QRectF slot(area.width() / 2 + s.slotOffset.x() - w / 2, area.height() + s.slotOffset.y() - h,
                          w, h);
        p.setPen(red);
        p.drawRect(slot);
        p.fillRect(slot.adjusted(4, 4, -4, -4), design_style::cutMarkFaint);
        p.drawRect(slot.adjusted(-10, -10, 10, 10));
        return;
    }
    // The hole's offset counts from the area's centre instead. The default (0, -50) in a 300 by
    // 300 area puts it at (150, 100), and size 20 gives radius 10 with the outer ring at 20.
    const QPointF c(area.width() / 2 + s.circleOffset.x(), area.height() / 2 + s.circleOffset.y());
    const double r = s.circleSize / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(design_style::cutMarkFaint);
    // The faint fill sits 4 inside the ring; the floor of 0 keeps the radius from going negative
    // for a hole smaller than 8.
    p.drawEllipse(c, std::max(0.0, r - 4), std::max(0.0, r - 4));
    p.setBrush(Qt::NoBrush);
    p.setPen(red);
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r + 10, r + 10);
}

} // namespace

DesignOutlineView::DesignOutlineView(DesignOutlineLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("designOutlineView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, design_style::stage);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("商品设计"), this, [this] { back(); }));
    auto* header = new QHBoxLayout;
    header->setContentsMargins(design_style::sideMargin, 4, design_style::sideMargin - 6, 4);
    header->addStretch(1);
    _reset = designTextButton(QStringLiteral("↻ 重置"), design_style::ink(), 15);
    _reset->setObjectName(QStringLiteral("outlineReset"));
    // The hidden button keeps its space, so the header has the same height in each step and the
    // area below does not jump.
    QSizePolicy keep = _reset->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    _reset->setSizePolicy(keep);
    header->addWidget(_reset);
    column->addLayout(header);

    QPointer<DesignOutlineView> self(this);
    _area = new DesignCanvas(1.0, [self](QPainter& p, QSizeF area) {
        if (self)
            self->paintArea(p, area);
    });
    _area->setObjectName(QStringLiteral("outlineArea"));
    column->addWidget(_area, 1);
    // Each callback copies this guarded pointer and tests it before use, since the view does not
    // own the logic.
    QPointer<DesignOutlineLogic> l = logic;
    _area->onTap = [l] {
        if (l && l->state().step == u"initial")
            spawn(l->pickPicture());
    };
    _area->onStart = [this, l](QPointF focal) {
        if (!l)
            return;
        // Recorded in every step, because the hole and slot drags below measure their movement
        // from it.
        _dragLast = focal;
        if (l->state().step == u"editImage")
            l->setTempStar(focal);
    };
    _area->onUpdate = [this, l](QPointF focal, double factor) {
        if (!l)
            return;
        const QString& step = l->state().step;
        if (step == u"editImage") {
            // A factor of exactly 1 is a plain move. Passing it on would set the scale to 1 and
            // lose the one chosen before.
            if (factor != 1)
                l->setTempScale(clampDesignScale(factor));
            l->setTempTrans(focal);
        } else if (step == u"editMinutia") {
            // moveCircle() and moveSlot() take the movement since the last event, not since the
            // start. Focal x values of 100, 104 and 109 must give 4 and then 5, so _dragLast moves
            // along each time.
            const QPointF delta = focal - _dragLast;
            _dragLast = focal;
            if (l->state().effect == OutlineEffect::standee)
                l->moveSlot(delta, _area->box().size());
            else
                l->moveCircle(delta, _area->box().size());
        }
    };
    _area->onEnd = [l] {
        if (l && l->state().step == u"editImage")
            l->setTempEnd();
    };
    _area->onZoomStep = [l](double factor) {
        // A zoom step multiplies the current scale, so steps add up: 1.5 with a factor of 1.1 asks
        // for 1.65 before the clamp.
        if (l && l->state().step == u"editImage")
            l->setTempScale(clampDesignScale(l->state().imageScale * factor));
    };

    // Created without a parent; adding it to the column hands it to the view, which then deletes
    // it.
    _band = new QWidget;
    _band->setFixedHeight(design_style::bandHeight);
    auto* grid = new QGridLayout(_band);
    grid->setContentsMargins(design_style::sideMargin, 8, design_style::sideMargin, 8);
    _scale = new QSlider(Qt::Horizontal);
    _scale->setObjectName(QStringLiteral("outlineScale"));
    _scale->setRange(int(kDesignMinScale * kOutlineScaleSteps), int(kDesignMaxScale * kOutlineScaleSteps));
    _rotation = new QSlider(Qt::Horizontal);
    _rotation->setObjectName(QStringLiteral("outlineRotation"));
    _rotation->setRange(0, kOutlineTurnSteps);
    auto* resetScale = _resetScale = designTextButton(QStringLiteral("重置"), design_style::muted(), 13);
    auto* resetRotation = _resetRotation =
        designTextButton(QStringLiteral("重置"), design_style::muted(), 13);
    grid->addWidget(outlineRowLabel(QStringLiteral("缩放")), 0, 0);
    grid->addWidget(_scale, 0, 1);
    grid->addWidget(resetScale, 0, 2);
    grid->addWidget(outlineRowLabel(QStringLiteral("旋转")), 1, 0);
    grid->addWidget(_rotation, 1, 1);
    grid->addWidget(resetRotation, 1, 2);
    column->addWidget(_band);
    _bar = new QWidget;
    _bar->setFixedHeight(design_style::barHeight);
    new QHBoxLayout(_bar);
    _bar->layout()->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin, 0);
    column->addWidget(_bar);

    // The slider only writes to the logic. The change comes back through rebuild(), which sets the
    // slider with its signals blocked, so the two do not call each other in a circle.
    connect(_scale, &QSlider::valueChanged, this, [l](int v) {
        if (l)
            l->setTempScale(double(v) / kOutlineScaleSteps);
    });
    connect(_rotation, &QSlider::valueChanged, this, [l](int v) {
        if (l)
            l->setImageRotate(double(v) / kOutlineTurnSteps);
    });
    connect(resetScale, &QPushButton::clicked, this, [l] {
        if (l)
            l->setTempScale(1);
    });
    connect(resetRotation, &QPushButton::clicked, this, [l] {
        if (l)
            l->setImageRotate(0);
    });
    connect(_reset, &QPushButton::clicked, this, [l] {
        if (l)
            l->resetPositions();
    });
    // Without a logic the widgets exist but nothing is followed, so the bar stays empty; back()
    // still closes the page.
    if (!logic)
        return;
    follow(logic, this, [this] { rebuild(); });
    // Put off to the event loop so the constructor has finished first. The view is the timer's
    // context, so the call is dropped if the view dies before then, and the logic is tested again
    // when it runs.
    QTimer::singleShot(0, this, [this] {
        if (_logic)
            design_checkout::showDisclaimer(this, _logic->arguments());
    });
}

QPushButton* DesignOutlineView::button(const QString& text) const {
    // Looks for the exact text among the current step's buttons, and gives null when none matches.
    // isHidden() tests the button's own flag, so a button is found even while the page itself is
    // not on screen.
    for (QPushButton* b : _bar->findChildren<QPushButton*>())
        if (b->text() == text && !b->isHidden())
            return b;
    return nullptr;
}

void DesignOutlineView::paintArea(QPainter& p, QSizeF area) const {
    if (!_logic)
        return;
    const DesignOutlineState& s = _logic->state();
    if (s.step == u"initial") {
        outlinePaintInitial(p, area);
    } else if (s.step == u"editImage") {
        if (s.artworkFile) {
            // The swap below changes this local copy only; the picture held in the state keeps its
            // full image for the capture.
            DesignPicture shown = *s.artworkFile;
            // The screen paints the display copy; the capture takes the full picture.
            if (!shown.display.isNull())
                shown.image = shown.display;
            paintOutlineArtwork(p, area, shown, s.imageOffset, s.imageScale, s.imageRotation);
        }
    } else if (s.step == u"editMinutia") {
        paintOutlineFitted(p, area, _logic->plainPicture());
        // Painted after the picture, so that the marks lie on top of it.
        outlinePaintMarks(p, area, s);
    } else {
        paintOutlineFitted(p, area, _logic->renderedPicture());
    }
}

void DesignOutlineView::rebuild() {
    if (!_logic)
        return;
    const DesignOutlineState& s = _logic->state();
    _reset->setVisible(s.step == u"editMinutia");
    // The band stays visible at its fixed height and only its contents are hidden, so the working
    // area keeps its size between steps. The offsets are in area units and would shift against the
    // picture if it changed.
    _band->setVisible(true);
    const bool adjusting = s.step == u"editImage";
    for (QWidget* w : _band->findChildren<QWidget*>())
        w->setVisible(adjusting);
    {
        // Without the blockers setValue() would send the rounded value back to the logic: a scale
        // of 1.234 becomes 123 and would return as 1.23.
        const QSignalBlocker a(_scale), b(_rotation);
        // Rounded rather than cut, because 1.15 * 100 comes out just under 115 in floating point
        // and would land on 114.
        _scale->setValue(int(std::lround(s.imageScale * kOutlineScaleSteps)));
        _rotation->setValue(int(std::lround(s.imageRotation * kOutlineTurnSteps)));
    }
    // A reset offers itself only while there is something to undo.
    _resetScale->setEnabled(_scale->value() != kOutlineScaleSteps);
    // Both tests read the rounded slider value, so a scale of 1.004 sits at 100 and counts as
    // unchanged.
    _resetRotation->setEnabled(_rotation->value() != 0);
    _area->update();
    // The part above runs on each change, the part below only when the step differs, so buttons
    // survive a drag. Whatever a button needs from the state must therefore be read when it is
    // clicked, not here.
    if (_builtStep == s.step)
        return;
    _builtStep = s.step;
    // The cast relies on the constructor having given the bar a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(_bar->layout());
    clearLayout(row);
    QPointer<DesignOutlineLogic> l = _logic;
    QPointer<DesignOutlineView> self(this);
    const auto add = [&](const QString& text, bool filled, std::function<void()> tap) {
        auto* b = designPillButton(text, filled, _bar);
        b->setObjectName(QStringLiteral("outlineButton"));
        connect(b, &QPushButton::clicked, this, [tap] { tap(); });
        // A stretch goes before each button but the first, which pushes two buttons to opposite
        // ends.
        if (row->count() > 0)
            row->addStretch(1);
        row->addWidget(b);
        // Clears the hidden flag at once, so button() can find the new button without waiting for
        // the layout.
        b->show();
    };
    if (s.step == u"initial") {
        add(QStringLiteral("设计说明"), false, [self, l] {
            if (self && l)
                showDesignDescriptionDialog(self, l->state().makedes,
                                            design_checkout::uploadStandardPictures(l->arguments()));
        });
        add(QStringLiteral("上传图片"), true, [l] {
            if (l)
                spawn(l->pickPicture());
        });
    } else if (s.step == u"editImage") {
        add(QStringLiteral("更换图片"), false, [l] {
            if (l)
                spawn(l->replacePicture());
        });
        add(QStringLiteral("编辑完成"), true, [self, l] {
            if (self && l)
                spawn(l->saveEditToImage(self->_area->box().size()));
        });
    } else if (s.step == u"editMinutia") {
        add(QStringLiteral("图片调整"), false, [l] {
            if (l)
                l->backToEditImage();
        });
        add(QStringLiteral("预览效果"), true, [l] {
            if (l)
                spawn(l->renderImage());
        });
    } else {
        // With this leading stretch the single button ends up on the right, where the main button
        // of the other steps sits.
        row->addStretch(1);
        add(QStringLiteral("现在下单"), true, [self, l] {
            if (self && l)
                spawn(l->saveResultToImage(self->_area->box().size()));
        });
    }
}

void DesignOutlineView::back() {
    if (!_logic) {
        closePanelPage(this);
        return;
    }
    // A reference into the logic's state, which the calls below may change, so each branch returns
    // right after its call and does not read it again.
    const QString& step = _logic->state().step;
    if (step == u"render") {
        _logic->backToEditMinutia();
        return;
    }
    if (step == u"editMinutia") {
        _logic->backToEditImage();
        return;
    }
    // The "initial" and "editImage" steps both leave the page; there is no way back from the
    // adjustment to the empty area.
    closePanelPage(this);
}

namespace {

std::unique_ptr<DesignOutlineLogic> makeDesignOutlineLogic(const RouteInfo& route) {
    return std::make_unique<DesignOutlineLogic>(DesignOpening::fromRoute(route.arguments));
}

// The page is registered as a side effect of initialising this constant, so it must stay although
// nothing here reads it.
const PageRegistered kDesignOutlinePage = registerPage<DesignOutlineView, DesignOutlineLogic>(
    PageName::DesignOutlineView, BindingName::DesignOutlineBinding, &makeDesignOutlineLogic);

} // namespace

} // namespace kavri

#include "moc_design_outline_view.cpp"
