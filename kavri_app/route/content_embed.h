#pragma once
// How a route hands itself to a column of the desktop shell. Whether it does is decided by the
// reader and content-area controllers (registered and enabled only while the shell is mounted);
// the desktop layer registers the host that makes the one-frame stand-in page. Before the shell
// (start and sign-in screens) and in reader windows every route builds its own page.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"
#include "kavri_app/manager/desktop/panel_target.h"

#include <QWidget>

namespace kavri {

class ContentEmbedHost {
public:
    virtual ~ContentEmbedHost() = default;
    // The stand-in page that hands the route over to `target` and closes itself.
    virtual QWidget* embedRouter(const QString& contentType, const RouteInfo& route, PanelTarget target) = 0;
};

} // namespace kavri
