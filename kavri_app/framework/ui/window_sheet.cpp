#include "kavri_app/framework/ui/window_sheet.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace kavri {

namespace {
constexpr int kOpenMs = 220;
constexpr int kCloseMs = 160;
constexpr double kBarrierAlpha = 0.32;
} // namespace

WindowSheet::WindowSheet(QWidget* window, WindowSheetOptions options, std::function<void()> onComplete)
    : QWidget(window), _options(options), _onComplete(std::move(onComplete)),
      _animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("windowSheet"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setGeometry(window->rect());
    window->installEventFilter(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _t = v.toDouble();
        place();
        update();
    });
}

WindowSheet* WindowSheet::show(QWidget* anchor, const PanelBuilder& builder, WindowSheetOptions options,
                               std::function<void()> onComplete) {
    QWidget* window = anchor ? anchor->window() : nullptr;
    if (!window || !builder)
        return nullptr;
    auto* sheet = new WindowSheet(window, options, std::move(onComplete));
    QPointer<WindowSheet> guard(sheet);
    QWidget* content = builder([guard] {
        if (guard)
            guard->dismiss();
    });
    if (content) {
        content->setParent(sheet);
        sheet->_content = content;
    }
    sheet->place();
    sheet->QWidget::show();
    sheet->raise();
    sheet->_animation->setDuration(kOpenMs);
    sheet->_animation->start();
    return sheet;
}

WindowSheet* WindowSheet::newestIn(const QWidget* window) {
    if (!window)
        return nullptr;
    const auto sheets = window->findChildren<WindowSheet*>(Qt::FindDirectChildrenOnly);
    for (auto it = sheets.crbegin(); it != sheets.crend(); ++it)
        if (!(*it)->_closing)
            return *it;
    return nullptr;
}

void WindowSheet::dismiss() {
    if (_closing)
        return;
    _closing = true;
    // A closing sheet takes no input, so a second tap cannot run its action again.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_content)
        _content->setEnabled(false);
    _animation->stop();
    _animation->setStartValue(_t);
    _animation->setEndValue(0.0);
    _animation->setDuration(int(kCloseMs * _t));
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
        if (auto done = std::exchange(_onComplete, {}))
            done();
    });
    _animation->start();
}

void WindowSheet::place() {
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    if (!_content)
        return;
    const int cap = _options.scrollControlled ? height() : height() * 9 / 16;
    const int h = std::min(cap, std::max(_content->sizeHint().height(), _content->minimumHeight()));
    const int offset = int((1.0 - _t) * height());
    _content->setGeometry(0, height() - h + offset, width(), h);
}

void WindowSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * kBarrierAlpha * _t)));
}

void WindowSheet::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (_options.dismissible && !(_content && _content->geometry().contains(event->position().toPoint())))
        dismiss();
}

void WindowSheet::resizeEvent(QResizeEvent*) {
    place();
}

bool WindowSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

} // namespace kavri
