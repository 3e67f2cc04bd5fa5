// The forms this client stores itself: written, turned into the JSON text the preferences
// keep (or the row the chat store keeps), read back, equal.
#include "json_doc.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/local_comic_entity.h"
#include "kavri_app/models/local_conversation_model.h"
#include "kavri_app/models/local_dynamic_entity.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Takes a value through real JSON text, so a test sees what the text form does to types and nulls
// and not just the map built in memory. If the text does not parse, the failure is recorded and an
// empty QVariant comes back, so the test goes on without reading an empty optional.
QVariant throughText(const QVariant& v) {
    const auto back = json::parse(json::write(v));
    EXPECT_TRUE(back);
    return back.value_or(QVariant());
}

// Lets a test write stored data by hand, including forms the entities would not write themselves.
// Text that fails to parse is reported and gives an empty map.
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
    // Left at its defaults to cover unset members: its chapters are written as null and must come
    // back unset, not as an empty map, for the comparison to hold.
    LocalComicEntity bare; // no chapters, no names
    const QMap<QString, LocalComicEntity> before{{QStringLiteral("12"), comic}, {QStringLiteral("13"), bare}};

    const QByteArray text = json::write(convertEntityMapToMap(before));
    // A whole page stays a real in the stored text, so it never reads back as an integer.
    EXPECT_TRUE(text.contains("\"page\":3.0")) << text.constData();
    EXPECT_TRUE(text.contains("\"chapters\":null")) << text.constData();

    // Reading skips a damaged entry and logs it, so an empty log shows that both entries were read
    // without complaint.
    kavri::testing::LogCapture log;
    const auto after = convertMapToEntityMap(throughText(convertEntityMapToMap(before)).toMap());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(ComicReadingState, DamagedEntriesCostOnlyThemselves) {
    // Entry 12 is an object and 13 is the same form held as a JSON text. The others are damaged in
    // different ways: 14 has chapters but none of the other members, 15 is text that is not JSON,
    // 16 has a number as its name, and 17 and 18 are neither an object nor a text.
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

    // This has to be an ASSERT: the lines below dereference the chapters of 12 and 13, which would
    // be an empty optional if either entry were missing.
    ASSERT_EQ(comics.keys(), (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    EXPECT_EQ(comics["12"].chapters->value(QStringLiteral("88")), (LocalChapter{true, 2.5}));
    // A chapter read with no page gives 0.0; a text entry reads like an object entry.
    EXPECT_EQ(comics["13"].chapters->value(QStringLiteral("1")), (LocalChapter{false, 0.0}));
    EXPECT_EQ(comics["13"].name, QStringLiteral("B"));

    for (const char* key : {"14", "15", "16"})
        EXPECT_EQ(log.count(QStringLiteral("Error parsing JSON for key %1: ").arg(QLatin1String(key))), 1)
            << key;
    // Five entries are dropped but three lines are logged: 17 and 18, being neither object nor
    // text, are passed over silently.
    EXPECT_EQ(log.lines().size(), 3) << log.lines().join('\n').toStdString();
}

TEST(ComicReadingState, TextForms) {
    LocalComicEntity comic;
    comic.id = QStringLiteral("12");
    comic.chapters = QMap<QString, LocalChapter>{{QStringLiteral("7"), {true, std::nullopt}}};
    EXPECT_EQ(comic.chapters->value(QStringLiteral("7")).toString(),
              QStringLiteral("LocalChapter{ isRead: true, page: null}"));
    // Unset members print as null, and the chapter map prints each value through the LocalChapter
    // form checked above.
    EXPECT_EQ(comic.toString(),
              QStringLiteral("LocalComicEntity{locationID: null, id: 12, name: null, chapters: {7: "
                             "LocalChapter{ isRead: true, page: null}}}"));
}

TEST(ConversationRow, RoundTripThroughTheRowForm) {
    // The instant is built from a local date and time, so the local texts expected below hold in
    // whatever time zone the test runs. The 123 milliseconds show that the fraction is kept.
    ManualClock fixed(QDateTime(QDate(2024, 1, 31), QTime(8, 0, 0, 123)).toMSecsSinceEpoch());
    // The container refers to this local clock, so it is removed at the end of the test, before
    // fixed is destroyed.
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
    // The model holds the message id as text while the row holds it as a 64-bit integer, so "1024"
    // becomes 1024 here and text again in fromMap.
    EXPECT_EQ(row["last_msg_eid"].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(row["last_msg_eid"].toLongLong(), 1024);
    EXPECT_TRUE(json::isNull(row["sync_cursor_eid"]));
    // Unset times become now, in local time without a zone.
    EXPECT_EQ(row["created_at"].toString(), QStringLiteral("2024-01-31T08:00:00.123"));
    EXPECT_EQ(row["updated_at"].toString(), QStringLiteral("2024-01-31T08:00:00.123"));

    LocalConversationModel expected = c;
    // The row carries the filled-in times, so the model read back has them although c was set up
    // without any.
    expected.createdAt = expected.updatedAt = QStringLiteral("2024-01-31T08:00:00.123");
    EXPECT_EQ(LocalConversationModel::fromMap(row), expected);

    // An id that is not an integer stands for no message; the empty row reads as nothing set.
    c.lastMsgEid = QStringLiteral("abc");
    EXPECT_EQ(c.toMap()["last_msg_eid"].toLongLong(), 0);
    EXPECT_EQ(LocalConversationModel::fromMap({}), LocalConversationModel{});
    // Members of the wrong type are refused and not converted: a text as the unread count throws,
    // and so does a number as the last message.
    EXPECT_THROW(LocalConversationModel::fromMap({{"unread_count", QStringLiteral("3")}}), std::exception);
    EXPECT_THROW(LocalConversationModel::fromMap({{"last_msg", 5}}), std::exception);

    di().remove<Clock>();
}

// ---- The post draft: texts in the preferences, pictures as files beside them.

namespace {

// Gives size bytes of one value. Two calls with the same arguments give equal content in separate
// buffers, which lets the tests tell sharing by content from sharing by address.
QByteArray picture(char fill, int size = 64) {
    return QByteArray(size, fill);
}

} // namespace

TEST(PostDraft, RoundTripKeepsPicturesOutOfThePreferences) {
    QTemporaryDir dir;
    const DraftMediaFolder media(dir.path() + QStringLiteral("/draft_media"));

    LocalDynamicEntity draft;
    draft.content = QStringLiteral("今天画了新图 #练习");
    draft.dynamicIssueImagesUri = QStringList{QStringLiteral("u/1.png")};
    draft.isVideo = 0;
    draft.isWidth = true;
    draft.openDown = QStringLiteral("1");
    draft.videoBanner = QByteArray("\x01\x02\x03", 3);
    // Characters come from the picker as the server sent them.
    kavri::testing::JsonDoc oc(
        R"({"id": "5", "OCName": "阿离", "OCFace": "f.png", "list": [{"ProId": "8", "PicPath": "w.png"}]})");
    draft.ocList = QList<Character>{Character::fromJson(oc.root())};
    ImageDetail edited;
    edited.originalDraw = picture('a');
    edited.cropDraw = picture('c');
    // This layer gives the draft something that must not be stored; its picture equals
    // originalDraw, so it could not add a file of its own anyway.
    edited.layer.append(std::make_shared<MyBackgroundLayerData>(MyImageItem(picture('a'))));
    ImageDetail plain;
    plain.originalDraw = picture('a'); // the same picture twice shares one file
    draft.imageDetails = QList<ImageDetail>{edited, plain};

    // Besides building the map, toJson puts the pictures into the media folder, so the files
    // checked below exist from here on.
    const QVariantMap stored = draft.toJson(media);
    const QByteArray text = json::write(stored);
    // No encoded bytes in the stored text: only the files' names.
    EXPECT_LT(text.size(), 1200) << text.constData();
    EXPECT_FALSE(text.contains(picture('a').toBase64()));
    // The draft holds four pictures, the banner, 'a', 'c' and 'a' again, but equal content shares
    // a file, which leaves three.
    EXPECT_EQ(QDir(media.dir()).entryList(QDir::Files).size(), 3);
    // The pictures are the user's alone, as the folder that holds them.
    for (const QFileInfo& file : QDir(media.dir()).entryInfoList(QDir::Files))
        EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << file.fileName().toStdString() << " " << std::oct << int(file.permissions());
    // The names are collected from the stored form alone, and the picture used twice counts once,
    // so the number agrees with the files on disk.
    EXPECT_EQ(LocalDynamicEntity::mediaNames(stored).size(), 3);
    EXPECT_EQ(stored["imageDetails"].toList()[0].toMap()["layer"], QVariantList());

    const LocalDynamicEntity back = LocalDynamicEntity::fromJson(throughText(stored).toMap(), media);
    // Writing the draft that was read back gives the same text, file names included, so saving an
    // unchanged draft again does not move its pictures to new names.
    EXPECT_EQ(json::write(back.toJson(media)).toStdString(), text.toStdString());
    EXPECT_EQ(back.content, draft.content);
    EXPECT_EQ(back.videoBanner, draft.videoBanner);
    EXPECT_EQ(back.isWidth, true);
    EXPECT_EQ(back.ocList->first().OCName, QStringLiteral("阿离"));
    ASSERT_EQ(back.imageDetails->size(), 2);
    EXPECT_EQ(back.imageDetails->at(0).cropDraw, picture('c'));
    // The optional picture was never set, and it comes back unset and not as an empty picture.
    EXPECT_FALSE(back.imageDetails->at(1).showDraw);
    EXPECT_TRUE(back.imageDetails->at(0).layer.isEmpty()); // layers are never stored

    // Once the draft is gone, so are its pictures.
    media.keepOnly({});
    EXPECT_TRUE(QDir(media.dir()).entryList(QDir::Files).isEmpty());
}

TEST(PostDraft, OnlyTheContentSetWritesSixteenNulls) {
    QTemporaryDir dir;
    const DraftMediaFolder media(dir.path());
    LocalDynamicEntity draft;
    draft.content = QStringLiteral("x");
    // A member that is not set is still written, as null, so the form has 17 keys whatever the
    // draft holds; with only content set, 17 - 1 = 16 of them are null.
    const QVariantMap stored = draft.toJson(media);
    EXPECT_EQ(stored.size(), 17);
    int nulls = 0;
    for (const QVariant& v : stored)
        nulls += json::isNull(v);
    EXPECT_EQ(nulls, 16);
}

TEST(PostDraft, DamageFailsTheReadButALostPictureKeepsTheText) {
    QTemporaryDir dir;
    const DraftMediaFolder media(dir.path());
    // The wrong type in one member fails the whole read, in contrast to a lost picture below. The
    // three cases are a number as content, a text as isVideo, and an image entry holding nothing
    // but a null showDraw.
    EXPECT_THROW(LocalDynamicEntity::fromJson(parseMap(R"({"content": 5})"), media), std::exception);
    EXPECT_THROW(LocalDynamicEntity::fromJson(parseMap(R"({"isVideo": "1"})"), media), std::exception);
    EXPECT_THROW(LocalDynamicEntity::fromJson(parseMap(R"({"imageDetails": [{"showDraw": null}]})"), media),
                 std::exception);

    // A name that is not one of ours never becomes a path, and a missing file costs only its picture.
    kavri::testing::LogCapture log;
    const auto draft =
        LocalDynamicEntity::fromJson(parseMap(R"({"content": "留着", "videoBanner": "../../etc/passwd",
                     "imageDetails": [{"originalDraw": "0000000000000000000000000000000000000000000000000000000000000000.img"}]})"),
                                     media);
    EXPECT_EQ(draft.content, QStringLiteral("留着"));
    EXPECT_FALSE(draft.videoBanner);
    // The list is present but empty: an image whose original picture cannot be loaded is dropped
    // as a whole.
    EXPECT_TRUE(draft.imageDetails->isEmpty());
    // One line is for the refused banner name and one for the missing image file.
    EXPECT_EQ(log.count(QStringLiteral("读取动态草稿图片失败: ")), 2);
}

TEST(PostDraft, CloneSharesPicturesAndCopiesLayers) {
    ImageDetail source;
    source.originalDraw = picture('o');
    source.showDraw = picture('s');
    auto background = std::make_shared<MyBackgroundLayerData>(MyImageItem(picture('o')));
    // Deliberately different from the default placement of (64, 64), so the check on the copy can
    // tell a reset offset from a copied one.
    background->offset = QPointF(10, 20);
    background->file.width = 800;
    auto watermark = std::make_shared<MyImageLayerData>();
    watermark->image = MyImageItem(picture('w'));
    watermark->type = QStringLiteral("边框");
    watermark->offset = QPointF(5, 6);
    watermark->scale = 2;
    source.layer = {background, watermark};

    const ImageDetail copy = source.clone();
    // Equal addresses show that both byte arrays use one buffer. constData() is needed for this,
    // since data() on a non-const QByteArray could detach it and change the address.
    EXPECT_EQ(copy.originalDraw.constData(), source.originalDraw.constData()); // shared, not copied
    ASSERT_EQ(copy.layer.size(), 2);
    EXPECT_NE(copy.layer[0].get(), source.layer[0].get());
    // The list holds base pointers, so the cast checks that clone() made a layer of the same
    // concrete type; the ASSERT after it guards the reads through bg.
    const auto* bg = dynamic_cast<const MyBackgroundLayerData*>(copy.layer[0].get());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->offset, QPointF(64, 64)); // a background copy takes the default placement
    EXPECT_EQ(bg->file.width, 800);
    EXPECT_EQ(bg->file.bytes, picture('o'));
    // Unlike the originalDraw of the image, the bytes inside a background layer are copied to a
    // buffer of their own.
    EXPECT_NE(bg->file.bytes.constData(), background->file.bytes.constData());
    const auto* wm = dynamic_cast<const MyImageLayerData*>(copy.layer[1].get());
    ASSERT_TRUE(wm);
    // An image layer keeps its offset, scale and type, whereas the background above went back to
    // (64, 64).
    EXPECT_EQ(wm->offset, QPointF(5, 6));
    EXPECT_EQ(wm->scale, 2);
    EXPECT_EQ(wm->type, QStringLiteral("边框"));

    // Moving a layer of the copy leaves the original alone.
    copy.layer[1]->offset = QPointF(99, 99);
    // The write above compiles although copy is const, because constness does not reach through
    // the shared pointers to the layers. The original stays at (5, 6) only because clone() made
    // new layer objects.
    EXPECT_EQ(watermark->offset, QPointF(5, 6));
}

// ---- All stored forms through the real preferences file, read back by a fresh start.

TEST(StoredForms, ThroughThePreferencesFileAndBack) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.json");
    const DraftMediaFolder media(dir.path() + QStringLiteral("/draft_media"));

    LocalMemberEntity profile;
    profile.token = QStringLiteral("s-1");
    profile.name = QStringLiteral("小林");
    profile.uid = QStringLiteral("100");
    profile.isUsedVIPCollect = true;

    LocalComicEntity comic;
    comic.id = QStringLiteral("12");
    comic.locationID = QStringLiteral("88");
    comic.chapters = QMap<QString, LocalChapter>{{QStringLiteral("88"), {true, 3.0}}};
    const QMap<QString, LocalComicEntity> comics{{QStringLiteral("12"), comic}};

    LocalDynamicEntity draft;
    draft.content = QStringLiteral("草稿正文");
    draft.videoBanner = picture('v');
    draft.pubTime = QStringLiteral("2024-02-01 09:00:00");
    // The banner goes into the media folder here, and draftForm keeps just its name. Both the
    // preferences file and that folder are therefore needed to restore the draft.
    const QVariantMap draftForm = draft.toJson(media);

    kavri::testing::await(LocalStorage::init(path));
    EXPECT_TRUE(
        kavri::testing::await(LocalStorage::setJSON(QStringLiteral("user_profile"), profile.toJson())));
    EXPECT_TRUE(kavri::testing::await(
        LocalStorage::setJSON(QStringLiteral("storage_comic_key"), convertEntityMapToMap(comics))));
    EXPECT_TRUE(
        kavri::testing::await(LocalStorage::setJSON(QStringLiteral("storage_dynamic_key"), draftForm)));
    // Closing and then opening the same path again makes the reads below depend on what reached
    // the file.
    LocalStorage::close();

    kavri::testing::await(LocalStorage::init(path));
    EXPECT_EQ(LocalMemberEntity::fromJson(LocalStorage::getJSON(QStringLiteral("user_profile")).toMap()),
              profile);
    EXPECT_EQ(convertMapToEntityMap(LocalStorage::getJSON(QStringLiteral("storage_comic_key")).toMap()),
              comics);
    const LocalDynamicEntity back = LocalDynamicEntity::fromJson(
        LocalStorage::getJSON(QStringLiteral("storage_dynamic_key")).toMap(), media);
    // Compared as JSON text, which covers every member the form writes, unset ones included.
    EXPECT_EQ(json::write(back.toJson(media)), json::write(draftForm));
    EXPECT_EQ(back.videoBanner, picture('v'));
    // The storage is reached through static calls and would stay open after the test, so it is
    // closed before dir removes the folder with the preferences file.
    LocalStorage::close();
}
