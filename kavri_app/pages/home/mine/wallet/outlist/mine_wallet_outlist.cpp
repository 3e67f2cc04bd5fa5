/*
 * Shows the withdrawals grouped by month and takes a WeChat withdrawal through its confirmation.
 * The list builds month rows, and a row's button goes through the page to the controller, which
 * fetches the transfer and opens WeChat's view. The result comes back separately, as a bridge
 * signal, so the withdrawal id is kept in _pendingWid between the two. Coroutines hold a QPointer
 * to the controller and test it after an await before touching members, since the screen can close
 * meanwhile. The bridge must be watched before the view opens, or its answer is missed.
 */
#include "kavri_app/pages/home/mine/wallet/outlist/mine_wallet_outlist.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/platform/wechat_transfer_bridge.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/wallet_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <coroutine>

namespace kavri {

namespace {

namespace wst = wallet_style;

// A namespace-scope constant, so the page and its controller are registered during static
// initialization, before any route is opened.
const PageRegistered kMineWalletOutlistPage =
    registerPage<MineWalletOutlistPage, MineWalletOutlistController>(PageName::MineWalletOutlistPage,
                                                                     BindingName::MineWalletOutlistBinding);

const QString kWeChatNote = QStringLiteral("微信提现说明：点击确认后将跳转至微信收款界面，若在该界面超过24小"
                                           "时未完成提现操作，款项将自动退回至墨舟钱包，需重新发起"
                                           "提现申请。");

// Resumes after `ms` on the scheduler; the application object carries the timer, so a pause
// always ends.
struct OutlistPause {
    qint64 ms;
    // A zero or negative pause doesn't suspend at all; the coroutine runs straight on without a
    // timer.
    bool await_ready() const noexcept { return ms <= 0; }
    void await_suspend(std::coroutine_handle<> h) const {
        // Because the timer hangs on the application and not on the controller, the coroutine
        // resumes even after the controller is gone. The awaiting code must therefore check its
        // own QPointer right after the pause.
        scheduler().singleShot(ms, QCoreApplication::instance(), [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};

// The loading overlay for as long as a confirmation runs.
class OutlistLoading {
public:
    OutlistLoading() { feedback().showLoading(); }
    // Hiding the overlay in the destructor covers every way out of the scope, including an early
    // co_return or an exception.
    ~OutlistLoading() { feedback().dismissLoading(); }
    OutlistLoading(const OutlistLoading&) = delete;
    OutlistLoading& operator=(const OutlistLoading&) = delete;
};

// A missing transfer and one without info both count as Other, which ends the asking in
// doWechatWithdrawal at once.
TransferState transferStateOf(const std::optional<WechatWithdrawal>& t) {
    return t && t->info ? t->info->stateKind() : TransferState::Other;
}

// A free coroutine with by-value parameters: the id and the guarded pointer live in its own frame,
// so it depends neither on the row that was clicked nor on the page.
QCoro::Task<void> confirmFromRow(QPointer<MineWalletOutlistController> controller, QString wid) {
    if (controller)
        co_await controller->toWeChatPage(std::move(wid));
}

// One withdrawal on its white panel.
QWidget* outlistEntry(const CashoutMonthEntity& e, const QPointer<MineWalletOutlistPage>& page,
                      QWidget* parent) {
    auto* panel = new blocks::Card(wst::card(), parent, 8);
    panel->setObjectName(QStringLiteral("outlistEntry_") + ValueUtil::orNullWord(e.wid));
    QVBoxLayout* v = blocks::columnOf(panel, 6, QMargins(14, 12, 14, 12));
    const QString name = e.name.value_or(QString());
    QString account;
    if (name == QStringLiteral("银行卡"))
        account = QStringLiteral("账号：") + ValueUtil::orNullWord(e.number);
    else if (name == QStringLiteral("微信"))
        account = QStringLiteral("微信");
    else
        account = QStringLiteral("支付宝");
    auto* first = new QHBoxLayout;
    QLabel* accountLabel = wallet::lineLabel(account, 15, wst::ink(), false, panel);
    accountLabel->setObjectName(QStringLiteral("outlistAccount"));
    first->addWidget(accountLabel, 1);
    QLabel* amount = wallet::lineLabel(money::shownAsSent(e.amount), 16, wst::amountRed, true, panel);
    amount->setObjectName(QStringLiteral("outlistAmount"));
    first->addWidget(amount);
    v->addLayout(first);
    v->addWidget(wallet::lineLabel(QStringLiteral("提现到") + ValueUtil::shownText(e.name), 12,
                                   wst::secondary(), false, panel));
    auto* third = new QHBoxLayout;
    QLabel* state = wallet::lineLabel(ValueUtil::shownText(e.state), 12, wst::secondary(), false, panel);
    state->setObjectName(QStringLiteral("outlistState"));
    third->addWidget(state, 1);
    third->addWidget(wallet::lineLabel(ValueUtil::shownText(e.time), 12, wst::muted(), false, panel));
    v->addLayout(third);
    // The account text above goes by the name, but the note and the button go by the type, so the
    // two are decided independently.
    const bool weChat = e.type.value_or(QString()) == QLatin1String("2");
    const WithdrawalState ostate = e.ostateKind();
    // The note appears in two states, the button below in just one: a NotPaidOut WeChat row
    // explains the rule but offers nothing to press.
    if (weChat && (ostate == WithdrawalState::NotPaidOut || ostate == WithdrawalState::ToConfirm)) {
        QLabel* note = wallet::lineLabel(kWeChatNote, 12, wst::muted(), false, panel);
        note->setObjectName(QStringLiteral("outlistNote"));
        note->setWordWrap(true);
        v->addWidget(note);
    }
    if (weChat && ostate == WithdrawalState::ToConfirm) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* button = new DialogTextButton(QStringLiteral("确认"), wst::white, pixelFont(12, true), panel);
        button->setObjectName(QStringLiteral("outlistConfirm"));
        button->setFill(wst::stateAmber, 12);
        button->setFixedSize(64, 24);
        button->setCursor(Qt::PointingHandCursor);
        const QString wid = e.wid.value_or(QString());
        // The id is copied and the page guarded because the click comes long after this function
        // has returned; the entity is only a reference into the month being bound and must not be
        // captured.
        QObject::connect(button, &QAbstractButton::clicked, panel, [page, wid] {
            if (page)
                page->confirm(wid);
        });
        row->addWidget(button);
        v->addLayout(row);
    }
    return panel;
}

// One month: its heading, then its withdrawals in order.
class OutlistMonthRow final : public BoundRow<CashoutListModel> {
public:
    explicit OutlistMonthRow(QPointer<MineWalletOutlistPage> page) : _page(std::move(page)) {
        setObjectName(QStringLiteral("outlistMonth"));
        _column = blocks::columnOf(this, 8, QMargins(12, 10, 12, 4));
    }
    void bind(const CashoutListModel& month, int) override {
        // The same row widget can be bound again to another month, so the old heading and panels
        // go first; otherwise the months would pile up in one column. A month without a list shows
        // its heading alone.
        clearLayout(_column);
        QLabel* heading = wallet::lineLabel(ValueUtil::shownText(month.month), 15, wst::ink(), true, this);
        heading->setObjectName(QStringLiteral("outlistHeading"));
        _column->addWidget(heading);
        for (const CashoutMonthEntity& e : month.cashoutMonth.value_or(QList<CashoutMonthEntity>()))
            _column->addWidget(outlistEntry(e, _page, this));
    }

private:
    QPointer<MineWalletOutlistPage> _page;
    QVBoxLayout* _column;
};

} // namespace

void MineWalletOutlistController::onInit() {
    // The base is set up first, then the bridge is watched, and the first load is started last.
    PagingController::onInit();
    watchBridge();
    spawn(refreshData());
}

std::unique_ptr<PagingState<CashoutListModel>> MineWalletOutlistController::getState() {
    return std::make_unique<PagingState<CashoutListModel>>();
}

QCoro::Task<std::optional<PagingData<CashoutListModel>>> MineWalletOutlistController::loadData() {
    const QPointer<MineWalletOutlistController> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("INCOMECASHOUTBYMONTH"), pagingState().pageIndex);
    std::optional<PagingData<CashoutListModel>> page = co_await walletApi().pageCashoutList(params);
    // The first-load mark is dropped once the request returns, even when it brought no page. The
    // page itself is returned without touching the controller, so that is fine after it has gone.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Keeps exactly one connection to the current bridge, however often it is called. Without the
// equality test a second call would connect again, and one answer from WeChat would run
// onBusinessView twice. When the bridge has changed, the old one is disconnected first.
void MineWalletOutlistController::watchBridge() {
    WeChatTransferBridge* bridge = weChatTransferBridge();
    if (bridge == _watched)
        return;
    if (_watched)
        disconnect(_watched, nullptr, this, nullptr);
    _watched = bridge;
    if (bridge)
        connect(bridge, &WeChatTransferBridge::businessViewAnswered, this,
                &MineWalletOutlistController::onBusinessView);
}

// Encoding keeps reserved characters in a value from splitting the query: a package of "a+b="
// becomes "a%2Bb%3D". A missing value leaves its key with nothing after it, as in
// "appId=&package=".
QString MineWalletOutlistController::transferQuery(const WechatWithdrawal& t) {
    const auto encoded = [](const std::optional<QString>& v) {
        return QString::fromLatin1(QUrl::toPercentEncoding(v.value_or(QString())));
    };
    const std::optional<QString> package = t.info ? t.info->package_info : std::nullopt;
    return QStringLiteral("mchId=") + encoded(t.mchid) + QStringLiteral("&appId=") + encoded(t.appid) +
           QStringLiteral("&package=") + encoded(package);
}

QCoro::Task<std::optional<WechatWithdrawal>> MineWalletOutlistController::doWechatWithdrawal(QString wid) {
    const QPointer<MineWalletOutlistController> self(this);
    // WeChat may still be accepting the transfer: ask again, a few times, after a pause.
    for (int asked = 0; asked <= acceptedRetries; ++asked) {
        if (asked > 0) {
            const OutlistPause pause{acceptedPauseMs};
            co_await pause;
            if (!self)
                co_return std::nullopt;
        }
        std::optional<WechatWithdrawal> transfer = co_await walletApi().doWechatWithdrawal(wid);
        if (!self)
            co_return std::nullopt;
        const TransferState state = transferStateOf(transfer);
        if (state == TransferState::WaitUserConfirm)
            co_return transfer;
        // Only Accepted is worth another round. Any other state, a failed or empty answer
        // included, gives up immediately.
        if (state != TransferState::Accepted)
            co_return std::nullopt;
    }
    co_return std::nullopt;
}

QCoro::Task<void> MineWalletOutlistController::doQueryTransfer(QString wid) {
    const QPointer<MineWalletOutlistController> self(this);
    co_await walletApi().doQueryTransfer(wid);
    if (self)
        co_await self->refreshData();
}

QCoro::Task<void> MineWalletOutlistController::toWeChatPage(QString wid) {
    if (_confirming)
        co_return;
    const QPointer<MineWalletOutlistController> self(this);
    // Looked up again here, as the bridge may have appeared or been replaced since onInit.
    watchBridge();
    WeChatTransferBridge* bridge = _watched;
    if (!bridge) {
        // Nothing can show the transfer here: the row shows what the server says now.
        feedback().toast(QStringLiteral("请先安装微信"), ToastKind::Error);
        co_await doQueryTransfer(wid);
        co_return;
    }
    // Set before the first await below, so a second click that arrives while the server is being
    // asked returns at the top.
    _confirming = true;
    update();
    // Remembers that the server must be queried, but leaves it until the block has closed: by then
    // the overlay is hidden and _confirming is reset, and the list reloads without either.
    bool queried = false;
    {
        const OutlistLoading overlay;
        const std::optional<WechatWithdrawal> transfer = co_await doWechatWithdrawal(wid);
        if (!self)
            co_return;
        if (!transfer) {
            self->_pendingWid.clear();
            queried = true;
        } else {
            // Stored before the view is opened, because the answer arrives through the signal and
            // may come before the await below resumes.
            self->_pendingWid = wid;
            const QString query = transferQuery(*transfer);
            bool asked = false;
            // An exception leaves asked false, so it takes the same path as a refusal: the id is
            // cleared, the toast shown and the button released.
            try {
                asked = co_await bridge->openBusinessView(QStringLiteral("requestMerchantTransfer"), query);
            } catch (const std::exception& e) {
                qWarning().noquote() << "微信收款界面打开失败:" << errorText(e);
            }
            if (!self)
                co_return;
            if (!asked) {
                self->_pendingWid.clear();
                feedback().toast(QStringLiteral("请先安装微信"), ToastKind::Error);
            }
        }
    }
    // The confirmation ends once the view has been asked for, not when the member has answered in
    // it; from there onBusinessView carries on with _pendingWid.
    self->_confirming = false;
    self->update();
    if (queried)
        co_await self->doQueryTransfer(wid);
}

void MineWalletOutlistController::onBusinessView(int errCode, const QString& extMsg) {
    // Takes the id and clears it in one step, so whatever the code is, one answer uses it up and a
    // repeated answer finds nothing to query.
    const QString pending = std::exchange(_pendingWid, QString());
    if (errCode == 0) {
        // Success without a pending id doesn't come from a confirmation started here and is
        // ignored.
        if (!pending.isEmpty())
            spawn(doQueryTransfer(pending));
    } else if (errCode != -2 && extMsg == QLatin1String("{}")) {
        // Reached with, for example, code -1 and "{}"; -2, or another text, changes nothing more.
        // This file never sets the flag back, so later clicks go straight to the dialog without
        // asking the server.
        _businessViewSupported = false;
        update();
        Q_EMIT upgradeNeeded();
    }
}

MineWalletOutlistPage::MineWalletOutlistPage(MineWalletOutlistController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("mineWalletOutlistPage"));
    fillBackground(this, wst::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("提现记录"), this));
    // Without a controller the page is just its title bar.
    if (!controller)
        return;
    const QPointer<MineWalletOutlistPage> page(this);
    QWidget* list = buildRefreshList<CashoutListModel, MineWalletOutlistController>(
        {[page](int) -> BoundRow<CashoutListModel>* { return new OutlistMonthRow(page); }});
    list->setObjectName(QStringLiteral("outlistList"));
    l->addWidget(list, 1);
    connect(controller, &MineWalletOutlistController::upgradeNeeded, this,
            &MineWalletOutlistPage::showUpgradeDialog);
}

// A running confirmation is tested first, so a click during it does nothing, not even open the
// dialog.
void MineWalletOutlistPage::confirm(const QString& wid) {
    MineWalletOutlistController* c = _controller;
    if (!c || c->confirming())
        return;
    if (!c->businessViewSupported()) {
        showUpgradeDialog();
        return;
    }
    spawn(confirmFromRow(_controller, wid));
}

void MineWalletOutlistPage::showUpgradeDialog() {
    showWindowDialog(this, [](PanelClose close) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("weChatUpgradeDialog"));
        auto* outer = new QVBoxLayout(box);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* card = new DialogSurface(wst::white, wst::cardRadius, wst::cardRadius, box);
        card->setFixedWidth(300);
        outer->addWidget(card, 0, Qt::AlignCenter);
        QVBoxLayout* v = blocks::columnOf(card, 14, QMargins(20, 22, 20, 18));
        QLabel* title = wallet::lineLabel(QStringLiteral("提现微信失败"), 17, wst::ink(), true, card);
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        auto* line = new Label(card);
        line->setObjectName(QStringLiteral("weChatUpgradeLine"));
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignCenter);
        line->setFont(pixelFont(14));
        // The first colour fills both %1 spans and the second the version between them; the spans
        // need the rich text format set above.
        line->setText(QStringLiteral("<span style=\"color:%1\">想要提现到微信，需要微信版本不低于</span>"
                                     "<span style=\"color:%2\">8.0.45</span>"
                                     "<span style=\"color:%1\">请先升级微信后重试</span>")
                          .arg(wst::secondary().name(), wst::ruleRed.name()));
        v->addWidget(line);
        auto* ok = new wallet::WalletButton(QStringLiteral("知道了"), card);
        ok->setObjectName(QStringLiteral("weChatUpgradeOk"));
        QObject::connect(ok, &QAbstractButton::clicked, ok, [close] {
            if (close)
                close();
        });
        v->addWidget(ok);
        return box;
    });
}

} // namespace kavri

#include "moc_mine_wallet_outlist.cpp"
