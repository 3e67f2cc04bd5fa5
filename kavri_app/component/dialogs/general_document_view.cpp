/*
 * Lays a page over a window, loads a document by its id and renders it as Markdown. The open
 * function makes the page a child of the window, fits it below a title bar the window draws
 * itself, and filters the window's events to follow its size. The answer is kept in _document,
 * from which rebuild takes title and text. Escape, the back shortcut and the title bar's callback
 * delete the page.
 */
#include "kavri_app/component/dialogs/general_document_view.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/start_style.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

QTextBrowser* markdownBox(QWidget* parent) {
    const StartStyle s = StartStyle::current();
    auto* box = new QTextBrowser(parent);
    box->setObjectName(QStringLiteral("documentBody"));
    box->setFrameShape(QFrame::NoFrame);
    box->setOpenLinks(false);
    box->setFont(StartStyle::font(14));
    box->setStyleSheet(StartStyle::transparentSheet(QStringLiteral("QTextBrowser"), s.ink));
    return box;
}

QString contentsOf(const std::optional<StandardizedDocuments>& d) {
    if (!d || !d->Contents || *d->Contents == QLatin1String("null"))
        return {};
    return *d->Contents;
}

// The keys that leave a page: Escape and the platform's "back" shortcut.
bool isCloseKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Escape || e->matches(QKeySequence::Back);
}

std::optional<QString> titleOf(const std::optional<StandardizedDocuments>& d) {
    // An empty title is still a value and is shown as it is; a missing one makes shownTitle fall
    // back to _title.
    if (!d || !d->Title || *d->Title == QLatin1String("null"))
        return std::nullopt;
    return d->Title;
}

} // namespace

GeneralDocumentView::GeneralDocumentView(QString title, QString id, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _id(std::move(id)) {
    setObjectName(QStringLiteral("generalDocumentView"));
    // A child widget paints no background by default, so the window's content would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, StartStyle::current().page);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Deferred deletion lets the bar finish its own callback before it is destroyed with the page.
    _bar = new TitleBar(_title, this, [this] { deleteLater(); });
    v->addWidget(_bar);
    _body = markdownBox(this);
    _body->setContentsMargins(16, 0, 16, 16);
    v->addWidget(_body, 1);
    initData();
}

GeneralDocumentView* GeneralDocumentView::open(QWidget* window, const QString& title, const QString& id) {
    auto* page = new GeneralDocumentView(title, id, window);
    page->placeOverWindow();
    // No layout places the page, so it has to see the window's resizes itself.
    window->installEventFilter(page);
    page->show();
    page->raise();
    page->setFocusPolicy(Qt::StrongFocus);
    // Without the focus, Escape would not reach keyPressEvent.
    page->setFocus(Qt::PopupFocusReason);
    return page;
}

void GeneralDocumentView::placeOverWindow() {
    QWidget* window = parentWidget();
    if (!window)
        return;
    const bool ownBar = window->windowFlags().testFlag(Qt::FramelessWindowHint);
    // The cap keeps the page's height from going negative: a bar of 40 over a window 30 high gives
    // a top of 30 and a page of height 0.
    const int top = ownBar ? std::min(int(DesktopMetrics::titleBarHeight), window->height()) : 0;
    setGeometry(window->rect().adjusted(0, top, 0, 0));
}

bool GeneralDocumentView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeOverWindow();
    return QWidget::eventFilter(watched, event);
}

void GeneralDocumentView::keyPressEvent(QKeyEvent* e) {
    if (isCloseKey(e)) {
        deleteLater();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void GeneralDocumentView::initData() {
    spawn(load(QPointer<GeneralDocumentView>(this), _id));
}

QCoro::Task<void> GeneralDocumentView::load(QPointer<GeneralDocumentView> self, QString id) {
    auto answer = co_await ApiService::instance().documentsInfo(id);
    if (!self)
        co_return;
    self->_document = std::move(answer);
    // Set for an empty answer too: it tells that the request has ended, not that it brought a
    // document.
    self->_loaded = true;
    self->rebuild();
}

QString GeneralDocumentView::shownTitle() const {
    return titleOf(_document).value_or(_title);
}

void GeneralDocumentView::rebuild() {
    _bar->setTitle(shownTitle());
    _body->setMarkdown(contentsOf(_document));
}

} // namespace kavri

#include "moc_general_document_view.cpp"
