// The storage pages against a full account: 20,000 cached files and 500 stored conversations of
// 200 messages each (100,000 messages). The storage page shows at once and its two figures
// follow from the workers (its first paint, the time until both figures arrived, and the longest
// UI-thread turn meanwhile); the chat-record page lists the 500 (the check: within a second); and
// deleting 100 of them keeps the window responsive (the longest UI-thread turn while it runs).
// Run by CTest as a smoke test, it builds a twentieth of the account.
#include "bench_program.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/pages/settings/storage_space/storage_space.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

namespace bench_desktop_storage {

namespace {

using namespace kavri;

// Fills a signed-in account with cached files and stored conversations, then times the storage
// page, the loading of the chat-record list and a deletion against it. The benchmarks share the
// one FullAccount that account() builds on first use, so the deletion is registered last: it takes
// away records that the listing counts. Each pass gets its logic from a page binding through the
// dependency container and removes it afterwards, so the next pass starts with a new one. gScale
// has to be set before the first account() call, which fixes the account's size.
int gScale = 1; // 20 in the smoke run: a twentieth of the account

// The parity of eid picks the direction: odd ones come from the partner, even ones from 10001, and
// both share one conversation id. For eid 125 the partner is the sender and the minute is 125 % 60
// = 5, so AccTime ends in 10:05:00. Minutes wrap after 60 messages, so times repeat within a
// conversation.
MessageChatEntity storedMessage(qint64 eid, const QString& partner) {
    MessageChatEntity m;
    m.eId = QString::number(eid);
    m.ConversationId = QStringLiteral("10001_") + partner;
    m.mbr_id = eid % 2 ? partner : QStringLiteral("10001");
    m.to = eid % 2 ? QStringLiteral("10001") : partner;
    m.mbr_FirstName = QStringLiteral("墨舟演示");
    m.type = QStringLiteral("txt");
    m.content = QStringLiteral("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 %1").arg(eid);
    m.IsUndo = QStringLiteral("0");
    m.is_look = QStringLiteral("1");
    m.dayTime = QStringLiteral("2026-12-14 10:00");
    m.AccTime = QStringLiteral("2026-12-14 10:%1:00").arg(eid % 60, 2, 10, QLatin1Char('0'));
    m.vdate = QStringLiteral("10:00");
    m.imgUrl = QString();
    m.title = QString();
    m.extendId = QString();
    m.extendFrom = QString();
    return m;
}

// Owns the local service and the temporary folders that hold the data, so they have to live as
// long as any benchmark uses the account.
struct FullAccount {
    kavri::testing::LocalService local;
    QTemporaryDir root;
    QTemporaryDir prefs;
    int conversations = 500;
    int files = 20000;

    FullAccount() {
        // At a scale of 20 this leaves 25 conversations (5,000 messages) and 1,000 files.
        conversations /= gScale;
        files /= gScale;
        local.exportAddresses();
        LocalStorage::setDefaultPath(prefs.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(LocalStorage::init());
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        // Registered before the database and the caches are set up, so that code asking for the
        // platform's folders gets the temporary root and not the user's own.
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(root.path()), {}, true);
        DesktopDb::bootstrap();
        kavri::testing::await(ChatStorage::init(QStringLiteral("10001")));
        ChatImageCache::init(QStringLiteral("10001"));
        // Small files in the program's own temporary folder, a few kilobytes each.
        const QString folder = platformFolders().applicationTemporary() + QStringLiteral("/pictures");
        // QFile::open does not create missing folders, so all 100 exist before the first write.
        // File i goes to folder i % 100, which spreads 20,000 files as 200 in each.
        for (int d = 0; d < 100; ++d)
            QDir().mkpath(folder + QStringLiteral("/%1").arg(d));
        const QByteArray bytes(2048, 'k');
        for (int i = 0; i < files; ++i) {
            QFile f(folder + QStringLiteral("/%1/cached_%2.bin").arg(i % 100).arg(i));
            // Sizes cycle from 512 to 2,048 bytes: i = 6 gives 512 + 6 * 256 = 2,048, exactly the
            // length of bytes, so left() never runs short.
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes.left(512 + (i % 7) * 256));
        }
        // Runs on across conversations, so no message id repeats: the first partner gets 1 to 200,
        // the second 201 to 400.
        qint64 eid = 1;
        for (int c = 0; c < conversations; ++c) {
            const QString partner = QString::number(20000 + c);
            QList<MessageChatEntity> batch;
            for (int i = 0; i < 200; ++i)
                batch << storedMessage(eid++, partner);
            // One batch for each conversation, awaited before the next is made.
            kavri::testing::await(ChatStorage::instance()->saveMessages(batch));
        }
    }
};

// The benchmarks call this before their loops, so filling the account stays out of their times.
FullAccount& account() {
    static FullAccount a;
    return a;
}

// Runs the route's binding, then looks up the logic in the container. No page widget is built, so
// callers measure the logic without any painting.
template <class C> C* bindAndFind(BindingName binding, const QString& name, int id) {
    RouteInfo route;
    route.id = id;
    route.name = name;
    PageRegistry::instance().binding(binding)(route);
    return di().find<C>();
}

void BM_StoragePageShowsAtOnceAndItsFiguresFollow(benchmark::State& state) {
    FullAccount& a = account();
    double figuresMs = 0, longest = 0;
    int n = 0;
    for (auto _ : state) {
        UiTurnWatch turns;
        QElapsedTimer t;
        t.start();
        RouteInfo route;
        route.id = 8100 + ++n;
        route.name = QStringLiteral("/settings/storageSpace");
        PageRegistry::instance().binding(BindingName::StorageSpaceBinding)(route);
        QWidget* page = PageRegistry::instance().page(PageName::StorageSpaceView)(route);
        page->resize(420, 900);
        page->show();
        QPixmap first(page->size());
        page->render(&first);
        // The reported time ends at the first paint. The same clock runs on, so figures_ms below
        // counts from the start of the opening and includes that paint.
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        // Starts the watch afresh, so the long turn that built and painted the page does not hide
        // those of the wait.
        turns.restart();
        auto* logic = di().find<StorageSpaceLogic>();
        kavri::testing::waitUntil([&] { return logic && logic->chatMeasured() && logic->cacheMeasured(); },
                                  60000);
        // Keeps the slowest pass, as the next line does for the longest turn.
        figuresMs = std::max(figuresMs, t.nsecsElapsed() / 1e6);
        longest = std::max(longest, turns.longestMs);
        // The page goes before its logic, so no widget is left over a logic that has been removed.
        delete page;
        di().remove<StorageSpaceLogic>();
    }
    state.counters["figures_ms"] = figuresMs;
    state.counters["longest_ui_turn_ms"] = longest;
    state.counters["cached_files"] = a.files;
}

void BM_ChatRecordPageListsEveryConversation(benchmark::State& state) {
    FullAccount& a = account();
    double longest = 0;
    int listed = 0, n = 0;
    for (auto _ : state) {
        UiTurnWatch turns;
        QElapsedTimer t;
        t.start();
        auto* logic = bindAndFind<ClearChatRecordsLogic>(
            BindingName::ClearChatRecordsBinding, QStringLiteral("/settings/clearChatRecords"), 8200 + ++n);
        kavri::testing::waitUntil([&] { return logic && !logic->loading(); }, 60000);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        // Read before the logic is removed; reported beside the conversations counter so that the
        // two can be compared.
        listed = int(logic->records().size());
        longest = std::max(longest, turns.longestMs);
        di().remove<ClearChatRecordsLogic>();
    }
    state.counters["listed"] = listed;
    state.counters["conversations"] = a.conversations;
    state.counters["longest_ui_turn_ms"] = longest;
}

// Runs once: the deleted conversations are gone afterwards.
void BM_DeletingAFifthOfTheConversations(benchmark::State& state) {
    FullAccount& a = account();
    for (auto _ : state) {
        auto* logic = bindAndFind<ClearChatRecordsLogic>(BindingName::ClearChatRecordsBinding,
                                                         QStringLiteral("/settings/clearChatRecords"), 8300);
        kavri::testing::waitUntil([&] { return logic && !logic->loading(); }, 60000);
        // 100 of 500 conversations, or 100 / 20 = 5 of 25 in the smoke run. The lower bound of the
        // two keeps the indexes below within the list when fewer records were loaded.
        const int chosen = std::min<int>(100 / gScale, int(logic->records().size()));
        for (int i = 0; i < chosen; ++i)
            logic->setIsSelected(i);
        // Loading and selecting are done by now, so both the watch and the clock cover the removal
        // alone.
        UiTurnWatch turns;
        QElapsedTimer t;
        t.start();
        kavri::testing::await(logic->removeRecords());
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.counters["deleted"] = chosen;
        state.counters["left"] = double(logic->records().size());
        state.counters["longest_ui_turn_ms"] = turns.longestMs;
        di().remove<ClearChatRecordsLogic>();
    }
    state.counters["conversations"] = a.conversations;
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_storage) {
    // The smoke run is known by the exact text of this argument. The scan comes before
    // benchmark::Initialize, which takes the flags it recognises out of argv.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--benchmark_min_time=0.01") == 0)
            gScale = 20;
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_StoragePageShowsAtOnceAndItsFiguresFollow",
                                 BM_StoragePageShowsAtOnceAndItsFiguresFollow)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ChatRecordPageListsEveryConversation",
                                 BM_ChatRecordPageListsEveryConversation)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DeletingAFifthOfTheConversations", BM_DeletingAFifthOfTheConversations)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_storage
