/*
 * Turns the wanted widths and a window width into column positions, and splitter movements into
 * new wanted widths. Layout never changes the wanted widths, so a column squeezed by a small
 * window regains its width when the window grows.
 */
#include "kavri_app/desktop/shell/desktop_layout.h"

#include "kavri_app/theme/desktop_theme.h"

#include <algorithm>
#include <cmath>

namespace kavri {

namespace {
using M = DesktopMetrics;
}

QString desktopSectionText(DesktopSection section) {
    switch (section) {
    case DesktopSection::home:
        return QStringLiteral("DesktopSection.home");
    case DesktopSection::market:
        return QStringLiteral("DesktopSection.market");
    case DesktopSection::message:
        return QStringLiteral("DesktopSection.message");
    case DesktopSection::contacts:
        return QStringLiteral("DesktopSection.contacts");
    case DesktopSection::mine:
        break;
    }
    // Also answers for a value outside the enum.
    return QStringLiteral("DesktopSection.mine");
}

double ShellWidths::listWidthFor(double w) const {
    // The inner clamp keeps the upper bound from falling below listMin, which the second clamp
    // needs. In a very narrow window the content area therefore loses room before the list goes
    // under its minimum.
    const double upper =
        std::clamp(w - M::railWidth - M::splitterWidth - M::contentMin, M::listMin, M::listMax);
    return std::clamp(list, M::listMin, upper);
}

double ShellWidths::listWidthForLayout(double w) const {
    return listCollapsed ? 0 : listWidthFor(w);
}

ShellColumns ShellWidths::layout(double w, bool readerVisible) const {
    ShellColumns c;
    c.compact = w < M::compactBelow;
    // A compact window shows the list even when it is collapsed, as nothing else would fill the
    // row.
    c.listHidden = listCollapsed && !c.compact;
    c.list = c.listHidden ? 0 : listWidthFor(w);
    if (c.compact) {
        // Nothing lies beside the list: it takes the whole row, no empty band beside it.
        c.list = std::max(c.list, w - M::railWidth);
        return c;
    }
    c.readerShown = readerVisible && w >= M::readerFrom;
    if (c.readerShown) {
        const double cap = std::clamp(M::readerShare * w, M::readerMin, M::readerMax);
        c.reader = std::clamp(reader, M::readerMin, cap);
        const double splitters = 2 * M::splitterWidth;
        // Both splitters count even with the list collapsed: its splitter stays as the handle that
        // pulls it out again.
        const double room = w - M::railWidth - c.list - splitters - M::contentMin;
        if (c.reader > room)
            c.reader = std::max(room, M::readerMin);
        if (!c.listHidden && c.list + c.reader > w - M::railWidth - splitters - M::contentMin)
            c.list = std::max(M::listMin, w - M::railWidth - splitters - M::contentMin - c.reader);
    }
    c.thirdLeft = M::railWidth + c.list + M::splitterWidth;
    c.thirdWidth = w - c.thirdLeft - (c.readerShown ? c.reader + M::splitterWidth : 0);
    c.pageWidth = std::min(c.thirdWidth, M::contentMax);
    // Relative to thirdLeft; 101 spare units give a left margin of 50.
    c.pageLeft = std::floor((c.thirdWidth - c.pageWidth) / 2);
    return c;
}

bool ShellWidths::dragList(double dx) {
    if (listCollapsed) {
        if (dx <= 0)
            return false;
        listCollapsed = false;
        // Opens from the minimum, not from the width held before collapsing, so the edge starts
        // near the pointer.
        list = std::clamp(M::listMin + dx, M::listMin, M::listMax);
        return true;
    }
    const double n = list + dx;
    if (n < M::listCollapseBelow) {
        listCollapsed = true; // the wanted width stays as it was
        return true;
    }
    list = std::clamp(n, M::listMin, M::listMax);
    return true;
}

ShellWidths::ReaderDrag ShellWidths::dragReader(double dx) {
    // The reader lies right of its splitter, so moving right narrows it: 400 with dx 10 gives 390.
    const double n = reader - dx;
    // The wanted width is left alone, so the reader reopens as wide as it was.
    if (n < M::readerCloseBelow)
        return ReaderDrag::close;
    reader = std::clamp(n, M::readerMin, M::readerMax);
    return ReaderDrag::resized;
}

} // namespace kavri
