/*
 * Shows the wallet's balance log for a period, with a header of filters and totals above a paged
 * list of entries. A binding and a page builder are registered at start-up. The binding offers the
 * header logic and the list controller to the container, and the page builder looks both up. Logic
 * and list each start from the whole current month, so the first totals and the first rows cover
 * the same period. The header logic reaches the list through the container, not through the page.
 */
#include "kavri_app/pages/home/mine/wallet/balance/mine_wallet_balance.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_records_header.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/wallet_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace wst = wallet_style;

// Goes through the app's clock() rather than QDate::currentDate(), so the period follows that
// clock. The conversion gives the date in local time.
QDate balanceToday() {
    return QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date();
}

// The lambda runs while statics are initialised, and the constant exists for that side effect. The
// page builder below only finds its two objects, so the binding has to run before it.
const PageRegistered kBalanceBinding = [] {
    PageRegistry::instance().addBinding(BindingName::MineWalletBalanceBinding, [](const RouteInfo&) {
        di().lazyPut<MineWalletBalanceLogic>([] { return std::make_unique<MineWalletBalanceLogic>(); });
        di().lazyPut<MineWalletBalanceController>(
            [] { return std::make_unique<MineWalletBalanceController>(); });
    });
    return registerPage(PageName::MineWalletBalancePage, [](const RouteInfo&) -> QWidget* {
        return new MineWalletBalancePage(di().find<MineWalletBalanceLogic>(),
                                         di().find<MineWalletBalanceController>());
    });
}();

// One entry: its group and value, what it is about (two lines at most), its time.
class WalletBalanceRow final : public BoundRow<TradeLogsEntity> {
public:
    WalletBalanceRow() {
        setObjectName(QStringLiteral("balanceRow"));
        QVBoxLayout* outer = blocks::columnOf(this, 0, QMargins(12, 5, 12, 5));
        auto* card = new blocks::Card(wst::card(), this, 8);
        outer->addWidget(card);
        QVBoxLayout* v = blocks::columnOf(card, 6, QMargins(14, 12, 14, 12));
        auto* first = new QHBoxLayout;
        _group = wallet::lineLabel(QString(), 15, wst::groupBlue, false, card);
        _group->setObjectName(QStringLiteral("balanceGroup"));
        // The stretch gives the group all spare width, which keeps the value at the right edge of
        // the card.
        first->addWidget(_group, 1);
        _info = wallet::lineLabel(QString(), 16, wst::amountRed, true, card);
        _info->setObjectName(QStringLiteral("balanceInfo"));
        first->addWidget(_info);
        v->addLayout(first);
        _name = wallet::lineLabel(QString(), 13, wst::secondary(), false, card);
        _name->setObjectName(QStringLiteral("balanceName"));
        _name->setWordWrap(true);
        // With an ignored horizontal size hint, a long name cannot widen the row; the label takes
        // the width the card leaves it.
        _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        v->addWidget(_name);
        _time = wallet::lineLabel(QString(), 12, wst::muted(), false, card);
        _time->setObjectName(QStringLiteral("balanceTime"));
        v->addWidget(_time);
    }
    void bind(const TradeLogsEntity& e, int) override {
        _group->setText(ValueUtil::shownText(e.groupTitle));
        // The 52 is what the constructor's margins take: 12 and 14 on each side. A row 375 wide
        // leaves 323 for the text. The floor of 120 covers a row that is bound while still very
        // narrow: a width of 100 would leave just 48.
        _info->setText(ValueUtil::shownText(e.info));
        // At most two lines, the second cut with an ellipsis.
        const int width = std::max(120, this->width() - 52);
        _name->setText(emoji::elidedLines(ValueUtil::shownText(e.name), _name->font(), width, 2).join(u'\n'));
        _time->setText(ValueUtil::shownText(e.time));
    }

private:
    QLabel* _group;
    QLabel* _info;
    QLabel* _name;
    QLabel* _time;
};

} // namespace

// The request name and the starting filter go to the base class; this class adds only the call
// that fetches one page.
MineWalletBalanceController::MineWalletBalanceController()
    : WalletRecordsList(QStringLiteral("INCOMETRANSACTIONS"),
                        WalletRecordFilter::wholeMonth(balanceToday())) {}

QCoro::Task<std::optional<PagingData<TradeLogsEntity>>>
MineWalletBalanceController::sendPage(PagingParams params) {
    co_return co_await walletApi().pageTradeList(params);
}

MineWalletBalanceLogic::MineWalletBalanceLogic()
    : WalletRecordsHeaderLogic(QStringLiteral("INCOMETRANSACTIONTOTAL"),
                               WalletRecordFilter::wholeMonth(balanceToday()), balanceToday()) {}

// The base class sets itself up first. The groups are then fetched without being waited for, so
// the header starts with the chips it has.
void MineWalletBalanceLogic::onInit() {
    WalletRecordsHeaderLogic::onInit();
    spawn(loadGroupIdList());
}

QCoro::Task<void> MineWalletBalanceLogic::loadGroupIdList() {
    // The page can close during the request, so the object is reached through a guarded pointer
    // afterwards.
    const QPointer<MineWalletBalanceLogic> self(this);
    std::optional<QList<IDAndName>> groups = co_await walletApi().incomeTransactionBars();
    // Only a missing answer is skipped; an empty list of groups is still passed on.
    if (self && groups)
        self->setChips(std::move(*groups));
}

WalletRecordsListBase* MineWalletBalanceLogic::list() const {
    return di().find<MineWalletBalanceController>();
}

MineWalletBalancePage::MineWalletBalancePage(MineWalletBalanceLogic* logic, MineWalletBalanceController* list,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mineWalletBalancePage"));
    fillBackground(this, wst::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("余额明细"), this));
    l->addWidget(new WalletRecordsHeaderView(logic, this));
    // Without a list controller the page keeps its title and header and ends there.
    if (!list)
        return;
    // The builder gets the controller as a type, not as a pointer, so the `list` argument serves
    // only for the test above.
    QWidget* rows =
        buildRefreshList<TradeLogsEntity, MineWalletBalanceController>(rowsOf<WalletBalanceRow>());
    rows->setObjectName(QStringLiteral("balanceList"));
    l->addWidget(rows, 1);
}

} // namespace kavri

#include "moc_mine_wallet_balance.cpp"
