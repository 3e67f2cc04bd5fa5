#pragma once
// How a page learns the desktop column it lives in, and asks for its sheets, dialogs and back
// actions to stay inside that column.
//
// Every show function answers a flag: true when the shell took the sheet or dialog; false when
// nothing was shown and the caller shows its ordinary window-wide sheet or dialog itself. False
// comes when no shell is shown (the compact sign-in window, reader windows) or when the caller
// lies outside every column; pages then behave exactly as on a single-window layout.
#include "kavri_app/manager/desktop/panel_target.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

class Controller;

// Closes exactly the sheet or dialog it was handed with (with its closing animation).
using PanelClose = std::function<void()>;
// Makes the content of a sheet or dialog; it receives the action that closes it.
using PanelBuilder = std::function<QWidget*(PanelClose close)>;

// A column-aware lookup over the widget tree.
class PanelScope {
public:
    // The target of the nearest scope above `context` (the widget itself included).
    static std::optional<PanelTarget> targetOf(const QWidget* context);
    static bool isEmbedded(const QWidget* context) { return targetOf(context).has_value(); }
    // Marks `widget` as the root of a column scope; a press anywhere inside it makes its
    // target the last panel target (the press reaches its receiver unchanged).
    static void mark(QWidget* widget, PanelTarget target);
};

// A wrapper that places a scope above its child.
class PanelScopeHost final : public QWidget {
    Q_OBJECT
public:
    PanelScopeHost(PanelTarget target, QWidget* child, QWidget* parent = nullptr);
    PanelTarget target() const { return _target; }
    QWidget* child() const { return _child; }

private:
    PanelTarget _target;
    QWidget* _child;
};

// A sheet's content with this property set true stays when its column's barrier is tapped: it
// holds work that only its own buttons may drop.
inline constexpr char kSheetStaysOnBarrier[] = "kavriSheetStaysOnBarrier";

// What the desktop shell offers while it is mounted.
class PanelPresenter {
public:
    virtual ~PanelPresenter() = default;
    virtual void showPanelSheet(const PanelBuilder& builder, PanelSlot slot) = 0;
    virtual void showPanelDialog(const PanelBuilder& builder, PanelSlot slot) = 0;
    // Closes the panel dialog, else the newest panel sheet; true when it closed one.
    virtual bool closeActivePanelOverlay() = 0;
    // Closes the dialog and every sheet; true when any was open.
    virtual bool closeAllPanelOverlays() = 0;
    // True while a page of the window (a full-window route) lies over the shell: its columns are
    // out of sight, so nothing it is asked to show goes into them.
    virtual bool coveredByPage() const { return false; }
};

// Whether the registered shell is covered by a full-window page (false without a shell).
bool panelShellCovered();

// The shell registers itself when it is set up; clearing leaves a later shell's registration alone.
void setPanelPresenter(PanelPresenter* presenter);
void clearPanelPresenter(PanelPresenter* presenter);
PanelPresenter* panelPresenter();

// The width of the content column laid out last, for images sized to the column; none before the
// first layout (callers then use the screen width).
std::optional<double> panelContentWidth();
void setPanelContentWidth(std::optional<double> width);

// Show functions.
bool showPanelSheetFor(const QWidget* context, const PanelBuilder& builder);
bool showPanelDialogFor(const QWidget* context, const PanelBuilder& builder);
bool showPanelSheetWithoutContext(const PanelBuilder& builder);
bool showPanelDialogWithoutContext(const PanelBuilder& builder);
bool showReaderSheet(const PanelBuilder& builder);
bool showListColumnSheet(const PanelBuilder& builder);
// In the caller's column, else as a window sheet over the caller's window.
void showPanelSheetOrBottomSheet(QWidget* context, QWidget* content);

// Close functions.
bool closePanelOverlay();
bool closePanelOverlayOnly();
void closeAllPanelOverlays();
void closePanelPage(const QWidget* context);
void closePanelPageFor(PanelTarget target);
void closePanelPageWithoutContext();
void closePublishFlow(const std::optional<QString>& openRoute = std::nullopt);
// Closes the publish flow of `flow` `ms` from now, once its toast had its moment, after running
// `first` (which runs even when the flow has gone). A flow closed meanwhile has nothing left to
// close: closing would take another page.
void closePublishFlowLater(int ms, Controller* flow, const std::optional<QString>& openRoute = std::nullopt,
                           std::function<void()> first = {});
// How many flows are on their way out by closePublishFlowLater: the page still shows but is
// leaving, as a page that slides away.
int publishFlowsLeaving();

// Navigation functions.
void pushOrReplaceNamed(const QString& route);
void replacePanelPageThenGo(const QString& route);
void closePanelOverlayThenGo(const PanelClose& close, const QString& route);
void closeOverlayIfAnyThenGo();

// The app bar's leading control: null outside a column (the bar keeps its own), an empty box in
// the list column, a back arrow ("返回") that closes the column's page elsewhere.
QWidget* panelAppBarLeading(QWidget* context, std::optional<QColor> color = std::nullopt);

} // namespace kavri
