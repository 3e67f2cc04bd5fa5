// "/PhotoScreen": the image viewer, built from its argument map.
#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {
namespace {

QWidget* buildPhotoScreen(const RouteInfo& route) {
    return new PhotoScreen(PhotoScreenArgs::fromMap(route.arguments));
}

const PageRegistered kPhotoScreenPage = registerPage(PageName::PhotoScreen, &buildPhotoScreen);

} // namespace
} // namespace kavri
