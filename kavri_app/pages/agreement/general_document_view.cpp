/*
 * Shows a server document as Markdown in two forms: a page covering its window, and a dialog with
 * two buttons. Both start a load from their constructor through a static coroutine that holds a
 * guarded pointer, so the widget may be closed while the request runs. The answer is stored, and
 * rebuild() then sets title and text from it. In the dialog, scroll bar signals and a delayed
 * check after loading lead to checkEnd(), which sets _readToEnd; the confirm button does nothing
 * until that flag is set.
 */
#include "kavri_app/pages/agreement/general_document_view.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/start_style.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kDialogSideGap = 16; // the panel is 32 pixels narrower than the window
constexpr int kBodyMaxHeight = 456;

QTextBrowser* markdownBox(QWidget* parent) {
    const StartStyle s = StartStyle::current();
    auto* box = new QTextBrowser(parent);
    box->setObjectName(QStringLiteral("documentBody"));
    box->setFrameShape(QFrame::NoFrame);
    // A clicked link must not make the browser navigate, which would replace the document in the
    // box.
    box->setOpenLinks(false);
    box->setFont(StartStyle::font(14));
    box->setStyleSheet(StartStyle::transparentSheet(QStringLiteral("QTextBrowser"), s.ink));
    return box;
}

// A missing document, a missing field and the literal text "null" all come out as an empty string,
// which checkEnd() takes to mean that there is nothing to read.
QString contentsOf(const std::optional<StandardizedDocuments>& d) {
    if (!d || !d->Contents || *d->Contents == QLatin1String("null"))
        return {};
    return *d->Contents;
}

// The keys that leave a page: Escape and the platform's "back" shortcut.
bool isCloseKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Escape || e->matches(QKeySequence::Back);
}

// Returns nullopt for a missing or "null" title so that callers can fall back to their own; an
// empty title from the server still counts as one.
std::optional<QString> titleOf(const std::optional<StandardizedDocuments>& d) {
    if (!d || !d->Title || *d->Title == QLatin1String("null"))
        return std::nullopt;
    return d->Title;
}

} // namespace

// ---- the page -------------------------------------------------------------------------

GeneralDocumentView::GeneralDocumentView(QString title, QString id, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _id(std::move(id)) {
    setObjectName(QStringLiteral("generalDocumentView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, StartStyle::current().page);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Deletion is deferred because the bar is a child of the page and may still be running this
    // callback.
    _bar = new TitleBar(_title, this, [this] { deleteLater(); });
    v->addWidget(_bar);
    _body = markdownBox(this);
    _body->setContentsMargins(16, 0, 16, 16);
    v->addWidget(_body, 1);
    initData();
}

GeneralDocumentView* GeneralDocumentView::open(QWidget* window, const QString& title, const QString& id) {
    auto* page = new GeneralDocumentView(title, id, window);
    page->setGeometry(window->rect());
    page->show();
    page->raise();
    page->setFocusPolicy(Qt::StrongFocus);
    // Key presses go to the focused widget, so without this Escape would not reach
    // keyPressEvent().
    page->setFocus(Qt::PopupFocusReason);
    return page;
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

// The id is taken by value so that the suspended coroutine owns its copy. The page can be
// destroyed during the wait, hence the check of self before any member is touched.
QCoro::Task<void> GeneralDocumentView::load(QPointer<GeneralDocumentView> self, QString id) {
    auto answer = co_await ApiService::instance().documentsInfo(id);
    if (!self)
        co_return;
    self->_document = std::move(answer);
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

// ---- the dialog -----------------------------------------------------------------------

GeneralDocumentDialog::GeneralDocumentDialog(QWidget* window, QString title, QString id,
                                             std::function<void()> onConfirm)
    : QWidget(window), _title(std::move(title)), _id(std::move(id)), _onConfirm(std::move(onConfirm)) {
    const StartStyle s = StartStyle::current();
    setObjectName(QStringLiteral("generalDocumentDialog"));
    // Lets eventFilter() see the window's resizes, since a child widget does not follow its
    // parent's size by itself.
    window->installEventFilter(this);
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("documentPanel"));
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setStyleSheet(
        StartStyle::roundedBoxSheet(QStringLiteral("documentPanel"), s.page, s.dialogRadius));
    auto* v = new QVBoxLayout(_panel);
    v->setContentsMargins(16, 20, 16, 16);
    v->setSpacing(12);
    _heading = new QLabel(_panel);
    _heading->setObjectName(QStringLiteral("documentTitle"));
    _heading->setAlignment(Qt::AlignCenter);
    _heading->setFont(StartStyle::font(17, true));
    _heading->setStyleSheet(StartStyle::textSheet(s.ink));
    v->addWidget(_heading);
    _body = markdownBox(_panel);
    _body->setMaximumHeight(kBodyMaxHeight);
    v->addWidget(_body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancel = new QPushButton(QStringLiteral("取消"), _panel);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _confirm = new QPushButton(QStringLiteral("我知道了"), _panel);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    for (QPushButton* b : {_cancel, _confirm}) {
        b->setFixedHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(StartStyle::font(15, true));
        buttons->addWidget(b, 1);
    }
    _cancel->setStyleSheet(StartStyle::filledButtonSheet(s.panel, s.ink, s.dialogButtonRadius));
    v->addLayout(buttons);
    connect(_cancel, &QPushButton::clicked, this, &QObject::deleteLater);
    // The button stays enabled while the text is unread, so the click itself has to be refused
    // here; rebuild() shows the locked state by colour and cursor.
    connect(_confirm, &QPushButton::clicked, this, [this] {
        if (!_readToEnd)
            return;
        // The local copy keeps the callback alive while it runs, even if it destroys the window
        // and this dialog with it.
        auto confirm = _onConfirm;
        deleteLater();
        if (confirm)
            confirm();
    });
    connect(_body->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkEnd(); });
    // A text that fits never moves the scroll bar, and a resize can remove the need to scroll, so
    // changes of the range are checked as well as changes of the value.
    connect(_body->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkEnd(); });
    // The dialog needs its size first, because layoutPanel() computes the panel from width() and
    // height().
    setGeometry(window->rect());
    layoutPanel();
    rebuild();
    initData();
}

GeneralDocumentDialog* GeneralDocumentDialog::open(QWidget* window, const QString& title, const QString& id,
                                                   std::function<void()> onConfirm) {
    auto* d = new GeneralDocumentDialog(window, title, id, std::move(onConfirm));
    d->show();
    d->raise();
    d->setFocusPolicy(Qt::StrongFocus);
    d->setFocus(Qt::PopupFocusReason);
    return d;
}

void GeneralDocumentDialog::keyPressEvent(QKeyEvent* e) {
    if (isCloseKey(e)) {
        // Goes through the button so that the keyboard and the mouse close the dialog in the same
        // way.
        _cancel->click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void GeneralDocumentDialog::initData() {
    spawn(load(QPointer<GeneralDocumentDialog>(this), _id));
}

QCoro::Task<void> GeneralDocumentDialog::load(QPointer<GeneralDocumentDialog> self, QString id) {
    auto answer = co_await ApiService::instance().documentsInfo(id);
    if (!self)
        co_return;
    self->_document = std::move(answer);
    // checkEnd() returns early until this is set, so the empty box shown during loading cannot
    // count as read.
    self->_loaded = true;
    self->rebuild();
    // Once laid out, a text short enough to need no scrolling has been read in full.
    QTimer::singleShot(0, self.data(), [self] {
        if (self)
            self->checkEnd();
    });
}

QString GeneralDocumentDialog::shownTitle() const {
    return titleOf(_document).value_or(_title);
}

void GeneralDocumentDialog::rebuild() {
    const StartStyle s = StartStyle::current();
    _heading->setText(shownTitle());
    const QString text = contentsOf(_document);
    // Setting the text again would throw the reader back to the top, and checkEnd() calls this
    // method just as the end is reached. The text is therefore left alone when the box's own
    // Markdown already matches.
    if (_body->toMarkdown().trimmed() != text.trimmed())
        _body->setMarkdown(text);
    _confirm->setStyleSheet(StartStyle::filledButtonSheet(_readToEnd ? s.confirm : s.inactive, s.onPrimary,
                                                          s.dialogButtonRadius));
    _confirm->setCursor(_readToEnd ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The flag is set once and stays set, so scrolling back up does not lock the button again. An
// empty document never unlocks it, which leaves cancelling as the way out.
void GeneralDocumentDialog::checkEnd() {
    if (_readToEnd || !_loaded || contentsOf(_document).isEmpty())
        return;
    QScrollBar* bar = _body->verticalScrollBar();
    // The end is reached when the offset is at its maximum; with nothing to scroll (a
    // maximum of 0) the whole text is already in view.
    if (bar->value() >= bar->maximum()) {
        qInfo().noquote() << QStringLiteral("已滑动到Markdown内容的底部");
        // Set before rebuild(), which reads it to choose the button's colour and cursor.
        _readToEnd = true;
        rebuild();
    }
}

// Centres the panel vertically and keeps a gap on every side. In a 400 by 800 window the width is
// 400 - 32 = 368; a preferred height of 600 fits below the limit of 768, so the top lies at (800 -
// 600) / 2 = 100.
void GeneralDocumentDialog::layoutPanel() {
    const int w = qMax(0, width() - 2 * kDialogSideGap);
    _panel->setFixedWidth(w);
    _panel->adjustSize();
    const int h = qMin(_panel->sizeHint().height(), height() - 2 * kDialogSideGap);
    _panel->setGeometry(kDialogSideGap, (height() - h) / 2, w, h);
}

// Fills the whole window area behind the panel; the panel is a child and is painted on top.
void GeneralDocumentDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), StartStyle::current().skipBack);
}

bool GeneralDocumentDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) {
        setGeometry(static_cast<QWidget*>(o)->rect());
        layoutPanel();
    }
    // The resize is only observed and passed on, so the window still handles it itself.
    return QWidget::eventFilter(o, e);
}

} // namespace kavri
