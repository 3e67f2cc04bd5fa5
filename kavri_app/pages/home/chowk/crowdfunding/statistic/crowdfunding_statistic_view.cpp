/*
 * Registers the page that lists a campaign's backers and builds it from a header, a heading and a
 * refreshable list of order rows. The route's parameters feed two lazily made controllers: one
 * only carries what the caller passed, the other serves the orders. The list is tied to the second
 * one by tag alone, so the same tag text is put together in two places, from the route and from
 * the first controller, and the two must stay identical. Rows are built once and filled by bind,
 * which also keeps the order number the detail button opens.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/statistic/crowdfunding_statistic_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_fund_order_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

const PageRegistered kCrowdStatisticPage =
    registerTaggedPage<CrowdfundingStatisticView, CrowdfundingStatisticLogic>(
        PageName::CrowdfundingStatisticView, BindingName::CrowdfundingStatisticBinding,
        [](const RouteInfo& route) {
            const QString id = routeParameter(route, QStringLiteral("id"));
            const QString timeTag = routeParameter(route, QStringLiteral("timeTag"));
            const QString url = routeParameter(route, QStringLiteral("url"));
            const QString name = routeParameter(route, QStringLiteral("name"));
            di().lazyPut<CrowdfundingStatisticLogic>(
                [id, timeTag, url, name] {
                    return std::make_unique<CrowdfundingStatisticLogic>(id, timeTag, url, name);
                },
                CrowdfundingStatisticLogic::tagFor(route));
            // Put under the list's tag, not the page's, because that is the tag the list is given.
            // Only the id goes to the controller; the time tag is part of the tag alone and keeps
            // two open copies of one campaign apart.
            di().lazyPut<CrowdFundOrderLogic>([id] { return std::make_unique<CrowdFundOrderLogic>(id); },
                                              CrowdfundingStatisticLogic::listTagFor(route));
        });

class BackerRow final : public BoundRow<CrowdFundOrderModel> {
public:
    // Builds the row without any order in it. The button reads _bookNumber when it is clicked, so
    // it opens the order bound last, not one captured here.
    BackerRow() {
        setObjectName(QStringLiteral("backerRow"));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(16, 8, 16, 8);
        _avatar = new QWidget(this);
        _avatar->setFixedSize(cas::avatarSide, cas::avatarSide);
        // bind fills and clears this layout through _avatar->layout(), which would be null without
        // it.
        new QVBoxLayout(_avatar);
        _avatar->layout()->setContentsMargins(0, 0, 0, 0);
        h->addWidget(_avatar);
        auto* texts = new QVBoxLayout;
        _name = textLabel(QString(), 14, cas::ink(), true, this);
        texts->addWidget(_name);
        _tier = textLabel(QString(), 12, cas::muted(), this);
        _tier->setObjectName(QStringLiteral("backerTier"));
        texts->addWidget(_tier);
        h->addLayout(texts, 1);
        _detail = crowdOutlinedButton(QStringLiteral("订单详情"), false, this);
        _detail->setObjectName(QStringLiteral("backerOrderDetail"));
        connect(_detail, &QPushButton::clicked, this, [this] { openCrowdOrderDetail(_bookNumber); });
        h->addWidget(_detail);
    }
    void bind(const CrowdFundOrderModel& o, int) override {
        QLayout* al = _avatar->layout();
        // The avatar is a new widget on each bind; without clearing, a row bound twice would show
        // two.
        clearLayout(al);
        al->addWidget(crowdMemberAvatar(ValueUtil::shownText(o.Face), ValueUtil::shownText(o.MemberId),
                                        cas::avatarSide, _avatar));
        _name->setText(ValueUtil::shownText(o.FirstName));
        // The quantity the backer took, as the shipping list shows it.
        const QString amount = ValueUtil::shownText(o.Amount);
        // A missing amount counts as one: the name "A" with no amount reads "Ax1", with the amount
        // "3" it reads "Ax3".
        _tier->setText(QString(ValueUtil::shownText(o.Name) + QStringLiteral("x") +
                               (amount.isEmpty() ? QStringLiteral("1") : amount)));
        _bookNumber = ValueUtil::shownText(o.BookNumber);
    }

private:
    QWidget* _avatar;
    QLabel* _name;
    QLabel* _tier;
    QPushButton* _detail;
    QString _bookNumber;
};

} // namespace

// The id "7" and the time tag "100" give "CrowdfundingStatisticLogic7100".
QString CrowdfundingStatisticLogic::tagFor(const RouteInfo& route) {
    return QString(QStringLiteral("CrowdfundingStatisticLogic") +
                   routeParameter(route, QStringLiteral("id")) +
                   routeParameter(route, QStringLiteral("timeTag")));
}

// Must give the same text as the tag the view's constructor puts together; change both or the list
// is given a tag nothing was registered under.
QString CrowdfundingStatisticLogic::listTagFor(const RouteInfo& route) {
    return QString(QStringLiteral("CrowdFundOrderLogic_statistic") +
                   routeParameter(route, QStringLiteral("id")) +
                   routeParameter(route, QStringLiteral("timeTag")));
}

CrowdfundingStatisticView::CrowdfundingStatisticView(CrowdfundingStatisticLogic* logic, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("crowdfundingStatisticView"));
    fillBackground(this, cas::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("订单详情"), this));
    // Without its logic the page has no id or time tag to build the list's tag from, so it stays
    // at the title bar.
    if (!logic)
        return;
    column->addWidget(crowdCampaignHeader(logic->url(), logic->name(), logic->id(), this));
    auto* heading = textLabel(QStringLiteral("支持者"), 15, cas::ink(), true, this);
    heading->setContentsMargins(16, 12, 16, 6);
    column->addWidget(heading);
    RefreshListOptions<CrowdFundOrderModel> o;
    // The same text as listTagFor, made from the logic's own fields because the route is not at
    // hand here.
    o.tag = QString(QStringLiteral("CrowdFundOrderLogic_statistic") + logic->id() + logic->timeTag());
    o.isShowLoading = true;
    o.isShowMore = false;
    QWidget* list = buildRefreshList<CrowdFundOrderModel, CrowdFundOrderLogic>(rowsOf<BackerRow>(), o);
    list->setObjectName(QStringLiteral("backerList"));
    column->addWidget(list, 1);
}

} // namespace kavri

#include "moc_crowdfunding_statistic_view.cpp"
