// The commission order pages against the local service: the node walk and what the owner's
// confirmation sends, the deadline texts, the painter's manuscripts, the action bar, the request
// sheets and their answers, the fee change figures and payments, the end request and its detail,
// two orders side by side, and one order walked by its two members from the first node to both
// reviews.
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/pages/home/chowk/plan/amount_apply/plan_amount_apply.h"
#include "kavri_app/pages/home/chowk/plan/end_apply/detail/plan_end_apply_detail.h"
#include "kavri_app/pages/home/chowk/plan/end_apply/plan_end_apply.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_view.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/pages/home/chowk/plan/review/plan_review_page.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_logic.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "pages/post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/pictures_settled.h"
#include "support/real_click.h"
#include "support/route_log.h"
#include "support/window_layers.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The flags travel as the texts "1" and "0", so payed and current are passed in that form and not
// as bools. The name goes through fromUtf8 because the callers pass Chinese names; the id and the
// flags are plain Latin-1. Each node gets the same fee of 100.00 and starts unconfirmed.
OrderNode orderNode(const char* id, const char* name, const char* payed, const char* current,
                    QStringList images = {}) {
    // Pre, IsConfirm and Amount are fixed here, so a case that depends on one of them has to set
    // it on the returned node.
    OrderNode n;
    n.id = QString::fromLatin1(id);
    n.Name = QString::fromUtf8(name);
    n.Pre = QStringLiteral("30");
    n.IsPayed = QString::fromLatin1(payed);
    n.IsCurrent = QString::fromLatin1(current);
    n.IsConfirm = QStringLiteral("0");
    n.Amount = QStringLiteral("100.00");
    n.Images = images;
    return n;
}

// Wraps nodes in a pending order without asking the service. painterView changes PlanMemberId
// alone: 20019 when set, which equals MemberId, and 10001 otherwise. State, the deadline and the
// id are the same for both, and a test overwrites what its case needs.
PlanOrderDetailModel orderWith(QList<OrderNode> nodes, bool painterView = false) {
    PlanOrderDetailModel m;
    m.id = QStringLiteral("202");
    m.MemberId = QStringLiteral("20019");
    m.PlanMemberId = painterView ? QStringLiteral("20019") : QStringLiteral("10001");
    m.State = QStringLiteral("PENDING");
    m.EnlistEndTimeTitle = QStringLiteral("2027-01-10");
    m.Nodes = nodes;
    return m;
}

// Stands in for the system's file dialog. The test fills next, and the following call to
// openImages hands that list out, whatever its bool argument says.
struct PlanPickedFiles final : ImageFileDialog {
    QStringList next;
    // std::exchange empties next as it returns it, so each filling serves one pick. A second
    // opening without a new list gives an empty one, and the same files are not handed out twice.
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

// Adds what an order page needs on top of the post fixture: a logged navigation, a payment bridge
// that reports to the local service, and helpers to open an order under a route and to find its
// open request.
class PlanOrders : public PostFixture {
protected:
    // The base set-up has to run first, since the service and the container used below come from
    // it.
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // ask and stop by itself; otherwise it would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The container is given the address of a fixture member here and for the bridge below, so
        // the fixture stays the owner and both are valid for as long as the test runs.
        di().putRef<Navigation>(&nav, {}, true);
        // What the fake bridge reports is posted to the service's test entry. That is how the
        // service learns of a payment made in the app, and why later reloads show the paid
        // amounts.
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&bridge, {}, true);
        // The last balance is kept outside the fixture, so it is cleared here to keep one test's
        // wallet from reaching the next.
        setLastWalletBalance(std::nullopt);
    }
    // Each call takes a new id from the counter, so two openings of the same page with the same
    // arguments are still two different routes.
    RouteInfo route(const QString& name, const QVariantMap& args, const QMap<QString, QString>& query = {}) {
        RouteInfo r;
        r.id = ++routes;
        r.name = name;
        r.arguments = args;
        r.parameters = query;
        return r;
    }
    // Opens an order the way a route does: the page's registered binding makes the controller, and
    // the controller is then looked up by the tag of that same route. It returns once the first
    // load is over, so callers can read detail() straight away.
    PlanOrderDetailLogic* openOrder(const QString& id) {
        // The same RouteInfo must serve the binding and tagFor; a second call to route() would
        // carry another id.
        const RouteInfo r = route("/plan/order/detail", {}, {{"id", id}});
        PageRegistry::instance().binding(BindingName::PlanOrderDetailBinding)(r);
        auto* c = di().find<PlanOrderDetailLogic>(PlanOrderDetailLogic::tagFor(r));
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
        // cannot stand in a function that returns a pointer. The null check below keeps the wait
        // from using a missing controller, and the caller then gets null.
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_TRUE(waitUntil([c] { return c->loadedOnce(); }));
        }
        return c;
    }
    // Writes the profile and the login flag directly, without a login request. A controller opened
    // after this call works for member 20019.
    void signInSecondMember() {
        LocalMemberEntity member;
        member.token = QStringLiteral("plan-session-0002");
        member.uid = QStringLiteral("20019");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
    }
    void signInDemo() { signInDemoMember(true); }
    // Collects the toasts held by the feedback log. A contains() on the result shows that a text
    // appeared at some point since the log was last cleared, not that it was the latest one.
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    // Writes a small one-coloured PNG into the test's directory and returns its path, ready to be
    // handed to the picker. A name used twice overwrites the earlier file.
    QString picture(const QString& name) {
        const QString path = dir.filePath(name);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        image.save(path, "PNG");
        return path;
    }
    // Finds the first request still open, that is with State "apply", in one of the order's three
    // lists. The result is a copy, so its id and amounts can still be compared after an answer has
    // reloaded the order. Null means that the list is absent, empty or fully answered. The detail
    // has to be loaded before the call.
    std::optional<InfoApply> pendingApply(PlanOrderDetailLogic* c, const char* list) {
        const auto& d = c->detail();
        // Any name other than the two spelled out here selects EndsApply, so a mistyped list name
        // would search the end requests.
        const auto& l = QString(list) == "DaysApply"      ? d->DaysApply
                        : QString(list) == "AmountsApply" ? d->AmountsApply
                                                          : d->EndsApply;
        for (const InfoApply& a : l.value_or(QList<InfoApply>()))
            if (a.State == QStringLiteral("apply"))
                return a;
        return std::nullopt;
    }

    RouteLog nav;
    FakePaymentBridge bridge;
    // Source of the route ids; it is raised before use, so the first route gets 1.
    int routes = 0;
};

} // namespace

// Which node is current, what is shown, and whether confirming pays the next one.
TEST(PlanOrderNodes, TheWalkFindsTheCurrentNodeAndWhetherTheNextIsUnpaid) {
    // shown counts the nodes up to and including the current one, and all of them when none is
    // current. With the first of three current, 1 is shown; with the second of two, 2. nextUnpaid
    // needs both a current node and a following one with IsPayed "0", which is why the first and
    // the last case are false.
    const struct {
        const char* name;
        QList<OrderNode> nodes;
        bool hasCurrent;
        int shown;
        bool nextUnpaid;
    } cases[] = {
        {"no current", {orderNode("1", "草稿", "1", "0"), orderNode("2", "线稿", "0", "0")}, false, 2, false},
        {"first, next unpaid",
         {orderNode("1", "草稿", "1", "1"), orderNode("2", "线稿", "0", "0"),
          orderNode("3", "成稿", "0", "0")},
         true,
         1,
         true},
        {"first, paid in full",
         {orderNode("1", "草稿", "1", "1"), orderNode("2", "线稿", "1", "0")},
         true,
         1,
         false},
        {"last", {orderNode("1", "草稿", "1", "0"), orderNode("2", "成稿", "1", "1")}, true, 2, false},
    };
    // Each case gets its own controller, so nothing of the previous detail can carry over, and its
    // name is printed with a failure.
    for (const auto& k : cases) {
        PlanOrderDetailLogic logic;
        logic.applyDetail(orderWith(k.nodes));
        EXPECT_EQ(logic.currentNode().has_value(), k.hasCurrent) << k.name;
        EXPECT_EQ(logic.shownNodes().size(), k.shown) << k.name;
        EXPECT_EQ(logic.nextNodeUnpaid(), k.nextUnpaid) << k.name;
    }
    // The closing step ends a non-empty progress list only.
    PlanOrderDetailModel withLogs = orderWith({orderNode("1", "草稿", "1", "1")});
    // One entry goes in and two come out: applyDetail itself appends the closing step, named 企划完成.
    withLogs.NodeLogs = QList<NodeProgress>{NodeProgress{}};
    PlanOrderDetailLogic logic;
    logic.applyDetail(withLogs);
    ASSERT_EQ(logic.detail()->NodeLogs->size(), 2);
    EXPECT_EQ(logic.detail()->NodeLogs->last().Name, QStringLiteral("企划完成"));
    // The same controller takes a second detail here. Its list must be empty again, so the closing
    // step of the first detail may not linger and none may be added to an empty list.
    withLogs.NodeLogs = QList<NodeProgress>{};
    logic.applyDetail(withLogs);
    EXPECT_TRUE(logic.detail()->NodeLogs->isEmpty());
}

TEST(PlanOrderNodes, DeadlineTextsAndTheirDefaults) {
    // Months and days of one digit are accepted, so the text need not be padded to 2026-07-01.
    EXPECT_EQ(planDeadlineOf(QStringLiteral("2026-7-1"))->date(), QDate(2026, 7, 1));
    // Two parts are no date, and the word "null" counts as no deadline, just like an absent value.
    EXPECT_FALSE(planDeadlineOf(QStringLiteral("2026-07")));
    EXPECT_FALSE(planDeadlineOf(QStringLiteral("null")));
    EXPECT_FALSE(planDeadlineOf(std::nullopt));
    // Three parts are enough to be taken as a date, and parts that are not numbers fall back to
    // defaults: "a-b-c" becomes 1 January 2026 and not an empty result.
    EXPECT_EQ(planDeadlineOf(QStringLiteral("a-b-c"))->date(), QDate(2026, 1, 1));
    PlanOrderDetailLogic logic;
    // The controller has an end time before any text arrives. It is remembered and not written out
    // as a date, because the test is only about the unreadable text leaving it untouched.
    const QDateTime before = logic.endTime();
    logic.initEndTime(QStringLiteral("2026-07"));
    EXPECT_EQ(logic.endTime(), before);
    // Six months on; a day past that month's end carries into the next one.
    EXPECT_EQ(planLastDeadline(QDate(2026, 12, 15)), QDate(2027, 6, 15));
    // Six months after 31 August is 31 February 2027. That February has 28 days, so the 3 days
    // left over lead to 3 March. QDate::addMonths would have stopped at 28 February.
    EXPECT_EQ(planLastDeadline(QDate(2026, 8, 31)), QDate(2027, 3, 3));
    // Neither order nor repetition counts: a, b, a equals b, a. An entry found in just one of the
    // lists makes them differ, as c does in the next line.
    EXPECT_TRUE(planListsEqual({"a", "b", "a"}, {"b", "a"}));
    EXPECT_FALSE(planListsEqual({"a", "b"}, {"a", "b", "c"}));
}

// The action bar by state and side, and what a closed plan leaves of it.
TEST(PlanOrderNodes, TheActionBarFollowsStateAndSide) {
    // Turns the whole bar into one text, "more|contact|action", with "(red)" behind a highlighted
    // action, so that a line below checks everything the bar shows. The arguments are the state,
    // the side, IsReview, IsEnlistReview, CloseState and whether the node has a manuscript.
    const auto bar = [](const char* state, bool painter, const char* review, const char* enlistReview,
                        const char* close, bool images) {
        PlanOrderDetailModel m = orderWith({});
        m.State = QString::fromLatin1(state);
        m.IsReview = QString::fromLatin1(review);
        m.IsEnlistReview = QString::fromLatin1(enlistReview);
        m.CloseState = QString::fromLatin1(close);
        // The node is always 线稿, which is why that name turns up in the upload and confirm actions
        // below.
        const OrderNode node =
            orderNode("2", "线稿", "1", "1", images ? QStringList{"a.png"} : QStringList{});
        const PlanOrderBar b = planOrderBar(m, painter, node);
        return QString("%1|%2|%3%4")
            .arg(b.more ? "更多" : "", b.contact, b.action, b.actionRed ? "(red)" : "");
    };
    // With CloseState "2" a pending order loses its action and its contact button no longer names
    // a side, although a manuscript is there to be confirmed.
    EXPECT_EQ(bar("PENDING", false, "0", "0", "2", true), "更多|联系TA|");
    // A cancelled or refunded order shows nothing at all, except that CloseState "2" brings the
    // contact button back in the next line.
    EXPECT_EQ(bar("REFUNDCANCEL", false, "0", "0", "0", true), "||");
    EXPECT_EQ(bar("REFUNDCANCEL", false, "0", "0", "2", true), "|联系TA|");
    EXPECT_EQ(bar("CANCEL", true, "0", "0", "0", false), "||");
    // Each side reads its own review flag. IsReview "1" means that the owner has reviewed, so the
    // owner gets 查看评价, while the painter with the same flags is still asked for a review. The
    // painter's turn to look comes with IsEnlistReview in the case after that.
    EXPECT_EQ(bar("FINISH", false, "1", "0", "0", false), "|联系画师|查看评价(red)");
    EXPECT_EQ(bar("FINISH", true, "1", "0", "0", false), "|联系买家|去评价(red)");
    EXPECT_EQ(bar("FINISH", true, "0", "1", "0", false), "|联系买家|查看评价(red)");
    EXPECT_EQ(bar("PENDING", true, "0", "0", "0", false), "更多|联系买家|上传线稿(red)");
    // The owner's confirm action is there without a manuscript but turns red only once there is
    // one. The painter's upload action above is red even with an empty node.
    EXPECT_EQ(bar("PENDING", false, "0", "0", "0", false), "更多|联系画师|确认线稿");
    EXPECT_EQ(bar("PENDING", false, "0", "0", "0", true), "更多|联系画师|确认线稿(red)");
    // first is the question the dialog asks. For the 成稿 node it is about the whole plan, for 线稿
    // about the current node alone.
    EXPECT_EQ(planConfirmTexts(orderNode("3", "成稿", "1", "1")).first, "确认企划完成？");
    EXPECT_EQ(planConfirmTexts(orderNode("2", "线稿", "1", "1")).first, "确认当前节点完成？");
}

// The detail's and the application page's budget carry the square's sign ("¥", not the full-width
// "￥") and the amounts as sent; a bound that is missing or no amount shows no budget, as on the
// square, never half a range that reads as a negative amount.
TEST(PlanOrderFigures, ThePlanBudgetReadsAsOnTheSquare) {
    // The amounts are printed as they came: 50.5 gets no second decimal, and two equal bounds
    // still read as a range, "¥200-200".
    const struct {
        std::optional<QString> least;
        std::optional<QString> most;
        const char* shown;
    } cases[] = {
        {QString("100"), QString("200"), "¥100-200"}, {QString("50.5"), QString("9999"), "¥50.5-9999"},
        {QString("200"), QString("200"), "¥200-200"}, {std::nullopt, QString("200"), ""},
        {QString("100"), std::nullopt, ""},           {std::nullopt, std::nullopt, ""},
        {QString("abc"), QString("200"), ""},         {QString("100"), QString("-1"), ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(planBudgetText(Amount(k.least), Amount(k.most)), QString::fromUtf8(k.shown)) << k.shown;
}

// The expected figures follow |entered - total| * paid / total, the change scaled by the share
// already paid. For 300, 100 and 400 that is 100 * 100 / 300 = 33.33. With nothing paid the result
// is 0.0, and a total of 0 gives 0.0 as well instead of a division by zero.
TEST(PlanOrderFigures, FeeChangeFiguresInFen) {
    const struct {
        const char* total;
        const char* paid;
        const char* entered;
        const char* difference;
        bool refund;
    } cases[] = {
        {"300", "100", "400", "33.33", false},  {"300", "300", "200", "100.0", true},
        {"300", "0", "400", "0.0", false},      {"0", "0", "400", "0.0", false},
        {"300.00", "150", "300", "0.0", false},
    };
    for (const auto& k : cases) {
        // The figure is compared as text, so its format counts too: whole amounts keep one
        // decimal, "100.0", while 33.33 keeps both.
        EXPECT_EQ(planFigureText(PlanAmountFigures::difference(k.total, k.paid, k.entered)), k.difference)
            << k.total << "/" << k.paid << "/" << k.entered;
        // A refund depends on the entered amount being below the total and not on what was paid;
        // in the table only 200 against 300 is one.
        EXPECT_EQ(PlanAmountFigures::isRefund(k.total, k.entered), k.refund);
    }
    // The service keeps 5 percent: 10 of 200, which leaves the painter an income of 190.
    EXPECT_EQ(planFigureText(PlanAmountFigures::serviceFee("200")), "10.0");
    EXPECT_EQ(planFigureText(PlanAmountFigures::income("200")), "190.0");
    EXPECT_EQ(planFigureText(PlanAmountFigures::serviceFee("100")), "5.0");
    // The fee difference of a request, either way and with an amount missing.
    InfoApply a;
    a.CurrentAmount = QStringLiteral("200");
    a.AdjustedAmount = QStringLiteral("150");
    // 200 against 150 differs by 50.00, which is 5000 fen. Swapping the two must give the same
    // number, so the difference carries no sign and the caller has to know the direction from
    // elsewhere.
    EXPECT_EQ(planFeeDifference(a)->fen(), 5000);
    std::swap(a.CurrentAmount, a.AdjustedAmount);
    EXPECT_EQ(planFeeDifference(a)->fen(), 5000);
    // No difference is figured against an amount that is none or no amount.
    for (const Amount& bad : {Amount(), Amount(QStringLiteral("abc")), Amount(QStringLiteral("-1"))}) {
        // CurrentAmount keeps its readable 150 from the swap, so it is the bad adjusted amount
        // alone that makes the difference empty.
        a.AdjustedAmount = bad;
        EXPECT_FALSE(planFeeDifference(a));
    }
    // The painter's income after an end request.
    EXPECT_EQ(planEndIncomeText("100.00", "20"), "76.0");
    // The refund comes off first and the 5 percent is taken from the rest: 100 less 20 is 80, and
    // 95 percent of that is the 76.0 above. A full refund leaves a plain "0". An empty refund is
    // no entry and shows the dash, whereas a typed "0" is an entry and gives 95.0.
    EXPECT_EQ(planEndIncomeText("100", "100"), "0");
    EXPECT_EQ(planEndIncomeText("100", ""), "   -");
    EXPECT_EQ(planEndIncomeText("100", "0"), "95.0");
    // Without a readable paid amount there is no income to work out, even with a valid refund of
    // 0. The dash is compared together with its leading blanks.
    for (const char* paid : {"", "null", "abc", "-1"})
        EXPECT_EQ(planEndIncomeText(paid, "0"), "   -") << paid;
    EXPECT_EQ(planEndStateLabel(QStringLiteral("expired")), "已过期(自动同意)");
    // A state without a label gives an empty text and not the raw word from the service.
    EXPECT_EQ(planEndStateLabel(QStringLiteral("other")), "");
}

// Stored manuscripts a and b count as handed in; adding c sends all three, paths only.
TEST_F(PlanOrders, ThePaintersManuscriptsGoOutFinishedAndOnce) {
    // The container takes ownership of the picker. The raw pointer is kept only to fill next, and
    // the registration has to stand before anything opens the picker.
    auto* picker = static_cast<PlanPickedFiles*>(
        di().put<ImageFileDialog>(std::make_unique<PlanPickedFiles>(), {}, true));
    PlanOrderDetailLogic* c = openOrder("203");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isPainter());
    // The two pictures the service already holds for the node are in the working list from the
    // first load, before anything is picked.
    EXPECT_EQ(c->pendingImages(), QStringList({"demo/cover.jpg", "demo/tall.jpg"}));
    // With nothing new beside the stored pictures, the upload answers false and explains itself
    // with a toast, and no command leaves the app.
    EXPECT_FALSE(await(c->uploadNode()));
    EXPECT_TRUE(toastTexts().contains("已经提交过了，等待买家确认"));
    EXPECT_TRUE(service.requestsFor("UPLOADNODEIMAGES").isEmpty());

    picker->next = {picture("c.png")};
    // The await ends when the picking is over, not when the picture is stored; the upload runs on
    // behind isBusy().
    await(c->pickMultiImage());
    // Nothing goes out while the picture is on its way.
    if (c->manuscripts()->isBusy()) {
        // This part is conditional because a quick upload may already be finished, and then there
        // is no busy moment left to test.
        EXPECT_FALSE(await(c->uploadNode()));
        EXPECT_TRUE(service.requestsFor("UPLOADNODEIMAGES").isEmpty());
    }
    // Waiting for idle comes before counting, so the third entry is a stored picture and not a
    // slot still being filled.
    ASSERT_TRUE(waitUntil([c] { return !c->manuscripts()->isBusy(); }));
    ASSERT_EQ(c->pendingImages().size(), 3);
    EXPECT_TRUE(await(c->uploadNode()));
    const QVariantList sent = service.requestsFor("UPLOADNODEIMAGES");
    ASSERT_EQ(sent.size(), 1);
    const QVariantMap params = sentCommandParams(sent.first(), "UPLOADNODEIMAGES");
    const QVariantList images = params.value("images").toList();
    ASSERT_EQ(images.size(), 3);
    // Stored paths go back unchanged and in their old order, with the new picture behind them. The
    // new one must be a path as well: neither a full http address nor the upload.gif that a slot
    // can hold meanwhile.
    EXPECT_EQ(images[0].toString(), "demo/cover.jpg");
    EXPECT_FALSE(images[2].toString().startsWith("http"));
    EXPECT_FALSE(images[2].toString().contains("upload.gif"));
    EXPECT_EQ(params.value("pid").toString(), "203");
    EXPECT_TRUE(toastTexts().contains("上传成功，等待买家确认"));

    // A removal during an upload takes that slot away; the late answer fills nothing.
    picker->next = {picture("d.png")};
    await(c->pickMultiImage());
    // The count already includes the slot just taken for d.png. It is the last one, so its index
    // is before - 1.
    const int before = c->manuscripts()->count();
    c->deleteNodeImage(before - 1);
    // Going idle means that the running upload has had its chance to answer. Only then does the
    // count show that the answer put nothing back.
    ASSERT_TRUE(waitUntil([c] { return !c->manuscripts()->isBusy(); }));
    EXPECT_EQ(c->manuscripts()->count(), before - 1);

    // A new current node empties the working list.
    PlanOrderDetailModel next = *c->detail();
    // The nodes are edited in a copy and put back into a copied detail, so the controller sees the
    // change through applyDetail alone, as it would after a load.
    QList<OrderNode> nodes = *next.Nodes;
    for (OrderNode& n : nodes)
        n.IsCurrent = QStringLiteral("0");
    // Moves the order to its second node, which is given no pictures of its own. Anything left in
    // the working list afterwards would be from the node before.
    nodes[1].IsCurrent = QStringLiteral("1");
    nodes[1].Images = QStringList();
    next.Nodes = nodes;
    c->applyDetail(next);
    EXPECT_EQ(c->manuscripts()->count(), 0);
}

// A request's sheet by its side: the asker withdraws, the other side refuses or agrees.
TEST_F(PlanOrders, RequestSheetsOfferTheAnswersOfTheirSide) {
    // Opens an order, brings up the sheet of its open request and returns the button texts in the
    // order of the row, joined by a blank. The view is built and deleted within each call, so a
    // later search cannot find the buttons of an earlier sheet.
    const auto buttonsOf = [this](const QString& orderId, const char* list) {
        PlanOrderDetailLogic* c = openOrder(orderId);
        auto* view = new PlanOrderDetailView(c);
        view->resize(420, 800);
        view->show();
        const std::optional<InfoApply> a = pendingApply(c, list);
        EXPECT_TRUE(a.has_value()) << orderId.toStdString();
        if (QString(list) == "DaysApply")
            view->openDaysSheet(*a);
        else
            view->openAmountSheet(*a);
        QStringList texts;
        // The sheet is searched for from the window down, not from inside the page, and may appear
        // only after the event loop has run. EXPECT is used since this lambda returns a value.
        EXPECT_TRUE(
            waitUntil([&] { return view->window()->findChild<QWidget*>("applyButtons") != nullptr; }));
        if (QWidget* row = view->window()->findChild<QWidget*>("applyButtons"))
            for (QPushButton* b : row->findChildren<QPushButton*>())
                texts << b->text();
        delete view;
        return texts.join(" ");
    };
    // The joined text checks the count and the order of the buttons too: refusing stands before
    // agreeing, and the asker's sheet offers withdrawing alone.
    EXPECT_EQ(buttonsOf("59", "DaysApply"), "撤回申请");
    EXPECT_EQ(buttonsOf("55", "DaysApply"), "拒绝 同意");
    EXPECT_EQ(buttonsOf("62", "AmountsApply"), "撤回申请");
}

// The owner's answers to a deadline and a fee request, with their toasts and effects.
TEST_F(PlanOrders, AnswersToRequestsToastAndReload) {
    PlanOrderDetailLogic* c = openOrder("55");
    // This copy is made before the answer. Once the order has reloaded, the request is no longer
    // open, but the new deadline can still be compared with what had been asked for.
    const std::optional<InfoApply> days = pendingApply(c, "DaysApply");
    ASSERT_TRUE(days);
    EXPECT_TRUE(await(c->agreeDaysOrder(*days->id)));
    EXPECT_TRUE(toastTexts().contains("已同意截稿日期修改申请"));
    // The request is no longer open once the reload is in, so this wait also makes sure that the
    // title checked next is the new one.
    ASSERT_TRUE(waitUntil([&] { return !pendingApply(c, "DaysApply"); }));
    EXPECT_EQ(c->detail()->EnlistEndTimeTitle, days->AdjustedEndTimeTitle);
    // Answered once; a second answer is refused by the service and toasts nothing new.
    const int toasts = int(feedback.toasts.size());
    EXPECT_FALSE(await(c->rejectDaysOrder(*days->id)));
    EXPECT_EQ(int(feedback.toasts.size()), toasts + 1); // the service's refusal only

    // The owner's own deadline request goes out as "2027-3-5".
    EXPECT_TRUE(await(c->setEndTime(QDate(2027, 3, 5))));
    EXPECT_EQ(
        sentCommandParams(service.requestsFor("APPLYDAYSORDER").last(), "APPLYDAYSORDER").value("EndTime"),
        "2027-3-5");
    // The new request gets its id from the service, so it can be withdrawn only after the reload
    // has brought it into the detail.
    ASSERT_TRUE(waitUntil([&] { return pendingApply(c, "DaysApply").has_value(); }));
    EXPECT_TRUE(await(c->cancelDaysOrder(*pendingApply(c, "DaysApply")->id)));
    EXPECT_TRUE(toastTexts().contains("已撤销截稿日期修改申请"));
}

// The painter agrees to a lower fee outright; the owner pays a raise only after "立即付款".
TEST_F(PlanOrders, FeeAgreementsPayOnlyForTheOwner) {
    // On this order the signed-in member is the painter; on order 57 further down the same member
    // is the owner. One session therefore covers both ways of agreeing.
    PlanOrderDetailLogic* painter = openOrder("204");
    ASSERT_TRUE(painter->isPainter());
    const std::optional<InfoApply> lower = pendingApply(painter, "AmountsApply");
    ASSERT_TRUE(lower);
    EXPECT_TRUE(await(painter->painterAgreeAmountOrder(*lower->id)));
    EXPECT_TRUE(toastTexts().contains("已同意薪酬修改申请"));
    // Both payment commands are checked, so agreeing to a lower fee may start a payment by neither
    // way.
    EXPECT_TRUE(service.requestsFor("DOPAY").isEmpty());
    EXPECT_TRUE(service.requestsFor("UNIFIEDORDERALIPAY").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return painter->detail()->EnlistAmount == lower->AdjustedAmount; }));
    // The service's request log covers the whole test and already holds the painter's agreement.
    // The owner's part is therefore measured against this count and not against zero.
    const qsizetype agreedBefore = service.requestsFor("AGREEAMOUNTORDER").size();

    PlanOrderDetailLogic* owner = openOrder("57");
    auto* view = new PlanOrderDetailView(owner);
    view->resize(420, 800);
    view->show();
    const std::optional<InfoApply> raise = pendingApply(owner, "AmountsApply");
    ASSERT_TRUE(raise);
    view->openAmountSheet(*raise);
    // The button is found by its text among the window's visible buttons, since the sheet belongs
    // to the window and may take a moment to show.
    QPushButton* agree = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QPushButton* b : view->window()->findChildren<QPushButton*>())
            if (b->text() == "同意" && b->isVisible())
                agree = b;
        return agree != nullptr;
    }));
    agree->click();
    PlanPaymentDialog* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = view->window()->findChild<PlanPaymentDialog*>()) != nullptr; }));
    // Tapping 同意 has only opened the payment sheet so far. The agreement must not reach the
    // service before a channel is chosen and paid with, or the raise would be agreed without a
    // payment.
    EXPECT_EQ(service.requestsFor("AGREEAMOUNTORDER").size(), agreedBefore);
    // The channel has to be chosen before the pay button is pressed; it decides which payment
    // command goes out.
    sheet->row("alipay")->click();
    sheet->payButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("UNIFIEDORDERALIPAY").isEmpty(); }));
    // By the time the channel's order command has been seen, the agreement is already in the log
    // exactly once: agreeing creates what the payment then pays for.
    ASSERT_EQ(service.requestsFor("AGREEAMOUNTORDER").size(), agreedBefore + 1);
    const QVariantMap pay =
        sentCommandParams(service.requestsFor("UNIFIEDORDERALIPAY").first(), "UNIFIEDORDERALIPAY");
    EXPECT_TRUE(pay.value("name").toString().startsWith("调整薪酬"));
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains("已支付"); }));
    // The toast tells of the payment, while the amount changes only with the reload after it. The
    // view must stay until then and is deleted last.
    ASSERT_TRUE(waitUntil([&] { return owner->detail()->EnlistAmount == raise->AdjustedAmount; }));
    delete view;
}

// A next node's fee that came unreadable is no fee of 0: there is none to show, and confirming with
// a payment orders nothing and says why, by any channel.
TEST_F(PlanOrders, AnUnreadableNextFeeIsNoneAndPaysNothing) {
    PlanOrderDetailLogic* c = openOrder("54");
    ASSERT_TRUE(c->nextNodeUnpaid());
    // Every round starts again from this loaded detail, so a bad fee from one round does not stay
    // for the next.
    const PlanOrderDetailModel loaded = *c->detail();
    // Besides words, a negative and an empty text, the list holds a value beyond the range of a
    // double and the text NaN. Both could pass a plain number parser and must still count as no
    // fee.
    const std::optional<QString> unreadable[] = {QString("abc"), QString("-1"),    QString(""),
                                                 std::nullopt,   QString("1e400"), QString("NaN")};
    for (const std::optional<QString>& bad : unreadable) {
        // An absent fee has no text of its own, so it gets a name for the failure messages.
        const std::string said = bad ? bad->toStdString() : "absent";
        PlanOrderDetailModel next = loaded;
        QList<OrderNode> nodes = *next.Nodes;
        // The fee to spoil belongs to the node after the current one, so that node has to exist
        // before it is indexed.
        ASSERT_GT(nodes.size(), c->currentIndex() + 1);
        nodes[c->currentIndex() + 1].Amount = bad;
        next.Nodes = nodes;
        c->applyDetail(next);
        EXPECT_FALSE(c->getCurrentAmount()) << said;
        for (const char* channel : {"kvpay", "alipay"}) {
            // With the log emptied before each try, the comparison below proves exactly one toast
            // with this one text, for each fee and each channel.
            feedback.toasts.clear();
            EXPECT_EQ(await(c->confirmAndPayNode(channel)).end, PaymentEnd::NoOrder) << said << channel;
            EXPECT_EQ(toastTexts(), QStringList{PlanOrderDetailLogic::unreadableFeeText()}) << said;
        }
    }
    // Checked once after all rounds: six fees by two channels make twelve attempts, and none may
    // have sent the command.
    EXPECT_TRUE(service.requestsFor("CONFIRMNODEWITHPAY").isEmpty());
}

// A second tap while a payment's order command runs sends nothing.
TEST_F(PlanOrders, ASecondTapWhileAPaymentRunsSendsNothing) {
    PlanOrderDetailLogic* c = openOrder("54");
    ASSERT_TRUE(c->nextNodeUnpaid());
    ASSERT_TRUE(c->getCurrentAmount());
    EXPECT_EQ(c->getCurrentAmount()->fen() > 0, true);
    // The delay holds back the answer to the first command for 400 ms, and for that one time only.
    // This keeps the first payment running while the second tap arrives; without it the first
    // could be over already.
    service.fault({{"command", "CONFIRMNODEWITHPAY"}, {"delayMs", 400}, {"times", 1}});
    // The first call is kept and not awaited yet. It has to be running when the second is made,
    // since that one is expected to come back as Busy.
    auto first = c->confirmAndPayNode("alipay");
    const PaymentOutcome second = await(c->confirmAndPayNode("alipay"));
    EXPECT_EQ(second.end, PaymentEnd::Busy);
    // The refused second tap must not have disturbed the first payment, which still ends as paid.
    const PaymentOutcome paid = await(std::move(first));
    EXPECT_TRUE(paid.paid());
    EXPECT_EQ(service.requestsFor("CONFIRMNODEWITHPAY").size(), 1);
    const QVariantMap sent =
        sentCommandParams(service.requestsFor("CONFIRMNODEWITHPAY").first(), "CONFIRMNODEWITHPAY");
    EXPECT_EQ(sent.value("payment"), "alipay");
    EXPECT_EQ(sent.value("pid"), "54");
    const QVariantMap pay =
        sentCommandParams(service.requestsFor("UNIFIEDORDERALIPAY").first(), "UNIFIEDORDERALIPAY");
    EXPECT_TRUE(pay.value("name").toString().startsWith("企划订单"));
    // Paying confirms the first node, so the current index moves from 0 to 1 once the order has
    // reloaded.
    ASSERT_TRUE(waitUntil([c] { return c->currentIndex() == 1; }));
    EXPECT_TRUE(toastTexts().contains("已支付"));

    // The same for the owner's raise and for the owner's agreement to a raise.
    PlanOrderDetailLogic* raised = openOrder("56");
    // The page gets the arguments the order page itself would pass on, so this also covers the
    // hand-over of amounts and id between the two.
    PlanAmountApplyLogic raise(route("/plan/amountApply/", raised->amountApplyArguments()));
    raise.setNewAmount("600");
    // The fault above was used up by its single command, so each of the following payments sets
    // its own delay.
    service.fault({{"command", "PLANAMOUNTORDER"}, {"delayMs", 400}, {"times", 1}});
    auto raising = raise.planAmountOrder("alipay");
    EXPECT_EQ(await(raise.planAmountOrder("alipay")).end, PaymentEnd::Busy);
    EXPECT_TRUE(await(std::move(raising)).paid());
    EXPECT_EQ(service.requestsFor("PLANAMOUNTORDER").size(), 1);

    PlanOrderDetailLogic* asked = openOrder("57");
    // The id is taken before the agreement starts, because afterwards the request is no longer
    // open and pendingApply would not find it.
    const QString applyId = *pendingApply(asked, "AmountsApply")->id;
    service.fault({{"command", "AGREEAMOUNTORDER"}, {"delayMs", 400}, {"times", 1}});
    auto agreeing = asked->agreeAmountOrder(applyId, "alipay");
    EXPECT_EQ(await(asked->agreeAmountOrder(applyId, "alipay")).end, PaymentEnd::Busy);
    // Refusing is held back too while the agreement runs: the call answers false and, as checked
    // below, no refusal reaches the service. Otherwise one request could get two opposite answers.
    EXPECT_FALSE(await(asked->rejectAmountOrder(applyId)));
    EXPECT_TRUE(await(std::move(agreeing)).paid());
    EXPECT_EQ(service.requestsFor("AGREEAMOUNTORDER").size(), 1);
    EXPECT_TRUE(service.requestsFor("REJECTAMOUNTORDER").isEmpty());
}

// The controller is built straight from a route with set figures, so its checks can be tried
// without loading order 203.
TEST_F(PlanOrders, TheFeeChangePageRefusesEmptyAndUnchangedEntries) {
    const RouteInfo r = route("/plan/amountApply/", {{"node", QVariantList{}},
                                                     {"amount", "300"},
                                                     {"payAmount", "100"},
                                                     {"isPlan", false},
                                                     {"id", "203"}});
    PlanAmountApplyLogic logic(r);
    // Nothing has been entered yet, so this call meets the first check and asks for a price.
    EXPECT_FALSE(await(logic.applyAmountOrder()));
    EXPECT_TRUE(toastTexts().contains("请输入稿酬价格"));
    // "300.00" equals the current "300", so the two are compared as amounts and not as texts.
    logic.setNewAmount("300.00");
    EXPECT_FALSE(await(logic.memberAmountOrder()));
    EXPECT_TRUE(toastTexts().contains("调整薪酬不能和当前薪酬一致"));
    EXPECT_TRUE(service.requestsFor("MEMBERAMOUNTORDER").isEmpty());
    EXPECT_TRUE(service.requestsFor("APPLYAMOUNTORDER").isEmpty());
    // 200 lies below the current 300, which makes the change a refund. This side does not pay on
    // submitting, since isPlan is false.
    logic.setNewAmount("200");
    EXPECT_TRUE(logic.isRefund());
    EXPECT_FALSE(logic.submitPays());
    // The owner's raise of an order paid in part shows the share it pays.
    const RouteInfo owner = route("/plan/amountApply/",
                                  {{"amount", "300"}, {"payAmount", "100"}, {"isPlan", true}, {"id", "57"}});
    // isPlan is true here, which together with a higher amount makes submitting a payment.
    PlanAmountApplyLogic raise(owner);
    raise.setNewAmount("400");
    EXPECT_TRUE(raise.submitPays());
    // The owner has paid a third of the 300, so a third of the extra 100 is due now: 100 * 100 /
    // 300 = 33.33.
    EXPECT_EQ(planFigureText(raise.getDifference()), "33.33");
}

// Evidence fills at most nine places; the checks come in order; the painter's income shows.
TEST_F(PlanOrders, TheEndRequestChecksItsInputAndSendsFinishedEvidence) {
    PlanOrderDetailLogic* order = openOrder("53");
    const QVariantMap args = order->endApplyArguments();
    EXPECT_EQ(args.value("currentNode").toMap().value("Name"), "草稿"); // the first node at the start
    const RouteInfo r = route("/plan/endApply", args);
    PlanEndApplyLogic logic(r);
    EXPECT_EQ(logic.id(), "53");
    // Two sets of differently named pictures, seven and five, are more together than the nine
    // places there are.
    QStringList seven, five;
    for (int i = 0; i < 7; ++i)
        seven << picture(QString("e%1.png").arg(i));
    for (int i = 0; i < 5; ++i)
        five << picture(QString("f%1.png").arg(i));
    logic.addPicked(seven);
    logic.addPicked(five);
    // Seven places were taken, so just two of the five new pictures fit: 7 + 5 = 12 is cut to 9.
    // Picking the same five again finds no place and changes nothing.
    EXPECT_EQ(logic.attachments()->count(), 9);
    logic.addPicked(five);
    EXPECT_EQ(logic.attachments()->count(), 9);
    // Neither a reason nor a description is set yet; the toast shows that the reason is asked for
    // first.
    EXPECT_FALSE(await(logic.applyEndOrder()));
    EXPECT_TRUE(toastTexts().contains("请选择终止理由"));
    logic.setReason("买家原因");
    // An empty reason takes back the one chosen before, so the request is refused again instead of
    // going out with 买家原因.
    logic.setReason("");
    EXPECT_FALSE(await(logic.applyEndOrder()));
    logic.setReason("双方协商终止");
    EXPECT_FALSE(await(logic.applyEndOrder()));
    EXPECT_TRUE(toastTexts().contains("请输入详细说明"));
    logic.setRemark("需求取消");
    // Nine pictures are on their way, hence the longer limit. The request is sent only after this
    // wait, so that its list holds stored pictures.
    ASSERT_TRUE(waitUntil([&] { return !logic.attachments()->isBusy(); }, 20000));
    EXPECT_TRUE(await(logic.applyEndOrder()));
    const QVariantMap sent = sentCommandParams(service.requestsFor("APPLYENDORDER").last(), "APPLYENDORDER");
    // No refund amount was entered, and it goes out as an empty text and not as "0", so the
    // service can tell that nothing was stated.
    EXPECT_EQ(sent.value("refundAmount"), "");
    EXPECT_EQ(sent.value("images").toList().size(), 9);
    for (const QVariant& v : sent.value("images").toList())
        EXPECT_FALSE(v.toString().contains("upload.gif"));
    EXPECT_TRUE(toastTexts().contains("申请已提交"));
    // Without arguments the page must still open: the paid amount falls back to "0" and there is
    // no current node.
    PlanEndApplyLogic empty(route("/plan/endApply", {}));
    EXPECT_EQ(empty.enlistPayAmount(), "0");
    EXPECT_FALSE(empty.currentNode());
}

// The detail answers with its toasts; the countdown runs to the request's own second.
TEST_F(PlanOrders, TheEndRequestDetailAnswersAndEndsTheOrder) {
    PlanOrderDetailLogic* order = openOrder("58");
    const std::optional<InfoApply> end = pendingApply(order, "EndsApply");
    ASSERT_TRUE(end);
    // The detail page is told which request to show by id alone, under the route's value key. It
    // is built by hand here, without a binding, so loadData has to be called before apply() can be
    // read.
    PlanEndApplyDetailLogic detail(route("/plan/endApply/detail", {{kRouteValueKey, *end->id}}));
    await(detail.loadData());
    ASSERT_TRUE(detail.apply());
    // Order 58's request came from the other side, which is why it can be agreed to here. The
    // request of order 61 below is the member's own and can be withdrawn.
    EXPECT_FALSE(detail.apply()->isMe());
    // CountdownTime is a text holding seconds since the epoch. It is turned into a local date and
    // time down to the second, the form the countdown takes.
    EXPECT_EQ(
        detail.countdownEnd(),
        QDateTime::fromSecsSinceEpoch(end->CountdownTime->toLongLong()).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(await(detail.agreeEndOrder()));
    EXPECT_TRUE(toastTexts().contains("已撤同意止企划申请"));
    // The order page and the request page are separate controllers, so the order is loaded again
    // before its state is looked at.
    await(order->loadData());
    EXPECT_EQ(order->detail()->State, "REFUNDCANCEL");
    const PlanOrderBar bar = planOrderBar(*order->detail(), order->isPainter(), order->currentNode());
    // An order ended this way has no contact, no action and no menu left.
    EXPECT_TRUE(bar.contact.isEmpty() && bar.action.isEmpty() && !bar.more);

    // The applicant withdraws their own.
    PlanOrderDetailLogic* own = openOrder("61");
    const std::optional<InfoApply> mine = pendingApply(own, "EndsApply");
    ASSERT_TRUE(mine);
    PlanEndApplyDetailLogic withdraw(route("/plan/endApply/detail", {{kRouteValueKey, *mine->id}}));
    await(withdraw.loadData());
    EXPECT_TRUE(withdraw.apply()->isMe());
    EXPECT_TRUE(await(withdraw.cancelEndOrder()));
    EXPECT_TRUE(toastTexts().contains("已撤销终止企划申请"));
}

// Both controllers come from the same binding and live in the container side by side, told apart
// by their route's tag. The side is worked out per order: the same member is owner of 53 and
// painter of 201.
TEST_F(PlanOrders, TwoOrdersOpenAtOnceKeepTwoControllers) {
    PlanOrderDetailLogic* a = openOrder("53");
    PlanOrderDetailLogic* b = openOrder("201");
    ASSERT_NE(a, b);
    EXPECT_EQ(a->id(), "53");
    EXPECT_EQ(b->id(), "201");
    EXPECT_FALSE(a->isPainter());
    EXPECT_TRUE(b->isPainter());
}

// The page as its owner sees it, to look at.
// A drag down at the top of either tab pulls the refresh header and, let go past it, loads the
// order again; the wheel at the top does the same, and a short pull loads nothing.
TEST_F(PlanOrders, APullAtTheTopOfEitherTabLoadsTheOrderAgain) {
    PlanOrderDetailLogic* c = openOrder("55");
    auto* view = new PlanOrderDetailView(c);
    // The view is held by a smart pointer because a failed ASSERT returns from the test early and
    // would leave a plain pointer undeleted.
    const std::unique_ptr<PlanOrderDetailView> owner(view);
    view->resize(420, 900);
    view->show();
    // The scroll area is looked up anew on each call, since after showTab() the body to be pulled
    // may be another one. A stored pointer could belong to the tab before.
    const auto body = [view] { return view->findChild<QScrollArea*>("orderBody"); };
    ASSERT_TRUE(waitUntil([&] { return body() && body()->isVisible(); }));
    const int before = int(service.requestsFor("PLANORDERDETAIL").size());
    QWidget* port = body()->viewport();
    realDrag(port, QPoint(200, 40), QPoint(200, 80)); // 20 px of header: too short
    // Settling gives a load that should not happen the time to show up; without it the unchanged
    // count would prove little.
    settle();
    EXPECT_EQ(service.requestsFor("PLANORDERDETAIL").size(), before);
    // The same drag over 200 px instead of 40 goes past the point where letting go starts a load.
    realDrag(port, QPoint(200, 40), QPoint(200, 240));
    ASSERT_TRUE(waitUntil([&] { return int(service.requestsFor("PLANORDERDETAIL").size()) == before + 1; }));
    // A pull while that load still runs joins it and sends nothing: the wheel's pull comes after.
    ASSERT_TRUE(waitUntil([&] {
        const auto headers = view->findChildren<RefreshHeader*>();
        return std::none_of(headers.begin(), headers.end(),
                            [](RefreshHeader* h) { return h->status() == RefreshStatus::refreshing; });
    }));
    settle();
    view->showTab(1);
    ASSERT_TRUE(waitUntil([&] { return body() && body()->isVisible(); }));
    // The viewport is fetched again for the second tab, so that the wheel events reach the body
    // now in view.
    QWidget* progressPort = body()->viewport();
    QTest::mouseMove(progressPort, QPoint(200, 200));
    for (int i = 0; i < 3; ++i) {
        // An angle delta of 120 is one notch of a common mouse wheel, and a positive one scrolls
        // upwards. At the top there is nothing left to scroll, so three notches turn into a pull.
        QWheelEvent turn(QPointF(200, 200), progressPort->mapToGlobal(QPointF(200, 200)), QPoint(),
                         QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(progressPort, &turn);
    }
    // Exactly two loads more than at the start: one from the long drag and one from the wheel, so
    // the three notches together count as a single pull.
    ASSERT_TRUE(waitUntil([&] { return int(service.requestsFor("PLANORDERDETAIL").size()) == before + 2; }));
}

// The painter's upload card through clicks: "添加稿件" picks a 400 by 400 picture, and once it is
// stored it shows in the grid as the other manuscripts do: three cells a row, 0.7 as wide as
// high, each a square picture as wide as its cell over the download and delete marks and the
// node's upload time; the delete mark takes its cell away.
TEST_F(PlanOrders, APaintersNewManuscriptShowsInTheGridAsWideAsItsCell) {
    auto* picker = static_cast<PlanPickedFiles*>(
        di().put<ImageFileDialog>(std::make_unique<PlanPickedFiles>(), {}, true));
    PlanOrderDetailLogic* c = openOrder("203");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isPainter());
    auto* view = new PlanOrderDetailView(c);
    const std::unique_ptr<PlanOrderDetailView> owner(view);
    // The height leaves room for the whole upload card, so that its grid and marks can be reached
    // by real clicks.
    view->resize(420, 1100);
    view->show();
    QWidget* add = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        add = view->findChild<QWidget*>("addManuscript");
        return add && add->isVisible();
    }));
    const QString drawn = dir.filePath("manuscript.png");
    QImage picture(400, 400, QImage::Format_RGB32);
    // One flat colour lets the picture be found again by its pixels in what the grid paints.
    picture.fill(QColor(20, 160, 90));
    ASSERT_TRUE(picture.save(drawn, "PNG"));
    picker->next = {drawn};
    const int before = c->manuscripts()->count();
    realClick(add);
    // Both conditions are needed: the count rises as soon as a slot is taken, while the picture is
    // stored only when the list is no longer busy.
    ASSERT_TRUE(
        waitUntil([&] { return c->manuscripts()->count() == before + 1 && !c->manuscripts()->isBusy(); }));
    auto* grid = qobject_cast<commerce::PaintedCard*>(view->findChild<QWidget*>("manuscriptGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->isVisible(); }));
    // Laying out one widget can ask for a new layout of its parent, so the posted requests are
    // sent several times to let the sizes work their way up.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    grid->grab(); // its pictures are asked for when it is first painted
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(view); }, kPicturesWaitMs));
    const int cells = c->manuscripts()->count();
    // Three cells share the width that two gaps of 16 leave over. A grid 368 wide has cells of
    // (368 - 32) / 3 = 112; at 0.7 as wide as high they are 160 high.
    const double cell = (grid->width() - 2 * 16) / 3.0;
    EXPECT_GT(cell, 80);
    EXPECT_EQ(grid->height(), grid->heightForWidth(grid->width()));
    // Rounds up to whole rows: three cells need one row, four need two.
    const int rows = (cells + 2) / 3;
    // Rows are 24 apart, with one pixel allowed for rounding. With cells 112 wide, two rows take 2
    // * 160 + 24 = 344.
    EXPECT_GE(grid->height(), rows * cell / 0.7 + (rows - 1) * 24 - 1) << "cells 0.7 as wide as high";

    // Where the new picture shows: the box of its green in what the grid paints.
    const QImage shown = grid->grab().toImage();
    view->grab().save(outputPath("plan_order_manuscripts.png"));
    QRect green;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor p(shown.pixel(x, y));
            // The distances of the three channels are added up, so small shifts from scaling still
            // count as the green, while a clearly different colour does not.
            if (std::abs(p.red() - 20) + std::abs(p.green() - 160) + std::abs(p.blue() - 90) < 24)
                green = green.united(QRect(x, y, 1, 1));
        }
    ASSERT_FALSE(green.isNull()) << "the new manuscript does not show";
    EXPECT_NEAR(green.width(), cell, 2) << "the picture fills its cell's width";
    EXPECT_NEAR(green.height(), cell, 2) << "the picture is square";
    // The cell of the last manuscript from its index: the remainder by 3 gives the column and the
    // whole part the row. Index 3 is column 0 in row 1, at y = cell / 0.7 + 24. The picture takes
    // a square at the top of the cell.
    const QRectF last((cells - 1) % 3 * (cell + 16), (cells - 1) / 3 * (cell / 0.7 + 24), cell, cell);
    EXPECT_NEAR(green.left(), last.left(), 2);
    EXPECT_NEAR(green.top(), last.top(), 2);

    // Each cell has both marks and the node's upload time under its picture.
    std::vector<QRectF> downloads, deletes;
    QStringList times;
    // Reads the marks and texts from the card's own list of painting steps, which gives their
    // exact boxes without searching pixels. The last box found belongs to the newest manuscript.
    for (const cards::Step& s : grid->steps()) {
        if (s.kind == cards::Step::picture && s.value.endsWith("icon_plan_order_image_download.png"))
            downloads.push_back(s.box);
        if (s.kind == cards::Step::picture && s.value.endsWith("icon_plan_order_image_delete.png"))
            deletes.push_back(s.box);
        if (s.kind == cards::Step::text)
            times << s.value;
    }
    ASSERT_EQ(int(downloads.size()), cells);
    ASSERT_EQ(int(deletes.size()), cells);
    const QString when = c->currentNode()->UploadTimeTitle.value_or(QString());
    // Without an upload time no text is painted at all; with one, every cell carries it, the new
    // manuscript's too.
    EXPECT_EQ(times.size(), when.isEmpty() ? 0 : cells);
    for (const QString& t : times)
        EXPECT_EQ(t, when);
    // Both marks stand below the picture and on one line, with the download mark on the left.
    EXPECT_GE(downloads.back().top(), last.bottom());
    EXPECT_NEAR(deletes.back().top(), downloads.back().top(), 0.5);
    EXPECT_LT(downloads.back().left(), deletes.back().left());

    // Its delete mark, clicked, takes the new manuscript away.
    realClick(grid, deletes.back().center().toPoint());
    EXPECT_EQ(c->manuscripts()->count(), cells - 1);
}

// The painter's manuscripts once handed in, through clicks: two more pictures picked beside the
// two stored ones, then "上传" + the node's name. The reloaded card shows the four the service now
// holds in the same grid as while picking: right under the node's title, three cells a row, each
// a square picture as wide as its cell over its download and delete marks and the upload time
// the answer carries, the grid as tall as its rows.
TEST_F(PlanOrders, ThePaintersManuscriptsShowInTheirGridOnceHandedIn) {
    auto* picker = static_cast<PlanPickedFiles*>(
        di().put<ImageFileDialog>(std::make_unique<PlanPickedFiles>(), {}, true));
    PlanOrderDetailLogic* c = openOrder("203");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isPainter());
    auto* view = new PlanOrderDetailView(c);
    const std::unique_ptr<PlanOrderDetailView> owner(view);
    view->resize(420, 1400);
    view->show();
    QWidget* add = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        add = view->findChild<QWidget*>("addManuscript");
        return add && add->isVisible();
    }));
    // Two colours far apart from each other, so that each picture can be found by itself and its
    // cell checked.
    const QColor colours[] = {QColor(20, 160, 90), QColor(200, 60, 160)};
    QStringList picked;
    for (int i = 0; i < 2; ++i) {
        const QString drawn = dir.filePath(QString("handed_%1.png").arg(i));
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(colours[i]);
        ASSERT_TRUE(picture.save(drawn, "PNG"));
        picked << drawn;
    }
    picker->next = picked;
    realClick(add);
    // Two stored pictures and two new ones make four, all of them stored before the action button
    // is pressed.
    ASSERT_TRUE(waitUntil([&] { return c->manuscripts()->count() == 4 && !c->manuscripts()->isBusy(); }));
    // The number of loads so far, to tell the reload after handing in from the first load.
    const int loads = int(service.requestsFor("PLANORDERDETAIL").size());
    QWidget* action = view->findChild<QWidget*>("actionButton");
    ASSERT_NE(action, nullptr);
    realClick(action);
    ASSERT_TRUE(waitUntil([&] {
        // The request count rises when the service is asked, not when the page has the answer. The
        // test therefore also waits for the action to be over and for the node itself to hold four
        // pictures.
        return int(service.requestsFor("PLANORDERDETAIL").size()) > loads && !c->acting() &&
               c->currentNode() && c->currentNode()->Images && c->currentNode()->Images->size() == 4;
    }));
    ASSERT_EQ(service.requestsFor("UPLOADNODEIMAGES").size(), 1);
    const QString when = c->currentNode()->UploadTimeTitle.value_or(QString());
    ASSERT_FALSE(when.isEmpty()) << "the answer carries the upload time";

    // Card and grid are looked up only after the reload and anew on each try, because the reload
    // may replace the widgets that were there while picking.
    commerce::PaintedCard* grid = nullptr;
    QWidget* card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        card = view->findChild<QWidget*>("uploadCard");
        grid = card ? qobject_cast<commerce::PaintedCard*>(card->findChild<QWidget*>("manuscriptGrid"))
                    : nullptr;
        return grid && grid->isVisible();
    }));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    grid->grab();
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(view); }, kPicturesWaitMs));
    view->grab().save(outputPath("plan_order_handed_in.png"));

    EXPECT_EQ(grid->height(), grid->heightForWidth(grid->width())) << "the grid is as tall as its rows";
    const double cell = (grid->width() - 2 * 16) / 3.0;
    EXPECT_GT(cell, 80);
    // Four cells make two rows, hence twice the cell height and one gap of 24.
    EXPECT_GE(grid->height(), 2 * cell / 0.7 + 24 - 1) << "two rows of cells 0.7 as wide as high";
    // Right under the title and its divider, not a screen lower.
    QLabel* title = nullptr;
    // The title has no object name here, so it is found by its text, the name of the current node.
    for (QLabel* l : card->findChildren<QLabel*>())
        if (l->text() == c->currentNode()->Name.value_or(QString()))
            title = l;
    ASSERT_NE(title, nullptr);
    // Both points are mapped to the card, since the two widgets may have different parents. The
    // result is the space between the bottom edge of the title and the top edge of the grid.
    const int gap = grid->mapTo(card, QPoint(0, 0)).y() - title->mapTo(card, QPoint(0, title->height())).y();
    EXPECT_LT(gap, 40) << "the grid starts " << gap << " px under the node's title";

    std::vector<QRectF> downloads, deletes;
    QStringList times;
    for (const cards::Step& s : grid->steps()) {
        if (s.kind == cards::Step::picture && s.value.endsWith("icon_plan_order_image_download.png"))
            downloads.push_back(s.box);
        if (s.kind == cards::Step::picture && s.value.endsWith("icon_plan_order_image_delete.png"))
            deletes.push_back(s.box);
        if (s.kind == cards::Step::text)
            times << s.value;
    }
    EXPECT_EQ(int(downloads.size()), 4);
    EXPECT_EQ(int(deletes.size()), 4);
    // Four equal texts, one per cell: the pictures stored earlier carry the same upload time of
    // the node as the new ones.
    EXPECT_EQ(times, QStringList(4, when));

    // The two pictures handed in last fill the fourth cell and the third: square, as wide as it.
    const QImage shown = grid->grab().toImage();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The stored pictures take indexes 0 and 1, so the new ones are at 2 and 3: the last cell
        // of the first row and the first cell of the second.
        const int index = 2 + i;
        QRect found;
        // Joins every pixel near this picture's colour into one box. A stray match elsewhere would
        // stretch the box and fail the size check below.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor p(shown.pixel(x, y));
                if (std::abs(p.red() - colours[i].red()) + std::abs(p.green() - colours[i].green()) +
                        std::abs(p.blue() - colours[i].blue()) <
                    24)
                    found = found.united(QRect(x, y, 1, 1));
            }
        ASSERT_FALSE(found.isNull()) << "manuscript " << index << " does not show";
        const QRectF box(index % 3 * (cell + 16), index / 3 * (cell / 0.7 + 24), cell, cell);
        EXPECT_NEAR(found.width(), cell, 2);
        EXPECT_NEAR(found.height(), cell, 2);
        EXPECT_NEAR(found.left(), box.left(), 2);
        EXPECT_NEAR(found.top(), box.top(), 2);
    }
}

TEST_F(PlanOrders, TheOrderPageRenders) {
    PlanOrderDetailLogic* c = openOrder("55");
    auto* view = new PlanOrderDetailView(c);
    view->resize(420, 900);
    view->show();
    // The action bar serves as the sign that the page is built, so the texts are read after it
    // shows.
    ASSERT_TRUE(waitUntil([view] { return view->findChild<QWidget*>("actionBar")->isVisible(); }));
    QStringList titles;
    for (QLabel* l : view->findChildren<QLabel*>())
        titles << l->text();
    EXPECT_TRUE(titles.contains("修改截稿日期申请"));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    view->grab().save(outputPath("plan_order_detail.png"));
    // Each node card is as tall as its content at the width it shows at.
    for (PlanOrderNodeCard* card : view->findChildren<PlanOrderNodeCard*>())
        EXPECT_EQ(card->height(), card->heightForWidth(card->width()));
    view->showTab(1);
    view->grab().save(outputPath("plan_order_progress.png"));
    EXPECT_NE(view->findChild<QWidget*>("processEnd"), nullptr);
    // The controller belongs to the container and not to the view, so c can still hand out
    // arguments to the pages below.
    delete view;

    PlanAmountApplyLogic amount(route("/plan/amountApply/", c->amountApplyArguments()));
    // 400 is entered before the view is built; the preview box waited for below shows the figures
    // of that amount.
    amount.setNewAmount("400");
    PlanAmountApplyView amountView(&amount);
    amountView.resize(420, 700);
    amountView.show();
    ASSERT_TRUE(waitUntil([&] {
        auto* box = amountView.findChild<QWidget*>("amountPreview");
        return box && box->isVisible();
    }));
    amountView.grab().save(outputPath("plan_amount_apply.png"));
    EXPECT_NE(amountView.findChild<QWidget*>("amountPreview"), nullptr);
    // Its keypad has no preview label: the line stays empty until a figure is typed.
    QTest::mouseClick(amountView.findChild<QWidget*>("newAmountRow"), Qt::LeftButton);
    MyNumericKeypad* keypad = nullptr;
    // The keypad is opened by the click on the amount row and is searched for from the window, as
    // the other sheets are.
    ASSERT_TRUE(waitUntil([&] { return (keypad = amountView.window()->findChild<MyNumericKeypad*>()); }));
    auto* preview = keypad->findChild<QLabel*>("keypadPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(), "") << "a lone ¥";
    QTest::mouseClick(keypad->findChild<QWidget*>("key_6"), Qt::LeftButton);
    EXPECT_TRUE(preview->text().contains(" ¥ 6")) << preview->text().toStdString();
    // This key takes back the last digit. With no figure left, the line has to be empty again,
    // currency sign included.
    QTest::mouseClick(keypad->findChild<QWidget*>("key_x"), Qt::LeftButton);
    EXPECT_EQ(preview->text(), "");
    amountView.window()->grab().save(outputPath("plan_amount_keypad.png"));
    // Closed before the next page opens, so that the keypad does not stay over the window.
    keypad->dismiss();

    PlanEndApplyLogic end(route("/plan/endApply", c->endApplyArguments()));
    end.setReason("画师原因");
    PlanEndApplyView endView(&end);
    endView.resize(420, 900);
    endView.show();
    ASSERT_TRUE(waitUntil([&] {
        auto* choices = endView.findChild<QWidget*>("endApplyChoices");
        // The choices have to be laid out and not merely exist, which is why their height is
        // waited for before the picture is taken.
        return choices && choices->height() > 60;
    }));
    endView.grab().save(outputPath("plan_end_apply.png"));

    PlanOrderDetailLogic* ending = openOrder("58");
    PlanEndApplyDetailLogic detail(
        route("/plan/endApply/detail", {{kRouteValueKey, *pendingApply(ending, "EndsApply")->id}}));
    PlanEndApplyDetailView detailView(&detail);
    await(detail.loadData());
    detailView.resize(420, 800);
    detailView.show();
    ASSERT_TRUE(waitUntil([&] { return detailView.findChild<QWidget*>("endCountdown") != nullptr; }));
    // The label may exist before its first tick. A text with seconds in it shows that the
    // countdown is running.
    ASSERT_TRUE(
        waitUntil([&] { return detailView.findChild<TimerCount*>("endCountdown")->text().contains("秒"); }));
    detailView.grab().save(outputPath("plan_end_detail.png"));
}

// One order lived by its two members: every node handed in and confirmed, the next paid on the
// way, "成稿" finishing it, then both reviews.
TEST_F(PlanOrders, OwnerAndPainterWalkOneOrderToBothReviews) {
    auto* picker = static_cast<PlanPickedFiles*>(
        di().put<ImageFileDialog>(std::make_unique<PlanPickedFiles>(), {}, true));
    // One round per node: the painter hands in, then the owner confirms. The rounds build on each
    // other through the service's state, so a failure in one ends the test.
    for (int step = 0; step < 3; ++step) {
        signInDemo();
        // The order is opened again after every change of member, because the side and the actions
        // have to be those of the member now signed in.
        PlanOrderDetailLogic* painter = openOrder("202");
        ASSERT_TRUE(painter->isPainter());
        // The painter finds the order at the node the last round moved it to, which proves that
        // the owner's confirmation reached the service.
        ASSERT_EQ(painter->currentIndex(), step);
        picker->next = {picture(QString("m%1.png").arg(step))};
        await(painter->pickMultiImage());
        ASSERT_TRUE(waitUntil([painter] { return !painter->manuscripts()->isBusy(); }));
        ASSERT_TRUE(await(painter->uploadNode())) << step;

        signInSecondMember();
        PlanOrderDetailLogic* owner = openOrder("202");
        ASSERT_FALSE(owner->isPainter());
        // The owner's page must already hold the painter's manuscript, since there would be
        // nothing to confirm without it.
        ASSERT_TRUE(owner->currentNode()->Images && !owner->currentNode()->Images->isEmpty());
        // sent() gives the amount as the service wrote it. The copy is needed because paying
        // reloads the detail, and the two texts are then compared.
        const QString paidBefore = *owner->detail()->EnlistPayAmount.sent();
        // Confirming pays for the following node when that one is unpaid. Otherwise, as on the
        // last node, a plain confirmation is enough.
        if (owner->nextNodeUnpaid()) {
            ASSERT_TRUE(await(owner->confirmAndPayNode("alipay")).paid()) << step;
            EXPECT_NE(*owner->detail()->EnlistPayAmount.sent(), paidBefore);
        } else {
            ASSERT_TRUE(await(owner->confirmNode())) << step;
        }
        // The third confirmation finishes the order, so there is no further node whose index could
        // be checked.
        if (step < 2) {
            EXPECT_EQ(owner->currentIndex(), step + 1);
        }
    }
    PlanOrderDetailLogic* owner = openOrder("202");
    EXPECT_EQ(owner->detail()->State, "FINISH");
    EXPECT_GE(owner->detail()->NodeLogs->size(), 5);
    EXPECT_EQ(planOrderBar(*owner->detail(), false, owner->currentNode()).action, "去评价");

    PlanReviewPage form("202");
    // The form asks for the score first and for the text second. Each refusal is checked by its
    // toast before the missing part is added.
    EXPECT_FALSE(await(form.submit()));
    EXPECT_TRUE(toastTexts().contains("请设置评分"));
    // The signal is sent directly instead of clicking the stars; the page takes the score from it,
    // half stars included.
    Q_EMIT form.stars()->scoreChanged(4.5);
    EXPECT_FALSE(await(form.submit()));
    EXPECT_TRUE(toastTexts().contains("请输入评价"));
    form.contentField()->setPlainText("画得很好");
    EXPECT_TRUE(await(form.submit()));
    EXPECT_TRUE(toastTexts().contains("评价成功"));

    signInDemo();
    PlanOrderDetailLogic* painter = openOrder("202");
    EXPECT_EQ(planOrderBar(*painter->detail(), true, painter->currentNode()).action, "去评价");
    // The owner's review is recorded by now, yet the painter is still offered one, as the two
    // reviews are kept in separate flags.
    EXPECT_EQ(painter->detail()->IsReview, "1");
    PlanReviewPage second("202");
    Q_EMIT second.stars()->scoreChanged(5);
    second.contentField()->setPlainText("合作愉快");
    EXPECT_TRUE(await(second.submit()));
    // The review page does not share the order's controller, so the order is loaded again before
    // its bar is expected to change.
    await(painter->loadData());
    EXPECT_EQ(planOrderBar(*painter->detail(), true, painter->currentNode()).action, "查看评价");
    PlanReviewWatchView reviews("202");
    ASSERT_TRUE(waitUntil([&] { return reviews.loaded(); }));
    EXPECT_EQ(reviews.reviews().size(), 2);
    // A divider stands between two reviews and not after the last, so two reviews have one.
    EXPECT_EQ(reviews.findChildren<QWidget*>("reviewDivider").size(), 1);
}

// The other fee and end answers, each moving its request on the service.
TEST_F(PlanOrders, TheRemainingAnswersMoveTheirRequests) {
    PlanOrderDetailLogic* own = openOrder("62");
    // The id is read from the open request within the call, which needs the order to be loaded;
    // openOrder has waited for that.
    EXPECT_TRUE(await(own->cancelAmountOrder(*pendingApply(own, "AmountsApply")->id)));
    EXPECT_TRUE(toastTexts().contains("已撤销薪酬修改申请"));

    PlanOrderDetailLogic* lower = openOrder("204");
    EXPECT_TRUE(await(lower->rejectAmountOrder(*pendingApply(lower, "AmountsApply")->id)));
    EXPECT_TRUE(toastTexts().contains("已拒绝薪酬修改申请"));

    PlanOrderDetailLogic* ended = openOrder("206");
    PlanEndApplyDetailLogic refuse(
        route("/plan/endApply/detail", {{kRouteValueKey, *pendingApply(ended, "EndsApply")->id}}));
    // The request page has no data until this load, and the refusal is about the request it
    // brings.
    await(refuse.loadData());
    EXPECT_TRUE(await(refuse.rejectEndOrder()));
    EXPECT_TRUE(toastTexts().contains("已撤拒绝止企划申请"));

    // The owner asks for less; the painter lowers at once; the owner raises and pays.
    PlanOrderDetailLogic* first = openOrder("53");
    PlanAmountApplyLogic ask(route("/plan/amountApply/", first->amountApplyArguments()));
    ask.setNewAmount("100");
    // An amount below the present one is a refund. For the owner that is only a request, so after
    // the reload it is open and waits for the painter.
    ASSERT_TRUE(ask.isRefund());
    EXPECT_TRUE(await(ask.applyAmountOrder()));
    EXPECT_TRUE(toastTexts().contains("申请已提交"));
    await(first->loadData());
    EXPECT_TRUE(pendingApply(first, "AmountsApply").has_value());

    PlanOrderDetailLogic* painter = openOrder("201");
    PlanAmountApplyLogic cut(route("/plan/amountApply/", painter->amountApplyArguments()));
    cut.setNewAmount("100");
    // The painter may lower the fee without asking: no request is opened, and the order itself
    // carries the new amount after the reload.
    EXPECT_TRUE(await(cut.memberAmountOrder()));
    await(painter->loadData());
    // The amount was entered as "100" and comes back with two decimals, so the comparison is with
    // the service's form of it.
    EXPECT_EQ(painter->detail()->EnlistAmount, "100.00");

    PlanOrderDetailLogic* raised = openOrder("56");
    PlanAmountApplyLogic raise(route("/plan/amountApply/", raised->amountApplyArguments()));
    raise.setNewAmount("9000");
    // Raising the fee as the owner means paying, and the new amount counts once the payment is
    // through and the order is loaded again.
    ASSERT_TRUE(raise.submitPays());
    EXPECT_TRUE(await(raise.planAmountOrder("alipay")).paid());
    await(raised->loadData());
    EXPECT_EQ(raised->detail()->EnlistAmount, "9000.00");
}
