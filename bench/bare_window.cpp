// The start-up benchmark's yardstick: the least a Qt Widgets program does to show a window of
// the program's first size with some Chinese text, ending at its first painted frame as the
// program does when KAVRI_EXIT_ON_FIRST_FRAME asks it to, and reporting that frame as the
// program does to KAVRI_FIRST_FRAME_REPORT.
#include "kavri_app/platform/first_frame_report.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class ExitOnFirstFrame final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->isVisible()) {
            _seen = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    kavri::writeFirstFrameReport();
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool _seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.installEventFilter(new ExitOnFirstFrame(&app));
    QWidget window;
    window.resize(420, 880);
    auto* layout = new QVBoxLayout(&window);
    for (const char* text : {"欢迎来到墨舟", "登录", "注册新账号", "用户协议与隐私政策"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), &window));
    window.show();
    return app.exec();
}
