// Each account of the local service is its own: 星野工作室 is no member until it pays for a
// membership, which then is its own and leaves the demo account's as it was; every account keeps
// its own address books, and the seller sends its own return address; the campaign initiator is
// verified by name where the demo account is not.
#include "core/service_session.h"

#include <QDateTime>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ServiceAccounts : public ServiceSession {
protected:
    void SetUp() override {
        ServiceSession::SetUp();
        seller = signIn("13800000017");
        ASSERT_FALSE(seller.isEmpty());
    }
    QVariantMap memberInfo(const QString& session) {
        return data(session, "VIPGOODS").toMap().value("memberInfo").toMap();
    }
    qint64 balanceOf(const QString& session) {
        return amountFen(data(session, "INCOMEWALLET").toMap().value("AmountCan").toString());
    }
    QStringList addressIds(const QString& session, const char* command) {
        QStringList ids;
        for (const QVariant& v : data(session, command).toList())
            ids << v.toMap().value("AId").toString();
        return ids;
    }
    QString seller;
};

TEST_F(ServiceAccounts, AMembershipIsThePayersOwn) {
    const QVariantMap demoBefore = memberInfo(kDemoSession);
    ASSERT_EQ(demoBefore.value("VIPState"), "1");
    EXPECT_EQ(memberInfo(seller).value("VIPState"), "0") << "星野工作室 is no member";
    EXPECT_EQ(data(seller, "SPACEINFO").toMap().value("VIPState"), "0");

    QVariantMap plan;
    for (const QVariant& v : data(seller, "VIPGOODS").toMap().value("vipGoods").toList())
        if (v.toMap().value("PlanId").toString().isEmpty())
            plan = v.toMap();
    ASSERT_FALSE(plan.isEmpty());
    const qint64 walletBefore = balanceOf(seller);
    const QString book = data(seller, "VIPDEPOSIT", {{"gid", plan.value("id")}, {"payment", "kvpay"}})
                             .toMap()
                             .value("BookNumber")
                             .toString();
    data(seller, "DOPAY", {{"BookNumber", book}});

    const QVariantMap paid = memberInfo(seller);
    EXPECT_EQ(paid.value("VIPState"), "1");
    const qint64 days = plan.value("Days").toLongLong();
    EXPECT_NEAR(paid.value("VIPEndTime").toLongLong(), QDateTime::currentSecsSinceEpoch() + days * 86400,
                120);
    EXPECT_EQ(data(seller, "SPACEINFO").toMap().value("VIPState"), "1");
    EXPECT_EQ(walletBefore - balanceOf(seller), amountFen(plan.value("Price").toString()));
    EXPECT_EQ(memberInfo(kDemoSession).value("VIPEndTime"), demoBefore.value("VIPEndTime"))
        << "the demo account's membership is not extended by another's payment";
    EXPECT_EQ(everyRow(seller, "PAGEDEPOSITS").size(), 1);
}

TEST_F(ServiceAccounts, EveryAccountKeepsItsOwnAddressBooks) {
    for (const char* book : {"SHIPPINGADDRESS", "RETURNADDRESS"}) {
        SCOPED_TRACE(book);
        const QStringList demo = addressIds(kDemoSession, book);
        const QStringList own = addressIds(seller, book);
        ASSERT_FALSE(own.isEmpty()) << "星野工作室 has addresses of its own";
        for (const QString& id : own)
            EXPECT_FALSE(demo.contains(id));
    }
    data(seller, "CREATEADDRESS",
         {{"Type", "shipping"},
          {"Name", "星野"},
          {"Phone", "13800000017"},
          {"Province", "江苏省"},
          {"City", "苏州市"},
          {"Area", "姑苏区"},
          {"AddressLine1", "观前街 1 号"},
          {"IsDefault", "0"}});
    const QStringList demo = addressIds(kDemoSession, "SHIPPINGADDRESS");
    const QVariantList own = data(seller, "SHIPPINGADDRESS").toList();
    EXPECT_EQ(own.size(), 2);
    EXPECT_FALSE(demo.contains(own.last().toMap().value("AId").toString()));
}

// A return the seller agrees to sends the seller's own return address to the buyer.
TEST_F(ServiceAccounts, AReturnGoesToTheSellersOwnAddress) {
    const QString addr =
        data(kDemoSession, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    const QString book =
        data(kDemoSession, "CREATECHOWKORDER",
             {{"gid", "5202"}, {"quantity", "1"}, {"addrId", addr}, {"payment", "kvpay"}, {"remark", ""}})
            .toMap()
            .value("BookNumber")
            .toString();
    data(kDemoSession, "DOPAY", {{"BookNumber", book}});
    data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
    data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF10"}});
    const QVariantMap info = data(kDemoSession, "REFUNDINFO", {{"oid", book}}).toMap();
    data(kDemoSession, "REFUNDBUYER",
         {{"oid", book},
          {"type", "return"},
          {"reason", "商品损坏"},
          {"amount", info.value("RefundPriceMax")},
          {"count", info.value("RefundCountMax")},
          {"content", ""},
          {"image", QVariantList{}},
          {"isOverTime", "0"},
          {"eid", ""}});
    const QVariantMap own = data(seller, "RETURNADDRESS").toList().value(0).toMap();
    data(seller, "DOREFUNDSELLER", {{"oid", book}, {"addrId", own.value("AId")}});
    const QVariantMap refund =
        data(kDemoSession, "GOODSORDERINFO", {{"oid", book}}).toMap().value("refund").toMap();
    EXPECT_EQ(refund.value("ReAddrName"), own.value("FirstName"));
    EXPECT_EQ(refund.value("ReAddressLine1"), own.value("AddressLine1"));
}

// In a chat each side sees the bubble and pendant the other wears, and no one wears another's.
TEST_F(ServiceAccounts, EachSideOfAChatSeesWhatTheOtherWears) {
    const QVariantList bubbles = data(kDemoSession, "MINECATESKINS", {{"cate", "气泡"}})
                                     .toList()
                                     .value(0)
                                     .toMap()
                                     .value("items")
                                     .toList();
    ASSERT_FALSE(bubbles.isEmpty());
    data(kDemoSession, "USEDSKIN", {{"pid", bubbles.last().toMap().value("ProId")}, {"cate", "气泡"}});
    const QVariantMap mine = data(kDemoSession, "MEANDPART", {{"uid", "20017"}}).toMap();
    ASSERT_FALSE(mine.value("MeSkinBubbleImage").toString().isEmpty()) << "the demo account wears a bubble";
    EXPECT_EQ(mine.value("SkinBubbleImage"), "") << "星野工作室 wears none";
    const QVariantMap theirs = data(seller, "MEANDPART", {{"uid", "10001"}}).toMap();
    EXPECT_EQ(theirs.value("SkinBubbleImage"), mine.value("MeSkinBubbleImage"));
    EXPECT_EQ(theirs.value("SkinAvatarImage"), mine.value("MeSkinAvatarImage"));
    EXPECT_EQ(theirs.value("MeSkinBubbleImage"), "");
}

// The seeded notices are the demo account's; another account's lists start empty.
TEST_F(ServiceAccounts, EveryAccountHasItsOwnNotices) {
    for (const char* list : {"SYSNOTICE", "UPMINELIST", "REVIEWMINELIST"}) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(everyRow(kDemoSession, list).isEmpty());
        EXPECT_TRUE(everyRow(seller, list).isEmpty());
    }
    EXPECT_EQ(data(seller, "MSGFLAG").toMap().value("newUpNum"), "0");
}

// The campaign initiator passed the real-name check; the demo account, which the desktop cannot
// verify, has not.
TEST_F(ServiceAccounts, TheCampaignInitiatorIsVerifiedByName) {
    EXPECT_EQ(data(seller, "SPACEINFO").toMap().value("IsRealVerification"), "1");
    EXPECT_EQ(data(kDemoSession, "SPACEINFO").toMap().value("IsRealVerification"), "0");
}

} // namespace
