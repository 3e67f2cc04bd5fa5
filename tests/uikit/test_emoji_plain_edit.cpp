// A text field given a record's text of joined emoji holds each emoji as a stand-in picture of its
// advance, so that its paragraph is laid out without the font engine seeing a colour emoji, and
// still gives back, copies, takes by paste and edits the text as written.
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/local_service_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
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
