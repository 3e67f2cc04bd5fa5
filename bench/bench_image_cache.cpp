// A picture shown before: the disk cache answers from its index, the memory cache from its map.
#include "bench_program.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_memory_cache.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench_image_cache {

namespace {

const QString kUrl = QStringLiteral("http://127.0.0.1:8860/img/demo/cover.jpg");

// A cache folder with 3000 entries, as after a while of browsing, and an index that knows them.
void seedCache(const QString& temp) {
    const QString folder = temp + "/kavri_image_cache";
    QDir().mkpath(folder);
    QVariantList entries;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 3000; ++i) {
        const QString url = i == 0 ? kUrl : kUrl + "?n=" + QString::number(i);
        const QString file = kavri::ImageCacheStore::fileNameFor(url, "jpg");
        QFile f(folder + "/" + file);
        f.open(QIODevice::WriteOnly);
        f.write("\xff\xd8 picture");
        QVariantMap e;
        e.insert("url", url);
        e.insert("file", file);
        e.insert("validTill", QVariant::fromValue<qint64>(now + 86400000));
        e.insert("touched", QVariant::fromValue<qint64>(now - i));
        e.insert("length", QVariant::fromValue<qint64>(10));
        entries.append(e);
    }
    QVariantMap root;
    root.insert("entries", entries);
    QFile index(temp + "/kavri_image_cache.db");
    index.open(QIODevice::WriteOnly);
    index.write(kavri::json::write(root));
}

QCoro::Task<void> openedThenQuit(kavri::ImageCacheStore* store, QEventLoop* loop) {
    co_await store->ready();
    loop->quit();
}

void BM_DiskCacheHit(benchmark::State& state) {
    QTemporaryDir dir;
    kavri::di().put<kavri::PlatformFolders>(std::make_unique<kavri::FixedFolders>(dir.path()));
    seedCache(dir.path() + "/tmp/kavri");
    kavri::AppImageCacheManager::shutdown();
    kavri::ImageCacheStore* store = kavri::AppImageCacheManager::instance();
    // The index opens on the store's worker and is taken up by the event loop: until then every
    // call waits for it (and a loop that never turns would keep each waiting call).
    QEventLoop loop;
    auto opening = openedThenQuit(store, &loop);
    if (!opening.isReady())
        loop.exec();
    for (auto _ : state) {
        // A hit never suspends once the index is open, so the task is finished when it returns.
        auto task = store->getSingleFile(kUrl);
        if (!task.isReady()) {
            state.SkipWithError("a hit waited");
            break;
        }
    }
    kavri::AppImageCacheManager::shutdown();
    kavri::di().remove<kavri::PlatformFolders>();
}

void BM_MemoryCacheHit(benchmark::State& state) {
    kavri::ImageMemoryCache cache(150, 120LL * 1048576);
    QImage picture(200, 200, QImage::Format_ARGB32);
    for (int i = 0; i < 150; ++i)
        cache.insert(kavri::ImageSource{kUrl + QString::number(i), 0.5, 512, 512}.cacheKey(),
                     kavri::DecodedImage{picture, {}, 0.5});
    const kavri::ImageSource source{kUrl + "7", 0.5, 512, 512};
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.find(source.cacheKey()));
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_image_cache) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_DiskCacheHit", BM_DiskCacheHit);
    benchmark::RegisterBenchmark("BM_MemoryCacheHit", BM_MemoryCacheHit);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_image_cache
