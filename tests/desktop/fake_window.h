/*
 * Replaces the real window and display with plain values, so geometry rules can run without a
 * desktop. Calls that change the window update public fields, and some also add their name to a
 * list, letting a test check both the outcome and the order. Setters do not notify listeners; only
 * move() does, playing the part of a user's drag.
 */
#pragma once
// A window and a screen that only record: the geometry rules run against them in tests.
#include "kavri_app/desktop/platform/window_ops.h"

#include <QList>
#include <QStringList>

namespace kavri::testing {

class FakeWindow final : public WindowOps {
public:
    QRectF frame{10, 10, 420, 880};
    QSizeF minimum;
    bool maximized = false, minimized = false, fullScreen = false, frameless = false, shown = false;
    QString title;
    QStringList calls;
    QList<WindowListener*> listeners;
    bool failSetBounds = false;

    QRectF bounds() const override { return frame; }
    void setBounds(const QRectF& b) override {
        calls << QStringLiteral("setBounds");
        // The call is recorded before the throw and the frame stays as it was, so a test sees both
        // the attempt and the unchanged bounds.
        if (failSetBounds)
            throw std::runtime_error("bounds refused");
        frame = b;
    }
    QSizeF size() const override { return frame.size(); }
    void setSize(const QSizeF& s) override {
        calls << QStringLiteral("setSize");
        frame.setSize(s);
    }
    void setMinimumSize(const QSizeF& s) override { minimum = s; }
    void center() override {
        calls << QStringLiteral("center");
        // The middle of the 1920×1040 area in FakeScreen's default display. The size is kept, so a
        // 420×880 frame lands with its corner at (750, 80).
        frame.moveCenter(QPointF(960, 520));
    }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isFullScreen() const override { return fullScreen; }
    void maximize() override {
        calls << QStringLiteral("maximize");
        maximized = true;
    }
    void unmaximize() override { maximized = false; }
    void minimize() override { minimized = true; }
    void restore() override { minimized = false; }
    void setFullScreen(bool on) override { fullScreen = on; }
    void setFrameless(bool on) override { frameless = on; }
    void setTitle(const QString& t) override { title = t; }
    void show() override { shown = true; }
    void focus() override {}
    void close() override { calls << QStringLiteral("close"); }
    void startDragging() override { calls << QStringLiteral("startDragging"); }
    void addListener(WindowListener* l) override { listeners << l; }
    void removeListener(WindowListener* l) override { listeners.removeAll(l); }

    void move(QPointF to) {
        frame.moveTopLeft(to);
        // Iterates over a copy, so a listener may add or remove listeners while being called; one
        // removed during the round is still called in it.
        for (WindowListener* l : QList<WindowListener*>(listeners)) {
            l->onWindowMove();
            l->onWindowMoved();
        }
    }
};

class FakeScreen final : public ScreenQuery {
public:
    // Tests can clear this to act as a system that reports no display.
    std::optional<DisplayInfo> display = DisplayInfo{QSizeF(1920, 1080), QSizeF(1920, 1040), QPointF(0, 0)};
    std::optional<DisplayInfo> primaryDisplay() const override { return display; }
};

} // namespace kavri::testing
