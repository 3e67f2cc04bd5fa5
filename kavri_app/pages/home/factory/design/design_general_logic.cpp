/*
 * Holds the state of one design being edited and turns it into pictures for the order. Picks and
 * gestures change a layer's temporary set, the save methods commit it, and snapshot() copies the
 * committed layers into a value that a worker thread can render. A render's result is stored when
 * its capture's generation number still matches, so a newer capture or a drop outdates it.
 * confirmSave() renders the five captures from one snapshot, moves to the preview step and passes
 * the result to the checkout found by its tag. The design_checkout functions at the end are the
 * link to that checkout.
 */
#include "kavri_app/pages/home/factory/design/design_general_logic.h"

#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/factory/design/design_checkout_link.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_launcher.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/utils/factory_design_utils.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_util.h"

#include <QFile>
#include <QPointer>
#include <cmath>

namespace kavri {

namespace {

// The replaceable picker lives in a function-local static, so it exists from the first call on,
// whatever the order in which other statics are built. An empty slot means the system picker is
// used.
DesignPicturePicker& generalPickerSlot() {
    static DesignPicturePicker picker;
    return picker;
}

// A cancelled choice gives nullopt, while a file that was chosen but cannot be used still gives a
// value. The callers depend on that difference: they stay silent on the first and show the format
// toast on the second.
QCoro::Task<std::optional<PickedDesignPicture>> generalSystemPick() {
    const QStringList files = co_await DesktopMedia::pickImages(false);
    if (files.isEmpty())
        co_return std::nullopt;
    const QString file = files.first();
    // Named: g++ 12 destroys a temporary inside a co_await twice.
    auto readJob = [file] { return readDesignPicture(file); };
    // Reading and decoding run on a worker, since a large picture would otherwise block the
    // interface. The job owns its copy of the path.
    PickedDesignPicture picked = co_await inWorker(readJob);
    co_return picked;
}

bool generalAccepted(const PickedDesignPicture& picked) {
    // A signature that does not decode is refused too: it would be a blank design.
    return (picked.png || picked.jpeg) && !picked.picture.image.isNull();
}

} // namespace

// Applies to picks made from now on. Passing an empty picker brings the system picker back.
void setDesignPicturePicker(DesignPicturePicker picker) {
    generalPickerSlot() = std::move(picker);
}

// A plain function, not a coroutine: it returns the chosen picker's task for the caller to await.
QCoro::Task<std::optional<PickedDesignPicture>> pickDesignPicture() {
    if (generalPickerSlot())
        return generalPickerSlot()();
    return generalSystemPick();
}

// The format is judged from the file's bytes, not from its extension, so a text file renamed to
// .png is not decoded as a picture. With neither signature the result keeps the path but has no
// image, which generalAccepted() refuses.
PickedDesignPicture readDesignPicture(const QString& file) {
    PickedDesignPicture out;
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    out.png = ImageUtil::isPng(bytes);
    out.jpeg = ImageUtil::isJpeg(bytes);
    out.picture = (out.png || out.jpeg) ? decodeDesignPicture(file, bytes) : DesignPicture{file, {}, {}, {}};
    return out;
}

// The four layer captures paint one layer each over the canvas, and the preview composes the scene
// in the preview box. Everything is read from the snapshot, so this can run away from the
// interface thread while the user goes on editing.
void paintDesignCapture(QPainter& p, const DesignSnapshot& s, DesignCapture capture) {
    switch (capture) {
    case DesignCapture::line:
        paintPrintArea(p, s.canvas, s.artwork, s.assets);
        return;
    case DesignCapture::white:
        paintPrintArea(p, s.canvas, s.whiteInk, s.assets);
        return;
    case DesignCapture::die:
        paintPrintArea(p, s.canvas, s.knifeLine, s.assets);
        return;
    case DesignCapture::background:
        paintPrintArea(p, s.canvas, s.background, s.assets);
        return;
    case DesignCapture::preview: {
        DesignPreviewScene scene;
        scene.aspectRatio = s.aspectRatio;
        scene.assets = s.assets;
        scene.flags = s.flags;
        scene.artwork = s.artwork;
        // The scene gets the ink's picture without a placement of its own; the artwork's placement
        // is passed along above.
        if (s.whiteInk.present())
            scene.whiteInk = s.whiteInk.picture;
        scene.background = s.background;
        paintPreviewComposite(p, s.previewBox, scene);
        return;
    }
    }
}

// Returns empty bytes when there is nothing to draw: no canvas or preview box size yet, or a layer
// that is not present. Callers read empty as "no capture", so a blank PNG must not be produced for
// a missing layer.
QByteArray renderDesignCapture(const DesignSnapshot& s, DesignCapture capture) {
    const ProcessorShare share;
    // The preview has its own box; the layers share the canvas size. With a 300x400 canvas and a
    // 600x800 preview box, the line capture is laid out at 300x400 and the preview at 600x800.
    const QSizeF size = capture == DesignCapture::preview ? s.previewBox : s.canvas;
    const PlacedPicture* layer = nullptr;
    switch (capture) {
    case DesignCapture::line:
        layer = &s.artwork;
        break;
    case DesignCapture::white:
        layer = &s.whiteInk;
        break;
    case DesignCapture::die:
        layer = &s.knifeLine;
        break;
    case DesignCapture::background:
        layer = &s.background;
        break;
    case DesignCapture::preview:
        break;
    }
    if (size.isEmpty() || (layer && !layer->present()))
        return {};
    // In bands, so the capture's fills stay on this worker and within its share.
    return encodeDesignPng(renderDesignImage(size, [&](QPainter& p) {
        paintInBands(p, size, [&](QPainter& bp) { paintDesignCapture(bp, s, capture); });
    }));
}

// The paths follow from the shape, except the edge covering, which is looked up by its own name,
// and the craft, which is passed on unchanged.
DesignAssetPaths DesignGeneralState::assetPaths() const {
    const DesignCraftExtension kind(shape);
    DesignAssetPaths paths;
    paths.shape = shape;
    paths.lineMask = kind.lineMask();
    paths.bleedingLine = kind.bleedingLine();
    paths.previewMask = kind.previewMask();
    paths.base = kind.base();
    paths.background = kind.background();
    paths.topLight = kind.topLight();
    paths.edgeCovering = DesignCraftExtension(edgeCoveringName).edgeCovering();
    paths.edgeMask = kind.edgeMask();
    paths.edgeShadow = kind.edgeShadow();
    paths.craft = craft;
    return paths;
}

DesignGeneralLogic::DesignGeneralLogic(DesignOpening opening) : _opening(std::move(opening)) {}

DesignGeneralLogic* DesignGeneralLogic::to() {
    return di().find<DesignGeneralLogic>();
}

// The order matters: loadAssets() reads the shape, craft and aspect ratio from the state before
// its first suspension, so the arguments must already be copied in.
void DesignGeneralLogic::onInit() {
    initDesign(design_checkout::argumentsFor(_opening));
    spawn(loadAssets());
}

// Paths and ratio are copied before the worker starts, so the job does not touch the state. The
// page may close during the load, hence the guarded pointer checked before the members are used
// again.
QCoro::Task<void> DesignGeneralLogic::loadAssets() {
    QPointer<DesignGeneralLogic> self(this);
    const DesignAssetPaths paths = _state.assetPaths();
    const double aspect = _state.aspectRatio;
    auto assetsJob = [paths, aspect] { return loadDesignAssets(paths, aspect); };
    DesignAssets assets = co_await inWorker(assetsJob);
    if (!self)
        co_return;
    _assets = std::move(assets);
    // Set after the assets are in place, so a listener woken by update() that sees the flag also
    // finds them.
    _assetsReady = true;
    update();
}

void DesignGeneralLogic::initDesign(const DesignToolArguments& a) {
    _arguments = a;
    DesignGeneralState& s = _state;
    s.designName = a.designName;
    s.shape = a.shape;
    s.isEdge = a.isEdge;
    s.opacity = a.opacity;
    s.isWhiteInk = a.isWhiteInk;
    s.isMustWhite = a.isMustWhite;
    s.isBase = a.isBase;
    s.isMatt = a.isMatt;
    s.isKnifeLine = a.isKnifeLine;
    s.isBackground = a.isBackground;
    s.isEditStep = a.isEditStep;
    s.isBronzing = a.isBronzing;
    s.isFilmCovering = a.isFilmCovering;
    s.isFlashBottom = a.isFlashBottom;
    s.isNew = a.isNew;
    s.craft = a.craft;
    s.edgeCoveringName = a.edgeCoveringName;
    s.designType = a.designType;
    s.specs = a.specs;
    s.makedes = a.makedes;
    s.preview = a.preview;
    // Layouts are built on this ratio, so a value that cannot be used becomes a square: 0, -2, NaN
    // and infinity all give 1.0, while 0.75 is kept. NaN already fails the comparison with 0; the
    // finite check is there for infinity.
    s.aspectRatio = a.aspectRatio > 0 && std::isfinite(a.aspectRatio) ? a.aspectRatio : 1.0;
    // An existing design opens on its preview, which was copied from the arguments just above.
    if (!s.isNew)
        s.step = DesignStep::preview;
}

void DesignGeneralLogic::setStep(DesignStep step) {
    _state.step = step;
    update();
}

// The check has to run before the step and edit are overwritten, because it asks which layer is
// being left. It holds while the artwork is the current edit, no preview exists and the progress
// is still 0.
void DesignGeneralLogic::setEdit(DesignEdit edit) {
    // Guided mode keeps the artwork as the upload canvas showed it before the first layer.
    if (_state.isEditStep && !_state.preview && _state.edit == DesignEdit::picture &&
        _state.editProgress == 0)
        saveLineImage();
    _state.step = DesignStep::edit;
    _state.edit = edit;
    update();
}

// Cancelling leaves the state as it was, and so does a refused file apart from the toast. An
// accepted one goes straight into the committed artwork, unlike replacePicture(), which changes
// the temporary set.
QCoro::Task<void> DesignGeneralLogic::pickPicture() {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    if (!generalAccepted(*picked)) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    setPicture(picked->picture);
    setStep(DesignStep::upload);
}

// Works on the temporary artwork, so the exit can still undo it. The ink and knife line stay until
// savePictureData() commits the replacement. update() runs after a cancelled or refused pick as
// well.
QCoro::Task<void> DesignGeneralLogic::replacePicture() {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self)
        co_return;
    if (picked) {
        if (generalAccepted(*picked)) {
            // A replacement starts afresh, laid out by its own proportions.
            _state.artwork.temporary = LayerPlacement::of(picked->picture);
            _state.pictureReplaced = true;
        } else {
            feedback().toast(QStringLiteral("图片不符合格式"));
        }
    }
    update();
}

// The ink must match the committed artwork pixel for pixel. With a 2000x1500 artwork, a 2000x1499
// file calls mismatch and shows no toast; a file of the right size that is refused gets the toast
// instead. mismatch may be empty.
QCoro::Task<void> DesignGeneralLogic::pickWhiteInk(std::function<void()> mismatch) {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    // The size comes before the format: the ink is drawn with the artwork's transform.
    if (picked->picture.size != _state.artwork.committed.size) {
        if (mismatch)
            mismatch();
        co_return;
    }
    if (!generalAccepted(*picked)) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    setTempWhiteInk(picked->picture);
}

// The same size rule as for the white ink, since the knife line also takes over the artwork's
// placement in layerOverArtwork().
QCoro::Task<void> DesignGeneralLogic::pickDieFile(std::function<void()> mismatch) {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    if (picked->picture.size != _state.artwork.committed.size) {
        if (mismatch)
            mismatch();
        co_return;
    }
    if (!generalAccepted(*picked)) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    setTempDieFile(picked->picture);
}

// The background has its own placement, so its size need not match the artwork's.
QCoro::Task<void> DesignGeneralLogic::pickBackground() {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    if (!generalAccepted(*picked)) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    _state.background.temporary = LayerPlacement::of(picked->picture);
    update();
}

// Replaces the file and its size and leaves the rest of the committed placement alone. The line
// capture showed the former picture and is dropped. There is no update() here; pickPicture() gets
// one through setStep().
void DesignGeneralLogic::setPicture(const DesignPicture& picture) {
    _state.artwork.committed.file = picture;
    _state.artwork.committed.size = picture.size;
    dropCapture(DesignCapture::line);
}

void DesignGeneralLogic::initTempPicture() {
    _state.artwork.begin();
    update();
}

// The replaced flag must go too. If it stayed set, the next savePictureData() would remove the
// white ink and knife line although the artwork's file had not changed.
void DesignGeneralLogic::discardTempPicture() {
    _state.artwork.discard();
    _state.pictureReplaced = false;
}

// A drag runs setTempStar(), then setTempTrans() for each move, then setTempEnd(). Only the moves
// call update().
void DesignGeneralLogic::setTempStar(QPointF focal) {
    _state.artwork.temporary.beginDrag(focal);
}

void DesignGeneralLogic::setTempTrans(QPointF focal) {
    _state.artwork.temporary.dragTo(focal);
    update();
}

void DesignGeneralLogic::setTempEnd() {
    _state.artwork.temporary.endDrag();
}

void DesignGeneralLogic::setTempScale(double scale) {
    _state.artwork.temporary.scale = scale;
    update();
}

void DesignGeneralLogic::setTempRotate(double turns) {
    _state.artwork.temporary.rotation = turns;
    update();
}

// Commits the artwork and takes back what was derived from it. A move, scale or rotation keeps the
// ink and knife line files, as they follow the artwork's transform. A replacement removes both,
// because their sizes were checked against the former picture.
void DesignGeneralLogic::savePictureData() {
    DesignGeneralState& s = _state;
    s.artwork.commit();
    s.preview.reset();
    s.edit = DesignEdit::picture;
    s.editProgress = 0;
    // The artwork moved or changed: its capture no longer shows it.
    dropCapture(DesignCapture::line);
    if (s.pictureReplaced) {
        s.pictureReplaced = false;
        s.whiteInk.committed.reset();
        s.knifeLine.committed.reset();
        dropCapture(DesignCapture::white);
        dropCapture(DesignCapture::die);
    }
    update();
}

void DesignGeneralLogic::saveLineImage() {
    spawn(capture(DesignCapture::line));
}

// nullopt empties the panel's temporary ink; the committed ink stays until setWhiteInk().
void DesignGeneralLogic::setTempWhiteInk(std::optional<DesignPicture> file) {
    _state.whiteInk.temporary = std::move(file);
    update();
}

// Passing nullopt removes the ink together with its capture, so a later hand-over does not carry a
// picture of a removed layer. A new file does not start a capture here: saveWhiteLineImage() does
// that.
void DesignGeneralLogic::setWhiteInk(std::optional<DesignPicture> file) {
    _state.editProgress = file ? 1 : 0;
    if (!file)
        dropCapture(DesignCapture::white);
    _state.whiteInk.committed = std::move(file);
    update();
}

void DesignGeneralLogic::saveWhiteLineImage() {
    spawn(capture(DesignCapture::white));
}

void DesignGeneralLogic::setTempDieFile(std::optional<DesignPicture> file) {
    _state.knifeLine.temporary = std::move(file);
    update();
}

// Works like setWhiteInk() with its own progress value: a file sets 3, nullopt sets 0 and drops
// the capture.
void DesignGeneralLogic::setDieFile(std::optional<DesignPicture> file) {
    _state.editProgress = file ? 3 : 0;
    if (!file)
        dropCapture(DesignCapture::die);
    _state.knifeLine.committed = std::move(file);
    update();
}

void DesignGeneralLogic::saveDieLineImage() {
    spawn(capture(DesignCapture::die));
}

void DesignGeneralLogic::initTempBg() {
    _state.background.begin();
}

void DesignGeneralLogic::discardTempBg() {
    _state.background.discard();
    update();
}

void DesignGeneralLogic::setBgTempStar(QPointF focal) {
    _state.background.temporary.beginDrag(focal);
}

// Sends the "background" id with the update, unlike the artwork's setters, so a listener for the
// moving background has to be registered under that id. setBgTempScale() does the same.
void DesignGeneralLogic::setBgTempTrans(QPointF focal) {
    _state.background.temporary.dragTo(focal);
    update({QStringLiteral("background")});
}

void DesignGeneralLogic::setBgTempEnd() {
    _state.background.temporary.endDrag();
}

void DesignGeneralLogic::setBgTempScale(double scale) {
    _state.background.temporary.scale = scale;
    update({QStringLiteral("background")});
}

void DesignGeneralLogic::saveBg() {
    _state.background.commit();
    _state.editProgress = 4;
    update();
}

void DesignGeneralLogic::saveBgLineImage() {
    spawn(capture(DesignCapture::background));
}

// Clears the committed background and its capture together, for otherwise the hand-over could
// still pass on a picture of the removed layer.
void DesignGeneralLogic::resetBg() {
    _state.background.committed = {};
    dropCapture(DesignCapture::background);
    update();
}

void DesignGeneralLogic::setCanvasSize(QSizeF size) {
    _canvas = size;
}

// A canvas without a height, as before its first layout, leaves the last known height in the
// state.
void DesignGeneralLogic::getHeight() {
    if (_canvas.height() > 0)
        _state.canvasHeight = _canvas.height();
}

PlacedPicture DesignGeneralLogic::committedArtwork() const {
    return _state.artwork.committed.placed(_state.aspectRatio);
}

PlacedPicture DesignGeneralLogic::temporaryArtwork() const {
    // A replacement is laid out by its own proportions.
    return _state.artwork.temporary.placed(_state.aspectRatio);
}

// Starts from the artwork's committed placement and swaps in the other file, so the layer inherits
// position, scale and rotation. An artwork turned by 0.25 gives an ink turned by 0.25. Without a
// file the picture is a default one that carries just the artwork's size.
PlacedPicture DesignGeneralLogic::layerOverArtwork(const std::optional<DesignPicture>& file) const {
    PlacedPicture p = committedArtwork();
    p.picture = file.value_or(DesignPicture{});
    // Drawn in the artwork's place: the same laid-out size.
    p.picture.size = _state.artwork.committed.size;
    return p;
}

PlacedPicture DesignGeneralLogic::committedBackground() const {
    return _state.background.committed.placed(_state.aspectRatio);
}

PlacedPicture DesignGeneralLogic::temporaryBackground() const {
    return _state.background.temporary.placed(_state.aspectRatio);
}

// Copies what a render needs, so edits made after this call do not show in it. The layers come
// from the committed sets; capture() puts a panel's temporary layer in afterwards where it needs
// one.
DesignSnapshot DesignGeneralLogic::snapshot(QSizeF previewBox) const {
    const DesignGeneralState& s = _state;
    DesignSnapshot out;
    out.assets = _assets;
    out.aspectRatio = s.aspectRatio;
    out.canvas = _canvas;
    out.previewBox = previewBox;
    out.artwork = committedArtwork();
    out.whiteInk = layerOverArtwork(s.whiteInk.committed);
    out.knifeLine = layerOverArtwork(s.knifeLine.committed);
    out.background = committedBackground();
    for (PlacedPicture* layer : {&out.artwork, &out.whiteInk, &out.knifeLine, &out.background})
        layer->full = true;
    out.flags.isBase = s.isBase;
    out.flags.isFlashBottom = s.isFlashBottom;
    out.flags.isFilmCovering = s.isFilmCovering;
    out.flags.isMatt = s.isMatt;
    out.flags.isEdge = s.isEdge;
    out.flags.opacity = s.opacity;
    return out;
}

// Returns a reference into the state, so callers can both reset and assign through it. The preview
// leaves the switch and is returned at the end.
std::optional<QByteArray>& DesignGeneralLogic::captureField(DesignCapture which) {
    switch (which) {
    case DesignCapture::line:
        return _state.lineImage;
    case DesignCapture::white:
        return _state.whiteImage;
    case DesignCapture::die:
        return _state.dieLine;
    case DesignCapture::background:
        return _state.backgroundLine;
    case DesignCapture::preview:
        break;
    }
    return _state.preview;
}

// Resetting the field alone would not be enough, as a render still under way would fill it again.
// If that render started as generation 5, this makes the count 6 and its result is ignored.
void DesignGeneralLogic::dropCapture(DesignCapture which) {
    ++_captureGeneration[size_t(which)];
    captureField(which).reset();
}

// QCoro tasks run at once up to their first real suspension, so the snapshot is taken during the
// call itself. A caller may therefore commit or clear the panel right after starting a capture.
QCoro::Task<void> DesignGeneralLogic::capture(DesignCapture which) {
    // The picture is what the canvas shows now: a panel's layer before it is committed.
    DesignSnapshot shot = snapshot();
    if (which == DesignCapture::white && _state.whiteInk.temporary)
        shot.whiteInk = layerOverArtwork(_state.whiteInk.temporary);
    if (which == DesignCapture::die && _state.knifeLine.temporary)
        shot.knifeLine = layerOverArtwork(_state.knifeLine.temporary);
    if (which == DesignCapture::background && _state.background.temporary.file)
        shot.background = temporaryBackground();
    // Repeated after snapshot() because the layers swapped in above do not carry the flag.
    shot.whiteInk.full = shot.knifeLine.full = shot.background.full = true;
    // Taking a new number outdates an earlier render of the same capture, so when two overlap the
    // later request wins, whichever finishes first. Other captures have their own counters and are
    // not affected.
    const int generation = ++_captureGeneration[size_t(which)];
    QPointer<DesignGeneralLogic> self(this);
    ++_running;
    auto captureJob = [shot, which] { return renderDesignCapture(shot, which); };
    const QByteArray png = co_await inWorker(captureJob);
    if (!self)
        co_return;
    // Counted down before the generation check, so an outdated or empty render also counts as
    // finished. Otherwise settleCaptures() would wait for good.
    --_running;
    if (generation == _captureGeneration[size_t(which)] && !png.isEmpty())
        captureField(which) = png;
    if (_running == 0)
        Q_EMIT capturesSettled();
}

// The early return is needed: with nothing running no signal is on its way, and the wait would not
// end. Only renders started by capture() are counted, not those of saveControlToImage() or
// confirmSave().
QCoro::Task<void> DesignGeneralLogic::settleCaptures() {
    if (_running == 0)
        co_return;
    co_await qCoro(this, &DesignGeneralLogic::capturesSettled);
}

// Renders the preview alone. If the render is empty or has been outdated, the preview already in
// the state stays.
QCoro::Task<void> DesignGeneralLogic::saveControlToImage(QSizeF previewBox) {
    const DesignSnapshot shot = snapshot(previewBox);
    QPointer<DesignGeneralLogic> self(this);
    const int generation = ++_captureGeneration[size_t(DesignCapture::preview)];
    auto previewJob = [shot] { return renderDesignCapture(shot, DesignCapture::preview); };
    const QByteArray png = co_await inWorker(previewJob);
    if (!self || generation != _captureGeneration[size_t(DesignCapture::preview)] || png.isEmpty())
        co_return;
    _state.preview = png;
}

// Returns true only when the checkout has taken the design. It works from the committed layers, so
// a panel's temporary changes have to be committed first.
QCoro::Task<bool> DesignGeneralLogic::confirmSave(QSizeF previewBox) {
    const DesignSnapshot shot = snapshot(previewBox);
    // Whatever a panel started earlier is older than this state: it must not land afterwards.
    for (int& generation : _captureGeneration)
        ++generation;
    // The numbers are remembered after the increase. A capture started or dropped during the
    // render changes one of them, and the whole result is then given up, since the five pictures
    // must belong to the same state.
    const std::array<int, 5> generations = _captureGeneration;
    QPointer<DesignGeneralLogic> self(this);
    using Captures = std::array<QByteArray, 5>;
    auto allJob = [shot] {
        Captures out;
        for (DesignCapture c : {DesignCapture::line, DesignCapture::white, DesignCapture::die,
                                DesignCapture::background, DesignCapture::preview})
            out[size_t(c)] = renderDesignCapture(shot, c);
        // Results are placed by the enum's value, not by their turn in the loop, so the enum's
        // values must stay within 0 to 4.
        return out;
    };
    const Captures all = co_await inWorker(allJob);
    if (!self || generations != _captureGeneration)
        co_return false;
    // An absent layer renders to empty bytes and is stored as nullopt, which also clears a capture
    // left from before.
    const auto kept = [](const QByteArray& png) {
        return png.isEmpty() ? std::nullopt : std::optional<QByteArray>(png);
    };
    _state.lineImage = kept(all[size_t(DesignCapture::line)]);
    _state.whiteImage = kept(all[size_t(DesignCapture::white)]);
    _state.dieLine = kept(all[size_t(DesignCapture::die)]);
    _state.backgroundLine = kept(all[size_t(DesignCapture::background)]);
    _state.preview = kept(all[size_t(DesignCapture::preview)]);
    if (!_state.preview)
        co_return false;
    setStep(DesignStep::preview);
    // Must follow the assignments above, because saveCheckout() reads the captures from the state.
    // If the checkout is gone, the tool still shows the preview step and the toast explains why
    // false is returned.
    const bool handed = saveCheckout();
    if (!handed)
        feedback().toast(QStringLiteral("订单已关闭，设计未能保存到订单"));
    co_return handed;
}

// Passes on the source files' paths along with the rendered captures. Without a committed artwork
// there is nothing to order, and it returns false before reaching the checkout.
bool DesignGeneralLogic::saveCheckout() {
    const DesignGeneralState& s = _state;
    if (!s.artwork.committed.file)
        return false;
    DesignHandOver design;
    design.sourceFile = s.artwork.committed.file->file;
    design.preview = s.preview;
    const auto fileOf = [](const std::optional<DesignPicture>& p) {
        return p ? std::optional<QString>(p->file) : std::nullopt;
    };
    design.whiteInk = fileOf(s.whiteInk.committed);
    design.dieFile = fileOf(s.knifeLine.committed);
    design.backgroundFile = fileOf(s.background.committed.file);
    design.lineImage = s.lineImage;
    design.whiteImage = s.whiteImage;
    design.backgroundLine = s.backgroundLine;
    design.dieLine = s.dieLine;
    return design_checkout::handOver(_arguments, design);
}

QCoro::Task<void> DesignGeneralLogic::savePreview() {
    co_await ImageUtil::savePreview(_state.preview);
}

// Dropping the captures raises their generations as well, so a render still running, including one
// from confirmSave(), cannot bring the cleaned design back.
void DesignGeneralLogic::cleanDesign() {
    DesignGeneralState& s = _state;
    s.preview.reset();
    for (DesignCapture c : {DesignCapture::line, DesignCapture::white, DesignCapture::die,
                            DesignCapture::background, DesignCapture::preview})
        dropCapture(c);
    s.artwork.clear();
    s.background.clear();
    s.whiteInk.clear();
    s.knifeLine.clear();
    s.pictureReplaced = false;
    s.step = DesignStep::initial;
    s.edit = DesignEdit::picture;
    s.editProgress = 0;
    update();
}

// On the preview step the design is kept, both here and in the checkout. Leaving from an earlier
// step clears both.
void DesignGeneralLogic::leave() {
    if (_state.step == DesignStep::preview)
        return;
    cleanDesign();
    design_checkout::clean(_arguments);
}

// ---- the checkout link

namespace design_checkout {

// The pending arguments are taken before the kind is looked at, so that call happens for both
// kinds of opening. When the route does not carry the arguments and none are pending, an empty map
// is parsed.
DesignToolArguments argumentsFor(const DesignOpening& opening) {
    const std::optional<QVariantMap> pending = takePendingDesignArguments();
    if (opening.kind == DesignArgumentsKind::checkoutMap)
        return opening.route;
    return DesignToolArguments::fromMap(pending.value_or(QVariantMap()));
}

// Fails when no checkout is found under the tag or there is no preview, and leaves the checkout
// untouched then. The layer files and captures are passed for the layered kind; other kinds hand
// over empty layers with the source file and preview.
bool handOver(const DesignToolArguments& arguments, const DesignHandOver& design) {
    FactoryCheckoutLogic* checkout = FactoryCheckoutLogic::to(arguments.checkoutTag);
    if (!checkout || !design.preview)
        return false;
    DesignLayers layers;
    if (design.kind == DesignHandOver::Kind::layered) {
        layers.backgroundFile = design.backgroundFile;
        layers.dieFile = design.dieFile;
        layers.whiteInk = design.whiteInk;
        layers.backgroundLine = design.backgroundLine;
        layers.dieLine = design.dieLine;
        layers.lineImage = design.lineImage;
        layers.whiteImage = design.whiteImage;
    }
    checkout->setDesign(design.sourceFile, *design.preview, layers);
    return true;
}

void clean(const DesignToolArguments& arguments) {
    if (FactoryCheckoutLogic* checkout = FactoryCheckoutLogic::to(arguments.checkoutTag))
        checkout->cleanDesign();
}

void backToCheckout(QWidget* context, const DesignToolArguments& arguments) {
    backToFactoryCheckout(context, arguments.checkoutTag);
}

void backToCheckoutWithoutContext(const DesignToolArguments& arguments) {
    backToFactoryCheckoutWithoutContext(arguments.checkoutTag);
}

QStringList whiteInkStandardPictures(const DesignToolArguments& arguments) {
    const std::optional<FactoryProductsDetailsEntity> product =
        currentFactoryCheckoutEntity(arguments.checkoutTag);
    return product && product->PicPath4 ? *product->PicPath4 : QStringList();
}

// The emptiness check comes before first(), which must not be called on an empty list. Without a
// product or picture the result is an empty string.
QString disclaimerPicture(const DesignToolArguments& arguments) {
    const std::optional<FactoryProductsDetailsEntity> product =
        currentFactoryCheckoutEntity(arguments.checkoutTag);
    return product && product->PicPath3 && !product->PicPath3->isEmpty() ? product->PicPath3->first()
                                                                         : QString();
}

QStringList uploadStandardPictures(const DesignToolArguments& arguments) {
    const std::optional<FactoryProductsDetailsEntity> product =
        currentFactoryCheckoutEntity(arguments.checkoutTag);
    return product && product->PicPath2 ? *product->PicPath2 : QStringList();
}

void showDisclaimer(QWidget* context, const DesignToolArguments& arguments) {
    showDesignDisclaimerDialog(context, disclaimerPicture(arguments), uploadStandardPictures(arguments));
}

} // namespace design_checkout

} // namespace kavri

#include "moc_design_general_logic.cpp"
