#pragma once
// The video area of the edit page: empty without a player, a spinner while the player opens,
// then the current picture, fitted and centred; before the player has shown one (a paused player
// shows none until it plays), the clip's first frame. A click is the page's playback toggle.
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kavri {

class Trimmer;

class VideoViewer final : public QWidget {
    Q_OBJECT
public:
    explicit VideoViewer(Trimmer* trimmer, QWidget* parent = nullptr);
    ~VideoViewer() override;
    bool isReady() const { return _ready; }
    // The clip's first frame, once read; null before.
    QImage firstFrame() const { return _first; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void onInitialized();
    void showFirstFrame(const QImage& frame);
    friend struct VideoViewerFirstFrame;
    QPointer<Trimmer> _trimmer;
    bool _ready = false;
    int _spin = 0;
    QImage _first;
};

} // namespace kavri
