/*
 * Shows a document in a scrollable browser and holds back its confirm button until the text has
 * been scrolled to the end. A coroutine fetches the text and hands it to setDocument; from then on
 * scroll bar signals, viewport resizes and a deferred call lead to checkEnd, which sets
 * _reachedEnd one time. That flag decides how refresh paints the button and whether a click on it
 * counts. Cancel and confirm pass through the same gate before they close.
 */
#include "kavri_app/component/dialogs/document_dialog.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/standardized_documents.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/value_util.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kMaxContentHeight = 456;
constexpr int kButtonHeight = 37;

// The service writes "null" into a field it has no value for.
QCoro::Task<void> loadDocument(QPointer<GeneralDocumentDialog> dialog, QString id, QString title) {
    const auto document = co_await ApiService::instance().documentsInfo(id);
    // The dialog may be deleted while the request is out, so the pointer is tested before use.
    // Without a document, setDocument is not called from here and confirm stays locked, while
    // cancel still works.
    if (!dialog || !document)
        co_return; // the request layer has shown the failure
    // An empty title from the server leaves the caller's title in place.
    const QString shownTitle = ValueUtil::shownText(document->Title);
    dialog->setDocument(shownTitle.isEmpty() ? title : shownTitle, ValueUtil::shownText(document->Contents));
}

} // namespace

GeneralDocumentDialog::GeneralDocumentDialog(QString title, QString documentId,
                                             std::function<void()> onConfirm, PanelClose close, bool load,
                                             QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _close(std::move(close)) {
    setObjectName(QStringLiteral("documentDialog"));
    auto* surface = new DialogSurface(DialogColors::white, DialogMetrics::confirmRadius,
                                      DialogMetrics::confirmRadius, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, 22, DialogMetrics::sideMargin, 20);
    column->setSpacing(DialogMetrics::sideMargin);
    _title = dialogLabel(title, DialogColors::black, dialogFont(DialogMetrics::textL, true));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    _content = new QTextBrowser;
    _content->setObjectName(QStringLiteral("documentContent"));
    _content->setFrameShape(QFrame::NoFrame);
    // Keeps a clicked link from replacing the document in the browser.
    _content->setOpenLinks(false);
    _content->setMaximumHeight(kMaxContentHeight);
    QPalette pal = _content->palette();
    pal.setColor(QPalette::Base, DialogColors::white);
    pal.setColor(QPalette::Text, DialogColors::darkGrey);
    _content->setPalette(pal);
    column->addWidget(_content, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(DialogMetrics::sideMargin);
    _cancel =
        new DialogTextButton(QStringLiteral("取消"), DialogColors::white, dialogFont(DialogMetrics::textM));
    _cancel->setObjectName(QStringLiteral("documentCancel"));
    _cancel->setFill(ThemeConfig::buttonLostFocus, DialogMetrics::buttonRadius);
    _ok = new DialogTextButton(QStringLiteral("我知道了"), DialogColors::white,
                               dialogFont(DialogMetrics::textM));
    _ok->setObjectName(QStringLiteral("documentConfirm"));
    for (auto* b : {_cancel, _ok}) {
        b->setFixedHeight(kButtonHeight);
        buttons->addWidget(b, 1);
    }
    column->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    connect(_content->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkEnd(); });
    // A new layout can move the maximum without changing the value, so the range needs its own
    // signal.
    connect(_content->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkEnd(); });
    _content->viewport()->installEventFilter(this);
    connect(_cancel, &QAbstractButton::clicked, this, [this] {
        if (_gate.pass())
            callCopy(_close);
    });
    connect(_ok, &QAbstractButton::clicked, this, [this] {
        // The end is tested first, so a click that comes too early does not touch the gate.
        if (!_reachedEnd || !_gate.pass())
            return;
        callCopy(_close);
        callCopy(_onConfirm);
    });
    refresh();
    // Starts last, because setDocument writes to widgets built above.
    if (load)
        spawn(loadDocument(QPointer<GeneralDocumentDialog>(this), documentId, title));
}

void GeneralDocumentDialog::setDocument(const QString& title, const QString& markdown) {
    _title->setText(title);
    _content->setMarkdown(markdown);
    // Without this flag the empty browser, with value 0 and maximum 0, would count as read to the
    // end.
    _hasDocument = true;
    // The layout settles on the next turn; a text that needs no scrolling is read once shown.
    QTimer::singleShot(0, this, [this] { checkEnd(); });
    checkEnd();
}

bool GeneralDocumentDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the browser has handled the resize, so the check waits for the new
    // scroll range.
    if (watched == _content->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { checkEnd(); });
    return false;
}

// Works one way: scrolling back up does not lock the button again.
void GeneralDocumentDialog::checkEnd() {
    if (_reachedEnd || !_hasDocument || !_content->isVisible())
        return;
    const QScrollBar* bar = _content->verticalScrollBar();
    // With a maximum of 300, a value of 299 keeps the lock and 300 opens it. Text that fits has 0
    // for both.
    if (bar->value() >= bar->maximum()) {
        _reachedEnd = true;
        refresh();
    }
}

// Changes the look and nothing else; the button stays enabled, and its click handler tests
// _reachedEnd itself.
void GeneralDocumentDialog::refresh() {
    _ok->setFill(_reachedEnd ? ThemeConfig::buttonPrimary : ThemeConfig::buttonLostFocus,
                 DialogMetrics::buttonRadius);
    _ok->setCursor(_reachedEnd ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void showGeneralDocumentDialog(QWidget* context, const QString& title, const QString& documentId,
                               std::function<void()> onConfirm) {
    showWindowDialog(context, [=](PanelClose close) -> QWidget* {
        auto* holder = new QWidget;
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
        l->addWidget(new GeneralDocumentDialog(title, documentId, onConfirm, std::move(close)));
        return holder;
    });
}

} // namespace kavri

#include "moc_document_dialog.cpp"
