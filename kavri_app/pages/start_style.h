#pragma once
// The colours and sizes the start, sign-in and home screens draw with, by name, in one place:
// the theme's roles, plus the few fixed colours these screens name (page dots, the inactive
// and active confirmation).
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
    int designWidth = 420; // the start screens' width; wider windows centre them

    static const StartStyle& current();
    static QFont font(int pixelSize, bool bold = false);
    // "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
    static QString css(const QColor& c);
};

} // namespace kavri
