#pragma once
// The "more" menu of the comic detail and of the reader: the owner's own entries, or for anyone
// else "举报" of the comic or chapter, shown in the reader column's sheet where there is one.
#include "kavri_app/component/widgets/card_kit.h"

#include <QList>
#include <QString>

class QWidget;

namespace kavri::comic {

// What a report names: its kind ("manga", "manga-chapter"), the reported id and its author.
struct ReportTarget {
    QString type;
    QString id;
    QString toUid;
};

// The owner's entries as given; anyone else's is the report alone.
QList<cards::SheetEntry> moreEntries(bool owner, QList<cards::SheetEntry> ownEntries, ReportTarget report);
// In the reader column's sheet, or over `page` as an ordinary sheet without one.
void showMoreSheet(QWidget* page, const QList<cards::SheetEntry>& entries);

} // namespace kavri::comic
