// The poll and the prize draw of a post's detail: selection per poll type, result fills,
// the order of the draw's refusals and its countdown on the test clock.
#include "kavri_app/component/widgets/raffle_options.h"
#include "kavri_app/component/widgets/voting_options.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "widget_fakes.h"

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::Toasts;
using namespace Qt::StringLiterals;

namespace {

// pre is the option's share of the votes; left out, it stays unset, as before any result is known.
PollOption option(const QString& id, const QString& title, std::optional<QString> pre = std::nullopt) {
    PollOption o;
    o.id = id;
    o.PollTitle = title;
    o.VotePre = pre;
    return o;
}

// An open poll the user has not voted in. The callback keeps the pointer, so sent must outlive the
// panel, and a test may pass the same list to several panels.
VoteInputs poll(const QString& type, QStringList* sent) {
    VoteInputs in;
    in.title = u"下一张画什么"_s;
    in.options = {option(u"a"_s, u"猫"_s), option(u"b"_s, u"狗"_s), option(u"c"_s, u"鸟"_s)};
    in.pollType = type;
    in.voteNum = u"12"_s;
    in.isMineVote = u"0"_s;
    in.endDayTime = u"0"_s;
    in.onVote = [sent](QString ids) { *sent << ids; };
    return in;
}

} // namespace

TEST(VotePanel, SelectionByType) {
    QStringList sent;
    VotingOptions single(poll(u"1"_s, &sent));
    EXPECT_FALSE(single.buttonActive());
    single.setVote(u"a"_s);
    EXPECT_EQ(single.selectedIds(), QStringList{u"a"_s});
    EXPECT_TRUE(single.buttonActive());
    // In a poll of type "1" a second choice replaces the first, and choosing the same option again
    // clears it.
    single.setVote(u"b"_s);
    EXPECT_EQ(single.selectedIds(), QStringList{u"b"_s});
    single.setVote(u"b"_s);
    EXPECT_TRUE(single.selectedIds().isEmpty());
    EXPECT_FALSE(single.buttonActive());
    single.tapButton(); // muted, and still handed on with nothing chosen
    EXPECT_EQ(sent, QStringList{QString()});
    EXPECT_EQ(single.summaryText(), u"单选·已有12名用户参与投票"_s);
    EXPECT_TRUE(single.deadlineText().isEmpty());

    VotingOptions multiple(poll(u"2"_s, &sent));
    // Type "2" toggles: b goes in, a joins it, b goes out and comes back. Both are chosen at the
    // end and are sent as one text joined by a comma.
    for (const QString& id : {u"b"_s, u"a"_s, u"b"_s, u"b"_s})
        multiple.setVote(id);
    multiple.tapButton();
    EXPECT_EQ(sent.last(), u"a,b"_s);

    // Type "0" is neither single nor multiple: choices are ignored and the summary starts at its
    // dot with no kind before it. With endDayTime unset, the title supplies the deadline, whereas
    // "0" gave none above.
    VoteInputs other = poll(u"0"_s, &sent);
    other.endDayTime = QString();
    other.endDayTimeTitle = u"12-31 20:00"_s;
    VotingOptions none(other);
    none.setVote(u"a"_s);
    EXPECT_TRUE(none.selectedIds().isEmpty());
    EXPECT_EQ(none.summaryText(), u"·已有12名用户参与投票"_s);
    EXPECT_EQ(none.deadlineText(), u"12-31 20:00 截止"_s);

    // After voting: results, "已投票", taps do nothing.
    VoteInputs voted = poll(u"1"_s, &sent);
    voted.isMineVote = u"1"_s;
    VotingOptions done(voted);
    // sent already holds entries from the panels above, so the check is that its size does not
    // grow.
    const auto before = sent.size();
    done.tapOption(0);
    done.tapButton();
    EXPECT_EQ(done.buttonText(), u"已投票"_s);
    EXPECT_TRUE(done.selectedIds().isEmpty());
    EXPECT_EQ(sent.size(), before);
}

TEST(VotePanel, ShareFills) {
    // The percent sign is optional: 12.5 and 35 are both divided by 100. A missing or unreadable
    // share fills nothing.
    EXPECT_DOUBLE_EQ(voteFraction(u"12.5%"_s), 0.125);
    EXPECT_DOUBLE_EQ(voteFraction(u"35"_s), 0.35);
    EXPECT_DOUBLE_EQ(voteFraction(std::nullopt), 0);
    EXPECT_DOUBLE_EQ(voteFraction(u"abc%"_s), 0);
}

// The container gets references to the fixture's own members, so TearDown takes them out before
// those members are destroyed. Clock and scheduler are separate objects, and moving one does not
// move the other.
class RafflePanel : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<Feedback>(&toasts);
        di().putRef<Clock>(&clockStore);
        di().putRef<Scheduler>(&sched);
    }
    void TearDown() override {
        di().remove<Feedback>();
        di().remove<Clock>();
        di().remove<Scheduler>();
    }
    RaffleInputs draw() const {
        RaffleInputs in;
        in.title = u"亚克力立牌 ×3"_s;
        in.brief = u"关注并点赞收藏即可参与"_s;
        in.attendType = u"fans"_s;
        in.attendMethods = {u"doLike"_s, u"doFav"_s};
        // The draw time is in seconds while the clock counts milliseconds. 25 * 3600 + 61 seconds
        // ahead reads as 25:01:01. It is worked out at the call, so a draw made after the clock
        // has advanced starts from the later time.
        in.lotteryTime = QString::number(clockStore.nowMs() / 1000 + 25 * 3600 + 61);
        return in;
    }
    Toasts toasts;
    ManualClock clockStore{1'765'000'000'000};
    ManualScheduler sched;
};

// One refusal is shown per tap: following comes first, then the methods in their listed order.
// Panels are built anew from in after it changes, so the toasts record one step of progress at a
// time.
TEST_F(RafflePanel, RefusalsInOrder) {
    int joined = 0;
    RaffleInputs in = draw();
    in.onRaffle = [&joined] { ++joined; };
    {
        RaffleOptions panel(in);
        const QList<std::pair<QString, bool>> chips{
            {u"关注"_s, false}, {u"点赞"_s, false}, {u"收藏"_s, false}};
        EXPECT_EQ(panel.conditionItems(), chips);
        panel.tapJoin();
    }
    in.isFollow = u"1"_s;
    // upOn settles "doLike", so the next refusal names the favourite; wishOn later settles
    // "doFav".
    in.upOn = u"on"_s;
    RaffleOptions(in).tapJoin();
    // A method the panel has no word for still blocks joining and is named in the toast as it was
    // given.
    in.attendMethods << u"share"_s;
    in.wishOn = u"on"_s;
    RaffleOptions(in).tapJoin();
    EXPECT_EQ(toasts.texts,
              (QStringList{u"需要关注才能参与抽奖"_s, u"还需要完成收藏"_s, u"还需要完成share"_s}));
    EXPECT_EQ(joined, 0);
    in.attendMethods.removeLast();
    RaffleOptions(in).tapJoin();
    EXPECT_EQ(joined, 1);

    // Own post: refused even when every condition holds; joined: nothing at all.
    in.isMyself = u"1"_s;
    RaffleOptions own(in);
    EXPECT_EQ(own.buttonText(), u"参加抽奖"_s);
    own.tapJoin();
    EXPECT_EQ(toasts.texts.last(), u"“不能参与自己的抽奖”"_s);
    // isMyself is still "1" here, so a panel already joined stays silent before the check for the
    // user's own post is reached.
    in.isJoinRaffle = u"1"_s;
    toasts.texts.clear();
    RaffleOptions joinedPanel(in);
    joinedPanel.tapJoin();
    EXPECT_EQ(joinedPanel.buttonText(), u"已参加抽奖"_s);
    EXPECT_TRUE(toasts.texts.isEmpty());
    EXPECT_EQ(joined, 1);

    // No conditions: joins at once.
    RaffleInputs open;
    open.onRaffle = [&joined] { ++joined; };
    RaffleOptions(open).tapJoin();
    EXPECT_EQ(joined, 2);
}

TEST_F(RafflePanel, CountdownAndDrawDone) {
    RaffleOptions panel(draw());
    EXPECT_EQ(panel.countdownText(), u"25:01:01"_s);
    // The clock moves first, so that the tick the scheduler then runs reads the new time.
    clockStore.advance(1000);
    sched.advance(1000);
    EXPECT_EQ(panel.countdownText(), u"25:01:00"_s);
    RaffleInputs hundred = draw();
    // Hours are not folded into days: 100 hours read "100:00:00".
    hundred.lotteryTime = QString::number(clockStore.nowMs() / 1000 + 100 * 3600);
    EXPECT_EQ(RaffleOptions(hundred).countdownText(), u"100:00:00"_s);
    RaffleInputs past = draw();
    past.lotteryTime = QString::number(clockStore.nowMs() / 1000 - 5);
    EXPECT_TRUE(RaffleOptions(past).countdownText().isEmpty());
    RaffleInputs done = draw();
    // The draw time still lies 25 hours ahead, yet state "2" alone removes the countdown and turns
    // the button to the winners' list.
    done.raffleState = u"2"_s;
    RaffleOptions after(done);
    EXPECT_EQ(after.buttonText(), u"查看中奖名单"_s);
    EXPECT_TRUE(after.countdownText().isEmpty());
}
