#pragma once
// Reader windows: a second process of this program that shows one piece of content.
//
// It is started with one launch argument, the JSON text {"type": "kavri-reader", "ref": {...}},
// handed to the new process as one argument vector element (no shell, so no quoting to break).
// The main process keeps the handles of its readers and ends them when it quits; a reader
// closing never touches the main process.
//
// Starting a process costs a reader window most of its time to the first frame (loading and
// binding the libraries, the application object, the fonts). So the main window, once idle,
// keeps one spare reader started with kSpareArgument alone: it goes as far as it can without
// knowing its content and then waits for one line on its standard input, the launch argument,
// which only the process that started it can write. It reports "ready" and, once its window
// has painted, "shown" on its standard output; the main window then starts the next spare. A
// spare ends when its standard input closes without a line (the main window went), and a
// reference the spare cannot take (a web document, whose engine must be set up before the
// application object) starts a process of its own as before. The two meet again only through the preferences
// file: "合并回阅读栏" stores the reference under the pending key and closes the reader, and the main window
// takes it when it gains the focus or sees the file change.
#include "kavri_app/manager/desktop/content_ref.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace kavri {

class DesktopShell;
class Navigator;
class AppOverlay;

class ReaderWindow {
public:
    static inline const QString kLaunchType = QStringLiteral("kavri-reader");
    // The one argument of a spare reader process.
    static inline const QString kSpareArgument = QStringLiteral("--kavri-reader-spare");

    // The launch object of these arguments (the command line after the program name), or none.
    // A text that looks like an object but does not decode is logged.
    static std::optional<QVariantMap> currentArguments(const QStringList& arguments);
    // Whether these launch arguments make a reader window.
    static bool isCurrentEngineReader(const QStringList& arguments);
    // Whether these launch arguments make a reader window on a web document, the one kind of
    // window that starts the web engine. Answered before the application object exists, from
    // the launch text alone (the reference is checked later, as every reference is).
    static bool showsWebDocument(const QStringList& arguments);
    // The reference of the launch arguments, accepted only as the shell accepts references from
    // outside (known kind, known route, a document address only on the document host).
    static std::optional<ContentRef> currentRef(const QStringList& arguments);
    // What a reader window needs to show documents: the preferences, the stored profile and
    // theme mode, a theme controller and the API service.
    static QCoro::Task<void> initDocumentServices();
    // The launch argument that opens a reader window on ref.
    static QString launchArgument(const ContentRef& ref);

    // Starts a reader process on ref without waiting for it; false when it cannot start at all
    // (no such program to run). A start that fails later is logged when it fails.
    static bool open(const ContentRef& ref);
    // Ends every reader this process started (also run when the application quits).
    static void endAll();
    // How many readers this process started are still running.
    static int running();
    // The program started by open(); this program by default (tests put a stand-in).
    static void setProgram(const QString& program, const QStringList& leadingArguments = {});

    // Keeps a spare reader of `program` (this program when empty) from the next idle turn on;
    // open() hands it a reference whenever the program to start is that one.
    static void keepSpare(const QString& program = {});
    // Ends the spare and keeps none.
    static void dropSpare();
    // Whether a spare has started and said it is ready; its process id, or 0.
    static bool spareReady();
    static qint64 spareProcessId();
    // In the spare: waits for the launch line on standard input and calls `take` with it (on
    // this thread, from the event loop), or ends the application when the input closes first.
    static void awaitLaunchLine(std::function<void(const QString&)> take);
    // In the spare: tells the main window the spare is ready, or its window has painted.
    static void tellReady();
    static void tellShown();

    // Stores ref as the pending reference for the main window and closes window.
    static void mergeIntoPanel(const ContentRef& ref, QWidget* window);

    // Whether a route name is one of this program's routes.
    static bool knownRoute(const QString& route);
};

// The main window's side of the reader windows: growing the window for the reader column or
// handing the reader to a window, and taking references merged back from reader windows.
class ReaderWindowLinks {
public:
    // Installs the shell's reader hooks, the prompt's opener and the preferences file watch.
    static void install();
    static void uninstall();

    // Takes a merged-back reference, if one is stored, into the shell's reader column.
    static void consumePendingPanelRef(DesktopShell* shell);
    // The shell's reaction to the reader column opening or closing.
    static void syncReaderWindow(DesktopShell& shell, bool open);
    // Set while a merged-back reference is being opened in the reader column.
    static bool merging();
};

// Opens ref in the main window's reader column; false when that column is not available.
bool openInReader(const ContentRef& ref);
// Opens one of the three agreement documents in the reader column; false for any other route.
bool openAgreementInReader(const QString& route);
// The agreement document reference for a route and day ("/agreement/user" …), or none.
std::optional<ContentRef> agreementRef(const QString& route, const QDate& day);

// The root view of a reader window: the missing-reference text, the document application for
// a web address, or the whole route table entered through "/reader/entry".
class ReaderWindowApp final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kMinimumSize{360, 480};
    static constexpr QSize kDefaultSize{460, 860};

    explicit ReaderWindowApp(std::optional<ContentRef> ref, QWidget* parent = nullptr);
    ~ReaderWindowApp() override;

    // Applies the stored frame, fitted into the screen's available area, then shows and focuses
    // the window.
    void restoreFrame();
    // Where a window of `wanted` size asked at `at` (none: centred) goes inside `area` (the screen
    // without its panels) with `decoration` (the window manager's title bar and borders) around
    // it: the size never larger than the area leaves, never below `minimum` unless the area is
    // smaller; the corner (as move() takes it) such that window and decoration lie wholly on it.
    static QRect fitIntoArea(QSize wanted, std::optional<QPoint> at, const QRect& area, QSize minimum,
                             QMargins decoration = {});
    // Stores the current size and position for the next reader window.
    void persistFrame();

    const std::optional<ContentRef>& ref() const { return _ref; }
    Navigator* navigator() const { return _navigator.get(); }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBar(int height, const QString& title, int fontPx);

    std::optional<ContentRef> _ref;
    std::unique_ptr<Navigator> _navigator;
    AppOverlay* _overlay = nullptr;
    bool _framed = false;
};

// The first route of a native reader window: navigates to the reference once, and says the
// content is closed when it is shown again.
class ReaderEntryPage final : public QWidget {
    Q_OBJECT
public:
    explicit ReaderEntryPage(ContentRef ref, QWidget* parent = nullptr);
    bool navigated() const { return _navigated; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ContentRef _ref;
    bool _navigated = false;
    QLabel* _closed;
    QWidget* _progress;
};

} // namespace kavri
