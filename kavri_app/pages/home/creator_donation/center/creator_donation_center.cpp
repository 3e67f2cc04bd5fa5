/*
 * Loads a creator's income summary and draws it as cards and tiles that lead on to the cash-out,
 * record, scheme and subscription routes. The controller fetches the summary when it starts and
 * again on an identity-label event, stores the answer and calls update(). The view follows the
 * controller and reacts by building its body anew from that summary, so it holds no figures of its
 * own and can draw the same layout before an answer is there. The schemes tile is the entry with a
 * gate: it asks the controller first and opens an identity dialog when refused.
 */
#include "kavri_app/pages/home/creator_donation/center/creator_donation_center.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// An income in yuan ("12.50 元"), or nothing where it could not be read: no "元" after nothing.
QString yuan(const Amount& amount) {
    const QString figure = money::shownAsSent(amount);
    return figure.isEmpty() ? QString() : figure + QStringLiteral(" 元");
}

// The registration runs as this constant is initialised at load, so the page needs no setup call
// elsewhere in this file.
const PageRegistered kDonationCenterView =
    registerPage<CreatorDonationCenterView, CreatorDonationCenterLogic>(
        PageName::CreatorDonationCenterView, BindingName::CreatorDonationCenterBinding);

// Plain text is forced because QLabel otherwise guesses the format. Income titles from the service
// pass through here, and one such as "<b>x</b>" has to show its tags, not turn bold.
QLabel* centerLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                   const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// A tile with its words, running `onTap`.
QWidget* centerTile(const QString& text, const char* name, std::function<void()> onTap, QWidget* parent) {
    auto* tap = blocks::tapBox(std::move(onTap), parent);
    tap->setObjectName(QLatin1String(name));
    tap->setFixedHeight(64);
    QVBoxLayout* l = blocks::columnOf(tap);
    auto* card = new blocks::Card(vs::card(), tap, vs::cardRadius);
    // The card covers the whole tap box, so without this it would take the mouse presses meant for
    // the box below it.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    QHBoxLayout* h = blocks::rowOf(card, 6, QMargins(16, 0, 12, 0));
    h->addWidget(centerLine(text, 15, vs::ink(), true, card, "tileText"), 1);
    h->addWidget(blocks::forwardChevron(card));
    l->addWidget(card);
    return tap;
}

} // namespace

// The reload on identityAuthLabel matters because the member's label is part of the summary and
// decides mayManageSchemes(); without it the schemes tile would keep answering from the old state.
void CreatorDonationCenterLogic::onInit() {
    Controller::onInit();
    spawn(loadData());
    // The handler captures a bare this, so the subscription is kept in _events for onClose() to
    // end it.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::identityAuthLabel))
            spawn(loadData());
    });
}

void CreatorDonationCenterLogic::onClose() {
    // Unsubscribing comes before the base class closes, so no event can start another load on a
    // controller that is shutting down.
    EventBusUtils::instance().off(_events);
    Controller::onClose();
}

QCoro::Task<void> CreatorDonationCenterLogic::loadData() {
    // The page can be left while the request runs and the controller destroyed with it. The
    // guarded pointer is taken before the wait and tested after it, before a member is touched.
    const QPointer<CreatorDonationCenterLogic> self(this);
    std::optional<CenterTippingModel> answer = co_await walletApi().centerTipping();
    if (!self)
        co_return;
    // A missing answer is stored as well. A reload that brings nothing therefore blanks the
    // figures and makes mayManageSchemes() false until a later load succeeds.
    _summary = std::move(answer);
    update();
}

// Both conditions come from different places: the verification from the signed-in user, the label
// from the loaded summary. Verification must be exactly "1"; a missing value counts as unverified.
// Until the first answer arrives the result is false, even for a member who has both.
bool CreatorDonationCenterLogic::mayManageSchemes() const {
    const auto& user = UserManager::instance().user();
    const bool verified = user && user->IsRealVerification.value_or(QString()) == QLatin1String("1");
    return verified && _summary && !ValueUtil::isEmptyString(_summary->MemberSign);
}

CreatorDonationCenterView::CreatorDonationCenterView(CreatorDonationCenterLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("creatorDonationCenterView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("发电中心"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() below takes ownership. The holder stays for the
    // life of the page, while the body inside it is replaced on every rebuild.
    _holder = new QWidget;
    blocks::columnOf(_holder);
    scroll->setWidget(_holder);
    l->addWidget(scroll, 1);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // Draws the page at once, without waiting for the summary, and also when no controller was
    // given.
    rebuild();
}

// Replaces the body as a whole instead of updating single labels, so no widget pointers have to be
// kept in step with the summary. The scroll area around it is left alone.
void CreatorDonationCenterView::rebuild() {
    if (_body)
        blocks::retire(_body);
    _body = new QWidget(_holder);
    _holder->layout()->addWidget(_body);
    QVBoxLayout* v = blocks::columnOf(_body, 12, QMargins(vs::inset, 12, vs::inset, 20));
    // This is a copy, so the whole body is built from one state of the summary.
    const std::optional<CenterTippingModel> s = _logic ? _logic->summary() : std::nullopt;

    // Income.
    auto* income = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* il = blocks::columnOf(income, 8, QMargins(16, 16, 16, 16));
    auto* labels = new QHBoxLayout;
    labels->addWidget(centerLine(QStringLiteral("本月收入"), 13, vs::muted(), false, income), 1);
    labels->addWidget(centerLine(QStringLiteral("本月发电人数"), 13, vs::muted(), false, income), 1);
    il->addLayout(labels);
    auto* values = new QHBoxLayout;
    values->addWidget(
        centerLine(yuan(s ? s->monthlyIncome : Amount()), 22, vs::ink(), true, income, "centerMonthlyIncome"),
        1);
    values->addWidget(centerLine(counts::shownWith(u"", s ? s->monthlyTotal : Count(), u" 人"), 22, vs::ink(),
                                 true, income, "centerMonthlyTotal"),
                      1);
    il->addLayout(values);
    il->addWidget(centerLine(QStringLiteral("总收入"), 13, vs::muted(), false, income));
    il->addWidget(
        centerLine(yuan(s ? s->allIncome : Amount()), 18, vs::ink(), true, income, "centerAllIncome"));
    auto* cashout = new QPushButton(QStringLiteral("提现"), income);
    cashout->setObjectName(QStringLiteral("centerCashout"));
    cashout->setCursor(Qt::PointingHandCursor);
    cashout->setMinimumHeight(vs::buttonHeight);
    cashout->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + vs::accent.name() +
                                   QStringLiteral(";color:") + vs::onAccent.name() +
                                   QStringLiteral(";border:none;border-radius:22px;font-size:15px;}")));
    connect(cashout, &QPushButton::clicked, this,
            [] { navigation().toNamed(QStringLiteral("/mine/wallet/cashout")); });
    il->addWidget(cashout);
    v->addWidget(income);

    // The latest incomes.
    auto* details = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* dl = blocks::columnOf(details, 10, QMargins(16, 14, 16, 14));
    dl->addWidget(centerLine(QStringLiteral("收益明细"), 16, vs::ink(), true, details));
    // No summary, a summary without the list and an empty list all count as no income. The empty
    // text therefore also shows while the first load is still running.
    const bool none = !s || !s->tippingIncomes || s->tippingIncomes->isEmpty();
    if (none) {
        QLabel* empty =
            centerLine(QStringLiteral("目前还没有人发电"), 13, vs::muted(), false, details, "centerNoIncome");
        empty->setAlignment(Qt::AlignCenter);
        dl->addWidget(empty);
    } else {
        for (const TippingIncomes& r : *s->tippingIncomes) {
            auto* row = new QWidget(details);
            row->setObjectName(QStringLiteral("centerIncome"));
            QHBoxLayout* rh = blocks::rowOf(row, 10);
            rh->addWidget(centerLine(ValueUtil::orEmpty(r.AccTimeTitle), 12, vs::muted(), false, row));
            QLabel* title = centerLine(ValueUtil::orEmpty(r.Title), 13, vs::ink(), false, row);
            // Ignored lets the title become narrower than its text, so a long one gives way and
            // does not push the price out of the row or widen the card.
            title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            rh->addWidget(title, 1);
            rh->addWidget(centerLine(money::shownAsSentWith(u"¥", r.Price), 14, vs::income, true, row));
            dl->addWidget(row);
        }
        // Offered just when at least one income is listed; the empty card has no link.
        auto* all = new QPushButton(QStringLiteral("查看全部记录 >"), details);
        all->setObjectName(QStringLiteral("centerAllRecords"));
        all->setFlat(true);
        all->setCursor(Qt::PointingHandCursor);
        all->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:13px;color:") +
                                   vs::secondary().name() + QStringLiteral(";}")));
        connect(all, &QPushButton::clicked, this,
                [] { navigation().toNamed(QStringLiteral("/creatorDonation/received")); });
        dl->addWidget(all, 0, Qt::AlignHCenter);
    }
    v->addWidget(details);

    // The entries.
    v->addWidget(centerTile(
        QString(QStringLiteral("发电方案 ") + (s ? s->totalTipping.text() : QString())), "centerSchemes",
        [this] { openSchemes(); }, _body));
    // These two tiles navigate directly and capture nothing, unlike the schemes tile above, which
    // has to go through openSchemes().
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    pair->addWidget(centerTile(
        QStringLiteral("收到的发电"), "centerReceived",
        [] { navigation().toNamed(QStringLiteral("/creatorDonation/received")); }, _body));
    pair->addWidget(centerTile(
        QString(QStringLiteral("我的发电 ") + (s ? s->totalMineSubscribe.text() : QString())),
        "centerSubscribe", [] { navigation().toNamed(QStringLiteral("/creatorDonation/subscribe")); },
        _body));
    v->addLayout(pair);
    v->addStretch(1);
    // A child added to a parent that is already visible stays hidden until shown, which is the
    // case on every rebuild after the page has opened.
    _body->show();
}

// The right is checked at the tap, not when the tile was built, so it follows the latest summary.
// A verified member whose MemberSign is empty gets the dialog.
void CreatorDonationCenterView::openSchemes() {
    if (_logic && _logic->mayManageSchemes()) {
        navigation().toNamed(QStringLiteral("/creatorDonation/scheme"));
        return;
    }
    showDialogFor(this, [](PanelClose close) -> QWidget* {
        return new NeedIdentityAndLabelAuthDialog(QStringLiteral("发电"), std::move(close));
    });
}

} // namespace kavri

#include "moc_creator_donation_center.cpp"
