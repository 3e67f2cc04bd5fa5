#pragma once
// How the walk presses: as the mouse and keys a user has, at the place of a control that its
// ancestors leave in view, through its window, after scrolling or wheeling it into view.
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;
class QWindow;

namespace kavri::walk {

// The part of `w` its ancestors leave in view, in its window's coordinates.
QRect shownPart(QWidget* w);
// Where a press meant for `w` lands: the middle of its shown part; nothing when none of it shows.
std::optional<QPoint> pressPoint(QWidget* w);
// A control below the edge of a scroll area is scrolled to first, as a user scrolls to it; false
// when the control went while it scrolled.
bool scrollIntoView(QWidget* w);
// A row that lies below a page's folding header is wheeled into view over `page`.
bool wheelIntoView(QWidget* w, QWidget* page);
// A control a bar of its page lies over (a comment bar along the bottom) is wheeled out from under
// it over `page`, as a user scrolls it up before pressing; false when it stays covered.
bool wheelFromUnder(QWidget* w, QWidget* page);
// A choice that lies low in its page (a tab bar along the window's foot) is wheeled up above the
// page's middle over `page`, as a user scrolls it up to see what it shows beneath; false when the
// page does not move so far.
bool wheelAboveMiddle(QWidget* w, QWidget* page);
// A click on a desktop makes its window the active one, and the keys go to it.
void activate(QWindow* handle);
// A press and release at `at` in the window, delivered as the mouse's are, after the pointer moved there.
void pressInWindow(QWindow* handle, QPoint at);
// A press at `w`'s place; false when none of it can be brought into view or it went on the way.
bool realClick(QWidget* w);
// A press at `local` of `w` (a painted row of a sheet), through its window as well.
void realClickAt(QWidget* w, QPoint local);
// What lies at the point a press for `w` lands on: `w` itself (or a part of it), or what covers it.
QWidget* whatTakesThePress(QWidget* w);
// The name of the control a user pressed: its text, tooltip, accessible name, labels or object
// name, or those of the widget it wraps.
QString buttonText(QWidget* w);
// The text that tells controls of one kind apart: a button's text, its tooltip and labels, else
// its object name (not what it paints, which every tile of a strip has of its own).
QString kindText(QWidget* w);
// Which widget it is, for the messages: "Class#name", an unnamed wrapper with what it wraps.
QString controlIdentity(QWidget* w);

} // namespace kavri::walk
