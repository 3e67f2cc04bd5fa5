#pragma once
// The desktop shell's sizes and colours by name. Colours follow the current theme variant; the
// accent is the server's skin colour when it sent one.
#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QString>
#include <algorithm>

namespace kavri {

struct DesktopMetrics {
    static constexpr int titleBarHeight = 36;
    static constexpr int railWidth = 56;
    static constexpr int splitterWidth = 5;
    static constexpr double listMin = 180;
    static constexpr double listMax = 420;
    static constexpr double listDefault = 300;
    static constexpr double listCollapseBelow = 132;
    static constexpr double contentMin = 300; // what the list column leaves the content area
    // A wider content area keeps its pages at this width, centred: lines and pictures stay readable.
    static constexpr double contentMax = 880;
    static constexpr double readerMin = 260;
    static constexpr double readerMax = 600;
    static constexpr double readerDefault = 400;
    static constexpr double readerCloseBelow = 212;
    static constexpr double readerShare = 0.34; // of the window's width at most
    static constexpr double compactBelow = 620;
    static constexpr double readerFrom = 900;
    static constexpr int railTopSpace = 16;
    static constexpr int railAvatar = 36;
    static constexpr int railAvatarSpace = 20;
    static constexpr int railBottomSpace = 12;
    static constexpr int railCellHeight = 46;
    static constexpr int railBox = 38;
    static constexpr int railIcon = 22;
    static constexpr int railRadius = 8;
    static constexpr int windowButtonWidth = 46;
    static constexpr int windowButtonIcon = 16;
    static constexpr int titleFontPx = 12;
    static constexpr int titleLeft = 12;
    static constexpr int readerHeaderHeight = 40;
    static constexpr int readerSlotTop = 41; // reader-column overlays start below its header
    static constexpr int readerButtonIcon = 16;
    static constexpr int readerTitlePx = 13;
    static constexpr int chipMinWidth = 56;
    static constexpr int chipMaxWidth = 140;
    static constexpr int chipRadius = 6;
    static constexpr int chipTextPx = 12;
    static constexpr int chipIcon = 12;
    static constexpr int emptyIcon = 34;
    static constexpr int emptyTextPx = 13;
    static constexpr int hintTextPx = 14;
    static constexpr int sheetRadius = 10;
    static constexpr int badgeTextPx = 10;
    static constexpr int badgePadding = 5;
    static constexpr int sheetOpenMs = 220;
    static constexpr int sheetCloseMs = 160;
    static constexpr int dialogOpenMs = 180;
    static constexpr int dialogCloseMs = 140;
    static constexpr double dialogStartScale = 0.92;
    static constexpr int widthSaveDelayMs = 300;
    static constexpr int pickerHeight = 264;
};

// The side margins that keep a page shown in a box `width` wide at the content area's readable
// width, centred; none for a box no wider than that.
inline QMargins readablePageMargins(int width) {
    const int spare = std::max(0, width - int(DesktopMetrics::contentMax));
    return QMargins(spare / 2, 0, spare - spare / 2, 0);
}

struct DesktopColors {
    // The accent: the skin colour (six hex digits, with or without "#") when given, else the theme's.
    static QColor brand(const QString& skinColor = {});
    static QColor pageBackground();
    static QColor surface();
    static QColor onSurface();
    static QColor onSurfaceVariant();
    static QColor secondaryText();
    static QColor divider();
    static QColor hover();
    static QColor closeHover();
    // The ring around the control the keyboard moved to.
    static QColor focusRing();
    static QColor barrier(); // black at 32 %
    static QColor onAccent();
    static QColor avatarPlaceholder();
    // The brand colour with an alpha of `alpha` of 255.
    static QColor withAlpha(QColor c, int alpha);
    // A web document in a window of its own wears a light scheme grown from this one colour.
    static QColor documentSeed();
    static QPalette documentPalette();
};

} // namespace kavri
