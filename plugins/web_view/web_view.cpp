// The embedded web view on Qt WebEngine, in a library of its own that the desktop loads on
// the first agreement page, so that the program starts without the web engine.
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>

extern "C" Q_DECL_EXPORT QWidget* kavriCreateWebView(const QString& url, QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    view->setUrl(QUrl(url));
    return view;
}
