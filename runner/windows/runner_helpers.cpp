/*
 * Turns a raw command line into UTF-8 arguments and works out window frames and title bar choices.
 * For arguments, splitCommandLine cuts the line into UTF-16 pieces and utf16ToUtf8 converts each
 * on its own, so one bad piece leaves its neighbours intact. No function keeps state between
 * calls.
 */
#include "runner/windows/runner_helpers.h"

namespace kavri::runner {

namespace {
// Only a space or a tab separates arguments; a line break stays inside one.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
} // namespace

std::vector<std::u16string> splitCommandLine(const std::u16string& line) {
    std::vector<std::u16string> out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // The program name: up to the next quote when quoted, else to the next blank; no escapes.
    if (i < n && line[i] == u'"') {
        ++i;
        while (i < n && line[i] != u'"')
            ++i;
        if (i < n)
            ++i;
    } else {
        while (i < n && !isBlank(line[i]))
            ++i;
    }
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::u16string arg;
        bool quoted = false;
        // A blank ends the argument only outside quotes, and an unclosed quote runs to the end of
        // the line. A lone "" adds no character but still yields an empty argument.
        while (i < n && (quoted || !isBlank(line[i]))) {
            if (line[i] == u'\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                // The run is counted whole because its meaning depends on what follows. In a\\"b
                // c" the two backslashes leave one, the quote then opens, and the argument is a\b
                // c.
                if (i < n && line[i] == u'"') {
                    arg.append(slashes / 2, u'\\');
                    if (slashes % 2) {
                        arg.push_back(u'"');
                        ++i;
                    }
                    continue; // an even count: the quote is handled as a quote below
                }
                arg.append(slashes, u'\\');
                continue;
            }
            if (line[i] == u'"') {
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    // "" inside quotes: one literal quote, and the quoted part ends.
                    arg.push_back(u'"');
                    i += 2;
                    // So "a""b c" splits at the blank into a"b and c.
                    quoted = false;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg.push_back(line[i++]);
        }
        out.push_back(std::move(arg));
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The bounds test comes first, so a high half at the end of the text is refused before
            // the next unit is read.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return {};
            // In hex, D83D DE00 gives 10000 + F400 + 200 = 1F600, written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text) {
    // The null test must come first: building a u16string from a null pointer is undefined.
    return text ? utf16ToUtf8(std::u16string(text)) : std::string();
}

std::vector<std::string> argumentsUtf8(const std::u16string& commandLine) {
    std::vector<std::string> out;
    for (const auto& arg : splitCommandLine(commandLine))
        out.push_back(utf16ToUtf8(arg));
    return out;
}

int scaleForDpi(int value, unsigned dpi) {
    // Divided as doubles, because 120 / 96 in integers would be 1; here 420 becomes 525.
    const double factor = static_cast<double>(dpi) / 96.0;
    return static_cast<int>(value * factor);
}

WindowFrame scaledFrame(WindowFrame f, unsigned dpi) {
    return {scaleForDpi(f.x, dpi), scaleForDpi(f.y, dpi), scaleForDpi(f.width, dpi),
            scaleForDpi(f.height, dpi)};
}

std::optional<bool> darkTitleBar(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

bool reappliesTitleBarTheme(unsigned message) {
    // Written out as a number since no Windows header is included here.
    constexpr unsigned kColorizationColorChanged = 0x0320; // WM_DWMCOLORIZATIONCOLORCHANGED
    return message == kColorizationColorChanged;
}

} // namespace kavri::runner
