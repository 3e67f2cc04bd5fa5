/*
 * Keeps a page's sheets, dialogs and back actions inside the desktop column it sits in. A dynamic
 * property on a column's root widget marks the scope, and lookups climb the parent chain to find
 * it; a press filter uses the same lookup to remember the last pressed column for requests that
 * come without a context. Show functions go to the one registered presenter once they know that
 * the shell is uncovered and no sheet is already up for the asker. Close functions choose between
 * the presenter, the column controllers and plain navigation. The presenter, the content width and
 * the count of leaving flows are shared by the whole process.
 */
#include "kavri_app/framework/ui/panel_scope.h"

#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/theme_controller.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Holds the PanelTarget as an int; mark() writes it and targetOf() reads it back, so both must
// agree on the type.
const char* const kTargetProperty = "kavriPanelTarget";
// Not owned. The shell has to clear its registration before it is destroyed, since the functions
// below call through this pointer after no more than a null check.
PanelPresenter* gPresenter = nullptr;
std::optional<double> gContentWidth;

// Notes the column of every press without taking the press: one filter for the application,
// which only walks up from the pressed widget to its nearest scope.
class PressRecorder final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        // Qt also delivers presses to window objects that are not widgets, so the type check is
        // what makes the cast below valid. A press outside all scopes leaves the last target as it
        // was.
        if ((type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) && watched->isWidgetType())
            if (const auto target = PanelScope::targetOf(static_cast<QWidget*>(watched)))
                setLastPanelTarget(*target);
        return false;
    }
};

void ensurePressRecorder() {
    // The application owns the recorder, and the guarded pointer turns null when it is deleted.
    // Repeated calls therefore install one filter, and a call made before the application exists
    // does nothing and leaves the work to a later one.
    static QPointer<PressRecorder> recorder;
    if (recorder || !qApp)
        return;
    recorder = new PressRecorder;
    recorder->setParent(qApp);
    qApp->installEventFilter(recorder);
}

QString targetLogText(const std::optional<PanelTarget>& target) {
    return target ? panelTargetText(*target) : QStringLiteral("null");
}

bool isHome() {
    return navigation().currentRoute() == QLatin1String("/home");
}

bool readerEnabled() {
    auto* reader = ContentReaderController::to();
    return reader && reader->enabled();
}

// A page over the shell's route (a full-window page) covers every column: what it asks for
// shows over the window, where the user is, and never in a column hidden beneath it.
bool shellCovered() {
    return gPresenter && gPresenter->coveredByPage();
}

// The presenter is checked before the busy test, so that without a usable shell the caller gets
// false and can show its own window.
bool showIn(PanelSlot slot, const PanelBuilder& builder) {
    if (!gPresenter || shellCovered())
        return false;
    // Taken, and nothing shown: the press that asked went beneath an open sheet.
    if (sheet_openers::busy(nullptr))
        return true;
    gPresenter->showPanelSheet(sheet_openers::tracked(nullptr, builder), slot);
    return true;
}

// The back arrow of a column page's app bar.
class PanelBackButton final : public QToolButton {
public:
    PanelBackButton(std::optional<QColor> color, QWidget* parent) : QToolButton(parent), _color(color) {
        setObjectName(QStringLiteral("panelBackButton"));
        setToolTip(QStringLiteral("返回"));
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
        setFixedSize(ThemeMetrics::appBarHeight, ThemeMetrics::appBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const CustomizeThemeData* theme = currentTheme();
        // The colour passed in wins, then the theme's title colour, then the palette when no theme
        // is set.
        const QColor ink =
            _color ? *_color
                   : (theme ? theme->colors->baseTitleColor : palette().color(QPalette::WindowText));
        QPen pen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        // Draws a chevron pointing left, s wide and 2s high. With s = 8 and the centre at (24, 24)
        // it runs from (28, 16) through (20, 24) to (28, 32).
        const double s = ThemeMetrics::spacingS;
        QPainterPath path;
        path.moveTo(c.x() + s / 2, c.y() - s);
        path.lineTo(c.x() - s / 2, c.y());
        path.lineTo(c.x() + s / 2, c.y() + s);
        p.drawPath(path);
    }

private:
    std::optional<QColor> _color;
};

} // namespace

// The nearest mark wins, so a scope nested in another overrides it. A null context has no target.
std::optional<PanelTarget> PanelScope::targetOf(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        const QVariant v = w->property(kTargetProperty);
        if (v.isValid())
            return static_cast<PanelTarget>(v.toInt());
        // The window's own mark has been read by now, but its parent's is not: a dialog parented
        // to a column's widget does not inherit that column.
        if (w->isWindow())
            break;
    }
    return std::nullopt;
}

// The filter is installed with the first mark, as without marks there is nothing for it to record.
// Marking a widget again replaces its target.
void PanelScope::mark(QWidget* widget, PanelTarget target) {
    ensurePressRecorder();
    widget->setProperty(kTargetProperty, static_cast<int>(target));
}

PanelScopeHost::PanelScopeHost(PanelTarget target, QWidget* child, QWidget* parent)
    : QWidget(parent), _target(target), _child(child) {
    setObjectName(QStringLiteral("panelScopeHost"));
    PanelScope::mark(this, target);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

void setPanelPresenter(PanelPresenter* presenter) {
    gPresenter = presenter;
}

void clearPanelPresenter(PanelPresenter* presenter) {
    if (gPresenter == presenter)
        gPresenter = nullptr;
}

PanelPresenter* panelPresenter() {
    return gPresenter;
}

bool panelShellCovered() {
    return gPresenter && gPresenter->coveredByPage();
}

std::optional<double> panelContentWidth() {
    return gContentWidth;
}

void setPanelContentWidth(std::optional<double> width) {
    gContentWidth = width;
}

namespace {

// Where a sheet or dialog of `context` shows: its column and that column's slot. Nothing, and a
// log line saying why, outside the shell's columns or before the shell registered its presenter.
std::optional<std::pair<PanelTarget, PanelSlot>> panelPlaceFor(const QWidget* context,
                                                               const QString& caller) {
    const auto target = PanelScope::targetOf(context);
    if (!target) {
        qDebug().noquote() << QStringLiteral("[panel] ") + caller + QStringLiteral(" → false  target=") +
                                  targetLogText(target) + QStringLiteral("（不在 PanelScope 内）");
        return std::nullopt;
    }
    if (!gPresenter) {
        qDebug().noquote() << QStringLiteral("[panel] ") + caller +
                                  QStringLiteral(" → false  外壳没注册 presenter");
        return std::nullopt;
    }
    if (shellCovered()) {
        qDebug().noquote() << QStringLiteral("[panel] ") + caller +
                                  QStringLiteral(" → false  外壳被整窗页面盖住");
        return std::nullopt;
    }
    // All the refusals are behind us, so a place returned from here guarantees a registered,
    // uncovered presenter; the callers use gPresenter without checking it again.
    const PanelSlot slot = slotOf(*target);
    qDebug().noquote() << QStringLiteral("[panel] ") + caller + QStringLiteral(" → true   target=") +
                              targetLogText(target) + QStringLiteral(" slot=") + panelSlotText(slot);
    return std::make_pair(*target, slot);
}

// A page whose column does not show it (the reader column handed its page to a reader window, a
// tab not chosen) asks for nothing: the user does not see it, and a failure it reports shows
// where the page does, not over another column. Taken, and nothing shown.
bool hiddenInItsColumn(const QWidget* context) {
    // isVisible() is also false when an ancestor is hidden, which is how a page in an unchosen tab
    // is noticed although it was never hidden itself.
    if (!context || context->isVisible())
        return false;
    qDebug().noquote() << QStringLiteral("[panel] 页面不在显示中，不弹出: ") +
                              QString::fromLatin1(context->metaObject()->className());
    return true;
}

} // namespace

// The order of the checks decides the answer. No place gives false, and the caller opens its own
// sheet; a hidden page or a sheet already up gives true, which keeps the caller from opening a
// second one over the window.
bool showPanelSheetFor(const QWidget* context, const PanelBuilder& builder) {
    const auto place = panelPlaceFor(context, QStringLiteral("showPanelSheetFor"));
    if (!place)
        return false;
    if (hiddenInItsColumn(context))
        return true;
    // Taken, and nothing shown: the caller's sheet is already up.
    if (sheet_openers::busy(context))
        return true;
    // Later requests without a context now go to this column too, even if the user never pressed
    // in it. The dialog function below leaves the last target alone.
    setLastPanelTarget(place->first);
    gPresenter->showPanelSheet(sheet_openers::tracked(context, builder), place->second);
    return true;
}

bool showPanelDialogFor(const QWidget* context, const PanelBuilder& builder) {
    const auto place = panelPlaceFor(context, QStringLiteral("showPanelDialogFor"));
    if (!place)
        return false;
    if (hiddenInItsColumn(context))
        return true;
    if (sheet_openers::busy(context))
        return true;
    gPresenter->showPanelDialog(sheet_openers::tracked(context, builder), place->second);
    return true;
}

bool showPanelSheetWithoutContext(const PanelBuilder& builder) {
    return showIn(slotOf(lastPanelTarget()), builder);
}

bool showPanelDialogWithoutContext(const PanelBuilder& builder) {
    if (!gPresenter || shellCovered())
        return false;
    if (sheet_openers::busy(nullptr))
        return true;
    gPresenter->showPanelDialog(sheet_openers::tracked(nullptr, builder), slotOf(lastPanelTarget()));
    return true;
}

bool showReaderSheet(const PanelBuilder& builder) {
    // Set before the attempt, so the reader stays the last target even when showIn() answers
    // false.
    setLastPanelTarget(PanelTarget::reader);
    return showIn(PanelSlot::reader, builder);
}

bool showListColumnSheet(const PanelBuilder& builder) {
    return showIn(PanelSlot::listColumn, builder);
}

void showPanelSheetOrBottomSheet(QWidget* context, QWidget* content) {
    // The content exists before the sheet does, so the builder just hands it over. Should it be
    // deleted before the builder runs, the guarded pointer yields null instead of a dangling
    // address.
    QPointer<QWidget> kept(content);
    const PanelBuilder builder = [kept](const PanelClose&) -> QWidget* { return kept.data(); };
    if (showPanelSheetFor(context, builder))
        return;
    WindowSheet::show(context, builder, WindowSheetOptions{false, true});
}

// Closes one thing per call, trying a modal window, a panel overlay, a window sheet and the
// current route in that order. True means that the presenter closed a panel overlay; the other
// branches answer false although they acted too.
bool closePanelOverlay() {
    // A dialog window over the app goes first: it is what the user sees on top.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // reject() ends a dialog with its rejected result, so code waiting on it sees a cancel;
        // other modal widgets have no result and are simply closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return false;
    }
    if (gPresenter && gPresenter->closeActivePanelOverlay())
        return true;
    if (WindowSheet* sheet = WindowSheet::newestIn(QApplication::activeWindow())) {
        sheet->dismiss();
        return false;
    }
    navigation().back();
    return false;
}

// Without an open panel overlay this leaves pages and windows untouched, so the answer can be used
// to decide where to go next.
bool closePanelOverlayOnly() {
    return gPresenter && gPresenter->closeActivePanelOverlay();
}

void closeAllPanelOverlays() {
    if (gPresenter)
        gPresenter->closeAllPanelOverlays();
}

void closePanelPage(const QWidget* context) {
    const auto target = PanelScope::targetOf(context);
    if (!target) {
        navigation().back();
        return;
    }
    // A column keeps the pages beneath its top built but hidden: one of them that asks to close
    // (a late answer of its own) must not take the page above it with it.
    if (context && !context->isVisible() && context->window()->isVisible()) {
        // The window's visibility is part of the test because a hidden window makes its top page
        // report invisible as well; that page may still close itself.
        qDebug().noquote() << QStringLiteral("[panel] closePanelPage: 页面在上层页面之下，不关闭上层页面");
        return;
    }
    switch (*target) {
    // A close request from the list column is dropped and does not fall through to navigation,
    // which would go back from the shell's own route.
    case PanelTarget::listColumn:
        return;
    case PanelTarget::thirdColumn:
        if (auto* third = ThirdColumnController::to())
            third->back();
        return;
    case PanelTarget::reader:
        if (auto* reader = ContentReaderController::to())
            reader->back();
        return;
    }
}

// Works from a target alone, so the hidden-page check of closePanelPage() does not apply. A
// third-column request without its controller falls on to the reader, and from there to
// navigation.
void closePanelPageFor(PanelTarget target) {
    if (target == PanelTarget::listColumn)
        return;
    if (target == PanelTarget::thirdColumn) {
        if (auto* third = ThirdColumnController::to()) {
            third->back();
            return;
        }
    }
    // readerEnabled() is false for a missing controller, so the pointer below needs no check of
    // its own.
    if (readerEnabled()) {
        ContentReaderController::to()->back();
        return;
    }
    navigation().back();
}

void closePanelPageWithoutContext() {
    // The columns count only while the shell's route is current; on another route the page to
    // close is that route itself. An active third column goes before the reader.
    if (isHome()) {
        if (auto* third = ThirdColumnController::to(); third && third->isActive()) {
            third->back();
            return;
        }
        if (readerEnabled()) {
            ContentReaderController::to()->back();
            return;
        }
    }
    navigation().back();
}

void closePublishFlow(const std::optional<QString>& openRoute) {
    // In the third column the flow is cleared as a whole and the new route is pushed over the
    // shell. Otherwise the flow is a route of its own, so the new route replaces it, or going back
    // removes it.
    if (auto* third = ThirdColumnController::to(); third && third->isActive()) {
        third->clear();
        if (openRoute)
            navigation().toNamed(*openRoute);
        return;
    }
    if (openRoute)
        navigation().offNamed(*openRoute);
    else
        navigation().back();
}

namespace {
int gFlowsLeaving = 0;
} // namespace

void closePublishFlowLater(int ms, Controller* flow, const std::optional<QString>& openRoute,
                           std::function<void()> first) {
    // Goes up when a close is scheduled and down when its timer fires, so two pending closes count
    // as 2.
    ++gFlowsLeaving;
    // The timer is bound to the application, not to the flow: it must fire even after the flow has
    // died, or `first` would be skipped and the count would stay raised.
    scheduler().singleShot(ms, QCoreApplication::instance(),
                           [guard = QPointer<Controller>(flow), openRoute, first = std::move(first)] {
                               // Lowered before `first` runs, so code called from there no longer
                               // counts this flow as leaving.
                               --gFlowsLeaving;
                               if (first)
                                   first();
                               // Tested after `first`, which may itself have closed the flow. With
                               // a null `flow` only `first` runs.
                               if (guard && !guard->isClosed())
                                   closePublishFlow(openRoute);
                           });
}

int publishFlowsLeaving() {
    return gFlowsLeaving;
}

// With the reader column on, /home is the shell itself, and replacing it would take the columns
// away; the route is pushed over it instead. Elsewhere the current page gives way to the new one.
void pushOrReplaceNamed(const QString& route) {
    if (readerEnabled() && isHome())
        navigation().toNamed(route);
    else
        navigation().offNamed(route);
}

void replacePanelPageThenGo(const QString& route) {
    if (readerEnabled() && isHome()) {
        // The column's page has to close first. Once the new route was current, the isHome() test
        // inside this call would fail and going back would remove the new route.
        closePanelPageWithoutContext();
        navigation().toNamed(route);
    } else {
        navigation().offNamed(route);
    }
}

void closePanelOverlayThenGo(const PanelClose& close, const QString& route) {
    if (close)
        close();
    pushOrReplaceNamed(route);
}

void closeOverlayIfAnyThenGo() {
    const QString recharge = QStringLiteral("/mine/wallet/recharge");
    // If an overlay was closed, the shell may be what lies beneath, so the choice between push and
    // replace is made by route. With no overlay the current route is replaced outright.
    if (closePanelOverlayOnly())
        pushOrReplaceNamed(recharge);
    else
        navigation().offNamed(recharge);
}

QWidget* panelAppBarLeading(QWidget* context, std::optional<QColor> color) {
    const auto target = PanelScope::targetOf(context);
    if (!target)
        return nullptr;
    if (*target == PanelTarget::listColumn) {
        // An empty box and not null, because null tells the bar to keep its own leading control.
        // Like the button below it has no parent yet, so the caller has to place it.
        auto* box = new QWidget;
        box->setFixedSize(0, 0);
        return box;
    }
    auto* button = new PanelBackButton(color, nullptr);
    // The page may be gone by the time of the click; the button then stands in as the context, and
    // its own place in the widget tree decides which column closes.
    QPointer<QWidget> ctx(context);
    QObject::connect(button, &QToolButton::clicked, button,
                     [ctx, button] { closePanelPage(ctx ? ctx.data() : button); });
    return button;
}

} // namespace kavri

#include "moc_panel_scope.cpp"
