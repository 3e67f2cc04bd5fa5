#pragma once
// What the back keys (Escape, Alt+Left, Backspace outside a text field) and the mouse's back
// button do besides popping a route: they close the topmost pop-up of the window first, and a
// page that holds columns of its own (the desktop shell) decides which of them goes back.
#include <QPoint>
#include <functional>

class QWidget;

namespace kavri {

// A pop-up laid over a window (a sheet, a dialog, a daily picture). The back keys close the
// topmost one before anything else.
class BackDismissible {
public:
    virtual ~BackDismissible() = default;
    // False while it is closing already (the next one below is then the topmost).
    virtual bool isDismissibleNow() const = 0;
    // Closes it, or keeps it when it must be answered; either way the back went no further.
    virtual void dismissOnBack() = 0;
};

// A page that goes back inside itself.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    // `origin`: the widget holding the focus for a key, the widget under the pointer for the mouse
    // button; `pointer`: the pointer's place on the screen. True when the page took the back, also
    // when there was nowhere to go inside it (a column's root): the navigator then does nothing.
    virtual bool handleBack(QWidget* origin, QPoint pointer) = 0;
};

// A page holding work the user would lose (unsent text) when something else takes its place: a
// column switching to another section, a window closing it. It is asked before that happens.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    // False when nothing would be lost: the caller goes on at once. Else the page asks the user and
    // answers true; `proceed` runs once the user agreed (after the work was kept or dropped), never
    // when the user chose to stay.
    virtual bool askBeforeLeaving(std::function<void()> proceed) = 0;
};

// The topmost pop-up of `window` that is not closing, or null: its own children last raised
// first, the pop-ups inside each page below them.
BackDismissible* topmostPopup(QWidget* window);

} // namespace kavri
