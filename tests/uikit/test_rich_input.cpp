#include "kavri_app/component/rich_input/rich_input.h"
#include "support/utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::S;

namespace {
struct RichInputTest : ::testing::Test {
    RichInput input;
    void SetUp() override {
        input.setCustomEmoji({{S(":cat:"), S("http://127.0.0.1/cat.png")}});
        input.setImageProvider([](const QString&) { return QImage(); });
        input.resize(360, 120);
        input.show();
        input.setFocus();
    }
    int documentLength() const { return input.document()->characterCount() - 1; }
};
} // namespace

TEST_F(RichInputTest, TypedSpecialTextsBecomeSingleElements) {
    QTest::keyClicks(&input, "hi @amy there");
    EXPECT_EQ(input.text(), S("hi @amy there"));
    // "hi " + one element for "@amy " + "there"
    EXPECT_EQ(documentLength(), 3 + 1 + 5);
    EXPECT_EQ(input.caretPosition(), 13);
    // What is typed right after an element is plain text, not a part of the element.
    QTextCursor end(input.document());
    end.movePosition(QTextCursor::End);
    EXPECT_EQ(end.charFormat().objectType(), int(QTextFormat::NoObject));

    input.setText(S("see 10:30 and :cat:"));
    // Colons of ordinary text hide nothing: the last ":cat:" never closes, all stays text.
    EXPECT_EQ(documentLength(), int(input.text().size()));
    input.setText(S("[@x]"));
    EXPECT_EQ(documentLength(), 4);
    input.setText(S("a :cat: [12] $5$ b"));
    EXPECT_EQ(documentLength(), 2 + 1 + 1 + 1 + 1 + 1 + 2);
    EXPECT_EQ(input.text(), S("a :cat: [12] $5$ b"));
}

TEST_F(RichInputTest, OneBackspaceRemovesAWholeElement) {
    QTest::keyClicks(&input, "hi @amy ");
    QTest::keyClick(&input, Qt::Key_Backspace);
    EXPECT_EQ(input.text(), S("hi "));

    input.setText(S("x[12]y"));
    input.moveCursor(QTextCursor::End);
    QTest::keyClick(&input, Qt::Key_Left);
    QTest::keyClick(&input, Qt::Key_Backspace);
    EXPECT_EQ(input.text(), S("xy"));

    // The caret steps over an element, and a selection takes it whole.
    input.setText(S("a:cat:b"));
    input.moveCursor(QTextCursor::Start);
    QTest::keyClick(&input, Qt::Key_Right);
    QTest::keyClick(&input, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(input.selectedActualText(), S(":cat:"));
    EXPECT_EQ(input.caretPosition(), 6);
    QTest::keyClick(&input, Qt::Key_Delete);
    EXPECT_EQ(input.text(), S("ab"));
}

TEST_F(RichInputTest, CopyAndCutLeaveEmojiCodesOffTheClipboard) {
    input.setText(S("10:30:00"));
    input.selectAll();
    QTest::keyClick(&input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), S("1000"));
    EXPECT_EQ(input.text(), S("10:30:00"));
    EXPECT_FALSE(input.textCursor().hasSelection());
    EXPECT_EQ(input.caretPosition(), 8);

    input.setText(S("hi :cat: there"));
    input.selectAll();
    input.copyFiltered();
    EXPECT_EQ(QApplication::clipboard()->text(), S("hi  there"));

    input.setText(S("ab:cat:cd"));
    input.selectAll();
    QTest::keyClick(&input, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(input.text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), S("abcd"));

    // Pasting brings the text back as actual text, its special texts shown again.
    QApplication::clipboard()->setText(S("ok @bo !"));
    input.paste();
    EXPECT_EQ(input.text(), S("ok @bo !"));
    EXPECT_EQ(documentLength(), 3 + 1 + 1);
}
