// The labels textLabel makes hold record texts of up to a body's length. A wrapped one answers
// each width its layouts ask about from one measure, and a one-line one lays out a line's worth of
// each line; either way it shows what a plain QLabel of the same text shows.
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/long_text_checks.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

using namespace kavri;
using namespace kavri::testing;

namespace {

QImage shown(QLabel* label, QSize size) {
    label->resize(size);
    label->ensurePolished();
    return label->grab().toImage();
}

// A QLabel as the program's label is set up, but Qt's own.
std::unique_ptr<QLabel> qtLabel(const QString& text, const QLabel& like) {
    auto label = std::make_unique<QLabel>(text);
    label->setFont(like.font());
    label->setPalette(like.palette());
    label->setWordWrap(like.wordWrap());
    return label;
}

} // namespace

TEST(TextLabels, AWrappedLongTextIsMeasuredOncePerWidthAndTextAndHeightsStayQts) {
    for (const auto& [name, text] : longTextCases(QStringLiteral("一段很长的说明 with words "))) {
        std::unique_ptr<QLabel> label(textLabel(text, 13, Qt::black));
        label->setWordWrap(true);
        const auto qt = qtLabel(text, *label);
        for (int round = 0; round < 5; ++round)
            for (const int width : {280, 420, 600}) {
                label->resize(width, 40);
                EXPECT_EQ(label->heightForWidth(width), qt->heightForWidth(width)) << name << " at " << width;
            }
        EXPECT_EQ(charactersMeasured(label.get()), 3 * text.size()) << name;

        // A new text, even an equal one, and a new font are measured again.
        label->resize(280, 40);
        label->setText(QString(text).append(QStringLiteral(" 续")));
        const auto longer = qtLabel(label->text(), *label);
        // Emoji are laid out as stand-ins of their advance (emoji_glyphs.h), which break lines as
        // ideographs do: a line's end may fall an emoji apart from Qt's, a line more or less.
        const auto expectQts = [&](int lines) {
            const int h = label->heightForWidth(280);
            if (emoji::has(text))
                EXPECT_NEAR(h, longer->heightForWidth(280), lines * label->fontMetrics().lineSpacing())
                    << name;
            else
                EXPECT_EQ(h, longer->heightForWidth(280)) << name;
        };
        expectQts(3);
        QFont bigger = label->font();
        bigger.setPixelSize(20);
        label->setFont(bigger);
        longer->setFont(bigger);
        expectQts(5);
    }
}

TEST(TextLabels, ALongWrappedTextSettlesAtQtsHeightMeasuringOnlyTheWidthItIsGiven) {
    for (const auto& [name, text] : longTextCases(QStringLiteral("一段很长的说明 with words "))) {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* title = plainTextLabel(QStringLiteral("一个很长的标题 ").repeated(30), 15, Qt::black);
        column->addWidget(title);
        auto* label = textLabel(text, 13, Qt::black);
        label->setWordWrap(true);
        column->addWidget(label);
        column->addStretch(1);
        const auto qt = qtLabel(text, *label);
        page.resize(420, 8000);
        page.show();
        // The page's layout asks heights at the widths its hints reach, and settles once the
        // label has its own.
        ASSERT_TRUE(waitUntil([&] {
            return label->width() > 0 && label->height() == qt->heightForWidth(label->width());
        })) << name;
        EXPECT_LE(charactersMeasured(label), 3 * text.size() + 512)
            << name << ": its hints, its width and a paint";
        // Heights asked at widths it does not have, as an enclosing layout asks them, lay out
        // nothing and leave it at Qt's height.
        const qint64 settled = charactersMeasured(label);
        column->invalidate();
        column->totalHeightForWidth(900);
        column->totalHeightForWidth(2800);
        page.sizeHint();
        column->activate();
        EXPECT_EQ(label->height(), qt->heightForWidth(label->width())) << name;
        EXPECT_EQ(charactersMeasured(label), settled) << name;
    }
}

TEST(TextLabels, ALongWrappedTextsSizeHintsAreQtsFromAboutOneMeasure) {
    struct Case {
        const char* name;
        QString text;
        int margin;
        int indent;
    };
    std::vector<Case> cases;
    for (const auto& [name, text] : longTextCases(QStringLiteral("一段很长的说明 with words ")))
        cases.push_back({name, text, 0, -1});
    cases.push_back({"paragraphs with a margin and an indent",
                     QStringLiteral("第一段说明 some words\n").repeated(80), 6, 10});
    for (const Case& c : cases) {
        std::unique_ptr<QLabel> label(textLabel(c.text, 13, Qt::black));
        label->setWordWrap(true);
        label->setMargin(c.margin);
        label->setIndent(c.indent);
        const auto qt = qtLabel(c.text, *label);
        qt->setMargin(c.margin);
        qt->setIndent(c.indent);
        EXPECT_EQ(label->sizeHint(), qt->sizeHint()) << c.name;
        EXPECT_EQ(label->minimumSizeHint(), qt->minimumSizeHint()) << c.name;
        // One layout of the whole text, where Qt lays it out three times; asking again lays out
        // nothing.
        const qint64 once = charactersMeasured(label.get());
        EXPECT_GT(once, 0) << c.name << ": Qt's own hints";
        EXPECT_LE(once, c.text.size() + 512) << c.name;
        label->sizeHint();
        label->minimumSizeHint();
        EXPECT_EQ(charactersMeasured(label.get()), once) << c.name;
    }
}

TEST(TextLabels, AOneLineLabelLaysOutALinesWorthAndPaintsWhatQtPaintsOfIt) {
    const QString line = QStringLiteral("一行很长的名字 ").repeated(1200);
    struct Case {
        const char* name;
        QString text;
        QString asShown;
    };
    const Case cases[] = {
        {"one long line", line, bounded::cut(line, bounded::kLine)},
        {"long lines", line.left(3000) + QStringLiteral("\n第二行\n") + line.left(2000),
         bounded::cut(line.left(3000), bounded::kLine) + QStringLiteral("\n第二行\n") +
             bounded::cut(line.left(2000), bounded::kLine)},
        {"a short line", QStringLiteral("短名字"), QStringLiteral("短名字")},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QLabel> label(plainTextLabel(c.text, 13, Qt::black));
        const auto qt = qtLabel(c.asShown, *label);
        qt->setTextFormat(Qt::PlainText);
        EXPECT_EQ(label->text(), c.text) << c.name;
        EXPECT_EQ(label->sizeHint(), qt->sizeHint()) << c.name;
        EXPECT_EQ(shown(label.get(), {900, 80}), shown(qt.get(), {900, 80})) << c.name;
        if (c.text.size() > bounded::kLine) {
            const qint64 once = charactersMeasured(label.get());
            EXPECT_LE(once, 2 * c.asShown.size()) << c.name;
            label->grab();
            EXPECT_LE(charactersMeasured(label.get()), once + c.asShown.size()) << c.name;
        }
    }
}

// A wrapped label with emoji draws them in colour where a plain QLabel of the same text does, in
// as many lines give or take one. Screenshots text_label_wrapped_emoji_{ours,qt}.png.
TEST(TextLabels, AWrappedTextWithEmojiDrawsThemInColourAsQtsLabelDoes) {
    const QString text =
        QStringLiteral("今天也画画😀🍊🌟 一段很长的说明 with words 🎨👩‍🎨 ")
            .repeated(3);
    std::unique_ptr<QLabel> label(textLabel(text, 13, Qt::black));
    label->setWordWrap(true);
    const auto qt = qtLabel(text, *label);
    const QImage ours = shown(label.get(), QSize(240, label->heightForWidth(240)));
    const QImage theirs = shown(qt.get(), QSize(240, qt->heightForWidth(240)));
    ours.save(kavri::testing::outputPath("text_label_wrapped_emoji_ours.png"));
    theirs.save(kavri::testing::outputPath("text_label_wrapped_emoji_qt.png"));
    const auto warm = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)).red() - QColor(image.pixel(x, y)).blue() > 80 ? 1 : 0;
        return n;
    };
    EXPECT_GT(warm(ours), 40);
    EXPECT_NEAR(warm(ours), warm(theirs), warm(theirs) / 4 + 10);
    EXPECT_NEAR(ours.height(), theirs.height(), label->fontMetrics().lineSpacing() + 1);
}
