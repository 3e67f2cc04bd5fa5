#pragma once
// The video area of the edit page: empty without a player, a spinner while the player opens,
// then the current picture, fitted and centred. A click is the page's playback toggle.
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

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void onInitialized();
    QPointer<Trimmer> _trimmer;
    bool _ready = false;
    int _spin = 0;
};

} // namespace kavri
