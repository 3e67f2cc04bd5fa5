// The start-up benchmark's yardstick: the least a Qt Widgets program does to show a window of
// the program's first size with some Chinese text, ending at its first painted frame as the
// program does when KAVRI_EXIT_ON_FIRST_FRAME asks it to, and reporting that frame as the
// program does to KAVRI_FIRST_FRAME_REPORT.
//
// Started with the spare reader's argument (--kavri-reader-spare), it is the reader window
// benchmark's yardstick for a click that finds a spare waiting: it does the same work as ahead
// of the click as a spare reader may (the application, its window built and polished, not
// shown), says "ready" on its standard output, and shows the window when one line comes on its
// standard input; at its first frame it says "shown", as a spare reader does.
#include "kavri_app/platform/first_frame_report.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

class ExitOnFirstFrame final : public QObject {
public:
    ExitOnFirstFrame(QObject* parent, bool spare) : QObject(parent), _spare(spare) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->isVisible()) {
            _seen = true;
            QMetaObject::invokeMethod(
                qApp,
                [spare = _spare] {
                    kavri::writeFirstFrameReport();
                    if (spare) {
                        std::fputs("shown\n", stdout);
                        std::fflush(stdout);
                    }
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool _spare;
    bool _seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool spare = QCoreApplication::arguments().contains(QStringLiteral("--kavri-reader-spare"));
    app.installEventFilter(new ExitOnFirstFrame(&app, spare));
    QWidget window;
    window.resize(420, 880);
    auto* layout = new QVBoxLayout(&window);
    for (const char* text : {"欢迎来到墨舟", "登录", "注册新账号", "用户协议与隐私政策"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), &window));
    if (!spare) {
        window.show();
        return app.exec();
    }
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    window.ensurePolished();
    layout->activate();
    // The line is read on a thread of its own, as the spare reader reads it.
    std::thread([&window] {
        std::string line;
        const bool got = static_cast<bool>(std::getline(std::cin, line));
        QMetaObject::invokeMethod(
            qApp,
            [&window, got] {
                if (got)
                    window.show();
                else
                    QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }).detach();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
