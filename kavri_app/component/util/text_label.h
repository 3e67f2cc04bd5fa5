#pragma once
// Plain text labels in a pixel size and a colour (the callers' colours come from the theme).
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace kavri {

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, QWidget* parent = nullptr);
QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, bool bold,
                  QWidget* parent = nullptr);

// The same for texts that others wrote: shown as typed, never read as markup.
QLabel* plainTextLabel(const QString& text, int pixelSize, const QColor& color, bool bold = false,
                       QWidget* parent = nullptr);

// These labels hold a record's text, which may be many screens long, and a layout asks a label's
// height again and again: a wrapped one measures its text once per width and text, and one that
// does not wrap lays out only a line's worth of each line (no window shows more of a line).
// The characters such a label handed to font layout in all, to measure or to paint; 0 for any
// other label.
qint64 charactersMeasured(const QLabel* label);

// Paints the widget's own background in one colour (through its palette, so children keep their
// own); answers the widget, so a new one can be filled where it is made.
QWidget* fillBackground(QWidget* widget, const QColor& color);
// Sets a label's text colour through its palette.
void setLabelColor(QLabel* label, const QColor& color);

// The default font at a pixel size.
QFont pixelFont(int pixelSize, bool bold = false);

} // namespace kavri
