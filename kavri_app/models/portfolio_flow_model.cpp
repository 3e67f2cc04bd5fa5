#include "kavri_app/models/portfolio_flow_model.h"

#include "kavri_app/platform/image_size_source.h"

namespace kavri {

QString PortfolioFlowModel::imageUrl() const {
    if (!images || images->isEmpty())
        return QString();
    return images->first().imageUrl.value_or(QString());
}

QCoro::Task<double> PortfolioFlowModel::getAspectRatio(QString url) {
    ImageSizeSource* source = imageSizeSource();
    if (!source || url.isEmpty())
        co_return 1.0;
    const std::optional<QSize> size = co_await source->sizeOf(url);
    // A tile must not get an infinite or zero height from a broken image.
    if (!size || size->width() <= 0 || size->height() <= 0)
        co_return 1.0;
    co_return double(size->width()) / double(size->height());
}

QCoro::Task<void> PortfolioFlowModel::setAspectRatio() {
    // The record is a value that its page owns and keeps while it awaits each item in turn.
    aspectRatio = co_await getAspectRatio(imageUrl());
}

} // namespace kavri
