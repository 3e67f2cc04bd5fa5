// The character card (counters, works strip, pin mark, picker taps) and the design card's
// four modes with their prices, state texts and refusals.
#include "card_route_log.h"

#include "kavri_app/component/widgets/oc_cards.h"

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

Character character() {
    Character c;
    c.id = u"oc-7"_s;
    c.OCName = u"白鸦"_s;
    c.IsTop = u"1"_s;
    c.TotalProducts = u"12"_s;
    c.TotalUpNum = u"340"_s;
    return c;
}

ManageOcDesignModel design(const char* preSale, const char* state) {
    ManageOcDesignModel m;
    m.id = u"d1"_s;
    m.Title = u"白鸦的雨天贴纸"_s;
    m.Cate1 = u"贴纸"_s;
    m.PreSale = QString::fromUtf8(preSale);
    m.Price = u"6"_s;
    m.PriceLeft = u"3"_s;
    m.State = QString::fromUtf8(state);
    m.SellNum = u"25"_s;
    m.IsAdded = u"0"_s;
    return m;
}

} // namespace

using OcCardTest = ListCardTest;

TEST_F(OcCardTest, CharacterCardCountersStripPinAndTaps) {
    Character c = character();
    EXPECT_EQ(OCCard::countersText(c), u"相关作品 12 总获赞 340"_s); // no review count: no words for it
    // A count that is none leaves its words out, never "总获赞 abc" or "总获赞 null".
    for (const char* none : {"abc", "null", "", "-1", "1.5", "NaN", "99999999999999999999"}) {
        SCOPED_TRACE(none);
        Character h = c;
        h.TotalUpNum = QString::fromUtf8(none);
        h.TotalReviewNum = u"27"_s;
        EXPECT_EQ(OCCard::countersText(h), u"相关作品 12 总评论 27"_s);
    }
    QStringList picked;
    OCCard picker({.onTap = [&](QString id) { picked << id; }});
    picker.setFixedWidth(350);
    picker.bind(c);
    EXPECT_FALSE(picker.hasStrip()); // no works: no strip, the counters still show
    EXPECT_TRUE(picker.shownTexts().contains(u"置顶"_s));
    picker.tapAt(QPoint(200, 30));
    EXPECT_EQ(picked, QStringList{u"oc-7"_s});
    EXPECT_TRUE(nav.routes.isEmpty()); // a picker selects, it never opens the character

    OCCard inChat({.showTop = false});
    inChat.bind(c);
    EXPECT_FALSE(inChat.shownTexts().contains(u"置顶"_s));

    Creation a, b;
    a.ProId = u"1"_s, a.GroupId = u"games"_s, a.Aid = u"9"_s, a.gameState = u"2"_s;
    b.ProId = u"2"_s, b.GroupId = u"object"_s;
    c.list = QList<Creation>{a, b};
    c.id.reset();
    c.OCid = u"oc-8"_s;
    picker.bind(c);
    ASSERT_TRUE(picker.hasStrip());
    EXPECT_EQ(picker.stripBox().height(), 100);
    picker.tapAt(picker.regionRect(u"work_0"_s)->center());
    EXPECT_EQ(nav.last(), u"/activities/portfolio?pid=1&state=2&aid=9&timeTag=T"_s);
    picker.tapAt(picker.regionRect(u"work_1"_s)->center());
    EXPECT_EQ(nav.last(), u"/dynamic/detail?id=2&timeTag=T"_s);
    picker.tapAt(QPoint(200, 30));
    EXPECT_EQ(picked.last(), u"oc-8"_s); // the id falls back to "OCid"
}

TEST_F(OcCardTest, DesignCardPricesStatesAndModes) {
    // A price or a level (which rides in the price's field) that could not be read shows neither
    // its sign nor a figure: never a bare "¥", "LV.abc" or "LV.-1".
    struct Price {
        const char* preSale;
        std::optional<QString> price, level;
        QString prefix, amount;
    } prices[] = {
        {"0", u"6"_s, u"3"_s, u"¥"_s, u"6"_s},
        {"2", u"6"_s, u"3"_s, u"亲密度"_s, u"LV.3"_s},
        {"0", u"0"_s, u"3"_s, u"¥"_s, u"0"_s},
        {"0", u"abc"_s, u"3"_s, {}, {}},
        {"0", u"-1"_s, u"3"_s, {}, {}},
        {"0", std::nullopt, u"3"_s, {}, {}},
        {"0", u"99999999999999999999"_s, u"3"_s, {}, {}},
        {"2", u"6"_s, u"abc"_s, {}, {}},
        {"2", u"6"_s, u"-1"_s, {}, {}},
        {"2", u"6"_s, u"NaN"_s, {}, {}},
        {"2", u"6"_s, u"1e400"_s, {}, {}},
        {"2", u"6"_s, u"99999999999999999999"_s, {}, {}},
    };
    for (const Price& p : prices) {
        ManageOcDesignModel m = design(p.preSale, "2");
        m.Price = p.price;
        m.PriceLeft = p.level;
        EXPECT_EQ(OCDesignCard::priceParts(m), std::pair(p.prefix, p.amount))
            << p.preSale << " " << p.price.value_or(u"(none)"_s).toStdString() << " "
            << p.level.value_or(u"(none)"_s).toStdString();
    }

    struct Row {
        const char* mode;
        const char* preSale;
        const char* state;
        const char* added;
        const char* region; // the action, "" when the mode has none
        QString shown;      // a text the action area shows
        QString calls;      // which callback the action reaches, "" for none
        QString toast;
    } rows[] = {
        {"0", "0", "2", "0", "", u"正在热卖/已售25"_s, {}, {}},
        {"0", "0", "0", "0", "", u"草稿"_s, {}, {}},
        {"0", "0", "9", "0", "", u"已驳回"_s, {}, {}},
        {"1", "0", "2", "0", "buy", u"购买"_s, u"buy"_s, {}},
        {"1", "2", "2", "0", "claim", u"领取"_s, u"claim"_s, {}},
        {"2", "0", "1", "0", "edit", u"审核中"_s, {}, u"该商品处于审核中，无法修改"_s},
        {"2", "0", "3", "0", "edit", u"已下架"_s, u"edit"_s, {}},
        {"3", "0", "2", "1", "add", u"已添加"_s, {}, u"请勿重复添加"_s},
        {"3", "0", "2", "0", "add", u"添加"_s, u"add"_s, {}},
    };
    for (const Row& r : rows) {
        QStringList calls;
        auto record = [&calls](const char* what) {
            return [&calls, what](QString id) { calls << QString::fromUtf8(what) + u':' + id; };
        };
        OCDesignCard card({.mode = QString::fromUtf8(r.mode),
                           .onEdit = record("edit"),
                           .onBuy = record("buy"),
                           .onClaim = record("claim"),
                           .onAdd = record("add")});
        card.setFixedWidth(375);
        ManageOcDesignModel m = design(r.preSale, r.state);
        m.IsAdded = QString::fromUtf8(r.added);
        card.bind(m);
        EXPECT_TRUE(card.shownTexts().contains(r.shown)) << r.mode << r.state;
        toasts.texts.clear();
        if (*r.region) {
            ASSERT_TRUE(card.regionRect(QString::fromUtf8(r.region))) << r.mode;
            card.tapAt(card.regionRect(QString::fromUtf8(r.region))->center());
        }
        EXPECT_EQ(calls, r.calls.isEmpty() ? QStringList() : QStringList{r.calls + u":d1"_s})
            << r.mode << r.state;
        EXPECT_EQ(toasts.texts, r.toast.isEmpty() ? QStringList() : QStringList{r.toast})
            << r.mode << r.state;
    }

    // Titles are cut at 14 characters; the category colour comes from the record.
    OCDesignCard card;
    card.setFixedWidth(420);
    ManageOcDesignModel m = design("0", "2");
    m.Title = u"一二三四五六七八九十一二三四五"_s;
    card.bind(m);
    EXPECT_TRUE(card.shownTexts().contains(u"一二三四五六七八九十一二三..."_s));
    m.Title = u"一二三四五六七八九十一二三四"_s;
    m.Cate1 = u"挂件"_s;
    card.bind(m);
    EXPECT_TRUE(card.shownTexts().contains(u"一二三四五六七八九十一二三四"_s));
    const auto tag = std::find_if(card.laidOut().steps.begin(), card.laidOut().steps.end(),
                                  [](const cards::Step& s) { return s.value == u"挂件"_s; });
    ASSERT_NE(tag, card.laidOut().steps.end());
    EXPECT_EQ(tag->bg, QColor(QRgb(0xFFFF4966)));
}
