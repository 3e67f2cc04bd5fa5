// The dress-up mall against the local service: the kinds and their cards, the shell and the
// home's shortcuts, the category lists, the item page with its bag actions and failure dialog,
// the bag's selection, deletion and payment (wear prompt, clean-up, owned items), the
// membership purchase of the home, the search and its waterfall, the membership mall's season
// slots, and screenshots of every page.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/meandpart_entity.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_item_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_view.h"
#include "kavri_app/pages/home/dress_up_mall/vip_mall/vip_mall_logic.h"
#include "kavri_app/pages/home/dress_up_mall/vip_mall/vip_mall_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"
#include "pages/wallet_fixture.h"
#include "support/laid_out_and_painted.h"
#include "support/long_text_checks.h"
#include "support/real_click.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Records the routes and answers each route's result at once, as a page closed straight away.
struct DressRoutes final : Navigation {
    bool toNamed(const QString& name, const QVariantMap&, RouteResult onResult) override {
        calls << "to " + name;
        if (onResult)
            onResult(QVariant());
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override { calls << "back"; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList calls;
};

RouteInfo detailRoute(const QString& id, const QString& type) {
    RouteInfo r;
    r.id = 4242;
    r.name = "/dress_details";
    r.parameters.insert("id", id);
    r.parameters.insert("type", type);
    r.parameters.insert("timeTag", "1");
    return r;
}

class DressMall : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&routes, {}, true);
        events = EventBusUtils::instance().on(&listener, [this](const EventbusEntity& e) {
            if (e.isAnyOf({EventKind::dressTheme, EventKind::dressHead, EventKind::dressCartDelete,
                           EventKind::memberState}))
                heard << QString(nameOf(e.kind)) + ":" + e.value.value_or("") + ":" + e.id();
        });
    }
    void TearDown() override {
        EventBusUtils::instance().off(events);
        WalletFixture::TearDown();
    }
    void vipState(const QString& state) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        service.control("/_test/state", {{"vip", QVariantMap{{"VIPState", state},
                                                             {"VIPStartTime", QString::number(now - 86400)},
                                                             {"VIPEndTime", QString::number(now + 86400)}}}});
        if (ZorvConfig::profile())
            ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = state; });
    }
    // The service's dress state of the demo member.
    QVariantMap member() {
        const QVariantMap state = service.control("/_test/state", {}).toMap();
        return state.value("dress").toMap().value("members").toMap().value("10001").toMap();
    }
    DressCheckoutLogic* openBag() {
        auto* bag = di().put(std::make_unique<DressCheckoutLogic>());
        waitUntil([&] { return bag->isLoaded(); });
        return bag;
    }
    DressDetailsLogic* openDetail(const QString& id, const QString& type) {
        auto* c = di().put(std::make_unique<DressDetailsLogic>(id, type),
                           DressDetailsLogic::tagFor(detailRoute(id, type)));
        waitUntil([&] { return c->detail().has_value(); });
        return c;
    }

    DressRoutes routes;
    QObject listener;
    EventSubscription events;
    QStringList heard;
};

// The shortcut strip selects the tab of its own kind; unknown words and the two kinds without a
// tab of their own choose the first tab.
TEST(DressKinds, ShortcutsAndKindWordsChooseTheirTabs) {
    const struct {
        int position;
        int tab;
    } shortcuts[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 4}, {5, 3}, {6, 5}, {7, 6}, {8, 7}};
    for (const auto& s : shortcuts) {
        EXPECT_EQ(DressHomeLogic::shortcutTab(s.position), s.tab) << s.position;
        if (s.position > 0) { // the label's kind has that tab
            EXPECT_EQ(dress_kinds::tabOf(DressHomeLogic::navIcons().at(s.position).label), s.tab);
        }
    }
    EXPECT_EQ(DressHomeLogic::navIcons().at(5).label, "背景");
    for (const char* word : {"贴纸", "表情包", "气泡", "null", ""})
        EXPECT_EQ(dress_kinds::tabOf(QString::fromUtf8(word)), 0) << word;
    DressClassifyLogic classify;
    classify.toTabIndex("贴纸");
    EXPECT_EQ(classify.currentTab(), 0);
    classify.toTabIndex("物品");
    EXPECT_EQ(classify.currentKind(), "物品");
}

// Which card each place shows for a kind.
TEST(DressKinds, EachPlaceChoosesItsCard) {
    using dress_kinds::CardPlace;
    using dress_kinds::MallCard;
    const struct {
        const char* kind;
        MallCard category, home, search, recommend;
    } cases[] = {
        {"主题", MallCard::Theme, MallCard::Theme, MallCard::Theme, MallCard::Theme},
        {"背景", MallCard::Theme, MallCard::Theme, MallCard::Theme, MallCard::Theme},
        {"挂件", MallCard::Pendant, MallCard::Pendant, MallCard::Pendant, MallCard::Pendant},
        {"收藏集", MallCard::Collection, MallCard::Collection, MallCard::Collection, MallCard::Collection},
        {"边框", MallCard::General, MallCard::General, MallCard::General, MallCard::General},
        {"物品", MallCard::General, MallCard::General, MallCard::General, MallCard::General},
        {"贴纸", MallCard::General, MallCard::Theme, MallCard::Theme, MallCard::General},
        {"表情包", MallCard::General, MallCard::Theme, MallCard::Theme, MallCard::General},
        {"null", MallCard::Theme, MallCard::Theme, MallCard::Theme, MallCard::General},
    };
    for (const auto& k : cases) {
        const QString kind = QString::fromUtf8(k.kind);
        EXPECT_EQ(dress_kinds::mallCardFor(CardPlace::Category, kind), k.category) << k.kind;
        EXPECT_EQ(dress_kinds::mallCardFor(CardPlace::Home, kind), k.home) << k.kind;
        EXPECT_EQ(dress_kinds::mallCardFor(CardPlace::Search, kind), k.search) << k.kind;
        EXPECT_EQ(dress_kinds::mallCardFor(CardPlace::DetailRecommend, kind), k.recommend) << k.kind;
    }
    EXPECT_EQ(dress_kinds::detailRoute("1203", QString()), "/dress_details?id=1203&type=null");
}

// Amounts of the bag are summed in fen and shown with at least one decimal.
TEST(DressBagAmounts, SumsAreExactAndShownShort) {
    Money sum = *Money::parse(u"0.1");
    sum = *sum.plus(*Money::parse(u"0.2"));
    EXPECT_EQ(dressAmountText(sum), "¥0.3");
    EXPECT_EQ(dressAmountText(*Money::parse(u"12")), "¥12.0");
    EXPECT_EQ(dressAmountText(*Money::parse(u"6.50")), "¥6.5");
    EXPECT_EQ(dressAmountText(Money()), "¥0.0");
}

// Three ordinary items fill the top side by side; a collection after them takes slots 0-2.
TEST(DressSearchWaterfall, ItemsTakeTheLowestStart) {
    const double w = 390;
    const double slot = (w - 30) / 6;
    const QVector<QRectF> r = standardWaterfall({"气泡", "气泡", "气泡", "收藏集"}, w);
    ASSERT_EQ(r.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(r[i].left(), i * 2 * (slot + 6));
        EXPECT_DOUBLE_EQ(r[i].top(), 0);
        EXPECT_DOUBLE_EQ(r[i].width(), 2 * slot + 6);
        EXPECT_DOUBLE_EQ(r[i].height(), (2 * slot + 6) / 0.803);
    }
    EXPECT_DOUBLE_EQ(r[3].left(), 0);
    EXPECT_DOUBLE_EQ(r[3].top(), r[0].height() + 6);
    EXPECT_DOUBLE_EQ(r[3].width(), 3 * slot + 12);
}

// A list may hold more rows than the kinds the layout was told about (the next page arriving):
// every row still gets its place, the extra ones in the plain card's slot, and nothing is read
// past the places made.
TEST(DressSearchWaterfall, MoreRowsThanKnownKindsAllGetAPlace) {
    const DressWaterfallLayout layout([] { return QStringList{"收藏集", "气泡", "主题"}; });
    QVector<QRectF> rects; // as a list starts: no places yet
    layout.place(QVector<double>(8, 100), 390, rects, 0);
    ASSERT_EQ(rects.size(), 8);
    const QVector<QRectF> known = standardWaterfall({"收藏集", "气泡", "主题", "", "", "", "", ""}, 390);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i], known[i]);
        EXPECT_GT(rects[i].height(), 0);
    }
    // Fewer rows than kinds: only the rows' places.
    layout.place(QVector<double>(2, 100), 390, rects, 0);
    EXPECT_EQ(rects.size(), 2);
}

// The season card: the first theme, the last frame, a filled slot kept across reloads.
TEST(DressVipMall, SeasonSlotsKeepTheFirstAndTakeTheLastFrame) {
    const auto item = [](const char* id, const char* kind) {
        DressProductModel p;
        p.id = QString::fromUtf8(id);
        p.Cate1 = QString::fromUtf8(kind);
        p.Title = QString("T") + id;
        p.Description = QString("D") + id;
        return p;
    };
    VipMallSlots season;
    season.take(
        {item("1", "主题"), item("2", "边框"), item("3", "主题"), item("4", "边框"), item("5", "收藏集")});
    EXPECT_EQ(season.theme->id, "1");
    EXPECT_EQ(season.frame->id, "4");
    EXPECT_FALSE(season.bubble);
    EXPECT_EQ(season.seasonTitle, "T5");
    season.take({item("6", "主题"), item("7", "边框")});
    EXPECT_EQ(season.theme->id, "1") << "a filled slot keeps its item";
    EXPECT_EQ(season.frame->id, "7");
}

// The shell builds the category page on its first showing and keeps it; "我的" opens its route
// and leaves the shown tab alone.
TEST_F(DressMall, TheShellKeepsItsCategoryPage) {
    auto* shell = di().put(std::make_unique<DressMainLogic>());
    di().put(std::make_unique<DressHomeLogic>());
    auto* classify = di().put(std::make_unique<DressClassifyLogic>());
    for (const QString& kind : dress_kinds::all())
        di().lazyPut<DressClassifyItemLogic>(
            [kind] { return std::make_unique<DressClassifyItemLogic>(kind); }, kind);
    DressMainView view(shell);
    view.resize(420, 860);
    view.show();
    EXPECT_FALSE(view.findChild<DressClassifyView*>());
    DressHomeLogic::to()->tapShortcut(5);
    ASSERT_TRUE(waitUntil([&] { return view.findChild<DressClassifyView*>() != nullptr; }));
    DressClassifyView* page = view.findChild<DressClassifyView*>();
    EXPECT_EQ(classify->currentTab(), 3);
    EXPECT_EQ(view.stack()->currentIndex(), 1);
    shell->updateIndex(0);
    shell->updateIndex(1);
    EXPECT_EQ(view.findChild<DressClassifyView*>(), page) << "kept, not built again";
    EXPECT_EQ(classify->currentTab(), 3);
    DressHomeLogic::to()->tapShortcut(0);
    EXPECT_TRUE(routes.calls.contains("to /dress/vip_mall"));
}

// A kind's list: pages of 12 with its sort and source; the filter panel's choices reload page 1,
// and a rebuilt view (a new width) does not load again.
TEST_F(DressMall, AKindsListFollowsSortAndSource) {
    auto* list = di().put(std::make_unique<DressClassifyItemLogic>("主题"), "主题");
    list->init("主题");
    ASSERT_TRUE(waitUntil([&] { return !list->state().isFirstLoad; }));
    EXPECT_EQ(list->state().dataList.size(), 12);
    EXPECT_EQ(sent("SKINSEARCH").value("cate"), "主题");
    EXPECT_EQ(sent("SKINSEARCH").value("page_count").toInt(), 12);
    const int before = count("SKINSEARCH");
    list->init("主题");
    QCoreApplication::processEvents();
    EXPECT_EQ(count("SKINSEARCH"), before) << "a rebuild re-lays, it does not reload";
    await(list->onLoad());
    await(list->onLoad());
    EXPECT_EQ(list->state().dataList.size(), 36);
    EXPECT_FALSE(list->state().hasMore);
    list->upDateFilter("vip", "VIP精选");
    ASSERT_TRUE(waitUntil(
        [&] { return sent("SKINSEARCH").value("filter") == "vip" && !list->state().dataList.isEmpty(); }));
    for (const DressProductModel& p : list->state().dataList)
        EXPECT_EQ(p.IsVIP, "1");
    list->upDateFilter("", "筛选");
    ASSERT_TRUE(waitUntil([&] { return sent("SKINSEARCH").value("filter") == ""; }));
    EXPECT_EQ(list->state().filterName, "筛选");
}

// A non-member is refused a members' item without a request; a member puts it in the bag, and
// the bag's deletion puts the page back.
TEST_F(DressMall, TheItemPageAddsAndRemovesThroughTheOneBag) {
    vipState("2");
    DressCheckoutLogic* bag = openBag();
    DressDetailsLogic* item = openDetail("1003", "气泡"); // "IsVIP" "1"
    ASSERT_EQ(item->detail()->IsVIP, "1");
    EXPECT_FALSE(await(item->addCart()));
    EXPECT_TRUE(toastTexts().contains("非VIP无法购买此装扮"));
    EXPECT_EQ(count("SKINADDCART"), 0);
    vipState("1");
    EXPECT_TRUE(await(item->addCart()));
    EXPECT_TRUE(item->inCart());
    ASSERT_TRUE(bag->lineOf("1003"));
    EXPECT_TRUE(await(item->delCart()));
    EXPECT_FALSE(item->inCart());
    ASSERT_TRUE(waitUntil([&] { return heard.contains("dressCartDelete:delete_cart:1003"); }));
}

// A failed deletion leaves the selection and announces nothing; a done one drops it.
TEST_F(DressMall, OnlyADoneDeletionDropsTheSelection) {
    DressCheckoutLogic* bag = openBag();
    ASSERT_EQ(bag->state().carts.size(), 3);
    const DressSkinCart line = bag->state().carts.first();
    bag->singleSelect(*line.id, line.unitPrice(), *line.ProId, *line.Cate1);
    service.fault({{"command", "SKINDELCART"}, {"body", R"({"Result":-1,"Message":"删除失败"})"}});
    EXPECT_FALSE(await(bag->skinDelCart(*line.id)));
    EXPECT_TRUE(bag->state().isSelected(*line.id));
    settle();
    EXPECT_TRUE(heard.filter("dressCartDelete").isEmpty());
    EXPECT_TRUE(await(bag->skinDelCart(*line.id)));
    EXPECT_TRUE(bag->state().selected.isEmpty());
    EXPECT_EQ(bag->state().carts.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return !heard.filter("dressCartDelete").isEmpty(); }));
}

// Selecting every line sets select-all; select-all again empties; 0.1 and 0.2 make 0.3.
TEST_F(DressMall, TheSelectionCountsInFen) {
    DressCheckoutLogic* bag = openBag();
    for (const DressSkinCart& line : bag->state().carts)
        bag->singleSelect(*line.id, line.unitPrice(), *line.ProId, *line.Cate1);
    EXPECT_TRUE(bag->state().isAllSelected);
    bag->allSelect();
    EXPECT_TRUE(bag->state().selected.isEmpty());
    EXPECT_EQ(dressAmountText(bag->state().selectedPrice), "¥0.0");
    bag->singleSelect("x1", *Money::parse(u"0.1"), "p1", "气泡");
    bag->singleSelect("x2", *Money::parse(u"0.2"), "p2", "气泡");
    EXPECT_EQ(dressAmountText(bag->state().selectedPrice), "¥0.3");
}

// The wallet pays when it covers the chosen amount exactly; one fen less does not.
TEST_F(DressMall, TheWalletMustCoverTheChosenAmount) {
    DressCheckoutLogic* bag = openBag();
    const DressSkinCart line = bag->state().carts.first();
    bag->singleSelect(*line.id, line.unitPrice(), *line.ProId, *line.Cate1);
    setLastWalletBalance(line.unitPrice());
    EXPECT_TRUE(dressWalletCovers(*bag));
    setLastWalletBalance(Money::fromFen(line.unitPrice().fen() - 1));
    EXPECT_FALSE(dressWalletCovers(*bag));
}

// A theme, a pendant and three props paid from the wallet: one USEDSKIN of the two that are
// worn, both events, every line gone, the balance lower, and the items the member's.
TEST_F(DressMall, AWalletPurchaseWearsOwnsAndEmptiesTheBag) {
    DressCheckoutLogic* bag = openBag();
    ASSERT_EQ(bag->state().carts.size(), 3);
    await(bag->getBalance());
    const qint64 before = lastWalletBalance()->fen();
    for (const DressSkinCart& line : bag->state().carts)
        bag->singleSelect(*line.id, line.unitPrice(), *line.ProId, *line.Cate1);
    const Money total = bag->state().selectedPrice;
    const DressBagPayResult paid = await(bag->skinCreateOrder("kvpay"));
    ASSERT_TRUE(paid.paidOk());
    EXPECT_EQ(sent("SKINCREATEORDER").value("payment"), "kvpay");
    EXPECT_EQ(DressCheckoutLogic::wearListOf(paid.paid), (QStringList{"1101", "1200"}));
    EXPECT_TRUE(await(bag->wearPaid(paid.paid)));
    EXPECT_EQ(count("USEDSKIN"), 1);
    EXPECT_EQ(sent("USEDSKIN").value("pid"), "1101,1200");
    EXPECT_TRUE(sent("USEDSKIN").value("cate").isNull());
    EXPECT_TRUE(await(bag->removePaidLines(paid.paid)));
    EXPECT_TRUE(bag->state().carts.isEmpty());
    ASSERT_TRUE(waitUntil(
        [&] { return heard.contains("dressTheme:checkout:") && heard.contains("dressHead:checkout:"); }));
    await(bag->getBalance());
    EXPECT_EQ(lastWalletBalance()->fen(), before - total.fen());
    const QVariantMap m = member();
    QStringList owned;
    for (const QVariant& v : m.value("owned").toList())
        owned << v.toMap().value("ProId").toString();
    EXPECT_TRUE(owned.contains("1101") && owned.contains("1200"));
    int boughtCards = 0; // beside the cards the wardrobe's seed gives the member
    for (const QVariant& v : m.value("cards").toList())
        boughtCards += v.toMap().value("ProId").toString() == "1700" ? 1 : 0;
    EXPECT_EQ(boughtCards, 3) << "three prop cards";
    EXPECT_EQ(m.value("worn").toMap().value("挂件"), "1200");
}

// While "是否立即更换这些装扮？" is up over the item page, its bag bar no longer counts the
// theme just paid for: the paid line leaves the bag before the question, and answering it wears
// the theme without taking anything more out of the bag.
TEST_F(DressMall, ThePaidLineLeavesTheBagBeforeTheWearQuestion) {
    DressCheckoutLogic* bag = openBag();
    DressDetailsLogic* item = openDetail("1101", "主题");
    await(bag->getBalance());
    // The page inside a window, as in the program: the question covers the window, not only
    // the page, so the parts the page builds again stay under it.
    QWidget window;
    window.resize(420, 1100);
    auto* view = new DressDetailsView(item, &window);
    view->resize(window.size());
    window.show();
    auto badgeText = [&] {
        auto* badge = view->findChild<QLabel*>("bagBadge");
        return badge ? badge->text() : QString();
    };
    const int piecesBefore = bag->state().totalNum;
    ASSERT_EQ(badgeText(), QString::number(piecesBefore));
    const auto theme = bag->lineOf("1101");
    ASSERT_TRUE(theme);
    bag->singleSelect(*theme->id, theme->unitPrice(), *theme->ProId, *theme->Cate1);
    const int themePieces = theme->number();
    ASSERT_TRUE(bag->state().totalPrice);
    const Money totalAfter = Money::fromFen(bag->state().totalPrice->fen() - theme->unitPrice().fen());

    QCoro::Task<void> paying = payDressBag(view, bag, "kvpay");
    ConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ask = window.window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(ask->messageLabel()->text(), "是否立即更换这些装扮？");
    EXPECT_FALSE(bag->lineOf("1101")) << "the paid theme is out of the bag under the question";
    EXPECT_EQ(bag->state().totalNum, piecesBefore - themePieces);
    EXPECT_EQ(bag->state().totalPrice, totalAfter);
    EXPECT_EQ(badgeText(), QString::number(piecesBefore - themePieces));
    EXPECT_EQ(count("SKINDELCART"), 1);
    shoot(&window, "dress_wear_question.png");

    realClick(ask->bar()->confirmButton());
    await(std::move(paying));
    EXPECT_EQ(sent("USEDSKIN").value("pid"), "1101");
    EXPECT_EQ(count("SKINDELCART"), 1) << "the paid line is taken out once";
    EXPECT_EQ(bag->state().totalNum, piecesBefore - themePieces);
}

// Props alone: no wear prompt, the lines go and "/dress_mine" opens.
TEST_F(DressMall, PropsAloneOpenTheWardrobe) {
    DressCheckoutLogic* bag = openBag();
    for (const DressSkinCart& line : bag->state().carts)
        if (line.Cate1 == "物品")
            bag->singleSelect(*line.id, line.unitPrice(), *line.ProId, *line.Cate1);
    ASSERT_EQ(bag->state().selected.size(), 1);
    await(bag->getBalance());
    QWidget page;
    await(payDressBag(&page, bag, "kvpay"));
    EXPECT_TRUE(routes.calls.contains("to /dress_mine"));
    EXPECT_EQ(count("USEDSKIN"), 0);
    EXPECT_EQ(bag->state().carts.size(), 2);
}

// A prop in the bag shows the bag's quantity whichever answer comes first.
TEST_F(DressMall, AMultiBuyPropTakesTheBagsQuantity) {
    // The item first, the bag later: the bag is held until the item has been looked at (a
    // delay could run out first on a loaded machine).
    service.fault({{"command", "SKINCARTS"}, {"hold", true}});
    auto* bag = di().put(std::make_unique<DressCheckoutLogic>());
    auto* first = di().put(std::make_unique<DressDetailsLogic>("1700", "物品"), "first");
    ASSERT_TRUE(waitUntil([&] { return first->detail().has_value(); }));
    EXPECT_FALSE(bag->isLoaded());
    EXPECT_EQ(first->quantity(), 1);
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("SKINCARTS").isEmpty(); }));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return first->quantity() == 3; }));
    // The bag first, the item later.
    auto* second = di().put(std::make_unique<DressDetailsLogic>("1700", "物品"), "second");
    ASSERT_TRUE(waitUntil([&] { return second->detail().has_value(); }));
    EXPECT_EQ(second->quantity(), 3);
    second->addQuantity();
    EXPECT_EQ(second->quantity(), 4);
    second->updateQuantity("abc");
    EXPECT_EQ(second->quantity(), 4);
    second->updateQuantity("120");
    EXPECT_EQ(second->quantity(), 99);
    second->addQuantity();
    EXPECT_EQ(second->quantity(), 99);
}

// The related items and the membership plans come after the item showed: the items fill their
// place at the foot, the plans wait for the pay sheet, and the body the member is looking at
// (pictures, information card) is not built anew for either, whatever view the kind has.
TEST_F(DressMall, LaterAnswersLeaveTheItemsBodyInPlace) {
    openBag();
    const struct {
        const char* id;
        const char* type;
        const char* body;
    } kinds[] = {{"1101", "主题", "dressDetailsViewGeneral"},
                 {"1300", "背景", "dressDetailsViewBg"},
                 {"1401", "收藏集", "dressDetailsViewCollect"},
                 {"1700", "物品", "dressDetailsViewProp"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type);
        service.fault({{"command", "SKINRECOM"}, {"hold", true}, {"times", 1}});
        service.fault({{"command", "VIPGOODS"}, {"hold", true}, {"times", 1}});
        auto* item = di().put(std::make_unique<DressDetailsLogic>(k.id, k.type), QString("late") + k.id);
        DressDetailsView view(item);
        view.resize(420, 1100);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return view.findChild<QWidget*>(k.body) != nullptr; }));
        EXPECT_TRUE(item->recommends().isEmpty());
        EXPECT_FALSE(item->selected());
        EXPECT_EQ(view.findChild<QWidget*>("dressDetailsRecommend"), nullptr);
        const QPointer<QWidget> body = view.findChild<QWidget*>(k.body);
        ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
        ASSERT_TRUE(waitUntil([&] { return !item->recommends().isEmpty() && item->selected().has_value(); }));
        settle();
        EXPECT_TRUE(body && body->isVisible()) << "the body was built anew for a later answer";
        auto* related = view.findChild<QWidget*>("dressDetailsRecommend");
        ASSERT_NE(related, nullptr);
        EXPECT_TRUE(related->isVisible());
        EXPECT_EQ(related->findChildren<DressMallCard*>().size(), item->recommends().size());
    }
}

// A refused item shows the server's message and leaves by itself four seconds later.
TEST_F(DressMall, ARefusedItemLeavesAfterFourSeconds) {
    auto* timers =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    openBag();
    auto* item = di().put(std::make_unique<DressDetailsLogic>("999999", "主题"), "refused");
    DressDetailsView view(item);
    view.resize(420, 860);
    view.show();
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = view.window()->findChild<QWidget*>("dressDetailFailure")) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel*>("failureMessage")->text(), "该装扮已下架或不存在");
    EXPECT_FALSE(routes.calls.contains("back"));
    timers->advance(3999);
    EXPECT_FALSE(routes.calls.contains("back"));
    timers->advance(1);
    ASSERT_TRUE(waitUntil([&] { return routes.calls.contains("back"); }));
    EXPECT_EQ(routes.calls.count("back"), 1);
}

// The membership plans show only in the pay sheet, as it opens: their arrival leaves the shown
// home as it is, where the home's own answer builds it anew.
TEST_F(DressMall, OnlyTheHomesOwnAnswerBuildsItAnew) {
    auto* home = di().put(std::make_unique<DressHomeLogic>());
    ASSERT_TRUE(waitUntil([&] { return home->homeModel() && home->data(); }));
    DressHomeView view(home);
    view.resize(420, 1400);
    view.show();
    const struct {
        const char* answer;
        std::function<QCoro::Task<void>()> load;
        bool kept;
    } answers[] = {{"the plans", [home] { return home->initData(); }, true},
                   {"the home", [home] { return home->loadHome(false); }, false}};
    for (const auto& a : answers) {
        QCoreApplication::sendPostedEvents();
        const QPointer<QWidget> card = view.findChild<QWidget*>("dressVipCard");
        ASSERT_TRUE(card) << a.answer;
        await(a.load());
        EXPECT_EQ(card && view.isAncestorOf(card), a.kept) << a.answer;
        EXPECT_TRUE(view.findChild<QWidget*>("dressVipCard")) << a.answer;
    }
}

// The body the home's answer builds on a shown page shows, and so is laid out, in the turn after
// it, and is painted in a later one: the two in one turn were the mall's reader window's longest.
TEST_F(DressMall, TheHomesAnswerIsPaintedATurnAfterItIsLaidOut) {
    auto* home = di().put(std::make_unique<DressHomeLogic>());
    ASSERT_TRUE(waitUntil([&] { return home->homeModel() && home->data(); }));
    DressHomeView view(home);
    view.resize(420, 1400);
    view.show();
    QCoreApplication::sendPostedEvents();
    LaidOutAndPainted card("dressVipCard");
    await(home->loadHome(false));
    ASSERT_TRUE(waitUntil([&] { return card.paintedIn >= 0; }));
    ASSERT_GE(card.resizedIn, 0);
    EXPECT_GT(card.paintedIn, card.resizedIn) << "laid out and painted in one turn";
    EXPECT_TRUE(view.updatesEnabled()) << "the home's paint is still held after it painted";
}

// The home's membership purchase: an auto-renewing plan asks for WeChat and creates no order;
// by WeChat it signs (CONTRACTORDERAPP) under the home's label; a plan without a plan id goes
// through UNIFIEDORDERAPP with "planid" null; the voucher redeems and announces once.
TEST_F(DressMall, TheHomeBuysMembershipsUnderItsLabel) {
    vipState("2");
    // No voucher among the member's cards (the wardrobe's seed gives the demo member one).
    service.control(
        "/_test/state",
        {{"dress",
          QVariantMap{{"members", QVariantMap{{"10001", QVariantMap{{"cards", QVariantList()}}}}}}}});
    auto* home = di().put(std::make_unique<DressHomeLogic>());
    ASSERT_TRUE(waitUntil([&] { return home->homeModel() && home->data(); }));
    EXPECT_EQ(home->vipButtonText(), "立即开通");
    QWidget view;
    view.show();
    VipChoice monthly{home->data()->vipGoods->first(), true, "alipay"};
    ASSERT_FALSE(monthly.plan.PlanId->isEmpty());
    await(runVipCheckout(&view, home, monthly));
    ConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ask = view.window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(ask->messageLabel()->text(), "连续包月只能使用微信支付");
    EXPECT_EQ(count("VIPDEPOSIT"), 0);
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return home->payment() == "wxpay"; }));
    EXPECT_EQ(await(home->checkout()), VipCheckoutStep::Paid);
    EXPECT_EQ(count("CONTRACTORDERAPP"), 1);
    EXPECT_EQ(count("UNIFIEDORDERAPP"), 0);
    EXPECT_EQ(payments.weChatRequests.last().extData, "扮装商城首页会员充值");
    ASSERT_TRUE(waitUntil([&] { return heard.contains("memberState:DressHome:"); }));
    vipState("2");
    home->setVipGoods(home->data()->vipGoods->at(1));
    EXPECT_EQ(await(home->checkout()), VipCheckoutStep::Paid);
    EXPECT_TRUE(sent("UNIFIEDORDERAPP").contains("planid"));
    EXPECT_TRUE(sent("UNIFIEDORDERAPP").value("planid").isNull());

    // A voucher among the member's cards: the button redeems it.
    heard.clear();
    vipState("2");
    service.control(
        "/_test/state",
        {{"dress",
          QVariantMap{
              {"members", QVariantMap{{"10001", QVariantMap{{"cards", QVariantList{QVariantMap{
                                                                          {"id", "77"},
                                                                          {"Cate", "vip"},
                                                                          {"State", "1"},
                                                                          {"Title", "VIP兑换券"}}}}}}}}}}});
    await(home->loadHome());
    EXPECT_EQ(home->vipButtonText(), "立即使用");
    EXPECT_TRUE(await(home->usedCards()));
    EXPECT_EQ(sent("USEDCARDS"), (QVariantMap{{"cate", "vip"}, {"platform", "ft_app"}}));
    ASSERT_TRUE(waitUntil([&] { return heard.count("memberState:DressHome:") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return home->isMember(); }));
}

// One keyword goes to all nine tabs; the empty keyword asks nothing.
// A pendant the member owns and wears shows on the member's posts after a feed reload, on the
// member's comments (another member's comment keeps its own) and, with the worn bubble, in chats.
TEST_F(DressMall, WornItemsShowOnTheMembersPostsCommentsAndChats) {
    ApiService& api = ApiService::instance();
    const auto item = await(api.skinDetail("1201"));
    ASSERT_TRUE(item && item->PicPath);
    ASSERT_TRUE(await(api.usedSkin("1201", std::nullopt)).value_or(false));

    const auto posts = await(api.getDynamicList(PagingParams::create(
        "GETCOMMUNITYSA", 1, {{"memberId", "10001"}, {"square", "1"}, {"orderby", "new"}})));
    ASSERT_TRUE(posts && posts->list && !posts->list->isEmpty());
    const DynamicListModel post = posts->list->first();
    EXPECT_EQ(post.mbr_id, "10001");
    EXPECT_EQ(post.mbr_SkinAvatarImage, *item->PicPath);

    const QString proId = post.ProId.value_or(QString());
    ASSERT_TRUE(await(api.doCommentDynamic(proId, "挂件好看", QVariantList(), "", "")));
    const auto comments = await(
        api.pageComments(PagingParams::create("GETCOMMENTS", 1, {{"ProId", proId}, {"sort", "new"}}, 50)));
    ASSERT_TRUE(comments && comments->list);
    int own = 0;
    for (const CommentsListModel& c : *comments->list) {
        if (c.mbr_id == "10001") {
            ++own;
            EXPECT_EQ(c.mbr_SkinAvatarImage, *item->PicPath);
        } else {
            EXPECT_NE(c.mbr_SkinAvatarImage, *item->PicPath);
        }
    }
    EXPECT_GE(own, 1);

    // A chat shows the member's own bubble and pendant.
    const auto bubble = await(api.skinDetail("1002"));
    ASSERT_TRUE(bubble && bubble->PicPath);
    ASSERT_TRUE(await(api.usedSkin("1002", std::nullopt)).value_or(false));
    const auto chat = await(api.getMeAndPart("10002"));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->MeSkinAvatarImage, *item->PicPath);
    EXPECT_EQ(chat->MeSkinBubbleImage, *bubble->PicPath);
}

TEST_F(DressMall, OneKeywordSearchesEveryTab) {
    auto* search = di().put(std::make_unique<DressSearchLogic>());
    for (const QString& word : DressSearchLogic::tabWords())
        di().put(std::make_unique<DressSearchItemLogic>(), word)->init(word);
    search->setKeyword("星河");
    ASSERT_TRUE(waitUntil([&] { return count("SKINSEARCH") == 9; }));
    QStringList cates;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(sent("SKINSEARCH", i).value("keyword"), "星河");
        cates << sent("SKINSEARCH", i).value("cate").toString();
    }
    cates.sort();
    QStringList expected = DressSearchLogic::tabWords();
    expected[0] = "";
    expected.sort();
    EXPECT_EQ(cates, expected);
    search->setKeyword("");
    settle();
    EXPECT_EQ(count("SKINSEARCH"), 9);
}

// The "全部" tab's mixed waterfall shown while its results arrive: the list lays out and
// scrolls through every result (it aborted on its first answer), and a tap opens the item.
TEST_F(DressMall, TheMixedWaterfallShowsTheResultsAndOpensOne) {
    auto* search = di().put(std::make_unique<DressSearchLogic>());
    for (const QString& word : DressSearchLogic::tabWords())
        di().put(std::make_unique<DressSearchItemLogic>(), word)->init(word);
    const QString all = DressSearchLogic::tabWords().first();
    std::unique_ptr<QWidget> list(buildDressSearchList(all, true));
    list->resize(390, 300); // shorter than its rows: most are placed off screen
    list->show();
    search->setKeyword("·"); // in the titles of every kind
    auto* logic = di().find<DressSearchItemLogic>(all);
    ASSERT_TRUE(waitUntil([&] { return !logic->state().dataList.isEmpty(); }));
    auto* view = list->findChild<VirtualListView*>();
    ASSERT_NE(view, nullptr);
    view->settle();
    const int rows = int(logic->state().dataList.size());
    for (int i = 0; i < rows; ++i)
        EXPECT_GT(view->itemRect(i).height(), 0) << i;
    view->scrollToOffset(view->contentExtent());
    view->settle();
    view->scrollToOffset(0);
    view->settle();
    QWidget* first = view->rowAt(0);
    ASSERT_NE(first, nullptr);
    realClick(first);
    ASSERT_FALSE(routes.calls.isEmpty());
    EXPECT_TRUE(routes.calls.last().startsWith("to /dress_details")) << routes.calls.last().toStdString();
}

// Screenshots of the pages, looked at by hand.
TEST_F(DressMall, PagesRender) {
    auto* shell = di().put(std::make_unique<DressMainLogic>());
    di().put(std::make_unique<DressHomeLogic>());
    di().put(std::make_unique<DressClassifyLogic>());
    for (const QString& kind : dress_kinds::all())
        di().lazyPut<DressClassifyItemLogic>(
            [kind] { return std::make_unique<DressClassifyItemLogic>(kind); }, kind);
    {
        DressMainView view(shell);
        view.resize(420, 1400);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return DressHomeLogic::to()->homeModel().has_value(); }));
        shoot(&view, "dress_home.png");
        DressHomeLogic::to()->tapShortcut(2);
        ASSERT_TRUE(waitUntil([&] {
            auto* l = di().find<DressClassifyItemLogic>("主题");
            return l && !l->state().isFirstLoad;
        }));
        shoot(&view, "dress_classify.png");
    }
    DressCheckoutLogic* bag = openBag();
    const struct {
        const char* id;
        const char* type;
        const char* file;
    } details[] = {{"1101", "主题", "dress_detail_general.png"},
                   {"1300", "背景", "dress_detail_bg.png"},
                   {"1401", "收藏集", "dress_detail_collect.png"},
                   {"1700", "物品", "dress_detail_prop.png"},
                   {"1200", "挂件", "dress_detail_pendant.png"}};
    for (const auto& d : details) {
        auto* item = di().put(std::make_unique<DressDetailsLogic>(d.id, d.type), QString("shot") + d.id);
        ASSERT_TRUE(waitUntil([&] { return item->detail().has_value() && !item->recommends().isEmpty(); }));
        DressDetailsView view(item);
        view.resize(420, 1100);
        view.show();
        shoot(&view, d.file);
    }
    for (const DressSkinCart& line : bag->state().carts)
        bag->singleSelect(*line.id, line.unitPrice(), *line.ProId, *line.Cate1);
    {
        DressCheckoutView sheet(bag, nullptr, {});
        sheet.resize(420, 560);
        sheet.show();
        shoot(&sheet, "dress_bag.png");
        bag->updateManage(true);
        shoot(&sheet, "dress_bag_manage.png");
    }
    auto* vip = di().put(std::make_unique<VIPMallLogic>());
    ASSERT_TRUE(waitUntil([&] { return vip->mallData().has_value(); }));
    VIPMallView mall(vip);
    mall.resize(420, 1100);
    mall.show();
    waitUntil([&] {
        auto* l = di().find<VIPMallRecommendLogic>(VIPMallRecommendLogic::tagOf("气泡"));
        return l && !l->pagingState().isFirstLoad;
    });
    shoot(&mall, "dress_vip_mall.png");
    // The season's description is laid out once per width, not at every question about its size.
    auto* description = mall.findChild<LongText*>("seasonDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), vip->seasonSlots().seasonDescription);
    EXPECT_TRUE(description->isLaidOut());
    OwnItem theme{"1101", "夏日祭主题·限定款式", "dress/theme/cover_1101.jpg", "", ""};
    QWidget own;
    auto* row = new QHBoxLayout(&own);
    row->addWidget(new OwnThemeCard("1101", "1101", theme));
    row->addWidget(
        new OwnBubbleCard("0", "1000", {"1000", "樱花气泡", "dress/bubble/bubble_1000.png", "12天", ""}));
    row->addWidget(new OwnPendantDefaultCard("0", "x"));
    own.resize(420, 260);
    own.show();
    shoot(&own, "dress_own_cards.png");
}

// A description of a body's length shows two lines and "展开": only what those lines hold is laid
// out, and once per width however often the page asks about its size; "展开" lays the whole text
// out, once per width. A description that fits its two lines offers nothing to expand.
TEST_F(DressMall, ALongDescriptionIsLaidOutOnlyAsFarAsItsTwoLinesUntilExpanded) {
    const auto openView = [&](const QString& tag) {
        auto* item = di().put(std::make_unique<DressDetailsLogic>("1700", "物品"), tag);
        EXPECT_TRUE(waitUntil([&] { return item->detail().has_value(); })) << qPrintable(tag);
        auto view = std::make_unique<DressDetailsView>(item);
        view->resize(420, 1100);
        view->show();
        waitUntil([&] { return view->findChild<ElidedLines*>("infoDescriptionText") != nullptr; });
        QCoreApplication::processEvents();
        return std::pair{item, std::move(view)};
    };
    {
        auto [item, view] = openView("clean");
        auto* body = view->findChild<ElidedLines*>("infoDescriptionText");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->text(), ValueUtil::orEmpty(item->detail()->Description));
        EXPECT_EQ(view->findChild<QPushButton*>("infoExpand"), nullptr);
    }
    for (const LongTextCase& c : longTextCases("樱花气泡，创作者原创设计。佩戴后展示。")) {
        QVariantMap raw =
            await(ApiService::instance().call<QVariant>("SKINDETAIL", {{"sid", "1700"}}))->toMap();
        raw.insert("Description", c.text);
        service.answerOnce("SKINDETAIL", raw);
        auto [item, view] = openView(c.name);
        auto* body = view->findChild<ElidedLines*>("infoDescriptionText");
        ASSERT_NE(body, nullptr) << c.name;
        const QString text = ValueUtil::orEmpty(item->detail()->Description);
        EXPECT_EQ(body->text(), text) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(body->shownLines(body->width()).size(), 2) << c.name;
        EXPECT_LT(body->charactersLaidOut(), text.size() / 4) << c.name;
        const qint64 handed = body->charactersLaidOut();
        body->heightForWidth(body->width());
        view->layout()->invalidate();
        view->layout()->activate();
        body->repaint();
        EXPECT_EQ(body->charactersLaidOut(), handed) << c.name;

        auto* more = view->findChild<QPushButton*>("infoExpand");
        ASSERT_NE(more, nullptr) << c.name;
        more->click();
        QCoreApplication::processEvents();
        auto* whole = view->findChild<LongText*>("infoDescriptionText");
        expectLaidOutOncePerWidth(whole, text, c.name, [&] {
            view->layout()->invalidate();
            view->layout()->activate();
        });
        EXPECT_FALSE(more->isVisible()) << c.name;
    }
}

} // namespace
