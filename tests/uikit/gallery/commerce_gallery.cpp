// Every commerce card and filter panel on one page, light and dark, at two column widths.
#include "gallery.h"

#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/drop_down_menu/filter_panels.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/theme_controller.h"
#include "uikit/theme_switch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace kavri;
using kavri::testing::switchTheme;

namespace kavri::gallery::commerce_pages {

// Captures the commerce widgets with fixed sample data, once per theme. commerceCards switches the
// theme before it builds anything, then makes one page from column and one from tiles, each at two
// widths, and hands both to the sink while their widgets are still alive. column and tiles take
// their goods from sampleGoods, where state and virt together decide the dependent fields. Those
// fields are worked out once, so a caller that edits State afterwards leaves the others as they
// were.
MarketGoods sampleGoods(const QString& state, bool virt) {
    MarketGoods g;
    g.id = "g" + state;
    g.Title = virt ? "原创头像约稿（Q版）" : "手绘亚克力立牌 双面印刷";
    g.State = state;
    g.GroupId = "chowk";
    // State is tested before virt: "3" gives "0" even for virtual goods. For other states virtual
    // goods get "-1" and physical goods "12".
    g.overNum = state == "3" ? "0" : (virt ? "-1" : "12");
    g.FeeType = virt ? "0" : "1";
    g.PriceLeft = "59";
    g.PriceRight = "90";
    g.UPriceLeft = "12";
    g.UPriceRight = "50";
    g.IsConsignment = state == "4" ? "1" : "0";
    g.PreSale = virt ? "1" : "0";
    g.Catetype = virt ? "1" : "2";
    // Physical goods leave the optional unset instead of holding an empty text, so the samples
    // cover both a tagged and an untagged card.
    g.Tags = virt ? std::optional<QString>("头像") : std::nullopt;
    g.mbr_FirstName = "青柠汽水";
    g.mbr_VIPState = "1";
    g.mbr_VIPSkinColor = "FF5555";
    g.SellNum = virt ? "1500" : "15";
    // This field and SpecText hold the word null as ordinary text, which is not the same as an
    // unset optional such as Tags above.
    g.PubTimeTitle = "null";
    g.SpecText = "null";
    // The clock counts milliseconds and this field seconds, so the division comes before the
    // one-hour step back: 7200000 ms becomes 7200 and then 3600.
    g.ModifyTime = QString::number(kavri::clock().nowMs() / 1000 - 3600);
    return g;
}

// Stacks the row-shaped widgets in one fixed-width page. The page has no parent when it is
// returned, so the caller must put it in a layout or delete it.
QWidget* column(double width, ThemeMode) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(page);
    l->setSpacing(8);
    l->setContentsMargins(0, 0, 0, 0);
    page->setFixedWidth(int(width));
    // Only state "2" is built as virtual goods, so "1" and "6" show the physical variant with a
    // stock of "12".
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6")}) {
        GoodsColumnOptions o;
        o.showActions = true;
        auto* row = new GoodsColumn(o);
        row->bind(sampleGoods(s, s == "2"));
        l->addWidget(row);
    }
    // The same badges as widgets, for pages laid out with widgets.
    auto* badges = new QWidget;
    auto* bl = new QHBoxLayout(badges);
    bl->setContentsMargins(12, 0, 12, 0);
    bl->setSpacing(6);
    for (const commerce::Badge& b :
         {commerce::productTypeBadge(QStringLiteral("1")), commerce::productTypeBadge(std::nullopt),
          commerce::virtualTagBadge(QStringLiteral("头像"), std::nullopt, std::nullopt,
                                    QStringLiteral("A8EFC0")),
          commerce::physicalTagBadge(std::nullopt, std::nullopt)})
        bl->addWidget(new commerce::BadgeView(b));
    // The stretch takes the spare width, so the badges stay together at the left edge at both
    // column widths.
    bl->addStretch(1);
    l->addWidget(badges);
    auto* sel = new ProductSelectionColumn;
    sel->bind(sampleGoods("3", false), true);
    l->addWidget(sel);
    OrderListModel order;
    order.OrderStateTitle = "待发货";
    order.RefundStateTitle = "";
    order.TotalPrice = "119.80";
    // The two parts match the sides of the decimal point in TotalPrice: 119.80 gives "119" and
    // "80". Change all three together.
    order.PriceLeft = "119";
    order.PriceRight = "80";
    MarketGoods og = sampleGoods("2", false);
    og.BuyNum = "2";
    order.goods = og;
    auto* o1 = new ChowkOrdersColumn(true);
    o1->bind(order);
    l->addWidget(o1);
    // og is a separate object, so its edit reaches the second row only through the assignment to
    // order.goods that follows. The second row then differs from the first in its options line,
    // its refund title and its constructor flag.
    og.SpecText = "尺寸：A5 双面覆膜";
    order.goods = og;
    order.RefundStateTitle = "退款中";
    auto* o2 = new ChowkOrdersColumn(false);
    o2->bind(order);
    l->addWidget(o2);
    OrderListModel fo;
    fo.Type = "machine";
    fo.OrderStateTitle = "制作中";
    fo.RefundStateTitle = "";
    MarketGoods fg;
    fg.Title = "定制徽章 58mm";
    fg.SpecName = "马口铁";
    fg.BuyNum = "3";
    fg.Price = "59.9";
    fg.ShipPrice = "10";
    fo.goods = fg;
    auto* f1 = new FactoryOrdersColumn;
    f1->bind(fo);
    l->addWidget(f1);
    WorkShopListModel wp;
    wp.Title = "透明亚克力立牌";
    wp.Description = "高透亚克力，双面彩印，多种尺寸可选，适合角色立牌与桌面摆件";
    wp.PriceLeft = "18";
    wp.PriceRight = "80";
    wp.Total = "4";
    wp.PicPath = "";
    auto* f2 = new FactoryGoodsCard(FactoryCardKind::list);
    f2->bind(wp);
    l->addWidget(f2);
    MyCrowdfundingValues cv;
    cv.isOwner = true;
    cv.title = "原创画集《夏日庭院》众筹";
    cv.state = "2";
    cv.totalAmount = "12800.00";
    // Keep the sums and the percentage in step: 12800 of 20000 is 64 percent, the value of
    // preProgress.
    cv.amount = "20000";
    cv.totalMember = "236";
    cv.preProgress = "64";
    auto* c1 = new MyCrowdfundingCard;
    c1->bind(cv);
    l->addWidget(c1);
    MinePlanModel plan;
    plan.Title = "角色立绘约稿（半身）";
    plan.GroupId = "Normal";
    plan.State = "APPLING";
    plan.ApplyNum = "3";
    plan.HasNewEnlist = "1";
    plan.PreEndTime = "2026-06-30";
    auto* p1 = new PlanCard;
    p1->bind(plan);
    l->addWidget(p1);
    OrderNode node;
    node.Name = "线稿";
    node.IsConfirm = "1";
    node.Images = QStringList{"", "", ""};
    node.UploadTimeTitle = "05-01 10:00";
    auto* n1 = new PlanOrderNodeCard;
    n1->bind(node, true, false);
    l->addWidget(n1);
    PageSentTaTippingModel sub;
    sub.FirstName = "墨白";
    sub.Name = "月度应援";
    sub.IsSignContract = "1";
    sub.AccTimeTitle = "2026-01-01";
    sub.EndTimeTitle = "2026-06-01";
    sub.RenewTotal = "4";
    auto* t1 = new SubscribeTippingCard;
    t1->bind(sub, "monthly");
    l->addWidget(t1);
    InvitationPanelTasks task;
    task.Title = "邀请 3 位好友注册";
    task.Remark = "好友完成注册后即可领取";
    task.CanReceive = "1";
    task.IsReceived = "0";
    auto* t2 = new InvitationActivityItem;
    t2->bind(task);
    l->addWidget(t2);
    auto* bar = new DropDownMenu(
        {filter_tabs::goodsSort(), filter_tabs::goodsPrice(), filter_tabs::planPrice()}, false);
    l->addWidget(bar);
    auto* panel = new GridCateGory(filter_tabs::crowdCategory({"画集", "手办", "周边", "游戏", "音乐"}), {});
    // The key is "chip:" followed by a category name, and that name has to be one of those passed
    // to crowdCategory above. Tapping before the capture shows the panel with a choice made.
    panel->tap("chip:手办");
    l->addWidget(panel);
    l->addStretch();
    return page;
}

QWidget* tiles(double width) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(page);
    l->setAlignment(Qt::AlignTop);
    for (int i = 0; i < 3; ++i) {
        auto* t = new GoodsCard;
        // The three cards are virtual goods in state "2", physical goods in state "3" with "0"
        // left, and physical goods in state "2" that are edited below.
        MarketGoods g = sampleGoods(i == 1 ? "3" : "2", i == 0);
        if (i == 2) {
            g.GroupId = "machine";
            // Only State changes here. sampleGoods ran with "2", so this card keeps the id "g2", a
            // stock of "12" and IsConsignment "0", although passing "4" would have given "1".
            g.State = "4";
            g.Description = "高透亚克力，双面彩印，多种尺寸";
        }
        t->bind(g);
        t->setFixedWidth(int(width));
        l->addWidget(t, 0, Qt::AlignTop);
    }
    auto* c = new CrowdfundingCard;
    CrowdsOrderModel cm;
    cm.Title = "原创画集《夏日庭院》众筹计划";
    cm.TotalMember = Count::of(236);
    cm.DaysLeft = "12";
    cm.TotalAmount = "12800.00";
    cm.PreProgress = "64";
    c->bind(cm);
    c->setFixedWidth(int(width));
    l->addWidget(c, 0, Qt::AlignTop);
    return page;
}

void commerceCards(Sink& sink) {
    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        // The layouts make every widget added below a child of this local one, so the whole tree
        // is freed at the end of the pass and the next theme starts with new widgets.
        QWidget shot;
        auto* row = new QHBoxLayout(&shot);
        row->setAlignment(Qt::AlignTop);
        row->addWidget(column(420, mode), 0, Qt::AlignTop);
        row->addWidget(column(300, mode), 0, Qt::AlignTop);
        shot.adjustSize();
        shot.show();
        sink.page(shot, QString::fromLatin1(name), mode);
        QWidget tileShot;
        auto* tl = new QVBoxLayout(&tileShot);
        tl->addWidget(tiles(180));
        tl->addWidget(tiles(150));
        // The size is fixed from the layout before the page is shown and captured, so the picture
        // fits its contents.
        tileShot.adjustSize();
        tileShot.show();
        // The suffix keeps this page apart from the first one of the same theme, which uses the
        // bare name.
        sink.page(tileShot, QString::fromLatin1(name) + QStringLiteral("_tiles"), mode);
    }
    // Leaves the light theme in place for whatever runs next, whichever theme came last in the
    // loop.
    switchTheme(ThemeMode::light);
}

// Product titles, a description and an options line long on purpose.
KAVRI_GALLERY({"commerce",
               &commerceCards,
               {"手绘亚克力立牌 双面印刷", "原创头像约稿（Q版）",
                "高透亚克力，双面彩印，多种尺寸可选，适合角色立牌与桌面摆件", "尺寸：A5 双面覆膜 购买数量",
                "原创画集《夏日庭院》众筹计划"}});

} // namespace kavri::gallery::commerce_pages
