#pragma once
// The general design tool's controller: opens with the checkout's arguments, drives the
// temporary and committed layer sets, checks picked pictures, renders the captures on a worker
// from a snapshot of its state and hands the design to the checkout.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/pages/home/factory/design/design_general_state.h"
#include "kavri_app/pages/home/factory/design/design_tool_arguments.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <array>
#include <functional>

namespace kavri {

// A picked design picture with what its first bytes say.
struct PickedDesignPicture {
    DesignPicture picture;
    bool png = false;
    bool jpeg = false;
};

// The picker of the design tools: one image file, read and decoded on a worker. Nothing when the
// customer cancels. Tests put their own in place.
using DesignPicturePicker = std::function<QCoro::Task<std::optional<PickedDesignPicture>>()>;
void setDesignPicturePicker(DesignPicturePicker picker);
QCoro::Task<std::optional<PickedDesignPicture>> pickDesignPicture();
// Reads and decodes a file on the calling thread (the picker runs it on a worker).
PickedDesignPicture readDesignPicture(const QString& file);

// The layers a capture can be made of.
enum class DesignCapture { line, white, die, background, preview };

// A plain copy of what the captures paint, for a worker.
struct DesignSnapshot {
    DesignAssets assets;
    double aspectRatio = 1;
    QSizeF canvas;     // the layer canvases' logical size
    QSizeF previewBox; // the sheet's preview box
    PlacedPicture artwork;
    PlacedPicture whiteInk;
    PlacedPicture knifeLine;
    PlacedPicture background;
    DesignPreviewFlags flags;
};
// One capture of the snapshot: PNG at pixel ratio 2; empty when its canvas has no size or the
// layer no picture.
QByteArray renderDesignCapture(const DesignSnapshot& snapshot, DesignCapture capture);
void paintDesignCapture(QPainter& p, const DesignSnapshot& snapshot, DesignCapture capture);

class DesignGeneralLogic final : public Controller {
    Q_OBJECT
public:
    explicit DesignGeneralLogic(DesignOpening opening = {});

    // The registered instance, or null.
    static DesignGeneralLogic* to();

    void onInit() override;

    DesignGeneralState& state() { return _state; }
    const DesignGeneralState& state() const { return _state; }
    const DesignToolArguments& arguments() const { return _arguments; }
    // The product's assets, loaded on a worker after opening; empty images until then.
    const DesignAssets& assets() const { return _assets; }
    bool assetsReady() const { return _assetsReady; }

    void initDesign(const DesignToolArguments& arguments);
    void setStep(DesignStep step);
    void setEdit(DesignEdit edit);

    // Picking: each finishes with a toast on a refused picture.
    QCoro::Task<void> pickPicture();
    QCoro::Task<void> replacePicture();
    // The layer panels' picks; the mismatch callback shows the size dialog.
    QCoro::Task<void> pickWhiteInk(std::function<void()> mismatch);
    QCoro::Task<void> pickDieFile(std::function<void()> mismatch);
    QCoro::Task<void> pickBackground();

    // The first artwork, committed at its own size.
    void setPicture(const DesignPicture& picture);
    // The artwork's panel: begun from the committed set, discarded by the confirmed exit.
    void initTempPicture();
    void discardTempPicture();
    void setTempStar(QPointF focal);
    void setTempTrans(QPointF focal);
    void setTempEnd();
    void setTempScale(double scale);
    void setTempRotate(double turns);
    void savePictureData();
    void saveLineImage();

    void setTempWhiteInk(std::optional<DesignPicture> file);
    void setWhiteInk(std::optional<DesignPicture> file);
    void saveWhiteLineImage();
    void setTempDieFile(std::optional<DesignPicture> file);
    void setDieFile(std::optional<DesignPicture> file);
    void saveDieLineImage();

    void initTempBg();
    void discardTempBg();
    void setBgTempStar(QPointF focal);
    void setBgTempTrans(QPointF focal);
    void setBgTempEnd();
    void setBgTempScale(double scale);
    void saveBg();
    void saveBgLineImage();
    void resetBg();

    // What the views tell the controller of their size: the layer canvas and its height.
    void setCanvasSize(QSizeF size);
    QSizeF canvasSize() const { return _canvas; }
    void getHeight();

    // "确认保存": every capture rendered from the committed state (awaited), the step `preview`,
    // then the hand-over. False when the checkout is gone (the design stays here).
    QCoro::Task<bool> confirmSave(QSizeF previewBox);
    QCoro::Task<void> saveControlToImage(QSizeF previewBox);
    bool saveCheckout();
    QCoro::Task<void> savePreview();
    void cleanDesign();
    // The back arrow: both designs cleaned unless the step is `preview`.
    void leave();

    // The layer sets as the scene paints them.
    PlacedPicture committedArtwork() const;
    PlacedPicture temporaryArtwork() const;
    PlacedPicture layerOverArtwork(const std::optional<DesignPicture>& file) const;
    PlacedPicture committedBackground() const;
    PlacedPicture temporaryBackground() const;
    DesignSnapshot snapshot(QSizeF previewBox = {}) const;

    // Waits for the captures started so far (tests, the confirm step).
    QCoro::Task<void> settleCaptures();
    int capturesRunning() const { return _running; }

Q_SIGNALS:
    void capturesSettled();

private:
    QCoro::Task<void> loadAssets();
    QCoro::Task<void> capture(DesignCapture which);
    void dropCapture(DesignCapture which);
    std::optional<QByteArray>& captureField(DesignCapture which);

    DesignOpening _opening;
    DesignToolArguments _arguments;
    DesignGeneralState _state;
    DesignAssets _assets;
    bool _assetsReady = false;
    QSizeF _canvas;
    // Bumped whenever a layer's capture goes stale, so a capture still running is not stored.
    std::array<int, 5> _captureGeneration{};
    int _running = 0;
};

} // namespace kavri
