#include "fake_window.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/reader/shared_preferences.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/desktop_window.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/painted_region.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The resizes a widget gets while it is watched.
struct ResizeCount final : QObject {
    explicit ResizeCount(QWidget* w) : watched(w) { watched->installEventFilter(this); }
    ~ResizeCount() override {
        if (watched)
            watched->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        resizes += event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
    QPointer<QWidget> watched;
    int resizes = 0;
};

QVariantMap readJsonFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return json::parse(f.readAll()).value_or(QVariant()).toMap();
}

TEST(ReaderLaunch, TheLaunchTextCarriesTheReferenceAndRefusesWhatTheShellWouldRefuse) {
    const ContentRef ref(ContentType::dynamic, "7", QStringLiteral("标题 \"引号\" 'single' $HOME `x`"));
    const QString text = ReaderWindow::launchArgument(ref);
    EXPECT_TRUE(text.startsWith(R"({"type":"kavri-reader","ref":{)"));
    const auto args = ReaderWindow::currentArguments({text});
    ASSERT_TRUE(args);
    const QVariantMap r = args->value("ref").toMap();
    EXPECT_EQ(r.value("type"), "dynamic");
    EXPECT_EQ(r.value("id"), "7");
    EXPECT_TRUE(r.contains("params"));
    EXPECT_TRUE(r.contains("arguments"));
    EXPECT_TRUE(ReaderWindow::isCurrentEngineReader({text}));
    const auto back = ReaderWindow::currentRef({text});
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, ref);
    EXPECT_EQ(back->title(), ref.title());

    {
        LogCapture log;
        EXPECT_FALSE(ReaderWindow::isCurrentEngineReader({}));
        EXPECT_FALSE(ReaderWindow::currentRef({}).has_value());
        EXPECT_FALSE(ReaderWindow::isCurrentEngineReader({"kavri://open?path=home"}));
        EXPECT_TRUE(log.lines().isEmpty());
    }
    struct Case {
        const char* text;
        bool reader;
    };
    const Case refused[] = {
        {R"({"type":"kavri-reader","ref":{"type":"nosuchkind","id":"1"}})", true},
        {R"({"type":"kavri-reader","ref":{"type":"dynamic","id":"1","route":"/no/such/route"}})", true},
        {R"({"type":"kavri-reader","ref":{"type":"url","id":"https://elsewhere.invalid/x"}})", true},
        {R"({"type":"kavri-reader","ref":"not an object"})", true},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(ReaderWindow::isCurrentEngineReader({c.text}), c.reader) << c.text;
        EXPECT_FALSE(ReaderWindow::currentRef({c.text}).has_value()) << c.text;
    }
    LogCapture log;
    EXPECT_FALSE(ReaderWindow::isCurrentEngineReader({"{garbage"}));
    EXPECT_TRUE(log.contains("多窗口参数读取异常: "));
}

// The runner reads this before the application object exists, to share GL contexts only in the
// process that starts the web engine.
TEST(ReaderLaunch, OnlyAReaderWindowOnADocumentShowsAWebDocument) {
    const struct {
        QStringList arguments;
        bool web;
    } cases[] = {
        {{}, false},
        {{"kavri://open?path=home"}, false},
        {{"{garbage"}, false},
        {{R"({"type":"kavri-reader","ref":{"type":"url","id":"http://127.0.0.1:1/privacy/user.htm"}})"},
         true},
        {{"--no-sandbox", R"({"type":"kavri-reader","ref":{"type":"url","id":"x"}})"}, true},
        {{R"({"type":"kavri-reader","ref":{"type":"dynamic","id":"7"}})"}, false},
        {{R"({"type":"kavri-reader","ref":{"id":"http://127.0.0.1:1/privacy/user.htm"}})"}, false},
        {{R"({"type":"kavri-reader","ref":"url"})"}, false},
        {{R"({"type":"other","ref":{"type":"url","id":"x"}})"}, false},
        {{ReaderWindow::launchArgument(
             ContentRef(ContentType::url, "http://127.0.0.1:1/a", QStringLiteral("文档")))},
         true},
    };
    LogCapture quiet;
    for (const auto& c : cases)
        EXPECT_EQ(ReaderWindow::showsWebDocument(c.arguments), c.web) << c.arguments.join(' ').toStdString();
}

TEST(ReaderLaunch, OpenStartsAProcessWithTheTextUnchangedAndQuittingEndsIt) {
    QTemporaryDir dir;
    const QString out = dir.filePath("arg.txt");
    // A stand-in program that writes its one argument out, then waits to be ended.
    ReaderWindow::setProgram("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$0\"; exec sleep 30", out});
    const ContentRef ref(ContentType::painter, "9", QStringLiteral("a \"b\" 'c' ; rm -rf / $(x)"));
    ASSERT_TRUE(ReaderWindow::open(ref));
    ASSERT_TRUE(waitUntil([&] { return QFile(out).size() > 0; }));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), ReaderWindow::launchArgument(ref));
    EXPECT_EQ(ReaderWindow::running(), 1);
    // The main process quitting ends the readers it started.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(ReaderWindow::running(), 0);
    ReaderWindow::setProgram({});

    // A program that cannot start is told when the start fails, and leaves no reader behind.
    ReaderWindow::setProgram(dir.filePath("missing-program"));
    LogCapture log;
    ReaderWindow::open(ref);
    EXPECT_TRUE(waitUntil([&] { return log.contains("打开独立窗口失败: "); }));
    EXPECT_EQ(ReaderWindow::running(), 0);
    ReaderWindow::setProgram({});
}

// Opening a reader does not wait for its program to be loaded: the click's turn ends while the
// new process is still starting, and it runs on from the next turns.
TEST(ReaderLaunch, OpenReturnsBeforeTheProgramHasStarted) {
    QTemporaryDir dir;
    const QString started = dir.filePath("started");
    ReaderWindow::setProgram("/bin/sh", {"-c", "touch \"$0\"; exec sleep 30", started});
    const ContentRef ref(ContentType::painter, "9", QStringLiteral("画师"));
    ASSERT_TRUE(ReaderWindow::open(ref));
    const auto processes = QCoreApplication::instance()->findChildren<QProcess*>();
    EXPECT_TRUE(std::any_of(processes.cbegin(), processes.cend(), [](const QProcess* p) {
        return p->state() == QProcess::Starting;
    })) << "open() waited for the program to start";
    EXPECT_EQ(ReaderWindow::running(), 1);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(started); }));
    ReaderWindow::endAll();
    ReaderWindow::setProgram({});
}

// A spare that fails after it took its reference, before its window painted: the window the
// user asked for starts the ordinary way, with the same launch text. The stand-in says "ready" as
// a spare and ends with an error once it has read its line; started with a launch text, it
// writes that text out.
TEST(ReaderLaunch, ASpareThatFailsBeforeItsFirstFrameHandsItsReferenceToAProcessOfItsOwn) {
    QTemporaryDir dir;
    const QString out = dir.filePath("arg.txt");
    ReaderWindow::setProgram("/bin/sh",
                             {"-c",
                              "if [ \"$1\" = --kavri-reader-spare ]; then echo ready; read line; exit 3; fi; "
                              "printf '%s' \"$1\" > \"$0\"",
                              out});
    ReaderWindow::keepSpare("/bin/sh");
    ASSERT_TRUE(waitUntil([] { return ReaderWindow::spareReady(); }));
    const ContentRef ref(ContentType::painter, "9", QStringLiteral("画师"));
    LogCapture log;
    ASSERT_TRUE(ReaderWindow::open(ref));
    EXPECT_EQ(ReaderWindow::spareProcessId(), 0);
    ASSERT_TRUE(waitUntil([&] { return QFile(out).size() > 0; }));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), ReaderWindow::launchArgument(ref));
    EXPECT_TRUE(log.contains("备用阅读窗口未能打开内容"));
    ReaderWindow::endAll();
    ReaderWindow::setProgram({});
}

TEST(ReaderLaunch, AgreementReferencesUseTheDocumentHostAndTheUnpaddedDay) {
    const auto user = agreementRef("/agreement/user", QDate(2026, 1, 5));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->type(), ContentType::url);
    EXPECT_TRUE(user->id().endsWith("/privacy/user.htm?time=202615")) << user->id().toStdString();
    EXPECT_EQ(user->title(), "用户协议");
    EXPECT_EQ(agreementRef("/agreement/privacy", QDate(2026, 12, 15))->title(), "隐私政策");
    EXPECT_TRUE(
        agreementRef("/agreement/service", QDate(2026, 12, 15))->id().contains("service.htm?time=20261215"));
    EXPECT_FALSE(agreementRef("/agreement/other", QDate(2026, 1, 5)));
    // Outside the shell there is no reader column to open it in.
    EXPECT_FALSE(openAgreementInReader("/agreement/user"));
    EXPECT_FALSE(openAgreementInReader("/agreement/other"));
    EXPECT_FALSE(openInReader(ContentRef(ContentType::dynamic, "1")));
}

class ReaderLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        await(LocalStorage::init(dir.filePath("preferences.json")));
        di().putRef<WindowOps>(&window, {}, true);
        di().putRef<ScreenQuery>(&screen, {}, true);
        di().putRef<Scheduler>(&timers, {}, true);
        DesktopWindow::resetForTests();
        ReaderWindowLinks::install();
        // Reader windows opened by the links go to a stand-in that records its argument.
        ReaderWindow::setProgram("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$0\"", launched()});
    }
    void TearDown() override {
        shell.reset();
        QCoreApplication::processEvents();
        ReaderWindow::endAll();
        ReaderWindow::setProgram({});
        ReaderWindowLinks::uninstall();
        di().reset();
        LocalStorage::close();
    }
    QString launched() const { return dir.filePath("launched.txt"); }
    DesktopShell* mount(QSize size = {1077, 820}) {
        RouteInfo route;
        route.id = 4343;
        route.name = "/home";
        shell = std::make_unique<DesktopShell>(route);
        shell->resize(size);
        shell->show();
        QCoreApplication::processEvents();
        return shell.get();
    }
    // What a reader process does: its own write of the pending key into the shared file.
    void writeFromAnotherProcess(const QString& key, const QString& value) {
        LocalStorage::flushNow();          // what this process cleared before is on disk
        QCoreApplication::processEvents(); // and its write has come back
        QVariantMap m = readJsonFile(LocalStorage::path());
        m.insert(key, value);
        QFile f(LocalStorage::path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json::write(m));
    }
    void focus() {
        for (WindowListener* l : QList<WindowListener*>(window.listeners))
            l->onWindowFocus();
    }

    QTemporaryDir dir;
    FakeWindow window;
    FakeScreen screen;
    ManualScheduler timers;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(ReaderLinks, APendingReferenceWrittenBesideAWidthLosesNeitherAndOpensOnFocus) {
    mount();
    window.frame = QRectF(10, 10, 1077, 820);
    const ContentRef ref(ContentType::painter, "8", QStringLiteral("画师"));
    writeFromAnotherProcess(DesktopPrefs::kListWidth, DesktopPrefs::widthText(300));
    DesktopPrefs::saveListWidth(333); // still on its way to the file
    // The reader's own write, as a second process makes it: the whole file, rewritten.
    QVariantMap m = readJsonFile(LocalStorage::path());
    m.insert(DesktopPrefs::kPendingPanelRef, QString::fromUtf8(ref.toJsonText()));
    QFile f(LocalStorage::path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json::write(m));
    f.close();
    LocalStorage::flushNow();
    const QVariantMap file = readJsonFile(LocalStorage::path());
    EXPECT_EQ(file.value(DesktopPrefs::kListWidth), DesktopPrefs::widthText(333));
    EXPECT_TRUE(file.contains(DesktopPrefs::kPendingPanelRef));

    focus();
    auto* reader = ContentReaderController::to();
    EXPECT_TRUE(reader->visible());
    ASSERT_TRUE(reader->current());
    EXPECT_EQ(*reader->current(), ref);
    EXPECT_FALSE(ReaderWindowLinks::merging());
    EXPECT_FALSE(DesktopPrefs::pendingPanelRef());
    LocalStorage::flushNow();
    EXPECT_EQ(readJsonFile(LocalStorage::path()).value(DesktopPrefs::kPendingPanelRef), QString());
    // It stays in the column although the window did not grow beyond the work area.
    EXPECT_FALSE(QFile::exists(launched()));
}

TEST_F(ReaderLinks, ARefusedOrBrokenPendingReferenceIsClearedAndLogged) {
    mount();
    const char* bad[] = {"{not json", R"({"type":"nosuchkind","id":"1"})",
                         R"({"type":"url","id":"https://elsewhere.invalid/"})"};
    for (const char* text : bad) {
        LogCapture log;
        writeFromAnotherProcess(DesktopPrefs::kPendingPanelRef, text);
        focus();
        EXPECT_TRUE(log.contains("合并回阅读栏失败: ")) << text;
        EXPECT_FALSE(ContentReaderController::to()->visible()) << text;
        EXPECT_FALSE(DesktopPrefs::pendingPanelRef()) << text;
    }
}

TEST_F(ReaderLinks, AChangedPreferencesFileAloneBringsTheReferenceIn) {
    mount();
    LocalStorage::flushNow();
    ReaderWindowLinks::install(); // the file exists now: watch it
    const ContentRef ref(ContentType::goods, "3");
    writeFromAnotherProcess(DesktopPrefs::kPendingPanelRef, QString::fromUtf8(ref.toJsonText()));
    ASSERT_TRUE(waitUntil([] { return ContentReaderController::to()->visible(); }));
    EXPECT_EQ(*ContentReaderController::to()->current(), ref);
}

// The watches of the preferences file end with the store they were set for: once it has closed
// and its folder goes (a session's end), the change they hear is nobody's, and neither the
// reader links nor the shared preferences read the closed store for it.
TEST_F(ReaderLinks, TheFilesWatchEndsWithItsStore) {
    mount();
    writeFromAnotherProcess("another_process_key", "1");
    ReaderWindowLinks::install(); // the file exists now: watch it
    const QString path = LocalStorage::path();
    ASSERT_TRUE(QFile::exists(path));
    QFileSystemWatcher seen({path, dir.path()});
    bool changed = false;
    QObject::connect(&seen, &QFileSystemWatcher::fileChanged, &seen, [&] { changed = true; });
    QObject::connect(&seen, &QFileSystemWatcher::directoryChanged, &seen, [&] { changed = true; });
    LogCapture log;
    LocalStorage::close();
    ASSERT_TRUE(QFile::remove(path));
    // The kernel tells every watch of the file at once; the program's were set before this one.
    ASSERT_TRUE(waitUntil([&] { return changed; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(log.contains("LocalStorage is used before")) << log.lines().join('\n').toStdString();
    // The store of the next session, in the same folder: what it writes is followed again.
    await(LocalStorage::init(path));
    ReaderWindowLinks::install();
    const ContentRef ref(ContentType::goods, "3");
    writeFromAnotherProcess(DesktopPrefs::kPendingPanelRef, QString::fromUtf8(ref.toJsonText()));
    ASSERT_TRUE(waitUntil([] { return ContentReaderController::to()->visible(); }));
    EXPECT_EQ(*ContentReaderController::to()->current(), ref);
}

TEST_F(ReaderLinks, AWindowThatCannotGrowSendsTheReaderToAWindowAndClosesTheColumn) {
    struct Case {
        bool maximized;
        QRectF frame;
    };
    // The last: 1920 by 1080 at 150 %, a window that grows part of the way and moves left to do so.
    const Case cases[] = {{true, QRectF(0, 0, 1920, 1040)},
                          {false, QRectF(0, 0, 1920, 1040)},
                          {false, QRectF(200, 40, 1000, 640)}};
    for (const Case& c : cases) {
        QFile::remove(launched());
        screen.display = c.frame.width() < 1280
                             ? DisplayInfo{QSizeF(1280, 720), QSizeF(1280, 690), QPointF(0, 0)}
                             : DisplayInfo{QSizeF(1920, 1080), QSizeF(1920, 1040), QPointF(0, 0)};
        mount();
        window.maximized = c.maximized;
        window.frame = c.frame;
        // The column never shows: no page beside it is laid out for it, nor painted again.
        ResizeCount content(shell->findChild<QWidget*>("contentArea"));
        PaintedRegion painted(shell.get());
        const ContentRef ref(ContentType::painter, "8");
        ContentReaderController::to()->open(ref);
        QCoreApplication::processEvents();
        // Nor the rail: its section and its reader toggle are as they were.
        const QWidget* rail = shell->findChild<QWidget*>("desktopNavRail");
        ASSERT_NE(rail, nullptr);
        EXPECT_FALSE(painted.region().intersects(rail->geometry())) << c.maximized;
        EXPECT_FALSE(ContentReaderController::to()->visible()) << c.maximized;
        EXPECT_EQ(content.resizes, 0) << c.maximized;
        EXPECT_EQ(shell->findChild<ContentReaderPanel*>(), nullptr) << c.maximized;
        EXPECT_EQ(shell->frameKeeper()->readerGrowth, 0);
        EXPECT_EQ(window.frame, c.frame) << "the window did not go back where it was";
        ASSERT_TRUE(waitUntil([&] { return QFile(launched()).size() > 0; })) << c.maximized;
        QFile f(launched());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReaderWindow::currentRef({QString::fromUtf8(f.readAll())}), ref);
        shell.reset();
    }
}

TEST_F(ReaderLinks, TheWindowGrowsForTheColumnAndShrinksBackKeepingItsSavedFrame) {
    mount();
    window.frame = QRectF(10, 10, 1077, 820);
    ContentReaderController::to()->open(ContentRef(ContentType::painter, "8"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ContentReaderController::to()->visible());
    EXPECT_GT(window.frame.width(), 1077 + 400);
    EXPECT_FALSE(QFile::exists(launched()));
    ContentReaderController::to()->close();
    EXPECT_EQ(window.frame.width(), 1077);
    LocalStorage::flushNow();
    EXPECT_EQ(DesktopPrefs::windowFrame()->width(), 1077);
}

TEST_F(ReaderLinks, AReaderWindowShowsItsFormAndMergesBack) {
    {
        ReaderWindowApp missing(std::nullopt);
        EXPECT_NE(missing.findChild<QLabel*>("readerMissingText"), nullptr);
        EXPECT_EQ(missing.findChild<QPushButton*>("mergeIntoPanel"), nullptr);
    }
    DesktopPrefs::saveReaderWindowSize(QSizeF(500, 520));
    DesktopPrefs::saveReaderWindowPosition(QPointF(40, 50));
    auto* app = new ReaderWindowApp(ContentRef(ContentType::painter, "8", QStringLiteral("画师页")));
    app->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_FALSE(app->isVisible()); // hidden until its frame is applied
    app->restoreFrame();
    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(app->size(), QSize(500, 520));
    EXPECT_EQ(app->pos(), QPoint(40, 50));
    EXPECT_EQ(app->minimumSize(), QSize(360, 480));
    EXPECT_EQ(app->windowTitle(), "画师页");
    app->resize(520, 530);
    EXPECT_EQ(DesktopPrefs::readerWindowSize(), QSizeF(520, 530));
    QDir().mkpath(KAVRI_TEST_OUTPUT_DIR);
    app->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/reader_window.png"));
    QPointer<ReaderWindowApp> guard(app);
    auto* merge = app->findChild<QPushButton*>("mergeIntoPanel");
    ASSERT_NE(merge, nullptr);
    merge->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(guard.isNull());
    const QVariantMap file = readJsonFile(LocalStorage::path());
    const auto back = ContentRef::fromJson(
        json::parse(file.value(DesktopPrefs::kPendingPanelRef).toString().toUtf8()).value());
    EXPECT_EQ(back, ContentRef(ContentType::painter, "8"));
}

// A reader window fits the screen's available area: at 125 % and 150 % of a 1080-pixel screen the
// default 860-pixel height would put the bottom buttons below the screen.
TEST(ReaderFrame, AReaderWindowFitsTheAvailableAreaAtEveryScale) {
    const QSize minimum = ReaderWindowApp::kMinimumSize;
    const QMargins title(0, 40, 0, 0);
    struct Case {
        const char* name;
        QRect area; // logical pixels, the task bar taken off
        QSize wanted;
        std::optional<QPoint> at;
    };
    const Case cases[] = {
        {"100 %", QRect(0, 0, 1920, 1040), {460, 860}, std::nullopt},
        {"125 %", QRect(0, 0, 1536, 824), {460, 860}, std::nullopt},
        {"150 %", QRect(0, 0, 1280, 680), {460, 860}, std::nullopt},
        {"150 %, stored below the screen", QRect(0, 0, 1280, 680), {460, 860}, QPoint(900, 600)},
        {"second screen", QRect(1920, 0, 1280, 680), {2000, 2000}, QPoint(1900, -50)},
        {"tiny screen", QRect(0, 0, 300, 400), {460, 860}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = ReaderWindowApp::fitIntoArea(c.wanted, c.at, c.area, minimum, title);
        const QRect room = c.area.marginsRemoved(title);
        // The window with its title bar above it lies on the area.
        const QRect outer(frame.topLeft(), frame.size().grownBy(title));
        EXPECT_TRUE(c.area.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        EXPECT_EQ(frame.height(), std::min(c.wanted.height(), room.height()));
        EXPECT_EQ(frame.width(), std::min(c.wanted.width(), room.width()));
    }
    // One that fits keeps its place and size.
    EXPECT_EQ(
        ReaderWindowApp::fitIntoArea({500, 520}, QPoint(40, 50), QRect(0, 0, 1920, 1040), minimum, title),
        QRect(40, 50, 500, 520));
}

TEST_F(ReaderLinks, AStoredFrameTallerThanTheScreenIsFittedWhenTheWindowOpens) {
    DesktopPrefs::saveReaderWindowSize(QSizeF(460, 2000));
    DesktopPrefs::saveReaderWindowPosition(QPointF(40, 5000));
    ReaderWindowApp app(std::nullopt);
    app.restoreFrame();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(app.frameGeometry()))
        << app.frameGeometry().y() << " " << app.frameGeometry().height() << " in " << area.height();
    EXPECT_LE(app.height(), area.height() - 40);
}

TEST_F(ReaderLinks, ADocumentWindowWearsTheSchemeOfItsOwnSeedInEitherMode) {
    const QColor seed(0xE6, 0x59, 0x5A);
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ThemeController::ensureRegistered()->setThemeMode(mode);
        ReaderWindowApp app(
            ContentRef(ContentType::url, "http://127.0.0.1:1/doc.htm", QStringLiteral("用户协议")));
        const QPalette p = app.palette();
        EXPECT_EQ(p.color(QPalette::Highlight), seed);
        EXPECT_EQ(p.color(QPalette::Window).hslHue(), seed.hslHue());
        EXPECT_GT(p.color(QPalette::Window).lightnessF(), 0.95);
        EXPECT_LT(p.color(QPalette::WindowText).lightnessF(), 0.2);
        EXPECT_EQ(app.windowTitle(), "用户协议");
        const auto* bar = app.findChild<QWidget*>("readerWindowBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->height(), 44);
        if (mode == ThemeMode::dark) {
            app.resize(460, 600);
            app.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/reader_document_window.png"));
        }
    }
    ThemeController::ensureRegistered()->setThemeMode(ThemeMode::light);
}

// What another process of the program (a reader window, where 偏好设置 opens; or the main window,
// for a reader window) changes of the preferences applies here at once: the feed's columns, the
// theme, and the preference events it announced, which are replayed once. What this process
// announces is written for the others, and nothing taken over is written back.
TEST_F(ReaderLinks, PreferencesAnotherProcessChangedApplyHereAtOnce) {
    ZorvConfig::takeReadingFlags(true, true);
    ThemeController* theme = ThemeController::ensureRegistered();
    theme->followStoredMode(ThemeMode::light);
    DynamicHomeLogic feed;
    ASSERT_TRUE(feed.isSingle());
    QObject context;
    QList<EventbusEntity> seen;
    EventBusUtils::instance().on(&context, [&seen](const EventbusEntity& e) { seen << e; });
    const qint64 other = QCoreApplication::applicationPid() + 1;
    LocalStorage::flushNow();
    QCoreApplication::processEvents();
    QVariantMap m = readJsonFile(LocalStorage::path());
    m.insert("dynamic_is_singe", false);
    m.insert("theme_mode", "dark");
    // Kept as the store keeps a JSON value: its text.
    m.insert("shared_preference_events",
             QString::fromUtf8(json::write(QVariantList{
                 QVariantMap{{"by", other}, {"n", 1}, {"kind", "topicFollowRaffle"}, {"value", "1"}}})));
    {
        // As the other process writes: a new file renamed over the old one.
        QFile f(LocalStorage::path() + ".other");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json::write(m));
        f.close();
        ASSERT_EQ(std::rename(QFile::encodeName(LocalStorage::path() + ".other").constData(),
                              QFile::encodeName(LocalStorage::path()).constData()),
                  0);
    }
    const auto raffles = [&seen] {
        return std::count_if(seen.cbegin(), seen.cend(),
                             [](const EventbusEntity& e) { return e.is(EventKind::topicFollowRaffle); });
    };
    ASSERT_TRUE(waitUntil(
        [&] { return !feed.isSingle() && theme->themeMode() == ThemeMode::dark && raffles() == 1; }));
    EXPECT_FALSE(ZorvConfig::isSingle());
    EXPECT_EQ(ZorvConfig::themeMode(), ThemeMode::dark);
    // Read again, nothing is replayed twice.
    SharedPreferences::takeChanges();
    QCoreApplication::processEvents();
    EXPECT_EQ(raffles(), 1);

    // This process's own announcement goes into the file, under its own process id.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::onSell, "1"));
    const auto announced = [] {
        LocalStorage::flushNow();
        const QString text = readJsonFile(LocalStorage::path()).value("shared_preference_events").toString();
        for (const QVariant& v : json::parse(text.toUtf8()).value_or(QVariant()).toList()) {
            const QVariantMap e = v.toMap();
            if (e.value("kind") == "onSell" &&
                e.value("by").toLongLong() == QCoreApplication::applicationPid())
                return e.value("value") == "1";
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(announced));
    EXPECT_EQ(readJsonFile(LocalStorage::path()).value("theme_mode"), "dark");
    theme->followStoredMode(ThemeMode::light);
    ZorvConfig::takeReadingFlags(true, true);
}

} // namespace
