#pragma once
// The Windows runner's arithmetic and text rules, kept free of the Windows API so that they
// build and are tested on every platform; the Windows-only code calls them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavri::runner {

// Splits a command line as the system's argument splitter does (quotes group blanks, 2n
// backslashes before a quote give n and the quote toggles, 2n+1 give n and a literal quote,
// other backslashes stay), and drops the program name.
std::vector<std::u16string> splitCommandLine(const std::u16string& commandLine);

// UTF-16 to UTF-8; an unpaired surrogate (or a null input) gives the empty text.
std::string utf16ToUtf8(const char16_t* text);
std::string utf16ToUtf8(const std::u16string& text);

// The arguments after the program name as UTF-8, one empty text for each that does not convert.
std::vector<std::string> argumentsUtf8(const std::u16string& commandLine);

// Scales a logical length to a monitor's DPI, truncating toward zero (144 DPI: 10 → 15).
int scaleForDpi(int value, unsigned dpi);

struct WindowFrame {
    int x, y, width, height;
};
WindowFrame scaledFrame(WindowFrame logical, unsigned dpi);

// The title bar's dark flag from the "AppsUseLightTheme" value: none when it could not be
// read (the bar keeps the system default), dark exactly when the value is 0.
std::optional<bool> darkTitleBar(std::optional<std::uint32_t> appsUseLightTheme);

// Whether a window message asks the title bar to follow the system's colours again: the
// colourisation change, sent to every top-level window when the user switches light or dark.
bool reappliesTitleBarTheme(unsigned message);

// The main window's title, place and size before DPI scaling.
inline constexpr WindowFrame kMainWindowFrame{10, 10, 420, 880};

} // namespace kavri::runner
