/*
 * Paints or lays out the views that stand in for content that is empty, loading, blocked or
 * failed. The empty view and the spinner paint themselves; the others assemble child widgets once
 * in their constructors. In the empty view the title's place is derived from the picture's, and
 * painting and tap testing share both rectangles, so what is drawn is also what can be tapped. The
 * spinner's animation only asks for repaints; the bar heights are worked out from its current
 * value at paint time.
 */
#include "kavri_app/component/widgets/placeholder_views.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/utils/bounded_text.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace kavri {

namespace {
constexpr int kTitleSize = 12;
constexpr int kTitleGap = 0;
} // namespace

EmptyView::EmptyView(EmptyViewOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    // With this attribute Qt does not erase the widget before painting, so it is set only when
    // paintEvent() will fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent, bool(_options.backgroundColor));
}

QRectF EmptyView::pictureRect() const {
    // The column is centred in the view (or starts at its top); the picture sits `top` below the
    // column's start.
    const double column =
        _options.top + _options.imageHeight + kTitleGap + kTitleSize * 1.5 + _options.bottom;
    // With the default options the column is 80 + 110 + 0 + 18 + 30 = 238 high. A view 400 high
    // starts it at 81 and the picture at 161; in a view lower than 238 the clamp to 0 keeps the
    // start from moving above the top edge.
    const double y0 = _options.centred ? std::max(0.0, (height() - column) / 2) : 0.0;
    return QRectF((width() - _options.imageWidth) / 2, y0 + _options.top, _options.imageWidth,
                  _options.imageHeight);
}

QRectF EmptyView::titleRect() const {
    const QRectF pic = pictureRect();
    return QRectF(0, pic.bottom() + kTitleGap, width(), kTitleSize * 1.5);
}

// Repeats the column sum of pictureRect(); a change to one has to be made in the other, or the
// centring and the preferred height drift apart.
QSize EmptyView::sizeHint() const {
    return QSize(int(_options.imageWidth),
                 int(_options.top + _options.imageHeight + kTitleGap + kTitleSize * 1.5 + _options.bottom));
}

void EmptyView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (_options.backgroundColor)
        p.fillRect(rect(), *_options.backgroundColor);
    const QRectF pic = pictureRect();
    const qreal dpr = devicePixelRatioF();
    const QImage image =
        AssetIcon::render(QString::fromLatin1(kPicture), pic.size().toSize(), dpr, std::nullopt);
    if (!image.isNull())
        p.drawImage(pic.topLeft(), image);
    QFont f = font();
    f.setPixelSize(kTitleSize);
    p.setFont(f);
    // Three cases: the given title colour, the theme's primary text colour when none is given, and
    // the widget's own palette when useTitleColor is off.
    const QColor color = _options.useTitleColor ? _options.titleColor.value_or(controls::textPrimary())
                                                : palette().color(QPalette::WindowText);
    p.setPen(color);
    p.drawText(titleRect(), Qt::AlignHCenter | Qt::AlignTop, _options.title);
}

void EmptyView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    // The space beside the picture is not part of the target, but the title counts over the full
    // width of the view. Other releases are ignored below, so Qt offers them to the parent.
    if (_options.onTap && (pictureRect().contains(pos) || titleRect().contains(pos))) {
        event->accept();
        _options.onTap();
        return;
    }
    event->ignore();
}

WaveSpinner::WaveSpinner(double size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _size(size), _color(std::move(color)), _cycle(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    _cycle->setStartValue(0.0);
    _cycle->setEndValue(1.0);
    _cycle->setDuration(800);
    // A loop count of -1 repeats until the animation is destroyed, which happens with the spinner
    // as its parent.
    _cycle->setLoopCount(-1);
    connect(_cycle, &QVariantAnimation::valueChanged, this, [this] { update(); });
    _cycle->start();
    setFixedSize(sizeHint());
}

QSize WaveSpinner::sizeHint() const {
    // A quarter wider than high, to leave gaps between the bars: size 25 gives 32 by 25 after
    // rounding up.
    return QSize(int(std::ceil(_size * 1.25)), int(std::ceil(_size)));
}

void WaveSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = _cycle->currentValue().toDouble();
    const double barW = _size / 6;
    // Five bars leave four gaps. At size 25 a bar is about 4.17 wide and a gap (32 - 20.83) / 4,
    // about 2.79.
    const double gap = (width() - 5 * barW) / 4;
    for (int i = 0; i < 5; ++i) {
        // Each bar stretches in turn, starting with the first, and rests at 40 % of the height.
        const double phase = std::fmod(t + 1.0 - i * 0.1, 1.0);
        // A bar moves for the first 0.4 of its phase, as half a sine. At t = 0.2 the first bar has
        // phase 0.2 and the full height of 25, the second has phase 0.1 and about 20.6. Adding 1.0
        // to the phase above keeps fmod() from returning a negative value for the later bars.
        const double wave = phase < 0.4 ? std::sin(phase / 0.4 * M_PI) : 0.0;
        const double h = _size * (0.4 + 0.6 * wave);
        const QRectF bar(i * (barW + gap), (height() - h) / 2, barW, h);
        p.fillRect(bar, _color.value_or(controls::accent));
    }
}

LoadingView::LoadingView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(new WaveSpinner(25), 0, Qt::AlignHCenter);
    layout->addStretch();
}

BlackEmptyView::BlackEmptyView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new Label(text());
    QFont f = label->font();
    f.setPixelSize(14);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, controls::blockedText);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

RecordFailureView::RecordFailureView(const QString& message, std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("recordFailure"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 80, 24, 24);
    column->setSpacing(16);
    // The text is cut before it reaches the label, so message() returns the shortened form.
    _message = textLabel(bounded::cut(message, bounded::kTitle), 14, controls::textSecondary(), this);
    _message->setObjectName(QStringLiteral("recordFailureText"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    column->addWidget(_message);
    _retry = new QPushButton(QStringLiteral("重新加载"), this);
    _retry->setObjectName(QStringLiteral("retryLoad"));
    _retry->setCursor(Qt::PointingHandCursor);
    _retry->setFixedSize(120, 36);
    connect(_retry, &QPushButton::clicked, this, [retry = std::move(retry)] {
        // An empty callback is allowed; the button is then still shown and does nothing.
        if (retry)
            retry();
    });
    column->addWidget(_retry, 0, Qt::AlignHCenter);
    // Takes the spare height, so that the text and the button stay near the top.
    column->addStretch(1);
}

QString RecordFailureView::message() const {
    return _message->text();
}

} // namespace kavri

#include "moc_placeholder_views.cpp"
