#include "kavri_app/desktop/content/content_embed_router.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace kavri {

namespace {

[[maybe_unused]] QString mapText(const QMap<QString, QString>& m) {
    QStringList parts;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        parts << it.key() + QStringLiteral(": ") + it.value();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

ContentEmbedRouter::ContentEmbedRouter(ContentType type, QString routePattern, PanelTarget target,
                                       RouteInfo route, QWidget* parent)
    : QWidget(parent), _type(type), _pattern(std::move(routePattern)), _target(target),
      _route(std::move(route)) {
    setObjectName(QStringLiteral("contentEmbedRouter"));
    QPointer<ContentEmbedRouter> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->handOff();
    });
}

void ContentEmbedRouter::handOff() {
    if (_done)
        return;
    _done = true;
#ifndef QT_NO_DEBUG
    // Route parameters name members and ids: only debug builds write them to the log.
    qDebug().noquote() << QStringLiteral("[panel] 内嵌交接：type=") + contentTypeName(_type) +
                              QStringLiteral(" route=") + _pattern + QStringLiteral(" target=") +
                              panelTargetName(_target) + QStringLiteral(" params=") +
                              mapText(_route.parameters);
#endif
    closeAllPanelOverlays();
    deliverEmbed(embedReference(_type, _pattern, _route), _target);
    // Only our own route: something opened on top in the meantime stays.
    if (navigation().currentRoute() == _route.name)
        navigation().back();
}

QWidget* DesktopEmbedHost::embedRouter(ContentType type, const RouteInfo& route, PanelTarget target) {
    return new ContentEmbedRouter(type, route.name, target, route);
}

void DesktopEmbedHost::ensureRegistered() {
    if (!di().find<ContentEmbedHost>())
        di().put<ContentEmbedHost>(std::make_unique<DesktopEmbedHost>(), {}, true);
}

} // namespace kavri
