#pragma once
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "support/local_service_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace kavri::testing {

// Keeps toast texts in the order they came, without their kind; loading and snackbar calls leave
// no trace.
struct DialogFeedback final : Feedback {
    void toast(const QString& text, ToastKind) override { toasts << text; }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
    QStringList toasts;
};

// Accepts each route without going anywhere: currentRoute() stays "/page" whatever was pushed.
// offAllNamed and until are not recorded, so a test cannot check them here.
struct DialogNavigation final : Navigation {
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override {
        pushed << name;
        return true;
    }
    bool offNamed(const QString& name, const QVariantMap&) override {
        replaced << name;
        return true;
    }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override { ++backs; }
    void until(const QString&) override {}
    QString currentRoute() const override { return QStringLiteral("/page"); }
    QStringList stack() const override { return {}; }
    QStringList pushed;
    QStringList replaced;
    int backs = 0;
};

// A window with fake overlay and navigation registered for the test's length.
struct DialogWindow {
    // Both fakes are registered before the window shows, so a lookup made while showing finds
    // them.
    DialogWindow(int w = 420, int h = 800) {
        di().putRef<Feedback>(&feedback);
        di().putRef<Navigation>(&nav);
        window.resize(w, h);
        window.show();
    }
    // Unregisters the fakes while they still exist. The members then go in reverse order, the
    // window with its children first.
    ~DialogWindow() {
        di().remove<Feedback>();
        di().remove<Navigation>();
    }
    DialogFeedback feedback;
    DialogNavigation nav;
    QWidget window;
};

// A null button fails the test, but the assertion returns only from this helper; the caller runs
// on.
inline void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// What a double click delivers to a widget: press, release, double-click press, release.
inline void doubleClick(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
        // A release reports no button held, as the button is already up by then.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

// Types any text, one key event per character (QTest's key clicks take ASCII only).
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        // The character travels as the event's text with an unknown key code, so a widget that
        // acts on key codes sees none.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &release);
    }
}

inline void shoot(QWidget* w, const QString& name) {
    // Lets posted events, such as pending layouts, run before the picture is taken.
    QCoreApplication::processEvents();
    w->grab().save(outputPath(name));
}

} // namespace kavri::testing
