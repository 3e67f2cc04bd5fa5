/*
 * Builds the detail screen of one plan order and turns taps into calls on PlanOrderDetailLogic,
 * which holds the loaded order and sends the requests. rebuild() is handed to follow() and
 * replaces the scroll body and refills the bottom bar from the logic's current state, while the
 * chosen tab is carried over. Which buttons a painter or a buyer gets is decided by planOrderBar,
 * a function without state that both the drawing and the tap handling ask. Sheets, routes and
 * dialogs finish later than the call that opened them, so their callbacks hold QPointer copies and
 * do nothing once the view or the logic is gone.
 */
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_view.h"

#include "kavri_app/component/dialogs/calendar_picker.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/list/scroll_pull_refresh.h"
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/manuscript_grid.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/pages/home/chowk/plan/review/plan_review_page.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_rules.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The pointer is taken by value so the coroutine frame keeps its own guarded copy. If the logic is
// already gone the task completes at once, which lets the pull-to-refresh end normally.
QCoro::Task<void> refreshOrder(QPointer<PlanOrderDetailLogic> logic) {
    if (logic)
        co_await logic->onRefresh();
}

namespace pds = plan_style;

std::unique_ptr<PlanOrderDetailLogic> makePlanOrderDetail(const RouteInfo& route) {
    return std::make_unique<PlanOrderDetailLogic>(route);
}

// One controller per opened order (an order opened twice has two).
const PageRegistered kPlanOrderDetailPage = registerPage<PlanOrderDetailView, PlanOrderDetailLogic>(
    PageName::PlanOrderDetailView, BindingName::PlanOrderDetailBinding, &makePlanOrderDetail,
    ControllerScope::PerDetail);

// Only the exact text "1" counts as yes. An absent value, an empty string, "0" and "true" are all
// no.
bool detailYes(const std::optional<QString>& value) {
    return value && *value == QLatin1String("1");
}

// Shared by tapContact and the customer service entry, so both reach the chat route with the same
// two keys, uid and pName.
QString planChatRoute(const QString& uid, const QString& name) {
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"), uid}, {QStringLiteral("pName"), name}});
}

// The red flag matters only for a filled button, where it picks the accent or the idle background.
// An outlined button takes its border and text from the accent colour whatever red says. The 18px
// radius is about half of the 37px height, which gives the pill shape.
QPushButton* detailBarButton(const QString& text, bool filled, bool red, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedSize(108, 37);
    b->setFont(pixelFont(14, true));
    b->setCursor(Qt::PointingHandCursor);
    const QColor tone = red ? pds::accent : pds::idle;
    b->setStyleSheet(filled ? QString(QStringLiteral("QPushButton{border:none;border-radius:18px;color:") +
                                      pds::onAccent.name() + QStringLiteral(";background:") + tone.name() +
                                      QStringLiteral(";}"))
                            : QString(QStringLiteral("QPushButton{border:1px solid ") + pds::accent.name() +
                                      QStringLiteral(";border-radius:18px;color:") + pds::accent.name() +
                                      QStringLiteral(";background:transparent;}")));
    return b;
}

QWidget* detailDivider(QWidget* parent, int height = 1) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(height);
    fillBackground(line, pds::page());
    return line;
}

// A request of the manuscripts tab: its title, a divider and "查看详情".
QWidget* applyCard(const QString& title, std::function<void()> open, QWidget* parent) {
    QWidget* card = planBlock(parent, 8);
    card->setObjectName(QStringLiteral("applyCard"));
    QLabel* heading = textLabel(title, 15, pds::ink(), true, card);
    heading->setFixedHeight(30);
    planBlockColumn(card)->addWidget(heading);
    planBlockColumn(card)->addWidget(detailDivider(card));
    auto* link = new QPushButton(QStringLiteral("查看详情"), card);
    link->setObjectName(QStringLiteral("applyCardOpen"));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                                pds::accent.name() + QStringLiteral(";}")));
    // The callback is copied into the connection and called without a test, so callers must pass a
    // non-empty function. With the card as context, the connection ends when the card is deleted.
    QObject::connect(link, &QPushButton::clicked, card, [open] { open(); });
    planBlockColumn(card)->addWidget(link, 0, Qt::AlignHCenter);
    return card;
}

// The buttons of a request sheet by the request's state and side.
QWidget* applyButtons(const InfoApply& apply, std::function<void()> withdraw, std::function<void()> refuse,
                      std::function<void()> agree, QWidget* parent) {
    // A row is returned in every case, never null, because applySheet reparents it without
    // checking. The three callbacks are copied into the click handlers and must not be empty.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("applyButtons"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 16, 10);
    line->setSpacing(10);
    // A request that is no longer in the Apply state has nothing left to answer. Its sheet still
    // shows the values, over a hidden row that takes no height.
    if (apply.stateKind() != ApplyState::Apply) {
        row->hide();
        return row;
    }
    // The side that made the request can only take it back, the other side can only refuse or
    // agree, so nobody gets to accept their own request.
    if (apply.isMe()) {
        QPushButton* b = planButton(QStringLiteral("撤回申请"), true, row);
        QObject::connect(b, &QPushButton::clicked, row, [withdraw] { withdraw(); });
        line->addWidget(b);
    } else {
        QPushButton* no = planButton(QStringLiteral("拒绝"), false, row);
        QPushButton* yes = planButton(QStringLiteral("同意"), true, row);
        QObject::connect(no, &QPushButton::clicked, row, [refuse] { refuse(); });
        QObject::connect(yes, &QPushButton::clicked, row, [agree] { agree(); });
        // Equal stretch factors give both answers the same share of the row, whatever the length
        // of their texts.
        line->addWidget(no, 1);
        line->addWidget(yes, 1);
    }
    return row;
}

// Runs an answer and closes its sheet only when the server took it.
QCoro::Task<void> planAnswerThenClose(QCoro::Task<bool> answer, PanelClose close) {
    // QCoro tasks start when they are created, so the request is already under way here and only
    // its result is awaited. The task is move-only, hence the move. On false the sheet stays open
    // and the user can answer again.
    const bool done = co_await std::move(answer);
    if (done && close)
        close();
}

// A request sheet: its panel over the button row.
QWidget* applySheet(const QString& title, PanelClose close, QList<std::pair<QString, QString>> rows,
                    QWidget* buttons) {
    // Made without a parent, since planSheetPanel receives it as the panel's content further down.
    // The rows are children of this box and go with it.
    auto* rowsBox = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    // The first row is muted and the later ones use the ink colour. Both callers pass the current
    // value first and the adjusted one second, so the proposed value stands out; keep that order
    // when adding rows.
    for (int i = 0; i < rows.size(); ++i)
        rowsColumn->addWidget(
            planValueRow(rows[i].first, rows[i].second, i == 0 ? pds::muted() : pds::ink(), rowsBox));
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("applySheet"));
    fillBackground(sheet, pds::card());
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planSheetPanel(title, close, false, rowsBox));
    // applyButtons was called with no parent, so this is where the buttons get their owner. From
    // here on they are deleted together with the sheet.
    buttons->setParent(sheet);
    column->addWidget(buttons);
    return sheet;
}

} // namespace

// Works out the bar from its arguments alone and touches no widget. rebuildBar draws the result
// and tapAction computes it again to learn what a tap means, so a change here alters both.
PlanOrderBar planOrderBar(const PlanOrderDetailModel& order, bool isPainter,
                          const std::optional<OrderNode>& current) {
    PlanOrderBar bar;
    const PlanState state = order.stateKind();
    // The "更多" entry is governed by the order state alone and is set before the closed check. An
    // order that is closed while its state is still Pending therefore gets "更多" and "联系TA" but no
    // action button.
    bar.more = state != PlanState::RefundCancel && state != PlanState::Finish && state != PlanState::Cancel;
    if (order.closeStateKind() == PlanCloseState::Closed) {
        bar.contact = QStringLiteral("联系TA");
        return bar;
    }
    // Without a current node the name is empty and the action shrinks to the bare verb: "上传" for
    // the painter, "确认" for the buyer.
    const QString nodeName = current ? ValueUtil::shownText(current->Name) : QString();
    if (state == PlanState::Finish) {
        bar.contact = isPainter ? QStringLiteral("联系买家") : QStringLiteral("联系画师");
        // Each side has its own flag: IsEnlistReview tells that the painter has reviewed, IsReview
        // that the buyer has. A painter whose IsEnlistReview is "1" gets "查看评价"; with "0" or no
        // value the button reads "去评价".
        const bool reviewed = detailYes(isPainter ? order.IsEnlistReview : order.IsReview);
        bar.action = reviewed ? QStringLiteral("查看评价") : QStringLiteral("去评价");
        bar.actionRed = true;
    } else if (state == PlanState::Pending) {
        bar.contact = isPainter ? QStringLiteral("联系买家") : QStringLiteral("联系画师");
        bar.action = QString((isPainter ? QStringLiteral("上传") : QStringLiteral("确认")) + nodeName);
        // For the painter the button is red in every case. For the buyer it turns red once the
        // current node holds at least one image; before that it is grey but can still be tapped,
        // and tapAction answers with a toast. States other than Finish and Pending leave contact
        // and action empty.
        bar.actionRed = isPainter || (current && current->Images && !current->Images->isEmpty());
    }
    return bar;
}

std::pair<QString, QString> planConfirmTexts(const std::optional<OrderNode>& current) {
    // The final stage is recognised by its displayed name, so the text must match "成稿" exactly.
    // Any other name, or no current node, gives the wording about paying for the next stage.
    if (current && ValueUtil::shownText(current->Name) == QStringLiteral("成稿"))
        return {QStringLiteral("确认企划完成？"), QStringLiteral("已收到最终稿件，确认后将结束本次企划。")};
    return {QStringLiteral("确认当前节点完成？"),
            QStringLiteral("确认当前节点完成并支付下一阶段稿酬，画师将开始下一阶段的创作。")};
}

PlanOrderDetailView::PlanOrderDetailView(PlanOrderDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planOrderDetailView"));
    fillBackground(this, pds::page());
    // The outer column has a fixed order that rebuild() relies on: the title bar at index 0, the
    // scroll body inserted at index 1, the action bar last. Adding a widget above the body means
    // changing that index too.
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    auto* more = new QPushButton(QStringLiteral("⋯"));
    more->setObjectName(QStringLiteral("headerMore"));
    more->setFlat(true);
    more->setCursor(Qt::PointingHandCursor);
    more->setFixedSize(32, 28);
    more->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;background:transparent;font-size:18px;color:") +
                pds::ink().name() + QStringLiteral(";}")));
    auto* trailing = new QWidget;
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->addStretch(1);
    trailingRow->addWidget(more);
    // This header button offers customer service only. The changes to the order itself hang on the
    // "更多" button of the bottom bar, which opens openMore().
    connect(more, &QPushButton::clicked, this, [this] { openServiceSheet(); });
    _column->addWidget(planTitleBar(this, QStringLiteral("企划详情"), trailing, [] { navigation().back(); }));
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("actionBar"));
    _bar->setFixedHeight(83);
    fillBackground(_bar, pds::card());
    // Passing _bar to the constructor installs the layout on it. rebuildBar fetches it back with a
    // static_cast to QHBoxLayout, so the type chosen here must stay the same.
    new QHBoxLayout(_bar);
    _column->addWidget(_bar);
    // With a logic the view is built through follow(), which gets rebuild() as its callback.
    // Without one there is nothing to watch, so the page is built once, with empty fields and no
    // bar.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    else
        rebuild();
}

void PlanOrderDetailView::showTab(int index) {
    // Anything other than 1 falls back to the manuscripts tab, which keeps _tab a valid index into
    // the two-element arrays _tabs and _pages.
    _tab = index == 1 ? 1 : 0;
    // The tab not shown is built the first time it is asked for, so a first frame pays for one.
    if (_tabColumn) {
        for (int i = 0; i < 2; ++i)
            if (i == _tab && !_pages[i]) {
                // The parent is the content widget the column is installed on, so the page belongs
                // to the current body and is deleted with it.
                _pages[i] = i == 0 ? buildManuscripts(_tabColumn->parentWidget())
                                   : buildProgress(_tabColumn->parentWidget());
                // Inserting before the _tabsEnd marker keeps a page above the trailing stretch
                // without counting items. At first the column holds summary, spacing, tab row,
                // marker and stretch, so the marker is at index 3; the new page takes 3 and the
                // marker moves to 4. The order of the two pages does not matter, as one of them is
                // hidden.
                _tabColumn->insertWidget(_tabColumn->indexOf(_tabsEnd), _pages[i]);
            }
    }
    // Runs after the build step so that a page made just now is shown too. A page that was never
    // asked for is still null and is skipped.
    for (int i = 0; i < 2; ++i)
        if (_pages[i])
            _pages[i]->setVisible(i == _tab);
    for (int i = 0; i < 2; ++i)
        if (_tabs[i])
            _tabs[i]->setStyleSheet(
                QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                        (i == _tab ? pds::ink() : pds::muted()).name() + QStringLiteral(";}")));
}

void PlanOrderDetailView::rebuild() {
    // The old body is hidden at once, so it takes no room beside the new one, but deleted only
    // when control returns to the event loop. A rebuild may be set off from a handler of a widget
    // inside that body, and deleting it directly would destroy the sender in the middle of its
    // signal.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("orderBody"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // Both tabs lie in this one column, so one pull at its top reloads the order for either.
    const QPointer<PlanOrderDetailLogic> logic(_logic);
    ScrollPullRefresh::attach(scroll, [logic] { return refreshOrder(logic); });
    auto* content = new QWidget;
    fillBackground(content, pds::page());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    _body = scroll;
    // Index 1 is right below the title bar. The old body, still waiting for deletion, and the
    // action bar are pushed down, so the bar stays last. The stretch of 1 gives the body all the
    // height the fixed parts leave.
    _column->insertWidget(1, scroll, 1);
    // An order that did not load shows the failure and a retry, no summary or tabs of empty
    // fields.
    if (_logic && _logic->failed()) {
        // These pointers refer to children of the body that was just given to deleteLater. The
        // failure page has no tabs to replace them with, so they are cleared; otherwise a later
        // showTab would reach deleted widgets.
        for (int i = 0; i < 2; ++i) {
            _tabs[i] = nullptr;
            _pages[i] = nullptr;
        }
        _tabColumn = nullptr;
        _tabsEnd = nullptr;
        column->addWidget(new RecordFailureView(QStringLiteral("加载失败"), [logic] {
            if (logic)
                spawn(logic->loadData());
        }));
        column->addStretch(1);
        scroll->setWidget(content);
        // The bar looks at detail() and not at failed(). It is hidden here when no order is held,
        // and stays usable when an earlier one still is.
        rebuildBar();
        return;
    }
    column->addWidget(buildSummary(content));
    auto* tabRow = new QWidget(content);
    fillBackground(tabRow, pds::card());
    auto* tabLine = new QHBoxLayout(tabRow);
    tabLine->setContentsMargins(16, 6, 16, 6);
    tabLine->setSpacing(18);
    const QString tabNames[2] = {QStringLiteral("稿件"), QStringLiteral("企划流程")};
    for (int i = 0; i < 2; ++i) {
        _tabs[i] = new QPushButton(tabNames[i], tabRow);
        _tabs[i]->setObjectName(i == 0 ? QStringLiteral("manuscriptTab") : QStringLiteral("processTab"));
        _tabs[i]->setFlat(true);
        _tabs[i]->setFont(pixelFont(15, true));
        _tabs[i]->setCursor(Qt::PointingHandCursor);
        connect(_tabs[i], &QPushButton::clicked, this, [this, i] { showTab(i); });
        tabLine->addWidget(_tabs[i]);
    }
    tabLine->addStretch(1);
    column->addSpacing(8);
    column->addWidget(tabRow);
    // Both tabs in one column, the hidden one taking no room: the page is as tall as the tab shown.
    _pages[0] = nullptr;
    // The old pages go away with the old body. With both entries null, showTab builds the visible
    // tab afresh from the new data and the other one waits until it is tapped.
    _pages[1] = nullptr;
    _tabColumn = column;
    // An empty widget of zero height that marks where tab pages end. showTab looks up its position
    // every time it inserts a page.
    _tabsEnd = new QWidget(content);
    _tabsEnd->setFixedHeight(0);
    column->addWidget(_tabsEnd);
    column->addStretch(1);
    scroll->setWidget(content);
    // _tab is kept across rebuilds, so a reload while the process tab is open comes back to the
    // process tab.
    showTab(_tab);
    rebuildBar();
}

QWidget* PlanOrderDetailView::buildSummary(QWidget* parent) {
    QWidget* block = planBlock(parent);
    block->setObjectName(QStringLiteral("orderSummary"));
    QVBoxLayout* column = planBlockColumn(block);
    // Holds no value until an order is loaded. The block is built all the same, with empty texts
    // and default amounts, so the page keeps its shape while loading.
    const std::optional<PlanOrderDetailModel> order = _logic ? _logic->detail() : std::nullopt;
    // Takes a pointer to a model field, so the test for a loaded order is written once.
    // text(&PlanOrderDetailModel::Title) gives the shown title, or an empty string when there is
    // no order.
    const auto text = [&order](const std::optional<QString> PlanOrderDetailModel::*key) {
        return order ? ValueUtil::shownText((*order).*key) : QString();
    };
    column->addWidget(planHeading(text(&PlanOrderDetailModel::Title), 18, block));
    auto* deadline = new DialogTapRow(block);
    deadline->setObjectName(QStringLiteral("deadlineRow"));
    auto* deadlineLine = new QHBoxLayout(deadline);
    deadlineLine->setContentsMargins(0, 0, 0, 0);
    QLabel* deadlineText =
        textLabel(QString(text(&PlanOrderDetailModel::EnlistEndTimeTitle) + QStringLiteral("截稿")), 13,
                  pds::muted(), deadline);
    // The label would otherwise receive the mouse events over its area. Passing them through makes
    // the whole row, text and chevron included, one tap target.
    deadlineText->setAttribute(Qt::WA_TransparentForMouseEvents);
    deadlineLine->addWidget(deadlineText);
    deadlineLine->addStretch(1);
    QLabel* chevron = textLabel(QStringLiteral("›"), 16, pds::muted(), deadline);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    deadlineLine->addWidget(chevron);
    const QPointer<PlanOrderDetailLogic> c(_logic);
    connect(deadline, &QAbstractButton::clicked, this, [c] {
        if (!c)
            return;
        // When form() is "detail" the row goes back instead of opening the route, so no further
        // detail page is put on the stack. From anywhere else the plan is opened by id with
        // from=order.
        if (c->form() == QLatin1String("detail"))
            navigation().back();
        else
            navigation().toNamed(
                QStringLiteral("/chowk/plan/detail"),
                {{QStringLiteral("id"), c->id()}, {QStringLiteral("from"), QStringLiteral("order")}});
    });
    column->addWidget(deadline);
    auto* who = new QHBoxLayout;
    who->setSpacing(6);
    who->addWidget(planPicture(text(&PlanOrderDetailModel::Face), 20, 20, 10, block));
    who->addWidget(textLabel(text(&PlanOrderDetailModel::FirstName), 14, pds::ink(), true, block));
    who->addStretch(1);
    column->addLayout(who);
    column->addWidget(detailDivider(block));
    const std::optional<OrderNode> current = _logic ? _logic->currentNode() : std::nullopt;
    column->addWidget(planFigureRow(
        QStringLiteral("当前节点"), current ? planNodeLine(current->Name, current->Pre) : QString(),
        order ? order->EnlistPayAmount : Amount(), order ? order->EnlistAmount : Amount(), block));
    return block;
}

// Needs a logic: _logic is used here without a check, which holds because buildManuscripts returns
// early when there is none.
QWidget* PlanOrderDetailView::buildUploadCard(const OrderNode& node, QWidget* parent) {
    QWidget* card = planBlock(parent, 12);
    card->setObjectName(QStringLiteral("uploadCard"));
    QVBoxLayout* column = planBlockColumn(card);
    column->addWidget(textLabel(ValueUtil::shownText(node.Name), 15, pds::ink(), true, card));
    column->addWidget(detailDivider(card));
    // The slots belong to the logic and not to this card, so pictures the painter has picked
    // remain when a rebuild replaces the card.
    UploadSlots* model = _logic->manuscripts();
    const QPointer<PlanOrderDetailLogic> logic(_logic);
    auto* grid = new ManuscriptGrid(
        model, ValueUtil::shownText(node.UploadTimeTitle),
        [logic](int index) {
            if (logic)
                logic->deleteNodeImage(index);
        },
        card);
    grid->setVisible(model->count() > 0);
    // The grid is the context object, so the connection ends with the grid. Without that, the
    // longer-lived model would keep calling into a card that a rebuild has deleted. An empty model
    // hides the grid, and the first picture brings it back.
    connect(model, &UploadSlots::changed, grid, [grid, model] { grid->setVisible(model->count() > 0); });
    column->addWidget(grid);
    // The caption is chosen once, when the card is built, from the images already uploaded.
    // Pictures that are merely picked change the grid's visibility but not this text, which
    // follows at the next rebuild.
    auto* add = new QPushButton(
        _logic->uploadedImages().isEmpty() ? QStringLiteral("上传稿件") : QStringLiteral("添加稿件"), card);
    add->setObjectName(QStringLiteral("addManuscript"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                               pds::accent.name() + QStringLiteral(";}")));
    const QPointer<PlanOrderDetailLogic> c(_logic);
    connect(add, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->pickMultiImage());
    });
    column->addWidget(add, 0, Qt::AlignHCenter);
    return card;
}

// Lists the stages first, then the requests still waiting for an answer, then the notice that the
// other side has reviewed. The result is never null: without a logic the page is empty, and
// without an order it ends after the stages.
QWidget* PlanOrderDetailView::buildManuscripts(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("manuscriptPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    if (!_logic)
        return page;
    const std::optional<PlanOrderDetailModel>& order = _logic->detail();
    const bool running = order && order->stateKind() == PlanState::Pending;
    const bool finished = order && order->stateKind() == PlanState::Finish;
    for (const OrderNode& node : _logic->shownNodes()) {
        const bool isCurrent = ValueUtil::shownText(node.IsCurrent) == QLatin1String("1");
        // All three conditions are needed for the upload card: the node is current, the order is
        // Pending and the viewer is the painter. The buyer sees the same node as an ordinary card,
        // and so does the painter once the order is finished.
        if (isCurrent && running && _logic->isPainter()) {
            column->addWidget(buildUploadCard(node, page));
            continue;
        }
        auto* card = new PlanOrderNodeCard(page);
        card->setObjectName(QStringLiteral("orderNodeCard"));
        card->bind(node, isCurrent, finished);
        // A painted card's fixed height is the one measured at the width it had when made; in
        // this column it takes the height its content needs at the width it is given.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        card->setSizePolicy(policy);
        column->addWidget(card);
    }
    if (!order)
        return page;
    // The cards are children of this view, but their handlers are plain functions held by the
    // button connections. The guarded pointer makes a call that comes after the view is gone do
    // nothing.
    const QPointer<PlanOrderDetailView> self(this);
    // A missing list counts as empty, and requests that were already answered or withdrawn are
    // passed over. With three ending requests of which one is still in the Apply state, one card
    // appears.
    for (const InfoApply& a : order->EndsApply.value_or(QList<InfoApply>()))
        if (a.stateKind() == ApplyState::Apply) {
            const QString applyId = ValueUtil::shownText(a.id);
            column->addWidget(applyCard(
                QStringLiteral("终止企划申请"),
                [self, applyId] {
                    if (self)
                        self->openEndDetail(applyId);
                },
                page));
        }
    // value_or returns a temporary list that lives only as long as the loop. The handler therefore
    // captures the request itself as a copy; a reference to it would dangle by the time the card
    // is tapped.
    for (const InfoApply& a : order->AmountsApply.value_or(QList<InfoApply>()))
        if (a.stateKind() == ApplyState::Apply)
            column->addWidget(applyCard(
                QStringLiteral("稿酬调整申请"),
                [self, a] {
                    if (self)
                        self->openAmountSheet(a);
                },
                page));
    for (const InfoApply& a : order->DaysApply.value_or(QList<InfoApply>()))
        if (a.stateKind() == ApplyState::Apply)
            column->addWidget(applyCard(
                QStringLiteral("修改截稿日期申请"),
                [self, a] {
                    if (self)
                        self->openDaysSheet(a);
                },
                page));
    // The mirror image of the choice in planOrderBar, because here the other side's flag is
    // wanted: a painter looks at IsReview, the buyer at IsEnlistReview.
    const bool otherReviewed = detailYes(_logic->isPainter() ? order->IsReview : order->IsEnlistReview);
    if (otherReviewed) {
        // Reuses the request card for its look, then gets a name of its own so that it can be told
        // apart from real requests. Tapping it opens the reviews for reading, not for writing.
        QWidget* notice = applyCard(
            QStringLiteral("对方已完成评价"),
            [self] {
                if (self)
                    self->openReviews(false);
            },
            page);
        notice->setObjectName(QStringLiteral("reviewNotice"));
        column->addWidget(notice);
    }
    column->addStretch(1); // height the page is given beyond its cards stays below them
    return page;
}

// Draws the stage log as one timeline. Every entry after the first gets a heading tile, and the
// log lines of an entry follow as smaller tiles below it.
QWidget* PlanOrderDetailView::buildProgress(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("processPage"));
    fillBackground(page, pds::card());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);
    const std::optional<PlanOrderDetailModel> order = _logic ? _logic->detail() : std::nullopt;
    const QList<NodeProgress> logs =
        order ? order->NodeLogs.value_or(QList<NodeProgress>()) : QList<NodeProgress>();
    // Besides showing the placeholder, this return guards the code below. Entries can only come
    // from a loaded order, so past this point both order and _logic are present and are used
    // without checks.
    if (logs.isEmpty()) {
        column->addWidget(new EmptyView({}, page));
        return page;
    }
    const bool finished = order->stateKind() == PlanState::Finish;
    const QString currentId =
        _logic->currentNode() ? ValueUtil::shownText(_logic->currentNode()->id) : QString();
    // Shared by all tiles through the capture by reference, and cleared by the first tile made,
    // whichever it is. If the first entry has no log lines, the heading of the second entry
    // becomes the top of the timeline.
    bool first = true;
    const auto tile = [&](QWidget* content, bool filled, bool small, bool last) {
        TimelineTile::Options o;
        o.isFirst = first;
        o.isLast = last;
        first = false;
        o.beforeLineStyle.color = pds::price;
        o.afterLineStyle.color = pds::price;
        o.indicatorStyle.width = 12;
        o.indicatorStyle.height = small ? 8 : 12;
        // A filled dot takes the price colour. An open one takes the card colour, which is the
        // page background, so it looks like a gap in the line.
        o.indicatorStyle.color = filled ? pds::price : pds::card();
        auto* t = new TimelineTile(content, o, page);
        column->addWidget(t);
        return t;
    };
    for (int i = 0; i < logs.size(); ++i) {
        const NodeProgress& entry = logs[i];
        const bool last = i + 1 == logs.size();
        // The first entry has no heading of its own and contributes just its log lines.
        if (i > 0) {
            const bool current = !last && ValueUtil::shownText(entry.id) == currentId && !finished;
            // The last entry stands for the end of the order and lights up only when the order is
            // finished; the others light up only while they are current. With four entries, the
            // third being current and the order running, the third is lit and the second and
            // fourth are muted. Once finished, the fourth alone is lit.
            const bool lit = last ? finished : current;
            auto* heading = new QWidget(page);
            auto* line = new QHBoxLayout(heading);
            line->setContentsMargins(8, 6, 0, 6);
            QString title = ValueUtil::shownText(entry.Name);
            // Stages carry their share as a percentage, for example a name followed by "30%". The
            // closing entry is not a stage and shows its name alone.
            if (!last)
                title = QString(title + QStringLiteral(" ") + ValueUtil::shownText(entry.Pre) +
                                QStringLiteral("%"));
            QLabel* name = textLabel(title, 15, lit ? pds::ink() : pds::muted(), true, heading);
            name->setObjectName(QStringLiteral("processHeading"));
            line->addWidget(name);
            // The "已完成" mark comes from the entry's own IsConfirm, independent of which node is
            // current, so a muted heading can carry it.
            if (!last && detailYes(entry.IsConfirm))
                line->addWidget(textLabel(QStringLiteral("已完成"), 11, pds::accent, heading));
            line->addStretch(1);
            TimelineTile* t = tile(heading, lit, false, last);
            t->setObjectName(last ? QStringLiteral("processEnd") : QStringLiteral("processNode"));
        }
        for (const ProgressIntroduction& log : entry.Logs.value_or(QList<ProgressIntroduction>())) {
            auto* box = new QWidget(page);
            auto* v = new QVBoxLayout(box);
            v->setContentsMargins(8, 4, 0, 8);
            v->setSpacing(6);
            auto* row = new QHBoxLayout;
            row->addWidget(textLabel(ValueUtil::shownText(log.Remark), 12, pds::muted(), box), 1);
            row->addWidget(textLabel(ValueUtil::shownText(log.AccTimeTitle), 12, pds::muted(), box));
            v->addLayout(row);
            const QStringList images = log.Images.value_or(QStringList());
            if (!images.isEmpty()) {
                auto* strip = new QHBoxLayout;
                strip->setSpacing(8);
                for (const QString& image : images)
                    strip->addWidget(ImageHelper::loadWHCirImage(imageUrl(image), 64, 64, 10));
                strip->addStretch(1);
                v->addLayout(strip);
            }
            // Log lines use the small open dot and never close the timeline, so the line runs on
            // past them.
            TimelineTile* t = tile(box, false, true, false);
            t->setObjectName(QStringLiteral("processLog"));
        }
    }
    return page;
}

// Refills the same layout each time instead of replacing the bar widget, so the bar keeps its
// place at the bottom of the outer column.
void PlanOrderDetailView::rebuildBar() {
    QLayout* layout = _bar->layout();
    clearLayout(layout);
    auto* row = static_cast<QHBoxLayout*>(layout);
    row->setContentsMargins(16, 10, 16, 16);
    row->setSpacing(6);
    const bool loaded = _logic && _logic->detail();
    // The fixed height of 83 would leave an empty strip while no order is loaded, so the bar is
    // hidden and nothing is put into it.
    _bar->setVisible(loaded);
    if (!loaded)
        return;
    const PlanOrderBar bar = planOrderBar(*_logic->detail(), _logic->isPainter(), _logic->currentNode());
    // An ended order (refunded, cancelled) has nothing left to do here: no empty white bar.
    _bar->setVisible(bar.more || !bar.contact.isEmpty() || !bar.action.isEmpty());
    if (bar.more) {
        auto* more = new QPushButton(QStringLiteral("更多"), _bar);
        more->setObjectName(QStringLiteral("barMore"));
        more->setFlat(true);
        more->setCursor(Qt::PointingHandCursor);
        more->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                                    pds::secondary().name() + QStringLiteral(";}")));
        // The view itself is captured here, which is fine because it is also the context object:
        // the connection is dropped when the view is destroyed.
        connect(more, &QPushButton::clicked, this, [this] { openMore(); });
        row->addWidget(more);
    }
    row->addStretch(1);
    if (!bar.contact.isEmpty()) {
        QPushButton* contact = detailBarButton(bar.contact, false, true, _bar);
        contact->setObjectName(QStringLiteral("contactButton"));
        connect(contact, &QPushButton::clicked, this, [this] { tapContact(); });
        row->addWidget(contact);
    }
    if (!bar.action.isEmpty()) {
        QPushButton* action = detailBarButton(bar.action, true, bar.actionRed, _bar);
        action->setObjectName(QStringLiteral("actionButton"));
        // The button is greyed out while a payment or another action is running, as seen when the
        // bar was built. tapAction asks again, so a tap that arrives after such a change but
        // before the next rebuild is ignored.
        action->setEnabled(!_logic->payBusy() && !_logic->acting());
        connect(action, &QPushButton::clicked, this, [this] { tapAction(); });
        row->addWidget(action);
    }
}

void PlanOrderDetailView::tapContact() {
    if (!_logic || !_logic->detail())
        return;
    const PlanOrderDetailModel& order = *_logic->detail();
    navigation().toNamed(
        planChatRoute(ValueUtil::shownText(order.MemberId), ValueUtil::shownText(order.FirstName)));
}

// Carries out whatever the action button stands for at this moment, worked out from the logic's
// present state and not from the text on the button that was tapped.
void PlanOrderDetailView::tapAction() {
    if (!_logic || !_logic->detail() || _logic->payBusy() || _logic->acting())
        return;
    const PlanOrderBar bar = planOrderBar(*_logic->detail(), _logic->isPainter(), _logic->currentNode());
    // The branch is taken by comparing the caption, so these two strings must stay identical to
    // the ones in planOrderBar. If one is reworded there alone, a tap on a finished order falls
    // through to the upload or confirm branch.
    if (bar.action == QStringLiteral("查看评价")) {
        openReviews(false);
    } else if (bar.action == QStringLiteral("去评价")) {
        openReviews(true);
    } else if (_logic->isPainter()) {
        spawn(_logic->uploadNode());
    } else {
        const std::optional<OrderNode> current = _logic->currentNode();
        // The same test that leaves the buyer's button grey. With no current node or no images
        // there is nothing to confirm, and the toast explains why.
        if (!current || !current->Images || current->Images->isEmpty()) {
            feedback().toast(QStringLiteral("等待画师上传稿件"));
            return;
        }
        const auto [title, content] = planConfirmTexts(current);
        const QPointer<PlanOrderDetailView> self(this);
        showConfirmContentDialog(this, title, content, [self] {
            if (self)
                self->confirmCurrentNode();
        });
    }
}

// Checks the busy flags again, because the state can change while the confirm dialog is open and a
// second confirmation must not go out beside a running one.
void PlanOrderDetailView::confirmCurrentNode() {
    if (!_logic || _logic->payBusy() || _logic->acting())
        return;
    const QPointer<PlanOrderDetailLogic> c(_logic);
    // If the next stage still has to be paid, nothing is sent yet: the payment sheet opens and
    // confirmAndPayNode runs with the chosen channel. Otherwise the node is confirmed directly,
    // with no payment step.
    if (_logic->nextNodeUnpaid()) {
        showPlanPaymentDialog(
            this,
            [c](const QString& channel) {
                if (c)
                    spawn(c->confirmAndPayNode(channel));
            },
            _logic->balance(), _logic->getCurrentAmount());
        return;
    }
    spawn(_logic->confirmNode());
}

void PlanOrderDetailView::openServiceSheet() {
    cards::SheetEntry service;
    service.title = QStringLiteral("联系客服");
    // Captures nothing, since the target comes from the configuration. The entry works before an
    // order is loaded and without a logic.
    service.act = [] {
        navigation().toNamed(
            planChatRoute(ZorvConfig::customerServiceUid(), ZorvConfig::customerServiceName()));
    };
    cards::showActionSheet(this, {service});
}

// Offers the same three changes to both sides. Each entry checks the view when it is tapped, as
// the action sheet runs its entries after this function has returned.
void PlanOrderDetailView::openMore() {
    if (!_logic || !_logic->detail())
        return;
    const QPointer<PlanOrderDetailView> self(this);
    cards::SheetEntry days;
    days.title = QStringLiteral("更改截稿时间");
    days.act = [self] {
        if (self)
            self->openDeadlineSheet();
    };
    cards::SheetEntry amount;
    amount.title = QStringLiteral("稿酬调整");
    amount.act = [self] {
        if (self)
            self->openAmountApply();
    };
    cards::SheetEntry end;
    end.title = QStringLiteral("终止企划");
    end.act = [self] {
        if (self)
            self->openEndApply();
    };
    cards::showActionSheet(this, {days, amount, end});
}

void PlanOrderDetailView::openDeadlineSheet() {
    if (!_logic)
        return;
    const QPointer<PlanOrderDetailLogic> c(_logic);
    const QDate first = _logic->openTime().date();
    // The preselected day must not lie before the first selectable one, so the later of the two
    // times is used. With an opening time of 10 May and an end time of 3 May the picker starts on
    // 10 May; with an end time of 20 May it starts there.
    const QDate initial = std::max(_logic->openTime(), _logic->endTime()).date();
    // The dates are captured by value when the sheet is asked for, so a reload in the meantime
    // does not shift the picker's limits.
    showSheetFor(this, [c, first, initial](PanelClose close) -> QWidget* {
        CalendarOptions options;
        options.firstDate = first;
        options.initialDate = initial;
        options.lastDate = planLastDeadline(first);
        options.dayLabel = QStringLiteral("截稿");
        options.isModify = true;
        options.isAllButton = true;
        // The sheet closes before the request is sent and does not wait for its result, unlike the
        // answers in the request sheets, which stay open on failure.
        options.onConfirm = [c, close](const QDate& day) {
            if (close)
                close();
            if (c)
                spawn(c->setEndTime(day));
        };
        auto* picker = new MyCalendarDatePicker(options);
        picker->setObjectName(QStringLiteral("deadlinePicker"));
        QWidget* panel = planSheetPanel(QStringLiteral("截稿日期"), close, true, picker);
        panel->setObjectName(QStringLiteral("deadlineSheet"));
        return panel;
    });
}

void PlanOrderDetailView::openEndApply() {
    if (!_logic)
        return;
    const QPointer<PlanOrderDetailLogic> c(_logic);
    // The order is reloaded only when the pushed page hands back true. Leaving it without a result
    // gives an invalid QVariant, whose toBool() is false, so nothing is fetched again.
    navigation().toNamed(QStringLiteral("/plan/endApply"), _logic->endApplyArguments(),
                         [c](const QVariant& result) {
                             if (c && result.toBool())
                                 spawn(c->loadData());
                         });
}

void PlanOrderDetailView::openAmountApply() {
    if (!_logic)
        return;
    const QPointer<PlanOrderDetailLogic> c(_logic);
    navigation().toNamed(QStringLiteral("/plan/amountApply/"), _logic->amountApplyArguments(),
                         [c](const QVariant& result) {
                             if (c && result.toBool())
                                 spawn(c->loadData());
                         });
}

// Needs no logic to open, as the request id is all the route takes. If the logic is missing or
// gone when the page returns, the reload is simply skipped.
void PlanOrderDetailView::openEndDetail(const QString& applyId) {
    const QPointer<PlanOrderDetailLogic> c(_logic);
    navigation().toNamed(QStringLiteral("/plan/endApply/detail"), {{kRouteValueKey, applyId}},
                         [c](const QVariant& result) {
                             if (c && result.toBool())
                                 spawn(c->loadData());
                         });
}

// The request comes in by reference but is captured as a copy, because the sheet's callbacks run
// long after the caller's object may have been replaced by a reload.
void PlanOrderDetailView::openAmountSheet(const InfoApply& apply) {
    if (!_logic)
        return;
    const QPointer<PlanOrderDetailLogic> c(_logic);
    const QPointer<PlanOrderDetailView> self(this);
    showSheetFor(this, [c, self, apply](PanelClose close) -> QWidget* {
        const QString applyId = ValueUtil::shownText(apply.id);
        QWidget* buttons = applyButtons(
            apply,
            [c, applyId, close] {
                if (c)
                    spawn(planAnswerThenClose(c->cancelAmountOrder(applyId), close));
            },
            [c, applyId, close] {
                if (c)
                    spawn(planAnswerThenClose(c->rejectAmountOrder(applyId), close));
            },
            [c, self, apply, applyId, close] {
                if (!c)
                    return;
                // The two sides agree in different ways. The painter's agreement costs nothing and
                // is sent straight away, and the sheet closes if it is accepted. The buyer has to
                // pay first and goes on to the steps below.
                if (c->isPainter()) {
                    spawn(planAnswerThenClose(c->painterAgreeAmountOrder(applyId), close));
                    return;
                }
                // The publisher pays the difference: the sheet gives way to the payment sheet, and
                // AGREEAMOUNTORDER goes out only once a channel was chosen there.
                // Amounts that are none or no amount are no difference to pay: nothing is asked for.
                const std::optional<Money> difference = planFeeDifference(apply);
                // Returning here leaves the sheet open and sends nothing, so the request stays
                // unanswered and can be tried again.
                if (!difference) {
                    feedback().toast(QStringLiteral("价格无法读取，暂不能支付，请稍后重试"), ToastKind::Info);
                    return;
                }
                if (close)
                    close();
                // The view is the parent of the payment sheet, so it is tested here apart from the
                // logic, which was tested at the start of the handler.
                if (!self)
                    return;
                showPlanPaymentDialog(
                    self,
                    [c, applyId](const QString& channel) {
                        if (c)
                            spawn(c->agreeAmountOrder(applyId, channel));
                    },
                    c->balance(), difference);
            },
            nullptr);
        QWidget* sheet = applySheet(QStringLiteral("稿酬调整"), close,
                                    {{QStringLiteral("当前稿酬"), money::shownAsSent(apply.CurrentAmount)},
                                     {QStringLiteral("调整后"), money::shownAsSent(apply.AdjustedAmount)}},
                                    buttons);
        sheet->setObjectName(QStringLiteral("amountSheet"));
        return sheet;
    });
}

// Works like the fee sheet but without a payment step, so all three answers take the same path:
// send, then close if the result is true. No pointer to the view is needed, because nothing is
// opened afterwards.
void PlanOrderDetailView::openDaysSheet(const InfoApply& apply) {
    if (!_logic)
        return;
    const QPointer<PlanOrderDetailLogic> c(_logic);
    showSheetFor(this, [c, apply](PanelClose close) -> QWidget* {
        const QString applyId = ValueUtil::shownText(apply.id);
        QWidget* buttons = applyButtons(
            apply,
            [c, applyId, close] {
                if (c)
                    spawn(planAnswerThenClose(c->cancelDaysOrder(applyId), close));
            },
            [c, applyId, close] {
                if (c)
                    spawn(planAnswerThenClose(c->rejectDaysOrder(applyId), close));
            },
            [c, applyId, close] {
                if (c)
                    spawn(planAnswerThenClose(c->agreeDaysOrder(applyId), close));
            },
            nullptr);
        QWidget* sheet =
            applySheet(QStringLiteral("截稿日期调整"), close,
                       {{QStringLiteral("当前截稿时间"), ValueUtil::shownText(apply.CurrentEndTimeTitle)},
                        {QStringLiteral("调整后"), ValueUtil::shownText(apply.AdjustedEndTimeTitle)}},
                       buttons);
        sheet->setObjectName(QStringLiteral("daysSheet"));
        return sheet;
    });
}

// Reading opens the review page by order id and leaves it at that. Writing also passes a callback
// that reloads the order, so that the flags behind the action button are read again and it can
// change from "去评价" to "查看评价".
void PlanOrderDetailView::openReviews(bool write) {
    if (!_logic)
        return;
    const QString id = _logic->id();
    if (!write) {
        openPlanReviewWatch(id);
        return;
    }
    const QPointer<PlanOrderDetailLogic> c(_logic);
    openPlanReview(id, [c] {
        if (c)
            spawn(c->loadData());
    });
}

} // namespace kavri

#include "moc_plan_order_detail_view.cpp"
