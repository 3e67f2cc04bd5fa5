#pragma once
// Pieces the order pages share: white section cards, label-and-value lines, copy links, pill
// buttons and the grid of pictures that opens the viewer at the tapped one.
#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace kavri::order_widgets {

// A white card; `inner` gets its column.
QWidget* section(QVBoxLayout** inner, const QString& name = {});
// A grey label at the left and its value at the right, with an optional widget after it.
QWidget* line(const QString& label, const QString& value, const QString& name = {}, QWidget* after = nullptr);
// A tappable text in the primary colour that copies `what` ("已复制").
QWidget* copyLink(const QString& what, const QString& name = {},
                  const QString& text = QStringLiteral("复制"));
// A pill button: filled in the primary colour, or framed.
QPushButton* pill(const QString& text, bool filled, QColor ink = {});
// Three square cells a row; a tap opens "/PhotoScreen" with `preview` at the cell's place.
QWidget* pictureGrid(const QStringList& shown, const QStringList& preview, const QString& name = {});
// Writes each delivered file's size into its label ("fileSize<index>") under `body`: a size
// that arrives changes that label alone, not the page.
void relabelFileSizes(QWidget* body, const QStringList& sizes);

} // namespace kavri::order_widgets
