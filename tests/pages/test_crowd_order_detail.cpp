// The crowdfunding order after the sale: the bars and delivery by state and party (a member who
// is neither party gets no action), the refund window on the test clock, delivered pictures and
// files with their sizes and downloads belonging to the load that listed them, the initiator's
// shipping, and one order end to end: paid, delivered online, downloaded, received and reviewed.
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/detail_crowd_order_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_rules.h"
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/review/crowd_review_page.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "pages/post_fixture.h"
#include "support/long_text_checks.h"
#include "support/route_log.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Opens crowdfunding orders by id, with downloads going to a temporary home. Tests build the view
// themselves around the logic that open() returns, so logic and view can be checked apart.
class CrowdOrderDetail : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal failure in the base SetUp() only leaves that function, so it has to be looked
        // for here before its container is used.
        if (HasFatalFailure())
            return;
        // From here on a download lands under the temporary home and not in the folders of whoever
        // runs the tests.
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(home.path()), {}, true);
    }
    // Runs the page's binding alone, finds the logic it registered and returns it once its first
    // load has ended. Tests that open an order again under changed answers pass another timeTag.
    CrowdfundingOrderDetailLogic* open(const QString& id, const QString& timeTag = "1") {
        RouteInfo route;
        route.id = ++routes;
        route.name = "/chowk/crowdfunding/orderDetail";
        route.parameters.insert("id", id);
        route.parameters.insert("timeTag", timeTag);
        PageRegistry::instance().binding(BindingName::CrowdfundingOrderDetailBinding)(route);
        auto* c = di().find<CrowdfundingOrderDetailLogic>(detailTagOf("CrowdfundingOrderDetailLogic", route));
        // An EXPECT with a check below it, because an ASSERT can't be used in a function that
        // returns a value. A caller may therefore get null.
        EXPECT_NE(c, nullptr);
        if (c) {
            // The spy can be attached only after the binding has made the logic. This relies on
            // the load ending later, in the event loop: a loaded signal sent during the binding
            // would be missed and the wait would fail.
            QSignalSpy loaded(c, &CrowdfundingOrderDetailLogic::loaded);
            EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        }
        return c;
    }
    // The bar's text, or an empty text when the button is missing or hidden. isVisibleTo() asks
    // whether it would show if the view did, so this works on views that were never shown.
    static QString barText(const QWidget& view) {
        auto* b = view.findChild<QPushButton*>("crowdBarButton");
        return b && b->isVisibleTo(&view) ? b->text() : QString();
    }
    // The index-th button of that name, or null past the end. For downloads the position matches
    // the files that still offer one, so it shifts once a file is done.
    static QPushButton* button(const QWidget& view, const QString& name, int index = 0) {
        const auto all = view.findChildren<QPushButton*>(name);
        return index < all.size() ? all[index] : nullptr;
    }
    // The service's own answer for an order, taken as a starting point for altered ones. It sends
    // a real request, so it must run before answerOnce() queues an answer for the same command, or
    // it would use that answer up.
    QVariantMap raw(const QString& oid) {
        return await(ApiService::instance().call<QVariant>("DETAILCROWDSORDERS", {{"oid", oid}}))->toMap();
    }
    QString kavriFolder() const { return home.path() + "/Downloads/Kavri"; }

    // Deleted along with its contents when the fixture is destroyed, so downloads don't carry over
    // to the next test.
    QTemporaryDir home;
    int routes = 0;
};

void crowdOrderShoot(QWidget& w, const QString& name) {
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png")));
}

// The full reply around the data, as bytes. service.fault() takes a raw body and needs this;
// answerOnce() is given the data alone.
QByteArray crowdEnvelopeOf(const QVariantMap& data) {
    return json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", data}});
}

// The parameters of every request of `command` the service received.
QList<QVariantMap> crowdSentParams(LocalService& service, const QString& command) {
    QList<QVariantMap> out;
    // A request carries its parameters under envelope, then Command, then the command's own name.
    // A level that is missing yields an empty map, so the request still counts in the list's size.
    for (const QVariant& r : service.requestsFor(command))
        out << r.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
    return out;
}

// Sets just the fields the bar and delivery rules are tested on. By default there is no refund,
// the order is not a free one, and reviews stays unset, which differs from a review with empty
// content.
DetailCrowdOrderModel crowdOrderOf(const char* state, const char* ship, const char* af = "non",
                                   const char* free = "0", bool reviewed = false) {
    DetailCrowdOrderModel d;
    d.crowd = CrowdBase{};
    d.crowd->State = QString::fromLatin1(state);
    d.order = CrowdOrder{};
    d.order->ShipState = QString::fromLatin1(ship);
    d.order->AfState = QString::fromLatin1(af);
    d.order->IsConsignment = QString::fromLatin1(free);
    if (reviewed) {
        d.reviews = CrowdReviews{};
        d.reviews->Content = "好";
    }
    return d;
}

// Puts text and colour into one string so that a table row can hold them. "none" means no bar at
// all, while "|red" is a bar that exists with an empty text.
QString crowdBarOf(const std::optional<CrowdBar>& bar) {
    if (!bar)
        return "none";
    return bar->text + (bar->active ? "|red" : "|grey");
}

// The rows show which field wins. With State 6 the bars follow ShipState, and a refund in
// "treating" leaves them alone but hides the delivery. IsConsignment "1" takes away both bars and
// the delivery. An unknown ShipState still gives an active bar, without text.
TEST(CrowdOrderRules, BarsAndDeliveryFollowStateShipStateAndRefund) {
    const struct {
        DetailCrowdOrderModel d;
        const char* buyer;
        const char* seller;
        bool delivery;
    } cases[] = {
        {crowdOrderOf("2", "wait-ship"), "等待众筹完成|grey", "等待众筹完成|grey", false},
        {crowdOrderOf("2", "wait-ship", "done"), "货款已原路退回|grey", "等待众筹完成|grey", false},
        {crowdOrderOf("5", "wait-ship", "done"), "众筹失败，货款已原路退回|grey", "众筹失败|grey", false},
        {crowdOrderOf("3", "wait-ship"), "众筹失败，货款已原路退回|grey", "众筹失败|grey", true},
        {crowdOrderOf("6", "wait-ship"), "众筹完成，待发货|grey", "发货|red", true},
        {crowdOrderOf("6", "wait-received"), "我已收货|red", "待收货|grey", true},
        {crowdOrderOf("6", "received"), "去评价|red", "等待评价|red", true},
        {crowdOrderOf("6", "done-received", "non", "0", true), "查看评价|red", "查看评价|red", true},
        {crowdOrderOf("6", "done-received", "treating"), "去评价|red", "等待评价|red", false},
        {crowdOrderOf("6", "odd"), "|red", "|red", true},
        {crowdOrderOf("6", "wait-ship", "non", "1"), "none", "none", false},
        {crowdOrderOf("1", "wait-ship"), "none", "none", true},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output. value() would throw on an unset field;
        // crowdOrderOf() sets all four.
        const std::string at = (c.d.crowd->State.value() + "/" + c.d.order->ShipState.value() + "/" +
                                c.d.order->AfState.value() + "/" + c.d.order->IsConsignment.value())
                                   .toStdString();
        EXPECT_EQ(crowdBarOf(crowdBuyerBar(c.d)), c.buyer) << at;
        EXPECT_EQ(crowdBarOf(crowdSellerBar(c.d)), c.seller) << at;
        EXPECT_EQ(showsCrowdDelivery(c.d), c.delivery) << at;
    }
    // The test is on the ending with its dot and in lower case: "a/png" has no dot and is a plain
    // file, and so is a name ending in ".PNG".
    EXPECT_TRUE(isDeliveredPicture("a/b.png"));
    EXPECT_TRUE(isDeliveredPicture("a/b.gif"));
    EXPECT_FALSE(isDeliveredPicture("a/b.PNG")); // a file with a download button
    EXPECT_FALSE(isDeliveredPicture("a/b.jpeg"));
    EXPECT_FALSE(isDeliveredPicture("a/png"));
}

TEST(CrowdOrderRules, OneShippableRuleAndBookNumbersWithoutEmptyOnes) {
    const auto row = [](const char* ship, const char* lock, const char* bn = "A1") {
        CrowdFundOrderModel o;
        o.ShipState = QString::fromLatin1(ship);
        o.LockState = QString::fromLatin1(lock);
        o.BookNumber = QString::fromLatin1(bn);
        return o;
    };
    // Both conditions must hold: the order waits for shipping and its LockState is "finish".
    // Changing either one alone is enough to refuse it.
    EXPECT_TRUE(isShippableCrowdOrder(row("wait-ship", "finish")));
    EXPECT_FALSE(isShippableCrowdOrder(row("wait-ship", "traning")));
    EXPECT_FALSE(isShippableCrowdOrder(row("wait-received", "finish")));
    // The order without a number is left out before joining; otherwise the list would read
    // "A1,,B2" and carry an empty entry.
    EXPECT_EQ(joinedBookNumbers({row("wait-ship", "finish", "A1"), row("wait-ship", "finish", ""),
                                 row("wait-ship", "finish", "B2")}),
              "A1,B2");
}

TEST_F(CrowdOrderDetail, TheRefundWindowClosesTwoDaysBeforeTheEnd) {
    // Noon on 10 January in local time, as seconds. 172800 is two days of 86400 seconds, so the
    // window closes at noon on 8 January.
    const qint64 end = QDateTime(QDate(2027, 1, 10), QTime(12, 0)).toSecsSinceEpoch();
    CrowdBase base;
    base.EndTime = QString::number(end);
    // EndTime is in seconds and the clock in milliseconds, hence the factor of 1000. The three
    // settings are one second before the boundary, the boundary itself and one second after: the
    // window is open only before it.
    manualClock().set((end - 172800 - 1) * 1000);
    EXPECT_TRUE(base.isBeforeTwoDaysAgo());
    manualClock().set((end - 172800) * 1000);
    EXPECT_FALSE(base.isBeforeTwoDaysAgo());
    manualClock().set((end - 172800 + 1) * 1000);
    EXPECT_FALSE(base.isBeforeTwoDaysAgo());
    // An end time that can't be read leaves the window closed. The clock is set to 0 because a
    // real end date would then lie far ahead and the window would be open.
    base.EndTime = "null";
    manualClock().set(0);
    EXPECT_FALSE(base.isBeforeTwoDaysAgo());
}

TEST_F(CrowdOrderDetail, TheBackerSeesPicturesFilesWithSizesAndDownloadsIntoTheKavriFolder) {
    CrowdfundingOrderDetailLogic* c = open("CF202612010005");
    ASSERT_TRUE(c->orderDetail());
    EXPECT_TRUE(c->isBacker());
    EXPECT_EQ(c->imageUrls(), QStringList{"crowds/delivery/setting_book.png"});
    // The order's picture is listed apart from these three. LINEART.PNG is among the files because
    // its ending is in capitals.
    ASSERT_EQ(c->files().size(), 3);
    EXPECT_EQ(c->files()[0].address, "crowds/delivery/LINEART.PNG");
    // A file's size is fetched after the order itself has loaded and reads "0" until then, so the
    // end of the load is not enough to wait for.
    ASSERT_TRUE(waitUntil([&] { return c->files()[1].sizeText != "0" && c->files()[2].sizeText != "0"; }));
    EXPECT_EQ(c->files()[1].sizeText, "2.50 MB");
    EXPECT_EQ(c->files()[2].sizeText, "7.00 MB");

    CrowdfundingOrderDetailView view(c);
    view.resize(420, 900);
    EXPECT_EQ(barText(view), "我已收货");
    EXPECT_EQ(view.findChildren<QPushButton*>("downloadButton").size(), 3);
    QSignalSpy ended(c, &CrowdfundingOrderDetailLogic::downloadEnded);
    // The second button belongs to files()[1], as none of the three has been downloaded yet.
    button(view, "downloadButton", 1)->click();
    // The flag is set within the click itself, without waiting for the network. That is what lets
    // the logic ignore the second tap that follows at once.
    EXPECT_TRUE(c->files()[1].downloading);
    button(view, "downloadButton", 1)->click(); // a second tap while it runs does nothing
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    EXPECT_TRUE(c->files()[1].downloaded);
    // One file under its own name: the second tap has not left another copy beside it.
    EXPECT_EQ(QDir(kavriFolder()).entryList(QDir::Files), QStringList{"layers.psd"});
    EXPECT_EQ(feedback.toasts.last().text, "下载完成，存储在：" + QDir::toNativeSeparators(kavriFolder()));
    // The downloaded file loses its button, so three become two. The view follows the logic a
    // little later, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return view.findChildren<QPushButton*>("downloadButton").size() == 2; }));
    crowdOrderShoot(view, "crowd_order_detail_backer_online");

    // A reload lists the files again: sizes start over and the download is offered again.
    await(c->detailCrowdsOrders());
    EXPECT_FALSE(c->files()[1].downloaded);
}

TEST_F(CrowdOrderDetail, ALateAnswerOfAnEarlierLoadChangesNothing) {
    CrowdfundingOrderDetailLogic* c = open("CF202612010005");
    // The first reload's answer is held back; the second one answers at once.
    QVariantMap stale = raw("CF202612010005");
    // The nested map is a copy, so it is taken out, changed and put back; changing it alone would
    // leave stale as it was.
    QVariantMap staleOrder = stale.value("order").toMap();
    staleOrder.insert("Files", QVariantList{"crowds/delivery/old.zip"});
    stale.insert("order", staleOrder);
    // Used for one request only: the next load gets the old list, 300 ms late, and the load after
    // it gets the service's normal answer.
    service.fault({{"command", "DETAILCROWDSORDERS"},
                   {"times", 1},
                   {"delayMs", 300},
                   {"body", QString::fromUtf8(crowdEnvelopeOf(stale))}});
    // Both loads are started before either is awaited, so they overlap and the first one takes the
    // delayed answer.
    auto first = c->detailCrowdsOrders();
    auto second = c->detailCrowdsOrders();
    await(std::move(second));
    // Waiting for the first load too makes sure the late answer has come in before the checks.
    // Without it the test could pass just because old.zip had not arrived yet.
    await(std::move(first));
    ASSERT_EQ(c->files().size(), 3);
    // With the late answer applied there would be a single file, old.zip. The second load's three
    // must stand.
    EXPECT_EQ(c->files()[0].address, "crowds/delivery/LINEART.PNG");
}

TEST_F(CrowdOrderDetail, AMemberWhoIsNeitherPartyGetsNoAction) {
    QVariantMap answer = raw("CF202612010005");
    QVariantMap o = answer.value("order").toMap();
    // The buyer is changed to another member, and the signed-in member is not the initiator
    // either, so the party becomes Other.
    o.insert("buyerUid", "30001");
    answer.insert("order", o);
    // Queued after raw() has had its own answer, so that the load inside open() is the one to
    // receive it.
    service.answerOnce("DETAILCROWDSORDERS", answer);
    CrowdfundingOrderDetailLogic* c = open("CF202612010005", "3");
    EXPECT_EQ(c->party(), CrowdParty::Other);
    CrowdfundingOrderDetailView view(c);
    view.resize(420, 900);
    EXPECT_EQ(barText(view), "");
    // This button is created but hidden, whereas the contact and download buttons are not created
    // at all. The checks differ for that reason.
    EXPECT_FALSE(view.findChild<QPushButton*>("moreButton")->isVisibleTo(&view));
    EXPECT_TRUE(view.findChildren<QPushButton*>("downloadButton").isEmpty());
    EXPECT_EQ(view.findChild<QPushButton*>("contactButton"), nullptr);
    // Called on the logic directly, past the missing buttons: the refusal has to lie in the logic
    // as well. No request goes out and the download folder is not even created.
    await(c->buyerAcceptCrowdsOrder());
    await(c->downloadFile(0));
    EXPECT_EQ(crowdSentParams(service, "BUYERACCEPTCROWDSORDER").size(), 0);
    EXPECT_FALSE(QDir(kavriFolder()).exists());
}

// A tier's description of a body's length (a hostile answer's hundred thousand characters or
// thousands of joined emoji, cut where the record is read) is laid out once per width, however
// often the order's body is measured and painted.
TEST_F(CrowdOrderDetail, ALongTierDescriptionIsLaidOutOncePerWidth) {
    // Fetched once, then copied for each case, so one case's changes don't reach the next.
    const QVariantMap seeded = raw("CF202612010005");
    const auto cases = longTextCases("限定亚克力立牌一个，附赠明信片 ");
    for (const auto& c : cases) {
        QVariantMap answer = seeded;
        QVariantMap tier = answer.value("tiers").toMap();
        tier.insert("Description", c.text);
        answer.insert("tiers", tier);
        // Each delivered file's size comes later, from the image host, and rebuilds the body: the
        // order here delivers nothing, so the body looked at is the last one.
        QVariantMap order = answer.value("order").toMap();
        order.insert("Files", QVariantList());
        answer.insert("order", order);
        service.answerOnce("DETAILCROWDSORDERS", answer);
        // The case's index plus 10 serves as the timeTag, giving 10, 11 and so on. Each case thus
        // opens under a tag of its own and doesn't meet the logic of the case before.
        CrowdfundingOrderDetailLogic* logic = open("CF202612010005", QString::number(&c - cases.data() + 10));
        ASSERT_NE(logic, nullptr) << c.name;
        CrowdfundingOrderDetailView view(logic);
        view.resize(420, 900);
        view.show();
        // An answer still under way could rebuild the body after it was looked up and leave the
        // pointers below dangling, so the requests must have run out first.
        ASSERT_TRUE(waitUntil([] { return RequestClient::inFlight() == 0; })) << c.name;
        QCoreApplication::processEvents();
        auto* body = view.findChild<QWidget*>("orderBody");
        ASSERT_NE(body, nullptr) << c.name;
        // The callback does what a busy parent layout does: it drops the cached sizes, lays out
        // again and asks for the size hint and the height at the same width. None of that may make
        // the label lay out its text anew.
        expectLaidOutOncePerWidth(body->findChild<LongText*>("tierDescription"), c.text, c.name, [body] {
            body->layout()->invalidate();
            body->layout()->activate();
            body->sizeHint();
            body->heightForWidth(body->width());
        });
    }
}

TEST_F(CrowdOrderDetail, TheInitiatorShipsByCourierAndOnline) {
    CrowdfundingOrderDetailLogic* courier = open("CF202611020002");
    EXPECT_TRUE(courier->isSeller());
    CrowdfundingOrderDetailView view(courier);
    view.resize(420, 900);
    EXPECT_EQ(barText(view), "发货");
    // The entry for a tracking number is there before shipping under one name and after it under
    // another, so that a number can still be changed.
    EXPECT_NE(view.findChild<QWidget*>("enterTrackingNumber"), nullptr);
    // The logic loads the order again as part of shipping, so the state, the bar and the toast can
    // be read as soon as this returns.
    await(courier->doShipSeller("SF777"));
    EXPECT_EQ(courier->orderDetail()->order->ShipState, "wait-received");
    EXPECT_EQ(barText(view), "待收货");
    EXPECT_NE(view.findChild<QWidget*>("changeTrackingNumber"), nullptr);
    EXPECT_EQ(feedback.toasts.last().text, "已发货");

    CrowdfundingOrderDetailLogic* online = open("CF202611020001");
    // Delivered with two files and a note, without a tracking number.
    await(online->doShipDiySeller({"upload/a.png", "upload/b.zip"}, "网盘"));
    // Files keeps both uploads in the order given. The view's pictures are picked out of them by
    // their ending, so the zip is not among the image addresses.
    EXPECT_EQ(online->orderDetail()->order->Files, (QStringList{"upload/a.png", "upload/b.zip"}));
    EXPECT_EQ(online->imageUrls(), QStringList{"upload/a.png"});
    // Nobody but the backer downloads.
    CrowdfundingOrderDetailView onlineView(online);
    EXPECT_TRUE(onlineView.findChildren<QPushButton*>("downloadButton").isEmpty());
    crowdOrderShoot(onlineView, "crowd_order_detail_seller_online");
}

TEST_F(CrowdOrderDetail, APaidOrderIsDeliveredOnlineDownloadedReceivedAndReviewed) {
    // Registered as the Navigation before any logic is opened, so that page changes made along the
    // way go to this object.
    RouteLog routeLog;
    di().putRef<Navigation>(&routeLog, {}, true);
    const auto created = await(
        crowdsApi().orderCrowds({{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}}));
    ASSERT_TRUE(created);
    const QString bn = created->BookNumber.value();
    // A payment without a result counts as unpaid and ends the test here, before the order is
    // treated as a paid one.
    ASSERT_TRUE(await(walletApi().doKvpay(bn)).value_or(false));
    // The campaign succeeds and its initiator delivers the order online.
    QVariantMap state = service.control("/_test/state").toMap();
    // The service's state is read, changed and written back as whole lists. v is assigned from m
    // because toMap() returns a copy.
    QVariantList campaigns = state.value("crowds.campaigns").toList();
    for (QVariant& v : campaigns) {
        QVariantMap m = v.toMap();
        if (m.value("id") == "31")
            m.insert("State", "6");
        v = m;
    }
    QVariantList orders = state.value("crowds.orders").toList();
    for (QVariant& v : orders) {
        QVariantMap m = v.toMap();
        if (m.value("BookNumber") == bn) {
            // Puts the order where an online delivery by the initiator would: sent, with one file
            // and a note.
            m.insert("ShipState", "wait-received");
            m.insert("Files", QVariantList{"crowds/delivery/wallpapers.zip"});
            m.insert("FilePath", "网盘 kv42");
        }
        v = m;
    }
    service.control("/_test/state", {{"crowds.campaigns", campaigns}, {"crowds.orders", orders}});

    // Opened after the state was written, so the first load already finds the delivered order.
    CrowdfundingOrderDetailLogic* c = open(bn);
    CrowdfundingOrderDetailView view(c);
    view.resize(420, 900);
    QSignalSpy ended(c, &CrowdfundingOrderDetailLogic::downloadEnded);
    // Awaited directly instead of through the button, so the spy's count can be checked right
    // away.
    await(c->downloadFile(0));
    ASSERT_EQ(ended.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(kavriFolder() + "/wallpapers.zip"));
    button(view, "crowdBarButton")->click(); // "我已收货", without asking
    ASSERT_TRUE(waitUntil([&] { return barText(view) == "去评价"; }));

    CrowdReviewPage review(bn);
    // The sheet's checks run in order, the score first and then the text, so each submit below
    // gets one step further.
    await(review.submit());
    EXPECT_EQ(feedback.toasts.last().text, "请设置评分");
    review.stars()->setScore(4.5);
    // The signal is sent by hand after the score is set, so the page hears of it the way it would
    // after a user's tap.
    Q_EMIT review.stars()->scoreChanged(4.5);
    await(review.submit());
    EXPECT_EQ(feedback.toasts.last().text, "请输入评价");
    review.contentField()->setPlainText("壁纸很好看");
    await(review.submit());
    EXPECT_EQ(feedback.toasts.last().text, "评价成功");
    // One request for three submits: the two refused ones sent nothing. The score goes out as the
    // text "4.5".
    const auto sent = crowdSentParams(service, "BUYERREVIEWCROWDSORDER");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("star"), "4.5");
    EXPECT_EQ(sent[0].value("image").toList().size(), 0);
    // The order page is separate from the review page and learns of the review through this
    // reload.
    await(c->detailCrowdsOrders());
    EXPECT_EQ(barText(view), "查看评价");
    feedback.toasts.clear();
}

TEST_F(CrowdOrderDetail, TheOnlineDeliverySheetRefusesWhatIsNotReady) {
    QStringList handed;
    QString link;
    int closes = 0;
    ShipDiyDialogPage sheet([&](const QStringList& f, const QString& l) { handed = f, link = l; },
                            [&] { ++closes; });
    // With neither files nor a link there is nothing to deliver: the sheet shows a toast and stays
    // open.
    sheet.confirm();
    EXPECT_EQ(feedback.toasts.last().text, "发货信息不完整");
    EXPECT_EQ(closes, 0);
    // A link made of spaces counts as none.
    sheet.controller()->setLink("   ");
    sheet.confirm();
    EXPECT_EQ(closes, 0);
    // A link alone is enough, so the list of files handed over is empty.
    sheet.controller()->setLink("网盘 kv42");
    sheet.confirm();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(link, "网盘 kv42");
    // A confirm after the sheet has handed its delivery over does nothing more, which keeps a
    // double tap from shipping twice.
    sheet.confirm(); // once
    EXPECT_EQ(closes, 1);
}

} // namespace

namespace {

// Stands in for the system's file dialog, which would block a test: it returns the paths set in
// answer at once and ignores the argument.
struct CrowdPickedImages final : ImageFileDialog {
    QStringList answer;
    QStringList openImages(bool) override { return answer; }
};

// With picture false the file has a .png name but plain text inside: it exists and opens, yet
// can't be decoded as an image. The path returned lies in the given temporary folder and is valid
// as long as that folder is.
QString writeCrowdPicture(const QTemporaryDir& dir, const QString& name, bool picture) {
    const QString path = dir.filePath(name);
    if (picture) {
        QImage img(24, 16, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(path, "PNG");
    } else {
        // Closed when f goes out of scope, so the text is on disk before the path is used.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("not a picture");
    }
    return path;
}

class CrowdDeliveryPictures : public CrowdOrderDetail {
protected:
    void SetUp() override {
        CrowdOrderDetail::SetUp();
        if (HasFatalFailure())
            return;
        auto dialog = std::make_unique<CrowdPickedImages>();
        // The pointer is taken before the move, since the container owns the dialog from then on.
        // Tests use it to set what the next pick returns.
        picker = dialog.get();
        di().put<ImageFileDialog>(std::move(dialog), {}, true);
    }
    CrowdPickedImages* picker = nullptr;
    QTemporaryDir pictures;
};

TEST_F(CrowdDeliveryPictures, ThreePicturesWithTheSecondFailingHandOverTwoPathsInOrder) {
    // The unreadable one stands in the middle, so that a wrong order or a shifted number would
    // show in the names checked at the end.
    picker->answer = {writeCrowdPicture(pictures, "a.png", true), writeCrowdPicture(pictures, "b.png", false),
                      writeCrowdPicture(pictures, "c.png", true)};
    QStringList handed;
    ShipDiyDialogPage sheet([&](const QStringList& f, const QString&) { handed = f; }, [] {});
    await(sheet.controller()->pickMultiImage());
    EXPECT_EQ(sheet.controller()->mode(), "img");
    // pickMultiImage() returns while the uploads are still running. A confirm in that state is
    // refused with a toast, and the sheet can be confirmed later.
    sheet.confirm(); // still uploading
    EXPECT_EQ(feedback.toasts.last().text, "等待图片上传");
    ASSERT_TRUE(waitUntil([&] { return !sheet.controller()->images()->isBusy(); }));
    // The failed picture is left out, so two paths remain and the delivery may go on without it.
    const QStringList paths = sheet.controller()->getFiles();
    ASSERT_EQ(paths.size(), 2);
    sheet.confirm();
    EXPECT_EQ(handed, paths);
    // The stored names follow the pick: the first and the third picture, in that order.
    QStringList names;
    for (const QVariant& r : service.requests())
        if (r.toMap().value("path") == "/upload2")
            names << r.toMap().value("file").toMap().value("filename").toString();
    ASSERT_EQ(names.size(), 2);
    // The number in a stored name is the picture's place in the pick, counted from 0. The failed
    // one keeps its place, so the third picture is "-2", not "-1".
    EXPECT_TRUE(names[0].endsWith("-0.png")) << names[0].toStdString();
    EXPECT_TRUE(names[1].endsWith("-2.png")) << names[1].toStdString();
    feedback.toasts.clear();
}

TEST_F(CrowdDeliveryPictures, AReviewPictureThatCannotBeReadStopsTheReview) {
    CrowdReviewPage review("CF202612010006");
    review.stars()->setScore(5);
    Q_EMIT review.stars()->scoreChanged(5);
    review.contentField()->setPlainText("很好");
    review.addImages(
        {writeCrowdPicture(pictures, "a.png", true), writeCrowdPicture(pictures, "b.png", false)});
    // A review is stricter than the delivery sheet: one unreadable picture holds back the whole
    // review instead of being dropped without a word.
    await(review.submit());
    // The message counts pictures from 1, so the one at index 1 is called the second.
    EXPECT_EQ(feedback.toasts.last().text, "第2张图片无法读取，请移除后重试");
    EXPECT_TRUE(crowdSentParams(service, "BUYERREVIEWCROWDSORDER").isEmpty());
    // The index counts from 0 and removes the unreadable picture. The score, the text and the
    // first picture stay, and the same page can be submitted again.
    review.removeImage(1);
    await(review.submit());
    EXPECT_EQ(feedback.toasts.last().text, "评价成功");
    const auto sent = crowdSentParams(service, "BUYERREVIEWCROWDSORDER");
    ASSERT_EQ(sent.size(), 1);
    // A whole score is sent with one decimal as well, "5.0" and not "5".
    EXPECT_EQ(sent[0].value("star"), "5.0");
    EXPECT_EQ(sent[0].value("image").toList().size(), 1);
    feedback.toasts.clear();
}

} // namespace
