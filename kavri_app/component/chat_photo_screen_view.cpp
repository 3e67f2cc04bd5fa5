/*
 * Shows chat pictures as a zoomable gallery under a bar with a counter, and saves the current one
 * from a long-press menu. Two lists run in parallel by index: _shown decides what a page displays
 * and is tried first when saving, _remote is the fallback address. A long press opens the menu,
 * its entry asks for permission, and saveCurrent then hands a path or an address to one of two
 * replaceable savers. The default savers start a coroutine and return at once, so results reach
 * the user as toasts.
 */
#include "kavri_app/component/chat_photo_screen_view.h"

#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/fills_window.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"

#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QUrl>

namespace kavri {

namespace {

// isLocalPath looks only at the text, so the disk is asked as well; isFile also turns down a
// folder.
bool localFileExists(const QString& path) {
    return ChatPhotoScreen::isLocalPath(path) && QFileInfo(path).isFile();
}

} // namespace

// The path is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<void> saveLocalPicture(QString path) {
    if (!localFileExists(path)) {
        feedback().toast(QStringLiteral("本地文件不存在"), ToastKind::Error);
        co_return;
    }
    feedback().showLoading(QStringLiteral("正在保存..."));
    // Stays false unless the save reports success, so an exception and an unsuccessful result end
    // in the same error toast.
    bool saved = false;
    try {
        const SaveResult result = co_await DesktopMedia::saveFile(path);
        saved = result.isSuccess;
    } catch (const std::exception&) {
    }
    feedback().dismissLoading();
    if (saved)
        feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
    else
        feedback().toast(QStringLiteral("保存失败"), ToastKind::Error);
}

bool ChatPhotoScreen::isLocalPath(const QString& path) {
    if (path.isEmpty())
        return false;
    // The folder name wins over the scheme, and other text without a web scheme counts as local
    // too, so true does not mean that the file exists.
    return path.contains(QLatin1String("chat_images")) ||
           (!path.startsWith(QLatin1String("http://")) && !path.startsWith(QLatin1String("https://")));
}

ChatPhotoScreen::ChatPhotoScreen(QStringList shown, QStringList remote, int index, QWidget* parent)
    : QWidget(parent), _shown(std::move(shown)), _remote(std::move(remote)) {
    setObjectName(QStringLiteral("ChatPhotoScreen"));
    setFillsWindow(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::background());
    setPalette(pal);
    _fileSaver = [](const QString& path) { spawn(saveLocalPicture(path)); };
    _urlSaver = [](const QString& url) { spawn(ImageUtil::saveOriginal(url)); };

    _gallery = new ZoomableGallery(this);
    const QStringList pages = _shown;
    _gallery->setPages(
        int(pages.size()),
        [pages](int i) {
            const QString page = pages.value(i);
            // A cached copy is shown from disk; an address or a stored path (or a file gone
            // since) from the image host.
            if (localFileExists(page))
                return ImageSource(QUrl::fromLocalFile(page).toString());
            return ImageSource(pictureAddress(page));
        },
        index);
    // Connected after setPages, so the first counter text is set by hand below, once
    // buildViewerBar has filled _counter.
    connect(_gallery, &ZoomableGallery::currentChanged, this,
            [this] { _counter->setText(_gallery->counterText()); });
    connect(_gallery, &ZoomableGallery::longPressed, this, [this] { openMenu(); });
    _bar = buildViewerBar(this, &_counter);
    _counter->setText(_gallery->counterText());
}

QString ChatPhotoScreen::counterText() const {
    return _gallery->counterText();
}

void ChatPhotoScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _gallery->setGeometry(rect());
    _bar->setGeometry(0, 0, width(), viewer::barHeight);
    // Gallery and bar are siblings and the gallery fills the whole view, so the bar has to be
    // lifted above it.
    _bar->raise();
}

ViewerActionSheet* ChatPhotoScreen::openMenu() {
    if (_shown.isEmpty())
        return nullptr;
    return ViewerActionSheet::open(
        {{QStringLiteral("保存到相册"),
          [this] { ImageUtil::checkPermission({}, [this] { saveCurrent(); }, {}); }}},
        this);
}

void ChatPhotoScreen::saveCurrent() {
    const int i = _gallery->currentIndex();
    // value() gives an empty string outside the list. With three shown pictures and two addresses,
    // index 2 without a file ends in the "expired" toast.
    const QString path = _shown.value(i);
    if (localFileExists(path)) {
        _fileSaver(path);
        return;
    }
    const QString url = _remote.value(i);
    if (url.isEmpty()) {
        feedback().toast(QStringLiteral("图片已过期，无法保存"), ToastKind::Error);
        return;
    }
    _urlSaver(url);
}

} // namespace kavri

#include "moc_chat_photo_screen_view.cpp"
