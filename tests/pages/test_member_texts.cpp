// Members' posts against the local service, published through the composer's command: a sticker
// in a post's text is drawn as its picture on the feed card, the two-column tile and in the post
// detail, never as its code; a showcase of characters the service knows no name or face of shows
// no "null" and asks the image host for no missing path. Screenshots in build/test_output
// (member_text_*.png).
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/models/emoji_list_model.h"
#include "kavri_app/pages/home/comments/detail/comment_thread_rows.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFragment>
#include <functional>
#include <memory>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

const QString kSticker = QStringLiteral(":贴纸1:");
const QString kStickerPath = QStringLiteral("emoji/paper_1_sticker.png");

// The configuration holder's hook for the emoji map, as the program's start installs it.
QCoro::Task<std::optional<QList<EmojiEntry>>> serviceEmojiMap() {
    const auto answer = co_await ApiService::instance().chatEmojiMapUrl();
    if (!answer)
        co_return std::nullopt;
    QList<EmojiEntry> entries;
    for (const EmojiListModel& e : *answer)
        entries.append(EmojiEntry{e.name.value_or(QString()), e.url.value_or(QString())});
    co_return entries;
}

class MemberTexts : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        _savedFetch = ZorvConfig::hooks().fetchEmojiMap;
        ZorvConfig::hooks().fetchEmojiMap = &serviceEmojiMap;
    }
    void TearDown() override {
        ZorvConfig::hooks().fetchEmojiMap = _savedFetch;
        PostFixture::TearDown();
    }
    std::function<QCoro::Task<std::optional<QList<EmojiEntry>>>()> _savedFetch;

    // Saves a post as the composer does and answers it as the newest page of the feed lists it.
    DynamicListModel publish(const QVariantMap& fields) {
        EXPECT_EQ(await(ApiService::instance().doSaveDynamic(fields)), std::optional<bool>(true));
        QVariantMap filters{{"orderby", "new"}, {"index", "index"}};
        const auto page = await(
            ApiService::instance().getDynamicList(PagingParams::create("GETCOMMUNITYSA", 1, filters, 20)));
        EXPECT_TRUE(page && page->list && !page->list->isEmpty());
        return page && page->list && !page->list->isEmpty() ? page->list->first() : DynamicListModel();
    }
    DynamicDetailController* open(const QString& id) {
        RouteInfo route;
        route.parameters.insert("id", id);
        route.parameters.insert("timeTag", "3");
        auto* c =
            di().put(std::make_unique<DynamicDetailController>(DynamicDetailController::idOf(route),
                                                               DynamicDetailController::timeTagOf(route)),
                     DynamicDetailController::tagFor(route));
        c->setWindowWidth(1077.0);
        EXPECT_TRUE(waitUntil([c] { return c->post().has_value(); }));
        return c;
    }
    QStringList imageHostPaths() {
        QStringList out;
        for (const QVariant& r : service.requests()) {
            const QString path = r.toMap().value("path").toString();
            if (path.startsWith("/img/"))
                out << path;
        }
        return out;
    }
};

// The card draws its sticker: a square of the picture where the code stood, the texts beside it,
// and the code nowhere. `shot` is the card's own picture.
void expectStickerDrawn(const DynamicCard& card, const QImage& shot) {
    for (const QString& t : card.shownTexts())
        EXPECT_FALSE(t.contains(':')) << t.toStdString();
    const auto boxes = card.emojiBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].second, kStickerPath);
    const QRect box = boxes[0].first;
    EXPECT_GE(box.height(), 18) << "as high as the text's line";
    const QRgb background = shot.pixel(box.left() - 1, box.bottom() + 4);
    int drawn = 0;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        for (int x = box.left() + 2; x < box.right() - 1; ++x)
            drawn += shot.pixel(x, y) != background ? 1 : 0;
    EXPECT_GT(drawn, (box.width() - 4) * (box.height() - 4) / 2) << "the sticker's picture fills its square";
}

} // namespace

TEST_F(MemberTexts, AStickerInAPostIsDrawnAsItsPictureOnTheFeedCardAndInTheDetail) {
    // The configuration holder's emoji map, from the service's answer.
    await(ZorvConfig::initLocalEmoji());
    ASSERT_EQ(ZorvConfig::localEmojiUrls().value(kSticker), kStickerPath);
    const DynamicListModel post = publish({{"content", "海边的信 " + kSticker + " 明天见"},
                                           {"isVideo", "0"},
                                           {"image", QVariantList()},
                                           {"viewType", "1"}});
    ASSERT_TRUE(ValueUtil::shownText(post.BriefDescription_cn).contains(kSticker));

    DynamicCardOptions feed;
    feed.isFeed = true;
    DynamicCard card(feed);
    card.resize(420, 100);
    card.bind(post);
    card.resize(420, card.heightForWidth(420));
    card.show();
    ASSERT_TRUE(waitUntil([&] { return card.pendingPictures() == 0; }, kavri::testing::kPicturesWaitMs));
    EXPECT_TRUE(imageHostPaths().contains("/img/" + kStickerPath));
    EXPECT_TRUE(card.shownTexts().contains("海边的信 "));
    const QImage feedShot = card.grab().toImage();
    feedShot.save(kavri::testing::outputPath("member_text_feed_card.png"));
    expectStickerDrawn(card, feedShot);

    // The two-column tile's text block draws it too.
    DynamicDoubleRowCard tile;
    tile.resize(180, 100);
    tile.bind(post);
    tile.resize(180, tile.heightForWidth(180));
    tile.show();
    ASSERT_TRUE(waitUntil([&] { return tile.pendingPictures() == 0; }, kavri::testing::kPicturesWaitMs));
    tile.grab().save(kavri::testing::outputPath("member_text_tile.png"));
    EXPECT_FALSE(tile.shownTexts().join("").contains(kSticker));
    EXPECT_TRUE(tile.shownTexts().join("").contains("海边的信"));

    auto* c = open(ValueUtil::shownText(post.id));
    DynamicDetailPage page(c);
    page.resize(420, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.postCard()->isVisible(); }));
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(&page); }, kavri::testing::kPicturesWaitMs));
    page.grab().save(kavri::testing::outputPath("member_text_detail.png"));
    expectStickerDrawn(*page.postCard(), page.postCard()->grab().toImage());
}

TEST_F(MemberTexts, AShowcaseOfCharactersWithoutNamesOrFacesShowsNoNullAndAsksForNoMissingPicture) {
    const DynamicListModel post = publish({{"content", "新视频"},
                                           {"isVideo", "1"},
                                           {"oImage", QVariantList{"video/61001.mp4"}},
                                           {"image", QVariantList{"art/31002_0.jpg"}},
                                           {"ocids", "90001,90002"},
                                           {"viewType", "1"}});
    auto* c = open(ValueUtil::shownText(post.id));
    ASSERT_EQ(c->post()->DynamicOCs.value_or(QList<Character>()).size(), 2);
    DynamicDetailPage page(c);
    page.resize(420, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.ocBlock()->isVisible(); }));
    const QList<QLabel*> names = page.ocBlock()->findChildren<QLabel*>("ocName");
    ASSERT_EQ(names.size(), 2);
    for (const QLabel* name : names)
        EXPECT_EQ(name->text(), "") << "a missing name shows nothing";
    const QList<NetworkImageView*> faces = page.ocBlock()->findChildren<NetworkImageView*>();
    ASSERT_EQ(faces.size(), 2);
    for (const NetworkImageView* face : faces)
        EXPECT_EQ(face->state(), ImageLoadState::failed) << "a missing face shows the placeholder";
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(&page); }, kavri::testing::kPicturesWaitMs));
    page.grab().save(kavri::testing::outputPath("member_text_showcase.png"));
    for (const QLabel* label : page.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("null")) << label->objectName().toStdString();
    for (const QString& path : imageHostPaths())
        EXPECT_FALSE(path.endsWith("/null") || path.endsWith("/undefined")) << path.toStdString();
}

// A post's text of a body's length (a hostile answer's hundred thousand characters or thousands
// of joined emoji, cut where the record is read) is broken into lines once at each width the
// detail's card is asked about, however often its scroll area asks again with and without the
// bar and the card paints; the card shows it whole, and the reader's tab is named by its start.
TEST_F(MemberTexts, APostOfABodysLengthIsLaidOutOncePerWidthInTheDetail) {
    auto* reader = di().put(std::make_unique<ContentReaderController>());
    for (const auto& text : kavri::testing::longTextCases("海边的信，明天见。")) {
        const DynamicListModel post =
            publish({{"content", text.text}, {"isVideo", "0"}, {"image", QVariantList()}, {"viewType", "1"}});
        ASSERT_EQ(ValueUtil::shownText(post.BriefDescription_cn), text.text) << text.name;
        reader->clear();
        reader->open(ContentRef(ContentType::dynamic, ValueUtil::shownText(post.id)));
        auto* c = open(ValueUtil::shownText(post.id));
        const QString author = ValueUtil::shownText(post.mbr_FirstName);
        EXPECT_TRUE(reader->titleOf(0).startsWith(author + "：" + text.text.left(20))) << text.name;
        EXPECT_LE(reader->titleOf(0).size(), author.size() + 1 + bounded::kTitle + 1) << text.name;
        DynamicDetailPage page(c);
        page.resize(420, 900);
        page.show();
        ASSERT_TRUE(waitUntil([&] { return page.postCard()->isVisible(); })) << text.name;
        settle();
        // Held weakly: a page that made its card anew meanwhile fails the check, not the program.
        const QPointer<DynamicCard> card(page.postCard());
        const int own = card->width();
        const int bar = page.scrollArea()->verticalScrollBar()->sizeHint().width();
        card->heightForWidth(own + bar);
        const qint64 handed = card->charactersLaidOut();
        EXPECT_GE(handed, text.text.size()) << text.name;
        EXPECT_LE(handed, 3 * text.text.size())
            << text.name << ": its own width, its hint's and the one asked here";
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_TRUE(card) << text.name;
            // The scroll area's question without its bar, then the card's own width.
            EXPECT_LT(card->heightForWidth(own + bar), card->height()) << text.name;
            EXPECT_EQ(card->heightForWidth(own), card->height()) << text.name;
            card->repaint();
            settle();
        }
        ASSERT_TRUE(card) << text.name;
        EXPECT_EQ(card->charactersLaidOut(), handed) << text.name;
        EXPECT_TRUE(card->shownTexts().join("").contains(text.text))
            << text.name << ": the text is shown whole";
    }
}

namespace emoji_colour {

const QString kWithEmoji = QStringLiteral("今天也画画😀🍊🌟");
const QString kWithout = QStringLiteral("今天也画画");

// Pixels of a warm, strong colour (the face, the orange and the star): no text ink, no white and
// no black is one.
int warmPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const float hue = c.hsvHueF() * 360;
            if (c.hsvSaturationF() > 0.5f && c.valueF() > 0.5f && hue >= 20 && hue <= 65)
                ++n;
        }
    return n;
}

QImage shot(QWidget* w, int width) {
    w->resize(width, 10);
    w->resize(width, std::max(1, w->heightForWidth(width)));
    if (w->layout())
        w->layout()->activate();
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    w->render(&image);
    return image;
}

DynamicListModel postOf(const QString& text) {
    DynamicListModel p;
    p.id = QStringLiteral("71001");
    p.GroupId = QStringLiteral("object");
    p.AttrId = QStringLiteral("71001");
    p.gameState = QStringLiteral("2");
    p.MemberId = QStringLiteral("42");
    p.mbr_id = QStringLiteral("42");
    p.mbr_FirstName = QStringLiteral("青柠画师");
    p.vdate = QStringLiteral("2026-12-01 10:00");
    p.BriefDescription_cn = text;
    p.isMyself = QStringLiteral("0");
    p.UpNum = QStringLiteral("0");
    p.isVideo = QStringLiteral("0");
    p.aites = QList<AitesNameEntity>();
    p.talks = QList<TopicNameEntity>();
    return p;
}

QImage feedCard(const QString& text) {
    DynamicCardOptions feed;
    feed.isFeed = true;
    DynamicCard card(feed);
    card.bind(postOf(text));
    return shot(&card, 420);
}

QImage chatBubble(const QString& text) {
    MessageChatController controller(QStringLiteral("10002"));
    MessageChatEntity m;
    m.type = QStringLiteral("txt");
    m.content = text;
    m.IsUndo = QStringLiteral("0");
    m.eId = QStringLiteral("900");
    m.mbr_id = QStringLiteral("10002");
    m.to = QStringLiteral("10001");
    m.dayTime = QStringLiteral("2026-12-15 10:00");
    m.AccTime = QStringLiteral("2026-12-15 10:12:00");
    m.vdate = QStringLiteral("10:12");
    controller.mergeChatsByDayTime({m});
    ChatItemContext context;
    context.controller = &controller;
    context.ownUid = QStringLiteral("10001");
    context.rowWidth = 405;
    std::unique_ptr<QWidget> row(buildChatItem(context, 0, 0));
    return shot(row.get(), 405);
}

QImage comment(const QString& text) {
    CommentsListModel c;
    c.rid = QStringLiteral("c9");
    c.mbr_id = QStringLiteral("55");
    c.mbr_FirstName = QStringLiteral("雨夜");
    c.content = text;
    c.acc_time = QStringLiteral("3小时前");
    c.up_num = QStringLiteral("0");
    c.isUpReview = QStringLiteral("0");
    c.isMyself = QStringLiteral("0");
    c.relist = QList<CommentsListReplyModel>();
    CommentsCard card(CommentsCardOptions{});
    card.bind(c);
    return shot(&card, 420);
}

} // namespace emoji_colour

// An emoji in a member's text is drawn as the desktop's colour emoji font draws it, in a feed card,
// a chat bubble and a comment: the same text without emoji shows none of those colours. The setup
// installs the colour font (fonts-noto-color-emoji) and the system's fontconfig finds it.
// Screenshots emoji_colour_*.png.
TEST(EmojiColour, AnEmojiIsDrawnInColourInAFeedCardAChatBubbleAndAComment) {
    using namespace emoji_colour;
    ASSERT_FALSE(QFontDatabase::families().filter(QStringLiteral("Color Emoji")).isEmpty())
        << "no colour emoji font: scripts/setup.sh installs fonts-noto-color-emoji";
    const struct {
        const char* name;
        std::function<QImage(const QString&)> draw;
    } places[] = {{"card", feedCard}, {"bubble", chatBubble}, {"comment", comment}};
    for (const auto& place : places) {
        const QImage with = place.draw(kWithEmoji);
        const QImage without = place.draw(kWithout);
        with.save(kavri::testing::outputPath(QStringLiteral("emoji_colour_%1.png").arg(place.name)));
        EXPECT_GT(warmPixels(with) - warmPixels(without), 40) << place.name;
    }
}

// Texts shown before the custom emoji map came (a fresh home signs in and its pages are built
// before the map is answered) draw the sticker once it comes, without being built again by their
// pages: a chat bubble, a conversation's preview, a comment, a reply in a thread and a notice.
TEST_F(MemberTexts, TextsShownBeforeTheEmojiMapCameDrawTheStickerOnceItComes) {
    ASSERT_FALSE(ZorvConfig::localEmojiUrls().contains(kSticker)) << "the map comes after the texts";
    const QString text = QStringLiteral("好 ") + kSticker + QStringLiteral(" 明天见");
    CommChatRichTextHelper::Options bubbleOptions;
    bubbleOptions.fontSize = 15;
    bubbleOptions.imageSize = 30;
    CommChatRichTextHelper::Options previewOptions = bubbleOptions;
    previewOptions.isMaxLine = true;
    previewOptions.maxLine = 1;
    std::unique_ptr<DisposableRichText> bubble(
        CommChatRichTextHelper::getRichText(text, ZorvConfig::localEmojiUrls(), bubbleOptions));
    std::unique_ptr<DisposableRichText> preview(
        CommChatRichTextHelper::getRichText(text, ZorvConfig::localEmojiUrls(), previewOptions));
    CommentsListModel c;
    c.rid = QStringLiteral("9");
    c.mbr_id = QStringLiteral("55");
    c.mbr_FirstName = QStringLiteral("雨夜");
    c.content = text;
    c.acc_time = QStringLiteral("3小时前");
    c.up_num = QStringLiteral("0");
    c.isUpReview = QStringLiteral("0");
    c.isMyself = QStringLiteral("0");
    c.relist = QList<CommentsListReplyModel>();
    CommentsCardOptions commentOptions;
    commentOptions.emojiUrls = ZorvConfig::localEmojiUrls();
    CommentsCard comment(commentOptions);
    comment.bind(c);
    ThreadRowCalls calls;
    calls.emojiUrls = ZorvConfig::localEmojiUrls();
    ThreadRow reply(calls);
    reply.bind(ThreadItem::of(c));
    MessagesCard notice(QStringLiteral("remine"), ZorvConfig::localEmojiUrls());
    MessageReceivedUpModel m;
    m.Name_cn = text;
    m.Review = QStringLiteral("原来的评论");
    m.mbr_Name = QStringLiteral("青柠");
    notice.bind(m);
    const std::vector<QWidget*> shown{bubble.get(), preview.get(), &comment, &reply, &notice};
    for (QWidget* w : shown) {
        w->resize(420, w->heightForWidth(420) > 0 ? w->heightForWidth(420) : 80);
        w->show();
        w->grab();
    }
    const auto richText = [](const DisposableRichText& view) {
        return emoji::plainText(*view.shownDocument()).remove(QChar(0x200B));
    };
    const auto noticeDraws = [&notice] {
        notice.grab();
        const auto* pictures = notice.findChild<cards::CardPictures*>();
        return pictures && pictures->picture(kStickerPath) != nullptr;
    };
    EXPECT_TRUE(richText(*bubble).contains(kSticker));
    EXPECT_TRUE(richText(*preview).contains(kSticker));
    EXPECT_TRUE(comment.bodyText().contains(kSticker));
    EXPECT_TRUE(reply.shownText().contains(kSticker));

    await(ZorvConfig::initLocalEmoji());
    ASSERT_EQ(ZorvConfig::localEmojiUrls().value(kSticker), kStickerPath);
    const QString object(QChar::ObjectReplacementCharacter);
    for (const auto& [name, drawn] : std::initializer_list<std::pair<const char*, std::function<bool()>>>{
             {"bubble",
              [&] {
                  return richText(*bubble) == QStringLiteral("好 ") + object + QStringLiteral(" 明天见");
              }},
             {"preview",
              [&] { return !richText(*preview).contains(kSticker) && richText(*preview).contains(object); }},
             {"comment",
              [&] { return !comment.bodyText().contains(kSticker) && comment.bodyText().contains(object); }},
             {"reply",
              [&] { return !reply.shownText().contains(kSticker) && reply.shownText().contains(object); }},
             {"notice", noticeDraws}})
        EXPECT_TRUE(waitUntil(drawn)) << name << " draws the sticker";
    // The pictures asked for by the first paint of the texts built anew: the sticker may have come
    // already while the texts were looked at, so its document is asked whether it holds it.
    const auto stickerHeld = [&] {
        auto* doc = const_cast<RichTextDocument*>(bubble->document());
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QMap<int, QVariant> properties = it.fragment().charFormat().properties();
                for (const QVariant& value : properties)
                    if (value.typeId() == QMetaType::QString && value.toString().endsWith(kStickerPath) &&
                        !doc->emojiImage(value.toString()).isNull())
                        return true;
            }
        return false;
    };
    bubble->grab();
    EXPECT_TRUE(waitUntil(stickerHeld, kavri::testing::kPicturesWaitMs));
    for (QWidget* w : shown)
        w->resize(420, w->heightForWidth(420) > 0 ? w->heightForWidth(420) : 80);
    bubble->grab().save(kavri::testing::outputPath("member_text_map_later_bubble.png"));
    comment.grab().save(kavri::testing::outputPath("member_text_map_later_comment.png"));
}

// A content's title is shown where no picture can stand (a reader tab, a reader window's title,
// their tool tips): the custom emoji codes the map knows are left out, a title of nothing else is
// none (the kind's caption shows), and a colon of any other text stays.
TEST_F(MemberTexts, AContentTitleLeavesTheCustomEmojiCodesOut) {
    await(ZorvConfig::initLocalEmoji());
    ASSERT_EQ(ZorvConfig::localEmojiUrls().value(kSticker), kStickerPath);
    const struct {
        QString given;
        std::optional<QString> shown;
    } cases[] = {
        {QStringLiteral("星野工作室：星野的贴纸动态 ") + kSticker,
         QStringLiteral("星野工作室：星野的贴纸动态")},
        {kSticker + QStringLiteral(" 海边") + kSticker + QStringLiteral("的信"), QStringLiteral("海边的信")},
        {kSticker, std::nullopt},
        {QStringLiteral("时间:10:30 集合"), QStringLiteral("时间:10:30 集合")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentRef(ContentType::dynamic, "1", c.given).title(), c.shown) << c.given.toStdString();
        ContentRef named(ContentType::dynamic, "1");
        named.setTitle(c.given);
        EXPECT_EQ(named.title(), c.shown) << c.given.toStdString();
    }
}
