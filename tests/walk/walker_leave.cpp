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
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/request/request_client.h"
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

// Whether `overlay` is drawn above `page`: a later sibling of one of the page's ancestors.
bool ShellWalker::overlayAbove(QWidget* overlay, QWidget* page) {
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
QWidget* ShellWalker::ownBack(QWidget* page) {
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
QString ShellWalker::focusPath() {
    QStringList path;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (path.isEmpty() || !w->objectName().isEmpty())
            path << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    return path.isEmpty() ? QStringLiteral("nowhere") : path.join(QStringLiteral(" < "));
}

void ShellWalker::pressEscape(QWidget* window) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

void ShellWalker::closeByEscape(const RouteRow& row, Presentation p, Opened& o, const Scene& before,
                                const QString& label, const char* step) {
    waitForAnswer([&] { return !newestOverlay(o.window) || overlayOpen(o.window); }, 1000);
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
            if (!waitForAnswer([&] { return scene(o.window) == before; }, 800))
                fault(row, p, step, QStringLiteral("\"%1\": its own close control left it open").arg(label));
            restore(before);
            // And again, closed by Escape this time.
            return;
        }
    }
    pressEscape(o.window);
    if (!waitForAnswer([&] { return scene(o.window) == before; }, 900))
        fault(row, p, step,
              QStringLiteral("\"%1\": Escape did not close it; %2").arg(label, scene(o.window).describe()));
}

// True when the side page took its opener's place.
bool ShellWalker::closeSidePage(const RouteRow& row, Presentation p, Opened& o, const Scene& opener,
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
    waitForAnswer([&] { return !qobject_cast<ContentEmbedRouter*>(nav->topPage()); }, 900);
    // A column builds the page of a new reference on a later turn.
    waitForAnswer([&] { return (side = sidePage()) && side->isVisible(); }, 900);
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
    waitUntil([&] { return !shownSide || settled(shownSide); }, kHangMs);
    if (!shownSide || !shownSide->isVisible()) {
        fault(row, p, "side page",
              QStringLiteral("\"%1\" opened a page that went while it loaded").arg(label));
        return false;
    }
    noRawValues(row, p, shownSide, QStringLiteral("the page \"%1\" opened").arg(label));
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
            std::printf("[walk]     back of the side page: %s#%s at %d,%d\n", back->metaObject()->className(),
                        qPrintable(back->objectName()), back->mapTo(back->window(), QPoint()).x(),
                        back->mapTo(back->window(), QPoint()).y());
        realClick(back);
        if (verbose())
            std::printf("[walk]     after back: %s (wanted %s)\n", qPrintable(scene(o.window).describe()),
                        qPrintable(before.describe()));
        if (!waitForAnswer([&] { return scene(o.window) == before; }, 900))
            answerLeaveQuestion(o, shown);
        if (!waitForAnswer([&] { return scene(o.window) == before; }, 900))
            fault(row, p, "side page",
                  QStringLiteral("\"%1\": the side page's back arrow left it open; %2")
                      .arg(label, scene(o.window).describe()));
    } else {
        const QString keys = focusPath();
        pressEscape(o.window);
        if (!waitForAnswer([&] { return scene(o.window) == before; }, 900))
            fault(row, p, "side page",
                  QStringLiteral("\"%1\": Escape did not close the side page; %2; the keys were at %3")
                      .arg(label, scene(o.window).describe(), keys));
    }
    windowNotEmpty(row, p, o, "side page");
    return replaced;
}

void ShellWalker::windowNotEmpty(const RouteRow& row, Presentation p, Opened& o, const char* step) {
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
void ShellWalker::answerLeaveQuestion(Opened& o, const Scene& before) {
    const Scene now = scene(o.window);
    if (now.stack.size() != before.stack.size() || now.third != before.third || now.reader != before.reader)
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
    waitForAnswer([&] { return !(scene(o.window) == asked); }, 1000);
    waitForAnswer([&] { return !newestOverlay(o.window); }, 600);
}

void ShellWalker::goBack(const RouteRow& row, Presentation p, Opened& o) {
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
        waitForAnswer([&] { return !(scene(o.window) == pressed); }, 1000);
        // A page holding what the walk typed rightly asks first: the walk answers that it
        // leaves without keeping it, as a user who means to go would, and the page must then
        // close. A question dialog is answered by its confirm button, the leave sheet by
        // "放弃编辑", each once it has slid in.
        waitForAnswer([&] { return !newestOverlay(o.window) || overlayOpen(o.window); }, 1000);
        answerLeaveQuestion(o, pressed);
        if (const Scene asked = scene(o.window); asked.sheets > pressed.sheets ||
                                                 asked.dialog != pressed.dialog ||
                                                 asked.layers > pressed.layers) {
            waitForAnswer([&] { return overlayOpen(o.window); }, 1000);
            if (answerLeave(newestOverlay(o.window)))
                waitForAnswer([&] { return !(scene(o.window) == asked); }, 1000);
        }
        if (p != Presentation::fullWindow || nav->stack().size() < before.stack.size() ||
            before.stack.contains("|"))
            break;
    }
    windowNotEmpty(row, p, o, "back");
    if (p == Presentation::fullWindow && nav->stack().size() >= before.stack.size() &&
        !before.stack.contains("|"))
        fault(row, p, "back", QStringLiteral("its back arrow did not close it: ") + nav->stack().join(' '));
}

// Presses the answer of a leave question that drops what was typed: the "放弃编辑" entry of
// a leave sheet, or the confirm button of a "leave without keeping?" dialog. False when
// `overlay` holds neither.
bool ShellWalker::answerLeave(QWidget* overlay) {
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

} // namespace kavri::walk
