/*
 * Fetches the latest followers of a topic and shows them as a column of creator cards under a
 * title bar. The controller starts the request in onInit() and calls update() when the answer is
 * in; the view follows the controller and rebuilds its bar and cards from followers() each time.
 * The view also rebuilds once in its constructor, so the title stands there before the network has
 * answered. The registration at the end ties page, binding and route factory together.
 */
#include "kavri_app/pages/home/topic/last_follow/last_follow.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {
namespace ts = topic_style;
} // namespace

std::unique_ptr<LastFollowLogic> LastFollowLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<LastFollowLogic>(route.parameters.value(QStringLiteral("id")),
                                             route.parameters.value(QStringLiteral("name")));
}

void LastFollowLogic::onInit() {
    spawn(loadData());
}

QString LastFollowLogic::title() const {
    return QStringLiteral("# ") + ValueUtil::truncateString(_topicName, 13) + QStringLiteral(" #");
}

QCoro::Task<void> LastFollowLogic::loadData() {
    // The controller can go away during the wait, so the guard is taken before it and members are
    // reached through it afterwards.
    const QPointer<LastFollowLogic> self(this);
    _followers.clear();
    auto pending = portfolioApi().lastFollowMembers(_id);
    std::optional<QList<PainterListModel>> answer = co_await std::move(pending);
    if (!self || self->isClosed())
        co_return;
    // A failed call (no value) and an empty answer end alike: the list stays as cleared above. The
    // load is still counted and announced.
    if (answer && !answer->isEmpty())
        self->_followers = std::move(*answer);
    ++self->_loads;
    self->update();
}

LastFollowView::LastFollowView(LastFollowLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("LastFollowView"));
    fillBackground(this, ts::card());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ts::card());
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 12, 0, 24);
    QLabel* heading = textLabel(QStringLiteral("用户推荐"), 16, ts::superTitle, true, content);
    heading->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    v->addWidget(heading);
    _list = new QVBoxLayout;
    v->addLayout(_list);
    v->addStretch(1);
    // The scroll area takes ownership of content, so nothing here has to delete it.
    scroll->setWidget(content);
    _column->addWidget(scroll, 1);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

void LastFollowView::rebuild() {
    if (!_logic)
        return;
    // The whole page follows the logic, its bar included.
    QWidget* bar = publishTitleBar(_logic->title());
    bar->setObjectName(QStringLiteral("lastFollowBar"));
    // The first pass inserts the bar at index 0, above the scroll area; later passes swap it in
    // place, which keeps that order.
    if (_bar) {
        _column->replaceWidget(_bar, bar);
        _bar->deleteLater();
    } else {
        _column->insertWidget(0, bar);
    }
    _bar = bar;
    // The old cards must go first, or each update would append the followers again below them.
    clearLayout(_list);
    const QList<PainterListModel> followers = _logic->followers();
    for (int i = 0; i < followers.size(); ++i) {
        auto* card = new PainterCard(PainterCardOptions{});
        card->setObjectName(QStringLiteral("lastFollower"));
        card->bind(followers[i], i);
        _list->addWidget(card);
    }
}

namespace {
const PageRegistered kLastFollowView = registerPage<LastFollowView, LastFollowLogic>(
    PageName::LastFollowView, BindingName::LastFollowBinding, &LastFollowLogic::fromRoute);
} // namespace

} // namespace kavri

#include "moc_last_follow.cpp"
