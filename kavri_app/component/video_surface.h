#pragma once
// Paints a video player's current picture on a plain widget, fitted and centred on black, so
// a video shows wherever widgets paint (also without GL, as under Xvfb or offscreen).
#include "kavri_app/platform/video_player.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class VideoSurface final : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    // The player is not owned; the surface follows its pictures until it is gone.
    void setPlayer(VideoPlayer* player);
    VideoPlayer* player() const { return _player; }
    // Where the picture lies in the widget (empty without one).
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<VideoPlayer> _player;
    QMetaObject::Connection _frames;
};

} // namespace kavri
