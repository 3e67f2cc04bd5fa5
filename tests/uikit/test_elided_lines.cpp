// A text in at most a few lines, the last one elided when the text goes on: its lines are those of
// the whole text laid out, in either flow, while only as much of it is laid out as they hold, and
// once per width however often its layouts and paints ask.
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/local_service_fixture.h"
#include "support/pinned_font.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::pinnedFont;

namespace {

// The lines of the whole text laid out as one run, the last one holding the rest, elided.
QStringList wholeRunLines(const QString& text, const QFont& font, int lines, int width) {
    QStringList out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (out.size() == lines - 1) {
            out << QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight,
                                                  width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.isEmpty() ? QStringList{QString()} : out;
}

// The lines of the whole text laid out paragraph by paragraph; the last one shown ends in "……"
// when anything follows it.
QStringList wholeWrittenLines(const QString& text, const QFont& font, int lines, int width) {
    QStringList all;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            all << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            all << QString();
    }
    if (all.size() <= lines)
        return all;
    QStringList out = all.mid(0, lines);
    out.last() = QFontMetricsF(font).elidedText(out.last() + QStringLiteral("……"), Qt::ElideRight, width);
    return out;
}

struct Case {
    const char* name;
    QString text;
};

const QList<Case>& cases() {
    static const QList<Case> all = [] {
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << QStringLiteral("第%1行").arg(i);
        return QList<Case>{
            {"short", QStringLiteral("一行就够的简介")},
            {"two lines", QStringLiteral("简介 ").repeated(30)},
            {"words", QStringLiteral("这是一段创作者的简介 ").repeated(1000)},
            {"unbroken", QString(u'长').repeated(bounded::kBody)},
            {"joined emoji",
             QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8E\xA8").repeated(2000)},
            {"ten written lines", ten.join(QLatin1Char('\n'))},
            {"three written lines", QStringLiteral("一\n二\n三")},
            {"long paragraphs",
             (QStringLiteral("很长的一段回复 ").repeated(30) + QLatin1Char('\n')).repeated(300)},
        };
    }();
    return all;
}

} // namespace

TEST(ElidedLines, ARunShowsTheWholeTextsLinesFromALinesWorthOfItLaidOutOncePerWidth) {
    const QFont font = pinnedFont(12);
    const int lines = 3;
    const int widths[] = {120, 260};
    for (const Case& c : cases()) {
        ElidedLines brief(c.text, lines, ElidedLines::Flow::RunOn, Qt::black);
        brief.setFont(font);
        brief.resize(widths[0], 40);
        brief.setFoldedLines(2);
        const QStringList whole[] = {wholeRunLines(c.text, font, lines, widths[0]),
                                     wholeRunLines(c.text, font, lines, widths[1])};
        for (int turn = 0; turn < 5; ++turn)
            for (int i = 0; i < int(std::size(widths)); ++i) {
                const int w = widths[i];
                EXPECT_EQ(brief.shownLines(w), whole[i]) << c.name << " at " << w;
                EXPECT_EQ(brief.heightForWidth(w),
                          brief.shownLines(w).size() * QFontMetrics(font).lineSpacing());
            }
        EXPECT_EQ(brief.takesTap(), whole[0].size() > 2) << c.name;
        // Each width once, from at most its shown lines' worth and the ellipsis's line, and the
        // hand's question once from its folded lines and one more.
        const qint64 most = std::size(widths) * ((lines + 1) * bounded::kLine + 1) + 3 * bounded::kLine;
        EXPECT_LE(brief.charactersLaidOut(), most) << c.name;
    }
}

TEST(ElidedLines, AsWrittenShowsTheWholeTextsLinesEndingInAMarkFromWhatTheyHoldOncePerWidth) {
    const QFont font = pinnedFont(13);
    const int lines = 8;
    const int widths[] = {300, 180};
    for (const Case& c : cases()) {
        ElidedLines reply(c.text, lines, ElidedLines::Flow::AsWritten, Qt::black);
        reply.setFont(font);
        reply.resize(widths[0], 100);
        qint64 handed = 0;
        for (int turn = 0; turn < 5; ++turn) {
            for (const int w : widths) {
                const QStringList whole = wholeWrittenLines(c.text, font, lines, w);
                EXPECT_EQ(reply.shownLines(w), whole) << c.name << " at " << w;
                EXPECT_EQ(reply.heightForWidth(w), whole.size() * QFontMetrics(font).lineSpacing()) << c.name;
            }
            reply.repaint();
            if (turn == 0)
                handed = reply.charactersLaidOut();
        }
        EXPECT_EQ(reply.charactersLaidOut(), handed) << c.name << ": laid out again";
        // A long text: far less than the whole of it, at both widths.
        if (c.text.size() > 2 * bounded::kLine) {
            EXPECT_LT(reply.charactersLaidOut(), c.text.size() / 2) << c.name;
        }
    }
}

// A tap on a brief that holds more than its folded lines unfolds it; on one that holds no more,
// or on a text that folds nothing, it goes on to what holds it.
TEST(ElidedLines, ATapIsTakenOnlyWhenTheTextHasMoreThanItsFoldedLines) {
    struct Holder final : QWidget {
        int released = 0;
        void mouseReleaseEvent(QMouseEvent*) override { ++released; }
    };
    const struct {
        const char* name;
        QString text;
        int folded;
        bool taken;
    } taps[] = {
        {"long, folded", QStringLiteral("简介 ").repeated(200), 2, true},
        {"short, folded", QStringLiteral("短"), 2, false},
        {"long, no fold", QStringLiteral("简介 ").repeated(200), -1, false},
    };
    for (const auto& t : taps) {
        Holder holder;
        auto* text = new ElidedLines(t.text, 4, ElidedLines::Flow::RunOn, Qt::black, &holder);
        text->setFont(pinnedFont(12));
        if (t.folded >= 0)
            text->setFoldedLines(t.folded);
        (new QVBoxLayout(&holder))->addWidget(text);
        holder.resize(200, 120);
        holder.show();
        int tapped = 0;
        QObject::connect(text, &ElidedLines::tapped, [&] { ++tapped; });
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(10, 5));
        EXPECT_EQ(tapped, t.taken ? 1 : 0) << t.name;
        EXPECT_EQ(holder.released, t.taken ? 0 : 1) << t.name;
        EXPECT_EQ(text->cursor().shape(), t.taken ? Qt::PointingHandCursor : Qt::ArrowCursor) << t.name;
    }
}

namespace {

// How much of `text` its first `lines` lines as written hold at `width`, line breaks counted.
qsizetype writtenHeld(const QString& text, const QFont& font, int lines, int width) {
    qsizetype held = 0;
    int laid = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && laid < lines;
             line = layout.createLine()) {
            line.setLineWidth(width);
            held += line.textLength();
            ++laid;
        }
        layout.endLayout();
        if (laid >= lines)
            return held;
        ++held;
        if (paragraph.isEmpty())
            ++laid;
    }
    return held;
}

} // namespace

// A stack of pages asks each page about its size at every width it is asked about, shown or not:
// a handful of widths, each laid out once however often they come round again. And however many
// characters a line holds (a joined emoji is eight), a width is laid out from little more than
// what its lines hold, past a first guess of a quarter of the width for each line.
TEST(ElidedLines, EachOfAHandfulOfWidthsIsLaidOutOnceFromLittleMoreThanItsLinesHold) {
    // The program's own font, as the pages use it: a joined emoji is narrow in it, and a line holds
    // more characters than a quarter of its width.
    QFont font;
    font.setPixelSize(13);
    const int lines = 8;
    const int widths[] = {44, 300, 414, 790, 1294};
    for (const Case& c : cases()) {
        for (const ElidedLines::Flow flow : {ElidedLines::Flow::AsWritten, ElidedLines::Flow::RunOn}) {
            const bool written = flow == ElidedLines::Flow::AsWritten;
            const std::string name = std::string(c.name) + (written ? ", as written" : ", run on");
            ElidedLines reply(c.text, lines, flow, Qt::black);
            reply.setFont(font);
            reply.resize(300, 100);
            qint64 handed = 0;
            for (int turn = 0; turn < 3; ++turn) {
                for (const int w : widths) {
                    const qint64 before = reply.charactersLaidOut();
                    const QStringList shown = reply.shownLines(w);
                    if (turn == 0 && written) {
                        EXPECT_EQ(shown, wholeWrittenLines(c.text, font, lines, w)) << name << " at " << w;
                        const qint64 guess = qint64(lines + 1) * std::max(16, w / 4);
                        const qint64 held = writtenHeld(c.text, font, lines, w);
                        EXPECT_LE(reply.charactersLaidOut() - before, guess + held + held / 2)
                            << name << " at " << w;
                    }
                }
                if (turn == 0)
                    handed = reply.charactersLaidOut();
            }
            EXPECT_EQ(reply.charactersLaidOut(), handed) << name << ": laid out again";
        }
    }
}

// A row bound to another record shows the new text's lines, and tells whether it goes on past them;
// bound again to the same text, it lays nothing out again.
TEST(ElidedLines, ANewTextShowsItsOwnLinesAndTellsWhetherItGoesOn) {
    const QFont font = pinnedFont(12);
    const int lines = 2;
    const int width = 260;
    ElidedLines row(QStringLiteral("先前的一行"), lines, ElidedLines::Flow::AsWritten, Qt::black);
    row.setFont(font);
    row.resize(width, 40);
    for (const Case& c : cases()) {
        ASSERT_EQ(row.shownLines(width).size(), qsizetype(1)) << c.name;
        row.setText(c.text);
        EXPECT_EQ(row.shownLines(width), wholeWrittenLines(c.text, font, lines, width)) << c.name;
        const bool more = wholeWrittenLines(c.text, font, 1000, width).size() > lines;
        EXPECT_EQ(row.goesOn(width), more) << c.name;
        const qint64 handed = row.charactersLaidOut();
        row.setText(QString(c.text));
        row.shownLines(width);
        row.goesOn(width);
        row.repaint();
        EXPECT_EQ(row.charactersLaidOut(), handed) << c.name << ": laid out again";
        row.setText(QStringLiteral("先前的一行"));
    }
    ElidedLines name(QString(), 1, ElidedLines::Flow::RunOn, Qt::black);
    name.setFont(font);
    for (const Case& c : cases()) {
        name.setText(c.text);
        EXPECT_EQ(name.shownLines(width), wholeRunLines(c.text, font, 1, width)) << c.name;
        EXPECT_EQ(name.goesOn(width), wholeRunLines(c.text, font, 2, width).size() > 1) << c.name;
    }
}
