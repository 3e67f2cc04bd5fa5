// Asks to an OC against the local service: the list and its owner's buttons, one ask with its
// replies, the reply form's pictures and choices, the ask form's limit, and the two sheets a
// reply speaks through.
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/emoji_text.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/oc/ask/ask_logic.h"
#include "kavri_app/pages/home/oc/select/oc_pickers.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "oc_fixture.h"
#include "support/long_text_checks.h"
#include "support/real_click.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

using OcAsks = OcFixture;

// QString counts UTF-16 units and this emoji takes two, so a cut can come out shorter than its
// limit. In the edge case 49 letters plus the pair make 51 units; stopping at 50 would leave half
// a pair, so the whole pair goes and 49 remain.
TEST(OcAskRules, CuttingToFiftyUnitsNeverSplitsAPair) {
    const QString emoji = QString::fromUtf8("😀");
    EXPECT_EQ(cutToUnits(QString(80, 'a'), 50).size(), 50);
    const QString edge = QString(49, 'a') + emoji; // the pair at units 50 and 51
    EXPECT_EQ(cutToUnits(edge, 50), QString(49, 'a'));
    EXPECT_EQ(cutToUnits(QString(48, 'a') + emoji, 50).size(), 50); // a whole pair at the end stays
}

TEST_F(OcAsks, TheAskFormCutsAtFiftyAndPublishesOnce) {
    ASSERT_TRUE(navigator().toNamed("/publish/ask?name=白夜&ocID=801"));
    auto* c = di().find<PublishOCAskLogic>();
    ASSERT_NE(c, nullptr);
    auto* field = navigator().topPage()->findChild<QPlainTextEdit*>("askField");
    // U+95EE is one unit per character, so 80 of them become exactly 50. Comparing the whole toast
    // list, not just looking for the text in it, also shows that the cut, which changes the field
    // again, raises no second toast.
    field->setPlainText(QString(80, QChar(0x95EE)));
    EXPECT_EQ(toastTexts(), QStringList{"内容最多50字"});
    EXPECT_EQ(field->toPlainText().size(), 50);
    EXPECT_EQ(navigator().topPage()->findChild<QLabel*>("askCounter")->text(), "字数：50/50");
    // The same edge through the form: 51 units come in, the limit falls inside the pair, and the
    // logic counts 49, not 50.
    field->setPlainText(QString(49, 'a') + QString::fromUtf8("😀"));
    EXPECT_EQ(c->textCount(), 49);

    field->setPlainText("你喜欢下雨天吗？");
    int published = 0;
    // The subscription is tied to this object. It is declared after the counter and so destroyed
    // before it, while the handler's reference to the counter is still valid.
    QObject context;
    EventBusUtils::instance().on(
        &context, [&](const EventbusEntity& e) { published += e.is(EventKind::askPublish) ? 1 : 0; });
    navigator().topPage()->findChild<QPushButton*>("publishAsk")->click();
    // Publishing runs asynchronously after the click. The form was the sole page, so an empty
    // stack means it has closed itself; the event is awaited separately because nothing here fixes
    // which of the two comes first.
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return published == 1; }));
    EXPECT_EQ(sent("SAVEOCASKS").value("contents"), "你喜欢下雨天吗？");
    EXPECT_TRUE(toastTexts().contains("发布成功"));
}

TEST_F(OcAsks, TheOwnersListOffersReplyOnlyUnansweredAndDeletesThroughTheServer) {
    ASSERT_TRUE(navigator().toNamed("/oc/ask?name=白夜&ocID=801&isOneself=1&timeTag=5"));
    // The logic's tag is its name followed by the ocID and the timeTag of the route, here 801 and
    // 5. Changing either in the route above means changing this lookup too.
    auto* c = di().find<OCAskLogic>("OCAskLogic8015");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitUntil([&] { return c->pagingState().dataList.size() == 4; }));
    EXPECT_EQ(sent("PAGEOCASKS").value("ocid"), "801");
    QWidget* page = navigator().topPage();
    // All four rows own a reply button, hidden where the ask is answered, so the number of buttons
    // shows only that the rows are built. The loop below then counts the visible ones, and
    // isVisibleTo(page) judges that relative to the page even if the page itself is not on screen.
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QPushButton*>("askReply").size() >= 4; }));
    int replies = 0;
    for (QPushButton* b : page->findChildren<QPushButton*>("askReply"))
        replies += b->isVisibleTo(page) ? 1 : 0;
    EXPECT_EQ(replies, 2); // 3001 and 3013 are unanswered; 3005 and 3009 are answered
    shoot(navigator().view(), "oc_ask_list.png");

    // The delete answers true first and the list shrinks from 4 to 3 afterwards, hence the second
    // wait rather than an immediate comparison.
    ASSERT_TRUE(await(c->ocAsksDelete("3001")));
    ASSERT_TRUE(waitUntil([&] { return c->pagingState().dataList.size() == 3; }));
    EXPECT_TRUE(toastTexts().contains("已删除"));
}

TEST_F(OcAsks, TheDetailCountsRepliesAndLeavesOnceAfterADelete) {
    // The list is opened first so that the detail has a page beneath it. The last assertion needs
    // it: leaving twice would take this page away as well.
    ASSERT_TRUE(navigator().toNamed("/oc/ask?name=白夜&ocID=801&isOneself=1&timeTag=5"));
    ASSERT_TRUE(navigator().toNamed("/oc/ask/detail?askId=3001&timeTag=9"));
    auto* c = di().find<AskDetailLogic>("AskDetailLogic30019");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitUntil([&] { return c->ask().has_value(); }));
    EXPECT_EQ(c->replyCountText(), "(共0条)");
    EXPECT_TRUE(c->isOwner());

    // A reply as one of the member's OCs: both lists reload and count it.
    auto* newest = di().find<AskDetailReplyListLogic>(c->replyListTag("new"));
    ASSERT_NE(newest, nullptr);
    // An empty first argument answers the ask itself; further down the same call with a reply's id
    // answers that reply. The last argument is the OC that speaks, sent as reOCid.
    ASSERT_TRUE(await(c->replyAsk("", "当然", "801")));
    ASSERT_TRUE(waitUntil([&] { return newest->pagingState().dataList.size() == 1; }));
    EXPECT_EQ(sent("ADDOCREPLYS").value("reOCid"), "801");
    const QString replyId = *newest->pagingState().dataList[0].id;
    ASSERT_TRUE(await(c->replyAsk(replyId, "那一起去", "802")));
    // The second answer nests under the first, so the list keeps its single entry and the growth
    // shows in reReplys. That field is optional and is tested before it is dereferenced, as it may
    // still be empty while the reload runs.
    ASSERT_TRUE(waitUntil([&] {
        return newest->pagingState().dataList.size() == 1 && newest->pagingState().dataList[0].reReplys &&
               newest->pagingState().dataList[0].reReplys->size() == 1;
    }));
    ASSERT_TRUE(await(c->ocReplyLiked(replyId)));
    EXPECT_EQ(toastTexts().last(), "操作成功");
    // Loading is awaited here so that the count below comes from a fresh answer of the service.
    // One reply to the ask plus one reply to that reply gives 2, so nested replies count too.
    await(c->loadData());
    EXPECT_EQ(c->replyCountText(), "(共2条)");
    shoot(navigator().view(), "oc_ask_detail.png");
    // Folded, the bar's title is the ask's icon and its text.
    auto* bar = navigator().topPage()->findChild<SliverAppBar*>("askAppBar");
    ASSERT_NE(bar, nullptr);
    // An offset far beyond the bar's height folds it fully without scrolling the page; the
    // assertion after it confirms that, since the folded title is what the next lines examine.
    bar->setShrinkOffset(10000);
    ASSERT_TRUE(bar->isCollapsed());
    auto* folded = bar->findChild<QWidget*>("askFoldedTitle");
    ASSERT_NE(folded, nullptr);
    EXPECT_NE(folded->findChild<QWidget*>("askIcon"), nullptr);
    EXPECT_EQ(folded->findChild<QLabel*>()->text(), c->askText().left(12));

    // The page leaves once: the list below it stays.
    QPointer<AskDetailLogic> alive(c);
    // From here on the raw pointer c must not be used: leaving the page destroys its logic, which
    // the guarded pointer reports by turning null.
    ASSERT_TRUE(await(c->ocAsksDelete(navigator().topPage())));
    ASSERT_TRUE(waitUntil([&] { return !alive; }));
    // A second, late step back would arrive after the logic is gone, so pending work is given time
    // to run before the stack is compared.
    settle();
    EXPECT_EQ(navigator().stack(), QStringList{"/oc/ask"});
}

// An ask of a body's length is broken into lines once per width on the list and on its detail,
// and so is an answer to it: the pages ask their cards' heights again and again as they lay
// themselves out, and paint them at every scroll.
TEST_F(OcAsks, ALongAskAndItsAnswerAreBrokenIntoLinesOncePerWidth) {
    // Pages stay on the stack through the loop, and a logic is registered under its id and
    // timeTag. Counting up gives each page its own: 21 and 22 in the first round, 23 and 24 in the
    // next.
    int tag = 20;
    for (const LongTextCase& c : longTextCases(QStringLiteral("下雨天适合在窗边画画吗？ok "))) {
        // The ask and the answer below carry the same long text, so the one text case is measured
        // in three places: the list row, the detail and the answer's card.
        const QVariantMap ask{{"id", "3001"},           {"MemberId", "10023"},
                              {"FirstName", "青柠"},    {"Face", "demo/avatar.png"},
                              {"Contents", c.text},     {"ReplyNum", "1"},
                              {"IsReply", "0"},         {"OCid", "801"},
                              {"OCName", "白夜"},       {"OCFace", "demo/avatar.png"},
                              {"IsIgnore", "0"},        {"AccTime", "2024-12-03 20:00:00"},
                              {"AccTimeTitle", "12-03"}};
        const QVariantMap answer{
            {"id", "3301"},       {"askId", "3001"},          {"contactNum", "0"},  {"level", "1"},
            {"reOCid", "700"},    {"imageCount", "0"},        {"contents", c.text}, {"accTimeTitle", "昨天"},
            {"reOCName", "阿离"}, {"reOCFace", "oc/700.png"}, {"memberId", "1000"}, {"toOCid", "0"},
            {"upNum", "5"},       {"isUpReview", "0"}};
        // Generic because it receives both EmojiText and AskReplyCard. The lambda repeats the
        // layout questions at an unchanged width, so a widget that breaks its text again for each
        // question is caught by the count.
        const auto checked = [&](auto* widget, const char* where) {
            const std::string name = std::string(c.name) + " " + where;
            expectMeasuredOncePerWidth(widget, 4 * c.text.size(), name.c_str(), [widget] {
                // What a page laying itself out again asks.
                widget->heightForWidth(widget->width());
                widget->sizeHint();
                widget->updateGeometry();
                QCoreApplication::processEvents();
            });
        };
        // Both conditions matter: other texts on the page also use EmojiText, and a match that is
        // not visible would have no settled width to measure. Null means not there yet, which lets
        // waitUntil poll it.
        const auto shownText = [&]() -> EmojiText* {
            for (EmojiText* t : navigator().topPage()->findChildren<EmojiText*>())
                if (t->text() == c.text && t->isVisible())
                    return t;
            return nullptr;
        };

        // The prepared answer must be in place before the navigation, because opening the page is
        // what sends the request that uses it up.
        service.answerOnce(
            "PAGEOCASKS",
            QVariantMap{{"row_count", 1}, {"page", 1}, {"total_pages", 1}, {"list", QVariantList{ask}}});
        ASSERT_TRUE(
            navigator().toNamed("/oc/ask?name=白夜&ocID=801&isOneself=1&timeTag=" + QString::number(++tag)));
        ASSERT_TRUE(waitUntil([&] { return shownText() != nullptr; })) << c.name;
        checked(shownText(), "on the list");

        // The detail makes two requests, one for the ask and one for its replies, and both are
        // answered with the long text before the page opens.
        service.answerOnce("GETASKSDETAIL", ask);
        service.answerOnce(
            "OCREPLYS",
            QVariantMap{{"row_count", 1}, {"page", 1}, {"total_pages", 1}, {"list", QVariantList{answer}}});
        ASSERT_TRUE(navigator().toNamed("/oc/ask/detail?askId=3001&timeTag=" + QString::number(++tag)));
        ASSERT_TRUE(waitUntil([&] { return shownText() != nullptr; })) << c.name;
        checked(shownText(), "on the detail");
        const auto answerCard = [&]() -> AskReplyCard* {
            for (AskReplyCard* card : navigator().topPage()->findChildren<AskReplyCard*>())
                if (card->isVisible())
                    return card;
            return nullptr;
        };
        ASSERT_TRUE(waitUntil([&] { return answerCard() != nullptr; })) << c.name;
        checked(answerCard(), "in its answer");
    }
}

TEST_F(OcAsks, TheReplyFormWaitsForItsPicturesAndSendsOnlyFinishedOnes) {
    ASSERT_TRUE(navigator().toNamed("/oc/ask/reply?askId=3004&content=和搭档吵架的时候谁先道歉？"));
    auto* c = di().find<AskReplyLogic>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->askContent(), "和搭档吵架的时候谁先道歉？");
    c->setOC("804", "铁匠洛恩");
    c->setText("当然是我");
    // Delaying one upload by 1.5 seconds keeps the form busy long enough for the premature send
    // below to meet an upload still under way.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"delayMs", 1500}});
    // A file with a picture's name but plain text as content. It is placed between two good ones
    // so that the failed slot lies in the middle and shifts the numbering of the stored pictures
    // after it.
    QFile broken(files.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    c->addPicked(
        {picture("a.png", Qt::darkMagenta, 90), broken.fileName(), picture("c.png", Qt::darkMagenta, 90)});
    // Sending while an upload runs answers false with a toast, and the request list proves that
    // nothing reached the service.
    ASSERT_TRUE(await(c->addOCReply()) == false);
    EXPECT_EQ(toastTexts().last(), "等待图片上传完成");
    EXPECT_TRUE(service.requestsFor("ADDOCREPLYS").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !c->images()->isBusy(); }, 30000));
    c->setDown();
    c->applyInteraction(QString("7")); // neither type: unchanged
    EXPECT_EQ(c->isAcceptAll(), "1");
    // The interaction row opens the reply-scope page; its choice reaches the form only by "完成".
    navigator().topPage()->findChild<QPushButton*>("interactionRow")->click();
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage()->objectName() == "SelectType"; }));
    // Choosing a row changes the reply-scope page alone. The form still holds "1" until the done
    // button hands the choice back, and then it becomes "0".
    QTest::mouseClick(navigator().topPage()->findChild<ChoiceRow*>("scopeNone"), Qt::LeftButton);
    EXPECT_EQ(c->isAcceptAll(), "1");
    navigator().topPage()->findChild<QPushButton*>("selectTypeDone")->click();
    ASSERT_TRUE(waitUntil([&] { return c->isAcceptAll() == "0"; }));
    EXPECT_EQ(navigator().topPage()->objectName(), "AskReplyView");
    // Three files were picked and one failed, so two paths remain. They are kept to compare with
    // what the request carries at the end.
    const QStringList stored = c->images()->thumbPaths();
    ASSERT_EQ(stored.size(), 2);
    // A stored picture opens in the photo viewer among the stored ones; the failed one does not.
    EXPECT_FALSE(c->viewerArguments(1).has_value());
    // The viewer's index counts stored pictures, not slots: slot 0 is index 0, slot 1 failed and
    // is left out, so slot 2 becomes index 1 of a list of 2.
    ASSERT_TRUE(c->viewerArguments(2).has_value());
    EXPECT_EQ(c->viewerArguments(2)->value("index"), 1);
    EXPECT_EQ(c->viewerArguments(2)->value("imgList").toList().size(), 2);
    auto* strip = navigator().topPage()->findChild<UploadStrip*>("replyImages");
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tileRect(0).center());
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/PhotoScreen"; }));
    // The photo viewer lies over the form, so it is closed before sending; the form and its
    // pictures must have survived the visit.
    navigator().back();
    ASSERT_TRUE(await(c->addOCReply()));
    const QVariantMap reply = sent("ADDOCREPLYS");
    EXPECT_EQ(reply.value("isDown"), "0");
    EXPECT_EQ(reply.value("isAcceptAll"), "0");
    EXPECT_EQ(reply.value("reOCid"), "804");
    EXPECT_EQ(reply.value("imagePath").toStringList(), stored);
    EXPECT_FALSE(reply.value("imagePath").toStringList().contains("assets/2024/upload.gif"));
}

// Escape in the reply form holding text asks before the text goes: the dialog's "取消" keeps the
// form and its text; confirming leaves. With nothing written Escape leaves at once.
TEST_F(OcAsks, EscapeInTheReplyFormAsksBeforeTheTextGoes) {
    ASSERT_TRUE(navigator().toNamed("/oc/ask/reply?askId=3004&content=问"));
    QWidget* page = navigator().topPage();
    ASSERT_EQ(page->objectName(), "AskReplyView");
    auto* field = page->findChild<QPlainTextEdit*>("replyText");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->insertPlainText("写了一半"); // as typed (the test keyboard types no Chinese)
    QTest::keyClick(field, Qt::Key_Escape);
    ConfirmDialog* ask = nullptr;
    // The assignment inside the condition is intended: the lambda both polls for the dialog and
    // keeps the pointer for use after the wait.
    ASSERT_TRUE(
        waitUntil([&] { return (ask = kavri::testing::newestOpened<ConfirmDialog>(*page->window())); }));
    // Line breaks are removed first, so the comparison holds wherever the dialog breaks its
    // message.
    EXPECT_EQ(ask->messageLabel()->text().remove('\n'), "您还未保存编辑的内容，确认要退出吗？");
    EXPECT_EQ(navigator().topPage(), page);
    // The key goes to the dialog, not to the field, because Escape on the field is what asks the
    // question in the first place.
    QTest::keyClick(ask, Qt::Key_Escape); // the dialog goes, the form stays
    ASSERT_TRUE(waitUntil([&] { return !kavri::testing::openedNow<ConfirmDialog>(*page->window()); }));
    EXPECT_EQ(navigator().topPage(), page);
    EXPECT_EQ(field->toPlainText(), "写了一半");
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_TRUE(
        waitUntil([&] { return (ask = kavri::testing::newestOpened<ConfirmDialog>(*page->window())); }));
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));

    // The first form has gone, so both the page and its field are looked up again; the old
    // pointers are no longer valid.
    ASSERT_TRUE(navigator().toNamed("/oc/ask/reply?askId=3004&content=问"));
    page = navigator().topPage();
    QTest::keyClick(page->findChild<QPlainTextEdit*>("replyText"), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); })) << "nothing to lose";
}

// "禁止下载" answers a click on its middle in a window of any width: the box is no wider than
// what it draws, so its middle is not an empty stretch of the row beyond its text.
TEST_F(OcAsks, TheDownloadSwitchAnswersAClickOnItsWholeBox) {
    // The window is made wide so that the row is much wider than the switch's text. A box
    // stretched across the row would then have its middle in the empty part, and the first click
    // would miss.
    navigator().view()->resize(1200, 880);
    navigator().view()->show();
    ASSERT_TRUE(navigator().toNamed("/oc/ask/reply?askId=3004&content=问"));
    QWidget* page = navigator().topPage();
    auto* c = di().find<AskReplyLogic>();
    ASSERT_NE(c, nullptr);
    auto* download = page->findChild<QCheckBox*>("downloadSwitch");
    ASSERT_NE(download, nullptr);
    QCoreApplication::processEvents();
    // The starting state is remembered instead of assumed. The first click must leave it and the
    // second must return to it, in the logic and in the box alike.
    const QString before = c->isDown();
    const bool checked = download->isChecked();
    realClick(download);
    EXPECT_NE(c->isDown(), before);
    EXPECT_NE(download->isChecked(), checked);
    // Three quarters along the width tests the right part of the box, where a clickable area
    // shorter than the widget would fail although the middle works.
    realClick(download, QPoint(download->width() * 3 / 4, download->height() / 2));
    EXPECT_EQ(c->isDown(), before) << "towards its right end";
    EXPECT_EQ(download->isChecked(), checked);
}

TEST_F(OcAsks, TheIdentitySheetMarksTheCurrentOcAndTheReplySheetNeedsOne) {
    navigator();
    QVariantList chosen;
    DialogUtil::showOCIdentityDialog([&](const QVariantList& v) { chosen = v; }, "801");
    QWidget* sheet = nullptr;
    // The dialog call returns no widget, so the sheet is found by its object name among all
    // widgets. It counts as ready once its four OCs are loaded; the underscore in the pattern
    // keeps identityAdd out of that number.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "SelectOCIdentityDialog")
                sheet = w;
        return sheet && sheet->findChildren<QWidget*>(QRegularExpression("^identity_")).size() == 4;
    }));
    EXPECT_NE(sheet->findChild<QWidget*>("identity_801")->findChild<QWidget*>("chosenVeil"), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>("identityAdd"), nullptr); // two free slots
    auto* search = sheet->findChild<QLineEdit*>("identitySearch");
    search->setText("绯");
    // The signal is emitted directly, as setText alone does not press Return and the search starts
    // on that signal.
    Q_EMIT search->returnPressed();
    ASSERT_TRUE(waitUntil(
        [&] { return sheet->findChildren<QWidget*>(QRegularExpression("^identity_[0-9]")).size() == 1; }));
    // Filtered results do not offer the add cell, although the unfiltered sheet did a moment ago.
    EXPECT_EQ(sheet->findChild<QWidget*>("identityAdd"), nullptr);
    shoot(sheet->window(), "oc_identity_sheet.png");
    QTest::mouseClick(sheet->findChild<QWidget*>("identity_802"), Qt::LeftButton);
    sheet->findChild<QPushButton*>("identityConfirm")->click();
    ASSERT_TRUE(waitUntil([&] { return !chosen.isEmpty(); }));
    // The callback receives the id and then the name of the OC picked last, not 801, which was
    // marked when the sheet opened.
    EXPECT_EQ(chosen, (QVariantList{"802", "绯衣"}));

    QVariantList replied;
    DialogUtil::showReplyAskDialog([&](const QVariantList& v) { replied = v; }, "白夜");
    QWidget* reply = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "ReplyCommentView" && w->isVisible())
                reply = w;
        return reply != nullptr;
    }));
    // Publishing without a chosen OC must stop at the toast; an empty result shows that the
    // callback was not run.
    reply->findChild<QPushButton*>("replySheetPublish")->click();
    EXPECT_EQ(toastTexts().last(), "请选择OC身份");
    EXPECT_TRUE(replied.isEmpty());
}

} // namespace
