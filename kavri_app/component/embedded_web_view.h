#pragma once
// An embedded web view, behind a service the desktop registers: the web engine lives in a
// library of its own that is loaded the first time a page asks for a view.
#include <QString>
#include <QWidget>

namespace kavri {

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    // A view showing url, or null when no embedded web view can start here.
    virtual QWidget* create(const QString& url, QWidget* parent) = 0;
};

// The registered factory's view, or null without one.
QWidget* createEmbeddedWebView(const QString& url, QWidget* parent);

} // namespace kavri
