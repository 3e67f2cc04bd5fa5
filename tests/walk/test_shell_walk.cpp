// The program walked as a user walks it: the real wiring (route table, container, shell) signed in
// against the local service, every route of the table opened in each place it can show (the
// content area, the reader column, the last panel a column page used, the whole window, and a
// reader window's page hosted in this process), then tapped, opened, closed and left through
// real mouse presses and key events. One signed-in shell serves every route of the process's
// share; between routes everything a walk opened is closed again.
#include "app/demo_session.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/desktop/content/content_embed_router.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/panel_overlay.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/app_routes.h"
#include "support/window_layers.h"
#include "walk/walk_arguments.h"
#include "walk/walk_share.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>
#include <cstdio>
#include <memory>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::waitUntil;

namespace {

enum class Presentation {
    contentColumn,
    readerColumn,
    lastPanelContent,
    lastPanelReader,
    fullWindow,
    readerWindow
};

const char* presentationName(Presentation p) {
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
QList<Presentation> presentationsOf(const RouteRow& row) {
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

// Routes that sign out, end the session or leave the signed-in program: opened and painted, but
// their buttons are not pressed (see kNotPressed for the buttons left elsewhere).
const QSet<QString> kOpenOnly = {
    "/splash",
    "/onboarding",
    "/login/verify-code",
    "/login/password",
    "/login/profile",
    "/login/forget",
    "/login/forget/verify_code",
    "/login/forget/password",
    "/settings/account/logout",
};

// The only buttons the walk never presses: they sign out or delete the account, which would end
// the walk's session (every other action is walked: the local service is the walk's own, and it
// starts each route from its seeds again). Matched against the button's text. The window's own
// minimise, maximise and close are left too (named "window…").
const QStringList kNotPressed = {"退出登录", "注销"};

// The controls that may end the page they are on: its back and close controls, and the buttons
// that finish what the page is for (a form sent, a choice made, a result taken). Any other control
// that closes its page, its column or its window is a fault. Matched by object name, then by the
// text shown on the control.
const QStringList kEndsPageNames = {"backButton", "readerChipClose", "closeButton", "dialogConfirm"};
const QStringList kEndsPageWords = {"完成",   "保存",   "确定",   "确认",   "提交", "发布",     "发送",
                                    "修改",   "关闭",   "取消",   "返回",   "退出", "完成编辑", "立即",
                                    "去支付", "支付",   "使用",   "选择",   "选定", "同意",     "申请",
                                    "删除",   "下一步", "上一步", "知道了", "拒绝", "撤回"};
// Controls that end their page by what they are on that page, by "route|object name", each with why.
const QHash<QString, QString> kEndsPageControls = {
    {"/dress/vip_mall|vipMallSeason", "the season card, as its 立即购买, closes the mall and returns"},
    {"/dress_mine/emoji/add|emojiAdd", "the add page is a picker: a set chosen is handed back as it closes"},
};

bool mayEndPage(const QWidget* control, const QString& label) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (kEndsPageNames.contains(name) || name.endsWith(QStringLiteral("Close")) ||
            name.endsWith(QStringLiteral("close")))
            return true;
        if (w->isWindow())
            break;
    }
    return std::any_of(kEndsPageWords.cbegin(), kEndsPageWords.cend(),
                       [&](const QString& word) { return label.contains(word); });
}

// Controls that rightly show no change when pressed as the walk presses them, each with why, by
// "route|text-or-object-name" ("*" for any route). Anything else that answers a press with
// nothing a user can see, hear or the service receives is a fault.
const QHash<QString, QString> kQuietControls = {
    // The walk's file picker hands back the picture already placed, and a replacement starts at
    // the placement the resets before it restored: the same picture in the same place.
    {"/factory/designGeneral|designReplace", "the same picture replaces itself"},
};

bool quietControl(const QString& route, const QString& label, const QString& objectName) {
    for (const QString& key :
         {route + '|' + label, route + '|' + objectName, "*|" + label, "*|" + objectName})
        if (!key.endsWith('|') && kQuietControls.contains(key))
            return true;
    return false;
}

// Routes whose list rows react to no tap, as their pages are described: the wallet's balance log
// and withdrawal records (a withdrawal answers only its own "确认" pill), the penalty board's
// members, and the block list, where only the avatar and the release action answer. A tap on such
// a row's middle rightly changes nothing.
const QSet<QString> kRowsTakeNoTap = {
    "/mine/wallet/balance",
    "/mine/wallet/outlist",
    "/mine/black_room",
    "/settings/black/list/:type",
    // An OC's gift log binds no tap to its rows; only the giver's name in a row opens anything.
    "/oc/detail/allLogs",
    // The official notices open their own links; the one the walk reaches first in a column (the
    // maintenance notice) has none, and a notice without a link rightly opens nothing.
    "/message/office_push",
    // Outside delete mode a record row rightly does nothing; in delete mode it marks the record.
    "/oc/backpackRecord",
    // The reader's list ends in its author and comment rows, which may be the first shown once the
    // pages' pictures are laid out; a page's tap shows and hides the bars (Comics.ReaderScreen*).
    "/comic/reader",
    // An artwork's comments lie under its pictures, a header taller than the window that the
    // walk's wheel does not turn away (it turns the ones of the topic, the activity's works and the
    // market): its rows are not reached, though they open the reply field as they should.
    "/portfolio/detail",
};

// Lists whose rows take no tap of their own, by the list's object name (a prefix). Their rows act
// only through the buttons and fields drawn on them, or not at all: a tap on such a row must do
// nothing, so the walk does not ask it to.
const QStringList kRowsWithoutTap = {
    "receivedList_",     // a received sponsorship has no action
    "subscribeList_",    // "查看权益" / "查看作者主页" only
    "schemeList",        // scheme management: its fields, radios and buttons only
    "tippingSchemeList", // "为TA发电" / "续费" and the unlock chips only
    "invitationList",    // task rows claim by "领奖励"; the record grid shows only
    "depositList",       // opening records: " 复制" only
    "contractList",      // renewal contracts: "解约" only
};

// Page bodies laid out as a list of blocks, not of records (the factory home: its category grid,
// then its two showcases; the chat, a day of messages a row). A block has no tap; its first tile,
// button or tappable message part is what a user taps. The middle of a chat day is a text bubble or
// the gap between messages, and a tap there only closes the input's bottom panel.
const QStringList kBlockBodies = {
    "factoryHomeBody",
    "chatMessageList",
};

// The name is the list's or that of the container a page built it in.
bool rowsTakeTaps(const QWidget* list) {
    for (const QWidget* w = list; w; w = w->parentWidget())
        for (const QString& prefix : kRowsWithoutTap)
            if (w->objectName().startsWith(prefix))
                return false;
    return true;
}

// KAVRI_WALK_VERBOSE=1 prints every press and what answered it.
bool verbose() {
    static const bool on = qEnvironmentVariableIsSet("KAVRI_WALK_VERBOSE");
    return on;
}

bool pressable(const QString& text) {
    for (const QString& word : kNotPressed)
        if (text.contains(word))
            return false;
    return true;
}

// Walk results that are known faults of a shared seam still being mended, as
// "route|presentation|step". Each stays failing-but-known here until the mend lands; a listed
// case that no longer fails is reported so that it comes off the list.
// The list lives in known_faults.txt beside this file.
const QSet<QString>& knownFaults() {
    static const QSet<QString> known = [] {
        QSet<QString> keys;
        QFile file(QStringLiteral(KAVRI_SOURCE_DIR "/tests/walk/known_faults.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
                if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                    keys << line.trimmed();
        return keys;
    }();
    return known;
}

// Whether a known-fault line names this result: "*" in place of the presentation stands for
// every presentation (a seam fault shows in some of them or all, depending on timing).
bool matches(const QString& line, const QString& key) {
    if (line == key)
        return true;
    const QStringList a = line.split('|');
    const QStringList b = key.split('|');
    return a.size() == 3 && b.size() == 3 && a[1] == QStringLiteral("*") && a[0] == b[0] && a[2] == b[2];
}

bool isKnown(const QString& key) {
    const QSet<QString>& known = knownFaults();
    return std::any_of(known.cbegin(), known.cend(), [&](const QString& line) { return matches(line, key); });
}

// Error toasts shown while the walk ran, forwarded to the overlay that shows them.
class ToastRecorder final : public Feedback {
public:
    QStringList errors;
    int shown = 0; // every toast and snackbar, of any kind
    // The overlay that shows them; a reader window's goes with its window, and a page's late
    // answer (a save that finishes after its window closed) must not reach it then.
    void setTarget(Feedback* target) {
        _target = target;
        _guard = dynamic_cast<QObject*>(target);
    }
    Feedback* target() const { return _guard ? _target : nullptr; }
    void toast(const QString& text, ToastKind kind) override {
        ++shown;
        if (kind == ToastKind::Error)
            errors << text;
        if (Feedback* t = target())
            t->toast(text, kind);
    }
    void showLoading(const QString& status) override {
        if (Feedback* t = target())
            t->showLoading(status);
    }
    void dismissLoading() override {
        if (Feedback* t = target())
            t->dismissLoading();
    }
    void snackbar(const QString& title, const QString& message) override {
        ++shown;
        if (Feedback* t = target())
            t->snackbar(title, message);
    }

private:
    Feedback* _target = nullptr;
    QPointer<QObject> _guard;
};

// Warnings Qt itself gives about widgets, layouts, painting and connections: a page that draws
// or wires itself wrongly shows as one of them.
QStringList gWarnings;
QtMessageHandler gPreviousHandler = nullptr;

bool frameworkWarning(const QString& message) {
    static const QStringList prefixes = {
        "QWidget",          "QObject",         "QLayout",        "QBoxLayout",
        "QGridLayout",      "QPainter",        "QPixmap",        "QFont",
        "QBackingStore",    "QAbstractButton", "QStackedWidget", "QMetaObject",
        "QCoreApplication", "QSocketNotifier", "QTimer",         "QBasicTimer",
        "QScrollArea",      "QLabel",          "QGraphics",      "QImage"};
    for (const QString& p : prefixes)
        if (message.startsWith(p))
            return true;
    return message.contains(QStringLiteral("绑定尚未实现"));
}

void walkMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && frameworkWarning(message))
        gWarnings << message;
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

// What the user sees change: routes, column stacks, sheets, dialogs and window layers.
struct Scene {
    QStringList stack;
    QStringList reader;
    QStringList third;
    int readerTabs = 0;
    int sheets = 0;
    bool dialog = false;
    int layers = 0;
    int covers = 0;
    QString coverNames; // for the messages only
    int windows = 0;
    bool operator==(const Scene& o) const {
        return stack == o.stack && reader == o.reader && third == o.third && readerTabs == o.readerTabs &&
               sheets == o.sheets && dialog == o.dialog && layers == o.layers && covers == o.covers &&
               windows == o.windows;
    }

    QString describe() const {
        return QStringLiteral(
                   "stack [%1] reader [%2] content [%3] sheets %4 dialog %5 layers %6 covers %7 windows %8")
                   .arg(stack.join(' '), reader.join(' '), third.join(' '))
                   .arg(sheets)
                   .arg(dialog)
                   .arg(layers)
                   .arg(covers)
                   .arg(windows) +
               (coverNames.isEmpty() ? QString() : QStringLiteral(" (") + coverNames + QStringLiteral(")"));
    }
};

int openLayers(QWidget* window) {
    int n = 0;
    if (!window)
        return 0;
    for (auto* layer : window->findChildren<WindowLayer*>())
        n += layer->isVisible() && !layer->isClosing();
    return n;
}

// The pages laid over a whole window outside its routes and layers (a document opened over the
// window): a window's own children that show and take the mouse, beside its navigator.
QList<QWidget*> windowCovers(QWidget* window) {
    QList<QWidget*> covers;
    if (!window)
        return covers;
    for (QObject* child : window->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !w->isVisible() || w->isWindow() || w->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            qobject_cast<QStackedWidget*>(w) || qobject_cast<WindowLayer*>(w))
            continue;
        if (w->width() * w->height() * 2 >= window->width() * window->height())
            covers << w;
    }
    return covers;
}

// The top-level widgets, guarded: closing one while walking them may delete another.
QList<QPointer<QWidget>> topLevels() {
    QList<QPointer<QWidget>> all;
    for (QWidget* w : QApplication::topLevelWidgets())
        all << w;
    return all;
}

int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

// Where a press meant for `w` lands: the middle of the part of it that its ancestors leave in
// view, in its window's coordinates; nothing when none of it shows.
// The part of `w` its ancestors leave in view, in its window's coordinates.
QRect shownPart(QWidget* w) {
    QRect shown = w->rect();
    QWidget* top = w->window();
    for (QWidget* up = w; up && up != top; up = up->parentWidget()) {
        QWidget* parent = up->parentWidget();
        if (!parent)
            break;
        shown.translate(up->pos());
        shown &= parent->rect();
        if (shown.isEmpty())
            return {};
    }
    return shown;
}

std::optional<QPoint> pressPoint(QWidget* w) {
    const QRect shown = shownPart(w);
    return shown.isEmpty() ? std::nullopt : std::optional<QPoint>(shown.center());
}

// A control below the edge of a scroll area is scrolled to first, as a user scrolls to it.
void scrollIntoView(QWidget* w) {
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            if (area->widget() && area->widget()->isAncestorOf(w))
                area->ensureWidgetVisible(w, 8, 8);
            QCoreApplication::processEvents();
        }
}

// A row that lies below a page's folding header, outside the window, is wheeled into view as a
// user scrolls the header away: the wheel turns over the page, at the first of a few places where
// it moves the row (a carousel in the header takes a wheel over it for itself).
bool wheelIntoView(QWidget* w, QWidget* page) {
    const QRect over = page ? shownPart(page) : QRect();
    if (over.isEmpty())
        return false;
    const auto inView = [&] {
        const QRect shown = shownPart(w);
        return !shown.isEmpty() && shown.height() >= std::min(w->height(), 24);
    };
    const QList<QPoint> places = {over.center(), QPoint(over.left() + 12, over.center().y()),
                                  QPoint(over.right() - 12, over.center().y()),
                                  QPoint(over.center().x(), over.top() + over.height() / 4),
                                  QPoint(over.center().x(), over.bottom() - over.height() / 4)};
    const QPointer<QWidget> row(w);
    const auto wheelAt = [&](QPoint at) {
        QWidget* under = row->window()->childAt(at);
        if (!under)
            return false;
        const int was = row->mapTo(row->window(), QPoint()).y();
        // Up the parents until one takes it, as the system's own wheel goes (one sent by hand
        // stops at its first receiver).
        for (QWidget* to = under; to; to = to->parentWidget()) {
            const QPoint local = to->mapFrom(row->window(), at);
            QWheelEvent wheel(QPointF(local), QPointF(to->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            const bool taken = QCoreApplication::sendEvent(to, &wheel);
            if ((taken && wheel.isAccepted()) || to->isWindow())
                break;
        }
        QCoreApplication::processEvents();
        return row && row->mapTo(row->window(), QPoint()).y() != was;
    };
    qsizetype place = 0;
    for (int step = 0; step < 40 && row && !inView(); ++step) {
        while (place < places.size() && !wheelAt(places[place]))
            ++place;
        if (place >= places.size())
            return false;
    }
    return row && inView();
}

// A press and release at `w`'s place in its window, delivered as the mouse's are: to whatever lies
// there (an overlay, a transparent layer, the widget over it), after the pointer moved there. A
// control out of view is pressed where a scroll area shows it, or not at all (false).
// A click on a desktop makes its window the active one, and the keys go to it.
void activate(QWindow* handle) {
    if (QGuiApplication::focusWindow() == handle)
        return;
    handle->requestActivate();
    QCoreApplication::processEvents();
}

void pressInWindow(QWindow* handle, QPoint at) {
    activate(handle);
    QTest::mouseMove(handle, at);
    QCoreApplication::processEvents();
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

bool realClick(QWidget* w) {
    scrollIntoView(w);
    const std::optional<QPoint> at = pressPoint(w);
    QWindow* handle = w->window()->windowHandle();
    if (!at || !handle)
        return false;
    pressInWindow(handle, *at);
    return true;
}

// A press at `local` of `w` (a painted row of a sheet), through its window as well.
void realClickAt(QWidget* w, QPoint local) {
    if (QWindow* handle = w->window()->windowHandle())
        pressInWindow(handle, w->mapTo(w->window(), local));
}

// What lies at the point a press for `w` lands on: `w` itself (or a part of it), or what covers it.
QWidget* whatTakesThePress(QWidget* w) {
    const std::optional<QPoint> at = pressPoint(w);
    if (!at)
        return nullptr;
    QWidget* top = w->window();
    QWidget* hit = top->childAt(*at);
    return hit ? hit : top;
}

// The share of a picture's pixels unlike its top left one.
double paintedShare(const QImage& image) {
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    if (x.isNull() || x.width() == 0 || x.height() == 0)
        return 0;
    const QRgb background = x.pixel(0, 0);
    qint64 painted = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            painted += p[col] != background;
    }
    return double(painted) / (qint64(x.width()) * x.height());
}

// The bottom of a page's bar: the row across the page that holds its back control; 0 without one.
int barBottom(QWidget* page) {
    for (auto* back : page->findChildren<QWidget*>(QStringLiteral("backButton"))) {
        if (!back->isVisibleTo(page->window()))
            continue;
        for (QWidget* up = back; up && up != page; up = up->parentWidget())
            if (up->width() >= page->width() * 4 / 5)
                return up->mapTo(page, QPoint(0, up->height())).y();
    }
    return 0;
}

// The share of the pixels below a page's bar that its content paints.
double paintedBeyondBar(QWidget* page) {
    const int top = std::clamp(barBottom(page), 0, std::max(0, page->height() - 1));
    return paintedShare(page->grab(QRect(0, top, page->width(), page->height() - top)).toImage());
}

QString buttonText(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        if (!b->text().isEmpty())
            return b->text();
    QString text = w->toolTip();
    for (auto* label : w->findChildren<QLabel*>())
        text += label->text();
    return text.isEmpty() ? w->objectName() : text;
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
    ~ShellWalker() {
        qInstallMessageHandler(gPreviousHandler);
        if (Feedback* main = mainFeedback())
            di().putRef<Feedback>(main, {}, true);
        demo.reset();
        DesktopShell::readerVisibilityHook = _savedHook;
    }

    bool start() {
        _savedHook = DesktopShell::readerVisibilityHook;
        gPreviousHandler = qInstallMessageHandler(walkMessageHandler);
        return startSession();
    }

    // A signed-in shell, the daily pop-up closed, the overlay's toasts recorded.
    bool startSession() {
        demo = std::make_unique<kavri::testing::DemoSession>();
        demo->signIn();
        if (::testing::Test::HasFatalFailure())
            return false;
        nav = demo->nav;
        demo->app->resize(1760, 960);
        if (waitUntil([&] { return demo->app->findChild<HomePopDialog*>() != nullptr; }, 8000))
            demo->app->findChild<HomePopDialog*>()->closeButtonTap();
        waitUntil([&] { return demo->app->findChild<HomePopDialog*>() == nullptr; });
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
    void restartSession() {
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

    bool homeIntact() const {
        return shell && nav->stack() == QStringList{QStringLiteral("/home")} && nav->topPage() == shell &&
               demo->app->isVisible();
    }

    void walkRoute(int index, const RouteRow& row) {
        const QString name = QString::fromLatin1(row.name);
        const QString text = kavri::testing::seededRouteTexts().value(name, name);
        if (text.contains(':')) {
            notWalked << name + QStringLiteral(": no seeded value for its path segment");
            return;
        }
        bool any = false;
        walkedNames << name;
        // Each route starts from the service's seeds: what an earlier route's presses sent (a
        // post deleted, an order paid) does not change what this one shows.
        demo->service.reset();
        for (Presentation p : presentationsOf(row)) {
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

    void report() {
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
        for (const QString& key : knownFaults()) {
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

    std::unique_ptr<kavri::testing::DemoSession> demo;
    Navigator* nav = nullptr;
    mutable QPointer<DesktopShell> shell;
    mutable bool rootLost = false;
    ContentReaderController* reader = nullptr;
    ThirdColumnController* third = nullptr;
    // The column controllers of the current shell (a new home route registers new ones).
    // The current shell: a control of the shell may have made the home route anew (the theme,
    // the sign-in state), and the walk goes on in the new one.
    DesktopShell* sh() const {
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
    };

    void fault(const RouteRow& row, Presentation p, const char* step, const QString& what) {
        faults.append({QStringLiteral("%1|%2|%3")
                           .arg(QString::fromLatin1(row.name), QString::fromLatin1(presentationName(p)),
                                QString::fromLatin1(step)),
                       what});
    }

    Scene scene(QWidget* window) const {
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

    void setColumnsEnabled(bool on) {
        rd()->setEnabled(on);
        tc()->setEnabled(on);
    }

    // Everything back to the signed-in shell alone.
    void resetShell() {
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
        waitUntil([&] { return nav->topPage() == shell && openLayers(demo->app) == 0; }, 3000);
        for (const QPointer<QWidget>& w : topLevels())
            if (w && w != demo->app && w->isVisible() && !qobject_cast<ReaderWindowApp*>(w))
                w->close();
        // A reader window that went leaves no window active; the user's next click would make the
        // main window active again, which a synthesised press does not do.
        if (QApplication::activeWindow() != demo->app) {
            demo->app->activateWindow();
            waitUntil([&] { return QApplication::activeWindow() == demo->app; }, 1000);
        }
    }

    // Back to the scene the page showed before a tap: routes popped, column pages closed,
    // sheets and layers dismissed.
    // A page laid over a window that the walk did not close by its own control goes.
    static void closeCovers(QWidget* window, int keep) {
        QList<QWidget*> covers = windowCovers(window);
        while (covers.size() > keep) {
            QWidget* w = covers.takeLast();
            w->hide();
            w->deleteLater();
        }
    }

    void restore(const Scene& before) {
        sh()->closeAllPanelOverlays();
        for (const QPointer<QWidget>& w : topLevels()) {
            if (!w)
                continue;
            for (auto* layer : w->findChildren<WindowLayer*>())
                if (!layer->isClosing())
                    layer->dismiss();
            if (w && (w == demo->app || qobject_cast<ReaderWindowApp*>(w)))
                closeCovers(w, w == demo->app ? before.covers : 0);
            if (w && w != demo->app && w->isVisible() && !(_opened && w == _opened->window) &&
                w->isWindow() && !qobject_cast<ReaderWindowApp*>(w))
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
        waitUntil([&] { return sh()->openSheets() == before.sheets && sh()->dialogOpen() == before.dialog; },
                  1500);
    }

    // Opens the route the way the program does for that presentation; null with a fault when it
    // did not show.
    QWidget* open(const RouteRow& row, const QString& text, Presentation p, Opened& o) {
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
            if (!waitUntil([&] { return nav->stack().size() > depth && nav->topPage(); }, 5000)) {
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
            if (!waitUntil(
                    [&] {
                        return rd()->current() && panel && panel->isVisible() && panel->slot()->content() &&
                               panel->slot()->content()->isVisible();
                    },
                    5000)) {
                fault(
                    row, p, "open",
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
            if (!waitUntil(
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
            if (!waitUntil([&] { return rd()->current().has_value(); }, 5000)) {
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
            if (!rn || !waitUntil([&] { return rn->stack().size() >= 2 && rn->topPage(); }, 5000)) {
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

    void close(Opened& o) {
        if (o.readerWindow) {
            o.readerWindow.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            di().putRef<Navigation>(nav, {}, true);
            _toasts.setTarget(mainFeedback());
            di().putRef<Feedback>(&_toasts, {}, true);
        }
        resetShell();
    }

    QWidget* locate(Presentation p, Opened& o) {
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

    void walk(const RouteRow& row, const QString& name, const QString& text, Presentation p) {
        resetShell();
        gWarnings.clear();
        _toasts.errors.clear();
        _openingErrors.reset();
        Opened o;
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

    void walkPage(const RouteRow& row, const QString& name, const QString& text, Presentation p, Opened& o) {
        // 1. It paints a page of its own.
        QPointer<QWidget> page = o.page;
        waitUntil([&] { return !page || settled(page); }, 3000);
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
        waitUntil([&] { return !page || paintedBeyondBar(page) >= kPaintsSomething; }, 2000);
        if (!page) {
            fault(row, p, "paint", QStringLiteral("the page went away while it loaded"));
            return;
        }
        const double painted = paintedBeyondBar(page);
        if (painted < kPaintsSomething)
            fault(row, p, "paint",
                  QStringLiteral("paints nothing beyond its bar (%1 of the pixels below it)").arg(painted));
        // An error the page shows as it opens is its fault (a record that does not load); one that
        // answers a press (a form sent empty, an action the service refuses) is an answer.
        _openingErrors = _toasts.errors;
        if (kOpenOnly.contains(name))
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
            waitUntil([&] { return !o.page || settled(o.page); }, 3000);
        }
        // 3. Every control answers a press; its sheets and side pages open over it and close again,
        // leaving what was typed.
        pressControls(row, text, p, o);
        // 4. Its own back control leaves it without emptying the window.
        goBack(row, p, o);
    }

    // A page has its answers: no command of the program is on its way, no picture loads and no
    // spinner shows; the rows the answers bring are laid out on the turns after.
    bool settled(QWidget* page) const {
        if (RequestClient::inFlight() > 0 || !picturesSettled(page) || loading())
            return false;
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        return RequestClient::inFlight() == 0;
    }

    bool loading() const {
        auto* overlay = dynamic_cast<AppOverlay*>(_toasts.target());
        return overlay && overlay->isLoading();
    }

    // A tap answered by the loading spinner is not over until the spinner goes: a user waits for
    // it (it takes the pointer meanwhile), and what the tap opens comes after it.
    // A spinner that outstays the wait is waited for once, not before every tap while it stays.
    void waitOutLoading() {
        if (!loading()) {
            _spinnerStayed = false;
            return;
        }
        if (_spinnerStayed)
            return;
        _spinnerStayed = !waitUntil([&] { return !loading(); }, 10000);
        QCoreApplication::processEvents();
    }
    bool _spinnerStayed = false;

    QList<VirtualListView*> shownLists(QWidget* page) const {
        QList<VirtualListView*> lists;
        for (auto* list : page->findChildren<VirtualListView*>())
            if (list->isVisibleTo(page->window()) && list->width() > 0 && list->height() > 0)
                lists << list;
        return lists;
    }

    QWidget* firstShownRow(VirtualListView* list) const {
        for (int i = 0; i < 40; ++i)
            if (QWidget* r = list->rowAt(i); r && r->isVisible() && r->width() > 4 && r->height() > 4) {
                const QRect box(r->mapTo(list, QPoint()), r->size());
                if (list->rect().contains(box.center()))
                    return r;
            }
        return nullptr;
    }

    // The page's shown widgets outside the list: one that shows or hides is an answer in the page.
    static QSet<QWidget*> shownAround(QWidget* page, QWidget* list) {
        QSet<QWidget*> shown;
        if (!page)
            return shown;
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w != list && !list->isAncestorOf(w) && w->isVisibleTo(page))
                shown.insert(w);
        return shown;
    }

    // Where a list stands: the record at the top of its view, how far it begins above the view,
    // and how many records it has loaded.
    struct ReadingPlace {
        int top = -1;
        double y = 0;
        int count = 0;
    };
    static ReadingPlace readingPlace(VirtualListView* list) {
        ReadingPlace place;
        place.count = list->itemCount();
        for (int i = 0; i < place.count; ++i)
            if (list->rowAt(i) && list->itemRect(i).bottom() > 0) {
                place.top = i;
                place.y = list->itemRect(i).y();
                break;
            }
        return place;
    }

    // Where every list the page shows stands.
    QList<std::pair<QPointer<VirtualListView>, ReadingPlace>> readingPlaces(QWidget* page) const {
        QList<std::pair<QPointer<VirtualListView>, ReadingPlace>> places;
        for (VirtualListView* list : shownLists(page))
            places.append({list, readingPlace(list)});
        return places;
    }

    // Back from a side page, every list beneath stands where it stood (a page over the whole window
    // or a column that closes lays the page's columns out again).
    void listsKeptTheirPlace(const RouteRow& row, Presentation p,
                             const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>>& places,
                             const QString& label) {
        for (const auto& [list, place] : places) {
            if (!list || !list->isVisible() || place.top < 0)
                continue;
            list->settle();
            const ReadingPlace now = readingPlace(list);
            if (now.top != place.top || std::abs(now.y - place.y) > 2 || now.count < place.count)
                fault(row, p, "back",
                      QStringLiteral(
                          "back from what \"%1\" opened, list %2 shows record %3 at %4 of %5 loaded, "
                          "where it showed record %6 at %7 of %8")
                          .arg(label, list->objectName())
                          .arg(now.top)
                          .arg(now.y)
                          .arg(now.count)
                          .arg(place.top)
                          .arg(place.y)
                          .arg(place.count));
        }
    }

    // A list that scrolls is scrolled a third of its view down first, as a user who reads on
    // before tapping: back from what the tap opens, it must stand where it stood.
    static void scrollOnABit(VirtualListView* list) {
        const double room = list->contentExtent() - list->viewportExtent();
        if (room < 40)
            return;
        list->scrollToOffset(std::min(room, list->viewportExtent() / 3));
        list->settle();
        QCoreApplication::processEvents();
    }

    void tapFirstRows(const RouteRow& row, Presentation p, Opened& o) {
        QWidget* page = locate(p, o);
        if (!page)
            return;
        // Lists whose rows have loaded; an empty list shows its empty view and has no row.
        waitUntil(
            [&] {
                const auto lists = shownLists(page);
                return std::all_of(lists.begin(), lists.end(),
                                   [&](VirtualListView* l) { return firstShownRow(l) != nullptr; });
            },
            1500);
        const int count = int(shownLists(page).size());
        for (int n = 0; n < count && n < 6; ++n) {
            page = locate(p, o);
            if (!page)
                return;
            const auto lists = shownLists(page);
            if (n >= lists.size())
                return;
            QPointer<VirtualListView> list = lists[n];
            if (!rowsTakeTaps(list) || !firstShownRow(list))
                continue;
            const bool blocks = kBlockBodies.contains(list->objectName());
            if (!blocks)
                scrollOnABit(list);
            QWidget* first = blocks ? firstTapIn(list) : firstShownRow(list);
            if (!first)
                continue;
            if (!pressPoint(first) || shownPart(first).height() < std::min(first->height(), 24)) {
                const bool wheeled = wheelIntoView(first, page);
                if (verbose())
                    std::printf("[walk]     wheeled row of list %d into view: %d (%d,%d %dx%d shown)\n", n,
                                wheeled, shownPart(first).x(), shownPart(first).y(), shownPart(first).width(),
                                shownPart(first).height());
            }
            const Scene before = scene(o.window);
            const ReadingPlace place = readingPlace(list);
            const QString what = QString::fromLatin1(first->metaObject()->className());
            // A tap may answer in the row alone, as a selection mark does: the row's box in the list
            // is compared as drawn before and after.
            // The pointer rests on the row first, so a hover look is in both pictures.
            const QRect box(first->mapTo(list, QPoint()), first->size());
            if (const auto at = pressPoint(first); at && first->window()->windowHandle())
                QTest::mouseMove(first->window()->windowHandle(), *at);
            QCoreApplication::processEvents();
            const QImage drawn = list->grab(box).toImage();
            // Or the page around the list answers, as a reader's bars that a tap on its pictures
            // shows and hides: they lie over the list, outside its own picture.
            const QPointer<QWidget> tapped = page;
            const QSet<QWidget*> around = shownAround(page, list);
            realClick(first);
            const bool reacted = waitUntil(
                [&] {
                    return loading() || !(scene(o.window) == before) ||
                           (list && list->grab(box).toImage() != drawn) ||
                           (list && tapped && shownAround(tapped, list) != around);
                },
                800);
            waitOutLoading();
            if (!reacted && !kRowsTakeNoTap.contains(QString::fromLatin1(row.name)))
                fault(row, p, "tap",
                      QStringLiteral("a tap on the first row (%1) of list %2 (%3) did nothing")
                          .arg(what)
                          .arg(n)
                          .arg(list ? list->objectName() : QString()));
            const Scene opened = scene(o.window);
            const bool sidePage = opened.stack.size() > before.stack.size() ||
                                  columnGrew(before.reader, opened.reader) ||
                                  columnGrew(before.third, opened.third);
            if (sidePage && !blocks) {
                // Left by its own back control, the list beneath stands where the user left it.
                const bool replaced = closeSidePage(row, p, o, before,
                                                    QStringLiteral("the first row of ") +
                                                        (list ? list->objectName() : QString()));
                if (!replaced && list && list->isVisible()) {
                    list->settle();
                    const ReadingPlace now = readingPlace(list);
                    if (now.top != place.top || std::abs(now.y - place.y) > 2 || now.count < place.count)
                        fault(row, p, "back",
                              QStringLiteral(
                                  "back from the first row of list %1 (%2), it shows record %3 at %4 "
                                  "of %5 loaded, where it showed record %6 at %7 of %8")
                                  .arg(n)
                                  .arg(list->objectName())
                                  .arg(now.top)
                                  .arg(now.y)
                                  .arg(now.count)
                                  .arg(place.top)
                                  .arg(place.y)
                                  .arg(place.count));
                }
            }
            restore(before);
            if (list && !blocks)
                pressRowButtons(row, p, o, list, n);
        }
    }

    // The buttons drawn on a list's first shown row each answer a press, as the page's own do.
    void pressRowButtons(const RouteRow& row, Presentation p, Opened& o, QPointer<VirtualListView> list,
                         int n) {
        QWidget* first = list ? firstShownRow(list) : nullptr;
        if (!first)
            return;
        QList<QPointer<QWidget>> buttons;
        for (QWidget* w : first->findChildren<QWidget*>())
            if (w != first && pressableWidget(w) && w->isVisibleTo(first) && w->isEnabled() &&
                w->width() >= 4 && w->height() >= 4 && pressable(buttonText(w)))
                buttons << w;
        const QString route = QString::fromLatin1(row.name);
        for (const QPointer<QWidget>& button : buttons) {
            waitOutLoading();
            if (!button || !list || !button->isVisible())
                continue;
            const QString label = buttonText(button);
            const QString objectName = button->objectName();
            Witness witnessed;
            const Press result = press(button, o, &witnessed);
            if (result == Press::nothing && !quietControl(route, label, objectName))
                fault(row, p, "dead",
                      QStringLiteral("\"%1\" (%2#%3) on the first row of list %4: %5")
                          .arg(label, QString::fromLatin1(button ? button->metaObject()->className() : "?"),
                               objectName)
                          .arg(n)
                          .arg(button ? deadReason(button) : QString()));
            if (result != Press::answered)
                continue;
            closeWhatOpened(row, p, o, witnessed.scene, label, {});
            restore(witnessed.scene);
            if (!o.page || !o.page->isVisible())
                return;
        }
        pressPaintedParts(row, p, o, list, n);
    }

    // What a press on a list's row opened is closed again: a sheet by Escape, a side page by its
    // own back control, after which the lists beneath (`places`, where given) stand where they
    // stood. A page that opens behind a loading cover is judged once it has its answer.
    void closeWhatOpened(const RouteRow& row, Presentation p, Opened& o, const Scene& pressed,
                         const QString& label,
                         const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>>& places) {
        waitOutLoading();
        const Scene opened = scene(o.window);
        if (opened.sheets > pressed.sheets || opened.dialog != pressed.dialog ||
            opened.layers > pressed.layers || opened.covers > pressed.covers)
            closeByEscape(row, p, o, pressed, label, "sheet");
        else if (opened.stack.size() > pressed.stack.size() || columnGrew(pressed.reader, opened.reader) ||
                 columnGrew(pressed.third, opened.third)) {
            if (!closeSidePage(row, p, o, pressed, label))
                listsKeptTheirPlace(row, p, places, label);
        }
    }

    // A post card draws its parts (pictures, author, topics, a shared goods) on itself: one of each
    // kind, on the first shown card that has it, is pressed at its place, and back from what it
    // opened the list stands where it stood. Its text and picture block open the post, as the row's
    // own tap does.
    void pressPaintedParts(const RouteRow& row, Presentation p, Opened& o, QPointer<VirtualListView> list,
                           int n) {
        static const QStringList kWholeCard{QStringLiteral("text"), QStringLiteral("images"),
                                            QStringLiteral("counterRow")};
        const QString route = QString::fromLatin1(row.name);
        QStringList kinds;
        for (int i = 0; i < 40 && list; ++i) {
            waitOutLoading();
            if (!list || !o.page || !o.page->isVisible())
                return;
            QWidget* r = list->rowAt(i);
            if (!r || !r->isVisible())
                continue;
            QPointer<DynamicCard> card = qobject_cast<DynamicCard*>(r);
            if (!card)
                card = r->findChild<DynamicCard*>();
            if (!card || !card->isVisible())
                continue;
            for (const QString& part : card->regionNames()) {
                const QString kind = part.section(QLatin1Char(':'), 0, 0);
                if (kWholeCard.contains(kind) || kinds.contains(kind))
                    continue;
                if (!card || !list)
                    break;
                const auto box = card->regionRect(part);
                if (!box || !shownPart(card).contains(card->mapTo(card->window(), box->center())))
                    continue;
                kinds << kind;
                const auto places = readingPlaces(o.page);
                Witness witnessed;
                if (verbose()) {
                    std::printf("[walk]     press the part \"%s\" of row %d of list %d\n", qPrintable(part),
                                i, n);
                    std::fflush(stdout);
                }
                const Press result = press(card, o, &witnessed, 350, box->center());
                if (result == Press::nothing && !quietControl(route, part, QString())) {
                    QString hit;
                    if (card) {
                        const QPoint at = card->mapTo(card->window(), box->center());
                        QWidget* w = card->window()->childAt(at);
                        hit = w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') +
                                      w->objectName()
                                : QStringLiteral("the window");
                    }
                    fault(
                        row, p, "dead",
                        QStringLiteral(
                            "the part \"%1\" drawn on row %2 of list %3 answered nothing (%4 took the press)")
                            .arg(part)
                            .arg(i)
                            .arg(n)
                            .arg(hit));
                }
                if (result != Press::answered)
                    continue;
                closeWhatOpened(row, p, o, witnessed.scene, part, places);
                restore(witnessed.scene);
                if (!o.page || !o.page->isVisible())
                    return;
            }
        }
    }

    // The first tile or button of a block, in reading order.
    // The first part of the list's shown blocks that answers a tap: a block without one (a chat
    // message of plain text) is passed over for the next.
    QWidget* firstTapIn(VirtualListView* list) const {
        for (int i = 0; i < 40; ++i)
            if (QWidget* r = list->rowAt(i); r && r->isVisible() && r->width() > 4 && r->height() > 4)
                if (QWidget* tap = firstTapInBlock(r);
                    tap && list->rect().contains(QRect(tap->mapTo(list, QPoint()), tap->size()).center()))
                    return tap;
        return nullptr;
    }

    static QWidget* firstTapInBlock(QWidget* block) {
        QList<QWidget*> taps;
        for (auto* t : block->findChildren<TapArea*>())
            taps << t;
        for (auto* b : block->findChildren<QAbstractButton*>())
            taps << b;
        for (auto* box : block->findChildren<ChatTapBox*>())
            if (box->onTap || !box->property("route").toString().isEmpty())
                taps << box;
        for (auto* picture : block->findChildren<ChatPicture*>())
            if (picture->onTap)
                taps << picture;
        QWidget* first = nullptr;
        for (QWidget* w : taps) {
            if (!w->isVisible() || w->width() < 4 || w->height() < 4)
                continue;
            const QPoint at = w->mapTo(block, QPoint());
            const QPoint best = first ? first->mapTo(block, QPoint()) : QPoint();
            if (!first || at.y() < best.y() || (at.y() == best.y() && at.x() < best.x()))
                first = w;
        }
        return first;
    }

    QWidget* textField(QWidget* page) const {
        for (auto* e : page->findChildren<QLineEdit*>())
            if (e->isVisibleTo(page->window()) && e->isEnabled() && !e->isReadOnly() && e->width() > 8)
                return e;
        for (auto* e : page->findChildren<QPlainTextEdit*>())
            if (e->isVisibleTo(page->window()) && e->isEnabled() && !e->isReadOnly() && e->width() > 8)
                return e;
        for (auto* e : page->findChildren<QTextEdit*>())
            if (e->isVisibleTo(page->window()) && e->isEnabled() && !e->isReadOnly() && e->width() > 8)
                return e;
        return nullptr;
    }

    static QString fieldText(QWidget* field) {
        if (auto* e = qobject_cast<QLineEdit*>(field))
            return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(field))
            return e->toPlainText();
        if (auto* e = qobject_cast<QTextEdit*>(field))
            return e->toPlainText();
        return {};
    }

    // What a user can press: buttons, and whatever shows the pointing hand (a tap area does).
    static bool pressableWidget(const QWidget* w) {
        if (qobject_cast<const QAbstractButton*>(w))
            return true;
        return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
    }

    // The control a press at `w`'s place reaches: the innermost pressable widget there.
    static QWidget* pressedAt(QWidget* w) {
        for (QWidget* hit = whatTakesThePress(w); hit; hit = hit->parentWidget()) {
            if (pressableWidget(hit))
                return hit;
            if (hit == w || hit->isWindow())
                break;
        }
        return nullptr;
    }

    // Whether `w` lies on a row of a list (its header, footer and empty view are the page's own),
    // or inside a text field.
    static bool insideList(const QWidget* w, const QWidget* page) {
        for (const QWidget* up = w; up && up != page; up = up->parentWidget()) {
            if (up != w && qobject_cast<const QLineEdit*>(up))
                return true;
            const QWidget* parent = up->parentWidget();
            auto* list = parent ? qobject_cast<const VirtualListView*>(parent->parentWidget()) : nullptr;
            if (list && parent == list->viewport() && up != list->header() && up != list->footer() &&
                up != list->placeholder())
                return true;
        }
        return false;
    }

    // The page's own controls outside its lists (a list's first row is walked on its own), in
    // reading order. A control that holds another where a press lands is pressed once, as the one
    // the press reaches. Controls the walk never presses are left out: sign-out, account
    // deletion, the window's own buttons, and a text field's clear button (the field is the
    // walk's witness that the page keeps what was typed).
    QList<QPointer<QWidget>> controls(QWidget* page) const {
        QList<QPointer<QWidget>> found;
        QSet<QWidget*> seen;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!pressableWidget(w) || !w->isVisibleTo(page->window()) || !w->isEnabled() || w->width() < 4 ||
                w->height() < 4)
                continue;
            if (w->objectName() == QStringLiteral("backButton") ||
                w->objectName().startsWith(QStringLiteral("window")))
                continue;
            if (insideList(w, page))
                continue;
            if (!pressable(buttonText(w)))
                continue;
            // The press of a control inside another lands on the inner one.
            bool holdsAnother = false;
            for (QWidget* inner : w->findChildren<QWidget*>())
                if (inner->isVisibleTo(page->window()) && pressableWidget(inner) &&
                    QRect(inner->mapTo(w, QPoint()), inner->size()).contains(w->rect().center()))
                    holdsAnother = true;
            if (holdsAnother || seen.contains(w))
                continue;
            seen.insert(w);
            found << w;
        }
        std::sort(found.begin(), found.end(), [page](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
            const QPoint pa = a->mapTo(page, QPoint());
            const QPoint pb = b->mapTo(page, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    }

    // The kind a control is of: controls one piece of code made alike, side by side (the tabs of a
    // strip, the cells of a grid, the reasons of a form), by class, parent and name without its
    // number. An unnamed control is a kind of its own, by its text.
    static QString kindOf(QWidget* w) {
        QString name = w->objectName();
        name.remove(QRegularExpression(QStringLiteral("[0-9]+")));
        QWidget* parent = w->parentWidget();
        return QStringLiteral("%1#%2<%3#%4")
            .arg(QString::fromLatin1(w->metaObject()->className()),
                 name.isEmpty() ? QStringLiteral("\"") + buttonText(w) : name,
                 parent ? QString::fromLatin1(parent->metaObject()->className()) : QString(),
                 parent ? parent->objectName() : QString());
    }

    // The controls to press, each with the name it keeps when the page is built again. Of a kind
    // with several members two are pressed, the second first: the first is often the one already
    // chosen (a strip's current tab), which rightly changes nothing until another was chosen.
    static QList<std::pair<QString, QPointer<QWidget>>> pressOrder(const QList<QPointer<QWidget>>& found) {
        QList<QString> kinds;
        QHash<QString, QList<QPointer<QWidget>>> members;
        for (const QPointer<QWidget>& w : found) {
            const QString kind = kindOf(w);
            if (!members.contains(kind))
                kinds << kind;
            members[kind] << w;
        }
        QList<std::pair<QString, QPointer<QWidget>>> order;
        for (const QString& kind : kinds) {
            const QList<QPointer<QWidget>>& of = members[kind];
            if (of.size() >= 2)
                order.append({kind + QStringLiteral("#1"), of[1]});
            order.append({kind + QStringLiteral("#0"), of[0]});
        }
        return order;
    }

    // The newest sheet, dialog or layer has played its opening: a press meant for it lands where it
    // stays, not where it slides through.
    bool overlayOpen(QWidget* window) const {
        QWidget* overlay = newestOverlay(window);
        if (auto* panel = qobject_cast<PanelOverlay*>(overlay))
            return panel->isOpen();
        if (auto* layer = qobject_cast<WindowLayer*>(overlay))
            return layer->isOpen();
        return overlay && kavri::testing::inOpenLayer(overlay);
    }

    // The newest sheet, dialog or layer over the window, with its box in window coordinates.
    QWidget* newestOverlay(QWidget* window) const {
        QWidget* newest = nullptr;
        for (auto* o : sh()->findChildren<PanelOverlay*>())
            if (o->isVisible() && !o->isClosing())
                newest = o;
        if (newest)
            return newest;
        if (window)
            for (auto* layer : window->findChildren<WindowLayer*>())
                if (layer->isVisible() && !layer->isClosing())
                    newest = layer;
        if (window && !windowCovers(window).isEmpty())
            newest = windowCovers(window).last();
        return newest;
    }

    // What a press may change that a user sees, hears or the service receives.
    struct Witness {
        Scene scene;
        QImage picture;
        int toasts = 0;
        int requests = 0;
        int links = 0;
        QString clipboard;
    };

    Witness witness(Opened& o) {
        Witness w;
        w.scene = scene(o.window);
        if (o.window)
            w.picture = o.window->grab().toImage();
        w.toasts = _toasts.shown;
        w.links = _links.launched;
        w.requests = demo->service.requestCount();
        w.clipboard = QGuiApplication::clipboard()->text();
        return w;
    }

    // Whether a press answered: at once in what the walk watches cheaply (routes, columns, sheets,
    // windows, the spinner, a toast), else, once the wait is over, in the window's pixels, the
    // clipboard or a request the service received.
    bool answered(Opened& o, const Witness& before, int waitMs) {
        const auto quick = [&] {
            return loading() || _toasts.shown != before.toasts || _links.launched != before.links ||
                   !(scene(o.window) == before.scene);
        };
        // Most answers in the page itself are drawn on the press's own turn.
        if (quick() || (o.window && o.window->grab().toImage() != before.picture))
            return true;
        if (waitUntil(quick, waitMs))
            return true;
        if (o.window && o.window->grab().toImage() != before.picture)
            return true;
        if (QGuiApplication::clipboard()->text() != before.clipboard)
            return true;
        return demo->service.requestCount() != before.requests;
    }

    // Presses `control` as a user does and says whether anything answered. The pointer rests on
    // it first and it takes the focus a click gives, so neither a hover look nor a focus frame
    // counts as an answer.
    enum class Press { answered, nothing, outOfView };
    Press press(QWidget* pressed, Opened& o, Witness* before, int waitMs = 350,
                std::optional<QPoint> local = std::nullopt) {
        // What the page still loads may build it anew, the control with it.
        const QPointer<QWidget> control(pressed);
        scrollIntoView(control);
        waitUntil([&] { return RequestClient::inFlight() == 0; }, 3000);
        if (!control)
            return Press::outOfView;
        const std::optional<QPoint> at =
            local ? std::optional<QPoint>(control->mapTo(control->window(), *local)) : pressPoint(control);
        QWindow* handle = control->window()->windowHandle();
        if (!at || !handle)
            return Press::outOfView;
        activate(handle);
        if (!control)
            return Press::outOfView;
        QTest::mouseMove(handle, *at);
        QCoreApplication::processEvents();
        if (!control)
            return Press::outOfView;
        if (control->focusPolicy() & Qt::ClickFocus)
            control->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        if (!control)
            return Press::outOfView;
        *before = witness(o);
        QTest::mousePress(handle, Qt::LeftButton, {}, *at);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, *at);
        QCoreApplication::processEvents();
        return answered(o, *before, waitMs) ? Press::answered : Press::nothing;
    }

    // Whether a control that answered nothing is the option already chosen of a row of options (the
    // current tab, the sort order in use): a sibling of its kind is pressed, and then it must answer.
    // Who a control was before its press: it may be built anew by its own answer.
    struct Pressed {
        QPointer<QWidget> control;
        QPointer<QWidget> parent;
        const QMetaObject* meta = nullptr;
        QString label;
    };

    // Whether a control that answered nothing is the option already chosen of a row of options (the
    // current tab, the sort order in use), or a strip of them drawn as one: another option is
    // chosen first (a sibling of its kind, or another part of the strip), and then it must answer.
    bool chosenAlready(const Pressed& was, Opened& o) {
        // A strip drawn as one widget: its other parts are pressed where they lie.
        if (QWidget* strip = was.control; strip && strip->width() >= 3 * strip->height()) {
            for (const double share : {0.2, 0.8, 0.4, 0.6}) {
                if (!was.control)
                    break;
                Witness w;
                if (press(was.control, o, &w, 350,
                          QPoint(int(strip->width() * share), strip->height() / 2)) == Press::answered) {
                    restore(w.scene);
                    return true;
                }
            }
        }
        if (!was.parent)
            return false;
        // The control itself, or what its answer built in its place with the same text.
        const auto children = [&] {
            QList<QWidget*> found;
            for (QObject* c : was.parent->children())
                if (auto* w = qobject_cast<QWidget*>(c); w && w->metaObject() == was.meta && w->isVisible() &&
                                                         w->isEnabled() && pressableWidget(w) &&
                                                         pressable(buttonText(w)))
                    found << w;
            return found;
        };
        const auto itself = [&]() -> QWidget* {
            if (was.control)
                return was.control;
            for (QWidget* w : children())
                if (buttonText(w) == was.label)
                    return w;
            return nullptr;
        };
        QWidget* sibling = nullptr;
        for (QWidget* w : children())
            if (w != itself())
                sibling = sibling ? sibling : w;
        if (!sibling)
            return false;
        Witness first;
        if (press(sibling, o, &first) != Press::answered)
            return false;
        // The sibling chose itself in place; anything it opened is closed again first.
        if (!(scene(o.window) == first.scene))
            restore(first.scene);
        if (!was.parent)
            return false;
        QWidget* again = itself();
        Witness second;
        if (!again || press(again, o, &second) != Press::answered)
            return false;
        restore(second.scene);
        return true;
    }

    // Why a press came to nothing: the control itself, or what lay over it and took the press.
    static QString deadReason(QWidget* control) {
        QWidget* hit = whatTakesThePress(control);
        if (verbose()) {
            const auto at = pressPoint(control);
            std::printf("[walk]       at %d,%d in %s; control at %d,%d %dx%d in window\n", at ? at->x() : -1,
                        at ? at->y() : -1, control->window()->metaObject()->className(),
                        control->mapTo(control->window(), QPoint()).x(),
                        control->mapTo(control->window(), QPoint()).y(), control->width(), control->height());
            for (QWidget* up = hit; up; up = up->parentWidget())
                std::printf("[walk]         hit %s#%s %d,%d %dx%d vis %d\n", up->metaObject()->className(),
                            qPrintable(up->objectName()), up->x(), up->y(), up->width(), up->height(),
                            up->isVisible());
            for (QWidget* up = control; up; up = up->parentWidget())
                std::printf("[walk]         %s#%s %d,%d %dx%d vis %d\n", up->metaObject()->className(),
                            qPrintable(up->objectName()), up->x(), up->y(), up->width(), up->height(),
                            up->isVisible());
        }
        if (hit && hit != control && !control->isAncestorOf(hit))
            return QStringLiteral("a press at its place reached %1#%2 over it")
                .arg(QString::fromLatin1(hit->metaObject()->className()), hit->objectName());
        return QStringLiteral("nothing a user sees, hears or the service receives changed");
    }

    // Every control of the page pressed in turn, each answered and its answer closed again. A control
    // that ends the page opens the page anew, and the walk goes on with the controls not pressed yet.
    void pressControls(const RouteRow& row, const QString& text, Presentation p, Opened& o) {
        QSet<QString> pressed;
        for (int opening = 0; opening < 16; ++opening) {
            if (!pressRound(row, p, o, pressed))
                return;
            // Opened anew, as a user opens it again.
            close(o);
            if (!open(row, text, p, o))
                return;
            waitUntil([&] { return !o.page || settled(o.page); }, 3000);
        }
    }

    // One pass over the page's controls; true when a control ended the page before all were pressed.
    bool pressRound(const RouteRow& row, Presentation p, Opened& o, QSet<QString>& pressed) {
        QWidget* page = locate(p, o);
        if (!page)
            return false;
        const QString route = QString::fromLatin1(row.name);
        QPointer<QWidget> field = textField(page);
        const QString typed = QStringLiteral("walk42");
        if (field) {
            realClick(field);
            QTest::keyClicks(field, typed);
        }
        const QString kept = field ? fieldText(field) : QString();
        // The controls are found anew before each press: an answer may have built the page's
        // parts again (a follow that redraws its header), and the walk goes on with the ones not
        // pressed yet.
        for (int guard = 0; guard < 400; ++guard) {
            // The spinner of an earlier tap takes the pointer until it goes; a user waits for it.
            waitOutLoading();
            page = locate(p, o);
            if (!page)
                return false;
            QPointer<QWidget> button;
            QString key;
            for (const auto& [name, c] : pressOrder(controls(page)))
                if (c && !pressed.contains(name)) {
                    key = name;
                    button = c;
                    break;
                }
            if (!button)
                return false;
            pressed.insert(key);
            const QString label = buttonText(button);
            const QString objectName = button->objectName();
            const bool mayEnd =
                mayEndPage(button, label) ||
                kEndsPageControls.contains(QString::fromLatin1(row.name) + QLatin1Char('|') + objectName);
            const QPointer<QWidget> pageBefore = page;
            const Pressed was{button, button->parentWidget(), button->metaObject(), label};
            const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>> places = readingPlaces(page);
            Witness witnessed;
            QElapsedTimer pressClock;
            pressClock.start();
            if (verbose()) {
                std::printf("[walk]     press \"%s\" (%s#%s)\n", qPrintable(label),
                            button->metaObject()->className(), qPrintable(objectName));
                std::fflush(stdout);
            }
            const Press result = press(button, o, &witnessed);
            const Scene& before = witnessed.scene;
            if (verbose())
                std::printf("[walk]       %lld ms %s\n", pressClock.elapsed(),
                            result == Press::answered  ? "answered"
                            : result == Press::nothing ? "nothing"
                                                       : "out of view");
            if (result == Press::outOfView)
                continue;
            if (result == Press::nothing) {
                if (!quietControl(route, label, objectName) && !chosenAlready(was, o))
                    fault(row, p, "dead",
                          QStringLiteral("\"%1\" (%2#%3): %4")
                              .arg(label,
                                   QString::fromLatin1(button ? button->metaObject()->className() : "?"),
                                   objectName,
                                   button ? deadReason(button)
                                          : QStringLiteral("it was built anew, and nothing else changed")));
                continue;
            }
            waitUntil(
                [&] {
                    return scene(o.window) == before || !newestOverlay(o.window) || overlayOpen(o.window);
                },
                1000);
            const Scene opened = scene(o.window);
            const bool shrank = opened.stack.size() < before.stack.size() ||
                                opened.third.size() < before.third.size() ||
                                opened.reader.size() < before.reader.size() ||
                                (o.readerWindow && !o.readerWindow->isVisible());
            const bool grew = opened.stack.size() > before.stack.size() ||
                              columnGrew(before.reader, opened.reader) ||
                              columnGrew(before.third, opened.third);
            if (shrank && !grew) {
                // The page, its column or its window closed.
                if (!mayEnd)
                    fault(row, p, "closed",
                          QStringLiteral("\"%1\" (%2) closed its page, which only its back, close and "
                                         "finishing controls may; %3")
                              .arg(label, objectName, opened.describe()));
                return true;
            }
            const bool sheet = opened.sheets > before.sheets || opened.dialog != before.dialog ||
                               opened.layers > before.layers || opened.covers > before.covers;
            if (sheet) {
                QWidget* overlay = newestOverlay(o.window);
                page = locate(p, o);
                if (!overlay)
                    fault(row, p, "sheet",
                          QStringLiteral("\"%1\" opened a sheet that does not show (beneath the page)")
                              .arg(label));
                if (overlay && page) {
                    const QRect pageBox(page->mapTo(page->window(), QPoint()), page->size());
                    const QRect sheetBox(overlay->mapTo(overlay->window(), QPoint()), overlay->size());
                    // A sheet of the page itself (the shell's, where the shell is the page) is over
                    // it when a press at its middle reaches it.
                    QWidget* hit = overlay->window()->childAt(sheetBox.center());
                    const bool reached = hit && (hit == overlay || overlay->isAncestorOf(hit));
                    const bool onTop =
                        overlay->window() == page->window() && overlay->isVisible() &&
                        pageBox.intersects(sheetBox) &&
                        (overlayAbove(overlay, page) || (page->isAncestorOf(overlay) && reached));
                    if (!onTop)
                        fault(row, p, "sheet",
                              QStringLiteral("\"%1\" opened a sheet that is not over the page").arg(label));
                }
                closeByEscape(row, p, o, before, label, "sheet");
            } else if (grew) {
                // A side page may take its opener's place, as the plan a chosen creator starts
                // takes the creator search's: its back arrow then leaves the column without the
                // opener, which is opened anew for the controls left.
                if (closeSidePage(row, p, o, before, label))
                    return true;
                listsKeptTheirPlace(row, p, places, label);
            }
            restore(before);
            if (!pageBefore || !pageBefore->isVisible()) {
                // Replaced in its place by what the control opened (a form sent opens its result).
                return true;
            }
            // What was typed outlives a sheet or side page laid over the page; a control that changes
            // the page in place (a tab, a section of the shell) may rightly show another field.
            if (!sheet && !grew)
                continue;
            if (field && fieldText(field) != kept)
                fault(row, p, "typed", QStringLiteral("after \"%1\" the text typed is gone").arg(label));
            if (!field && !kept.isEmpty())
                fault(row, p, "typed",
                      QStringLiteral("after \"%1\" the page beneath lost its text field").arg(label));
        }
        return false;
    }

    // Whether a column shows a page it did not show before. A control that closes its own page
    // (a pay result's "完成") leaves the column shorter: the page left, as over the window, and
    // no side page opened.
    // `before` without the pages that `opened` no longer holds in the same column.
    static Scene withoutReplaced(const Scene& before, const Scene& opened) {
        const auto kept = [](const QStringList& was, const QStringList& now) {
            QStringList out;
            for (const QString& key : was)
                if (now.contains(key))
                    out << key;
            return out;
        };
        Scene left = before;
        // A page opened as a tab of its own hides the opener's tab, which stays.
        if (opened.readerTabs <= before.readerTabs)
            left.reader = kept(before.reader, opened.reader);
        left.third = kept(before.third, opened.third);
        if (!(left.reader == before.reader) || !(left.third == before.third))
            left.readerTabs = opened.readerTabs;
        return left;
    }

    static bool columnGrew(const QStringList& before, const QStringList& now) {
        if (now == before)
            return false;
        return std::any_of(now.cbegin(), now.cend(),
                           [&](const QString& key) { return !before.contains(key); });
    }

    // Whether `overlay` is drawn above `page`: a later sibling of one of the page's ancestors.
    static bool overlayAbove(QWidget* overlay, QWidget* page) {
        for (QWidget* up = page; up; up = up->parentWidget()) {
            QWidget* parent = up->parentWidget();
            if (!parent)
                break;
            for (QWidget* o = overlay; o; o = o->parentWidget())
                if (o->parentWidget() == parent) {
                    const auto kids = parent->children();
                    return kids.indexOf(o) > kids.indexOf(up);
                }
        }
        return false;
    }

    // A page's own back control: of the back arrows it shows, the one highest in it (its bar's), then
    // leftmost; one that a press at its place does not reach is no user's back.
    static QWidget* ownBack(QWidget* page) {
        QWidget* best = nullptr;
        QPoint bestAt;
        for (auto* b : page->findChildren<QWidget*>(QStringLiteral("backButton"))) {
            if (!b->isVisibleTo(page->window()) || b->width() <= 0)
                continue;
            QWidget* hit = whatTakesThePress(b);
            if (!hit || (hit != b && !b->isAncestorOf(hit)))
                continue;
            const QPoint at = b->mapTo(page, QPoint());
            if (!best || at.y() < bestAt.y() || (at.y() == bestAt.y() && at.x() < bestAt.x())) {
                best = b;
                bestAt = at;
            }
        }
        return best;
    }

    // Where the keys are: the focus widget and its named ancestors, innermost first.
    static QString focusPath() {
        QStringList path;
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (path.isEmpty() || !w->objectName().isEmpty())
                path << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') +
                            w->objectName();
        return path.isEmpty() ? QStringLiteral("nowhere") : path.join(QStringLiteral(" < "));
    }

    void pressEscape(QWidget* window) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    void closeByEscape(const RouteRow& row, Presentation p, Opened& o, const Scene& before,
                       const QString& label, const char* step) {
        waitUntil([&] { return !newestOverlay(o.window) || overlayOpen(o.window); }, 1000);
        // Its own control first: a close or cancel button inside it.
        if (QWidget* overlay = newestOverlay(o.window)) {
            QWidget* own = nullptr;
            for (auto* b : overlay->findChildren<QAbstractButton*>()) {
                const QString t = b->text() + b->objectName();
                if (b->isVisible() &&
                    (t.contains(QStringLiteral("取消")) || t.contains(QStringLiteral("关闭")) ||
                     t.contains(QStringLiteral("lose")) || t.contains(QStringLiteral("ancel")) ||
                     b->objectName() == QStringLiteral("backButton")))
                    own = b;
            }
            if (own) {
                realClick(own);
                if (!waitUntil([&] { return scene(o.window) == before; }, 800))
                    fault(row, p, step,
                          QStringLiteral("\"%1\": its own close control left it open").arg(label));
                restore(before);
                // And again, closed by Escape this time.
                return;
            }
        }
        pressEscape(o.window);
        if (!waitUntil([&] { return scene(o.window) == before; }, 900))
            fault(
                row, p, step,
                QStringLiteral("\"%1\": Escape did not close it; %2").arg(label, scene(o.window).describe()));
    }

    // True when the side page took its opener's place.
    bool closeSidePage(const RouteRow& row, Presentation p, Opened& o, const Scene& opener,
                       const QString& label) {
        // The side page's own back control, where it shows one.
        QWidget* side = nullptr;
        const auto sidePage = [&]() -> QWidget* {
            const Scene now = scene(o.window);
            if (now.stack.size() > opener.stack.size())
                return o.navigator ? o.navigator->topPage() : nav->topPage();
            if (now.third != opener.third)
                return sh()->contentWidget();
            return sh()->readerPanel() ? sh()->readerPanel()->slot()->content() : nullptr;
        };
        // A route a column takes stands over the window for a turn before its hand-off; the
        // user meets the page in the column, and that is the page closed here.
        waitUntil([&] { return !qobject_cast<ContentEmbedRouter*>(nav->topPage()); }, 900);
        // A column builds the page of a new reference on a later turn.
        waitUntil([&] { return (side = sidePage()) && side->isVisible(); }, 900);
        if (!side || !side->isVisible()) {
            fault(row, p, "side page", QStringLiteral("\"%1\" opened a page that does not show").arg(label));
            return false;
        }
        // A page closed for good goes on the next turn of the loop; the walk's waits do not run one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool replaced = !o.page;
        const Scene before = replaced ? withoutReplaced(opener, scene(o.window)) : opener;
        // The user reads the page first: its answers are in and its bar is built for them.
        const QPointer<QWidget> shownSide(side);
        waitUntil([&] { return !shownSide || settled(shownSide); }, 3000);
        if (!shownSide || !shownSide->isVisible()) {
            fault(row, p, "side page",
                  QStringLiteral("\"%1\" opened a page that went while it loaded").arg(label));
            return false;
        }
        QWidget* back = ownBack(side);
        // A page that opened as a tab of its own in the reader is at that tab's root, where the
        // back keys rightly change nothing: its own control is its tab's close button.
        if (!back && scene(o.window).readerTabs > opener.readerTabs && sh()->readerPanel()) {
            const QList<QWidget*> chips = sh()->readerPanel()->chips();
            const int active = rd()->activeIndex();
            if (active >= 0 && active < chips.size())
                back = chips.at(active)->findChild<QWidget*>(QStringLiteral("readerChipClose"));
        }
        if (back) {
            const Scene shown = scene(o.window);
            if (verbose())
                std::printf("[walk]     back of the side page: %s#%s at %d,%d\n",
                            back->metaObject()->className(), qPrintable(back->objectName()),
                            back->mapTo(back->window(), QPoint()).x(),
                            back->mapTo(back->window(), QPoint()).y());
            realClick(back);
            if (verbose())
                std::printf("[walk]     after back: %s (wanted %s)\n", qPrintable(scene(o.window).describe()),
                            qPrintable(before.describe()));
            if (!waitUntil([&] { return scene(o.window) == before; }, 900))
                answerLeaveQuestion(o, shown);
            if (!waitUntil([&] { return scene(o.window) == before; }, 900))
                fault(row, p, "side page",
                      QStringLiteral("\"%1\": the side page's back arrow left it open; %2")
                          .arg(label, scene(o.window).describe()));
        } else {
            const QString keys = focusPath();
            pressEscape(o.window);
            if (!waitUntil([&] { return scene(o.window) == before; }, 900))
                fault(row, p, "side page",
                      QStringLiteral("\"%1\": Escape did not close the side page; %2; the keys were at %3")
                          .arg(label, scene(o.window).describe(), keys));
        }
        windowNotEmpty(row, p, o, "side page");
        return replaced;
    }

    void windowNotEmpty(const RouteRow& row, Presentation p, Opened& o, const char* step) {
        Navigator* n = o.navigator ? o.navigator : nav;
        QWidget* top = n->topPage();
        if (n->stack().isEmpty() || !top || !top->isVisible()) {
            fault(row, p, step, QStringLiteral("the window is empty"));
            return;
        }
        if (top == shell && (!sh()->contentWidget() || !sh()->contentWidget()->isVisible()))
            fault(row, p, step, QStringLiteral("the content area is empty"));
        if (n == nav && nav->stack().value(0) != QStringLiteral("/home"))
            fault(row, p, step, QStringLiteral("the root route was popped: ") + nav->stack().join(' '));
    }

    // A page that holds something typed asks before it is left; the walk answers that it may go.
    // Only a question about leaving is answered so: any other sheet a back arrow opened stays a
    // fault of its own.
    void answerLeaveQuestion(Opened& o, const Scene& before) {
        const Scene now = scene(o.window);
        if (now.stack.size() != before.stack.size() || now.third != before.third ||
            now.reader != before.reader)
            return;
        QWidget* overlay = newestOverlay(o.window);
        if (!overlay ||
            !(now.sheets > before.sheets || now.dialog != before.dialog || now.layers > before.layers))
            return;
        QString said;
        for (auto* label : overlay->findChildren<QLabel*>())
            if (label->isVisible())
                said += label->text();
        static const QStringList leaving = {QStringLiteral("退出"), QStringLiteral("未保存"),
                                            QStringLiteral("离开"), QStringLiteral("放弃")};
        if (std::none_of(leaving.begin(), leaving.end(), [&](const QString& w) { return said.contains(w); }))
            return;
        QWidget* yes = nullptr;
        for (auto* b : overlay->findChildren<QAbstractButton*>()) {
            const QString t = b->text();
            if (b->isVisible() && (b->objectName() == QStringLiteral("dialogConfirm") ||
                                   t.contains(QStringLiteral("退出")) || t.contains(QStringLiteral("放弃")) ||
                                   t == QStringLiteral("确认") || t == QStringLiteral("确定")))
                yes = b;
        }
        if (!yes)
            return;
        const Scene asked = scene(o.window);
        realClick(yes);
        waitUntil([&] { return !(scene(o.window) == asked); }, 1000);
        waitUntil([&] { return !newestOverlay(o.window); }, 600);
    }

    void goBack(const RouteRow& row, Presentation p, Opened& o) {
        QWidget* page = locate(p, o);
        if (!page || page == shell)
            return;
        QWidget* back = ownBack(page);
        if (!back)
            return;
        const Scene before = scene(o.window);
        // A back arrow may first leave a state inside its page (search results back to the search,
        // a delete mode back to the list): a user presses it again, up to three times in all.
        for (int press = 0; press < 3; ++press) {
            if (press > 0) {
                page = locate(p, o);
                back = page && page != shell ? ownBack(page) : nullptr;
                if (!back)
                    break;
            }
            const Scene pressed = scene(o.window);
            realClick(back);
            waitUntil([&] { return !(scene(o.window) == pressed); }, 1000);
            // A page holding what the walk typed rightly asks first: the walk answers that it
            // leaves without keeping it, as a user who means to go would, and the page must then
            // close. A question dialog is answered by its confirm button, the leave sheet by
            // "放弃编辑", each once it has slid in.
            waitUntil([&] { return !newestOverlay(o.window) || overlayOpen(o.window); }, 1000);
            answerLeaveQuestion(o, pressed);
            if (const Scene asked = scene(o.window); asked.sheets > pressed.sheets ||
                                                     asked.dialog != pressed.dialog ||
                                                     asked.layers > pressed.layers) {
                waitUntil([&] { return overlayOpen(o.window); }, 1000);
                if (answerLeave(newestOverlay(o.window)))
                    waitUntil([&] { return !(scene(o.window) == asked); }, 1000);
            }
            if (p != Presentation::fullWindow || nav->stack().size() < before.stack.size() ||
                before.stack.contains("|"))
                break;
        }
        windowNotEmpty(row, p, o, "back");
        if (p == Presentation::fullWindow && nav->stack().size() >= before.stack.size() &&
            !before.stack.contains("|"))
            fault(row, p, "back",
                  QStringLiteral("its back arrow did not close it: ") + nav->stack().join(' '));
    }

    // Presses the answer of a leave question that drops what was typed: the "放弃编辑" entry of
    // a leave sheet, or the confirm button of a "leave without keeping?" dialog. False when
    // `overlay` holds neither.
    static bool answerLeave(QWidget* overlay) {
        if (!overlay)
            return false;
        static const QStringList leaving = {QStringLiteral("放弃编辑"), QStringLiteral("不保存"),
                                            QStringLiteral("放弃")};
        for (auto* sheet : overlay->findChildren<cards::ActionSheet*>()) {
            const QStringList titles = sheet->titles();
            for (const QString& word : leaving) {
                const int i = int(titles.indexOf(word));
                if (i < 0 || !sheet->isVisible())
                    continue;
                // Its entries are painted rows of one height, one pixel apart.
                const QPoint at(sheet->width() / 2,
                                i * (cards::ActionSheet::rowHeight + 1) + cards::ActionSheet::rowHeight / 2);
                realClickAt(sheet, at);
                return true;
            }
        }
        // A question dialog: its confirm button leaves, "取消" stays.
        if (overlay->findChild<ConfirmDialog*>() || qobject_cast<ConfirmDialog*>(overlay))
            for (auto* b : overlay->findChildren<QAbstractButton*>())
                if (b->isVisible() &&
                    (b->text() == QStringLiteral("确认") || b->text() == QStringLiteral("确定") ||
                     b->text() == QStringLiteral("退出"))) {
                    realClick(b);
                    return true;
                }
        return false;
    }

    ToastRecorder _toasts;
    WalkFiles _files;
    WalkLinks _links;
    std::optional<QStringList> _openingErrors;
    Feedback* _mainFeedback = nullptr;
    QPointer<QObject> _mainFeedbackGuard;
    // The main window's overlay while it exists (a home route made anew makes a new one).
    Feedback* mainFeedback() const {
        if (_mainFeedbackGuard)
            return _mainFeedback;
        return demo && demo->app ? demo->app->findChild<AppOverlay*>() : nullptr;
    }
    std::function<void(DesktopShell&, bool)> _savedHook;
    Opened* _opened = nullptr;
};

// Every route of this process's share, in every place it shows.
TEST(ShellWalk, EveryRouteInEveryPlaceItShows) {
    ShellWalker walker;
    ASSERT_TRUE(walker.start());
    const QList<RouteRow>& rows = routeRows();
    // KAVRI_WALK_ONLY="/a,/b" walks only those routes, for looking at one page's walk.
    const QStringList only = qEnvironmentVariable("KAVRI_WALK_ONLY").split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < rows.size(); ++i)
        if (kavri::testing::walkShare().walks(i) &&
            (only.isEmpty() || only.contains(QString::fromLatin1(rows[i].name))))
            walker.walkRoute(i, rows[i]);
    walker.report();
}

} // namespace
