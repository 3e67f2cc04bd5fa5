#pragma once
// What the keyboard does in every window of the program besides what each control knows: the
// focus ring follows a focus moved by Tab or Backtab (a mouse press or a focus gained otherwise
// hides it, as a browser's focus-visible does), and Enter presses the focused button as Space does.
class QKeyEvent;

namespace kavri {

// Once per application.
void installKeyboardUse();

// Enter, Return or Space without a modifier: the keys that press a focused control.
bool isActivationKey(const QKeyEvent* event);

} // namespace kavri
