/*
 * Shows picture bytes in a crop view under a bar with a back and a check button, and turns a press
 * of the check into a cut. The constructor wires the buttons, applyCrop() packs the view's bytes
 * and rectangle into a request, and the coroutine cropFor() waits for the cut and answers through
 * cropped(), or with a toast on failure. The back button emits cancelled() and cuts nothing.
 */
#include "kavri_app/component/ex_image_crop.h"

#include "kavri_app/component/crop_view.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Takes the pointer and the request by value, since the coroutine can outlast the click that
// started it; the QPointer turns null if the widget is destroyed during the wait.
QCoro::Task<void> cropFor(QPointer<ExImageCropper> self, CropRequest request) {
    auto cutting = ImageUtil::crop(std::move(request));
    const std::optional<QByteArray> bytes = co_await std::move(cutting);
    // A page closed meanwhile takes no answer.
    if (!self)
        co_return;
    if (!bytes || bytes->isEmpty()) {
        feedback().toast(QStringLiteral("这张图片格式不对，换一张试试"));
        co_return;
    }
    Q_EMIT self->cropped(*bytes);
}

} // namespace

// A ratio of zero or less hands the view no ratio at all; 1.5 asks for a frame 3 wide to 2 high.
ExImageCropper::ExImageCropper(QByteArray image, double aspectRatio, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExImageCropper"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::background());
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(viewer::barHeight + 11);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    QPointer<ExImageCropper> self(this);
    row->addWidget(UtilsHelper::customBackBt(
        [self] {
            if (self)
                Q_EMIT self->cancelled();
        },
        bar));
    row->addStretch();
    _check = new CropperGlyphButton(CropperGlyphButton::Glyph::check, bar);
    row->addWidget(_check);
    column->addWidget(bar);

    _view = new CropView(this);
    if (const MyColorsTheme* colours = controls::themeColors())
        _view->setFrameColour(colours->primary);
    _view->setImageBytes(std::move(image));
    // The frame takes the ratio the caller asked for.
    _view->setRatio(aspectRatio > 0 ? std::optional<double>(aspectRatio) : std::nullopt);
    column->addWidget(_view, 1);
    connect(_check, &QAbstractButton::clicked, this, &ExImageCropper::applyCrop);
}

void ExImageCropper::applyCrop() {
    CropRequest request;
    request.bytes = _view->rawBytes();
    // Without a crop the four rectangle fields keep the defaults of CropRequest, and the request
    // still goes through the same cut.
    if (_view->needsCrop()) {
        const QRectF r = _view->cropRect();
        request.left = r.left();
        request.top = r.top();
        request.width = r.width();
        request.height = r.height();
    }
    request.rotation = 0;
    request.png = ImageUtil::isPng(request.bytes);
    spawn(cropFor(QPointer<ExImageCropper>(this), std::move(request)));
}

} // namespace kavri

#include "moc_ex_image_crop.cpp"
