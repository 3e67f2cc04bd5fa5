#pragma once
// The page on which a picked video is cut before posting: the video, the trim strip (at most
// 15 seconds), and "下一步", which cuts and closes with {"outputPath", "duration"}.
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QProgressBar;
class QPushButton;

namespace kavri {

class Trimmer;
class TrimViewer;
class VideoViewer;

class VideoEditView final : public QWidget {
    Q_OBJECT
public:
    // onDone: the result after a save, nothing when the user leaves with the back button.
    // The opener removes the page then.
    using Done = std::function<void(std::optional<QVariantMap> result)>;
    VideoEditView(QString videoFile, Done onDone, QWidget* parent = nullptr);
    ~VideoEditView() override;

    // "duration": whole seconds of (end − start), at least two digits.
    static QString durationText(double startMs, double endMs);

    Trimmer* trimmer() const { return _trimmer; }
    TrimViewer* trimViewer() const { return _trimViewer; }
    VideoViewer* videoViewer() const { return _video; }
    QPushButton* nextButton() const { return _next; }
    QPushButton* backButton() const { return _back; }
    bool saving() const { return _progress; }
    double selectionStart() const { return _start; }
    double selectionEnd() const { return _end; }

    // "下一步"; ignored while a save runs.
    void save();

private:
    void back();

    QString _file;
    Done _onDone;
    Trimmer* _trimmer;
    double _start = 0;
    double _end = 0;
    bool _progress = false;
    bool _closed = false;
    QProgressBar* _bar = nullptr;
    QPushButton* _back = nullptr;
    QPushButton* _next = nullptr;
    VideoViewer* _video = nullptr;
    TrimViewer* _trimViewer = nullptr;
};

} // namespace kavri
