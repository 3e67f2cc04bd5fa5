#pragma once
// The shell's column arithmetic, apart from any widget so it can be checked as a table.
#include <QString>

namespace kavri {

enum class DesktopSection { home, market, message, contacts, mine };
QString desktopSectionText(DesktopSection section); // "DesktopSection.home", ...

struct ShellColumns {
    bool compact = false;    // below 620: only the rail and the list column, which fills the row
    bool listHidden = false; // collapsed with its splitter
    bool readerShown = false;
    double list = 0;   // 0 when hidden
    double reader = 0; // 0 when not shown
    double thirdLeft = 0;
    double thirdWidth = 0;
    // Where the content area's pages lie inside it: all of it up to the readable maximum, centred.
    double pageLeft = 0;
    double pageWidth = 0;
};

// What the user wants and the splitters change: the wanted widths, kept within their bounds.
struct ShellWidths {
    double list = 300;
    double reader = 400;
    bool listCollapsed = false;

    // The list column's width for a window width: the wanted width, leaving the content area 300.
    double listWidthFor(double windowWidth) const;
    // The columns of a window width. The content area keeps its 300 beside an open reader too: the
    // reader gives way down to its minimum, then the list column down to its own.
    // 0 while collapsed, else listWidthFor.
    double listWidthForLayout(double windowWidth) const;
    ShellColumns layout(double windowWidth, bool readerVisible) const;
    // One drag update of the list splitter; true when something changed.
    bool dragList(double dx);
    // One drag update of the reader splitter; false when the reader should close instead.
    enum class ReaderDrag { resized, close };
    ReaderDrag dragReader(double dx);
};

} // namespace kavri
