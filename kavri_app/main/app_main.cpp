#include "kavri_app/main/app_main.h"

#include "kavri_app/component/dialogs/secure_binding_dialog.h"
#include "kavri_app/component/dialogs/wheel_pickers.h"
#include "kavri_app/component/util/image/picture_placeholders.h"
#include "kavri_app/config/comic_reading_store.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/desktop_shell_page.h"
#include "kavri_app/desktop/shell/desktop_window.h"
#include "kavri_app/desktop/tray/desktop_tray.h"
#include "kavri_app/desktop/tray/qt_tray_services.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/framework/ui/keyboard_use.h"
#include "kavri_app/main/guarded_application.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/first_frame_gate.h"
#include "kavri_app/platform/first_frame_report.h"
#include "kavri_app/platform/native_process.h"
#include "kavri_app/platform/quit_signals.h"
#include "kavri_app/platform/turn_report.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/uni_links_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <utility>

namespace kavri {

namespace {
// The chat store follows the signed-in account: another user's sign-in moves it, a sign-out
// detaches it. (A named coroutine: g++ 12 mishandles by-value parameters of coroutine lambdas.)
QCoro::Task<void> switchChatStore(std::optional<QString> uid) {
    co_await ChatStorage::switchAccount(std::move(uid));
}
} // namespace

QLocale appLocale() {
    return QLocale(QLocale::Chinese, QLocale::China);
}

bool installQtTranslations() {
    // "qt" is the catalogue that pulls in the base, multimedia and web engine ones.
    auto* translator = new QTranslator(qApp);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(appLocale(), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        delete translator;
        qWarning().noquote() << QStringLiteral("未找到 Qt 的中文翻译 (%1)，系统对话框将显示英文").arg(folder);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QFont programFont() {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void reloadFonts() {
    QApplication::setFont(programFont());
    // The same family may now resolve to other faces and fallbacks: everything measured with the
    // old ones lays itself out again.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        QEvent change(QEvent::FontChange);
        QCoreApplication::sendEvent(w, &change);
    }
    qInfo().noquote() << QStringLiteral("字体已重新加载");
}

void scheduleFontReload() {
    // One reload for a burst of changes (every top-level window gets the system's message), after
    // the font database has finished its own change.
    static bool pending = false;
    if (std::exchange(pending, true))
        return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            pending = false;
            reloadFonts();
        },
        Qt::QueuedConnection);
}

void installFontReload() {
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [] { scheduleFontReload(); });
}

QCoro::Task<QWidget*> startMainWindow() {
    ZorvConfig::hooks().switchChatAccount = &switchChatStore;
    DesktopDb::bootstrap();
    registerDesktopPages();
    auto* app = new MyApp(getRoutes());
    app->setAttribute(Qt::WA_DeleteOnClose);
    // Made hidden at its first place and size; it shows once its first page is painted.
    app->setGeometry(10, 10, 420, 880);
    QPointer<MyApp> guard(app);
    DesktopWindow::setup(app);
    WheelPickerService::install();
    registerQtTrayServices(app);
    co_await ZorvConfig::init();
    co_await ChatStorage::init(ZorvConfig::profileUid(), false);
    if (!guard)
        co_return nullptr;
    // After the configuration opened the preferences file: the links watch that file for a page
    // a reader window hands back, and before it is open there is no file to watch.
    ReaderWindowLinks::install();
    guard->start();
    DesktopWindow::showOnFirstFrame(guard);
    co_return guard.data();
}

namespace {
// A reader window shows what the main window shows of the account: its chats from the same
// store and its custom emoji. Both processes write that store: SQLite in WAL mode serialises
// their commits (each waits out the other's lock within the busy timeout), and every write is
// keyed by the server's ids (a message by its id, a summary moving only to a higher one, a
// recall never undone), so a message both windows receive is stored once.
QCoro::Task<void> openReaderAccountServices() {
    ZorvConfig::hooks().switchChatAccount = &switchChatStore;
    try {
        DesktopDb::bootstrap();
        // The store's file opens after the window's first frame (FirstFrameWatch), as the main
        // window's does: opening it waits on its own thread, for the file's locks too, which the
        // main window's writes may hold, and most reader windows show no chat.
        co_await ChatStorage::init(ZorvConfig::profileUid(), false);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("阅读窗口打开聊天数据库失败: ") + errorText(e);
    }
    // The custom emoji come from the server where no copy is kept: the window does not wait for
    // that round trip (nor for a server that does not answer); the main window's home loads them
    // the same way.
    if (ZorvConfig::isLogin())
        spawn(ZorvConfig::restoreLocalEmoji());
}
} // namespace

QCoro::Task<QWidget*> startReaderWindow(const QStringList& arguments) {
    const auto ref = ReaderWindow::currentRef(arguments);
    // A web-address reference needs no document services (preferences, profile, theme, API).
    if (ref && ref->type() != ContentType::url) {
        co_await ReaderWindow::initDocumentServices();
        co_await openReaderAccountServices();
    }
    WheelPickerService::install();
    auto* window = new ReaderWindowApp(ref);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Created hidden: it shows itself once its stored frame is applied.
    window->restoreFrame();
    co_return window;
}

namespace {

// The program's icon on its windows, read on a worker: reading the icon file decodes each of its
// pictures (its format plugin loading the others' to read them), a few milliseconds that the turn
// after the first frame paid on the UI thread. The UI thread only makes the icon of the pictures.
void setWindowIconAhead() {
    static bool started = false;
    if (std::exchange(started, true))
        return;
    startInBackground([] {
        QList<QImage> pictures;
        QImageReader reader(QStringLiteral(":/assets/images/app_icon.ico"));
        // Each size the file holds, a handful.
        for (int i = 0; i < 32; ++i) {
            QImage picture = reader.read();
            if (!picture.isNull())
                pictures.append(std::move(picture));
            if (!reader.jumpToNextImage())
                break;
        }
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || pictures.isEmpty())
            return;
        QMetaObject::invokeMethod(
            app,
            [pictures] {
                QIcon icon;
                for (const QImage& picture : pictures)
                    icon.addPixmap(QPixmap::fromImage(picture));
                QApplication::setWindowIcon(icon);
            },
            Qt::QueuedConnection);
    });
}

// What waits for the process's first painted frame (a shown window of it has painted):
// - the program's icon on its windows and in the task bar, read on a worker (setWindowIconAhead).
//   Reading it decodes every picture of the icon file, and its format plugin loads every other
//   image plugin to read them: a twentieth of the start's processor time, which the first screen
//   does not need. Until then the system shows the executable's own icon (Windows) or a plain one
//   for a frame;
// - the end of the process, when KAVRI_EXIT_ON_FIRST_FRAME asks for it: the start-up benchmark
//   (bench/) times whole processes from exec to their first painted frame. With
//   KAVRI_FIRST_FRAME_REPORT naming a file, the process first writes there the monotonic clock,
//   its processor time and its peak resident size at that frame, so the start is measured
//   without the end of the process. No user sets either;
// - in the main window, reading every comic's reading place (a second thread and the SQLite
//   file), opening the account's chat file (its own thread, the schema checked) and the picture
//   cache's index: no first screen shows a comic, a chat or a cached picture, and each opens at
//   once when something asks for it sooner; in a reader window, opening the chat file and
//   decoding the missing picture on a worker (picture_placeholders.h);
// - in a spare reader, telling the main window that the window has painted.
// These happen on a later turn, which lets the painting under way finish and reach the screen.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QObject* parent, bool exitThen, bool mainWindow, bool spare)
        : QObject(parent), _exitThen(exitThen), _mainWindow(mainWindow), _spare(spare) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen && watched->isWidgetType()) {
            // A window is also painted into a picture before it is shown; that is no frame.
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (window->isVisible()) {
                _seen = true;
                QMetaObject::invokeMethod(this, &FirstFrameWatch::afterFirstFrame, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void afterFirstFrame() {
        FirstFrameGate::open();
        if (_spare)
            ReaderWindow::tellShown(); // the main window may start the next spare
        // A process that reports its first seconds' turns goes on as the user's would.
        turn_report::firstFrame();
        if (_exitThen && !turn_report::active()) {
            writeFirstFrameReport();
            QCoreApplication::exit(0);
            return;
        }
        if (turn_report::active())
            writeFirstFrameReport();
        setWindowIconAhead();
        if (!_mainWindow) {
            spawn(ChatStorage::openCurrent());
            preparePicturePlaceholders();
        }
        if (_mainWindow) {
            spawn(ZorvConfig::loadLocalComics());
            spawn(ChatStorage::openCurrent());
            AppImageCacheManager::instance();
            // The first reader window the user opens finds a spare process waiting for it, once
            // the home has loaded what it shows.
            QTimer::singleShot(kFirstSpareAfterMs, qApp, [] { ReaderWindow::keepSpare(); });
        }
        qApp->removeEventFilter(this);
        deleteLater();
    }

    static constexpr int kFirstSpareAfterMs = 2000;
    bool _exitThen;
    bool _mainWindow;
    bool _spare;
    bool _seen = false;
};

// The window of the running program, also from the tray or minimised, in front and active.
void bringMainWindowForward() {
    if (DesktopTray& tray = DesktopTray::instance(); tray.initialised()) {
        tray.showWindow();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup ||
            w->testAttribute(Qt::WA_DontShowOnScreen) || w->parentWidget())
            continue;
        if (w->isMinimized())
            w->showNormal();
        if (!w->isVisible())
            continue;
        w->raise();
        w->activateWindow();
        return;
    }
}

QCoro::Task<void> start(bool reader, QStringList arguments) {
    // From the start of the window on: a spare's wait for its content is no turn of a window.
    turn_report::startIfAsked();
    if (reader)
        co_await startReaderWindow(arguments);
    else {
        QWidget* window = co_await startMainWindow();
        if (!window)
            QCoreApplication::exit(1); // no main window could be made
    }
}

// What a spare reader does before it knows its content: what every reader window does first,
// with no account, preference or page in it. Drawing a line of text in the program's font loads
// the font database, the faces and their glyphs; the route table is the one a reference is
// checked against.
//
// The line is drawn at every size the pages set their texts in, plain and bold: the font engine of
// each size is made on its first use, and a detail's first layout after its answer made a dozen of
// them (about 0.3 ms each) in the turn before its first full frame. The fonts are kept, and with
// them their engines.
//
// So is the loading placeholder's player with its first frame, which the window's opening shows
// in its first frame.
//
// Nothing else is made ahead: the spare waits resident beside the main window, and each thing made
// for a later turn stays in its memory for as long as it waits. The threads and the picture cache
// that the first pictures start (the background pool, the cache's worker with its index, the image
// host's network manager), the missing picture and the window icon cost the waiting spare about
// 5 MiB of its 48 (the pool's and the network's threads with their heaps, SQLite's and the network
// library's code, every image plugin the icon file's reader loads), and the opening about 0.6 ms
// of its UI thread to make them itself (the pool 0.1, the cache with its manager 0.5), about a
// millisecond of a click's 7 to 13 to the frame: the opening makes the threads and the cache as
// its pictures ask for them, and the window's first frame starts the icon and the missing picture
// on a worker. The bold faces (4 MiB of the waiting spare) stay ahead: the click's frame
// needs them, and came 1.5 ms later without them.
void prepareSpareReader() {
    static constexpr int kPageTextSizes[] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24};
    static QList<QFont> kept;
    QImage canvas(160, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int size : kPageTextSizes) {
        for (const bool bold : {false, true}) {
            QFont font = programFont();
            font.setPixelSize(size);
            font.setBold(bold);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, 160, 32), Qt::AlignLeft, QStringLiteral("墨舟 阅读窗口 Aa 0123 ¥"));
            kept.append(font);
        }
    }
    painter.end();
    ReaderWindow::knownRoute(QStringLiteral("/"));
    prepareLoadingPlaceholder();
}

// The spare's content: the launch line the main window wrote, taken as a launch argument.
void takeLaunchLine(const QString& line) {
    const QStringList arguments{line};
    if (!ReaderWindow::isCurrentEngineReader(arguments) || ReaderWindow::showsWebDocument(arguments)) {
        qWarning().noquote() << QStringLiteral("备用阅读窗口收到无法显示的内容，已退出");
        QCoreApplication::exit(1);
        return;
    }
    spawn(start(true, arguments));
}
} // namespace

int runApplication(GuardedApplication& app, const QStringList& arguments) {
    native::returnLargeBlocksToTheSystem(); // before the first picture is decoded
    installFrameworkErrorHook();
    QLocale::setDefault(appLocale());
    installQtTranslations();
    app.setFont(programFont());
    installFontReload();
    AppScrollBehavior::install();
    installKeyboardUse();

    const bool spare = arguments.contains(ReaderWindow::kSpareArgument);
    const bool reader = spare || ReaderWindow::isCurrentEngineReader(arguments);
    DesktopTray::readerProcess = reader;
    if (!reader) {
        // One main window per user: a later start hands its link, or only the wish to be shown, to
        // the running one and ends, so there is never a second window or tray icon.
        const QString link = UniLinksService::linkFromArguments(arguments);
        if (!UniLinksService::instance().listen()) {
            if (UniLinksService::handOver(link.isEmpty() ? UniLinksService::kActivate : link))
                return 0;
        }
        if (!link.isEmpty())
            UniLinksService::instance().receive(link);
        QObject::connect(&UniLinksService::instance(), &UniLinksService::activationRequested, &app,
                         [] { bringMainWindowForward(); });
    }
    ApiService::installSessionHooks();
    installSecureBindingPrompt();
    installQuitOnSignals();
    app.installEventFilter(
        new FirstFrameWatch(&app, qEnvironmentVariableIsSet("KAVRI_EXIT_ON_FIRST_FRAME"), !reader, spare));
    // A log-out or shutdown ends the program; it must not only hide the window to the tray.
    setQuitOnSignalAction([] {
        if (DesktopTray& tray = DesktopTray::instance(); tray.initialised())
            tray.quit();
        else
            QCoreApplication::quit();
    });
    // The main window's first screen waits for no answer (the start-up benchmark starts it against
    // a server that never answers), so the answers that come before it can wait for it.
    if (!reader)
        FirstFrameGate::close();
    if (spare) {
        ReaderWindow::awaitLaunchLine(&takeLaunchLine);
        prepareSpareReader();
        ReaderWindow::tellReady();
    } else {
        spawn(start(reader, arguments));
    }
    const int code = app.exec();
    LocalStorage::flushNow(); // also what was set after the quit was asked for
    ComicReadingStore::close();
    // A quit that closed no window (the benchmark's end at the first frame, an exit asked for
    // elsewhere) leaves the windows and their controllers: they end here, pages before the
    // controllers they reach, while every library's statics are whole. Left to the end of the
    // process, the controllers were deleted among those statics and reached lists and the
    // container that had gone before them.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : std::as_const(windows))
        delete w.data();
    di().reset();
    return code;
}

} // namespace kavri
