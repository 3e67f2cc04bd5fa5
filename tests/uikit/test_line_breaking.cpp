// The cached line breaker against QTextLayout: the same lines, widths and elisions for Chinese,
// kana, Latin, mixed and punctuation-edge texts in several fonts and at many widths, and the
// texts it must hand to QTextLayout (emoji, marks, other scripts) handed over; a post card laid
// out both ways has the same height and the same pixels.
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/line_breaking.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::cards;
using namespace Qt::StringLiterals;

namespace {

QString separated(QString text) {
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

const QStringList& simpleTexts() {
    static const QStringList texts{
        // Chinese with its punctuation; closing marks must never start a line.
        u"第12条动态：今天画了一张新的原创角色，配色参考了夏天傍晚的天空，背景是一条安静的小街。"_s,
        u"他说：“你好。”然后……走了——再见！（完）「引用」《书名》、顿号，句号。问号？感叹号！"_s,
        u"字字字字字字字字字字字字字字，。、！？）」》』】〕字字字字字字字字字字字字字，，，。。。"_s,
        // Latin words stay whole; kerning pairs and a ligature.
        u"The quick brown fox jumps over the lazy dog. AVATAR Typography: To, Ty, Wa, Yo, fi fl."_s,
        u"Supercalifragilisticexpialidocious_and_a_very_long_identifier_without_any_break"_s,
        // Latin runs that may break inside.
        u"见 https://example.com/a/b?c=d&e=f 和 well-known self-taught artists, 1/2 and 3-4"_s,
        // Mixed, with numbers, levels and percentages.
        u"今天画了OC角色，Lv.3 升级到 Lv.12 了！第2026条动态 100% 完成，价格¥19.90，共3P。"_s,
        u"ＦＵＬＬ　ｗｉｄｔｈ　１２３　全角文字和半角 ABC 混排，还有ＯＣ设定。"_s,
        // Spaces: leading, trailing, runs, ideographic.
        u"   前面有空格的句子，后面也有空格   "_s,
        u"中 文 之 间 有 空 格 的 句 子 和 a b c d e f g 的 字 母"_s,
        u"中　文　全　角　空　格"_s,
        u"a                                                                                    b"_s,
        // Line breaks, empty lines, a space before a break.
        u"第一行\n第二行很长很长很长很长很长很长很长很长很长很长很长很长\n\n第四行 \n最后"_s,
        u"\n开头就换行"_s,
        // Kana.
        u"カタカナとひらがなのテキスト、ちょっと長い文章です。ラーメンを食べたい！ッ"_s,
        // Quotes and dots around Latin.
        u"“Hello”和‘world’之间·中点…省略号—破折号"_s,
    };
    return texts;
}

const QStringList& fallbackTexts() {
    static const QStringList texts{
        u"今天很开心😀，一起画画吧"_s, // emoji (surrogates)
        u"Cafe\u0301 au lait"_s,      // combining mark
        u"مرحبا بالعالم"_s,           // right to left
        u"ภาษาไทยไม่มีช่องว่าง"_s,        // no spaces between words
        u"a\tb"_s,                    // tab
        u"co\u00ADoperation"_s,       // soft hyphen
        u"no\u00A0break"_s,           // no-break space
        u"한국어 문장"_s,
    };
    return texts;
}

std::vector<QFont> fonts() {
    QFont body = QApplication::font();
    body.setPixelSize(15);
    QFont bold = body;
    bold.setBold(true);
    QFont small = body;
    small.setPixelSize(12);
    QFont pinned(u"Noto Sans CJK SC"_s);
    pinned.setPixelSize(15);
    QFont pinnedSmall = pinned;
    pinnedSmall.setPixelSize(13);
    return {body, bold, small, pinned, pinnedSmall};
}

class LineBreaking : public ::testing::Test {
protected:
    void TearDown() override { setQuickTextEnabled(true); }
};

TEST_F(LineBreaking, GivesQTextLayoutsLinesForSimpleTextAtEveryWidth) {
    for (const QFont& font : fonts()) {
        for (const QString& raw : simpleTexts()) {
            const QString text = separated(raw);
            for (double width = 12; width <= 420; width += 1.5) {
                const auto quick = quickLines(text, font, width);
                ASSERT_TRUE(quick.has_value()) << raw.toStdString();
                const QList<LineSpan> layout = layoutLines(text, font, width);
                ASSERT_EQ(*quick, layout)
                    << raw.toStdString() << " width " << width << " font " << font.toString().toStdString();
            }
        }
    }
}

TEST_F(LineBreaking, MeasuresAndElidesAsFontMetrics) {
    for (const QFont& font : fonts()) {
        const QFontMetricsF fm(font);
        for (const QString& raw : simpleTexts()) {
            if (raw.contains(u'\n'))
                continue;
            EXPECT_EQ(textAdvance(raw, font), fm.horizontalAdvance(raw)) << raw.toStdString();
            const double full = fm.horizontalAdvance(raw);
            for (double width : {full + 1, full, full - 0.25, full / 2, 30.0, 8.0})
                EXPECT_EQ(elideRight(raw, font, width), fm.elidedText(raw, Qt::ElideRight, width))
                    << raw.toStdString() << " at " << width;
        }
        for (const QString& number : {u"0"_s, u"7"_s, u"10"_s, u"111"_s, u"2048"_s, u"1234567890"_s})
            EXPECT_EQ(textAdvance(number, font), fm.horizontalAdvance(number)) << number.toStdString();
        EXPECT_EQ(lineSpacing(font), fm.lineSpacing());
    }
}

TEST_F(LineBreaking, HandsEverythingElseToQTextLayout) {
    for (const QFont& font : fonts()) {
        const QFontMetricsF fm(font);
        for (const QString& text : fallbackTexts()) {
            EXPECT_FALSE(quickLines(text, font, 120).has_value()) << text.toStdString();
            EXPECT_EQ(textLines(text, font, 60), layoutLines(text, font, 60)) << text.toStdString();
            EXPECT_EQ(textAdvance(text, font), fm.horizontalAdvance(text)) << text.toStdString();
            EXPECT_EQ(elideRight(text, font, 50), fm.elidedText(text, Qt::ElideRight, 50));
        }
    }
}

TEST_F(LineBreaking, APostCardIsTheSameEitherWay) {
    DynamicListModel post;
    post.id = u"77"_s;
    post.GroupId = u"object"_s;
    post.mbr_FirstName = u"一位名字非常非常非常非常非常非常长的创作者Lv.12"_s;
    post.vdate = u"2026-12-01 10:00"_s;
    post.BriefDescription_cn = simpleTexts().join(u'\n') + u"\n"_s + fallbackTexts().first();
    post.UpNum = u"1024"_s;
    post.ViewNum = u"120"_s;
    post.contactNum = u"38"_s;
    post.isVideo = u"0"_s;
    for (int width : {300, 375, 420}) {
        QImage shots[2];
        int heights[2] = {0, 0};
        for (int quick = 0; quick < 2; ++quick) {
            setQuickTextEnabled(quick == 1);
            DynamicCard card;
            card.bind(post);
            heights[quick] = card.heightForWidth(width);
            card.resize(width, heights[quick]);
            shots[quick] = QImage(card.size(), QImage::Format_ARGB32_Premultiplied);
            card.render(&shots[quick]);
        }
        EXPECT_EQ(heights[0], heights[1]) << width;
        EXPECT_TRUE(shots[0] == shots[1]) << width;
    }
}

} // namespace
