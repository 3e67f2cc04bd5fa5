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

QList<VirtualListView*> ShellWalker::shownLists(QWidget* page) const {
    QList<VirtualListView*> lists;
    for (auto* list : page->findChildren<VirtualListView*>())
        if (list->isVisibleTo(page->window()) && list->width() > 0 && list->height() > 0)
            lists << list;
    return lists;
}

QWidget* ShellWalker::firstShownRow(VirtualListView* list) const {
    for (int i = 0; i < 40; ++i)
        if (QWidget* r = list->rowAt(i); r && r->isVisible() && r->width() > 4 && r->height() > 4) {
            const QRect box(r->mapTo(list, QPoint()), r->size());
            if (list->rect().contains(box.center()))
                return r;
        }
    return nullptr;
}

// The page's shown widgets outside the list: one that shows or hides is an answer in the page.
QSet<QWidget*> ShellWalker::shownAround(QWidget* page, QWidget* list) {
    QSet<QWidget*> shown;
    if (!page)
        return shown;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w != list && !list->isAncestorOf(w) && w->isVisibleTo(page))
            shown.insert(w);
    return shown;
}

ShellWalker::ReadingPlace ShellWalker::readingPlace(VirtualListView* list) {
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
QList<std::pair<QPointer<VirtualListView>, ShellWalker::ReadingPlace>>
ShellWalker::readingPlaces(QWidget* page) const {
    QList<std::pair<QPointer<VirtualListView>, ReadingPlace>> places;
    for (VirtualListView* list : shownLists(page))
        places.append({list, readingPlace(list)});
    return places;
}

// Back from a side page, every list beneath stands where it stood (a page over the whole window
// or a column that closes lays the page's columns out again).
void ShellWalker::listsKeptTheirPlace(const RouteRow& row, Presentation p,
                                      const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>>& places,
                                      const QString& label) {
    // A list the page refreshes on its return is judged once its answer is in.
    settle();
    for (const auto& [list, place] : places) {
        if (!list || !list->isVisible() || place.top < 0)
            continue;
        list->settle();
        const ReadingPlace now = readingPlace(list);
        if (now.top != place.top || std::abs(now.y - place.y) > 2 || now.count < place.count)
            fault(row, p, "back",
                  QStringLiteral("back from what \"%1\" opened, list %2 shows record %3 at %4 of %5 loaded, "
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
void ShellWalker::scrollOnABit(VirtualListView* list) {
    const double room = list->contentExtent() - list->viewportExtent();
    if (room < 40)
        return;
    list->scrollToOffset(std::min(room, list->viewportExtent() / 3));
    list->settle();
    QCoreApplication::processEvents();
}

void ShellWalker::tapFirstRows(const RouteRow& row, Presentation p, Opened& o) {
    QWidget* page = locate(p, o);
    if (!page)
        return;
    // Lists whose rows have loaded; an empty list shows its empty view and has no row.
    waitForAnswer(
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
        const bool blocks = tables().blockBodies.contains(list->objectName());
        if (!blocks)
            scrollOnABit(list);
        // The row and the page are held guarded from here: wheeling, hovering and the tap itself run
        // the event loop, and a list that binds its rows anew deletes the row on the way.
        const QPointer<QWidget> first = blocks ? firstTapIn(list) : firstShownRow(list);
        const QPointer<QWidget> tapped = page;
        if (!first)
            continue;
        if (!pressPoint(first) || shownPart(first).height() < std::min(first->height(), 24)) {
            const bool wheeled = wheelIntoView(first, page);
            if (verbose() && first)
                std::printf("[walk]     wheeled row of list %d into view: %d (%d,%d %dx%d shown)\n", n,
                            wheeled, shownPart(first).x(), shownPart(first).y(), shownPart(first).width(),
                            shownPart(first).height());
        }
        // A bar along the page's bottom (a comment bar) may lie over the middle of a row its
        // ancestors leave in view: the tap would land on the bar. The row is wheeled up from under
        // it first, as a user scrolls a row clear before tapping it.
        if (first && !wheelFromUnder(first, page) && verbose() && first) {
            QWidget* cover = whatTakesThePress(first);
            std::printf("[walk]     row of list %d stays under %s\n", n,
                        cover ? qPrintable(controlIdentity(cover)) : "nothing");
        }
        settleBeforePress(o);
        if (!first || !list || !tapped)
            continue;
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
        if (!first || !list || !tapped)
            continue;
        const QImage drawn = list->grab(box).toImage();
        // Or the page around the list answers, as a reader's bars that a tap on its pictures
        // shows and hides: they lie over the list, outside its own picture.
        const QSet<QWidget*> around = shownAround(tapped, list);
        realClick(first);
        const bool reacted = waitForAnswer(
            [&] {
                return loading() || !(scene(o.window) == before) ||
                       (list && list->grab(box).toImage() != drawn) ||
                       (list && tapped && shownAround(tapped, list) != around);
            },
            800);
        waitOutLoading();
        settle();
        if (!reacted && !tables().rowsTakeNoTap.contains(QString::fromLatin1(row.name)))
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
            const bool replaced =
                closeSidePage(row, p, o, before,
                              QStringLiteral("the first row of ") + (list ? list->objectName() : QString()));
            if (!replaced && list && list->isVisible()) {
                list->settle();
                const ReadingPlace now = readingPlace(list);
                if (now.top != place.top || std::abs(now.y - place.y) > 2 || now.count < place.count)
                    fault(row, p, "back",
                          QStringLiteral("back from the first row of list %1 (%2), it shows record %3 at %4 "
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
void ShellWalker::pressRowButtons(const RouteRow& row, Presentation p, Opened& o,
                                  QPointer<VirtualListView> list, int n) {
    QWidget* first = list ? firstShownRow(list) : nullptr;
    if (!first)
        return;
    QList<QPointer<QWidget>> buttons;
    for (QWidget* w : first->findChildren<QWidget*>())
        if (w != first && pressableWidget(w) && w->isVisibleTo(first) && w->isEnabled() && w->width() >= 4 &&
            w->height() >= 4 && pressable(buttonText(w)))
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
void ShellWalker::closeWhatOpened(const RouteRow& row, Presentation p, Opened& o, const Scene& pressed,
                                  const QString& label,
                                  const QList<std::pair<QPointer<VirtualListView>, ReadingPlace>>& places) {
    waitOutLoading();
    settle();
    const Scene opened = scene(o.window);
    if (opened.sheets > pressed.sheets || opened.dialog != pressed.dialog || opened.layers > pressed.layers ||
        opened.covers > pressed.covers)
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
void ShellWalker::pressPaintedParts(const RouteRow& row, Presentation p, Opened& o,
                                    QPointer<VirtualListView> list, int n) {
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
                std::printf("[walk]     press the part \"%s\" of row %d of list %d\n", qPrintable(part), i,
                            n);
                std::fflush(stdout);
            }
            // A part may answer on the card itself (a text unfolding in place).
            const Press result = press(card, o, &witnessed, 350, box->center(), true);
            if (result == Press::nothing && !quietControl(route, part, QString())) {
                QString hit;
                if (card) {
                    const QPoint at = card->mapTo(card->window(), box->center());
                    QWidget* w = card->window()->childAt(at);
                    hit = w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') +
                                  w->objectName()
                            : QStringLiteral("the window");
                }
                fault(row, p, "dead",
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
QWidget* ShellWalker::firstTapIn(VirtualListView* list) const {
    for (int i = 0; i < 40; ++i)
        if (QWidget* r = list->rowAt(i); r && r->isVisible() && r->width() > 4 && r->height() > 4)
            if (QWidget* tap = firstTapInBlock(r);
                tap && list->rect().contains(QRect(tap->mapTo(list, QPoint()), tap->size()).center()))
                return tap;
    return nullptr;
}

QWidget* ShellWalker::firstTapInBlock(QWidget* block) {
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

} // namespace kavri::walk
