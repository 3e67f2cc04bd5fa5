// The labels textLabel makes hold record texts of up to a body's length. A wrapped one answers
// each width its layouts ask about from one measure, and a one-line one lays out a line's worth of
// each line; either way it shows what a plain QLabel of the same text shows.
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/long_text_checks.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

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
            for (const int width : {280, 420, 600})
                EXPECT_EQ(label->heightForWidth(width), qt->heightForWidth(width)) << name << " at " << width;
        EXPECT_EQ(charactersMeasured(label.get()), 3 * text.size()) << name;

        // A new text, even an equal one, and a new font are measured again.
        label->setText(QString(text).append(QStringLiteral(" 续")));
        const auto longer = qtLabel(label->text(), *label);
        EXPECT_EQ(label->heightForWidth(280), longer->heightForWidth(280)) << name;
        QFont bigger = label->font();
        bigger.setPixelSize(20);
        label->setFont(bigger);
        longer->setFont(bigger);
        EXPECT_EQ(label->heightForWidth(280), longer->heightForWidth(280)) << name;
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
