/*
 * Fetches the console, command line, colour setting and program path from Windows, leaving the
 * parsing and theme rules to the platform-free helpers. followTitleBarTheme picks out the messages
 * that matter and calls applyTitleBarTheme, which reads the registry afresh each time, so no
 * setting is cached.
 */
#include "runner/windows/win32_platform.h"

#include "runner/windows/runner_helpers.h"

#include <cstdio>
#include <dwmapi.h>
#include <io.h>
#include <ios>
#include <shellapi.h>
#include <windows.h>

namespace kavri::runner {

namespace {
void reopenOnConsole(FILE* stream, int fd) {
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), fd);
}
} // namespace

void attachConsole() {
    // With neither a parent console nor a debugger, the streams stay as they are.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent())
        return;
    if (!AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
}

std::vector<std::string> commandLineArgumentsUtf8() {
    // The splitting and conversion rules are those of argumentsUtf8, tested on every platform.
    const wchar_t* line = GetCommandLineW();
    if (!line)
        return {};
    std::u16string text;
    // wchar_t is 16 bits on Windows, so surrogate halves carry over unchanged.
    for (const wchar_t* p = line; *p; ++p)
        text.push_back(static_cast<char16_t>(*p));
    return argumentsUtf8(text);
}

void applyTitleBarTheme(void* window) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    const auto dark =
        darkTitleBar(status == ERROR_SUCCESS ? std::optional<std::uint32_t>(value) : std::nullopt);
    if (!dark)
        return;
    const BOOL on = *dark ? TRUE : FALSE;
    constexpr DWORD kUseImmersiveDarkMode = 20;
    DwmSetWindowAttribute(static_cast<HWND>(window), kUseImmersiveDarkMode, &on, sizeof(on));
}

void followTitleBarTheme(void* window, unsigned message, std::uintptr_t wParam) {
    const auto hwnd = static_cast<HWND>(window);
    // Child windows get WM_SHOWWINDOW too, hence the parent test; a zero wParam means hiding.
    const bool firstShown = message == WM_SHOWWINDOW && wParam != 0 && GetParent(hwnd) == nullptr;
    if (firstShown || reappliesTitleBarTheme(message))
        applyTitleBarTheme(window);
}

std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = 0;
    // A result equal to the buffer size means the path was cut, so the buffer doubles, 260 to 520
    // and on. A failure returns 0, which ends the loop and gives an empty folder.
    while ((n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) >= path.size())
        path.resize(path.size() * 2);
    path.resize(n);
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

} // namespace kavri::runner
