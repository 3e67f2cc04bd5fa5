#include "kavri_app/desktop/content/content_embed_router.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

namespace kavri {

namespace {

[[maybe_unused]] QString mapText(const QMap<QString, QString>& m) {
    QStringList parts;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        parts << it.key() + QStringLiteral(": ") + it.value();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The column of `window` that shows the pages of `target`: the outermost shown widget marked so.
QWidget* columnOf(QWidget* window, PanelTarget target) {
    if (!window)
        return nullptr;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || PanelScope::targetOf(w) != target)
            continue;
        if (QWidget* up = w->parentWidget(); up && PanelScope::targetOf(up) == target)
            continue;
        return w;
    }
    return nullptr;
}

} // namespace

ContentEmbedRouter::ContentEmbedRouter(ContentType type, QString routePattern, PanelTarget target,
                                       RouteInfo route, QWidget* parent)
    : QWidget(parent), _type(type), _pattern(std::move(routePattern)), _target(target),
      _route(std::move(route)) {
    setObjectName(QStringLiteral("contentEmbedRouter"));
    setProperty(Navigator::kStandInProperty, true);
    QPointer<ContentEmbedRouter> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Left before its turn came (a back key pressed at once): the user went back from the
        // page, so it must not turn up in the column afterwards.
        if (auto* stack = qobject_cast<QStackedWidget*>(self->parentWidget());
            stack && stack->indexOf(self) < 0) {
            self->_done = true;
            return;
        }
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
    // The keys go to the column that took the page, so that Escape and the back keys close what
    // was opened.
    const QPointer<QWidget> window = this->window();
    const PanelTarget target = _target;
    // Only our own route: something opened on top in the meantime stays.
    if (navigation().currentRoute() == _route.name)
        navigation().back();
    if (target == PanelTarget::listColumn || !window || !window->isVisible())
        return;
    if (QWidget* column = columnOf(window, target)) {
        const QWidget* focused = QApplication::focusWidget();
        if (!(focused && (focused == column || column->isAncestorOf(focused))))
            column->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* DesktopEmbedHost::embedRouter(ContentType type, const RouteInfo& route, PanelTarget target) {
    return new ContentEmbedRouter(type, route.name, target, route);
}

void DesktopEmbedHost::ensureRegistered() {
    if (!di().find<ContentEmbedHost>())
        di().put<ContentEmbedHost>(std::make_unique<DesktopEmbedHost>(), {}, true);
}

} // namespace kavri
