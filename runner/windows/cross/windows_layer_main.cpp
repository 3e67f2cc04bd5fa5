// Links every entry point of the Windows layer into one program, with the runner's resources,
// so that the cross build proves the layer compiles and links against the system's libraries.
#include "runner/windows/runner_helpers.h"
#include "runner/windows/win32_platform.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    kavri::runner::attachConsole();
    const auto arguments = kavri::runner::commandLineArgumentsUtf8();
    const std::wstring folder = kavri::runner::programFolder();
    // The icon of the program file is the one its windows carry.
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(101));
    const auto frame = kavri::runner::scaledFrame(kavri::runner::kMainWindowFrame, 96);
    HWND window = CreateWindowExW(0, L"STATIC", L"墨舟", WS_OVERLAPPEDWINDOW, frame.x, frame.y, frame.width,
                                  frame.height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    if (icon)
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    kavri::runner::followTitleBarTheme(window, WM_SHOWWINDOW, TRUE);
    kavri::runner::followTitleBarTheme(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0);
    DestroyWindow(window);
    return arguments.empty() && folder.empty() ? 2 : 0;
}
