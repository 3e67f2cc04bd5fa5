#pragma once
// The main window's two modes. Before sign-in it is compact (420 × 880); while the desktop shell
// is shown it is the shell window (the saved frame, or 1077 × 820 centred), which grows to the
// right for the reader column and shrinks back when it closes. Every window operation goes
// through the registered WindowOps, the work area through ScreenQuery.
#include "kavri_app/desktop/platform/window_ops.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

class DesktopWindow {
public:
    static constexpr QSizeF kCompactSize{420, 880};
    static constexpr QSizeF kCompactMinimum{380, 640};
    static constexpr QSizeF kShellMinimum{420, 560};
    static constexpr QSizeF kShellDefault{1077, 820};
    static constexpr double kCompactMaxWidth = 421; // enterShellMode acts only up to this width
    static constexpr double kExpandBelow = 620;     // expandFromCompact acts only below this width
    static constexpr double kReaderBaseWidth = 900;
    static constexpr double kMinWorkArea = 100;

    // Once per process: registers the Qt window operations for `window` unless some are
    // registered already, then makes it compact and centred with the title "墨舟", still hidden.
    static void setup(QWidget* window);
    // Lays `window` out (its first page in place) while it is hidden, then shows it in its normal
    // state, so its first frame is never empty or half laid out.
    static void showOnFirstFrame(QWidget* window);
    static void enterShellMode();
    static void exitShellMode();
    // Places the window on a saved frame, clamped into the work area; false when it cannot.
    static bool restoreFrame(const QRectF& frame);
    static void expandFromCompact();
    // Widens the window for the reader column; the growth applied, 0 when none.
    static double growForReader(double extra, const std::function<double(double)>& listWidthFor);
    static void shrinkForReader(double amount);
    // The usable area of the primary display, or none.
    static std::optional<QRectF> workArea();

    // Forgets that setup ran (tests).
    static void resetForTests();
};

// The shell's duty of remembering the window's frame: saved 300 ms after the last move, resize,
// maximise or restore, and never while the window is grown for the reader column, so the saved
// frame is always the frame without it.
class DesktopFrameKeeper final : public QObject, public WindowListener {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 300;

    explicit DesktopFrameKeeper(QObject* parent = nullptr);
    ~DesktopFrameKeeper() override;

    // Pixels by which the window was widened for the reader; no save while above 0.
    double readerGrowth = 0;
    // A resize for the reader is under way; no save meanwhile.
    bool growingForReader = false;

    void scheduleFrameSave();
    // Saves now unless grown or growing (the timer's action).
    void persistWindowFrame();
    // Stores the maximised flag and, for a normal window, the frame.
    static void saveFrameNow(const std::optional<QRectF>& bounds = std::nullopt);
    // Stops listening and cancels a pending save.
    void stop();

    // The window's focus, for the owner (the shell takes merged-back references then).
    std::function<void()> onFocus;

    void onWindowMove() override { scheduleFrameSave(); }
    void onWindowMoved() override { scheduleFrameSave(); }
    void onWindowResize() override { scheduleFrameSave(); }
    void onWindowResized() override { scheduleFrameSave(); }
    void onWindowMaximize() override { scheduleFrameSave(); }
    void onWindowUnmaximize() override { scheduleFrameSave(); }
    void onWindowFocus() override;

private:
    int _timer = 0;
    bool _listening = false;
};

} // namespace kavri
