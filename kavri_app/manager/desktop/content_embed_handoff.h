#pragma once
// How a detail route opened while the desktop shell is mounted becomes a reference in one of
// its columns instead of a page over the window. The route's page is a one-frame stand-in that
// calls handOff() and pops its own route; the column then builds the page from the reference.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/manager/desktop/panel_target.h"

namespace kavri {

// A registered reader controller with its enabled flag set.
bool shouldEmbedInReader();
// A registered third-column controller with its enabled flag set.
bool shouldEmbedInThirdColumn();

// The reference a route hands over: its parameters and arguments as text (nulls left out), a
// time tag (the route's, else now), the id found first among the id-like keys, and the route
// pattern with its ":key" segments filled in.
ContentRef embedReference(ContentType type, const QString& routePattern, const RouteInfo& route);

// Gives ref to the column: the content area for thirdColumn; otherwise the reader, continuing
// the active tab when the user last acted inside the reader, else in a tab of its own. Sets the
// last panel target to `target`.
void deliverEmbed(const ContentRef& ref, PanelTarget target);

} // namespace kavri
