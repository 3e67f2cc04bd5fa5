// The forms this client stores itself: written, turned into the JSON text the preferences
// keep (or the row the chat store keeps), read back, equal.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/local_comic_entity.h"
#include "kavri_app/models/local_conversation_model.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/json/json.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace kavri;

namespace {

QVariant throughText(const QVariant& v) {
    const auto back = json::parse(json::write(v));
    EXPECT_TRUE(back);
    return back.value_or(QVariant());
}

QVariantMap parseMap(const char* text) {
    const auto v = json::parse(text);
    EXPECT_TRUE(v) << text;
    return v ? v->toMap() : QVariantMap();
}

} // namespace

TEST(ComicReadingState, RoundTripKeepsRealPagesAsReals) {
    LocalComicEntity comic;
    comic.locationID = QStringLiteral("88");
    comic.name = QStringLiteral("星海");
    comic.id = QStringLiteral("12");
    comic.chapters = QMap<QString, LocalChapter>{{QStringLiteral("88"), {true, 3.0}},
                                                 {QStringLiteral("89"), {false, 2.5}}};
    LocalComicEntity bare; // no chapters, no names
    const QMap<QString, LocalComicEntity> before{{QStringLiteral("12"), comic}, {QStringLiteral("13"), bare}};

    const QByteArray text = json::write(convertEntityMapToMap(before));
    // A whole page stays a real in the stored text, so it never reads back as an integer.
    EXPECT_TRUE(text.contains("\"page\":3.0")) << text.constData();
    EXPECT_TRUE(text.contains("\"chapters\":null")) << text.constData();

    kavri::testing::LogCapture log;
    const auto after = convertMapToEntityMap(throughText(convertEntityMapToMap(before)).toMap());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(ComicReadingState, DamagedEntriesCostOnlyThemselves) {
    const QVariantMap stored = parseMap(R"({
        "12": {"locationID": "88", "name": "A", "id": "12", "chapters": {"88": {"isRead": true, "page": 2.5}}},
        "13": "{\"locationID\":\"1\",\"name\":\"B\",\"id\":\"13\",\"chapters\":{\"1\":{\"isRead\":null}}}",
        "14": {"chapters": {"5": {"isRead": true, "page": 3}}},
        "15": "not json",
        "16": {"name": 7},
        "17": 5,
        "18": [1, 2]
    })");
    kavri::testing::LogCapture log;
    const auto comics = convertMapToEntityMap(stored);

    ASSERT_EQ(comics.keys(), (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    EXPECT_EQ(comics["12"].chapters->value(QStringLiteral("88")), (LocalChapter{true, 2.5}));
    // A chapter read with no page gives 0.0; a text entry reads like an object entry.
    EXPECT_EQ(comics["13"].chapters->value(QStringLiteral("1")), (LocalChapter{false, 0.0}));
    EXPECT_EQ(comics["13"].name, QStringLiteral("B"));

    for (const char* key : {"14", "15", "16"})
        EXPECT_EQ(log.count(QStringLiteral("Error parsing JSON for key %1: ").arg(QLatin1String(key))), 1) << key;
    EXPECT_EQ(log.lines().size(), 3) << log.lines().join('\n').toStdString();
}

TEST(ComicReadingState, TextForms) {
    LocalComicEntity comic;
    comic.id = QStringLiteral("12");
    comic.chapters = QMap<QString, LocalChapter>{{QStringLiteral("7"), {true, std::nullopt}}};
    EXPECT_EQ(comic.chapters->value(QStringLiteral("7")).toString(), QStringLiteral("LocalChapter{ isRead: true, page: null}"));
    EXPECT_EQ(comic.toString(), QStringLiteral("LocalComicEntity{locationID: null, id: 12, name: null, chapters: {7: "
                                               "LocalChapter{ isRead: true, page: null}}}"));
}

TEST(ConversationRow, RoundTripThroughTheRowForm) {
    ManualClock fixed(QDateTime(QDate(2024, 1, 31), QTime(8, 0, 0, 123)).toMSecsSinceEpoch());
    di().putRef<Clock>(&fixed);

    LocalConversationModel c;
    c.conversationId = QStringLiteral("c-1");
    c.selfUid = QStringLiteral("100");
    c.targetUid = QStringLiteral("200");
    c.lastMsg = QStringLiteral("你好");
    c.lastMsgTime = QStringLiteral("2024-01-31 07:59:00");
    c.lastMsgEid = QStringLiteral("1024");
    c.unreadCount = 3;
    c.chatHistorySynced = 1;

    const QVariantMap row = c.toMap();
    EXPECT_EQ(row["last_msg_eid"].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(row["last_msg_eid"].toLongLong(), 1024);
    EXPECT_TRUE(json::isNull(row["sync_cursor_eid"]));
    // Unset times become now, in local time without a zone.
    EXPECT_EQ(row["created_at"].toString(), QStringLiteral("2024-01-31T08:00:00.123"));
    EXPECT_EQ(row["updated_at"].toString(), QStringLiteral("2024-01-31T08:00:00.123"));

    LocalConversationModel expected = c;
    expected.createdAt = expected.updatedAt = QStringLiteral("2024-01-31T08:00:00.123");
    EXPECT_EQ(LocalConversationModel::fromMap(row), expected);

    // An id that is not an integer stands for no message; the empty row reads as nothing set.
    c.lastMsgEid = QStringLiteral("abc");
    EXPECT_EQ(c.toMap()["last_msg_eid"].toLongLong(), 0);
    EXPECT_EQ(LocalConversationModel::fromMap({}), LocalConversationModel{});
    EXPECT_THROW(LocalConversationModel::fromMap({{"unread_count", QStringLiteral("3")}}), std::exception);
    EXPECT_THROW(LocalConversationModel::fromMap({{"last_msg", 5}}), std::exception);

    di().remove<Clock>();
}
