// The route loop of the click walk (shell_walker.h): every route of this process's share, in
// every place it shows, judged as one verdict.
#include "walk/shell_walker.h"
#include "walk/walk_share.h"
#include "walk/walk_tables.h"

#include <gtest/gtest.h>

namespace kavri::walk {
namespace {

// Every route of this process's share, in every place it shows.
TEST(ShellWalk, EveryRouteInEveryPlaceItShows) {
    // A table line without its reason is an exception nobody can review.
    for (const QString& line : tables().malformed())
        ADD_FAILURE() << "a walk table's line without its reason: " << line.toStdString();
    ShellWalker walker;
    ASSERT_TRUE(walker.start());
    const QList<RouteRow>& rows = routeRows();
    // KAVRI_WALK_ONLY="/a,/b" walks only those routes, for looking at one page's walk.
    const QStringList only = qEnvironmentVariable("KAVRI_WALK_ONLY").split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < rows.size(); ++i)
        if (kavri::testing::walkShare().walks(i) &&
            (only.isEmpty() || only.contains(QString::fromLatin1(rows[i].name))))
            walker.walkRoute(i, rows[i]);
    walker.report();
}

} // namespace
} // namespace kavri::walk
