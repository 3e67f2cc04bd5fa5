/*
 * Checks how chat text is cut into typed spans, what those spans show, what the clipboard filters
 * remove, and how rich text is split into links and emoji. Whole lists are compared in order, so a
 * boundary that moves fails even when the joined text stays the same. Codes that the small shared
 * emoji table lacks drive the unknown-key cases.
 */
#include "kavri_app/utils/chat/im/special_text/special_text.h"
#include "kavri_app/utils/chat/rich_text_split.h"

#include <gtest/gtest.h>

using namespace kavri;
using Kind = SpecialKind;

namespace {
const QHash<QString, QString> kEmoji{{QStringLiteral(":cat:"), QStringLiteral("http://127.0.0.1/cat.png")}};

struct TextRun {
    Kind kind;
    QString actual;
    bool operator==(const TextRun&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextRun; otherwise a failed comparison prints raw bytes.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << int(r.kind) << ":'" << r.actual.toStdString() << "'";
}

// A span has to start where the texts before it end, in UTF-16 units: "hi @amy there" must give 0,
// 3 and 8. The final comparison catches characters lost at the end, which the starts alone would
// miss.
std::vector<TextRun> runs(const QString& text, const QHash<QString, QString>& emoji = kEmoji) {
    std::vector<TextRun> out;
    QString joined;
    for (const auto& s : buildSpecialSpans(text, emoji, 14)) {
        EXPECT_EQ(s.start, joined.size()) << text.toStdString();
        joined += s.actualText;
        out.push_back({s.kind, s.actualText});
    }
    EXPECT_EQ(joined, text);
    return out;
}
QString S(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

TEST(SpecialText, SpansOfTheFieldText) {
    using V = std::vector<TextRun>;
    EXPECT_EQ(runs(S("hi @amy there")),
              (V{{Kind::Plain, S("hi ")}, {Kind::At, S("@amy ")}, {Kind::Plain, S("there")}}));
    // The mention above owns its closing space. With no space before the end of the text it stays
    // Plain, yet as a run of its own.
    EXPECT_EQ(runs(S("say @amy")), (V{{Kind::Plain, S("say ")}, {Kind::Plain, S("@amy")}}));
    EXPECT_EQ(runs(S("[12]")), (V{{Kind::Emoji, S("[12]")}}));
    // 0 and 49 lie just outside the 48 codes of the emoji map; the other two fail for letters and
    // for a missing bracket.
    for (const char* notCode : {"[0]", "[49]", "[abc]", "[12"})
        EXPECT_EQ(runs(S(notCode)), (V{{Kind::Plain, S(notCode)}})) << notCode;
    EXPECT_EQ(runs(S("price $5$ now")),
              (V{{Kind::Plain, S("price ")}, {Kind::Dollar, S("$5$")}, {Kind::Plain, S(" now")}}));
    // A colon in ordinary text opens a custom emoji text that is no key: shown plainly, nothing hidden.
    EXPECT_EQ(runs(S("see 10:30 and :cat:")), (V{{Kind::Plain, S("see 10")},
                                                 {Kind::Plain, S(":30 and :")},
                                                 {Kind::Plain, S("cat")},
                                                 {Kind::Plain, S(":")}}));
    EXPECT_EQ(runs(S("a :cat: b")),
              (V{{Kind::Plain, S("a ")}, {Kind::KavriEmoji, S(":cat:")}, {Kind::Plain, S(" b")}}));
    // Other flags inside an open special text are ordinary characters.
    EXPECT_EQ(runs(S("[@x]")), (V{{Kind::Plain, S("[@x]")}}));
    EXPECT_EQ(runs(QString()), (V{{Kind::Plain, QString()}}));
}

TEST(SpecialText, WhatTheSpansShow) {
    const auto dollar = buildSpecialSpans(S("$$"), {}, 14);
    ASSERT_EQ(dollar.size(), 1);
    EXPECT_EQ(dollar[0].kind, Kind::Dollar);
    EXPECT_TRUE(dollar[0].shown.isEmpty());
    EXPECT_EQ(buildSpecialSpans(S("$5$"), {}, 14)[0].shown, S("5"));

    const auto code = buildSpecialSpans(S("[12]"), {}, 14)[0];
    EXPECT_EQ(code.imageSource, S("assets/12.png"));
    // 16.1 is 1.15 times the 14 passed in, compared with a tolerance because binary floating point
    // cannot hold it exactly.
    EXPECT_NEAR(code.imageSize.width(), 16.1, 1e-9);
    EXPECT_EQ(buildSpecialSpans(S("[1]"), {}, std::nullopt)[0].imageSize, QSizeF(18, 18));
    EXPECT_EQ(EmojiUtil::instance().emojiMap().size(), 48);

    const auto cat = buildSpecialSpans(S(":cat:"), kEmoji, 14)[0];
    EXPECT_EQ(cat.imageSource, kEmoji.value(S(":cat:")));
    EXPECT_EQ(cat.imageSize, QSizeF(50, 50));
}

TEST(SpecialText, ImageElements) {
    struct Case {
        qreal w, h, ew, eh;
    };
    // The longer side becomes 80 and the shorter one is scaled with it, but not below 60. 90x100
    // gives 80 × 0.9 = 72, 75x100 lands exactly on 60, and 100x200 would give 40, is raised to 60
    // and so loses its shape.
    for (const auto& c : {Case{100, 200, 60, 80}, Case{300, 200, 80, 60}, Case{100, 100, 80, 80},
                          Case{90, 100, 72, 80}, Case{75, 100, 60, 80}, Case{100, 75, 80, 60}}) {
        EXPECT_EQ(imageElementSize(c.w, c.h), QSizeF(c.ew, c.eh)) << c.w << "x" << c.h;
    }
    const QString element = S(R"(<img src="http://127.0.0.1/a.png" width="100" height="200"/>)");
    const auto spans = buildSpecialSpans(S("x") + element + S("y"), {}, 14);
    ASSERT_EQ(spans.size(), 3);
    EXPECT_EQ(spans[1].kind, Kind::Image);
    EXPECT_EQ(spans[1].start, 1);
    EXPECT_EQ(spans[1].actualText, element);
    EXPECT_EQ(spans[1].imageSource, S("http://127.0.0.1/a.png"));
    EXPECT_EQ(spans[1].imageSize, QSizeF(60, 80));
    // Without an address or with sizes that are no numbers, the element stays text.
    EXPECT_EQ(buildSpecialSpans(S(R"(<img width="1" height="2"/>)"), {}, 14)[0].kind, Kind::Plain);
    EXPECT_EQ(buildSpecialSpans(S(R"(<img src="a" width="x" height="2"/>)"), {}, 14)[0].kind, Kind::Plain);
}

TEST(SpecialText, ClipboardFilters) {
    EXPECT_EQ(filterEmojiPlaceholders(S("hi :cat: there"), kEmoji), S("hi  there"));
    // This filter needs no key to match: an empty table gives the same result, and in "10:30:00"
    // it takes out ":30:", leaving 1000. filterEmojiKeys keeps that text whole because ":30:" is
    // no key.
    EXPECT_EQ(filterEmojiPlaceholders(S("hi :cat: there"), {}), S("hi  there"));
    EXPECT_EQ(filterEmojiPlaceholders(S("10:30:00"), kEmoji), S("1000"));
    EXPECT_EQ(filterEmojiKeys(S("10:30:00"), kEmoji), S("10:30:00"));
    EXPECT_EQ(filterEmojiKeys(S("a:cat:b"), kEmoji), S("ab"));
    EXPECT_EQ(filterEmojiPlaceholders(S(":cat::dog:"), kEmoji), QString());
}

TEST(RichTextSplit, LinksAndEmoji) {
    using K = RichTextPart::Kind;
    using V = QVector<RichTextPart>;
    const QString z(QChar(0x200B));
    EXPECT_EQ(spaceWord(S("ab")), S("a") + z + S("b") + z);
    EXPECT_EQ(spaceWord(QString()), QString());
    // This emoji is two UTF-16 units; a space after each QChar would split the surrogate pair.
    EXPECT_EQ(spaceWord(S("\xF0\x9F\x98\x80")), S("\xF0\x9F\x98\x80") + z); // one code point, one space

    struct Case {
        const char* text;
        V parts;
    };
    // A code between colons becomes an Emoji part even when the table lacks it, then with an empty
    // address, as ":dog:" and ": b:" show. Nothing between the colons, or 21 characters, leaves
    // plain text. Link and plain parts carry the zero-width spaces, while emoji parts keep their
    // text unchanged.
    const Case cases[] = {
        {"ab", {{K::Plain, spaceWord(S("ab")), {}}}},
        {"see https://a.example.com/x?y=1 ok",
         {{K::Plain, spaceWord(S("see ")), {}},
          {K::Link, spaceWord(S("https://a.example.com/x?y=1")), {}},
          {K::Plain, spaceWord(S(" ok")), {}}}},
        {"hi :cat:!",
         {{K::Plain, spaceWord(S("hi ")), {}},
          {K::Emoji, S(":cat:"), kEmoji.value(S(":cat:"))},
          {K::Plain, spaceWord(S("!")), {}}}},
        {"a: b: c",
         {{K::Plain, spaceWord(S("a")), {}}, {K::Emoji, S(": b:"), {}}, {K::Plain, spaceWord(S(" c")), {}}}},
        {"::", {{K::Plain, spaceWord(S("::")), {}}}},
        {"x:123456789012345678901:y", {{K::Plain, spaceWord(S("x:123456789012345678901:y")), {}}}},
        {":dog:", {{K::Emoji, S(":dog:"), {}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitRichText(S(c.text), kEmoji), c.parts) << c.text;
}
