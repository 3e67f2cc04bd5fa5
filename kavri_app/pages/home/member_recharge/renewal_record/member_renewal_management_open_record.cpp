/*
 * Shows the member's VIP state above two paged lists, and ends an auto-renewal contract from a row
 * of the first list. The page gets three controllers: one holds the tab and the signed flag, the
 * other two each load a list from the wallet service. Taps on the tab strip go to the first
 * controller, and its update moves the strip and the stack and redraws the card. Ending a contract
 * runs from the row through the reason dialog to the contracts' controller, which reloads and then
 * signals whether a contract is still in force. That signal clears the signed flag, and with it
 * the card's text.
 */
#include "kavri_app/pages/home/member_recharge/renewal_record/member_renewal_management_open_record.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/vip_tabs.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/value_util.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// Initialising this constant registers the page during static initialisation, before any route is
// opened. The builder takes all three controllers from the container, so the binding has to have
// registered them by then.
const PageRegistered kRenewalRecordPage = [] {
    PageRegistry::instance().addBinding(
        BindingName::MemberRenewalManagementOpenRecordBinding, [](const RouteInfo& route) {
            // The route is copied into the factory, because the factory can run after the binding
            // has returned and its reference parameter is gone.
            di().lazyPut<MemberRenewalManagementOpenRecordLogic>(
                [route] { return std::make_unique<MemberRenewalManagementOpenRecordLogic>(route); });
            di().lazyPut<VipRenewalManagementLogic>(
                [] { return std::make_unique<VipRenewalManagementLogic>(); });
            di().lazyPut<VipOpenRecordLogic>([] { return std::make_unique<VipOpenRecordLogic>(); });
        });
    return registerPage(PageName::MemberRenewalManagementOpenRecord, [](const RouteInfo&) -> QWidget* {
        return new MemberRenewalManagementOpenRecord(di().find<MemberRenewalManagementOpenRecordLogic>(),
                                                     di().find<VipRenewalManagementLogic>(),
                                                     di().find<VipOpenRecordLogic>());
    });
}();

// Builds the page's text labels. A name is passed where the label should be findable by object
// name.
QLabel* renewalLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                    const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // QLabel guesses the format by default and would render markup found in a member's name or a
    // server value. Plain text shows such characters as they are.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// A free function with by-value parameters, so that the coroutine frame owns the pointer and the
// reason. A capturing lambda written as a coroutine would lose its captures once the lambda object
// is destroyed. The pointer is tested because the controller can go away while the dialog is open.
QCoro::Task<void> endContractFromCard(QPointer<VipRenewalManagementLogic> logic, QString reason) {
    if (logic)
        co_await logic->deleteContractApp(std::move(reason));
}

// One contract: the badge line, four labelled lines and, in force, "解约".
class ContractRow final : public BoundRow<MemberContractModel> {
public:
    // The widgets are made once here, and bind() then refills them, so nothing that depends on a
    // contract is decided in the constructor.
    explicit ContractRow(QPointer<VipRenewalManagementLogic> logic) : _logic(logic) {
        setObjectName(QStringLiteral("contractRow"));
        QVBoxLayout* outer = blocks::columnOf(this, 0, QMargins(12, 6, 12, 6));
        auto* card = new blocks::Card(vs::card(), this, vs::tileRadius);
        outer->addWidget(card);
        QVBoxLayout* v = blocks::columnOf(card, 8, QMargins(14, 12, 14, 12));
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_vip_recharge.png"), QSize(18, 18),
                                      std::nullopt, card));
        head->addWidget(renewalLine(QStringLiteral("墨舟VIP"), 15, vs::ink(), true, card));
        _inForce = renewalLine(QStringLiteral("生效中"), 11, vs::accent, true, card, "contractInForce");
        head->addWidget(_inForce);
        head->addStretch(1);
        v->addLayout(head);
        // The order is shared with bind(), which fills _values by the same index: 0 channel, 1
        // signing time, 2 next charge time, 3 next charge amount. Moving a label means moving its
        // setText call too.
        const char* labels[] = {"签约渠道", "签约时间", "下次扣费时间", "下次扣费金额"};
        for (int i = 0; i < 4; ++i) {
            auto* line = new QHBoxLayout;
            QLabel* label = renewalLine(QString::fromUtf8(labels[i]), 13, vs::muted(), false, card);
            // One fixed width for the four labels makes the values start in the same column.
            label->setFixedWidth(96);
            line->addWidget(label);
            _values[i] = renewalLine(QString(), 13, vs::ink(), false, card);
            _values[i]->setObjectName(QStringLiteral("contractValue"));
            line->addWidget(_values[i], 1);
            v->addLayout(line);
        }
        _end = new QPushButton(QStringLiteral("解约"), card);
        _end->setObjectName(QStringLiteral("contractEnd"));
        _end->setCursor(Qt::PointingHandCursor);
        _end->setFixedSize(72, 30);
        _end->setStyleSheet(QString(QStringLiteral("QPushButton{background:transparent;border:1px solid ") +
                                    vs::accent.name() + QStringLiteral(";border-radius:15px;color:") +
                                    vs::accent.name() + QStringLiteral(";font-size:13px;}")));
        QObject::connect(_end, &QPushButton::clicked, this, [this] {
            // The dialog's callback holds a copy of the guarded pointer and not the row, because a
            // reload of the list can remove the row while the dialog is still open.
            const QPointer<VipRenewalManagementLogic> logic = _logic;
            showTerminateContractDialog(
                this, [logic](const QString& reason) { spawn(endContractFromCard(logic, reason)); });
        });
        v->addWidget(_end, 0, Qt::AlignRight);
    }
    void bind(const MemberContractModel& c, int) override {
        // A missing ChangeType counts as not in force, like any value other than "ADD".
        // hasContractInForce() makes the same test, and the two have to agree, or the card and the
        // rows would tell different stories.
        const bool inForce = c.ChangeType.value_or(QString()) == QLatin1String("ADD");
        // Both widgets are set on each bind, shown or hidden, so a row bound again to another
        // contract keeps nothing from the one before.
        _inForce->setVisible(inForce);
        _end->setVisible(inForce);
        _values[0]->setText(ValueUtil::shownText(c.ContractChannel));
        _values[1]->setText(ValueUtil::shownText(c.AddTimeTitle));
        _values[2]->setText(ValueUtil::shownText(c.LastPayTimeTitle));
        _values[3]->setText(money::shownAsSent(c.Amount));
    }

private:
    QPointer<VipRenewalManagementLogic> _logic;
    QLabel* _inForce;
    QLabel* _values[4] = {};
    QPushButton* _end;
};

// Adds the outer margins around a deposit card and passes each record straight on to it.
class DepositRow final : public BoundRow<VipPageDepositsEntity> {
public:
    DepositRow() {
        setObjectName(QStringLiteral("depositRow"));
        QVBoxLayout* l = blocks::columnOf(this, 0, QMargins(12, 4, 12, 4));
        _card = new VipPageDepositsCard(this);
        l->addWidget(_card);
    }
    void bind(const VipPageDepositsEntity& record, int) override { _card->bind(record); }

private:
    VipPageDepositsCard* _card;
};

// The document opens on the top-level window that holds `from`, so `from` must not be null. The
// agreement rows and the service link below the contracts both come through here.
void openRenewalDocument(QWidget* from, const QString& title, const QString& id) {
    GeneralDocumentView::open(from->window(), title, id);
}

// Makes one tappable agreement line. The text serves twice, as the label and as the title of the
// opened document, and the callback holds the parent, which also owns the row.
QWidget* agreementRow(QWidget* parent, const QString& text, const QString& id) {
    auto* row = blocks::tapBox([parent, text, id] { openRenewalDocument(parent, text, id); }, parent);
    row->setObjectName(QStringLiteral("vipAgreementItem"));
    row->setFixedHeight(44);
    QHBoxLayout* h = blocks::rowOf(row, 0, QMargins(14, 0, 10, 0));
    QLabel* label = renewalLine(text, 14, vs::ink(), false, row);
    // The label and the chevron let mouse events through, so that a press on either one reaches
    // the tap box beneath them. Without this, a child widget could take the press itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(label, 1);
    QWidget* chevron = blocks::forwardChevron(row);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(chevron);
    return row;
}

// The contracts' empty view: the closed eye, the line, and the three agreements.
QWidget* contractsEmptyView() {
    // The view is returned without a parent, so the caller has to take it over. The widgets inside
    // it belong to the view and are destroyed with it.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("contractsEmpty"));
    QVBoxLayout* v = blocks::columnOf(w, 12, QMargins(16, 32, 16, 16));
    v->addWidget(
        new AssetIcon(QStringLiteral("assets/2024/closed-eye.png"), QSize(120, 120), std::nullopt, w), 0,
        Qt::AlignHCenter);
    QLabel* line = renewalLine(QStringLiteral("您当前没有开通自动续费项目"), 14, vs::muted(), false, w);
    line->setAlignment(Qt::AlignCenter);
    v->addWidget(line);
    auto* card = new blocks::Card(vs::card(), w, vs::tileRadius);
    QVBoxLayout* cl = blocks::columnOf(card, 0, QMargins(0, 10, 0, 6));
    QLabel* title = renewalLine(QStringLiteral("会员服务协议"), 15, vs::ink(), true, card);
    title->setContentsMargins(14, 0, 0, 6);
    cl->addWidget(title);
    // The id goes to the document view unchanged and belongs to its own title, not to the row's
    // position, so rows can be reordered as long as each pair stays together.
    const struct {
        const char* text;
        const char* id;
    } rows[] = {{"《会员服务协议》", "4"}, {"《连续订阅服务规则》", "3"}, {"《开票须知》", "5"}};
    for (int i = 0; i < 3; ++i) {
        // The divider comes before a row and is skipped for the first, so three rows get two
        // dividers and none at the edges.
        if (i > 0) {
            auto* divider = new QWidget(card);
            divider->setFixedHeight(1);
            fillBackground(divider, vs::line());
            cl->addWidget(divider);
        }
        cl->addWidget(agreementRow(card, QString::fromUtf8(rows[i].text), QLatin1String(rows[i].id)));
    }
    v->addWidget(card);
    v->addStretch(1);
    return w;
}

} // namespace

// ---- controllers ----

MemberRenewalManagementOpenRecordLogic::MemberRenewalManagementOpenRecordLogic(const RouteInfo& route) {
    // toInt() gives 0 both for "0" and for text that is no number, and `ok` tells them apart. An
    // index of "1" opens the records, while "2", "abc" or a missing value opens the contracts.
    bool ok = false;
    const int index = routeParameter(route, QStringLiteral("index")).toInt(&ok);
    // Only the two tabs exist; anything else opens the first.
    _tab = ok && index == 1 ? 1 : 0;
    // Exactly "1" means signed; a missing value or "true" leaves the flag false.
    _signed = routeParameter(route, QStringLiteral("isSign")) == QLatin1String("1");
}

void MemberRenewalManagementOpenRecordLogic::setTab(int index) {
    // An unknown index is ignored and the current tab stays, unlike in the constructor, where it
    // falls back to the first tab.
    if (index != 0 && index != 1)
        return;
    _tab = index;
    update();
}

void MemberRenewalManagementOpenRecordLogic::contractsEnded() {
    // Followers are told just once, on the change from true to false. After construction nothing
    // in this class sets the flag to true again, so the card cannot return to "自动续费中" during the
    // page's life.
    if (!_signed)
        return;
    _signed = false;
    update();
}

QString MemberRenewalManagementOpenRecordLogic::stateText() const {
    const std::optional<LocalMemberEntity>& profile = ZorvConfig::profile();
    const QString state = profile ? profile->vipState.value_or(QString()) : QString();
    const QString endDay = profile ? profile->vipEndDay.value_or(QString()) : QString();
    // The states are tried in order, and a value that is neither "0" nor "1" reaches the last
    // line. For example, state "1" with end day "2030-05-01" gives "有效期至2030-05-01" when not
    // signed, and "自动续费中" when signed.
    if (state == QLatin1String("0"))
        return QStringLiteral("未开通");
    // The explicit QString gives both branches of the conditional one type, also where Qt is set
    // to make string concatenation return a builder object.
    if (state == QLatin1String("1"))
        return _signed ? QStringLiteral("自动续费中") : QString(QStringLiteral("有效期至") + endDay);
    return endDay + QStringLiteral("已过期");
}

void VipRenewalManagementLogic::onInit() {
    // The base class is initialised before the first load is started, since the load reads the
    // paging state. The load does not wait for its tab to be shown.
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<MemberContractModel>> VipRenewalManagementLogic::getState() {
    return std::make_unique<PagingState<MemberContractModel>>();
}

QCoro::Task<std::optional<PagingData<MemberContractModel>>> VipRenewalManagementLogic::loadData() {
    // The controller can be destroyed while the request is pending, so it is reached through this
    // guard after the await. The request parameters are built before the await, while the paging
    // state surely exists.
    const QPointer<VipRenewalManagementLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGECONTRACTS"), pagingState().pageIndex);
    std::optional<PagingData<MemberContractModel>> page = co_await walletApi().pageContracts(params);
    if (self) {
        // The first-load mark is cleared whether or not a page came back, and the update tells the
        // followers. The page itself lives in the coroutine frame and can be returned even if the
        // controller is gone.
        self->pagingState().isFirstLoad = false;
        self->update();
    }
    co_return page;
}

// Works on the rows loaded so far, without asking the server, so the answer is as fresh as the
// last load. An empty list gives false.
bool VipRenewalManagementLogic::hasContractInForce() const {
    for (const MemberContractModel& c : pagingState().dataList)
        if (c.ChangeType.value_or(QString()) == QLatin1String("ADD"))
            return true;
    return false;
}

// The steps depend on their order: the server's answer, the toast, the reload and then the signal.
// Emitting before the reload has finished would make hasContractInForce() read the old rows, with
// the ended contract still among them.
QCoro::Task<bool> VipRenewalManagementLogic::deleteContractApp(QString reason) {
    const QPointer<VipRenewalManagementLogic> self(this);
    const std::optional<bool> done = co_await walletApi().deleteContractApp(reason);
    // No answer and a refusal are treated alike, with no toast and no reload. The guard is tested
    // first because the controller may have gone during the request.
    if (!self || !done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("解约成功!"), ToastKind::Success);
    co_await refreshData();
    // The reload is a second wait, so the guard is tested again. If the page was closed meanwhile,
    // the signal is dropped, but the result stays true because the contract has been ended.
    if (self)
        Q_EMIT self->contractsReloaded(self->hasContractInForce());
    co_return true;
}

void VipOpenRecordLogic::onInit() {
    PagingController::onInit();
    // The records load as soon as the controller is initialised, even when the page opens on the
    // contracts.
    spawn(refreshData());
}

std::unique_ptr<PagingState<VipPageDepositsEntity>> VipOpenRecordLogic::getState() {
    return std::make_unique<PagingState<VipPageDepositsEntity>>();
}

QCoro::Task<std::optional<PagingData<VipPageDepositsEntity>>> VipOpenRecordLogic::loadData() {
    // The same guard as for the contracts: the paging state is touched after the await only if the
    // controller still exists.
    const QPointer<VipOpenRecordLogic> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("PAGEDEPOSITS"), pagingState().pageIndex);
    std::optional<PagingData<VipPageDepositsEntity>> page = co_await walletApi().pageDeposits(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the reason dialog ----

TerminateContractDialog::TerminateContractDialog(std::function<void(const QString&)> onConfirm,
                                                 PanelClose close, QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _close(std::move(close)) {
    setObjectName(QStringLiteral("terminateContractDialog"));
    setFixedWidth(300);
    QVBoxLayout* l = blocks::columnOf(this);
    auto* surface = new DialogSurface(vs::card(), 12, 12, this);
    l->addWidget(surface);
    QVBoxLayout* v = blocks::columnOf(surface, 14, QMargins(20, 20, 20, 0));
    QLabel* title = renewalLine(QStringLiteral("解约理由"), 17, vs::ink(), true, surface);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    // A QButtonGroup is exclusive by default, so choosing one reason releases the other.
    _choices = new QButtonGroup(this);
    // The wording of a button is also the reason that is sent, since reason() reads the text back.
    // Changing a label here changes what the server receives.
    const QStringList reasons{QStringLiteral("不好用不想用了"), QStringLiteral("误触自动续费了")};
    for (int i = 0; i < reasons.size(); ++i) {
        auto* choice = new QRadioButton(reasons.at(i), surface);
        choice->setObjectName(QStringLiteral("contractReason"));
        choice->setChecked(i == 0);
        // The id is the position in the list, which is what choose() looks up: 0 for the first
        // reason, 1 for the second.
        _choices->addButton(choice, i);
        v->addWidget(choice);
    }
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 8, 0, 14);
    auto* cancelButton = new QPushButton(QStringLiteral("取消"), surface);
    cancelButton->setObjectName(QStringLiteral("contractReasonCancel"));
    auto* confirmButton = new QPushButton(QStringLiteral("确认"), surface);
    confirmButton->setObjectName(QStringLiteral("contractReasonConfirm"));
    for (QPushButton* b : {cancelButton, confirmButton}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(38);
        const bool primary = b == confirmButton;
        b->setStyleSheet(QString(QStringLiteral("QPushButton{border-radius:19px;font-size:14px;background:") +
                                 (primary ? vs::accent : vs::line()).name() + QStringLiteral(";color:") +
                                 (primary ? vs::onAccent : vs::ink()).name() +
                                 QStringLiteral(";border:none;}")));
        bar->addWidget(b);
    }
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    v->addLayout(bar);
}

QString TerminateContractDialog::reason() const {
    QAbstractButton* chosen = _choices->checkedButton();
    // One button is checked from the start, so the fallback serves merely to avoid reading a null
    // pointer. It repeats the first reason's text and should change together with it.
    return chosen ? chosen->text() : QStringLiteral("不好用不想用了");
}

void TerminateContractDialog::choose(int index) {
    // An index with no button gives null and leaves the present choice as it is.
    if (QAbstractButton* b = _choices->button(index))
        b->setChecked(true);
}

void TerminateContractDialog::confirm() {
    // std::exchange sets the flag and returns its earlier value, so the first call goes on and a
    // second click returns here. cancel() uses the same flag, so whichever button comes first
    // settles the dialog.
    if (std::exchange(_done, true))
        return;
    // The reason and the callback are copied to locals before closing, because closing may destroy
    // this dialog. After _close() no member may be read.
    const QString chosen = reason();
    const auto onConfirm = _onConfirm;
    if (_close)
        _close();
    if (onConfirm)
        onConfirm(chosen);
}

void TerminateContractDialog::cancel() {
    if (std::exchange(_done, true))
        return;
    if (_close)
        _close();
}

void showTerminateContractDialog(QWidget* context, std::function<void(const QString&)> onConfirm) {
    // The callback is kept in the builder and copied into the dialog. A tap outside calls neither
    // confirm() nor cancel(), so no reason is handed over.
    showWindowDialog(
        context,
        [onConfirm = std::move(onConfirm)](PanelClose close) -> QWidget* {
            return new TerminateContractDialog(onConfirm, std::move(close));
        },
        true);
}

// ---- the page ----

MemberRenewalManagementOpenRecord::MemberRenewalManagementOpenRecord(
    MemberRenewalManagementOpenRecordLogic* logic, VipRenewalManagementLogic* contracts,
    VipOpenRecordLogic* records, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("memberRenewalManagementOpenRecord"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("续费管理和开通记录"), this));
    _card = new QWidget(this);
    // This installs the layout that rebuildCard() reaches through _card->layout(), so it has to
    // come before the first rebuild.
    blocks::columnOf(_card);
    l->addWidget(_card);
    // A tap changes the controller's tab and nothing else here. The strip and the stack are moved
    // by the follower below, so both follow the one stored index.
    _tabs = new VipTabStrip(
        {QStringLiteral("自动续费"), QStringLiteral("开通记录")},
        [this](int index) {
            if (_logic)
                _logic->setTab(index);
        },
        VipTabLook::Underline, Qt::AlignHCenter, this);
    l->addWidget(_tabs);
    _pages = new QStackedWidget(this);
    l->addWidget(_pages, 1);

    // The contracts, with the links line while there is one.
    auto* contractsPage = new QWidget(_pages);
    QVBoxLayout* cp = blocks::columnOf(contractsPage);
    // Without a contracts controller the tab stays as an empty page, which keeps the stack's
    // indexes matching the tabs.
    if (contracts) {
        RefreshListOptions<MemberContractModel> o;
        o.isShowLoading = true;
        o.isShowMore = false;
        o.emptyView = [] { return contractsEmptyView(); };
        // Rows are made later, as the list needs them, so they get a guarded pointer and not the
        // raw one.
        const QPointer<VipRenewalManagementLogic> owner(contracts);
        QWidget* list = buildRefreshList<MemberContractModel, VipRenewalManagementLogic>(
            RowSpec<MemberContractModel>{
                [owner](int) -> BoundRow<MemberContractModel>* { return new ContractRow(owner); }},
            std::move(o));
        list->setObjectName(QStringLiteral("contractList"));
        cp->addWidget(list, 1);
        auto* linkLine = new QWidget(contractsPage);
        linkLine->setObjectName(QStringLiteral("contractLinks"));
        QHBoxLayout* lh = blocks::rowOf(linkLine, 10, QMargins(0, 8, 0, 20));
        lh->addStretch(1);
        auto* service = new QPushButton(QStringLiteral("墨舟VIP服务协议"), linkLine);
        auto* bar = new QWidget(linkLine);
        bar->setFixedSize(1, 12);
        fillBackground(bar, vs::muted());
        auto* privacy = new QPushButton(QStringLiteral("墨舟隐私政策"), linkLine);
        for (QPushButton* b : {service, privacy}) {
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:12px;color:") +
                                     vs::secondary().name() + QStringLiteral(";}")));
        }
        connect(service, &QPushButton::clicked, this, [this] {
            openRenewalDocument(this, QStringLiteral("墨舟VIP服务协议"), QStringLiteral("4"));
        });
        connect(privacy, &QPushButton::clicked, this,
                [] { navigation().toNamed(QStringLiteral("/agreement/privacy")); });
        lh->addWidget(service);
        lh->addWidget(bar);
        lh->addWidget(privacy);
        lh->addStretch(1);
        cp->addWidget(linkLine);
        // The links show only beside actual contracts, because the empty view brings its own
        // agreement rows. The direct call below sets the first state, and the follower handles the
        // later ones.
        const auto showLinks = [linkLine, owner] {
            linkLine->setVisible(owner && !owner->pagingState().dataList.isEmpty());
        };
        follow(contracts, linkLine, showLinks, contracts->pagingState().refreshId);
        showLinks();
        // Ending one of several contracts changes nothing on the card. The signed flag is cleared
        // when the reloaded list has none left in force.
        connect(contracts, &VipRenewalManagementLogic::contractsReloaded, this, [this](bool anyInForce) {
            if (!anyInForce && _logic)
                _logic->contractsEnded();
        });
    }
    // The order of the two addWidget calls on the stack fixes its indexes: 0 for the contracts and
    // 1 for the records, as in the tab strip and in setTab().
    _pages->addWidget(contractsPage);

    // The opening records, with the note under them.
    auto* recordsPage = new QWidget(_pages);
    QVBoxLayout* rp = blocks::columnOf(recordsPage);
    if (records) {
        RefreshListOptions<VipPageDepositsEntity> o;
        o.isShowLoading = true;
        o.isShowMore = false;
        // The records have no empty view of their own; the note below the list stays in place
        // whether or not there are rows.
        o.isShowEmpty = false;
        QWidget* list =
            buildRefreshList<VipPageDepositsEntity, VipOpenRecordLogic>(rowsOf<DepositRow>(), std::move(o));
        list->setObjectName(QStringLiteral("depositList"));
        rp->addWidget(list, 1);
    }
    QLabel* note = renewalLine(QStringLiteral("-仅展示最近100条开通记录-"), 12, vs::muted(), false,
                               recordsPage, "depositNote");
    note->setAlignment(Qt::AlignCenter);
    note->setContentsMargins(0, 8, 0, 20);
    rp->addWidget(note);
    _pages->addWidget(recordsPage);

    if (_logic)
        follow(_logic.data(), this, [this] {
            rebuildCard();
            _tabs->setCurrent(_logic->tab());
            _pages->setCurrentIndex(_logic->tab());
        });
    // The first drawing is done by hand, outside the test for the controller, so that the card
    // appears even without one. The tabs need the controller for their index.
    rebuildCard();
    if (_logic) {
        _tabs->setCurrent(_logic->tab());
        _pages->setCurrentIndex(_logic->tab());
    }
}

void MemberRenewalManagementOpenRecord::rebuildCard() {
    // Direct children are enough, since whatever lies deeper belongs to the old card and goes with
    // it. The old card is taken away before the new one enters the same layout.
    for (QWidget* old : _card->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(old);
    auto* card = new blocks::Card(vs::card(), _card, vs::cardRadius);
    card->setObjectName(QStringLiteral("renewalMemberCard"));
    _card->layout()->setContentsMargins(12, 10, 12, 4);
    _card->layout()->addWidget(card);
    QHBoxLayout* h = blocks::rowOf(card, 12, QMargins(14, 14, 14, 14));
    const std::optional<LocalMemberEntity>& profile = ZorvConfig::profile();
    const QString head = profile ? profile->headImage.value_or(QString()) : QString();
    // A corner radius of 30 on a 60 by 60 picture makes it a circle. Without a profile or a
    // picture the address is an empty string.
    h->addWidget(ImageHelper::avatar(blocks::picture(head), {.cir = 30, .height = 60, .width = 60}));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(
        renewalLine(ValueUtil::truncateString(profile ? profile->name.value_or(QString()) : QString(), 10),
                    16, vs::ink(), true, card, "renewalName"));
    lines->addWidget(renewalLine(QStringLiteral("墨舟VIP：") + (_logic ? _logic->stateText() : QString()), 13,
                                 vs::secondary(), false, card, "renewalState"));
    lines->addWidget(
        renewalLine(QStringLiteral("用户ID：") + (profile ? profile->uid.value_or(QString()) : QString()), 13,
                    vs::muted(), false, card, "renewalUid"));
    h->addLayout(lines, 1);
    // Qt leaves a child hidden when it is created under a parent that is already visible, as
    // happens when the card is rebuilt on an open page.
    card->show();
}

} // namespace kavri

#include "moc_member_renewal_management_open_record.cpp"
