#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/component/util/label.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A ring with a turning arc; it turns only while it is visible.
class LoadingSpinner final : public QWidget {
public:
    explicit LoadingSpinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(32, 32);
        _timer.setInterval(80);
        connect(&_timer, &QTimer::timeout, this, [this] {
            _angle = (_angle + 30) % 360;
            update();
        });
    }
    void setColor(const QColor& c) {
        _color = c;
        update();
    }

protected:
    void showEvent(QShowEvent*) override { _timer.start(); }
    void hideEvent(QHideEvent*) override { _timer.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        QColor track = _color;
        track.setAlphaF(0.25);
        p.setPen(QPen(track, 3));
        p.drawEllipse(r);
        p.setPen(QPen(_color, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(r, -_angle * 16, 100 * 16);
    }

private:
    QTimer _timer;
    QColor _color = Qt::white;
    int _angle = 0;
};

// A box painted from a theme decoration (fill, border, radius, shadow).
class ThemedBox final : public QWidget {
public:
    explicit ThemedBox(QWidget* parent) : QWidget(parent) {}
    void setDecoration(const BoxDecoration& d) {
        _decoration = d;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        _decoration.paint(p, QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    BoxDecoration _decoration;
};

void styleLabel(QLabel* label, const TextStyle& style) {
    label->setFont(style.font(label->font()));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, style.color);
    label->setPalette(pal);
}

} // namespace

AppOverlay::AppOverlay(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("appOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);

    _toast = new Label(this);
    _toast->setObjectName(QStringLiteral("overlayToast"));
    _toast->setAlignment(Qt::AlignCenter);
    _toast->setWordWrap(true);
    _toast->hide();

    _loading = new ThemedBox(this);
    _loading->setObjectName(QStringLiteral("overlayLoading"));
    auto* ll = new QVBoxLayout(_loading);
    ll->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingL, ThemeMetrics::spacingM,
                           ThemeMetrics::spacingM);
    ll->setSpacing(ThemeMetrics::spacingM);
    auto* spinner = new LoadingSpinner(_loading);
    _spinner = spinner;
    ll->addWidget(spinner, 0, Qt::AlignHCenter);
    _loadingLabel = new Label(_loading);
    _loadingLabel->setObjectName(QStringLiteral("overlayLoadingText"));
    _loadingLabel->setAlignment(Qt::AlignCenter);
    ll->addWidget(_loadingLabel);
    _loading->hide();

    _snackbar = new ThemedBox(this);
    _snackbar->setObjectName(QStringLiteral("overlaySnackbar"));
    auto* sl = new QVBoxLayout(_snackbar);
    sl->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingM, ThemeMetrics::spacingL,
                           ThemeMetrics::spacingM);
    sl->setSpacing(ThemeMetrics::spacingXs);
    _snackTitle = new Label(_snackbar);
    _snackTitle->setObjectName(QStringLiteral("overlaySnackbarTitle"));
    _snackMessage = new Label(_snackbar);
    _snackMessage->setObjectName(QStringLiteral("overlaySnackbarMessage"));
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

    applyTheme(GlobalThemeData::lightThemeData().overlay);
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

void AppOverlay::applyTheme(const OverlayTheme& t) {
    // Labels paint their own box from the style sheet; the theme is the only source of its values.
    // A hidden toast takes it when it next shows: set at once, the sheet is parsed and the label
    // polished at every start (twice: the light theme, then the stored one) for a toast that may
    // never come.
    _toastSheet = QStringLiteral("QLabel#overlayToast { %1 %2 padding: %3px %4px; }")
                      .arg(t.toast.css(), t.toastText.css())
                      .arg(t.toastPaddingV)
                      .arg(t.toastPaddingH);
    if (!_toast->isHidden())
        _toast->setStyleSheet(_toastSheet);
    static_cast<ThemedBox*>(_loading)->setDecoration(t.loading);
    styleLabel(_loadingLabel, t.loadingText);
    static_cast<LoadingSpinner*>(_spinner)->setColor(t.spinner);
    static_cast<ThemedBox*>(_snackbar)->setDecoration(t.snackbar);
    styleLabel(_snackTitle, t.snackbarTitle);
    styleLabel(_snackMessage, t.snackbarMessage);
    relayout();
}

void AppOverlay::relayout() {
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    const int w = width();
    const int h = height();
    // Over the column the user acts in when the window has columns, else over the whole window.
    QRect band(0, 0, w, h);
    if (toastBand)
        if (const std::optional<QRect> column = toastBand(this); column && column->width() > 0)
            band = column->intersected(rect());
    if (band.isEmpty())
        band = QRect(0, 0, w, h);
    // Only what shows is measured: a hidden toast or bar would polish its style sheet and load
    // its font for nothing (at start-up, before the first frame). Each is placed when it shows.
    if (!_toast->isHidden()) {
        // The bubble hugs a short text and wraps a long one at the widest bubble.
        const int maxToastW = qMax(qMin(band.width() - 48, 320), 120);
        _toast->ensurePolished();
        const QMargins pad = _toast->contentsMargins();
        const int natural =
            _toast->fontMetrics().horizontalAdvance(_toast->text()) + pad.left() + pad.right() + 2;
        _toast->setFixedWidth(qMin(natural, maxToastW));
        const int toastH = _toast->heightForWidth(_toast->width());
        _toast->setFixedHeight(toastH > 0 ? toastH
                                          : _toast->sizeHint().height()); // no text: no height for width
        _toast->move(band.left() + (band.width() - _toast->width()) / 2,
                     h - _toast->height() - qMax(48, h / 6));
    }
    _loading->setFixedSize(140, 120);
    _loading->move((w - 140) / 2, (h - 120) / 2);
    if (!_snackbar->isHidden()) {
        _snackbar->setFixedWidth(qMax(w - 24, 120));
        _snackbar->adjustSize();
        _snackbar->move(12, 12);
    }
    raise();
}

QRect AppOverlay::toastGeometry() const {
    return _toast->geometry();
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
    if (_toast->styleSheet() != _toastSheet)
        _toast->setStyleSheet(_toastSheet);
    _toast->setText(text);
    _toast->show();
    relayout();
    _toastTimer.start();
    updateInputBlocking();
}

void AppOverlay::showLoading(const QString& status) {
    // Without a status the overlay is the spinner alone.
    _loadingLabel->setText(status);
    _loadingLabel->setVisible(!status.isEmpty());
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

QString AppOverlay::toastText() const {
    return !_toast->isHidden() ? _toast->text() : QString();
}
bool AppOverlay::isLoading() const {
    return !_loading->isHidden();
}
QString AppOverlay::loadingText() const {
    return !_loading->isHidden() ? _loadingLabel->text() : QString();
}
QString AppOverlay::snackbarText() const {
    return !_snackbar->isHidden() ? _snackTitle->text() + QLatin1Char('\n') + _snackMessage->text()
                                  : QString();
}

} // namespace kavri

#include "moc_app_overlay.cpp"
