#pragma once
// Emptying a layout that a page fills again.

class QLayout;
class QWidget;

namespace kavri {

// Hides the widget, takes it off its parent at once (a lookup for the page's widgets no longer
// finds it) and deletes it on the next turn, after the event that asked for it has returned.
void retireWidget(QWidget* widget);
// Takes every item out of `layout`: each widget retired, each nested layout emptied the same way.
void clearLayout(QLayout* layout);

} // namespace kavri
