#pragma once
// The colours, sizes and style sheets the start, sign-in and home screens draw with, by name,
// in one place: the theme's roles, plus the few fixed colours these screens name (page dots,
// the inactive and active confirmation). Pages take every colour and style sheet from here.
#include <QColor>
#include <QFont>
#include <QString>

namespace kavri {

struct StartStyle {
    QColor primary{0xDA, 0x55, 0x56};        // buttons, links
    QColor dotOn{0xFF, 0x61, 0x61};          // the highlighted dot of a page indicator
    QColor dotOff{0xFF, 0xBE, 0xBE};         // the other dots of a page indicator
    QColor page{Qt::white};                  // page background
    QColor panel{0xF6, 0xF7, 0xF9};          // rounded input panels
    QColor ink{0x01, 0x02, 0x04};            // body text
    QColor muted{0x8A, 0x8F, 0x99};          // secondary text
    QColor hint{0xA9, 0xAF, 0xB8};           // field hints
    QColor inactive{0xA9, 0xAF, 0xB8};       // a button that cannot be used yet
    QColor divider{0xE8, 0xEA, 0xEE};        // lines between rows
    QColor confirm{0xE6, 0x59, 0x5A};        // an active confirmation
    QColor onPrimary{Qt::white};             // text over the primary colour or a picture
    QColor onPrimaryDim{255, 255, 255, 170}; // the unselected home tabs
    QColor skipBack{0, 0, 0, 0x66};          // the splash skip button
    int panelRadius = 12;
    int buttonHeight = 48;
    int buttonRadius = 24;
    int rowHeight = 56;
    int margin = 24;
    int designWidth = 420;        // the start screens' width; wider windows centre them
    int dialogRadius = 12;        // dialog panels
    int cardRadius = 16;          // cards and sheets
    int pillRadius = 14;          // the small round-ended buttons (skip, close)
    int compactButtonRadius = 20; // 40 px buttons
    int dialogButtonRadius = 22;  // 44 px dialog buttons

    // The style as the current theme has it; each call reads the theme again, so a theme
    // switch reaches pages built afterwards.
    static StartStyle current();
    static QFont font(int pixelSize, bool bold = false);
    // "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
    static QString css(const QColor& c);

    // ---- style sheets ----
    // Text in a colour.
    static QString textSheet(const QColor& c);
    // Text in a colour, size and weight, without a background of its own.
    static QString textSheet(const QColor& c, int pixelSize, bool bold);
    // A plain fill.
    static QString fillSheet(const QColor& c);
    // A button filled with `background`, its text in `text`; `fontPx` 0 keeps the font.
    static QString filledButtonSheet(const QColor& background, const QColor& text, int radius,
                                     int fontPx = 0);
    // A button that is only its text (or icon).
    static QString flatButtonSheet();
    static QString flatButtonSheet(const QColor& text);
    // The widget named `objectName` as a rounded box; `topOnly` rounds the upper corners alone.
    static QString roundedBoxSheet(const QString& objectName, const QColor& background, int radius,
                                   bool topOnly = false);
    // A widget of class `widgetClass` (e.g. "QScrollArea") that lets its parent show through.
    static QString transparentSheet(const QString& widgetClass);
    static QString transparentSheet(const QString& widgetClass, const QColor& text);
    // A text browser showing a document on `background`, with the document margins.
    static QString documentSheet(const QColor& background, const QColor& text);
    // A line edit without a frame of its own; passwords show as round dots.
    static QString fieldSheet(const QColor& text);
};

} // namespace kavri
