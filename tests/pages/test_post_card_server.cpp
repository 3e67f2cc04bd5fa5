// The server commands the post lists hand their cards: each item like goes out as its kind's
// command with the item's id, and a visibility change as the post's.
#include "kavri_app/component/widgets/post_card_server.h"
#include "pages/post_fixture.h"
#include "support/await.h"

#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

class PostCardServer : public ServiceFixture {};

// Reads the newest of the recorded requests and steps down envelope, Command and the command's own
// name to its parameters. The list must not be empty, since last() needs an element, so callers
// assert its size first. A wrong level gives an empty map, and the comparison then fails.
QVariantMap paramsOf(const QVariantList& sent, const QString& command) {
    return sent.last().toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
}

} // namespace

TEST_F(PostCardServer, ItemLikesGoAsTheirKindsCommandsAndAPostIsNoItem) {
    struct Case {
        PostKind kind;
        const char* command;
        const char* key;
    };
    // The comic's id travels under "cid" where goods and story use "id", so the key is part of the
    // case.
    for (const Case& c :
         {Case{PostKind::goods, "MBGOODSUP", "id"}, Case{PostKind::story, "OCSTORYLIKE", "id"},
          Case{PostKind::comic, "LIKECHAPTER", "cid"}}) {
        await(post_card_server::likeItem(c.kind, QStringLiteral("777")));
        const QVariantList sent = service.requestsFor(c.command);
        ASSERT_EQ(sent.size(), 1) << c.command;
        EXPECT_EQ(paramsOf(sent, c.command).value(c.key), "777") << c.command;
    }
    // A post has no item command, so the answer is false rather than a request.
    EXPECT_FALSE(await(post_card_server::likeItem(PostKind::post, QStringLiteral("101"))));

    EXPECT_TRUE(await(post_card_server::changeViewType(QStringLiteral("101"), QStringLiteral("5"))));
    const QVariantList sent = service.requestsFor("VISIBLEDYNAMIC");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(paramsOf(sent, "VISIBLEDYNAMIC").value("ProId"), "101");
    EXPECT_EQ(paramsOf(sent, "VISIBLEDYNAMIC").value("ViewType"), "5");

    // Starting from empty options shows that withServer itself sets both handlers, for card and
    // tile alike.
    const DynamicCardOptions card = post_card_server::withServer(DynamicCardOptions{});
    EXPECT_TRUE(card.onLikeItem && card.onViewType);
    const DynamicDoubleRowOptions tile = post_card_server::withServer(DynamicDoubleRowOptions{});
    EXPECT_TRUE(tile.onLikeItem && tile.onViewType);
}
