/*
 * Builds the design editor's panels and turns their input into calls on the shared
 * DesignGeneralLogic. Sliders, gestures and pickers work on the logic's temporary values, the
 * canvas paints what the logic reports, and refresh() copies the state back into the widgets.
 * Finishing commits the temporary values and moves to the upload step; leaving asks first and then
 * runs the panel's own discard(). White ink, knife line and background share one class that
 * switches on its layer, while the artwork has a class with sliders.
 */
#include "kavri_app/pages/home/factory/design/design_edit/design_edit_panels.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/factory/design/design_checkout_link.h"
#include "kavri_app/theme/design_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kPanelScaleSteps = 100; // slider units per 1.0 of scale
constexpr int kPanelTurnSteps = 1000; // slider units per turn

// Stretches go between the buttons, so two of them sit at opposite edges. A single button would
// stay at the left, which is why rightOnly puts a stretch in front. The bar has no parent until
// the caller adds it to a layout.
QWidget* panelBar(std::initializer_list<QWidget*> buttons, bool rightOnly) {
    auto* bar = new QWidget;
    bar->setFixedHeight(design_style::barHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin, 0);
    if (rightOnly)
        row->addStretch(1);
    bool first = true;
    for (QWidget* b : buttons) {
        if (!first)
            row->addStretch(1);
        row->addWidget(b);
        first = false;
    }
    return bar;
}

QLabel* panelLabel(const QString& text) {
    auto* l = new Label(text);
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    l->setStyleSheet(QString(QStringLiteral("color:") + design_style::ink().name() + QStringLiteral(";")));
    return l;
}

QSlider* panelSlider(int from, int to) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(from, to);
    s->setCursor(Qt::PointingHandCursor);
    return s;
}

} // namespace

// Gesture factors have no bounds of their own, so they pass through here before reaching the
// logic. The scale slider's range is built from the same two limits.
double clampDesignScale(double factor) {
    return std::clamp(factor, kDesignMinScale, kDesignMaxScale);
}

DesignEditPanel::DesignEditPanel(DesignGeneralLogic* logic, QWidget* parent)
    : DesignScreen(parent), _logic(logic) {
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    addExitRow();
}

// Shared by all panels: the row only asks for confirmation, and what leaving means is decided by
// the discard() of the panel at hand.
void DesignEditPanel::addExitRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(design_style::sideMargin - 6, 6, design_style::sideMargin, 6);
    _exit = designTextButton(QStringLiteral(" 退出"), design_style::ink(), 14);
    _exit->setObjectName(QStringLiteral("designPanelExit"));
    _exit->setIcon(QIcon(designIcon(QStringLiteral("assets/images/factory_design_exit.png"), 18)));
    row->addWidget(_exit);
    row->addStretch(1);
    _column->addLayout(row);
    connect(_exit, &QPushButton::clicked, this, [this] {
        // The panel may be gone by the time the dialog is answered, so the callback checks before
        // it uses it.
        QPointer<DesignEditPanel> self(this);
        showConfirmDialog(this, QStringLiteral("退出后你的操作将不会被保存，确认退出吗？"), [self] {
            if (self)
                self->discard();
        });
    });
}

// Creates the canvas without a parent and stores it in _canvas, so the panel's constructor must
// add it to a layout. It has to run before wireGestures(), which sets handlers on that canvas.
// Without logic the aspect ratio falls back to 1.
DesignCanvas* DesignEditPanel::makeCanvas(DesignCanvas::Paint paint) {
    _canvas = new DesignCanvas(_logic ? _logic->state().aspectRatio : 1, std::move(paint));
    QPointer<DesignGeneralLogic> logic = _logic;
    // The logic learns the size of the canvas box from here, since the canvas alone knows how much
    // room it was given.
    _canvas->onBoxSize = [logic](QSizeF box) {
        if (logic)
            logic->setCanvasSize(box);
    };
    return _canvas;
}

// Connects the canvas to either the artwork's or the background's temporary placement. The choice
// is captured in each handler and stays fixed for the life of the canvas.
void DesignEditPanel::wireGestures(bool background) {
    QPointer<DesignGeneralLogic> logic = _logic;
    _canvas->onStart = [logic, background](QPointF focal) {
        if (!logic)
            return;
        background ? logic->setBgTempStar(focal) : logic->setTempStar(focal);
    };
    // A factor of exactly 1 counts as movement without scaling. With the scale at 2, such an
    // update moves the picture and leaves the 2 alone, where passing the factor on would set the
    // scale to 1.
    _canvas->onUpdate = [logic, background](QPointF focal, double factor) {
        if (!logic)
            return;
        // The gesture's factor replaces the scale.
        if (factor != 1)
            background ? logic->setBgTempScale(clampDesignScale(factor))
                       : logic->setTempScale(clampDesignScale(factor));
        background ? logic->setBgTempTrans(focal) : logic->setTempTrans(focal);
    };
    _canvas->onEnd = [logic, background] {
        if (!logic)
            return;
        background ? logic->setBgTempEnd() : logic->setTempEnd();
    };
    // Here the factor multiplies the current temporary scale, unlike in onUpdate: at 1.2, a step
    // of 1.5 asks for 1.8, which is then clamped. Repeated steps therefore add up.
    _canvas->onZoomStep = [logic, background](double factor) {
        if (!logic)
            return;
        const DesignGeneralState& s = logic->state();
        if (background)
            logic->setBgTempScale(clampDesignScale(s.background.temporary.scale * factor));
        else
            logic->setTempScale(clampDesignScale(s.artwork.temporary.scale * factor));
    };
}

// ---- artwork

DesignViewEditPicture::DesignViewEditPicture(DesignGeneralLogic* logic, QWidget* parent)
    : DesignEditPanel(logic, parent) {
    setObjectName(QStringLiteral("designEditPicture"));
    QPointer<DesignGeneralLogic> l = logic;
    // The canvas can be asked to paint after the logic is gone, so the closure holds a guarded
    // pointer and then paints nothing.
    makeCanvas([l](QPainter& p, QSizeF box) {
        if (!l)
            return;
        // The artwork is fetched once and used for both calls, so the frame always fits the
        // picture it surrounds.
        const PlacedPicture art = l->temporaryArtwork();
        paintPrintArea(p, box, art, l->assets());
        paintGeneralImageFrame(p, box, art, design_style::frame);
    });
    wireGestures(false);
    _column->addWidget(_canvas, 1);

    auto* band = new QWidget;
    band->setFixedHeight(design_style::bandHeight);
    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(design_style::sideMargin, 8, design_style::sideMargin, 8);
    _scale = panelSlider(int(kDesignMinScale * kPanelScaleSteps), int(kDesignMaxScale * kPanelScaleSteps));
    _scale->setObjectName(QStringLiteral("designScaleSlider"));
    _rotation = panelSlider(0, kPanelTurnSteps);
    _rotation->setObjectName(QStringLiteral("designRotationSlider"));
    auto* resetScale = _resetScale = designTextButton(QStringLiteral("重置"), design_style::muted(), 13);
    resetScale->setObjectName(QStringLiteral("designResetScale"));
    auto* resetRotation = _resetRotation =
        designTextButton(QStringLiteral("重置"), design_style::muted(), 13);
    resetRotation->setObjectName(QStringLiteral("designResetRotation"));
    grid->addWidget(panelLabel(QStringLiteral("缩放")), 0, 0);
    grid->addWidget(_scale, 0, 1);
    grid->addWidget(resetScale, 0, 2);
    grid->addWidget(panelLabel(QStringLiteral("旋转")), 1, 0);
    grid->addWidget(_rotation, 1, 1);
    grid->addWidget(resetRotation, 1, 2);
    _column->addWidget(band);

    _replace = designPillButton(QStringLiteral("更换图片"), false);
    _replace->setObjectName(QStringLiteral("designReplace"));
    _done = designPillButton(QStringLiteral("编辑完成"), true);
    _done->setObjectName(QStringLiteral("designDone"));
    _column->addWidget(panelBar({_replace, _done}, false));

    // Slider moves go to the logic as fractions, so 150 becomes 1.5. refresh() blocks this signal
    // when it sets the slider itself.
    connect(_scale, &QSlider::valueChanged, this, [l](int v) {
        if (l)
            l->setTempScale(double(v) / kPanelScaleSteps);
    });
    connect(_rotation, &QSlider::valueChanged, this, [l](int v) {
        if (l)
            l->setTempRotate(double(v) / kPanelTurnSteps);
    });
    // The reset changes the logic, not the slider; the slider takes over the new value at the next
    // refresh().
    connect(resetScale, &QPushButton::clicked, this, [l] {
        if (l)
            l->setTempScale(1);
    });
    connect(resetRotation, &QPushButton::clicked, this, [l] {
        if (l)
            l->setTempRotate(0);
    });
    connect(_replace, &QPushButton::clicked, this, [l] {
        if (l)
            spawn(l->replacePicture());
    });
    connect(_done, &QPushButton::clicked, this, [this] { done(); });
    refresh();
}

void DesignViewEditPicture::refresh() {
    if (!_logic)
        return;
    const DesignGeneralState& s = _logic->state();
    {
        // Without the blockers, setting a slider would send its rounded value back to the logic: a
        // pinched scale of 1.234 shows as 123 and would be overwritten with 1.23.
        const QSignalBlocker a(_scale), b(_rotation);
        _scale->setValue(int(std::lround(s.artwork.temporary.scale * kPanelScaleSteps)));
        _rotation->setValue(int(std::lround(s.artwork.temporary.rotation * kPanelTurnSteps)));
    }
    // A reset offers itself only while there is something to undo.
    _resetScale->setEnabled(_scale->value() != kPanelScaleSteps);
    // Both tests compare slider steps, not the exact values. A scale of 1.004 rounds to 100 and a
    // rotation of 0.0004 to 0, so the matching reset stays disabled.
    _resetRotation->setEnabled(_rotation->value() != 0);
    _canvas->update();
}

// The picture is saved before the step changes.
void DesignViewEditPicture::done() {
    if (!_logic)
        return;
    _logic->savePictureData();
    _logic->setStep(DesignStep::upload);
}

// Leaving the artwork panel goes to the upload step, as finishing does, but drops the temporary
// picture first. A layer panel goes back to the artwork panel instead.
void DesignViewEditPicture::discard() {
    if (!_logic)
        return;
    _logic->discardTempPicture();
    _logic->setStep(DesignStep::upload);
}

// ---- white ink, knife line, background

DesignLayerPanel::DesignLayerPanel(DesignGeneralLogic* logic, Layer layer, QWidget* parent)
    : DesignEditPanel(logic, parent), _layer(layer) {
    setObjectName(layer == Layer::whiteInk    ? QStringLiteral("designEditWhiteInk")
                  : layer == Layer::knifeLine ? QStringLiteral("designEditKnifeLine")
                                              : QStringLiteral("designEditBackground"));
    QPointer<DesignGeneralLogic> l = logic;
    QPointer<DesignLayerPanel> self(this);
    // One paint closure serves the three layers. White ink is drawn with the transparent grid as
    // an extra argument, and only the background gets a frame, as it is the only layer that can be
    // moved by gestures here.
    makeCanvas([l, self](QPainter& p, QSizeF box) {
        if (!l || !self)
            return;
        const PlacedPicture placed = self->shown();
        if (self->_layer == Layer::whiteInk) {
            paintPrintArea(p, box, placed, l->assets(), l->assets().transparentGrid);
            return;
        }
        paintPrintArea(p, box, placed, l->assets());
        if (self->_layer == Layer::background)
            paintGeneralImageFrame(p, box, placed, design_style::frame);
    });
    if (layer == Layer::background) {
        wireGestures(true);
        // Background gestures refresh this canvas alone.
        follow(
            logic, _canvas,
            [c = QPointer<DesignCanvas>(_canvas)] {
                if (c)
                    c->update();
            },
            QStringLiteral("background"));
    }

    auto* stageHost = new QWidget;
    // Page 0 is the upload area and page 1 the canvas. refresh() switches by these numbers, so the
    // two addWidget() calls below must keep their order.
    _stage = new QStackedLayout(stageHost);
    QString title, redHint;
    QStringList hints;
    switch (layer) {
    case Layer::whiteInk:
        title = QStringLiteral("上传白墨");
        hints = {QStringLiteral("（仅支持png格式，无需自定义白墨图请退出）")};
        redHint = QStringLiteral("*白墨部分必为纯黑色（#000000），除白墨以外的部分不要设置任何图案和元素");
        break;
    case Layer::knifeLine:
        title = QStringLiteral("上传刀线");
        break;
    case Layer::background:
        title = QStringLiteral("上传背景");
        hints = {QStringLiteral("图片只能上传png格式（建议300dpi)")};
        break;
    }
    _add = new DesignUploadArea(title, hints, redHint);
    _stage->addWidget(_add);
    _stage->addWidget(_canvas);
    _column->addWidget(stageHost, 1);

    auto* band = new QWidget;
    band->setFixedHeight(design_style::bandHeight);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin, 0);
    _clear = designTextButton(layer == Layer::whiteInk    ? QStringLiteral("清空白墨图")
                              : layer == Layer::knifeLine ? QStringLiteral("清空刀线层")
                                                          : QStringLiteral("清空背景层"),
                              design_style::clearLink, 14);
    _clear->setObjectName(QStringLiteral("designClearLayer"));
    QSizePolicy keep = _clear->sizePolicy();
    // The button keeps its space in the row when refresh() hides it.
    keep.setRetainSizeWhenHidden(true);
    _clear->setSizePolicy(keep);
    bandRow->addStretch(1);
    bandRow->addWidget(_clear);
    bandRow->addStretch(1);
    _column->addWidget(band);

    _upload = designPillButton(layer == Layer::whiteInk    ? QStringLiteral("上传白墨图")
                               : layer == Layer::knifeLine ? QStringLiteral("上传刀线图")
                                                           : QStringLiteral("上传背景图"),
                               true);
    _upload->setObjectName(QStringLiteral("designUploadLayer"));
    // Only white ink has an upload standard to show, so its bar holds two buttons at opposite
    // edges. The other layers have a single button, which goes to the right.
    if (layer == Layer::whiteInk) {
        _standard = designPillButton(QStringLiteral("查看上传规范"), false);
        _standard->setObjectName(QStringLiteral("designUploadStandard"));
        _addBar = panelBar({_standard, _upload}, false);
    } else {
        _addBar = panelBar({_upload}, true);
    }
    _replace = designPillButton(QStringLiteral("更换图片"), false);
    _replace->setObjectName(QStringLiteral("designReplace"));
    _done = designPillButton(QStringLiteral("编辑完成"), true);
    _done->setObjectName(QStringLiteral("designDone"));
    _editBar = panelBar({_replace, _done}, false);
    _column->addWidget(_addBar);
    _column->addWidget(_editBar);

    connect(_add, &QAbstractButton::clicked, this, [this] { choose(); });
    connect(_upload, &QPushButton::clicked, this, [this] { choose(); });
    connect(_replace, &QPushButton::clicked, this, [this] { choose(); });
    connect(_done, &QPushButton::clicked, this, [this] { done(); });
    connect(_clear, &QPushButton::clicked, this, [this] { clear(); });
    if (_standard)
        connect(_standard, &QPushButton::clicked, this, [this, l] {
            // The pictures are looked up at each click through the design's arguments; without
            // logic the dialog gets an empty list.
            const QStringList pictures =
                l ? design_checkout::whiteInkStandardPictures(l->arguments()) : QStringList();
            showDesignImageTransmissionStandardDialog(this, QStringLiteral("白墨图上传规范"), pictures);
        });
    // Comes last because refresh() uses the stage, the clear button, both bars and the canvas,
    // which must all exist by then.
    refresh();
}

// White ink and knife line have no placement of their own and are laid over the artwork, so they
// follow its position. The background carries its own temporary placement.
PlacedPicture DesignLayerPanel::shown() const {
    if (!_logic)
        return {};
    const DesignGeneralState& s = _logic->state();
    switch (_layer) {
    case Layer::whiteInk:
        return _logic->layerOverArtwork(s.whiteInk.shown());
    case Layer::knifeLine:
        return _logic->layerOverArtwork(s.knifeLine.shown());
    case Layer::background:
        return _logic->temporaryBackground();
    }
    return {};
}

// Tells whether the layer has a picture, which decides between the upload area and the canvas in
// refresh().
bool DesignLayerPanel::editing() const {
    if (!_logic)
        return false;
    const DesignGeneralState& s = _logic->state();
    switch (_layer) {
    case Layer::whiteInk:
        return s.whiteInk.shown().has_value();
    case Layer::knifeLine:
        return s.knifeLine.shown().has_value();
    case Layer::background:
        // A committed file counts too, so a background saved earlier opens on the canvas instead
        // of the upload area.
        return s.background.temporary.file || s.background.committed.file;
    }
    return false;
}

// Both bars and the clear button follow the one flag, so exactly one bar is meant to be visible at
// a time: upload without a picture, replace and done with one.
void DesignLayerPanel::refresh() {
    const bool on = editing();
    _stage->setCurrentIndex(on ? 1 : 0);
    _clear->setVisible(on);
    _addBar->setVisible(!on);
    _editBar->setVisible(on);
    _canvas->update();
}

// Serves the upload area, the upload button and the replace button alike. The picking runs as a
// coroutine that this method does not wait for, so nothing is chosen yet when it returns.
void DesignLayerPanel::choose() {
    if (!_logic)
        return;
    QPointer<DesignLayerPanel> self(this);
    // Builds the callback that reports a size mismatch, with the text fitting the layer. It may
    // run after the panel is closed, hence the guarded pointer. The background is picked without
    // such a callback.
    const auto mismatch = [self](const QString& text) {
        return [self, text] {
            if (self)
                showDesignSizeMismatchDialog(self, text);
        };
    };
    switch (_layer) {
    case Layer::whiteInk:
        spawn(_logic->pickWhiteInk(mismatch(QStringLiteral("白墨图尺寸与原图"))));
        return;
    case Layer::knifeLine:
        spawn(_logic->pickDieFile(mismatch(QStringLiteral("刀线图尺寸与原图"))));
        return;
    case Layer::background:
        spawn(_logic->pickBackground());
        return;
    }
}

// Removes the temporary and the committed picture together. Emptying just the temporary one is
// what discard() does, and it leaves an earlier commit in place. The step does not change, so the
// member can pick a new picture on the same panel.
void DesignLayerPanel::clear() {
    if (!_logic)
        return;
    switch (_layer) {
    case Layer::whiteInk:
        _logic->setTempWhiteInk(std::nullopt);
        _logic->setWhiteInk(std::nullopt);
        return;
    case Layer::knifeLine:
        _logic->setTempDieFile(std::nullopt);
        _logic->setDieFile(std::nullopt);
        return;
    case Layer::background:
        _logic->discardTempBg();
        _logic->resetBg();
        return;
    }
}

// Without a temporary picture there is nothing to commit: opening a layer that was saved earlier
// and pressing done leaves the saved picture as it is and only moves to the upload step.
void DesignLayerPanel::done() {
    if (!_logic)
        return;
    const DesignGeneralState& s = _logic->state();
    switch (_layer) {
    case Layer::whiteInk:
        if (s.whiteInk.temporary) {
            // The capture takes the canvas as it stands, before the commit.
            _logic->saveWhiteLineImage();
            // The commit reads the temporary value, so that value is emptied only afterwards.
            _logic->setWhiteInk(s.whiteInk.temporary);
            _logic->setTempWhiteInk(std::nullopt);
        }
        break;
    case Layer::knifeLine:
        if (s.knifeLine.temporary) {
            // The same order as for white ink: capture, commit, then empty the temporary value.
            _logic->saveDieLineImage();
            _logic->setDieFile(s.knifeLine.temporary);
            _logic->setTempDieFile(std::nullopt);
        }
        break;
    case Layer::background:
        if (s.background.temporary.file) {
            // The line image is captured before saveBg() here as well.
            _logic->saveBgLineImage();
            _logic->saveBg();
        }
        break;
    }
    _logic->setStep(DesignStep::upload);
}

// Drops only what was not committed. A layer finished earlier survives, in contrast to clear().
void DesignLayerPanel::discard() {
    if (!_logic)
        return;
    switch (_layer) {
    case Layer::whiteInk:
        _logic->setTempWhiteInk(std::nullopt);
        break;
    case Layer::knifeLine:
        _logic->setTempDieFile(std::nullopt);
        break;
    case Layer::background:
        _logic->discardTempBg();
        break;
    }
    // The temporary artwork is set up again before the switch, because the artwork panel paints
    // from it and fills its sliders from it.
    _logic->initTempPicture();
    _logic->setEdit(DesignEdit::picture);
}

// The panel is created without a parent, so the caller has to place it or delete it.
DesignEditPanel* makeDesignEditPanel(DesignGeneralLogic* logic, DesignEdit edit) {
    switch (edit) {
    case DesignEdit::whiteInk:
        return new DesignViewEditWhiteInk(logic);
    case DesignEdit::knifeLine:
        return new DesignViewEditKnifeLine(logic);
    case DesignEdit::background:
        return new DesignViewEditBackground(logic);
    case DesignEdit::picture:
    // Bronzing has no panel of its own here and gets the artwork panel through the return after
    // the switch.
    case DesignEdit::bronzing:
        break;
    }
    return new DesignViewEditPicture(logic);
}

} // namespace kavri

#include "moc_design_edit_panels.cpp"
