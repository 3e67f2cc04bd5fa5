// The comment pages against the local service: the input sheet (what it hands over, the one
// buffer, mentions, emoji, the voice clip), the one posting path and its mends, the comment list
// with its sort, the thread of 300 replies with its copy, likes, action sheet and reply targets,
// and screenshots of each.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/pages/home/comments/detail/comment_thread_rows.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_controller.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_page.h"
#include "kavri_app/pages/home/comments/emoji/comments_emoji_controller.h"
#include "kavri_app/pages/home/comments/emoji/comments_emoji_page.h"
#include "kavri_app/pages/home/comments/list/comments_list_controller.h"
#include "kavri_app/pages/home/comments/list/comments_list_page.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_controller.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_page.h"
#include "kavri_app/platform/audio_player.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <cmath>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::newestOpened;
using kavri::testing::waitOpened;
using kavri::testing::waitUntil;

namespace {

// A preview player that keeps its state and logs what it was asked.
class SheetPlayer final : public AudioPlayer {
public:
    SheetPlayer(QStringList& log, QObject* parent) : AudioPlayer(parent), _log(log) {}
    QCoro::Task<void> play(QUrl url) override {
        _log << "play " + url.fileName();
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> pause() override {
        _log << "pause";
        _state = AudioState::paused;
        co_return;
    }
    QCoro::Task<void> resume() override {
        _log << "resume";
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> stop() override {
        _log << "stop";
        _state = AudioState::stopped;
        co_return;
    }
    QCoro::Task<std::optional<qint64>> load(QUrl) override { co_return 3'000; }
    QCoro::Task<void> seek(qint64 ms) override {
        _log << "seek " + QString::number(ms);
        co_return;
    }
    AudioState state() const override { return _state; }
    void finish() {
        _state = AudioState::completed;
        Q_EMIT completed();
    }
    void at(qint64 ms) { Q_EMIT positionChanged(ms); }

private:
    QStringList& _log;
    AudioState _state = AudioState::stopped;
};

struct SheetPlayers final : AudioPlayers {
    std::unique_ptr<AudioPlayer> create(QObject* parent) override {
        auto p = std::make_unique<SheetPlayer>(log, parent);
        made << p.get();
        return p;
    }
    QStringList log;
    QList<SheetPlayer*> made;
};

class Comments : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<AudioPlayers>(&players, {}, true);
        CommentInputBuffer::instance().clear();
        window.resize(420, 880);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override {
        CommentInputBuffer::instance().clear();
        CommentsEmojiController::microphoneAccess() = [] { return granted(); };
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete w;
        PostFixture::TearDown();
    }
    static QCoro::Task<bool> granted() { co_return true; }
    static QCoro::Task<bool> denied() { co_return false; }

    // Opens the sheet with a callback that keeps what it got.
    CommentsEmojiPage* openSheet(bool isAudio = true, std::optional<QString> replyName = std::nullopt) {
        DialogUtil::showCommentsEmojiPage(
            [this](const QVariantList& v) {
                handed = v;
                ++sends;
            },
            isAudio, replyName);
        return newestOpened<CommentsEmojiPage>(window);
    }
    static CommentsEmojiController* sheetController() { return di().find<CommentsEmojiController>(); }
    bool sheetGone() { return window.findChild<CommentsEmojiPage*>() == nullptr; }
    QVariantList requestsOf(const QString& command) { return service.requestsFor(command); }
    QVariantMap lastSent(const QString& command) {
        return sentCommandParams(requestsOf(command).last(), command);
    }
    QString recorderFolder() const { return platformFolders().applicationTemporary() + "/voice"; }
    QString clipFile(const QString& name) {
        QDir().mkpath(recorderFolder());
        const QString path = recorderFolder() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'v'));
        return path;
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }

    CommentsDetailController* openThread(const QString& rid, const QString& fromType) {
        RouteInfo route;
        route.parameters.insert("id", rid);
        route.parameters.insert("fromType", fromType);
        route.parameters.insert("timeTag", "5");
        auto* c = di().put(std::make_unique<CommentsDetailController>(route),
                           detailTagOf("CommentsDetailController", route));
        EXPECT_TRUE(waitUntil([c] { return c->pulls() > 0; }));
        return c;
    }

    QWidget window;
    SheetPlayers players;
    QVariantList handed;
    int sends = 0;
};

} // namespace

// "发布" with nothing typed hands "", [] and no clip, closes the sheet and lets its controller go;
// what was typed and not sent is there at the next opening of any sheet, mentions and clip are not.
TEST_F(Comments, TheSheetHandsOverWhatItHoldsAndKeepsTheTextAcrossOpenings) {
    CommentsEmojiPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    page->publish();
    ASSERT_EQ(sends, 1);
    EXPECT_EQ(handed.value(0).toString(), "");
    EXPECT_TRUE(handed.value(1).toList().isEmpty());
    EXPECT_TRUE(handed.value(2).isNull());
    ASSERT_TRUE(waitUntil([this] { return sheetGone(); }));
    EXPECT_FALSE(di().isRegistered<CommentsEmojiController>());

    page = openSheet(true, QString("阿澈"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->replyLine()->isVisible());
    page->field()->insertText("未发出的话");
    sheetController()->setMembers("墨白", "1101");
    sheetController()->setAudio(clipFile("voice_1.m4a"));
    WindowSheet::newestIn(&window)->dismiss();
    ASSERT_TRUE(waitUntil([this] { return sheetGone(); }));
    EXPECT_TRUE(players.log.contains("stop") || !players.log.contains("play voice_1.m4a"));

    page = openSheet();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->field()->text(), "未发出的话");
    EXPECT_FALSE(page->replyLine()->isVisible());
    EXPECT_FALSE(page->chips()->isVisible());
    EXPECT_FALSE(page->voicePill()->isVisibleTo(page));
    page->publish();
    EXPECT_EQ(handed.value(0).toString(), "未发出的话");
    EXPECT_TRUE(CommentInputBuffer::instance().text.isEmpty()) << "sending empties the buffer";
}

// The mention picker loads its first page on opening ("hot", empty "kw", "member", "fromat");
// a pick closes it first, then adds the member: one member picked twice gives two entries.
TEST_F(Comments, MentionsComeFromThePickerAndRepeat) {
    CommentsEmojiPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    for (int round = 0; round < 2; ++round) {
        page->openMentions();
        EXPECT_EQ(sheetController()->atOpen(), "1");
        auto* picker = newestOpened<PublishFollowPage>(window);
        ASSERT_NE(picker, nullptr);
        auto* follow = di().find<PublishFollowController>();
        ASSERT_TRUE(waitUntil([follow] { return follow && !follow->pagingState().dataList.isEmpty(); }));
        const QVariantMap sent = lastSent("MEMBERSWITHPAINTER");
        EXPECT_EQ(sent.value("fromat"), "fromat");
        EXPECT_EQ(sent.value("sort"), "hot");
        EXPECT_EQ(sent.value("kw"), "");
        EXPECT_EQ(sent.value("type"), "member");
        if (round == 0)
            picker->grab().save(kavri::testing::outputPath("comment_mention_picker.png"));
        picker->pickAt(0);
        EXPECT_EQ(sheetController()->atOpen(), "0");
        ASSERT_TRUE(waitUntil([this] { return window.findChild<PublishFollowPage*>() == nullptr; }));
    }
    ASSERT_EQ(sheetController()->members().size(), 2);
    EXPECT_EQ(sheetController()->members()[0], sheetController()->members()[1]);
    EXPECT_TRUE(page->chips()->isVisible());

    // "关闭" picks nobody.
    page->openMentions();
    auto* picker = newestOpened<PublishFollowPage>(window);
    ASSERT_NE(picker, nullptr);
    picker->closeButton()->click();
    EXPECT_EQ(sheetController()->atOpen(), "0");
    EXPECT_EQ(sheetController()->members().size(), 2);

    page->publish();
    ASSERT_EQ(handed.value(1).toList().size(), 2);
    EXPECT_EQ(handed.value(1).toList()[0].toMap().keys(), (QStringList{"firstName", "id"}));
}

// An emoji goes in at the selection's base offset and replaces nothing; with no caret yet it goes
// at the start. The panel shows the member's packs once they arrived.
TEST_F(Comments, EmojiGoInAtTheSelectionsBaseWithoutReplacingIt) {
    EXPECT_EQ(CommentsEmojiController::insertAt("abcd", -1, ":x:").text, ":x:abcd");
    EXPECT_EQ(CommentsEmojiController::insertAt("abcd", 9, ":x:").text, "abcd:x:");

    CommentsEmojiPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    page->field()->setTextAndSelection("画得真好", 1, 3);
    page->toggleEmoji();
    EXPECT_EQ(sheetController()->keyboardType(), "emoji");
    ASSERT_TRUE(waitUntil([&] { return page->emojiPanel()->isVisible(); }));
    page->pickEmoji(":阿离开心:");
    EXPECT_EQ(page->field()->text(), "画:阿离开心:得真好");
    EXPECT_EQ(page->field()->caretPosition(), 1 + int(QString(":阿离开心:").size()));
    page->toggleEmoji();
    EXPECT_EQ(sheetController()->keyboardType(), "system");
    EXPECT_FALSE(page->emojiPanel()->isVisible());

    page->toggleEmoji();
    sheetController()->setMembers("墨白", "1101");
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    page->window()->grab().save(kavri::testing::outputPath("comment_sheet_emoji.png"));
}

// A text kept from the last sheet is shown whole in the next one, emoji lines as high as their
// emoji: the field took its height from the text before it had its width, one line high, so a
// custom emoji sat cut in a 36-px field. Beyond 100 px the field scrolls.
TEST_F(Comments, AKeptTextOpensAsHighAsItsLinesUpToTheCap) {
    const struct {
        const char* text;
        bool whole;
    } cases[] = {{"画得真好", true},
                 {":阿离开心:", true},
                 {"[12][13] 好耶", true},
                 {"一行\n两行\n三行", true},
                 {":阿离开心:\n:阿离开心:\n:阿离开心:", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CommentInputBuffer::instance().text = QString::fromUtf8(c.text);
        CommentsEmojiPage* page = openSheet();
        ASSERT_NE(page, nullptr);
        RichInput* field = page->field();
        ASSERT_EQ(field->text(), QString::fromUtf8(c.text));
        auto docHeight = [field] { return int(std::ceil(field->document()->size().height())); };
        const bool fits = waitUntil([&] {
            return field->height() == std::clamp(docHeight() + 6, 36, 100) &&
                   (!c.whole || field->viewport()->height() >= docHeight());
        });
        EXPECT_TRUE(fits) << "field " << field->height() << " for a document of " << docHeight();
        EXPECT_EQ(field->verticalScrollBar()->isVisible(), !c.whole);
        if (QString::fromUtf8(c.text) == ":阿离开心:") {
            QString picture;
            ASSERT_TRUE(sheetController()->emojiSettings());
            for (const EmojiSettingModel& pack : *sheetController()->emojiSettings())
                for (const Emoji& e : pack.emojis.value_or(QList<Emoji>()))
                    if (ValueUtil::shownText(e.name) == ":阿离开心:")
                        picture = ValueUtil::shownText(e.url);
            EXPECT_TRUE(waitUntil([&] { return !field->imageFor(picture).isNull(); },
                                  kavri::testing::kPicturesWaitMs));
            page->window()->grab().save(kavri::testing::outputPath("comment_sheet_kept_emoji.png"));
        }
        WindowSheet::newestIn(&window)->dismiss();
        ASSERT_TRUE(waitUntil([this] { return sheetGone(); }));
    }
}

// The microphone: refused, the toast; with a clip, the question first (dismissed keeps the clip,
// confirmed deletes its file before recording starts). The preview plays from the start after
// the end and stops when the clip goes; without voice there is no microphone.
TEST_F(Comments, TheVoiceClipIsAskedForPreviewedAndCleared) {
    CommentsEmojiPage* page = openSheet();
    ASSERT_NE(page, nullptr);
    CommentsEmojiController::microphoneAccess() = [] { return denied(); };
    page->startRecording();
    ASSERT_TRUE(waitUntil([this] { return lastToast() == "需要麦克风权限才能录音"; }));
    EXPECT_FALSE(sheetController()->record());

    const QString clip = clipFile("voice_7.m4a");
    sheetController()->setAudio(clip);
    ASSERT_TRUE(waitUntil([&] { return sheetController()->duration() == 3000; }));
    EXPECT_EQ(page->voiceText(), "3″");
    SheetPlayer* player = players.made.last();
    await(sheetController()->playPause());
    player->at(1500);
    EXPECT_EQ(sheetController()->getDuration(), "1");
    player->finish();
    EXPECT_EQ(sheetController()->getDuration(), "3");
    await(sheetController()->playPause());
    EXPECT_EQ(players.log.count("play voice_7.m4a"), 2) << "played again from the start";

    page->startRecording();
    ConfirmDialog* ask = newestOpened<ConfirmDialog>(window);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->messageLabel()->text(), "清空当前语音并重新添加 ");
    ask->bar()->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window.findChild<ConfirmDialog*>() == nullptr; }));
    EXPECT_EQ(sheetController()->audio(), clip);

    page->startRecording();
    ask = newestOpened<ConfirmDialog>(window);
    ASSERT_NE(ask, nullptr);
    feedback.toasts.clear();
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([this] { return lastToast() == "需要麦克风权限才能录音"; }));
    EXPECT_FALSE(sheetController()->audio());
    EXPECT_FALSE(QFile::exists(clip));
    EXPECT_TRUE(players.log.contains("stop"));

    WindowSheet::newestIn(&window)->dismiss();
    ASSERT_TRUE(waitUntil([this] { return sheetGone(); }));
    page = openSheet(false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->micButton(), nullptr);
}

// The one posting path, as a table: what goes out for each draft, and what a draft that does not
// go out leaves in the buffer.
TEST_F(Comments, PostingSendsWhatWasHandedOverAndKeepsWhatDidNot) {
    const QString post = "21003";
    EXPECT_FALSE(await(postComment({post, {}, {}}, {"null", {}, std::nullopt})));
    EXPECT_EQ(lastToast(), "内容多一点~");
    EXPECT_TRUE(requestsOf("ADDCONTACTS").isEmpty());
    CommentInputBuffer::instance().clear();

    const QVariantList mention{QVariantMap{{"id", "1101"}, {"firstName", "墨白"}}};
    ASSERT_TRUE(await(postComment({post, {}, {}}, {"", mention, std::nullopt})));
    EXPECT_EQ(lastSent("ADDCONTACTS").value("content"), "");
    EXPECT_EQ(lastSent("ADDCONTACTS").value("aites").toList(), mention);
    EXPECT_EQ(lastSent("ADDCONTACTS").value("GroupId"), "");

    manualClock().set(1765780000123);
    ASSERT_TRUE(await(postComment({post, {}, {}}, {"", {}, clipFile("voice_9.m4a")})));
    const QVariantList all = service.requests();
    qsizetype upload = -1, comment = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].toMap().value("path") == "/upload2")
            upload = i;
        if (all[i].toMap().value("command") == "ADDCONTACTS")
            comment = i;
    }
    ASSERT_GE(upload, 0);
    EXPECT_LT(upload, comment) << "the clip goes up first";
    EXPECT_EQ(all[upload].toMap().value("file").toMap().value("filename"), "1765780000123.m4a");
    EXPECT_EQ(all[upload].toMap().value("fields").toMap().value("type"), "file");
    EXPECT_FALSE(lastSent("ADDCONTACTS").value("image").toString().isEmpty());
    EXPECT_EQ(lastSent("ADDCONTACTS").value("content"), "");

    // A clip that did not upload is not posted without it; a refusal is not announced. Either
    // way the text comes back for the next opening of the sheet.
    const qsizetype sent = requestsOf("ADDCONTACTS").size();
    service.fault({{"path", "/upload2"}, {"status", 500}});
    EXPECT_FALSE(await(postComment({post, {}, {}}, {"听听这个", {}, clipFile("voice_10.m4a")})));
    EXPECT_EQ(requestsOf("ADDCONTACTS").size(), sent);
    EXPECT_EQ(CommentInputBuffer::instance().text, "听听这个");
    CommentInputBuffer::instance().clear();

    int announced = 0;
    QObject listening;
    EventBusUtils::instance().on(&listening, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicComment))
            ++announced;
    });
    service.fault({{"command", "ADDCONTACTS"}, {"body", R"({"Result":0,"Message":"评论太频繁"})"}});
    EXPECT_FALSE(await(postComment({post, {}, {}}, {"太快了", {}, std::nullopt})));
    settle();
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(CommentInputBuffer::instance().text, "太快了");
    EXPECT_EQ(lastToast(), "评论太频繁");

    // No reply goes out without the content it belongs to.
    const qsizetype before = requestsOf("ADDCONTACTS").size();
    EXPECT_FALSE(await(postComment({"", "21003000", {}}, {"回复", {}, std::nullopt})));
    EXPECT_EQ(requestsOf("ADDCONTACTS").size(), before);
}

// Each posting carries its own text: a second reply sent while the first one's clip uploads
// keeps its words, and the first keeps its own.
TEST_F(Comments, TwoPostingsInFlightKeepTheirOwnTexts) {
    service.fault({{"path", "/upload2"}, {"delayMs", 400}});
    auto first = postComment({"21004", "21004000", {}}, {"第一条", {}, clipFile("voice_11.m4a")});
    ASSERT_TRUE(await(postComment({"21004", "21004001", {}}, {"第二条", {}, std::nullopt})));
    ASSERT_TRUE(await(std::move(first)));
    QStringList contents;
    for (const QVariant& r : requestsOf("ADDCONTACTS"))
        contents << sentCommandParams(r, "ADDCONTACTS").value("content").toString();
    EXPECT_EQ(contents, (QStringList{"第二条", "第一条"}));
}

TEST_F(Comments, TheGroupIdFollowsTheThreadsKindOfContent) {
    const QList<std::pair<QString, QString>> table{
        {"story", "ocStory"}, {"ocStory", "ocStory"}, {"manga", "manga"},
        {"crowds", "crowds"}, {"comments", ""},       {"dynamics", ""},
        {"portfolio", ""},    {"activities", ""},     {"", ""}};
    for (const auto& [fromType, groupId] : table)
        EXPECT_EQ(commentGroupIdFor(fromType), groupId) << fromType.toStdString();
}

// The list's sort: "hot" first, "new" and back, each a reload from page 1 with its order; a like
// flips the heart only once the server took it.
TEST_F(Comments, TheListSwitchesItsOrderAndLikesOnlyOnSuccess) {
    RouteInfo route;
    route.arguments = {{"id", "21001"}, {"from", "recommend"}, {"timeTag", "3"}};
    auto* c =
        di().put(std::make_unique<CommentsListController>(route), CommentsListController::tagFor(route));
    ASSERT_TRUE(waitUntil([c] { return !c->pagingState().isFirstLoad; }));
    auto* page = new CommentsListPage(c, &window);
    page->resize(420, 700);
    page->show();
    EXPECT_EQ(lastSent("GETCOMMENTS").value("sort"), "hot");
    EXPECT_EQ(lastSent("GETCOMMENTS").value("type"), "recommend");
    EXPECT_EQ(page->sortTitle()->text(), "热门评论");
    EXPECT_EQ(page->sortSwitchLabel()->text(), "按时间");
    for (const QString& order : {QString("new"), QString("hot")}) {
        const qsizetype loads = requestsOf("GETCOMMENTS").size();
        QTest::mouseClick(page->sortSwitch(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return requestsOf("GETCOMMENTS").size() == loads + 1; }));
        EXPECT_EQ(lastSent("GETCOMMENTS").value("sort"), order);
        EXPECT_EQ(lastSent("GETCOMMENTS").value("page").toInt(), 1);
    }
    EXPECT_EQ(page->sortTitle()->text(), "热门评论");
    ASSERT_TRUE(waitUntil([c] { return !c->pagingState().dataList.isEmpty(); }));
    EXPECT_LE(c->pagingState().dataList.first().relist->size(), 3) << "a list carries the first replies";

    auto* card = page->findChild<CommentsCard*>();
    ASSERT_NE(card, nullptr);
    const bool liked = card->likeControl()->liked();
    service.fault({{"command", "REVIEWUP"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    card->likeControl()->tap();
    ASSERT_TRUE(waitUntil([&] { return !card->likeControl()->animating(); }));
    EXPECT_EQ(card->likeControl()->liked(), liked);
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    page->grab().save(kavri::testing::outputPath("comment_list.png"));
}

// The thread of 300 replies: one virtual list that builds only the rows on screen; replies to
// replies read "回复"; the reply targets of each tap; copy without emoji; likes; the action sheet.
TEST_F(Comments, TheLongThreadShowsItsRowsAndTheirActions) {
    CommentsDetailController* c = openThread("21001000", "story");
    ASSERT_TRUE(c->comment());
    ASSERT_EQ(c->rowCount(), 301);
    EXPECT_EQ(c->replyTarget("x").groupId, "ocStory");
    EXPECT_EQ(c->replyTarget("x").proid, "21001");
    EXPECT_EQ(c->complaintType(false), "review");
    EXPECT_EQ(c->complaintType(true), "story");

    auto* page = new CommentsDetailPage(c, &window);
    page->resize(420, 880);
    page->show();
    ASSERT_TRUE(waitUntil([page] { return page->row(0) != nullptr; }));
    page->list()->settle();
    EXPECT_LT(page->list()->createdRowCount(), 20) << "rows only for what is on screen";
    ThreadRow* head = page->row(0);
    EXPECT_TRUE(head->badges().contains("已支持"));
    EXPECT_TRUE(head->badges().contains("发起人"));
    ThreadRow* answer = page->row(5); // reply 4 answers reply 3
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->shownText().startsWith("回复")) << answer->shownText().toStdString();
    EXPECT_FALSE(page->row(4)->shownText().startsWith("回复"));

    // Reply targets: the head's like row answers the thread plainly; a reply's like row names
    // its author; a reply's text answers it plainly.
    QStringList opened;
    registerSheet("CommentsEmojiPage", [&opened](const SheetRequest& r) -> QWidget* {
        opened << r.values.value("replyMemberName").toString();
        return nullptr;
    });
    head->tapAt(head->regionRect("likeRow")->center());
    ThreadRow* reply = page->row(1);
    reply->tapAt(reply->regionRect("likeRow")->center());
    EXPECT_EQ(opened, (QStringList{"", reply->item().name}));
    registerSheet("CommentsEmojiPage", {});

    // Copying a text of emoji codes only leaves the clipboard as it was, and the menu open.
    QGuiApplication::clipboard()->setText("之前的");
    ThreadItem onlyEmoji = reply->item();
    onlyEmoji.content = ":阿离开心::阿离委屈:";
    reply->bind(onlyEmoji);
    reply->openTextMenu(QPoint(4, 4));
    auto* menu = window.findChild<cards::BubbleMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titles(), QStringList{"复制"});
    menu->tapEntry(0);
    EXPECT_EQ(lastToast(), "表情不能复制");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "之前的");
    EXPECT_NE(window.findChild<cards::BubbleMenu*>(), nullptr) << "the menu stays open";
    page->list()->reload();

    // A like flips the heart at once, and the thread comes back from the server.
    const QString liked = reply->item().isUpReview;
    const int pulls = c->pulls();
    ASSERT_TRUE(await(c->doLikeComment(reply->item().rid)));
    EXPECT_NE(ValueUtil::orEmpty(c->comment()->relist->at(0).isUpReview), liked);
    ASSERT_TRUE(waitUntil([&] { return c->pulls() > pulls; }));

    page->list()->settle();
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    page->grab().save(kavri::testing::outputPath("comment_thread.png"));
}

// "⋯" on another member's reply reports it with the thread's kind; on one's own it asks first,
// then deletes, and the thread comes back without it.
TEST_F(Comments, TheActionSheetReportsOthersAndDeletesOnesOwn) {
    kavri::testing::RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    CommentsDetailController* c = openThread("21001000", "story");
    auto* page = new CommentsDetailPage(c, &window);
    page->resize(420, 880);
    page->show();
    ASSERT_TRUE(waitUntil([page] { return page->row(1) != nullptr; }));

    const ThreadItem other = page->row(1)->item();
    ASSERT_EQ(other.isMyself, "0");
    page->openMore(other, page->row(1));
    auto* sheet = newestOpened<cards::ActionSheet>(window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titles(), (QStringList{"举报", "取消"}));
    sheet->tapEntry(0);
    ASSERT_TRUE(waitUntil([&] { return !routes.routes.isEmpty(); }));
    EXPECT_EQ(routes.routes.last(), "/complaints?type=story&id=" + other.rid + "&toUid=" + other.memberId);

    const CommentsListReplyModel own = c->comment()->relist->at(24); // the demo member's own
    ASSERT_EQ(ValueUtil::orEmpty(own.isMyself), "1");
    ThreadItem mine = ThreadItem::of(own);
    page->openMore(mine, page);
    sheet = newestOpened<cards::ActionSheet>(window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titles(), (QStringList{"删除", "取消"}));
    sheet->tapEntry(0);
    ConfirmDialog* ask = newestOpened<ConfirmDialog>(window);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->messageLabel()->text(), "确定删除?");
    const int pulls = c->pulls();
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return c->pulls() > pulls; }));
    EXPECT_EQ(lastSent("DELETECOMMENTS").value("rid"), mine.rid);
    EXPECT_EQ(c->rowCount(), 300);
    for (const CommentsListReplyModel& r : *c->comment()->relist)
        EXPECT_NE(ValueUtil::orEmpty(r.rid), mine.rid);
}

// A thread that does not load shows an empty comment; replying to it posts nothing.
TEST_F(Comments, AThreadThatDidNotLoadTakesNoReply) {
    CommentsDetailController* c = openThread("nosuch", "comments");
    EXPECT_FALSE(c->comment());
    EXPECT_EQ(c->rowCount(), 1);
    EXPECT_FALSE(await(postComment(c->replyTarget(c->rid), {"有人吗", {}, std::nullopt})));
    EXPECT_TRUE(requestsOf("ADDCONTACTS").isEmpty());
    EXPECT_EQ(CommentInputBuffer::instance().text, "有人吗");
}
