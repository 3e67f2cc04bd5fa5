#include "kavri_app/framework/ui/app_overlay.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kavri {

AppOverlay::AppOverlay(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("appOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);

    _toast = new QLabel(this);
    _toast->setObjectName(QStringLiteral("overlayToast"));
    _toast->setAlignment(Qt::AlignCenter);
    _toast->setWordWrap(true);
    _toast->hide();

    _loading = new QWidget(this);
    _loading->setObjectName(QStringLiteral("overlayLoading"));
    auto* ll = new QVBoxLayout(_loading);
    _loadingLabel = new QLabel(_loading);
    _loadingLabel->setAlignment(Qt::AlignCenter);
    ll->addWidget(_loadingLabel);
    _loading->hide();

    _snackbar = new QWidget(this);
    _snackbar->setObjectName(QStringLiteral("overlaySnackbar"));
    auto* sl = new QVBoxLayout(_snackbar);
    _snackTitle = new QLabel(_snackbar);
    _snackTitle->setObjectName(QStringLiteral("overlaySnackbarTitle"));
    _snackMessage = new QLabel(_snackbar);
    _snackMessage->setWordWrap(true);
    sl->addWidget(_snackTitle);
    sl->addWidget(_snackMessage);
    _snackbar->hide();

    _toastTimer.setSingleShot(true);
    _toastTimer.setInterval(kToastMs);
    connect(&_toastTimer, &QTimer::timeout, this, [this] {
        _toast->hide();
        updateInputBlocking();
    });
    _snackTimer.setSingleShot(true);
    _snackTimer.setInterval(kSnackbarMs);
    connect(&_snackTimer, &QTimer::timeout, this, [this] {
        _snackbar->hide();
        updateInputBlocking();
    });

    host->installEventFilter(this);
    relayout();
    updateInputBlocking();
    raise();
}

bool AppOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            relayout();
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void AppOverlay::relayout() {
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    const int w = width();
    const int h = height();
    const int toastW = qMin(w - 48, 320);
    _toast->setFixedWidth(qMax(toastW, 120));
    _toast->adjustSize();
    _toast->move((w - _toast->width()) / 2, h - _toast->height() - qMax(48, h / 6));
    _loading->setFixedSize(140, 120);
    _loading->move((w - 140) / 2, (h - 120) / 2);
    _snackbar->setFixedWidth(qMax(w - 24, 120));
    _snackbar->adjustSize();
    _snackbar->move(12, 12);
    raise();
}

void AppOverlay::updateInputBlocking() {
    // Only the loading state takes the pointer away from the page below.
    setAttribute(Qt::WA_TransparentForMouseEvents, _loading->isHidden());
    setVisible(!_toast->isHidden() || !_loading->isHidden() || !_snackbar->isHidden());
    if (!isHidden())
        raise();
}

void AppOverlay::toast(const QString& text, ToastKind kind) {
    static const char* kinds[] = {"plain", "info", "success", "error"};
    _toast->setProperty("kind", QString::fromLatin1(kinds[int(kind)]));
    _toast->setText(text);
    _toast->show();
    relayout();
    _toastTimer.start();
    updateInputBlocking();
}

void AppOverlay::showLoading(const QString& status) {
    _loadingLabel->setText(status.isEmpty() ? QStringLiteral("加载中...") : status);
    _loading->show();
    updateInputBlocking();
}

void AppOverlay::dismissLoading() {
    _loading->hide();
    updateInputBlocking();
}

void AppOverlay::snackbar(const QString& title, const QString& message) {
    _snackTitle->setText(title);
    _snackMessage->setText(message);
    _snackbar->show();
    relayout();
    _snackTimer.start();
    updateInputBlocking();
}

QString AppOverlay::toastText() const { return !_toast->isHidden() ? _toast->text() : QString(); }
bool AppOverlay::isLoading() const { return !_loading->isHidden(); }
QString AppOverlay::loadingText() const { return !_loading->isHidden() ? _loadingLabel->text() : QString(); }
QString AppOverlay::snackbarText() const {
    return !_snackbar->isHidden() ? _snackTitle->text() + QLatin1Char('\n') + _snackMessage->text() : QString();
}

} // namespace kavri
