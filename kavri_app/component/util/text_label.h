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
QLabel* plainTextLabel(const QString& text, int pixelSize, const QColor& color, bool bold = false);

// Paints the widget's own background in one colour (through its palette, so children keep their
// own); answers the widget, so a new one can be filled where it is made.
QWidget* fillBackground(QWidget* widget, const QColor& color);
// Sets a label's text colour through its palette.
void setLabelColor(QLabel* label, const QColor& color);

// The default font at a pixel size.
QFont pixelFont(int pixelSize, bool bold = false);

} // namespace kavri
