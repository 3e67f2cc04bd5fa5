/*
 * Shows a small tile that plays and pauses one audio clip, with a moving wave in its middle and a
 * count of seconds at its right. A tap runs a coroutine that registers the tile's player with the
 * shared AudioPlayerManager before playing, and the manager's signal resets the tile once another
 * player becomes current. Player signals feed the duration and position that painting reads.
 * Scrolling, moving and hiding lead to a visibility check that stops a playing clip once nothing
 * of the tile shows. Since the tile can go or change clip during an await, the coroutines hold
 * QPointers and copies of the address.
 */
#include "kavri_app/component/widgets/comment_audio.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/audio_player_manager.h"
#include "kavri_app/utils/media/clip_length.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace kavri {

// Each bar runs an eighth of a cycle behind the one before, so eight bars hold one whole wave, and
// the farther a bar is from the middle the lower it may rise. With 8 bars at t = 0, bar 6 has s =
// 1 and d = 2.5, which gives about 0.57; bar 2 has s = -1, which gives 0 and is raised to 0.2. A
// count of zero or less gives an empty list.
std::vector<double> centerWaveHeights(double t, int bars) {
    std::vector<double> out;
    out.reserve(std::size_t(std::max(0, bars)));
    const double middle = (bars - 1) / 2.0;
    for (int i = 0; i < bars; ++i) {
        const double s = std::sin(2 * std::numbers::pi * t - i * std::numbers::pi / 4);
        const double d = std::abs(i - middle);
        // The added 0.01 keeps the division defined for a single bar, where middle is 0.
        const double h = (0.5 + 0.5 * s) * (1 - d / (middle + 0.01) * 0.6);
        out.push_back(std::clamp(h, 0.2, 1.0));
    }
    return out;
}

void paintCenterWave(QPainter& p, const QRectF& box, const std::vector<double>& heights, const QColor& colour,
                     double barWidth, double spacing) {
    if (heights.empty())
        return;
    const double n = double(heights.size());
    const double total = n * barWidth + (n - 1) * spacing;
    // Bars wider together than the box start at its left edge and run over on the right. Three
    // bars 2 wide with spacing 1 take 8, so a box 28 wide starts them 10 in.
    const double x0 = box.left() + std::max(0.0, (box.width() - total) / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double h = box.height() * heights[i];
        p.drawRoundedRect(
            QRectF(x0 + double(i) * (barWidth + spacing), box.top() + (box.height() - h) / 2, barWidth, h),
            0.5, 0.5);
    }
    p.restore();
}

// ---- wave

CenterWave::CenterWave(QWidget* parent) : QWidget(parent), _colour(cards::lineButton) {
    // Mouse events go to the tile around the wave, so a click on the bars counts as a click on the
    // tile.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(28, 18);
}

CenterWave::~CenterWave() {
    if (_timer)
        scheduler().cancel(_timer);
}

// Repeating the current state returns early; otherwise a second start would overwrite _timer and
// leave the first periodic timer with no handle to cancel it by.
void CenterWave::setPlaying(bool playing) {
    if (playing == _playing)
        return;
    _playing = playing;
    if (playing) {
        // One cycle in 1200 ms, repeated; stopping keeps the phase reached.
        _timer = scheduler().periodic(40, this, [this] {
            // Each tick adds a thirtieth of a cycle, and fmod keeps the phase below 1.
            _t = std::fmod(_t + 40.0 / 1200.0, 1.0);
            update();
        });
    } else if (_timer) {
        scheduler().cancel(_timer);
        _timer = 0;
    }
    update();
}

void CenterWave::setColour(const QColor& colour) {
    _colour = colour;
    update();
}

// At rest the eight bars are level at 0.4 of the height, about 7 of the widget's 18 pixels.
std::vector<double> CenterWave::heights() const {
    return _playing ? centerWaveHeights(_t) : std::vector<double>(8, 0.4);
}

void CenterWave::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCenterWave(p, rect(), heights(), _colour);
}

// ---- tile

CommentAudio::CommentAudio(QString audioUrl, double height, double width, double radius,
                           double horizontalInset, QWidget* parent)
    : QWidget(parent), _url(std::move(audioUrl)), _height(height), _width(width), _radius(radius),
      _inset(horizontalInset), _wave(new CenterWave(this)) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(int(width), int(height));
    // The 28 and 18 repeat the fixed size CenterWave gives itself; change them together or the
    // wave sits off centre.
    _wave->move((int(width) - 28) / 2, (int(height) - 18) / 2);
    connect(&AudioPlayerManager::instance(), &AudioPlayerManager::onPlayerIdChanged, this,
            [this](std::optional<QString> id) {
                // Another clip took over; so did another tile of this clip, since the manager
                // stopped this tile's player for it.
                if (!id || id->isEmpty() || !_isPlaying)
                    return;
                if (*id != _url || AudioPlayerManager::instance().currentPlayer() != _player.get())
                    pauseAndReset();
            });
    makePlayer();
}

CommentAudio::~CommentAudio() {
    releasePlayer();
}

// Puts the tile back to its unplayed state and starts loading the current _url. A player already
// held has to go through releasePlayer first, as setAudioUrl does, so that it is stopped with the
// manager before it is deleted.
void CommentAudio::makePlayer() {
    _duration = 0;
    _position = 0;
    _isPlaying = false;
    _hasStarted = false;
    _wave->setPlaying(false);
    // A tile without a clip (a comment card before its comment, a card without a voice clip)
    // has nothing to play and makes no player.
    if (_url.isEmpty())
        return;
    _player = audioPlayers().create(this);
    AudioPlayer* player = _player.get();
    connect(player, &AudioPlayer::durationChanged, this, [this](qint64 ms) {
        _duration = ms;
        update();
    });
    connect(player, &AudioPlayer::positionChanged, this, [this](qint64 ms) {
        _position = ms;
        update();
    });
    connect(player, &AudioPlayer::completed, this, [this, player] {
        _isPlaying = false;
        // Clearing _hasStarted turns the label from the time played back to the clip's length,
        // which _duration still holds.
        _hasStarted = false;
        _position = 0;
        _wave->setPlaying(false);
        update();
        spawn(player->seek(0));
        spawn(AudioPlayerManager::instance().stopIfCurrent(player, _url));
    });
    spawn(initAudio(QPointer<CommentAudio>(this), QPointer<AudioPlayer>(player), _url));
}

// Takes the player out of the tile's ownership and leaves its deletion to releaseLater.
// Disconnecting first keeps late signals of the old player from changing a tile that may already
// show another clip, and without a parent the player is not deleted among the tile's children.
void CommentAudio::releasePlayer() {
    if (!_player)
        return;
    // The manager may still stop this player after the tile went; it is gone only then.
    AudioPlayer* player = _player.release();
    player->disconnect(this);
    player->setParent(nullptr);
    spawn(releaseLater(player, _url));
}

QCoro::Task<void> CommentAudio::releaseLater(AudioPlayer* player, QString url) {
    co_await AudioPlayerManager::instance().stopIfCurrent(player, url);
    player->deleteLater();
}

void CommentAudio::setAudioUrl(const QString& audioUrl) {
    if (audioUrl == _url)
        return;
    // This runs before _url changes because the manager is asked to stop the player under the
    // address it was playing.
    releasePlayer();
    _url = audioUrl;
    makePlayer();
    update();
}

QCoro::Task<void> CommentAudio::initAudio(QPointer<CommentAudio> self, QPointer<AudioPlayer> player,
                                          QString url) {
    std::optional<qint64> length;
    try {
        length = co_await player->load(QUrl(url));
    } catch (const std::exception&) {
        // An unreadable clip reads "0″"; nothing is shown.
    }
    // During the load the tile may have been destroyed or given another clip; comparing the
    // players keeps an old clip's length off the new one.
    if (!self || !player || self->_player.get() != player)
        co_return;
    if (length && *length > 0) {
        self->_duration = *length;
        self->update();
        co_return;
    }
    // A player that has not opened the clip (none does without a sound output) knows no length:
    // the clip itself tells it. What the player learns meanwhile is not overwritten.
    auto reading = clipLengthMs(url);
    length = co_await std::move(reading);
    if (self && player && self->_player.get() == player && length && self->_duration <= 0) {
        self->_duration = *length;
        self->update();
    }
}

// While _busy is set further taps are dropped, so a quick double tap does not start a second play
// or pause over the first.
void CommentAudio::tap() {
    if (_busy || !_player || _url.isEmpty())
        return;
    _busy = true;
    spawn(playPause(QPointer<CommentAudio>(this)));
}

QCoro::Task<void> CommentAudio::playPause(QPointer<CommentAudio> self) {
    QPointer<AudioPlayer> player = self->_player.get();
    const QString url = self->_url;
    try {
        if (self->_isPlaying) {
            // Pausing keeps the clip current with the manager.
            co_await player->pause();
            if (self) {
                self->_isPlaying = false;
                self->_wave->setPlaying(false);
            }
        } else {
            // _isPlaying is still false here, so an onPlayerIdChanged raised during registration
            // is ignored by this tile's own handler.
            co_await AudioPlayerManager::instance().registerPlayer(player, url);
            if (!self || !player || self->_player.get() != player)
                co_return;
            // A stopped player is given the address again, one at its end goes back to 0 first,
            // and any other resumes where it was. Paused at 2000 of 5000 ms it goes on from 2000;
            // at 5000 of 5000 it starts over. An unknown length is 0, and without the check for
            // that, position 0 would count as the end.
            const AudioState state = player->state();
            if (state == AudioState::stopped) {
                co_await player->play(QUrl(url));
            } else if (state == AudioState::completed ||
                       (self->_duration > 0 && self->_position >= self->_duration)) {
                co_await player->seek(0);
                if (self)
                    self->_position = 0;
                co_await player->resume();
            } else {
                co_await player->resume();
            }
            if (self && player) {
                self->_hasStarted = true;
                self->_isPlaying = true;
                self->_wave->setPlaying(true);
            }
        }
    } catch (const std::exception&) {
        // A clip that cannot play leaves the play icon.
    }
    if (self) {
        self->_busy = false;
        self->update();
    }
}

void CommentAudio::pauseAndReset() {
    // The manager already stopped this player; only the view goes back to the start.
    if (!_isPlaying)
        return;
    _isPlaying = false;
    _hasStarted = false;
    _position = 0;
    _wave->setPlaying(false);
    update();
}

// Any visible part, however small, lets the clip play on; only a fraction of 0 stops it.
void CommentAudio::visibilityChanged(double fraction) {
    if (fraction > 0 || !_isPlaying)
        return;
    spawn(stopAfterView(QPointer<CommentAudio>(this)));
}

QCoro::Task<void> CommentAudio::stopAfterView(QPointer<CommentAudio> self) {
    QPointer<AudioPlayer> player = self->_player.get();
    const QString url = self->_url;
    // The flag is cleared before the first await, so another visibility report during the pause
    // finds nothing playing and starts no second stop.
    self->_isPlaying = false;
    self->_wave->setPlaying(false);
    self->update();
    co_await player->pause();
    // The time played stays on the tile; the next tap finds the player stopped and starts over.
    if (player)
        co_await AudioPlayerManager::instance().stopIfCurrent(player, url);
}

// Gives the time played once playback has started and the clip's length before that, in whole
// seconds rounded down: 5999 ms reads 5.
QString CommentAudio::durationText() const {
    return QString::number((_hasStarted ? _position : _duration) / 1000);
}

QSize CommentAudio::sizeHint() const {
    return {int(_width), int(_height)};
}

void CommentAudio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cards::voiceTileFill());
    p.drawRoundedRect(QRectF(rect()), _radius, _radius);
    const QColor ink = cards::nameText();
    const QRectF icon(_inset, (height() - 16) / 2.0, 16, 16);
    p.setBrush(ink);
    if (_isPlaying) {
        // The two pause bars cover 3 to 6.5 and 9.5 to 13 of the 16 pixel icon, leaving 3 pixels
        // at either side and between them.
        p.drawRect(QRectF(icon.left() + 3, icon.top() + 2, 3.5, 12));
        p.drawRect(QRectF(icon.left() + 9.5, icon.top() + 2, 3.5, 12));
    } else {
        QPainterPath tri;
        tri.moveTo(icon.left() + 3, icon.top() + 2);
        tri.lineTo(icon.right() - 2, icon.center().y());
        tri.lineTo(icon.left() + 3, icon.bottom() - 2);
        tri.closeSubpath();
        p.drawPath(tri);
    }
    QFont f;
    f.setPixelSize(12);
    p.setFont(f);
    // Shapes are filled with the brush and no pen, but text is drawn with the pen, so it is set
    // again here.
    p.setPen(ink);
    p.drawText(QRectF(0, 0, width() - _inset, height()), Qt::AlignRight | Qt::AlignVCenter,
               durationText() + u"″"_s);
}

void CommentAudio::mousePressEvent(QMouseEvent* event) {
    // The press is the tile's, so the card or list beneath starts no tap of its own.
    event->accept();
}

void CommentAudio::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the tile does not count, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    event->accept();
}

// Out of sight: no pixel of the tile inside every scrolling ancestor's viewport.
void CommentAudio::checkVisible() {
    if (!isVisible()) {
        visibilityChanged(0);
        return;
    }
    QRect shown = rect();
    QWidget* w = this;
    while (QWidget* parent = w->parentWidget()) {
        // Moves the rectangle into the parent's coordinates before clipping it there, one ancestor
        // at a time. A tile 40 high with its top 30 pixels above the viewport keeps 10 rows, a
        // fraction of 0.25.
        shown.translate(w->pos());
        shown &= parent->rect();
        w = parent;
        if (shown.isEmpty())
            break;
    }
    // A tile of no size counts as out of sight, which also avoids dividing by zero.
    const double area = double(width()) * height();
    visibilityChanged(area > 0 ? double(shown.width()) * shown.height() / area : 0);
}

void CommentAudio::watchScrolling() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area)
            continue;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            // This runs at every show, so bars already connected are skipped; otherwise one scroll
            // step would run the check several times.
            if (_watched.contains(bar))
                continue;
            _watched.append(bar);
            // Scrolling moves an ancestor and not the tile within its parent, so moveEvent alone
            // would miss it.
            connect(bar, &QScrollBar::valueChanged, this, [this] { checkVisible(); });
        }
    }
}

void CommentAudio::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Looked up on showing because the tile may be placed inside a scroll area after it was
    // constructed.
    watchScrolling();
}

void CommentAudio::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    visibilityChanged(0);
}

void CommentAudio::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // An idle tile has nothing to stop, so it is spared the walk through its ancestors.
    if (_isPlaying)
        checkVisible();
}

} // namespace kavri

#include "moc_comment_audio.cpp"
