// Custom emoji codes in members' texts on painted cards: which codes a text holds, how its lines
// break with the pictures in them, and that the painted line, the notice rows and the preview's
// line show the picture, not the code.
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/emoji_text.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/utils/chat/rich_text_split.h"
#include "kavri_app/utils/image/image_url.h"
#include "support/local_service_fixture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

const QHash<QString, QString> kEmoji{{":猫:", "emoji/cat.png"}, {":贴纸1:", "emoji/paper_1_sticker.png"}};

QString runTexts(const cards::InlineLine& line) {
    QString out;
    for (const cards::InlineRun& r : line.runs)
        out += r.text;
    return out;
}

} // namespace

TEST(InlineEmoji, TheKnownCodesOfATextAreFoundWhereTheyStand) {
    const struct {
        const char* text;
        QVector<EmojiCode> codes;
    } cases[] = {
        {"看 :猫: 好", {{2, 3, "emoji/cat.png"}}},
        // The time's colon opens no code, and the code after it stays whole.
        {"12:30 :贴纸1:", {{6, 5, "emoji/paper_1_sticker.png"}}},
        {":未知: :猫:", {{5, 3, "emoji/cat.png"}}},
        {"::猫:", {{1, 3, "emoji/cat.png"}}},
        {":猫::猫:", {{0, 3, "emoji/cat.png"}, {3, 3, "emoji/cat.png"}}},
        {"没有表情", {}},
        {":猫", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findEmojiCodes(QString::fromUtf8(c.text), kEmoji), c.codes) << c.text;
    EXPECT_TRUE(findEmojiCodes(":猫:", {}).isEmpty());
    EXPECT_TRUE(findEmojiCodes(":猫:", {{":猫:", ""}}).isEmpty()) << "a code without a picture stays text";
}

TEST(InlineEmoji, ATextWithoutCodesBreaksAsThePlainLines) {
    QFont font;
    font.setPixelSize(15);
    const QString text = "今天画了一张新图，海边的风很大，信差还没有来。明天再去一次灯塔吧。";
    for (const int maxLines : {0, 2}) {
        bool plainCut = false, cut = false;
        const QStringList plain = cards::wrapLines(text, font, 120, maxLines, &plainCut);
        const std::vector<cards::InlineLine> lines =
            cards::wrapInlineLines(text, kEmoji, font, 120, maxLines, &cut);
        ASSERT_EQ(int(lines.size()), plain.size());
        EXPECT_EQ(cut, plainCut);
        for (int i = 0; i < plain.size(); ++i) {
            EXPECT_FALSE(lines[i].hasEmoji());
            EXPECT_EQ(runTexts(lines[i]), plain[i]);
        }
    }
}

TEST(InlineEmoji, ACodeIsAPictureAsHighAsTheLineAndLinesBreakAndCutAroundIt) {
    QFont font;
    font.setPixelSize(15);
    const QFontMetricsF fm(font);
    bool cut = false;
    const std::vector<cards::InlineLine> one = cards::wrapInlineLines("看:猫:好", kEmoji, font, 300, 0, &cut);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0].runs.size(), 3u);
    EXPECT_EQ(one[0].runs[0].text, "看");
    EXPECT_EQ(one[0].runs[1].picture, "emoji/cat.png");
    EXPECT_TRUE(one[0].runs[1].text.isEmpty());
    EXPECT_DOUBLE_EQ(one[0].runs[1].width, fm.height());
    EXPECT_NEAR(one[0].runs[1].x, fm.horizontalAdvance("看"), 0.5);
    EXPECT_EQ(one[0].runs[2].text, "好");
    EXPECT_NEAR(one[0].runs[2].x, one[0].runs[1].x + fm.height(), 0.5);

    // Many stickers in a narrow column: every line keeps inside it, and no code shows as text.
    QString many;
    for (int i = 0; i < 12; ++i)
        many += "字:贴纸1:";
    const std::vector<cards::InlineLine> lines = cards::wrapInlineLines(many, kEmoji, font, 100, 0, &cut);
    EXPECT_FALSE(cut);
    EXPECT_GT(lines.size(), 3u);
    int pictures = 0;
    for (const cards::InlineLine& l : lines) {
        EXPECT_LE(l.width, 100.5);
        EXPECT_FALSE(runTexts(l).contains(':'));
        for (const cards::InlineRun& r : l.runs)
            pictures += r.picture.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(pictures, 12);

    // Cut to two lines: the second ends in an ellipsis inside the column.
    const std::vector<cards::InlineLine> two = cards::wrapInlineLines(many, kEmoji, font, 100, 2, &cut);
    EXPECT_TRUE(cut);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(runTexts(two[1]).endsWith("…"));
    EXPECT_LE(two[1].runs.back().x + fm.horizontalAdvance("…"), 100.5);
    EXPECT_TRUE(two[1].hasEmoji());
}

// A painted line draws the picture where the code stood and keeps the text beside it.
TEST(InlineEmoji, APaintedLineDrawsThePictureInPlaceOfTheCode) {
    const QString face = "assets/1.png"; // a picture the program carries: there at once
    ASSERT_FALSE(QImage(bundledAssetAddress(face)).isNull());
    QWidget owner;
    owner.resize(300, 40);
    cards::CardPictures pictures(&owner);
    QFont font;
    font.setPixelSize(15);
    bool cut = false;
    const std::vector<cards::InlineLine> lines =
        cards::wrapInlineLines("看 :笑: 好", {{":笑:", face}}, font, 300, 0, &cut);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<cards::Step> steps;
    cards::addInlineLine(steps, &pictures, lines[0], QRectF(10, 5, 280, QFontMetricsF(font).lineSpacing()),
                         cards::TextRole::body, cards::Ink::body);
    const auto emoji = std::find_if(steps.begin(), steps.end(),
                                    [](const cards::Step& s) { return s.kind == cards::Step::emoji; });
    ASSERT_NE(emoji, steps.end());
    EXPECT_EQ(cards::shownTexts(steps), (QStringList{"看 ", " 好"}));
    ASSERT_NE(pictures.picture(face), nullptr);

    QImage canvas(300, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        cards::paintSteps(p, steps, pictures);
    }
    canvas.save(kavri::testing::outputPath("inline_emoji_line.png"));
    const QRect box = emoji->box.toAlignedRect().intersected(canvas.rect());
    int coloured = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            coloured += canvas.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(coloured, box.width() * box.height() / 4) << "the picture is drawn in its square";
}

// A missing stored path is no picture address: it is neither joined to the host nor fetched.
TEST(InlineEmoji, AMissingPicturePathNamesNoPicture) {
    const QString host = cards::pictureAddress("a.png").chopped(QStringLiteral("a.png").size());
    for (const QString& blank : {QString(), QString("null"), host + "null", host + "undefined", host})
        EXPECT_TRUE(isBlankPictureAddress(blank)) << blank.toStdString();
    EXPECT_FALSE(isBlankPictureAddress(host + "emoji/null_sticker.png"));
    EXPECT_TRUE(cards::pictureAddress("null").isEmpty());
    EXPECT_EQ(cards::pictureAddress("emoji/cat.png"), host + "emoji/cat.png");
}

// The notice rows and the preview's line draw the codes their map knows as pictures: painting
// asks for the picture, and what a reader sees holds no code.
TEST(InlineEmoji, NoticesAndThePreviewLineDrawTheirEmoji) {
    const QString face = "assets/1.png";
    const QHash<QString, QString> emoji{{":笑:", face}};
    for (const char* kind : {"remine", "notemine"}) {
        MessagesCard card(QString::fromLatin1(kind), emoji);
        MessageReceivedUpModel m;
        m.Name_cn = "回复了你 :笑: 谢谢";
        m.Review = "原来的评论 :笑:";
        m.mbr_Name = "青柠";
        card.bind(m);
        card.resize(375, card.heightForWidth(375));
        const QImage shot = card.grab().toImage();
        const auto* pictures = card.findChild<cards::CardPictures*>();
        ASSERT_NE(pictures, nullptr);
        EXPECT_NE(pictures->picture(face), nullptr) << kind;
        shot.save(kavri::testing::outputPath(QStringLiteral("inline_emoji_notice_%1.png").arg(kind)));
    }

    EmojiText line;
    line.setMaxLines(1);
    line.resize(300, line.heightForWidth(300));
    line.setText("今天 :笑:\n明天", emoji);
    line.grab();
    EXPECT_EQ(line.shownText(), "今天  明天");
    EXPECT_NE(line.findChild<cards::CardPictures*>()->picture(face), nullptr);
}
