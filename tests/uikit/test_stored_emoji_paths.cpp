// Custom emoji and stickers name their pictures by the image host's stored path
// ("design/6001/1.png"), as the emoji panel gets them from the service. The text input and the
// shown texts (comments, bubbles, previews) complete the path against the image host and show the
// picture, against the local service's real image host.
#include "support/local_service_fixture.h"

#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kavri;
using namespace kavri::testing;

namespace {

const QString kStoredEmoji = QStringLiteral("design/6001/1.png");

class StoredEmojiPaths : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_root.isValid());
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path()));
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        ASSERT_TRUE(_service.isRunning());
        _service.exportAddresses();
        _service.reset();
    }
    void TearDown() override {
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        di().remove<PlatformFolders>();
    }
    bool hostAsked(const QString& stored) {
        for (const QVariant& r : _service.requests())
            if (r.toMap().value(QStringLiteral("path")).toString() == QStringLiteral("/img/") + stored)
                return true;
        return false;
    }

    QTemporaryDir _root;
    LocalService _service;
};

TEST_F(StoredEmojiPaths, TheInputShowsACustomEmojiNamedByItsStoredPath) {
    RichInput input;
    input.setCustomEmoji({{QStringLiteral(":cat:"), kStoredEmoji}});
    input.resize(360, 120);
    input.show();
    input.setText(QStringLiteral("看 :cat:"));
    QCoreApplication::processEvents();
    input.grab(); // painting asks for the picture
    ASSERT_TRUE(waitUntil([&] { return !input.imageFor(kStoredEmoji).isNull(); }, 10000));
    EXPECT_TRUE(hostAsked(kStoredEmoji));
    EXPECT_EQ(input.text(), QStringLiteral("看 :cat:"));
}

TEST_F(StoredEmojiPaths, AShownTextDrawsACustomEmojiNamedByItsStoredPath) {
    std::unique_ptr<RichTextDocument> doc = CommChatRichTextHelper::getSpanTexts(
        QStringLiteral(":cat:"), {{QStringLiteral(":cat:"), kStoredEmoji}});
    ASSERT_TRUE(doc);
    QSignalSpy arrived(doc.get(), &RichTextDocument::imageArrived);
    EXPECT_TRUE(doc->emojiImage(kStoredEmoji).isNull()); // asked for now
    ASSERT_TRUE(waitUntil([&] { return arrived.size() > 0; }, 10000));
    EXPECT_FALSE(doc->emojiImage(kStoredEmoji).isNull());
    EXPECT_TRUE(hostAsked(kStoredEmoji));
}

} // namespace
