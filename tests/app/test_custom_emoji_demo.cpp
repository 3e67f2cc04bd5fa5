// The demo account signed in from a fresh home: the feeds are asked before the custom emoji map,
// and a card bound before the map came draws its sticker once the map is there, without a pull.
// Screenshot in build/test_output (demo_feed_sticker.png).
#include "app/demo_session.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/utils/value_util.h"

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

const QString kSeededCode = QStringLiteral(":开心:");

// The card of the newest feed that shows the seeded post with a sticker.
DynamicCard* stickerCard(QWidget* feed) {
    for (DynamicCard* card : feed->findChildren<DynamicCard*>())
        if (card->isVisibleTo(feed) &&
            ValueUtil::orEmpty(card->record().BriefDescription_cn).contains(kSeededCode))
            return card;
    return nullptr;
}

} // namespace

TEST(CustomEmojiDemo, AFeedCardBoundBeforeTheEmojiMapDrawsItsStickerOnceTheMapArrives) {
    kavri::testing::DemoSession demo;
    demo.sessionHooks = true;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    app->resize(1400, 900);
    ASSERT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    app->findChild<HomePopDialog*>()->closeButtonTap();
    auto* home = di().find<DynamicHomeLogic>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->currentTab() == 1; }));
    home->setTab(0);
    QWidget* newFeed = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        newFeed = app->findChild<QWidget*>("feed_new");
        return newFeed && stickerCard(newFeed);
    }));
    ASSERT_TRUE(waitUntil([] { return ZorvConfig::localEmojiUrls().contains(kSeededCode); }));
    const QString picture = ZorvConfig::localEmojiUrls().value(kSeededCode);
    const qsizetype feedAsks = demo.service.requestsFor("GETCOMMUNITYSA").size();

    // The card draws the picture where the code stood, and the code nowhere.
    EXPECT_TRUE(waitUntil([&] {
        DynamicCard* card = stickerCard(newFeed);
        if (!card)
            return false;
        const auto boxes = card->emojiBoxes();
        return std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) { return b.second == picture; });
    }));
    DynamicCard* card = stickerCard(newFeed);
    ASSERT_NE(card, nullptr);
    for (const QString& t : card->shownTexts())
        EXPECT_FALSE(t.contains(kSeededCode)) << t.toStdString();
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_feed_sticker.png");
    EXPECT_EQ(demo.service.requestsFor("GETCOMMUNITYSA").size(), feedAsks) << "no feed was asked again";
}
