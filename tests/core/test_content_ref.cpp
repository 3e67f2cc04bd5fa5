/*
 * Exercises content references from construction to delivery: identity, names, JSON in both
 * directions, the route with its query and the check on references that come from outside. After
 * that come the two controllers that hold references, one as tabs of stacks and one as a single
 * stack, and the functions that turn a route into a reference and hand it to a column. The
 * controller tests work on instances of their own. The hand-off tests go through the shared
 * container di(), so they take their registrations out again before they end.
 */
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/platform/clock.h"
#include "support/scoped_env.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// The result is dereferenced directly, so the text must be well-formed JSON. The rows expected to
// fail are therefore valid JSON with the wrong shape, not broken text.
QVariant parsed(const char* text) {
    return *json::parse(QByteArray(text));
}

// Leaving the title out gives no title at all, which differs from passing "": titleOf() falls back
// to the caption of the kind only in the first case.
ContentRef ref(ContentType type, const QString& id, std::optional<QString> title = std::nullopt) {
    return ContentRef(type, id, std::move(title));
}

QStringList keysOf(const QList<ContentRef>& refs) {
    QStringList out;
    for (const ContentRef& r : refs)
        out << r.key();
    return out;
}

TEST(ContentRef, IdentityIsTheKindAndIdOnly) {
    // a and b differ in title, cover, route, parameters and arguments, so their equality shows
    // that none of these counts.
    const ContentRef a(ContentType::dynamic, "123", "A", std::nullopt, "/dynamic/detail", {{"id", "123"}});
    const ContentRef b(ContentType::dynamic, "123", "B", "c.png", "/other", {}, {{"x", "1"}});
    const ContentRef other(ContentType::portfolio, "123");
    EXPECT_EQ(a.key(), "dynamic:123");
    EXPECT_EQ(a, b);
    // Equal references must hash alike, or the set below would keep both a and b and hold three
    // entries instead of two.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, other);
    EXPECT_EQ(QSet<ContentRef>({a, b, other}).size(), 2);
    EXPECT_EQ(a.toString(), "ContentRef(dynamic:123)");
    // The id goes into the key unescaped and may hold colons itself, so only the first colon
    // separates kind from id.
    EXPECT_EQ(ContentRef(ContentType::url, "https://x/y").key(), "url:https://x/y");
}

TEST(ContentRef, KindsHaveTheirNamesAndCaptions) {
    EXPECT_EQ(contentTypeName(ContentType::url), "url");
    EXPECT_EQ(contentTypeName(ContentType::complaints), "complaints");
    // Pins the last enumerator to the count. A kind added after it without raising
    // kContentTypeCount would be skipped by the loop below.
    EXPECT_EQ(static_cast<int>(ContentType::complaints), kContentTypeCount - 1);
    EXPECT_EQ(contentTypeText(ContentType::goods), "ContentType.goods");
    EXPECT_EQ(contentTypeLabel(ContentType::url), "内容");
    // Two kinds share this caption, so a caption cannot be turned back into a kind; only the name
    // can.
    EXPECT_EQ(contentTypeLabel(ContentType::publishGoodsType), "发布商品");
    EXPECT_EQ(contentTypeLabel(ContentType::publishGoods), "发布商品");
    EXPECT_EQ(contentTypeLabel(ContentType::ocDetail), "OC 详情");
    for (int i = 0; i < kContentTypeCount; ++i) {
        const auto t = static_cast<ContentType>(i);
        EXPECT_EQ(contentTypeFromName(contentTypeName(t)), t);
        EXPECT_FALSE(contentTypeLabel(t).isEmpty());
    }
    // The lookup is case-sensitive and answers an unknown name with an empty result, not with a
    // default kind.
    EXPECT_FALSE(contentTypeFromName("Dynamic"));
}

TEST(ContentRef, FromJsonFollowsItsTypeRules) {
    struct Case {
        const char* json;
        const char* key;
        bool fails;
    };
    // A missing, null or unknown kind falls back to url and a missing or null id to empty text,
    // but a value of the wrong JSON type throws. The number 7 is thus refused as an id, although
    // numbers are accepted inside params.
    const Case cases[] = {
        {R"({})", "url:", false},
        {R"({"type": null, "id": null})", "url:", false},
        {R"({"type": "noSuchKind", "id": "5"})", "url:5", false},
        {R"({"type": "dynamic", "id": "7"})", "dynamic:7", false},
        {R"({"type": "dynamic", "id": 7})", "", true},
        {R"({"type": 3, "id": "7"})", "", true},
        {R"({"type": "dynamic", "title": 1})", "", true},
        {R"({"type": "dynamic", "params": [1]})", "", true},
        {R"({"type": "dynamic", "arguments": "x"})", "", true},
        {R"([])", "", true},
    };
    for (const Case& c : cases) {
        if (c.fails) {
            EXPECT_ANY_THROW(ContentRef::fromJson(parsed(c.json))) << c.json;
            continue;
        }
        const ContentRef r = ContentRef::fromJson(parsed(c.json));
        EXPECT_EQ(r.key(), c.key) << c.json;
    }
    const ContentRef empty = ContentRef::fromJson(parsed("{}"));
    EXPECT_FALSE(empty.title() || empty.coverUrl() || empty.route());
    EXPECT_TRUE(empty.params().isEmpty() && empty.arguments().isEmpty());

    const ContentRef values = ContentRef::fromJson(
        parsed(R"({"type":"dynamic","params":{"id":7,"x":null,"r":1.5,"s":"t"},"arguments":{"b":true}})"));
    // Parameter values become text: 7 gives "7", 1.5 gives "1.5" and null gives the word "null".
    // The hand-off differs here, as it drops nulls.
    EXPECT_EQ(values.params(), (TextMap{{"id", "7"}, {"x", "null"}, {"r", "1.5"}, {"s", "t"}}));
    EXPECT_EQ(values.arguments(), (TextMap{{"b", "true"}}));
}

TEST(ContentRef, JsonRoundTripKeepsEveryField) {
    const ContentRef bare(ContentType::goods, "9");
    // Title, cover and route are left out when they are not set, while the two maps are written
    // even when empty.
    EXPECT_EQ(bare.toJson().keys(), (QStringList{"arguments", "id", "params", "type"}));
    const ContentRef full(ContentType::messageList, "2", "标题", "https://img/c.png", "/message/list/2",
                          {{"type", "2"}, {"timeTag", "100"}}, {{"id", "2"}});
    const ContentRef back = ContentRef::fromJson(*json::parse(full.toJsonText()));
    // Equality looks at kind and id alone, so a lost title or route would pass here; that is why
    // each other field is compared separately below.
    EXPECT_EQ(back, full);
    EXPECT_EQ(back.title(), full.title());
    EXPECT_EQ(back.coverUrl(), full.coverUrl());
    EXPECT_EQ(back.route(), full.route());
    EXPECT_EQ(back.params(), full.params());
    EXPECT_EQ(back.arguments(), full.arguments());
}

TEST(ContentRef, RouteWithQueryEncodesNonEmptyParameters) {
    EXPECT_EQ(ContentRef(ContentType::dynamic, "5", {}, {}, "/dynamic/detail", {{"id", "5"}, {"timeTag", ""}})
                  .routeWithQuery(),
              "/dynamic/detail?id=5");
    // Without a route the result is the query alone, starting with the question mark.
    EXPECT_EQ(ContentRef(ContentType::dynamic, "5", {}, {}, {}, {{"id", "5"}}).routeWithQuery(), "?id=5");
    // The ampersand inside the value must become %26, or "c" would be read as a second parameter.
    EXPECT_EQ(ContentRef(ContentType::dynamic, "5", {}, {}, "/d", {{"q", "a b&c"}}).routeWithQuery(),
              "/d?q=a%20b%26c");
    // The only parameter is empty and dropped, so no lone question mark may stay behind.
    EXPECT_EQ(ContentRef(ContentType::dynamic, "5", {}, {}, "/d", {{"q", ""}}).routeWithQuery(), "/d");
}

TEST(ContentRef, ReferencesFromOutsideAreCheckedBeforeUse) {
    // Created before qputenv, so that the guard meets the variable as the test found it.
    const kavri::testing::ScopedEnv restore("KAVRI_WEB_BASE");
    qputenv("KAVRI_WEB_BASE", "https://docs.example-service.cn/app");
    // The caller decides which routes exist. Only one is known here, and a reference without any
    // route is still accepted.
    const auto known = [](const QString& route) { return route == "/dynamic/detail"; };
    struct Case {
        const char* json;
        bool accepted;
    };
    // This check is stricter than fromJson: a missing or unknown kind becomes url there but is
    // refused here. A numeric id, which makes fromJson throw, must come back here as an empty
    // result with a reason.
    const Case cases[] = {
        {R"({"type":"dynamic","id":"12","route":"/dynamic/detail"})", true},
        {R"({"type":"dynamic","id":"12"})", true},
        {R"({"id":"12"})", false},                                  // no kind
        {R"({"type":"noSuchKind","id":"12"})", false},              // unknown kind
        {R"({"type":"dynamic","id":"12","route":"/evil"})", false}, // route the table does not know
        {R"({"type":"dynamic","id":"../12"})", false},              // id outside the safe alphabet
        {R"({"type":"dynamic","id":12})", false},                   // wrong JSON type
        {R"({"type":"url","id":"https://docs.example-service.cn/a"})", true},
        {R"({"type":"url","id":"http://docs.example-service.cn/a"})", false}, // not https
        {R"({"type":"url","id":"https://elsewhere.cn/a"})", false},           // another host
        {R"({"type":"url","id":"file:///etc/passwd"})", false},
    };
    for (const Case& c : cases) {
        QString reason;
        const auto r = contentRefFromOutside(parsed(c.json), known, &reason);
        EXPECT_EQ(r.has_value(), c.accepted) << c.json << " " << reason.toStdString();
        if (!c.accepted) {
            EXPECT_FALSE(reason.isEmpty());
        }
    }
}

// ---- reader tabs -------------------------------------------------------------------------

class Reader : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so every test starts with a controller that
    // has no tabs.
    ContentReaderController c;
    ContentRef r(int i) { return ref(ContentType::dynamic, QString::number(i)); }
    QList<QStringList> tabKeys() const {
        QList<QStringList> out;
        for (const auto& t : c.tabs())
            out << keysOf(t);
        return out;
    }
};

TEST_F(Reader, OpeningNineReferencesKeepsEightTabsWithTheNinthActive) {
    // The cap is eight tabs, so the ninth open drops the oldest, dynamic:1. The new tab is then
    // the last one, at index 7.
    for (int i = 1; i <= 9; ++i)
        c.open(r(i));
    ASSERT_EQ(c.tabs().size(), 8);
    EXPECT_EQ(c.tabs().first().first().key(), "dynamic:2");
    EXPECT_EQ(c.activeIndex(), 7);
    EXPECT_EQ(c.current()->key(), "dynamic:9");
    EXPECT_TRUE(c.visible());
}

TEST_F(Reader, OpenSelectsATabWhoseTopMatchesAndAddsOneOtherwise) {
    c.open(r(1));
    c.push(r(2)); // tab 0: 1, 2
    c.open(r(3)); // tab 1: 3
    c.open(r(2)); // the top of tab 0
    EXPECT_EQ(c.tabs().size(), 2);
    EXPECT_EQ(c.activeIndex(), 0);
    c.open(r(1)); // under a top: a tab of its own
    EXPECT_EQ(c.tabs().size(), 3);
    EXPECT_EQ(c.activeIndex(), 2);
    // Closing hides the column but keeps its tabs, so the next open finds reference 1 on top of
    // the active tab and adds nothing.
    c.close();
    c.open(r(1)); // already the active top: only shows the column
    EXPECT_EQ(c.tabs().size(), 3);
    EXPECT_TRUE(c.visible());
}

TEST_F(Reader, PushContinuesTheActiveTabUpToTwenty) {
    c.push(r(0)); // no tab yet: like open
    EXPECT_EQ(c.tabs().size(), 1);
    // With reference 0 already there, twenty more make 21. The cap of twenty removes the bottom
    // one, leaving 1 to 20.
    for (int i = 1; i <= 20; ++i)
        c.push(r(i));
    EXPECT_EQ(c.tabs().first().size(), 20);
    EXPECT_EQ(c.tabs().first().first().key(), "dynamic:1");
    c.close();
    c.push(r(20));
    EXPECT_EQ(c.tabs().first().size(), 20);
    EXPECT_TRUE(c.visible());
    EXPECT_TRUE(c.canGoBack());
}

TEST_F(Reader, ClosingTabsMovesTheActiveIndexAsExpected) {
    c.open(r(1));
    c.open(r(2));
    c.open(r(3)); // A B C
    c.selectTab(1);
    c.closeTab(2); // closing C with B active: B stays active as the new last tab
    EXPECT_EQ(c.activeIndex(), 1);
    EXPECT_EQ(c.current()->key(), "dynamic:2");
    c.open(r(3));
    c.selectTab(0);
    c.closeTab(1); // closing B (a middle tab) with A active: C, now at 1, is active
    EXPECT_EQ(c.activeIndex(), 1);
    EXPECT_EQ(c.current()->key(), "dynamic:3");
    c.closeTab(5); // out of range: nothing
    EXPECT_EQ(c.tabs().size(), 2);
    c.closeTab(0);
    c.closeTab(0); // the only tab
    EXPECT_TRUE(c.tabs().isEmpty());
    // With no tabs left the active index is still 0, so the index alone does not prove that a tab
    // exists; current() has to be checked.
    EXPECT_EQ(c.activeIndex(), 0);
    EXPECT_FALSE(c.current());
    EXPECT_FALSE(c.visible());
}

TEST_F(Reader, BackPopsThenClosesTheTab) {
    c.back(); // no tab: nothing
    c.open(r(1));
    c.push(r(2));
    c.back();
    EXPECT_EQ(c.current()->key(), "dynamic:1");
    EXPECT_FALSE(c.canGoBack());
    c.back(); // a single reference: the tab closes and with the last tab the column
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(c.visible());
}

TEST_F(Reader, TitlesReloadAndToggle) {
    // An index without a tab gets the name of the column itself, not an empty text.
    EXPECT_EQ(c.titleOf(0), "阅读栏");
    c.open(ref(ContentType::url, "https://a"));
    EXPECT_EQ(c.titleOf(0), "内容");
    c.open(ref(ContentType::goods, "1", ""));
    EXPECT_EQ(c.titleOf(1), ""); // an empty title is still a title
    c.open(ref(ContentType::painter, "1"));
    EXPECT_EQ(c.titleOf(2), "画师主页");

    QStringList seen;
    QObject::connect(&c, &Controller::updated, &c, [&](const QStringList& ids) { seen << ids; });
    // Tab 2 is active at this point. Reloading tab 0 also selects it, raises the token from 0 to 1
    // and announces kReload among the updated ids.
    c.reloadTab(0);
    EXPECT_EQ(c.activeIndex(), 0);
    EXPECT_EQ(c.reloadToken(), 1);
    EXPECT_TRUE(seen.contains(ContentReaderController::kReload));
    // toggle() returns the new visibility: the column is showing after the opens, so the first
    // call gives false and the second true.
    EXPECT_FALSE(c.toggle());
    EXPECT_TRUE(c.toggle());
}

TEST_F(Reader, ReloadWithoutACurrentReferenceOnlySelects) {
    ContentReaderController empty;
    empty.reloadTab(0); // out of range
    EXPECT_EQ(empty.reloadToken(), 0);
}

// ---- content area ------------------------------------------------------------------------

TEST(ThirdColumn, OpeningAKindAlreadyOnTheStackCutsThereAndTheStackIsCapped) {
    ThirdColumnController c;
    c.open(ref(ContentType::dynamic, "1"));
    c.open(ref(ContentType::goods, "2"));
    c.open(ref(ContentType::painter, "3"));
    c.open(ref(ContentType::painter, "3"));
    EXPECT_EQ(keysOf(c.stack()), (QStringList{"dynamic:1", "goods:2", "painter:3"}));
    // goods:2 sits at position 1, so the stack is cut from there, taking painter:3 with it, and
    // goods:9 goes on top of dynamic:1.
    c.open(ref(ContentType::goods, "9"));
    EXPECT_EQ(keysOf(c.stack()), (QStringList{"dynamic:1", "goods:9"}));

    c.clear();
    // Thirteen different kinds, so no open cuts the stack and only the cap of twelve applies: kind
    // 1 falls off the bottom.
    for (int i = 1; i <= 13; ++i)
        c.open(ref(static_cast<ContentType>(i), "x"));
    EXPECT_EQ(c.stack().size(), 12);
    EXPECT_EQ(c.stack().first().type(), static_cast<ContentType>(2));
    EXPECT_EQ(c.current()->type(), static_cast<ContentType>(13));
    c.back();
    EXPECT_EQ(c.current()->type(), static_cast<ContentType>(12));
    EXPECT_TRUE(c.isActive());
}

// ---- hand-off ----------------------------------------------------------------------------

RouteInfo route(const QString& name, QMap<QString, QString> params, QVariantMap args = {}) {
    RouteInfo r;
    r.id = 1;
    r.name = name;
    r.parameters = std::move(params);
    r.arguments = std::move(args);
    return r;
}

TEST(EmbedHandOff, IdTimeTagAndRouteAreResolvedInOrder) {
    ManualClock clock(1700000000123);
    // The container refers to a local object, so the registration must be removed before this test
    // returns.
    di().putRef<Clock>(&clock, {}, true);
    struct Case {
        QMap<QString, QString> params;
        QVariantMap args;
        const char* id;
        const char* timeTag;
    };
    // The rows fix the order in which names supply the id: an empty id is passed over for pid, pid
    // wins over uid, apid over pid, uid over cate, form over type and type over index. The time
    // tag comes from the parameters or the arguments, and otherwise from the clock.
    const Case cases[] = {
        {{{"id", "7"}}, {}, "7", "1700000000123"},
        {{{"id", "7"}, {"timeTag", "55"}}, {}, "7", "55"},
        {{}, {{"id", 12}}, "12", "1700000000123"},
        {{}, {{"id", "12"}, {"timeTag", "66"}}, "12", "66"},
        {{{"id", ""}, {"pid", "3"}, {"uid", "4"}}, {}, "3", "1700000000123"},
        {{{"uid", "4"}, {"cate", "5"}}, {}, "4", "1700000000123"},
        {{{"form", "f"}, {"type", "2"}}, {}, "f", "1700000000123"},
        {{{"type", "2"}, {"index", "9"}}, {}, "2", "1700000000123"},
        {{{"apid", "a"}, {"pid", "p"}}, {}, "a", "1700000000123"},
        {{}, {}, "", "1700000000123"},
    };
    for (const Case& c : cases) {
        const ContentRef r = embedReference(ContentType::dynamic, "/dynamic/detail",
                                            route("/dynamic/detail", c.params, c.args));
        EXPECT_EQ(r.id(), c.id);
        EXPECT_EQ(r.params().value("timeTag"), c.timeTag);
        // The time tag joins the arguments only when the route brought some; empty arguments stay
        // empty, while the parameters get the tag in either case.
        EXPECT_EQ(r.arguments().isEmpty(), c.args.isEmpty());
        if (!c.args.isEmpty()) {
            EXPECT_EQ(r.arguments().value("timeTag"), c.timeTag);
        }
    }
    const ContentRef list = embedReference(ContentType::messageList, "/message/list/:type",
                                           route("/message/list/:type", {{"type", "2"}}));
    // The parameter fills the :type part of the pattern, and as no name of higher rank is present
    // it also becomes the id.
    EXPECT_EQ(list.route(), "/message/list/2");
    EXPECT_EQ(list.id(), "2");
    // A bare value (a tab index) travels with the reference, and nulls are left out.
    const ContentRef tab =
        embedReference(ContentType::crowdfundingMine, "/chowk/crowdfunding/mine",
                       route("/chowk/crowdfunding/mine", {}, {{kRouteValueKey, 1}, {"n", json::null()}}));
    EXPECT_EQ(tab.arguments(), (TextMap{{"timeTag", "1700000000123"}, {"value", "1"}}));
    di().remove<Clock>();
}

TEST(EmbedHandOff, DeliveryFollowsTheTargetAndTheColumnUsedLast) {
    auto* reader = ContentReaderController::ensureRegistered();
    auto* third = ThirdColumnController::ensureRegistered();
    // Registering a controller is not enough to make its column a target; it has to be enabled
    // too.
    EXPECT_FALSE(shouldEmbedInReader());
    reader->setEnabled(true);
    third->setEnabled(true);
    EXPECT_TRUE(shouldEmbedInReader() && shouldEmbedInThirdColumn());

    // The last action was outside the reader, so the first delivery opens a tab. That delivery
    // makes the reader the last target, and the second one is pushed onto the same tab.
    setLastPanelTarget(PanelTarget::thirdColumn);
    deliverEmbed(ref(ContentType::dynamic, "1"), PanelTarget::reader);
    deliverEmbed(ref(ContentType::dynamic, "2"), PanelTarget::reader); // started inside the reader: same tab
    EXPECT_EQ(reader->tabs().size(), 1);
    EXPECT_EQ(reader->tabs().first().size(), 2);
    // Acting in the list column again makes the next delivery open a second tab instead of
    // continuing the first.
    setLastPanelTarget(PanelTarget::listColumn);
    deliverEmbed(ref(ContentType::dynamic, "3"), PanelTarget::reader);
    EXPECT_EQ(reader->tabs().size(), 2);
    deliverEmbed(ref(ContentType::messageChat, "9"),
                 PanelTarget::thirdColumn); // even after acting in the reader
    EXPECT_EQ(third->current()->key(), "messageChat:9");
    EXPECT_EQ(lastPanelTarget(), PanelTarget::thirdColumn);
    // Drops both controllers from the container, so neither column counts as a target any more.
    // The two pointers taken above are not used after this.
    di().reset();
    EXPECT_FALSE(shouldEmbedInReader() || shouldEmbedInThirdColumn());
    deliverEmbed(ref(ContentType::dynamic, "1"), PanelTarget::thirdColumn); // no controller: dropped
}

} // namespace
