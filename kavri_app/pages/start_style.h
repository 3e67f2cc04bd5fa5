#pragma once
// The colours and sizes the start, sign-in and home screens draw with, by name, in one place.
// Follows the application theme's primary colour and greys.
#include <QColor>
#include <QFont>
#include <QString>

namespace kavri {

struct StartStyle {
    QColor primary{0xFF, 0x61, 0x61};      // buttons, links, highlighted dot
    QColor dotOff{0xFF, 0xBE, 0xBE};       // the other dots of a page indicator
    QColor page{Qt::white};                // page background
    QColor panel{0xF6, 0xF7, 0xF9};        // rounded input panels
    QColor ink{0x01, 0x02, 0x04};          // body text
    QColor muted{0x8A, 0x8F, 0x99};        // secondary text
    QColor hint{0xA9, 0xAF, 0xB8};         // field hints, inactive buttons
    QColor divider{0xE8, 0xEA, 0xEE};      // lines between rows
    QColor confirm{0xE6, 0x59, 0x5A};      // an active confirmation
    QColor skipBack{0, 0, 0, 0x66};        // the splash skip button
    int panelRadius = 12;
    int buttonHeight = 48;
    int buttonRadius = 24;
    int rowHeight = 56;
    int margin = 24;

    static const StartStyle& current();
    static QFont font(int pixelSize, bool bold = false);
    // "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
    static QString css(const QColor& c);
};

} // namespace kavri
