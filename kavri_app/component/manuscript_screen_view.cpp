/*
 * Builds a viewer from one list of files, with the gallery page, the thumbnail and the list entry
 * of a file sharing the same index. The gallery owns the current index. A swipe reaches refresh
 * through its currentChanged signal, and a tap on a thumbnail goes through selectThumbnail, so the
 * counter and the cyan border are always read back from the gallery and never stored here. The
 * menu opens from a long press or from the button in the bar, the latter caught by an event
 * filter. Children are placed by hand in resizeEvent, because the bar overlaps the gallery.
 */
#include "kavri_app/component/manuscript_screen_view.h"

#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/fills_window.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Taken off the bottom of the window: resizeEvent gives the gallery what is left above it.
constexpr int kStripHeight = 145;
// With the border on both sides a thumbnail's frame measures 65 + 2 * 2 = 69 pixels, which is also
// the width its label may take.
constexpr int kThumb = 65;
constexpr int kThumbBorder = 2;

// One thumbnail: the picture inside a border that is cyan while its file is shown.
class ManuscriptThumb final : public QWidget {
public:
    // The frame is larger than the picture by the border on each side, so that marking a thumbnail
    // as current never moves or resizes the picture.
    ManuscriptThumb(const ManuscriptScreenEntity& file, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("manuscriptThumb"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        _frame = new QWidget(this);
        _frame->setFixedSize(kThumb + 2 * kThumbBorder, kThumb + 2 * kThumbBorder);
        auto* picture = new NetworkImageView(ImageSource(file.url, 1, kThumb * 2),
                                             LoadStateBuilder{kThumb, kThumb}, _frame);
        picture->setRadii(CornerRadii::all(4));
        picture->setGeometry(kThumbBorder, kThumbBorder, kThumb, kThumb);
        column->addWidget(_frame);
        auto* label = new Label(file.name, this);
        label->setObjectName(QStringLiteral("manuscriptLabel"));
        QFont font = label->font();
        font.setPixelSize(viewer::counterFontSize);
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, viewer::counterText());
        label->setPalette(pal);
        label->setMaximumWidth(kThumb + 2 * kThumbBorder);
        column->addWidget(label);
    }
    // Changes just the border; refresh calls this on each thumbnail, so the previous one loses its
    // mark in the same pass.
    void setCurrent(bool on) {
        _current = on;
        update();
    }
    bool current() const { return _current; }

protected:
    // The thumbnail itself paints the border, and its children are drawn afterwards on top of it.
    void paintEvent(QPaintEvent*) override {
        if (!_current)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(viewer::currentThumbBorder(), kThumbBorder));
        // A pen is centred on its line, so the rectangle is pulled in by half the pen width. On
        // the 69 pixel frame the line runs from 1 to 68 and the stroke covers 0 to 2, ending where
        // the picture begins.
        p.drawRoundedRect(QRectF(_frame->geometry()).adjusted(1, 1, -1, -1), 6, 6);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts on release and inside the thumbnail, so a press that slides off before
        // letting go selects nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            callCopy(_onTap);
    }

private:
    QWidget* _frame = nullptr;
    std::function<void()> _onTap;
    bool _current = false;
};

} // namespace

ManuscriptScreen::ManuscriptScreen(QList<ManuscriptScreenEntity> files, int, QString orderId, QWidget* parent)
    : QWidget(parent), _files(std::move(files)), _orderId(std::move(orderId)) {
    setObjectName(QStringLiteral("ManuscriptScreen"));
    setFillsWindow(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::background());
    setPalette(pal);

    _gallery = new ZoomableGallery(this);
    // The page builder keeps its own copy of the addresses, and value() answers an index out of
    // range with an empty string.
    QStringList urls;
    for (const auto& f : _files)
        urls << f.url;
    // The viewer always opens at the first file.
    _gallery->setPages(
        int(urls.size()), [urls](int i) { return ImageSource(urls.value(i)); }, 0);
    // Connected after setPages, so the first state does not depend on a signal; the refresh at the
    // end of the constructor sets it.
    connect(_gallery, &ZoomableGallery::currentChanged, this, &ManuscriptScreen::refresh);
    connect(_gallery, &ZoomableGallery::longPressed, this, [this] { openMenu(); });

    _bar = new QWidget(this);
    auto* row = new QHBoxLayout(_bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(UtilsHelper::customBackBt([] { navigation().back(); }, _bar));
    // This stretch and the one after the counter share the free width, which keeps the counter
    // between the two buttons.
    row->addStretch();
    _counter = new Label(_bar);
    _counter->setObjectName(QStringLiteral("photoCounter"));
    QFont font = _counter->font();
    font.setPixelSize(viewer::counterFontSize);
    _counter->setFont(font);
    QPalette counterPal = _counter->palette();
    counterPal.setColor(QPalette::WindowText, viewer::counterText());
    counterPal.setColor(QPalette::Window, viewer::counterFill());
    _counter->setPalette(counterPal);
    // The fill colour set in the palette shows only when the label paints its own background.
    _counter->setAutoFillBackground(true);
    _counter->setContentsMargins(10, 3, 10, 3);
    row->addWidget(_counter);
    row->addStretch();
    QWidget* more = UtilsHelper::customMoreVertBt(_bar);
    // The button's release is seen by this screen first. The filter recognises the button by the
    // object name set next, so the two strings must stay equal.
    more->installEventFilter(this);
    more->setObjectName(QStringLiteral("manuscriptMore"));
    row->addWidget(more);

    _strip = new QWidget(this);
    _strip->setObjectName(QStringLiteral("manuscriptStrip"));
    auto* scroll = new QScrollArea(_strip);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* thumbs = new QHBoxLayout(holder);
    thumbs->setContentsMargins(0, 0, 0, 0);
    thumbs->setSpacing(9);
    for (int i = 0; i < _files.size(); ++i) {
        // The callback holds the index, which must match the file's place in _files and in the
        // gallery. Tapping the third thumbnail calls selectThumbnail(2). The thumbnails are
        // descendants of this screen, so they do not outlive the pointer held here.
        auto* thumb = new ManuscriptThumb(
            _files[i], [this, i] { selectThumbnail(i); }, holder);
        thumbs->addWidget(thumb);
        _thumbs.append(thumb);
    }
    // Takes up the spare width, so a few thumbnails stay together at the left.
    thumbs->addStretch();
    scroll->setWidget(holder);
    // Lets the holder grow to the width of the viewport; otherwise the trailing stretch would have
    // no space to fill.
    scroll->setWidgetResizable(true);
    auto* stripLayout = new QVBoxLayout(_strip);
    stripLayout->setContentsMargins(16, 28, 16, 0);
    stripLayout->addWidget(scroll);
    // Needs the counter and the thumbnails, so it comes last.
    refresh();
}

QString ManuscriptScreen::counterText() const {
    return _gallery->counterText();
}

void ManuscriptScreen::refresh() {
    _counter->setText(_gallery->counterText());
    // The cast relies on the constructor putting nothing but ManuscriptThumb objects into _thumbs.
    for (int i = 0; i < _thumbs.size(); ++i)
        static_cast<ManuscriptThumb*>(_thumbs[i])->setCurrent(i == _gallery->currentIndex());
}

void ManuscriptScreen::selectThumbnail(int index) {
    _gallery->setCurrentIndex(index);
    // Called directly as well, so the mark and the counter do not wait on the gallery's signal.
    // Running twice does no harm, since refresh merely reads the index again.
    refresh();
}

QString ManuscriptScreen::orderAddress() const {
    // The id is percent-encoded so that its characters cannot end the parameter: "a&b" becomes
    // "a%26b". The encoded form is plain ASCII, which is why fromLatin1 is enough.
    return QStringLiteral("/plan/order/detail?id=%1&form=manuscript")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(_orderId)));
}

ViewerActionSheet* ManuscriptScreen::openMenu() {
    QList<ViewerSheetRow> rows;
    // The address is built when the menu opens, and the row keeps a copy of it.
    rows.append(
        {QStringLiteral("查看订单详情"), [address = orderAddress()] { navigation().toNamed(address); }});
    rows.append({QStringLiteral("下载稿件"), [this] {
                     // The current file is looked up when the row is tapped, not when the menu
                     // opens. Without files, value() gives an empty entry and the row does
                     // nothing.
                     const QString url = _files.value(_gallery->currentIndex()).url;
                     if (url.isEmpty())
                         return;
                     // The callback carries the address alone, so the save does not depend on this
                     // screen still being open.
                     ImageUtil::checkPermission({}, [url] { spawn(ImageUtil::saveOriginal(url)); }, {});
                 }});
    return ViewerActionSheet::open(std::move(rows), this);
}

bool ManuscriptScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched->objectName() == QStringLiteral("manuscriptMore") &&
        event->type() == QEvent::MouseButtonRelease) {
        // Returning true afterwards ends the release here, and the button does not get it.
        openMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ManuscriptScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a height of 800 the gallery gets 800 - 145 = 655 and the strip starts at 655. In a
    // window lower than the strip the gallery's height stops at 0 instead of going negative.
    _gallery->setGeometry(0, 0, width(), std::max(0, height() - kStripHeight));
    _bar->setGeometry(0, 0, width(), viewer::barHeight);
    _strip->setGeometry(0, height() - kStripHeight, width(), kStripHeight);
    // The bar lies over the top of the gallery and has to stay above it in the stacking order.
    _bar->raise();
}

} // namespace kavri

#include "moc_manuscript_screen_view.cpp"
