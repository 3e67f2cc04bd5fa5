#pragma once
// How a route hands itself to a column of the desktop shell. The shell registers a host in
// the container while it exists; before that (start and sign-in screens) and in reader
// windows there is none, so every route builds its own page.
#include "kavri_app/framework/core/route.h"

#include <QWidget>

namespace kavri {

enum class PanelTarget { listColumn, thirdColumn, reader };

class ContentEmbedHost {
public:
    virtual ~ContentEmbedHost() = default;
    virtual bool shouldEmbedInReader() const = 0;
    virtual bool shouldEmbedInThirdColumn() const = 0;
    // The column the user last acted in; thirdColumn until first set.
    virtual PanelTarget lastPanelTarget() const = 0;
    // The stand-in page that hands the route over to `target` and closes itself.
    virtual QWidget* embedRouter(const QString& contentType, const RouteInfo& route, PanelTarget target) = 0;
};

} // namespace kavri
