#pragma once
// The full-window player of a video post: plays its video in a loop, a click pauses or
// resumes, and a long press (or the right button) offers "下载视频" when downloading is
// allowed. The picture is painted from the player's frames on a plain widget; a back arrow in
// the corner leaves it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kavri {

class VideoPlayer;
class VideoSurface;
class ViewerActionSheet;

class VideoScreenView final : public QWidget {
    Q_OBJECT
public:
    // Saves the video's address; tests replace it. The default goes through ImageUtil::saveOriginal.
    using Saver = std::function<void(const QString& url)>;

    VideoScreenView(QString url, bool downloadAllowed, QWidget* parent = nullptr);
    ~VideoScreenView() override;

    VideoPlayer* player() const { return _player.get(); }
    VideoSurface* surface() const { return _surface; }
    // Pauses a playing video, plays it otherwise.
    void togglePlayback();
    // The download menu, or null when downloading is not allowed.
    ViewerActionSheet* openMenu();
    void setSaver(Saver saver) { _saver = std::move(saver); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString _url;
    bool _downloadAllowed = false;
    std::unique_ptr<VideoPlayer> _player;
    VideoSurface* _surface = nullptr;
    QWidget* _back = nullptr;
    QTimer _longPress;
    bool _longPressed = false;
    Saver _saver;
};

} // namespace kavri
