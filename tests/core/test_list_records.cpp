// The generated list records through the registry: a real feed page from the local service,
// what one bad item does to a page, the list table, and the records' own behaviour.
#include "json_doc.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/portfolio_flow_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/image_size_source.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "paging_fakes.h"
#include "seed_answers.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::command;
using kavri::testing::JsonDoc;
using kavri::testing::LogCapture;
using kavri::testing::member;

// The checks address posts by fixed position (0, 1, 3, 5, 9, 16 and 19), so the seeded order is
// part of the contract: moving a seeded post breaks them even if its content is unchanged. The
// first part checks the page as a whole, the rest how single fields are read.
TEST(ListRecords, AFeedPageFromTheServiceBecomesFeedItems) {
    kavri::testing::LocalService service;
    service.exportAddresses();
    const QByteArray body =
        command(service, QStringLiteral("GETCOMMUNITYSA"),
                {{"page", 1}, {"page_count", 20}, {"orderby", "new"}, {"index", "index"}});
    // The view points into body, a named local declared before doc, so the bytes stay alive for as
    // long as the document does.
    JsonDoc doc(std::string_view(body.constData(), size_t(body.size())));
    const JsonElement data = *member(doc.root(), "Data");
    EXPECT_EQ(JsonConvert::convert<qint64>(member(data, "total_pages")), 3); // 44 seeded posts, 20 a page

    // Capturing starts after the request and the page count, so the empty log below speaks for the
    // list conversion alone: all 20 records were read without a complaint.
    LogCapture log;
    const auto items = JsonConvert::convertListNotNull<DynamicListModel>(member(data, "list"));
    // A fatal check, because everything below dereferences items and indexes it up to 19.
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 20);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();

    // Collects the distinct GroupId values, so that the page is known to mix at least five sorts
    // of post rather than repeat one shape twenty times.
    QSet<QString> kinds;
    for (const DynamicListModel& item : *items) {
        kinds << *item.GroupId;
        EXPECT_EQ(item.id, item.ProId);
        // The feed sends this flag as a number, as a text or as null. After reading, only the
        // texts "0" and "1" may remain, whichever form came in.
        EXPECT_TRUE(item.openDown == QLatin1String("0") || item.openDown == QLatin1String("1"));
        EXPECT_TRUE(item.vpic && !item.vpic->isEmpty());
    }
    EXPECT_GE(kinds.size(), 5);

    const DynamicListModel& pinned = items->at(0);
    EXPECT_EQ(pinned.openDown, QStringLiteral("1")); // the number 1
    EXPECT_EQ(pinned.IsTop, QStringLiteral("1"));
    EXPECT_EQ(items->at(1).openDown, QStringLiteral("0")); // the text "0"
    EXPECT_EQ(items->at(3).openDown, QStringLiteral("0")); // null keeps the default
    EXPECT_GT(items->at(3).ViewNum.valueOr(0), 0);
    EXPECT_FALSE(pinned.shopCate); // "" is skipped
    EXPECT_EQ(pinned.SourceMemberName, QStringLiteral("青柠汽水"));
    // Two readings of the same JSON null: this field becomes the four-letter text "null", while
    // the skin colour stays unset. Having a value is therefore no proof of real content in fields
    // of the first sort.
    EXPECT_EQ(items->at(1).SourceMemberName, QStringLiteral("null")); // JSON null reads as "null"
    EXPECT_FALSE(items->at(1).mbr_VIPSkinColor);                      // null-keeping stays unset

    const DynamicListModel& goods = items->at(3);
    EXPECT_EQ(goods.GroupId, QStringLiteral("mbshop"));
    EXPECT_EQ(goods.Stock, QStringLiteral("117"));    // a number as its digits
    EXPECT_EQ(goods.Price_0, QStringLiteral("88.0")); // a real as its shortest text, a real still
    EXPECT_EQ(goods.shopCate, QStringLiteral("周边"));
    // Fatal, since the next line dereferences the list. That line also needs at least two options,
    // because it looks at the second.
    ASSERT_TRUE(goods.PollOptions);
    EXPECT_EQ(goods.PollOptions->at(1).PollTitle, QStringLiteral("橙色"));

    EXPECT_EQ(items->at(9).ViewType, QStringLiteral("5"));
    EXPECT_EQ(items->at(5).videoHV, QStringLiteral("H"));
    EXPECT_FALSE(items->at(0).videoHV);

    // The last post of a full page, which is why the size check above has to hold before this
    // index is used.
    const DynamicListModel& raffle = items->at(19);
    ASSERT_TRUE(raffle.raffle());
    EXPECT_EQ(raffle.raffle()->RaffleTitle, QStringLiteral("亚克力立牌 ×3"));
    EXPECT_FALSE(items->at(0).raffle());
    // The address is the image host followed directly by the stored relative path, so the host
    // text has to bring its own closing slash.
    EXPECT_EQ(items->at(16).crowdsUrl(), service.imageHost() + QStringLiteral("crowds/fuguang.jpg"));
    EXPECT_FALSE(items->at(0).crowdsUrl());

    // The detail command answers one item of the same shape.
    const QByteArray one =
        command(service, QStringLiteral("GETCOMMUNITYINFO"), {{"ProId", *items->at(16).ProId}});
    JsonDoc detail(std::string_view(one.constData(), size_t(one.size())));
    const auto post = JsonConvert::convert<DynamicListModel>(member(detail.root(), "Data"));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->crowdsTitle, QStringLiteral("原创画集《浮光》"));
}

// One record of a wrong kind costs that record only: it is logged with its place and the key
// that did not fit, never with its values. A list of which nothing can be read, or no list at
// all, is a failure the page reader can tell from an empty page.
TEST(ListRecords, OneBrokenItemCostsOnlyItselfAndIsLoggedByPlaceAndKey) {
    // Three records, of which only the middle one is wrong: its "talks" is a text. The other two
    // carry all three lists, even though empty, because a record that lacks one is itself left
    // out.
    JsonDoc doc(
        R"({"list":[{"aites":[],"talks":[],"vpic":[],"Name_cn":"第一"},)"
        R"({"aites":[],"talks":"私密的文字","vpic":[]},{"aites":[],"talks":[],"vpic":[],"Name_cn":"第三"}]})");
    LogCapture log;
    // The optional second argument reports how the conversion went. After a partial loss, failed
    // stays false, element holds the zero-based place of the bad record and skipped counts the
    // records dropped.
    ListFailure failure;
    const auto items = JsonConvert::convertListNotNull<DynamicListModel>(doc.member("list"), &failure);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0).Name_cn, "第一");
    // The survivors close up: the third record of the JSON is now at index 1, so places in the
    // result do not match places in the source.
    EXPECT_EQ(items->at(1).Name_cn, "第三");
    EXPECT_FALSE(failure.failed);
    EXPECT_EQ(failure.element, 1);
    EXPECT_EQ(failure.skipped, 1);
    EXPECT_TRUE(log.contains(QStringLiteral(
        R"(asT<DynamicListModel> element 1 left out: DynamicListModel "talks" must be a list)")));
    EXPECT_FALSE(log.contains(QStringLiteral("私密的文字")));

    // Both elements fail, each for its own reason: the first is an object with a field of the
    // wrong kind, the second is no object at all. The result is still an empty list, and only
    // failed tells it from a list that was empty to begin with.
    JsonDoc broken(R"({"list":[{"talks":"私密的文字"},"又一段文字"]})");
    ListFailure none;
    EXPECT_TRUE(JsonConvert::convertListNotNull<DynamicListModel>(broken.member("list"), &none)->isEmpty());
    EXPECT_TRUE(none.failed);
    EXPECT_EQ(none.skipped, 2);
    EXPECT_TRUE(log.contains(QStringLiteral("asT<DynamicListModel> element 1 left out: found String")));
    EXPECT_TRUE(log.contains(QStringLiteral("asT<DynamicListModel> none of its 2 elements could be read")));

    JsonDoc other(R"({"list":{"a":"私密的文字"},"none":null})");
    ListFailure notAList;
    // A value that is present but not a list gives an empty list with failed set, and element -1
    // because no single element is to blame. A null or absent value gives no list at all.
    EXPECT_TRUE(JsonConvert::convertListNotNull<QString>(other.member("list"), &notAList)->isEmpty());
    EXPECT_TRUE(notAList.failed);
    EXPECT_EQ(notAList.element, -1);
    EXPECT_FALSE(JsonConvert::convertListNotNull<QString>(other.member("none")));
    EXPECT_FALSE(JsonConvert::convertListNotNull<QString>(other.member("absent")));
    // The capture has run since the first document, so this covers the messages of all the
    // conversions above.
    EXPECT_FALSE(log.contains(QStringLiteral("私密的文字")));
}

TEST(ListRecords, ConvertListNotNullTakesEveryElementThroughAsT) {
    JsonDoc doc(R"({"texts":["a",null,3],"ints":["1","x"]})");
    // Here null survives as the text "null". The list table in the next test drops a null from a
    // list of texts, so the two conversions are not interchangeable.
    EXPECT_EQ(JsonConvert::convertListNotNull<QString>(doc.member("texts")), (QStringList{"a", "null", "3"}));
    LogCapture log;
    // "1" parses and is kept; "x" gives no number, so it is dropped and logged with its index.
    EXPECT_EQ(JsonConvert::convertListNotNull<qint64>(doc.member("ints")), QList<qint64>{1});
    EXPECT_TRUE(log.contains(QStringLiteral("asT<int> element 1 left out: gave nothing")));
}

TEST(ListRecords, TheListTableDropsBadScalarsAndRecordsAndLosesAListOfNothingReadable) {
    JsonDoc doc(R"({
        "texts": ["t", null, 3, true],
        "ints": [1, "2", 2.7, "no", null],
        "flags": ["1", "0", "true", "other", true, null],
        "reals": [1, "1.5", "no"],
        "dates": ["2024-01-31 08:00:00", "no date"],
        "balances": [{"IncomeAmountCan": 12.5}, {}],
        "withNull": [{"IncomeAmountCan": 1}, null],
        "onlyNull": [null],
        "empty": []
    })");
    // Numbers and booleans turn into their text, while null is dropped: four elements in, three
    // out.
    EXPECT_EQ(JsonConvert::convert<QStringList>(doc.member("texts")), (QStringList{"t", "3", "true"}));
    {
        LogCapture log;
        // "2" is parsed and 2.7 is cut down to 2, not rounded to 3. "no" and null vanish without a
        // log line, unlike the unreadable real and date below, which are logged once each.
        EXPECT_EQ(JsonConvert::convert<QList<qint64>>(doc.member("ints")), (QList<qint64>{1, 2, 2}));
        EXPECT_TRUE(log.lines().isEmpty());
    }
    // Six elements give five results: "other" counts as false instead of being dropped, and only
    // the null is left out.
    EXPECT_EQ(JsonConvert::convert<QList<bool>>(doc.member("flags")),
              (QList<bool>{true, false, true, false, true}));
    {
        LogCapture log;
        EXPECT_EQ(JsonConvert::convert<QList<double>>(doc.member("reals")), (QList<double>{1.0, 1.5}));
        EXPECT_EQ(log.count(QStringLiteral("--JsonConvert--asT<double>")), 1);
    }
    {
        LogCapture log;
        // The text carries no zone, and the expected value is built without one, so both stand for
        // 08:00 local time.
        EXPECT_EQ(JsonConvert::convert<QList<QDateTime>>(doc.member("dates")),
                  (QList<QDateTime>{QDateTime(QDate(2024, 1, 31), QTime(8, 0))}));
        EXPECT_EQ(log.count(QStringLiteral("--JsonConvert--asT<DateTime>")), 1);
    }

    // An empty object is a readable record. Its missing amount becomes the text "null", so both
    // elements are kept, and the number 12.5 is held as text.
    const auto balances = JsonConvert::convert<QList<KavriBalanceEntity>>(doc.member("balances"));
    ASSERT_TRUE(balances);
    ASSERT_EQ(balances->size(), 2);
    EXPECT_EQ(balances->at(0).IncomeAmountCan, QStringLiteral("12.5"));
    EXPECT_EQ(balances->at(1).IncomeAmountCan, QStringLiteral("null"));
    {
        LogCapture log;
        // A null element is not treated like an empty object: it is left out and logged, and the
        // record beside it stays.
        const auto withNull = JsonConvert::convert<QList<KavriBalanceEntity>>(doc.member("withNull"));
        ASSERT_TRUE(withNull);
        EXPECT_EQ(withNull->size(), 1);
        EXPECT_TRUE(log.contains(QStringLiteral("asT<KavriBalanceEntity> element 1 left out: found Null")));
        // When no element can be read, the whole list is unset. convertListNotNull would return an
        // empty list here and report the loss through its failure argument.
        EXPECT_FALSE(JsonConvert::convert<QList<KavriBalanceEntity>>(doc.member("onlyNull")));
        EXPECT_TRUE(log.contains(QStringLiteral("--JsonConvert--asT<List<KavriBalanceEntity>>")));
    }
    // An empty source list gives a present, empty list, which keeps "there are no rows" apart from
    // "no row could be read" above.
    EXPECT_EQ(JsonConvert::convert<QList<AddressModel>>(doc.member("empty")), QList<AddressModel>());
    // A list of lists fits no row.
    EXPECT_FALSE(JsonConvert::convert<QList<QStringList>>(doc.member("empty")));
}

TEST(ListRecords, FeedItemReadingAndWritingDiffer) {
    JsonDoc doc(R"({"aites":[],"talks":[],"vpic":[{"vpic":"a.jpg"}],"shopCate":"","IsTop":"1","PubTime":"x",
                    "Raffles":[],"ViewType":null})");
    // The document mixes missing keys, a null and an empty text. The missing shareTitle becomes
    // "null", the missing openDown takes its default "0", and the null ViewType keeps its default
    // "1".
    const DynamicListModel item = DynamicListModel::fromJson(doc.root());
    EXPECT_EQ(item.shareTitle, QStringLiteral("null"));
    EXPECT_EQ(item.openDown, QStringLiteral("0"));
    EXPECT_EQ(item.ViewType, QStringLiteral("1"));
    EXPECT_FALSE(item.shopCate);
    EXPECT_FALSE(item.Tippings);
    // The list itself is present though empty, and raffle() still finds nothing, so callers should
    // ask raffle() rather than test whether Raffles is set.
    ASSERT_TRUE(item.Raffles);
    EXPECT_FALSE(item.raffle());

    const QVariantMap written = item.toJson();
    // Writing is not the mirror of reading: IsTop and PubTime were in the source but are not
    // written. The exact count makes any key added to or dropped from toJson show up here.
    EXPECT_EQ(written.size(), 51);
    EXPECT_FALSE(written.contains(QStringLiteral("IsTop")));
    EXPECT_FALSE(written.contains(QStringLiteral("PubTime")));
    EXPECT_TRUE(json::isNull(written.value(QStringLiteral("shopCate"))));
    // The nested picture had only a path, and its two missing texts are written as "null". The
    // keys come out in alphabetical order because a QVariantMap is sorted by key.
    EXPECT_EQ(json::write(written.value(QStringLiteral("vpic"))),
              QByteArray(R"([{"uri":"null","vpic":"a.jpg","ztpic":"null"}])"));

    // crowdsUrl leaves a full address on the image host alone, but not the same host on https.
    const QByteArray previousHost = qgetenv("KAVRI_IMAGE_HOST");
    qputenv("KAVRI_IMAGE_HOST", "http://localhost:8861/up/");
    DynamicListModel crowd;
    crowd.crowdsBanner = QStringLiteral("http://localhost:8861/up/c.jpg");
    EXPECT_EQ(crowd.crowdsUrl(), QStringLiteral("http://localhost:8861/up/c.jpg"));
    crowd.crowdsBanner = QStringLiteral("https://localhost:8861/up/c.jpg");
    EXPECT_EQ(crowd.crowdsUrl(), QStringLiteral("http://localhost:8861/up/https://localhost:8861/up/c.jpg"));
    // A banner read from JSON null holds this text, so crowdsUrl has to treat it as no banner
    // instead of appending it to the host.
    crowd.crowdsBanner = QStringLiteral("null");
    EXPECT_FALSE(crowd.crowdsUrl());
    qputenv("KAVRI_IMAGE_HOST", previousHost);
}

TEST(ListRecords, AddressesAreEqualByTheirTenTexts) {
    JsonDoc doc(R"({"a":{},"b":{},"c":{"AddressLine1":"2号楼"}})");
    // Both objects are empty, so every text of a and b is "null" and they compare equal. Their
    // hashes must then agree as well, or hashed containers would hold equal addresses twice.
    const auto a = *JsonConvert::convert<AddressModel>(doc.member("a"));
    const auto b = *JsonConvert::convert<AddressModel>(doc.member("b"));
    const auto c = *JsonConvert::convert<AddressModel>(doc.member("c"));
    EXPECT_EQ(a.Phone, QStringLiteral("null"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == c);
    AddressModel unset;
    // An unset text is not the text "null", so a default-made address differs from one read out of
    // an empty object.
    EXPECT_FALSE(unset == a);
    EXPECT_TRUE(unset == AddressModel());
}

namespace {

// Stands in for the real size lookup. It knows one picture, answers nothing for the rest, and
// keeps the requested addresses in order so that the test can see which images were asked for.
class FixedSizes final : public ImageSizeSource {
public:
    QCoro::Task<std::optional<QSize>> sizeOf(QString url) override {
        asked << url;
        if (url == QLatin1String("wide.jpg"))
            co_return QSize(600, 400);
        co_return std::nullopt;
    }
    QStringList asked;
};

} // namespace

TEST(ListRecords, ArtworkAspectRatioAndTopicBanner) {
    // The container takes ownership under the concrete type and then lists the same object under
    // the interface. The raw pointer stays usable for reading asked until the entry is removed.
    auto* sizes = di().put(std::make_unique<FixedSizes>());
    di().putRef<ImageSizeSource>(sizes);
    // Flow images always carry their sizes as texts; an image without them fails its item.
    JsonDoc doc(
        R"({"wide":{"images":[{"imageUrl":"wide.jpg","height":"400","width":"600"},{"imageUrl":"b.jpg","height":"1","width":"1"}]},
                    "none":{"images":[]},"broken":{"images":[{"imageUrl":"gone.jpg","height":"1","width":"1"}]}})");
    auto wide = *JsonConvert::convert<PortfolioFlowModel>(doc.member("wide"));
    auto none = *JsonConvert::convert<PortfolioFlowModel>(doc.member("none"));
    auto broken = *JsonConvert::convert<PortfolioFlowModel>(doc.member("broken"));
    // Conversion leaves the ratio unset, even though the JSON carries a width and a height. Only
    // setAspectRatio fills it in.
    EXPECT_FALSE(wide.aspectRatio);
    kavri::testing::await(wide.setAspectRatio());
    kavri::testing::await(none.setAspectRatio());
    kavri::testing::await(broken.setAspectRatio());
    EXPECT_EQ(wide.aspectRatio, 1.5);
    EXPECT_EQ(none.imageUrl(), QString());
    // With no images there is nothing to look up, so the ratio falls back to 1.0. The broken
    // picture gets the same value after its lookup gave no size, while the wide one gets 600 / 400
    // = 1.5.
    EXPECT_EQ(none.aspectRatio, 1.0);
    EXPECT_EQ(broken.aspectRatio, 1.0);
    // Only the first image of a record is asked for: b.jpg never shows up, and the record without
    // images causes no request.
    EXPECT_EQ(sizes->asked, (QStringList{"wide.jpg", "gone.jpg"}));
    EXPECT_FALSE(wide.toJson().contains(QStringLiteral("ViewType")));
    // The interface entry goes first, so it never refers to an object whose owning entry is
    // already gone.
    di().remove<ImageSizeSource>();
    di().remove<FixedSizes>();

    JsonDoc topics(
        R"({"none":{"vpic":[]},"nullPic":{"vpic":[{"vpic":"null"}]},"pic":{"vpic":[{"vpic":"t/1.png"}]}})");
    // No picture and a picture whose path is the text "null" both mean no banner. A real path is
    // returned as stored, without a host in front.
    EXPECT_FALSE(JsonConvert::convert<TopicListModel>(topics.member("none"))->banner());
    EXPECT_FALSE(JsonConvert::convert<TopicListModel>(topics.member("nullPic"))->banner());
    EXPECT_EQ(JsonConvert::convert<TopicListModel>(topics.member("pic"))->banner(),
              QStringLiteral("t/1.png"));
}

TEST(ListRecords, APageThatLostItsItemsIsAFailedPageNotASkippedOne) {
    // Neither record has all of the aites, talks and vpic lists, so both are lost. The page still
    // holds a list, an empty one, and listLost is what separates it from a page without items.
    JsonDoc doc(R"({"row_count":30,"page":1,"total_pages":3,"list":[{"aites":[],"vpic":[]},{"talks":[]}]})");
    LogCapture log;
    const auto page = PagingData<DynamicListModel>::fromJson(doc.root());
    EXPECT_TRUE(page.listLost);
    EXPECT_TRUE(page.list && page.list->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("asT<DynamicListModel> element 1 left out")));
    // With one readable record out of two the page counts as good: listLost stays false and the
    // single item is kept.
    JsonDoc one(
        R"({"row_count":30,"page":1,"total_pages":3,"list":[{"aites":[],"talks":[],"vpic":[]},{"talks":[]}]})");
    const auto kept = PagingData<DynamicListModel>::fromJson(one.root());
    EXPECT_FALSE(kept.listLost);
    EXPECT_EQ(kept.list->size(), 1);

    // The second half hands such a page to a paging controller. It is built by hand because this
    // controller pages over QVariant, and totalPages is 3 so that further pages exist.
    kavri::testing::TestPagingController controller;
    controller.onInit();
    PagingData<QVariant> lost;
    lost.totalPages = 3;
    lost.list = QVariantList();
    lost.listLost = true;
    controller.immediate = QList<std::optional<PagingData<QVariant>>>{lost};
    kavri::testing::await(controller.refreshData());
    EXPECT_EQ(controller.pagingState().pageIndex, 1); // page 2 is not asked for next
    EXPECT_TRUE(controller.pagingState().hasMore);    // nor is the list at its end
    EXPECT_TRUE(controller.lastLoadFailed());
    EXPECT_EQ(controller.refreshController()->footer(), RefreshController::Footer::Failed);
    EXPECT_TRUE(controller.pagingState().dataList.isEmpty());
}

TEST(ListRecords, ArtworkAspectRatioFromTheImageHost) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QTemporaryDir root;
    // The folders point into a temporary directory and the clock stands still, so the image cache
    // depends on neither the user's files nor the real time. Both must be in place before the
    // cache manager is first used.
    di().put<PlatformFolders>(std::make_unique<FixedFolders>(root.path()));
    di().put<Clock>(std::make_unique<ManualClock>(1'700'000'000'000));
    // Drops whatever cache manager an earlier test left behind, so that the next one starts with
    // the folders and clock registered above.
    AppImageCacheManager::shutdown();

    PortfolioFlowModel cover;
    // Only the address is given. No ImageSizeSource is registered in this test either, so the
    // ratio has to come from the picture itself.
    cover.images =
        QList<FlowImageItem>{FlowImageItem{service.imageHost() + QStringLiteral("demo/cover.jpg")}};
    PortfolioFlowModel missing;
    missing.images =
        QList<FlowImageItem>{FlowImageItem{service.imageHost() + QStringLiteral("demo/none.jpg")}};
    kavri::testing::await(cover.setAspectRatio());
    // An image the host does not have must not make the call fail: the await completes and the
    // ratio falls back to 1.0.
    kavri::testing::await(missing.setAspectRatio());
    EXPECT_EQ(cover.aspectRatio, 1.5); // 1200 x 800
    EXPECT_EQ(missing.aspectRatio, 1.0);

    // The manager is shut down before the folders and clock are removed and before the temporary
    // directory is deleted at the end of the scope.
    AppImageCacheManager::shutdown();
    di().remove<PlatformFolders>();
    di().remove<Clock>();
}
