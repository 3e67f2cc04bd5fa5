/*
 * Creates web views through a function resolved from a separate library on the first request.
 * Before that library is touched, webEngineStartBlocker() decides from the user, the environment
 * and the command line whether the engine may start. Either obstacle, a blocker or a failed load,
 * leaves _create null, and create() then returns null on this and later calls.
 */
#include "kavri_app/desktop/platform/desktop_web_view.h"

#include "kavri_app/platform/native_process.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace kavri {

namespace {
const QString kNoSandbox = QStringLiteral("--no-sandbox");
}

QString webEngineStartBlocker(bool runsAsRoot, const QByteArray& disableSandbox,
                              const QByteArray& chromiumFlags, const QStringList& arguments) {
    if (!runsAsRoot || !disableSandbox.isEmpty())
        return {};
    // Compared as whole words, so "--foo --no-sandbox" matches but "--no-sandbox-x" does not.
    if (QString::fromLocal8Bit(chromiumFlags)
            .split(QLatin1Char(' '), Qt::SkipEmptyParts)
            .contains(kNoSandbox))
        return {};
    if (arguments.contains(kNoSandbox))
        return {};
    return QStringLiteral("以 root 身份运行时网页组件需要关闭沙盒 (QTWEBENGINE_DISABLE_SANDBOX=1)");
}

QString webEngineStartBlocker() {
    return webEngineStartBlocker(native::runsElevated(), qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                 qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QCoreApplication::arguments());
}

DesktopWebViewFactory::DesktopWebViewFactory(QString libraryPath) : _libraryPath(std::move(libraryPath)) {
    if (_libraryPath.isEmpty())
        _libraryPath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_web_view"));
}

QWidget* DesktopWebViewFactory::create(const QString& url, QWidget* parent, WebViewEvents events) {
    if (!_tried) {
        // Set before the check, so a blocker found once also holds for later calls, without a
        // second warning.
        _tried = true;
        // Checked before the library is loaded: the engine must not even begin to start.
        if (const QString blocker = webEngineStartBlocker(); !blocker.isEmpty()) {
            qWarning().noquote() << QStringLiteral("网页组件无法启动: ") + blocker;
            return nullptr;
        }
        // Stays loaded for the rest of the process: the views made from it live on.
        QLibrary library(_libraryPath);
        _create = reinterpret_cast<Create>(library.resolve("kavriCreateWebView"));
        if (!_create)
            qWarning().noquote() << QStringLiteral("网页组件加载失败: ") + library.errorString();
    }
    // The events are passed by address of this call's own parameter, so the pointer must not be
    // kept beyond the call.
    return _create ? _create(url, parent, &events) : nullptr;
}

} // namespace kavri
