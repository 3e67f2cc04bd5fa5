#pragma once
// The Windows-only part of the runner: the console, the command line as UTF-8, and the title
// bar following the system's dark setting. Built only for Windows; its rules live in
// runner_helpers.h, where every platform tests them.
#include <cstdint>
#include <string>
#include <vector>

namespace kavri::runner {

// Attaches to the parent's console; without one and under a debugger, opens a console of its own.
void attachConsole();
// The process's arguments after the program name, as UTF-8.
std::vector<std::string> commandLineArgumentsUtf8();
// Dark or light title bar for the window (an HWND) from the user's setting; unchanged when unreadable.
void applyTitleBarTheme(void* window);
// Keeps a top-level window's title bar on the user's setting: applied when the window is first
// shown and again on every colourisation change. Called for each message the window receives.
void followTitleBarTheme(void* window, unsigned message, std::uintptr_t wParam);
// The folder of the program file: libraries and data are found there, never in the working folder.
std::wstring programFolder();

} // namespace kavri::runner
