#pragma once
// The hold-to-talk sheet: holding "按住 说话" records one voice clip; releasing keeps it
// (one whole second at least) and hands its path and seconds over, releasing over the round
// close button throws it away; a clip ends by itself at 60 seconds.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

class VoiceRecorder;

class AudioRecordBottomSheet final : public QWidget {
    Q_OBJECT
public:
    using Recorded = std::function<void(const QString& path, int seconds)>;
    AudioRecordBottomSheet(Recorded onRecorded, bool isKeyboard, std::function<void()> onClose,
                           QWidget* parent = nullptr);
    ~AudioRecordBottomSheet() override;

    // "05:37" for 5.37 s while recording, "00:00" otherwise.
    static QString timerText(qint64 elapsedMs, bool recording);

    bool recording() const { return _recording; }
    bool starting() const { return _starting; }
    bool overClose() const { return _overClose; }
    qint64 elapsedMs() const { return _elapsedMs; }
    QString currentPath() const { return _path; }
    QRect holdPillRect() const;
    QRect closeButtonRect() const;
    QWidget* keyboardButton() const { return _keyboard; }
    QSize sizeHint() const override;

    // The press on the hold bar, as the mouse gives it (global positions for the move).
    void pressStart();
    void pressMove(const QPoint& globalPos);
    void pressEnd();
    // The tap on the close button: discards a running clip, then closes.
    void closePanel();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    friend struct RecordSheetSteps;
    enum class Release { keep, discard };
    bool isPointerOverCloseButton(const QPoint& globalPos) const;
    void startTicker();
    void stopTicker();
    void onTick();
    void finishRecordingAndSend();
    void cancelRecording();
    void close();
    void resetState();

    Recorded _onRecorded;
    bool _isKeyboard;
    std::function<void()> _onClose;
    VoiceRecorder* _recorder;
    bool _recording = false;
    bool _starting = false;
    bool _stopping = false;
    std::optional<Release> _pendingRelease;
    QString _path;
    qint64 _elapsedMs = 0;
    qint64 _startedAtMs = 0;
    int _ticker = 0;
    bool _overClose = false;
    bool _pressing = false;
    QWidget* _keyboard = nullptr;
};

} // namespace kavri
