// The own works pages' views: the two-tab bar with the add button, the folding groups with their
// works, the sort list, the comic grids, the works chooser and the send chooser.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/comic_collection_logic.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/common/folder_list_view.h"
#include "kavri_app/pages/home/mine/common/works_waterfall.h"
#include "kavri_app/pages/home/mine/portfolio/mine_portfolio.h"
#include "kavri_app/pages/home/mine/portfolio/select_send_portfolio_launcher.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A free coroutine with a by-value pointer: parameters are copied into the coroutine's frame,
// whereas the captures of a lambda coroutine would go with the lambda. A controller already gone
// makes this a no-op.
QCoro::Task<void> addOnOwnWorks(QPointer<MinePortfolioController> c) {
    if (c)
        co_await c->add();
}

// The yes or no of sort() is dropped here, since the controller itself leaves the sort mode on
// success and stays in it otherwise.
QCoro::Task<void> saveOwnWorksOrder(QPointer<MinePortfolioIllustrationController> c) {
    if (c)
        co_await c->sort();
}

// Opens a comic and reads the "mine" comics again when it comes back deleted.
QCoro::Task<void> openOwnComic(QString route) {
    const QVariant result = co_await toNamedForResult(route);
    // Going back without a result gives an empty text, so the comics are read again only after the
    // exact answer "delete".
    if (result.toString() != QLatin1String("delete"))
        co_return;
    if (ComicCollectionLogic* comics = di().find<ComicCollectionLogic>(QStringLiteral("mine")))
        co_await comics->refreshData();
}

// A work without a route, one not yet approved, simply does not react to the tap.
void openOwnWork(const PortfolioFlowModel& work) {
    if (const std::optional<QString> route = ownWorkRoute(work))
        navigation().toNamed(*route);
}

// Both looks keep the red border, so a filled and an unfilled button have the same outline side by
// side. The radius of 20 is half the fixed height and rounds the ends fully. The object name
// carries the caption, for example "ownWorks_保存".
QPushButton* ownWorksButton(const QString& text, bool filled, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString(QStringLiteral("ownWorks_") + text));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(40);
    const QString fill = filled ? mine_style::red.name() : mine_style::card().name();
    const QString ink = filled ? mine_style::white.name() : mine_style::red.name();
    b->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + fill + QStringLiteral(";color:") +
                             ink + QStringLiteral(";border:1px solid ") + mine_style::red.name() +
                             QStringLiteral(";border-radius:20px;font-size:15px;font-weight:bold;}")));
    return b;
}

// The comics in two columns, 84 wide to 149 high, 7 apart; `onTap` gets each tapped comic.
QWidget* ownComicGrid(const QString& tag, std::function<void(const MangaCollectionModel&)> onTap) {
    // The tag is the name under which the route's binding put the ComicCollectionLogic, so it has
    // to be "mine" or "send" to match. Cells keep their proportion at other widths: a column 168
    // wide gives cells 298 high.
    GridGeneralOptions<MangaCollectionModel> go;
    go.tag = tag;
    go.isShowMore = false;
    go.onItemClick = [onTap](const MangaCollectionModel& m, int) { onTap(m); };
    QWidget* grid = buildRefreshGridGeneral<MangaCollectionModel, ComicCollectionLogic>(
        GridLayout::fixedColumns(2, 7, 7, 84.0 / 149.0), rowsOf<ComicCollectionCell>(), std::move(go));
    grid->setObjectName(QString(QStringLiteral("ownComics_") + tag));
    return grid;
}

// The bar of a two-tab page: the back arrow, the tabs and, when given, the add button.
QWidget* ownWorksBar(TabStrip* strip, QWidget* right) {
    return publishBar(strip, right);
}

} // namespace

// ---- "/mine/portfolio"

MinePortfolioPage::MinePortfolioPage(MinePortfolioController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("minePortfolioPage"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    _tabs = new TabStrip({QStringLiteral("插画"), QStringLiteral("漫画")});
    _tabs->setObjectName(QStringLiteral("ownWorksTabs"));
    auto* addBox = new QWidget;
    addBox->setFixedSize(28, 28);
    // The tap handler holds its own guarded pointer and so does not depend on the page.
    const QPointer<MinePortfolioController> c = _c;
    auto* add = blocks::tapBox([c] { spawn(addOnOwnWorks(c)); }, addBox);
    add->setObjectName(QStringLiteral("ownWorksAdd"));
    add->setGeometry(0, 0, 28, 28);
    QWidget* plus = UtilsHelper::buildNavAdd(mine_style::ink(), add);
    // The plus sign lies on top of the tap box and would swallow the clicks meant for it. At 24 in
    // a box of 28 it is centred by an offset of 2.
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    plus->setGeometry(2, 2, 24, 24);
    l->addWidget(ownWorksBar(_tabs, addBox));
    _stack = new QStackedWidget(this);
    // The stack's order is the tab numbering, illustrations 0 and comics 1, because showTab passes
    // the controller's index straight to it.
    _illustrations = new MinePortfolioIllustrationPage(di().find<MinePortfolioIllustrationController>());
    _stack->addWidget(_illustrations);
    _comics = ownComicGrid(QStringLiteral("mine"), [](const MangaCollectionModel& m) {
        spawn(openOwnComic(ComicAnthologyCard::route(m, UtilsHelper::currentTimeMillis())));
    });
    _stack->addWidget(_comics);
    l->addWidget(_stack, 1);
    // A tap only tells the controller. The strip and the stack move in showTab once the controller
    // reports the change, which keeps the two in step.
    connect(_tabs, &TabStrip::tapped, this, [this](int index) {
        if (_c)
            _c->setTab(index);
    });
    if (_c)
        follow(_c, this, [this] { showTab(); });
    showTab();
}

void MinePortfolioPage::showTab() {
    // Without a controller the first tab is shown.
    const int index = _c ? _c->currentIndex() : 0;
    _tabs->setCurrent(index);
    _stack->setCurrentIndex(index);
}

MinePortfolioIllustrationPage::MinePortfolioIllustrationPage(MinePortfolioIllustrationController* c,
                                                             QWidget* parent)
    : QWidget(parent), _c(c) {
    setObjectName(QStringLiteral("ownWorksIllustrations"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    _modes = new QStackedWidget(this);
    const QPointer<MinePortfolioIllustrationController> guarded(c);
    FolderListOptions o;
    o.editKind = QStringLiteral("portfolio");
    // Called by the folder list for a group's content. A group whose works are not there yet, or
    // that has none, gives no widget. The pointer is guarded because the list keeps this function.
    o.content = [guarded](const QString& gid) -> QWidget* {
        if (!guarded || guarded->items(gid).isEmpty())
            return nullptr;
        auto* w = new WorksWaterfall(guarded->items(gid), &openOwnWork);
        w->setObjectName(QString(QStringLiteral("ownWorks_") + gid));
        return w;
    };
    _folders = new FolderListView(c, std::move(o));
    // The folding list has to be added before the sort box: rebuild picks them as 0 and 1.
    _modes->addWidget(_folders);
    _sortBox = new QWidget;
    blocks::columnOf(_sortBox);
    _modes->addWidget(_sortBox);
    l->addWidget(_modes, 1);

    _normalBar = new QWidget(this);
    fillBackground(_normalBar, mine_style::card());
    QHBoxLayout* nb = blocks::rowOf(_normalBar, 7, QMargins(16, 8, 16, 8));
    QPushButton* sortButton = ownWorksButton(QStringLiteral("调整排序"), false, _normalBar);
    connect(sortButton, &QPushButton::clicked, this, [this] {
        if (_c)
            _c->setIsSort(true);
    });
    QPushButton* upload = ownWorksButton(QStringLiteral("上传作品"), true, _normalBar);
    connect(upload, &QPushButton::clicked, this,
            [] { navigation().toNamed(QStringLiteral("/publish/portfolio")); });
    nb->addWidget(sortButton, 1);
    nb->addWidget(upload, 1);
    l->addWidget(_normalBar);

    _sortBar = new QWidget(this);
    fillBackground(_sortBar, mine_style::card());
    QVBoxLayout* sb = blocks::columnOf(_sortBar, 6, QMargins(16, 6, 16, 8));
    sb->addWidget(
        textLabel(QStringLiteral("拖动作品集可以调整作品集排序"), 10, mine_style::secondary(), _sortBar), 0,
        Qt::AlignHCenter);
    auto* buttons = new QWidget(_sortBar);
    QHBoxLayout* bl = blocks::rowOf(buttons, 6);
    QPushButton* cancel = ownWorksButton(QStringLiteral("取消"), false, buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Leaving this way sends nothing to the server; only the save button calls sort().
        if (_c)
            _c->setIsSort(false);
    });
    QPushButton* save = ownWorksButton(QStringLiteral("保存"), true, buttons);
    connect(save, &QPushButton::clicked, this, [this] { spawn(saveOwnWorksOrder(_c)); });
    // The stretches 2 and 3 give the save button three fifths of the width left beside the gap.
    bl->addWidget(cancel, 2);
    bl->addWidget(save, 3);
    sb->addWidget(buttons);
    l->addWidget(_sortBar);
    if (c)
        follow(c, this, [this] { rebuild(); });
    // Called once here so that only one of the two bars is visible from the start.
    rebuild();
}

// Runs at each change the controller reports. In the sort mode the whole list is made anew from
// sortRows(), also after a drop, so what is shown follows the controller's order. Outside it the
// last sort list stays in its hidden box until the mode is entered again.
void MinePortfolioIllustrationPage::rebuild() {
    const bool sorting = _c && _c->isSort();
    _modes->setCurrentIndex(sorting ? 1 : 0);
    _normalBar->setVisible(!sorting);
    _sortBar->setVisible(sorting);
    if (!sorting)
        return;
    // The former list is taken away first, otherwise the box's column would show both, one below
    // the other.
    if (_sortList) {
        blocks::retire(_sortList);
        _sortList = nullptr;
    }
    // Each row is drawn from its own copy of the group; a drop tells the controller the move.
    auto* list = new QListWidget(_sortBox);
    list->setObjectName(QStringLiteral("ownWorksSortList"));
    // Rows can be dropped only within this list, and as a move rather than a copy; a copy would
    // double the group and not report a moved row.
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setFrameShape(QFrame::NoFrame);
    for (const SortGroupItem& row : _c->sortRows()) {
        GroupModel g;
        g.GId = row.gid;
        g.Name = row.name;
        g.Total = row.total;
        g.Brief = row.brief;
        g.Image = row.image;
        g.IsFold = row.isFold;
        g.IsHide = row.isHide;
        auto* item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, row.gid);
        auto* header = new FolderHeader(g, row.isFold == u"1", {}, {});
        // Presses have to pass through the header to the list beneath, or no drag would start.
        header->setAttribute(Qt::WA_TransparentForMouseEvents);
        // In a vertical list the row takes the view's width, so only the height matters here. The
        // extra pixel keeps neighbouring headers apart: a header 64 high gets a row of 65.
        item->setSizeHint(QSize(0, header->sizeHint().height() + 1));
        list->setItemWidget(item, header);
    }
    const QPointer<MinePortfolioIllustrationController> c = _c;
    // A list widget selects one row at a time by default, so the end of the moved range is not
    // needed. `to` is the row before which the drop landed, counted before the move, just as
    // doSort expects. In a list of four, a drop at the bottom arrives as 4.
    connect(list->model(), &QAbstractItemModel::rowsMoved, this,
            [c](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                if (c)
                    c->doSort(from, to);
            });
    _sortBox->layout()->addWidget(list);
    _sortList = list;
}

// ---- "/mine/choicePortfolio"

ChoiceMinePortfolioPage::ChoiceMinePortfolioPage(ChoiceMinePortfolioController* c, QWidget* parent)
    : QWidget(parent), _c(c) {
    setObjectName(QStringLiteral("choiceMinePortfolioPage"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(publishTitleBar(QStringLiteral("选择作品")));
    const QPointer<ChoiceMinePortfolioController> guarded(c);
    FolderListOptions o;
    o.menus = false;
    o.content = [guarded](const QString& gid) -> QWidget* {
        if (!guarded || guarded->items(gid).isEmpty())
            return nullptr;
        // A tap goes to the controller, which alone decides between choosing, giving up and
        // ignoring. The last function supplies each work's number in the choice, and nothing for
        // works that are not chosen.
        auto* w = new WorksWaterfall(
            guarded->items(gid),
            [guarded](const PortfolioFlowModel& work) {
                if (guarded)
                    guarded->tapWork(work);
            },
            nullptr,
            [guarded](const PortfolioFlowModel& work) -> std::optional<int> {
                return guarded ? guarded->choiceIndex(work.ProId.value_or(QString())) : std::nullopt;
            });
        w->setObjectName(QString(QStringLiteral("choiceWorks_") + gid));
        return w;
    };
    _folders = new FolderListView(c, std::move(o));
    l->addWidget(_folders, 1);
    auto* bar = new QWidget(this);
    fillBackground(bar, mine_style::card());
    QHBoxLayout* bl = blocks::rowOf(bar, 0, QMargins(32, 16, 32, 16));
    QPushButton* ok = ownWorksButton(QStringLiteral("确认"), true, bar);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    bl->addWidget(ok);
    l->addWidget(bar);
}

// Closes with the newly chosen image maps in tapping order, without the preset ones, which the
// caller already holds. If the controller is gone the result is still a list, an empty one.
void ChoiceMinePortfolioPage::confirm() {
    navigation().back(_c ? QVariant(_c->chosen()) : QVariant(QVariantList()));
}

// ---- "/mine/portfolio/send"

SendChoiceView::SendChoiceView(SendChoiceLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("sendChoiceView"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    _tabs = new TabStrip({QStringLiteral("插画"), QStringLiteral("漫画")});
    _tabs->setObjectName(QStringLiteral("sendChoiceTabs"));
    l->addWidget(ownWorksBar(_tabs, nullptr));
    _stack = new QStackedWidget(this);
    auto* works = di().find<SendPortfolioIllustrationLogic>();
    const QPointer<SendPortfolioIllustrationLogic> guarded(works);
    // The works' tap handlers live inside the folder list, so they reach this view through a
    // guarded pointer.
    const QPointer<SendChoiceView> self(this);
    FolderListOptions o;
    o.menus = false;
    o.content = [guarded, self](const QString& gid) -> QWidget* {
        if (!guarded || guarded->items(gid).isEmpty())
            return nullptr;
        auto* w = new WorksWaterfall(guarded->items(gid), [self](const PortfolioFlowModel& work) {
            // A single tap is the whole choice: it hands the work back and ends the page, with no
            // confirm step as in the works chooser.
            if (self)
                self->handBack({{QStringLiteral("type"), QStringLiteral("portfolio")},
                                {QStringLiteral("id"), work.ProId.value_or(QString())}});
        });
        w->setObjectName(QString(QStringLiteral("sendWorks_") + gid));
        return w;
    };
    _folders = new FolderListView(works, std::move(o));
    _stack->addWidget(_folders);
    // The comics list is asked for when the tab first shows.
    auto* comicHolder = new QWidget;
    // Gives the holder its empty column. showTab reads that layout's count, so it must exist
    // before the first call at the end of this constructor.
    blocks::columnOf(comicHolder);
    _comics = comicHolder;
    _stack->addWidget(comicHolder);
    l->addWidget(_stack, 1);
    connect(_tabs, &TabStrip::tapped, this, [this](int index) {
        if (_logic)
            _logic->setTab(index);
    });
    if (_logic)
        follow(_logic, this, [this] { showTab(); });
    showTab();
}

// A pick sets _handedBack before the page closes, so the destructor does not cancel a wait that
// was just answered.
SendChoiceView::~SendChoiceView() {
    // Closed without a pick: the opener's wait ends with nothing.
    if (!_handedBack)
        cancelSendPortfolio();
}

void SendChoiceView::showTab() {
    const int index = _logic ? _logic->currentIndex() : 0;
    _tabs->setCurrent(index);
    _stack->setCurrentIndex(index);
    // An empty holder means the grid was never built. It is built on the first switch to the
    // comics, which is also when their lazily registered logic is first needed; later switches
    // find a count of 1 and keep the grid with what it loaded.
    if (index == 1 && _comics->layout()->count() == 0) {
        const QPointer<SendChoiceView> self(this);
        _comics->layout()->addWidget(
            ownComicGrid(QStringLiteral("send"), [self](const MangaCollectionModel& m) {
                if (self)
                    self->pickComic(m.GId.value_or(QString()), m.IsHide.value_or(QString()));
            }));
    }
}

void SendChoiceView::pickComic(const QString& gid, const QString& isHide) {
    // The refusal returns before handBack, so the page stays open and another comic can be picked.
    if (isHide == u"1") {
        feedback().toast(QStringLiteral("该漫画仅自己可见，无法发送"), ToastKind::Info);
        return;
    }
    // The id is a comic's "GId" here but a work's "ProId" for "portfolio", so the opener needs
    // "type" to know which one it got.
    handBack({{QStringLiteral("type"), QStringLiteral("manga")}, {QStringLiteral("id"), gid}});
}

void SendChoiceView::handBack(const QVariantMap& choice) {
    // Only the first pick counts; a second tap while the page is closing is dropped.
    if (_handedBack)
        return;
    // Set before anything is handed over, because closing the page below can lead to the
    // destructor, which reads it.
    _handedBack = true;
    const std::function<void(const QVariantMap&)> callback = takeSendPortfolioCallback();
    // The callback is used only when the page really sits in a column. Opened as a route of its
    // own, or without a callback, it returns the choice as the route's result. In the column the
    // callback gets the choice first and the panel closes afterwards.
    if (callback && PanelScope::isEmbedded(this)) {
        callback(choice);
        closePanelPage(this);
        return;
    }
    navigation().back(choice);
}

} // namespace kavri
