/*
 * Draws the chips, the period and the two totals, and turns taps into filter changes. The view
 * holds no filter of its own: rebuild() reads everything from the logic and makes the widgets
 * anew. A chip calls setState() and the period picker calls setData(); both update the logic,
 * which the view follows, and that leads back to rebuild(). The logic is held weakly, so the view
 * and its callbacks check it before use.
 */
#include "kavri_app/pages/home/mine/wallet/common/wallet_records_header.h"

#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_records.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/theme/wallet_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace wst = wallet_style;

// One total: its label over "¥ " and the value.
QWidget* walletRecordTotal(const QString& label, const QString& value, const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* v = blocks::columnOf(box, 4);
    v->addWidget(wallet::lineLabel(label, 12, wst::muted(), false, box));
    QLabel* amount = wallet::lineLabel(value, 17, wst::ink(), true, box);
    amount->setObjectName(name);
    v->addWidget(amount);
    return box;
}

// The member pointer picks which total to read, so both columns share one rule. Missing totals and
// an amount with no text both show "¥ -", which is what stands there while a new filter loads.
QString walletTotalText(const std::optional<IncomeTransactionTotalModel>& totals,
                        const Amount IncomeTransactionTotalModel::*key) {
    const QString shown = totals ? money::shownAsSentWith(u"¥ ", (*totals).*key) : QString();
    return shown.isEmpty() ? QStringLiteral("¥ -") : shown;
}

} // namespace

WalletRecordsHeaderView::WalletRecordsHeaderView(WalletRecordsHeaderLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("walletRecordsHeader"));
    fillBackground(this, wst::card());
    // Gives the view the layout that rebuild() adds its content to, so it has to come before the
    // first rebuild().
    blocks::columnOf(this);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

void WalletRecordsHeaderView::rebuild() {
    // The old content is retired before the new one is added, since every rebuild starts from an
    // empty widget.
    blocks::retire(_content);
    _content = new QWidget(this);
    layout()->addWidget(_content);
    QVBoxLayout* v = blocks::columnOf(_content, 12, QMargins(wst::inset, 12, wst::inset, 14));
    WalletRecordsHeaderLogic* c = _logic;
    // Without a logic the view keeps an empty block and builds no controls.
    if (!c) {
        _content->show();
        return;
    }
    auto* strip = new QScrollArea(_content);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the chip row grow to the strip's width, so the stretch at its end keeps the chips on
    // the left. With both scroll bars off, a longer row can still be scrolled within the fixed
    // height.
    strip->setWidgetResizable(true);
    strip->setFixedHeight(30);
    strip->viewport()->setAutoFillBackground(false);
    // Made without a parent because QScrollArea::setWidget() takes ownership below.
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("recordChips"));
    QHBoxLayout* ch = blocks::rowOf(chips, 10);
    const QString group = c->filter().groupId;
    for (const IDAndName& chip : c->chips()) {
        TextButtonOptions o;
        o.selectedBackground = wst::white;
        o.unselectedBackground = wst::white;
        o.selectedTextColor = wst::accent;
        o.unselectedTextColor = wst::muted();
        o.fontSize = 14;
        o.fontWeight = QFont::Bold;
        // The lambda holds a weak pointer of its own. Tapping the chip already chosen does
        // nothing, which spares a reload of totals and rows.
        o.onTap = [owner = _logic](const QString& id) {
            if (owner && owner->filter().groupId != id)
                owner->setState(id);
        };
        // The id serves as the value handed to onTap and as the end of the object name: "in" gives
        // "recordChip_in". A chip without an id uses an empty string for both.
        const QString id = chip.GroupId.value_or(QString());
        auto* b = new CostomTextButton(chip.Name.value_or(QString()), id, group, o, chips);
        b->setObjectName(QStringLiteral("recordChip_") + id);
        ch->addWidget(b);
    }
    ch->addStretch(1);
    strip->setWidget(chips);
    v->addWidget(strip);

    // The whole row opens the picker, not just its text.
    auto* period = blocks::tapBox([this] { openPeriodPicker(); }, _content);
    period->setObjectName(QStringLiteral("recordPeriod"));
    QHBoxLayout* ph = blocks::rowOf(period, 6);
    QLabel* periodText = wallet::lineLabel(c->filter().periodText(), 18, wst::ink(), true, period);
    periodText->setObjectName(QStringLiteral("recordPeriodText"));
    ph->addWidget(periodText);
    auto* drop = new AssetIcon(QStringLiteral("assets/images/icon_portfolio_drop_down.png"), QSize(12, 12),
                               std::nullopt, period);
    // Clicks on the arrow fall through to the row, which handles the tap.
    drop->setAttribute(Qt::WA_TransparentForMouseEvents);
    ph->addWidget(drop);
    ph->addStretch(1);
    v->addWidget(period);

    auto* totals = new QWidget(_content);
    QHBoxLayout* th = blocks::rowOf(totals, 40);
    th->addWidget(walletRecordTotal(QStringLiteral("支出"),
                                    walletTotalText(c->totals(), &IncomeTransactionTotalModel::outcomeTotal),
                                    QStringLiteral("recordOutcome"), totals));
    th->addWidget(walletRecordTotal(QStringLiteral("收入"),
                                    walletTotalText(c->totals(), &IncomeTransactionTotalModel::incomeTotal),
                                    QStringLiteral("recordIncome"), totals));
    th->addStretch(1);
    v->addWidget(totals);
    // A child added to a visible parent is not shown at once by itself, so the content is shown
    // here, after it has been filled.
    _content->show();
}

void WalletRecordsHeaderView::openPeriodPicker() {
    WalletRecordsHeaderLogic* c = _logic;
    if (!c)
        return;
    // The picker starts from the logic's reference date, not from the chosen period: with
    // 2024-3-15 it opens on that day even while the filter holds another month.
    const QDate d = c->referenceDate();
    PickerDateTime initial;
    initial.year = d.year();
    initial.month = d.month();
    initial.day = d.day();
    showTradeDataPickerDialog(this, initial, c->offersRange(),
                              [owner = _logic](std::optional<PickerDateTime> month,
                                               std::optional<PickerDateTime> start,
                                               std::optional<PickerDateTime> end) {
                                  // The dialog answers later, when the logic may be gone; the
                                  // choice is then dropped. Otherwise setData() sorts out whether
                                  // a month or a range was picked.
                                  if (owner)
                                      owner->setData(month, start, end);
                              });
}

} // namespace kavri

#include "moc_wallet_records_header.cpp"
