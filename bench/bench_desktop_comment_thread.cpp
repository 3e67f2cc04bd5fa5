// A comment thread of 300 replies: GETCOMMENTSDETAIL's answer to the first painted screen of the
// thread page, against its two parts measured alone: the answer's conversion into the record,
// and one screen of rows built, bound, laid out and painted without the page. The opening may
// cost at most three times the two parts together, and builds widgets only for the rows on
// screen, never one per reply.
//
// The answer is made here in the form the local service sends it (the same mix of replies to
// replies, mentions, emoji and voice clips), so no network time is in the figures. The image
// host points at a closed loopback port: avatars fail at once and are drawn as placeholders.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/pages/home/comments/detail/comment_thread_rows.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_controller.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace bench_desktop_comment_thread {

using namespace kavri;

namespace {

constexpr int kReplies = 300;
constexpr int kWidth = 420;
constexpr int kHeight = 880;

QVariantMap threadMember(int n) {
    static const char* const names[] = {"墨白", "柚子茶", "阿澈", "青柠画师",
                                        "北岛", "糯米",   "团子", "林间画师"};
    return {{"mbr_id", QString::number(1101 + n % 8)},
            {"mbr_FirstName", QString::fromUtf8(names[n % 8])},
            {"mbr_pic", QStringLiteral("avatar/%1.png").arg(1101 + n % 8)}};
}

QVariantMap threadRecord(const QString& rid, const QVariantMap& who, const QString& content, int minute) {
    QVariantMap m = who;
    m.insert("rid", rid);
    m.insert("proid", "21001");
    m.insert("content", content);
    m.insert("acc_time",
             QStringLiteral("2026-12-15 %1:%2:00").arg(10 + minute / 60).arg(minute % 60, 2, 10, QChar('0')));
    m.insert("up_num", QString::number(minute * 13 % 41));
    m.insert("isUpReview", minute % 6 == 0 ? "1" : "0");
    m.insert("isMyself", minute % 25 == 24 ? "1" : "0");
    m.insert("mbr_MemberType", "1");
    m.insert("ImageUrl", "");
    m.insert("authorMemberId", "1101");
    m.insert("mbr_SkinBorderImage", "");
    m.insert("mbr_SkinAvatarImage", "");
    m.insert("aites", QVariantList{});
    return m;
}

QByteArray threadAnswer() {
    static const char* const texts[] = {"画得太好了！",       "这个配色好舒服",
                                        "求教程！",           "光影绝了",
                                        "已关注，期待下一张", "构图好有意思，背景里的小细节也很用心"};
    QVariantMap head = threadRecord("21001000", threadMember(0), QString::fromUtf8(texts[0]), 0);
    head.insert("isBuyed", "1");
    QVariantList replies;
    for (int r = 0; r < kReplies; ++r) {
        QString text = QString::fromUtf8(texts[r % 6]);
        if (r % 11 == 3)
            text += QStringLiteral(":阿离开心:");
        QVariantMap reply = threadRecord(QStringLiteral("21001000r%1").arg(r, 3, 10, QChar('0')),
                                         threadMember(r + 5), text, r + 1);
        const bool answersReply = r % 5 == 4;
        reply.insert("level", answersReply ? "4" : "2");
        reply.insert("to_member", answersReply ? replies.last().toMap().value("mbr_FirstName")
                                               : head.value("mbr_FirstName"));
        if (r % 7 == 2)
            reply.insert("aites", QVariantList{QVariantMap{{"id", "1103"}, {"firstName", "阿澈"}}});
        if (r % 50 == 10)
            reply.insert("ImageUrl", QStringLiteral("voice/comment_%1.m4a").arg(r));
        reply.insert("isBuyed", r % 9 == 0 ? "1" : "0");
        replies.append(reply);
    }
    head.insert("relist", replies);
    head.insert("contactNum", QString::number(kReplies));
    return json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", head}});
}

const QByteArray& answerBytes() {
    static const QByteArray bytes = threadAnswer();
    return bytes;
}

std::optional<CommentsListModel> convertThread(const QByteArray& bytes) {
    JsonDocument document;
    if (!document.parse(bytes))
        return std::nullopt;
    const std::optional<JsonElement> data = document.root().member("Data");
    return data ? JsonConvert::convert<CommentsListModel>(*data) : std::nullopt;
}

void BM_ThreadAnswerToRecord(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<CommentsListModel> thread = convertThread(answerBytes());
        if (!thread || !thread->relist || thread->relist->size() != kReplies)
            state.SkipWithError("the answer did not convert");
        benchmark::DoNotOptimize(thread);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * answerBytes().size());
}

// The rows a screen holds, built, bound, laid out at the page's width and painted once, as the
// list would; the title bar's height is left for it.
void BM_ThreadScreenOfRowsAlone(benchmark::State& state) {
    const std::optional<CommentsListModel> thread = convertThread(answerBytes());
    int rows = 0;
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget column;
        column.resize(kWidth, kHeight);
        int y = 0;
        rows = 0;
        for (int i = 0; y < kHeight - 56; ++i, ++rows) {
            auto* row = new ThreadRow({}, &column);
            row->bind(i == 0 ? ThreadItem::of(*thread) : ThreadItem::of(thread->relist->at(i - 1)));
            const int h = row->heightForWidth(kWidth);
            row->setGeometry(0, y, kWidth, h);
            y += h;
        }
        QPainter p(&canvas);
        column.render(&p);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["rows"] = rows;
}

// From the answer's bytes to the first painted screen: the record is converted, the controller
// tells the page, the list builds the rows on screen and the frame is painted.
void BM_ThreadAnswerToFirstPaint(benchmark::State& state) {
    int created = 0, bound = 0, widgets = 0;
    for (auto _ : state) {
        RouteInfo route;
        route.parameters.insert("id", "21001000");
        route.parameters.insert("fromType", "comments");
        // Outside the container: nothing asks the server; the bytes stand for its answer.
        CommentsDetailController controller(route);
        CommentsDetailPage page(&controller);
        page.resize(kWidth, kHeight);
        page.show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // The first frame that paints thread rows.
        kavri::bench::FirstFrameProbe probe(&t, [](QObject* r) { return qobject_cast<ThreadRow*>(r); });
        controller.takeAnswer(convertThread(answerBytes()));
        if (!probe.wait()) {
            std::fprintf(stderr, "no frame: bound %d, placeholder %d, visible %d, viewport %dx%d\n",
                         page.list()->boundRowCount(), page.list()->placeholder() != nullptr,
                         page.list()->isVisible(), page.list()->viewport()->width(),
                         page.list()->viewport()->height());
            state.SkipWithError("the thread was not painted");
            break;
        }
        state.SetIterationTime(probe.framedNs / 1e9);
        created = page.list()->createdRowCount();
        bound = page.list()->boundRowCount();
        widgets = int(page.findChildren<QWidget*>().size());
    }
    state.counters["rows_created"] = created;
    state.counters["rows_bound"] = bound;
    state.counters["widgets"] = widgets;
    state.counters["replies"] = kReplies;
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_comment_thread) {
    qputenv("KAVRI_API_BASE", "http://127.0.0.1:9/");
    qputenv("KAVRI_PUSH_URL", "ws://127.0.0.1:9/");
    qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:9/img/");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_ThreadAnswerToRecord", BM_ThreadAnswerToRecord)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ThreadScreenOfRowsAlone", BM_ThreadScreenOfRowsAlone)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ThreadAnswerToFirstPaint", BM_ThreadAnswerToFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    di().reset();
    return 0;
}

} // namespace bench_desktop_comment_thread
