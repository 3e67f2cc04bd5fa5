#pragma once
// The commission-plan board (plans.cpp) as the plan order handlers (plan_orders.cpp) see it: the
// plans and the enlistments, which an order's end (finished, ended early) changes too.
#include "../service.h"

#include <QVariantList>

namespace local::plans {

QVariantList& boardPlans(LocalService& service);
QVariantList& boardEnlists(LocalService& service);
// The member of the request (the demo account or the second creator), "" for another session.
QString viewerOf(CommandContext& c);
QString personName(const QString& id);
QString personFace(const QString& id);

} // namespace local::plans
