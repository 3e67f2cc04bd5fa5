// The content, social and member records where they differ from plain text keys: reading
// hooks, renamed write keys, lists that fail the record, and derived getters.
#include "json_doc.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/activity_portfolio_detail_model.h"
#include "kavri_app/models/comments_list_reply_model.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/models/emoji_list_model.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/models/emoji_url.h"
#include "kavri_app/models/flow_image_entity.h"
#include "kavri_app/models/history_dynamic_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/manga_detail_model.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/models/oc_reply_model.h"
#include "kavri_app/models/oc_reward_wall_model.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/painter_detail_model.h"
#include "kavri_app/models/portfolio_detail_model.h"
#include "kavri_app/models/request_save_oc_data.h"
#include "kavri_app/models/signin_topic_model.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/platform/clock.h"
#include "support/log_capture.h"

#include "core/json_doc.h"

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::JsonDoc;
using kavri::testing::readValue;

namespace {

// A clock fixed at one local moment for the getters that count days.
class FixedClock {
public:
    // The container gets a pointer to the member, not a clock of its own, so this object must
    // outlive every getter call that reads the time. Members are built before the constructor body
    // runs, so the pointer is valid when it is registered.
    explicit FixedClock(const QDateTime& now) : _clock(now.toMSecsSinceEpoch()) {
        di().putRef<Clock>(&_clock);
    }
    // The destructor body runs before _clock is destroyed, so the container never points at a dead
    // clock. A second FixedClock in the same test should start only after the first has gone out
    // of scope, because removal goes by type and not by instance.
    ~FixedClock() { di().remove<Clock>(); }

private:
    ManualClock _clock;
};

} // namespace

// With both keys present id wins, and its number 7 becomes the text "7". With neither usable, the
// id is the four-letter text "null" and not an empty string, so an emptiness check does not detect
// a missing id.
TEST(CharacterRecord, IdFallsBackToOCidAndIsWrittenOnlyAsId) {
    EXPECT_EQ(readValue<Character>(R"({"OCid": "12"})")->id, QStringLiteral("12"));
    EXPECT_EQ(readValue<Character>(R"({"id": 7, "OCid": "12"})")->id, QStringLiteral("7"));
    EXPECT_EQ(readValue<Character>(R"({"id": null})")->id, QStringLiteral("null"));

    const QVariantMap m = readValue<Character>(R"({"OCid": "12", "OCName": "阿离"})")->toJson();
    EXPECT_EQ(m["id"], QStringLiteral("12"));
    EXPECT_FALSE(m.contains("OCid"));
    EXPECT_FALSE(m.contains("list"));

    // Made from id, face and name: the other texts are written as null and read back as "null".
    const Character made =
        Character::make(QStringLiteral("9"), QStringLiteral("f.png"), QStringLiteral("小九"));
    // Writing and reading back is not an identity here: MemberId goes out as JSON null and returns
    // as the text "null", while id keeps its value "9".
    const QVariantMap mm = made.toJson();
    EXPECT_TRUE(json::isNull(mm["MemberId"]));
    EXPECT_FALSE(mm.contains("list"));
    const auto back = readValue<Character>(json::write(mm).toStdString());
    EXPECT_EQ(back->id, QStringLiteral("9"));
    EXPECT_EQ(back->MemberId, QStringLiteral("null"));
}

// The getter looks at the first work and no further. Without a list, or with an empty one, there
// is no value at all; when the first work lacks PicPath the result is the text "null", even though
// the second work has "b.png".
TEST(CharacterRecord, BannerIsTheFirstWorksPicture) {
    EXPECT_FALSE(readValue<Character>(R"({})")->banner());
    EXPECT_FALSE(readValue<Character>(R"({"list": []})")->banner());
    EXPECT_EQ(readValue<Character>(R"({"list": [{"Title": "x"}, {"PicPath": "b.png"}]})")->banner(),
              QStringLiteral("null"));
    EXPECT_EQ(readValue<Character>(R"({"list": [{"PicPath": "a.png"}]})")->banner(), QStringLiteral("a.png"));
}

// Missing keys do not share one default: IsUndo becomes "0", content becomes the text "null", and
// the lists become present but empty, so they can be dereferenced without a check after a server
// read.
TEST(ChatMessageRecord, ServerFormHooksAndRenamedKeys) {
    const auto m = readValue<MessageChatEntity>(R"({"eId": 12, "to_ulook": 1, "ConversationId": "c9"})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->eId, QStringLiteral("12"));
    EXPECT_EQ(m->to_ulook, true);
    EXPECT_EQ(m->IsUndo, QStringLiteral("0"));
    EXPECT_EQ(m->content, QStringLiteral("null"));
    for (const auto* lists : {&m->cites})
        EXPECT_EQ(lists->value().size(), 0);
    EXPECT_EQ(m->character->size(), 0);
    EXPECT_EQ(m->mangaInfo->size(), 0);

    // The flag is true for the number 1 here and for the text "1" in the row test below. Other
    // spellings of truth, even a JSON true, read as false.
    for (const char* flag : {R"({"to_ulook": "true"})", R"({"to_ulook": true})", R"({"to_ulook": "0"})"})
        EXPECT_EQ(readValue<MessageChatEntity>(flag)->to_ulook, false) << flag;

    // The written form differs from the server form: the conversation key starts in lower case,
    // the flag is a real bool, and character and planInfo are left out. An empty cites list is
    // still written as [].
    const QVariantMap w = m->toJson();
    EXPECT_EQ(w["conversationId"], QStringLiteral("c9"));
    EXPECT_FALSE(w.contains("ConversationId"));
    EXPECT_EQ(w["to_ulook"].metaType().id(), QMetaType::Bool);
    EXPECT_EQ(w["cites"], QVariantList());
    EXPECT_FALSE(w.contains("character") || w.contains("planInfo"));

    // A quote that is no object fails the message.
    kavri::testing::LogCapture log;
    EXPECT_FALSE(readValue<MessageChatEntity>(R"({"eId": "1", "Cites": ["x"]})"));
}

TEST(ChatMessageRecord, RowFormRoundTripAndRefusedIds) {
    const auto m = readValue<MessageChatEntity>(R"({
        "eId": "1024", "is_look": "1", "to": "200", "ConversationId": "c1", "mbr_id": "100",
        "mbr_FirstName": "小林", "content": "你好", "to_ulook": "1",
        "Cites": [{"eId": "1000", "firstName": "阿青", "type": "text", "content": "之前那句"}],
        "character": [{"id": "5", "OCName": "阿离"}],
        "planInfo": [], "mangaInfo": [{"GId": "3", "Name": "星海"}]})");
    ASSERT_TRUE(m);
    // toLocalMap returns an optional, because a message without a usable id has no row. The id
    // column is a 64-bit integer although the record keeps it as text, and to_ulook is stored in
    // the column is_fraud.
    const auto row = m->toLocalMap();
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["e_id"].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ((*row)["e_id"].toLongLong(), 1024);
    EXPECT_EQ((*row)["is_fraud"], true);
    EXPECT_EQ((*row)["is_undo"], QStringLiteral("0"));
    EXPECT_EQ((*row)["title"], QStringLiteral("null"));  // absent server keys arrive as "null"
    EXPECT_TRUE(json::isNull((*row)["plan_info_json"])); // an empty list stays NULL, not "[]"
    EXPECT_EQ((*row)["chat_delivery_status"].toLongLong(), 1);

    // As the database gives the row back: the flag as an integer.
    QVariantMap stored = *row;
    stored["is_fraud"] = QVariant::fromValue<qint64>(1);
    const MessageChatEntity back = MessageChatEntity::fromLocalMap(stored);
    // Equal JSON does not prove the whole round trip, since toJson leaves out character and
    // planInfo. The lists are therefore compared one by one below. The empty planInfo was stored
    // as NULL and comes back unset, not as an empty list.
    EXPECT_EQ(back.toJson(), m->toJson());
    EXPECT_EQ(back.ConversationId, QStringLiteral("c1"));
    EXPECT_EQ(back.to_ulook, true);
    EXPECT_EQ(back.cites->first().toJson(), m->cites->first().toJson());
    EXPECT_EQ(back.character->first().OCName, QStringLiteral("阿离"));
    EXPECT_EQ(back.mangaInfo->first().Name, QStringLiteral("星海"));
    EXPECT_FALSE(back.planInfo);

    // Ids that are no positive integers would all land on row 0 and replace each other: refused.
    for (const char* id : {R"({"eId": "abc"})", R"({})", R"({"eId": "0"})", R"({"eId": "-3"})"}) {
        // A fresh capture for each id keeps the expected count at exactly one. The read itself
        // succeeds for all four texts; the refusal comes from toLocalMap, and for {} the id being
        // refused is the text "null".
        kavri::testing::LogCapture log;
        EXPECT_FALSE(readValue<MessageChatEntity>(id)->toLocalMap()) << id;
        EXPECT_EQ(log.count(QStringLiteral("聊天消息的 id 不是正整数，不写入本地: ")), 1) << id;
    }
}

TEST(ChatMessageRecord, RowFormReadsDefaultsAndSurvivesBadListColumns) {
    // Rows have other defaults than server JSON: a missing content column gives empty text instead
    // of "null", and missing list columns leave the lists unset instead of empty. Code handling
    // both sources must check a list before dereferencing it.
    const MessageChatEntity m = MessageChatEntity::fromLocalMap({{"e_id", QVariant::fromValue<qint64>(5)}});
    EXPECT_EQ(m.eId, QStringLiteral("5"));
    EXPECT_EQ(m.is_look, QStringLiteral("0"));
    EXPECT_EQ(m.IsUndo, QStringLiteral("0"));
    EXPECT_EQ(m.content, QString());
    EXPECT_EQ(m.to_ulook, false);
    EXPECT_FALSE(m.cites || m.planInfo || m.portfolioInfo || m.mangaInfo || m.character);

    // The three texts cover a list whose element is no object, valid JSON that is no list, and
    // text that does not parse. Each costs the message its quotes but not its other columns,
    // whereas a bad quote in server JSON refuses the whole message.
    for (const char* bad : {"[1]", "{}", "not json"}) {
        const auto r = MessageChatEntity::fromLocalMap({{"e_id", QVariant::fromValue<qint64>(5)},
                                                        {"cites_json", QString::fromLatin1(bad)},
                                                        {"content", QStringLiteral("x")}});
        EXPECT_FALSE(r.cites) << bad;
        EXPECT_EQ(r.content, QStringLiteral("x"));
    }
    // A stored text "null" is treated like a missing value here, so it does not pass through as
    // the undo state.
    EXPECT_EQ(MessageChatEntity::fromLocalMap({{"is_undo", QStringLiteral("null")}}).IsUndo,
              QStringLiteral("0"));
    // Only the integer 1 means true in the flag column; 2 is false, so this is not the usual
    // nonzero test.
    for (qint64 flag : {0, 2})
        EXPECT_EQ(MessageChatEntity::fromLocalMap({{"is_fraud", QVariant::fromValue(flag)}}).to_ulook, false);
    // A text column holding a number throws instead of being converted. The leniency above covers
    // damaged list text, not columns of the wrong type.
    EXPECT_THROW(MessageChatEntity::fromLocalMap({{"content", 5}}), std::exception);
}

TEST(MemberRecords, RenamedKeyAndVipTexts) {
    const QVariantMap w =
        readValue<MemberSelfEntity>(R"({"IsRealVerification": "1", "MemberType": "2"})")->toJson();
    EXPECT_EQ(w["isRealVerification"], QStringLiteral("1"));
    EXPECT_FALSE(w.contains("IsRealVerification") || w.contains("MemberType"));
    // The exact key count catches a field added to or dropped from the written form, which the
    // checks by name would not notice.
    EXPECT_EQ(w.size(), 25);

    // The moment is built in local time at noon, and the member times below are offsets in seconds
    // from it, so the expected days do not depend on when the test runs.
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0));
    FixedClock clock(now);
    const qint64 nowS = now.toSecsSinceEpoch();
    // The state and start time are quoted but the end time is a bare number, so each record also
    // shows that VIPEndTime is accepted as a number. The arguments must stay in the order of the
    // placeholders.
    auto member = [](qint64 start, qint64 end, const char* state) {
        return readValue<MemberSelfEntity>(
            QStringLiteral(R"({"VIPState": "%1", "VIPStartTime": "%2", "VIPEndTime": %3})")
                .arg(state)
                .arg(start)
                .arg(end)
                .toStdString());
    };
    // The count is whole days of distance plus one, so a membership that started this very second
    // is on day 1. Ten days and five hours give 10 + 1 = 11, and three days and two hours give 3 +
    // 1 = 4, even for a time that lies ahead.
    EXPECT_EQ(member(nowS, nowS, "1")->vipDes(), QStringLiteral("已享用VIP权益1天"));
    const qint64 tenDaysFiveHoursAgo = nowS - (10 * 24 + 5) * 3600;
    const qint64 threeDaysTwoHoursAhead = nowS + (3 * 24 + 2) * 3600;
    EXPECT_EQ(member(tenDaysFiveHoursAgo, 0, "1")->vipStartDay(), QStringLiteral("11"));
    EXPECT_EQ(member(threeDaysTwoHoursAhead, threeDaysTwoHoursAhead, "2")->vipStartDay(),
              QStringLiteral("4"));
    // In state "2" the days are counted from the end time: the start is 0 here, yet the result is
    // 4. The case with state "1" above has an end of 0 and still gives 11, so that state counts
    // from the start.
    EXPECT_EQ(member(0, threeDaysTwoHoursAhead, "2")->vipDes(), QStringLiteral("已失去VIP权益4天"));
    // Noon on 10 March plus three days and two hours is 14:00 on 13 March, and the getter gives
    // just the date.
    EXPECT_EQ(member(0, threeDaysTwoHoursAhead, "0")->vipEnd(), QStringLiteral("2024-03-13"));
    EXPECT_EQ(readValue<MemberSelfEntity>("{}")->vipDes(), QStringLiteral("了解更多权益"));
    // An end time that is no number counts as the epoch.
    EXPECT_EQ(readValue<MemberSelfEntity>(R"({"VIPEndTime": "abc"})")->vipEnd(),
              QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("yyyy-MM-dd")));
}

TEST(RequiredLists, FailTheRecordButAcceptEmpty) {
    // The capture must exist before the first read, since the count at the end of this test covers
    // every refusal in it.
    kavri::testing::LogCapture log;
    const std::pair<const char*, bool> cases[] = {
        {R"({"aites": []})", true},
        {R"({"aites": null})", false},
        {R"({})", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(bool(readValue<CommentsListReplyModel>(text)), ok) << text;
    EXPECT_TRUE(readValue<PortfolioDetailModel>(R"({"vpic": [], "tags": []})"));
    // Each failing text here leaves out just one list that the passing text before it has: tags
    // for the portfolio, childs for the topic and Periods for the activity. That pins the failure
    // on that key.
    EXPECT_FALSE(readValue<PortfolioDetailModel>(R"({"vpic": []})"));
    EXPECT_TRUE(readValue<TopicDetailModel>(R"({"vpic": [], "childs": [], "collaborators": []})"));
    EXPECT_FALSE(readValue<TopicDetailModel>(R"({"vpic": [], "collaborators": []})"));
    const char* activity = R"({"PicPath": [], "EndPath": [], "Stickers": [], "Periods": []})";
    const auto a = readValue<ActivityDetailModel>(activity);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->topicInfo());
    EXPECT_FALSE(readValue<ActivityDetailModel>(R"({"PicPath": [], "EndPath": [], "Stickers": []})"));
    // All four lists are present this time, so the refusal comes from the element: one unreadable
    // period fails the whole activity.
    EXPECT_FALSE(readValue<ActivityDetailModel>(
        R"({"PicPath": [], "EndPath": [], "Stickers": [], "Periods": [{"title": 3}]})"));
    // Each refusal is one printed conversion message, never a half-built record.
    EXPECT_EQ(log.count(QStringLiteral("--JsonConvert--asT<")), 6);
}

TEST(ArtworkRecords, HooksAndRenamedKey) {
    // One key is enough to build the record. The missing mbr becomes a member object whose texts
    // are "null", and tags becomes an empty list, so both can be dereferenced here.
    const auto d = readValue<ActivityPortfolioDetailModel>(R"({"GameState": "2"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ViewType, QStringLiteral("1"));
    EXPECT_EQ(d->mbr->VIPState, QStringLiteral("null"));
    EXPECT_EQ(d->tags->size(), 0);
    const QVariantMap w = d->toJson();
    // The key is read as GameState but written as GamesState, so the written map cannot be fed
    // back to the reader without losing this value.
    EXPECT_EQ(w["GamesState"], QStringLiteral("2"));
    EXPECT_FALSE(w.contains("GameState") || w.contains("VoteNum") || w.contains("openDown"));
    EXPECT_EQ(w["mbr"].toMap().size(), 7);
    kavri::testing::LogCapture log;
    // A missing mbr gets a default, but one that is present and no object refuses the artwork.
    EXPECT_FALSE(readValue<ActivityPortfolioDetailModel>(R"({"mbr": "someone"})"));

    // Sizes arrive as texts of whole numbers and leave as numbers.
    const auto f = readValue<FlowImageItem>(R"({"imageUrl": "a.png", "height": "640", "width": "480"})");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->height, 640);
    EXPECT_EQ(f->toJson()["width"].metaType().id(), QMetaType::LongLong);
    // The refused inputs are a fraction, a missing height and a height sent as a bare number. The
    // last shows that the reader insists on text, although toJson writes numbers.
    for (const char* bad :
         {R"({"height": "640.5", "width": "1"})", R"({"width": "1"})", R"({"height": 640, "width": "1"})"})
        EXPECT_FALSE(readValue<FlowImageItem>(bad)) << bad;

    const auto h =
        readValue<HomeIllustrationModel>(R"({"Tippings": [{"TipId": "1", "Cate": "月"}, {"TipId": "2"}]})");
    EXPECT_EQ(h->tipping()->TipId, QStringLiteral("1"));
    EXPECT_FALSE(readValue<HomeIllustrationModel>(R"({"Tippings": []})")->tipping());
    EXPECT_FALSE(readValue<HomeIllustrationModel>(R"({"WishNum": 3})"));
    // The group record shows two ways of being empty on output: Title, vpic and Tippings lose
    // their keys, while ProId keeps its key with a null value.
    const QVariantMap g = HomeIllustrationModel::group().toJson();
    EXPECT_FALSE(g.contains("Title") || g.contains("vpic") || g.contains("Tippings"));
    EXPECT_TRUE(json::isNull(g["ProId"]));
}

TEST(PainterRecord, GapsReadByTheirOwnDefaults) {
    const auto p = readValue<PainterDetailModel>(R"({"mbr_VIPSkinColor": null, "mbr_VIPState": 2})");
    ASSERT_TRUE(p);
    // An explicit null takes the default colour, not the text "null" that several other records
    // give. The missing texts become empty strings, and mbr_MemberType stays unset.
    EXPECT_EQ(p->mbr_VIPSkinColor, QStringLiteral("818181"));
    EXPECT_EQ(p->mbr_VIPSkinStyle, QStringLiteral("0"));
    EXPECT_EQ(p->mbr_UUID, QString());
    EXPECT_EQ(p->remarkName, QString());
    EXPECT_FALSE(p->mbr_MemberType);
    EXPECT_EQ(p->mbr_VIPState, QStringLiteral("2"));
    EXPECT_EQ(p->toJson().size(), 21);
    kavri::testing::LogCapture log;
    // Number handling differs between fields of one record: mbr_VIPState turns 2 into "2" above,
    // while a number in mbr_MemberType refuses the painter.
    EXPECT_FALSE(readValue<PainterDetailModel>(R"({"mbr_MemberType": 2})"));
}

TEST(OcRecords, RepliesNestToAnyDepth) {
    const auto r = readValue<OcReplyModel>(
        R"({"id": "1", "askId": "9", "reReplys": [{"id": "2", "askId": "9", "reReplys": [{"id": "3", "askId": "9"}]}]})");
    ASSERT_TRUE(r);
    // The record contains a list of its own type, so reading and writing both recurse; the third
    // level checks that nothing is cut off after the first nesting.
    EXPECT_EQ(r->reReplys->at(0).reReplys->at(0).id, QStringLiteral("3"));
    EXPECT_EQ(r->replyImages->size(), 0);
    const QVariantMap w = r->toJson();
    EXPECT_EQ(w["reReplys"].toList()[0].toMap()["reReplys"].toList()[0].toMap()["id"], QStringLiteral("3"));
    EXPECT_EQ(w["replyImages"], QVariantList());
    // Missing lists differ within the record: replyImages reads as empty and is written as [],
    // while reReplys stays unset and its key is left out.
    EXPECT_FALSE(readValue<OcReplyModel>(R"({"id": "1"})")->toJson().contains("reReplys"));
    kavri::testing::LogCapture log;
    // This id must be text. A number is refused here, unlike the id of Character, which converts
    // it.
    EXPECT_FALSE(readValue<OcReplyModel>(R"({"id": 5})"));
}

TEST(OcRecords, SaveRequestBody) {
    RequestSaveOCData request;
    request.name = QStringLiteral("阿离");
    request.gender = QString();
    request.profiles = QList<Profile>{};
    QVariantMap body = request.toJson();
    // The request sets no platform, so toJson supplies this value itself.
    EXPECT_EQ(body["platform"], QStringLiteral("ft_app"));
    // An unset id still puts its key into the body with a null value, and an empty gender stays an
    // empty text; neither key is dropped.
    EXPECT_TRUE(body.contains("id") && json::isNull(body["id"]));
    EXPECT_EQ(body["Gender"], QString());
    EXPECT_EQ(body["profiles"], QVariantList());
    // Unset and empty are different requests: an empty profiles list is sent as [], while an unset
    // one removes the key from the body.
    request.profiles.reset();
    EXPECT_FALSE(request.toJson().contains("profiles"));
    Profile section{QStringLiteral("设定"), QStringLiteral("说明"),
                    QList<ImagePath>{{QStringLiteral("a/b.png")}}};
    EXPECT_EQ(section.toJson()["images"].toList()[0].toMap()["Path"], QStringLiteral("a/b.png"));
}

TEST(Getters, LabelsAndColours) {
    // The category is Chinese text and has to be decoded as UTF-8; a Latin-1 conversion would
    // garble it and no colour would match. The state is plain ASCII.
    auto design = [](const char* state, const char* cate) {
        return readValue<ManageOcDesignModel>(
            QStringLiteral(R"({"State": "%1", "SellNum": "15", "Cate1": "%2"})")
                .arg(QLatin1String(state), QString::fromUtf8(cate))
                .toStdString());
    };
    EXPECT_EQ(design("2", "贴纸")->stateText(), QStringLiteral("正在热卖/已售15"));
    // Without a State key the label is the rejected one, so a gap in the data is not shown as
    // blank. In state "2" the label also carries the number sold.
    EXPECT_EQ(readValue<ManageOcDesignModel>("{}")->stateText(), QStringLiteral("已驳回"));
    EXPECT_EQ(design("0", "挂件")->cateColor(), QStringLiteral("FF4966"));
    // An unknown category gets the same colour as 挂件, so the getter returns a colour for it and
    // not an empty text.
    EXPECT_EQ(design("0", "别的")->cateColor(), QStringLiteral("FF4966"));
    EXPECT_EQ(design("0", "气泡")->cateColor(), QStringLiteral("#B8B500"));

    // Rank 1 has a title of its own and other ranks are put after 第. A missing rank is the text
    // "null", which goes into the label unchanged.
    EXPECT_EQ(RewardWall::fromJson(JsonDoc(R"({"topRank": "4"})").root()).rank(), QStringLiteral("第4"));
    EXPECT_EQ(RewardWall::fromJson(JsonDoc(R"({"topRank": "1"})").root()).rank(), QStringLiteral("冠军"));
    EXPECT_EQ(RewardWall::fromJson(JsonDoc("{}").root()).rank(), QStringLiteral("第null"));

    EXPECT_EQ(MangeChapter::fromJson(JsonDoc(R"({"State": 1})").root()).stateTitle(),
              QStringLiteral("审核中"));
    // A state without a title gives empty text. The State key is accepted as a number in the case
    // before and as text here.
    EXPECT_EQ(MangeChapter::fromJson(JsonDoc(R"({"State": "2"})").root()).stateTitle(), QString());
    // Tippings is accepted on input but is not part of the written chapter.
    EXPECT_FALSE(
        MangeChapter::fromJson(JsonDoc(R"({"Tippings": [{}]})").root()).toJson().contains("Tippings"));

    EXPECT_EQ(DynamicTipping::fromJson(JsonDoc(R"({"Cate": "month"})").root()).entityToString(),
              QStringLiteral("month:null"));
    const auto tier = DynamicTipping::fromJson(JsonDoc(R"({"Price": 0, "Cate": "", "TipId": []})").root());
    // Zero is a real price and becomes the text "0", while an empty Cate and an empty list for
    // TipId count as no value.
    EXPECT_EQ(tier.Price, QStringLiteral("0"));
    EXPECT_FALSE(tier.Cate || tier.TipId);

    auto counters = [](const char* text) { return readValue<MessageNewEntity>(text)->reviewAtNum(); };
    // This is the tail of a JSON object: it closes both setting and the outer object. Each use
    // must supply the opening brace and end its own keys with a comma.
    const std::string version =
        R"("version": {}, "setting": {"DeviceId": "d", "PlatformBrand": "p", "Regtoken": "r"}})";
    // The getter adds the two counters as numbers: "2" and "3" give "5", not "23". A missing or
    // empty counter adds 0, so the next two cases give "4" and "0".
    EXPECT_EQ(counters((R"({"newAtNum": "2", "newReviewNum": "3", )" + version).c_str()),
              QStringLiteral("5"));
    EXPECT_EQ(counters((R"({"newReviewNum": "4", )" + version).c_str()), QStringLiteral("4"));
    EXPECT_EQ(counters((R"({"newAtNum": "", "newReviewNum": "", )" + version).c_str()), QStringLiteral("0"));
    const auto flags = readValue<MessageNewEntity>("{" + version);
    // Defaults vary between counters: a missing newFensNum is "0", but a missing newUpNum is the
    // text "null".
    EXPECT_EQ(flags->newFensNum, QStringLiteral("0"));
    EXPECT_EQ(flags->newUpNum, QStringLiteral("null"));
    // No push id is registered on this desktop: a missing or null one is the empty text, and
    // the counters, red dots, skin and version check still arrive.
    for (const char* setting : {R"({"DeviceId": "d", "PlatformBrand": "p"})",
                                R"({"DeviceId": "d", "PlatformBrand": "p", "Regtoken": null})"}) {
        const auto lenient = readValue<MessageNewEntity>(
            (std::string(R"({"newMessNum": "4", "version": {}, "setting": )") + setting + "}").c_str());
        ASSERT_TRUE(lenient) << setting;
        EXPECT_EQ(lenient->newMessNum, QStringLiteral("4"));
        EXPECT_EQ(lenient->setting->Regtoken, QStringLiteral(""));
    }
    kavri::testing::LogCapture log;
    // Regtoken may be missing, but PlatformBrand may not: without it the setting, and with it the
    // whole record, is refused.
    EXPECT_FALSE(
        readValue<MessageNewEntity>(R"({"version": {}, "setting": {"DeviceId": "d", "Regtoken": "r"}})"));
}

TEST(Getters, ServerTimesDecidePeriodsAndDays) {
    auto period = [](const char* text) { return PeriodInfo::fromJson(JsonDoc(text).root()); };
    EXPECT_TRUE(
        period(R"({"startTimestamp": "10", "currentTimestamp": "20", "endTimestamp": "30"})").isCurrent());
    // Both comparisons are strict at the end: at 30 of 30 the period is no longer current and not
    // yet ended, and at 31 it has ended. Callers must allow for neither being true.
    const auto atEnd = period(R"({"startTimestamp": "10", "currentTimestamp": "30", "endTimestamp": "30"})");
    EXPECT_FALSE(atEnd.isCurrent() || atEnd.isEnd());
    EXPECT_TRUE(period(R"({"currentTimestamp": "31", "endTimestamp": "30"})").isEnd());
    const auto blank = period("{}");
    EXPECT_FALSE(blank.isCurrent() || blank.isEnd());
    // A missing end behaves like 0, so 5 lies past it and the period has ended. With all times
    // missing, 0 is not past 0 and nothing has ended.
    const auto noEnd = period(R"({"currentTimestamp": "5"})");
    EXPECT_TRUE(noEnd.isEnd() && !noEnd.isCurrent());

    auto day = [](const char* text) { return WeekDates::fromJson(JsonDoc(text).root()).isEnd(); };
    EXPECT_TRUE(day(R"({"dayEndTimestamp": "100", "currentTimestamp": "101"})"));
    EXPECT_FALSE(day(R"({"dayEndTimestamp": "100", "currentTimestamp": "100"})"));
    EXPECT_FALSE(day("{}"));
    // The same rule holds for a day: its missing end counts as 0, and 1 is past 0.
    EXPECT_TRUE(day(R"({"currentTimestamp": "1"})"));
}

TEST(EmojiRecords, DoubledHostIsRepairedOnce) {
    // The prefix is built from the configured host, with its port only when one is set, so the
    // test follows the settings instead of a fixed address.
    const QString h = QStringLiteral("http://") + QUrl(AppSettings::imageHost()).host() +
                      (QUrl(AppSettings::imageHost()).port() != -1
                           ? QStringLiteral(":%1").arg(QUrl(AppSettings::imageHost()).port())
                           : QString());
    EXPECT_EQ(setUrl(h + h + "/e/1.png"), h + "/e/1.png");
    // One call removes one copy, so three hosts become two. A doubled host further inside the text
    // is left alone, because the match is made at the start.
    EXPECT_EQ(setUrl(h + h + h + "/e/1.png"), h + h + "/e/1.png");
    EXPECT_EQ(setUrl(h + "/e/1.png"), h + "/e/1.png");
    EXPECT_EQ(setUrl("/x/" + h + h), "/x/" + h + h);
    EXPECT_EQ(setUrl(QString()), QString());

    EXPECT_EQ(readValue<EmojiListModel>("{}")->url, QStringLiteral("null"));
    const auto pack = readValue<EmojiSettingModel>(R"({"id": "1"})");
    EXPECT_EQ(pack->emojis->size(), 0);
    EXPECT_EQ(pack->toJson()["emojis"], QVariantList());
    kavri::testing::LogCapture log;
    // One emoji that cannot be read refuses the whole pack, while a missing emojis key gives an
    // empty one.
    EXPECT_FALSE(readValue<EmojiSettingModel>(R"({"emojis": [{"name": "smile"}]})"));
}

TEST(Getters, HistoryDayHeadingsFollowTheCalendar) {
    auto heading = [](const char* day) {
        // A null pointer stands for a record without the DauDay key, which differs from a key with
        // empty text.
        const std::string text = day ? std::string(R"({"DauDay": ")") + day + "\"}" : std::string("{}");
        return HistoryDynamicModel::fromJson(JsonDoc(text).root()).dauDayString();
    };
    {
        // Half an hour after midnight, 28 February is already yesterday although it ended only 30
        // minutes ago: the heading compares calendar dates, not spans of 24 hours. The block ends
        // this clock before the next one is registered.
        FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(0, 30)));
        EXPECT_EQ(heading("2026-03-01"), QStringLiteral("今日"));
        EXPECT_EQ(heading("2026-02-28"), QStringLiteral("昨日"));
        EXPECT_EQ(heading("2026-02-27"), QStringLiteral("2026-02-27"));
        EXPECT_EQ(heading(nullptr), QString());
        // Text that is no date in the expected form is shown as it came, and a missing day gives
        // an empty heading.
        EXPECT_EQ(heading("3月1日"), QStringLiteral("3月1日"));
    }
    // One minute before midnight on 1 January, 31 December still counts as yesterday, across the
    // change of year and almost 48 hours after that day began.
    FixedClock newYear(QDateTime(QDate(2027, 1, 1), QTime(23, 59)));
    EXPECT_EQ(heading("2026-12-31"), QStringLiteral("昨日"));

    const auto day = HistoryDynamicModel::fromJson(JsonDoc(R"({"Dynamics": []})").root());
    EXPECT_FALSE(day.dynamicItem());
    EXPECT_EQ(day.toJson()["Dynamics"], QVariantList());
    // A missing list stays unset and its key is left out, while an empty one is written as []. The
    // getter for the first item gives no value for the empty list.
    EXPECT_FALSE(HistoryDynamicModel::fromJson(JsonDoc("{}").root()).toJson().contains("Dynamics"));
    kavri::testing::LogCapture log;
    EXPECT_FALSE(readValue<HistoryDynamicModel>(R"({"MemberId": 1000})"));
}
