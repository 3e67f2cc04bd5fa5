#pragma once
// The order pages' choice sheets: full-width rows with a line under each, white, upper corners
// of 8, the last row only closing. A row may keep the sheet open (a refusal toast instead).
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace kavri {

struct OrderSheetRow {
    QString title;
    QString subtitle;
    bool grey = false;
    // What the row does once the sheet closed; empty: the row only closes.
    std::function<void()> action;
    // Asked first: a text keeps the sheet open and shows it as an info toast.
    std::function<QString()> refusal;
};

// In the caller's column when the shell takes it, else over its window. Rows get the object
// names "orderSheetRow0", "orderSheetRow1", ...
void showOrderSheet(QWidget* context, QList<OrderSheetRow> rows);

} // namespace kavri
