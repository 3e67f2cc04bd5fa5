#pragma once
// The trim strip under the video: three time labels over a row of thumbnails, a white frame
// with a handle at each end marking the selection, and a scrubber following playback.
// TrimViewer picks the fixed strip (the whole video across the width) or, for a video at
// least as long as the trim area duration, the scrollable one (a window over a longer row
// that scrolls by itself while a handle is held at an edge).
#include "kavri_app/component/widgets/video_trimmer/duration_style.h"
#include "kavri_app/component/widgets/video_trimmer/trim_geometry.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QVariantAnimation;

namespace kavri {

class Trimmer;
class ThumbnailGenerator;
class ThumbnailRow;

enum class ViewerType { automatic };

struct TrimViewerSettings {
    double viewerWidth = 400;
    double viewerHeight = 50;
    ViewerType viewerType = ViewerType::automatic;
    qint64 maxVideoLengthMs = 15000;
    bool showDuration = true;
    QColor durationColor = Qt::white;
    DurationStyle durationStyle = DurationStyle::FORMAT_HH_MM_SS;
    std::function<void(double)> onChangeStart;
    std::function<void(double)> onChangeEnd;
    std::function<void(bool)> onChangePlaybackState;
    double paddingFraction = 0.2;
    TrimEditorProperties editorProperties;
    TrimAreaProperties areaProperties;
    std::function<void()> onThumbnailLoadingComplete;
};

// Draws the selection frame, its handles at mid-height and, right of the start handle, the
// scrubber line, in strip coordinates.
struct TrimEditorPainter {
    QPointF startPos;
    QPointF endPos;
    double scrubberX = 0;
    double borderRadius = 4;
    double startCircleSize = 5;
    double endCircleSize = 5;
    double borderWidth = 3;
    double scrubberWidth = 1;
    bool showScrubber = true;
    QColor circleColor = Qt::white;
    QColor borderColor = Qt::white;
    QColor scrubberColor = Qt::white;

    bool drawsScrubber() const { return showScrubber && int(scrubberX) > int(startPos.x()); }
    void paint(QPainter& p) const;
};

// What the fixed and the scrollable strip share: the frame and its drags, the playback
// listener, the scrubber animation, the labels and the thumbnail row.
class TrimStripBase : public QWidget {
    Q_OBJECT
public:
    TrimStripBase(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent);
    ~TrimStripBase() override;

    // Runs after the first frame by itself; tests may run it at once.
    virtual void setUp() = 0;
    bool isSetUp() const { return _setUp; }

    const TrimFrame& frame() const { return _frame; }
    double selectionStart() const { return _start; }
    double selectionEnd() const { return _end; }
    int numberOfThumbnails() const { return _thumbnailCount; }
    double stripWidth() const; // thumbnailViewerW, or W in the scrollable strip
    ThumbnailRow* thumbnailRow() const { return _row; }
    TrimEditorPainter painter() const;
    int overlayPad() const { return _overlayPad; }
    qint64 videoLength() const { return _videoLength; }

    // A strip that replaces this one at another width: this one leaves the player as it is
    // when it goes, and the next one takes over the selection once it is set up.
    void handOverPlayer() { _handsOverPlayer = true; }
    void keepSelection(double startMs, double endMs) { _kept = std::pair(startMs, endMs); }

    // The drag as the strip's own coordinates see it (x from the strip's left edge).
    void dragStart(double x);
    void dragUpdate(double x, double dx);
    void dragEnd();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

    // Playback listener, volume, video length; false without a player.
    bool initializeVideoController();
    void startThumbnails(int count, double rowWidth);
    void resetAnimation();
    virtual void onStartDragged();
    virtual void onEndDragged();
    virtual void afterDragUpdate() {}
    virtual void beforeDragEnd() {}
    double stripLeft() const;
    double labelsHeight() const;
    void placeRow();
    void placeOverlay();
    // After a set-up: the selection a replaced strip held, where this kind of strip can show it.
    virtual void restoreKept();

    QPointer<Trimmer> _trimmer;
    TrimViewerSettings _settings;
    TrimFrame _frame;
    double _start = 0;
    double _end = 0;
    qint64 _videoLength = 0;
    qint64 _position = 0;
    double _tileSize = 50;
    int _thumbnailCount = 0;
    double _startCircleSize = 5;
    double _endCircleSize = 5;
    double _width = 0; // 0 until measured
    bool _setUp = false;
    ThumbnailRow* _row = nullptr;
    ThumbnailGenerator* _generator = nullptr;
    QVariantAnimation* _scrub = nullptr;
    double _lastMouseX = 0;
    QWidget* _overlay = nullptr;
    int _overlayPad = 0;
    bool _handsOverPlayer = false;
    std::optional<std::pair<double, double>> _kept;

private:
    void onPlayerChanged();
};

class FixedTrimViewer final : public TrimStripBase {
    Q_OBJECT
public:
    FixedTrimViewer(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent = nullptr);
    void setUp() override;

protected:
    void restoreKept() override;
};

class ScrollableTrimViewer final : public TrimStripBase {
    Q_OBJECT
public:
    ScrollableTrimViewer(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent = nullptr);
    ~ScrollableTrimViewer() override;
    void setUp() override;

    const ScrollableTrimLayout& layout() const { return _layout; }
    double scrollTarget() const { return _scrollTarget; }
    double scrollOffset() const;
    bool countingDown() const;
    bool scrolling() const;

protected:
    void onStartDragged() override;
    void onEndDragged() override;
    void afterDragUpdate() override;
    void beforeDragEnd() override;

private:
    enum class Direction { forward, backward };
    void startTimer(Direction d);
    void startScrolling(Direction d);
    void scrollTick(Direction d);
    void cancelTimers();
    double maxOffset() const;

    ScrollableTrimLayout _layout;
    double _scrollTarget = 0;
    int _delayTimer = 0;
    int _scrollTimer = 0;
    int _countdown = 0;
    QVariantAnimation* _scroll = nullptr;
};

// Empty until the trimmer has told initialized, then one strip. Once laid out, the viewer's own
// width is the strip's (the settings' width stands until then), and a strip of the new width
// replaces the old one whenever the viewer's width changes; it keeps the selection where it can.
class TrimViewer final : public QWidget {
    Q_OBJECT
public:
    TrimViewer(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent = nullptr);
    TrimStripBase* strip() const { return _strip; }
    std::optional<bool> scrollableAllowed() const { return _scrollable; }
    // The width strips are made at now.
    double viewerWidth() const { return _settings.viewerWidth; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void onInitialized();
    void makeStrip();
    void remakeStrip();
    void placeStrip();
    QPointer<Trimmer> _trimmer;
    TrimViewerSettings _settings;
    std::optional<bool> _scrollable;
    TrimStripBase* _strip = nullptr;
    bool _remakePending = false;
};

} // namespace kavri
