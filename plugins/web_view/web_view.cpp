// The embedded web view on Qt WebEngine, in a library of its own that the desktop loads on
// the first agreement page, so that the program starts without the web engine. The loader
// has already made sure the engine can start in this process.
#include "kavri_app/component/embedded_web_view.h"

#include <QUrl>
#include <QWebEngineView>
#include <QWidget>

extern "C" Q_DECL_EXPORT QWidget* kavriCreateWebView(const QString& url, QWidget* parent,
                                                     const kavri::WebViewEvents* events) {
    auto* view = new QWebEngineView(parent);
    if (events && events->progress)
        QObject::connect(view, &QWebEngineView::loadProgress, view, events->progress);
    if (events && events->finished)
        QObject::connect(view, &QWebEngineView::loadFinished, view, events->finished);
    view->setUrl(QUrl(url));
    return view;
}
