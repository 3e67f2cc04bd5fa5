#pragma once
// An embedded web view, behind a service the desktop registers: the web engine lives in a
// library of its own that is loaded the first time a page asks for a view.
#include <QString>
#include <QWidget>
#include <functional>

namespace kavri {

// What the view tells its page while the address loads. Both may be empty.
struct WebViewEvents {
    std::function<void(int percent)> progress;
    std::function<void(bool ok)> finished; // once per load: shown, or failed
    // A link or redirect away from the document's own scheme, host and port: the view stays on
    // the document and hands an http or https address here (for the system browser).
    std::function<void(const QString& url)> leaving;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    // A view loading url, or null when no embedded web view can start here.
    virtual QWidget* create(const QString& url, QWidget* parent, WebViewEvents events = {}) = 0;
};

// The registered factory's view, or null without one.
QWidget* createEmbeddedWebView(const QString& url, QWidget* parent, WebViewEvents events = {});

} // namespace kavri
