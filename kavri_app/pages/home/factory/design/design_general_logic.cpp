#include "kavri_app/pages/home/factory/design/design_general_logic.h"

#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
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
#include <numbers>

namespace kavri {

namespace {

DesignPicturePicker& generalPickerSlot() {
    static DesignPicturePicker picker;
    return picker;
}

QCoro::Task<std::optional<PickedDesignPicture>> generalSystemPick() {
    const QStringList files = co_await DesktopMedia::pickImages(false);
    if (files.isEmpty())
        co_return std::nullopt;
    const QString file = files.first();
    // Named: g++ 12 destroys a temporary inside a co_await twice.
    auto readJob = [file] { return readDesignPicture(file); };
    PickedDesignPicture picked = co_await inWorker(readJob);
    co_return picked;
}

bool generalAccepted(const PickedDesignPicture& picked) {
    // A signature that does not decode is refused too: it would be a blank design.
    return (picked.png || picked.jpeg) && !picked.picture.image.isNull();
}

constexpr double kTurn = 2 * std::numbers::pi;

} // namespace

std::optional<Makedes> designMakedesOf(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Makedes>())
        return v.value<Makedes>();
    if (v.metaType() == QMetaType::fromType<std::optional<Makedes>>())
        return v.value<std::optional<Makedes>>();
    if (v.typeId() == QMetaType::QVariantMap) {
        JsonDocument doc;
        if (!doc.parse(json::write(v)))
            return std::nullopt;
        try {
            return Makedes::fromJson(doc.root());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void setDesignPicturePicker(DesignPicturePicker picker) {
    generalPickerSlot() = std::move(picker);
}

QCoro::Task<std::optional<PickedDesignPicture>> pickDesignPicture() {
    if (generalPickerSlot())
        return generalPickerSlot()();
    return generalSystemPick();
}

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
        if (s.whiteInk.present())
            scene.whiteInk = s.whiteInk.picture;
        scene.background = s.background;
        paintPreviewComposite(p, s.previewBox, scene);
        return;
    }
    }
}

QByteArray renderDesignCapture(const DesignSnapshot& s, DesignCapture capture) {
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
    return encodeDesignPng(renderDesignImage(size, [&](QPainter& p) { paintDesignCapture(p, s, capture); }));
}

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

DesignGeneralLogic::DesignGeneralLogic(QVariantMap routeArguments)
    : _routeArguments(std::move(routeArguments)) {}

DesignGeneralLogic* DesignGeneralLogic::to() {
    return di().find<DesignGeneralLogic>();
}

void DesignGeneralLogic::onInit() {
    // The slot is emptied whichever map is used, so a later opening never takes a stale one.
    QVariantMap pending = design_checkout::takePendingArguments();
    // A page built in a desktop column gets the reference's texts as its arguments, not the map
    // (whose flags are flags, not texts).
    const bool routeMap = _routeArguments.value(QStringLiteral("isNew")).typeId() == QMetaType::Bool;
    initDesign(routeMap ? _routeArguments : pending);
    spawn(loadAssets());
}

QCoro::Task<void> DesignGeneralLogic::loadAssets() {
    QPointer<DesignGeneralLogic> self(this);
    const DesignAssetPaths paths = _state.assetPaths();
    const double aspect = _state.aspectRatio;
    auto assetsJob = [paths, aspect] { return loadDesignAssets(paths, aspect); };
    DesignAssets assets = co_await inWorker(assetsJob);
    if (!self)
        co_return;
    _assets = std::move(assets);
    _assetsReady = true;
    update();
}

void DesignGeneralLogic::initDesign(const QVariantMap& a) {
    _arguments = a;
    DesignGeneralState& s = _state;
    const auto flag = [&a](const char* key, bool fallback = false) {
        const auto v = a.value(QLatin1String(key));
        return v.isValid() ? v.toBool() : fallback;
    };
    const auto text = [&a](const char* key, const QString& fallback = {}) {
        const auto v = a.value(QLatin1String(key));
        return v.isValid() && !v.isNull() ? v.toString() : fallback;
    };
    s.designName = text("designName");
    s.shape = text("shape");
    s.isEdge = flag("isEdge");
    s.opacity = a.value(QStringLiteral("opacity")).toDouble();
    s.isWhiteInk = flag("isWhiteInk");
    s.isMustWhite = flag("isMustWhite");
    s.isBase = flag("isBase");
    s.isMatt = flag("isMatt");
    s.isKnifeLine = flag("isKnifeLine");
    s.isBackground = flag("isBackground");
    s.isEditStep = flag("isEditStep");
    s.isBronzing = flag("isBronzing");
    s.isFilmCovering = flag("isFilmCovering");
    s.isFlashBottom = flag("isFlashBottom");
    s.isNew = flag("isNew", true);
    s.craft = text("craft");
    s.edgeCoveringName = text("edgeCoveringName");
    s.designType = text("designType", QStringLiteral("0"));
    const QVariant specs = a.value(QStringLiteral("specs"));
    s.specs = specs.isValid() && !specs.isNull() ? std::optional<QString>(specs.toString()) : std::nullopt;
    s.makedes = designMakedesOf(a.value(QStringLiteral("makedes")));
    const QVariant preview = a.value(QStringLiteral("preview"));
    s.preview = preview.isValid() && !preview.isNull() && !preview.toByteArray().isEmpty()
                    ? std::optional<QByteArray>(preview.toByteArray())
                    : std::nullopt;
    const double ratio = a.value(QStringLiteral("aspectRatio"), 1.0).toDouble();
    s.aspectRatio = ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
    if (!s.isNew)
        s.step = DesignStep::preview;
}

void DesignGeneralLogic::setStep(DesignStep step) {
    _state.step = step;
    update();
}

void DesignGeneralLogic::setEdit(DesignEdit edit) {
    // Guided mode keeps the artwork as the upload canvas showed it before the first layer.
    if (_state.isEditStep && !_state.preview && _state.edit == DesignEdit::picture &&
        _state.editProgress == 0)
        saveLineImage();
    _state.step = DesignStep::edit;
    _state.edit = edit;
    update();
}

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
    setWH(picked->picture.size.width(), picked->picture.size.height());
    setStep(DesignStep::upload);
}

QCoro::Task<void> DesignGeneralLogic::replacePicture() {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self)
        co_return;
    if (picked) {
        if (generalAccepted(*picked)) {
            resetTempPictureData(picked->picture);
            setTempWH(picked->picture.size.width(), picked->picture.size.height());
        } else {
            feedback().toast(QStringLiteral("图片不符合格式"));
        }
    }
    update();
}

QCoro::Task<void> DesignGeneralLogic::pickWhiteInk(std::function<void()> mismatch) {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    // The size comes before the format: the ink is drawn with the artwork's transform.
    if (picked->picture.size != QSize(_state.pictureWidth, _state.pictureHeight)) {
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

QCoro::Task<void> DesignGeneralLogic::pickDieFile(std::function<void()> mismatch) {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    if (picked->picture.size != QSize(_state.pictureWidth, _state.pictureHeight)) {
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

QCoro::Task<void> DesignGeneralLogic::pickBackground() {
    QPointer<DesignGeneralLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    if (!generalAccepted(*picked)) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    resetTempBg(picked->picture);
    setTempBgWH(picked->picture.size.width(), picked->picture.size.height());
}

void DesignGeneralLogic::setPicture(std::optional<DesignPicture> file) {
    _state.pictureFile = std::move(file);
    dropCapture(DesignCapture::line);
}

void DesignGeneralLogic::setWH(int width, int height) {
    _state.pictureWidth = width;
    _state.pictureHeight = height;
}

void DesignGeneralLogic::resetTempPictureData(std::optional<DesignPicture> file) {
    _state.tempPictureOffset = _state.tempPictureStart = _state.tempPictureEnd = QPointF();
    _state.tempPictureScale = 1;
    _state.tempPictureRotation = 0;
    _state.pictureReplaced = file.has_value();
    _state.tempPictureFile = std::move(file);
}

void DesignGeneralLogic::setTempWH(int width, int height) {
    _state.tempPictureWidth = width;
    _state.tempPictureHeight = height;
}

void DesignGeneralLogic::initTempPicture() {
    DesignGeneralState& s = _state;
    s.tempPictureWidth = s.pictureWidth;
    s.tempPictureHeight = s.pictureHeight;
    s.tempPictureOffset = s.pictureOffset;
    s.tempPictureStart = s.pictureStart;
    s.tempPictureEnd = s.pictureEnd;
    s.tempPictureScale = s.pictureScale;
    s.tempPictureRotation = s.pictureRotation;
    s.tempPictureFile = s.pictureFile;
    update();
}

void DesignGeneralLogic::setTempStar(QPointF focal) {
    _state.tempPictureStart = focal;
}

void DesignGeneralLogic::setTempTrans(QPointF focal) {
    _state.tempPictureOffset = focal - _state.tempPictureStart + _state.tempPictureEnd;
    update();
}

void DesignGeneralLogic::setTempEnd() {
    _state.tempPictureEnd = _state.tempPictureOffset;
}

void DesignGeneralLogic::setTempScale(double scale) {
    _state.tempPictureScale = scale;
    update();
}

void DesignGeneralLogic::setTempRotate(double turns) {
    _state.tempPictureRotation = turns;
    update();
}

void DesignGeneralLogic::savePictureData() {
    DesignGeneralState& s = _state;
    s.pictureOffset = s.tempPictureOffset;
    s.pictureStart = s.tempPictureStart;
    s.pictureEnd = s.tempPictureEnd;
    s.pictureWidth = s.tempPictureWidth;
    s.pictureHeight = s.tempPictureHeight;
    s.pictureScale = s.tempPictureScale;
    s.pictureRotation = s.tempPictureRotation;
    s.pictureFile = s.tempPictureFile;
    s.preview.reset();
    s.edit = DesignEdit::picture;
    s.editProgress = 0;
    // The artwork moved or changed: its capture no longer shows it.
    dropCapture(DesignCapture::line);
    if (s.pictureReplaced) {
        s.pictureReplaced = false;
        s.whiteInk.reset();
        s.dieFile.reset();
        dropCapture(DesignCapture::white);
        dropCapture(DesignCapture::die);
    }
    update();
}

void DesignGeneralLogic::saveLineImage() {
    spawn(capture(DesignCapture::line));
}

void DesignGeneralLogic::setTempWhiteInk(std::optional<DesignPicture> file) {
    _state.tempWhiteInk = std::move(file);
    update();
}

void DesignGeneralLogic::setWhiteInk(std::optional<DesignPicture> file) {
    _state.editProgress = file ? 1 : 0;
    if (!file)
        dropCapture(DesignCapture::white);
    _state.whiteInk = std::move(file);
    update();
}

void DesignGeneralLogic::saveWhiteLineImage() {
    spawn(capture(DesignCapture::white));
}

void DesignGeneralLogic::setTempDieFile(std::optional<DesignPicture> file) {
    _state.tempDieFile = std::move(file);
    update();
}

void DesignGeneralLogic::setDieFile(std::optional<DesignPicture> file) {
    _state.editProgress = file ? 3 : 0;
    if (!file)
        dropCapture(DesignCapture::die);
    _state.dieFile = std::move(file);
    update();
}

void DesignGeneralLogic::saveDieLineImage() {
    spawn(capture(DesignCapture::die));
}

void DesignGeneralLogic::initTempBg() {
    DesignGeneralState& s = _state;
    s.tempBackgroundWidth = s.backgroundWidth;
    s.tempBackgroundHeight = s.backgroundHeight;
    s.tempBackgroundOffset = s.backgroundOffset;
    s.tempBackgroundStart = s.backgroundStart;
    s.tempBackgroundEnd = s.backgroundEnd;
    s.tempBackgroundScale = s.backgroundScale;
    s.tempBackgroundFile = s.backgroundFile;
}

void DesignGeneralLogic::resetTempBg(std::optional<DesignPicture> file) {
    DesignGeneralState& s = _state;
    s.tempBackgroundOffset = s.tempBackgroundStart = s.tempBackgroundEnd = QPointF();
    s.tempBackgroundScale = 1;
    if (!file)
        s.tempBackgroundWidth = s.tempBackgroundHeight = 0;
    s.tempBackgroundFile = std::move(file);
    update();
}

void DesignGeneralLogic::setTempBgWH(int width, int height) {
    _state.tempBackgroundWidth = width;
    _state.tempBackgroundHeight = height;
}

void DesignGeneralLogic::setBgTempStar(QPointF focal) {
    _state.tempBackgroundStart = focal;
}

void DesignGeneralLogic::setBgTempTrans(QPointF focal) {
    _state.tempBackgroundOffset = focal - _state.tempBackgroundStart + _state.tempBackgroundEnd;
    update({QStringLiteral("background")});
}

void DesignGeneralLogic::setBgTempEnd() {
    _state.tempBackgroundEnd = _state.tempBackgroundOffset;
}

void DesignGeneralLogic::setBgTempScale(double scale) {
    _state.tempBackgroundScale = scale;
    update({QStringLiteral("background")});
}

void DesignGeneralLogic::saveBg() {
    DesignGeneralState& s = _state;
    s.backgroundWidth = s.tempBackgroundWidth;
    s.backgroundHeight = s.tempBackgroundHeight;
    s.backgroundOffset = s.tempBackgroundOffset;
    s.backgroundStart = s.tempBackgroundStart;
    s.backgroundEnd = s.tempBackgroundEnd;
    s.backgroundScale = s.tempBackgroundScale;
    s.backgroundFile = s.tempBackgroundFile;
    s.editProgress = 4;
    update();
}

void DesignGeneralLogic::saveBgLineImage() {
    spawn(capture(DesignCapture::background));
}

void DesignGeneralLogic::resetBg() {
    DesignGeneralState& s = _state;
    s.backgroundOffset = s.backgroundStart = s.backgroundEnd = QPointF();
    s.backgroundScale = 1;
    s.backgroundFile.reset();
    dropCapture(DesignCapture::background);
    update();
}

void DesignGeneralLogic::setCanvasSize(QSizeF size) {
    _canvas = size;
}

void DesignGeneralLogic::getHeight() {
    if (_canvas.height() > 0)
        _state.canvasHeight = _canvas.height();
}

PlacedPicture DesignGeneralLogic::committedArtwork() const {
    const DesignGeneralState& s = _state;
    PlacedPicture p;
    if (s.pictureFile)
        p.picture = *s.pictureFile;
    p.offset = s.pictureOffset;
    p.scale = s.pictureScale;
    p.rotation = s.pictureRotation * kTurn;
    p.fitHeight = designFitsHeight(s.aspectRatio, QSize(s.pictureWidth, s.pictureHeight));
    return p;
}

PlacedPicture DesignGeneralLogic::temporaryArtwork() const {
    const DesignGeneralState& s = _state;
    PlacedPicture p;
    if (s.tempPictureFile)
        p.picture = *s.tempPictureFile;
    p.offset = s.tempPictureOffset;
    p.scale = s.tempPictureScale;
    p.rotation = s.tempPictureRotation * kTurn;
    // A replacement is laid out by its own proportions.
    p.fitHeight = designFitsHeight(s.aspectRatio, QSize(s.tempPictureWidth, s.tempPictureHeight));
    return p;
}

PlacedPicture DesignGeneralLogic::layerOverArtwork(const std::optional<DesignPicture>& file) const {
    PlacedPicture p = committedArtwork();
    p.picture = file.value_or(DesignPicture{});
    // Drawn in the artwork's place: the same laid-out size.
    p.picture.size = QSize(_state.pictureWidth, _state.pictureHeight);
    return p;
}

PlacedPicture DesignGeneralLogic::committedBackground() const {
    const DesignGeneralState& s = _state;
    PlacedPicture p;
    if (s.backgroundFile)
        p.picture = *s.backgroundFile;
    p.offset = s.backgroundOffset;
    p.scale = s.backgroundScale;
    p.fitHeight = designFitsHeight(s.aspectRatio, QSize(s.backgroundWidth, s.backgroundHeight));
    return p;
}

PlacedPicture DesignGeneralLogic::temporaryBackground() const {
    const DesignGeneralState& s = _state;
    PlacedPicture p;
    if (s.tempBackgroundFile)
        p.picture = *s.tempBackgroundFile;
    p.offset = s.tempBackgroundOffset;
    p.scale = s.tempBackgroundScale;
    p.fitHeight = designFitsHeight(s.aspectRatio, QSize(s.tempBackgroundWidth, s.tempBackgroundHeight));
    return p;
}

DesignSnapshot DesignGeneralLogic::snapshot(QSizeF previewBox) const {
    const DesignGeneralState& s = _state;
    DesignSnapshot out;
    out.assets = _assets;
    out.aspectRatio = s.aspectRatio;
    out.canvas = _canvas;
    out.previewBox = previewBox;
    out.artwork = committedArtwork();
    out.whiteInk = layerOverArtwork(s.whiteInk);
    out.knifeLine = layerOverArtwork(s.dieFile);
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

void DesignGeneralLogic::dropCapture(DesignCapture which) {
    ++_captureGeneration[size_t(which)];
    captureField(which).reset();
}

QCoro::Task<void> DesignGeneralLogic::capture(DesignCapture which) {
    // The picture is what the canvas shows now: a panel's layer before it is committed.
    DesignSnapshot shot = snapshot();
    if (which == DesignCapture::white && _state.tempWhiteInk)
        shot.whiteInk = layerOverArtwork(_state.tempWhiteInk);
    if (which == DesignCapture::die && _state.tempDieFile)
        shot.knifeLine = layerOverArtwork(_state.tempDieFile);
    if (which == DesignCapture::background && _state.tempBackgroundFile)
        shot.background = temporaryBackground();
    shot.whiteInk.full = shot.knifeLine.full = shot.background.full = true;
    const int generation = ++_captureGeneration[size_t(which)];
    QPointer<DesignGeneralLogic> self(this);
    ++_running;
    auto captureJob = [shot, which] { return renderDesignCapture(shot, which); };
    const QByteArray png = co_await inWorker(captureJob);
    if (!self)
        co_return;
    --_running;
    if (generation == _captureGeneration[size_t(which)] && !png.isEmpty())
        captureField(which) = png;
    if (_running == 0)
        Q_EMIT capturesSettled();
}

QCoro::Task<void> DesignGeneralLogic::settleCaptures() {
    if (_running == 0)
        co_return;
    co_await qCoro(this, &DesignGeneralLogic::capturesSettled);
}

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

QCoro::Task<bool> DesignGeneralLogic::confirmSave(QSizeF previewBox) {
    const DesignSnapshot shot = snapshot(previewBox);
    // Whatever a panel started earlier is older than this state: it must not land afterwards.
    for (int& generation : _captureGeneration)
        ++generation;
    const std::array<int, 5> generations = _captureGeneration;
    QPointer<DesignGeneralLogic> self(this);
    using Captures = std::array<QByteArray, 5>;
    auto allJob = [shot] {
        Captures out;
        for (DesignCapture c : {DesignCapture::line, DesignCapture::white, DesignCapture::die,
                                DesignCapture::background, DesignCapture::preview})
            out[size_t(c)] = renderDesignCapture(shot, c);
        return out;
    };
    const Captures all = co_await inWorker(allJob);
    if (!self || generations != _captureGeneration)
        co_return false;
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
    const bool handed = saveCheckout();
    if (!handed)
        feedback().toast(QStringLiteral("订单已关闭，设计未能保存到订单"));
    co_return handed;
}

bool DesignGeneralLogic::saveCheckout() {
    const DesignGeneralState& s = _state;
    if (!s.pictureFile)
        return false;
    DesignHandOver design;
    design.sourceFile = s.pictureFile->file;
    design.preview = s.preview;
    const auto fileOf = [](const std::optional<DesignPicture>& p) {
        return p ? std::optional<QString>(p->file) : std::nullopt;
    };
    design.whiteInk = fileOf(s.whiteInk);
    design.dieFile = fileOf(s.dieFile);
    design.backgroundFile = fileOf(s.backgroundFile);
    design.lineImage = s.lineImage;
    design.whiteImage = s.whiteImage;
    design.backgroundLine = s.backgroundLine;
    design.dieLine = s.dieLine;
    return design_checkout::handOver(_arguments, design);
}

QCoro::Task<void> DesignGeneralLogic::savePreview() {
    co_await ImageUtil::savePreview(_state.preview);
}

void DesignGeneralLogic::cleanDesign() {
    DesignGeneralState& s = _state;
    s.pictureWidth = s.pictureHeight = s.tempPictureWidth = s.tempPictureHeight = 0;
    s.preview.reset();
    for (DesignCapture c : {DesignCapture::line, DesignCapture::white, DesignCapture::die,
                            DesignCapture::background, DesignCapture::preview})
        dropCapture(c);
    s.whiteInk.reset();
    s.backgroundFile.reset();
    s.dieFile.reset();
    s.pictureFile.reset();
    s.tempWhiteInk.reset();
    s.tempPictureFile.reset();
    s.tempDieFile.reset();
    s.tempBackgroundFile.reset();
    s.pictureReplaced = false;
    s.pictureScale = s.tempPictureScale = s.backgroundScale = s.tempBackgroundScale = 1;
    s.pictureRotation = s.tempPictureRotation = 0;
    s.pictureOffset = s.pictureStart = s.pictureEnd = QPointF();
    s.tempPictureOffset = s.tempPictureStart = s.tempPictureEnd = QPointF();
    s.backgroundOffset = s.backgroundStart = s.backgroundEnd = QPointF();
    s.tempBackgroundOffset = s.tempBackgroundStart = s.tempBackgroundEnd = QPointF();
    s.step = DesignStep::initial;
    s.edit = DesignEdit::picture;
    s.editProgress = 0;
    update();
}

void DesignGeneralLogic::leave() {
    if (_state.step == DesignStep::preview)
        return;
    cleanDesign();
    design_checkout::clean(_arguments);
}

// ---- the checkout link

namespace design_checkout {

QVariantMap takePendingArguments() {
    return takePendingDesignArguments().value_or(QVariantMap());
}

bool handOver(const QVariantMap& arguments, const DesignHandOver& design) {
    FactoryCheckoutLogic* checkout = FactoryCheckoutLogic::to(checkoutTagOf(arguments));
    if (!checkout || !design.preview)
        return false;
    DesignLayers layers;
    if (design.layers) {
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

void clean(const QVariantMap& arguments) {
    if (FactoryCheckoutLogic* checkout = FactoryCheckoutLogic::to(checkoutTagOf(arguments)))
        checkout->cleanDesign();
}

void backToCheckout(QWidget* context, const QVariantMap& arguments) {
    backToFactoryCheckout(context, checkoutTagOf(arguments));
}

void backToCheckoutWithoutContext(const QVariantMap& arguments) {
    backToFactoryCheckoutWithoutContext(checkoutTagOf(arguments));
}

QStringList whiteInkStandardPictures(const QVariantMap& arguments) {
    const std::optional<FactoryProductsDetailsEntity> product =
        currentFactoryCheckoutEntity(checkoutTagOf(arguments));
    return product && product->PicPath4 ? *product->PicPath4 : QStringList();
}

QString disclaimerPicture(const QVariantMap& arguments) {
    const std::optional<FactoryProductsDetailsEntity> product =
        currentFactoryCheckoutEntity(checkoutTagOf(arguments));
    return product && product->PicPath3 && !product->PicPath3->isEmpty() ? product->PicPath3->first()
                                                                         : QString();
}

QStringList uploadStandardPictures(const QVariantMap& arguments) {
    const std::optional<FactoryProductsDetailsEntity> product =
        currentFactoryCheckoutEntity(checkoutTagOf(arguments));
    return product && product->PicPath2 ? *product->PicPath2 : QStringList();
}

void showDisclaimer(QWidget* context, const QVariantMap& arguments) {
    showDesignDisclaimerDialog(context, disclaimerPicture(arguments), uploadStandardPictures(arguments));
}

} // namespace design_checkout

} // namespace kavri
