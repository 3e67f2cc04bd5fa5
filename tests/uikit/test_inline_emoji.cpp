// Custom emoji codes in members' texts on painted cards: which codes a text holds, how its lines
// break with the pictures in them, and that the painted line, the notice rows and the preview's
// line show the picture, not the code. And the shared painted texts given joined colour emoji (a
// hostile answer's, cut where the record is read): each draws its emoji as the emoji module's
// pictures, never as text runs the font engine lays out at each paint, and measures them as the
// module does, each text once.
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/emoji_text.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/component/widgets/search_widgets.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/chat/rich_text_split.h"
#include "kavri_app/utils/image/image_url.h"
#include "support/emoji_paint_checks.h"
#include "support/local_service_fixture.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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

using kavri::testing::paintsEmojiAsPictures;

namespace {

QString familyEmoji(qsizetype count) {
    return QString::fromUtf8("👩\u200d👩\u200d👧").repeated(count);
}

} // namespace

TEST(EmojiPainting, SharedPaintedTextsDrawTheirEmojiAsPictures) {
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } cases[] = {
        {"keyword chips",
         [] {
             auto* chips = new search::KeywordChips([](int) {});
             chips->setTexts(
                 {familyEmoji(bounded::kTitle / 8), QStringLiteral("画画"), familyEmoji(bounded::kLine / 8)});
             return chips;
         }},
        {"a text with its custom emoji",
         [] {
             auto* text = new EmojiText;
             text->setText(familyEmoji(bounded::kBody / 8), {});
             return text;
         }},
        {"a choice row and its subtitle",
         [] {
             auto* row = new ChoiceRow(familyEmoji(bounded::kName / 8), ChoiceRow::Mark::tick);
             row->setSubtitle(familyEmoji(bounded::kLine / 8));
             return row;
         }},
        {"a flow of tags",
         [] {
             auto* tags = new TagFlow;
             tags->setChips({{familyEmoji(bounded::kName / 8)},
                             {QStringLiteral("标签")},
                             {familyEmoji(bounded::kTitle / 8)}});
             return tags;
         }},
        {"an elided text", [] { return new ElidedText(familyEmoji(bounded::kLine / 8), 14, Qt::black); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w(c.make());
        w->resize(343, 10);
        w->resize(
            343, std::max({40, w->sizeHint().height(), w->hasHeightForWidth() ? w->heightForWidth(343) : 0}));
        w->show();
        EXPECT_TRUE(paintsEmojiAsPictures(w.get(), 2));
    }
}

// The chips' places are asked for at every question about the height and at every paint: each
// text is measured once, as wide as the module lays it out, until the texts change.
TEST(EmojiPainting, KeywordChipsMeasureEachTextOnceAsTheModuleLaysItOut) {
    const QStringList texts{familyEmoji(bounded::kLine / 8), QStringLiteral("画画 with words"),
                            QStringLiteral("今天😀") + familyEmoji(3)};
    search::KeywordChips chips([](int) {});
    chips.setTexts(texts);
    chips.resize(343, chips.heightForWidth(343));
    chips.show();
    for (const int width : {343, 300, 343, 2000}) {
        chips.heightForWidth(width);
        chips.sizeHint();
        chips.repaint();
    }
    EXPECT_EQ(chips.measured(), texts.size());
    const int unbounded = chips.heightForWidth(100000);
    EXPECT_GT(unbounded, 0);
    const int one = chips.heightForWidth(20);
    EXPECT_GT(one, unbounded) << "a narrow row puts each chip on a line of its own";
    EXPECT_EQ(chips.measured(), texts.size());
    chips.setTexts(texts.mid(1));
    chips.heightForWidth(343);
    EXPECT_EQ(chips.measured(), texts.size() + texts.size() - 1) << "new texts are measured anew";
}

// A size hint asks for its text's advance as the module lays it out: where it has no emoji, as Qt
// measures it.
TEST(EmojiPainting, SizeHintsMeasureEmojiAsTheModuleDoes) {
    for (const QString& text : {QStringLiteral("海边的信 with words"), familyEmoji(bounded::kName / 8),
                                QStringLiteral("喜欢 😀👍 ") + familyEmoji(4)}) {
        ElidedText elided(text, 14, Qt::black);
        EXPECT_EQ(elided.sizeHint().width(), qRound(emoji::horizontalAdvance(text, elided.font())) + 2);
        if (!emoji::has(text)) {
            EXPECT_EQ(elided.sizeHint().width(), QFontMetrics(elided.font()).horizontalAdvance(text) + 2);
        }
        EmojiText shown;
        shown.setText(text, {});
        EXPECT_EQ(shown.sizeHint().width(), qRound(emoji::horizontalAdvance(text, shown.font())));
    }
}

// Stand-ins side by side of one advance share one format, so a layout shapes a run of them at
// once; each still stands for its own emoji, and lines lay out as wide as the emoji.
TEST(EmojiPainting, StandInsSideBySideShareAFormatAndKeepTheirEmoji) {
    const QFont font = pixelFont(15);
    const QString face = QString::fromUtf8("😀");
    const struct {
        const char* name;
        QString text;
        qsizetype formats;
        qsizetype emoji;
    } cases[] = {
        {"a body of joined emoji", familyEmoji(bounded::kBody / 8), 1, bounded::kBody / 8},
        {"apart and side by side", face + QStringLiteral(" a ") + face + face, 2, 3},
        {"words between each", QStringLiteral("一") + face + QStringLiteral("二") + face, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const emoji::StandIns s = emoji::standIns(c.text, font);
        EXPECT_EQ(s.formats.size(), c.formats);
        EXPECT_EQ(s.emoji.size(), c.emoji);
        EXPECT_NEAR(emoji::horizontalAdvance(c.text, font), QFontMetricsF(font).horizontalAdvance(c.text),
                    c.emoji * 0.5 + 1);
    }
}

// An emoji drawn from its kept picture puts the pixels the font engine puts drawing it in place,
// at every quarter of a pixel it may start at, in any pen and at each size a text has.
TEST(EmojiPainting, AKeptPictureDrawsThePixelsTheEmojiDrawnInPlaceDraws) {
    const QStringList faces{QString::fromUtf8("😀"), QString::fromUtf8("👩\u200d👩\u200d👧"),
                            QString::fromUtf8("🇨🇳"), QString::fromUtf8("👍🏽")};
    const auto painted = [](const std::function<void(QPainter&)>& paint) {
        QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p);
        return image;
    };
    const qint64 before = emoji::glyphsDecoded();
    int compared = 0;
    for (const int size : {12, 15, 20}) {
        const QFont font = pixelFont(size);
        for (const QString& face : faces) {
            for (const QColor pen : {QColor(Qt::black), QColor(0x99, 0x99, 0x99)}) {
                for (const qreal x : {10.0, 10.25, 10.5, 10.75}) {
                    SCOPED_TRACE(QStringLiteral("%1 px %2 at %3").arg(size).arg(face).arg(x).toStdString());
                    const QPointF baseline(x, 30);
                    const QImage inPlace = painted([&](QPainter& p) {
                        p.setFont(font);
                        p.setPen(pen);
                        p.drawText(baseline, face);
                    });
                    const QImage kept = painted([&](QPainter& p) {
                        p.setPen(pen);
                        emoji::draw(p, baseline, face, font);
                    });
                    ASSERT_NE(inPlace, painted([](QPainter&) {})) << "the emoji drew nothing";
                    EXPECT_EQ(kept, inPlace);
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 3 * 4 * 2 * 4);
    EXPECT_GT(emoji::glyphsDecoded(), before);
}
