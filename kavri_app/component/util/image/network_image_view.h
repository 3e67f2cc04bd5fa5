#pragma once
// The view of one remote picture: the placeholder while it loads, the picture when it is
// there, the error view when it failed. Everything is clipped to the view's corners.
#include "kavri_app/component/util/image/image_box.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace kavri {

enum class ImageLoadState { loading, completed, failed };

using WidgetFactory = std::function<QWidget*()>;

// What each load state shows. Width and height, when both are known, size the default
// placeholder and the grey error box; custom views replace the defaults.
struct LoadStateBuilder {
    std::optional<double> width;
    std::optional<double> height;
    ImageFit fit = ImageFit::cover;
    WidgetFactory customErrorWidget;
    WidgetFactory customPlaceholder;
};

class NetworkImageView final : public ImageBox {
    Q_OBJECT
public:
    NetworkImageView(ImageSource source, LoadStateBuilder states, QWidget* parent = nullptr);

    // The grey box and glyph of a picture that did not load.
    static constexpr QRgb kErrorFill = 0xFFE0E0E0;
    static constexpr QRgb kErrorGlyph = 0xFF9E9E9E;
    ~NetworkImageView() override;

    const ImageSource& source() const { return _source; }
    ImageLoadState state() const { return _state; }
    // Drops the decoded picture from the memory cache when the view goes away.
    void setClearMemoryCacheWhenDispose(bool on) { _clearOnDispose = on; }

signals:
    void stateChanged(kavri::ImageLoadState state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintOverlay(QPainter& p, const QRectF& box) override;

private:
    static QCoro::Task<void> run(QPointer<NetworkImageView> self, ImageSource source);
    void showState(ImageLoadState state, const DecodedImage* image = nullptr);
    void placeChild();

    ImageSource _source;
    LoadStateBuilder _states;
    ImageLoadState _state = ImageLoadState::loading;
    QPointer<QWidget> _child; // a custom placeholder or error view
    bool _clearOnDispose = false;
    bool _errorBox = false;
};

} // namespace kavri
