/*
 * Draws a plan's detail page and turns taps into commands or navigation. Each change the
 * controller announces runs rebuild(), which picks a loading, publisher or normal body and makes a
 * new bottom bar. The publisher's body holds a list served by a second controller, registered
 * beside the first under a tag derived from it; when that list's first page is empty it tells the
 * detail controller, and the page falls back to the normal body. Bar buttons go through act() and
 * menu entries through openMore(). Callbacks that may run late hold QPointers or copied ids, since
 * the page can close while they wait.
 */
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/chowk/plan/apply_list/plan_apply_list_logic.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

namespace ps = plan_style;

// Registers two controllers with linked tags. The list receives the detail's tag, which is how it
// finds the right controller to call setEmpty() on when several plan pages are open. The factories
// capture copies, as they can run after this function has returned.
void bindPlanDetail(const RouteInfo& route) {
    const QString tag = PlanDetailLogic::tagFor(route);
    di().lazyPut<PlanDetailLogic>([route] { return std::make_unique<PlanDetailLogic>(route); }, tag);
    const QString planId = routeParameter(route, QStringLiteral("id"));
    di().lazyPut<PlanApplyListLogic>(
        [planId, tag] { return std::make_unique<PlanApplyListLogic>(planId, tag); },
        PlanApplyListLogic::tagForDetail(tag));
}

const PageRegistered kPlanDetailPage = registerTaggedPage<PlanDetailView, PlanDetailLogic>(
    PageName::PlanDetailView, BindingName::PlanDetailBinding, &bindPlanDetail);

QString planDeadline(const std::optional<QString>& preEnd) {
    return QString(ValueUtil::orEmpty(preEnd) + QStringLiteral(" 截稿"));
}

QWidget* planLabelItem(const QString& glyph, const QString& text, QWidget* parent) {
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(textLabel(glyph, 13, ps::ink(), item));
    row->addWidget(textLabel(text, 12, ps::ink(), item));
    return item;
}

// Returns a box that already holds its heading; callers append the rest through sectionColumn().
QWidget* planSection(const QString& title, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 6);
    column->setSpacing(8);
    column->addWidget(planHeading(title, 16, box));
    return box;
}

// The cast is unchecked and relies on planSection() having installed a QVBoxLayout, so pass only
// widgets made there.
QVBoxLayout* sectionColumn(QWidget* section) {
    return static_cast<QVBoxLayout*>(section->layout());
}

void openPainterPage(const QString& memberId) {
    navigation().toNamed(
        routeText(QStringLiteral("/painter/detail"),
                  {{QStringLiteral("id"), memberId}, {QStringLiteral("timeTag"), currentTimeTag()}}));
}

// A tappable widget that runs `tap` on a click (labels inside let the click through).
class PlanTapArea final : public QWidget {
public:
    PlanTapArea(std::function<void()> tap, QWidget* parent) : QWidget(parent), _tap(std::move(tap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { callCopy(_tap); }

private:
    std::function<void()> _tap;
};

// Wraps the applicant card for the list. The kind is the plan's "GroupId", the same for each row
// of one list, while the applicant changes with each bind.
class ApplicantCardRow final : public BoundRow<PlanListModel> {
public:
    ApplicantCardRow(std::function<void(QString)> choose, std::function<void(QString)> cancel, QString kind)
        : _kind(std::move(kind)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 6, 12, 6);
        // The id is read from _applicant at the time of the tap and not captured here, so a row
        // bound to another applicant acts on the new one. The card is a child of the row and goes
        // with it, which is why its callbacks may capture this.
        _card = new EnlistUserCard([this, choose] { choose(ValueUtil::orEmpty(_applicant.id)); },
                                   [this, cancel] { cancel(ValueUtil::orEmpty(_applicant.id)); }, this);
        column->addWidget(_card);
    }
    void bind(const PlanListModel& applicant, int) override {
        // The row keeps its own copy because the card's callbacks need the id long after the
        // reference passed in has gone.
        _applicant = applicant;
        _card->bind(applicant, _kind);
    }

private:
    QString _kind;
    PlanListModel _applicant;
    EnlistUserCard* _card;
};

} // namespace

// Sets up what stays for the life of the page: the column and the title bar with its menu button.
// Body and bar come from rebuild(), which runs once here and then on each change of the
// controller. With a null logic nothing is connected and the loading view stays.
PlanDetailView::PlanDetailView(PlanDetailLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planDetailView"));
    fillBackground(this, ps::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    auto* trailing = new QWidget;
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->addStretch(1);
    _more = new QPushButton(QStringLiteral("···"), trailing);
    _more->setObjectName(QStringLiteral("moreButton"));
    _more->setFlat(true);
    _more->setFont(pixelFont(16, true));
    // The three dots are as wide as the font draws them (a CJK font's are full width), with the
    // button's own margins beside them: a fixed 32 showed one.
    _more->setFixedSize(std::max(32, _more->sizeHint().width()), 28);
    _more->setCursor(Qt::PointingHandCursor);
    connect(_more, &QPushButton::clicked, this, [this] { openMore(); });
    trailingRow->addWidget(_more);
    // The title bar takes index 0 of the column; rebuild() counts on that when it inserts the body
    // at index 1.
    _column->addWidget(planTitleBar(this, QStringLiteral("企划详情"), trailing));
    if (logic) {
        connect(logic, &PlanDetailLogic::closeRequested, this, [this] { closePanelPage(this); });
        follow(logic, this, [this] { rebuild(); });
    }
    rebuild();
}

// Looks the button up by its exact text in the current bar. The result is good only until the next
// rebuild, which replaces the bar, and it is null when there is no bar or no such button.
QPushButton* PlanDetailView::barButton(const QString& text) const {
    if (!_bar)
        return nullptr;
    for (QPushButton* b : _bar->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Chooses the body by kind. Loading and normal bodies are thrown away and built again each time,
// so they show the latest plan; a publisher's body is replaced only when the kind changes. When
// setEmpty() has been called, for instance, the kind goes from "publisher" to "normal" and the
// list is dropped.
void PlanDetailView::rebuild() {
    const bool publisher = _logic && _logic->showsPublisherBody();
    const QString kind = !_logic || !_logic->plan() ? QStringLiteral("loading")
                         : publisher                ? QStringLiteral("publisher")
                                                    : QStringLiteral("normal");
    // The publisher's body keeps its list (and its scroll) across rebuilds.
    if (_body && (kind != _bodyKind || kind != QLatin1String("publisher"))) {
        // Hidden at once, because deleteLater() waits for the event loop and the old body would
        // otherwise show beside the new one. Deferred deletion also matters when the rebuild
        // starts from a click inside the body, whose sender must survive its own handler.
        _body->hide();
        _body->deleteLater();
        _body = nullptr;
    }
    if (!_body) {
        _body = kind == QLatin1String("loading")     ? new LoadingView(this)
                : kind == QLatin1String("publisher") ? buildPublisherBody()
                                                     : buildNormalBody();
        // Index 1 lies between the title bar and the bottom bar, even if a bar is still in the
        // column from the last pass. The stretch gives the body all the height the two bars leave.
        _column->insertWidget(1, _body, 1);
    }
    _bodyKind = kind;
    // The bar is renewed on each pass, as its buttons depend on the role, the plan and the busy
    // flag. A tap on one of them can lead here while its click is still being handled, so the old
    // bar is hidden and deleted later.
    if (_bar) {
        _bar->hide();
        _bar->deleteLater();
    }
    _bar = buildBottomBar();
    if (_bar)
        _column->addWidget(_bar);
}

// Needs a loaded plan, which rebuild() makes sure of by choosing "loading" without one. The
// reference to the plan serves only while the widgets are built; a reload replaces the model, so
// the callbacks below copy the ids and paths they need.
QWidget* PlanDetailView::buildNormalBody() {
    const PlanDetailModel& plan = *_logic->plan();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("planNormalBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ps::card());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);

    // Title and its three labels.
    QWidget* title = planSection(ValueUtil::orEmpty(plan.Title), content);
    auto* labels = new QHBoxLayout;
    labels->addWidget(planLabelItem(QStringLiteral("▣"), ValueUtil::orEmpty(plan.Cate), title));
    labels->addStretch(1);
    labels->addWidget(planLabelItem(QStringLiteral("◷"), planDeadline(plan.PreEndTime), title));
    labels->addStretch(1);
    // Anything but "1", an absent value included, is shown as not open to the public.
    labels->addWidget(planLabelItem(QStringLiteral("◉"),
                                    plan.IsOpen == QStringLiteral("1") ? QStringLiteral("允许公开展示")
                                                                       : QStringLiteral("不允许公开展示"),
                                    title));
    sectionColumn(title)->addLayout(labels);
    column->addWidget(title);

    // The publisher with the follow button.
    auto* name = new QWidget(content);
    auto* nameRow = new QHBoxLayout(name);
    nameRow->setContentsMargins(16, 10, 16, 10);
    const QString member = ValueUtil::orEmpty(plan.MemberId);
    auto* who = new PlanTapArea([member] { openPainterPage(member); }, name);
    who->setObjectName(QStringLiteral("publisherArea"));
    auto* whoRow = new QHBoxLayout(who);
    whoRow->setContentsMargins(0, 0, 0, 0);
    whoRow->setSpacing(8);
    whoRow->addWidget(planPicture(ValueUtil::orEmpty(plan.Face), 40, 40, 20, who));
    whoRow->addWidget(textLabel(ValueUtil::truncateString(ValueUtil::orEmpty(plan.FirstName), 14), 15,
                                ps::ink(), true, who));
    nameRow->addWidget(who);
    nameRow->addStretch(1);
    // Reads the flag as doFollow() does: only "1" counts as followed. After a toggle the
    // controller's update rebuilds this body, which is how the button gets its new text and
    // colours.
    const bool followed = plan.IsFollow == QStringLiteral("1");
    auto* followButton = new QPushButton(followed ? QStringLiteral("已关注") : QStringLiteral("关注"), name);
    followButton->setObjectName(QStringLiteral("followButton"));
    followButton->setFixedSize(64, 26);
    followButton->setCursor(Qt::PointingHandCursor);
    // Filled with the accent colour while not followed, and an outline on a transparent ground
    // once followed.
    followButton->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:1px solid ") + ps::accent.name() +
                QStringLiteral(";border-radius:13px;background:") +
                (followed ? QStringLiteral("transparent") : ps::accent.name()) + QStringLiteral(";color:") +
                (followed ? ps::accent.name() : ps::onAccent.name()) + QStringLiteral(";}")));
    // The connection ends with the view but not with the controller, so the lambda checks a
    // guarded pointer of its own.
    const QPointer<PlanDetailLogic> c(_logic);
    connect(followButton, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->doFollow());
    });
    nameRow->addWidget(followButton);
    column->addWidget(name);

    QWidget* text = planSection(QStringLiteral("需求详情"), content);
    // A description may be many screens: laid out a screen at first and once per width, as typed.
    auto* description = new LongText(ValueUtil::orEmpty(plan.Description), text);
    description->setObjectName(QStringLiteral("planDescription"));
    description->setFont(pixelFont(14));
    // The text colour is set through a changed copy of the palette, which leaves the widget's
    // other colours as they were.
    QPalette ink = description->palette();
    ink.setColor(QPalette::WindowText, ps::secondary());
    description->setPalette(ink);
    sectionColumn(text)->addWidget(description);
    column->addWidget(text);

    // References: the linked OCs, then the example pictures.
    QWidget* refs = planSection(QStringLiteral("参考例图"), content);
    // An absent list is treated as an empty one. Without linked entries their caption and grid are
    // left out, whereas the caption for the example pictures is added in any case.
    const QList<PlanOC> ocs = plan.OClist.value_or(QList<PlanOC>());
    if (!ocs.isEmpty()) {
        sectionColumn(refs)->addWidget(textLabel(QStringLiteral("关联oc档案"), 12, ps::muted(), refs));
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        for (int i = 0; i < ocs.size(); ++i) {
            // Copied for the tap, which comes long after the loop; the time tag in the lambda is
            // taken at the tap, so each opening gets a current one.
            const QString ocId = ValueUtil::orEmpty(ocs[i].id);
            auto* tile =
                new PlanTapArea([ocId] { spawn(InterceptPage::toOCDetail(ocId, currentTimeTag())); }, refs);
            auto* tileColumn = new QVBoxLayout(tile);
            tileColumn->setContentsMargins(0, 0, 0, 0);
            tileColumn->addWidget(planPicture(ValueUtil::orEmpty(ocs[i].OCFace), 150, 150, 8, tile));
            tileColumn->addWidget(textLabel(ValueUtil::orEmpty(ocs[i].OCName), 13, ps::ink(), tile));
            // Two tiles to a row: entry 3 lands in row 1, column 1.
            grid->addWidget(tile, i / 2, i % 2);
        }
        sectionColumn(refs)->addLayout(grid);
    }
    sectionColumn(refs)->addWidget(textLabel(QStringLiteral("参考例图"), 12, ps::muted(), refs));
    // One path per picture in the plan's order. A picture without a path keeps its place as an
    // empty string, so the positions in the grid and in the viewer stay the same.
    QStringList paths;
    for (const PhotoImages& p : plan.photoImages.value_or(QList<PhotoImages>()))
        paths << ValueUtil::orEmpty(p.Path);
    auto* pictures = new QGridLayout;
    pictures->setSpacing(6);
    for (int i = 0; i < paths.size(); ++i) {
        // Each tile carries the whole list and its own index, so the viewer gets all the pictures
        // and starts at the tapped one. QStringList is implicitly shared, so these captures do not
        // duplicate the texts.
        auto* tile = new PlanTapArea(
            [paths, i] {
                QStringList addresses;
                // Converted one for one, so index i still names the tapped picture in the new
                // list.
                for (const QString& p : paths)
                    addresses << cards::pictureAddress(p);
                navigation().toNamed(QStringLiteral("/PhotoScreen"), {{QStringLiteral("imgList"), addresses},
                                                                      {QStringLiteral("index"), i},
                                                                      {QStringLiteral("openDown"), false},
                                                                      {QStringLiteral("isDown"), false}});
            },
            refs);
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->addWidget(planPicture(paths[i], 100, 100, 6, tile));
        // Three tiles to a row: picture 4 lands in row 1, column 1.
        pictures->addWidget(tile, i / 3, i % 3);
    }
    sectionColumn(refs)->addLayout(pictures);
    column->addWidget(refs);

    // The acceptance nodes on one line.
    QWidget* nodes = planSection(QStringLiteral("验收节点"), content);
    // A plan without nodes shows just the heading.
    const QList<PlanNode> list = plan.Nodes.value_or(QList<PlanNode>());
    for (int i = 0; i < list.size(); ++i) {
        auto* node = new PlanNodeTextArea;
        node->bind(ValueUtil::orEmpty(list[i].Name), list[i].Pre, 1, 99);
        TimelineTile::Options o;
        // Marks the ends of the line. With three nodes, index 0 is first and index 2 is last; a
        // single node is both at once.
        o.isFirst = i == 0;
        o.isLast = i + 1 == list.size();
        o.beforeLineStyle.color = ps::price;
        o.afterLineStyle.color = ps::price;
        o.indicatorStyle.color = ps::price;
        sectionColumn(nodes)->addWidget(new TimelineTile(node, o, nodes));
    }
    column->addWidget(nodes);
    // Takes up the spare height when the sections are shorter than the window, so they stay
    // together at the top.
    column->addStretch(1);
    // The content was made without a parent; here the scroll area becomes its owner.
    scroll->setWidget(content);
    return scroll;
}

// A heading block above the applicant list. As with the normal body, rebuild() calls it only with
// a loaded plan. Because the body outlives reloads while its kind stays the same, the texts taken
// from the plan here are those of the moment it was built.
QWidget* PlanDetailView::buildPublisherBody() {
    const PlanDetailModel& plan = *_logic->plan();
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("planPublisherBody"));
    fillBackground(body, ps::card());
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QWidget(body);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(16, 14, 16, 8);
    headColumn->setSpacing(6);
    headColumn->addWidget(planHeading(ValueUtil::orEmpty(plan.Title), 18, head));
    headColumn->addWidget(textLabel(planDeadline(plan.PreEndTime), 13, ps::secondary(), head));
    // The applicant count is shown for "Normal" plans only; other groups get the title and the
    // deadline.
    if (plan.GroupId == QStringLiteral("Normal"))
        headColumn->addWidget(
            planHeading(QString(QStringLiteral("应征画师 ") + plan.ApplyNum.text()), 15, head));
    column->addWidget(head);

    // The row callbacks hold the view weakly, and cancel also checks the controller at the time of
    // the tap. Choosing goes through the view because it closes the page and navigates; cancelling
    // an invitation goes straight to the controller, which asks for the closing itself on success.
    const QPointer<PlanDetailView> self(this);
    const QString kind = ValueUtil::orEmpty(plan.GroupId);
    const auto choose = [self](QString enlistId) {
        if (self)
            self->choose(enlistId);
    };
    const auto cancel = [self](QString enlistId) {
        if (self && self->_logic)
            spawn(self->_logic->doCancelInvite(enlistId));
    };
    // Makes one row per call and hands each its own copies of the callbacks and the kind.
    RowSpec<PlanListModel> rows{[choose, cancel, kind](int) -> BoundRow<PlanListModel>* {
        return new ApplicantCardRow(choose, cancel, kind);
    }};
    RefreshListOptions<PlanListModel> o;
    o.isShowMore = false;
    // Has to be the tag bindPlanDetail() used for the list controller. With the watch tag of the
    // separate list page, this body would not reach the list that reports back to this detail.
    o.tag = PlanApplyListLogic::tagForDetail(_logic->tag());
    column->addWidget(buildRefreshList<PlanListModel, PlanApplyListLogic>(rows, o), 1);
    return body;
}

// Returns null when there is no plan yet or the rules give the viewer no bar, and rebuild() then
// adds nothing. Otherwise the left side holds the budget above the applicant line and the right
// side the buttons.
QWidget* PlanDetailView::buildBottomBar() {
    // Cleared before the early return, since the old line is going away with its bar and must not
    // be handed out when no new one is made.
    _applicants = nullptr;
    if (!_logic || !_logic->plan() || !planShowsBottomBar(*_logic->plan(), _logic->identity()))
        return nullptr;
    const PlanDetailModel& plan = *_logic->plan();
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("planBottomBar"));
    bar->setFixedHeight(ps::bottomBarHeight);
    fillBackground(bar, ps::card());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(textLabel(planBudgetText(plan.AmountMin, plan.AmountMax), 17, ps::price, true, bar));
    const Count applyNum = plan.ApplyNum;
    const bool opens = planApplicantLineOpens(applyNum);
    const QString planId = _logic->id();
    // The line is there with no applicants too, but then a tap does nothing, the cursor is an
    // arrow and the "›" is missing. opens is captured, so the tap follows the same count as the
    // text on the line.
    auto* line = new PlanTapArea(
        [opens, planId] {
            if (opens)
                navigation().toNamed(QStringLiteral("/chowk/plan/ApplyList"),
                                     {{QStringLiteral("id"), planId}});
        },
        bar);
    line->setObjectName(QStringLiteral("applicantLine"));
    if (!opens)
        line->setCursor(Qt::ArrowCursor);
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(0, 0, 0, 0);
    lineRow->setSpacing(2);
    lineRow->addWidget(textLabel(planApplicantLine(applyNum), 12, ps::secondary(), line));
    if (opens)
        lineRow->addWidget(textLabel(QStringLiteral("›"), 13, ps::secondary(), line));
    lineRow->addStretch(1);
    left->addWidget(line);
    _applicants = line;
    row->addLayout(left, 1);
    // The list can be empty, as after a refused invitation; the bar then shows its left side
    // alone.
    const QList<PlanBarButton> buttons = planBarButtons(plan, _logic->identity(), ZorvConfig::profileUid());
    for (const PlanBarButton& b : buttons) {
        QPushButton* button = planButton(b.text, b.red, bar);
        // Buttons that only state something, such as "企划关闭", stay enabled during a command but get
        // no connection, so a tap on them has no effect. The others are disabled until the answer
        // arrives and the next rebuild.
        button->setEnabled(!_logic->busy() || b.action == PlanBarAction::none);
        const int action = int(b.action);
        if (b.action != PlanBarAction::none)
            connect(button, &QPushButton::clicked, this, [this, action] { act(action); });
        row->addWidget(button);
    }
    return bar;
}

// Carries out a bar button's action, passed as an int and cast back in the switch. The busy check
// here also covers accept and apply, which open a page and so do not pass through the controller's
// own guard.
void PlanDetailView::act(int action) {
    if (!_logic || !_logic->plan() || _logic->busy())
        return;
    const QPointer<PlanDetailLogic> c(_logic);
    const QString planId = _logic->id();
    // The apply page reads its values from the query; the plan is read again when it closes.
    const auto reloadAfter = [c](const QVariant&) {
        // The page's result is ignored, so the plan is read again even if the user came back
        // without applying. That is harmless and catches changes made meanwhile.
        if (c)
            spawn(c->loadData());
    };
    switch (PlanBarAction(action)) {
    case PlanBarAction::refuse:
        // No reload is needed for refusing or cancelling: on success the controller asks the page
        // to close, and on failure the plan is unchanged here.
        spawn(_logic->onRefuse());
        break;
    case PlanBarAction::cancelEnlist:
        spawn(_logic->cancelEnlist());
        break;
    // Accepting sends nothing by itself. It opens the apply page with the plan's "Eid" as "eID",
    // and that id is the one difference from an ordinary application.
    case PlanBarAction::accept:
        navigation().toNamed(routeText(QStringLiteral("/chowk/plan/apply"),
                                       {{QStringLiteral("pid"), planId},
                                        {QStringLiteral("eID"), ValueUtil::orEmpty(_logic->plan()->Eid)}}),
                             {}, reloadAfter);
        break;
    case PlanBarAction::apply:
        navigation().toNamed(
            routeText(QStringLiteral("/chowk/plan/apply"), {{QStringLiteral("pid"), planId}}), {},
            reloadAfter);
        break;
    case PlanBarAction::none:
        break;
    }
}

// The publisher picks an applicant. The plan id is copied before the page closes, because the
// callback needs it when neither the view nor its controller may be left.
void PlanDetailView::choose(const QString& enlistId) {
    if (!_logic)
        return;
    const QString planId = _logic->id();
    // The detail closes first; the checkout's result then opens the order, with nothing of
    // this page left to touch.
    closePanelPage(this);
    // Two different ids are at work: the checkout is opened with the application's id, the order
    // page with the plan's.
    navigation().toNamed(QStringLiteral("/plan/order/create"), {{QStringLiteral("id"), enlistId}},
                         [planId](const QVariant& result) {
                             // An invalid or false result, as from a checkout that was left early,
                             // opens nothing.
                             if (result.toBool())
                                 navigation().toNamed(routeText(QStringLiteral("/plan/order/detail"),
                                                                {{QStringLiteral("id"), planId}}));
                         });
}

// Builds the menu for the plan and role at the moment of the tap. The entries run later, so they
// hold guarded pointers and copied ids, and each checks what it needs when it is chosen.
void PlanDetailView::openMore() {
    if (!_logic || !_logic->plan())
        return;
    const PlanDetailModel plan = *_logic->plan();
    const QPointer<PlanDetailLogic> c(_logic);
    const QPointer<PlanDetailView> self(this);
    const QString planId = _logic->id();
    QList<cards::SheetEntry> entries;
    // Actions are matched by title against planMoreEntries(). A title without a branch here falls
    // through to the last one, the complaint, so a new entry needs a branch of its own.
    for (const QString& title : planMoreEntries(plan, _logic->identity())) {
        cards::SheetEntry e;
        e.title = title;
        if (title == QStringLiteral("编辑企划")) {
            // Opening the editor needs only the plan id; the view is needed afterwards, to close
            // itself when the editor returns true. Any other result leaves the page as it is.
            e.act = [self, planId] {
                navigation().toNamed(
                    routeText(QStringLiteral("/publish/plan"), {{QStringLiteral("id"), planId}}), {},
                    [self](const QVariant& result) {
                        if (self && result.toBool())
                            closePanelPage(self);
                    });
            };
        } else if (title == QStringLiteral("关闭企划")) {
            // Two waits, two checks: the view must exist to carry the dialog, and the controller
            // must exist when the user confirms.
            e.act = [self, c] {
                if (!self)
                    return;
                showConfirmContentDialog(self, QStringLiteral("确认关闭企划？"),
                                         QStringLiteral("企划关闭后将自动拒绝应征画师且无法恢复"), [c] {
                                             if (c)
                                                 spawn(c->doCancelPlan());
                                         });
            };
        } else if (title == QStringLiteral("开始招募")) {
            // Starting and stopping run without a dialog, unlike closing, which cannot be undone;
            // each of the two reverses the other.
            e.act = [c] {
                if (c)
                    spawn(c->doStartPlan());
            };
        } else if (title == QStringLiteral("停止招募")) {
            e.act = [c] {
                if (c)
                    spawn(c->doStopPlan());
            };
        } else {
            // The complaint needs the publisher's id along with the plan's, so both are copied
            // into the entry and it depends on neither the view nor the controller.
            const QString publisher = ValueUtil::orEmpty(plan.MemberId);
            e.act = [planId, publisher] {
                navigation().toNamed(routeText(QStringLiteral("/complaints"),
                                               {{QStringLiteral("type"), QStringLiteral("mbPlan")},
                                                {QStringLiteral("id"), planId},
                                                {QStringLiteral("toUid"), publisher}}));
            };
        }
        entries << e;
    }
    cards::showActionSheet(this, entries);
}

} // namespace kavri

#include "moc_plan_detail_view.cpp"
