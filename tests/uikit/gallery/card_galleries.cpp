// The card galleries: every post card form, the comment, answer and ask cards, the artwork
// tiles, creator, comic and waterfall cards, dress-up frames and medals, and the topic, activity
// and character cards, each in the light and the dark theme at the widths their columns give
// them, with the seeded feed of the local service and its pictures.
#include "gallery.h"

#include "support/await.h"
#include "support/local_service_fixture.h"
#include "uikit/theme_switch.h"

#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/raffle_options.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/component/widgets/voting_options.h"
#include "kavri_app/component/widgets/waterfall_item.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/theme_controller.h"
#include "uikit/widget_fakes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace kavri;
using namespace kavri::gallery;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace kavri::gallery::card_pages {

// Lets cards find a Feedback in the container while nothing is shown over the gallery or recorded.
struct QuietCards final : Feedback {
    void toast(const QString&, ToastKind) override {}
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
};

// What the card galleries share while one runs: a quiet feedback, a clock that stands still so
// that countdowns draw the same in every run, and the light theme back whatever happens. Those
// with pictures start the local service.
class CardScope {
public:
    // The container gets pointers to this object's members. A gallery therefore declares its scope
    // first, so that the widgets, declared later, are gone before the clock and feedback are.
    CardScope() {
        di().putRef<Feedback>(&quiet);
        di().putRef<Clock>(&now);
    }
    ~CardScope() {
        // Runs on early returns too, so a gallery that fails in the dark theme does not leave it
        // to the next one. The fakes are still registered here, for whatever reacts to the change.
        switchTheme(ThemeMode::light);
        di().remove<Clock>();
        di().remove<Feedback>();
    }
    // The local service with its seeded feed; the app's addresses point at it. The seed's texts
    // are the server's, of any length: a card may cut them short.
    bool startService(Sink& sink) {
        // False means the gallery has to stop. The service is held by the scope, so it keeps
        // answering until the gallery function returns, including while pictures load.
        service = std::make_unique<LocalService>();
        if (!service->isRunning())
            return false;
        // Has to come before the first request, feedPosts() included, since the requests go to the
        // exported addresses.
        service->exportAddresses();
        for (const QString& text : seededTexts())
            sink.mayCut(text);
        return true;
    }
    // The seeded feed's newest twenty posts.
    static QList<DynamicListModel> feedPosts() {
        // A failed request and a page without a list both come back as an empty list. Callers
        // check the count they need and report that, so no separate error path exists here.
        const auto page = await(ApiService::instance().getDynamicList(
            PagingParams::create(u"GETCOMMUNITYSA"_s, 1, {{u"orderby"_s, u"new"_s}}, 20)));
        return page && page->list ? *page->list : QList<DynamicListModel>();
    }

    QuietCards quiet;
    // Noon local time on a fixed day. The draws in commentCards compute their end from this clock
    // and not from the real one, which keeps the remaining time constant.
    ManualClock now{QDateTime(QDate(2026, 12, 15), QTime(12, 0)).toMSecsSinceEpoch()};
    std::unique_ptr<LocalService> service;
};

const QString kNoService = u"the local service did not start"_s;
const QString kNoPictures = u"the cards' pictures did not arrive"_s;

// The forms the seed does not hold: a locked post, twelve pictures, an own pinned post on the
// creator page, a voice post and an author-only post.
QList<DynamicListModel> extraForms(const DynamicListModel& base) {
    // Each form is a copy of base with a few fields changed, so whatever is not set here (author,
    // counts, pictures) comes from that seeded post. Four posts are returned, and postCards
    // appends them after the feed's own.
    QList<DynamicListModel> out;
    DynamicListModel locked = base;
    DynamicTipping tip;
    tip.TipId = u"31"_s;
    tip.Cate = u"monthly"_s;
    tip.Price = u"12"_s;
    tip.IsUnlock = u"0"_s;
    // Replaces the whole list, so an offer that base carried does not mix with this one.
    locked.Tippings = QList<DynamicTipping>{tip};
    locked.GroupId = u"object"_s;
    out << locked;
    DynamicListModel many = base;
    many.GroupId = u"object"_s;
    QList<VpicEntity> pics;
    // Twelve entries over four picture names: the remainder runs 0, 1, 2, 3 three times, so the
    // post counts twelve pictures while only four files are loaded.
    for (int i = 0; i < 12; ++i) {
        VpicEntity v;
        v.vpic = u"pic/20613_%1.jpg"_s.arg(i % 4);
        pics << v;
    }
    many.vpic = pics;
    // The registration of cards_posts repeats this text word for word as one that may be cut
    // short. Change both together.
    many.BriefDescription_cn = u"一口气更新十二张：冬日主题的练习稿，按时间顺序排好了。"_s;
    many.PollType = u"1"_s;
    out << many;
    DynamicListModel onlyMe = base;
    onlyMe.GroupId = u"object"_s;
    onlyMe.ViewType = u"5"_s;
    onlyMe.ViewNum = u"0"_s;
    // Six hex digits without a leading #; the same form is used for the creators in
    // galleryPainters.
    onlyMe.mbr_VIPSkinColor = u"FF5555"_s;
    onlyMe.mbr_VIPState = u"1"_s;
    out << onlyMe;
    DynamicListModel voice = base;
    voice.GroupId = u"object"_s;
    // The voice post is marked through isVideo and keeps the pictures of base, since only the
    // group, this field and the description change.
    voice.isVideo = u"2"_s;
    voice.BriefDescription_cn = u"录了一段配音试听"_s;
    out << voice;
    return out;
}

// Stacks one card per post. The box has no parent when returned; the caller's layout hands it to
// the gallery, which then deletes it with its cards.
QWidget* column(const QList<DynamicListModel>& posts, int width, const DynamicCardOptions& options) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const DynamicListModel& p : posts) {
        auto* card = new DynamicCard(options);
        card->bind(p);
        // Bind comes first because the height depends on the content. Both sides are then fixed,
        // so a picture that arrives later can fill its place but not move the cards below it.
        card->setFixedWidth(width);
        card->setFixedHeight(card->heightForWidth(width));
        layout->addWidget(card);
    }
    // Takes up spare height, so the cards keep to the top instead of spreading out.
    layout->addStretch();
    return box;
}

// Two waterfall columns of tiles at one tile width.
QWidget* tiles(const QList<DynamicListModel>& posts, int width) {
    // Posts alternate between the columns by index and not by height: 0, 2, 4 go left and 1, 3, 5
    // right. The columns may end at different heights, and the stretch under each one absorbs the
    // difference.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int c = 0; c < 2; ++c) {
        auto* col = new QVBoxLayout;
        col->setSpacing(8);
        for (int i = c; i < posts.size(); i += 2) {
            auto* tile = new DynamicDoubleRowCard;
            tile->bind(posts[i]);
            tile->setFixedWidth(width);
            tile->setFixedHeight(tile->heightForWidth(width));
            col->addWidget(tile);
        }
        col->addStretch();
        row->addLayout(col);
    }
    return box;
}

// Draws the posts at two card widths and two tile widths, once per theme. The data is fetched once
// and shared; the widgets are built anew for each theme.
void postCards(Sink& sink) {
    CardScope scope;
    if (!scope.startService(sink))
        return sink.failed(kNoService);
    QList<DynamicListModel> posts = scope.feedPosts();
    // Checked before extraForms, which copies the first post and so needs a list that is not
    // empty.
    if (posts.size() < 10)
        return sink.failed(u"too few seeded posts"_s);
    posts << extraForms(posts.first());

    for (const auto& [mode, name] : kThemes) {
        // The theme changes before anything is built, so the cards and the background colour read
        // further down belong to the same theme.
        switchTheme(mode);
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(16);
        // Rounds up, so an odd post goes to the first half: 24 posts split 12 and 12, 25 split 13
        // and 12.
        const int half = int((posts.size() + 1) / 2);
        DynamicCardOptions feed;
        feed.isFeed = true;
        // Options for the second half at the wide width, the creator page's look. The half with
        // the extra forms, which stand last, is thus drawn once with these and once as a feed.
        DynamicCardOptions painter;
        painter.origin = u"painterDetail"_s;
        // Two columns at the wide width, two at the narrow one.
        row->addWidget(column(posts.mid(0, half), 420, feed), 0, Qt::AlignTop);
        row->addWidget(column(posts.mid(half), 420, painter), 0, Qt::AlignTop);
        // The same halves again with the options moved round: the first half was a feed at 420 and
        // has the defaults at 300, the second becomes a feed here. A look is therefore seen on
        // differing posts.
        row->addWidget(column(posts.mid(0, half), 300, {}), 0, Qt::AlignTop);
        row->addWidget(column(posts.mid(half), 300, feed), 0, Qt::AlignTop);
        row->addWidget(tiles(posts, 180), 0, Qt::AlignTop);
        row->addWidget(tiles(posts, 150), 0, Qt::AlignTop);
        // Waits for the pictures before the page is handed over. On false the gallery ends without
        // this page, so a half-loaded one is not passed on as a result.
        if (!showSettled(gallery, controls::containerBackground()))
            return sink.failed(kNoPictures);
        sink.page(gallery, QString::fromLatin1(name), mode);
    }
}

// Comment cards (replies, pinned, voice, owner reply), answer cards and the two ask cards of
// the message centre, with avatars from the seeded feed, light and dark, at two widths.

QList<CommentsListModel> galleryComments(const QStringList& faces) {
    // Builds a reply addressed to the writer of the first comment. The author id is 42 in each,
    // the same id commentCards passes as the owner, so a reply whose own id is 42 is the owner's.
    auto reply = [](const QString& id, const QString& name, const QString& level, const QString& body) {
        CommentsListReplyModel r;
        r.mbr_id = id;
        r.mbr_FirstName = name;
        r.level = level;
        r.to_member = u"夏目"_s;
        r.content = body;
        r.authorMemberId = u"42"_s;
        return r;
    };
    QList<CommentsListModel> out;
    CommentsListModel a;
    a.rid = u"1"_s;
    a.mbr_id = u"51"_s;
    // value() gives an empty string for a missing index instead of failing. The caller has checked
    // for six faces, so the three used here exist.
    a.mbr_pic = faces.value(0);
    a.mbr_FirstName = u"夏目"_s;
    a.acc_time = u"10分钟前"_s;
    a.content = u"光影处理得太好了，尤其是头发的高光，想学！"_s;
    a.up_num = u"23"_s;
    a.isUpReview = u"1"_s;
    a.isBuyed = u"1"_s;
    // Higher than the four replies listed below, so the card has a total that differs from the
    // number of replies it holds.
    a.contactNum = u"5"_s;
    a.relist = QList<CommentsListReplyModel>{reply(u"42"_s, u"青柠画师"_s, u"3"_s, u"谢谢喜欢～"_s),
                                             reply(u"60"_s, u"路过的猫"_s, u"4"_s, u"同求教程"_s),
                                             reply(u"61"_s, u"阿木"_s, u"3"_s, u"+1"_s),
                                             reply(u"62"_s, u"小满"_s, u"3"_s, u"好看"_s)};
    out << a;
    CommentsListModel b;
    b.rid = u"2"_s;
    b.mbr_id = u"52"_s;
    b.mbr_pic = faces.value(1);
    b.mbr_FirstName = u"官方小助手"_s;
    b.mbr_MemberType = u"3"_s;
    b.acc_time = u"2小时前"_s;
    // The second comment covers the pinned form. It has no reply list and a reply count of 0,
    // against the first comment's list of four.
    b.IsTop = u"1"_s;
    AitesNameEntity m;
    m.id = u"42"_s;
    m.firstName = u"青柠画师"_s;
    // The mention is kept apart from the text: the name and id sit here, and content holds just
    // the words that follow.
    b.aites = QList<AitesNameEntity>{m};
    b.content = u" 本周精选入围，恭喜！"_s;
    b.up_num = u"102"_s;
    b.contactNum = u"0"_s;
    out << b;
    CommentsListModel c;
    c.rid = u"3"_s;
    c.mbr_id = u"53"_s;
    c.mbr_pic = faces.value(2);
    c.mbr_FirstName = u"雨夜"_s;
    c.acc_time = u"昨天 21:40"_s;
    // The voice comment leaves content unset; its sound goes in ImageUrl, the field's name
    // notwithstanding. The reply below does the same with an empty body.
    c.ImageUrl = u"https://cdn.example/voice/3.aac"_s;
    c.up_num = u"0"_s;
    c.contactNum = u"2"_s;
    CommentsListReplyModel v = reply(u"42"_s, u"青柠画师"_s, u"3"_s, {});
    v.ImageUrl = u"https://cdn.example/voice/4.aac"_s;
    // One voice reply and one written reply under the same comment, matching the count of 2 above.
    c.relist = QList<CommentsListReplyModel>{v, reply(u"63"_s, u"北岛"_s, u"3"_s, u"声音好好听"_s)};
    out << c;
    return out;
}

OcReplyModel galleryAnswer(const QString& face) {
    OcReplyModel a;
    a.id = u"r1"_s;
    a.reOCid = u"oc-1"_s;
    a.reOCName = u"白鸦"_s;
    a.reOCFace = face;
    a.accTimeTitle = u"3天前"_s;
    a.contents = u"下雨天最适合窝在书店里，听雨声翻旧书。"_s;
    // Equals the number of nested replies built below; adding one there means changing this too.
    a.contactNum = u"3"_s;
    a.upNum = u"12"_s;
    a.isUpReview = u"1"_s;
    std::vector<OcReplyModel> nested;
    // The first reply has no addressee and the other two name one, so both forms of a nested reply
    // are drawn. QString() is spelled out so that the three tuples have the same type.
    for (const auto& [from, to, body] : {std::tuple{u"灰烬"_s, QString(), u"我也是！"_s},
                                         std::tuple{u"白鸦"_s, u"灰烬"_s, u"那下次一起去"_s},
                                         std::tuple{u"小狐"_s, u"白鸦"_s, u"带上我"_s}}) {
        OcReplyModel n;
        n.reOCName = from;
        n.toOCName = to;
        n.contents = body;
        nested.push_back(n);
    }
    a.reReplys = nested;
    return a;
}

void commentCards(Sink& sink) {
    CardScope scope;
    if (!scope.startService(sink))
        return sink.failed(kNoService);
    // Distinct avatars in feed order. Several posts by one member give a single face, so the check
    // below counts different pictures and not posts.
    QStringList faces;
    for (const DynamicListModel& p : scope.feedPosts())
        if (p.mbr_pic && !p.mbr_pic->isEmpty() && !faces.contains(*p.mbr_pic))
            faces << *p.mbr_pic;
    // Six is the highest index used plus one: 0 to 2 for the comments, 3 and 4 for the ask cards,
    // 5 for the answer. The notification rows reuse 0 to 2.
    if (faces.size() < 6)
        return sink.failed(u"too few seeded faces"_s);
    const QList<CommentsListModel> comments = galleryComments(faces);
    OcAskModel asked;
    asked.id = u"77"_s;
    asked.Face = faces.value(3);
    asked.FirstName = u"路过的猫"_s;
    asked.AccTimeTitle = u"12-08"_s;
    asked.OCName = u"白鸦"_s;
    asked.Contents = u"你最喜欢什么天气？"_s;
    asked.IsReply = u"0"_s;
    // A copy of the open question with its reply state turned and the answering character added,
    // so the two receipt cards differ in nothing else.
    OcAskModel answered = asked;
    answered.IsReply = u"1"_s;
    answered.ReOCName = u"白鸦"_s;
    answered.ReOCFace = faces.value(4);

    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(16);
        // One full column per width with the same content, so the two can be compared side by
        // side.
        for (int width : {420, 300}) {
            auto* col = new QWidget;
            auto* box = new QVBoxLayout(col);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(6);
            for (const CommentsListModel& c : comments) {
                // The owner id matches the author id that galleryComments puts into the replies;
                // with another value the owner's replies would not be recognisable by id.
                auto* card = new CommentsCard({.ownerMemberId = u"42"_s, .fromType = u"dynamics"_s});
                card->bind(c);
                card->setFixedSize(width, card->heightForWidth(width));
                box->addWidget(card);
            }
            auto* answer = new AskReplyCard;
            answer->bind(galleryAnswer(faces.value(5)));
            answer->setFixedSize(width, answer->heightForWidth(width));
            box->addWidget(answer);
            auto* receipt = new MessageReceiptAskCard;
            receipt->bind(asked);
            receipt->setFixedSize(width, receipt->heightForWidth(width));
            box->addWidget(receipt);
            auto* receipt2 = new MessageReceiptAskCard;
            receipt2->bind(answered);
            receipt2->setFixedSize(width, receipt2->heightForWidth(width));
            box->addWidget(receipt2);
            // Drawn with the answered question only, whereas the receipt card above is drawn in
            // both states.
            auto* replied = new MessageRepliedAskCard;
            replied->bind(answered);
            replied->setFixedSize(width, replied->heightForWidth(width));
            box->addWidget(replied);
            // Stands alone, outside a comment, and gets its measures through the constructor; no
            // fixed size is set on it here, unlike on the cards around it.
            auto* tile = new CommentAudio(u"https://cdn.example/voice/9.aac"_s, 32, 114, 16, 18);
            box->addWidget(tile);
            // Notification rows: a like, a reply with its quote, a follower, two notices.
            {
                MessageReceivedUpModel like;
                like.mbr_Name = u"夏目"_s;
                like.mbr_Face = faces.value(0);
                like.upType = u"赞了你的动态"_s;
                like.Name_cn = u"今天画了一张新图"_s;
                like.AccTime = u"5分钟前"_s;
                like.GroupId = u"object"_s;
                // Starts as a copy of the like, so it keeps that row's time and group; what a
                // reply adds is the quoted text in Review.
                MessageReceivedUpModel reply = like;
                reply.mbr_Name = u"官方小助手"_s;
                reply.mbr_MemberType = u"3"_s;
                reply.mbr_Face = faces.value(1);
                reply.upType = u"回复了你的评论"_s;
                reply.Name_cn = u"谢谢支持，下周还有新活动"_s;
                reply.Review = u"光影处理得太好了"_s;
                // A follower row fills mbr_FirstName and mbr_Pic, where the like and the reply
                // fill mbr_Name and mbr_Face. It starts from an empty model, so the other pair
                // stays unset.
                MessageReceivedUpModel fan;
                fan.mbr_FirstName = u"路过的猫"_s;
                fan.mbr_Pic = faces.value(2);
                fan.AccTime = u"12-08 20:14"_s;
                MessageReceivedUpModel notice;
                notice.Name_cn = u"作品审核通过"_s;
                notice.Review = u"你的作品《雨天的书店》已通过审核，快去看看大家的评论吧。"_s;
                notice.upType = u"1"_s;
                notice.GroupId = u"photo"_s;
                notice.AccTime = u"2026-12-08 09:30"_s;
                // Shares upType and time with the first notice and differs in group and text. Both
                // go in under the same kind below, so the group is what sets them apart.
                MessageReceivedUpModel vip = notice;
                vip.Name_cn = u"会员到账"_s;
                vip.Review = u"你的会员已生效，有效期至 2027-12-08。"_s;
                vip.GroupId = u"vipdeposit"_s;
                // The kind tells the card which sort of row it is, so it has to match the fields
                // filled above. The first entry names the pair type and the braced ones after it
                // take theirs from it.
                for (const auto& [kind, m] : {std::pair{u"likemine"_s, like},
                                              {u"remine"_s, reply},
                                              {u"newFans"_s, fan},
                                              {u"notemine"_s, notice},
                                              {u"notemine"_s, vip}}) {
                    auto* rowCard = new MessagesCard(kind);
                    rowCard->bind(m);
                    rowCard->setFixedSize(width, rowCard->heightForWidth(width));
                    box->addWidget(rowCard);
                }
            }
            // The poll before and after voting, the draw ahead, joined and done.
            for (const bool voted : {false, true}) {
                VoteInputs in;
                in.title = u"下一张画什么主题？"_s;
                PollOption a, b, c;
                // The numbers agree with each other: 48, 22 and 10 make the 80 of voteNum, and 48
                // of 80 is 60%, 22 is 27.5%, 10 is 12.5%. Change one and the rest must follow.
                a.id = u"1"_s, a.PollTitle = u"雨天的书店"_s, a.VoteTotal = u"48"_s, a.VotePre = u"60%"_s;
                b.id = u"2"_s, b.PollTitle = u"夏日祭"_s, b.VoteTotal = u"22"_s, b.VotePre = u"27.5%"_s;
                c.id = u"3"_s, c.PollTitle = u"雪山"_s, c.VoteTotal = u"10"_s, c.VotePre = u"12.5%"_s;
                // The member's own choice and isMineVote below switch together; one without the
                // other would describe a vote that cannot be.
                a.IsMineChoose = voted ? u"1"_s : u"0"_s;
                in.options = {a, b, c};
                in.pollType = u"1"_s;
                in.voteNum = u"80"_s;
                in.isMineVote = voted ? u"1"_s : u"0"_s;
                in.endDayTime = u"1767139200"_s;
                in.endDayTimeTitle = u"12-31 08:00"_s;
                auto* vote = new VotingOptions(in);
                // In the poll not yet voted on, the id of the second option is handed over, so
                // that it is drawn with a pick made but not cast.
                if (!voted)
                    vote->setVote(u"2"_s);
                // Narrower than the cards, 390 and 270, and centred. The width passed to
                // heightForWidth has to be the same as the one set, or the text would wrap
                // differently from the height reserved.
                vote->setFixedSize(width - 30, vote->heightForWidth(width - 30));
                box->addWidget(vote, 0, Qt::AlignHCenter);
            }
            for (const char* state : {"ahead", "joined", "done"}) {
                RaffleInputs in;
                in.title = u"亚克力立牌 ×3"_s;
                in.brief = u"关注并点赞、收藏这条动态即可参与"_s;
                in.winNum = u"3"_s;
                in.joinNum = u"318"_s;
                in.attendType = u"fans"_s;
                in.isFollow = u"1"_s;
                in.upOn = u"on"_s;
                in.attendMethods = {u"doLike"_s, u"doFav"_s};
                // 25 hours and 61 seconds after the standing clock, in whole seconds: one day, one
                // hour, one minute and one second. No part of the countdown is zero, and it reads
                // the same in each run.
                in.lotteryTime = QString::number(scope.now.nowMs() / 1000 + 25 * 3600 + 61);
                // Text is compared, not pointers. The states map to the two fields as follows:
                // "ahead" gives 0 and 1, "joined" 1 and 1, "done" 0 and 2. The finished draw is
                // thus one the member did not join.
                in.isJoinRaffle = qstrcmp(state, "joined") == 0 ? u"1"_s : u"0"_s;
                in.raffleState = qstrcmp(state, "done") == 0 ? u"2"_s : u"1"_s;
                auto* raffle = new RaffleOptions(in);
                raffle->setFixedSize(width - 30, raffle->heightForWidth(width - 30));
                box->addWidget(raffle, 0, Qt::AlignHCenter);
            }
            box->addStretch();
            row->addWidget(col, 0, Qt::AlignTop);
        }
        if (!showSettled(gallery, controls::pageBackground()))
            return sink.failed(kNoPictures);
        sink.page(gallery, QString::fromLatin1(name), mode);
    }
}

// Artwork tiles of a waterfall: covers of the seeded feed's pictures, a locked work, one without
// any picture, one with only a title and a long name, in two columns at two widths.

QList<HomeIllustrationModel> galleryArtworks(const QList<DynamicListModel>& feed) {
    // Turns feed posts into works and then inserts three made-up forms among them. With works w0,
    // w1, w2 the result is w0, locked, w1, bare, titled, w2.
    QList<HomeIllustrationModel> out;
    for (const DynamicListModel& p : feed) {
        const QList<VpicEntity> media = p.vpic.value_or(QList<VpicEntity>());
        // Posts whose first entry has no picture are passed over, so an index in the result is not
        // an index in the feed. A work taken from the feed has a cover for certain, which
        // artworkTiles relies on.
        if (media.isEmpty() || !media.first().vpic || media.first().vpic->isEmpty())
            continue;
        HomeIllustrationModel a;
        a.id = p.id;
        // A post without a title shows its description instead, so the tile has some text when
        // either is there.
        a.Name_cn = p.Name_cn && !p.Name_cn->isEmpty() ? p.Name_cn : p.BriefDescription_cn;
        a.MemberId = p.MemberId;
        a.mbr_id = p.mbr_id;
        a.mbr_pic = p.mbr_pic;
        a.mbr_FirstName = p.mbr_FirstName;
        a.UpNum = p.UpNum.text();
        a.up_on = p.up_on;
        IllustrationVpic v;
        v.vpic = media.first().vpic;
        a.vpic = QList<IllustrationVpic>{v};
        out << a;
    }
    // The copies below take the first and the last work, which an empty list does not have. The
    // caller's count check then reports the failure.
    if (out.isEmpty())
        return out;
    HomeIllustrationModel locked = out.first();
    DynamicTipping tip;
    tip.TipId = u"0"_s;
    tip.Cate = u"alone"_s;
    tip.Price = u"6"_s;
    tip.IsUnlock = u"0"_s;
    locked.Tippings = QList<DynamicTipping>{tip};
    locked.Name_cn = u"付费原图：夜色中的灯塔"_s;
    // Goes in second, so the first entry stays a plain feed work with its cover; artworkTiles
    // takes its topic picture from there.
    out.insert(1, locked);
    HomeIllustrationModel bare = out.first();
    bare.vpic = QList<IllustrationVpic>();
    // Both sources of a cover are cleared. With the picture list emptied alone, a cover address
    // could still stand in for it.
    bare.coverUrl = u""_s;
    bare.Name_cn = u"还没有封面的草稿"_s;
    out.insert(3, bare);
    HomeIllustrationModel titled = out.last();
    // The name is emptied so that Title is the text left to show. The cover is still that of the
    // last feed work.
    titled.Name_cn = u""_s;
    titled.Title = u"标题很长的一张作品：春天的河边，樱花落在水面上，远处有一座小桥"_s;
    titled.up_on = u"on"_s;
    titled.UpNum = u"1288"_s;
    // The positions also decide the columns, as tiles alternate by index: locked (1) and bare (3)
    // fall in the right one, titled (4) in the left.
    out.insert(4, titled);
    return out;
}

void artworkTiles(Sink& sink) {
    CardScope scope;
    if (!scope.startService(sink))
        return sink.failed(kNoService);
    const QList<HomeIllustrationModel> works = galleryArtworks(scope.feedPosts());
    // Three of these are the made-up forms, so six means that at least three feed posts had a
    // picture.
    if (works.size() < 6)
        return sink.failed(u"too few seeded works"_s);
    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(16);
        // Kept beside the layouts because the heights can be set only after the covers have
        // arrived, further down.
        QList<IllustrationCard*> tiles;
        // Topic chips: plain, a character's with its picture, a topic's picture, the highlight.
        auto* chips = new QVBoxLayout;
        chips->setSpacing(8);
        // The three dereferences hold because galleryArtworks leaves a feed work with a non-empty
        // picture at the front, ahead of the forms it inserts.
        const QString picture = *works.first().vpic->first().vpic;
        // One character's topic comes twice, with its picture and without, so that the chip is
        // seen in both forms under the same name and id.
        for (const auto& [topicName, id, image] : {std::tuple{u"每日一画"_s, u"12"_s, QString()},
                                                   {u"OC_1024_白鸦"_s, u"13"_s, picture},
                                                   {u"OC_1024_白鸦"_s, u"13"_s, QString()},
                                                   {u"周边安利大集合"_s, u"14"_s, picture},
                                                   {u"夏日祭官方征稿活动"_s, u"77594"_s, picture}}) {
            chips->addWidget(new TopicWidget(topicName, id, image));
        }
        chips->addStretch();
        row->addLayout(chips);
        for (int width : {180, 150}) {
            auto* pair = new QHBoxLayout;
            pair->setSpacing(8);
            for (int c = 0; c < 2; ++c) {
                auto* col = new QVBoxLayout;
                col->setSpacing(8);
                for (int i = c; i < works.size(); i += 2) {
                    // The callback ignores its argument and answers true, so a tile that calls it
                    // gets an outcome without a request to the service.
                    auto* tile = new IllustrationCard([](QString) { return answer(true); });
                    tile->bind(works[i]);
                    // Only the width is fixed at this point. The height follows from the cover's
                    // shape, which is unknown until the picture is loaded.
                    tile->setFixedWidth(width);
                    col->addWidget(tile);
                    tiles << tile;
                }
                col->addStretch();
                pair->addLayout(col);
            }
            row->addLayout(pair);
        }
        // Has to come before the heights are set: a height asked for earlier would be computed
        // without the covers.
        if (!showSettled(gallery, controls::containerBackground()))
            return sink.failed(kNoPictures);
        // Covers that arrived set the tiles' heights.
        for (IllustrationCard* t : tiles)
            t->setFixedHeight(t->heightForWidth(t->width()));
        // The tiles have just changed height, and the gallery still has its size from before.
        // Without this the page would be taken at the old size, with tiles cut or squeezed.
        gallery.adjustSize();
        sink.page(gallery, QString::fromLatin1(name), mode);
    }
}

// Creator cards (follow states, paid works in the strip), comic series and chapter tiles and
// the artwork waterfall with its covers and picker marks, with pictures from the seeded feed.

struct FeedPictures {
    // Both lists keep the feed's order and hold no address twice.
    QStringList faces, pictures;
};

FeedPictures feedPictures(const QList<DynamicListModel>& posts) {
    FeedPictures out;
    for (const DynamicListModel& p : posts) {
        // A missing, empty or repeated address is skipped, so a count of four pictures in the
        // callers means four different ones.
        if (p.mbr_pic && !p.mbr_pic->isEmpty() && !out.faces.contains(*p.mbr_pic))
            out.faces << *p.mbr_pic;
        for (const VpicEntity& v : p.vpic.value_or(QList<VpicEntity>()))
            if (v.vpic && !v.vpic->isEmpty() && !out.pictures.contains(*v.vpic))
                out.pictures << *v.vpic;
    }
    return out;
}

QList<PainterListModel> galleryPainters(const FeedPictures& f) {
    // Builds one work of the strip. The index gives it its id, its picture and its picture count:
    // 4 gives id 104 with 5 pictures, 5 gives id 105 with 1.
    auto work = [&](int i, const char* kind, bool locked) {
        PainterListEntity e;
        e.ProId = QString::number(100 + i);
        e.GroupId = QString::fromUtf8(kind);
        // Wraps round when there are fewer pictures than works. The lower bound of 1 avoids a
        // division by zero on an empty list, and value() then gives an empty path.
        e.PicPath = f.pictures.value(i % std::max<qsizetype>(1, f.pictures.size()));
        e.PicNum = QString::number(1 + i % 5);
        if (locked) {
            DynamicTipping t;
            // Odd indexes are sold alone and even ones by the month. Works 2 and 3 are the locked
            // ones in the first strip, so both kinds occur there.
            t.TipId = u"31"_s, t.Cate = i % 2 ? u"alone"_s : u"monthly"_s, t.Price = u"12"_s,
            t.IsUnlock = u"0"_s;
            e.Tippings = QList<DynamicTipping>{t};
        }
        return e;
    };
    PainterListModel a;
    a.mbr_id = u"42"_s, a.mbr_FirstName = u"青柠画师"_s, a.mbr_Pic = f.faces.value(0);
    a.UpNum = u"128000"_s, a.FansNum = u"3621"_s, a.GoodsReviewNum = u"58"_s, a.PhotoNum = u"214"_s;
    a.mbr_VIPState = u"1"_s, a.mbr_VIPSkinColor = u"FF5555"_s, a.isFollow = u"1"_s, a.isMineFens = u"1"_s;
    a.list =
        QList<PainterListEntity>{work(0, "photo", false), work(1, "games", false), work(2, "object", true),
                                 work(3, "photo", true), work(4, "photo", false)};
    // The sparse case beside the full one: a long name, zeros for three of the counts and an empty
    // strip. The name is also listed at the registration of cards_creators.
    PainterListModel b;
    b.mbr_id = u"43"_s, b.mbr_FirstName = u"官方小助手的超长名字账号"_s, b.mbr_Pic = f.faces.value(1);
    b.mbr_MemberType = u"3"_s, b.UpNum = u"902"_s, b.FansNum = u"0"_s, b.GoodsReviewNum = u"0"_s;
    b.PhotoNum = u"0"_s, b.isFollow = u"0"_s, b.list = QList<PainterListEntity>();
    // A copy of the first creator, so the counts and membership state stay equal; the colour,
    // follow state and a strip of two works differ.
    PainterListModel c = a;
    c.mbr_id = u"44"_s, c.mbr_FirstName = u"雨夜"_s, c.mbr_Pic = f.faces.value(2),
    c.mbr_VIPSkinColor = u"3E7CC1"_s;
    c.isFollow = u"0"_s, c.isMineFens = u"0"_s;
    c.list = QList<PainterListEntity>{work(5, "photo", false), work(6, "photo", false)};
    return {a, b, c};
}

void creatorCards(Sink& sink) {
    CardScope scope;
    if (!scope.startService(sink))
        return sink.failed(kNoService);
    const FeedPictures f = feedPictures(scope.feedPosts());
    // The fixed indexes below go up to 2, and the remainders by the list's size need it to be
    // above zero; four satisfies both.
    if (f.pictures.size() < 4)
        return sink.failed(u"too few seeded pictures"_s);
    const QList<PainterListModel> painters = galleryPainters(f);
    MangaCollectionModel series;
    series.GId = u"12"_s, series.Name = u"雨天的书店"_s, series.Cate = QStringList{u"日常"_s, u"治愈"_s};
    series.EPTotal = u"8"_s, series.Image = f.pictures.value(1);
    MangaHomeRecentlyModel chapter;
    chapter.id = u"300"_s, chapter.GroupName = u"雨天的书店"_s, chapter.ChapterNo = u"3"_s;
    chapter.Name = u"借书卡"_s, chapter.ViewNum = u"1.2w"_s, chapter.ReviewNum = u"86"_s,
    chapter.UpNum = u"431"_s;
    chapter.IsLiked = u"1"_s, chapter.Image = f.pictures.value(2);
    QList<PortfolioFlowModel> flow;
    // Aspect ratio, State, ViewType and GroupId, in that order. The loop below runs to six, the
    // number of rows here, so a row added or removed changes that bound too.
    const std::tuple<double, const char*, const char*, const char*> forms[] = {
        {0.75, "2", "0", "photo"}, {1.4, "1", "0", "photo"}, {0.6, "3", "5", "games"},
        {1.0, "2", "5", "photo"},  {0.8, "1", "5", "photo"}, {1.25, "2", "0", "games"}};
    for (int i = 0; i < 6; ++i) {
        PortfolioFlowModel m;
        m.ProId = QString::number(i);
        m.aspectRatio = std::get<0>(forms[i]);
        m.State = QString::fromUtf8(std::get<1>(forms[i]));
        m.ViewType = QString::fromUtf8(std::get<2>(forms[i]));
        m.GroupId = QString::fromUtf8(std::get<3>(forms[i]));
        m.picNum = QString::number(i + 1);
        FlowImageItem image;
        // Repeats pictures when the feed has fewer than six. The aspect ratio comes from the table
        // and not from the picture, so the tile shapes do not depend on the seed.
        image.imageUrl = f.pictures.value(i % f.pictures.size());
        m.images = QList<FlowImageItem>{image};
        flow << m;
    }

    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(16);
        for (int width : {420, 300}) {
            auto* col = new QWidget;
            auto* box = new QVBoxLayout(col);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(8);
            // Matched to the creators by index: three looks for three creators. Another creator
            // needs another look, or the loop reads past the end of this array.
            const PainterCardOptions looks[] = {
                {.mutualMode = true, .showFollow = true, .listKind = u"follow"_s},
                {.showFollow = true},
                {.showFollow = true, .showAdd = true}};
            for (int i = 0; i < painters.size(); ++i) {
                auto* card = new PainterCard(looks[i]);
                card->bind(painters[i]);
                card->setFixedSize(width, card->heightForWidth(width));
                box->addWidget(card);
            }
            auto* comics = new QHBoxLayout;
            auto* anthology = new ComicAnthologyCard;
            anthology->bind(series);
            // 168 at both column widths: this tile does not stretch with its column, and the
            // stretch after it keeps it to the left.
            anthology->setFixedSize(168, anthology->heightForWidth(168));
            comics->addWidget(anthology, 0, Qt::AlignTop);
            comics->addStretch();
            box->addLayout(comics);
            auto* dyn = new ComicDynamicCard;
            dyn->bind(chapter);
            dyn->setFixedSize(width, dyn->heightForWidth(width));
            box->addWidget(dyn);
            // Two waterfall columns: select marks on the first, choice badges on the second.
            auto* waterfall = new QHBoxLayout;
            waterfall->setSpacing(8);
            // Two tiles and the gap of 8 fill the column exactly: 206 each at 420 and 146 at 300.
            const int tw = (width - 8) / 2;
            for (int c = 0; c < 2; ++c) {
                // Hides the function column() inside this loop.
                auto* column = new QVBoxLayout;
                column->setSpacing(8);
                for (int i = c; i < flow.size(); i += 2) {
                    WaterfallItemOptions o;
                    // The two modes exclude each other: the first column has choice set and the
                    // second isChoice.
                    o.choice = c == 0;
                    o.isChoice = c == 1;
                    // Work 2 is the one refused here, and as an even index it stands in the first
                    // column, where choice is on. The other works there stay selectable.
                    o.selectOf = [](const PortfolioFlowModel& m) { return m.ProId != u"2"_s; };
                    // Work 1 alone has a place in the choice, number 3. It is odd and so stands in
                    // the second column, next to tiles without a number.
                    o.choiceIndexOf = [](const PortfolioFlowModel& m) -> std::optional<int> {
                        return m.ProId == u"1"_s ? std::optional<int>(3) : std::nullopt;
                    };
                    auto* tile = new WaterfallItem(o);
                    tile->bind(flow[i]);
                    tile->setFixedSize(tw, tile->heightForWidth(tw));
                    column->addWidget(tile);
                }
                column->addStretch();
                waterfall->addLayout(column);
            }
            box->addLayout(waterfall);
            box->addStretch();
            row->addWidget(col, 0, Qt::AlignTop);
        }
        if (!showSettled(gallery, controls::containerBackground()))
            return sink.failed(kNoPictures);
        sink.page(gallery, QString::fromLatin1(name), mode);
    }
}

// Dress-up frames and medals: two bubble skins (one mirrored, as the other party's) around
// short and long messages at two widths, and membership medals of short and long grades.

// A bubble skin as the dress-up shop sells them: a tinted bubble with a darker rim, a bow in
// the top left corner and dots in the bottom right, transparent around the bubble.
QImage bubbleSkin(QColor fill, QColor rim) {
    QImage image(150, 150, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels, and the parts outside the bubble are never painted, so
    // they have to be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so a rim of 6 reaches 3 pixels to either side: the bubble
    // covers 5 to 145 of the 150.
    p.setPen(QPen(rim, 6));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(8, 8, 134, 134), 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    // The ornaments sit in opposite corners and look different, so a skin that is mirrored can be
    // told from one that is not.
    QPainterPath bow;
    bow.moveTo(20, 20);
    bow.lineTo(4, 6);
    bow.lineTo(6, 34);
    bow.closeSubpath();
    bow.moveTo(20, 20);
    bow.lineTo(34, 4);
    bow.lineTo(6, 6);
    bow.closeSubpath();
    p.drawPath(bow);
    p.drawEllipse(QPointF(20, 20), 7, 7);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(128 - i * 12, 136), 4, 4);
    return image;
}

// Makes the label for one message. The height is computed for the final width and after the font
// is set, as both decide where the text wraps.
QLabel* bubbleText(const QString& text, int maxWidth) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont f;
    f.setPixelSize(15);
    label->setFont(f);
    // As a chat bubble sizes its text: its own width up to the column's, then wrapped.
    const int natural = QFontMetrics(f).horizontalAdvance(text) + 2;
    // A short message gets its natural width, a long one the given limit. The 2 pixels added above
    // leave slack, so a text that just fits is not wrapped by rounding.
    const int w = std::min(natural, maxWidth);
    label->setFixedSize(w, label->heightForWidth(w));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(QRgb(0xFF0F1826))); // skins are light in both themes
    label->setPalette(pal);
    return label;
}

// The service is not started: the skins are painted here and the medals need only their grade, so
// the scope serves for the theme, clock and feedback.
void framesAndMedals(Sink& sink) {
    CardScope scope;
    const QImage pink = bubbleSkin(QColor(QRgb(0xFFFFE4EC)), QColor(QRgb(0xFFFF8FB1)));
    const QImage mint = bubbleSkin(QColor(QRgb(0xFFE3F8EF)), QColor(QRgb(0xFF5CC79A)));
    // 150 / 2.5 is 60, and it serves for both skins because they have the same size. The bow (up
    // to 34) and the dots (from 100 on, past 90) lie wholly within corner squares of that side.
    const double inset = pink.width() / 2.5;
    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(24);
        // The limit for the text, not for the frame, which adds its own border around the label.
        for (int width : {200, 300}) {
            auto* col = new QVBoxLayout;
            col->setSpacing(10);
            // The tuples hold pointers to the two skins, which are declared outside the loops and
            // outlive them. The first message is short enough to keep its own width, the long ones
            // wrap.
            for (const auto& [words, skin, mirrored] :
                 {std::tuple{u"好呀"_s, &mint, true},
                  {u"周末一起去看展吗？听说新开的插画展很不错"_s, &pink, false},
                  {u"可以！我周六下午有空，顺便把上次说的那本画册带给你。"_s, &mint, true}}) {
                auto* frame = new CustomBorderImage({}, inset, bubbleText(words, width), 24, mirrored);
                // The skin is handed over as an image, so nothing has to be fetched for the frame
                // to be complete.
                frame->setImage(*skin);
                col->addWidget(frame, 0, mirrored ? Qt::AlignLeft : Qt::AlignRight);
            }
            auto* medals = new QHBoxLayout;
            medals->setSpacing(8);
            for (const QString& grade : {u"Lv.3"_s, u"Lv.12"_s, u"Lv.12 年度会员"_s}) {
                auto* nameLabel = new QLabel(u"青柠画师"_s);
                QPalette pal = nameLabel->palette();
                // Read after the theme switch, so the name is legible on that theme's page
                // background. The bubble texts keep one dark colour in both.
                pal.setColor(QPalette::WindowText, controls::textPrimary());
                nameLabel->setPalette(pal);
                medals->addWidget(nameLabel);
                medals->addWidget(new MemberNedal(grade));
            }
            medals->addStretch();
            col->addLayout(medals);
            col->addStretch();
            row->addLayout(col);
        }
        if (!showSettled(gallery, controls::pageBackground()))
            return sink.failed(kNoPictures);
        sink.page(gallery, QString::fromLatin1(name), mode);
    }
}

// Topic rows, stories, activities (plain and managed), activity entries, characters and their
// design products in the four modes.

void topicCards(Sink& sink) {
    // Builds the models once, before the themes, and binds the same ones to fresh cards in each.
    // Variants are copies of a full model with a few fields changed, so a pair on the page differs
    // in just those.
    CardScope scope;
    if (!scope.startService(sink))
        return sink.failed(kNoService);
    const FeedPictures f = feedPictures(scope.feedPosts());
    // The entry card takes picture 3, the highest fixed index used here, so four are required.
    if (f.pictures.size() < 4)
        return sink.failed(u"too few seeded pictures"_s);
    auto vpics = [&](int i) {
        VpicEntity v;
        v.vpic = f.pictures.value(i % f.pictures.size());
        return QList<VpicEntity>{v};
    };
    TopicListModel topic;
    topic.id = u"5"_s, topic.tName = u"雨天的书店与旧书摊的故事合集"_s, topic.viewNum = u"12000"_s;
    topic.ContactNum = u"318"_s, topic.vpic = vpics(0);
    TopicListModel bare = topic;
    // The counts are set to a default Count and not to "0", so this row covers a topic that comes
    // without counts, beside the one with both.
    bare.tName = u"冬日"_s, bare.vpic = QList<VpicEntity>(), bare.viewNum = Count(),
    bare.ContactNum = Count();
    OcStoryModel story;
    story.id = u"s9"_s, story.Title = u"雨夜的来信：白鸦第一次收到陌生人的信，她犹豫了很久才拆开"_s;
    story.Contents = u"她把信纸折成小船，放进了门前的水洼。小船沿着石板路的缝隙漂了很远，最后停在书店门口。"
                     u"店主捡起它，展开来，上面只写着一句话：明天还会下雨吗？"_s;
    story.FirstName = u"白鸦的作者"_s, story.Face = f.faces.value(0), story.UpNum = u"42"_s,
    story.IsMeLiked = u"1"_s;
    ActivityListModel act;
    act.id = u"61"_s, act.Title = u"冬日插画大赛：画出你心中的第一场雪"_s, act.State = u"2"_s;
    act.StateTitle = u"进行中"_s, act.MemberCount = u"128"_s, act.Works_Num = u"342"_s;
    act.GroupId = u"unlimited"_s, act.subBanner = f.pictures.value(1);
    // Drawn on the managed card below, while the running activity goes on the plain one; state,
    // group and banner change together here.
    ActivityListModel ended = act;
    ended.State = u"3"_s, ended.StateTitle = u"已结束"_s, ended.GroupId = u"photo"_s,
    ended.subBanner = f.pictures.value(2);
    ActivityPortfolioModel entry;
    entry.id = u"700"_s, entry.Title = u"第一场雪落在书店的窗台上"_s, entry.Pic = f.pictures.value(3);
    entry.picNum = u"3"_s, entry.ViewNum = u"880"_s, entry.ContactNum = u"12"_s, entry.UpNum = u"96"_s;
    MbrEntity author;
    author.firstname = u"青柠画师"_s, author.pic = f.faces.value(1);
    entry.mbr = author, entry.EditTime = u"12-08"_s;
    Character oc;
    oc.id = u"oc-7"_s, oc.OCName = u"白鸦"_s, oc.OCFace = f.faces.value(2), oc.IsTop = u"1"_s;
    oc.TotalProducts = u"12"_s, oc.TotalUpNum = u"340"_s, oc.TotalReviewNum = u"27"_s;
    QList<Creation> works;
    // Four works with the second in another group, and picture counts rising from 1 to 4.
    for (int i = 0; i < 4; ++i) {
        Creation c;
        c.ProId = QString::number(i), c.GroupId = i == 1 ? u"games"_s : u"photo"_s;
        c.PicPath = f.pictures.value(i % f.pictures.size()), c.PicNum = QString::number(i + 1);
        works << c;
    }
    oc.list = works;
    Character plainOc = oc;
    // The list is unset and not merely empty, which is a different case from the creator without
    // works in galleryPainters. The other totals stay as in the full character.
    plainOc.OCName = u"灰烬"_s, plainOc.IsTop = u"0"_s, plainOc.list.reset(),
    plainOc.TotalReviewNum = Count();
    // Varies only what is passed in. Title, price, remaining price and sales are the same for each
    // product, so a difference on the page comes from the mode or these arguments.
    auto designOf = [&](const char* cate, const char* preSale, const char* state, const char* added,
                        int pic) {
        ManageOcDesignModel m;
        m.id = u"d1"_s, m.Title = u"白鸦的雨天贴纸·第二弹限定款"_s, m.Cate1 = QString::fromUtf8(cate);
        m.PreSale = QString::fromUtf8(preSale), m.Price = u"6.00"_s, m.PriceLeft = u"3"_s;
        m.State = QString::fromUtf8(state), m.SellNum = u"25"_s, m.IsAdded = QString::fromUtf8(added);
        m.Banner = f.pictures.value(pic % f.pictures.size());
        return m;
    };
    // The first value is the card's mode. Modes 1 and 3 come twice: mode 1 with PreSale 0 and 2,
    // mode 3 with IsAdded 1 and 0. Mode 2 is the one with State 1.
    const std::pair<const char*, ManageOcDesignModel> designs[] = {
        {"0", designOf("贴纸", "0", "2", "0", 0)}, {"1", designOf("表情包", "0", "2", "0", 1)},
        {"1", designOf("气泡", "2", "2", "0", 2)}, {"2", designOf("头像框", "0", "1", "0", 3)},
        {"3", designOf("主题", "0", "2", "1", 0)}, {"3", designOf("挂件", "0", "2", "0", 1)}};

    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        QWidget gallery;
        auto* row = new QHBoxLayout(&gallery);
        row->setSpacing(16);
        for (int width : {420, 300}) {
            auto* col = new QWidget;
            auto* box = new QVBoxLayout(col);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(8);
            // Generic because the card classes differ; it needs only heightForWidth and
            // setFixedSize. Call it after bind, as the height is taken at once and then fixed.
            auto add = [&](auto* card, int w) {
                card->setFixedSize(w, card->heightForWidth(w));
                box->addWidget(card);
            };
            for (const TopicListModel& t : {topic, bare}) {
                auto* c = new TopicCard;
                c->bind(t);
                add(c, width);
            }
            auto* s = new TopicStoryCard;
            s->bind(story);
            add(s, width);
            auto* a = new ActivitiesCard;
            a->bind(act);
            add(a, width);
            auto* m = new ActivitiesCard({.manage = true});
            m->bind(ended);
            add(m, width);
            auto* e = new ActivitiesPortfolioCard;
            e->bind(entry);
            // Half the column less half the gap, 206 or 146, the same tile width creatorCards uses
            // for its waterfall.
            add(e, (width - 8) / 2);
            for (const Character& c : {oc, plainOc}) {
                auto* card = new OCCard;
                card->bind(c);
                add(card, width);
            }
            for (const auto& [designMode, d] : designs) {
                auto* card = new OCDesignCard({.mode = QString::fromUtf8(designMode)});
                card->bind(d);
                add(card, width);
            }
            box->addStretch();
            row->addWidget(col, 0, Qt::AlignTop);
        }
        if (!showSettled(gallery, controls::containerBackground()))
            return sink.failed(kNoPictures);
        sink.page(gallery, QString::fromLatin1(name), mode);
    }
}

// Besides the seed's, the long forms the galleries give on purpose: a long creator name, topic
// title, post title and activity entry title.
KAVRI_GALLERY({"cards_posts", &postCards, {u"一口气更新十二张：冬日主题的练习稿，按时间顺序排好了。"_s}});
// The list is empty although comments can be long: beyond the seeded texts that startService
// allows, this gallery names none that may be cut.
KAVRI_GALLERY({"cards_comments", &commentCards, {}});
// The entries are the beginnings of the two titles made up in galleryArtworks, not the whole
// texts. A title reworded at its start needs its entry reworded here.
KAVRI_GALLERY({"cards_artwork", &artworkTiles, {"标题很长的一张作品", "付费原图"}});
KAVRI_GALLERY({"cards_creators", &creatorCards, {"官方小助手的超长名字账号", "白鸦的雨天贴纸"}});
// Empty too, and this gallery starts no service, so no seeded texts are allowed either: its
// messages, names and grades have no exemption from being shown in full.
KAVRI_GALLERY({"cards_frames", &framesAndMedals, {}});
// The entries are beginnings again, covering the topic, entry, story, product and activity titles
// and the story's text. The short topic and the character names are not listed.
KAVRI_GALLERY({"cards_topics_oc",
               &topicCards,
               {"雨天的书店与旧书摊的故事合集", "第一场雪落在书店的窗台上", "雨夜的来信", "她把信纸折成小船",
                "白鸦的雨天贴纸", "冬日插画大赛"}});

} // namespace kavri::gallery::card_pages
