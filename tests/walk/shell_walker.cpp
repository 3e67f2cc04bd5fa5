#include "walk/shell_walker.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/desktop/content/content_embed_router.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/panel_overlay.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/window_layers.h"
#include "walk/walk_arguments.h"
#include "walk/walk_press.h"
#include "walk/walk_tables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextEdit>
#include <QWindow>
#include <cstdio>

using kavri::testing::picturesSettled;
using kavri::testing::waitUntil;

namespace kavri::walk {

bool ShellWalker::start() {
    _savedHook = DesktopShell::readerVisibilityHook;
    gPreviousHandler = qInstallMessageHandler(walkMessageHandler);
    return startSession();
}

// A signed-in shell, the daily pop-up closed, the overlay's toasts recorded.
bool ShellWalker::startSession() {
    demo = std::make_unique<kavri::testing::DemoSession>(serviceArguments);
    demo->signIn();
    if (::testing::Test::HasFatalFailure())
        return false;
    nav = demo->nav;
    demo->app->resize(1760, 960);
    if (waitUntil([&] { return demo->app->findChild<HomePopDialog*>() != nullptr; }, 8000))
        demo->app->findChild<HomePopDialog*>()->closeButtonTap();
    // The closed pop-up deletes itself later, which a wait of this loop level never reaches.
    waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return demo->app->findChild<HomePopDialog*>() == nullptr;
    });
    shell = qobject_cast<DesktopShell*>(nav->topPage());
    if (!shell) {
        ADD_FAILURE() << "no signed-in shell";
        return false;
    }
    _mainFeedback = &feedback();
    _mainFeedbackGuard = dynamic_cast<QObject*>(_mainFeedback);
    _toasts.setTarget(_mainFeedback);
    di().putRef<Feedback>(&_toasts, {}, true);
    di().putRef<ImageFileDialog>(&_files, {}, true);
    di().putRef<UrlLauncher>(&_links, {}, true);
    di().putRef<MediaFileDialog>(&_files, {}, true);
    return true;
}

// After a page popped the root route, the shell that is left is not the one a user meets: the
// walk signs in afresh (a new service and program) to go on.
void ShellWalker::restartSession() {
    std::printf("[walk] signing in afresh after a page emptied the window\n");
    if (Feedback* main = mainFeedback())
        di().putRef<Feedback>(main, {}, true);
    _toasts.setTarget(nullptr);
    demo.reset();
    shell = nullptr;
    nav = nullptr;
    if (!startSession())
        qFatal("the walk could not sign in again");
}

bool ShellWalker::homeIntact() const {
    return shell && nav->stack() == QStringList{QStringLiteral("/home")} && nav->topPage() == shell &&
           demo->app->isVisible();
}

void ShellWalker::walkRoute(int index, const RouteRow& row) {
    const QString name = QString::fromLatin1(row.name);
    const QString text = kavri::testing::seededRouteTexts().value(name, name);
    if (text.contains(':')) {
        notWalked << name + QStringLiteral(": no seeded value for its path segment");
        return;
    }
    bool any = false;
    walkedNames << name;
    for (Presentation p : presentationsOf(row)) {
        // Each route, in each place, starts from the service's seeds: what an earlier walk's
        // presses sent (a post deleted, an order paid, a style chosen) does not change what this
        // one shows. A service that no longer answers went away during the walk before, which is
        // that walk's fault; the walk signs in afresh with a new one rather than judge every later
        // route against a dead service.
        if (!demo->service.control(QStringLiteral("/_test/reset"))
                 .toMap()
                 .value(QStringLiteral("ok"))
                 .toBool()) {
            faults.append({_lastWalked + QStringLiteral("|service"),
                           QStringLiteral("the local service stopped answering during this walk")});
            restartSession();
        }
        _lastWalked =
            QString::fromLatin1(row.name) + QLatin1Char('|') + QString::fromLatin1(presentationName(p));
        QElapsedTimer clock;
        clock.start();
        const int before = int(faults.size());
        walk(row, name, text, p);
        any = true;
        ++presentations;
        std::printf("[walk] %3d %-44s %-26s %5lld ms%s\n", index, row.name, presentationName(p),
                    clock.elapsed(), faults.size() > before ? " FAULT" : "");
        std::fflush(stdout);
    }
    routes += any;
}

void ShellWalker::openOnce(int index, const RouteRow& row, const Look& look) {
    const QString name = QString::fromLatin1(row.name);
    const QString text = kavri::testing::seededRouteTexts().value(name, name);
    if (text.contains(':')) {
        notWalked << name + QStringLiteral(": no seeded value for its path segment");
        return;
    }
    walkedNames << name;
    const Presentation p = presentationsOf(row).first();
    // Nothing is pressed, so the seeds stay as they were: the service is only asked whether it
    // still answers (reading its seeds again for every route would cost more than the routes).
    if (!demo->service.control(QStringLiteral("/_test/count")).toMap().contains(QStringLiteral("requests"))) {
        faults.append({_lastWalked + QStringLiteral("|service"),
                       QStringLiteral("the local service stopped answering during this walk")});
        restartSession();
    }
    _lastWalked = name + QLatin1Char('|') + QString::fromLatin1(presentationName(p));
    QElapsedTimer clock;
    clock.start();
    const int before = int(faults.size());
    resetShell();
    gWarnings.clear();
    _toasts.errors.clear();
    _bare = scene(demo->app);
    Opened o;
    o.presentation = p;
    _opened = &o;
    if (open(row, text, p, o)) {
        const QPointer<QWidget> page = o.page;
        waitUntil([&] { return !page || settled(page); }, kHangMs);
        QCoreApplication::processEvents();
        if (!page) {
            fault(row, p, "paint", QStringLiteral("the page went away while it loaded"));
        } else {
            noRawValues(row, p, page, QStringLiteral("the page"));
            for (const auto& [step, what] : look(row, page))
                fault(row, p, step.toUtf8().constData(), what);
        }
    }
    close(o);
    _opened = nullptr;
    if (rootLost || !homeIntact()) {
        fault(row, p, "root", QStringLiteral("the root route was popped and the window left empty"));
        restartSession();
    }
    rootLost = false;
    if (!gWarnings.isEmpty())
        notes << _lastWalked + QStringLiteral(": warnings: ") +
                     gWarnings.join(QStringLiteral(" / ")).left(300);
    if (!_toasts.errors.isEmpty())
        notes << _lastWalked + QStringLiteral(": error toasts: ") +
                     _toasts.errors.join(QStringLiteral(" / ")).left(300);
    ++presentations;
    ++routes;
    if (verbose())
        std::printf("[walk] %3d %-44s %-26s %5lld ms%s\n", index, row.name, presentationName(p),
                    clock.elapsed(), faults.size() > before ? " FAULT" : "");
}

void ShellWalker::report() {
    std::printf("[walk] %d routes in %d presentations walked\n", routes, presentations);
    if (routes == 0)
        ADD_FAILURE() << "the walk walked no route (KAVRI_WALK_ONLY names none of this share's routes?)";
    for (const QString& line : notWalked)
        std::printf("[walk] not walked: %s\n", qPrintable(line));
    QSet<QString> seenKnown;
    for (const auto& [key, what] : faults) {
        if (isKnown(key)) {
            seenKnown << key;
            std::printf("[walk] known fault: %s: %s\n", qPrintable(key), qPrintable(what));
        } else {
            ADD_FAILURE() << key.toStdString() << ": " << what.toStdString();
        }
    }
    for (const QString& key : tables().knownFaults.keys()) {
        const bool walkedHere = walkedNames.contains(key.section('|', 0, 0));
        const bool failed = std::any_of(seenKnown.cbegin(), seenKnown.cend(),
                                        [&](const QString& seen) { return matches(key, seen); });
        // Printed, not failed: a fault that shows only under load must not fail a quiet run.
        if (walkedHere && !failed)
            std::printf("[walk] did not fail this time, take it off the list once mended: %s\n",
                        qPrintable(key));
    }
    for (const QString& line : notWalked)
        ADD_FAILURE() << "not walked: " << line.toStdString();
}

// The column controllers of the current shell (a new home route registers new ones).
// The current shell: a control of the shell may have made the home route anew (the theme,
// the sign-in state), and the walk goes on in the new one.
DesktopShell* ShellWalker::sh() const {
    if (!shell) {
        rootLost = true;
        // A page that popped the root route leaves an empty window: the walk notes it as the
        // fault of the route it walks and opens the home route again to go on.
        if (!demo->app->findChild<DesktopShell*>()) {
            if (auto* pop = demo->app->findChild<HomePopDialog*>())
                pop->closeButtonTap();
            // The old home's column controllers go with its route; the new shell must not
            // find them on their way out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            nav->offAllNamed(QStringLiteral("/home"));
        }
        waitUntil([&] { return demo->app->findChild<DesktopShell*>() != nullptr; }, 5000);
        shell = demo->app->findChild<DesktopShell*>();
        std::printf("[walk] the home route was made anew\n");
        if (!shell)
            qFatal("the walk lost the shell");
    }
    return shell;
}

void ShellWalker::fault(const RouteRow& row, Presentation p, const char* step, const QString& what) {
    faults.append({QStringLiteral("%1|%2|%3")
                       .arg(QString::fromLatin1(row.name), QString::fromLatin1(presentationName(p)),
                            QString::fromLatin1(step)),
                   what});
}

Scene ShellWalker::scene(QWidget* window) const {
    Scene s;
    s.stack = nav->stack();
    for (const QList<ContentRef>& tab : rd()->tabs())
        for (const ContentRef& ref : tab)
            s.reader << ref.key();
    s.readerTabs = int(rd()->tabs().size());
    if (rd()->current())
        s.reader << QStringLiteral("@") + rd()->current()->key();
    for (const ContentRef& ref : tc()->stack())
        s.third << ref.key();
    s.sheets = sh()->openSheets();
    s.dialog = sh()->dialogOpen();
    s.layers = openLayers(demo->app) + (window && window != demo->app ? openLayers(window) : 0);
    QList<QWidget*> covers = windowCovers(demo->app);
    if (window && window != demo->app)
        covers += windowCovers(window);
    s.covers = int(covers.size());
    for (QWidget* c : covers)
        s.coverNames += QString::fromLatin1(c->metaObject()->className()) + QLatin1Char('#') +
                        c->objectName() + QLatin1Char(' ');
    s.windows = visibleWindows();
    if (_opened && _opened->navigator && _opened->navigator != nav)
        s.stack << QStringLiteral("|") << _opened->navigator->stack();
    return s;
}

void ShellWalker::setColumnsEnabled(bool on) {
    rd()->setEnabled(on);
    tc()->setEnabled(on);
}

// Everything back to the signed-in shell alone.
void ShellWalker::resetShell() {
    // Offscreen there is no work area to grow into: the reader column shows inside the window
    // (the shell's start installs the hook that would hand it to a reader process instead).
    DesktopShell::readerVisibilityHook = nullptr;
    sh()->closeAllPanelOverlays();
    for (const QPointer<QWidget>& w : topLevels()) {
        if (!w)
            continue;
        for (auto* layer : w->findChildren<WindowLayer*>())
            if (!layer->isClosing())
                layer->dismiss();
        if (w)
            closeCovers(w, 0);
    }
    if (nav->stack().size() > 1)
        nav->until(QStringLiteral("/home"));
    rd()->clear();
    tc()->clear();
    setColumnsEnabled(true);
    // A tap on the rail may have chosen another section; the walk starts each route at home.
    if (sh()->section() != DesktopSection::home)
        sh()->chooseSection(DesktopSection::home);
    waitForAnswer([&] { return nav->topPage() == shell && openLayers(demo->app) == 0; }, 3000);
    for (const QPointer<QWidget>& w : topLevels())
        if (w && w != demo->app && w->isVisible() && !qobject_cast<ReaderWindowApp*>(w))
            w->close();
    // A reader window that went leaves no window active; the user's next click would make the
    // main window active again, which a synthesised press does not do.
    if (QApplication::activeWindow() != demo->app) {
        demo->app->activateWindow();
        waitForAnswer([&] { return QApplication::activeWindow() == demo->app; }, 1000);
    }
}

// Back to the scene the page showed before a tap: routes popped, column pages closed,
// sheets and layers dismissed.
// A page laid over a window that the walk did not close by its own control goes.
void ShellWalker::closeCovers(QWidget* window, int keep) {
    QList<QWidget*> covers = windowCovers(window);
    while (covers.size() > keep) {
        QWidget* w = covers.takeLast();
        w->hide();
        w->deleteLater();
    }
}

void ShellWalker::restore(const Scene& before) {
    sh()->closeAllPanelOverlays();
    for (const QPointer<QWidget>& w : topLevels()) {
        if (!w)
            continue;
        for (auto* layer : w->findChildren<WindowLayer*>())
            if (!layer->isClosing())
                layer->dismiss();
        if (w && (w == demo->app || qobject_cast<ReaderWindowApp*>(w)))
            closeCovers(w, w == demo->app ? before.covers : 0);
        if (w && w != demo->app && w->isVisible() && !(_opened && w == _opened->window) && w->isWindow() &&
            !qobject_cast<ReaderWindowApp*>(w))
            w->close();
    }
    if (_opened && _opened->navigator && _opened->navigator != nav) {
        const int want = int(before.stack.size() - before.stack.indexOf(QStringLiteral("|")) - 1);
        while (_opened->navigator->stack().size() > want)
            _opened->navigator->back();
    }
    const int depth =
        int(before.stack.indexOf(QStringLiteral("|")) >= 0 ? before.stack.indexOf(QStringLiteral("|"))
                                                           : before.stack.size());
    while (nav->stack().size() > depth)
        nav->back();
    while (tc()->stack().size() > before.third.size())
        tc()->back();
    const Scene now = scene(nullptr);
    if (now.reader != before.reader) {
        for (int guard = 0; guard < 20 && rd()->canGoBack() && scene(nullptr).reader != before.reader;
             ++guard)
            rd()->back();
    }
    waitForAnswer([&] { return sh()->openSheets() == before.sheets && sh()->dialogOpen() == before.dialog; },
                  1500);
}

// Opens the route the way the program does for that presentation; null with a fault when it
// did not show.
QWidget* ShellWalker::open(const RouteRow& row, const QString& text, Presentation p, Opened& o) {
    const int depth = int(nav->stack().size());
    switch (p) {
    case Presentation::fullWindow: {
        // A route that a column would take shows over the whole window where no column takes
        // it (a reader process, a shell without columns).
        setColumnsEnabled(!(row.contentType && row.embed != EmbedKind::None));
        if (QString::fromLatin1(row.name) == QStringLiteral("/home")) {
            o.page = shell;
            o.window = demo->app;
            o.navigator = nav;
            return shell;
        }
        nav->toNamed(text);
        if (!waitForAnswer([&] { return nav->stack().size() > depth && nav->topPage(); }, 5000)) {
            fault(row, p, "open", QStringLiteral("nothing pushed: ") + nav->stack().join(' '));
            return nullptr;
        }
        o.page = nav->topPage();
        o.window = demo->app;
        o.navigator = nav;
        return o.page;
    }
    case Presentation::readerColumn:
    case Presentation::lastPanelReader: {
        setLastPanelTarget(PanelTarget::reader);
        nav->toNamed(text);
        ContentReaderPanel* panel = sh()->readerPanel();
        if (!waitForAnswer(
                [&] {
                    return rd()->current() && panel && panel->isVisible() && panel->slot()->content() &&
                           panel->slot()->content()->isVisible();
                },
                5000)) {
            fault(row, p, "open",
                  QStringLiteral("the reader column shows nothing (panel %1, shown %2, visible flag %3); ")
                          .arg(panel && panel->isVisible())
                          .arg(sh()->columns().readerShown)
                          .arg(rd()->visible()) +
                      scene(demo->app).describe());
            return nullptr;
        }
        o.page = panel->slot()->content();
        o.window = demo->app;
        o.navigator = nav;
        return o.page;
    }
    case Presentation::contentColumn:
    case Presentation::lastPanelContent: {
        setLastPanelTarget(PanelTarget::thirdColumn);
        nav->toNamed(text);
        if (!waitForAnswer(
                [&] {
                    return tc()->current() && sh()->contentWidget() && sh()->contentWidget()->isVisible();
                },
                5000)) {
            fault(row, p, "open",
                  QStringLiteral("the content area shows nothing; ") + scene(demo->app).describe());
            return nullptr;
        }
        o.page = sh()->contentWidget();
        o.window = demo->app;
        o.navigator = nav;
        return o.page;
    }
    case Presentation::readerWindow: {
        // The reference the program hands a reader window is the one the reader column takes.
        setLastPanelTarget(PanelTarget::reader);
        nav->toNamed(text);
        if (!waitForAnswer([&] { return rd()->current().has_value(); }, 5000)) {
            fault(row, p, "open", QStringLiteral("no reference for a reader window"));
            return nullptr;
        }
        const ContentRef ref = *rd()->current();
        rd()->clear();
        waitUntil([&] { return !rd()->current(); });
        // In its own process no column takes a route.
        setColumnsEnabled(false);
        o.readerWindow = std::make_unique<ReaderWindowApp>(ref);
        o.readerWindow->resize(ReaderWindowApp::kDefaultSize);
        o.readerWindow->show();
        _toasts.setTarget(&feedback());
        di().putRef<Feedback>(&_toasts, {}, true);
        Navigator* rn = o.readerWindow->navigator();
        if (!rn || !waitForAnswer([&] { return rn->stack().size() >= 2 && rn->topPage(); }, 5000)) {
            fault(row, p, "open", QStringLiteral("the reader window shows nothing"));
            return nullptr;
        }
        o.page = rn->topPage();
        o.window = o.readerWindow.get();
        o.navigator = rn;
        return o.page;
    }
    }
    return nullptr;
}

void ShellWalker::close(Opened& o) {
    if (o.readerWindow) {
        o.readerWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        di().putRef<Navigation>(nav, {}, true);
        _toasts.setTarget(mainFeedback());
        di().putRef<Feedback>(&_toasts, {}, true);
    }
    resetShell();
}

QWidget* ShellWalker::locate(Presentation p, Opened& o) {
    if (o.page && o.page->isVisible())
        return o.page;
    switch (p) {
    case Presentation::readerColumn:
    case Presentation::lastPanelReader:
        return sh()->readerPanel() ? sh()->readerPanel()->slot()->content() : nullptr;
    case Presentation::contentColumn:
    case Presentation::lastPanelContent:
        return sh()->contentWidget();
    default:
        return o.navigator ? o.navigator->topPage() : nullptr;
    }
}

void ShellWalker::walk(const RouteRow& row, const QString& name, const QString& text, Presentation p) {
    resetShell();
    gWarnings.clear();
    _toasts.errors.clear();
    _openingErrors.reset();
    _bare = scene(demo->app);
    Opened o;
    o.presentation = p;
    _opened = &o;
    QWidget* page = open(row, text, p, o);
    if (page)
        walkPage(row, name, text, p, o);
    close(o);
    _opened = nullptr;
    if (rootLost || !homeIntact()) {
        fault(row, p, "root", QStringLiteral("the root route was popped and the window left empty"));
        restartSession();
    }
    rootLost = false;
    if (!gWarnings.isEmpty())
        fault(row, p, "warnings", gWarnings.join(QStringLiteral(" / ")).left(400));
    // A walk that ended before its first press: every error so far came with the opening.
    const QStringList opening = _openingErrors.value_or(_toasts.errors);
    if (!opening.isEmpty())
        fault(row, p, "toast", QStringLiteral("on opening: ") + opening.join(QStringLiteral(" / ")));
}

void ShellWalker::walkPage(const RouteRow& row, const QString& name, const QString& text, Presentation p,
                           Opened& o) {
    // 1. It paints a page of its own.
    QPointer<QWidget> page = o.page;
    waitUntil([&] { return !page || settled(page); }, kHangMs);
    QCoreApplication::processEvents();
    if (!page) {
        fault(row, p, "paint", QStringLiteral("the page went away while it loaded"));
        return;
    }
    if (qobject_cast<PlaceholderPage*>(page) || page->findChild<PlaceholderPage*>()) {
        fault(row, p, "paint", QStringLiteral("shows the placeholder"));
        return;
    }
    // A page shows little more than its way back until its first answer arrives; what it
    // paints beyond its bar is judged once that answer had its time.
    constexpr double kPaintsSomething = 0.0002;
    waitForAnswer([&] { return !page || paintedBeyondBar(page) >= kPaintsSomething; }, 2000);
    if (!page) {
        fault(row, p, "paint", QStringLiteral("the page went away while it loaded"));
        return;
    }
    const double painted = paintedBeyondBar(page);
    if (painted < kPaintsSomething)
        fault(row, p, "paint",
              QStringLiteral("paints nothing beyond its bar (%1 of the pixels below it)").arg(painted));
    noRawValues(row, p, page, QStringLiteral("the page"));
    closeOpeningNotice(row, p, o);
    // An error the page shows as it opens is its fault (a record that does not load); one that
    // answers a press (a form sent empty, an action the service refuses) is an answer.
    _openingErrors = _toasts.errors;
    if (tables().openOnly.contains(name))
        return;

    // 2. The first row of every list it shows answers a tap.
    tapFirstRows(row, p, o);
    // A row may close the page and open its answer in the page's place; the rest of the
    // walk is of the page itself, opened again.
    if (!o.page || !o.page->isVisible()) {
        const bool inReaderWindow = p == Presentation::readerWindow;
        if (inReaderWindow)
            return;
        resetShell();
        if (!open(row, text, p, o))
            return;
        waitUntil([&] { return !o.page || settled(o.page); }, kHangMs);
        closeOpeningNotice(row, p, o);
    }
    // 3. Every control answers a press; its sheets and side pages open over it and close again,
    // leaving what was typed.
    pressControls(row, text, p, o);
    // 4. Its own back control leaves it without emptying the window.
    goBack(row, p, o);
}

void ShellWalker::closeOpeningNotice(const RouteRow& row, Presentation p, Opened& o) {
    settle();
    const Scene now = scene(o.window);
    if (now.sheets <= _bare.sheets && now.dialog == _bare.dialog && now.layers <= _bare.layers &&
        now.covers <= _bare.covers)
        return;
    // A route shown as a sheet or dialog of its own is the page, not a notice over it.
    QWidget* overlay = newestOverlay(o.window);
    if (!overlay || !o.page || overlay == o.page.data() || overlay->isAncestorOf(o.page))
        return;
    Scene page = now;
    page.sheets = _bare.sheets;
    page.dialog = _bare.dialog;
    page.layers = _bare.layers;
    page.covers = _bare.covers;
    page.coverNames = _bare.coverNames;
    closeByEscape(row, p, o, page, QStringLiteral("the notice shown on opening"), "opening notice");
    restore(page);
    settleBeforePress(o);
}

// A page has its answers: no command of the program is on its way, no picture loads and no
// spinner shows; the rows the answers bring are laid out on the turns after.
bool ShellWalker::settled(QWidget* page) const {
    if (RequestClient::inFlight() > 0 || !picturesSettled(page) || loading())
        return false;
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    return RequestClient::inFlight() == 0;
}

bool ShellWalker::loading() const {
    auto* overlay = dynamic_cast<AppOverlay*>(_toasts.target());
    return overlay && overlay->isLoading();
}

void ShellWalker::noRawValues(const RouteRow& row, Presentation p, QWidget* page, const QString& where) {
    const QString route = QString::fromLatin1(row.name);
    const QStringList codes = ZorvConfig::localEmojiUrls().keys();
    for (const RawValue& raw : rawValues(page, codes))
        if (!tables().rawTexts.contains(route + '|' + raw.text) &&
            !tables().rawTexts.contains("*|" + raw.text))
            fault(row, p, "raw", where + QStringLiteral(" shows ") + raw.what);
}

bool ShellWalker::inTransition() const {
    for (const QPointer<QWidget>& top : topLevels()) {
        if (!top || !top->isVisible())
            continue;
        for (auto* layer : top->findChildren<WindowLayer*>())
            if (layer->isVisible() && !layer->isOpen())
                return true;
        for (auto* panel : top->findChildren<PanelOverlay*>())
            if (panel->isVisible() && !panel->isOpen())
                return true;
        if (top->findChild<QWidget*>(QStringLiteral("stackSlideCurtain")))
            return true;
    }
    return false;
}

// The pictures of the window count: a picture that arrives lays its page out anew (a header grows
// to its cover), and a press meant for a control must not land where it stood before.
bool ShellWalker::quiet() const {
    // A press may wait for a stored change before it asks anything (清空 of a search history
    // saves the empty list, then reads the page again): under load the write outlasts the wait.
    return RequestClient::inFlight() == 0 && backgroundJobsInFlight() == 0 && !LocalStorage::writing() &&
           publishFlowsLeaving() == 0 && !loading() && !inTransition() &&
           (!_opened || !_opened->window || picturesSettled(_opened->window));
}

bool ShellWalker::settleBeforePress(Opened& o) {
    const QPointer<QWidget> window = o.window;
    const bool settled = waitUntil([&] { return quiet(); }, kHangMs);
    // The sheet that went may have taken the focus with it; the rows its going laid out are
    // painted on the turn after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return settled && window;
}

bool ShellWalker::waitForAnswer(const std::function<bool()>& answer, int leastMs) {
    QElapsedTimer clock;
    clock.start();
    // Quiet counts once what the last command or job posted has been handled too: its answer may
    // open what the walk waits for.
    const auto stillQuiet = [&] {
        if (!quiet())
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return quiet();
    };
    return waitUntil([&] { return answer() || (clock.elapsed() >= leastMs && stillQuiet()); }, kHangMs) &&
           answer();
}

QImage ShellWalker::pictureOf(QWidget* window) {
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    for (auto* overlay : window->findChildren<AppOverlay*>())
        for (QObject* child : overlay->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible() && w != overlay)
                painter.fillRect(QRect(w->mapTo(window, QPoint()), w->size()), Qt::black);
    return picture;
}

// A tap answered by the loading spinner is not over until the spinner goes: a user waits for
// it (it takes the pointer meanwhile), and what the tap opens comes after it.
// A spinner that outstays the wait is waited for once, not before every tap while it stays.
void ShellWalker::waitOutLoading() {
    if (!loading()) {
        _spinnerStayed = false;
        return;
    }
    if (_spinnerStayed)
        return;
    _spinnerStayed = !waitUntil([&] { return !loading(); }, kHangMs);
    QCoreApplication::processEvents();
}

// The main window's overlay while it exists (a home route made anew makes a new one).
Feedback* ShellWalker::mainFeedback() const {
    if (_mainFeedbackGuard)
        return _mainFeedback;
    return demo && demo->app ? demo->app->findChild<AppOverlay*>() : nullptr;
}

} // namespace kavri::walk
