// "/PhotoScreen": the image viewer, built from its argument map.
#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {
namespace {

const PageRegistration kPage("PhotoScreen", [](const RouteInfo& route) -> QWidget* {
    return new PhotoScreen(PhotoScreenArgs::fromMap(route.arguments));
});

} // namespace
} // namespace kavri
