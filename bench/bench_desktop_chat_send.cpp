// A text sent from the open chat page to the end of the first frame that paints its bubble,
// against the local service on loopback with the push socket connected: the send request, its
// answer, the notice to the partner, the message coming back over the push, its row built and
// the list scrolled to it. What a user feels between pressing send and seeing the bubble.
//
// Its counters give the median and the worst send of the last run, and how much of a send the
// UI thread ran, waited to run, and how often it slept or was preempted.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/pictures_settled.h"
#include "thread_sched.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench_desktop_chat_send {

using namespace kavri;
namespace kt = kavri::testing;

namespace {

const QString kPartner = QStringLiteral("10002");

// The demo member signed in against the service, with the chat to the partner open and its
// push connection named to the service, as after a user opened the conversation.
struct OpenChat {
    kt::LocalService local;
    QTemporaryDir dir;
    std::unique_ptr<MessageChatPage> page;
    bool ready = false;

    OpenChat() {
        if (!local.isRunning())
            return;
        local.exportAddresses();
        // The service draws a picture the first time it is asked for; a real image host has its
        // files already.
        local.control(QStringLiteral("/_test/pictures"));
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(dir.path()));
        DesktopDb::bootstrap();
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        ZorvConfig::setPassNewer(QStringLiteral("1"));
        kt::await(ChatStorage::init(QStringLiteral("10001")));
        RouteInfo info;
        info.name = QStringLiteral("/message/chat");
        info.parameters.insert(QStringLiteral("uid"), kPartner);
        PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
        page.reset(
            qobject_cast<MessageChatPage*>(PageRegistry::instance().page(PageName::MessageChatPage)(info)));
        page->resize(420, 760);
        page->show();
        MessageChatController* c = page->controller();
        MessageChatPage* p = page.get();
        ready = kt::waitUntil([c] { return !c->isSyncing() && !c->dayGroups().isEmpty() && c->meAndPart(); },
                              20000) &&
                kt::waitUntil([] { return WebSocketUtils::instance().isConnected(); }, 20000) &&
                kt::waitUntil([this] { return local.pushBound(QStringLiteral("10001")); }, 20000) &&
                kt::waitUntil([c] { return !c->isOpening() && !c->isSyncRunning(); }, 20000) &&
                kt::waitUntil([p] { return kt::picturesSettled(p); }, kt::kPicturesWaitMs);
    }
    ~OpenChat() {
        page.reset();
        di().remove<MessageChatController>(MessageChatController::tagFor(kPartner));
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        AppImageCacheManager::shutdown();
        kt::await(ChatStorage::switchAccount(std::nullopt));
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        di().remove<PlatformFolders>();
    }
};

std::unique_ptr<OpenChat> openChat;

// Whether the bubble of the message sent with `text` is on screen: the newest message is the
// one sent (it comes back over the push) and a bound row shows it inside the viewport. The
// list's viewport gets its paint event before its rows paint.
bool bubbleOnScreen(MessageChatPage* page, const QString& text) {
    const MessageChatController* c = page->controller();
    if (c->dayGroups().isEmpty() || !c->dayGroups().first().chatLogs ||
        c->dayGroups().first().chatLogs->isEmpty())
        return false;
    const MessageChatEntity& newest = c->dayGroups().first().chatLogs->first();
    if (newest.content.value_or(QString()) != text)
        return false;
    const QString eid = newest.eId.value_or(QString());
    QWidget* viewport = page->list()->viewport();
    for (QWidget* row : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!row->isVisible() || !row->geometry().intersects(viewport->rect()))
            continue;
        for (QWidget* item : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (item->property("messageId").toString() == eid)
                return true;
    }
    return false;
}

QCoro::Task<void> sendToEnd(QCoro::Task<bool> send, bool* done) {
    co_await std::move(send);
    *done = true;
}

void BM_SentMessageToItsBubble(benchmark::State& state) {
    if (!openChat)
        openChat = std::make_unique<OpenChat>();
    if (!openChat->ready) {
        state.SkipWithError("the chat did not open against the local service");
        return;
    }
    MessageChatPage* page = openChat->page.get();
    MessageChatController* c = page->controller();
    static int sent = 0;
    std::vector<double> ms;
    // Per send, summed: the UI thread's processor time and run delay in ms, its switches.
    double processorMs = 0, runDelayMs = 0;
    long voluntary = 0, involuntary = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("这张稿子定了，谢谢 #%1").arg(++sent);
        QElapsedTimer t;
        kavri::bench::FirstFrameProbe probe(
            &t, [page, text](QObject*) { return bubbleOnScreen(page, text); }, page->list()->viewport());
        bool done = false;
        const kavri::bench::ThreadSched start = kavri::bench::threadSchedNow();
        t.start();
        auto send = sendToEnd(c->doSendEmoji(text), &done);
        // The loop sleeps while nothing comes, so the thread's processor time is its work alone.
        if (!probe.wait(20000)) {
            state.SkipWithError("the sent message's bubble was never painted");
            break;
        }
        state.SetIterationTime(probe.framedNs / 1e9);
        ms.push_back(probe.framedNs / 1e6);
        processorMs += (probe.framedSched.processorNs - start.processorNs) / 1e6;
        runDelayMs += (probe.framedSched.runDelayNs - start.runDelayNs) / 1e6;
        voluntary += probe.framedSched.voluntary - start.voluntary;
        involuntary += probe.framedSched.involuntary - start.involuntary;
        // Each send starts from a quiet page, as a user's next one does: the send's own task and
        // what the bubble's row asked for are over before the next.
        kt::waitUntil([&] { return done && !c->isSending() && kt::picturesSettled(page); }, 20000);
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["sends"] = double(ms.size());
    using Counter = benchmark::Counter;
    state.counters["ui_processor_ms"] = Counter(processorMs, Counter::kAvgIterations);
    state.counters["ui_run_delay_ms"] = Counter(runDelayMs, Counter::kAvgIterations);
    state.counters["ui_voluntary_switches"] = Counter(double(voluntary), Counter::kAvgIterations);
    state.counters["ui_involuntary_switches"] = Counter(double(involuntary), Counter::kAvgIterations);
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_chat_send) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_SentMessageToItsBubble", BM_SentMessageToItsBubble)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openChat.reset();
    di().reset();
    return 0;
}

} // namespace bench_desktop_chat_send
