/*
 * Shows a list of choices as a sheet and runs the chosen row's action. showOrderSheet wraps the
 * rows in a builder and offers it to the panel first, then to a window sheet. A tap passes through
 * the row's refusal, a gate shared by the rows, the closing of the sheet and last the action.
 */
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/theme/mine_orders_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace mos = mine_orders_style;

QWidget* orderSheetBody(const QList<OrderSheetRow>& rows, PanelClose close) {
    auto* surface = new DialogSurface(mos::card(), 8, 0);
    surface->setObjectName(QStringLiteral("orderSheet"));
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(0);
    // The rows' handlers share this gate through the shared_ptr, so a pass taken by one row counts
    // for the others too.
    auto gate = std::make_shared<OnceGate>();
    for (int i = 0; i < rows.size(); ++i) {
        const OrderSheetRow row = rows.at(i);
        auto* tap = new DialogTapRow(surface);
        tap->setObjectName(QStringLiteral("orderSheetRow%1").arg(i));
        tap->setAccessibleName(row.title);
        auto* v = new QVBoxLayout(tap);
        v->setContentsMargins(16, 12, 16, 12);
        v->setSpacing(2);
        QFont titleFont = tap->font();
        titleFont.setPixelSize(16);
        v->addWidget(dialogLabel(row.title, row.grey ? mos::muted() : mos::ink(), titleFont, tap), 0,
                     Qt::AlignHCenter);
        if (!row.subtitle.isEmpty()) {
            QFont small = tap->font();
            small.setPixelSize(12);
            v->addWidget(dialogLabel(row.subtitle, mos::muted(), small, tap), 0, Qt::AlignHCenter);
        }
        QObject::connect(tap, &QAbstractButton::clicked, tap, [row, close, gate] {
            // The refusal is asked at each tap and before the gate, so a refused tap does not use
            // up the pass and the user can choose again.
            if (row.refusal) {
                const QString refused = row.refusal();
                if (!refused.isEmpty()) {
                    feedback().toast(refused, ToastKind::Info);
                    return;
                }
            }
            if (!gate->pass())
                return;
            close();
            if (row.action)
                row.action();
        });
        column->addWidget(tap);
        if (i + 1 < rows.size()) {
            auto* line = new QWidget(surface);
            // The line above the last row is thicker to set it apart: three rows get lines of 1
            // and 4, two rows a single line of 4.
            line->setFixedHeight(i + 2 == rows.size() ? 4 : 1);
            line->setAutoFillBackground(true);
            QPalette pal = line->palette();
            pal.setColor(QPalette::Window, mos::page());
            line->setPalette(pal);
            column->addWidget(line);
        }
    }
    return surface;
}

} // namespace

void showOrderSheet(QWidget* context, QList<OrderSheetRow> rows) {
    // The rows are captured by value, so the builder does not depend on this call's variables.
    const PanelBuilder builder = [rows](PanelClose close) { return orderSheetBody(rows, std::move(close)); };
    if (showPanelSheetFor(context, builder))
        return;
    WindowSheetOptions options;
    options.scrollControlled = false;
    WindowSheet::show(context, builder, options);
}

} // namespace kavri
