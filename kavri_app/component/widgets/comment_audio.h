#pragma once
// The voice tile of comments and voice posts: play or pause, a moving wave and the clip's
// length (or the time played). One clip plays in the whole program; a tile that starts hands
// over through AudioPlayerManager, and a tile scrolled fully out of sight stops its clip.
#include "kavri_app/platform/audio_player.h"
#include "kavri_app/theme/theme_carry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace kavri {

// The eight bar heights (fractions of the box) of the wave at phase t in [0, 1).
std::vector<double> centerWaveHeights(double t, int bars = 8);
// Bars of `barWidth` with `spacing` between, centred (from the left edge when they do not fit).
void paintCenterWave(QPainter& p, const QRectF& box, const std::vector<double>& heights, const QColor& colour,
                     double barWidth = 1, double spacing = 2);

class CenterWave final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override { _colour = carry.text(_colour); }
    explicit CenterWave(QWidget* parent = nullptr);
    ~CenterWave() override;
    void setPlaying(bool playing);
    bool playing() const { return _playing; }
    void setColour(const QColor& colour);
    // The heights painted now: flat 0.4 while not playing.
    std::vector<double> heights() const;
    QSize sizeHint() const override { return {28, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _playing = false;
    double _t = 0;
    int _timer = 0;
    QColor _colour;
};

class CommentAudio final : public QWidget {
    Q_OBJECT
public:
    // The comment card passes 28, 94, 6, 8; a tile over a cover 32, 114, 16, 18.
    explicit CommentAudio(QString audioUrl = {}, double height = 28, double width = 94, double radius = 6,
                          double horizontalInset = 8, QWidget* parent = nullptr);
    ~CommentAudio() override;

    // A recycled row shows another clip: the old one is released as if the tile went away.
    void setAudioUrl(const QString& audioUrl);
    const QString& audioUrl() const { return _url; }

    bool isPlaying() const { return _isPlaying; }
    bool hasStarted() const { return _hasStarted; }
    // Whole seconds of the time played once started, else of the length.
    QString durationText() const;
    AudioPlayer* player() const { return _player.get(); }
    CenterWave* wave() const { return _wave; }

    // What a tap does (tests and keyboard).
    void tap();
    // The visible fraction of the tile; 0 stops a playing clip.
    void visibilityChanged(double fraction);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void makePlayer();
    void releasePlayer();
    void pauseAndReset();
    void watchScrolling();
    void checkVisible();
    static QCoro::Task<void> initAudio(QPointer<CommentAudio> self, QPointer<AudioPlayer> player,
                                       QString url);
    static QCoro::Task<void> playPause(QPointer<CommentAudio> self);
    static QCoro::Task<void> releaseLater(AudioPlayer* player, QString url);
    static QCoro::Task<void> stopAfterView(QPointer<CommentAudio> self);

    QString _url;
    double _height, _width, _radius, _inset;
    std::unique_ptr<AudioPlayer> _player;
    bool _isPlaying = false;
    bool _hasStarted = false;
    bool _busy = false;
    qint64 _duration = 0;
    qint64 _position = 0;
    CenterWave* _wave;
    QList<QPointer<QObject>> _watched;
};

} // namespace kavri
