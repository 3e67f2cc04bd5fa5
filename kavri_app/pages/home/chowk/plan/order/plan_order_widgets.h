#pragma once
// Pieces the plan order pages share: a figure (a small grey caption over a bold value), the
// three figures of an order, a white block, a sheet panel with its title and close mark, the
// figure texts of amounts and the deadline of an end request.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/utils/money.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace kavri {

struct PlanFigureStyle {
    int gap = 6;
    int valueSize = 20;
    std::optional<QColor> valueColour; // the accent red when none
};

// A small bold grey caption over a bold value.
QWidget* planFigure(const QString& caption, const QString& value, PlanFigureStyle style = {},
                    QWidget* parent = nullptr);

// The row of an order's figures: the node ("当前节点" or "已确认节点" with "Name Pre%"), the paid
// amount and, after a thin separator, the total in the ink colour.
QWidget* planFigureRow(const QString& nodeCaption, const QString& nodeText, const Amount& paid,
                       const Amount& total, QWidget* parent = nullptr);

// "草稿 30%": a node's name, a space, its share and "%"; empty without a node.
QString planNodeLine(const std::optional<QString>& name, const std::optional<QString>& pre);

// A full-width block on the card colour with the given margins; its layout is a QVBoxLayout.
QWidget* planBlock(QWidget* parent, int vertical = 14, int horizontal = 16);
QVBoxLayout* planBlockColumn(QWidget* block);

// A sheet's white panel: the title (centred when asked), a close mark at the right and the body
// below; the close mark runs `close`.
QWidget* planSheetPanel(const QString& title, PanelClose close, bool centred, QWidget* body);

// A label and a value, left and right.
QWidget* planValueRow(const QString& label, const QString& value, const QColor& valueColour,
                      QWidget* parent = nullptr);

// An amount as these pages show a computed figure: the shortest decimal text with ".0" after a
// whole value ("5.0", "190.0", "33.33").
QString planFigureText(Money amount);

// A plan's budget as every plan page shows it, the square's cards among them: "¥", the least and
// "-" and the most amount as sent ("¥100-200"); a missing amount as the empty text.
QString planBudgetText(const Amount& least, const Amount& most);

// "¥" and what the field holds, as the money rules show a typed amount.
QString planYuan(const QString& amount);

} // namespace kavri
