#pragma once
// The desktop's embedded web view: Qt WebEngine in a library of its own, loaded with the
// first view; without it, pages fall back to showing the document as text or to the system
// browser.
#include "kavri_app/component/embedded_web_view.h"

#include <QStringList>

namespace kavri {

// Why the web engine cannot start in this process, or an empty text when it can. The engine
// ends the whole process when it runs as root with its sandbox on; only the user switches the
// sandbox off (QTWEBENGINE_DISABLE_SANDBOX, or "--no-sandbox" in QTWEBENGINE_CHROMIUM_FLAGS or
// on the command line), never this program.
QString webEngineStartBlocker(bool runsAsRoot, const QByteArray& disableSandbox,
                              const QByteArray& chromiumFlags, const QStringList& arguments);
// The same for this process.
QString webEngineStartBlocker();

class DesktopWebViewFactory final : public WebViewFactory {
public:
    // libraryPath: the library without prefix and suffix; by default the one beside the program.
    explicit DesktopWebViewFactory(QString libraryPath = {});
    QWidget* create(const QString& url, QWidget* parent, WebViewEvents events = {}) override;

private:
    using Create = QWidget* (*)(const QString&, QWidget*, const WebViewEvents*);
    QString _libraryPath;
    bool _tried = false;
    Create _create = nullptr;
};

} // namespace kavri
