/*
 * Picks the entries of the more menu by ownership and shows them, in the panel that holds the page
 * if one takes them, else as an ordinary sheet.
 */
#include "kavri_app/pages/home/comic/comic_more_sheet.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/utils/route_builder.h"

namespace kavri::comic {

QList<cards::SheetEntry> moreEntries(bool owner, QList<cards::SheetEntry> ownEntries, ReportTarget report) {
    if (owner)
        return ownEntries;
    // The target is captured by value because the entry is tapped long after this call has
    // returned.
    return {cards::SheetEntry{QStringLiteral("举报"), {}, {}, [report] {
                                  navigation().toNamed(routeText(QStringLiteral("/complaints"),
                                                                 {{QStringLiteral("type"), report.type},
                                                                  {QStringLiteral("id"), report.id},
                                                                  {QStringLiteral("toUid"), report.toUid}}));
                              }}};
}

void showMoreSheet(QWidget* page, const QList<cards::SheetEntry>& entries) {
    const bool taken = showPanelSheetFor(page, [entries](PanelClose close) -> QWidget* {
        return new cards::ActionSheet(entries, std::move(close));
    });
    // The answer tells whether a panel took the sheet, so exactly one of the two is opened.
    if (!taken)
        cards::showActionSheet(page, entries);
}

} // namespace kavri::comic
