// "/PhotoScreen": the image viewer, built from its argument map.
#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {
namespace {

QWidget* buildPhotoScreen(const RouteInfo& route) {
    QVariantMap arguments = route.arguments;
    // A route text can name one picture in its query; the program's own calls hand the list.
    const QString one = route.parameters.value(QStringLiteral("imgList"));
    if (!arguments.contains(QStringLiteral("imgList")) && !one.isEmpty())
        arguments.insert(QStringLiteral("imgList"), QVariantList{one});
    return new PhotoScreen(PhotoScreenArgs::fromMap(arguments));
}

const PageRegistered kPhotoScreenPage = registerPage(PageName::PhotoScreen, &buildPhotoScreen);

} // namespace
} // namespace kavri
