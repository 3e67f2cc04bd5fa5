// The comment card (replies box, texts, sheet, copy, like) and the voice tile with its wave:
// one clip at a time, the pause-then-other-clip case, scrolling out of view.
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/route_log.h"
#include "widget_fakes.h"

#include "kavri_app/component/show_image_widget.h"
#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/audio_player_manager.h"
#include "kavri_app/utils/image/image_url.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// A player that keeps its state and logs what it was asked.
class FakePlayer final : public AudioPlayer {
public:
    // The log is a reference to the list in the `FakePlayers` that made this player, so every
    // player of a test writes into one list and the order of calls across tiles can be read from
    // it. That list has to outlive the players.
    FakePlayer(QStringList& log, QObject* parent) : AudioPlayer(parent), _log(log) {}
    QCoro::Task<void> play(QUrl url) override {
        _log << u"play "_s + url.toString();
        // The state changes before the coroutine returns. A QCoro task starts running when it is
        // called, so a caller that checks `state()` right after `play()` already sees `playing`,
        // without a turn of the event loop.
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> pause() override {
        _log << u"pause"_s;
        _state = AudioState::paused;
        co_return;
    }
    QCoro::Task<void> resume() override {
        _log << u"resume"_s;
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> stop() override {
        _log << u"stop"_s;
        _state = AudioState::stopped;
        co_return;
    }
    // Any clip is 12 seconds long, whatever its address, which is where the "12" in the duration
    // checks comes from. Loading isn't logged, so the log holds only play, pause, resume, stop and
    // seek.
    QCoro::Task<std::optional<qint64>> load(QUrl) override { co_return 12'000; }
    QCoro::Task<void> seek(qint64 ms) override {
        _log << u"seek "_s + QString::number(ms);
        co_return;
    }
    AudioState state() const override { return _state; }
    void finish() {
        // The state is set before the signal goes out, so a slot that asks `state()` while
        // handling `completed` reads the end and not `playing`.
        _state = AudioState::completed;
        Q_EMIT completed();
    }
    // Sends a position as a running player would. It changes neither state nor log, so a test can
    // put a clip at any moment, say 4'500 ms, without waiting for it.
    void at(qint64 ms) { Q_EMIT positionChanged(ms); }
    void length(qint64 ms) { Q_EMIT durationChanged(ms); }

private:
    QStringList& _log;
    AudioState _state = AudioState::stopped;
};

// Stands in for the factory of real players. The caller owns each player through the returned
// pointer; `made` only notes it. Since `made` is never shortened, its size counts the players ever
// created in the test, and an entry is a live pointer only while the owner still holds the player.
struct FakePlayers final : AudioPlayers {
    std::unique_ptr<AudioPlayer> create(QObject* parent) override {
        auto p = std::make_unique<FakePlayer>(log, parent);
        made << p.get();
        return p;
    }
    QStringList log;
    QList<FakePlayer*> made;
};

// Registers the fakes by reference, so the container uses the fixture's own members and does not
// own them. GoogleTest calls `TearDown` before it destroys those members, and the entries have to
// be gone by then. Each test gets a new fixture, so logs and routes start empty.
class CommentTest : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<Navigation>(&nav);
        di().putRef<Feedback>(&toasts);
        di().putRef<AudioPlayers>(&players);
    }
    void TearDown() override {
        di().remove<Navigation>();
        di().remove<Feedback>();
        di().remove<AudioPlayers>();
        // A presenter set by a test may capture that test's locals by reference, as the one in
        // `DeleteAsksFirst` does. The locals are already gone here, so the presenter is cleared
        // before any event can call it.
        setConfirmPresenter({});
        // Events still queued by the test are delivered now, while the fixture's members exist,
        // and not in the middle of the next test.
        QCoreApplication::processEvents();
    }
    // The cast holds because `FakePlayers` is the registered factory and makes nothing but
    // `FakePlayer`. A tile without a clip has no player, and then the result is null.
    static FakePlayer* playerOf(CommentAudio& tile) { return static_cast<FakePlayer*>(tile.player()); }
    // Taps and lets the manager's announcement arrive.
    static void tap(CommentAudio& tile) {
        // Two passes over the event queue: handling what the tap queued may queue something more,
        // for instance the news to the other tile, and the test should look only after that has
        // arrived too.
        tile.tap();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    RouteLog nav;
    Toasts toasts;
    FakePlayers players;
};

// `to_member` is filled in for every reply, but whether it shows depends on `level`: in
// `TextsOfCommentAndReplies` a reply of level "3" reads "甲：…", while one of level "4" reads
// "乙回复小鹿：…".
CommentsListReplyModel replyOf(const QString& name, const QString& level = u"3"_s) {
    CommentsListReplyModel r;
    r.mbr_id = u"7"_s;
    r.mbr_FirstName = name;
    r.level = level;
    r.to_member = u"小鹿"_s;
    r.content = u"画得真好"_s;
    return r;
}

// The number of replies in the list and the count the server reports are separate arguments, since
// the link text is made from the count and the box from the list. The ids "c9" and "55" come back
// in the routes and callbacks that later tests check.
CommentsListModel commentWith(int replies, const QString& contactNum) {
    CommentsListModel c;
    c.rid = u"c9"_s;
    c.mbr_id = u"55"_s;
    c.mbr_FirstName = u"雨夜"_s;
    c.content = u"这张的配色好舒服"_s;
    c.acc_time = u"3小时前"_s;
    c.up_num = u"0"_s;
    c.isUpReview = u"0"_s;
    c.isMyself = u"0"_s;
    c.contactNum = contactNum;
    QList<CommentsListReplyModel> list;
    for (int i = 0; i < replies; ++i)
        list << replyOf(u"回复者"_s + QString::number(i));
    c.relist = list;
    return c;
}

} // namespace

TEST_F(CommentTest, ReplyBoxShowsAtMostThreeAndTheLinkFromTheCount) {
    struct Row {
        int replies;
        const char* count;
        int shown;
        const char* link;
    } rows[] = {{0, "0", 0, ""}, {2, "2", 2, ""}, {5, "5", 3, "查看全部5评论"}, {3, "3", 3, "查看全部3评论"}};
    // Three is the turning point for both results: 2 replies show as 2 with no link, 3 show as 3
    // and already bring the link, and 5 show as 3 with a link that names all 5. The comment
    // without replies has no box at all.
    for (const Row& r : rows) {
        CommentsCard card({.fromType = u"dynamics"_s});
        card.resize(375, 10);
        card.bind(commentWith(r.replies, QString::fromUtf8(r.count)));
        EXPECT_EQ(card.shownReplies(), r.shown) << r.replies;
        EXPECT_EQ(card.hasReplyBox(), r.replies > 0) << r.replies;
        EXPECT_EQ(card.moreRepliesText(), QString::fromUtf8(r.link)) << r.replies;
    }
    // Tapping the box opens the comment's detail with the content kind.
    CommentsCard card({.fromType = u"portfolio"_s});
    card.resize(375, card.heightForWidth(375));
    card.bind(commentWith(5, u"5"_s));
    // The region exists only when the card has a replies box, so the comment bound above needs
    // replies; without them there would be no rectangle to take the center of.
    card.tapAt(card.regionRect(u"replies"_s)->center());
    ASSERT_EQ(nav.routes.size(), 1);
    // Only the start of the route is compared, because the value after `timeTag=` differs from run
    // to run.
    EXPECT_TRUE(nav.routes[0].startsWith(u"/comments/detail?id=c9&fromType=portfolio&timeTag="_s))
        << nav.routes[0].toStdString();
}

TEST_F(CommentTest, TextsOfCommentAndReplies) {
    // The owner's id decides which replies carry the "发起人" mark. `replyOf` gives every reply the
    // `mbr_id` "7" as well, yet only the one whose `authorMemberId` is "7" gets the mark, so the
    // two ids must not be mixed up.
    CommentsCardOptions options{.ownerMemberId = u"7"_s};
    CommentsCard card(options);
    card.resize(375, 10);
    CommentsListModel c = commentWith(0, u"0"_s);
    c.IsTop = u"1"_s;
    AitesNameEntity a;
    a.id = u"88"_s;
    a.firstName = u"阿木"_s;
    c.aites = QList<AitesNameEntity>{a};
    QList<CommentsListReplyModel> replies{replyOf(u"甲"_s, u"3"_s), replyOf(u"乙"_s, u"4"_s)};
    replies[1].authorMemberId = u"7"_s;
    CommentsListReplyModel voice = replyOf(u"丙"_s);
    voice.content = QString();
    voice.ImageUrl = u"https://cdn.example/v.aac"_s;
    replies << voice;
    c.relist = replies;
    card.bind(c);
    // The three parts come in a fixed order: the top mark from `IsTop`, the mention from `aites`,
    // then the content. A space follows the mark, but none is put between the mention and the
    // content.
    EXPECT_EQ(card.bodyText(), u"置顶 @阿木这张的配色好舒服"_s);
    EXPECT_EQ(card.replyText(0), u"甲：画得真好"_s);
    EXPECT_EQ(card.replyText(1), u"发起人 乙回复小鹿：画得真好"_s);
    // A reply that has a clip and no words gets a placeholder in place of the text, so its line is
    // never just a name and a colon.
    EXPECT_EQ(card.replyText(2), u"丙：[语言评论]"_s);

    // A voice comment without words shows the player and no text block.
    CommentsListModel v = commentWith(0, u"0"_s);
    v.content = QString();
    v.ImageUrl = u"https://cdn.example/c.aac"_s;
    // The same card is bound again on purpose. List cards are reused, so whatever the previous
    // comment had, here the text block and below the voice tile, must go when the next one lacks
    // it.
    card.bind(v);
    EXPECT_FALSE(card.hasTextBlock());
    EXPECT_TRUE(card.hasVoice());
    card.bind(commentWith(0, u"0"_s));
    EXPECT_FALSE(card.hasVoice());
}

// A player is made only for a clip: a comment card made or bound without one (most of a list)
// makes none, so the first card of a list never starts the media machinery on its own.
TEST_F(CommentTest, OnlyATileWithAClipMakesAPlayer) {
    CommentsCard card;
    card.resize(375, 10);
    card.bind(commentWith(2, u"2"_s));
    // Replies alone make no player either. The check comes before any clip is bound, so the count
    // of exactly one further down belongs to the voice comment.
    EXPECT_TRUE(players.made.isEmpty());
    CommentAudio tile;
    EXPECT_EQ(tile.player(), nullptr);
    EXPECT_TRUE(players.made.isEmpty());

    CommentsListModel v = commentWith(0, u"0"_s);
    v.content = QString();
    v.ImageUrl = u"https://cdn.example/c.aac"_s;
    card.bind(v);
    ASSERT_EQ(players.made.size(), 1);
    card.bind(commentWith(0, u"0"_s));
    EXPECT_EQ(players.made.size(), 1) << "a card that loses its clip makes no new player";
    tile.tap(); // nothing to play: no player, no crash
    EXPECT_EQ(tile.player(), nullptr);
}

// A comment of 70,000 characters costs its list no more than a short one: the card lays out only
// the start of it that a card shows, ending in "…", and copying still takes the whole text.
TEST_F(CommentTest, AVeryLongCommentLaysOutOnlyTheStartItShows) {
    QString content;
    while (content.size() < 70000)
        content += u"这是一条非常非常长的评论，写了很多很多字。Some words in between, 123456. "_s;
    // Cut to exactly 70,000 units. Each character used here takes a single UTF-16 unit, so the cut
    // can't fall inside one.
    content.truncate(70000);
    CommentsListModel c = commentWith(0, u"0"_s);
    c.content = content;
    QElapsedTimer timer;
    // Started before the card exists, so the reported time covers construction, binding, measuring
    // and painting. `grab()` paints at once, which brings the painting inside the measured
    // stretch.
    timer.start();
    CommentsCard card({.fromType = u"dynamics"_s});
    card.resize(375, 10);
    card.bind(c);
    const int height = card.heightForWidth(375);
    card.resize(375, height);
    const QImage shown = card.grab().toImage();
    const qint64 ms = timer.elapsed();
    const QString text = card.bodyText();
    EXPECT_LT(text.size(), 10000) << "characters laid out";
    EXPECT_TRUE(text.endsWith(u"…"_s));
    // The last character is the added "…". Without it the text has to be an unbroken beginning of
    // the content: nothing left out in the middle and nothing else added.
    EXPECT_TRUE(content.startsWith(text.chopped(1)));
    EXPECT_LT(height, 4000);
    EXPECT_FALSE(shown.isNull());
    // Reported, not asserted: a loaded machine stalls the thread by itself.
    std::printf(
        "[ figures  ] a 70000-character comment: bound, measured and painted in %lld ms, %d px high\n",
        static_cast<long long>(ms), height);
    // A comment of ordinary length shows whole.
    c.content = content.left(600);
    card.bind(c);
    EXPECT_EQ(card.bodyText(), content.left(600));
    // The copy entry takes the whole comment.
    c.content = content;
    card.bind(c);
    // The index -1 asks for the menu of the comment itself and not of one of its replies.
    const QList<cards::SheetEntry> entries = card.menuEntries(-1);
    const auto copy = std::find_if(entries.begin(), entries.end(),
                                   [](const cards::SheetEntry& e) { return e.title == u"复制"_s; });
    ASSERT_NE(copy, entries.end());
    EXPECT_FALSE(copy->refuse()); // copies; false keeps the sheet from staying open
    EXPECT_EQ(QGuiApplication::clipboard()->text(), content);
}

// A card bound at its width builds its texts at the widths they show at, so each is laid out
// once; the same card at another width lays them out again there and stays as tall as a card
// built at that width.
TEST_F(CommentTest, TextsAreBuiltAtTheWidthTheyShowAt) {
    // Just over 900 characters: enough to wrap into many lines, yet short enough to be shown
    // whole, as the last check of this test confirms. A text that got cut would make the heights
    // at two widths hard to compare.
    QString content;
    while (content.size() < 900)
        content += u"一条很长的评论，写了很多字。Words in between. "_s;
    CommentsListModel c = commentWith(3, u"0"_s);
    c.content = content;
    CommentsCard card({.fromType = u"dynamics"_s});
    card.resize(375, 10);
    card.bind(c);
    const QList<DisposableRichText*> texts = card.findChildren<DisposableRichText*>();
    QList<qreal> widths;
    // Text widgets without a document have nothing laid out and are skipped. What is left must be
    // the comment and the replies shown, here 1 + 3 = 4 texts.
    for (const DisposableRichText* t : texts)
        if (t->document())
            widths << t->document()->textWidth();
    ASSERT_EQ(widths.size(), 1 + card.shownReplies());
    // 375 - 15 - 65 leaves 295 pixels for the comment, and the box takes another 20 from its
    // replies, which leaves 275. A text built at any other width would have to be laid out a
    // second time to be shown. The check counts on the comment's text being the first one found.
    EXPECT_EQ(widths.first(), 375 - 15 - 65) << "the comment's text, beside the avatar";
    for (int i = 1; i < widths.size(); ++i)
        EXPECT_EQ(widths[i], 375 - 15 - 65 - 20) << "reply " << i << ", inside the replies box";
    const int atBuilt = card.heightForWidth(375);
    card.resize(375, atBuilt);
    EXPECT_GT(atBuilt, 400) << "the long text wraps into many lines";

    card.resize(500, atBuilt);
    const int wider = card.heightForWidth(500);
    CommentsCard fresh({.fromType = u"dynamics"_s});
    fresh.resize(500, 10);
    fresh.bind(c);
    // The reused card must agree with one built at 500 from the start. If its texts kept the line
    // breaks made for 375, it would come out taller than the new one.
    EXPECT_EQ(wider, fresh.heightForWidth(500));
    EXPECT_LT(wider, atBuilt);
    EXPECT_EQ(card.bodyText(), content);
}

TEST_F(CommentTest, SheetEntriesFollowTheFlags) {
    // The sheet looks only at whether this callback is set, so an empty coroutine is enough. No
    // row of the table runs it.
    auto top = [](QString, QString) -> QCoro::Task<void> { co_return; };
    struct Row {
        const char* isMyself;
        bool owner;
        bool withTop;
        const char* isTop;
        QStringList titles;
    } rows[] = {
        {"1", false, false, "0", {u"删除评论"_s}},
        {"0", false, false, "0", {u"举报"_s}},
        {"0", true, false, "0", {u"删除评论"_s, u"举报"_s}},
        {"0", true, true, "1", {u"取消置顶"_s, u"删除评论"_s, u"举报"_s}},
        {"0", true, true, "0", {u"置顶评论"_s, u"删除评论"_s, u"举报"_s}},
        {"2", false, true, "0", {}},
    };
    // `isMyself` "1" leaves only deletion and "0" brings the report. The owner of the post gets
    // deletion on top of that, and the entry for pinning if `onTop` is set. Its wording follows
    // `IsTop`: "1" offers to unpin. The last row has the callback but neither owner nor a known
    // flag, and its sheet is empty.
    for (const Row& r : rows) {
        CommentsListModel c = commentWith(0, u"0"_s);
        c.isMyself = QString::fromUtf8(r.isMyself);
        c.IsTop = QString::fromUtf8(r.isTop);
        CommentsCardOptions o;
        o.isOwner = r.owner;
        if (r.withTop)
            o.onTop = top;
        QStringList titles;
        for (const auto& e : CommentsCard::sheetEntries(c, o, nullptr))
            titles << e.title;
        EXPECT_EQ(titles, r.titles) << r.isMyself << r.owner << r.withTop;
    }
    // The report goes to the complaint page with the comment and its writer.
    CommentsListModel c = commentWith(0, u"0"_s);
    CommentsCard::sheetEntries(c, {}, nullptr).first().act();
    EXPECT_EQ(nav.routes.value(0), u"/complaints?type=review&id=c9&toUid=55"_s);
}

TEST_F(CommentTest, CopyLeavesEmojiCodesOut) {
    const QHash<QString, QString> emoji{{u":smile:"_s, u"https://cdn.example/smile.png"_s},
                                        {u":cat:"_s, u"https://cdn.example/cat.png"_s}};
    QGuiApplication::clipboard()->setText(u"before"_s);
    // Once both codes are taken out nothing remains, so the copy is refused: the result is false,
    // the clipboard keeps "before" and a toast says why.
    EXPECT_FALSE(cards::copyWithoutEmoji(u":smile::cat:"_s, emoji));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    EXPECT_EQ(toasts.texts.value(0), u"表情不能复制"_s);
    EXPECT_TRUE(cards::copyWithoutEmoji(u"ab :smile:"_s, emoji));
    // Only the code itself is removed. The space in front of it stays, so "ab :smile:" turns into
    // "ab " with its trailing blank.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ab "_s);
    EXPECT_EQ(toasts.texts.value(1), u"已复制"_s);

    // Through the card's menu: a refused copy keeps the menu open.
    CommentsCard card({.emojiUrls = emoji});
    CommentsListModel c = commentWith(0, u"0"_s);
    c.content = u":cat:"_s;
    card.bind(c);
    const auto entries = card.menuEntries(-1);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].title, u"复制"_s);
    // `refuse()` answers the opposite question to `copyWithoutEmoji`: true means nothing was
    // copied and the menu stays open, while a copy that worked gives false, as in the test of the
    // long comment.
    EXPECT_TRUE(entries[0].refuse());
    c.content = QString();
    c.ImageUrl = u"https://cdn.example/c.aac"_s;
    card.bind(c);
    EXPECT_TRUE(card.menuEntries(-1).isEmpty()); // no text, no menu
}

TEST_F(CommentTest, LikeFlipsOnlyWhenTheServerSaidYes) {
    bool yes = false;
    // `yes` is captured by reference and read at each tap, so the same card first meets a server
    // that declines and then one that agrees.
    CommentsCard card({.onLike = [&yes](QString) { return answer(yes); }});
    card.bind(commentWith(0, u"0"_s));
    card.likeControl()->tap();
    // After a refusal the control looks just as it did before the tap, so the end of the animation
    // is the thing to wait for. The record is checked as well as the control, because both must
    // stay unliked.
    ASSERT_TRUE(waitUntil([&] { return !card.likeControl()->animating(); }));
    EXPECT_FALSE(card.likeControl()->liked());
    EXPECT_EQ(card.record().isUpReview, u"0"_s);
    yes = true;
    card.likeControl()->tap();
    ASSERT_TRUE(waitUntil([&] { return card.likeControl()->liked(); }));
    EXPECT_EQ(card.likeControl()->count(), 1);
    EXPECT_EQ(card.record().isUpReview, u"1"_s);
}

TEST_F(CommentTest, DeleteAsksFirst) {
    QStringList asked, deleted;
    // Answers yes at once and keeps the question. Deletion then runs through the same steps as
    // with a real dialog, with no window to click.
    setConfirmPresenter([&asked](QWidget*, QString q) -> QCoro::Task<bool> {
        asked << q;
        co_return true;
    });
    CommentsCardOptions o;
    o.isOwner = true;
    o.onDelete = [&deleted](QString rid) -> QCoro::Task<void> {
        deleted << rid;
        co_return;
    };
    // For an owner looking at someone else's comment the sheet is deletion followed by report, so
    // the first entry is the deletion. The callback receives the comment's `rid`, not the id of
    // its writer.
    CommentsCard::sheetEntries(commentWith(0, u"0"_s), o, nullptr).first().act();
    ASSERT_TRUE(waitUntil([&] { return !deleted.isEmpty(); }));
    EXPECT_EQ(asked, QStringList{u"确定删除?"_s});
    EXPECT_EQ(deleted, QStringList{u"c9"_s});
}

TEST_F(CommentTest, OneClipAtATime) {
    CommentAudio a(u"https://cdn.example/a.aac"_s), b(u"https://cdn.example/b.aac"_s);
    // Gives the clip's length time to arrive: the fake's 12'000 ms become "12". Without this pass
    // the label would be read before the length is known.
    QCoreApplication::processEvents();
    EXPECT_EQ(a.durationText(), u"12"_s);
    tap(a);
    ASSERT_TRUE(a.isPlaying());
    playerOf(a)->at(4'500);
    // Seconds are cut, not rounded: 4'500 ms shows as "4". A playing tile shows the position, an
    // idle one its length.
    EXPECT_EQ(a.durationText(), u"4"_s);
    // B starts: A's player stops and A shows its length and the play icon.
    tap(b);
    EXPECT_TRUE(b.isPlaying());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.durationText(), u"12"_s);
    EXPECT_EQ(playerOf(a)->state(), AudioState::stopped);
    EXPECT_FALSE(a.wave()->playing());
    EXPECT_TRUE(b.wave()->playing());
}

TEST_F(CommentTest, PausedClipPlaysFromTheStartAfterAnother) {
    CommentAudio a(u"https://cdn.example/a.aac"_s), b(u"https://cdn.example/b.aac"_s);
    tap(a);
    playerOf(a)->at(3'000);
    tap(a); // pause
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(playerOf(a)->state(), AudioState::paused);
    tap(b);
    EXPECT_EQ(playerOf(a)->state(), AudioState::stopped);
    // From here on the log holds only what the next tap causes. The pause has been followed by a
    // stop when B took over, so A has no position left to resume and must be given its address
    // again with `play`.
    players.log.clear();
    tap(a);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(players.log.contains(u"play https://cdn.example/a.aac"_s))
        << players.log.join(u',').toStdString();
}

TEST_F(CommentTest, ScrolledOutStopsAndCompletionShowsTheLength) {
    CommentAudio a(u"https://cdn.example/a.aac"_s);
    tap(a);
    playerOf(a)->at(2'000);
    a.visibilityChanged(0.3); // partly visible: plays on
    EXPECT_TRUE(a.isPlaying());
    // Only a share of 0 stops the clip. The manager must then have no current clip, or the next
    // tile to start would find an owner that is no longer playing.
    a.visibilityChanged(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.durationText(), u"2"_s); // the time played stays
    EXPECT_FALSE(AudioPlayerManager::instance().currentId().has_value());
    tap(a);
    EXPECT_TRUE(players.log.contains(u"play https://cdn.example/a.aac"_s));

    // The end: the length again, and the next tap starts over.
    playerOf(a)->length(59'900);
    playerOf(a)->finish();
    QCoreApplication::processEvents();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.durationText(), u"59"_s);
    players.log.clear();
    tap(a);
    EXPECT_TRUE(a.isPlaying());
    // Either way from the start: the player was released to the manager at the end.
    EXPECT_TRUE(players.log.value(0) == u"seek 0"_s || players.log.value(0).startsWith(u"play "_s));
}

TEST_F(CommentTest, TwoTilesOfOneClipDoNotBothPlay) {
    // Both tiles have the same address, so a manager that told clips apart by address alone would
    // take the second tap for the first tile's clip. Each tile has to count as an owner of its
    // own.
    CommentAudio a(u"https://cdn.example/a.aac"_s), b(u"https://cdn.example/a.aac"_s);
    tap(a);
    tap(b);
    EXPECT_TRUE(b.isPlaying());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(playerOf(a)->state(), AudioState::stopped);
}

TEST(CenterWave, HeightsAndPainting) {
    // The figures are rounded to four decimals, hence the tolerance of 1e-4 below.
    const std::vector<double> expected{0.2009, 0.2, 0.2, 0.2, 0.4573, 0.6347, 0.5726, 0.3429};
    const auto h = centerWaveHeights(0);
    ASSERT_EQ(h.size(), 8u);
    for (std::size_t i = 0; i < h.size(); ++i)
        EXPECT_NEAR(h[i], expected[i], 1e-4) << i;
    QImage image(28, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read. Without heights there are no
        // bars, so the image must equal a transparent one of the same size and format.
        QPainter p(&image);
        paintCenterWave(p, image.rect(), {}, Qt::black);
    }
    EXPECT_EQ(image, [] {
        QImage empty(28, 18, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }());
    // Narrower than the bars: the first bar starts at the left edge.
    QImage narrow(10, 18, QImage::Format_ARGB32);
    narrow.fill(Qt::transparent);
    {
        QPainter p(&narrow);
        // Eight bars of full height do not fit into 10 pixels. Centering them would start at a
        // negative x, so the test reads the leftmost column at half the height, 18 / 2 = 9, and
        // expects paint there.
        paintCenterWave(p, narrow.rect(), std::vector<double>(8, 1.0), Qt::black);
    }
    EXPECT_GT(qAlpha(narrow.pixel(0, 9)), 0);
}

// ---- asks and answers

#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/config/zorv_config.h"

#include <QUrlQuery>

namespace {

OcReplyModel nestedAnswer(const QString& from, const QString& to, const QString& writer) {
    OcReplyModel n;
    // The id is built from the name, so a test can tell which answer was acted on: "n-甲1" is the
    // second one. An empty `to` stands for an answer that is addressed to nobody.
    n.id = u"n-"_s + from;
    n.reOCid = u"oc-"_s + from;
    n.reOCName = from;
    n.toOCid = u"oc-"_s + to;
    n.toOCName = to;
    n.contents = u"好呀"_s;
    n.memberId = writer;
    return n;
}

OcReplyModel answerWith(int nested) {
    OcReplyModel a;
    a.id = u"r1"_s;
    a.reOCid = u"oc-1"_s;
    a.reOCName = u"白鸦"_s;
    a.accTimeTitle = u"昨天"_s;
    a.contents = u"我最喜欢下雨天"_s;
    a.memberId = u"300"_s;
    a.upNum = u"2"_s;
    std::vector<OcReplyModel> list;
    // The first nested answer has no addressee and the later ones answer "乙", which covers both
    // forms of the line in one card. Their writer is "301" while the outer answer's is "300", so a
    // report that names the wrong one is noticed. With 0 the list is set but empty.
    for (int i = 0; i < nested; ++i)
        list.push_back(nestedAnswer(u"甲"_s + QString::number(i), i == 0 ? QString() : u"乙"_s, u"301"_s));
    a.reReplys = list;
    return a;
}

class AskTest : public CommentTest {
protected:
    void SetUp() override {
        CommentTest::SetUp();
        ZorvConfig::setProfile(LocalMemberEntity{});
        // The signed-in member is "900", the id the asker's options use below. The profile is
        // global state, so `TearDown` takes it away again before the comment fixture is torn down.
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.uid = u"900"_s; });
    }
    void TearDown() override {
        ZorvConfig::setProfile(std::nullopt);
        CommentTest::TearDown();
    }
    static QStringList titles(const QList<cards::SheetEntry>& entries) {
        QStringList out;
        for (const auto& e : entries)
            out << e.title;
        return out;
    }
};

} // namespace

TEST_F(AskTest, NestedAnswersAllShownWithTheirNames) {
    AskReplyCard card;
    card.resize(375, 10);
    card.bind(answerWith(0));
    EXPECT_FALSE(card.hasNestedBox());
    card.bind(answerWith(3));
    EXPECT_EQ(card.nestedCount(), 3);
    EXPECT_EQ(card.nestedText(0), u"甲0：好呀"_s);
    // The addressee appears only where there is one: "甲0" has none and goes straight to the colon,
    // "甲1" gets "回复乙" in between.
    EXPECT_EQ(card.nestedText(1), u"甲1 回复乙：好呀"_s);
}

TEST_F(AskTest, DeleteForTheAskerReportForOthers) {
    AskReplyCardOptions asker{.askerMemberId = u"900"_s};
    AskReplyCardOptions stranger{.askerMemberId = u"1"_s};
    AskReplyCard mine(asker), theirs(stranger);
    mine.bind(answerWith(2));
    theirs.bind(answerWith(2));
    EXPECT_EQ(titles(mine.nestedMenu(0)), (QStringList{u"复制"_s, u"删除"_s}));
    EXPECT_EQ(titles(theirs.nestedMenu(0)), (QStringList{u"复制"_s, u"举报"_s}));
    EXPECT_EQ(titles(AskReplyCard::sheetEntries(answerWith(0), asker, nullptr)), QStringList{u"删除"_s});
    EXPECT_EQ(titles(AskReplyCard::sheetEntries(answerWith(0), stranger, nullptr)), QStringList{u"举报"_s});
    // Owning the character gives the right to delete even when no asker id is set, so the two
    // conditions each suffice by themselves.
    AskReplyCardOptions owner{.isOcOwner = true};
    EXPECT_EQ(titles(AskReplyCard::sheetEntries(answerWith(0), owner, nullptr)), QStringList{u"删除"_s});

    // A nested answer goes at once, without a question; a report names the answer and writer.
    QStringList deleted;
    asker.onDelete = [&deleted](QString id) { deleted << id; };
    // A new card is made because the callback was added to the options after `mine` had been built
    // from them. Entry 1 of a nested menu follows the copy entry and is the deletion here, the
    // report for the stranger.
    AskReplyCard withDelete(asker);
    withDelete.bind(answerWith(2));
    withDelete.nestedMenu(1)[1].act();
    EXPECT_EQ(deleted, QStringList{u"n-甲1"_s});
    theirs.nestedMenu(1)[1].act();
    // The id is percent-encoded since it contains "甲", and the member is the nested answer's
    // writer 301, not the outer one's 300.
    EXPECT_EQ(nav.routes.value(0), u"/complaints?type=askReplys&id=n-%E7%94%B21&toUid=301"_s);
}

TEST_F(AskTest, ReceivedAskButtonsAndAReplyRouteThatKeepsTheText) {
    OcAskModel ask;
    ask.id = u"77"_s;
    // The text is made of characters that mean something in a query. Left unescaped, "&" would
    // start a new parameter and "#" would end the query. That is why the number of items is
    // checked too: exactly two, `askId` and `content`.
    ask.Contents = u"a&b#c+d=e"_s;
    ask.IsReply = u"0"_s;
    MessageReceiptAskCard card;
    card.bind(ask);
    EXPECT_EQ(card.buttons(), (QStringList{u"忽略"_s, u"回复"_s}));
    const QString route = MessageReceiptAskCard::replyRoute(ask);
    ASSERT_TRUE(route.startsWith(u"/oc/ask/reply?"_s));
    const QUrlQuery query(route.mid(route.indexOf(u'?') + 1));
    EXPECT_EQ(query.queryItemValue(u"askId"_s, QUrl::FullyDecoded), u"77"_s);
    EXPECT_EQ(query.queryItemValue(u"content"_s, QUrl::FullyDecoded), u"a&b#c+d=e"_s);
    EXPECT_EQ(query.queryItems().size(), 2);
    ask.IsReply = u"1"_s;
    card.bind(ask);
    EXPECT_EQ(card.buttons(), QStringList{u"忽略"_s});
}

namespace {

// A post with a voice clip: `isVideo` is "2" and the clip is the first entry of `vpic`. Its
// address is relative, so the player has to be given the one that `imageUrl` makes of it.
DynamicListModel voicePost(const QString& id, const QString& clip) {
    DynamicListModel p;
    p.id = id;
    p.GroupId = u"dynamics"_s;
    p.MemberId = u"42"_s;
    p.mbr_id = u"42"_s;
    p.mbr_FirstName = u"青柠画师"_s;
    p.vdate = u"2026-12-01 10:00"_s;
    p.BriefDescription_cn = u"听听这段"_s;
    p.isMyself = u"0"_s;
    p.UpNum = u"0"_s;
    p.isVideo = u"2"_s;
    VpicEntity v;
    v.uri = clip;
    p.vpic = QList<VpicEntity>{v};
    p.aites = QList<AitesNameEntity>();
    p.talks = QList<TopicNameEntity>();
    return p;
}

// A real click through the window at the middle of `target`.
void clickThroughWindow(QWidget& window, QWidget* target) {
    // The event goes to the native window and Qt finds the widget under the point, so a pill that
    // is covered or lets the press through shows up here. The window must have been shown before,
    // because until then it has no handle.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      target->mapTo(&window, target->rect().center()));
}

} // namespace

TEST_F(CommentTest, AVoicePillPlaysItsClipInTheListAndOneClipPlaysAtATime) {
    QWidget window;
    window.resize(600, 600);
    auto* card = new DynamicCard({}, &window);
    card->bind(voicePost(u"501"_s, u"voice/first.m4a"_s));
    card->setGeometry(0, 0, 375, card->heightForWidth(375));
    auto* tile = new DynamicDoubleRowCard({}, &window);
    tile->bind(voicePost(u"502"_s, u"voice/second.m4a"_s));
    // The card covers x 0 to 375 and the tile 390 to 570, both inside the 600-pixel window, so
    // they don't overlap and a click reaches exactly one of them.
    tile->setGeometry(390, 0, 180, tile->heightForWidth(180));
    window.show();
    ASSERT_NE(card->voiceTile(), nullptr);
    ASSERT_NE(tile->voiceTile(), nullptr);
    EXPECT_TRUE(card->voiceTile()->isVisible());
    EXPECT_EQ(card->voiceTile()->geometry(), *card->regionRect(u"voice"_s));

    // ▶ on the card plays the first entry's clip and does not open the post.
    clickThroughWindow(window, card->voiceTile());
    ASSERT_TRUE(waitUntil([&] { return card->voiceTile()->isPlaying(); }));
    EXPECT_TRUE(players.log.contains(u"play "_s + imageUrl(u"voice/first.m4a"_s)))
        << players.log.join(u", "_s).toStdString();
    // An empty route log shows that the pill kept the click to itself; had it gone on to the card,
    // the post would have opened.
    EXPECT_TRUE(nav.routes.isEmpty()) << nav.routes.join(u", "_s).toStdString();

    // The tile's own pill takes over: the first clip stops.
    clickThroughWindow(window, tile->voiceTile());
    ASSERT_TRUE(waitUntil([&] { return tile->voiceTile()->isPlaying(); }));
    EXPECT_TRUE(players.log.contains(u"play "_s + imageUrl(u"voice/second.m4a"_s)));
    ASSERT_TRUE(waitUntil([&] { return !card->voiceTile()->isPlaying(); }));
    EXPECT_TRUE(nav.routes.isEmpty());

    // A second tap pauses; a tap beside the pill still opens the post.
    clickThroughWindow(window, tile->voiceTile());
    ASSERT_TRUE(waitUntil([&] { return !tile->voiceTile()->isPlaying(); }));
    // Well above the lower edge and away from the pill, so the card itself gets this click and
    // opens the post.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      card->mapTo(&window, QPoint(200, card->height() - 60)));
    EXPECT_FALSE(nav.routes.isEmpty());
}

TEST_F(AskTest, AReplysPicturesAreTheAsksGridAndATapOpensTheViewerThere) {
    OcReplyModel a = answerWith(0);
    a.replyImages = QStringList{u"http://127.0.0.1:1/a.png"_s, u"http://127.0.0.1:1/b.png"_s,
                                u"http://127.0.0.1:1/c.png"_s};
    QWidget window;
    window.resize(400, 700);
    auto* card = new AskReplyCard({}, &window);
    card->bind(a);
    card->setGeometry(0, 0, 375, card->heightForWidth(375));
    window.show();
    ShowImageWidget* grid = card->imagesView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_TRUE(grid->isVisible());
    // The cell is asked of the grid at its present width, so the click lands on the second picture
    // however the cells are sized. Counting from 0, the viewer has to open at index 1.
    const QRect second = grid->cellRect(1, grid->width());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, grid->mapTo(&window, second.center()));
    ASSERT_FALSE(nav.routes.isEmpty());
    EXPECT_EQ(nav.routes.last(), u"/PhotoScreen"_s);
    EXPECT_EQ(nav.arguments.last().value(u"index"_s).toInt(), 1);

    // Bound again without pictures, the grid goes.
    card->bind(answerWith(0));
    EXPECT_EQ(card->imagesView(), nullptr);
}

// A click on the comment's own words answers it (the reply action gets the comment and its
// writer); a click on a reply line opens the thread. Clicked through the window, as a user does.
TEST_F(CommentTest, AClickOnTheCommentsWordsAnswersItAndOnAReplyOpensTheThread) {
    QStringList answered;
    CommentsCard card({.fromType = u"dynamics"_s, .onReply = [&](QString rid, QString member, QString name) {
                           // Each call adds three strings, so a list of three means exactly one
                           // call. The size is checked again at the end to show that the click on
                           // the reply did not also answer the comment.
                           answered << rid << member << name;
                       }});
    card.bind(commentWith(2, u"2"_s));
    // The height is taken after binding because it depends on the texts. On a card that is too
    // short the reply lines could lie outside the window and never get the click.
    card.resize(375, card.heightForWidth(375));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    QList<QWidget*> texts;
    for (auto* t : card.findChildren<DisposableRichText*>())
        if (t->isVisible())
            texts << t;
    // The order in which children are found says nothing about where they are on the screen.
    // Sorted by y, the first text is the comment's and the next ones are replies.
    std::sort(texts.begin(), texts.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    ASSERT_GE(texts.size(), 2);
    const auto clickInWindow = [&](QWidget* w, QPoint at) {
        const QPoint p = w->mapTo(&card, at);
        QTest::mousePress(card.windowHandle(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(card.windowHandle(), Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
    };
    // The first words of the comment, away from any mention.
    clickInWindow(texts[0], QPoint(6, texts[0]->height() / 2));
    EXPECT_EQ(answered, (QStringList{u"c9"_s, u"55"_s, u"雨夜"_s}));
    EXPECT_TRUE(nav.routes.isEmpty());
    // Aims near the right end of the line, past the name at its start, so that the reply line as a
    // whole is what gets clicked.
    clickInWindow(texts[1], QPoint(texts[1]->width() - 4, texts[1]->height() / 2));
    ASSERT_EQ(nav.routes.size(), 1);
    EXPECT_TRUE(nav.routes[0].startsWith(u"/comments/detail?id=c9&fromType=dynamics"_s));
    EXPECT_EQ(answered.size(), 3);
}
