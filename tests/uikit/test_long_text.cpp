// The long text of a description or a body: a normal text shows as the word-wrapped plain label it
// replaces (same height, same pixels); a long one is laid out a screen at first and once at each
// width however often its layouts and paints ask, and ends as tall as the label would be.
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/local_service_fixture.h"
#include "support/pinned_font.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

QString joinedEmoji(int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += QString::fromUtf8("👩\u200d👩\u200d👧");
    return out;
}

QLabel* plainLabel(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

// Whether `a` shows what `b` shows: the same pixels, except that an emoji of a colour emoji font is
// a picture of its glyph drawn where the glyph stands, which may land its scaled pixels a little
// differently from the font engine's own drawing (a few per emoji, never a line out of place).
::testing::AssertionResult showsTheSame(const QImage& a, const QImage& b, const QString& text) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x == y)
        return ::testing::AssertionSuccess();
    if (!emoji::has(text))
        return ::testing::AssertionFailure() << "the pixels differ";
    int differ = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            differ += x.pixel(c, r) != y.pixel(c, r) ? 1 : 0;
    const qsizetype emojiCount = emoji::clusters(text).size();
    if (differ <= 12 * emojiCount)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ for " << emojiCount << " emoji";
}

} // namespace

TEST(LongText, ANormalTextShowsAsAWrappedLabelShowsIt) {
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"one line", QString::fromUtf8("手绘头像，可商用")},
        {"wrapping", QString(120, QChar(u'长'))},
        {"words", QStringLiteral("A portrait in watercolour, delivered as a layered file within two weeks of "
                                 "the order; revisions twice.")},
        {"paragraphs",
         QString::fromUtf8("第一段\n\n第三段，在空行之后，也会换行换行换行换行换行换行换行换行换行")},
        {"leading break", QString::fromUtf8("\n在换行之后")},
        {"trailing breaks", QString::fromUtf8("最后有换行\n\n")},
        {"emoji", QString::fromUtf8("喜欢 😀👍 ") + joinedEmoji(12)},
        {"empty", QString()},
    };
    for (const int size : {13, 16})
        for (const int width : {388, 200})
            for (const auto& c : cases) {
                SCOPED_TRACE(::testing::Message() << c.name << " at " << width << " px, " << size << " px");
                LongText text(c.text);
                text.setFont(pinnedFont(size));
                std::unique_ptr<QLabel> label(plainLabel(c.text, pinnedFont(size)));
                // An empty label is one empty line high at any width.
                const int height =
                    c.text.isEmpty() ? label->sizeHint().height() : label->heightForWidth(width);
                EXPECT_EQ(text.heightForWidth(width), height);
                text.resize(width, height);
                label->resize(width, height);
                EXPECT_TRUE(text.isLaidOut());
                EXPECT_TRUE(showsTheSame(text.grab().toImage(), label->grab().toImage(), c.text));
            }
}

TEST(LongText, ALongTextIsLaidOutAScreenAtFirstAndOnceAtEachWidth) {
    const struct {
        const char* name;
        QString text;
        // Whether a screen shows less than the text at 388 px: a thousand joined emoji are
        // barely a screen, a body of ten thousand characters is seven.
        bool beyondAScreen;
    } cases[] = {
        {"10,000 characters", QString(bounded::kBody, QChar(u'长')), true},
        {"1,250 joined emoji", joinedEmoji(int(bounded::kBody / 8)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What laying out and painting a page asks of it before the page's loop turns.
        const int width = 388;
        {
            LongText text(c.text);
            text.setFont(pinnedFont(13));
            text.resize(width, text.heightForWidth(width));
            QImage canvas(width, 900, QImage::Format_ARGB32);
            for (int i = 0; i < 10; ++i) {
                text.heightForWidth(width);
                text.sizeHint();
                text.minimumSizeHint();
                text.render(&canvas, {}, QRegion(0, 0, width, 900));
            }
            if (c.beyondAScreen) {
                EXPECT_LT(text.laidOutLength(), c.text.size() / 2) << "more than the first screen at once";
                EXPECT_LT(text.charactersLaidOut(), c.text.size() / 2);
            } else {
                EXPECT_LE(text.charactersLaidOut(), 2 * c.text.size()) << "laid out at every question";
            }
        }

        // In a scroll area, the rest on the turns after, and as tall as a label in the end.
        QScrollArea view;
        view.setWidgetResizable(true);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        auto* text = new LongText(c.text, content);
        text->setFont(pinnedFont(13));
        column->addWidget(text);
        column->addStretch(1);
        view.setWidget(content);
        view.resize(420, 900);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return text->isLaidOut(); }));
        std::unique_ptr<QLabel> label(plainLabel(c.text, pinnedFont(13)));
        ASSERT_TRUE(waitUntil([&] { return text->height() == label->heightForWidth(text->width()); }))
            << text->height() << " against " << label->heightForWidth(text->width());
        // The end of the text shows as the label shows it.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        const QRect end(0, text->height() - 200, text->width(), 200);
        label->resize(text->size());
        EXPECT_TRUE(showsTheSame(text->grab(end).toImage(), label->grab(end).toImage(), c.text));
    }
}

// What a slice of a text is first taken as: each emoji by its advance, however many characters it
// is written with, any other character four pixels; a slice never ends inside an emoji.
TEST(LongText, AFirstSliceCountsEachEmojiByItsAdvance) {
    const QFont font = pinnedFont(13);
    const QString one = joinedEmoji(1);
    const qreal advance = emoji::advance(one, font);
    ASSERT_GT(advance, 0);
    const QString mixed = QStringLiteral("ab") + joinedEmoji(2) + QStringLiteral("cdefgh");
    const struct {
        const char* name;
        QString text;
        qreal width;
        qsizetype reach;
    } cases[] = {
        {"ten joined emoji", joinedEmoji(40), 10 * advance - 0.5, 10 * one.size()},
        {"part of an emoji", joinedEmoji(40), 9.5 * advance, 10 * one.size()},
        {"words", QStringLiteral("a").repeated(400), 400, 100},
        {"words and emoji", mixed, 8 + 2 * advance + 7, 2 + 2 * one.size() + 2},
        {"past the end", joinedEmoji(2), 100 * advance, 2 * one.size()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(emoji::reach(c.text, c.width, font), c.reach) << c.name;
}
