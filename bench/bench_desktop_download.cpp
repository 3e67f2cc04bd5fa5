// A delivered 40 MiB file saved into Downloads/"Kavri" from the local service, against a plain
// streamed copy of the same address into a file in the same run: the save should stay within
// 1.3 times the copy, and the process's resident memory should not grow by the file's size
// ("rss_growth_mib" stays far below 40).
#include "bench_program.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/resident_peak.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench_desktop_download {

namespace {

const QString kBenchDelivery = QStringLiteral("crowds/delivery/bench_40mb.zip");

struct DownloadService {
    kavri::testing::LocalService local;
    QTemporaryDir home;
    DownloadService() {
        local.exportAddresses();
        kavri::di().put<kavri::PlatformFolders>(std::make_unique<kavri::FixedFolders>(home.path()), {}, true);
    }
};

DownloadService& downloadService() {
    static DownloadService s;
    return s;
}

// The plain copy: the same address streamed into one file, chunk by chunk.
qint64 plainCopy(const QString& target) {
    QNetworkAccessManager* network = kavri::ImageLoader::network();
    QFile out(target);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(kavri::imageUrl(kBenchDelivery))));
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { out.write(reply->readAll()); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    out.write(reply->readAll());
    reply->deleteLater();
    return out.size();
}

void BM_PlainStreamedCopy(benchmark::State& state) {
    DownloadService& s = downloadService();
    const QString target = s.home.filePath(QStringLiteral("plain.bin"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainCopy(target));
        QFile::remove(target);
    }
}

void BM_DownloadToKavriFolder(benchmark::State& state) {
    downloadService();
    kavri::testing::ResidentPeak peak;
    const bool measured = peak.start();
    qint64 growth = 0;
    for (auto _ : state) {
        const kavri::DownloadOutcome out = kavri::testing::await(kavri::downloadToFolder(kBenchDelivery));
        if (!out.ok) {
            state.SkipWithError("download failed");
            break;
        }
        QFile::remove(out.path);
        growth = std::max(growth, measured ? peak.growth() : 0);
    }
    state.counters["rss_growth_mib"] = double(growth) / (1024.0 * 1024.0);
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_download) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_PlainStreamedCopy", BM_PlainStreamedCopy)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DownloadToKavriFolder", BM_DownloadToKavriFolder)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_download
