// OC outfit designs against the local service: the design detail with its preview by kind, the
// purchase and the claim; the designs tab, the on-sale management page and the refusal page; the
// design application; the design form's checks, pricing, pictures and emoji pack; the showcase.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/widgets/dress/dress_detail_cards.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/oc/archive/oc_archive_logic.h"
#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_logic.h"
#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_view.h"
#include "kavri_app/pages/home/oc/detail/oc_design_type_select_page.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_dress_view.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/pages/home/oc/product_management/oc_dress_refuse_view.h"
#include "kavri_app/pages/home/oc/product_management/oc_product_management_view.h"
#include "kavri_app/pages/home/publish/oc_design/emoji_add_dialog.h"
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_logic.h"
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_view.h"
#include "kavri_app/platform/payment_bridge.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "oc_fixture.h"
#include "support/fake_payment_bridge.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Adds a fake payment bridge and page openers to the shared OC fixture, so purchases run from the
// button to the local service without a payment app. The openers report through EXPECT and may
// return null, so a test checks the pointer before using it.
class OcDesigns : public OcFixture {
protected:
    void SetUp() override {
        OcFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a fixture that is half set up.
        if (HasFatalFailure())
            return;
        // Payments end in the fake, so it reports them to the service through this hook; that is
        // how the service learns that an order was paid.
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        // The container receives the address of a fixture member, which is replaced with each
        // test's new fixture, so the registration has to be repeated in every SetUp.
        di().putRef<PaymentBridge>(&bridge, {}, true);
    }
    // Waits for the design, the balance, the buyers' count and the preview, since tests read all
    // four straight away. It cannot serve a test whose buyers' count stays unknown: the wait would
    // run out. ASSERT is not possible in a function that returns a value, hence EXPECT and the
    // explicit null check.
    OCDesignDetailView* openDetail(const QString& id) {
        EXPECT_TRUE(navigator().toNamed(routeText("/oc/designDetail", {{"id", id}})));
        auto* page = qobject_cast<OCDesignDetailView*>(navigator().topPage());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitUntil([&] {
                return page->logic()->detail().has_value() && page->logic()->balance().has_value() &&
                       page->logic()->buyerTotal().isKnown() && page->previewCard() != nullptr;
            }));
        }
        return page;
    }
    // Returns as soon as the page exists. A form for an existing design is still loading then, so
    // tests that edit wait for isEditing() themselves.
    PublishOCDesignView* openForm(const RouteQuery& args) {
        EXPECT_TRUE(navigator().toNamed(routeText("/publish/design", args)));
        auto* page = qobject_cast<PublishOCDesignView*>(navigator().topPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // A finished picture in an area, as a stored one.
    static void storedPicture(UploadSlots* area, const QString& path) {
        UploadedPaths p;
        p.thumbPath = path;
        p.originalPath = path;
        p.shownUrl = path;
        area->addDone(p);
    }
    // The form's route of a new design of `type`.
    static RouteInfo formRoute(const QString& type, int id) {
        RouteInfo r;
        r.id = id;
        r.name = "/publish/design";
        r.parameters = {{"type", type}, {"ocId", "801"}};
        return r;
    }
    // Tests steer it through weChatAnswer, which decides how the next WeChat payment ends, and
    // read the payments asked for from weChatRequests.
    FakePaymentBridge bridge;
};

} // namespace

namespace {

// Sends a move without buttons straight to the widget and reads the cursor it chose. WA_SetCursor
// is tested as well because a widget without a cursor of its own reports its parent's, which could
// be a hand by accident.
bool pointingAt(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// The design carousel opens nothing from its current page, so only the pages beside it, which a
// press turns to, show the pointing hand.
void expectOnlyTheSidePagesPress(DressCarousel* carousel) {
    // A failed ASSERT leaves this helper alone, not the test that called it, which then continues
    // with its remaining checks.
    ASSERT_NE(carousel, nullptr);
    ASSERT_GE(carousel->images().size(), 3);
    // The height shared by all the probes; they differ in x alone: the centre, and 3 pixels in
    // from either edge.
    const int middle = 132;
    EXPECT_FALSE(pointingAt(carousel, QPoint(carousel->width() / 2, middle))) << "the current page";
    const QPoint right(carousel->width() - 3, middle);
    EXPECT_TRUE(pointingAt(carousel, right)) << "the next page";
    EXPECT_TRUE(pointingAt(carousel, QPoint(3, middle))) << "the page before";
    const int before = carousel->current();
    QTest::mouseClick(carousel, Qt::LeftButton, {}, right);
    // The turn wraps round: with three pictures, going on from index 2 leads to 0.
    EXPECT_EQ(carousel->current(), (before + 1) % int(carousel->images().size()));
}

} // namespace

TEST_F(OcDesigns, TheDetailShowsThePreviewOfItsKindAndTheLevelOfAFreeDesign) {
    struct Case {
        const char* id;
        const char* card;
    };
    const Case cases[] = {
        {"7102", "dressPropImageCard"},     // a sticker with one picture
        {"7103", "ocDressDetailImageCard"}, // a sticker with three
        {"7104", "dressPendantImageCard"},  {"7106", "dressThemeImageCard"},
        {"7105", "dressPropImageCard"}, // a bubble
    };
    // The objectName of the preview card tells which kind was built. Stickers appear twice because
    // the number of their pictures also decides: one gives a plain image card, three give the
    // carousel.
    for (const Case& c : cases) {
        OCDesignDetailView* page = openDetail(c.id);
        ASSERT_NE(page, nullptr) << c.id;
        ASSERT_NE(page->previewCard(), nullptr) << c.id;
        EXPECT_EQ(page->previewCard()->objectName(), c.card) << c.id;
        if (QString(c.id) == "7103") {
            shoot(page, "oc_design_detail.png");
            expectOnlyTheSidePagesPress(qobject_cast<DressCarousel*>(page->previewCard()));
        }
        // Going back after each design keeps the stack from growing, so each one is opened from
        // the same place.
        navigator().back();
    }
    // A sticker of two pictures turns to the carousel; "PriceLeft" absent reads as level 1.
    QVariantMap answer =
        await(ApiService::instance().call<QVariant>("OCDESIGNDETAIL", {{"gid", "7102"}}))->toMap();
    // The service's real answer is taken and changed in two places, so the rest of the page loads
    // as usual. It has to be fetched before answerOnce is set, or this fetch would use up the
    // prepared answer itself.
    answer.insert("Images", QVariantList{"design/7102/d1.png", "design/7102/d2.png"});
    answer.remove("PriceLeft");
    service.answerOnce("OCDESIGNDETAIL", answer);
    OCDesignDetailView* two = openDetail("7102");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->previewCard()->objectName(), "ocDressDetailImageCard");
    auto* info = two->findChild<OCDressDetailsInformationCard*>();
    ASSERT_NE(info, nullptr);
    // The line comes in three parts: what is asked for, how much and for how long. The missing
    // field shows in the middle one, which falls back to LV.1.
    EXPECT_EQ(OCDressDetailsInformationCard::priceLine(info->info()),
              (QStringList{"亲密度", "LV.1", "/永久"}));
    EXPECT_EQ(two->actionButton()->text(), "领取");
    EXPECT_TRUE(two->buyersText().endsWith("人已领取"));
    // "我的" opens the member's decorations, still an unbuilt page.
    two->findChild<QPushButton*>("designMine")->click();
    EXPECT_EQ(navigator().currentRoute(), "/dress_mine");
}

// A design for sale whose price is no amount opens with no price line (it once read the parts of
// a line it did not have).
TEST_F(OcDesigns, ADesignForSaleWhosePriceIsNoAmountShowsNoPriceLine) {
    QVariantMap answer =
        await(ApiService::instance().call<QVariant>("OCDESIGNDETAIL", {{"gid", "7101"}}))->toMap();
    // Three ways of being no amount: letters, nothing at all, and a number in form whose value is
    // beyond the range of a double.
    for (const char* price : {"abc", "", "1e400"}) {
        SCOPED_TRACE(price);
        answer.insert("Price", QString::fromLatin1(price));
        service.answerOnce("OCDESIGNDETAIL", answer);
        OCDesignDetailView* page = openDetail("7101");
        ASSERT_NE(page, nullptr);
        auto* info = page->findChild<OCDressDetailsInformationCard*>();
        ASSERT_NE(info, nullptr);
        // Checked first so that the missing line can be put down to the price. A free design would
        // reach the last expectation by another path and prove nothing.
        ASSERT_TRUE(info->info().forSale);
        auto* line = info->findChild<QLabel*>("dressPriceLine");
        ASSERT_NE(line, nullptr);
        // Visibility is asked relative to the card, so the result speaks of the label itself and
        // not of whether the window is showing.
        EXPECT_FALSE(line->isVisibleTo(info)) << line->text().toStdString();
        navigator().back();
    }
}

TEST_F(OcDesigns, AWalletPurchaseSaysOnlyPurchasedAndReloadsTheBuyersAndTheBalance) {
    OCDesignDetailView* page = openDetail("7101");
    ASSERT_NE(page, nullptr);
    OCDesignDetailLogic* c = page->logic();
    // An unknown count reads as -1 here. openDetail has waited for a known one, so the comparison
    // with buyers + 1 starts from a real number.
    const int buyers = c->buyerTotal().valueOr(-1);
    const int balanceReads = count("DOCHECK");
    EXPECT_EQ(page->actionButton()->text(), "购买");
    const PaymentOutcome outcome = await(c->createOrder("kvpay"));
    EXPECT_EQ(outcome.end, PaymentEnd::Paid);
    EXPECT_EQ(sent("OCDESIGNCREATEORDER").value("payment"), "kvpay");
    EXPECT_EQ(sent("OCDESIGNCREATEORDER").value("gid"), "7101");
    // The order ends before the reload does, so the buyers and the balance are both waited for.
    // The balance is recognised by a further DOCHECK request, not by its amount.
    ASSERT_TRUE(waitUntil([&] { return c->buyerTotal().valueOr(-1) == buyers + 1; }));
    EXPECT_TRUE(waitUntil([&] { return count("DOCHECK") > balanceReads; }));
    EXPECT_TRUE(toastTexts().contains("购买成功"));
    EXPECT_FALSE(toastTexts().contains("支付成功")) << "the wallet says only 购买成功";
    EXPECT_EQ(qobject_cast<OCDesignDetailView*>(navigator().topPage()), page)
        << "the member stays on the page";
    // A total that is no positive amount pays nothing.
    feedback.toasts.clear();
    service.answerOnce("OCDESIGNCREATEORDER",
                       QVariantMap{{"Bid", "1"}, {"BookNumber", "KV1"}, {"TotalPay", "0.00"}});
    // The service accepts the order but names a total of 0.00. The payment then ends as BadTotal
    // with a toast instead of Paid.
    EXPECT_EQ(await(c->createOrder("kvpay")).end, PaymentEnd::BadTotal);
    EXPECT_TRUE(toastTexts().contains("价格不符合规格"));
}

TEST_F(OcDesigns, OnlyThisOrdersWeChatResultCountsAndACancelReloadsNothing) {
    OCDesignDetailView* page = openDetail("7101");
    ASSERT_NE(page, nullptr);
    OCDesignDetailLogic* c = page->logic();
    // Held leaves the payment unanswered, which gives the test time to send other results while
    // the order is still waiting.
    bridge.weChatAnswer = FakePaymentBridge::Answer::Held;
    // Not awaited yet: the payment cannot finish until the bridge answers further down, so waiting
    // here would block the test.
    auto paying = c->createOrder("wxpay");
    ASSERT_TRUE(waitUntil([&] { return bridge.weChatRequests.size() == 1; }));
    const WeChatPayRequest request = bridge.weChatRequests.first();
    EXPECT_EQ(request.extData, "购买OC设计商品");
    EXPECT_TRUE(c->payBusy());
    const int loads = count("OCDESIGNDETAIL");
    // Each of the two results is wrong in one respect: the first has this order's prepay id with
    // another label, the second the right label with another id. Both report success, so accepting
    // on one match alone would end the payment here.
    bridge.sendWeChat(0, "购买礼物", request.prepayId);
    bridge.sendWeChat(0, "购买OC设计商品", "another-prepay-id");
    // Nothing should happen, and that cannot be waited for; pending work is allowed to run before
    // the order is checked to be still busy.
    settle();
    EXPECT_TRUE(c->payBusy());
    EXPECT_FALSE(toastTexts().contains("支付成功"));
    // The held request is answered now, with its own label and id, and the operation started above
    // can end.
    bridge.answerWeChat(request, FakePaymentBridge::Answer::Cancelled);
    EXPECT_EQ(await(std::move(paying)).end, PaymentEnd::Cancelled);
    EXPECT_TRUE(toastTexts().contains("取消支付"));
    settle();
    // The count was taken before the unrelated results arrived, so equality covers them as well as
    // the cancel: none of the three loaded the design again.
    EXPECT_EQ(count("OCDESIGNDETAIL"), loads);
    // Paid through WeChat: "支付成功", then "购买成功" and the reload.
    bridge.weChatAnswer = FakePaymentBridge::Answer::Paid;
    EXPECT_EQ(await(c->createOrder("wxpay")).end, PaymentEnd::Paid);
    EXPECT_TRUE(toastTexts().contains("支付成功"));
    EXPECT_TRUE(toastTexts().contains("购买成功"));
    EXPECT_TRUE(waitUntil([&] { return count("OCDESIGNDETAIL") > loads; }));
}

TEST_F(OcDesigns, AClaimTurnsTheButtonToReceivedAndATapThereSendsTheClaimAgain) {
    OCDesignDetailView* page = openDetail("7102");
    ASSERT_NE(page, nullptr);
    OCDesignDetailLogic* c = page->logic();
    const int buyers = c->buyerTotal().valueOr(-1);
    // The reload after the claim answers the design, then its buyers: a view drawn between the
    // two (the balance comes back meanwhile) shows the design as it was, not claimed with the
    // buyers of before.
    const int buyerLoads = count("DESIGNSELLBYMEMBER");
    // Holding the buyers' answer opens the gap on purpose. Without it the two answers follow so
    // closely that a view drawn between them would be met by chance at best.
    service.fault({{"command", "DESIGNSELLBYMEMBER"}, {"hold", true}, {"times", 1}});
    page->act();
    ASSERT_TRUE(waitUntil([&] { return count("DESIGNSELLBYMEMBER") == buyerLoads + 1; }));
    // Reloading the balance is what makes the view draw itself inside the gap. The button must
    // still show its old text, because the claimed state and the new buyers are to appear
    // together.
    await(c->getBalance());
    EXPECT_FALSE(c->isReceived()) << "claimed, with the buyers of before";
    EXPECT_NE(page->actionButton()->text(), "已领取");
    // Repeated until the service reports that it let something go, as the held request may not
    // have been parked yet at the first try.
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return c->isReceived(); }));
    EXPECT_EQ(sent("OCDESIGNCREATEORDER").value("payment"), "intimate");
    EXPECT_TRUE(toastTexts().contains("领取成功"));
    ASSERT_TRUE(waitUntil([&] { return page->actionButton()->text() == "已领取"; }));
    EXPECT_EQ(c->buyerTotal().valueOr(-1), buyers + 1);
    page->actionButton()->click();
    // The button stays active after a claim, so the second press makes a second order. Waiting for
    // claimBusy to end comes before the count is read, or an addition still on its way would be
    // missed.
    ASSERT_TRUE(waitUntil([&] { return count("OCDESIGNCREATEORDER") == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !c->claimBusy(); }));
    EXPECT_EQ(c->buyerTotal().valueOr(-1), buyers + 1) << "a second claim adds no buyer";
}

TEST_F(OcDesigns, TheTabClaimsAndRefreshesWhileAPurchaseOnlySaysSo) {
    // Built directly for OC 700 and without a page, so nothing else starts it: onInit has to be
    // called by hand before the list loads.
    OCDetailDressLogic list(QStringLiteral("700"));
    list.onInit();
    ASSERT_TRUE(waitUntil([&] { return !list.pagingState().dataList.isEmpty(); }));
    const int pages = count("MANAGEOCDESIGN");
    EXPECT_TRUE(await(list.claim("7105")));
    EXPECT_TRUE(toastTexts().contains("领取成功"));
    // From here the number of list requests is followed step by step: one more after the claim,
    // the same after the purchase and the other OC's submission, and one more after this OC's own.
    ASSERT_TRUE(waitUntil([&] { return count("MANAGEOCDESIGN") == pages + 1; }));
    EXPECT_EQ(sent("MANAGEOCDESIGN").value("page").toInt(), 1);
    // Cleared so that the list comparison after the purchase is exact; a leftover claim toast
    // would break it, and so would an extra toast from the payment.
    feedback.toasts.clear();
    const PaymentOutcome paid =
        await(list.createOrder("kvpay", "7101", Money::parse(QStringLiteral("3.00"))));
    EXPECT_EQ(paid.end, PaymentEnd::Paid);
    EXPECT_EQ(toastTexts(), QStringList{"购买成功"});
    settle();
    EXPECT_EQ(count("MANAGEOCDESIGN"), pages + 1) << "a purchase reloads nothing";
    // The tab's WeChat payments carry the designs' label.
    bridge.weChatAnswer = FakePaymentBridge::Answer::Cancelled;
    EXPECT_EQ(await(list.createOrder("wxpay", "7101", std::nullopt)).end, PaymentEnd::Cancelled);
    EXPECT_EQ(bridge.weChatRequests.last().extData, "购买OC设计商品");
    // A submission for another OC leaves the list alone; one for this OC reloads it.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishOcDesign, "801"));
    // The event just sent names OC 801 while this list belongs to 700. Waiting before the count is
    // compared gives a wrong reload time to appear.
    settle();
    EXPECT_EQ(count("MANAGEOCDESIGN"), pages + 1);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishOcDesign, "700"));
    EXPECT_TRUE(waitUntil([&] { return count("MANAGEOCDESIGN") == pages + 2; }));
}

TEST_F(OcDesigns, TheOwnerSeesEveryStateAndOnlyDesignsNotUnderReviewOpenTheirForm) {
    ASSERT_TRUE(navigator().toNamed(routeText("/oc/productManagement", {{"id", "801"}})));
    auto* list = di().find<OCDetailDressLogic>("OCProductManagementView");
    ASSERT_NE(list, nullptr);
    // All ten designs must be loaded before the states are gathered, or the search for one of them
    // could fail merely for being early.
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.size() == 10; }));
    QStringList states;
    for (const ManageOcDesignModel& m : list->pagingState().dataList)
        states << m.stateText();
    EXPECT_TRUE(states.contains("草稿"));
    EXPECT_TRUE(states.contains("审核中"));
    EXPECT_TRUE(states.contains("已下架"));
    EXPECT_TRUE(states.contains("已驳回"));
    shoot(navigator().topPage(), "oc_design_management.png");
    // A visitor's list holds only designs on sale.
    const auto visitor =
        await(ocApi().manageOcDesign(PagingParams::create("MANAGEOCDESIGN", 1, {{"ocid", "700"}})));
    // Both the answer and its list are optional and are tested before the loop dereferences them.
    ASSERT_TRUE(visitor && visitor->list);
    for (const ManageOcDesignModel& m : *visitor->list)
        EXPECT_EQ(m.State, QString("2"));
    // The refusal page shows the reason and resubmits into the form in edit mode.
    QWidget host;
    host.resize(420, 860);
    host.show();
    showOcDressRefuse(&host, "7006", "801", "封面与详情图风格不一致，请统一后重新提交");
    OCDressRefuseView* refusal = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (refusal = host.window()->findChild<OCDressRefuseView*>()) != nullptr; }));
    EXPECT_EQ(refusal->reasonText(), "封面与详情图风格不一致，请统一后重新提交");
    refusal->resubmit();
    ASSERT_TRUE(
        waitUntil([&] { return qobject_cast<PublishOCDesignView*>(navigator().topPage()) != nullptr; }));
    auto* form = qobject_cast<PublishOCDesignView*>(navigator().topPage());
    // The form starts without the design's data. Its type is not in the route's arguments here but
    // comes with the loaded design, so it is read after edit mode has begun.
    ASSERT_TRUE(waitUntil([&] { return form->logic()->isEditing(); }));
    EXPECT_EQ(form->logic()->type(), "主题");
    EXPECT_EQ(form->logic()->ocId(), "801");
}

TEST_F(OcDesigns, TheFormChecksInOrderByKindAndSendsOnlyFinishedPictures) {
    struct Case {
        const char* what;
        const char* type;
        int emoji;
        int details;
        const char* preSale;
        const char* price;
        const char* name;
        bool cover;
        std::optional<QString> problem;
    };
    // Each row meets the requirements that come before the one it names, so its message shows the
    // order of the checks. The first lacks both name and cover and hears about the name; seven
    // emoji come with a cover and a detail picture, so the number of emoji is the first thing
    // wrong.
    const Case cases[] = {
        {"no name and no cover", "贴纸", 0, 0, "1", "0", "", false, QString("请输入名称")},
        {"no cover", "贴纸", 0, 0, "1", "0", "n", false, QString("请上传封面")},
        {"seven emoji", "表情包", 7, 1, "1", "0", "n", true, QString("表情包最少需要8个")},
        {"eight emoji, no detail", "表情包", 8, 0, "1", "0", "n", true, QString("至少上传一张详情图")},
        {"a theme with two", "主题", 0, 2, "1", "0", "n", true, QString("至少上传三张详情图")},
        {"paid at 0", "贴纸", 0, 0, "0", "0", "n", true, QString("付费获得的商品需要设置价格")},
        {"a sticker without detail pictures", "贴纸", 0, 0, "1", "0", "n", true, std::nullopt},
        {"claimed, price never checked", "挂件", 0, 0, "1", "0", "n", true, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new logic for each row keeps pictures and emoji of one case out of the next.
        PublishOCDesignLogic typed(formRoute(c.type, 1));
        typed.setName(c.name);
        typed.setDescription("说明");
        typed.setPreSale(c.preSale);
        typed.setPrice(c.price);
        if (c.cover)
            storedPicture(typed.cover(), "design/c.png");
        // A call adds one entry, a name and a picture, in spite of its name, so seven calls give
        // seven emoji.
        for (int i = 0; i < c.emoji; ++i)
            typed.setEmojiList({QString::number(i), "design/e.png"});
        for (int i = 0; i < c.details; ++i)
            storedPicture(typed.details(), QString("design/d%1.png").arg(i));
        // No problem is an empty optional, not an empty text, so the last two rows compare with
        // nullopt.
        EXPECT_EQ(typed.firstProblem(), c.problem) << c.what;
    }
}

TEST_F(OcDesigns, TheFormSavesANewDesignThatGoesToReviewAndSpendsItsCategory) {
    PublishOCDesignView* page = openForm({{"type", "贴纸"}, {"ocId", "801"}});
    ASSERT_NE(page, nullptr);
    PublishOCDesignLogic* c = page->logic();
    QObject listener;
    QStringList published;
    EventBusUtils::instance().on(&listener, [&](const EventbusEntity& e) {
        if (e.is(EventKind::publishOcDesign))
            published << e.value.value_or(QString());
    });
    // The name is set in the logic and read from the field, the description is typed in the field
    // and read from the logic, so both directions of the binding are covered.
    c->setName("星空贴纸");
    page->descriptionField()->setPlainText("一组星空贴纸");
    EXPECT_EQ(page->nameField()->text(), "星空贴纸");
    EXPECT_EQ(c->description(), "一组星空贴纸");
    picker->next = QStringList{picture("cover.png", Qt::darkBlue)};
    // Started without waiting for its end; the finished upload is recognised by the cover's count
    // below.
    spawn(c->pickSingle(c->cover()));
    ASSERT_TRUE(waitUntil([&] { return c->cover()->doneCount() == 1; }));
    // Five picked where one is: two more go up and the rest are left.
    picker->next = QStringList{picture("d0.png")};
    // One picture goes in first so that the second pick meets an area partly filled: 1 plus 5
    // would be 6, the limit is 3, and so 2 are taken.
    await(c->addDetailImage());
    picker->next = QStringList{picture("d1.png"), picture("d2.png"), picture("d3.png"), picture("d4.png"),
                               picture("d5.png")};
    await(c->addDetailImage());
    EXPECT_EQ(c->details()->count(), 3);
    ASSERT_TRUE(waitUntil([&] { return c->details()->doneCount() == 3; }));
    // The price: 10 leaves 5.00; back to 0 the hint returns.
    c->setPreSale("0");
    c->setPrice("10");
    EXPECT_EQ(page->incomeText(), "实际收入 ¥5.00");
    EXPECT_TRUE(page->incomeShown());
    c->setPrice("0");
    EXPECT_EQ(page->priceText(), "请填写商品展示的标价");
    EXPECT_FALSE(page->incomeShown());
    c->setPrice("12.5");
    shoot(page, "oc_design_form.png");
    // Read before submitting, because saving uses up one of the category's designs and the test
    // compares the number before with the one after.
    const auto before = await(ocApi().ocDesignCate("801"));
    page->submit();
    ASSERT_TRUE(waitUntil([&] { return c->isSubmitted(); }));
    const QVariantMap saved = sent("SAVEOCDESIGN");
    EXPECT_EQ(saved.value("Cate1"), "贴纸");
    EXPECT_EQ(saved.value("ocid"), "801");
    // A new design has no product id yet, so the field must be null rather than an empty text.
    EXPECT_TRUE(saved.value("ProId").isNull());
    EXPECT_EQ(saved.value("Price").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(saved.value("Price").toDouble(), 12.5);
    EXPECT_EQ(saved.value("DetailImages").toList().size(), 3);
    ASSERT_TRUE(waitUntil([&] { return published == QStringList{"801"}; }));
    EXPECT_FALSE(page->submitButton()->isVisible());
    shoot(page, "oc_design_submitted.png");
    // The sticker category has one count less, and the design is under review.
    const auto after = await(ocApi().ocDesignCate("801"));
    ASSERT_TRUE(before && after);
    // Gives -1 for a missing category. If it were missing both times the comparison would be -1
    // against -2, so the test cannot pass without having found it.
    const auto countOf = [](const std::optional<OcDesignCateModel>& m) {
        for (const DesignCate& d : m->DesignCates.value_or(QList<DesignCate>()))
            if (d.name == QString("贴纸"))
                return d.count.value_or(QString()).toInt();
        return -1;
    };
    EXPECT_EQ(countOf(after), countOf(before) - 1);
    const auto list =
        await(ocApi().manageOcDesign(PagingParams::create("MANAGEOCDESIGN", 1, {{"ocid", "801"}})));
    ASSERT_TRUE(list && list->list && !list->list->isEmpty());
    // The new design is expected at the head of the list, with state "1", which is the state under
    // review.
    EXPECT_EQ(list->list->first().Title, QString("星空贴纸"));
    EXPECT_EQ(list->list->first().State, QString("1"));
}

TEST_F(OcDesigns, AFailedDetailUploadStaysRemovableAndIsNeitherCountedNorSent) {
    PublishOCDesignLogic c(formRoute("表情包", 3));
    // One upload is answered with status 500 and the other goes through. Which picture meets the
    // error depends on which request arrives first.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}});
    picker->next = QStringList{picture("bad.png"), picture("good.png")};
    await(c.addDetailImage());
    ASSERT_TRUE(waitUntil([&] { return !c.details()->isBusy(); }));
    // The area holds both pictures, yet one is done: count() includes failed entries, while
    // doneCount() and the saved parameters leave them out.
    EXPECT_EQ(c.details()->count(), 2);
    EXPECT_EQ(c.details()->doneCount(), 1);
    EXPECT_TRUE(c.details()->hasFailed());
    EXPECT_EQ(c.saveParameters().value("DetailImages").toList().size(), 1);
    // Finds the failed picture without relying on the order of the uploads: if the first of the
    // two has no failure text, the failed one is at index 1.
    const int failed = c.details()->items().first().failure.isEmpty() ? 1 : 0;
    EXPECT_TRUE(c.details()->remove(failed));
    EXPECT_EQ(c.details()->count(), 1);
    EXPECT_EQ(c.details()->doneCount(), 1);
    // A complete design is held back while a picture is still on its way.
    c.setName("表情");
    c.setDescription("说明");
    storedPicture(c.cover(), "design/c.png");
    for (int i = 0; i < 8; ++i)
        c.setEmojiList({QString::number(i), "design/e.png"});
    // With a name, a description, a cover, eight emoji and one finished detail picture nothing is
    // missing, so the refusal that follows can only be due to the upload under way.
    EXPECT_EQ(c.firstProblem(), std::nullopt);
    c.details()->add({picture("late.png")});
    // The assertion guards the meaning of the next line: had the upload already ended, saving
    // would rightly succeed and the refusal would go untested.
    ASSERT_TRUE(c.details()->isBusy());
    EXPECT_FALSE(await(c.saveOCDesign()));
    EXPECT_TRUE(toastTexts().contains("等待图片上传完成"));
    EXPECT_EQ(count("SAVEOCDESIGN"), 0);
    ASSERT_TRUE(waitUntil([&] { return !c.details()->isBusy(); }));
    EXPECT_TRUE(await(c.saveOCDesign()));
    // The good picture from the start and the late one are sent; the failed one was removed
    // before.
    EXPECT_EQ(sent("SAVEOCDESIGN").value("DetailImages").toList().size(), 2);
}

TEST_F(OcDesigns, EditingAsksFirstAndADesignWithoutPreSaleLoadsAsClaimed) {
    QVariantMap info =
        await(ApiService::instance().call<QVariant>("OCDESIGNEDITINFO", {{"gid", "7001"}}))->toMap();
    // Three changes to a real answer, each for a later check: no PreSale must load as "1", the
    // price 3 must be read as the level, and the empty title would fail the name check if that
    // came before the confirmation.
    info.remove("PreSale");
    info.insert("Price", "3");
    info.insert("Title", "");
    service.answerOnce("OCDESIGNEDITINFO", info);
    PublishOCDesignView* page = openForm({{"gid", "7001"}, {"ocId", "801"}});
    ASSERT_NE(page, nullptr);
    PublishOCDesignLogic* c = page->logic();
    ASSERT_TRUE(waitUntil([&] { return c->isEditing(); }));
    EXPECT_EQ(c->preSale(), "1");
    EXPECT_EQ(c->intimacyLevel(), 3);
    EXPECT_EQ(c->emojiImages().size(), 8);
    EXPECT_EQ(c->cover()->doneCount(), 1);
    // The confirmation comes before any check; cancelling sends nothing.
    page->submit();
    ConfirmContentDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = page->window()->findChild<ConfirmContentDialog*>()) != nullptr; }));
    // The name is empty, so a check made before the question would already have shown this toast.
    EXPECT_FALSE(toastTexts().contains("请输入名称"));
    dialog->bar()->cancelButton()->click();
    settle();
    EXPECT_EQ(count("SAVEOCDESIGN"), 0);
    // The level steps between 1 and max.
    c->add();
    EXPECT_EQ(c->levelText(), "max");
    c->add();
    EXPECT_EQ(c->intimacyLevel(), 4);
    // The level is 4 at the start, shown as max. Three steps bring it to 1 and the other two must
    // leave it there.
    for (int i = 0; i < 5; ++i)
        c->reduce();
    EXPECT_EQ(c->intimacyLevel(), 1);
}

TEST_F(OcDesigns, TheEmojiGridHasEightCellsAtLeastAndNoAddCellWhenFull) {
    PublishOCDesignView* page = openForm({{"type", "表情包"}, {"ocId", "801"}});
    ASSERT_NE(page, nullptr);
    PublishOCDesignLogic* c = page->logic();
    // Each entry gives the emoji held, then the cells in all and those that add. An empty grid is
    // 8 adding cells; 8 emoji need a ninth for adding; 24 leave one free; at 25 the grid is full.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {8, 8}}, {8, {9, 1}}, {24, {25, 1}}, {25, {25, 0}}};
    int held = 0;
    for (const auto& [entries, cells] : cases) {
        // The emoji accumulate over the cases, so only the difference is added: 8, then 16 more,
        // then 1.
        while (held < entries) {
            c->setEmojiList({QString::number(held), "design/7001/e1.png"});
            ++held;
        }
        EXPECT_EQ(page->emojiCells().size(), cells.first) << entries;
        EXPECT_EQ(page->emojiAddCells(), cells.second) << entries;
    }
    // A twenty-sixth entry is dropped by the logic itself, not merely made unreachable by the
    // missing cell.
    c->setEmojiList({"extra", "design/7001/e1.png"});
    EXPECT_EQ(c->emojiImages().size(), 25);
}

TEST_F(OcDesigns, TheEmojiDialogTakesAThousandPixelsAndAsksForAName) {
    // The suffix is what follows the last dot, so a.b.png gives png. A name that ends in a dot has
    // none and falls back to png.
    EXPECT_EQ(designFileSuffix("/tmp/a.b.png"), "png");
    EXPECT_EQ(designFileSuffix("/tmp/a."), "png");
    EXPECT_EQ(designFileSuffix("/tmp/x.gif"), "gif");
    QStringList handed;
    QWidget host;
    host.resize(420, 860);
    host.show();
    bool closed = false;
    // The host owns the dialog. The closing callback just sets a flag, so the dialog still exists
    // after it has confirmed and its image can be read at the end.
    auto* dialog = new EmojiAddDialog([&](QString name, QString image) { handed << name << image; },
                                      [&] { closed = true; }, &host);
    // Nothing is filled in, and the picture is asked for first; the name's turn comes further
    // down, once a picture is there.
    dialog->confirm();
    EXPECT_TRUE(toastTexts().contains("请先上传表情图片"));
    // 1001 by 10 is refused; 1000 by 1000 goes up.
    {
        // One pixel over the limit in width and tiny in height, so a single side is enough for
        // refusal. The square is at the limit on both sides and must pass.
        QImage wide(1001, 10, QImage::Format_RGB32);
        wide.fill(Qt::red);
        wide.save(files.filePath("wide.png"));
        QImage square(1000, 1000, QImage::Format_RGB32);
        square.fill(Qt::blue);
        square.save(files.filePath("square.png"));
    }
    feedback.toasts.clear();
    await(dialog->pickImageUpload(files.filePath("wide.png")));
    EXPECT_TRUE(toastTexts().contains("图片长宽不能大于1000"));
    // A refused picture leaves no trace in the dialog, so a later confirm would still ask for one.
    EXPECT_TRUE(dialog->image().isEmpty());
    await(dialog->pickImageUpload(files.filePath("square.png")));
    EXPECT_FALSE(dialog->image().isEmpty());
    dialog->confirm();
    EXPECT_TRUE(toastTexts().contains("请输入表情名称"));
    EXPECT_FALSE(closed);
    dialog->nameField()->setText("开心");
    dialog->confirm();
    EXPECT_TRUE(closed);
    EXPECT_EQ(handed.value(0), "开心");
    EXPECT_EQ(handed.value(1), dialog->image());
}

TEST_F(OcDesigns, TheApplicationFetchesANoticeOnceAndGoesOnOnlyWithATypeAndTheAgreement) {
    // The type page shares the state of this detail page and finds it by the same id and timeTag,
    // so the detail has to be open and its categories loaded before the type page is made.
    ASSERT_TRUE(navigator().toNamed(routeText("/oc/detail/oc_detail", {{"id", "801"}, {"timeTag", "9"}})));
    OCDetailLogic* detail = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        detail = di().find<OCDetailLogic>(OCDetailLogic::tagFor("801", "9"));
        return detail && detail->designCates().has_value();
    }));
    bool closed = false;
    auto* page = new OCDesignTypeSelectPage("801", "9", [&] { closed = true; });
    page->resize(420, 860);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->agreement().has_value(); }));
    // Without a chosen type the page stays on its first step and says so.
    page->next();
    EXPECT_TRUE(toastTexts().contains("请先选择要设计的商品分类"));
    EXPECT_FALSE(page->onAgreementStep());
    // Counts the requests for document 14 alone by digging the id out of the recorded envelope.
    // Requests for other documents use the same command and would spoil a plain count.
    const auto noticeFetches = [&] {
        int n = 0;
        for (const QVariant& r : service.requestsFor("DOCUMENTSINFO"))
            n += r.toMap().value("envelope")
                             .toMap()
                             .value("Command")
                             .toMap()
                             .value("DOCUMENTSINFO")
                             .toMap()
                             .value("id") == QString("14")
                     ? 1
                     : 0;
        return n;
    };
    page->choose("表情包");
    ASSERT_TRUE(waitUntil([&] { return page->notice("14").has_value(); }));
    // The same type again: its notice is already held, so after pending work has run there must
    // still be one request.
    page->choose("表情包");
    settle();
    EXPECT_EQ(noticeFetches(), 1);
    // The choice is written to the detail page's logic as well; it is cleared again once the form
    // has opened, as the last check shows.
    EXPECT_EQ(detail->designName(), "表情包");
    EXPECT_TRUE(page->shownText().contains("表情包设计须知"));
    EXPECT_EQ(page->cells().first()->text(), "表情包 2次");
    shoot(page, "oc_design_type_select.png");
    // The first call moves on to the agreement, the second is refused for want of a tick, and the
    // third, after ticking, closes the page and opens the form.
    page->next();
    EXPECT_TRUE(page->onAgreementStep());
    feedback.toasts.clear();
    page->next();
    EXPECT_TRUE(toastTexts().contains("请同意协议"));
    page->tick();
    page->tick();
    EXPECT_TRUE(page->agreed()) << "a second tap keeps the tick";
    page->next();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(navigator().currentRoute().startsWith("/publish/design"));
    auto* form = qobject_cast<PublishOCDesignView*>(navigator().topPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->logic()->type(), "表情包");
    EXPECT_EQ(form->logic()->ocId(), "801");
    EXPECT_EQ(detail->designName(), "");
    // Created without a parent, so nothing else deletes it. The closing callback given to it only
    // sets the flag.
    delete page;
}

TEST_F(OcDesigns, TheShowcaseListsTheMembersOcsThenTheCreateCardAndFollowsTheirEvents) {
    ASSERT_TRUE(navigator().toNamed("/oc/archive"));
    auto* page = qobject_cast<OCArchiveView*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    // The create card appears with the loaded list, so it serves as the sign that the OC cards can
    // be counted.
    ASSERT_TRUE(waitUntil([&] { return page->addCard() != nullptr; }));
    EXPECT_EQ(page->ocCards().size(), 4);
    shoot(page, "oc_archive.png");
    const int loads = count("OWNEROC");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocFollow, "1", "801"));
    // A follow must not reload the list. The wait comes before the comparison because a wrong
    // request would be sent a little later than the event.
    settle();
    EXPECT_EQ(count("OWNEROC"), loads);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocRemove, "1", "801"));
    EXPECT_TRUE(waitUntil([&] { return count("OWNEROC") == loads + 1; }));
}

TEST_F(OcDesigns, TheOwnersTabOpensADesignByItsStateAndOffersTheApplication) {
    ASSERT_TRUE(navigator().toNamed(routeText("/oc/detail/oc_detail", {{"id", "801"}, {"timeTag", "4"}})));
    auto* detail = qobject_cast<OCDetailView*>(navigator().topPage());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->logic()->designCates().has_value(); }));
    // The tab is selected first, and its view is then looked for inside the tab's own page.
    detail->logic()->setCurrentTab(6);
    auto* tab = detail->tabPage(6)->findChild<OCDetailDressView*>();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->manageButton(), nullptr);
    EXPECT_EQ(tab->designButton()->text(), "还可设计4个");
    auto* list = di().find<OCDetailDressLogic>(detail->logic()->tabTag("OCDetailDressLogic"));
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.size() == 10; }));
    // Returns a copy, so the result stays valid if the list reloads. With no match it is an empty
    // model, which has no id and would fail the checks on the refusal and its route.
    const auto byState = [&](const QString& state) {
        for (const ManageOcDesignModel& m : list->pagingState().dataList)
            if (m.State == state)
                return m;
        return ManageOcDesignModel{};
    };
    // Under review, a draft or off sale: nothing opens.
    for (const char* state : {"0", "1", "3"}) {
        tab->openDesign(byState(state));
        // That nothing opens can be said only after a pause; both a new page and an overlay on the
        // same window are ruled out.
        settle();
        EXPECT_EQ(navigator().topPage(), detail) << state;
        EXPECT_EQ(detail->window()->findChild<OCDressRefuseView*>(), nullptr) << state;
    }
    // Refused: the refusal page with its reason.
    tab->openDesign(byState("4"));
    OCDressRefuseView* refusal = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (refusal = detail->window()->findChild<OCDressRefuseView*>()) != nullptr; }));
    EXPECT_EQ(refusal->reasonText(), byState("4").Remark.value_or(QString()));
    shoot(detail->window(), "oc_design_refused.png");
    // The route carries the refused design's own id as gid, which is what makes the form open for
    // editing rather than for a new design.
    EXPECT_EQ(refusal->formRoute(),
              "/publish/design?gid=" + byState("4").id.value_or(QString()) + "&ocId=801");
    // On sale: its detail.
    tab->openDesign(byState("2"));
    ASSERT_TRUE(
        waitUntil([&] { return qobject_cast<OCDesignDetailView*>(navigator().topPage()) != nullptr; }));
    // The design's detail now covers the page, so it is closed before the button on the tab
    // beneath is pressed.
    navigator().back();
    // "还可设计" opens the application over the page.
    tab->designButton()->click();
    EXPECT_TRUE(waitUntil([&] { return detail->window()->findChild<OCDesignTypeSelectPage*>() != nullptr; }));
}

TEST_F(OcDesigns, EditOnTheManagementPageIsRefusedUnderReviewAndOpensTheFormOtherwise) {
    ASSERT_TRUE(navigator().toNamed(routeText("/oc/productManagement", {{"id", "801"}})));
    auto* page = qobject_cast<OCProductManagementView*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    QStringList edited;
    OCDesignCardOptions o;
    o.mode = "2";
    // The callback notes the id before passing it to the page. A refusal made inside the card
    // leaves no note, which is how the test tells where the design under review was stopped.
    o.onEdit = [&](QString id) {
        edited << id;
        page->edit(id);
    };
    OCDesignCard card(o);
    card.resize(400, 200);
    for (const char* state : {"1", "0"}) {
        ManageOcDesignModel m;
        m.id = QString(state) == "1" ? QString("7002") : QString("7001");
        m.State = QString(state);
        m.Title = QString("设计");
        m.Cate1 = QString("气泡");
        card.bind(m);
        // The height depends on the content just bound, so the card is sized again before its edit
        // region is asked for and clicked.
        card.resize(400, card.heightForWidth(400));
        const std::optional<QRect> edit = card.regionRect("edit");
        ASSERT_TRUE(edit.has_value()) << state;
        QTest::mouseClick(&card, Qt::LeftButton, {}, edit->center());
    }
    EXPECT_TRUE(toastTexts().contains("该商品处于审核中，无法修改"));
    // Two clicks, one entry: 7002 is under review and ended in the toast, while 7001, a draft,
    // went through to the page.
    EXPECT_EQ(edited, QStringList{"7001"}) << "the design under review opens nothing";
    ASSERT_TRUE(
        waitUntil([&] { return qobject_cast<PublishOCDesignView*>(navigator().topPage()) != nullptr; }));
    auto* form = qobject_cast<PublishOCDesignView*>(navigator().topPage());
    EXPECT_EQ(form->logic()->gid(), "7001");
    EXPECT_EQ(form->logic()->ocId(), "801");
    // The form's own load ends here, not in whichever test comes next.
    EXPECT_TRUE(waitUntil([&] { return !form->logic()->name().isEmpty(); }));
}

// The buyers' count is a count: one that is none ("abc", null, "1e400", twenty 9s) shows no line,
// never "等abc人已购买".
TEST_F(OcDesigns, ABuyersCountThatIsNoCountShowsNoLine) {
    for (const QVariant& total :
         {QVariant("abc"), QVariant(), QVariant("1e400"), QVariant(QString(20, '9'))}) {
        SCOPED_TRACE(total.toString().toStdString());
        // The count before opening lets the wait below recognise this round's request, since
        // earlier rounds have left theirs in the record.
        const qsizetype asked = service.requestsFor("DESIGNSELLBYMEMBER").size();
        service.answerOnce("DESIGNSELLBYMEMBER", QVariantMap{{"total", total}, {"members", QVariantList()}});
        // The page is opened directly because openDetail waits for a known number of buyers, which
        // none of these answers gives.
        ASSERT_TRUE(navigator().toNamed(routeText("/oc/designDetail", {{"id", "7101"}})));
        auto* page = qobject_cast<OCDesignDetailView*>(navigator().topPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            return service.requestsFor("DESIGNSELLBYMEMBER").size() > asked &&
                   page->logic()->detail().has_value();
        }));
        // The request is recorded before its answer has been dealt with, so pending events run
        // once more before the label is read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(page->logic()->buyerTotal().isKnown());
        auto* line = page->findChild<QLabel*>("designBuyers");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), "");
        EXPECT_EQ(page->buyersText(), "");
        navigator().back();
    }
}
