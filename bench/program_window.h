#pragma once
// The program's own main window for the benchmarks that click in it: started as the program
// starts it, in a home of its own where the demo account is signed in and past the
// introduction, filling the screen's work area. Each benchmark exports the local service's
// addresses before it starts (processes it starts take them with the environment).
#include "bench_wait.h"
#include "kavri_app/desktop/platform/window_ops.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/framework/ui/keyboard_use.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace kavri::bench {

// The home of the main window and of the processes it starts. This process and those it starts
// run in it once entered (they take this process's environment).
class ProgramHome {
public:
    ProgramHome() {
        for (const char* sub : {"/config", "/data/kavri", "/cache", "/state", "/tmp", "/runtime"})
            QDir().mkpath(_dir.path() + QString::fromLatin1(sub));
        QFile::setPermissions(_dir.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile prefs(preferences());
        if (prefs.open(QIODevice::WriteOnly))
            // The home's pop-up seen as often as it shows in a day: it covers no click.
            prefs.write(R"({"device_already_open":true,"home_pop_num":3,"home_pop_date":")" +
                        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() +
                        R"(",)"
                        R"("user_profile":"{\"token\":\"demo-session-0001\",\"uid\":\"10001\",)"
                        R"(\"name\":\"墨舟演示\"}"})");
    }
    // A home made by another process of the benchmark (its path in the environment).
    explicit ProgramHome(const QString& path) : _path(path) {}

    QString path() const { return _path.isEmpty() ? _dir.path() : _path; }
    QString preferences() const { return path() + QStringLiteral("/data/kavri/preferences.json"); }
    QString report() const { return path() + QStringLiteral("/first-frame.txt"); }

    void enter() const {
        const QString root = path();
        const auto set = [](const char* key, const QString& value) { qputenv(key, value.toLocal8Bit()); };
        set("HOME", root);
        set("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
        set("XDG_DATA_HOME", root + QStringLiteral("/data"));
        set("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
        set("XDG_STATE_HOME", root + QStringLiteral("/state"));
        set("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
        set("TMPDIR", root + QStringLiteral("/tmp"));
    }

private:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavri-program-home-XXXXXX")};
    QString _path;
};

// The program's main window, started as the program starts it, signed in.
struct ProgramWindow {
    QPointer<MyApp> app;
    DesktopShell* shell = nullptr;

    // Started in `home`; with no `bounds` it fills the screen's work area, as a maximised window
    // does.
    bool start(const ProgramHome& home, QRect bounds = {}) {
        home.enter();
        LocalStorage::setDefaultPath(home.preferences());
        // What the program sets up before its main window (the application object is its own).
        QLocale::setDefault(appLocale());
        QApplication::setFont(programFont());
        AppScrollBehavior::install();
        installKeyboardUse();
        ApiService::installSessionHooks();
        app = qobject_cast<MyApp*>(testing::await(startMainWindow()));
        if (!app)
            return false;
        if (!waitUntil([this] { return (shell = app->findChild<DesktopShell*>()); }, 20000))
            return false;
        // The shell's own size comes a turn after its first frame.
        waitFor(300);
        if (WindowOps* w = windowOps())
            w->setBounds(QRectF(bounds.isEmpty() ? app->screen()->availableGeometry() : bounds));
        waitFor(800); // the home's answers and pictures
        return app->isVisible();
    }

    QWidget* sectionButton(DesktopSection section) const { return shell->rail()->sectionButton(section); }

    void choose(DesktopSection section) const {
        QWidget* button = sectionButton(section);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // The part of `w` the window shows, in w's coordinates; empty when too little shows to click.
    QRect shownPart(const QWidget* w) const {
        if (!w->isVisible())
            return {};
        const QPoint at = w->mapTo(app, QPoint());
        const QRect part = app->rect().intersected(QRect(at, w->size()));
        return part.width() < 16 || part.height() < 16 ? QRect() : part.translated(-at);
    }

    // The first shown widget of type T in the shell that `accepts` takes.
    template <class T> T* shown(const std::function<bool(T*)>& accepts) const {
        for (T* w : shell->findChildren<T*>())
            if (!shownPart(w).isEmpty() && accepts(w))
                return w;
        return nullptr;
    }
};

// The offscreen platform's one screen, made full HD: written in `dir` and named in the
// platform's argument, which the processes this one starts take too.
inline void fullHdOffscreen(const QTemporaryDir& dir) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString file = dir.filePath(QStringLiteral("screens.json"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(R"({"screens":[{"name":"FullHD","x":0,"y":0,"width":1920,"height":1080,)"
            R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLocal8Bit());
}

} // namespace kavri::bench
