/*
 * Draws a creator's home page as a folding header, a tab bar and a stack of tab pages, from state
 * held in a PainterDetailController. Taps are passed to the controller, and its notices come back
 * as one of three refreshes: the whole page, the selected tab, or the header alone. Until a record
 * is loaded, a loading view and a bare app bar stand in. The loading view keeps index 0 of the
 * stack for good, so the page of tab i sits at i + 1, and building, lookup and switching all count
 * on that offset. Callbacks that can run late hold guarded pointers or copied values.
 */
#include "kavri_app/pages/home/painter/detail/painter_detail_page.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/list/list_start.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/painter/detail/hava_oc_logic.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"
#include "kavri_app/pages/home/painter/detail/painter_header.h"
#include "kavri_app/pages/home/painter/detail/painter_portfolio_logic.h"
#include "kavri_app/pages/home/painter/detail/painter_tab_views.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/painter_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace pps = painter_style;

namespace {

// A free coroutine with a by-value parameter: the guarded pointer is copied into the coroutine's
// own frame, so it outlives the click handler that started it. The controller is tested once,
// before the call, and a destroyed one makes this a no-op.
QCoro::Task<void> followOnPainterPage(QPointer<PainterDetailController> c) {
    if (c)
        co_await c->doFollow();
}

QCoro::Task<void> addBlackOnPainterPage(QPointer<PainterDetailController> c) {
    if (c)
        co_await c->doAddBlack();
}

QCoro::Task<void> removeBlackOnPainterPage(QPointer<PainterDetailController> c) {
    if (c)
        co_await c->doRemoveBlack();
}

QCoro::Task<void> changeCoverOnPainterPage(QPointer<PainterDetailController> c) {
    if (c)
        co_await c->pickMultiImage();
}

const QString kBlackQuestion = QStringLiteral(
    "拉黑后将解除关注关系，对方将无法关注你且会自动屏蔽对方私信，将屏蔽对方发布的所有内容（动态/评论/"
    "商品），且对方将无法与你互动（动态点赞评论/@/商品购买）确定拉黑吗？");

} // namespace

// The controller may be null; then nothing is followed and the loading view stays. Of the three
// follows, the unnamed one rebuilds everything, "page" only switches the shown tab, and "follow"
// only redraws the header, so a follow tap leaves the lists untouched.
PainterDetailPage::PainterDetailPage(PainterDetailController* controller, QWidget* parent)
    : FoldingPage(parent), _c(controller) {
    setObjectName(QStringLiteral("painterDetailPage"));
    fillBackground(this, pps::page());
    _tabBar = fillBackground(new QWidget, pps::page());
    _tabBar->setObjectName(QStringLiteral("painterTabBar"));
    _tabBar->hide();
    // The indicator is a child of the tab bar but never joins its layout; showPage() moves it by
    // hand, and rebuildTabs() has to spare it when clearing the bar.
    _indicator = fillBackground(new QWidget(_tabBar), themePrimary());
    _indicator->setFixedSize(20, 3);
    setTabBar(_tabBar, pps::tabBarHeight);
    auto* pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("painterPages"));
    pages->addWidget(new LoadingView);
    setPages(pages);
    if (controller) {
        follow(controller, this, [this] { rebuild(); });
        follow(
            controller, this, [this] { showPage(); }, QStringLiteral("page"));
        follow(
            controller, this, [this] { rebuildHeader(); }, QStringLiteral("follow"));
    }
}

// The order matters: showPage() needs the stack filled by rebuildPages() and the labels made by
// rebuildTabs(), so it runs after both. Without a record each step falls back by itself: bare bar,
// pages untouched, tab bar hidden, stack at index 0.
void PainterDetailPage::rebuild() {
    if (!_c)
        return;
    rebuildHeader();
    rebuildPages();
    rebuildTabs();
    showPage();
    place();
}

// Precondition: the controller and its record both exist, since they are dereferenced without a
// test; rebuildHeader() checks them before calling.
QWidget* PainterDetailPage::buildHeaderColumn() {
    const QPointer<PainterDetailPage> self(this);
    const QPointer<PainterDetailController> c = _c;
    painter::HeaderActions a;
    a.onFollow = [c] { spawn(followOnPainterPage(c)); };
    a.onMessage = [self] {
        if (self)
            self->tapMessage();
    };
    a.onCopyId = [c] {
        if (c)
            c->copyId();
    };
    a.onExpand = [c] {
        if (c)
            c->setIsExpand();
    };
    // The id is copied so the tap needs no controller, while currentTimeTag() is called inside the
    // closure and so gives the time of the tap, not of the build.
    const QString uid = _c->uid();
    a.onTipping = [uid] {
        navigation().toNamed(
            routeText(QStringLiteral("/creatorDonation/tipping"),
                      {{QStringLiteral("taId"), uid}, {QStringLiteral("timeTag"), currentTimeTag()}}));
    };
    const QString crowds = ValueUtil::shownText(_c->model()->mbr_CrowdsId);
    a.onCrowds = [crowds] {
        navigation().toNamed(QStringLiteral("/chowk/crowdfunding/detail"),
                             {{QStringLiteral("id"), crowds}, {QStringLiteral("timeTag"), currentTimeTag()}});
    };
    painter::HeaderLook look;
    look.expanded = _c->isExpand();
    look.mayMessage = _c->passNewer() == u"1";
    look.followBusy = _c->following();
    auto* column = new HeaderColumn;
    column->setObjectName(QStringLiteral("painterHeader"));
    fillBackground(column, pps::page());
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(painter::buildHeader(*_c->model(), look, a));
    // A null support bar means there is nothing to show, and the column then holds the header
    // alone.
    if (QWidget* support = painter::buildSupportBar(*_c->model(), a))
        v->addWidget(support);
    return column;
}

// Replaces the whole app bar each time, so the header always reflects the controller's state at
// the moment of the call. With no record the title is blank but the more button still works, and
// the sheet then offers sharing only.
void PainterDetailPage::rebuildHeader() {
    if (!_c || !_c->model()) {
        const QPointer<PainterDetailPage> self(this);
        setHeader(exSliverAppBar([] { return new QWidget; }, pps::page(), nullptr, 0, true,
                                 [self] {
                                     if (self)
                                         self->openMoreSheet();
                                 }));
        return;
    }
    const QPointer<PainterDetailPage> self(this);
    const QPointer<PainterDetailController> c = _c;
    // The folded title is made by a closure that can run after this method returns, so it gets its
    // own copy of the record and of the busy flag. A change to either shows only after another
    // rebuildHeader().
    const PainterDetailModel model = *_c->model();
    painter::HeaderLook look;
    look.followBusy = _c->following();
    SliverAppBar* bar = exSliverAppBar(
        [model, look, c]() -> QWidget* {
            painter::HeaderActions a;
            a.onFollow = [c] { spawn(followOnPainterPage(c)); };
            return painter::buildFoldedTitle(model, look, a);
        },
        pps::page(), buildHeaderColumn(), 0, true,
        [self] {
            if (self)
                self->openMoreSheet();
        });
    bar->setObjectName(QStringLiteral("painterAppBar"));
    setHeader(bar);
}

void PainterDetailPage::rebuildTabs() {
    // A widget accepts no second layout while it has one, so the old layout must go before the new
    // one is made. Deleting it leaves the tabs alive, hence the loop below.
    delete _tabBar->layout();
    for (QWidget* w : _tabBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != _indicator) {
            // Deletion is deferred because this rebuild can be running inside a tab's own tap
            // handler. Hiding comes first so that old tabs don't stay visible beside the new ones
            // until the event loop removes them.
            w->hide();
            w->deleteLater();
        }
    // The labels belong to tabs now due for deletion; keeping them would leave dangling pointers
    // for showPage().
    _tabLabels.clear();
    const bool shown = _c && _c->model();
    _tabBar->setVisible(shown);
    if (!shown)
        return;
    auto* l = new QHBoxLayout(_tabBar);
    l->setContentsMargins(pps::sideMargin, 0, pps::sideMargin, 0);
    l->setSpacing(22);
    for (int i = 0; i < _c->tabTitles().size(); ++i) {
        auto* tab = new TapArea([this, i] { selectTab(i); }, _tabBar);
        tab->setObjectName(QStringLiteral("painterTab%1").arg(i));
        tab->setCursor(Qt::PointingHandCursor);
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        QLabel* text = textLabel(_c->tabTitles().at(i), 14, pps::ink(), true, tab);
        // Lets the press fall through the label to the TapArea beneath, which owns the tap.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(text);
        _tabLabels << text;
        l->addWidget(tab);
    }
    l->addStretch();
    // Tabs created after the indicator stack above it, so it is lifted again after each rebuild.
    _indicator->raise();
}

// Builds the page for one title, matched by its exact text. The black list is tested first, so a
// blocked creator gets the same placeholder under every tab and no list is asked for here. Every
// result carries its title in the "tabTitle" property.
QWidget* PainterDetailPage::buildPage(const QString& title) {
    if (_c->isBlack()) {
        auto* blocked = new BlackEmptyView;
        blocked->setProperty("tabTitle", title);
        return blocked;
    }
    QWidget* page = nullptr;
    if (title == u"动态") {
        page = painter::buildPostsTab(_c);
    } else if (title == u"作品") {
        PainterPortfolioLogic* logic = _c->portfolioLogic();
        // The result is dropped on purpose: the view below receives just the tag, so the list is
        // asked for beforehand.
        _c->comicList();
        auto* works = new PainterPortfolioView(logic, _c->comicTag());
        // The groups are read when the tab first shows.
        const QPointer<PainterPortfolioLogic> guarded(logic);
        // The record's own id wins; the id the page was opened with serves when that text is
        // empty.
        const QString uid = ValueUtil::shownText(_c->model()->mbr_Uid).isEmpty()
                                ? _c->uid()
                                : ValueUtil::shownText(_c->model()->mbr_Uid);
        onFirstShow(works, [guarded, uid] {
            if (guarded)
                guarded->init(uid);
        });
        page = works;
    } else if (title == u"藏品") {
        page = new HaveOCPage(_c->isMyself(), _c->ocLogic());
    } else if (title == u"商品") {
        page = painter::buildGoodsTab(_c);
    } else {
        // Takes every title not matched above, so a new kind of tab needs its own branch before
        // this one.
        page = painter::buildReviewsTab(_c);
    }
    page->setProperty("tabTitle", title);
    return page;
}

// Rebuilds the tab pages only when the titles or the black state differ from those last built for.
// Other updates leave the widgets alone, along with their scroll positions.
void PainterDetailPage::rebuildPages() {
    QStackedWidget* stack = pages();
    if (!_c->model())
        return;
    // Two tabs of an open creator give "动态|作品#open"; blocking turns it into "动态|作品#black", which
    // differs, so the pages are replaced by placeholders.
    const QString signature = _c->tabTitles().join(QLatin1Char('|')) + (_c->isBlack() ? u"#black" : u"#open");
    if (signature == _pagesMadeFor)
        return;
    _pagesMadeFor = signature;
    // Stops at one widget to keep the loading view. removeWidget() neither hides nor deletes, so
    // both are done here.
    while (stack->count() > 1) {
        QWidget* w = stack->widget(1);
        stack->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    for (const QString& title : _c->tabTitles())
        stack->addWidget(buildPage(title));
    for (QAbstractScrollArea* area : stack->findChildren<QAbstractScrollArea*>())
        watchScrolling(area);
}

// Takes a tab index, not a stack index. With three tabs the stack counts 4: index 2 gives widget
// 3, while index 3 fails 4 < 4 and gives null. Before the pages exist every index gives null.
QWidget* PainterDetailPage::tabPage(int index) const {
    return index >= 0 && index + 1 < pages()->count() ? pages()->widget(index + 1) : nullptr;
}

void PainterDetailPage::showPage() {
    if (!_c)
        return;
    QStackedWidget* stack = pages();
    if (!_c->model() || stack->count() < 2) {
        stack->setCurrentIndex(0);
        return;
    }
    // The clamp guards against a page number beyond the tabs: with three tabs, page 1 gives 2, and
    // page 5 gives 6, cut to 3. The early return above ensures the upper bound is at least 1, as
    // std::clamp requires.
    stack->setCurrentIndex(std::clamp(_c->currentPage() + 1, 1, stack->count() - 1));
    for (int i = 0; i < _tabLabels.size(); ++i) {
        const bool on = i == _c->currentPage();
        _tabLabels[i]->setFont(pixelFont(on ? 16 : 14, true));
        setLabelColor(_tabLabels[i], on ? themePrimary() : pps::ink());
    }
    // The font change alters tab widths, so the indicator is placed on the next event loop pass,
    // once the layout can settle. Naming this page as context drops the call if the page dies
    // first, and the index is tested again because the tabs may have been rebuilt meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!_c || _c->currentPage() >= _tabLabels.size())
            return;
        QWidget* tab = _tabLabels[_c->currentPage()]->parentWidget();
        // Both share the tab bar as parent, so their coordinates match. A tab at x 100 and 40 wide
        // puts the 20 wide indicator at 110; being 3 high, it ends 5 pixels above the bar's bottom
        // edge.
        _indicator->move(tab->x() + (tab->width() - _indicator->width()) / 2, pps::tabBarHeight - 8);
    });
}

// Doesn't switch the stack itself: the controller owns the index, and showPage() reads it back
// when notified.
void PainterDetailPage::selectTab(int index) {
    if (_c)
        _c->jumpToPage(index);
}

// The quiz is tested before the route is asked for, because chatRoute() gives nothing in that case
// too and the member would see no reason for the dead button.
void PainterDetailPage::tapMessage() {
    if (!_c || !_c->model())
        return; // no record yet: nobody to write to
    if (_c->passNewer() != u"1") {
        showConfirmContentDialog(this, QStringLiteral("私信功能无法使用"),
                                 QStringLiteral("需要先通过“入舟测试”之后才能使用私信功能哦~"),
                                 [] { navigation().toNamed(QStringLiteral("/mine/black_room/qa")); });
        return;
    }
    if (const std::optional<QString> route = _c->chatRoute())
        navigation().toNamed(*route);
}

void PainterDetailPage::confirmAddBlack() {
    const QPointer<PainterDetailController> c = _c;
    const QPointer<PainterDetailPage> self(this);
    showConfirmDialog(this, kBlackQuestion, [c, self] {
        spawn(addBlackOnPainterPage(c));
        // Outside a desktop column the page is left at once; in a column it stays and follows the
        // black list when the server took it.
        if (self && !PanelScope::isEmbedded(self))
            navigation().back();
    });
}

// Made afresh for each opening of the sheet, so the black list entry fits the current state.
// "IsMyself" of "1" gives background, profile and share; "0" gives share, report and a black list
// entry; a missing record or other value gives share alone.
QList<PainterSheetEntry> PainterDetailPage::moreEntries() {
    QList<PainterSheetEntry> out;
    if (!_c)
        return out;
    const QPointer<PainterDetailController> c = _c;
    const QPointer<PainterDetailPage> self(this);
    const QString mine = _c->model() ? ValueUtil::shownText(_c->model()->IsMyself) : QString();
    if (mine == u"1") {
        out << PainterSheetEntry{QStringLiteral("更改背景"), [c] { spawn(changeCoverOnPainterPage(c)); }};
        out << PainterSheetEntry{QStringLiteral("编辑资料"), [c, self] {
                                     // Reached from "mine", the entry closes this page instead of
                                     // opening the profile; in every other case, a vanished page
                                     // included, it navigates.
                                     if (c && c->from() == u"mine" && self)
                                         closePanelPage(self);
                                     else
                                         navigation().toNamed(QStringLiteral("/mine/profile"));
                                 }};
    }
    out << PainterSheetEntry{QStringLiteral("分享"), [self] {
                                 if (self)
                                     self->openShareSheet();
                             }};
    if (mine == u"0") {
        const QString uid = _c->uid();
        out << PainterSheetEntry{QStringLiteral("举报"), [uid] {
                                     navigation().toNamed(
                                         routeText(QStringLiteral("/complaints"),
                                                   {{QStringLiteral("type"), QStringLiteral("member")},
                                                    {QStringLiteral("id"), uid},
                                                    {QStringLiteral("toUid"), uid}}));
                                 }};
        // Lifting the block acts straight away, while adding one goes through a confirmation.
        if (_c->isBlack())
            out << PainterSheetEntry{QStringLiteral("解除黑名单"),
                                     [c] { spawn(removeBlackOnPainterPage(c)); }};
        else
            out << PainterSheetEntry{QStringLiteral("加入黑名单"), [self] {
                                         if (self)
                                             self->confirmAddBlack();
                                     }};
    }
    return out;
}

// The entries are captured by value, as the builder may run after this method has returned. An
// empty list still gives a sheet with its cancel row.
void PainterDetailPage::openMoreSheet() {
    const QList<PainterSheetEntry> entries = moreEntries();
    showSheetFor(this, [entries](PanelClose close) -> QWidget* {
        auto* sheet = new DialogSurface(pps::page(), 12, 0);
        sheet->setObjectName(QStringLiteral("painterMoreSheet"));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(0, 6, 0, 0);
        v->setSpacing(0);
        for (int i = 0; i < entries.size(); ++i) {
            const PainterSheetEntry& e = entries.at(i);
            // A divider goes before each row but the first, so three entries get two lines.
            if (i > 0) {
                auto* line = fillBackground(new QWidget(sheet), pps::container());
                line->setFixedHeight(1);
                v->addWidget(line);
            }
            auto* row = new PillButton(
                e.label,
                [close, act = e.act] {
                    // The sheet closes first, then the entry acts.
                    if (close)
                        close();
                    if (act)
                        act();
                },
                sheet);
            row->setObjectName(QStringLiteral("sheetEntry_") + e.label);
            row->setColors(pps::page(), pps::ink());
            row->setPixelSize(15);
            row->setRadius(0);
            row->setFixedHeight(pps::sheetRowHeight);
            v->addWidget(row);
        }
        auto* wide = fillBackground(new QWidget(sheet), pps::container());
        wide->setFixedHeight(6);
        v->addWidget(wide);
        auto* cancel = new PillButton(QStringLiteral("取消"), close, sheet);
        cancel->setObjectName(QStringLiteral("sheetCancel"));
        cancel->setColors(pps::page(), pps::ink());
        cancel->setPixelSize(15);
        cancel->setRadius(0);
        cancel->setFixedHeight(pps::sheetRowHeight);
        v->addWidget(cancel);
        return sheet;
    });
}

// Without a record the share still works from the id the page was opened with; title, description
// and image are then empty.
void PainterDetailPage::openShareSheet() {
    if (!_c)
        return;
    posts::ShareContent content;
    content.pagePath = ShareUtils::kCreator;
    const std::optional<PainterDetailModel>& m = _c->model();
    content.id = m ? ValueUtil::shownText(m->mbr_Uid) : _c->uid();
    content.title = m ? ValueUtil::shownText(m->shareTitle) : QString();
    content.description = m ? ValueUtil::shownText(m->shareDesc) : QString();
    content.image = m ? ValueUtil::shownText(m->shareImage) : QString();
    posts::showShareSheet(this, content);
}

// ---- registration

namespace {

// The factory keeps its own copy of the route, so it can run later. Tag and controller come from
// the same route and must stay that way, or the page would look up a tag nobody registered.
void bindPainterDetail(const RouteInfo& route) {
    di().lazyPut<PainterDetailController>([route] { return PainterDetailController::fromRoute(route); },
                                          PainterDetailController::tagFor(route));
}

// A namespace-scope constant, so the registration runs during static initialisation, without a
// call from any function here.
const PageRegistered kPainterDetailPage = registerTaggedPage<PainterDetailPage, PainterDetailController>(
    PageName::PainterDetailPage, BindingName::PainterDetailBinding, &bindPainterDetail);

} // namespace

} // namespace kavri

#include "moc_painter_detail_page.cpp"
