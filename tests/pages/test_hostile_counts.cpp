// Hostile counts and names through the local service: the goods detail's sold, review and
// remaining counts replaced in turn by values that are no count show no count (never "abc 条评价"
// or "剩余待交稿订单：null"); a seller's name carrying a direction override reads as written; a
// crowdfunding campaign's unreadable goal and backer count show no figure.
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/route_builder.h"
#include "pages/hostile_amounts.h"
#include "pages/wallet_fixture.h"

#include <QLabel>

using namespace kavri;
using namespace kavri::testing;

namespace {

// One value put in place of a count; the name labels its turn in the failure trace, since the
// value itself can run to five megabytes.
struct HostileCount {
    const char* name;
    QVariant value;
};

// None of these reads as a whole count: one is negative, one has a fraction, and twenty nines
// (about 1e20) exceed even an unsigned 64-bit integer, which ends near 1.8e19.
QList<HostileCount> hostileCounts() {
    return {
        {"abc", QStringLiteral("abc")},
        {"null", json::null()},
        {"empty", QString()},
        {"-1", QStringLiteral("-1")},
        {"1.5", QStringLiteral("1.5")},
        {"NaN", QStringLiteral("NaN")},
        {"20 nines", QStringLiteral("99999999999999999999")},
        {"5 MB", QString(5'000'000, QLatin1Char('9'))},
    };
}

class HostileCounts : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        // A fatal assertion in the base set-up returns from that function only, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        navigator().view()->resize(420, 900);
        navigator().view()->show();
    }
    QVariantMap dataOf(const QString& command, const QVariantMap& params) {
        const auto data =
            await(ApiService::instance().call<QVariant>(command, params, CommandOptions::ofVersion(2)));
        // A fatal assertion needs a void function, so a failed call is recorded here and yields an
        // empty map; callers assert that the map is not empty before using it.
        EXPECT_TRUE(data) << command.toStdString();
        return data.value_or(QVariant()).toMap();
    }
    // Set for a single request, so call it directly before the page that is to receive the answer
    // is opened.
    void answer(const QString& command, const QVariant& data) {
        service.fault({{"command", command},
                       {"body", answerOf(data)},
                       {"contentType", "application/json"},
                       {"times", 1}});
    }
    static QStringList labelTexts(QWidget* w) {
        QStringList out;
        // Visibility is judged relative to the given widget, so labels the page has hidden are
        // left out whatever the state of the window around it.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                out << plainOf(l->text());
        return out;
    }
    // Gives nullptr when the page does not open or its detail does not arrive in time. The id is
    // fixed, so callers pass a fresh tag to make each route differ.
    GoodsDetailPage* openGoods(int timeTag) {
        navigator().toNamed(
            routeText("/chowk/goods/detail", {{"id", "6013"}, {"timeTag", QString::number(timeTag)}}));
        auto* page = qobject_cast<GoodsDetailPage*>(navigator().topPage());
        if (!page)
            return nullptr;
        if (!waitUntil([page] { return page->controller()->detail().has_value(); }))
            return nullptr;
        // The detail can be set before events queued by its arrival have run; they are handled
        // here, before any label is read.
        QCoreApplication::processEvents();
        return page;
    }
};

} // namespace

TEST_F(HostileCounts, TheGoodsDetailShowsNoCountForOneThatIsNone) {
    const QVariantMap goods = dataOf("CHOWKDETAIL", {{"id", "6013"}});
    ASSERT_FALSE(goods.isEmpty());
    int timeTag = 500;
    for (const HostileCount& h : hostileCounts()) {
        SCOPED_TRACE(h.name);
        answer("CHOWKDETAIL",
               withAmounts(goods, {"ReviewNum", "TotalReview", "WaitTotal", "SellNum"}, h.value));
        GoodsDetailPage* page = openGoods(++timeTag);
        ASSERT_NE(page, nullptr);
        const QStringList texts = labelTexts(page);
        const QString shown = texts.join(u'|');
        // Forty characters are enough to recognise the long value and keep the search short.
        const QString value = h.value.toString().left(40);
        for (const QString& t : texts) {
            EXPECT_LE(t.size(), bounded::kBody + 1);
            // These two phrases must vanish together with their count, so their mere presence
            // fails, whatever value follows.
            EXPECT_FALSE(t.contains(QStringLiteral("剩余待交稿订单"))) << t.left(80).toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("条评价"))) << t.left(80).toStdString();
            const bool countLine = t.contains(QStringLiteral("评价")) || t.contains(QStringLiteral("已购买"));
            // Every string contains the empty string, so an empty value would fail each count
            // line.
            if (countLine && !value.isEmpty()) {
                EXPECT_FALSE(t.contains(value) || t.contains(QStringLiteral("null")))
                    << t.left(80).toStdString();
            }
        }
        // The match is of the whole label: "评价" stays, without brackets or a figure. It also shows
        // that the section was drawn, so the checks above did not pass on an empty page.
        EXPECT_TRUE(texts.contains(QStringLiteral("评价"))) << shown.left(300).toStdString();
        navigator().back();
    }
    // A count that is one shows, between its words.
    QVariantMap counted = goods;
    counted.insert("TotalReview", "12");
    // A number here and strings beside it: both forms must be read as counts.
    counted.insert("WaitTotal", 3);
    counted.insert("ReviewNum", "4");
    answer("CHOWKDETAIL", counted);
    GoodsDetailPage* page = openGoods(++timeTag);
    ASSERT_NE(page, nullptr);
    const QStringList texts = labelTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("剩余待交稿订单：3")))
        << texts.join(u'|').left(300).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("评价(4)")));
    EXPECT_EQ(texts.filter(QStringLiteral(" 12 条评价")).size(), 1);
}

// A name or title written with a right-to-left override reads as written, and a five-megabyte
// one is cut with "…" before it reaches the page.
TEST_F(HostileCounts, TheGoodsDetailShowsNamesAsWrittenAndCut) {
    QVariantMap goods = dataOf("CHOWKDETAIL", {{"id", "6013"}});
    ASSERT_FALSE(goods.isEmpty());
    goods.insert("mbr_FirstName", QString::fromUtf8("\u202e星野工作室"));
    goods.insert("Title", QString(5'000'000, QChar(u'长')));
    answer("CHOWKDETAIL", goods);
    GoodsDetailPage* page = openGoods(600);
    ASSERT_NE(page, nullptr);
    auto* seller = page->findChild<QLabel*>("sellerName");
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(plainOf(seller->text()), QStringLiteral("星野工作室"));
    ASSERT_TRUE(page->controller()->detail()->Title);
    // The limit counts the characters kept; the one extra is the ellipsis checked next.
    EXPECT_EQ(page->controller()->detail()->Title->size(), bounded::kTitle + 1);
    EXPECT_TRUE(page->controller()->detail()->Title->endsWith(QChar(0x2026)));
    for (const QString& t : labelTexts(page))
        EXPECT_FALSE(t.contains(QChar(0x202E)));
}
