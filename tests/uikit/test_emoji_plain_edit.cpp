// A text field given a record's text of joined emoji holds each emoji as a stand-in picture of its
// advance, so that its paragraph is laid out without the font engine seeing a colour emoji, and
// still gives back, copies, takes by paste and edits the text as written. A record's text folded
// to a few lines goes through the same layout: as many lines as asked, the last ending in an
// ellipsis when more follows, the lines keeping the text as written, ten thousand joined emoji
// costing the font engine what their one emoji does and still showing in colour.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/local_service_fixture.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::outputPath;

namespace {

QString joinedEmojiTimes(int times) {
    return QString::fromUtf8("👩\u200d👩\u200d👧").repeated(times);
}

// Pixels far warmer than grey: a colour emoji's, never a text's in black.
int warmPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).red() - QColor(image.pixel(x, y)).blue() > 80 ? 1 : 0;
    return n;
}

// Pixels of anything drawn on the field's white.
int inkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return n;
}

} // namespace

TEST(EmojiPlainEdits, AFieldHoldsEmojiAsStandInsAndGivesBackCopiesAndTakesTheText) {
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"plain", QStringLiteral("冬日打卡第三期 with words")},
        {"a body of joined emoji", joinedEmojiTimes(int(bounded::kBody / 8))},
        {"mixed over lines",
         QString::fromUtf8(
             "喜欢 😀👍 画画\n第二行 👩\u200d👩\u200d👧 1️⃣ 🇨🇳 end")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountedTextEdit field(QStringLiteral("说点什么"), int(bounded::kBody), 4);
        QString told;
        QObject::connect(&field, &CountedTextEdit::textChanged, [&](const QString& t) { told = t; });
        field.resize(320, 200);
        field.show();
        field.setText(c.text);
        QPlainTextEdit* edit = field.edit();
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(told, c.text) << "the field tells of the text it holds";
        // What the document lays out holds no emoji: each stands as one object character.
        EXPECT_FALSE(emoji::has(edit->toPlainText()));
        // Drawn as Qt's own field of the same text draws it: the same colour, the same ink.
        QPlainTextEdit theirs;
        theirs.setStyleSheet(edit->styleSheet());
        theirs.setFont(edit->font());
        theirs.resize(edit->size());
        theirs.show();
        theirs.setPlainText(c.text);
        const QImage ours = edit->viewport()->grab().toImage();
        const QImage qt = theirs.viewport()->grab().toImage();
        ours.save(outputPath(QStringLiteral("emoji_plain_edit_%1_ours.png").arg(int(c.text.size()))));
        qt.save(outputPath(QStringLiteral("emoji_plain_edit_%1_qt.png").arg(int(c.text.size()))));
        EXPECT_NEAR(warmPixels(ours), warmPixels(qt), warmPixels(qt) / 4 + 10);
        EXPECT_NEAR(inkPixels(ours), inkPixels(qt), inkPixels(qt) / 4 + 10);

        edit->selectAll();
        edit->copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text) << "a copy carries the text as written";

        edit->clear();
        QGuiApplication::clipboard()->setText(c.text);
        edit->paste();
        EXPECT_EQ(field.text(), c.text) << "a paste is the text as written";
        EXPECT_FALSE(emoji::has(edit->toPlainText()));

        // Typed after the last character, and taken off again; one more backspace takes the last
        // emoji (or character) whole.
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("ab"));
        EXPECT_EQ(field.text(), c.text + QStringLiteral("ab"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        const QList<emoji::Cluster> found = emoji::clusters(c.text);
        const bool endsInEmoji =
            !found.isEmpty() && found.last().start + found.last().length == c.text.size();
        EXPECT_EQ(field.text(), c.text.left(c.text.size() - (endsInEmoji ? found.last().length : 1)));
    }
}

// A part of the text selected is copied as written, emoji whole.
TEST(EmojiPlainEdits, ASelectionCopiesItsPartOfTheText) {
    const QString text = QString::fromUtf8("前 👩\u200d👩\u200d👧😀 中\n后 🎨 尾");
    EmojiPlainEdit edit;
    edit.setText(text);
    // Positions in the document: each emoji one.
    const struct {
        int from, to;
        QString copied;
    } cases[] = {
        {0, 2, QStringLiteral("前 ")},
        {2, 4, QString::fromUtf8("👩\u200d👩\u200d👧😀")},
        {3, 9, QString::fromUtf8("😀 中\n后 ")},
        {9, 12, QString::fromUtf8("🎨 尾")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        QTextCursor cursor(edit.document());
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        edit.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
    }
}

namespace {

const QString kFoldedJoined = QString::fromUtf8("👩\u200d👩\u200d👧");

// What the lines show of the text, the ellipsis taken off the last one.
QString foldedShown(QStringList lines) {
    if (!lines.isEmpty() && lines.last().endsWith(QStringLiteral("…")))
        lines.last().chop(1);
    return lines.join(QString());
}

} // namespace

TEST(EmojiElidedLines, FoldsATextToItsLinesAndEndsTheLastInAnEllipsisWhenMoreFollows) {
    QFont font;
    font.setPixelSize(14);
    const qreal width = 160;
    const QString longWords = QStringLiteral("海边的风很大，信差还没有来。").repeated(12);
    const struct {
        const char* name;
        QString text;
        int lines;
        int shown; // lines shown
        bool cut;
    } cases[] = {
        {"a short text", QStringLiteral("一行"), 2, 1, false},
        {"two short lines as written", QStringLiteral("第一行\n第二行"), 2, 2, false},
        {"three short lines into two: the last two run on", QStringLiteral("第一行\n第二行\n第三行"), 2, 2,
         false},
        {"four lines into two", QStringLiteral("第一行\n第二行\n第三行很长很长很长很长\n第四行"), 2, 2, true},
        {"a long text", longWords, 2, 2, true},
        {"a long text into three", longWords, 3, 3, true},
        {"a word wider than the line", QStringLiteral("https://example.invalid/").repeated(8), 2, 2, true},
        {"ten thousand joined emoji", kFoldedJoined.repeated(10'000), 2, 2, true},
        {"emoji among words", QString::fromUtf8("今天😀画了👍一张") + kFoldedJoined.repeated(40), 2, 2, true},
        {"an empty text", QString(), 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool cut = !c.cut;
        const QStringList lines = emoji::elidedLines(c.text, font, width, c.lines, &cut);
        EXPECT_EQ(lines.size(), c.shown);
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(!lines.isEmpty() && lines.last().endsWith(QStringLiteral("…")), c.cut);
        for (const QString& line : lines)
            EXPECT_LE(emoji::horizontalAdvance(line, font), width + 1) << line.toStdString();
        // The lines hold the text as written, from its start, its emoji whole; a break the last
        // line runs on over is a space there.
        QString written = c.text;
        written.remove(QLatin1Char('\n'));
        QString shown = foldedShown(lines);
        shown.remove(QLatin1Char(' '));
        if (c.cut) {
            EXPECT_TRUE(written.startsWith(shown)) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, written);
        }
    }
}

TEST(EmojiElidedLines, TenThousandJoinedEmojiCostTheFontEngineWhatOneDoesAndShowInColour) {
    const QString body = kFoldedJoined.repeated(10'000);
    CustomTextMaxLines folded(body, TextStyle{14}, 2, QStringLiteral("查看全文"));
    const qint64 before = emoji::glyphsDecoded();
    folded.resize(300, folded.heightForWidth(300));
    folded.show();
    const QImage shown = folded.grab().toImage();
    shown.save(outputPath(QStringLiteral("emoji_elided_lines_folded.png")));
    EXPECT_TRUE(folded.exceeds(300));
    EXPECT_GT(warmPixels(shown), 200) << "the emoji are drawn in colour";
    // One emoji, measured once and drawn at a few places within a pixel.
    EXPECT_LE(emoji::glyphsDecoded() - before, 6);
    // Two lines and the label under them.
    const qreal line = QFontMetricsF(folded.font()).height();
    EXPECT_LT(folded.heightForWidth(300), int(4 * line));
    EXPECT_GT(folded.heightForWidth(300), int(2 * line));

    // A question quoting a record's text: three lines at the most, the emoji drawn as pictures.
    const qint64 asked = emoji::glyphsDecoded();
    ConfirmDialog dialog(
        QStringLiteral("删除「") + body + QStringLiteral("」？"), std::nullopt, [] {}, [] {});
    dialog.resize(dialog.sizeHint().expandedTo(QSize(320, 160)));
    dialog.show();
    const QImage question = dialog.grab().toImage();
    question.save(outputPath(QStringLiteral("emoji_elided_lines_confirm.png")));
    const QStringList lines = dialog.messageLabel()->text().split(QLatin1Char('\n'));
    EXPECT_LE(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…")));
    EXPECT_TRUE((QStringLiteral("删除「") + body).startsWith(foldedShown(lines)));
    EXPECT_GT(warmPixels(question), 200);
    EXPECT_LE(emoji::glyphsDecoded() - asked, 12);
}
