// Opening a conversation of 10,000 stored messages to its first painted page, against its two
// parts measured alone: the store's own page query (through its worker thread) and building the
// rows the opening's first frame shows. The opening may read one page, never the whole history; the list
// makes widgets only for the rows on screen. And the scroll back through that history at 60 Hz.
//
// Among the newest messages is a photo whose local copy the chat's image cache holds, a new one at
// every opening's round, as a sync copies a new photo. The opening is timed for the first time in
// a start (argument 0) and again (argument 1): shown first before the copy was made, its page
// closed and its controller kept, as the desktop keeps the chats opened last, then opened once the
// copy is there. The longest turn of the UI thread from the page's creation until the opening has
// settled and the photo shows counts too.
//
// The service's address points at a closed loopback port, so the partner record and the emoji
// sets fail at once and the figures hold no network time of a real server. The opening is timed
// from the page's creation to the end of the first frame that paints message rows; its counters
// say how much of that the UI thread ran, waited to run, and how often it slept or was preempted.
#include "bench_program.h"
#include "bench_wait.h"
#include "first_frame_probe.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/models/message_chat_model.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/value_util.h"
#include "paced_frames.h"
#include "thread_sched.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>

namespace bench_desktop_chat_open {

using namespace kavri;

namespace {

constexpr int kStored = 10000;
const QString kPartner = QStringLiteral("10002");
const QString kConversation = QStringLiteral("10001_10002");

template <typename T> QCoro::Task<void> finish(QCoro::Task<T> task, QEventLoop* loop, bool* done, T* out) {
    *out = co_await std::move(task);
    *done = true;
    loop->quit();
}

template <typename T> T run(QCoro::Task<T>&& task) {
    QEventLoop loop;
    bool done = false;
    T out{};
    auto t = finish(std::move(task), &loop, &done, &out);
    if (!done)
        loop.exec();
    return out;
}

QCoro::Task<bool> voidDone(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return true;
}

// The photo among the newest messages, on the opening's first screen.
constexpr qint64 kPhotoMessage = kStored - 3;

MessageChatEntity message(qint64 n) {
    MessageChatEntity m;
    m.eId = QString::number(500000 + n);
    m.ConversationId = kConversation;
    const bool mine = n % 3 == 0;
    m.mbr_id = mine ? QStringLiteral("10001") : kPartner;
    m.to = mine ? kPartner : QStringLiteral("10001");
    m.mbr_FirstName = mine ? QStringLiteral("墨舟演示") : QStringLiteral("林间画师");
    m.type = QStringLiteral("txt");
    m.content = QStringLiteral("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 %1").arg(n);
    m.title = QString();
    m.imgUrl = QString();
    m.extendId = QString();
    m.extendFrom = QString();
    m.IsUndo = QStringLiteral("0");
    m.is_look = QStringLiteral("1");
    // Fifty messages a day, the newest day last.
    const QDate day = QDate(2026, 12, 15).addDays(-(kStored - 1 - n) / 50);
    m.dayTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00");
    m.AccTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:12:00");
    m.vdate = QStringLiteral("10:12");
    if (n == kPhotoMessage) {
        m.type = QStringLiteral("image");
        m.content = QString();
        m.imgUrl = QStringLiteral("bench/photo-0.jpg");
    }
    return m;
}

// A photo as a member sends one: 1080 x 1440 of gradients and grain, a JPEG of a few hundred KB.
const QByteArray& photoBytes() {
    static const QByteArray bytes = [] {
        QImage image(1080, 1440, QImage::Format_RGB32);
        quint32 grain = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                grain = grain * 1664525u + 1013904223u;
                const int g = int(grain >> 28);
                line[x] =
                    qRgb((x * 255 / 1080 + g) & 255, (y * 255 / 1440 + g) & 255, ((x + y) / 10 + g) & 255);
            }
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return out;
    }();
    return bytes;
}

// The photo message given a new address, with no local copy yet; then its copy stored, as a sync
// copies a new photo: the opening after it has not decoded this file yet.
MessageChatEntity newPhotoMessage() {
    static int round = 0;
    MessageChatEntity m = message(kPhotoMessage);
    m.imgUrl = QStringLiteral("bench/photo-%1.jpg").arg(++round);
    run(voidDone(ChatStorage::instance()->saveMessages({m}, false)));
    return m;
}

void storeLocalCopy(const MessageChatEntity& m) {
    const std::optional<QString> copy = run(ChatImageCache::instance()->cacheImage(
        kConversation, ValueUtil::shownText(m.eId), photoBytes(), ValueUtil::shownText(m.imgUrl)));
    if (!copy)
        qFatal("the photo's local copy was not stored");
}

// Whether the page shows the photo, from its local copy.
bool photoShown(MessageChatPage* page) {
    for (ChatPicture* p : page->findChildren<ChatPicture*>(QStringLiteral("chatImage")))
        if (p->isVisible() && p->showsLocalFile())
            return true;
    return false;
}

struct Scratch {
    QTemporaryDir dir;
    Scratch() {
        qputenv("KAVRI_API_BASE", "http://127.0.0.1:9/");
        qputenv("KAVRI_PUSH_URL", "ws://127.0.0.1:9/");
        qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:9/img/");
        // The program opens its preferences before any page, and the chat reads them.
        run(voidDone(LocalStorage::init(dir.filePath(QStringLiteral("preferences.json")))));
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(dir.path()));
        DesktopDb::bootstrap();
        LocalMemberEntity member;
        member.token = QStringLiteral("bench-session");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        run(voidDone(ChatStorage::init(QStringLiteral("10001"))));
        for (int from = 0; from < kStored; from += 1000) {
            QList<MessageChatEntity> batch;
            for (int n = from; n < from + 1000; ++n)
                batch.append(message(n));
            run(voidDone(ChatStorage::instance()->saveMessages(batch, false)));
        }
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void BM_StorePageQuery(benchmark::State& state) {
    scratch();
    for (auto _ : state) {
        const QList<MessageChatEntity> page = run(ChatStorage::instance()->getMessages(kConversation, 1));
        benchmark::DoNotOptimize(page.size());
    }
}

// The conversation opened as the program opens it, at the page's size: the page and the time it
// was made in.
MessageChatPage* openConversation() {
    RouteInfo info;
    info.name = QStringLiteral("/message/chat");
    info.parameters.insert(QStringLiteral("uid"), kPartner);
    PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
    return qobject_cast<MessageChatPage*>(PageRegistry::instance().page(PageName::MessageChatPage)(info));
}

// The controller stays when `keep` is set, as the desktop keeps those of the chats opened last.
void closeConversation(MessageChatPage* page, bool keep = false) {
    kavri::bench::waitUntil(
        [&] { return !page->controller()->isOpening() && !page->controller()->isSyncRunning(); });
    delete page;
    if (!keep)
        di().remove<MessageChatController>(MessageChatController::tagFor(kPartner));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The page shown at its size until the first frame that shows message rows, timed on `clock`:
// the list's viewport gets its paint event before its rows paint, and the rows bound and made by
// then are counted there (rows made beyond those bound were built for nothing the frame shows).
struct FirstRows {
    int bound = 0;
    int created = 0;
    qint64 framedNs = 0;
    kavri::bench::ThreadSched framedSched;
};
// With `window` the page shows in that window, over all of it, as the desktop shows a chat in its
// main window; without, in a window of its own.
FirstRows showToFirstRows(MessageChatPage* page, const QElapsedTimer& clock, QWidget* window = nullptr) {
    VirtualListView* list = page->list();
    FirstRows out;
    kavri::bench::FirstFrameProbe probe(
        &clock,
        [list, &out](QObject*) {
            out.bound = list->boundRowCount();
            out.created = list->createdRowCount();
            return out.bound > 0;
        },
        list->viewport());
    if (window)
        page->setParent(window);
    page->resize(420, 760);
    page->show();
    probe.wait(60000);
    out.framedNs = probe.framedNs;
    out.framedSched = probe.framedSched;
    return out;
}

// How many message rows the opening's first frame binds: what the user waits for is those rows,
// not the whole page the store hands back, so the floor builds as many.
int rowsOfTheFirstFrame() {
    static const int rows = [] {
        MessageChatPage* page = openConversation();
        QElapsedTimer t;
        t.start();
        const int bound = showToFirstRows(page, t).bound;
        closeConversation(page);
        return bound;
    }();
    return rows;
}

// The rows the opening's first frame shows, built and laid out as the list does: the newest
// messages of the first page, as many as the first frame binds (their day label among them),
// each made from the controller's day groups, in a column of the page's width.
void BM_FirstPageRowsBuild(benchmark::State& state) {
    scratch();
    const int shownRows = rowsOfTheFirstFrame();
    const QList<MessageChatEntity> page = run(ChatStorage::instance()->getMessages(kConversation, 1));
    MessageChatController controller(kPartner);
    controller.mergeChatsByDayTime(page);
    const MessageChatModel& group = controller.dayGroups().first();
    const int rows = int(group.chatLogs ? group.chatLogs->size() : 0);
    // The day label is a row of the list too.
    const int messages = std::min(rows, std::max(0, shownRows - 1));
    ChatItemContext context;
    context.controller = &controller;
    context.ownUid = QStringLiteral("10001");
    for (auto _ : state) {
        QWidget column;
        column.resize(420, 700);
        auto* layout = new QVBoxLayout(&column);
        // The list hands each row the width it shows at before binding it (argument 1); with 0
        // the rows are built as if it did not, each text laid out unwrapped and then again.
        const QMargins margins = layout->contentsMargins();
        context.rowWidth = state.range(0) ? 420 - margins.left() - margins.right() : 0;
        layout->addWidget(buildDayLabel(*group.dayTime));
        for (int i = messages - 1; i >= 0; --i)
            layout->addWidget(buildChatItem(context, 0, i));
        layout->activate();
        benchmark::DoNotOptimize(column.sizeHint());
    }
    state.counters["rows_built"] = messages + 1;
}

// Argument 0: the conversation opened for the first time in the program's run; 1: opened again,
// its page closed after an opening before and its controller kept, as the desktop keeps them.
// Each page shows in a window of its own; with 2 and 3 (first, again) it shows in the main window
// instead, as the desktop shows a chat: the window and what the window system keeps for it are
// there before the click, and what an opening costs beyond that is the page's own.
void BM_OpenConversationToFirstPaint(benchmark::State& state) {
    scratch();
    const bool again = state.range(0) % 2 != 0;
    const bool inMainWindow = state.range(0) >= 2;
    // The main window stays open meanwhile, as it does in the program: the application is active
    // all along, so an opening is no return to the foreground (which syncs and reconnects).
    QWidget mainWindow;
    mainWindow.resize(inMainWindow ? QSize(420, 760) : QSize(200, 200));
    mainWindow.show();
    mainWindow.activateWindow();
    kavri::bench::waitUntil([] { return qApp->applicationState() == Qt::ApplicationActive; }, 5000);
    kavri::bench::settle();
    int created = 0, bound = 0, loadedPages = 0, createdAtFrame = 0;
    // Per opening, summed: the UI thread's processor time and run delay in ms, its switches; the
    // page's making (its binding and widgets, before it shows).
    double processorMs = 0, runDelayMs = 0, madeMs = 0;
    long voluntary = 0, involuntary = 0;
    // Per opening: to its first rows, and the UI thread's longest turn until it settled.
    std::vector<double> openedMs, turnMs;
    bool photoSeen = true;
    UiTurnWatch watch;
    for (auto _ : state) {
        const MessageChatEntity photo = newPhotoMessage();
        if (again) {
            // Shown first while the photo has no local copy (its address fails at once here).
            MessageChatPage* before = openConversation();
            QElapsedTimer unused;
            unused.start();
            showToFirstRows(before, unused, inMainWindow ? &mainWindow : nullptr);
            closeConversation(before, true);
        }
        storeLocalCopy(photo);
        kavri::bench::settle();
        watch.restart();
        const kavri::bench::ThreadSched start = kavri::bench::threadSchedNow();
        QElapsedTimer t;
        t.start();
        MessageChatPage* page = openConversation();
        madeMs += t.nsecsElapsed() / 1e6;
        const FirstRows first = showToFirstRows(page, t, inMainWindow ? &mainWindow : nullptr);
        bound = first.bound;
        createdAtFrame = first.created;
        state.SetIterationTime(first.framedNs / 1e9);
        openedMs.push_back(first.framedNs / 1e6);
        processorMs += (first.framedSched.processorNs - start.processorNs) / 1e6;
        runDelayMs += (first.framedSched.runDelayNs - start.runDelayNs) / 1e6;
        voluntary += first.framedSched.voluntary - start.voluntary;
        involuntary += first.framedSched.involuntary - start.involuntary;
        // Settled: the store's page and the photo shown, the page's requests answered (they fail
        // at once on the closed port).
        photoSeen = kavri::bench::waitUntil(
                        [&] {
                            return photoShown(page) && !page->controller()->isOpening() &&
                                   !page->controller()->isSyncRunning();
                        },
                        5000) &&
                    photoSeen;
        turnMs.push_back(watch.longestMs);
        // Rows made by the end of the opening (the rows above the view and the spares built on
        // idle turns after the first frame among them), local pages read.
        created = page->list()->createdRowCount();
        loadedPages = page->controller()->page() - 1;
        // Each opening starts from a quiet app, as a user's does: what this one sent (the
        // partner record, the emoji sets, the read mark, the sync) is answered before the next.
        closeConversation(page);
    }
    if (!photoSeen)
        state.SkipWithError("the photo did not show");
    state.counters["rows_created"] = created;
    state.counters["rows_bound"] = bound;
    state.counters["rows_created_by_frame"] = createdAtFrame;
    state.counters["pages_read"] = loadedPages;
    using Counter = benchmark::Counter;
    state.counters["ui_processor_ms"] = Counter(processorMs, Counter::kAvgIterations);
    state.counters["page_made_ms"] = Counter(madeMs, Counter::kAvgIterations);
    state.counters["ui_run_delay_ms"] = Counter(runDelayMs, Counter::kAvgIterations);
    state.counters["ui_voluntary_switches"] = Counter(double(voluntary), Counter::kAvgIterations);
    state.counters["ui_involuntary_switches"] = Counter(double(involuntary), Counter::kAvgIterations);
    const auto worst = [](const std::vector<double>& v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["open_median_ms"] = kavri::bench::medianOf(openedMs);
    state.counters["open_worst_ms"] = worst(openedMs);
    state.counters["longest_turn_median_ms"] = kavri::bench::medianOf(turnMs);
    state.counters["longest_turn_worst_ms"] = worst(turnMs);
    state.counters["turns_over_a_frame"] =
        double(std::count_if(turnMs.begin(), turnMs.end(), [](double ms) { return ms > 1000.0 / 60; }));
}

// How many of the stored messages the scroll-back reaches: all of them when asked
// (KAVRI_CHAT_SCROLL_MESSAGES=10000), a few pages as CTest runs it.
int scrollBackMessages() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KAVRI_CHAT_SCROLL_MESSAGES", &ok);
    return ok && n > 0 ? std::min(n, kStored) : 100;
}

int shownMessages(const MessageChatController& c) {
    int n = 0;
    for (const MessageChatModel& day : c.dayGroups())
        n += day.chatLogs ? int(day.chatLogs->size()) : 0;
    return n;
}

// Back through the history at 60 Hz, from the newest message to the oldest asked for: each
// frame moves the list up by a fast wheel's step and paints; at the top the user pulls the
// header down and lets go, which loads the next older page from the store while the frames go
// on. The figures count the UI thread's own time of each frame (the list taking in each page
// included) and how long each older page took from the pull to its rows.
//
// A page's time is taken where the list has taken it in: at the end of the turn of the event
// loop that brought it (the page's own update and what it queued before the next paint). Looked
// for only at the next frame instead, every page would read at least the frame's 16.7 ms, the
// wait for the tick and not the work; that figure stays beside it as page_seen_*. The UI
// thread's own time of a page (page_work_*) is its processor time from the pull to the rows
// taken in, without the paints of the frames in between.
void BM_ScrollBackThroughHistory(benchmark::State& state) {
    scratch();
    const int wanted = scrollBackMessages();
    for (auto _ : state) {
        std::unique_ptr<MessageChatPage> page(openConversation());
        page->resize(420, 760);
        page->show();
        MessageChatController* c = page->controller();
        VirtualListView* list = page->list();
        if (!kavri::bench::waitUntil(
                [&] { return list->boundRowCount() > 0 && !c->isOpening() && !c->isSyncRunning(); })) {
            state.SkipWithError("the conversation did not open");
            return;
        }
        kavri::bench::settle();
        kavri::bench::PacedFrames frames;
        std::vector<double> seenMs, landedMs, workMs, shownBefore;
        QElapsedTimer pulled;
        qint64 pulledCpu = 0;  // the UI thread's processor time as the pull began
        double pullMoveMs = 0; // of it, the pull's own handling in its frame
        size_t pullFrame = 0;  // the frame the pull was let go in
        int loading = -1;      // messages shown when the pull was let go; -1 while none loads
        bool landed = false;
        // The page's own follower rebuilds the rows first (it was connected first); the mark goes
        // behind what that rebuild queued, so the list's placing of the rows counts.
        QObject marks;
        QObject::connect(c, &Controller::updated, &marks, [&] {
            if (loading < 0 || landed || shownMessages(*c) <= loading)
                return;
            landed = true;
            QMetaObject::invokeMethod(
                &marks,
                [&] {
                    landedMs.push_back(pulled.nsecsElapsed() / 1e6);
                    double paints = 0;
                    for (size_t k = pullFrame; k < frames.cpuMs.size(); ++k)
                        paints += frames.cpuMs[k];
                    workMs.push_back((kavri::bench::threadCpuNs() - pulledCpu) / 1e6 - paints + pullMoveMs);
                    shownBefore.push_back(loading);
                },
                Qt::QueuedConnection);
        });
        const int limit = 100000;
        while (int(frames.cpuMs.size()) < limit) {
            const int shown = shownMessages(*c);
            if (loading >= 0 && shown > loading && landedMs.size() > seenMs.size()) {
                seenMs.push_back(pulled.nsecsElapsed() / 1e6);
                loading = -1;
            }
            if (loading < 0 && list->scrollOffset() <= 0 && (shown >= wanted || !c->hasMore()))
                break;
            frames.frame(page.get(), [&] {
                if (list->scrollOffset() > 0) {
                    list->scrollToOffset(std::max(0.0, list->scrollOffset() - 360));
                } else if (loading < 0 && !c->isLoadingMore()) {
                    pulled.start();
                    pulledCpu = kavri::bench::threadCpuNs();
                    pullFrame = frames.cpuMs.size();
                    loading = shown;
                    landed = false;
                    list->setPull(48);
                    Q_EMIT list->pullReleased(48);
                    pullMoveMs = (kavri::bench::threadCpuNs() - pulledCpu) / 1e6;
                }
            });
        }
        state.SetIterationTime(std::accumulate(frames.wallMs.begin(), frames.wallMs.end(), 0.0) / 1000.0);
        frames.report(state);
        const auto worst = [](const std::vector<double>& v) {
            return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
        };
        // The pages pulled with at most `most` messages shown, or with more than that.
        const auto among = [&](const std::vector<double>& v, bool deep, int most) {
            std::vector<double> out;
            for (size_t i = 0; i < v.size() && i < shownBefore.size(); ++i)
                if ((shownBefore[i] > most) == deep)
                    out.push_back(v[i]);
            return out;
        };
        const int half = wanted / 2;
        state.counters["messages_reached"] = shownMessages(*c);
        state.counters["pages_loaded"] = double(landedMs.size());
        state.counters["page_median_ms"] = kavri::bench::medianOf(landedMs);
        state.counters["page_worst_ms"] = worst(landedMs);
        state.counters["page_work_median_ms"] = kavri::bench::medianOf(workMs);
        state.counters["page_work_worst_ms"] = worst(workMs);
        // The same of the pages pulled over the older half of the history, where most is shown.
        state.counters["page_deep_worst_ms"] = worst(among(landedMs, true, half));
        state.counters["page_work_deep_median_ms"] = kavri::bench::medianOf(among(workMs, true, half));
        state.counters["page_work_shallow_median_ms"] = kavri::bench::medianOf(among(workMs, false, half));
        state.counters["pages_over_a_frame"] = double(
            std::count_if(landedMs.begin(), landedMs.end(), [](double ms) { return ms > 1000.0 / 60; }));
        state.counters["worst_page"] =
            double(std::max_element(landedMs.begin(), landedMs.end()) - landedMs.begin()); // its place
        // Looked for once a frame, as the loop sees it: a page in within its frame reads ~16.7 ms.
        state.counters["page_seen_median_ms"] = kavri::bench::medianOf(seenMs);
        state.counters["page_seen_worst_ms"] = worst(seenMs);
        state.counters["rows_created"] = list->createdRowCount();
        kavri::bench::waitUntil([&] { return !c->isLoadingMore(); });
        QObject::disconnect(c, nullptr, &marks, nullptr);
        page.reset();
        di().remove<MessageChatController>(MessageChatController::tagFor(kPartner));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_chat_open) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_StorePageQuery", BM_StorePageQuery)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_FirstPageRowsBuild", BM_FirstPageRowsBuild)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_OpenConversationToFirstPaint", BM_OpenConversationToFirstPaint)
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->Arg(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScrollBackThroughHistory", BM_ScrollBackThroughHistory)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    run(voidDone(ChatStorage::switchAccount(std::nullopt)));
    di().reset();
    LocalStorage::close();
    return 0;
}

} // namespace bench_desktop_chat_open
