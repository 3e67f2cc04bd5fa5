#pragma once
// A goods detail opened as a tap on its goods opens it, up to the first frame that paints the
// loaded goods: the route's binding, the page, the detail's answer, the page filled and painted.
// The benchmarks that time it (a plain opening, one against a hostile answer) share it, so both
// time the same road.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/route/page_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <functional>
#include <memory>
#include <optional>

namespace kavri::bench {

// Opens goods `goods` as route `routeId` and waits up to `waitMs` for the frame that paints it.
// The time runs from `clock`'s start, which the caller sets (what it does before the opening
// counts). `painted` runs right after that frame, before what the opening asked for besides
// (pictures, reviews) is answered and the page closes. The time of the frame in nanoseconds,
// or none with `*error` saying why.
inline std::optional<qint64> openGoodsDetailToPainted(const QString& goods, int routeId,
                                                      const QElapsedTimer* clock, int waitMs,
                                                      const char** error,
                                                      const std::function<void()>& painted = {}) {
    RouteInfo info;
    info.id = routeId;
    info.name = QStringLiteral("/chowk/goods/detail");
    info.parameters.insert(QStringLiteral("id"), goods);
    info.parameters.insert(QStringLiteral("timeTag"), QString::number(info.id));
    PageRegistry::instance().binding(BindingName::GoodsDetailBinding)(info);
    std::unique_ptr<QWidget> widget(PageRegistry::instance().page(PageName::GoodsDetailPage)(info));
    auto* page = qobject_cast<GoodsDetailPage*>(widget.get());
    if (!page) {
        *error = "no goods detail page";
        return std::nullopt;
    }
    const QWidget* window = page;
    FirstFrameProbe probe(clock, [page, window](QObject* r) {
        return page->controller()->detail().has_value() && r->isWidgetType() &&
               static_cast<QWidget*>(r)->window() == window;
    });
    page->resize(420, 900);
    page->show();
    const bool shown = probe.wait(waitMs);
    if (shown && painted)
        painted();
    if (shown)
        waitFor(100);
    widget.reset();
    di().remove<GoodsDetailController>(detailTagOf(QStringLiteral("GoodsDetailController"), info));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!shown) {
        *error = "the goods were not painted";
        return std::nullopt;
    }
    return probe.framedNs;
}

} // namespace kavri::bench
