#pragma once
// The one way screens show remote pictures: covers, thumbnails, illustrations, avatars and
// avatar frames, all through the rate-limited loader and its caches, with the same loading
// and failure placeholders everywhere.
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

namespace kavri {

struct LoadImageOptions {
    bool clearMemoryCacheWhenDispose = false;
    FilterQuality filterQuality = FilterQuality::low;
    ImageFit fit = ImageFit::cover;
    std::optional<int> targetHeight{};
    std::optional<int> targetWidth{};
};

struct WHImageOptions {
    WidgetFactory customErrorWidget{};
    WidgetFactory customPlaceholder{};
    ImageFit fit = ImageFit::cover;
    double scale = 1;
    std::optional<int> targetHeight{};
    std::optional<int> targetWidth{};
};

struct WHCirImageOptions {
    ImageFit fit = ImageFit::cover;
    double scale = 1;
    std::optional<int> targetHeight{};
    std::optional<int> targetWidth{};
};

struct CirImageOptions {
    bool clearMemoryCacheWhenDispose = false;
    ImageFit fit = ImageFit::cover;
    double scale = 1;
    std::optional<int> targetWidth{};
};

struct AvatarOptions {
    double cir = 44;
    WidgetFactory customPlaceholder{};
    double height = 38;
    bool isOfficial = false;
    double width = 38;
};

struct BorderAvatarOptions {
    double borderWidth = 42;
    double cir = 44;
    bool isOfficial = false;
    QString url2{}; // the frame picture; none or empty: no frame
};

class ImageHelper {
public:
    static QWidget* loadImage(const QString& url, const LoadImageOptions& options = {});
    // The image source itself, for views that draw it their own way (made even for an empty address).
    static ImageSource loadImageProvider(const QString& url, const LoadImageOptions& options = {});

    static QWidget* loadWHImage(const QString& url, double width, double height,
                                const WHImageOptions& options = {});
    static ImageSource loadWHImageProvider(const QString& url, double width, double height,
                                           const WHImageOptions& options = {});

    static QWidget* loadWHCirImage(const QString& url, double width, double height, double radius,
                                   const WHCirImageOptions& options = {});
    static QWidget* loadCirImage(const QString& url, double radius, const CirImageOptions& options = {});
    static QWidget* loadTopCirImage(const QString& url, double radius, std::optional<int> targetWidth = {});

    static QWidget* avatar(const QString& url, const AvatarOptions& options = {});
    static QWidget* borderAvatar(const QString& url, double height, double width,
                                 const BorderAvatarOptions& options = {});

    static bool isAnimatedImage(QByteArrayView bytes);
    static bool isAnimatedWebP(QByteArrayView bytes);
    static OptimalSize optimalResize(int width, int height);

    // Sizes the download limit and both caches from the device score; never fails.
    static QCoro::Task<void> setupDeviceAwareConcurrency();
    // Drops every decoded picture held in memory.
    static void clearMemoryCache();

    static constexpr const char* kEmptyAsset = ":/assets/empty.png";
    static constexpr const char* kHeadAsset = ":/assets/head.png";
    static constexpr const char* kOfficialBadgeAsset = ":/assets/images/icon_official_subscript.png";

private:
    static ImageSource createRateLimitedProvider(const QString& url, double scale,
                                                 std::optional<int> targetHeight,
                                                 std::optional<int> targetWidth);
};

} // namespace kavri
