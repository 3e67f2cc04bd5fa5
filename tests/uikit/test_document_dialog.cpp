/*
 * Drives a document dialog through the two ways its confirm button comes alive: a text that fits
 * counts as read once shown, a longer one only after its scroll bar has reached the maximum.
 * Callbacks count what each click did, and waitUntil lets layout settle before scroll state is
 * read.
 */
#include "dialog_fakes.h"
#include "kavri_app/component/dialogs/document_dialog.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

TEST(DocumentDialog, AShortTextIsReadOnceShownALongOneAtItsEnd) {
    DialogWindow w;
    int confirmed = 0;
    int closes = 0;
    auto* shortDoc = new GeneralDocumentDialog(
        "墨舟平台活动举办须知", "17", [&] { ++confirmed; }, [&] { ++closes; }, false, &w.window);
    shortDoc->resize(380, 400);
    shortDoc->show();
    click(shortDoc->confirmButton());
    EXPECT_EQ(confirmed, 0); // nothing has arrived yet
    shortDoc->setDocument("活动须知", "一、活动须真实有效。");
    ASSERT_TRUE(waitUntil([&] { return shortDoc->reachedEnd(); }));
    click(shortDoc->confirmButton());
    EXPECT_EQ(confirmed, 1);
    // Confirming runs the close callback too, so one click raises both counters.
    EXPECT_EQ(closes, 1);
    delete shortDoc;

    auto* longDoc = new GeneralDocumentDialog(
        "墨舟平台活动举办须知", "17", [&] { ++confirmed; }, [&] { ++closes; }, false, &w.window);
    longDoc->resize(380, 600);
    longDoc->show();
    QString text;
    for (int i = 1; i <= 80; ++i)
        text += QString("%1. 活动规则第 %1 条：奖品须在活动结束后三十日内发放。\n\n").arg(i);
    longDoc->setDocument("活动须知", text);
    // Without a scroll range the check below could pass merely because nothing was laid out yet.
    ASSERT_TRUE(waitUntil([&] { return longDoc->content()->verticalScrollBar()->maximum() > 0; }));
    EXPECT_FALSE(longDoc->reachedEnd());
    shoot(longDoc, "dialog_document.png");
    click(longDoc->cancelButton());
    // The counters carry over from the short document: cancelling takes closes from 1 to 2 and
    // leaves confirmed at 1.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(confirmed, 1);
}

TEST(DocumentDialog, ScrollingToTheEndEnablesConfirmForGood) {
    DialogWindow w;
    int confirmed = 0;
    GeneralDocumentDialog doc(
        "须知", "17", [&] { ++confirmed; }, [] {}, false, &w.window);
    doc.resize(380, 500);
    doc.show();
    QString text;
    for (int i = 1; i <= 80; ++i)
        text += QString("第 %1 条\n\n").arg(i);
    doc.setDocument("须知", text);
    QScrollBar* bar = doc.content()->verticalScrollBar();
    // At a maximum of 0, halfway and end would be the same position.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum() / 2);
    EXPECT_FALSE(doc.reachedEnd());
    bar->setValue(bar->maximum());
    EXPECT_TRUE(doc.reachedEnd());
    // Returning to the top must not undo the reached state.
    bar->setValue(0);
    EXPECT_TRUE(doc.reachedEnd());
    click(doc.confirmButton());
    EXPECT_EQ(confirmed, 1);
}
