/*
 * Stacks a paged gallery, a page counter and a round close button in one column, sized from the
 * window it opens over. show() measures that window and hands the window dialog a builder, which
 * receives the close action; the constructor keeps that action for the button. The counter is
 * rewritten at each change of the gallery's page.
 */
#include "kavri_app/component/image_page_dialog.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/theme/viewer_theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kSideMargin = 32;
constexpr double kBoxHeight = 0.65;
constexpr double kCloseGap = 0.06;
constexpr int kCloseSide = 28;
// Larger than half the side of 28, so Qt cuts it to 14 and the ground is a full circle.
constexpr int kCloseRadius = 15;
constexpr int kCounterSize = 14;

// A white cross on a round dark ground.
class CloseButton final : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("pagerClose"));
        setFixedSize(kCloseSide, kCloseSide);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(viewer::pagerCloseFill());
        p.drawRoundedRect(QRectF(rect()), kCloseRadius, kCloseRadius);
        p.setPen(QPen(viewer::pagerText(), 2, Qt::SolidLine, Qt::RoundCap));
        const QRectF cross = QRectF(rect()).adjusted(9, 9, -9, -9);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

ImagePageDialog::ImagePageDialog(QStringList urls, QSize window, PanelClose close, QWidget* parent)
    : QWidget(parent), _length(int(urls.size())) {
    setObjectName(QStringLiteral("ImagePageDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _gallery = new ZoomableGallery(this);
    _gallery->setBackdrop(viewer::transparent());
    // A window of 800 by 600 gives a gallery of 768 by 390; the gallery is centred, so the margin
    // is 16 a side. The floor of 1 keeps a tiny window from giving a zero or negative size.
    _gallery->setFixedSize(std::max(1, window.width() - kSideMargin),
                           std::max(1, int(window.height() * kBoxHeight)));
    // The loader keeps its own copy of the list, as pages can be asked for after the constructor
    // has returned.
    _gallery->setPages(int(urls.size()), [urls](int i) { return ImageSource(urls.value(i)); });
    column->addWidget(_gallery, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    _counter = new Label(this);
    _counter->setObjectName(QStringLiteral("pagerCounter"));
    QFont font = _counter->font();
    font.setPixelSize(kCounterSize);
    font.setBold(true);
    _counter->setFont(font);
    QPalette pal = _counter->palette();
    pal.setColor(QPalette::WindowText, viewer::pagerText());
    _counter->setPalette(pal);
    // The text reads the gallery's current index, so the gallery has to exist by now.
    _counter->setText(counterText());
    column->addWidget(_counter, 0, Qt::AlignHCenter);
    column->addSpacing(int(window.height() * kCloseGap));

    _close = new CloseButton(this);
    column->addWidget(_close, 0, Qt::AlignHCenter);
    connect(_close, &QAbstractButton::clicked, this, [close] {
        if (close)
            close();
    });
    connect(_gallery, &ZoomableGallery::currentChanged, this, [this] { _counter->setText(counterText()); });
}

QString ImagePageDialog::counterText() const {
    return QStringLiteral("%1/%2").arg(_gallery->currentIndex() + 1).arg(_length);
}

void ImagePageDialog::show(QWidget* context, const QStringList& urls) {
    // Without a window the sizes come from 800 by 600. The size is read once, so the gallery does
    // not follow a later resize.
    const QSize window = context && context->window() ? context->window()->size() : QSize(800, 600);
    showWindowDialog(context, [urls, window](PanelClose close) {
        return new ImagePageDialog(urls, window, std::move(close));
    });
}

} // namespace kavri

#include "moc_image_page_dialog.cpp"
