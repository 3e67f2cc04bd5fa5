#pragma once
// The colours and metrics the shared screen elements draw with, by name: the colours from
// the current theme (its fixed constants when no theme is registered), the metrics fixed.
#include <QColor>

namespace kavri {

struct ElementPalette {
    // Colours.
    QColor background;                     // dividers, tab separators
    QColor baseTitleColor;                 // tab titles, the ink of plain icons
    QColor baseTextColor;                  // the ink of secondary icons
    QColor primary;                        // accent marks inside icons
    QColor fileSizeText;                   // the storage page's byte count
    QColor iconTextGrey{0x9E, 0x9E, 0x9E}; // default colour of image-and-text rows, the same in both modes

    // Metrics, in logical pixels.
    int titleButtonMargin = 16; // back and "more" buttons to the window edge
    int iconTextGap = 2;
    int iconTextGlyphSize = 13;
    int iconTextFontSize = 12;
    int iconImageTextGap = 4;
    int fileSizeNumberFont = 36;
    int fileSizeUnitFont = 14;

    // The palette of the current theme. Read it when painting, so a mode change shows.
    static ElementPalette current();
};

} // namespace kavri
