#pragma once
// The program walked as a user walks it: the real wiring (route table, container, shell) signed in
// against the local service, every route of the table opened in each place it can show (the
// content area, the reader column, the last panel a column page used, the whole window, and a
// reader window's page hosted in this process), then tapped, opened, closed and left through
// real mouse presses and key events. One signed-in shell serves every route of the process's
// share; between routes everything a walk opened is closed again.
//
// The walker is in four files: the route loop and its resets (shell_walker.cpp), the first rows
// of lists (walker_lists.cpp), the page's controls (walker_controls.cpp) and the ways out of
// sheets and side pages (walker_leave.cpp); how it presses is walk_press, what it sees and judges
// walk_judge, and its tables are the data files in tables/.
#include "app/demo_session.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/route/app_routes.h"
#include "walk/walk_judge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {
class VirtualListView;
}

namespace kavri::walk {

enum class Presentation {
    contentColumn,
    readerColumn,
    lastPanelContent,
    lastPanelReader,
    fullWindow,
    readerWindow
};

inline const char* presentationName(Presentation p) {
    switch (p) {
    case Presentation::contentColumn:
        return "content column";
    case Presentation::readerColumn:
        return "reader column";
    case Presentation::lastPanelContent:
        return "last panel (content area)";
    case Presentation::lastPanelReader:
        return "last panel (reader)";
    case Presentation::fullWindow:
        return "full window";
    case Presentation::readerWindow:
        return "reader window";
    }
    return "?";
}

// The places a route of the table can show, as its embedding says.
inline QList<Presentation> presentationsOf(const RouteRow& row) {
    using P = Presentation;
    if (!row.contentType)
        return {P::fullWindow};
    switch (row.embed) {
    case EmbedKind::None:
        return {P::fullWindow};
    case EmbedKind::Reader:
        return {P::readerColumn, P::fullWindow, P::readerWindow};
    case EmbedKind::Content:
        return {P::contentColumn, P::fullWindow};
    case EmbedKind::ReaderLastPanel:
        return {P::lastPanelReader, P::lastPanelContent, P::fullWindow, P::readerWindow};
    case EmbedKind::LastPanel:
        return {P::lastPanelReader, P::lastPanelContent, P::fullWindow};
    }
    return {P::fullWindow};
}

// The file dialogs a user answers with a file: a picture of its own, the local service's seeded
// clip and voice, and a small archive.
class WalkFiles final : public ImageFileDialog, public MediaFileDialog {
public:
    WalkFiles() {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(90, 140, 200));
        QPainter painter(&picture);
        painter.fillRect(80, 60, 300, 200, QColor(240, 200, 80));
        painter.end();
        _picture = _dir.filePath(QStringLiteral("walk.png"));
        picture.save(_picture);
        _archive = _dir.filePath(QStringLiteral("walk.zip"));
        QFile zip(_archive);
        if (zip.open(QIODevice::WriteOnly))
            zip.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        const QString media =
            QFileInfo(QStringLiteral(KAVRI_LOCAL_SERVICE_PATH)).dir().filePath(QStringLiteral("seed_media"));
        _clip = QDir(media).filePath(QStringLiteral("clip.mp4"));
        _voice = QDir(media).filePath(QStringLiteral("voice.m4a"));
    }
    QStringList openImages(bool) override { return {_picture}; }
    QString openVideo() override { return QFile::exists(_clip) ? _clip : QString(); }
    QString openAudio(const QStringList&) override { return QFile::exists(_voice) ? _voice : QString(); }
    QString openFile(const QString&, const QStringList&) override { return _archive; }

private:
    QTemporaryDir _dir;
    QString _picture, _archive, _clip, _voice;
};

// The system's link handler as the walk sees it: every link handed over is an answer a user sees
// (a browser or another app opens).
class WalkLinks final : public UrlLauncher {
public:
    int launched = 0;
    bool canLaunch(const QString&) const override { return true; }
    bool launch(const QString&) override {
        ++launched;
        return true;
    }
};

class ShellWalker {
public:
    // How long the walk waits for what never comes (a hang) before it goes on: no verdict rests on
    // it, so it is long enough for any loaded machine.
    static constexpr int kHangMs = 30000;

    ~ShellWalker() {
        qInstallMessageHandler(gPreviousHandler);
        if (Feedback* main = mainFeedback())
            di().putRef<Feedback>(main, {}, true);
        demo.reset();
        DesktopShell::readerVisibilityHook = _savedHook;
    }

    bool start();

    // A signed-in shell, the daily pop-up closed, the overlay's toasts recorded.
    bool startSession();

    // After a page popped the root route, the shell that is left is not the one a user meets: the
    // walk signs in afresh (a new service and program) to go on.
    void restartSession();

    bool homeIntact() const;

    void walkRoute(int index, const RouteRow& row);

    // The service's arguments for every session this walker signs in (a hostile kind of answers).
    QStringList serviceArguments;
    // What a look at an opened page found: the step each fault goes under, and what it is.
    using Look = std::function<QList<std::pair<QString, QString>>(const RouteRow& row, QWidget* page)>;
    // Opens the route once, in the first place it shows, and presses nothing: once its answers are
    // in, the page is judged by the raw-value rule and by `look`, then closed again. Error toasts
    // and Qt warnings of the opening go to `notes`, not to the faults.
    void openOnce(int index, const RouteRow& row, const Look& look);
    QStringList notes;

    void report();

    std::unique_ptr<kavri::testing::DemoSession> demo;
    Navigator* nav = nullptr;
    mutable QPointer<DesktopShell> shell;
    mutable bool rootLost = false;
    ContentReaderController* reader = nullptr;
    ThirdColumnController* third = nullptr;
    // The column controllers of the current shell (a new home route registers new ones).
    // The current shell: a control of the shell may have made the home route anew (the theme,
    // the sign-in state), and the walk goes on in the new one.
    DesktopShell* sh() const;
    static ContentReaderController* rd() { return ContentReaderController::ensureRegistered(); }
    static ThirdColumnController* tc() { return ThirdColumnController::ensureRegistered(); }
    int routes = 0;
    int presentations = 0;
    QList<std::pair<QString, QString>> faults;
    QStringList notWalked;
    QSet<QString> walkedNames;

private:
    // One walk's state.
    struct Opened {
        QPointer<QWidget> page;
        QPointer<QWidget> window;
        std::unique_ptr<ReaderWindowApp> readerWindow;
        Navigator* navigator = nullptr;
        Presentation presentation = Presentation::fullWindow;
    };

    void fault(const RouteRow& row, Presentation p, const char* step, const QString& what);

    Scene scene(QWidget* window) const;

    void setColumnsEnabled(bool on);

    // Everything back to the signed-in shell alone.
    void resetShell();

    // Back to the scene the page showed before a tap: routes popped, column pages closed,
    // sheets and layers dismissed.
    // A page laid over a window that the walk did not close by its own control goes.
    static void closeCovers(QWidget* window, int keep);

    void restore(const Scene& before);

    // Opens the route the way the program does for that presentation; null with a fault when it
    // did not show.
    QWidget* open(const RouteRow& row, const QString& text, Presentation p, Opened& o);

    void close(Opened& o);

    QWidget* locate(Presentation p, Opened& o);

    void walk(const RouteRow& row, const QString& name, const QString& text, Presentation p);

    void walkPage(const RouteRow& row, const QString& name, const QString& text, Presentation p, Opened& o);

    // A notice the page lays over itself as it opens (a disclaimer) is read and closed first, as a
    // user does before pressing what lies beneath it; its own close control or Escape closes it.
    void closeOpeningNotice(const RouteRow& row, Presentation p, Opened& o);
    // The sheets, dialogs, layers and covers of the shell alone, before the route opened.
    Scene _bare;

    // Every text `page` shows is a value a user reads, not a raw one (walk_judge's rawValues),
    // but for those a table keeps; `where` names the page in the message.
    void noRawValues(const RouteRow& row, Presentation p, QWidget* page, const QString& where);

    // A page has its answers: no command of the program is on its way, no picture loads and no
    // spinner shows; the rows the answers bring are laid out on the turns after.
    bool settled(QWidget* page) const;

    bool loading() const;

    // A sheet, dialog, layer or page slide of any window is still opening or leaving.
    bool inTransition() const;
    // Nothing the user waits for is on its way: no command, no spinner, no sheet, slide or leaving
    // form moving.
    bool quiet() const;
    // What a user waits for before the next press: the previous press has settled (its answers in,
    // its sheets opened or gone, its slides over). A walk that never settles (a hang) goes on after
    // a bound long enough for any loaded machine; false then.
    bool settleBeforePress(Opened& o);
    // Waits until `answer` holds, or the answer had at least `leastMs` and the program is quiet
    // again: a command a press sent is waited for to its end, however long a loaded machine takes.
    bool waitForAnswer(const std::function<bool()>& answer, int leastMs);
    // Waits until the program is quiet: what a press opens has opened, its commands have answered.
    void settle() {
        waitForAnswer([] { return false; }, 0);
    }
    // The window as drawn, without the toast and snackbar of an earlier press fading out (a press's
    // own are counted as they are shown).
    static QImage pictureOf(QWidget* window);

    // A tap answered by the loading spinner is not over until the spinner goes: a user waits for
    // it (it takes the pointer meanwhile), and what the tap opens comes after it.
    // A spinner that outstays the wait is waited for once, not before every tap while it stays.
    void waitOutLoading();
    bool _spinnerStayed = false;

    QList<VirtualListView*> shownLists(QWidget* page) const;

    QWidget* firstShownRow(VirtualListView* list) const;

    // The page's shown widgets outside the list: one that shows or hides is an answer in the page.
    static QSet<QWidget*> shownAround(QWidget* page, QWidget* list);

    // Where a list stands: the record at the top of its view, how far it begins above the view,
    // and how many records it has loaded.
    struct ReadingPlace {
        int top = -1;
        double y = 0;
        int count = 0;
    };
    static ReadingPlace readingPlace(VirtualListView* list);

    // Where every list the page shows stands.
    QList<std::pair<QPointer<VirtualListView>, ReadingPlace>> readingPlaces(QWidget* page) const;

    // Back from a side page, every list beneath stands where it stood (a page over the whole window
    // or a column that closes lays the page's columns out again).
    void listsKeptTheirPlace(const RouteRow& row, Presentation p,
                             const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>>& places,
                             const QString& label);

    // A list that scrolls is scrolled a third of its view down first, as a user who reads on
    // before tapping: back from what the tap opens, it must stand where it stood.
    static void scrollOnABit(VirtualListView* list);

    void tapFirstRows(const RouteRow& row, Presentation p, Opened& o);

    // The buttons drawn on a list's first shown row each answer a press, as the page's own do.
    void pressRowButtons(const RouteRow& row, Presentation p, Opened& o, QPointer<VirtualListView> list,
                         int n);

    // What a press on a list's row opened is closed again: a sheet by Escape, a side page by its
    // own back control, after which the lists beneath (`places`, where given) stand where they
    // stood. A page that opens behind a loading cover is judged once it has its answer.
    void closeWhatOpened(const RouteRow& row, Presentation p, Opened& o, const Scene& pressed,
                         const QString& label,
                         const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>>& places);

    // A post card draws its parts (pictures, author, topics, a shared goods) on itself: one of each
    // kind, on the first shown card that has it, is pressed at its place, and back from what it
    // opened the list stands where it stood. Its text and picture block open the post, as the row's
    // own tap does.
    void pressPaintedParts(const RouteRow& row, Presentation p, Opened& o, QPointer<VirtualListView> list,
                           int n);

    // The first tile or button of a block, in reading order.
    // The first part of the list's shown blocks that answers a tap: a block without one (a chat
    // message of plain text) is passed over for the next.
    QWidget* firstTapIn(VirtualListView* list) const;

    static QWidget* firstTapInBlock(QWidget* block);

    QWidget* textField(QWidget* page) const;

    static QString fieldText(QWidget* field);

    // What a user can press: buttons, and whatever shows the pointing hand (a tap area does).
    static bool pressableWidget(const QWidget* w);

    // The control a press at `w`'s place reaches: the innermost pressable widget there.
    static QWidget* pressedAt(QWidget* w);

    // Whether `w` lies on a row of a list (its header, footer and empty view are the page's own),
    // or inside a text field.
    static bool insideList(const QWidget* w, const QWidget* page);

    // The page's own controls outside its lists (a list's first row is walked on its own), in
    // reading order. A control that holds another where a press lands is pressed once, as the one
    // the press reaches. Controls the walk never presses are left out: sign-out, account
    // deletion, the window's own buttons, and a text field's clear button (the field is the
    // walk's witness that the page keeps what was typed).
    QList<QPointer<QWidget>> controls(QWidget* page) const;

    // The kind a control is of: controls one piece of code made alike, side by side (the tabs of a
    // strip, the cells of a grid, the reasons of a form), by class, parent and name without its
    // number. An unnamed control is a kind of its own, by its text.
    static QString kindOf(QWidget* w);

    // The controls to press, each with the name it keeps when the page is built again. Every member
    // of a kind is pressed, the second first: the first is often the one already chosen (a strip's
    // current tab), which rightly changes nothing until another was chosen. Of a kind too large to
    // be a choice (a grid of tiles), the members past the first two are spread over the `turns`
    // places the route shows in, this being place `turn`.
    static QList<std::pair<QString, QPointer<QWidget>>> pressOrder(const QList<QPointer<QWidget>>& found,
                                                                   int turn = 0, int turns = 1);

    // The newest sheet, dialog or layer has played its opening: a press meant for it lands where it
    // stays, not where it slides through.
    bool overlayOpen(QWidget* window) const;

    // The newest sheet, dialog or layer over the window, with its box in window coordinates.
    QWidget* newestOverlay(QWidget* window) const;

    // What a press may change that a user sees, hears or the service receives.
    struct Witness {
        Scene scene;
        QImage picture;
        int toasts = 0;
        int requests = 0;
        int links = 0;
        QString clipboard;
        // A sheet, cover or slide was still on its way when the picture was taken.
        bool leaving = false;
        // The strip of options the pressed control is one of, in window coordinates: what is drawn
        // there is the choice's own look (a highlight, a bold label, the strip scrolling its choice
        // into view), no answer; nor what changes by itself meanwhile. Left out of both pictures.
        QList<QRect> own;
        // Where the page's lists stood when the press landed: what the walk did to reach the
        // control (a wheel over the page that turned a strip beneath it) is where a user left them.
        QList<std::pair<QPointer<VirtualListView>, ReadingPlace>> places;
        // Where the pressed control stood in the window when the press landed (the walk may have
        // wheeled the page to reach it).
        QRect pressedBox;
    };

    Witness witness(Opened& o, const QList<QRect>& own = {});

    // Where a choice draws its own look: the row of options made alike it is one of (a strip's
    // tabs, a segmented choice, a row of chips) with the boxes that only hold it; nothing for a
    // control of its own.
    static QRect ownPlace(QWidget* control);
    // The places of `window` that a pending timer of their own will change, in its coordinates,
    // but the pressed control's own and those around it.
    static QList<QRect> changingByThemselves(QWidget* window, QWidget* control);

    // Whether a press answered: at once in what the walk watches cheaply (routes, columns, sheets,
    // windows, the spinner, a toast), else, once the wait is over, in the window's pixels, the
    // clipboard or a request the service received.
    bool answered(Opened& o, const Witness& before, int waitMs);

    // Presses `control` as a user does and says whether anything answered. The pointer rests on
    // it first and it takes the focus a click gives, so neither a hover look nor a focus frame
    // counts as an answer.
    // What the control draws on itself is no answer (its own place is left out of the pictures),
    // but where `ownLookCounts` holds: a part drawn on a card may answer on the card itself.
    enum class Press { answered, nothing, outOfView };
    Press press(QWidget* pressed, Opened& o, Witness* before, int waitMs = 350,
                std::optional<QPoint> local = std::nullopt, bool ownLookCounts = false);

    // Whether a control that answered nothing is the option already chosen of a row of options (the
    // current tab, the sort order in use): a sibling of its kind is pressed, and then it must answer.
    // Who a control was before its press: it may be built anew by its own answer.
    struct Pressed {
        QPointer<QWidget> control;
        QPointer<QWidget> parent;
        const QMetaObject* meta = nullptr;
        QString label;
        QString objectName;
        // Where it was shown when it was pressed, in window coordinates.
        QRect box;
    };

    // Whether a control that answered nothing is the option already chosen of a row of options (the
    // current tab, the sort order in use), or a strip of them drawn as one: another option is
    // chosen first (a sibling of its kind, or another part of the strip), and then it must answer.
    bool chosenAlready(Pressed was, Opened& o);

    // Why a press came to nothing: the control itself, or what lay over it and took the press.
    static QString deadReason(QWidget* control);

    // Every control of the page pressed in turn, each answered and its answer closed again. A control
    // that ends the page opens the page anew, and the walk goes on with the controls not pressed yet.
    void pressControls(const RouteRow& row, const QString& text, Presentation p, Opened& o);

    // One pass over the page's controls; true when a control ended the page before all were pressed.
    bool pressRound(const RouteRow& row, Presentation p, Opened& o, QSet<QString>& pressed);

    // Whether a column shows a page it did not show before. A control that closes its own page
    // (a pay result's "完成") leaves the column shorter: the page left, as over the window, and
    // no side page opened.
    // `before` without the pages that `opened` no longer holds in the same column.
    static Scene withoutReplaced(const Scene& before, const Scene& opened);

    static bool columnGrew(const QStringList& before, const QStringList& now);

    // Whether `overlay` is drawn above `page`: a later sibling of one of the page's ancestors.
    static bool overlayAbove(QWidget* overlay, QWidget* page);

    // A page's own back control: of the back arrows it shows, the one highest in it (its bar's), then
    // leftmost; one that a press at its place does not reach is no user's back.
    static QWidget* ownBack(QWidget* page);

    // Where the keys are: the focus widget and its named ancestors, innermost first.
    static QString focusPath();

    void pressEscape(QWidget* window);

    void closeByEscape(const RouteRow& row, Presentation p, Opened& o, const Scene& before,
                       const QString& label, const char* step);

    // True when the side page took its opener's place.
    bool closeSidePage(const RouteRow& row, Presentation p, Opened& o, const Scene& opener,
                       const QString& label);

    void windowNotEmpty(const RouteRow& row, Presentation p, Opened& o, const char* step);

    // A page that holds something typed asks before it is left; the walk answers that it may go.
    // Only a question about leaving is answered so: any other sheet a back arrow opened stays a
    // fault of its own.
    void answerLeaveQuestion(Opened& o, const Scene& before);

    void goBack(const RouteRow& row, Presentation p, Opened& o);

    // Presses the answer of a leave question that drops what was typed: the "放弃编辑" entry of
    // a leave sheet, or the confirm button of a "leave without keeping?" dialog. False when
    // `overlay` holds neither.
    static bool answerLeave(QWidget* overlay);

    ToastRecorder _toasts;
    WalkFiles _files;
    WalkLinks _links;
    std::optional<QStringList> _openingErrors;
    Feedback* _mainFeedback = nullptr;
    QPointer<QObject> _mainFeedbackGuard;
    // The main window's overlay while it exists (a home route made anew makes a new one).
    Feedback* mainFeedback() const;
    std::function<void(DesktopShell&, bool)> _savedHook;
    Opened* _opened = nullptr;
    // "route|presentation" of the last walk, whose fault a service gone by the next one is.
    QString _lastWalked = QStringLiteral("/home|start");
};

} // namespace kavri::walk
