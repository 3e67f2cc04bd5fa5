// The chat store against a bare SQLite loop on the same schema, journal and durability, in
// one run: bulk insert (with the summary upkeep on the store's side), a one-row commit, the
// conversation list from its own table and a page of 20 messages.
#include "bench_program.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_connection.h"
#include "kavri_app/utils/chat/im/chat_database.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <sqlite3.h>
#include <vector>

namespace bench_chat_store {

using namespace kavri;

namespace {

// Wraps a task so that its end can be seen from outside the coroutine. The flag is set before
// quit(), because quit() does nothing on a loop that is not running yet and the flag is then the
// only sign that the task has ended.
template <typename T> QCoro::Task<void> finish(QCoro::Task<T> task, QEventLoop* loop, bool* done) {
    co_await std::move(task);
    *done = true;
    loop->quit();
}

// Runs a store operation to its end on the event loop.
template <typename T> void run(QCoro::Task<T>&& task) {
    // The coroutine writes to these two locals through pointers, so this function must not return
    // before the task ends; the wait below sees to that.
    QEventLoop loop;
    bool done = false;
    auto t = finish(std::move(task), &loop, &done);
    // A task that finished without suspending has already called quit(), to no effect, and exec()
    // would then wait for a second one that never comes.
    if (!done)
        loop.exec();
}

// The id's parity picks the direction: message 7 goes from 10001 to the partner, message 8 from
// the partner to 10001. Bare::row() follows the same rule, so both sides store alike rows.
MessageChatEntity message(qint64 eid, const QString& conversation, const QString& partner) {
    MessageChatEntity m;
    m.eId = QString::number(eid);
    m.ConversationId = conversation;
    m.mbr_id = (eid % 2) ? QStringLiteral("10001") : partner;
    m.to = (eid % 2) ? partner : QStringLiteral("10001");
    m.mbr_FirstName = QStringLiteral("墨舟演示");
    m.type = QStringLiteral("txt");
    // The id ends the text, so contents differ from row to row; the bare loop builds the same
    // string.
    m.content = QStringLiteral("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 %1").arg(eid);
    m.title = QString();
    m.imgUrl = QString();
    m.extendId = QString();
    m.extendFrom = QString();
    m.IsUndo = QStringLiteral("0");
    m.is_look = QStringLiteral("1");
    m.dayTime = QStringLiteral("2026-12-14 10:00");
    m.AccTime = QStringLiteral("2026-12-14 10:12:00");
    m.vdate = QStringLiteral("10:12");
    return m;
}

// Ids run from `from` to from + n - 1, so a caller moves on by n for the next batch. The partner
// stays 10002 whatever conversation is passed.
QList<MessageChatEntity> batch(qint64 from, int n,
                               const QString& conversation = QStringLiteral("10001_10002")) {
    QList<MessageChatEntity> list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(message(from + i, conversation, QStringLiteral("10002")));
    return list;
}

// One scratch account for the store, one scratch file for the bare loop.
struct Scratch {
    QTemporaryDir dir;
    Scratch() {
        // The folders are registered first, so that the set-up calls after it find the scratch
        // directory and not a user's real one.
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(dir.path()));
        DesktopDb::bootstrap();
        run(ChatStorage::init(QStringLiteral("10001")));
    }
    ~Scratch() {
        // The account is left while its folders are still registered. The directory, being a
        // member, is removed only after this body has run.
        run(ChatStorage::switchAccount(std::nullopt));
        di().remove<PlatformFolders>();
    }
};

// `owner` holds the connection; `db` is a plain handle borrowed from it and is valid only as long
// as `owner` is.
struct Bare {
    QTemporaryDir dir;
    std::unique_ptr<SqliteDb> owner;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    Bare() {
        owner = std::make_unique<SqliteDb>(); // closes the file at the end
        owner->open(dir.path() + "/bare.db");
        db = owner->handle();
        // The schema comes from the store's own code, which keeps the two sides of the comparison
        // on the same tables and indexes.
        ChatDatabase::createSchema(*owner);
        // Prepared once and reused for every row, so the bare loop pays for no SQL parsing per
        // insert. The 24 placeholders stand in the order of the columns named.
        sqlite3_prepare_v2(
            db,
            "INSERT OR REPLACE INTO chat_message (e_id, conversation_id, mbr_id, mbr_first_name, to_uid,"
            " type, content, title, img_url, extend_id, extend_from, is_undo, is_look, is_fraud,"
            " day_time, acc_time, vdate, cites_json, plan_info_json, portfolio_info_json,"
            " manga_info_json, character_json, chat_delivery_status, created_at) VALUES (?, ?, ?, ?,"
            " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
    }
    ~Bare() {
        // The statement goes before its connection, since SQLite does not fully close a connection
        // that still has statements.
        sqlite3_finalize(insert);
        owner.reset();
    }
    void row(qint64 eid) {
        const QByteArray content =
            QStringLiteral("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 %1").arg(eid).toUtf8();
        // Parameter numbers start at 1 and follow the INSERT's column list; a column added or
        // moved there shifts the numbers below.
        sqlite3_bind_int64(insert, 1, eid);
        sqlite3_bind_text(insert, 2, "10001_10002", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, eid % 2 ? "10001" : "10002", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, "墨舟演示", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, eid % 2 ? "10002" : "10001", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, "txt", -1, SQLITE_STATIC);
        // SQLite takes its own copy, because `content` dies with this call while the binding
        // outlives it. The literals elsewhere live for the whole run and need no copy.
        sqlite3_bind_text(insert, 7, content.constData(), int(content.size()), SQLITE_TRANSIENT);
        // Title, image address and the two extend columns are empty strings, not NULL.
        for (int i = 8; i <= 11; ++i)
            sqlite3_bind_text(insert, i, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 12, "0", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 13, "1", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 14, 0);
        sqlite3_bind_text(insert, 15, "2026-12-14 10:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 16, "2026-12-14 10:12:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 17, "10:12", -1, SQLITE_STATIC);
        // The five JSON columns, cites_json to character_json, are NULL.
        for (int i = 18; i <= 22; ++i)
            sqlite3_bind_null(insert, i);
        sqlite3_bind_int64(insert, 23, 1);
        sqlite3_bind_text(insert, 24, "2026-12-15T10:00:00.000", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        // A stepped statement must be reset before its parameters can be bound again for the next
        // row. Reset keeps the old bindings, but all 24 are bound anew on each call.
        sqlite3_reset(insert);
    }
};

constexpr int kBulk = 10000;

// The UI thread's own processor time per store call (ui_processor_us): what a call costs the
// thread that paints, beside its time from the call to the result.
class UiProcessorTime {
public:
    // The start is read here, so an instance belongs after a benchmark's set-up; whatever the
    // thread ran before is left out.
    explicit UiProcessorTime(benchmark::State& state) : _state(state), _start(now()) {}
    ~UiProcessorTime() {
        // Nanoseconds become microseconds, then a share per iteration: 4,000,000 ns over 100
        // iterations reads 40. The iteration count is final only after the loop, hence the
        // destructor.
        _state.counters["ui_processor_us"] = (now() - _start) / 1000.0 / double(_state.iterations());
    }

private:
    static double now() {
        timespec ts{};
        // This clock advances only while the calling thread runs, so neither waiting for the
        // worker nor the worker's own time counts.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
    }
    benchmark::State& _state;
    double _start;
};

// The spread of a call's time over the run (median, 99th percentile, slowest, and the share of
// the whole time spent in calls over 1 ms), since a mean mixes the common call with the rare
// one that pays a checkpoint or a late wake-up.
class Spread {
public:
    // Room for 65,536 samples up front keeps the vector from growing during shorter runs.
    explicit Spread(benchmark::State& state) : _state(state) { _times.reserve(1 << 16); }
    ~Spread() {
        // Without samples there is no last element to read and no total to divide by.
        if (_times.empty())
            return;
        std::sort(_times.begin(), _times.end());
        // The rank is cut down to a whole index, with no interpolation: of 1000 sorted samples the
        // median is number 499 and the 99th percentile number 989, counted from 0.
        auto at = [this](double q) { return _times[std::size_t(q * double(_times.size() - 1))]; };
        _state.counters["p50_us"] = at(0.5);
        _state.counters["p99_us"] = at(0.99);
        _state.counters["max_us"] = _times.back();
        double all = 0, slow = 0;
        for (const double t : _times) {
            all += t;
            // Samples are in microseconds, so 1000 is one millisecond. Calls of 200, 300 and 1500
            // give 1500 / 2000, a share of 0.75.
            slow += t > 1000 ? t : 0;
        }
        _state.counters["over_1ms_share"] = slow / all; // of the whole time, in calls over 1 ms
    }
    void start() { _start = std::chrono::steady_clock::now(); }
    // Pairs with the start() before it. The clock is read before the sample is stored, so storing
    // it is not part of the sample.
    void stop() {
        _times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - _start).count());
    }

private:
    benchmark::State& _state;
    std::vector<double> _times;
    std::chrono::steady_clock::time_point _start;
};

// One transaction holds all 10,000 rows of an iteration. The ids go on from one iteration to the
// next, so later rounds add rows instead of replacing earlier ones, and the table grows during the
// run.
void BM_BareBulkInsert(benchmark::State& state) {
    Bare bare;
    qint64 next = 1;
    for (auto _ : state) {
        sqlite3_exec(bare.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kBulk; ++i)
            bare.row(next++);
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kBulk);
}

// Everything the store does for a batch: row forms, the worker hop, one transaction with the
// summary row moved forward.
void BM_StoreBulkInsert(benchmark::State& state) {
    Scratch scratch;
    qint64 next = 1;
    for (auto _ : state) {
        // Making the entities is the caller's work and not the store's, so it happens with the
        // timer stopped.
        state.PauseTiming();
        QList<MessageChatEntity> list = batch(next, kBulk);
        next += kBulk;
        state.ResumeTiming();
        run(ChatStorage::instance()->saveMessages(list, false));
    }
    state.SetItemsProcessed(state.iterations() * kBulk);
}

// As a full sync writes: slices of 200, each its own transaction.
void BM_StoreSyncSlices(benchmark::State& state) {
    Scratch scratch;
    qint64 next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        QList<QList<MessageChatEntity>> slices;
        // 10,000 messages make 50 slices, starting at ids 1, 201, 401 and so on; `next` carries
        // over to the next iteration.
        for (int s = 0; s < kBulk / 200; ++s, next += 200)
            slices.append(batch(next, 200));
        state.ResumeTiming();
        for (const auto& slice : slices)
            run(ChatStorage::instance()->saveMessages(slice, false));
    }
    state.SetItemsProcessed(state.iterations() * kBulk);
}

// The transaction is spelled out around a single row, so each sample holds a full commit.
void BM_BareSingleCommit(benchmark::State& state) {
    Bare bare;
    Spread spread(state);
    qint64 next = 1;
    for (auto _ : state) {
        spread.start();
        sqlite3_exec(bare.db, "BEGIN", nullptr, nullptr, nullptr);
        bare.row(next++);
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
        spread.stop();
    }
}

void BM_StoreSingleCommit(benchmark::State& state) {
    Scratch scratch;
    // Declared after the scratch account, both helpers start once it is set up and are destroyed,
    // writing their counters, before it is torn down.
    UiProcessorTime ui(state);
    Spread spread(state);
    qint64 next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const MessageChatEntity m = message(next++, QStringLiteral("10001_10002"), QStringLiteral("10002"));
        state.ResumeTiming();
        spread.start();
        run(ChatStorage::instance()->saveMessage(m));
        spread.stop();
    }
    // Read while the account is still open, before the scratch destructor leaves it. The two
    // counters help to tell whether slow calls in the spread go with checkpoints.
    const ChatConnection::CheckpointStats cp =
        ChatDatabase::connectionFor(QStringLiteral("10001"))->checkpointStats();
    state.counters["ckpt_bg"] = double(cp.background);
    state.counters["ckpt_inline"] = double(cp.inline_);
}

// The hop alone: a job that does nothing, there and back, which every store call pays once.
QCoro::Task<int> emptyJob() {
    // The connection and the job are locals of the coroutine, so they stay alive while it is
    // suspended waiting for the result.
    auto c = ChatDatabase::connectionFor(QStringLiteral("10001"));
    auto job = [](SqliteDb&) { return 1; };
    const int one = co_await c->run(job);
    co_return one;
}

void BM_StoreEmptyJob(benchmark::State& state) {
    Scratch scratch;
    UiProcessorTime ui(state);
    for (auto _ : state)
        run(emptyJob());
}

// Each conversation gets its own partner and four messages. Ids step by ten so that none collide:
// conversation 2 is with 20002 and holds ids 21 to 24.
void fillConversations(int n) {
    for (int c = 0; c < n; ++c) {
        const QString partner = QString::number(20000 + c);
        QList<MessageChatEntity> list;
        for (int i = 0; i < 4; ++i)
            list.append(message(qint64(c) * 10 + i + 1, QStringLiteral("10001_") + partner, partner));
        run(ChatStorage::instance()->saveMessages(list, false));
    }
}

// The store fills the file, then plain SQLite reads it, so the query runs over the very rows and
// summaries the store writes.
void BM_BareConversationList(benchmark::State& state) {
    Scratch scratch;
    fillConversations(500);
    // The store leaves the account before the file is opened directly.
    run(ChatStorage::switchAccount(std::nullopt));
    sqlite3* db = nullptr;
    sqlite3_open((scratch.dir.path() + "/support/databases/kavri_chat_10001.db").toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT * FROM chat_conversation WHERE chat_cleared = 0 ORDER BY last_msg_time DESC",
                       -1, &s, nullptr);
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Stepping alone does not hand out the values; fetching each as text adds the cost of
            // converting it, and the result is kept from being optimized away.
            for (int i = 0; i < 12; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(s, i));
            ++rows;
        }
        // Takes the finished query back to its start for the next iteration.
        sqlite3_reset(s);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    // Goes back to the account the scratch set up, which its destructor expects to leave.
    run(ChatStorage::switchAccount(QStringLiteral("10001")));
}

// The result goes out through a pointer because run() returns nothing; the caller's list must live
// until run() is done.
QCoro::Task<void> readConversations(QList<LocalConversationModel>* out) {
    *out = co_await ChatStorage::instance()->getConversations();
}

void BM_StoreConversationList(benchmark::State& state) {
    Scratch scratch;
    fillConversations(500);
    UiProcessorTime ui(state);
    for (auto _ : state) {
        QList<LocalConversationModel> list;
        run(readConversations(&list));
        // One summary row is due per conversation filled in; the check keeps a short or empty list
        // from passing as a fast one.
        if (list.size() != 500)
            state.SkipWithError("wrong conversation count");
    }
}

void BM_BarePage(benchmark::State& state) {
    Scratch scratch;
    // All 10,000 messages go into one conversation, so the query must pick its 20 out of a long
    // history.
    run(ChatStorage::instance()->saveMessages(batch(1, kBulk), false));
    run(ChatStorage::switchAccount(std::nullopt));
    sqlite3* db = nullptr;
    sqlite3_open((scratch.dir.path() + "/support/databases/kavri_chat_10001.db").toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    // The newest ids come first, so with ids 1 to 10,000 the page is 10,000 down to 9,981.
    sqlite3_prepare_v2(
        db, "SELECT * FROM chat_message WHERE conversation_id = ? ORDER BY e_id DESC LIMIT 20 OFFSET 0", -1,
        &s, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(s, 1, "10001_10002", -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < 24; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(s, i));
            ++rows;
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    run(ChatStorage::switchAccount(QStringLiteral("10001")));
}

// Page 1 is the counterpart of the bare query's OFFSET 0.
QCoro::Task<void> readPage(QList<MessageChatEntity>* out) {
    *out = co_await ChatStorage::instance()->getMessages(QStringLiteral("10001_10002"), 1);
}

void BM_StorePage(benchmark::State& state) {
    Scratch scratch;
    run(ChatStorage::instance()->saveMessages(batch(1, kBulk), false));
    // Started after the bulk fill, whose processor time would otherwise swamp that of the page
    // reads.
    UiProcessorTime ui(state);
    for (auto _ : state) {
        QList<MessageChatEntity> page;
        run(readPage(&page));
        if (page.size() != 20)
            state.SkipWithError("wrong page size");
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_chat_store) {
    // The application object comes before any benchmark runs, since the event loops in run() need
    // it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavri-bench"));
    // Wall time is used throughout: the store works on another thread, and the main thread's
    // processor time alone would leave that work out.
    benchmark::RegisterBenchmark("BM_BareBulkInsert", BM_BareBulkInsert)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_StoreBulkInsert", BM_StoreBulkInsert)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_StoreSyncSlices", BM_StoreSyncSlices)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_BareSingleCommit", BM_BareSingleCommit)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_StoreSingleCommit", BM_StoreSingleCommit)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_StoreEmptyJob", BM_StoreEmptyJob)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_BareConversationList", BM_BareConversationList)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_StoreConversationList", BM_StoreConversationList)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_BarePage", BM_BarePage)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_StorePage", BM_StorePage)->Unit(benchmark::kMicrosecond)->UseRealTime();
    // The library takes its own flags out of the arguments here, before the run that obeys them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_chat_store
