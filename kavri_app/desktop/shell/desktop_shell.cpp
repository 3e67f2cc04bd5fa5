#include "kavri_app/desktop/shell/desktop_shell.h"

#include "kavri_app/component/dialogs/publish_dialogs.h"

#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/content/content_embed_router.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_window.h"
#include "kavri_app/desktop/shell/embedded_panels.h"
#include "kavri_app/desktop/shell/panel_overlay.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/home/index/home_index_page.h"
#include "kavri_app/pages/home/mine/index/mine_tile_icons.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/desktop_theme.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace kavri {

namespace {

using M = DesktopMetrics;

// The text shown in the chat area until a conversation is chosen.
class ChatHint final : public QWidget {
public:
    explicit ChatHint(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("chatHint"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f = font();
        f.setPixelSize(M::hintTextPx);
        p.setFont(f);
        p.setPen(DesktopColors::onSurfaceVariant());
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("选择左侧的会话开始聊天"));
    }
};

// A page of the registry, or the placeholder of its route.
QWidget* registeredPage(PageName page, const QString& route, const RouteInfo& info) {
    if (PageFactory f = PageRegistry::instance().page(page)) {
        ScopeGuard scope(info.id);
        if (QWidget* w = f(info))
            return w;
    }
    return new PlaceholderPage(route);
}

// The home controller's tabs (home, market, messages, personal area) as the shell's sections.
DesktopSection sectionOfHomeTab(int index) {
    switch (index) {
    case 1:
        return DesktopSection::market;
    case 2:
        return DesktopSection::message;
    case 3:
        return DesktopSection::mine;
    default:
        return DesktopSection::home;
    }
}

} // namespace

// A back control that knows no page of its own: over the shell it closes the page of the column
// used last, never the shell's route; over a full-window page it closes that page.
class DesktopShell::PageCloser final : public PanelPageCloser {
public:
    void closePanelPage() override {
        if (navigation().currentRoute() == QLatin1String("/home"))
            closePanelPageFor(lastPanelTarget());
        else
            navigation().back();
    }
};

DesktopShell::DesktopShell(const RouteInfo& route, QWidget* parent)
    : QWidget(parent), _scope(route.id), _signOutsAtStart(ZorvConfig::signOutCount()) {
    setObjectName(QStringLiteral("desktopShell"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DesktopColors::pageBackground());
    setPalette(pal);
    // 1. The columns embed detail routes while the shell is mounted.
    _readerController = ContentReaderController::ensureRegistered();
    _third = ThirdColumnController::ensureRegistered();
    // A toast shows over the column the user acts in: the one the last press or key went to,
    // else the one holding the focus, else the one under the pointer. A press on a control that
    // takes no focus (a pill, a row) left the focus in another column, and the toast over it.
    qApp->installEventFilter(this);
    AppOverlay::toastBand =
        [self = QPointer<DesktopShell>(this)](const QWidget* overlay) -> std::optional<QRect> {
        if (!self || !self->isVisible() || overlay->window() != self->window())
            return std::nullopt;
        std::optional<PanelTarget> column = self->_actedIn;
        if (!column)
            column = self->columnOf(QApplication::focusWidget());
        if (!column)
            column = self->columnOf(self->childAt(self->mapFromGlobal(QCursor::pos())));
        const QWidget* box = column == PanelTarget::reader ? static_cast<QWidget*>(self->_reader.data())
                             : column == PanelTarget::thirdColumn ? self->_content
                             : column == PanelTarget::listColumn  ? self->_listHost
                                                                  : nullptr;
        if (!box || !box->isVisible())
            return std::nullopt;
        return QRect(overlay->mapFromGlobal(box->mapToGlobal(QPoint(0, 0))), box->size());
    };
    _readerController->setEnabled(true);
    _third->setEnabled(true);
    DesktopEmbedHost::ensureRegistered();
    setEmbedScope(_scope);
    // 2. The panel scopes present through this shell.
    setPanelPresenter(this);
    _closer = std::make_unique<PageCloser>();
    di().putRef<PanelPageCloser>(_closer.get());
    // 3. The window's frame and focus.
    _frame = std::make_unique<DesktopFrameKeeper>();
    QPointer<DesktopShell> self(this);
    _frame->onFocus = [self] {
        if (self && focusHook)
            focusHook(*self);
    };
    // 4. The saved column widths.
    if (const auto w = DesktopPrefs::listWidth())
        _widths.list = std::clamp(*w, M::listMin, M::listMax);
    if (const auto w = DesktopPrefs::readerWidth())
        _widths.reader = std::clamp(*w, M::readerMin, M::readerMax);

    _titleBar = new DesktopTitleBar(QStringLiteral("墨舟"), this);
    _rail = new DesktopNavRail([this](DesktopSection s) { chooseSection(s); },
                               [this] { openPublishDialog(); }, this);
    _rail->skinColor = [this] { return skinColor(); };
    _rail->onToggleReader = [this] {
        if (_readerController)
            _readerController->toggle();
    };
    _listHost = new PanelScopeHost(PanelTarget::listColumn, nullptr, this);
    _listHost->setObjectName(QStringLiteral("listColumn"));
    _listSplitter =
        new DesktopSplitter([this](double dx) { dragListSplitter(dx); }, [this] { endListDrag(); }, this);
    _content = new QWidget(this);
    _content->setObjectName(QStringLiteral("contentArea"));
    PanelScope::mark(_content, PanelTarget::thirdColumn);
    auto* contentLayout = new QVBoxLayout(_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentStack = new QStackedWidget(_content);
    contentLayout->addWidget(_contentStack);
    _readerSplitter =
        new DesktopSplitter([this](double dx) { dragReaderSplitter(dx); }, [this] { endReaderDrag(); }, this);

    // 5. The reader's visible flag opens and closes its column.
    connect(_readerController, &ContentReaderController::visibleChanged, this,
            [this](bool visible) { onReaderVisible(visible); });
    connect(_third, &ThirdColumnController::stackChanged, this, [this] { refreshContent(); });
    if (auto* home = HomeController::to())
        connect(home, &Controller::updated, this, [this](const QStringList&) {
            if (auto* h = HomeController::to())
                _rail->setBadge(h->messageBadge());
            _rail->update();
            if (_reader)
                _reader->update();
        });
    _rail->setAvatar(ZorvConfig::profile() ? ZorvConfig::profile()->headImage.value_or(QString())
                                           : QString());
    if (auto* home = HomeController::to())
        _rail->setBadge(home->messageBadge());
    _rail->setReaderOpen(_readerController->visible());
    // The home tab chosen by a link or by the route's "toPage" is the shell's section.
    if (auto* home = HomeController::to()) {
        _section = sectionOfHomeTab(home->curPage());
        _rail->setSection(_section);
        connect(home, &HomeController::pageChosen, this, [this](int index) {
            if (const DesktopSection s = sectionOfHomeTab(index); s != _section)
                chooseSection(s);
        });
    }

    rebuildListColumn();
    refreshContent();
    relayout();

    // 6. After the first frame the compact sign-in window becomes the shell window.
    QTimer::singleShot(0, this, [self] {
        if (!self || !windowOps())
            return;
        DesktopWindow::enterShellMode();
        // 我的's tiles paint their icons from memory at its first click, and its texts find their
        // fonts ready.
        prepareMineTileIcons(self->devicePixelRatioF());
        prepareMineTexts(self);
        if (self->_readerController && self->_readerController->visible() &&
            self->_frame->readerGrowth <= 0 && readerVisibilityHook)
            readerVisibilityHook(*self, true);
    });
}

DesktopShell::~DesktopShell() {
    // A newer shell (a second "/home" built before this one goes) keeps what it set up.
    const bool current = panelPresenter() == this;
    // 1. Detail routes stop embedding; the content area empties, the reader keeps its tabs. A
    // shell that goes because its account signed out takes the account's reading with it: the
    // tabs, the reader windows and a reference waiting to merge back, so none reopens for the next.
    if (current && _readerController)
        _readerController->setEnabled(false);
    // (Also when the next account's shell is built before this one goes.)
    if (ZorvConfig::signOutCount() != _signOutsAtStart) {
        if (_readerController)
            _readerController->clear();
        DesktopPrefs::savePendingPanelRef(std::nullopt);
        ReaderWindow::endAll();
    }
    if (current && _third) {
        _third->setEnabled(false);
        // A shell going away builds nothing for the emptied stack.
        disconnect(_third, nullptr, this, nullptr);
        _third->clear();
    }
    // 2.-4. Timers stop; the widths are saved, and the frame unless the window is grown.
    const bool grown = _frame->growingForReader || _frame->readerGrowth > 0;
    _frame->stop();
    if (_widthTimer)
        scheduler().cancel(_widthTimer);
    saveWidths();
    if (!grown && windowOps())
        DesktopFrameKeeper::saveFrameNow();
    // 5. A later shell's registration stays.
    clearPanelPresenter(this);
    if (di().find<PanelPageCloser>() == _closer.get())
        di().remove<PanelPageCloser>();
    if (current)
        AppOverlay::toastBand = nullptr;
    if (current)
        setEmbedScope(0);
    // 6. Overlays go at once.
    for (const auto& sheet : _sheets)
        if (sheet)
            sheet->removeNow();
    _sheets.clear();
    removeDialogNow();
    // 7. Back to the compact window.
    if (current && windowOps())
        QTimer::singleShot(0, qApp, [] {
            try {
                if (windowOps())
                    DesktopWindow::exitShellMode();
            } catch (const std::exception&) {
                // The window went with the shell: nothing to return to compact.
            }
        });
}

// Made when the reader column first shows: the first frame pays only for what it shows.
ContentReaderPanel* DesktopShell::readerPanel() {
    if (!_reader) {
        _reader = new ContentReaderPanel(this);
        _reader->skinColor = [this] { return skinColor(); };
        _reader->hide();
    }
    return _reader;
}

QString DesktopShell::skinColor() const {
    auto* home = HomeController::to();
    return home ? home->skinButtonColor() : QString();
}

// ---- layout ------------------------------------------------------------------------------

void DesktopShell::resizeEvent(QResizeEvent*) {
    relayout();
}

// The background is the palette's window colour, filled once by Qt behind every column; the rail
// and the title bar lie on it without filling again.
void DesktopShell::paintEvent(QPaintEvent* event) {
    const QColor background = DesktopColors::pageBackground();
    if (palette().color(QPalette::Window) != background) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, background);
        setPalette(pal);
    }
    QWidget::paintEvent(event);
}

void DesktopShell::relayout() {
    const int w = width();
    const int top = M::titleBarHeight;
    const int h = std::max(0, height() - top);
    _columns = _widths.layout(w, _readerController && _readerController->visible());
    _titleBar->setGeometry(0, 0, w, top);
    _rail->setGeometry(0, top, M::railWidth, h);
    const int list = int(_columns.list);
    _listHost->setVisible(!_columns.listHidden);
    _listHost->setGeometry(M::railWidth, top, list, h);
    _listSplitter->setVisible(!_columns.compact);
    _content->setVisible(!_columns.compact);
    _readerSplitter->setVisible(_columns.readerShown);
    if (_columns.readerShown)
        readerPanel();
    if (_reader) {
        if (!_columns.readerShown)
            keepFocusFromHiddenReader();
        _reader->setVisible(_columns.readerShown);
    }
    if (!_columns.compact) {
        _listSplitter->setGeometry(M::railWidth + list, top, M::splitterWidth, h);
        const int third = int(std::round(_columns.thirdWidth));
        const int pageLeft = int(std::round(_columns.pageLeft));
        const int pageWidth = int(std::round(_columns.pageWidth));
        // The margins first: the new width with the old margins would lay the page out once at a
        // width it never has (the window growing or shrinking for the reader), and a list there
        // would lose its place.
        _content->layout()->setContentsMargins(pageLeft, 0, std::max(0, third - pageLeft - pageWidth), 0);
        _content->setGeometry(int(_columns.thirdLeft), top, third, h);
        setPanelContentWidth(_columns.pageWidth);
    }
    if (_columns.readerShown) {
        const int reader = int(std::round(_columns.reader));
        _reader->setGeometry(w - reader, top, reader, h);
        _readerSplitter->setGeometry(w - reader - M::splitterWidth, top, M::splitterWidth, h);
    }
    _rail->setSection(_section);
    // Overlays follow their column.
    for (const auto& sheet : _sheets)
        if (sheet && !sheet->isClosing()) {
            const PanelBounds b = panelBoundsOf(sheet->slot());
            sheet->place(b.left, b.width, b.top);
        }
    if (_dialog && !_dialog->isClosing()) {
        const PanelBounds b = panelBoundsOf(_dialog->slot());
        _dialog->place(b.left, b.width, b.top);
    }
}

DesktopShell::PanelBounds DesktopShell::panelBoundsOf(PanelSlot slot) const {
    const int top = slot == PanelSlot::reader ? M::readerSlotTop : 0;
    if (slot == PanelSlot::reader && _columns.reader > 0)
        return {width() - _columns.reader, _columns.reader, top};
    if (slot == PanelSlot::thirdColumn && _columns.thirdWidth > 0)
        return {_columns.thirdLeft, _columns.thirdWidth, top};
    return {double(M::railWidth), _columns.list > 0 ? _columns.list : M::listMin, top};
}

// ---- columns -----------------------------------------------------------------------------

void DesktopShell::rebuildListColumn() {
    const bool contacts = _section == DesktopSection::contacts;
    if (_listPage && (_listPageFor == DesktopSection::contacts) == contacts)
        return;
    delete _listPage;
    if (contacts) {
        _listPage = makeEmbeddedContactsPanel(
            [this](const QString& uid, const QString& name) { openChatInThirdColumn(uid, name); });
    } else {
        EmbeddedActions a;
        a.selectConversation = [this](const QVariantMap& row) { selectConversation(row); };
        _listPage = new EmbeddedPanel(QStringLiteral("/message/index"), {}, PageName::MessageIndexPage,
                                      std::move(a), panelRoute(QStringLiteral("/message/index")));
    }
    _listPageFor = _section;
    _listHost->layout()->addWidget(_listPage);
}

QWidget* DesktopShell::sectionPage(DesktopSection section) {
    if (QWidget* w = _sectionPages.value(int(section)))
        return w;
    QWidget* page = nullptr;
    const RouteInfo info = panelRoute(QStringLiteral("/home"));
    switch (section) {
    case DesktopSection::home:
        if (auto* c = di().find<HomeIndexController>())
            page = new HomeIndexPage(c, [this] { startSearch(false); });
        else
            page = new PlaceholderPage(QStringLiteral("/home"));
        break;
    case DesktopSection::market: {
        // The marketplace's search opens inside the shell, in place of the section's page.
        ScopeGuard scope(info.id);
        EmbeddedActions a;
        a.search = [this](const QString&) { startSearch(true); };
        di().put(std::make_unique<EmbeddedActions>(std::move(a)), nameOf(PageName::ChowkIndexPage));
        page = registeredPage(PageName::ChowkIndexPage, QStringLiteral("/chowk/index"), info);
        // Taken while made: a marketplace opened later as a route must not search in the shell.
        di().remove<EmbeddedActions>(nameOf(PageName::ChowkIndexPage));
        break;
    }
    case DesktopSection::mine:
        page = registeredPage(PageName::MineIndexPage, QStringLiteral("/mine/index"), info);
        break;
    case DesktopSection::message:
    case DesktopSection::contacts:
        return nullptr; // the chat area is built afresh
    }
    _sectionPages.insert(int(section), page);
    _contentStack->addWidget(page);
    return page;
}

QWidget* DesktopShell::buildChatArea() {
    if (_chatUid && !_chatUid->isEmpty())
        return new DesktopChatPanel(*_chatUid);
    return new ChatHint;
}

QWidget* DesktopShell::buildSearch() {
    if (_goodsSearch)
        return makeEmbeddedChowkSearchPanel([this] { exitSearch(); });
    if (!_searchKeyword.isEmpty())
        return makeEmbeddedSearchResult(_searchKeyword, [this] {
            _searchKeyword.clear();
            refreshContent();
        });
    return makeEmbeddedSearchPanel(
        [this](const QString& keyword) {
            _searchKeyword = keyword;
            refreshContent();
        },
        [this] { exitSearch(); });
}

void DesktopShell::showContent(QWidget* widget, const QString& key) {
    if (_transient && _transientKey == key && _contentStack->currentWidget() == _transient)
        return retireUnstackedPages();
    // A page of the content area's stack stays, hidden, while a page above it shows.
    if (_transient && _transient != widget && !_stackedPages.contains(_transientKey)) {
        _contentStack->removeWidget(_transient);
        ColumnPageHost::retire(_transient);
    }
    _transient = widget;
    _transientKey = key;
    if (_contentStack->indexOf(widget) < 0)
        _contentStack->addWidget(widget);
    _contentStack->setCurrentWidget(widget);
    retireUnstackedPages();
    if (widget->focusProxy())
        widget->setFocus(Qt::OtherFocusReason);
}

QString DesktopShell::stackKey(const ContentRef& ref) {
    return QStringLiteral("ref:") + ref.key();
}

// Pages whose reference left the content area's stack go; the rest keep their widget and state.
void DesktopShell::retireUnstackedPages() {
    QSet<QString> live;
    if (_third)
        for (const ContentRef& ref : _third->stack())
            live.insert(stackKey(ref));
    for (auto it = _stackedPages.begin(); it != _stackedPages.end();) {
        if (live.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        if (QWidget* page = it.value(); page && page != _transient) {
            _contentStack->removeWidget(page);
            ColumnPageHost::retire(page);
        }
        it = _stackedPages.erase(it);
    }
}

// What the content area shows: the top of its own stack, else search, else the section's page.
void DesktopShell::refreshContent() {
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus && _content->isAncestorOf(focus);
    refreshContentNow();
    keepFocusInContent(hadFocus);
}

// Qt hands the focus of a page that goes to the next control in the tab chain (in the list
// column), as a Tab would, and the focus ring follows it there.
void DesktopShell::keepFocusInContent(bool hadFocus) {
    if (!hadFocus)
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && _content->isAncestorOf(focus))
        return;
    if (QWidget* page = _contentStack->currentWidget())
        page->setFocus(Qt::OtherFocusReason);
}

// A column that hides with the focus makes Qt hand it down the tab chain, as a Tab would: a
// control of another column takes it and wears the keyboard's focus frame though no key was used.
// The page the user reads takes it instead, as a click would give it.
void DesktopShell::keepFocusFromHiddenReader() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !_reader || (focus != _reader && !_reader->isAncestorOf(focus)))
        return;
    QWidget* page = !_columns.compact ? _contentStack->currentWidget() : _listHost;
    if (page && page->isVisible())
        page->setFocus(Qt::OtherFocusReason);
    else
        focus->clearFocus();
}

void DesktopShell::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QWidget* focus = QApplication::focusWidget();
    _focusWhileHidden = focus && isAncestorOf(focus) ? focus : nullptr;
}

// Back from a page over the whole window, the control that had the focus takes it again.
void DesktopShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* focus = std::exchange(_focusWhileHidden, nullptr);
    if (!focus)
        return;
    // Only where Qt handed it down the tab chain: a page that took the focus since keeps it.
    QTimer::singleShot(0, focus, [this, focus] {
        const QWidget* now = QApplication::focusWidget();
        const bool handedOn = !now || now == this || _listHost->isAncestorOf(now);
        if (handedOn && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    });
}

void DesktopShell::refreshContentNow() {
    const std::optional<ContentRef> top = _third ? _third->current() : std::nullopt;
    if (top) {
        const QString key = stackKey(*top);
        if (QWidget* kept = _stackedPages.value(key))
            return showContent(kept, key);
        if (_transientKey == key && _transient)
            return showContent(_transient, key);
        QWidget* page = top->type() == ContentType::messageChat
                            ? static_cast<QWidget*>(new DesktopChatPanel(top->id()))
                            : ContentRenderers::build(*top, PanelTarget::thirdColumn);
        _stackedPages.insert(key, page);
        return showContent(page, key);
    }
    if (_searching) {
        const QString key =
            QStringLiteral("search:") + (_goodsSearch ? QStringLiteral("goods") : _searchKeyword);
        if (_transientKey == key && _transient)
            return showContent(_transient, key);
        return showContent(buildSearch(), key);
    }
    if (_section == DesktopSection::message || _section == DesktopSection::contacts) {
        const QString key = QStringLiteral("chat:") + _chatUid.value_or(QString());
        if (_transientKey == key && _transient)
            return showContent(_transient, key);
        return showContent(buildChatArea(), key);
    }
    if (_transient) {
        _stackedPages.remove(_transientKey);
        _contentStack->removeWidget(_transient);
        ColumnPageHost::retire(_transient);
        _transient = nullptr;
        _transientKey.clear();
    }
    retireUnstackedPages();
    _contentStack->setCurrentWidget(sectionPage(_section));
}

QWidget* DesktopShell::contentWidget() const {
    return _contentStack->currentWidget();
}

// ---- choices -----------------------------------------------------------------------------

void DesktopShell::expandIfCompact() {
    if (width() < M::compactBelow && windowOps())
        DesktopWindow::expandFromCompact();
}

void DesktopShell::leaveSearch() {
    _searching = false;
    _goodsSearch = false;
    _searchKeyword.clear();
}

// The content area's pages go when another section or a conversation takes the area: a page that
// holds unsent work asks first, and the switch happens only once the user agreed.
bool DesktopShell::contentMayLeave(std::function<void()> then) {
    if (!_third || !_third->isActive())
        return true;
    for (QWidget* w : _content->findChildren<QWidget*>()) {
        auto* guard = dynamic_cast<LeaveGuard*>(w);
        if (!guard || !w->isVisibleTo(_content))
            continue;
        const QPointer<DesktopShell> self(this);
        return !guard->askBeforeLeaving([self, then] {
            if (self)
                then();
        });
    }
    return true;
}

void DesktopShell::chooseSection(DesktopSection section) {
    if (contentMayLeave([this, section] { switchSection(section); }))
        switchSection(section);
}

void DesktopShell::switchSection(DesktopSection section) {
    if (_columns.compact && windowOps())
        DesktopWindow::expandFromCompact();
    if (_third && _third->isActive())
        _third->clear();
    leaveSearch();
    _section = section;
    _rail->setSection(section);
    rebuildListColumn();
    refreshContent();
}

void DesktopShell::selectConversation(const QVariantMap& row) {
    const QString type = row.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("ask")) {
        navigation().toNamed(QStringLiteral("/message/ask"));
        return;
    }
    if (type == QLatin1String("officePush")) {
        navigation().toNamed(QStringLiteral("/message/office_push"));
        return;
    }
    if (!contentMayLeave([this, row] { showConversation(row); }))
        return;
    showConversation(row);
}

void DesktopShell::showConversation(const QVariantMap& row) {
    expandIfCompact();
    if (_third && _third->isActive())
        _third->clear();
    leaveSearch();
    _section = DesktopSection::message;
    _chatUid = row.value(QStringLiteral("mbr_id")).toString();
    _chatName = row.value(QStringLiteral("mbr_FirstName")).toString();
    _rail->setSection(_section);
    rebuildListColumn();
    refreshContent();
}

void DesktopShell::openChatInThirdColumn(const QString& uid, const QString& name) {
    expandIfCompact();
    if (_third) {
        const auto top = _third->current();
        if (top && top->type() == ContentType::messageChat)
            _third->back();
    }
    _chatUid = uid;
    _chatName = name;
    refreshContent();
}

void DesktopShell::openPublishDialog() {
    expandIfCompact();
    showPanelSheet([](PanelClose close) -> QWidget* { return new PublishDialog(std::move(close)); },
                   PanelSlot::listColumn);
}

void DesktopShell::startSearch(bool goods) {
    _searching = true;
    _goodsSearch = goods;
    _searchKeyword.clear();
    refreshContent();
}

void DesktopShell::exitSearch() {
    leaveSearch();
    refreshContent();
}

// ---- splitters ---------------------------------------------------------------------------

void DesktopShell::dragListSplitter(double dx) {
    if (!_widths.dragList(dx))
        return;
    relayout();
    scheduleWidthSave();
}

void DesktopShell::dragReaderSplitter(double dx) {
    if (_widths.dragReader(dx) == ShellWidths::ReaderDrag::close) {
        if (_readerController)
            _readerController->close();
        return;
    }
    relayout();
    scheduleWidthSave();
}

void DesktopShell::endListDrag() {
    DesktopPrefs::saveListWidth(_widths.list);
}

void DesktopShell::endReaderDrag() {
    DesktopPrefs::saveReaderWidth(_widths.reader);
}

void DesktopShell::scheduleWidthSave() {
    if (_widthTimer)
        scheduler().cancel(_widthTimer);
    _widthTimer = scheduler().singleShot(M::widthSaveDelayMs, this, [this] {
        _widthTimer = 0;
        saveWidths();
    });
}

void DesktopShell::saveWidths() {
    DesktopPrefs::saveListWidth(_widths.list);
    DesktopPrefs::saveReaderWidth(_widths.reader);
}

void DesktopShell::onReaderVisible(bool visible) {
    // A column that opens asks the window for room first: the window grows for it (and lays the
    // shell out as it does), or, where it cannot, the reader goes to a window of its own and the
    // column never shows. Laid out beforehand, the column would narrow every page beside it for
    // this one turn and have the whole window painted again for nothing.
    if (visible && readerVisibilityHook) {
        readerVisibilityHook(*this, true);
        if (!_readerController || !_readerController->visible())
            return; // handed to a window: closing the column has laid the shell out
    }
    _rail->setReaderOpen(visible);
    relayout();
    if (!visible && readerVisibilityHook)
        readerVisibilityHook(*this, false);
}

// ---- where the user acts ------------------------------------------------------------------

bool DesktopShell::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A focus the user moved (a click, Tab, a shortcut) counts; one a page or a closing sheet
    // gave away by itself does not.
    const bool userFocus = type == QEvent::FocusIn && [event] {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        return why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
               why == Qt::ShortcutFocusReason;
    }();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || userFocus) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window())
            return QWidget::eventFilter(watched, event);
        // A press or key that its widget leaves goes on to the parents, the shell's and the
        // window's included, as a copy with the same time: only the first receiver tells.
        if (type != QEvent::FocusIn) {
            const auto at = std::make_pair(type, static_cast<QInputEvent*>(event)->timestamp());
            if (_actedAt == at && _actedOn && widget->isAncestorOf(_actedOn))
                return QWidget::eventFilter(watched, event);
            _actedAt = at;
            _actedOn = widget;
        }
        // A click's focus that lands outside the columns (on the shell itself) keeps the column
        // the press went to.
        const std::optional<PanelTarget> column = inputColumnOf(widget);
        if (column || !userFocus)
            _actedIn = column;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<PanelTarget> DesktopShell::inputColumnOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (const auto* overlay = qobject_cast<const PanelOverlay*>(w))
            return targetOf(overlay->slot());
    return columnOf(widget);
}

// ---- back --------------------------------------------------------------------------------

std::optional<PanelTarget> DesktopShell::columnOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (w == _reader)
            return PanelTarget::reader;
        if (w == _content)
            return PanelTarget::thirdColumn;
        if (w == _listHost)
            return PanelTarget::listColumn;
    }
    return std::nullopt;
}

bool DesktopShell::handleBack(QWidget* origin, QPoint pointer) {
    if (closeActivePanelOverlay())
        return true;
    std::optional<PanelTarget> column = columnOf(origin);
    if (!column)
        column = columnOf(childAt(mapFromGlobal(pointer)));
    if (column == PanelTarget::reader && _readerController && _readerController->canGoBack())
        _readerController->back();
    else if (column == PanelTarget::thirdColumn && !askedContentPage(origin, pointer))
        contentBack();
    return true;
}

// A page of the content area that asks before it goes (a composer holding unsent text) is asked
// first; it leaves through its own column when it agrees.
bool DesktopShell::askedContentPage(QWidget* origin, QPoint pointer) {
    if (!_third || !_third->isActive())
        return false;
    for (QWidget* w : _content->findChildren<QWidget*>())
        if (auto* page = dynamic_cast<BackHandler*>(w); page && w->isVisibleTo(_content))
            return page->handleBack(origin, pointer);
    return false;
}

// The content area's own stack: its pages over the section, then the search results over the
// search entry, then the entry over the section.
void DesktopShell::contentBack() {
    if (_third && _third->isActive()) {
        _third->back();
        return;
    }
    if (!_searching)
        return;
    if (!_goodsSearch && !_searchKeyword.isEmpty()) {
        _searchKeyword.clear();
        refreshContent();
        return;
    }
    exitSearch();
}

// ---- presenter ---------------------------------------------------------------------------

int DesktopShell::openSheets() const {
    return int(
        std::count_if(_sheets.cbegin(), _sheets.cend(), [](const auto& s) { return s && !s->isClosing(); }));
}

bool DesktopShell::dialogOpen() const {
    return _dialog && !_dialog->isClosing();
}

void DesktopShell::showPanelSheet(const PanelBuilder& builder, PanelSlot slot) {
    const PanelBounds b = panelBoundsOf(slot);
    const bool first = openSheets() == 0;
    qDebug().noquote() << QStringLiteral("[panel] _showPanelSheet slot=") + panelSlotText(slot) +
                              QStringLiteral(" depth=") + QString::number(openSheets()) +
                              QStringLiteral(" bounds=(%1, %2)").arg(b.left).arg(b.width);
    QPointer<DesktopShell> self(this);
    auto* sheet = new PanelOverlay(this, PanelOverlay::Kind::sheet, slot, first, [self] {
        if (self)
            self->closeActivePanelSheet();
    });
    QPointer<PanelOverlay> handle(sheet);
    _sheets.append(handle);
    sheet->setContent(builder([self, handle] {
        if (self && handle)
            self->closeSheet(handle);
    }));
    sheet->place(b.left, b.width, b.top);
    sheet->open(M::sheetOpenMs);
}

void DesktopShell::closeActivePanelSheet() {
    for (auto it = _sheets.crbegin(); it != _sheets.crend(); ++it)
        if (*it && !(*it)->isClosing())
            return closeSheet(*it);
}

void DesktopShell::closeSheet(PanelOverlay* sheet) {
    const qsizetype i = _sheets.indexOf(sheet);
    if (i < 0 || !sheet || sheet->isClosing())
        return; // its close action was used already
    _sheets.removeAt(i);
    sheet->close(M::sheetCloseMs);
}

void DesktopShell::showPanelDialog(const PanelBuilder& builder, PanelSlot slot) {
    removeDialogNow();
    const PanelBounds b = panelBoundsOf(slot);
    qDebug().noquote() << QStringLiteral("[panel] _showPanelDialog slot=") + panelSlotText(slot) +
                              QStringLiteral(" bounds=(%1, %2)").arg(b.left).arg(b.width);
    QPointer<DesktopShell> self(this);
    auto* dialog = new PanelOverlay(this, PanelOverlay::Kind::dialog, slot, true, [self] {
        if (self)
            self->closeDialog();
    });
    _dialog = dialog;
    QPointer<PanelOverlay> handle(dialog);
    dialog->setContent(builder([self, handle] {
        // Only the dialog it was handed with: a later dialog stays.
        if (self && handle && self->_dialog == handle)
            self->closeDialog();
    }));
    dialog->place(b.left, b.width, b.top);
    dialog->open(M::dialogOpenMs);
}

void DesktopShell::closeDialog() {
    if (!_dialog || _dialog->isClosing())
        return;
    PanelOverlay* d = _dialog;
    _dialog = nullptr;
    d->close(M::dialogCloseMs);
}

void DesktopShell::removeDialogNow() {
    if (_dialog)
        _dialog->removeNow();
    _dialog = nullptr;
}

bool DesktopShell::closeActivePanelOverlay() {
    if (dialogOpen()) {
        closeDialog();
        return true;
    }
    if (openSheets() > 0) {
        closeActivePanelSheet();
        return true;
    }
    return false;
}

// The navigator shows one page of its stack at a time: the shell is covered when another page than
// the shell's own shows there. A route's one-frame stand-in, which hands itself to a column at
// once, covers nothing.
bool DesktopShell::coveredByPage() const {
    const QWidget* mine = this;
    for (const QWidget* up = parentWidget(); up; mine = up, up = up->parentWidget())
        if (const auto* pages = qobject_cast<const QStackedWidget*>(up)) {
            const QWidget* shown = pages->currentWidget();
            return shown && shown != mine && !qobject_cast<const ContentEmbedRouter*>(shown);
        }
    return false;
}

bool DesktopShell::closeAllPanelOverlays() {
    const bool any = dialogOpen() || openSheets() > 0;
    closeDialog();
    const auto sheets = _sheets;
    for (const auto& s : sheets)
        if (s)
            closeSheet(s);
    return any;
}

} // namespace kavri
