#pragma once
// The signed-in desktop window: under its own title bar, the navigation rail, the list column, the
// content area and, when open and the window is wide enough, the reader column. It owns the
// column geometry its presenter lays sheets and dialogs over, and for its lifetime it enables
// the reader and content-area controllers and offers its presenter to the panel scopes.
#include "kavri_app/desktop/shell/desktop_layout.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/content_ref.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

class QStackedWidget;

namespace kavri {

class ContentReaderController;
class ContentReaderPanel;
class DesktopFrameKeeper;
class DesktopNavRail;
class DesktopSplitter;
class DesktopTitleBar;
class PanelOverlay;
class ThirdColumnController;

class DesktopShell final : public QWidget, public PanelPresenter, public BackHandler {
    Q_OBJECT
public:
    explicit DesktopShell(const RouteInfo& route, QWidget* parent = nullptr);
    ~DesktopShell() override;

    // PanelPresenter
    void showPanelSheet(const PanelBuilder& builder, PanelSlot slot) override;
    void showPanelDialog(const PanelBuilder& builder, PanelSlot slot) override;
    bool closeActivePanelOverlay() override;
    bool closeAllPanelOverlays() override;
    bool coveredByPage() const override;

    // BackHandler: the newest sheet or dialog of the shell closes first; else the column holding
    // the focus, or under the pointer, goes back in its own stack (the reader in its active tab,
    // the content area to the page below or out of search). A column's root stays as it is.
    bool handleBack(QWidget* origin, QPoint pointer) override;
    // The column a widget of the shell lies in, or none (the title bar, the rail).
    std::optional<PanelTarget> columnOf(const QWidget* widget) const;

    // Where an overlay of that slot goes: its horizontal range and its top edge.
    struct PanelBounds {
        double left;
        double width;
        int top;
    };
    PanelBounds panelBoundsOf(PanelSlot slot) const;

    // State, for the rail, the tests and the reader windows' hand-back.
    DesktopSection section() const { return _section; }
    const ShellColumns& columns() const { return _columns; }
    ShellWidths& widths() { return _widths; }
    std::optional<QString> chatUid() const { return _chatUid; }
    bool searching() const { return _searching; }
    int openSheets() const;
    bool dialogOpen() const;

    void chooseSection(DesktopSection section);
    // A conversation row: its "type", "mbr_id" and "mbr_FirstName".
    void selectConversation(const QVariantMap& row);
    void openChatInThirdColumn(const QString& uid, const QString& name);
    void openPublishDialog();
    void dragListSplitter(double dx);
    void dragReaderSplitter(double dx);
    void endListDrag();
    void endReaderDrag();
    void startSearch(bool goods);
    void exitSearch();

    // Seams for the reader windows: what a change of the reader's visible flag does beyond the
    // relayout (growing the window, or handing the reader to a window), and what the window's
    // focus does (taking a reference merged back from a reader window).
    static inline std::function<void(DesktopShell&, bool visible)> readerVisibilityHook;
    static inline std::function<void(DesktopShell&)> focusHook;
    DesktopFrameKeeper* frameKeeper() const { return _frame.get(); }

    DesktopTitleBar* titleBar() const { return _titleBar; }
    DesktopNavRail* rail() const { return _rail; }
    QWidget* listColumn() const { return _listHost; }
    QWidget* contentArea() const { return _content; }
    ContentReaderPanel* readerPanel();
    QWidget* contentWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A page of the content area that answers the back itself was asked (and took it).
    bool askedContentPage(QWidget* origin, QPoint pointer);
    // True when the content area's pages may go now; else a page asked the user and `then` runs
    // once they agreed.
    bool contentMayLeave(std::function<void()> then);
    void switchSection(DesktopSection section);
    void showConversation(const QVariantMap& row);
    void relayout();
    void refreshContent();
    void refreshContentNow();
    // A page that held the focus went from the content area: the page shown there now takes it.
    void keepFocusInContent(bool hadFocus);
    void keepFocusFromHiddenReader();
    QWidget* sectionPage(DesktopSection section);
    QWidget* buildChatArea();
    QWidget* buildSearch();
    void showContent(QWidget* widget, const QString& key);
    static QString stackKey(const ContentRef& ref);
    void retireUnstackedPages();
    void rebuildListColumn();
    void scheduleWidthSave();
    void saveWidths();
    void expandIfCompact();
    void leaveSearch();
    void onReaderVisible(bool visible);
    void contentBack();
    void closeSheet(PanelOverlay* sheet);
    void closeActivePanelSheet();
    void closeDialog();
    void removeDialogNow();
    QString skinColor() const;

    // The column the user's last press or key went to (a sheet or dialog of a column counts as
    // that column): a toast shows over the page that raised it, whatever holds the focus.
    std::optional<PanelTarget> _actedIn;
    // The press or key it was told by, and its first receiver.
    std::optional<std::pair<QEvent::Type, quint64>> _actedAt;
    QPointer<QWidget> _actedOn;
    std::optional<PanelTarget> inputColumnOf(const QWidget* widget) const;

    DesktopSection _section = DesktopSection::home;
    bool _searching = false;
    QString _searchKeyword;
    bool _goodsSearch = false;
    ShellWidths _widths;
    ShellColumns _columns;
    std::optional<QString> _chatUid;
    std::optional<QString> _chatName;
    int _scope;
    int _widthTimer = 0;
    // Sign-outs before this shell: one more when it goes means its account signed out.
    quint64 _signOutsAtStart;

    class PageCloser;
    std::unique_ptr<PageCloser> _closer;
    QPointer<ContentReaderController> _readerController;
    QPointer<QWidget> _focusWhileHidden; // what had the focus when a full page covered the shell
    QPointer<ThirdColumnController> _third;
    std::unique_ptr<DesktopFrameKeeper> _frame;
    DesktopTitleBar* _titleBar;
    DesktopNavRail* _rail;
    QWidget* _listHost;
    QPointer<QWidget> _listPage;
    DesktopSection _listPageFor = DesktopSection::home;
    DesktopSplitter* _listSplitter;
    QWidget* _content;
    QStackedWidget* _contentStack;
    QHash<int, QPointer<QWidget>> _sectionPages;
    QPointer<QWidget> _transient; // search, chat or a third-column page
    QString _transientKey;
    // The pages of the content area's stack by reference: those beneath its top stay built.
    QHash<QString, QPointer<QWidget>> _stackedPages;
    DesktopSplitter* _readerSplitter;
    QPointer<ContentReaderPanel> _reader;
    QList<QPointer<PanelOverlay>> _sheets;
    QPointer<PanelOverlay> _dialog;
};

} // namespace kavri
