/*
 * Shows one advertisement as an overlay that covers its host window, and lets a coroutine wait
 * until it is gone. The overlay is a child of the window and watches it through an event filter to
 * keep its size. The close button, the back key and the picture all end in finish(), which emits
 * closed() once and has the widget deleted. A tap on the picture additionally opens the
 * advertisement's target.
 */
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/utils/other_utils.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {
constexpr int kPictureWidth = 300;
constexpr int kPictureHeight = 400;
constexpr int kCloseSize = 28;
constexpr int kPopGap = 10;

// Prefers the active window and otherwise takes the first visible top-level one, which covers the
// case where the application has no focus. Null means there is nothing to show the pop-up over.
QWidget* hostWindow() {
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            return w;
    return nullptr;
}
} // namespace

HomePopDialog::HomePopDialog(AdwordsInfo ad, QWidget* window) : QWidget(window), _ad(std::move(ad)) {
    setObjectName(QStringLiteral("homePopDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    _column = new QWidget(this);
    auto* v = new QVBoxLayout(_column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(kPopGap);
    auto* close = new TapArea([this] { closeButtonTap(); }, _column);
    close->setObjectName(QStringLiteral("popClose"));
    close->setFixedSize(kCloseSize, kCloseSize);
    auto* icon = new AssetIcon(QStringLiteral("assets/images/icon_home_pop_close.png"),
                               QSize(kCloseSize, kCloseSize), std::nullopt, close);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(close, 0, Qt::AlignRight);
    LoadStateBuilder states;
    states.width = kPictureWidth;
    states.height = kPictureHeight;
    // The placeholder is an empty see-through widget, so the dimmed page shows through in place of
    // a grey box.
    states.customPlaceholder = [] {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_TranslucentBackground);
        return w;
    };
    auto* picture = new NetworkImageView(
        ImageSource(cards::pictureAddress(_ad.Image.value_or(QString())), 1, kPictureWidth * 2), states,
        _column);
    picture->setObjectName(QStringLiteral("popPicture"));
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    picture->setCursor(Qt::PointingHandCursor);
    // The same filter object serves the picture's clicks and, below, the window's resizes;
    // eventFilter() tells them apart by the sender.
    picture->installEventFilter(this);
    v->addWidget(picture);
    if (window)
        window->installEventFilter(this);
    layoutInside();
}

// Without a window it finishes at once and shows nothing. Otherwise the caller is suspended until
// finish() emits closed().
QCoro::Task<void> HomePopDialog::present(AdwordsInfo ad) {
    QWidget* window = hostWindow();
    if (!window)
        co_return;
    QPointer<HomePopDialog> dialog = new HomePopDialog(std::move(ad), window);
    dialog->show();
    dialog->raise();
    // No click asks for it, so it is never refused; while it shows, a click that reaches a page
    // beneath it (queued before it covered the page) opens no sheet there.
    sheet_openers::overlayShown(dialog);
    co_await qCoro(dialog.data(), &HomePopDialog::closed);
}

void HomePopDialog::layoutInside() {
    if (QWidget* w = parentWidget())
        setGeometry(w->rect());
    // The column is 300 wide and 400 + 10 + 28 = 438 high. In a window of 1000 by 800 it is placed
    // at x 350 and y 181.
    const QSize s(kPictureWidth, kPictureHeight + kPopGap + kCloseSize);
    _column->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void HomePopDialog::closeButtonTap() {
    finish();
}

void HomePopDialog::pictureTap() {
    // Both texts are copied out before finish(), which schedules this widget for deletion. The
    // pop-up is also hidden first, so the target does not open beneath it.
    const QString url = _ad.Url.value_or(QString());
    const QString title = _ad.Title.value_or(QString()) + QStringLiteral("(首页弹窗)");
    finish();
    OtherUtils::jumpAdvertisement(url, title);
}

void HomePopDialog::finish() {
    // Repeated calls stop here, so closed() is emitted a single time. The same flag makes the
    // dialog refuse the back key once it is closing.
    if (_done)
        return;
    _done = true;
    hide();
    Q_EMIT closed();
    // Deletion happens through the delete-on-close attribute, so this call is what frees the
    // widget; hiding alone would leave it in the window.
    close();
}

void HomePopDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), post_style::popScrim);
}

void HomePopDialog::mousePressEvent(QMouseEvent* e) {
    e->accept(); // the barrier takes the tap and does nothing
}

// The window's events are only observed and passed on. A left release on the picture is consumed,
// because the tap has already closed the dialog; other buttons take the normal path.
bool HomePopDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget() && e->type() == QEvent::Resize)
        layoutInside();
    else if (o != parentWidget() && e->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        pictureTap();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace kavri

#include "moc_home_pop_dialog.cpp"
