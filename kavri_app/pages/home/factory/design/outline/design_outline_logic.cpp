/*
 * Takes a picked PNG through three steps: placing it ("editImage"), positioning the hole or slot
 * ("editMinutia") and viewing the finished cut proof ("render"). saveEditToImage flattens the
 * placed artwork into editedImage and traces a plain outline, renderImage traces that same
 * editedImage again with the tab or slot, and saveResultToImage fits the proof to the given area
 * and hands it to the checkout. These three run their pixel work in a worker on copied values and
 * share _busy, so a second call while one is pending returns at once. The encoded bytes live in
 * _state, with decoded twins in _plain and _rendered. After a wait, the coroutines test a QPointer
 * before touching members, because the logic may have been destroyed meanwhile.
 */
#include "kavri_app/pages/home/factory/design/outline/design_outline_logic.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/state_words.h"
#include "kavri_app/pages/home/factory/design/design_checkout_link.h"
#include "kavri_app/pages/home/factory/design/design_general_logic.h"
#include "kavri_app/utils/image/background_worker.h"

#include <QPainter>
#include <QPointer>
#include <cmath>
#include <numbers>

namespace kavri {

namespace {

// What a worker job brings back. Test error first: when tracing throws, edited may already be
// filled although outline and shown are empty.
struct OutlineTraced {
    QByteArray edited;
    QByteArray outline;
    QImage shown;
    QString error;
};

QString outlineErrorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

// Draws the artwork contained in the area less its margin, then moved, scaled and turned about the
// centre of that inner rectangle. A null picture or an area no larger than the margins draws
// nothing.
void paintOutlineArtwork(QPainter& p, QSizeF area, const DesignPicture& artwork, QPointF offset, double scale,
                         double turns) {
    if (artwork.image.isNull())
        return;
    const QRectF inner = QRectF(QPointF(0, 0), area)
                             .adjusted(kOutlineMargin, kOutlineMargin, -kOutlineMargin, -kOutlineMargin);
    if (inner.isEmpty())
        return;
    p.save();
    // Set before the transforms, so the clip stays upright and fixed while the artwork moves
    // beneath it. Intersecting keeps any clip the painter already carries.
    p.setClipRect(inner, Qt::IntersectClip);
    const QRectF fitted = designContainRect(QSizeF(artwork.image.size()), inner);
    // Painter transforms reach the drawing in reverse order: the picture is turned, then scaled,
    // then moved. The offset therefore stays in area units, and a drag of 10 moves the picture by
    // 10 at any scale.
    p.translate(inner.center() + offset);
    p.scale(scale, scale);
    // Turns are whole revolutions: 0.25 becomes 90 degrees, clockwise on screen.
    p.rotate(turns * 360);
    p.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()),
                artwork.image);
    p.restore();
}

void paintOutlineFitted(QPainter& p, QSizeF area, const QImage& picture) {
    if (picture.isNull())
        return;
    p.drawImage(designContainRect(QSizeF(picture.size()), QRectF(QPointF(0, 0), area)), picture);
}

DesignOutlineLogic::DesignOutlineLogic(DesignOpening opening) : _opening(std::move(opening)) {}

void DesignOutlineLogic::onInit() {
    initDesign(design_checkout::argumentsFor(_opening));
}

void DesignOutlineLogic::initDesign(const DesignToolArguments& a) {
    _arguments = a;
    // Any design type other than the standee outline is handled as a keychain.
    _state.effect = designKind(a.designType) == DesignKind::OutlineStandee ? OutlineEffect::standee
                                                                           : OutlineEffect::keychain;
    _state.makedes = a.makedes;
}

QCoro::Task<void> DesignOutlineLogic::pickPicture() {
    QPointer<DesignOutlineLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    // The cut follows transparency: a JPEG has none. A PNG that does not decode is refused too.
    if (!picked->png || picked->picture.image.isNull()) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    _state.artworkFile = picked->picture;
    _state.step = QStringLiteral("editImage");
    update();
}

// Unlike pickPicture, stays on the current step and puts the placement back to its start, so the
// new picture does not inherit the old one's offset, scale or rotation.
QCoro::Task<void> DesignOutlineLogic::replacePicture() {
    QPointer<DesignOutlineLogic> self(this);
    const std::optional<PickedDesignPicture> picked = co_await pickDesignPicture();
    if (!self || !picked)
        co_return;
    if (!picked->png || picked->picture.image.isNull()) {
        feedback().toast(QStringLiteral("图片不符合格式"));
        co_return;
    }
    _state.artworkFile = picked->picture;
    resetImagePositions();
}

void DesignOutlineLogic::resetImagePositions() {
    _state.imageOffset = QPointF();
    // The drag base has to be cleared with the offset, or the next drag would start from where the
    // old one ended.
    _state.imageEnd = QPointF();
    _state.imageRotation = 0;
    _state.imageScale = 1;
    update();
}

void DesignOutlineLogic::setTempStar(QPointF focal) {
    _state.imageStart = focal;
}

// Adds the movement since setTempStar to the offset left by the previous drag. With a start of
// (100, 100), an end of (10, 0) and a focal point of (130, 90), the offset becomes (40, -10).
void DesignOutlineLogic::setTempTrans(QPointF focal) {
    _state.imageOffset = focal - _state.imageStart + _state.imageEnd;
    update();
}

// Closes a drag by making its offset the base of the next one; without this call the next drag
// would jump back to the older base.
void DesignOutlineLogic::setTempEnd() {
    _state.imageEnd = _state.imageOffset;
}

void DesignOutlineLogic::setTempScale(double scale) {
    _state.imageScale = scale;
    update();
}

void DesignOutlineLogic::setImageRotate(double turns) {
    _state.imageRotation = turns;
    update();
}

QCoro::Task<void> DesignOutlineLogic::saveEditToImage(QSizeF area) {
    if (_busy || !_state.artworkFile || area.isEmpty())
        co_return;
    _busy = true;
    QPointer<DesignOutlineLogic> self(this);
    feedback().showLoading(QStringLiteral("效果生成中..."));
    // Placement and artwork are copied before the wait, so the job never reads the logic from the
    // worker, and edits made meanwhile do not alter this run.
    const DesignPicture artwork = *_state.artworkFile;
    const QPointF offset = _state.imageOffset;
    const double scale = _state.imageScale, turns = _state.imageRotation;
    const QVariantMap params = effectParameters();
    // Named: g++ 12 destroys a temporary inside a co_await twice.
    auto traceJob = [artwork, offset, scale, turns, area, params] {
        OutlineTraced out;
        try {
            const QImage edited = renderDesignImage(area, [&](QPainter& p) {
                paintInBands(p, area, [&](QPainter& bp) {
                    paintOutlineArtwork(bp, area, artwork, offset, scale, turns);
                });
            });
            out.edited = encodeDesignPng(edited);
            out.outline = outlineImageContour(OutlineEffect::none, params, out.edited, kLineColor);
            // Decoded here too, so the thread that shows the picture is spared the work.
            out.shown = QImage::fromData(out.outline, "PNG");
        } catch (const std::exception& e) {
            out.error = outlineErrorText(e);
        }
        return out;
    };
    OutlineTraced traced = co_await inWorker(traceJob);
    // Comes before the self test, so the loading notice goes away even when the logic is already
    // gone.
    feedback().dismissLoading();
    if (!self)
        co_return;
    _busy = false;
    if (!traced.error.isEmpty()) {
        feedback().snackbar(QStringLiteral("错误"), QString(QStringLiteral("生成预览失败: ") + traced.error));
        co_return;
    }
    // State changes only after success; a failed trace leaves the step and the earlier images as
    // they were.
    _state.editedImage = traced.edited;
    _state.plainOutline = traced.outline;
    _plain = traced.shown;
    _state.step = QStringLiteral("editMinutia");
    update();
}

void DesignOutlineLogic::resetPositions() {
    _state.circleOffset = QPointF(0, -50);
    _state.slotOffset = QPointF(0, 0);
    _state.circleSize = 50;
    _state.slotHeight = 50;
    update();
}

// Moves the hole by a drag step, with its offset measured from the centre. In an area 300 wide, x
// stays within -140 to 140. The floor of 0 matters for areas under 20, where std::clamp would
// otherwise get a lower bound above its upper one, which is undefined.
void DesignOutlineLogic::moveCircle(QPointF delta, QSizeF area) {
    // Kept inside the area, as the slot is: the hole never leaves what the customer sees.
    const double x = std::max(0.0, (area.width() - 20) / 2), y = std::max(0.0, (area.height() - 20) / 2);
    const QPointF next = _state.circleOffset + delta;
    _state.circleOffset = QPointF(std::clamp(next.x(), -x, x), std::clamp(next.y(), -y, y));
    update();
}

void DesignOutlineLogic::moveSlot(QPointF delta, QSizeF area) {
    const double x = std::max(0.0, (area.width() - 20) / 2), y = std::max(0.0, (area.height() - 20) / 2);
    const QPointF next = _state.slotOffset + delta;
    // The vertical offset counts from the bottom edge, so the slot can only go up from 0: with a
    // height of 300 it ranges from -140 to 0.
    _state.slotOffset = QPointF(std::clamp(next.x(), -x, x), std::clamp(next.y(), -y, 0.0));
    update();
}

// Converts the on-screen sizes and offsets to picture pixels by doubling them: a circleSize of 50
// gives a diameter of 100, and a circle offset of (0, -50) gives circleY -100. Only the keys of
// the current effect are sent.
QVariantMap DesignOutlineLogic::effectParameters() const {
    QVariantMap params;
    if (_state.effect == OutlineEffect::standee) {
        params.insert(QStringLiteral("slotWidth"), 2 * kOutlineSlotWidth);
        // Rounded to an int because EffectParams::fromMap throws when an integer key holds a
        // fraction.
        params.insert(QStringLiteral("slotLength"), int(std::lround(_state.slotHeight * 2.0)));
        params.insert(QStringLiteral("slotOffsetX"), _state.slotOffset.x() * 2);
        params.insert(QStringLiteral("slotOffsetY"), _state.slotOffset.y() * 2);
    } else {
        params.insert(QStringLiteral("circleDiameter"), int(std::lround(_state.circleSize * 2.0)));
        params.insert(QStringLiteral("circleX"), _state.circleOffset.x() * 2);
        params.insert(QStringLiteral("circleY"), _state.circleOffset.y() * 2);
    }
    return params;
}

// Starts from the edited artwork, not from the plain outline, so repeated renders never stack one
// tab or slot on another. The plain outline is only required as a sign that the tracing step has
// finished.
QCoro::Task<void> DesignOutlineLogic::renderImage() {
    if (_busy || !_state.plainOutline || !_state.editedImage)
        co_return;
    _busy = true;
    QPointer<DesignOutlineLogic> self(this);
    const OutlineEffect effect = _state.effect;
    const QVariantMap params = effectParameters();
    const QByteArray edited = *_state.editedImage;
    auto renderJob = [effect, params, edited] {
        OutlineTraced out;
        try {
            out.outline = outlineImageContour(effect, params, edited, kLineColor);
            out.shown = QImage::fromData(out.outline, "PNG");
        } catch (const std::exception& e) {
            out.error = outlineErrorText(e);
        }
        return out;
    };
    OutlineTraced traced = co_await inWorker(renderJob);
    if (!self)
        co_return;
    _busy = false;
    if (!traced.error.isEmpty()) {
        feedback().dismissLoading();
        feedback().snackbar(QStringLiteral("错误"), QString(QStringLiteral("生成预览失败: ") + traced.error));
        co_return;
    }
    _state.renderedImage = traced.outline;
    _rendered = traced.shown;
    _state.step = QStringLiteral("render");
    update();
}

QCoro::Task<void> DesignOutlineLogic::saveResultToImage(QSizeF area) {
    if (_busy || _rendered.isNull() || area.isEmpty())
        co_return;
    _busy = true;
    QPointer<DesignOutlineLogic> self(this);
    const QImage rendered = _rendered;
    auto resultJob = [rendered, area] {
        return encodeDesignPng(renderDesignImage(area, [&](QPainter& p) {
            paintInBands(p, area, [&](QPainter& bp) { paintOutlineFitted(bp, area, rendered); });
        }));
    };
    const QByteArray png = co_await inWorker(resultJob);
    if (!self)
        co_return;
    _busy = false;
    _state.resultImage = png;
    // The tool is left only when the checkout took the design; otherwise it stays open with the
    // result still in the state.
    if (saveCheckout())
        design_checkout::backToCheckoutWithoutContext(_arguments);
}

// Hands over the picked file as the source, not the flattened edit, with the fitted proof as its
// preview. Returns false silently when either is absent, and with a toast when the hand-over is
// refused.
bool DesignOutlineLogic::saveCheckout() {
    if (!_state.artworkFile || !_state.resultImage)
        return false;
    DesignHandOver design;
    design.sourceFile = _state.artworkFile->file;
    design.preview = _state.resultImage;
    design.kind = DesignHandOver::Kind::proofOnly;
    if (design_checkout::handOver(_arguments, design))
        return true;
    feedback().toast(QStringLiteral("订单已关闭，设计未能保存到订单"));
    return false;
}

// Changes only the step, so the artwork and its placement are still there to adjust; the next
// saveEditToImage that succeeds replaces the edited image and plain outline.
void DesignOutlineLogic::backToEditImage() {
    _state.step = QStringLiteral("editImage");
    update();
}

void DesignOutlineLogic::backToEditMinutia() {
    _state.step = QStringLiteral("editMinutia");
    update();
}

} // namespace kavri

#include "moc_design_outline_logic.cpp"
