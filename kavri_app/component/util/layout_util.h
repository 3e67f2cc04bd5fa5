#pragma once
// Emptying a layout that a page fills again, and how tall a widget or layout is at a width.

class QLayout;
class QWidget;

namespace kavri {

// Hides the widget, takes it off its parent at once (a lookup for the page's widgets no longer
// finds it) and deletes it on the next turn, after the event that asked for it has returned.
void retireWidget(QWidget* widget);
// Takes every item out of `layout`: each widget retired, each nested layout emptied the same way.
void clearLayout(QLayout* layout);
// Puts `fresh` where `shown` stands in its parent's layout, shows it and retires `shown`, the
// widgets beside it left as they are. Where `shown` is in no layout, `fresh` is deleted and false
// returned.
bool replaceRetiring(QWidget* shown, QWidget* fresh);

// Makes `widget`'s layout and every layout nested in it forget the sizes they worked out, and
// lays out again each widget inside it whose layout a change in it left undone. Qt tells only a
// widget's outer layout that a widget in it asks for another size, and a widget of its own layout
// tells the layout around it only once it is laid out, on the next turn and only while it shows:
// until then a nested layout, or the panel, keeps answering for what it held before. A panel
// nothing in it changed is not laid out again. A widget whose content changed is measured right
// after this.
void forgetWorkedOutSizes(QWidget* widget);

// How tall `widget` wants to be at `width`: its height for that width when it has one (wrapped
// text), else the height of its size hint, which was measured at no width in particular.
int heightAtWidth(const QWidget* widget, int width);
// The same for a layout: its total height for `width` (its widget's margins included) when it has
// one, else the height of its own size hint.
int heightAtWidth(const QLayout* layout, int width);

} // namespace kavri
