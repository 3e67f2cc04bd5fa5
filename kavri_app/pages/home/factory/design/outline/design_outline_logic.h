#pragma once
// The outline tool's controller: a PNG artwork placed in a square area, its cut line traced on a
// worker, the key hole or stand slot placed on it, the cut proof rendered and handed over.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/pages/home/factory/design/design_tool_arguments.h"
#include "kavri_app/pages/home/factory/design/outline/design_outline_state.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

class QPainter;

namespace kavri {

// The adjusted artwork in the working area: fitted whole into the area less its margin, clipped
// to that inner square, rotated and scaled about its centre, then moved.
void paintOutlineArtwork(QPainter& p, QSizeF area, const DesignPicture& artwork, QPointF offset, double scale,
                         double turns);
// A PNG picture fitted whole and centred in the area.
void paintOutlineFitted(QPainter& p, QSizeF area, const QImage& picture);

class DesignOutlineLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr QRgb kLineColor = 0xFFFF0000;

    explicit DesignOutlineLogic(DesignOpening opening = {});

    void onInit() override;
    DesignOutlineState& state() { return _state; }
    const DesignOutlineState& state() const { return _state; }
    const DesignToolArguments& arguments() const { return _arguments; }
    bool busy() const { return _busy; }

    void initDesign(const DesignToolArguments& arguments);
    QCoro::Task<void> pickPicture();
    // A new artwork with a neutral transform; a cancelled or refused pick keeps everything.
    QCoro::Task<void> replacePicture();
    void resetImagePositions();
    void setTempStar(QPointF focal);
    void setTempTrans(QPointF focal);
    void setTempEnd();
    void setTempScale(double scale);
    void setImageRotate(double turns);
    // "编辑完成": the area captured and its plain outline traced on a worker, behind "效果生成中...".
    QCoro::Task<void> saveEditToImage(QSizeF area);
    void resetPositions();
    // Drags of the hole or slot, clamped inside the area.
    void moveCircle(QPointF delta, QSizeF area);
    void moveSlot(QPointF delta, QSizeF area);
    // The tab geometry in picture pixels.
    QVariantMap effectParameters() const;
    QCoro::Task<void> renderImage();
    // "现在下单": the shown cut proof captured, handed over, and the checkout sheet brought back.
    QCoro::Task<void> saveResultToImage(QSizeF area);
    bool saveCheckout();
    void backToEditImage();
    void backToEditMinutia();

    // The pictures of the steps, decoded once for the screen.
    const QImage& plainPicture() const { return _plain; }
    const QImage& renderedPicture() const { return _rendered; }

private:
    DesignOpening _opening;
    DesignToolArguments _arguments;
    DesignOutlineState _state;
    QImage _plain;
    QImage _rendered;
    bool _busy = false;
};

} // namespace kavri
