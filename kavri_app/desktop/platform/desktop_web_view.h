#pragma once
// The desktop's embedded web view: Qt WebEngine in a library of its own, loaded with the
// first view; without it, pages fall back to the system browser.
#include "kavri_app/component/embedded_web_view.h"

namespace kavri {

class DesktopWebViewFactory final : public WebViewFactory {
public:
    // libraryPath: the library without prefix and suffix; by default the one beside the program.
    explicit DesktopWebViewFactory(QString libraryPath = {});
    QWidget* create(const QString& url, QWidget* parent) override;

private:
    using Create = QWidget* (*)(const QString&, QWidget*);
    QString _libraryPath;
    bool _tried = false;
    Create _create = nullptr;
};

} // namespace kavri
