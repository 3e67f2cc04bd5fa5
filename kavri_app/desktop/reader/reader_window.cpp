#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/desktop/platform/window_ops.h"
#include "kavri_app/desktop/reader/shared_preferences.h"
#include "kavri_app/desktop/reader/store_file_watch.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/desktop_window.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/platform/native_process.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace kavri {

namespace {

// What a window manager's title bar takes above a reader window's own frame (the geometry Qt sets
// is the client area's).
constexpr int kTitleAllowance = 40;

struct Launcher {
    QString program;
    QStringList leading;
    QList<QPointer<QProcess>> processes;
    bool hooked = false;
    // The spare reader: kept while `keepSpare`, of that program with those leading arguments.
    bool keepSpare = false;
    QString spareProgram;
    QStringList spareLeading;
    QPointer<QProcess> spare;
    bool spareReady = false;
    QPointer<QTimer> spareTimer;
    // Spares in a row that ended before they were used: after a few, none is started until a
    // reader window has shown again (a program that cannot start must not be started forever).
    int spareFailures = 0;
};

Launcher& launcher() {
    static Launcher l;
    return l;
}

// How long the main window lets a reader window load what follows its first frame (its answers
// and pictures) before the next spare starts beside it.
constexpr int kSpareRestMs = 300;
constexpr int kSpareAfterAStartMs = 1500;
constexpr const char* kShownProperty = "kavriReaderShown";
constexpr int kSpareFailureLimit = 3;

QString programToStart() {
    const Launcher& l = launcher();
    return l.program.isEmpty() ? QCoreApplication::applicationFilePath() : l.program;
}

void hookQuit() {
    Launcher& l = launcher();
    if (!l.hooked && QCoreApplication::instance()) {
        l.hooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { ReaderWindow::endAll(); });
    }
}

void startSpare();

// The next spare, on an idle turn `afterMs` from now, or sooner when it was due sooner.
void scheduleSpare(int afterMs) {
    Launcher& l = launcher();
    if (!l.keepSpare || l.spare || !QCoreApplication::instance())
        return;
    if (!l.spareTimer) {
        l.spareTimer = new QTimer(QCoreApplication::instance());
        l.spareTimer->setSingleShot(true);
        QObject::connect(l.spareTimer, &QTimer::timeout, [] { startSpare(); });
    }
    if (l.spareTimer->isActive() && l.spareTimer->remainingTime() <= afterMs)
        return;
    l.spareTimer->start(afterMs);
}

// What a reader process says on its standard output: "ready" (a spare) and "shown" (its first
// frame). Anything else written there is read and dropped, so the pipe never fills.
void listenTo(QProcess* p) {
    QObject::connect(p, &QProcess::readyReadStandardOutput, p, [p] {
        const QByteArray said = p->readAllStandardOutput();
        Launcher& l = launcher();
        if (p == l.spare && said.contains("ready\n"))
            l.spareReady = true;
        if (p != l.spare && said.contains("shown\n"))
            p->setProperty(kShownProperty, true);
        if (p != l.spare && said.contains("shown\n") && l.keepSpare) {
            l.spareFailures = 0;
            scheduleSpare(kSpareRestMs);
        }
    });
}

void startSpare() {
    Launcher& l = launcher();
    if (!l.keepSpare || l.spare || l.spareFailures >= kSpareFailureLimit)
        return;
    auto* p = new QProcess(QCoreApplication::instance());
    // Its standard input and output are the two ends of the hand-over; what it logs goes where
    // this process's log goes.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listenTo(p);
    QObject::connect(p, &QProcess::finished, p, [p] {
        Launcher& l = launcher();
        if (p == l.spare) {
            // Ended unused: the next reader starts as before, and brings the next spare.
            l.spare = nullptr;
            l.spareReady = false;
            ++l.spareFailures;
        }
        p->deleteLater();
    });
    l.spare = p;
    l.spareReady = false;
    p->start(l.spareProgram.isEmpty() ? QCoreApplication::applicationFilePath() : l.spareProgram,
             QStringList(l.spareLeading) << ReaderWindow::kSpareArgument);
}

// Hands ref to the spare when it runs the program open() would start; false when there is
// none to take it.
bool handToSpare(const ContentRef& ref) {
    Launcher& l = launcher();
    if (!l.spare || l.spare->state() != QProcess::Running || ref.type() == ContentType::url)
        return false;
    const QString spareProgram =
        l.spareProgram.isEmpty() ? QCoreApplication::applicationFilePath() : l.spareProgram;
    if (spareProgram != programToStart() || l.spareLeading != l.leading)
        return false;
    QPointer<QProcess> p = l.spare;
    l.spare = nullptr;
    l.spareReady = false;
    p->write(ReaderWindow::launchArgument(ref).toUtf8() + '\n');
    p->closeWriteChannel();
    native::allowToComeForward(p->processId());
    QObject::connect(p, &QProcess::finished, p, [p, ref](int code, QProcess::ExitStatus status) {
        // A spare that failed before its window painted (it crashed on the way): the window
        // the user asked for starts the ordinary way, and the next spare comes after it.
        // One this process ended itself (endAll) is no longer among the readers.
        const bool ended = !launcher().processes.contains(QPointer<QProcess>(p));
        if (!ended && !p->property(kShownProperty).toBool() && (status == QProcess::CrashExit || code != 0)) {
            qWarning().noquote() << QStringLiteral("备用阅读窗口未能打开内容，改为直接启动");
            ReaderWindow::open(ref);
            return;
        }
        // Nothing left to share the processor with: the next spare may start at once.
        scheduleSpare(0);
    });
    l.processes.removeAll(nullptr);
    l.processes << p;
    return true;
}

void endProcess(QProcess* p) {
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->terminate();
    if (!p->waitForFinished(1500)) {
        p->kill();
        p->waitForFinished(500);
    }
}

} // namespace

std::optional<QVariantMap> ReaderWindow::currentArguments(const QStringList& arguments) {
    for (const QString& a : arguments) {
        // Only an object can be a launch text; a deep link or a flag is not one.
        if (!a.trimmed().startsWith(QLatin1Char('{')))
            continue;
        QString error;
        const auto v = json::parse(a.toUtf8(), &error);
        if (!v) {
            qWarning().noquote() << QStringLiteral("多窗口参数读取异常: ") + error;
            continue;
        }
        if (v->metaType().id() != QMetaType::QVariantMap) {
            qWarning().noquote() << QStringLiteral("多窗口参数读取异常: 不是对象");
            continue;
        }
        return v->toMap();
    }
    return std::nullopt;
}

bool ReaderWindow::isCurrentEngineReader(const QStringList& arguments) {
    const auto m = currentArguments(arguments);
    return m && m->value(QStringLiteral("type")).toString() == kLaunchType;
}

bool ReaderWindow::showsWebDocument(const QStringList& arguments) {
    const auto m = currentArguments(arguments);
    if (!m || m->value(QStringLiteral("type")).toString() != kLaunchType)
        return false;
    const QVariant ref = m->value(QStringLiteral("ref"));
    return ref.metaType().id() == QMetaType::QVariantMap &&
           ref.toMap().value(QStringLiteral("type")).toString() == contentTypeName(ContentType::url);
}

bool ReaderWindow::knownRoute(const QString& route) {
    static const RouteTable table = getRoutes();
    return table.match(route).has_value();
}

std::optional<ContentRef> ReaderWindow::currentRef(const QStringList& arguments) {
    const auto m = currentArguments(arguments);
    if (!m || m->value(QStringLiteral("type")).toString() != kLaunchType)
        return std::nullopt;
    const QVariant ref = m->value(QStringLiteral("ref"));
    if (ref.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    QString reason;
    auto accepted = contentRefFromOutside(ref, &ReaderWindow::knownRoute, &reason);
    if (!accepted)
        qWarning().noquote() << QStringLiteral("多窗口参数读取异常: ") + reason;
    return accepted;
}

QCoro::Task<void> ReaderWindow::initDocumentServices() {
    try {
        co_await ZorvConfig::restoreProfile();
    } catch (const std::exception& e) {
        // A reader window shows its document signed out rather than not at all.
        qDebug().noquote() << QStringLiteral("阅读窗口读取登录信息失败: ") + QString::fromUtf8(e.what());
    }
    ThemeController::ensureRegistered();
    ApiService::registerLazily();
    // The theme switched in the main window, a preference changed there: this window follows.
    SharedPreferences::install();
}

QString ReaderWindow::launchArgument(const ContentRef& ref) {
    // Written by hand so "type" comes first, as readers of the text expect.
    return QStringLiteral("{\"type\":\"%1\",\"ref\":%2}")
        .arg(kLaunchType, QString::fromUtf8(json::write(ref.toJson())));
}

void ReaderWindow::setProgram(const QString& program, const QStringList& leadingArguments) {
    launcher().program = program;
    launcher().leading = leadingArguments;
}

bool ReaderWindow::open(const ContentRef& ref) {
    Launcher& l = launcher();
    hookQuit();
    if (handToSpare(ref))
        return true;
    // No spare to take it (none yet, or it ended): this window starts as before, and the next
    // spare a while after it, when its start no longer shares the processor with the window's.
    scheduleSpare(kSpareAfterAStartMs);
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    // Waiting here for the program to have started held the window's turn until the new process
    // was loaded, a quarter of a second on a loaded machine: a start that fails says so when the
    // failure comes.
    QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qWarning().noquote() << QStringLiteral("打开独立窗口失败: ") + p->errorString();
        p->deleteLater();
    });
    const QString program = programToStart();
    // One argument vector element, no shell between: no quoting in the reference can break it.
    p->start(program, QStringList(l.leading) << launchArgument(ref));
    if (p->state() == QProcess::NotRunning)
        return false;
    l.processes.removeAll(nullptr);
    l.processes << p;
    return true;
}

void ReaderWindow::endAll() {
    dropSpare();
    const auto processes = launcher().processes;
    launcher().processes.clear();
    for (const auto& p : processes)
        endProcess(p);
}

void ReaderWindow::keepSpare(const QString& program) {
    Launcher& l = launcher();
    hookQuit();
    if (l.keepSpare && l.spareProgram == program && l.spareLeading == l.leading) {
        scheduleSpare(0);
        return;
    }
    dropSpare();
    l.keepSpare = true;
    l.spareProgram = program;
    l.spareLeading = l.leading;
    l.spareFailures = 0;
    scheduleSpare(0);
}

void ReaderWindow::dropSpare() {
    Launcher& l = launcher();
    l.keepSpare = false;
    if (l.spareTimer)
        l.spareTimer->stop();
    QPointer<QProcess> p = l.spare;
    l.spare = nullptr;
    l.spareReady = false;
    if (p) {
        // Its input closing ends it; a spare that does not listen yet is ended as a reader is.
        p->closeWriteChannel();
        if (!p->waitForFinished(1500))
            endProcess(p);
    }
}

bool ReaderWindow::spareReady() {
    const Launcher& l = launcher();
    return l.spare && l.spareReady && l.spare->state() == QProcess::Running;
}

qint64 ReaderWindow::spareProcessId() {
    const Launcher& l = launcher();
    return l.spare ? l.spare->processId() : 0;
}

void ReaderWindow::awaitLaunchLine(std::function<void(const QString&)> take) {
#ifdef SIGPIPE
    // What it says on its output must not end the window when the main window has gone.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // A blocking read on a thread of its own: standard input is a pipe on every system, and no
    // event loop watches a pipe on all of them. The thread reads one line and ends.
    std::thread([take = std::move(take)] {
        std::string line;
        const bool got = static_cast<bool>(std::getline(std::cin, line));
        QMetaObject::invokeMethod(
            qApp,
            [take, got, text = QString::fromStdString(line).trimmed()] {
                if (got && !text.isEmpty())
                    take(text);
                else
                    QCoreApplication::exit(0); // the main window went before it needed this spare
            },
            Qt::QueuedConnection);
    }).detach();
}

void ReaderWindow::tellReady() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

void ReaderWindow::tellShown() {
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
}

int ReaderWindow::running() {
    int n = 0;
    for (const auto& p : launcher().processes)
        n += p && p->state() != QProcess::NotRunning ? 1 : 0;
    return n;
}

void ReaderWindow::mergeIntoPanel(const ContentRef& ref, QWidget* window) {
    DesktopPrefs::savePendingPanelRef(QString::fromUtf8(ref.toJsonText()));
    // The reference must be in the file before this process may end with the window.
    LocalStorage::flushNow();
    if (!window)
        return;
    if (!window->close())
        qWarning().noquote() << QStringLiteral("关闭独立窗口失败: ") + QStringLiteral("窗口拒绝关闭");
}

// ---- the main window's side ---------------------------------------------------------------

namespace {
bool gMerging = false;
QFileSystemWatcher* gWatcher = nullptr;
StoreFileWatch gWatch;

DesktopShell* mountedShell() {
    return dynamic_cast<DesktopShell*>(panelPresenter());
}

void watchFile() {
    gWatch.watch(gWatcher);
}
} // namespace

bool ReaderWindowLinks::merging() {
    return gMerging;
}

void ReaderWindowLinks::install() {
    DesktopShell::readerVisibilityHook = &ReaderWindowLinks::syncReaderWindow;
    DesktopShell::focusHook = [](DesktopShell& shell) { consumePendingPanelRef(&shell); };
    OpenInWindowPrompt::setOpener([](const ContentRef& ref) { ReaderWindow::open(ref); });
    if (!gWatcher) {
        gWatcher = new QFileSystemWatcher(QCoreApplication::instance());
        auto changed = [] {
            if (!gWatch.storeOpen()) {
                gWatch.end(gWatcher);
                return;
            }
            watchFile();
            // Only a pending key costs more than the reload; no shell, nothing to take it.
            if (DesktopShell* shell = mountedShell())
                consumePendingPanelRef(shell);
        };
        QObject::connect(gWatcher, &QFileSystemWatcher::fileChanged, changed);
        QObject::connect(gWatcher, &QFileSystemWatcher::directoryChanged, changed);
    }
    watchFile();
    // What a reader window changes of the preferences (偏好设置 opens in one) applies here too.
    SharedPreferences::install();
}

void ReaderWindowLinks::uninstall() {
    SharedPreferences::uninstall();
    DesktopShell::readerVisibilityHook = nullptr;
    DesktopShell::focusHook = nullptr;
    OpenInWindowPrompt::setOpener(nullptr);
    delete gWatcher;
    gWatcher = nullptr;
    gWatch.file.clear();
    gMerging = false;
}

void ReaderWindowLinks::consumePendingPanelRef(DesktopShell* shell) {
    // The reader wrote from its own process: this copy of the store does not hold it yet.
    LocalStorage::reload();
    const auto text = DesktopPrefs::pendingPanelRef();
    if (!text)
        return;
    DesktopPrefs::savePendingPanelRef(std::nullopt);
    if (!shell)
        return;
    try {
        QString error;
        const auto value = json::parse(text->toUtf8(), &error);
        if (!value || value->metaType().id() != QMetaType::QVariantMap) {
            qWarning().noquote() << QStringLiteral("合并回阅读栏失败: ") +
                                        (error.isEmpty() ? QStringLiteral("不是对象") : error);
            return;
        }
        QString reason;
        const auto ref = contentRefFromOutside(*value, &ReaderWindow::knownRoute, &reason);
        if (!ref) {
            qWarning().noquote() << QStringLiteral("合并回阅读栏失败: ") + reason;
            return;
        }
        auto* reader = ContentReaderController::to();
        if (!reader || !reader->enabled())
            return;
        gMerging = true;
        reader->open(*ref);
        // Opening an already visible column runs no sync; the flag must not wait for the next one.
        gMerging = false;
    } catch (const std::exception& e) {
        gMerging = false;
        qWarning().noquote() << QStringLiteral("合并回阅读栏失败: ") + QString::fromUtf8(e.what());
    }
}

void ReaderWindowLinks::syncReaderWindow(DesktopShell& shell, bool open) {
    DesktopFrameKeeper* frame = shell.frameKeeper();
    WindowOps* window = windowOps();
    auto* reader = ContentReaderController::to();
    if (!frame || !window || !reader)
        return;
    if (!open) {
        const double amount = frame->readerGrowth;
        frame->readerGrowth = 0;
        DesktopWindow::shrinkForReader(amount);
        frame->scheduleFrameSave();
        return;
    }
    const std::optional<ContentRef> shown = reader->current();
    const bool merging = gMerging;
    gMerging = false;
    const double width = std::clamp(shell.widths().reader, 260.0, 600.0);
    const QRectF before = window->bounds();
    if (frame->readerGrowth <= 0)
        DesktopFrameKeeper::saveFrameNow(before);
    frame->growingForReader = true;
    double growth = 0;
    try {
        const ShellWidths widths = shell.widths();
        growth = DesktopWindow::growForReader(width + 5,
                                              [widths](double w) { return widths.listWidthForLayout(w); });
    } catch (...) {
        frame->growingForReader = false;
        throw;
    }
    frame->growingForReader = false;
    frame->readerGrowth = growth;
    // A merged-back reference stays in the column however much the window grew, as long as
    // the window is wide enough to show a column at all.
    if (merging && window->bounds().width() >= DesktopWindow::kReaderBaseWidth)
        return;
    if (!merging && growth >= width + 4)
        return;
    frame->readerGrowth = 0;
    // The window goes back where it was: growing towards the screen's right edge moved it left,
    // and shrinking alone would leave it at the left edge under the reader window.
    if (growth > 0) {
        try {
            window->setBounds(before);
        } catch (const std::exception&) {
            DesktopWindow::shrinkForReader(growth);
        }
    }
    reader->close();
    if (shown)
        ReaderWindow::open(*shown);
}

bool openInReader(const ContentRef& ref) {
    auto* reader = ContentReaderController::to();
    if (!reader || !reader->enabled())
        return false;
    if (auto* nav = di().find<Navigation>(); nav && nav->currentRoute() != QLatin1String("/home"))
        nav->until(QStringLiteral("/home"));
    reader->open(ref);
    return true;
}

std::optional<ContentRef> agreementRef(const QString& route, const QDate& day) {
    QString path, title;
    if (route == QLatin1String("/agreement/user")) {
        path = QStringLiteral("/privacy/user.htm");
        title = QStringLiteral("用户协议");
    } else if (route == QLatin1String("/agreement/privacy")) {
        path = QStringLiteral("/privacy/privacy.html");
        title = QStringLiteral("隐私政策");
    } else if (route == QLatin1String("/agreement/service")) {
        path = QStringLiteral("/privacy/service.htm");
        title = QStringLiteral("服务协议");
    } else {
        return std::nullopt;
    }
    QString base = AppSettings::webBaseAddress();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString address = base + path + QStringLiteral("?time=") + QString::number(day.year()) +
                            QString::number(day.month()) + QString::number(day.day());
    return ContentRef(ContentType::url, address, title);
}

bool openAgreementInReader(const QString& route) {
    const auto ref = agreementRef(route, QDate::currentDate());
    return ref && openInReader(*ref);
}

// ---- the reader window --------------------------------------------------------------------

namespace {
// Two panes side by side: the column the reference goes back to.
QIcon splitViewIcon(const QColor& color) {
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(16, 16) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.4));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 13.5));
    return QIcon(pm);
}
} // namespace

ReaderEntryPage::ReaderEntryPage(ContentRef ref, QWidget* parent) : QWidget(parent), _ref(std::move(ref)) {
    setObjectName(QStringLiteral("readerEntryPage"));
    auto* layout = new QVBoxLayout(this);
    auto* progress = new QProgressBar(this);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(120);
    _progress = progress;
    _closed = new Label(QStringLiteral("内容已关闭，可关闭该窗口"), this);
    _closed->setObjectName(QStringLiteral("readerClosedText"));
    _closed->setAlignment(Qt::AlignCenter);
    _closed->hide();
    layout->addStretch();
    layout->addWidget(_progress, 0, Qt::AlignCenter);
    layout->addWidget(_closed, 0, Qt::AlignCenter);
    layout->addStretch();
    QPointer<ReaderEntryPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->_navigated)
            return;
        self->_navigated = true;
        QVariantMap args;
        for (auto it = self->_ref.arguments().cbegin(); it != self->_ref.arguments().cend(); ++it)
            args.insert(it.key(), it.value());
        if (auto* nav = di().find<Navigation>())
            nav->toNamed(self->_ref.routeWithQuery(), args);
    });
}

void ReaderEntryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_navigated) {
        _progress->hide();
        _closed->show();
    }
}

ReaderWindowApp::ReaderWindowApp(std::optional<ContentRef> ref, QWidget* parent)
    : QWidget(parent), _ref(std::move(ref)) {
    setObjectName(QStringLiteral("readerWindowApp"));
    const QString title =
        _ref && _ref->title() && !_ref->title()->isEmpty() ? *_ref->title() : QStringLiteral("墨舟");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!_ref) {
        auto* label = new Label(QStringLiteral("内容参数缺失，无法显示"), this);
        label->setObjectName(QStringLiteral("readerMissingText"));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return;
    }
    if (_ref->type() == ContentType::url) {
        // The document's own scheme, whatever the main window's mode.
        setPalette(DesktopColors::documentPalette());
        setAutoFillBackground(true);
        const QString barTitle =
            _ref->title() && !_ref->title()->isEmpty() ? *_ref->title() : QStringLiteral("阅读");
        layout->addWidget(buildBar(44, barTitle, 15));
        layout->addWidget(ContentRenderers::build(*_ref, PanelTarget::reader), 1);
        return;
    }
    const QString barTitle =
        _ref->title() && !_ref->title()->isEmpty() ? *_ref->title() : contentTypeLabel(_ref->type());
    layout->addWidget(buildBar(32, barTitle, 12));
    const ContentRef entryRef = *_ref;
    _navigator = std::make_unique<Navigator>(
        getReaderRoutes([entryRef](const RouteInfo&) -> QWidget* { return new ReaderEntryPage(entryRef); }));
    // The entry page only opens the content: going back stops at the content's first page.
    _navigator->setEntryDepth(1);
    layout->addWidget(_navigator->view(), 1);
    _overlay = new AppOverlay(this);
    di().putRef<Navigation>(_navigator.get(), {}, true);
    di().putRef<Feedback>(_overlay, {}, true);
    ThemeController* theme = ThemeController::ensureRegistered();
    follow(theme, this, [this, theme] {
        applyTheme(theme->current());
        _overlay->applyTheme(theme->current().overlay);
        // The bar's icon is a picture drawn in the text colour of the theme it was made in.
        if (auto* merge = findChild<QPushButton*>(QStringLiteral("mergeIntoPanel")))
            merge->setIcon(splitViewIcon(theme->current().palette().color(QPalette::ButtonText)));
    });
    _navigator->toNamed(QStringLiteral("/reader/entry"));
}

ReaderWindowApp::~ReaderWindowApp() {
    if (_navigator && di().find<Navigation>() == _navigator.get())
        di().remove<Navigation>();
    if (_overlay && di().find<Feedback>() == _overlay)
        di().remove<Feedback>();
}

QWidget* ReaderWindowApp::buildBar(int height, const QString& title, int fontPx) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("readerWindowBar"));
    bar->setFixedHeight(height);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Base); // the theme's surface
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 8, 0);
    auto* label = new Label(bar);
    label->setObjectName(QStringLiteral("readerWindowTitle"));
    QFont f = label->font();
    f.setPixelSize(fontPx);
    label->setFont(f);
    label->setText(emoji::elidedText(label->fontMetrics(), label->font(), title, Qt::ElideRight, 300));
    label->setToolTip(title);
    row->addWidget(label, 1);
    auto* merge = new QPushButton(QStringLiteral("合并回阅读栏"), bar);
    merge->setObjectName(QStringLiteral("mergeIntoPanel"));
    merge->setFlat(true);
    merge->setIcon(splitViewIcon(merge->palette().color(QPalette::ButtonText)));
    QFont bf = merge->font();
    bf.setPixelSize(12);
    merge->setFont(bf);
    connect(merge, &QPushButton::clicked, this, [this] {
        if (_ref)
            ReaderWindow::mergeIntoPanel(*_ref, this);
    });
    row->addWidget(merge);
    return bar;
}

void ReaderWindowApp::restoreFrame() {
    try {
        const auto size = DesktopPrefs::readerWindowSize();
        const QSize wanted = size ? size->toSize().expandedTo(kMinimumSize) : kDefaultSize;
        std::optional<QPoint> at;
        if (const auto pos = DesktopPrefs::readerWindowPosition())
            at = pos->toPoint();
        // The screen it will show on: where it was last, else the main window's.
        QScreen* screen = at ? QGuiApplication::screenAt(*at + QPoint(1, 1)) : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            // At 125 % or 150 % a stored or default height can exceed the screen: "购买" and the
            // other bottom buttons would then lie below it. The title bar is allowed for.
            const QRect frame = fitIntoArea(wanted, at, screen->availableGeometry(), kMinimumSize,
                                            QMargins(0, kTitleAllowance, 0, 0));
            setMinimumSize(kMinimumSize.boundedTo(frame.size()));
            resize(frame.size());
            move(frame.topLeft());
        } else {
            setMinimumSize(kMinimumSize);
            resize(wanted);
            if (at)
                move(*at);
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("独立窗口尺寸恢复失败: ") + QString::fromUtf8(e.what());
    }
    show();
    activateWindow();
    _framed = true;
}

QRect ReaderWindowApp::fitIntoArea(QSize wanted, std::optional<QPoint> at, const QRect& area, QSize minimum,
                                   QMargins decoration) {
    // The size is the window's own (inside its decoration); the place is the decoration's corner,
    // as move() takes it.
    const QSize room = area.marginsRemoved(decoration).size();
    const QSize size = wanted.expandedTo(minimum).boundedTo(room);
    const QSize outer = size.grownBy(decoration);
    QPoint topLeft = at ? *at : area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    topLeft.setX(std::clamp(topLeft.x(), area.left(), area.left() + area.width() - outer.width()));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), area.top() + area.height() - outer.height()));
    return QRect(topLeft, size);
}

void ReaderWindowApp::persistFrame() {
    DesktopPrefs::saveReaderWindowSize(QSizeF(size()));
    DesktopPrefs::saveReaderWindowPosition(QPointF(pos()));
}

void ReaderWindowApp::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (_framed)
        persistFrame();
}

void ReaderWindowApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_framed)
        persistFrame();
}

} // namespace kavri
