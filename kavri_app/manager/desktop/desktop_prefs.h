#pragma once
// The desktop layer's small state in the preferences store: the main window's frame and
// maximised flag, the two column widths, the reader window's size and position, the reference a
// reader window hands back to the main window, and whether the tray hint was shown. Every value
// is text under a fixed key; nothing else reads or writes these keys.
//
// The main window and every reader window are separate processes, each with its own copy of the
// store; writes go through the store's merged write, which applies only the written key to the
// file, so two processes never lose each other's latest values.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace kavri {

class DesktopPrefs {
public:
    static inline const QString kWindowFrame = QStringLiteral("desktop_window_frame");
    static inline const QString kWindowMaximized = QStringLiteral("desktop_window_maximized");
    static inline const QString kListWidth = QStringLiteral("desktop_list_width");
    static inline const QString kReaderWidth = QStringLiteral("desktop_reader_width");
    static inline const QString kReaderWindowSize = QStringLiteral("desktop_reader_window_size");
    static inline const QString kReaderWindowPosition = QStringLiteral("desktop_reader_window_position");
    static inline const QString kPendingPanelRef = QStringLiteral("desktop_reader_pending_panel_ref");
    static inline const QString kTrayHintShown = QStringLiteral("desktop_tray_hint_shown");

    // Getters answer from this process's copy and never fail: none (or false) when the key is
    // missing, does not parse or breaks a bound, or the store is not open.
    static std::optional<QRectF> windowFrame();
    static bool windowMaximized();
    static std::optional<double> listWidth();
    static std::optional<double> readerWidth();
    static std::optional<QSizeF> readerWindowSize();
    static std::optional<QPointF> readerWindowPosition();
    static std::optional<QString> pendingPanelRef();
    static bool trayHintShown();

    // Writers start the write and return at once; a failure is ignored.
    static void saveWindowFrame(const QRectF& frame);
    static void saveWindowMaximized(bool maximized);
    static void saveListWidth(double width);
    static void saveReaderWidth(double width);
    static void saveReaderWindowSize(const QSizeF& size);
    static void saveReaderWindowPosition(const QPointF& position);
    static void savePendingPanelRef(const std::optional<QString>& json);
    static void saveTrayHintShown();

    // The text forms, exposed for their tests.
    static QString frameText(const QRectF& frame); // "12,40,1077,820"
    static QString widthText(double width);        // "300.0"
    static std::optional<QRectF> parseRect(const std::optional<QString>& text);
    static std::optional<QSizeF> parseSize(const std::optional<QString>& text);
    static std::optional<QPointF> parseOffset(const std::optional<QString>& text);
    static std::optional<double> parseWidth(const std::optional<QString>& text);

private:
    static std::optional<QString> read(const QString& key);
    static void write(const QString& key, const QString& text);
};

} // namespace kavri
