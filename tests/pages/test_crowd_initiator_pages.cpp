// The initiator's crowdfunding pages against the local service: "我的众筹" with both tabs and
// totals and removals by id, the tier editor's checks and caps, shipping management with its
// totals, filters and the row's shipping, the batch sheet's tiers and orders, and statistics.
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/tier_view.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/pages/home/chowk/crowdfunding/batch_shipping/crowd_batch_shipping_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_fund_order_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/statistic/crowdfunding_statistic_view.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/bounded_text.h"
#include "pages/post_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The event pass after show() lets pending layout and paint run, so the grab holds the finished
// page. save() returns false when the file can't be written, for example when the output folder
// doesn't exist. That fails the test, but without stopping it. The widget stays shown afterwards.
void shootInitiator(QWidget& w, const QString& name) {
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png")));
}

class CrowdInitiatorPages : public PostFixture {
protected:
    // Each call takes the next value of routes as the route's id, starting at 1. The timeTag comes
    // from the caller, and a second page on the same campaign is given another one: campaign 45 is
    // opened with tags 6 and 7 in one test, and each route's logic is then looked up by its own
    // tagFor.
    RouteInfo route(const QString& name, const QString& id, const QString& timeTag) {
        RouteInfo r;
        r.id = ++routes;
        r.name = name;
        r.parameters.insert("id", id);
        r.parameters.insert("timeTag", timeTag);
        return r;
    }
    // True once the first page of a list has arrived and no request is running. A null pointer
    // counts as not loaded, so a logic that was never registered ends in a failed wait instead of
    // a crash. It is a template because the three list logics waited on here are different types.
    template <class C> static bool loaded(C* c) {
        return waitUntil([c] { return c && !c->pagingState().isFirstLoad && !c->isLoading(); });
    }
    int routes = 0;
};

TEST_F(CrowdInitiatorPages, MineListsBothTabsWithTotalsAndRemovesById) {
    RouteInfo r;
    r.id = ++routes;
    r.name = "/chowk/crowdfunding/mine";
    // The route value picks the tab the page opens on: 1 is the second one, the supported
    // campaigns.
    r.arguments.insert(kRouteValueKey, 1);
    PageRegistry::instance().binding(BindingName::MineCrowdfundingBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::MineCrowdfundingView)(r));
    // An unchecked cast: it holds as long as this page name is registered with a
    // MineCrowdfundingView.
    auto* view = static_cast<MineCrowdfundingView*>(page.get());
    EXPECT_EQ(view->currentTab(), 1);
    auto* initiated = di().find<InitiatedCrowdfundingLogic>();
    auto* participated = di().find<ParticipatedCrowdfundingLogic>();
    // Both lists must be in before the tab texts are read, since these carry the totals of both,
    // whichever tab is open.
    ASSERT_TRUE(loaded(initiated) && loaded(participated));
    EXPECT_EQ(view->tabButton(0)->text(), "我发起的 11");
    EXPECT_EQ(view->tabButton(1)->text(), "我支持的 12");
    page->resize(420, 880);
    shootInitiator(*page, "crowd_mine_participated");
    view->setTab(0);
    shootInitiator(*page, "crowd_mine_initiated");

    // The failed campaign goes by its id even when the list moved under it.
    const qsizetype before = initiated->pagingState().dataList.size();
    await(initiated->sellerRemoveCrowds("42"));
    EXPECT_EQ(initiated->pagingState().dataList.size(), before - 1);
    // The size alone would also fit a removal of the wrong row, so the ids are checked too.
    for (const auto& c : initiated->pagingState().dataList)
        EXPECT_NE(c.id, "42");
    EXPECT_EQ(view->tabButton(0)->text(), "我发起的 11"); // the total waits for the next load
    await(participated->remove("CF202612010001"));        // still running: refused, nothing removed
    // The tab's total is 12, but the list holds the 10 rows loaded so far. The refused removal
    // leaves those 10, and the accepted one below makes them 9.
    EXPECT_EQ(participated->pagingState().dataList.size(), 10);
    await(participated->remove("CF202612010008"));
    EXPECT_EQ(participated->pagingState().dataList.size(), 9);

    // A new tier for a running campaign: saved, then the list starts again.
    QSignalSpy saved(initiated, &InitiatedCrowdfundingLogic::tierSaved);
    // Filled with just the fields whose absence the form refuses. Stock and shipType keep their
    // defaults.
    TierFormState t;
    t.name = "明信片";
    t.description = "三张";
    t.amount = "30";
    t.shipTime = "2027-03-01";
    t.image = "upload/t.png";
    await(initiated->saveCrowdGoods("43", t.toTier()));
    ASSERT_EQ(saved.count(), 1);
    // The first argument of the first emission is whether the save succeeded.
    EXPECT_TRUE(saved.first().first().toBool());
    // Asked from the service again, so this proves the tier was stored and not merely added to a
    // local list. The new tier is expected at the end of the campaign's tiers.
    EXPECT_EQ(await(crowdsApi().detailCrowds("43"))->tiers->last().Title, "明信片");
    feedback.toasts.clear();
}

// refusal() returns the first check that fails, or an empty text when the form may be sent. The
// order tested is name, reserved name, description, amount, shipping date, a stock of 0, picture.
// Changing that order changes which message a half-filled form shows.
TEST(TierForm, ChecksRunInOrderAndTheAmountIsCapped) {
    TierFormState s;
    // The changes add up on the same form, so each expectation stands on the fields filled by
    // those before it. Moving one of these lines changes what the later ones test.
    const auto refusalAfter = [&s](const std::function<void()>& change) {
        change();
        return s.refusal();
    };
    EXPECT_EQ(s.refusal(), "请输入档位名称");
    EXPECT_EQ(refusalAfter([&] { s.name = "无偿支持"; }), "档位名称不能使用’无偿支持‘");
    // The reserved name is refused as a whole name; a longer name that begins with it passes, and
    // the check moves on to the description.
    EXPECT_EQ(refusalAfter([&] { s.name = "无偿支持一下"; }), "请输入内容描述");
    EXPECT_EQ(refusalAfter([&] { s.description = "d"; }), "请输入支持金额");
    EXPECT_EQ(refusalAfter([&] { s.amount = "20"; }), "请设置发货时间");
    EXPECT_EQ(refusalAfter([&] { s.shipTime = "2027-01-02"; }), "请上传图片详情");
    // The picture is still missing here, yet the stock is what gets named: the check for 0 runs
    // before the one for the picture. An empty stock is no error, so clearing it brings the
    // picture's message back.
    EXPECT_EQ(refusalAfter([&] { s.stock = "0"; }), "库存不能0");
    EXPECT_EQ(refusalAfter([&] { s.stock = ""; }), "请上传图片详情");
    EXPECT_EQ(refusalAfter([&] { s.image = "upload/a.png"; }), "");
    // An empty stock leaves the form as "-1", which stands for no limit. A tier that was not
    // loaded from a record has an empty id.
    EXPECT_EQ(s.toTier().stockNum, "-1");
    EXPECT_EQ(s.toTier().id, "");

    // The cap is the smaller of the campaign's goal and 500000 fen (5000 yuan): a goal of 300000
    // stays as it is, and 800000 comes down to 500000. A goal of nothing or below nothing gives
    // zero.
    EXPECT_EQ(tierAmountCap(Money::fromFen(300000)), Money::fromFen(300000));
    EXPECT_EQ(tierAmountCap(Money::fromFen(800000)), Money::fromFen(500000));
    EXPECT_EQ(tierAmountCap(Money()), Money());
    // In fen: a goal a fen above or below the ceiling is capped or kept to the fen.
    EXPECT_EQ(tierAmountCap(Money::fromFen(500001)), Money::fromFen(500000));
    EXPECT_EQ(tierAmountCap(Money::fromFen(499999)), Money::fromFen(499999));
    EXPECT_EQ(tierAmountCap(Money::fromFen(-100)), Money());

    TierModel soldOut;
    soldOut.id = "7";
    soldOut.stockNum = "0";
    EXPECT_EQ(TierFormState::from(soldOut).stock, ""); // shown as no limit, returned as "-1"
    EXPECT_EQ(TierFormState::from(soldOut).toTier().stockNum, "-1");
    // The id goes through the form unchanged, so an edited tier can still be told from a new one.
    EXPECT_EQ(TierFormState::from(soldOut).id, "7");
    // "-1" must not appear in the field as a number: like "0", it is shown as empty.
    soldOut.stockNum = "-1";
    EXPECT_EQ(TierFormState::from(soldOut).stock, "");
    EXPECT_EQ(TierFormState{}.shipType, "1");
    // A text that is no time falls back to second 0 of the epoch. The expected date goes through
    // the same local conversion instead of being written as 1970-01-01, because west of Greenwich
    // that second still falls on 31 December 1969.
    EXPECT_EQ(InitiatedCrowdfundingLogic::shopInitTime(QString("nope")),
              QDateTime::fromSecsSinceEpoch(0).date());
}

TEST_F(CrowdInitiatorPages, TheTierEditorHandsItsTierOverOnceAndCloses) {
    // The editor's callbacks capture these two by reference, so they are declared before it and
    // outlive it.
    std::optional<TierModel> handed;
    int closed = 0;
    // No tier is passed (nullopt), so the editor starts as one for a new tier. The goal of 300000
    // fen lies below the ceiling and so becomes the amount cap as it is.
    TierView editor(
        "确认", [&](const TierModel& t) { handed = t; }, std::nullopt, QDate(2027, 1, 5),
        Money::fromFen(300000), [&] { ++closed; });
    EXPECT_EQ(editor.amountCap(), Money::fromFen(300000));
    // Submitting runs the form's checks first; with nothing filled in, the toast names the first
    // missing field.
    editor.submit();
    EXPECT_EQ(feedback.toasts.last().text, "请输入档位名称");
    editor.nameField()->setText("体验档");
    editor.descriptionField()->setPlainText("电子卡");
    editor.setAmount("20");
    editor.setStartTime("2027-01-05");
    editor.setShipType("0");
    // No picture is set either, but the stock is checked earlier, so the toast below is about the
    // 0.
    editor.setStockNum("0");
    editor.submit();
    EXPECT_EQ(feedback.toasts.last().text, "库存不能0");
    // A refused submit leaves the editor open: the close callback has not run after either
    // attempt.
    EXPECT_EQ(closed, 0);
    feedback.toasts.clear();
}

// The three totals are counts: one that is none shows no figure, never "abc", "1e400" or twenty
// 9s as they came; one left out is 0.
TEST_F(CrowdInitiatorPages, ShippingTotalsShowOnlyCounts) {
    const RouteInfo r = route("/chowk/crowdfunding/shippingManagement", "45", "6");
    // Queued before the binding and the page are made, because the totals are asked for when the
    // page opens. "1e400" is beyond the range of a double, and twenty 9s are beyond an unsigned
    // 64-bit integer, whose largest value is 18446744073709551615.
    service.answerOnce(
        "TOTALCROWDSORDERS",
        QVariantMap{{"TotalWaitShip", "abc"}, {"TotalShiped", "1e400"}, {"TotalOrder", QString(20, '9')}});
    PageRegistry::instance().binding(BindingName::CrowdShippingManagementBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::CrowdShippingManagementView)(r));
    auto* logic = di().find<CrowdShippingManagementLogic>(CrowdShippingManagementLogic::tagFor(r));
    ASSERT_NE(logic, nullptr);
    // totals() is empty until the answer is in. Without this wait the empty labels below could
    // simply mean that nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&] { return logic->totals().has_value(); }));
    page->resize(420, 880);
    page->show();
    QCoreApplication::processEvents();
    for (const char* name : {"totalWaiting", "totalShipped", "totalOrders"}) {
        SCOPED_TRACE(name);
        auto* value = page->findChild<QLabel*>(name);
        ASSERT_NE(value, nullptr);
        // The label must exist and be blank: a value that is no count is not turned into 0, which
        // would read as a real figure.
        EXPECT_EQ(value->text(), "");
    }
    // TotalShiped is left out on purpose: a missing total shows "0", while a malformed one shows
    // nothing.
    service.answerOnce("TOTALCROWDSORDERS", QVariantMap{{"TotalWaitShip", "3"}, {"TotalOrder", "7"}});
    // Another timeTag on the same campaign, so that the second page gets a logic of its own while
    // the first page is still alive.
    const RouteInfo again = route("/chowk/crowdfunding/shippingManagement", "45", "7");
    PageRegistry::instance().binding(BindingName::CrowdShippingManagementBinding)(again);
    std::unique_ptr<QWidget> second(
        PageRegistry::instance().page(PageName::CrowdShippingManagementView)(again));
    auto* next = di().find<CrowdShippingManagementLogic>(CrowdShippingManagementLogic::tagFor(again));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(waitUntil([&] { return next->totals().has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(second->findChild<QLabel*>("totalWaiting")->text(), "3");
    EXPECT_EQ(second->findChild<QLabel*>("totalShipped")->text(), "0");
    EXPECT_EQ(second->findChild<QLabel*>("totalOrders")->text(), "7");
}

TEST_F(CrowdInitiatorPages, ShippingManagementShowsTotalsFiltersAndShipsARow) {
    const RouteInfo r = route("/chowk/crowdfunding/shippingManagement", "45", "5");
    PageRegistry::instance().binding(BindingName::CrowdShippingManagementBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::CrowdShippingManagementView)(r));
    auto* logic = di().find<CrowdShippingManagementLogic>(CrowdShippingManagementLogic::tagFor(r));
    ASSERT_NE(logic, nullptr);
    // The order list is a logic of its own held by the page's logic. It loads apart from the
    // totals, which is why the two are waited for separately.
    CrowdFundOrderLogic* list = logic->orders();
    ASSERT_TRUE(loaded(list));
    ASSERT_TRUE(waitUntil([&] { return logic->totals().has_value(); }));
    page->resize(420, 880);
    // The logic may have its totals before the label shows them, so the wait is on the label's
    // text. The label is looked up on each try, and a missing one counts as not ready.
    ASSERT_TRUE(waitUntil([&] {
        return page->findChild<QLabel*>("totalWaiting") &&
               page->findChild<QLabel*>("totalWaiting")->text() == "12";
    }));
    EXPECT_EQ(page->findChild<QLabel*>("totalOrders")->text(), "24");
    shootInitiator(*page, "crowd_shipping_management");

    logic->setShipState("all"); // the chip already chosen sends nothing
    EXPECT_EQ(list->shipState(), "all");
    // The filter's name and the rows' state differ: "wait" asks for the orders whose ShipState is
    // "wait-ship".
    logic->setShipState("wait");
    // Both conditions are needed: isLoading() alone could be false before the new request has
    // started.
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading() && list->shipState() == "wait"; }));
    for (const auto& o : list->pagingState().dataList)
        EXPECT_EQ(o.ShipState, "wait-ship");

    QSignalSpy shipped(logic, &CrowdShippingManagementLogic::shipped);
    // One order goes out with a tracking number, so the waiting total drops from 12 to 11. The
    // totals are fetched again after the shipping call, hence the wait instead of a direct check.
    await(logic->doShipSeller("CF202611020002", "SF9"));
    ASSERT_EQ(shipped.count(), 1);
    EXPECT_TRUE(shipped.first().first().toBool());
    ASSERT_TRUE(waitUntil([&] { return logic->totals() && logic->totals()->TotalWaitShip == "11"; }));
    // Two book numbers joined by a comma are shipped in one call, which takes the total from 11 to
    // 9. totals() is tested before it is read because it is an optional, and reading an empty one
    // is undefined.
    await(logic->doShipDiySeller("CF202611020001,CF202611020007", {"upload/a.png"}, ""));
    ASSERT_TRUE(waitUntil([&] { return logic->totals() && logic->totals()->TotalWaitShip == "9"; }));
    feedback.toasts.clear();
}

TEST_F(CrowdInitiatorPages, TheBatchSheetListsOnlineTiersAndTheOrdersThatMayShip) {
    // The logic is made directly with the campaign's id, without a route. The container takes
    // ownership, and the returned pointer is used from then on.
    CrowdBatchShippingLogic* batch = di().put(std::make_unique<CrowdBatchShippingLogic>("45"));
    ASSERT_TRUE(waitUntil([&] { return !batch->tiers().isEmpty(); }));
    QStringList ids;
    for (const auto& t : batch->tiers())
        ids << t.id.value_or(QString());
    // The sheet offers just the one tier of this campaign that is online.
    EXPECT_EQ(ids, QStringList{"451"});
    // Going on without a chosen tier is refused with a toast, and the sheet stays on its first
    // step, index 0.
    batch->setIndex();
    EXPECT_EQ(feedback.toasts.last().text, "请选择需要发货的档位");
    EXPECT_EQ(batch->index(), 0);
    EXPECT_EQ(batch->shipRefusal(), "发货信息不完整"); // no orders: nothing to hand over
    // Choosing a tier starts the load of its orders, so the list is waited for before it is read.
    batch->setTierId("451");
    ASSERT_TRUE(waitUntil([&] { return !batch->orders().isEmpty(); }));
    // Tier 451 holds 12 orders: 4 waiting and settled, 4 waiting but not settled, 4 received.
    EXPECT_EQ(batch->orders().size(), 4);
    // The numbers run in steps of six, 01, 07, 13 and 19, since the orders that may not ship are
    // left out in between. The list is joined in the form the shipping call takes.
    EXPECT_EQ(batch->getBookNumbers(), "CF202611020001,CF202611020007,CF202611020013,CF202611020019");
    // An empty refusal means the orders may be handed over, and the same setIndex() that was
    // refused before now moves on to step 1.
    EXPECT_EQ(batch->shipRefusal(), "");
    batch->setIndex();
    EXPECT_EQ(batch->index(), 1);
    feedback.toasts.clear();
}

TEST_F(CrowdInitiatorPages, StatisticsListTheBackersUnderTheCallersHeader) {
    RouteInfo r = route("/chowk/crowdfunding/statistic", "45", "8");
    // The page doesn't fetch the title: the caller passes it in the route, and the header shows it
    // as given.
    r.parameters.insert("name", "深海来客 · 桌游卡牌");
    PageRegistry::instance().binding(BindingName::CrowdfundingStatisticBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::CrowdfundingStatisticView)(r));
    // The list is found under a tag that the statistics logic derives from the route, so the
    // lookup must use the very route given to the binding.
    auto* list = di().find<CrowdFundOrderLogic>(CrowdfundingStatisticLogic::listTagFor(r));
    ASSERT_TRUE(loaded(list));
    EXPECT_EQ(list->pagingState().dataList.size(), 10);
    EXPECT_EQ(page->findChild<QLabel*>("crowdHeaderTitle")->text(), "深海来客 · 桌游卡牌");
    page->resize(420, 880);
    shootInitiator(*page, "crowd_statistic");
}

} // namespace

// The forms' text fields that take a record's text or a draft hold its emoji as pictures of their
// advance: a description of joined emoji brought back to be edited costs the font engine what its
// one emoji does, shows in colour, keeps the field's behaviour, and gives back the text as written.

namespace {

// Three emoji tied together by zero-width joiners and counted as one character. In UTF-16 they
// take 3 × 2 + 2 = 8 units, which is why a text of kBody units is made below with kBody / 8
// repeats.
const QString kFieldJoined = QString::fromUtf8("👩\u200d👩\u200d👧");

// Pixels warmer than grey (a colour emoji's), and pixels of any ink on the field's white.
int fieldWarmPixels(const QImage& image) {
    // Grey has equal red and blue, so black text on white adds nothing. An emoji yellow such as
    // (255, 200, 60) has a difference of 195, above 80, and counts.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).red() - QColor(image.pixel(x, y)).blue() > 80 ? 1 : 0;
    return n;
}

int fieldInkPixels(const QImage& image) {
    // qGray weighs red, green and blue 11:16:5, so white is 255 and dark text falls well below
    // 160. The yellow (255, 200, 60) comes to 197 and is no ink, which is why the two counts
    // complement each other.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return n;
}

// What opening a form hands back to the test. The holder owns the widgets, and field points into
// them, so it is valid as long as the holder lives.
struct EmojiForm {
    std::unique_ptr<QWidget> holder;
    QPlainTextEdit* field = nullptr;
    QString kept; // what the form took from the field last
};

} // namespace

TEST(EmojiFields, AFormsFieldTakesARecordsEmojiAsPicturesAndKeepsItsLimitAndTheText) {
    const struct {
        const char* name;
        int limit;      // in characters as a user counts them; an emoji is one
        bool cutOnLoad; // whether a text given to the form is cut, or only what is typed past it
        std::function<EmojiForm(const QString&)> open;
    } forms[] = {
        {"a campaign tier's description, brought back to be edited", 100, false,
         [](const QString& text) {
             EmojiForm f;
             TierModel tier;
             tier.description = text;
             auto* view = new TierView(QStringLiteral("保存"), {}, tier, QDate(2027, 1, 5),
                                       Money::fromFen(300000), {});
             f.holder.reset(view);
             f.field = view->descriptionField();
             return f;
         }},
        {"an order form's remark, a draft given back", 200, true,
         [](const QString& text) {
             EmojiForm f;
             f.holder = std::make_unique<QWidget>();
             // Shared with the field's callback, which runs again when the test types later, after
             // this function has returned. A reference to a local here would dangle by then.
             auto kept = std::make_shared<QString>();
             EmojiPlainEdit* field =
                 order_form::limitedText(f.holder.get(), QStringLiteral("remark"), QStringLiteral("选填"),
                                         120, 200, [kept](const QString& t) { *kept = t; });
             // The draft is set after the field is made, so the callback reports the text the
             // field really took; f.kept is a copy of that moment and doesn't follow later typing.
             field->setText(text);
             f.kept = *kept;
             f.field = field;
             return f;
         }},
    };
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"a body of joined emoji", kFieldJoined.repeated(int(bounded::kBody / 8))},
        {"words and emoji", QString::fromUtf8("冬日打卡 😀👍 第三期\n") + kFieldJoined.repeated(3)},
    };
    for (const auto& form : forms) {
        for (const auto& t : texts) {
            SCOPED_TRACE(std::string(form.name) + ", " + t.name);
            // The counter runs for the whole process, so the cost of this form is the difference
            // from here.
            const qint64 before = emoji::glyphsDecoded();
            EmojiForm f = form.open(t.text);
            ASSERT_NE(f.field, nullptr);
            // The tier editor hands its field out as a plain QPlainTextEdit, and text() below
            // needs the derived type.
            auto* field = qobject_cast<EmojiPlainEdit*>(f.field);
            ASSERT_NE(field, nullptr) << "the field is the emoji field";
            f.holder->resize(360, 480);
            f.holder->show();
            const QImage shown = field->viewport()->grab().toImage();
            shown.save(outputPath(QStringLiteral("emoji_fields_%1.png").arg(int(t.text.size()))));
            // As written, or cut to the field's limit with each emoji whole.
            const QString expected = form.cutOnLoad ? firstCharacters(t.text, form.limit) : t.text;
            // text() gives the emoji back as written, whereas toPlainText(), checked below, is
            // what the document lays out and must hold none.
            EXPECT_EQ(field->text(), expected);
            // The tier editor was opened without a callback, so it has nothing kept to compare.
            if (!f.kept.isEmpty()) {
                EXPECT_EQ(f.kept, expected);
            }
            // What the document lays out holds no emoji, and those it shows cost the font engine
            // what their different emoji do.
            EXPECT_FALSE(emoji::has(field->toPlainText()));
            // A fixed ceiling, whatever the length: the long text repeats one emoji, and the cost
            // must not grow with the repeats.
            EXPECT_LE(emoji::glyphsDecoded() - before, 24);
            // Drawn as Qt's own field draws the same text in the same font: the emoji as they look.
            QPlainTextEdit theirs;
            // Style sheet, font and size are copied from the tested field, so both wrap the text
            // alike and the pixel counts can be compared.
            theirs.setStyleSheet(field->styleSheet());
            theirs.setFont(field->font());
            theirs.resize(field->size());
            theirs.show();
            theirs.setPlainText(expected);
            const QImage qt = theirs.viewport()->grab().toImage();
            // Keeps two blank pictures from passing as equal in the comparisons that follow.
            EXPECT_GT(fieldInkPixels(shown), 100);
            // The tolerance is a quarter plus 10, so 400 warm pixels in Qt's field allow 110
            // either way.
            EXPECT_NEAR(fieldWarmPixels(shown), fieldWarmPixels(qt), fieldWarmPixels(qt) / 4 + 10);
            EXPECT_NEAR(fieldInkPixels(shown), fieldInkPixels(qt), fieldInkPixels(qt) / 4 + 10);

            // Typed on at the end, and copied whole.
            field->setFocus();
            // Without this the letters would go in wherever the cursor stands after loading.
            field->moveCursor(QTextCursor::End);
            QTest::keyClicks(field, QStringLiteral("ab"));
            // The limit applies to the whole text once something is typed. A short text gains
            // "ab"; one already at its limit stays as it was, and a tier text loaded beyond 100
            // characters is expected back cut to 100.
            const QString typed = firstCharacters(expected + QStringLiteral("ab"), form.limit);
            EXPECT_EQ(field->text(), typed);
            field->selectAll();
            field->copy();
            // The clipboard must hold the real emoji, not what stands for them inside the
            // document.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), typed);
        }
    }
}
