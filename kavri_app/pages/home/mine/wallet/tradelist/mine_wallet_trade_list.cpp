/*
 * Supplies the trade list page: its registration, its rows and the two controllers behind it. The
 * binding registers the header logic and the list controller, and the page builder then looks both
 * up. The header logic reaches the list through the same container, so the two halves share no
 * stored pointer. A tap on a row sends the whole record along to the detail page, which also uses
 * tradeAmountText() from here so that both pages show an amount alike.
 */
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_records_header.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/wallet_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace wst = wallet_style;

// The date is the local day of the app clock's instant: 17:00 UTC already counts as the next day
// in UTC+8.
QDate tradeListToday() {
    return QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date();
}

// Written out by hand because this page needs two controllers, not a single logic. The lambda runs
// at once, during initialisation, and its result is the page's registration. The binding has to
// run before the page builder, which expects to find both objects in the container.
const PageRegistered kTradeListBinding = [] {
    PageRegistry::instance().addBinding(BindingName::MineWalletTradeListBinding, [](const RouteInfo&) {
        di().lazyPut<MineWalletTradeListLogic>([] { return std::make_unique<MineWalletTradeListLogic>(); });
        di().lazyPut<MineWalletTradeListController>(
            [] { return std::make_unique<MineWalletTradeListController>(); });
    });
    return registerPage(PageName::MineWalletTradeListPage, [](const RouteInfo&) -> QWidget* {
        return new MineWalletTradeListPage(di().find<MineWalletTradeListLogic>(),
                                           di().find<MineWalletTradeListController>());
    });
}();

// One record: name and signed amount, kind and state, time.
class WalletTradeRow final : public BoundRow<MineTransModel> {
public:
    // Builds empty labels only; the texts arrive through bind().
    WalletTradeRow() {
        setObjectName(QStringLiteral("tradeRow"));
        QVBoxLayout* outer = blocks::columnOf(this, 0, QMargins(12, 5, 12, 5));
        auto* card = new blocks::Card(wst::card(), this, 8);
        outer->addWidget(card);
        QVBoxLayout* v = blocks::columnOf(card, 6, QMargins(14, 12, 14, 12));
        auto* first = new QHBoxLayout;
        _name = wallet::lineLabel(QString(), 15, wst::ink(), false, card);
        _name->setObjectName(QStringLiteral("tradeName"));
        // The name gives up its own width claim and takes what is left, so a long one cannot push
        // the amount out of the row.
        _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        first->addWidget(_name, 1);
        _amount = wallet::lineLabel(QString(), 16, wst::amountRed, true, card);
        _amount->setObjectName(QStringLiteral("tradeAmount"));
        first->addWidget(_amount);
        v->addLayout(first);
        auto* second = new QHBoxLayout;
        _type = wallet::lineLabel(QString(), 13, wst::secondary(), false, card);
        _type->setObjectName(QStringLiteral("tradeType"));
        second->addWidget(_type, 1);
        _state = wallet::lineLabel(QString(), 13, wst::stateAmber, false, card);
        _state->setObjectName(QStringLiteral("tradeState"));
        second->addWidget(_state);
        v->addLayout(second);
        _time = wallet::lineLabel(QString(), 12, wst::muted(), false, card);
        _time->setObjectName(QStringLiteral("tradeTime"));
        v->addWidget(_time);
    }
    // Sets each label on every call, and shows or hides the state again, so a row bound a second
    // time keeps nothing of its former record.
    void bind(const MineTransModel& r, int) override {
        _name->setText(ValueUtil::shownText(r.Name));
        _amount->setText(tradeAmountText(r));
        _type->setText(ValueUtil::shownText(r.TypeTitle));
        // This check guards the dereference two lines down, so it must report a missing title as
        // empty.
        const bool hasState = !ValueUtil::isEmptyString(r.LockStateTitle);
        _state->setVisible(hasState);
        _state->setText(hasState ? *r.LockStateTitle : QString());
        _time->setText(ValueUtil::shownText(r.InTimeTitle));
    }

private:
    QLabel* _name;
    QLabel* _amount;
    QLabel* _type;
    QLabel* _state;
    QLabel* _time;
};

} // namespace

// An InType other than "in", a missing one included, counts as expense: "12.50" takes "+" for "in"
// and "-" for anything else. The amount goes on as the text that was sent, while the parsed value
// serves only to decide whether a sign fits.
QString tradeAmountText(const MineTransModel& record) {
    // "Amount" carries no sign of its own: one that is no amount (or already signed) shows none,
    // and one that is zero at the fen ("0.001") goes neither in nor out, so it has no sign.
    const std::optional<Money> amount = money::shown(record.Amount);
    if (!amount || amount->isZero())
        return money::shownAsSent(record.Amount);
    return money::shownAsSentWith(record.InType.value_or(QString()) == QLatin1String("in") ? u"+" : u"-",
                                  record.Amount);
}

// The list and the header logic below each build their own opening filter. They must stay the
// same, or the totals would cover other days than the rows beneath them.
MineWalletTradeListController::MineWalletTradeListController()
    : WalletRecordsList(QStringLiteral("MINETRANS"), WalletRecordFilter::monthToDate(tradeListToday())) {}

// Passes the base's paging parameters on unchanged and hands the answer back as it came, an empty
// one included.
QCoro::Task<std::optional<PagingData<MineTransModel>>>
MineWalletTradeListController::sendPage(PagingParams params) {
    co_return co_await walletApi().mineTrans(params);
}

MineWalletTradeListLogic::MineWalletTradeListLogic()
    : WalletRecordsHeaderLogic(QStringLiteral("MINETRANTOTAL"),
                               WalletRecordFilter::monthToDate(tradeListToday()), tradeListToday()) {}

// Looked up on each call, so the header logic keeps no pointer that could outlast the list
// controller.
WalletRecordsListBase* MineWalletTradeListLogic::list() const {
    return di().find<MineWalletTradeListController>();
}

MineWalletTradeListPage::MineWalletTradeListPage(MineWalletTradeListLogic* logic,
                                                 MineWalletTradeListController* list, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mineWalletTradeListPage"));
    fillBackground(this, wst::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("交易记录"), this));
    l->addWidget(new WalletRecordsHeaderView(logic, this));
    // Without a list controller the page stops at its title and header. The pointer serves only
    // for this check: the list below is given the controller's type, not this object.
    if (!list)
        return;
    RefreshListOptions<MineTransModel> o;
    // The record is copied into the route's arguments under the key that the detail page's
    // fromRoute() reads. The handler captures nothing, so it does not depend on this page.
    o.onItemClick = [](const MineTransModel& record, int) {
        navigation().toNamed(QStringLiteral("/mine/wallet/trade/detail"),
                             {{kRouteValueKey, QVariant::fromValue(record)}});
    };
    QWidget* rows = buildRefreshList<MineTransModel, MineWalletTradeListController>(rowsOf<WalletTradeRow>(),
                                                                                    std::move(o));
    rows->setObjectName(QStringLiteral("tradeList"));
    l->addWidget(rows, 1);
}

} // namespace kavri

#include "moc_mine_wallet_trade_list.cpp"
