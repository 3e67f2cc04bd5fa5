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
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <cstdio>

using kavri::testing::picturesSettled;
using kavri::testing::waitUntil;

namespace kavri::walk {

QWidget* ShellWalker::textField(QWidget* page) const {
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

QString ShellWalker::fieldText(QWidget* field) {
    if (auto* e = qobject_cast<QLineEdit*>(field))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(field))
        return e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(field))
        return e->toPlainText();
    return {};
}

// What a user can press: buttons, and whatever shows the pointing hand (a tap area does).
bool ShellWalker::pressableWidget(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w))
        return true;
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// The control a press at `w`'s place reaches: the innermost pressable widget there.
QWidget* ShellWalker::pressedAt(QWidget* w) {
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
bool ShellWalker::insideList(const QWidget* w, const QWidget* page) {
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
QList<QPointer<QWidget>> ShellWalker::controls(QWidget* page) const {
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
QString ShellWalker::kindOf(QWidget* w) {
    QString name = w->objectName();
    name.remove(QRegularExpression(QStringLiteral("[0-9]+")));
    QWidget* parent = w->parentWidget();
    return QStringLiteral("%1#%2<%3#%4")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             name.isEmpty() ? QStringLiteral("\"") + kindText(w) : name,
             parent ? QString::fromLatin1(parent->metaObject()->className()) : QString(),
             parent ? parent->objectName() : QString());
}

// The controls to press, each with the name it keeps when the page is built again. Every member
// of a kind is pressed, the second first: the first is often the one already chosen (a strip's
// current tab), which rightly changes nothing until another was chosen. Of a kind too large to be
// a choice (a grid of tiles), the members past the first two are spread over the places the route
// shows in.
QList<std::pair<QString, QPointer<QWidget>>> ShellWalker::pressOrder(const QList<QPointer<QWidget>>& found,
                                                                     int turn, int turns) {
    // The most options a strip, a segmented choice or a column of option rows holds.
    constexpr qsizetype kChoiceAtMost = 8;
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
        for (qsizetype i = 2; i < of.size(); ++i)
            if (of.size() <= kChoiceAtMost || turns <= 1 || (i - 2) % turns == turn)
                order.append({kind + QLatin1Char('#') + QString::number(i), of[i]});
    }
    return order;
}

// The newest sheet, dialog or layer has played its opening: a press meant for it lands where it
// stays, not where it slides through.
bool ShellWalker::overlayOpen(QWidget* window) const {
    QWidget* overlay = newestOverlay(window);
    if (auto* panel = qobject_cast<PanelOverlay*>(overlay))
        return panel->isOpen();
    if (auto* layer = qobject_cast<WindowLayer*>(overlay))
        return layer->isOpen();
    return overlay && kavri::testing::inOpenLayer(overlay);
}

// The newest sheet, dialog or layer over the window, with its box in window coordinates.
QWidget* ShellWalker::newestOverlay(QWidget* window) const {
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

namespace {

// The window as drawn with `own` blanked out: what a pressed control draws on itself.
QImage withoutOwn(QImage picture, const QList<QRect>& own) {
    if (!own.isEmpty()) {
        QPainter painter(&picture);
        for (const QRect& box : own)
            painter.fillRect(box, Qt::black);
    }
    return picture;
}

// Where two pictures of a window differ, for the walk's verbose lines.
QRect changedBox(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.depth() != 32 || b.depth() != 32)
        return a.rect() | b.rect();
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x])
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

} // namespace

// Where a choice draws its own look: the strip its options lie in, where it is one of a row of
// options made alike (a strip's tabs, a segmented choice, a row of chips), with the boxes that only
// hold it (its scroll area, the card around the row); nothing for a control of its own (a switch's
// knob or a block that unfolds in place is its answer). Options strewn over a page, or stacked in a
// column of like controls (profile items that each unfold), are no strip.
QRect ShellWalker::ownPlace(QWidget* control) {
    const QRect own = shownPart(control);
    QWidget* parent = control->parentWidget();
    if (!parent || own.isEmpty())
        return {};
    const QString kind = kindOf(control);
    QRect options = own;
    int count = 1;
    QList<QRect> boxes{own}; // the options in view
    for (QObject* c : parent->children())
        if (auto* w = qobject_cast<QWidget*>(c);
            w && w != control && w->isVisible() && pressableWidget(w) && kindOf(w) == kind) {
            const QRect box = shownPart(w);
            options |= box;
            ++count;
            if (!box.isEmpty())
                boxes << box;
        }
    const QRect window = control->window()->rect();
    if (count < 2 ||
        qint64(options.width()) * options.height() * 3 > qint64(window.width()) * window.height())
        return {};
    // A column of like controls, none beside another, is no choice strip, however wide its rows
    // (a column of profile items each unfolds on its own); options lie side by side, in one row or
    // in a few (a grid of chips), and a row of options is held by boxes no taller than it.
    const auto besideEachOther = [](const QRect& a, const QRect& b) {
        return a.top() <= b.bottom() && b.top() <= a.bottom();
    };
    bool sideBySide = boxes.size() < 2;
    for (qsizetype i = 0; i < boxes.size() && !sideBySide; ++i)
        for (qsizetype j = i + 1; j < boxes.size() && !sideBySide; ++j)
            sideBySide = besideEachOther(boxes[i], boxes[j]);
    if (!sideBySide)
        return {};
    constexpr int kBeside = 24;
    QRect strip = options;
    for (QWidget* up = parent; up && !up->isWindow(); up = up->parentWidget()) {
        const QRect box = shownPart(up);
        if (box.height() > options.height() + kBeside)
            break;
        strip |= box;
    }
    return strip;
}

// What changes by itself while a press is judged: a small widget that a pending timer of its own
// will hide, close or change (a notice that goes after a few seconds), and a widget of any size
// that a repeating timer of its own keeps changing (a carousel turning, a scrolling notice): what
// happens there is no press's answer, or a dead control in a reader column would be excused by the
// home page's carousel turning beside it. A timer of a page, a column or a block the control lies
// in (a search waiting for the typing to stop, an upload) leaves it judged.
QList<QRect> ShellWalker::changingByThemselves(QWidget* window, QWidget* control) {
    QList<QRect> places;
    const qint64 windowArea = qint64(window->width()) * window->height();
    for (QTimer* timer : window->findChildren<QTimer*>())
        if (timer->isActive())
            if (auto* w = qobject_cast<QWidget*>(timer->parent());
                w && w->isVisible() && !w->isWindow() && w != control && !w->isAncestorOf(control))
                if (const QRect box = shownPart(w);
                    !box.isEmpty() &&
                    (!timer->isSingleShot() || qint64(box.width()) * box.height() * 10 <= windowArea))
                    places << box;
    return places;
}

ShellWalker::Witness ShellWalker::witness(Opened& o, const QList<QRect>& own) {
    Witness w;
    w.scene = scene(o.window);
    w.leaving = inTransition();
    w.own = own;
    if (o.window)
        w.picture = withoutOwn(pictureOf(o.window), own);
    w.toasts = _toasts.shown;
    w.links = _links.launched;
    w.requests = demo->service.requestCount();
    w.clipboard = QGuiApplication::clipboard()->text();
    return w;
}

// Whether a press answered: at once in what the walk watches cheaply (routes, columns, sheets,
// windows, the spinner, a toast), else, once its answer had its time and the program is quiet
// again, in the window's pixels outside the control's own place, the clipboard or a request the
// service received. Pixels that changed while a sheet or cover was still leaving are that sheet's
// going, not the press's answer.
bool ShellWalker::answered(Opened& o, const Witness& before, int waitMs) {
    const auto quick = [&] {
        return loading() || _toasts.shown != before.toasts || _links.launched != before.links ||
               !(scene(o.window) == before.scene);
    };
    const auto drawn = [&] {
        if (before.leaving || !o.window)
            return false;
        const QImage now = withoutOwn(pictureOf(o.window), before.own);
        if (now == before.picture)
            return false;
        if (verbose()) {
            const QRect box = changedBox(before.picture, now);
            const QRect own = before.own.isEmpty() ? QRect() : before.own.first();
            std::printf("[walk]       drawn at %d,%d %dx%d (its own place %d,%d %dx%d, %d left out)\n",
                        box.x(), box.y(), box.width(), box.height(), own.x(), own.y(), own.width(),
                        own.height(), int(before.own.size()));
            for (QWidget* up = o.window->childAt(box.center()); up; up = up->parentWidget())
                std::printf("[walk]         under it %s#%s\n", up->metaObject()->className(),
                            qPrintable(up->objectName()));
        }
        return true;
    };
    // Most answers in the page itself are drawn on the press's own turn.
    if (quick() || drawn())
        return true;
    if (waitForAnswer(quick, waitMs))
        return true;
    if (drawn())
        return true;
    if (QGuiApplication::clipboard()->text() != before.clipboard)
        return true;
    return demo->service.requestCount() != before.requests;
}

ShellWalker::Press ShellWalker::press(QWidget* pressed, Opened& o, Witness* before, int waitMs,
                                      std::optional<QPoint> local, bool ownLookCounts) {
    // What the page still loads may build it anew, the control with it.
    const QPointer<QWidget> control(pressed);
    scrollIntoView(control);
    settleBeforePress(o);
    if (control && !local)
        wheelFromUnder(control, o.page);
    // A choice answers beneath itself: what it shows there must be in view.
    if (control && !local && !ownLookCounts && !ownPlace(control).isEmpty())
        wheelAboveMiddle(control, o.page);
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
    // A strip drawn as one widget is pressed at a part of it, and the whole strip is its own.
    QList<QRect> own;
    if (const QRect mine = ownLookCounts ? QRect()
                           : local       ? shownPart(control)
                                         : ownPlace(control);
        !mine.isEmpty())
        own << mine;
    own << changingByThemselves(control->window(), control);
    // A check box or radio button keeps a value its form sends: its mark is that value, where a
    // tab's or a segment's look is only a highlight.
    QPointer<QAbstractButton> mark;
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        mark = static_cast<QAbstractButton*>(control.data());
    const bool wasChecked = mark && mark->isChecked();
    const QRect pressedBox = shownPart(control);
    *before = witness(o, own);
    if (QWidget* page = locate(o.presentation, o))
        before->places = readingPlaces(page);
    before->pressedBox = pressedBox;
    // Taking the picture lays the window out, and a list binding its rows anew on the way may
    // delete the control: it is not pressed then, as one out of view is not.
    if (!control)
        return Press::outOfView;
    QTest::mousePress(handle, Qt::LeftButton, {}, *at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, *at);
    QCoreApplication::processEvents();
    if (answered(o, *before, waitMs))
        return Press::answered;
    return mark && mark->isChecked() != wasChecked ? Press::answered : Press::nothing;
}

// Whether a control that answered nothing is the option already chosen of a row of options (the
// current tab, the sort order in use), or a strip of them drawn as one: another option is
// chosen first (a sibling of its kind, or another part of the strip), and then it must answer.
bool ShellWalker::chosenAlready(Pressed was, Opened& o) {
    // An option that was chosen already may be built anew by its press, its row with it (a choice
    // strip rebuilds itself on every choice): the one built in its place, by its name, stands in.
    const auto refind = [&] {
        // A control retired by its rebuild may stay, hidden, until its deletion comes round.
        if ((was.control && was.control->isVisible() && was.parent) || was.objectName.isEmpty())
            return;
        // Of several with its name (the tiles of two rows), the one with its text nearest its place.
        QWidget* best = nullptr;
        const auto rank = [&](QWidget* w) {
            const QRect box = shownPart(w);
            return std::make_pair(buttonText(w) != was.label,
                                  (box.center() - was.box.center()).manhattanLength());
        };
        if (QWidget* page = locate(o.presentation, o))
            for (QWidget* w : page->findChildren<QWidget*>(was.objectName))
                if (w->metaObject() == was.meta && w->isVisible() && (!best || rank(w) < rank(best)))
                    best = w;
        if (best) {
            was.control = best;
            was.parent = best->parentWidget();
        }
    };
    refind();
    // A strip drawn as one widget: its other parts are pressed where they lie, and one of them must
    // change what the page beneath it shows or send a request (the strip's own look is left out of
    // the pictures). A button is one control, however wide.
    if (QWidget* strip = was.control;
        strip && !qobject_cast<QAbstractButton*>(strip) && strip->width() >= 3 * strip->height()) {
        for (const double share : {0.2, 0.8, 0.4, 0.6}) {
            if (!was.control)
                break;
            Witness w;
            if (press(was.control, o, &w, 350, QPoint(int(strip->width() * share), strip->height() / 2)) ==
                Press::answered) {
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
    const auto distance = [&](QWidget* w) {
        return (shownPart(w).center() - was.box.center()).manhattanLength();
    };
    const auto itself = [&]() -> QWidget* {
        if (was.control)
            return was.control;
        QWidget* best = nullptr;
        for (QWidget* w : children())
            if (buttonText(w) == was.label && (!best || distance(w) < distance(best)))
                best = w;
        return best;
    };
    QList<QPointer<QWidget>> siblings;
    for (QWidget* w : children())
        if (w != itself())
            siblings << w;
    // Options each in a box of their own (a bar's tabs): a sibling is an option of the same class
    // in the box beside it.
    if (siblings.isEmpty() && was.parent && was.parent->parentWidget())
        for (QObject* c : was.parent->parentWidget()->children())
            if (auto* box = qobject_cast<QWidget*>(c); box && box != was.parent && box->isVisible())
                for (auto* w : box->findChildren<QWidget*>())
                    if (siblings.isEmpty() && w->metaObject() == was.meta && w->isVisible() &&
                        w->isEnabled() && pressableWidget(w) && pressable(buttonText(w)))
                        siblings << w;
    // The options beside it first, nearest first (of two rows of options in one box, its own
    // row's), then the others: one that answers nothing is the chosen one already, or dead itself
    // (and named as such where it is pressed).
    const auto rank = [&](QWidget* w) {
        const QRect box = shownPart(w);
        const bool besideIt = std::abs(box.center().y() - was.box.center().y()) <= was.box.height() / 2;
        return std::make_pair(!besideIt, distance(w));
    };
    std::stable_sort(
        siblings.begin(), siblings.end(),
        [&](const QPointer<QWidget>& a, const QPointer<QWidget>& b) { return rank(a) < rank(b); });
    Witness first;
    bool moved = false;
    for (const QPointer<QWidget>& sibling : siblings)
        if (sibling && sibling->isVisible() && press(sibling, o, &first) == Press::answered) {
            moved = true;
            break;
        }
    if (!moved)
        return false;
    // The sibling chose itself in place; anything it opened is closed again first.
    if (!(scene(o.window) == first.scene))
        restore(first.scene);
    // The sibling's answer may build the page anew while it settles (a rebuilt part shows on a turn
    // after), the control with it: it is found again by its name and pressed where it stands then.
    Witness second;
    Press result = Press::outOfView;
    for (int attempt = 0; attempt < 3 && result == Press::outOfView; ++attempt) {
        settleBeforePress(o);
        refind();
        if (!was.parent)
            return false;
        QWidget* again = itself();
        if (!again)
            return false;
        result = press(again, o, &second);
    }
    if (result != Press::answered)
        return false;
    restore(second.scene);
    return true;
}

// Why a press came to nothing: the control itself, or what lay over it and took the press.
QString ShellWalker::deadReason(QWidget* control) {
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
void ShellWalker::pressControls(const RouteRow& row, const QString& text, Presentation p, Opened& o) {
    QSet<QString> pressed;
    for (int opening = 0; opening < 16; ++opening) {
        if (!pressRound(row, p, o, pressed))
            return;
        // Opened anew, as a user opens it again.
        close(o);
        if (!open(row, text, p, o))
            return;
        waitUntil([&] { return !o.page || settled(o.page); }, kHangMs);
        closeOpeningNotice(row, p, o);
    }
}

// One pass over the page's controls; true when a control ended the page before all were pressed.
bool ShellWalker::pressRound(const RouteRow& row, Presentation p, Opened& o, QSet<QString>& pressed) {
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
    // Which of the route's places this is: the members of a large kind are spread over them.
    const QList<Presentation> showsIn = presentationsOf(row);
    const int turn = int(std::max<qsizetype>(0, showsIn.indexOf(p)));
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
        for (const auto& [name, c] : pressOrder(controls(page), turn, int(showsIn.size())))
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
        const QString identity = controlIdentity(button);
        const bool mayEnd =
            mayEndPage(button, label) ||
            tables().endsPageControls.contains(QString::fromLatin1(row.name) + QLatin1Char('|') + objectName);
        const QPointer<QWidget> pageBefore = page;
        Pressed was{button,     button->parentWidget(), button->metaObject(), label,
                    objectName, shownPart(button)};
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
        if (verbose() && !witnessed.own.isEmpty())
            std::printf("[walk]       %d places left out of the pictures\n", int(witnessed.own.size()));
        if (verbose())
            std::printf("[walk]       %lld ms %s\n", pressClock.elapsed(),
                        result == Press::answered  ? "answered"
                        : result == Press::nothing ? "nothing"
                                                   : "out of view");
        if (result == Press::outOfView)
            continue;
        // Its siblings and its own rebuilt copy are found from where it stood when pressed.
        if (!witnessed.pressedBox.isEmpty())
            was.box = witnessed.pressedBox;
        if (result == Press::nothing) {
            if (!quietControl(route, label, objectName) && !chosenAlready(was, o))
                fault(row, p, "dead",
                      QStringLiteral("\"%1\" (%2): %3")
                          .arg(label, identity,
                               button ? deadReason(button)
                                      : QStringLiteral("it was built anew, and nothing else changed")));
            continue;
        }
        // What a press opens may come after its first answer (a picked picture read in the
        // background, then its cutter): it is judged once the press has settled.
        settle();
        const Scene opened = scene(o.window);
        const bool shrank =
            opened.stack.size() < before.stack.size() || opened.third.size() < before.third.size() ||
            opened.reader.size() < before.reader.size() || (o.readerWindow && !o.readerWindow->isVisible());
        const bool grew = opened.stack.size() > before.stack.size() ||
                          columnGrew(before.reader, opened.reader) || columnGrew(before.third, opened.third);
        // A finishing control may close its page and open its result in another column (a
        // draft saved in the content column shows my goods in the reader).
        const bool handedOver = mayEnd && (!pageBefore || !pageBefore->isVisible());
        if (shrank && (!grew || handedOver)) {
            // The page, its column or its window closed.
            if (!mayEnd)
                fault(row, p, "closed",
                      QStringLiteral("\"%1\" (%2) closed its page, which only its back, close and "
                                     "finishing controls may; %3")
                          .arg(label, identity, opened.describe()));
            return true;
        }
        const bool sheet = opened.sheets > before.sheets || opened.dialog != before.dialog ||
                           opened.layers > before.layers || opened.covers > before.covers;
        if (sheet) {
            QWidget* overlay = newestOverlay(o.window);
            page = locate(p, o);
            if (!overlay)
                fault(
                    row, p, "sheet",
                    QStringLiteral("\"%1\" opened a sheet that does not show (beneath the page)").arg(label));
            if (overlay && page) {
                const QRect pageBox(page->mapTo(page->window(), QPoint()), page->size());
                const QRect sheetBox(overlay->mapTo(overlay->window(), QPoint()), overlay->size());
                // A sheet of the page itself (the shell's, where the shell is the page) is over
                // it when a press at its middle reaches it.
                QWidget* hit = overlay->window()->childAt(sheetBox.center());
                const bool reached = hit && (hit == overlay || overlay->isAncestorOf(hit));
                const bool onTop = overlay->window() == page->window() && overlay->isVisible() &&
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
            listsKeptTheirPlace(row, p, witnessed.places, label);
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
Scene ShellWalker::withoutReplaced(const Scene& before, const Scene& opened) {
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

bool ShellWalker::columnGrew(const QStringList& before, const QStringList& now) {
    if (now == before)
        return false;
    return std::any_of(now.cbegin(), now.cend(), [&](const QString& key) { return !before.contains(key); });
}

} // namespace kavri::walk
