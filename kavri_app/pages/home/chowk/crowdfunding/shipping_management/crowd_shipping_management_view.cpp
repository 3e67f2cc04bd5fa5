// "/chowk/crowdfunding/shippingManagement": the totals, the ship-state chips with "批量发货", and the
// backers' orders with their badges and the initiator's actions.
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_view.h"
#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_fund_order_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_rules.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

// Registered during static initialisation. For a route the lambda provides two controllers, one
// for the page and one for its list, under tags made from id and timeTag, so two openings with
// different timeTags keep separate state.
const PageRegistered kCrowdShippingPage =
    registerTaggedPage<CrowdShippingManagementView, CrowdShippingManagementLogic>(
        PageName::CrowdShippingManagementView, BindingName::CrowdShippingManagementBinding,
        [](const RouteInfo& route) {
            const QString id = routeParameter(route, QStringLiteral("id"));
            const QString timeTag = routeParameter(route, QStringLiteral("timeTag"));
            // The factory captures copies of id and timeTag, so it does not depend on the route
            // object when it runs.
            di().lazyPut<CrowdShippingManagementLogic>(
                [id, timeTag] { return std::make_unique<CrowdShippingManagementLogic>(id, timeTag); },
                CrowdShippingManagementLogic::tagFor(route));
            // The list controller takes only the id, but its tag also carries timeTag; orders()
            // and the list options in the constructor look for exactly this tag.
            di().lazyPut<CrowdFundOrderLogic>([id] { return std::make_unique<CrowdFundOrderLogic>(id); },
                                              CrowdShippingManagementLogic::listTagFor(route));
        });

// Joins the parts from province down to street with no separator: "A省", "B市", "C区" and "1号" give
// "A省B市C区1号".
QString addressOf(const CrowdFundOrderModel& o) {
    return QString(ValueUtil::shownText(o.Province) + ValueUtil::shownText(o.City) +
                   ValueUtil::shownText(o.Area) + ValueUtil::shownText(o.AddressLine1));
}

// "查看地址": the phone and the address, each with "复制", and "确认".
void showOrderAddress(QWidget* context, const CrowdFundOrderModel& order) {
    // Both texts are taken out before the dialog is built and captured by value, so the dialog
    // needs neither the order nor the row that opened it.
    const QString phone = ValueUtil::shownText(order.AddrPhone);
    const QString address = addressOf(order);
    showDialogFor(context, [phone, address](PanelClose close) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("orderAddressDialog"));
        fillBackground(box, cas::card());
        box->setMinimumWidth(300);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(18, 18, 18, 14);
        v->setSpacing(12);
        // Adds one text with its own copy button. The click handler holds its own copy of the
        // text, so the phone button and the address button cannot mix up their contents.
        const auto line = [box, v](const QString& text, const QString& name) {
            auto* h = new QHBoxLayout;
            QLabel* label = textLabel(text, 14, cas::ink(), box);
            label->setWordWrap(true);
            h->addWidget(label, 1);
            auto* copy = new QPushButton(QStringLiteral("复制"), box);
            copy->setObjectName(name);
            copy->setFlat(true);
            copy->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;}").arg(cas::link.name()));
            // With box as the context object the connection ends when the dialog is destroyed.
            QObject::connect(copy, &QPushButton::clicked, box, [text] { UtilsHelper::doCopy(text); });
            h->addWidget(copy);
            v->addLayout(h);
        };
        line(phone, QStringLiteral("copyPhone"));
        line(address, QStringLiteral("copyAddress"));
        QPushButton* ok = crowdBarButton(QStringLiteral("确认"), true, box);
        // Confirming only closes the dialog; nothing is sent or stored.
        QObject::connect(ok, &QPushButton::clicked, box, [close] {
            if (close)
                close();
        });
        v->addWidget(ok);
        return box;
    });
}

// One backer's order in the list. The constructor builds the lasting frame once and bind() fills
// it, taking one of three shapes: free support shows no badge, divider or actions; a waiting order
// may offer its address and shipping; any other order shows that it is shipped, with its number if
// there is one.
class ShippingOrderRow final : public BoundRow<CrowdFundOrderModel> {
public:
    explicit ShippingOrderRow(QPointer<CrowdShippingManagementLogic> logic) : _logic(std::move(logic)) {
        setObjectName(QStringLiteral("shippingOrderRow"));
        setCursor(Qt::PointingHandCursor);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(16, 10, 16, 10);
        v->setSpacing(8);
        auto* top = new QHBoxLayout;
        _avatar = new QWidget(this);
        _avatar->setFixedSize(cas::avatarSide, cas::avatarSide);
        // A layout constructed with a widget installs itself there, so it needs no variable and is
        // reached later through layout().
        new QVBoxLayout(_avatar);
        _avatar->layout()->setContentsMargins(0, 0, 0, 0);
        top->addWidget(_avatar);
        auto* texts = new QVBoxLayout;
        _name = textLabel(QString(), 14, cas::ink(), true, this);
        texts->addWidget(_name);
        _tier = textLabel(QString(), 12, cas::muted(), this);
        _tier->setObjectName(QStringLiteral("shippingTier"));
        texts->addWidget(_tier);
        top->addLayout(texts, 1);
        _badge = textLabel(QString(), 11, cas::ink(), this);
        _badge->setObjectName(QStringLiteral("shipBadge"));
        top->addWidget(_badge, 0, Qt::AlignTop);
        v->addLayout(top);
        _divider = new QWidget(this);
        _divider->setFixedHeight(1);
        fillBackground(_divider, cas::field());
        v->addWidget(_divider);
        _actions = new QWidget(this);
        _actions->setObjectName(QStringLiteral("shippingActions"));
        new QHBoxLayout(_actions);
        _actions->layout()->setContentsMargins(0, 0, 0, 0);
        v->addWidget(_actions);
    }

    // Sets texts, visibility and buttons on every call, whichever shape the order has, so a row
    // bound to a second order keeps nothing of the first.
    void bind(const CrowdFundOrderModel& o, int) override {
        QLayout* al = _avatar->layout();
        // Without this a second bind() would put another avatar beside the earlier one.
        clearLayout(al);
        al->addWidget(crowdMemberAvatar(ValueUtil::shownText(o.Face), ValueUtil::shownText(o.MemberId),
                                        cas::avatarSide, _avatar));
        _name->setText(ValueUtil::shownText(o.FirstName));
        // Tier name and count are joined by "x", with the price following: a tier "A" taken twice
        // starts as "Ax2".
        const QString tierAndCount =
            ValueUtil::shownText(o.Name) + QStringLiteral("x") + ValueUtil::shownText(o.Amount);
        _tier->setText(tierAndCount + money::shownAsSentWith(u"   ¥ ", o.Price));
        // Free support is recognised by the exact tier name alone; a change to that text would
        // give such orders a badge and shipping actions.
        const bool free = ValueUtil::shownText(o.Name) == QStringLiteral("无偿支持");
        // Every state other than WaitShip is treated as shipped, both in the badge here and in the
        // actions below.
        const bool waiting = o.shipStateKind() == CrowdShipState::WaitShip;
        _badge->setVisible(!free);
        _divider->setVisible(!free);
        _actions->setVisible(!free);
        _badge->setText(waiting ? QStringLiteral("待发货") : QStringLiteral("已发货"));
        // The two-argument arg() fills %1 and %2 in one pass: text colour first, then background.
        _badge->setStyleSheet(
            QStringLiteral("QLabel{color:%1;background:%2;border-radius:4px;padding:2px 8px;}")
                .arg((waiting ? cas::waitText : cas::shippedText).name(),
                     (waiting ? cas::waitFill : cas::shippedFill).name()));

        QLayout* row = _actions->layout();
        clearLayout(row);
        // The leading stretch pushes the actions to the right edge. QLayout has no addStretch(),
        // hence the cast, which holds because the constructor gave _actions a QHBoxLayout.
        static_cast<QHBoxLayout*>(row)->addStretch(1);
        // Leaves only after the row was cleared, so buttons of a previously bound order do not
        // linger in the hidden strip.
        if (free)
            return;
        if (waiting) {
            // The street line alone decides whether there is an address to show; province or city
            // without it do not bring up the button.
            if (!ValueUtil::shownText(o.AddressLine1).isEmpty()) {
                QPushButton* address = crowdOutlinedButton(QStringLiteral("查看地址"), false, _actions);
                address->setObjectName(QStringLiteral("viewAddress"));
                const QPointer<QWidget> self(this);
                // Captures the whole order by value, because the reference passed to bind() need
                // not outlive the call while the click comes later.
                connect(address, &QPushButton::clicked, this, [self, o] {
                    if (self)
                        showOrderAddress(self, o);
                });
                row->addWidget(address);
            }
            // Waiting is not enough to be shippable: a waiting order that fails this rule gets no
            // ship button, though it may still show its address.
            if (isShippableCrowdOrder(o)) {
                auto* ship = new QPushButton(QStringLiteral("发货"), _actions);
                ship->setObjectName(QStringLiteral("shipOrder"));
                ship->setCursor(Qt::PointingHandCursor);
                ship->setFixedHeight(26);
                ship->setStyleSheet(
                    QStringLiteral("QPushButton{border:none;border-radius:13px;padding:0 14px;color:%1;"
                                   "background:%2;font-size:12px;}")
                        .arg(cas::onBar.name(), cas::shipBlue.name()));
                const QPointer<CrowdShippingManagementLogic> logic = _logic;
                const QPointer<QWidget> self(this);
                const QString bookNumber = ValueUtil::shownText(o.BookNumber);
                // An order without a street line is shipped online. With AddressLine1 empty the
                // click asks for files and a link and ends in doShipDiySeller(); with "1号" it asks
                // for a tracking number and ends in doShipSeller().
                const bool online = ValueUtil::shownText(o.AddressLine1).isEmpty();
                connect(ship, &QPushButton::clicked, this, [self, logic, bookNumber, online] {
                    // Tested at click time, since the flag can change after bind(). The rows share
                    // one controller, so a shipment started from another row or from the batch
                    // button also keeps this dialog from opening.
                    if (!self || !logic || logic->shipping())
                        return;
                    if (online)
                        showShipDiyDialog(self,
                                          [logic, bookNumber](const QStringList& files, const QString& link) {
                                              // Tested again because the controller may be
                                              // destroyed while the dialog is open. The single
                                              // book number goes where the batch path passes its
                                              // selection.
                                              if (logic)
                                                  spawn(logic->doShipDiySeller(bookNumber, files, link));
                                          });
                    else
                        showShipDialog(self, [logic, bookNumber](const QString&, const QString& number) {
                            // The dialog's first value is left unnamed and unused; only the
                            // tracking number is sent.
                            if (logic)
                                spawn(logic->doShipSeller(bookNumber, number));
                        });
                });
                row->addWidget(ship);
            }
        } else {
            // A ShipNum of "A100" reads "已发货·单号A100"; an empty one leaves the plain "已发货".
            const QString number = ValueUtil::shownText(o.ShipNum);
            QLabel* done = textLabel(number.isEmpty() ? QStringLiteral("已发货")
                                                      : QString(QStringLiteral("已发货·单号") + number),
                                     12, cas::shippedText, _actions);
            done->setObjectName(QStringLiteral("shippedText"));
            row->addWidget(done);
        }
    }

private:
    // Not owned by the row. The QPointer turns null when the controller is destroyed, which the
    // click handlers test.
    QPointer<CrowdShippingManagementLogic> _logic;
    QWidget* _avatar;
    QLabel* _name;
    QLabel* _tier;
    QLabel* _badge;
    QWidget* _divider;
    // Holds the buttons or the shipped text, which bind() clears and creates anew.
    QWidget* _actions;
};

// A total of the campaign's orders: its digits, 0 where the answer left it out, and nothing for one
// that is no count or before the totals came.
QString shippingTotalShown(const std::optional<TotalCrowdsOrdersModel>& totals,
                           Count TotalCrowdsOrdersModel::*field) {
    // The member pointer lets one function serve all three totals. The parentheses around .* are
    // required, because the call to absentAs() would otherwise bind to field first. An absent
    // count gives "0", missing totals an empty string.
    return totals ? ((*totals).*field).absentAs(0).text() : QString();
}

} // namespace

// Builds the lasting frame: title, two empty strips and the order list. The strips get their
// contents from rebuild(), while the list is fed by its own controller and is not rebuilt with
// them.
CrowdShippingManagementView::CrowdShippingManagementView(CrowdShippingManagementLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("crowdShippingManagementView"));
    fillBackground(this, cas::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("发货管理"), this));
    _totals = new QWidget(this);
    _totals->setObjectName(QStringLiteral("shippingTotals"));
    fillBackground(_totals, cas::card());
    new QHBoxLayout(_totals);
    column->addWidget(_totals);
    _filters = new QWidget(this);
    fillBackground(_filters, cas::card());
    new QHBoxLayout(_filters);
    _filters->layout()->setContentsMargins(16, 6, 16, 10);
    column->addWidget(_filters);
    // Without a controller the page stays at its title and two empty strips, and rebuild() is not
    // hooked up.
    if (!_logic)
        return;
    // The row factory captures this QPointer rather than the view, so rows made later receive null
    // if the controller has gone.
    const QPointer<CrowdShippingManagementLogic> held = _logic;
    RowSpec<CrowdFundOrderModel> rows{
        [held](int) -> BoundRow<CrowdFundOrderModel>* { return new ShippingOrderRow(held); }};
    RefreshListOptions<CrowdFundOrderModel> o;
    // Must equal listTagFor() for the same route. Through this tag the list on screen is the one
    // that orders() filters when a chip is chosen and refreshes after a shipment.
    o.tag = QString(QStringLiteral("CrowdFundOrderLogic_ship") + _logic->id() + _logic->timeTag());
    o.isShowLoading = true;
    o.isShowMore = false;
    o.onItemClick = [](const CrowdFundOrderModel& order, int) {
        openCrowdOrderDetail(ValueUtil::shownText(order.BookNumber));
    };
    // No parent is passed here; adding the list to the column makes the page its parent and so its
    // owner.
    QWidget* list = buildRefreshList<CrowdFundOrderModel, CrowdFundOrderLogic>(rows, o);
    list->setObjectName(QStringLiteral("shippingList"));
    column->addWidget(list, 1);
    // Comes last, when _totals and _filters exist with their layouts, as rebuild() uses both.
    follow(_logic, this, [this] { rebuild(); });
}

// Draws both strips anew from the controller's present state, so totals and the marked chip need
// no separate syncing. It uses _logic without a test and therefore relies on being hooked up only
// after the constructor's null check.
void CrowdShippingManagementView::rebuild() {
    QLayout* totals = _totals->layout();
    clearLayout(totals);
    const std::optional<TotalCrowdsOrdersModel>& t = _logic->totals();
    // One entry per total, in display order from left to right. Before the totals have arrived the
    // three values are empty strings, so the labels stand alone.
    const struct {
        QString value, label, name;
        QColor colour;
    } cells[] = {{shippingTotalShown(t, &TotalCrowdsOrdersModel::TotalWaitShip), QStringLiteral("待发货"),
                  QStringLiteral("totalWaiting"), cas::totalWaiting},
                 {shippingTotalShown(t, &TotalCrowdsOrdersModel::TotalShiped), QStringLiteral("已发货"),
                  QStringLiteral("totalShipped"), cas::totalShipped},
                 {shippingTotalShown(t, &TotalCrowdsOrdersModel::TotalOrder), QStringLiteral("总订单"),
                  QStringLiteral("totalOrders"), cas::ink()}};
    for (const auto& c : cells) {
        auto* cell = new QWidget(_totals);
        auto* v = new QVBoxLayout(cell);
        QLabel* value = textLabel(c.value, 20, c.colour, true, cell);
        value->setObjectName(c.name);
        v->addWidget(value, 0, Qt::AlignHCenter);
        v->addWidget(textLabel(c.label, 12, cas::muted(), cell), 0, Qt::AlignHCenter);
        totals->addWidget(cell);
    }

    QLayout* filters = _filters->layout();
    clearLayout(filters);
    // The second text of a pair is the state handed to setShipState(), with "shiped" spelled just
    // so. "all" has to match the controller's initial _shipState, or no chip would be marked when
    // the page opens.
    const std::pair<QString, QString> chips[] = {{QStringLiteral("总订单"), QStringLiteral("all")},
                                                 {QStringLiteral("待发货"), QStringLiteral("wait")},
                                                 {QStringLiteral("已发货"), QStringLiteral("shiped")}};
    for (const auto& [label, value] : chips) {
        // Marks the current filter: with the state "wait" only the second chip gets the active
        // text colour and the waiting fill.
        const bool on = _logic->shipState() == value;
        auto* chip = new QPushButton(label, _filters);
        chip->setObjectName(QString(QStringLiteral("chip_") + value));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(28);
        chip->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 12px;color:%1;background:%2;"
                           "font-size:13px;}")
                .arg((on ? cas::active : cas::secondary()).name(),
                     (on ? cas::waitFill : cas::field()).name()));
        const QPointer<CrowdShippingManagementLogic> logic = _logic;
        // The handler needs its own string, because value refers into chips, an array that ends
        // with this call of rebuild().
        const QString chosen = value;
        connect(chip, &QPushButton::clicked, this, [logic, chosen] {
            if (logic)
                logic->setShipState(chosen);
        });
        filters->addWidget(chip);
    }
    // The stretch keeps the chips at the left and moves the batch button, added after it, to the
    // right edge.
    static_cast<QHBoxLayout*>(filters)->addStretch(1);
    auto* batch = new QPushButton(QStringLiteral("批量发货"), _filters);
    batch->setObjectName(QStringLiteral("batchShipping"));
    batch->setCursor(Qt::PointingHandCursor);
    batch->setFixedHeight(28);
    batch->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 14px;color:%1;background:%2;"
                       "font-size:13px;}")
            .arg(cas::onBar.name(), cas::active.name()));
    const QPointer<CrowdShippingManagementLogic> logic = _logic;
    connect(batch, &QPushButton::clicked, this, [logic] {
        // The controller is tested twice: here before its id is read, and again in the callback,
        // as it can disappear while the sheet is open.
        if (!logic)
            return;
        // The sheet hands back its result by position: 0 the files, 1 the link, 2 the book
        // numbers.
        DialogUtil::showCrowdBatchShippingBottomSheet(logic->id(), [logic](const QVariantList& values) {
            if (!logic)
                return;
            QStringList files;
            // value() yields an invalid QVariant for a missing position, which converts to an
            // empty list or string, so a short result does not index out of range.
            for (const QVariant& f : values.value(0).toList())
                files << f.toString();
            // The order changes here: [["a.png"], "L", "B7"] becomes doShipDiySeller("B7",
            // {"a.png"}, "L"). If another shipment is still running, that method returns at once
            // and nothing is sent.
            spawn(logic->doShipDiySeller(values.value(2).toString(), files, values.value(1).toString()));
        });
    });
    filters->addWidget(batch);
}

} // namespace kavri

#include "moc_crowd_shipping_management_view.cpp"
