/*
 * Turns a picture address and options into a widget, or into the ImageSource a view loads from.
 * The widget builders test the address first: an empty one gets a bundled asset or the caller's
 * own error widget and starts no request, any other becomes a NetworkImageView. Official and
 * framed avatars put such views in a plain stack widget, where a child parented later is painted
 * above the earlier ones. Widgets built here have no parent, so the caller must give them one or
 * delete them.
 */
#include "kavri_app/component/util/image/image_helper.h"

#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_memory_cache.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>

namespace kavri {

namespace {

bool isEmptyAddress(const QString& url) {
    return ValueUtil::isEmptyString(url);
}

// Rounds to the nearest whole pixel and turns negatives into 0: 11.18 gives 11, -3 gives 0.
int px(double v) {
    return std::max(0, int(std::lround(v)));
}

// Without a size the box is left to its layout; with one it is fixed, in whole pixels.
ImageBox* assetBox(const QString& asset, ImageFit fit, std::optional<QSizeF> size = {},
                   CornerRadii radii = {}) {
    auto* box = new ImageBox;
    box->setFit(fit);
    box->setRadii(radii);
    box->setAsset(asset);
    if (size)
        box->setFixedSize(px(size->width()), px(size->height()));
    return box;
}

NetworkImageView* networkView(const ImageSource& source, LoadStateBuilder states, CornerRadii radii = {}) {
    auto* view = new NetworkImageView(source, std::move(states));
    view->setRadii(radii);
    return view;
}

// The avatar itself: the default head for an empty address, else the picture at the shared
// avatar identity (target 512 × 512, scale 0.5), whatever size it is shown at.
QWidget* avatarCore(const QString& url, double width, double height, double cir,
                    const WidgetFactory& placeholder) {
    if (isEmptyAddress(url))
        return assetBox(QLatin1String(ImageHelper::kHeadAsset), ImageFit::cover, QSizeF(width, height),
                        CornerRadii::all(cir));
    WHImageOptions o;
    o.fit = ImageFit::cover;
    o.scale = 0.5;
    o.targetWidth = 512;
    o.targetHeight = 512;
    o.customPlaceholder = placeholder;
    // The address is not empty here, so this gives a network view. The cast below is still needed
    // because loadWHImage returns a plain QWidget, which a custom error widget may be.
    QWidget* view = ImageHelper::loadWHImage(url, width, height, o);
    if (auto* box = qobject_cast<ImageBox*>(view))
        box->setRadii(CornerRadii::all(cir));
    return view;
}

// The badge is a fraction of the avatar's size: 38 / 3.4 = 11.18, so 11 pixels. It is left at the
// parent's origin for the caller to move.
QWidget* officialBadge(QWidget* parent, double width, double height) {
    QWidget* badge = assetBox(QLatin1String(ImageHelper::kOfficialBadgeAsset), ImageFit::contain,
                              QSizeF(width / 3.4, height / 3.4));
    badge->setParent(parent);
    return badge;
}

} // namespace

// Height comes before width here, but ImageSource takes width first. Both have the same type, so a
// swap would compile without a word.
ImageSource ImageHelper::createRateLimitedProvider(const QString& url, double scale,
                                                   std::optional<int> targetHeight,
                                                   std::optional<int> targetWidth) {
    return ImageSource{pictureAddress(url), scale, targetWidth, targetHeight};
}

QWidget* ImageHelper::loadImage(const QString& url, const LoadImageOptions& o) {
    if (isEmptyAddress(url))
        return assetBox(QLatin1String(kEmptyAsset), o.fit);
    // Width and height stay unset, so a failed load shows the empty-picture asset and not the grey
    // error box.
    LoadStateBuilder states;
    states.fit = o.fit;
    auto* view = networkView(loadImageProvider(url, o), states);
    view->setFilterQuality(o.filterQuality);
    view->setClearMemoryCacheWhenDispose(o.clearMemoryCacheWhenDispose);
    return view;
}

ImageSource ImageHelper::loadImageProvider(const QString& url, const LoadImageOptions& o) {
    return createRateLimitedProvider(url, 1, o.targetHeight, o.targetWidth);
}

QWidget* ImageHelper::loadWHImage(const QString& url, double width, double height, const WHImageOptions& o) {
    QWidget* out = nullptr;
    if (isEmptyAddress(url)) {
        if (o.customErrorWidget)
            out = o.customErrorWidget();
        else
            out = assetBox(QLatin1String(kEmptyAsset), o.fit);
    } else {
        // Filled by position: the two factories share a type, so their order must match the fields
        // of LoadStateBuilder, error widget first.
        LoadStateBuilder states{width, height, o.fit, o.customErrorWidget, o.customPlaceholder};
        out = networkView(loadWHImageProvider(url, width, height, o), std::move(states));
    }
    // Applies to both branches, so a custom error widget takes the same space as a picture. Its
    // factory must not return null.
    out->setFixedSize(px(width), px(height));
    return out;
}

// The shown size is ignored: views of one address at different sizes get equal sources as long as
// their options match.
ImageSource ImageHelper::loadWHImageProvider(const QString& url, double, double, const WHImageOptions& o) {
    return createRateLimitedProvider(url, o.scale, o.targetHeight, o.targetWidth);
}

QWidget* ImageHelper::loadWHCirImage(const QString& url, double width, double height, double radius,
                                     const WHCirImageOptions& o) {
    if (isEmptyAddress(url))
        return assetBox(QLatin1String(kEmptyAsset), o.fit, QSizeF(width, height));
    WHImageOptions wh;
    wh.fit = o.fit;
    wh.scale = o.scale;
    wh.targetHeight = o.targetHeight;
    wh.targetWidth = o.targetWidth;
    QWidget* view = loadWHImage(url, width, height, wh);
    // The cast holds because WHCirImageOptions carries no factories: without a custom error
    // widget, loadWHImage returns an ImageBox on both of its branches.
    static_cast<ImageBox*>(view)->setRadii(CornerRadii::all(radius));
    return view;
}

QWidget* ImageHelper::loadCirImage(const QString& url, double radius, const CirImageOptions& o) {
    if (isEmptyAddress(url))
        return assetBox(QLatin1String(kEmptyAsset), o.fit);
    LoadStateBuilder states;
    states.fit = o.fit;
    // Just the target width is passed on; the height is left open.
    auto* view = networkView(createRateLimitedProvider(url, o.scale, std::nullopt, o.targetWidth), states,
                             CornerRadii::all(radius));
    view->setClearMemoryCacheWhenDispose(o.clearMemoryCacheWhenDispose);
    return view;
}

QWidget* ImageHelper::loadTopCirImage(const QString& url, double radius, std::optional<int> targetWidth) {
    if (isEmptyAddress(url))
        return assetBox(QLatin1String(kEmptyAsset), ImageFit::cover);
    LoadStateBuilder states;
    states.fit = ImageFit::cover;
    return networkView(createRateLimitedProvider(url, 1, std::nullopt, targetWidth), states,
                       CornerRadii::top(radius));
}

QWidget* ImageHelper::avatar(const QString& url, const AvatarOptions& o) {
    QWidget* core = avatarCore(url, o.width, o.height, o.cir, o.customPlaceholder);
    if (!o.isOfficial)
        return core;
    auto* stack = new QWidget;
    stack->setFixedSize(px(o.width), px(o.height));
    // The core goes in before the badge, so the badge is painted over it. At the default 38 the
    // badge is 11 wide and lands at 38 - 11 = 27 on both axes.
    core->setParent(stack);
    core->move(0, 0);
    QWidget* badge = officialBadge(stack, o.width, o.height);
    badge->move(stack->width() - badge->width(), stack->height() - badge->height());
    return stack;
}

QWidget* ImageHelper::borderAvatar(const QString& url, double height, double width,
                                   const BorderAvatarOptions& o) {
    // The gap at the avatar's sides, used below it as well. With a border of 42 and a width of 38
    // it is 2; a height of 38 puts the top at 42 - 2 - 38 = 2, a height of 30 at 10, still 2 above
    // the bottom. An avatar wider than the border gives a negative gap, which px turns into 0 for
    // the left edge.
    const double offset = (o.borderWidth - width) / 2;
    auto* stack = new QWidget;
    // The frame's square sizes the stack, so the avatar stays centred with or without a frame.
    stack->setFixedSize(px(o.borderWidth), px(o.borderWidth));
    QWidget* core = avatarCore(url, width, height, o.cir, {});
    core->setParent(stack);
    core->move(px(offset), px(o.borderWidth - offset - height));
    if (!o.url2.isEmpty()) { // only an absent or empty frame address means no frame
        WHImageOptions frame;
        frame.fit = ImageFit::cover;
        frame.scale = 0.5;
        frame.targetWidth = 512;
        frame.targetHeight = 512;
        // A frame that fails to load shows nothing rather than a grey box over the avatar.
        frame.customErrorWidget = [] { return new QWidget; };
        // While the frame loads, the avatar stays visible under an empty widget instead of the
        // loading animation.
        frame.customPlaceholder = [] { return new QWidget; };
        QWidget* f = loadWHImage(o.url2, o.borderWidth, o.borderWidth, frame);
        f->setParent(stack);
        f->move(0, 0);
        // The frame covers the whole stack, so without this it would take the clicks meant for
        // what lies below.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (o.isOfficial) {
        QWidget* badge = officialBadge(stack, width, height);
        // Aligned to the avatar's bottom right corner, not the stack's: 42 - 2 - 11 = 29 for a 38
        // avatar in a 42 border.
        badge->move(px(o.borderWidth - offset) - badge->width(),
                    px(o.borderWidth - offset) - badge->height());
    }
    return stack;
}

bool ImageHelper::isAnimatedImage(QByteArrayView bytes) {
    return image_format::isAnimatedImage(bytes);
}
bool ImageHelper::isAnimatedWebP(QByteArrayView bytes) {
    return image_format::isAnimatedWebP(bytes);
}
OptimalSize ImageHelper::optimalResize(int width, int height) {
    // The namespace is spelled out because the bare name would find this member and call it again
    // without end.
    return kavri::optimalResize(width, height);
}

QCoro::Task<void> ImageHelper::setupDeviceAwareConcurrency() {
    return kavri::setupDeviceAwareConcurrency();
}

void ImageHelper::clearMemoryCache() {
    imageMemoryCache().clear();
}

} // namespace kavri
