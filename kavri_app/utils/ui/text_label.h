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

// The default font at a pixel size.
QFont pixelFont(int pixelSize, bool bold = false);

} // namespace kavri
