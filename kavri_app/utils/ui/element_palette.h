#pragma once
// The colours and metrics the shared screen elements draw with, by name.
#include <QColor>

namespace kavri {

struct ElementPalette {
    // Colours.
    QColor background;     // dividers, tab separators
    QColor baseTitleColor; // tab titles, the ink of plain icons
    QColor baseTextColor;  // the ink of secondary icons
    QColor primary;        // accent marks inside icons
    QColor iconTextGrey;   // default colour of image-and-text rows
    QColor fileSizeText;   // the storage page's byte count

    // Metrics, in logical pixels.
    int titleButtonMargin = 16; // back and "more" buttons to the window edge
    int iconTextGap = 2;
    int iconTextGlyphSize = 13;
    int iconTextFontSize = 12;
    int iconImageTextGap = 4;
    int fileSizeNumberFont = 36;
    int fileSizeUnitFont = 14;

    // The palette of the window's current theme.
    static const ElementPalette& current();
};

} // namespace kavri
