#include "kavri_app/framework/ui/window_sheet.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/framework/ui/sheet_openers.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace kavri {

namespace {
constexpr int kOpenMs = 220;
constexpr int kCloseMs = 160;
constexpr double kBarrierAlpha = 0.32;

// A request refused because the anchor's sheet is still open shows nothing; its completion still
// comes, on a later turn, so a caller waiting for the sheet to go is not left waiting.
void completeRefusedSheet(QWidget* anchor, std::function<void()> onComplete) {
    if (onComplete)
        QTimer::singleShot(0, anchor, std::move(onComplete));
}
} // namespace

WindowLayer::WindowLayer(QWidget* window, const QString& name, int openMs, int closeMs,
                         std::function<void()> onComplete)
    : QWidget(window), _openMs(openMs), _closeMs(closeMs), _onComplete(std::move(onComplete)),
      _animation(new QVariantAnimation(this)) {
    setObjectName(name);
    setGeometry(coveredArea(window));
    window->installEventFilter(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _t = v.toDouble();
        progressed();
    });
}

QRect WindowLayer::coveredArea(const QWidget* window) {
    if (!window)
        return {};
    QRect area = window->rect();
    // A frameless window draws its bar itself, as the top child of the shell or of the window.
    for (const QWidget* bar : window->findChildren<QWidget*>(QStringLiteral("desktopTitleBar")))
        if (bar->isVisibleTo(window) && bar->mapTo(window, QPoint()).y() == 0) {
            area.setTop(std::min(area.bottom(), bar->height()));
            break;
        }
    return area;
}

void WindowLayer::open(const PanelBuilder& builder) {
    QPointer<WindowLayer> guard(this);
    QWidget* content = builder([guard] {
        if (guard)
            guard->dismiss();
    });
    if (content) {
        content->setParent(this);
        _content = content;
    }
    place();
    QWidget::show();
    raise();
    _animation->setDuration(_openMs);
    _animation->start();
}

void WindowLayer::dismiss() {
    if (_closing)
        return;
    _closing = true;
    // A closing layer takes no input, so a second tap cannot run its action again.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_content)
        _content->setEnabled(false);
    _animation->stop();
    _animation->setStartValue(_t);
    _animation->setEndValue(0.0);
    // At least one step, so a layer closed in the turn it opened still finishes its close.
    _animation->setDuration(std::max(1, int(_closeMs * _t)));
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
        if (auto done = std::exchange(_onComplete, {}))
            done();
    });
    _animation->start();
}

void WindowLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * kBarrierAlpha * _t)));
}

bool WindowLayer::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

bool WindowLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

WindowSheet::WindowSheet(QWidget* window, WindowSheetOptions options, std::function<void()> onComplete)
    : WindowLayer(window, QStringLiteral("windowSheet"), kOpenMs, kCloseMs, std::move(onComplete)),
      _options(options) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

WindowSheet* WindowSheet::show(QWidget* anchor, const PanelBuilder& builder, WindowSheetOptions options,
                               std::function<void()> onComplete) {
    QWidget* window = anchor ? anchor->window() : nullptr;
    if (!window || !builder)
        return nullptr;
    if (sheet_openers::busy(anchor)) {
        completeRefusedSheet(anchor, std::move(onComplete));
        return nullptr;
    }
    auto* sheet = new WindowSheet(window, options, std::move(onComplete));
    sheet->open(sheet_openers::tracked(anchor, builder));
    return sheet;
}

void WindowSheet::place() {
    if (!parentWidget())
        return;
    setGeometry(coveredArea(parentWidget()));
    if (!content())
        return;
    const int cap = _options.scrollControlled ? height() : height() * 9 / 16;
    // Wrapped text is as tall as the width it gets: a hint measured at another width cuts it.
    // Most contents span the window; one that keeps a width of its own (the page's it lies over)
    // is centred, as the page is, or the geometry would clamp it to the window's left edge.
    const int w = std::min(width(), content()->maximumWidth());
    const int wanted = heightAtWidth(content(), w);
    const int h = std::min(
        cap, std::max(wanted > 0 ? wanted : content()->sizeHint().height(), content()->minimumHeight()));
    const int offset = int((1.0 - progress()) * height());
    content()->setGeometry((width() - w) / 2, height() - h + offset, w, h);
}

void WindowSheet::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (_options.dismissible && !(content() && content()->geometry().contains(event->position().toPoint())))
        dismiss();
}

void WindowSheet::resizeEvent(QResizeEvent*) {
    place();
}

} // namespace kavri

#include "moc_window_sheet.cpp"
