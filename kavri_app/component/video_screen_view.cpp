#include "kavri_app/component/video_screen_view.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/video_surface.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/fills_window.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/platform/video_player.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"

#include <QMouseEvent>

namespace kavri {

namespace {

// A post's video is what its record carries: most often a stored path on the image host
// ("video/….mp4"), else a complete address; a file of this machine (a clip not yet uploaded)
// plays from its file. Taken for a local file, a stored path opened nothing and left the page
// black.
QUrl sourceUrl(const QString& pathOrAddress) {
    const QString address = pictureAddress(pathOrAddress);
    const QUrl url(address);
    return url.scheme().isEmpty() ? QUrl::fromLocalFile(address) : url;
}

QCoro::Task<void> startPlayer(QPointer<VideoPlayer> player) {
    if (!player)
        co_return;
    player->setLooping(true);
    const bool ready = co_await player->initialize();
    // A player that cannot open leaves the page black; clicks and the menu keep working.
    if (ready && player)
        player->play();
}

} // namespace

VideoScreenView::VideoScreenView(QString url, bool downloadAllowed, QWidget* parent)
    : QWidget(parent), _url(std::move(url)), _downloadAllowed(downloadAllowed) {
    setObjectName(QStringLiteral("VideoScreenView"));
    setFillsWindow(this);
    _saver = [](const QString& address) { spawn(ImageUtil::saveOriginal(address)); };
    _surface = new VideoSurface(this);
    _surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    _player = videoPlayers().create(sourceUrl(_url), nullptr);
    _surface->setPlayer(_player.get());
    // A window without touch gestures needs a visible way out besides the back keys.
    _back = UtilsHelper::customBackBt([] { navigation().back(); }, this);
    _longPress.setSingleShot(true);
    _longPress.setInterval(kLongPressMs);
    connect(&_longPress, &QTimer::timeout, this, [this] {
        _longPressed = true;
        openMenu();
    });
    spawn(startPlayer(QPointer<VideoPlayer>(_player.get())));
}

VideoScreenView::~VideoScreenView() {
    // The surface must stop reading the player before it goes.
    _surface->setPlayer(nullptr);
}

void VideoScreenView::togglePlayback() {
    if (!_player->value().initialized)
        return;
    if (_player->value().playing)
        _player->pause();
    else
        _player->play();
}

ViewerActionSheet* VideoScreenView::openMenu() {
    if (!_downloadAllowed)
        return nullptr;
    const QString url = _url;
    QPointer<VideoScreenView> self(this);
    return ViewerActionSheet::open({{QStringLiteral("下载视频"),
                                     [self, url] {
                                         if (self)
                                             ImageUtil::checkPermission({},
                                                                        [self, url] {
                                                                            if (self)
                                                                                callCopy(self->_saver, url);
                                                                        },
                                                                        {});
                                     }}},
                                   this);
}

void VideoScreenView::resizeEvent(QResizeEvent*) {
    _surface->setGeometry(rect());
    _back->move(8, (viewer::barHeight - _back->height()) / 2);
    _back->raise();
}

void VideoScreenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        _longPressed = false;
        _longPress.start();
    }
}

void VideoScreenView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    _longPress.stop();
    if (!_longPressed && rect().contains(event->position().toPoint()))
        togglePlayback();
    _longPressed = false;
}

void VideoScreenView::contextMenuEvent(QContextMenuEvent*) {
    openMenu();
}

} // namespace kavri

#include "moc_video_screen_view.cpp"
