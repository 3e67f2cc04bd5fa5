// The request layer against the local service: envelope, answers, failures and sign-out.
#include "api_fakes.h"
#include "command_fixture.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/first_frame_gate.h"
#include "kavri_app/request/config.h"
#include "kavri_app/request/exception_handler.h"
#include "kavri_app/request/request.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

using namespace kavri;
using namespace kavri::testing;
using namespace std::chrono_literals;

namespace {

class RequestLayer : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        if (HasFatalFailure())
            return;
        ApiService::installSessionHooks();
        di().put<Clock>(std::make_unique<ManualClock>(
            QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5)).toMSecsSinceEpoch()));
    }
    void signIn(const QString& token) {
        LocalMemberEntity member;
        member.token = token;
        member.uid = "52001";
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
    }
};

QVariantMap fault(int status, const QByteArray& body, const QString& contentType = "application/json") {
    QVariantMap f{
        {"command", "APITESTFLAG"}, {"body", QString::fromUtf8(body)}, {"contentType", contentType}};
    if (status)
        f.insert("status", status);
    return f;
}

enum class Shown { Nothing, ErrorToast, Snackbar };

struct FailureCase {
    const char* name;
    QVariantMap fault;
    std::optional<bool> flag; // what the flag command yields
    std::optional<int> code;  // the exception's code; none when the call succeeds
    ApiException::Kind kind = ApiException::Kind::Plain;
    QString message;
    Shown shown = Shown::Nothing;
};

} // namespace

TEST_F(RequestLayer, AnswersAndFailuresMapToResultsCodesAndMessages) {
    RequestConfig::setTimeouts(5s, 5s, 300ms);
    const QList<FailureCase> cases = {
        {"empty success without Data", fault(0, R"({"Result":0,"Message":"暂无数据"})"), std::nullopt,
         std::nullopt},
        {"Result 2 with Data", fault(0, R"({"Result":2,"Message":"ok","Data":{"a":1}})"), true, std::nullopt},
        {"Result 1 with Data null", fault(0, R"({"Result":1,"Message":"ok","Data":null})"), std::nullopt,
         std::nullopt},
        {"Result as text", fault(0, R"({"Result":"1","Data":[]})"), true, std::nullopt},
        {"Result 0 with another message", fault(0, R"({"Result":0,"Message":"余额不足"})"), std::nullopt, 0,
         ApiException::Kind::Plain, "余额不足", Shown::ErrorToast},
        {"negative Result without message", fault(0, R"({"Result":-3})"), std::nullopt, -3,
         ApiException::Kind::Plain, QString(), Shown::ErrorToast},
        {"404 without ErrorCode", fault(404, R"({"Result":0,"Message":"找不到"})"), std::nullopt, 404,
         ApiException::Kind::Unauthorised, "无法连接服务器", Shown::ErrorToast},
        {"404 with ErrorCode", fault(404, R"({"Result":0,"Message":"找不到","ErrorCode":"1234"})"),
         std::nullopt, 1234, ApiException::Kind::Plain, "找不到", Shown::ErrorToast},
        {"400", fault(400, R"({"Result":0})"), std::nullopt, 400, ApiException::Kind::BadRequest,
         "请求语法错误", Shown::ErrorToast},
        {"502 with a text page", fault(502, "<html>bad gateway</html>", "text/html"), std::nullopt, -1,
         ApiException::Kind::Plain, "未知错误U", Shown::ErrorToast},
        {"an unmapped status", fault(418, R"({"Result":0})"), std::nullopt, 418, ApiException::Kind::Plain,
         "未知错误E:Status", Shown::ErrorToast},
        {"201", fault(201, R"({"Result":1,"Data":true})"), std::nullopt, 201, ApiException::Kind::Plain,
         "未知错误U", Shown::ErrorToast},
        {"200 that is no JSON", fault(0, "<html>", "text/html"), std::nullopt, -1, ApiException::Kind::Plain,
         "未知错误U", Shown::ErrorToast},
        {"socket closed mid-answer",
         {{"command", "APITESTFLAG"}, {"drop", "mid"}},
         std::nullopt,
         -999,
         ApiException::Kind::BadRequest,
         "弱网络环境，稍后重试",
         Shown::Snackbar},
        {"socket closed before the answer",
         {{"command", "APITESTFLAG"}, {"drop", "before"}},
         std::nullopt,
         -999,
         ApiException::Kind::BadRequest,
         "弱网络环境，稍后重试",
         Shown::Snackbar},
        {"receive time-out",
         {{"command", "APITESTFLAG"}, {"delayMs", 2000}},
         std::nullopt,
         -999,
         ApiException::Kind::BadRequest,
         "响应超时，请检查网络设置",
         Shown::Snackbar},
    };

    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        service.reset();
        service.fault(c.fault);
        feedback = RecordingFeedback();
        // Network snackbars show at most once a minute: each case is a minute later.
        static_cast<ManualClock*>(di().find<Clock>())->advance(60'000);
        std::optional<ApiException> seen;
        CommandOptions options;
        options.onError = [&seen](const ApiException& e) {
            seen = e;
            return false;
        };
        const std::optional<bool> flag = await(api.callFlag("APITESTFLAG", {}, std::move(options)));
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(seen.has_value(), c.code.has_value());
        if (seen && c.code) {
            EXPECT_EQ(seen->code(), c.code);
            EXPECT_EQ(seen->kind(), c.kind);
            if (!c.message.isNull() || c.code != -1) {
                EXPECT_EQ(seen->message().value_or(QString()), c.message);
            }
        }
        const QString display = c.message.isEmpty() && seen ? seen->displayMessage() : c.message;
        switch (c.shown) {
        case Shown::Nothing:
            EXPECT_TRUE(feedback.toasts.isEmpty());
            EXPECT_TRUE(feedback.snackbars.isEmpty());
            break;
        case Shown::ErrorToast:
            ASSERT_EQ(feedback.toasts.size(), 1);
            EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);
            EXPECT_EQ(feedback.toasts[0].text, display);
            EXPECT_TRUE(feedback.snackbars.isEmpty());
            break;
        case Shown::Snackbar:
            EXPECT_TRUE(feedback.toasts.isEmpty());
            EXPECT_EQ(feedback.snackbars, QStringList{"提示|" + display});
            break;
        }
        // A failed request is reported once and never sent again.
        EXPECT_EQ(service.requestsFor("APITESTFLAG").size(), 1);
    }
    EXPECT_TRUE(navigation.calls.isEmpty());
}

TEST_F(RequestLayer, AnErrorCallbackThatClaimsTheFailureSilencesTheDefault) {
    service.fault(fault(0, R"({"Result":0,"Message":"验证码错误"})"));
    CommandOptions options;
    options.onError = &ApiService::showErrorAsInfo;
    EXPECT_EQ(await(api.callFlag("APITESTFLAG", {}, std::move(options))), std::nullopt);
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].text, "验证码错误");
    EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Info);
}

// A page's controller that asks for something as it starts; a failure of it shows only while
// the page is still there.
class AskingController final : public Controller {
public:
    explicit AskingController(ApiService* api) : _api(api) {}
    void onInit() override { spawn(_api->callNone("APITESTFLAG")); }

private:
    ApiService* _api;
};

TEST_F(RequestLayer, AFailureAnsweredAfterItsPageClosedIsNotShown) {
    service.fault({{"command", "APITESTFLAG"},
                   {"delayMs", 300},
                   {"body", QString::fromUtf8(R"({"Result":-1,"Message":"申请不存在"})")}});
    LogCapture log;
    // Still open when the answer comes: the failure shows.
    {
        const ScopeGuard open(701);
        di().put(std::make_unique<AskingController>(&api));
    }
    ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() == 1; }));
    EXPECT_EQ(feedback.toasts[0].text, "申请不存在");
    EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);
    di().releaseScope(701);
    // Closed before the answer came: the failure is logged, not shown.
    {
        const ScopeGuard open(702);
        di().put(std::make_unique<AskingController>(&api));
    }
    di().releaseScope(702);
    ASSERT_TRUE(waitUntil([&] { return log.contains("发送请求的页面已关闭"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(feedback.toasts.size(), 1);
    // Outside any page (a service of the program's own): the failure shows as before.
    EXPECT_EQ(await(api.callFlag("APITESTFLAG")), std::nullopt);
    EXPECT_EQ(feedback.toasts.size(), 2);
}

TEST_F(RequestLayer, TheEnvelopeCarriesTheSessionRuleVersionAndPlatform) {
    ASSERT_TRUE(ZorvConfig::sessionId().isEmpty());
    QVariantMap params{{"id", "42"}, {"count", 3}};
    await(api.call<QVariant>("APITESTFLAG", params, CommandOptions{.version = 5}));
    QVariantMap e = lastEnvelope();
    EXPECT_TRUE(json::isNull(e.value("SessionId"))) << "signed out sends JSON null, not a text";
    EXPECT_EQ(e.value("Version").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(e.value("Version").toLongLong(), 5);
    EXPECT_EQ(e.value("clientAppVersion").toString(),
              AppSettings::appVersion() + "+" + AppSettings::buildNumber())
        << "before the start-up read it: the build's own, never \"null+null\"";
    const QVariantMap command = e.value("Command").toMap();
    ASSERT_EQ(command.keys(), QStringList{"APITESTFLAG"});
    EXPECT_EQ(command.value("APITESTFLAG").toMap(),
              (QVariantMap{{"id", "42"}, {"count", qint64(3)}, {"platform", "ft_app"}}));
    EXPECT_EQ(e.keys(), (QStringList{"Command", "SessionId", "Version", "clientAppVersion"}));

    // The sign-in and code commands go without a session: the empty text.
    for (const char* sessionless :
         {"LOGIN", "LOGINCODE", "MZSMS", "SENDEMAILCODE", "CHECKEMAILCODE", "CHECKSMSCODE"}) {
        await(api.call<QVariant>(sessionless, {}));
        const QVariant session = lastEnvelope().value("SessionId");
        EXPECT_FALSE(json::isNull(session)) << sessionless;
        EXPECT_EQ(session.toString(), "") << sessionless;
    }

    // Signed in: every command but those carries the session id, read when it is sent.
    await(ZorvConfig::getFromPlatform());
    signIn("sess-777");
    await(api.call<QVariant>("SPACEINFO", {}));
    e = lastEnvelope();
    EXPECT_EQ(e.value("SessionId").toString(), "sess-777");
    EXPECT_EQ(e.value("clientAppVersion").toString(),
              AppSettings::appVersion() + "+" + AppSettings::buildNumber());
    await(api.call<QVariant>("LOGIN", {}));
    EXPECT_EQ(lastEnvelope().value("SessionId").toString(), "");

    // A caller's own token replaces the signed-in one; a caller's "platform" replaces ours.
    await(api.call<QVariant>("MODIFYPWD", {{"platform", "other"}}, CommandOptions{.sessionId = "own-token"}));
    e = lastEnvelope();
    EXPECT_EQ(e.value("SessionId").toString(), "own-token");
    EXPECT_EQ(e.value("Command").toMap().value("MODIFYPWD").toMap().value("platform").toString(), "other");

    // Some commands send a bare parameter object.
    await(api.call<QVariant>("BARE", {}, CommandOptions{.bareParameters = true}));
    EXPECT_TRUE(lastEnvelope().value("Command").toMap().value("BARE").toMap().isEmpty());
}

TEST_F(RequestLayer, APagedCallSendsPageSizePlatformAndFiltersThatMayOverride) {
    await(api.callPage<QVariant>(PagingParams::create("SKINSEARCH", 3, {{"keyword", "猫"}})));
    QVariantMap p = lastEnvelope().value("Command").toMap().value("SKINSEARCH").toMap();
    EXPECT_EQ(
        p, (QVariantMap{
               {"page", qint64(3)}, {"page_count", qint64(10)}, {"platform", "ft_app"}, {"keyword", "猫"}}));

    await(api.callPage<QVariant>(
        PagingParams::create("SKINSEARCH", 3, {{"page", "7"}, {"page_count", 30}}, 12)));
    p = lastEnvelope().value("Command").toMap().value("SKINSEARCH").toMap();
    EXPECT_EQ(p.value("page").toString(), "7") << "the filter's value, not the page number";
    EXPECT_EQ(p.value("page_count").toLongLong(), 30);
}

TEST_F(RequestLayer, LogoutCarriesTheClosingSessionAndTheBrand) {
    await(api.logout());
    QVariantMap e = lastEnvelope();
    EXPECT_EQ(e.value("SessionId"), QVariant(QString(""))) << "signed out: no session to end, an empty text";
    QVariantMap p = e.value("Command").toMap().value("LOGOUT").toMap();
    EXPECT_EQ(p.value("PlatformBrand"), QVariant(QString(""))) << "before the push start-up, an empty text";
    EXPECT_EQ(p.value("platform").toString(), "ft_app");

    // A sign-out sends the session it closes, then clears it locally.
    ZorvConfig::setPlatformBrand("WINDOWS");
    signIn("sess-closing");
    await(ZorvConfig::deleteAuthentication());
    e = lastEnvelope();
    EXPECT_EQ(e.value("SessionId").toString(), "sess-closing");
    EXPECT_EQ(e.value("Command").toMap().value("LOGOUT").toMap().value("PlatformBrand").toString(),
              "WINDOWS");
    EXPECT_TRUE(ZorvConfig::sessionId().isEmpty());
    EXPECT_FALSE(ZorvConfig::isLogin());
    EXPECT_TRUE(feedback.toasts.isEmpty());
}

TEST_F(RequestLayer, NetworkFailuresShowOneSnackbarAMinute) {
    QVariantMap f{{"command", "APITESTFLAG"}, {"drop", "mid"}, {"times", 3}};
    service.fault(f);
    await(api.callFlag("APITESTFLAG"));
    await(api.callFlag("APITESTFLAG"));
    EXPECT_EQ(feedback.snackbars.size(), 1) << "the second in the same minute is only logged";
    static_cast<ManualClock*>(di().find<Clock>())->advance(60'000);
    await(api.callFlag("APITESTFLAG"));
    EXPECT_EQ(feedback.snackbars.size(), 2);
    EXPECT_TRUE(feedback.toasts.isEmpty());
}

TEST_F(RequestLayer, TwoConcurrentPleaseSignInAnswersSignOutOnceAndGoHome) {
    signIn("sess-expired");
    QVariantMap f = fault(0, R"({"Result":-1,"Message":"请登录"})");
    f.insert("times", 2);
    f.insert("delayMs", 50);
    service.fault(f);

    int claimed = 0;
    auto onError = [&claimed](const ApiException&) {
        ++claimed;
        return true;
    };
    bool firstDone = false, secondDone = false;
    auto run = [&](bool& done) -> QCoro::Task<void> {
        CommandOptions options;
        options.onError = onError;
        co_await api.callFlag("APITESTFLAG", {}, std::move(options));
        done = true;
    };
    run(firstDone);
    run(secondDone);
    ASSERT_TRUE(waitUntil([&] { return firstDone && secondDone; }));

    EXPECT_EQ(navigation.calls, QStringList{"offAll /home"});
    EXPECT_FALSE(ZorvConfig::isLogin());
    EXPECT_TRUE(ZorvConfig::sessionId().isEmpty());
    EXPECT_EQ(claimed, 0) << "the error callback never sees a sign-in request";
    EXPECT_TRUE(feedback.toasts.isEmpty());
    const QVariantList logouts = service.requestsFor("LOGOUT");
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts[0].toMap()["envelope"].toMap()["SessionId"].toString(), "sess-expired");
}

TEST_F(RequestLayer, ASignOutAnsweredWithPleaseSignInStartsNoSecondSignOut) {
    signIn("sess-gone");
    QVariantMap f = fault(0, R"({"Result":-1,"Message":"请登录"})");
    f.remove("command");
    service.fault(f);
    await(ZorvConfig::deleteAuthentication());
    EXPECT_EQ(service.requestsFor("LOGOUT").size(), 1);
    EXPECT_TRUE(navigation.calls.isEmpty());
    EXPECT_TRUE(feedback.toasts.isEmpty());
    EXPECT_FALSE(ZorvConfig::isLogin()) << "the local session is cleared all the same";
}

TEST_F(RequestLayer, NoLogLineCarriesTheEnvelopeTheTokenOrThePassword) {
    LogCapture log;
    service.fault(fault(500, R"({"Result":0,"Message":"服务器错误"})"));
    await(api.call<QVariant>("APITESTFLAG", {{"password", "hunter2-secret"}, {"code", "864209"}},
                             CommandOptions{.sessionId = "tok-abcdef-123"}));
    service.fault(fault(0, R"({"Result":1,"Data":{"x":1}})"));
    await(api.call<QVariant>("APITESTFLAG", {{"password", "hunter2-secret"}},
                             CommandOptions{.sessionId = "tok-abcdef-123"}));
    ASSERT_TRUE(log.contains("返回错误提示: 服务器内部错误"));
    for (const char* secret : {"hunter2-secret", "864209", "tok-abcdef-123", "SessionId", "clientAppVersion"})
        EXPECT_EQ(log.count(secret), 0) << secret;
}

TEST_F(RequestLayer, AnUploadArrivesWholeWithItsFields) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.m4a");
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i * 7 % 251));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    LogCapture log;
    const std::optional<QVariant> answer = await(api.uploadFile<QVariant>(path, "clip.m4a", "file"));
    ASSERT_TRUE(answer);
    const QString uri = answer->toMap().value("uri").toString();
    EXPECT_TRUE(uri.endsWith("clip.m4a"));
    EXPECT_TRUE(log.contains("上传返回数据: "));

    const QVariantMap recorded = service.requests().last().toMap();
    EXPECT_EQ(recorded.value("path").toString(), "/upload2");
    EXPECT_EQ(recorded.value("fields").toMap(),
              (QVariantMap{{"type", "file"}, {"types", "file"}, {"SessionId", ""}, {"platform", "ft_app"}}));
    EXPECT_EQ(recorded.value("file").toMap().value("size").toLongLong(), bytes.size());
    EXPECT_TRUE(
        recorded.value("headers").toMap().value("content-type").toString().startsWith("multipart/form-data"));

    // The stored file is byte for byte what was sent.
    const QByteArray stored = [&] {
        QNetworkAccessManager nam;
        QNetworkReply* r = nam.get(QNetworkRequest(QUrl(service.imageHost() + uri)));
        waitUntil([r] { return r->isFinished(); });
        const QByteArray b = r->readAll();
        r->deleteLater();
        return b;
    }();
    EXPECT_EQ(stored, bytes);

    const auto fromBytes = await(api.upload2Image<QVariant>(QByteArray("\x89PNG..."), "a.png", "photo"));
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(service.requests().last().toMap().value("fields").toMap().value("types").toString(), "photo");

    EXPECT_EQ(await(api.uploadFile<QVariant>(dir.filePath("missing.m4a"), "missing.m4a", "file")),
              std::nullopt);
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);
}

TEST(ExceptionHandler, PresentsByCodeAndIgnores401) {
    RecordingFeedback feedback;
    di().putRef<Feedback>(&feedback);
    auto& minute = static_cast<ManualClock&>(*di().put<Clock>(std::make_unique<ManualClock>(
        QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::LocalTime).toMSecsSinceEpoch())));
    LogCapture log;
    EXPECT_TRUE(handleException(UnauthorisedException(401, "没有权限")));
    EXPECT_FALSE(handleException(BadRequestException(-999, "弱网络环境，稍后重试")));
    ASSERT_TRUE(waitUntil([&] { return feedback.snackbars.size() == 1; }));
    EXPECT_EQ(feedback.snackbars, QStringList{"提示:|弱网络环境，稍后重试"});
    // The network snackbar and the error toast share one gate: within the minute nothing more shows.
    EXPECT_FALSE(handleException(ApiException(7, std::nullopt)));
    EXPECT_TRUE(log.contains("handleException:"));
    minute.advance(60'000);
    EXPECT_FALSE(handleException(ApiException(7, std::nullopt)));
    ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() == 1; }));
    EXPECT_EQ(feedback.toasts[0].text, "未知错误U");
    EXPECT_EQ(feedback.snackbars.size(), 1);

    // A page action's failure is logged and presented, never passed on; the overlay goes.
    minute.advance(60'000);
    kavri::testing::await(request(
        []() -> QCoro::Task<void> {
            co_await QCoro::sleepFor(1ms);
            throw ApiException(3, QString("保存失败"));
        },
        true, "保存中"));
    EXPECT_TRUE(log.contains("E-request-handleException:"));
    EXPECT_EQ(feedback.loadings, QStringList{"保存中"});
    EXPECT_EQ(feedback.dismissed, 1);
    ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() == 2; }));
    EXPECT_EQ(feedback.toasts[1].text, "保存失败");
    di().reset();
}

TEST(TransportFailures, EachKindHasItsOwnMessage) {
    const QList<std::pair<TransportFailure, QString>> table = {
        {TransportFailure::ConnectTimeout, "连接超时，请检查网络设置"},
        {TransportFailure::SendTimeout, "请求超时，请检查网络设置"},
        {TransportFailure::ReceiveTimeout, "响应超时，请检查网络设置"},
        {TransportFailure::BadCertificate, "证书过期或损坏"},
        {TransportFailure::Cancelled, "请求取消，请重新请求"},
        {TransportFailure::ConnectionError, "弱网络环境，稍后重试"},
        {TransportFailure::Other, "网络连接：未知错误"},
    };
    for (const auto& [kind, message] : table) {
        const ApiException e = api_errors::fromTransport(kind);
        EXPECT_EQ(e.code(), -999);
        EXPECT_TRUE(e.isBadRequest());
        EXPECT_EQ(e.message(), message);
    }
}

TEST_F(RequestLayer, TheAnswerCallbackSeesEveryReadableAnswerBeforeItsResultIsTested) {
    QList<qint64> results;
    auto options = [&results] {
        CommandOptions o;
        o.onResponse = [&results](const ApiResponse<QVariant>& r) { results << r.result; };
        return o;
    };
    service.fault(fault(0, R"({"Result":0,"Message":"已删除"})"));
    await(api.call<QVariant>("APITESTFLAG", {}, options()));
    service.fault(fault(0, R"({"Result":1,"Data":{"id":"9"}})"));
    const auto ok = await(api.call<QVariant>("APITESTFLAG", {}, options()));
    service.fault(fault(500, R"({"Result":1})"));
    await(api.call<QVariant>("APITESTFLAG", {}, options()));
    EXPECT_EQ(results, (QList<qint64>{0, 1})) << "a failed HTTP answer is not handed to it";
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->toMap().value("id").toString(), "9");
}

// Data of the wrong kind is no silent nothing: one log line names the command and the reason,
// and the user sees the message of an unreadable answer, never the parser's words.
TEST_F(RequestLayer, DataOfTheWrongKindIsLoggedOnceAndShownAsAnUnreadableAnswer) {
    struct Case {
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"Result":1,"Data":[{"MemberId":"1"}]})",
         "返回数据无法读取 [APITESTFLAG]: wanted MemberSelfEntity, found List<dynamic>"},
        {R"({"Result":1,"Data":"text"})",
         "返回数据无法读取 [APITESTFLAG]: wanted MemberSelfEntity, found String"},
        {R"({"Result":1,"Data":{"MemberId":"1"}} trailing)", "返回数据无法读取 [APITESTFLAG]: "},
        {"{\"Result\":1,", "返回数据无法读取 [APITESTFLAG]: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        service.reset();
        service.fault(fault(0, c.body));
        feedback = RecordingFeedback();
        LogCapture log;
        EXPECT_FALSE(await(api.call<MemberSelfEntity>("APITESTFLAG")));
        EXPECT_EQ(log.count(QString::fromUtf8(c.logged)), 1);
        ASSERT_EQ(feedback.toasts.size(), 1);
        EXPECT_EQ(feedback.toasts[0].text, "未知错误U");
        EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);
    }
    // A list where a page or a list is wanted, through the same path.
    service.fault(fault(0, R"({"Result":1,"Data":{"a":1}})"));
    feedback = RecordingFeedback();
    EXPECT_FALSE(await(api.call<QList<MemberSelfEntity>>("APITESTFLAG")));
    EXPECT_EQ(feedback.toasts.size(), 1);

    // An empty "暂无数据" answer brings no data to read: logged, nothing shown.
    service.fault(fault(0, R"({"Result":0,"Message":"暂无数据","Data":[]})"));
    feedback = RecordingFeedback();
    LogCapture log;
    EXPECT_FALSE(await(api.call<MemberSelfEntity>("APITESTFLAG")));
    EXPECT_TRUE(feedback.toasts.isEmpty());
    EXPECT_EQ(log.count("返回数据无法读取 [APITESTFLAG]"), 1);
}

// The empty success hands on an empty page or list, so a list shows its empty view; a record
// cannot come of no data and stays missing, and a flag is never true. Nothing is shown for it.
TEST_F(RequestLayer, AnEmptySuccessIsAnEmptyPageOrListAndStillNoRecordOrFlag) {
    const QByteArray empty = R"({"Result":0,"Message":"暂无数据"})";
    const QByteArray emptyWithText = R"({"Result":0,"Message":"暂无数据","Data":""})";
    for (const QByteArray& body : {empty, emptyWithText}) {
        SCOPED_TRACE(body.toStdString());
        feedback = RecordingFeedback();
        service.fault(fault(0, body));
        const auto page = await(api.callPage<MemberSelfEntity>(PagingParams::create("APITESTFLAG", 1)));
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->list);
        EXPECT_TRUE(page->list->isEmpty());
        EXPECT_FALSE(page->listLost);
        EXPECT_EQ(page->rowCount, "0");
        EXPECT_FALSE(page->totalPages);
        service.fault(fault(0, body));
        const auto list = await(api.call<QList<MemberSelfEntity>>("APITESTFLAG"));
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->isEmpty());
        service.fault(fault(0, body));
        EXPECT_FALSE(await(api.call<MemberSelfEntity>("APITESTFLAG")));
        service.fault(fault(0, body));
        EXPECT_FALSE(await(api.callFlag("APITESTFLAG")).value_or(false));
        EXPECT_TRUE(feedback.toasts.isEmpty());
        EXPECT_TRUE(feedback.snackbars.isEmpty());
    }
    // Any other "Result" 0 is still a failure, shown, and no empty page.
    service.fault(fault(0, R"({"Result":0,"Message":"余额不足"})"));
    feedback = RecordingFeedback();
    EXPECT_FALSE(await(api.callPage<MemberSelfEntity>(PagingParams::create("APITESTFLAG", 1))));
    EXPECT_EQ(feedback.toasts.size(), 1);
}

// A refusal the service explains is the page's message, not a fault: its log line has no stack.
// An answer that cannot be read is unexpected and keeps its stack.
TEST_F(RequestLayer, ARefusalLogsOneLineAndAnUnexpectedFailureItsStack) {
    const auto lineOf = [](const LogCapture& log, const QString& start) {
        for (const QString& line : log.lines())
            if (line.startsWith(start))
                return line;
        return QString();
    };
    const struct {
        const char* name;
        QVariantMap fault;
        const char* line;
        bool stack;
    } cases[] = {
        {"a refusal", fault(0, R"({"Result":0,"Message":"余额不足"})"), "返回错误提示: 余额不足", false},
        {"a refusal with the service's code",
         fault(404, R"({"Result":0,"Message":"已下架","ErrorCode":"12"})"), "返回错误提示: 已下架", false},
        {"no JSON", fault(0, "<html>", "text/html"), "返回错误提示: 未知错误U", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        service.fault(c.fault);
        EXPECT_FALSE(await(api.callFlag("APITESTFLAG")));
        const QString line = lineOf(log, QString::fromUtf8(c.line));
        ASSERT_FALSE(line.isEmpty()) << log.lines().join(" | ").toStdString();
        EXPECT_EQ(line.contains('\n'), c.stack) << line.toStdString();
    }
}

namespace {
QCoro::Task<void> callAndMark(ApiService* api, bool* done) {
    co_await api->callFlag(QStringLiteral("APITESTFLAG"));
    *done = true;
}
} // namespace

// A "请登录" answer to a request sent before a sign-out the user started (from settings)
// speaks of the session that sign-out closed: it must not sign out the next user.
TEST_F(RequestLayer, AStalePleaseSignInAfterTheUsersOwnSignOutLeavesTheNextUserSignedIn) {
    signIn("sess-first");
    QVariantMap f = fault(0, R"({"Result":-1,"Message":"请登录"})");
    // Held until the second user is in: a delay could run out during the sign-out on a loaded
    // machine, and the answer would then come while the first user was still signed in.
    f.insert("hold", true);
    service.fault(f);
    bool done = false;
    callAndMark(&api, &done);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("APITESTFLAG").size() == 1; }));
    await(ZorvConfig::deleteAuthentication()); // the user signs out from the settings
    signIn("sess-second");
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(ZorvConfig::isLogin());
    EXPECT_EQ(ZorvConfig::sessionId(), "sess-second");
    EXPECT_EQ(service.requestsFor("LOGOUT").size(), 1);
    EXPECT_TRUE(navigation.calls.isEmpty());
    EXPECT_TRUE(feedback.toasts.isEmpty());
}

// The service's held answer, which tests use to look at a request's in-between state for as
// long as they need: it comes only when the test lets it go, and only the held one waits.
TEST_F(RequestLayer, AHeldAnswerComesOnlyWhenTheTestLetsItGo) {
    signIn("sess-first");
    service.fault({{"command", "APITESTFLAG"}, {"hold", true}});
    bool held = false;
    callAndMark(&api, &held);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("APITESTFLAG").size() == 1; }));
    bool next = false;
    callAndMark(&api, &next); // the fault was used up: this one is answered at once
    ASSERT_TRUE(waitUntil([&] { return next; }));
    EXPECT_FALSE(held);
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return held; }));
    EXPECT_EQ(service.release(), 0);
}

// An answer of megabytes (a post whose comments are very long) is read on a worker and reaches
// the caller as a small one does: the same value, the answer callback on the UI thread, and its
// failures logged and shown alike.
TEST_F(RequestLayer, ALargeAnswerIsReadOffTheUiThreadAndEndsAsASmallOneDoes) {
    QVariantList list;
    for (int i = 0; i < 8; ++i)
        list << QVariantMap{{"id", QString::number(i)},
                            {"content", QString(100'000, QChar(0x8BC4)) + QString::number(i)}};
    const QVariantMap data{{"list", list}};
    const QByteArray large = json::write(QVariantMap{{"Result", 1}, {"Data", data}});
    ASSERT_GE(large.size(), RequestClient::kConvertElsewhereBytes);

    service.fault(fault(0, large));
    int answersSeen = 0;
    bool seenOnUiThread = false;
    CommandOptions options;
    options.onResponse = [&](const ApiResponse<QVariant>& r) {
        ++answersSeen;
        seenOnUiThread = QThread::currentThread() == qApp->thread() && r.result == 1;
    };
    const auto value = await(api.call<QVariant>("APITESTFLAG", {}, std::move(options)));
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, QVariant(data));
    EXPECT_EQ(answersSeen, 1);
    EXPECT_TRUE(seenOnUiThread);

    struct Case {
        const char* name;
        QByteArray body;
        bool large;
        QString shown;
        const char* logged;
        int loggedElsewhere; // a parse failure is logged where the answer is read
    };
    const Case cases[] = {
        {"cut off", large.chopped(3), true, "未知错误U", "返回数据无法读取 [APITESTFLAG]: ", 1},
        {"of the wrong kind", json::write(QVariantMap{{"Result", 1}, {"Data", list}}), true, "未知错误U",
         "wanted MemberSelfEntity, found List<dynamic>", 0},
        {"a refusal", json::write(QVariantMap{{"Result", 0}, {"Message", "余额不足"}, {"Data", data}}), true,
         "余额不足", nullptr, 0},
        {"small and cut off", QByteArray(R"({"Result":1,"Data":{"MemberId":"1"})"), false, "未知错误U",
         "返回数据无法读取 [APITESTFLAG]: ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.body.size() >= RequestClient::kConvertElsewhereBytes, c.large);
        service.reset();
        service.fault(fault(0, c.body));
        feedback = RecordingFeedback();
        LogCapture log;
        EXPECT_FALSE(await(api.call<MemberSelfEntity>("APITESTFLAG")));
        ASSERT_EQ(feedback.toasts.size(), 1);
        EXPECT_EQ(feedback.toasts[0].text, c.shown);
        if (!c.logged)
            continue;
        EXPECT_EQ(log.count(QString::fromUtf8(c.logged)), 1);
        EXPECT_EQ(log.countFromOtherThreads(QString::fromUtf8(c.logged)), c.loggedElsewhere);
    }
}

// An answer kept in the pieces it came in (a large one is joined on the worker that reads it)
// tells its whole size and joins to its bytes in order, whatever its pieces, and keeps none of
// them beside the joined body.
TEST(HttpAnswers, PiecesJoinInOrderToTheWholeBody) {
    const struct {
        const char* name;
        QByteArray body;
        std::vector<QByteArray> pieces;
        QByteArray whole;
    } cases[] = {
        {"a body alone", "{\"Result\":1}", {}, "{\"Result\":1}"},
        {"one piece", {}, {"{\"Result\":1}"}, "{\"Result\":1}"},
        {"many pieces", {}, {"{\"Res", "ult\"", ":1", "}"}, "{\"Result\":1}"},
        {"a body and pieces", "{\"Res", {"ult\":", "1}"}, "{\"Result\":1}"},
        {"empty pieces among them", {}, {"", "{\"Result\"", "", ":1}", ""}, "{\"Result\":1}"},
        {"nothing", {}, {}, {}},
    };
    for (const auto& c : cases) {
        HttpAnswer answer{200, c.body, c.pieces};
        EXPECT_EQ(answer.size(), c.whole.size()) << c.name;
        answer.join();
        EXPECT_EQ(answer.body, c.whole) << c.name;
        EXPECT_TRUE(answer.pieces.empty()) << c.name;
        EXPECT_EQ(answer.size(), c.whole.size()) << c.name;
    }
}

namespace {
QCoro::Task<void> flagInto(ApiService& api, std::optional<bool>* out, bool* done) {
    *out = co_await api.callFlag("APITESTFLAG");
    *done = true;
}
} // namespace

// An answer that arrives before the window's first frame is handed over after it: the server has
// answered, the caller hears nothing while the gate is closed, and hears it once it opens. A gate
// left closed opens by itself.
TEST_F(RequestLayer, AnAnswerBeforeTheFirstFrameIsHandedOverAfterIt) {
    service.fault(
        QVariantMap{{"command", "APITESTFLAG"}, {"times", 2}, {"body", R"({"Result":1,"Data":[]})"}});
    FirstFrameGate::close();
    auto reopen = qScopeGuard([] { FirstFrameGate::open(); });
    std::optional<bool> flag;
    bool done = false;
    auto call = flagInto(api, &flag, &done);
    // The answer is back and waits at the gate.
    ASSERT_TRUE(waitUntil([&] { return FirstFrameGate::waitingCount() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(done) << "handed over before the first frame";
    FirstFrameGate::open();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(flag, true);

    done = false;
    FirstFrameGate::close();
    auto late = flagInto(api, &flag, &done);
    EXPECT_TRUE(waitUntil([&] { return done; }, FirstFrameGate::kLongestHoldMs + 3000))
        << "a gate no frame opens opens by itself";
}
