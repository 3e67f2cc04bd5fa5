// The walk's judge of raw values on real widgets offscreen: what a page shows as a label, a
// button or a painted card, read as its painter is asked to draw it.
#include "walk/walk_judge.h"
#include "walk/walk_share.h"
#include "walk/walk_tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kavri::walk {
namespace {

// A card that draws its texts itself, as the post cards do.
class PaintedCard final : public QWidget {
public:
    explicit PaintedCard(QStringList texts) : _texts(std::move(texts)) { setFixedSize(320, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        int x = 4;
        for (const QString& text : _texts) {
            p.drawText(QPoint(x, 24), text);
            x += p.fontMetrics().horizontalAdvance(text) + 2;
        }
    }

private:
    QStringList _texts;
};

struct Case {
    const char* name;
    QStringList labels;  // labels side by side
    QStringList painted; // texts a painted card draws side by side
    bool field;          // a text field after the labels
    const char* fault;   // a word of the fault, or nothing when the page is sound
};

TEST(WalkJudge, FindsTheRawValuesAPageShowsAndNoPrice) {
    if (kavri::testing::walkShare().index != 0)
        GTEST_SKIP() << "judged by the first share";
    const QList<Case> cases = {
        {"a plain text", {"画师的新作"}, {}, false, nullptr},
        {"null in a label", {"null"}, {}, false, "\"null\""},
        {"null among words", {"运费 null"}, {}, false, "\"null\""},
        {"a word holding null is no raw value", {"nullable"}, {}, false, nullptr},
        {"undefined painted on a card", {}, {"作者", "undefined"}, false, "\"undefined\""},
        {"NaN", {"NaN 人看过"}, {}, false, "\"NaN\""},
        {"an object's text form", {"[object Object]"}, {}, false, "object's text form"},
        {"a price in one text", {"¥12.00"}, {}, false, nullptr},
        {"a price with a space", {"￥ 3"}, {}, false, nullptr},
        {"a sign and its figure as two labels", {"¥", "18.8"}, {}, false, nullptr},
        {"a sign and its figure painted in two sizes", {}, {"¥", "30"}, false, nullptr},
        {"a sign before the field its amount is typed in", {"¥"}, {}, true, nullptr},
        {"a sign alone", {"¥"}, {}, false, "currency sign"},
        {"a sign and a space", {"价格 ¥ "}, {}, false, "currency sign"},
        {"a sign before words", {"￥VIP专属"}, {}, false, "currency sign"},
        {"a custom emoji left as its code", {"今天好开心:贴纸1:"}, {}, false, ":贴纸1:"},
        {"a custom emoji painted as its code", {}, {":开心:"}, false, ":开心:"},
        {"a colon text that is no emoji code", {"时间: 12:30"}, {}, false, nullptr},
    };
    const QStringList codes = {":贴纸1:", ":开心:"};
    for (const Case& c : cases) {
        QWidget page;
        page.resize(480, 60);
        auto* row = new QHBoxLayout(&page);
        row->setSpacing(2);
        for (const QString& text : c.labels)
            row->addWidget(new QLabel(text));
        if (!c.painted.isEmpty())
            row->addWidget(new PaintedCard(c.painted));
        if (c.field)
            row->addWidget(new QLineEdit);
        row->addStretch(1);
        page.show();
        QCoreApplication::processEvents();
        const QList<RawValue> found = rawValues(&page, codes);
        if (!c.fault) {
            EXPECT_TRUE(found.isEmpty())
                << c.name << ": " << (found.isEmpty() ? "" : found[0].what.toStdString());
            continue;
        }
        ASSERT_EQ(found.size(), 1) << c.name;
        EXPECT_TRUE(found[0].what.contains(QString::fromUtf8(c.fault)))
            << c.name << ": " << found[0].what.toStdString();
    }
}

// Every line of the walk's tables says why it is there.
TEST(WalkJudge, EveryTableLineHasItsReason) {
    EXPECT_EQ(tables().malformed(), QStringList());
    EXPECT_TRUE(tables().endsPageNames.contains("backButton"));
    EXPECT_FALSE(tables().endsPageNames.reason("backButton").isEmpty());
}

} // namespace
} // namespace kavri::walk
