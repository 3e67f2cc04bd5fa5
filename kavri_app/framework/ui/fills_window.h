#pragma once
// A page over the shell lies at the content area's readable width, centred; a page whose own
// background is the picture's frame (the viewers' black) fills the window to its edges instead.
#include <QVariant>
#include <QWidget>

namespace kavri {

inline void setFillsWindow(QWidget* page) {
    page->setProperty("kavriFillsWindow", true);
}

inline bool fillsWindow(const QWidget* page) {
    return page && page->property("kavriFillsWindow").toBool();
}

} // namespace kavri
