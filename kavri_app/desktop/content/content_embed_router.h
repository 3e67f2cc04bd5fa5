#pragma once
// The one-frame page a detail route shows while the shell is mounted: at the end of its first
// frame it hands the route over to a column as a reference and pops its own route, so the
// navigation stack is as it was before the navigation.
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/route/content_embed.h"

#include <QWidget>

namespace kavri {

class ContentEmbedRouter final : public QWidget {
    Q_OBJECT
public:
    ContentEmbedRouter(ContentType type, QString routePattern, PanelTarget target, RouteInfo route,
                       QWidget* parent = nullptr);

    ContentType type() const { return _type; }
    PanelTarget target() const { return _target; }
    // Runs the hand-off now (the end of the first frame runs it otherwise); later calls do nothing.
    void handOff();

private:
    ContentType _type;
    QString _pattern;
    PanelTarget _target;
    RouteInfo _route;
    bool _done = false;
};

// Makes the stand-in pages for the route table.
class DesktopEmbedHost final : public ContentEmbedHost {
public:
    QWidget* embedRouter(ContentType type, const RouteInfo& route, PanelTarget target) override;
    // Registers one (permanently) unless a host is registered already.
    static void ensureRegistered();
};

} // namespace kavri
