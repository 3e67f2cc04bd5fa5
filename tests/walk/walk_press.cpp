#include "walk/walk_press.h"

#include "support/paint_record.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace kavri::walk {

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
    if (shown.isEmpty())
        return std::nullopt;
    // A check box or radio stretched across its row takes a press only on its mark and text, where
    // a user presses it; the rest of its row is empty.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = static_cast<QAbstractButton*>(w)->text();
        const QStyle::SubElement element =
            qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect;
        const QRect clickable = w->style()->subElementRect(element, &option, w);
        const QRect inWindow =
            QRect(w->mapTo(w->window(), clickable.topLeft()), clickable.size()).intersected(shown);
        if (!inWindow.isEmpty())
            return inWindow.center();
    }
    return shown.center();
}

// A control below the edge of a scroll area is scrolled to first, as a user scrolls to it.
// The scroll areas are taken before the first turn of the loop and each is held guarded: what a
// scroll lays out (a list binding its rows anew, a page rebuilding its header) may delete the
// control or an area on the way, and the walk then stops there.
bool scrollIntoView(QWidget* w) {
    const QPointer<QWidget> control(w);
    QList<QPointer<QScrollArea>> areas;
    for (QWidget* up = w ? w->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            areas << area;
    for (const QPointer<QScrollArea>& area : areas) {
        if (!control)
            return false;
        if (!area)
            continue;
        if (area->widget() && area->widget()->isAncestorOf(control))
            area->ensureWidgetVisible(control, 8, 8);
        QCoreApplication::processEvents();
    }
    return control != nullptr;
}

// A row that lies below a page's folding header, outside the window, is wheeled into view as a
// user scrolls the header away: the wheel turns over the page, at the first of a few places where
// it moves the row (a carousel in the header takes a wheel over it for itself).
namespace {

// Wheels over `page` until `reached` holds for `w`.
bool wheelUntil(QWidget* w, QWidget* page, const std::function<bool()>& reached) {
    const QRect over = page ? shownPart(page) : QRect();
    if (over.isEmpty())
        return false;
    const auto inView = reached;
    const QList<QPoint> places = {over.center(), QPoint(over.left() + 12, over.center().y()),
                                  QPoint(over.right() - 12, over.center().y()),
                                  QPoint(over.center().x(), over.top() + over.height() / 4),
                                  QPoint(over.center().x(), over.bottom() - over.height() / 4)};
    const QPointer<QWidget> row(w);
    const auto wheelAt = [&](QPoint at) {
        // What a wheel lays out (a list binding its rows anew) may delete the row on the way.
        if (!row)
            return false;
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

} // namespace

bool wheelIntoView(QWidget* w, QWidget* page) {
    const QPointer<QWidget> row(w);
    return wheelUntil(w, page, [row] {
        if (!row)
            return false;
        const QRect shown = shownPart(row);
        return !shown.isEmpty() && shown.height() >= std::min(row->height(), 24);
    });
}

bool wheelFromUnder(QWidget* w, QWidget* page) {
    const QPointer<QWidget> control(w);
    const auto reached = [control] {
        if (!control)
            return false;
        QWidget* hit = whatTakesThePress(control);
        return hit && (hit == control || control->isAncestorOf(hit) || hit->isAncestorOf(control));
    };
    if (reached())
        return true;
    // Only a bar along the page's lower half goes as the page moves up under it.
    QWidget* cover = whatTakesThePress(control);
    const QRect over = page ? shownPart(page) : QRect();
    if (!cover || over.isEmpty() || cover->mapTo(cover->window(), QPoint()).y() <= over.center().y())
        return false;
    return wheelUntil(w, page, reached);
}

bool wheelAboveMiddle(QWidget* w, QWidget* page) {
    const QPointer<QWidget> control(w);
    const QRect over = page ? shownPart(page) : QRect();
    if (!control || over.isEmpty())
        return false;
    const auto high = [control, over] {
        const QRect shown = control ? shownPart(control) : QRect();
        return !shown.isEmpty() && shown.bottom() <= over.center().y();
    };
    return high() || wheelUntil(w, page, high);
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
    const QPointer<QWidget> control(w);
    if (!scrollIntoView(control) || !control)
        return false;
    const std::optional<QPoint> at = pressPoint(control);
    QWindow* handle = control->window()->windowHandle();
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

namespace {

// What a widget itself says it is: a button's text, its tooltip, its accessible name, the labels
// it holds.
QString ownText(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        if (!b->text().isEmpty())
            return b->text();
    QString text = w->toolTip();
    if (text.isEmpty())
        text = w->accessibleName();
    for (auto* label : w->findChildren<QLabel*>())
        text += label->text();
    return text;
}

// The texts a control paints on itself (a tile or a card drawn with the painter), as it is drawn.
// The walk asks for the names of a page's controls before every press, so each widget is painted
// for its name once while it lives.
QString paintedText(QWidget* w) {
    static QHash<const QWidget*, std::pair<QPointer<QWidget>, QString>> names;
    if (const auto known = names.constFind(w); known != names.cend() && known->first == w)
        return known->second;
    QStringList texts;
    for (const kavri::testing::PaintOp& op : kavri::testing::PaintRecord::recordTree(w))
        if (op.kind == kavri::testing::PaintOp::text && !op.value.trimmed().isEmpty())
            texts << op.value.trimmed();
    const QString name = texts.join(QLatin1Char(' ')).left(40);
    names.insert(w, {QPointer<QWidget>(w), name});
    return name;
}

} // namespace

QString kindText(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        if (!b->text().isEmpty())
            return b->text();
    QString text = w->toolTip();
    for (auto* label : w->findChildren<QLabel*>())
        text += label->text();
    return text.isEmpty() ? w->objectName() : text;
}

// A wrapper that only makes its child pressable (a bar's tap around an icon) has no name of its
// own: the user pressed the child, which is named instead.
QString buttonText(QWidget* w) {
    if (!w)
        return {};
    if (const QString own = ownText(w); !own.isEmpty())
        return own;
    if (w->isVisible())
        if (const QString painted = paintedText(w); !painted.isEmpty())
            return painted;
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (QWidget* inner : w->findChildren<QWidget*>()) {
        if (const QString own = ownText(inner); !own.isEmpty())
            return own;
        if (!inner->objectName().isEmpty())
            return inner->objectName();
    }
    return {};
}

QString controlIdentity(QWidget* w) {
    if (!w)
        return QStringLiteral("?");
    const QString own =
        QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    if (!w->objectName().isEmpty())
        return own;
    for (QWidget* inner : w->findChildren<QWidget*>())
        if (!inner->objectName().isEmpty())
            return own + QStringLiteral(" around ") + QString::fromLatin1(inner->metaObject()->className()) +
                   QLatin1Char('#') + inner->objectName();
    for (QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (!up->objectName().isEmpty())
            return own + QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className()) +
                   QLatin1Char('#') + up->objectName();
    return own;
}

} // namespace kavri::walk
