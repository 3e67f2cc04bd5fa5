// The seeded answers of the content, social and member commands, fetched from the local
// service like real answers, convert through the registry without a single failure message.
#include "json_doc.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/activity_banner_model.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/models/activity_portfolio_detail_model.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/app_version_entity.h"
#include "kavri_app/models/apply_member_sign_panel_model.h"
#include "kavri_app/models/base_member_model.h"
#include "kavri_app/models/black_room_model.h"
#include "kavri_app/models/cate_member_sign_model.h"
#include "kavri_app/models/comic_detail_chapter_model.h"
#include "kavri_app/models/contact_model.h"
#include "kavri_app/models/emoji_list_model.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/models/history_dynamic_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/models/invite_aaarrr_list_model.h"
#include "kavri_app/models/invite_me_model.h"
#include "kavri_app/models/keyword_entity.h"
#include "kavri_app/models/keyword_total_entity.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/manga_chapter_number_model.h"
#include "kavri_app/models/manga_collection_model.h"
#include "kavri_app/models/manga_detail_model.h"
#include "kavri_app/models/manga_home_recently_model.h"
#include "kavri_app/models/meandpart_entity.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/models/mine_emoji_model.h"
#include "kavri_app/models/oc_all_reply_model.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/oc_design_cate_model.h"
#include "kavri_app/models/oc_design_detail_model.h"
#include "kavri_app/models/oc_design_edit_info.h"
#include "kavri_app/models/oc_friend_model.h"
#include "kavri_app/models/oc_reply_model.h"
#include "kavri_app/models/oc_reward_record_model.h"
#include "kavri_app/models/oc_reward_wall_model.h"
#include "kavri_app/models/oc_story_detail_model.h"
#include "kavri_app/models/oc_story_model.h"
#include "kavri_app/models/office_push_model.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/painter_detail_model.h"
#include "kavri_app/models/panel_aaarrr_model.h"
#include "kavri_app/models/question_answer_model.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/models/share_friend_model.h"
#include "kavri_app/models/signin_topic_model.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/models/topic_manage_member_model.h"
#include "kavri_app/models/topic_stickers_model.h"
#include "kavri_app/models/total_timing_dynamic_model.h"
#include "seed_answers.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <functional>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

// Each command is fetched, its Result checked and its Data handed to the reader for the model. A
// new command with no parameters needs only a row in the table; one that must be told a topic goes
// below the loop.
TEST(ContentSeed, EveryDomainsAnswersConvertCleanly) {
    // The wrapper states the shape expected of Data: one for a single record, list for a plain
    // list and paged for a page of records. The wrapper and the model must both fit the seeded
    // answer.
    const std::pair<const char*, AnswerReader> answers[] = {
        {"PAGESPONSORSTIPPING", paged<BaseMemberModel>()},
        {"SEARCHOC", paged<Character>()},
        {"OWNEROC", one<OwnerOcModel>()},
        {"INFOOC", one<InfoOcModel>()},
        {"OCDESIGNDETAIL", one<OcDesignDetailModel>()},
        {"OCDESIGNEDITINFO", one<OcDesignEditInfo>()},
        {"OCDESIGNCATES", one<OcDesignCateModel>()},
        {"MANAGEOCDESIGN", paged<ManageOcDesignModel>()},
        {"OCSTORYDETAIL", one<OcStoryDetailModel>()},
        {"OCTAGSTORYWALL", paged<OcStoryModel>()},
        {"GETASKSDETAIL", one<OcAskModel>()},
        {"OCREPLYS", paged<OcReplyModel>()},
        {"OCALLREPLYS", paged<OcAllReplyModel>()},
        {"OCFRIENDS", list<OcFriendModel>()},
        {"OCREWARDLOGS", paged<OcRewardRecordModel>()},
        {"OCREWARDWALL", one<OcRewardWallModel>()},
        {"MANGAHOMELASTMOD", list<MangaHomeRecentlyModel>()},
        {"MANGAGROUPS", paged<MangaCollectionModel>()},
        {"GETMANGACHAPTERNUMBERS", list<MangaChapterNumberModel>()},
        {"PORTFOLIOS", paged<HomeIllustrationModel>()},
        {"GAMEPRODUCTSDETAIL2", one<ActivityPortfolioDetailModel>()},
        {"MANAGERMEMBERS", one<TopicManageMemberModel>()},
        {"SUGGESTIONTOPICS", list<RecommendedTag>()},
        {"CATEMEMBERSIGN", list<CateMemberSignModel>()},
        {"APPLYMEMBERSIGNPANEL", list<ApplyMemberSignPanelModel>()},
        {"GETGAMESDETAIL", one<ActivityDetailModel>()},
        {"GAMEINGBANNERS", list<ActivityBannerModel>()},
        {"PAGEGAMES", paged<ActivityListModel>()},
        {"PAINTERSPACE", one<PainterDetailModel>()},
        {"PANELAAARRR", one<PanelAaarrrModel>()},
        {"INVITEAAARRRLIST", list<InviteAaarrrListModel>()},
        {"MINEINVITE", paged<InviteMeModel>()},
        {"EMOJISMAPIMAGEURL", list<EmojiListModel>()},
        {"MINEEMOJIS", list<EmojiSettingModel>()},
        {"MINEEMOJISLIST", list<MineEmojiModel>()},
        {"CHECKVERSION", one<AppVersionEntity>()},
        {"HOTKEYWORDS", list<KeywordEntity>()},
        {"QUICKSEARCHTOTAL", one<KeywordTotalEntity>()},
        {"MEANDPART", one<MeAndPartEntity>()},
        {"BLACKROOMS", paged<BlackRoomModel>()},
        {"NEWERQUESTIONS", list<QuestionAnswerModel>()},
        {"MSGFLAG", one<MessageNewEntity>()},
        {"MSGPAGECONTACTS", paged<ContactModel>()},
        {"MSGCONTACTGROUPS", list<ContactGroup>()},
        {"PAGEOFFICEPUSH", one<OfficePushModel>()},
        {"MINEFENLISTS", paged<ShareFriendModel>()},
        {"HISTORYDYNAMIC", paged<HistoryDynamicModel>()},
        {"TOTALTIMINGDYNAMIC", one<TotalTimingDynamicModel>()},
    };
    // One service answers the whole table, and nothing after this line makes sense without it, so
    // a failed start ends the test at once.
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    for (const auto& [name, reader] : answers) {
        const QByteArray body = command(service, QString::fromLatin1(name));
        // The view does not own the bytes, so body is a named local that lives as long as doc.
        // Passing the size keeps the parse from depending on a closing zero.
        JsonDoc doc(std::string_view(body.constData(), size_t(body.size())));
        // A Result other than 1 stops the whole test, so later rows are not tried. The message
        // carries the command's name and the first 200 bytes of the answer, which is usually
        // enough to see why.
        ASSERT_EQ(JsonConvert::convert<qint64>(member(doc.root(), "Result")), 1)
            << name << ": " << body.left(200).constData();
        // A new capture per command, started only after the Result check, so that a logged line
        // comes from converting this command's Data and is reported under its name.
        kavri::testing::LogCapture log;
        // The reader's number must be above zero, because an empty list would convert without a
        // message and prove nothing about the model.
        EXPECT_GT(reader(member(doc.root(), "Data")), 0) << name;
        // Needed beside the number above: that one shows that something was converted, this one
        // that nothing was logged on the way.
        EXPECT_TRUE(log.lines().isEmpty()) << name << ": " << log.lines().join('\n').toStdString();
    }
    // A topic's header, clock-in week and sticker rewards are asked for by the topic.
    kavri::testing::LogCapture log;
    // These commands take a parameter, for which the table has no column. One capture covers all
    // three, so a logged line does not say by itself which of them caused it.
    EXPECT_GT(convertAnswer(command(service, QStringLiteral("TALKHEADER"), {{"id", "300"}}),
                            one<TopicDetailModel>()),
              0);
    // This command and the next name the topic by tid, whereas the header above takes id.
    EXPECT_GT(convertAnswer(command(service, QStringLiteral("SIGNINTIPIC"), {{"tid", "302"}}),
                            one<SignInTopicModel>()),
              0);
    EXPECT_GT(convertAnswer(command(service, QStringLiteral("TIPICSTICKERS"), {{"tid", "302"}}),
                            paged<TopicStickersModel>()),
              0);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// Every emoji the panel offers from the seeded sets has its code in the code map, so a sent code
// shows as its picture wherever a message is drawn.
TEST(ContentSeed, EveryEmojiOfTheSetsHasItsCodeInTheCodeMap) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    // An answer that does not parse becomes an empty QVariant, and toMap() and toList() turn that
    // into an empty list instead of failing. The checks on the results below have to notice it.
    auto data = [&](const char* name) {
        const QVariant answer = json::parse(command(service, QString::fromLatin1(name))).value_or(QVariant());
        return answer.toMap().value(QStringLiteral("Data")).toList();
    };
    // Maps an emoji's name to the address of its picture. insert() replaces an earlier entry, so
    // for a name listed twice the last address counts.
    QHash<QString, QString> codes;
    for (const QVariant& e : data("EMOJISMAPIMAGEURL"))
        codes.insert(e.toMap().value("name").toString(), e.toMap().value("url").toString());
    const QVariantList sets = data("MINEEMOJIS");
    // Without this, an empty answer would skip the loop and the test would pass having compared
    // nothing. At least two sets are needed because one of them is the empty pack.
    ASSERT_GE(sets.size(), 2);
    for (const QVariant& set : sets) {
        const QVariantList emojis = set.toMap().value("emojis").toList();
        // One pack is seeded empty, as a pack the member has just made.
        if (set.toMap().value("id") == "6004")
            continue;
        // Comes after the empty pack has been skipped, since that one could not meet the minimum
        // of four.
        EXPECT_GE(emojis.size(), 4) << set.toMap().value("name").toString().toStdString();
        for (const QVariant& e : emojis) {
            const QString name = e.toMap().value("name").toString();
            // Compares the addresses, not just the presence of the name: a name missing from the
            // map yields an empty text, and a name mapped to a different picture fails as well.
            EXPECT_EQ(codes.value(name), e.toMap().value("url").toString()) << name.toStdString();
        }
    }
}
