// Scrolling a feed whose posts carry voice clips, with the program's own players (the media
// plugin beside the benchmarks, Qt Multimedia over GStreamer), from the top past every voice post
// at 60 Hz, in a home where the program never ran and in the same home at its next start.
//
// The media framework starts once per process and keeps what it found of its plugins in a
// registry file, so each start is a process of its own: this program runs itself again with
// --voice-child=REPORT in a home of its own (HOME, XDG folders, TMPDIR and GST_REGISTRY inside it),
// the fresh start with no registry file, the next start with the one the fresh start left. The
// child times each scrolled frame (the move and its paint, the voice tiles bound in it included)
// and every other turn of the UI thread until the clips' players are made, and writes:
//   - longest_turn_ms / longest_turn_cpu_ms: the longest turn, frames included, and the UI thread's
//     own time in it; a frame is 16.7 ms at 60 Hz;
//   - frames_cpu_over_16ms, median_cpu_ms, worst_cpu_ms: the frames' own time;
//   - players_ready_ms: from the first voice tile bound until every tile on screen has its player
//     (a tile plays through its player; until then a tap waits for it);
//   - voice_tiles: voice tiles bound during the scroll.
// KAVRI_BENCH_ROUNDS sets the pairs of starts (1).
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/desktop/platform/desktop_audio_players.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/platform/audio_player.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"
#include "signed_in_service.h"
#include "thread_cpu.h"
#include "timed_application.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <string>

namespace bench_desktop_voice_feed {

namespace {

using kavri::DynamicListModel;
using kavri::bench::TimedApplication;

constexpr int kPosts = 64;
constexpr int kVoiceEvery = 4;  // one post in four carries a clip
constexpr int kFirstVoice = 14; // below the first screen: the scroll brings the first clip

class VoiceFeedAdapter final : public kavri::ListAdapter {
public:
    explicit VoiceFeedAdapter(QList<DynamicListModel> posts) : _posts(std::move(posts)) {}
    int count() const override { return int(_posts.size()); }
    QWidget* createRow(int) override { return new kavri::FeedCardRow(nullptr, QStringLiteral("new")); }
    void bindRow(QWidget* row, int index) override {
        static_cast<kavri::FeedCardRow*>(row)->bind(_posts[index], index);
        if (kavri::ValueUtil::shownText(_posts[index].isVideo) == QLatin1String("2"))
            ++voiceBound;
    }
    int voiceBound = 0;

private:
    QList<DynamicListModel> _posts;
};

// The seeded page with its voice post repeated in every fourth place below the first screen, each with a clip
// of its own address (the service plays the one seeded clip for every voice address).
QList<DynamicListModel> voiceFeed(const QList<DynamicListModel>& page) {
    const auto voice = std::find_if(page.begin(), page.end(), [](const DynamicListModel& p) {
        return kavri::ValueUtil::shownText(p.isVideo) == QLatin1String("2");
    });
    QList<DynamicListModel> out;
    if (voice == page.end() || page.isEmpty())
        return out;
    for (int i = 0, plain = 0; out.size() < kPosts; ++i) {
        DynamicListModel p;
        if (i >= kFirstVoice && (i - kFirstVoice) % kVoiceEvery == 0) {
            p = *voice;
            if (p.vpic)
                for (auto& m : *p.vpic)
                    m.uri = QStringLiteral("voice/%1.m4a").arg(800000 + i);
        } else {
            do
                p = page[plain++ % page.size()];
            while (kavri::ValueUtil::shownText(p.isVideo) == QLatin1String("2"));
        }
        p.id = QString::number(900000 + i);
        out << p;
    }
    return out;
}

// Every shown tile with a clip has its real player (a stand-in counts once it has been given its).
bool tilesHavePlayers(QWidget* view) {
    const auto tiles = view->findChildren<kavri::CommentAudio*>();
    return std::all_of(tiles.begin(), tiles.end(), [](kavri::CommentAudio* t) {
        if (!t->isVisible() || t->audioUrl().isEmpty())
            return true;
        const kavri::AudioPlayer* p = t->player();
        return p && (!p->inherits("kavri::DeferredAudioPlayer") ||
                     p->findChild<kavri::AudioPlayer*>(QString(), Qt::FindDirectChildrenOnly));
    });
}

// One start: the scroll, measured in this process, its figures written to `reportPath`.
int runChild(int argc, char** argv, const QString& reportPath) {
    TimedApplication app(argc, argv);
    app.timing = false;
    kavri::di().put<kavri::AudioPlayers>(std::make_unique<kavri::DesktopAudioPlayers>(), {}, true);
    kavri::bench::SignedInService service(true);
    QVariantMap filters{{QStringLiteral("orderby"), QStringLiteral("new")},
                        {QStringLiteral("index"), QStringLiteral("index")}};
    auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(
        kavri::PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), 1, filters, 20)));
    const QList<DynamicListModel> posts =
        voiceFeed(answer ? answer->list.value_or(QList<DynamicListModel>()) : QList<DynamicListModel>());
    if (posts.isEmpty())
        return 3;
    VoiceFeedAdapter adapter(posts);
    kavri::VirtualListView view;
    kavri::setUpFeedList(&view);
    view.setAdapter(&adapter);
    view.resize(420, 900);
    view.show();
    kavri::bench::waitUntil([&] { return adapter.count() > 0 && view.boundRowCount() > 0; }, 20000);
    kavri::bench::waitFor(300); // the first screen's pictures
    kavri::bench::settle();
    if (adapter.voiceBound > 0)
        return 4; // the first screen must hold no clip: the scroll brings the first one

    std::vector<double> cpuMs;
    double longest = 0, longestCpu = 0;
    QByteArray longestWhat;
    QElapsedTimer sinceVoice;
    double readyMs = -1;
    app.longestMs = 0;
    app.longestCpuMs = 0;
    app.timing = true;
    const auto takeTurns = [&] {
        if (app.longestMs > longest) {
            longest = app.longestMs;
            longestCpu = app.longestCpuMs;
            longestWhat = app.longestWhat;
        }
        app.longestMs = 0;
        app.longestCpuMs = 0;
    };
    const auto checkReady = [&] {
        if (readyMs < 0 && sinceVoice.isValid() && tilesHavePlayers(&view))
            readyMs = sinceVoice.nsecsElapsed() / 1e6;
    };
    while (!view.atEnd()) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = kavri::bench::threadCpuNs();
        view.scrollToOffset(view.scrollOffset() + 60);
        QCoreApplication::sendPostedEvents(view.window(), QEvent::UpdateRequest);
        const double wall = t.nsecsElapsed() / 1e6;
        const double cpu = (kavri::bench::threadCpuNs() - cpu0) / 1e6;
        cpuMs.push_back(cpu);
        if (wall > longest) {
            longest = wall;
            longestCpu = cpu;
            longestWhat = "a scrolled frame";
        }
        if (!sinceVoice.isValid() && adapter.voiceBound > 0)
            sinceVoice.start();
        kavri::bench::waitFor(1000.0 / 60 - t.nsecsElapsed() / 1e6);
        takeTurns();
        checkReady();
    }
    // The players of the last tiles may come after the scroll: their turns count as well.
    kavri::bench::waitUntil(
        [&] {
            checkReady();
            return readyMs >= 0;
        },
        30000);
    kavri::bench::waitFor(200);
    takeTurns();
    app.timing = false;

    QFile report(reportPath);
    if (!report.open(QIODevice::WriteOnly))
        return 5;
    const auto line = [&report](const char* key, double value) {
        report.write(QByteArray(key) + ' ' + QByteArray::number(value, 'f', 3) + '\n');
    };
    line("longest_turn_ms", longest);
    line("longest_turn_cpu_ms", longestCpu);
    line("median_cpu_ms", kavri::bench::medianOf(cpuMs));
    line("worst_cpu_ms", cpuMs.empty() ? 0 : *std::max_element(cpuMs.begin(), cpuMs.end()));
    line("frames_cpu_over_16ms",
         double(std::count_if(cpuMs.begin(), cpuMs.end(), [](double c) { return c > 16; })));
    line("frames", double(cpuMs.size()));
    line("players_ready_ms", readyMs);
    line("voice_tiles", adapter.voiceBound);
    report.write("longest_turn " + longestWhat + '\n');
    report.close();
    view.setAdapter(nullptr);
    return 0;
}

// A home for the started processes, kept across the two starts of a pair.
class ChildHome {
public:
    ChildHome() {
        for (const char* sub : {"/.config", "/.local/share", "/.cache", "/tmp"})
            QDir().mkpath(_dir.path() + QString::fromLatin1(sub));
    }
    QString registry() const { return _dir.filePath(QStringLiteral(".cache/gstreamer-registry.bin")); }
    QString report() const { return _dir.filePath(QStringLiteral("voice-report.txt")); }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString root = _dir.path();
        env.insert(QStringLiteral("HOME"), root);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("GST_REGISTRY"), registry());
        return env;
    }

private:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavri-voice-home-XXXXXX")};
};

bool runStart(const ChildHome& home, std::map<std::string, double>& figures, QByteArray& longestWhat) {
    QFile::remove(home.report());
    QProcess child;
    child.setProcessEnvironment(home.environment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("bench_desktop_voice_feed"),
                                                          QStringLiteral("--voice-child=") + home.report()});
    if (!child.waitForFinished(180000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    QFile report(home.report());
    if (!report.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& l : report.readAll().split('\n')) {
        const qsizetype space = l.indexOf(' ');
        if (space < 0)
            continue;
        if (l.startsWith("longest_turn "))
            longestWhat = l.mid(space + 1);
        else
            figures[l.left(space).toStdString()] = l.mid(space + 1).toDouble();
    }
    return true;
}

int rounds() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KAVRI_BENCH_ROUNDS", &ok);
    return ok && n > 0 ? n : 1;
}

// The fresh start and the next one in turn, a new home for each pair.
void BM_VoiceFeedScroll(benchmark::State& state) {
    std::map<std::string, std::vector<double>> fresh, next;
    QByteArray freshWhat, nextWhat;
    for (auto _ : state) {
        const ChildHome home;
        std::map<std::string, double> a, b;
        if (!runStart(home, a, freshWhat) || !QFile::exists(home.registry()) ||
            !runStart(home, b, nextWhat)) {
            state.SkipWithError("a start did not scroll the feed or report it");
            return;
        }
        state.SetIterationTime(a["longest_turn_ms"] / 1000.0);
        for (const auto& [k, v] : a)
            fresh[k].push_back(v);
        for (const auto& [k, v] : b)
            next[k].push_back(v);
    }
    for (const auto& [k, v] : fresh)
        state.counters["fresh_" + k] = kavri::bench::medianOf(v);
    for (const auto& [k, v] : next)
        state.counters["next_" + k] = kavri::bench::medianOf(v);
    state.SetLabel(("fresh: " + freshWhat + "; next: " + nextWhat).toStdString());
}

} // namespace

} // namespace bench_desktop_voice_feed

KAVRI_BENCH_PROGRAM(bench_desktop_voice_feed) {
    using namespace bench_desktop_voice_feed;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--voice-child=", 14) == 0)
            return runChild(argc, argv, QString::fromLocal8Bit(argv[i] + 14));
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_VoiceFeedScroll", BM_VoiceFeedScroll)
        ->Iterations(rounds())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}
