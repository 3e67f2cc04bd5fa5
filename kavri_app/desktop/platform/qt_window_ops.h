#pragma once
// Window and screen operations on Qt: a top-level widget and the screens QGuiApplication knows.
#include "kavri_app/desktop/platform/window_ops.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kavri {

class FramelessFrame;

class QtWindowOps final : public QObject, public WindowOps {
    Q_OBJECT
public:
    explicit QtWindowOps(QWidget* window);
    ~QtWindowOps() override;

    bool hasWindow() const { return !_window.isNull(); }
    // Follows a new main window once the old one is gone (a second start in one process).
    void setWindow(QWidget* window);

    QRectF bounds() const override;
    void setBounds(const QRectF& bounds) override;
    QSizeF size() const override;
    void setSize(const QSizeF& size) override;
    void setMinimumSize(const QSizeF& size) override;
    void center() override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isFullScreen() const override;
    void maximize() override;
    void unmaximize() override;
    void minimize() override;
    void restore() override;
    void setFullScreen(bool on) override;
    void setFrameless(bool on) override;
    void setTitle(const QString& title) override;
    void show() override;
    void focus() override;
    void close() override;
    void startDragging() override;
    void addListener(WindowListener* listener) override;
    void removeListener(WindowListener* listener) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget() const;
    template <typename F> void notify(F f);

    QPointer<QWidget> _window;
    QPointer<FramelessFrame> _frame; // edges and drags of the frameless window
    QList<WindowListener*> _listeners;
};

class QtScreenQuery final : public ScreenQuery {
public:
    std::optional<DisplayInfo> primaryDisplay() const override;
};

} // namespace kavri
