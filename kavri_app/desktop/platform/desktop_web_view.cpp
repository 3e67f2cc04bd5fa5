#include "kavri_app/desktop/platform/desktop_web_view.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace kavri {

DesktopWebViewFactory::DesktopWebViewFactory(QString libraryPath) : _libraryPath(std::move(libraryPath)) {
    if (_libraryPath.isEmpty())
        _libraryPath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_web_view"));
}

QWidget* DesktopWebViewFactory::create(const QString& url, QWidget* parent) {
    if (!_tried) {
        _tried = true;
        // Stays loaded for the rest of the process: the views made from it live on.
        QLibrary library(_libraryPath);
        _create = reinterpret_cast<Create>(library.resolve("kavriCreateWebView"));
        if (!_create)
            qWarning().noquote() << QStringLiteral("网页组件加载失败: ") + library.errorString();
    }
    return _create ? _create(url, parent) : nullptr;
}

} // namespace kavri
