// The local stores: a preferences write, a picture cache hit, a new cache entry, the cache's
// start-up and a reading-position change, each beside the way it was done before (a whole-file
// rewrite on the UI thread), in one run.
#include "bench_program.h"
#include "kavri_app/config/comic_reading_store.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/json/json.h"
#include "kavri_app/utils/image/image_cache_store.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace bench_stores {

using namespace kavri;

namespace {

QTemporaryDir& scratch() {
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-stores-XXXXXX"));
    return dir;
}

// Preferences of about `bytes` bytes: keys of 1000-letter texts. 1000 KB is close to the
// store's size cap (2 MiB estimated at two bytes a character), above which it cleans itself.
QVariantMap preferencesOf(qint64 bytes) {
    QVariantMap m;
    m.insert(QStringLiteral("theme_mode"), QStringLiteral("dark"));
    for (int i = 0; qint64(i) * 1020 < bytes; ++i)
        m.insert(QStringLiteral("key_%1").arg(i), QString(1000, QChar(u'a' + i % 26)));
    return m;
}

QString openPreferences(qint64 bytes) {
    const QString path = scratch().filePath(QStringLiteral("prefs-%1/preferences.json").arg(bytes));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(json::write(preferencesOf(bytes)));
    f.close();
    LocalStorage::close();
    QCoro::Task<void> init = LocalStorage::init(path);
    QCoreApplication::processEvents();
    return path;
}

void runQueuedCalls() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What the UI thread spends on one write: setting the value, and handing the turn's changes
// to the worker, as the UI thread's own CPU time (on a busy machine its wall time also holds
// whatever else the scheduler ran meanwhile, the worker included; it is the wall_us counter).
// The file write itself is waited for outside the measured time.
void BM_PreferencesWrite_UiThread(benchmark::State& state) {
    openPreferences(state.range(0));
    int i = 0;
    double wall = 0;
    for (auto _ : state) {
        const double c0 = threadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        auto task = LocalStorage::setString(QStringLiteral("user_local_keywords"), QString::number(++i));
        runQueuedCalls();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(threadSeconds() - c0);
        wall += std::chrono::duration<double>(t1 - t0).count();
        LocalStorage::flushNow();
        runQueuedCalls();
    }
    state.counters["wall_us"] = benchmark::Counter(wall * 1e6 / double(state.iterations()));
    LocalStorage::close();
}

// The floor: bytes written to a temporary file, synced and renamed over the file.
void atomicReplace(const QString& path, const QByteArray& bytes) {
    const QString temp = path + QStringLiteral(".tmp");
    QFile out(temp);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
    out.flush();
    ::fdatasync(out.handle());
    out.close();
    ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData());
}

// A write from the call to the file (lock, no re-read as the file is the one last written,
// merge, encode, temporary file, fdatasync, rename), and in the same iteration the floor: the
// same bytes replaced atomically beside it. Disk syncs on a shared machine vary from one
// second to the next, so the two alternate and their medians are compared as ratio.
void BM_PreferencesWrite_BackgroundBesideAtomicReplace(benchmark::State& state) {
    const QString path = openPreferences(state.range(0));
    const QString floorPath = path + QStringLiteral(".floor");
    int i = 0;
    std::vector<double> background, floor;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto task = LocalStorage::setString(QStringLiteral("user_local_keywords"), QString::number(++i));
        LocalStorage::flushNow();
        const auto t1 = std::chrono::steady_clock::now();
        runQueuedCalls();
        QFile written(path);
        written.open(QIODevice::ReadOnly);
        const QByteArray bytes = written.readAll();
        const auto t2 = std::chrono::steady_clock::now();
        atomicReplace(floorPath, bytes);
        const auto t3 = std::chrono::steady_clock::now();
        background.push_back(std::chrono::duration<double>(t1 - t0).count());
        floor.push_back(std::chrono::duration<double>(t3 - t2).count());
        state.SetIterationTime(background.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["write_us"] = median(background) * 1e6;
    state.counters["replace_us"] = median(floor) * 1e6;
    state.counters["ratio"] = median(floor) > 0 ? median(background) / median(floor) : 0;
    LocalStorage::close();
}

// Before: every write locked, re-read, parsed, merged and replaced the file on the UI thread.
void BM_PreferencesWrite_WholeFileOnUiThreadBefore(benchmark::State& state) {
    const QString path = openPreferences(state.range(0));
    LocalStorage::close();
    int i = 0;
    for (auto _ : state) {
        // A lock file of its own: the store's lock file stays in place, which Qt's lock object would take for
        // a live lock.
        QLockFile lock(path + QStringLiteral(".before-lock"));
        lock.tryLock(10000);
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        QVariantMap merged = json::parse(in.readAll())->toMap();
        in.close();
        merged.insert(QStringLiteral("user_local_keywords"), QString::number(++i));
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(json::write(merged));
        out.commit();
    }
}

// ---- picture cache ---------------------------------------------------------------------

constexpr int kEntries = 10000;

QString pictureUrl(int i) {
    return QStringLiteral("http://127.0.0.1:8860/img/bench/%1.jpg").arg(i);
}

ImageCacheSettings cacheSettings() {
    ImageCacheSettings s;
    s.folder = scratch().filePath(QStringLiteral("cache/kavri_image_cache"));
    s.indexPath = scratch().filePath(QStringLiteral("cache/kavri_image_cache.db"));
    s.maxEntries = kEntries;
    return s;
}

const QByteArray& pictureBytes() {
    static const QByteArray bytes = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(20 << 10, 'p');
    return bytes;
}

// A full cache as an earlier version left it: the JSON index and its files. The first store
// opened over it moves it into SQLite (timed once, below).
void seedLegacyCache() {
    static bool done = false;
    if (done)
        return;
    done = true;
    const ImageCacheSettings s = cacheSettings();
    QDir().mkpath(s.folder);
    QVariantList entries;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < kEntries; ++i) {
        const QString file = ImageCacheStore::fileNameFor(pictureUrl(i), QStringLiteral("jpg"));
        QFile f(s.folder + u'/' + file);
        f.open(QIODevice::WriteOnly);
        f.write(pictureBytes().left(64));
        QVariantMap e;
        e.insert(QStringLiteral("url"), pictureUrl(i));
        e.insert(QStringLiteral("file"), file);
        e.insert(QStringLiteral("validTill"), QVariant::fromValue<qint64>(now + 86400000));
        e.insert(QStringLiteral("touched"), QVariant::fromValue<qint64>(now - i));
        e.insert(QStringLiteral("length"), QVariant::fromValue<qint64>(64));
        entries.append(e);
    }
    QVariantMap root;
    root.insert(QStringLiteral("version"), QVariant::fromValue<qint64>(1));
    root.insert(QStringLiteral("entries"), entries);
    QFile index(s.indexPath);
    index.open(QIODevice::WriteOnly);
    index.write(json::write(root));
    index.close();
    QElapsedTimer t;
    t.start();
    ImageCacheStore store(s);
    store.flush();
    std::printf("one-time move of a %d-entry JSON index into SQLite: %.1f ms (off the UI thread)\n", kEntries,
                double(t.nsecsElapsed()) / 1e6);
}

void BM_ImageCacheHit_10000(benchmark::State& state) {
    seedLegacyCache();
    ImageCacheStore store(cacheSettings());
    store.flush();
    int i = 0;
    for (auto _ : state) {
        // A hit never suspends: the task is finished when it returns.
        auto task = store.getSingleFile(pictureUrl(i++ % kEntries));
        benchmark::DoNotOptimize(task.isReady());
    }
}

// A new 20 KB picture kept in a full cache: the file, its row and the trim of the oldest one.
void BM_ImageCacheNewEntry_10000(benchmark::State& state) {
    seedLegacyCache();
    ImageCacheStore store(cacheSettings());
    store.flush();
    static int n = kEntries;
    double ui = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto task = store.keep(pictureUrl(n++), pictureBytes());
        ui += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        store.flush();
        runQueuedCalls();
    }
    state.counters["ui_us"] = benchmark::Counter(ui * 1e6 / double(state.iterations()));
}

// Opening the cache over 10,000 entries until the index answers (stale drop and trim run by index).
void BM_ImageCacheStartup_10000(benchmark::State& state) {
    seedLegacyCache();
    double ui = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto* store = new ImageCacheStore(cacheSettings());
        ui += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        store->flush();
        state.PauseTiming();
        delete store;
        state.ResumeTiming();
    }
    state.counters["ui_us"] = benchmark::Counter(ui * 1e6 / double(state.iterations()));
}

// Before: the whole JSON index rewritten after hits and downloads, on the UI thread.
void BM_ImageCacheJsonIndexRewriteBefore_10000(benchmark::State& state) {
    QVariantList entries;
    for (int i = 0; i < kEntries; ++i) {
        QVariantMap e;
        e.insert(QStringLiteral("url"), pictureUrl(i));
        e.insert(QStringLiteral("file"), ImageCacheStore::fileNameFor(pictureUrl(i), QStringLiteral("jpg")));
        e.insert(QStringLiteral("validTill"), QVariant::fromValue<qint64>(1));
        e.insert(QStringLiteral("touched"), QVariant::fromValue<qint64>(i));
        e.insert(QStringLiteral("length"), QVariant::fromValue<qint64>(64));
        entries.append(e);
    }
    const QString path = scratch().filePath(QStringLiteral("old-index.json"));
    for (auto _ : state) {
        QVariantMap root;
        root.insert(QStringLiteral("entries"), entries);
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(json::write(root));
        out.commit();
    }
}

// ---- comic reading state ---------------------------------------------------------------

LocalComicEntity comicAt(int i) {
    LocalComicEntity c;
    c.id = QString::number(i);
    c.name = QStringLiteral("漫画 %1").arg(i);
    c.locationID = QStringLiteral("ch%1").arg(i % 30);
    QMap<QString, LocalChapter> chapters;
    for (int k = 0; k <= i % 30; ++k)
        chapters.insert(QStringLiteral("ch%1").arg(k), LocalChapter{true, std::nullopt});
    c.chapters = chapters;
    return c;
}

void BM_ReadingPositionChange_1000(benchmark::State& state) {
    openPreferences(10 << 10);
    ZorvConfig config;
    for (int i = 0; i < 1000; ++i)
        config.setLocalComic(QString::number(i), comicAt(i));
    ComicReadingStore::instance().flush();
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        LocalComicEntity c = *config.getLocalComic(QString::number(n % 1000));
        c.locationID = QStringLiteral("ch%1").arg(n++ % 30);
        config.setLocalComic(*c.id, c);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ComicReadingStore::instance().flush();
    }
    ComicReadingStore::close();
    ZorvConfig::setComicMap({});
    LocalStorage::close();
}

// Before: the whole map converted and the preferences file rewritten on every change.
void BM_ReadingPositionChangeWholeMapBefore_1000(benchmark::State& state) {
    QMap<QString, LocalComicEntity> comics;
    for (int i = 0; i < 1000; ++i)
        comics.insert(QString::number(i), comicAt(i));
    const QString path = scratch().filePath(QStringLiteral("old-comics.json"));
    int n = 0;
    for (auto _ : state) {
        comics[QString::number(n % 1000)].locationID = QStringLiteral("ch%1").arg(n % 30);
        ++n;
        QVariantMap prefs;
        prefs.insert(QStringLiteral("storage_comic_key"),
                     QString::fromUtf8(json::write(convertEntityMapToMap(comics))));
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(json::write(prefs));
        out.commit();
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_stores) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_PreferencesWrite_UiThread", BM_PreferencesWrite_UiThread)
        ->Arg(10 << 10)
        ->Arg(512 << 10)
        ->Arg(1000 << 10)
        ->UseManualTime()
        ->Iterations(200)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PreferencesWrite_BackgroundBesideAtomicReplace",
                                 BM_PreferencesWrite_BackgroundBesideAtomicReplace)
        ->Arg(10 << 10)
        ->Arg(512 << 10)
        ->Arg(1000 << 10)
        ->UseManualTime()
        ->Iterations(300)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PreferencesWrite_WholeFileOnUiThreadBefore",
                                 BM_PreferencesWrite_WholeFileOnUiThreadBefore)
        ->Arg(10 << 10)
        ->Arg(512 << 10)
        ->Arg(1000 << 10)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ImageCacheHit_10000", BM_ImageCacheHit_10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ImageCacheNewEntry_10000", BM_ImageCacheNewEntry_10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ImageCacheStartup_10000", BM_ImageCacheStartup_10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImageCacheJsonIndexRewriteBefore_10000",
                                 BM_ImageCacheJsonIndexRewriteBefore_10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadingPositionChange_1000", BM_ReadingPositionChange_1000)
        ->UseManualTime()
        ->Iterations(2000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ReadingPositionChangeWholeMapBefore_1000",
                                 BM_ReadingPositionChangeWholeMapBefore_1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_stores
