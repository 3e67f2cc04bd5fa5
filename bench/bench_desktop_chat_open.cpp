// Opening a conversation of 10,000 stored messages to its first painted page, against its two
// parts measured alone: the store's own page query (through its worker thread) and building the
// rows of that page. The opening may read one page, never the whole history; the list makes
// widgets only for the rows on screen.
//
// The service's address points at a closed loopback port, so the partner record and the emoji
// sets fail at once and the figures hold no network time of a real server. The opening is timed
// from the page's creation to the end of the first frame that paints message rows; its counters
// say how much of that the UI thread ran, waited to run, and how often it slept or was preempted.
#include "bench_program.h"
#include "bench_wait.h"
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
#include "thread_sched.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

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
    return m;
}

struct Scratch {
    QTemporaryDir dir;
    Scratch() {
        qputenv("KAVRI_API_BASE", "http://127.0.0.1:9/");
        qputenv("KAVRI_PUSH_URL", "ws://127.0.0.1:9/");
        qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:9/img/");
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

// The rows of the first page built and laid out as the list does: each day label and message
// item made from the controller's day groups, in a column of the page's width.
void BM_FirstPageRowsBuild(benchmark::State& state) {
    scratch();
    const QList<MessageChatEntity> page = run(ChatStorage::instance()->getMessages(kConversation, 1));
    MessageChatController controller(kPartner);
    controller.mergeChatsByDayTime(page);
    const MessageChatModel& group = controller.dayGroups().first();
    const int rows = int(group.chatLogs ? group.chatLogs->size() : 0);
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
        for (int i = rows - 1; i >= 0; --i)
            layout->addWidget(buildChatItem(context, 0, i));
        layout->activate();
        benchmark::DoNotOptimize(column.sizeHint());
    }
}

// Notes when the first frame that shows message rows is painted. The list's viewport gets its
// paint event before its rows paint, so the frame ends where the event loop comes back from
// that paint: an event posted at high priority from inside it runs right after the paint.
class PaintProbe final : public QObject {
public:
    PaintProbe(VirtualListView* list, const QElapsedTimer* clock) : _list(list), _clock(clock) {}
    bool framed = false;
    qint64 framedNs = 0;
    kavri::bench::ThreadSched framedSched;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && _list->boundRowCount() > 0 && !_posted) {
            _posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        framedNs = _clock->nsecsElapsed();
        framedSched = kavri::bench::threadSchedNow();
        framed = true;
        return true;
    }

private:
    VirtualListView* _list;
    const QElapsedTimer* _clock;
    bool _posted = false;
};

void BM_OpenConversationToFirstPaint(benchmark::State& state) {
    scratch();
    int created = 0, bound = 0, loadedPages = 0;
    // Per opening, summed: the UI thread's processor time and run delay in ms, its switches.
    double processorMs = 0, runDelayMs = 0;
    long voluntary = 0, involuntary = 0;
    for (auto _ : state) {
        const kavri::bench::ThreadSched start = kavri::bench::threadSchedNow();
        QElapsedTimer t;
        t.start();
        RouteInfo info;
        info.name = QStringLiteral("/message/chat");
        info.parameters.insert(QStringLiteral("uid"), kPartner);
        PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
        auto* page =
            qobject_cast<MessageChatPage*>(PageRegistry::instance().page(PageName::MessageChatPage)(info));
        PaintProbe probe(page->list(), &t);
        page->list()->viewport()->installEventFilter(&probe);
        page->resize(420, 760);
        page->show();
        kavri::bench::waitUntil([&] { return probe.framed; });
        state.SetIterationTime(probe.framedNs / 1e9);
        processorMs += (probe.framedSched.processorNs - start.processorNs) / 1e6;
        runDelayMs += (probe.framedSched.runDelayNs - start.runDelayNs) / 1e6;
        voluntary += probe.framedSched.voluntary - start.voluntary;
        involuntary += probe.framedSched.involuntary - start.involuntary;
        // What the first frame took: rows made and on screen, local pages read.
        created = page->list()->createdRowCount();
        bound = page->list()->boundRowCount();
        loadedPages = page->controller()->page() - 1;
        // Each opening starts from a quiet app, as a user's does: what this one sent (the
        // partner record, the emoji sets, the read mark, the sync) is answered before the next.
        kavri::bench::waitUntil(
            [&] { return !page->controller()->isOpening() && !page->controller()->isSyncRunning(); });
        page->list()->viewport()->removeEventFilter(&probe);
        delete page;
        di().remove<MessageChatController>(MessageChatController::tagFor(kPartner));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows_created"] = created;
    state.counters["rows_bound"] = bound;
    state.counters["pages_read"] = loadedPages;
    using Counter = benchmark::Counter;
    state.counters["ui_processor_ms"] = Counter(processorMs, Counter::kAvgIterations);
    state.counters["ui_run_delay_ms"] = Counter(runDelayMs, Counter::kAvgIterations);
    state.counters["ui_voluntary_switches"] = Counter(double(voluntary), Counter::kAvgIterations);
    state.counters["ui_involuntary_switches"] = Counter(double(involuntary), Counter::kAvgIterations);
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
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    run(voidDone(ChatStorage::switchAccount(std::nullopt)));
    di().reset();
    return 0;
}

} // namespace bench_desktop_chat_open
