// The embedded web view on Qt WebEngine, in a library of its own that the desktop loads on
// the first agreement page, so that the program starts without the web engine. The loader
// has already made sure the engine can start in this process.
#include "kavri_app/component/embedded_web_view.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <utility>

namespace {

// Keeps the view on the document it was opened for: the main frame goes nowhere but the
// document's own scheme, host and port; an http or https address elsewhere is handed on.
class DocumentPage final : public QWebEnginePage {
public:
    DocumentPage(QUrl home, std::function<void(const QString&)> leaving, QObject* parent)
        : QWebEnginePage(parent), _home(std::move(home)), _leaving(std::move(leaving)) {}
    // A refused navigation still ends in a failed load; the document is still there.
    bool takeRefused() { return std::exchange(_refused, false); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame ||
            (url.scheme() == _home.scheme() && url.host() == _home.host() && url.port() == _home.port()))
            return true;
        const QString scheme = url.scheme();
        if (_leaving && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            _leaving(url.toString());
        _refused = true;
        return false;
    }

private:
    QUrl _home;
    std::function<void(const QString&)> _leaving;
    bool _refused = false;
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget* kavriCreateWebView(const QString& url, QWidget* parent,
                                                     const kavri::WebViewEvents* events) {
    auto* view = new QWebEngineView(parent);
    auto* page = new DocumentPage(QUrl(url), events ? events->leaving : nullptr, view);
    view->setPage(page);
    if (events && events->progress)
        QObject::connect(view, &QWebEngineView::loadProgress, view, events->progress);
    if (events && events->finished)
        QObject::connect(view, &QWebEngineView::loadFinished, view,
                         [page, finished = events->finished](bool ok) {
                             if (!ok && page->takeRefused())
                                 return;
                             finished(ok);
                         });
    view->setUrl(QUrl(url));
    return view;
}
