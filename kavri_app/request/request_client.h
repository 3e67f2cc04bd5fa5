#pragma once
// The one road from the application to the service's HTTP API.
//
// Commands go as a JSON envelope to "/gateway", uploads as a multipart form to "/upload2".
// A call yields the converted "Data" or nothing: every failure (transport, HTTP status,
// unreadable answer, business "Result") is presented here, after which the call yields
// nothing and never throws. Nothing is retried. An answer of half a megabyte or more is read
// and converted on a worker thread; everything else about it happens on the UI thread.
#include "kavri_app/framework/core/request_owner.h"
#include "kavri_app/models/api_response/api_response_entity.h"
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/request/exception.h"
#include "kavri_app/request/token_interceptor.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kavri {

// Claims a failure when it returns true: nothing else is shown.
using OnError = std::function<bool(const ApiException&)>;
// Sees every answer with HTTP status 200 before its "Result" is tested.
using OnResponse = std::function<void(const ApiResponse<QVariant>&)>;

struct CallOptions {
    OnError onError;
    OnResponse onResponse;
    // The sign-out's own command: a "请登录" answer to it must not start another sign-out.
    bool isSignOut = false;
    // The page controller that sent it, where one did (see RequestOwnerScope): its failure is
    // not shown once that controller went.
    QPointer<QObject> owner;
    bool owned = false;
};

// A multipart upload: text fields in order, then the file part "file".
struct UploadForm {
    QList<std::pair<QString, QString>> fields;
    QString fileName;
    QByteArray fileBytes; // the file part's bytes, unless filePath is set
    QString filePath;     // when set, the part streams from this file
    // Bytes of the whole body sent so far and its size, as they leave; on the UI thread.
    std::function<void(qint64 sent, qint64 total)> onProgress;
};

using RequestData = std::variant<std::monostate, QVariantMap, UploadForm>;

// A 2xx HTTP answer as received.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
    // The body still in the pieces it came in (then `body` is empty): a large one is joined on
    // the thread that reads it, not on the UI thread.
    std::vector<QByteArray> pieces;

    qsizetype size() const;
    // Makes `body` of the pieces, letting each go once copied.
    void join();
};

// The parsed answer body; valid while it lives (conversion reads straight from it).
class ParsedAnswer {
public:
    // Throws ApiException (-1, the parser's message) when the body is no JSON.
    explicit ParsedAnswer(const QByteArray& body);
    JsonElement root() const { return _document.root(); }

private:
    JsonDocument _document;
};

class RequestClient final : public QObject {
    Q_OBJECT
public:
    RequestClient();

    // Adds "clientAppVersion" to the envelope and posts it to "/gateway".
    template <class T> QCoro::Task<std::optional<T>> post(QVariantMap envelope, CallOptions options = {}) {
        envelope.insert(QStringLiteral("clientAppVersion"), clientVersion());
        return request<T>(QStringLiteral("/gateway"), std::move(envelope), QStringLiteral("POST"),
                          std::move(options));
    }

    template <class T> QCoro::Task<std::optional<T>> upload2(UploadForm form) {
        return request<T>(QStringLiteral("/upload2"), std::move(form), QStringLiteral("upload2"), {});
    }

    template <class T>
    QCoro::Task<std::optional<T>> request(QString path, RequestData data, QString method,
                                          CallOptions options) {
        const InFlight counted;
        const quint64 signOutsBefore = signOutsSoFar();
        if (!options.owned)
            if (QObject* owner = RequestOwnerScope::current()) {
                options.owner = owner;
                options.owned = true;
            }
        const QString command = commandName(path, data);
        std::exception_ptr failure;
        try {
            HttpAnswer answer = co_await send(path, std::move(data), method);
            if (answer.size() < kConvertElsewhereBytes) {
                answer.join();
                co_return handleResponse<T>(answer, options.onResponse, command);
            }
            // A list of long texts can take the UI thread longer than a frame to read. The job
            // is a named local: a lambda made inside the co_await had its captures destroyed
            // twice (g++ 12).
            const std::shared_ptr<ConversionJob> job =
                std::make_shared<DecodeJob<T>>(std::move(answer), bool(options.onResponse), command);
            co_await convertElsewhere(job);
            co_return finishResponse<T>(static_cast<DecodeJob<T>&>(*job).take(), options.onResponse, command);
        } catch (...) {
            failure = std::current_exception();
        }
        co_await handleFailure(failure, options, signOutsBefore);
        co_return std::nullopt;
    }

    // "<app version>+<build number>", each part "null" while unknown.
    static QString clientVersion();

    // Commands and uploads of this process sent and not yet answered to their callers: a test, a
    // walk or a benchmark waits for a page's answers by it instead of by a delay.
    static int inFlight();

    // Unwraps a 2xx answer: throws ApiException for anything but success. An answer that
    // cannot be read, or whose "Data" is of another kind than T, is logged once with the
    // command's name and fails as an unreadable answer.
    template <class T>
    static std::optional<T> handleResponse(const HttpAnswer& answer, const OnResponse& onResponse,
                                           const QString& command = {}) {
        return finishResponse<T>(decode<T>(answer, bool(onResponse), command), onResponse, command);
    }

    // Counts one request from its start to the end of its handling.
    struct InFlight {
        InFlight() { countInFlight(1); }
        ~InFlight() { countInFlight(-1); }
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;
    };
    static void countInFlight(int change);

    // Answers from this size on are converted on a worker thread.
    static constexpr qsizetype kConvertElsewhereBytes = 512 * 1024;

    // The answer read into T, and as a dynamic value when `seen` is wanted. Touches nothing
    // but its arguments and the log, so it runs on any thread.
    template <class T> struct Decoded {
        ApiResponse<T> response;
        std::optional<ApiResponse<QVariant>> seen;
    };
    template <class T>
    static Decoded<T> decode(const HttpAnswer& answer, bool wantSeen, const QString& command) {
        if (answer.status != 200)
            throwUnexpectedStatus(answer.status);
        std::optional<ApiResponse<T>> response;
        std::optional<ApiResponse<QVariant>> seen;
        try {
            const ParsedAnswer parsed(answer.body);
            response = ApiResponse<T>::fromJson(parsed.root());
            if (wantSeen)
                seen = ApiResponse<QVariant>::fromJson(parsed.root());
        } catch (const std::exception& e) {
            throwUnreadable(command, QString::fromUtf8(e.what()));
        }
        return {std::move(*response), std::move(seen)};
    }

    // Work for the answers' worker thread.
    struct ConversionJob {
        virtual ~ConversionJob() = default;
        virtual void run() = 0;
    };
    // decode<T> of one answer; take() gives its result or throws its failure, on the UI thread.
    template <class T> struct DecodeJob final : ConversionJob {
        DecodeJob(HttpAnswer a, bool s, QString c)
            : answer(std::move(a)), wantSeen(s), command(std::move(c)) {}
        void run() override {
            try {
                answer.join();
                decoded.emplace(decode<T>(answer, wantSeen, command));
            } catch (...) {
                failure = std::current_exception();
            }
            // Megabytes of it, given back here rather than on the UI thread.
            answer = HttpAnswer();
        }
        Decoded<T> take() {
            if (failure)
                std::rethrow_exception(failure);
            return std::move(*decoded);
        }
        HttpAnswer answer;
        const bool wantSeen;
        const QString command;
        std::optional<Decoded<T>> decoded;
        std::exception_ptr failure;
    };

    // The rest of the answer's way, on the UI thread: the callback, then the business test.
    template <class T>
    static std::optional<T> finishResponse(Decoded<T>&& decoded, const OnResponse& onResponse,
                                           const QString& command) {
        if (onResponse)
            onResponse(*decoded.seen);
        if (decoded.response.dataFailure)
            reportDataMismatch(command, *decoded.response.dataFailure, decoded.response.result >= 1);
        return handleBusinessResponse(std::move(decoded.response));
    }

    // The business test: "Result" 1 or more, or 0 with "暂无数据", is success. The empty
    // success brings no "Data": a list or a page is then an empty one, not a missing answer.
    template <class T> static std::optional<T> handleBusinessResponse(ApiResponse<T>&& response) {
        if (!isBusinessSuccess(response))
            throw ApiException::refusal(int(response.result), response.message);
        if (!response.data && isEmptySuccess(response))
            return EmptyAnswer<T>::value();
        return std::move(response.data);
    }
    static bool isBusinessSuccess(const ApiResponseHead& head);
    static bool isEmptySuccess(const ApiResponseHead& head);

    // Every sign-out started so far, by the request layer or by the user.
    static quint64 signOutsSoFar();

    // The error path: maps, logs and presents the failure ("请登录" signs out and goes home).
    // signOutsBefore is the count of sign-outs started when the request was sent.
    QCoro::Task<void> handleFailure(std::exception_ptr failure, const CallOptions& options,
                                    quint64 signOutsBefore);

Q_SIGNALS:
    void signOutFinished();

private:
    QCoro::Task<HttpAnswer> send(QString path, RequestData data, QString method);
    // Runs `job` on the answers' worker thread, one after another; resumes on the UI thread.
    static QCoro::Task<void> convertElsewhere(std::shared_ptr<ConversionJob> job);
    QCoro::Task<void> signOutOnce(quint64 signOutsBefore);
    [[noreturn]] static void throwUnexpectedStatus(int status);
    // The command of an envelope ("Command": {name: ...}), or the path of an upload.
    static QString commandName(const QString& path, const RequestData& data);
    // Logs why the answer to command could not be read; throws the unreadable-answer failure.
    [[noreturn]] static void throwUnreadable(const QString& command, const QString& detail);
    // Logs the mismatch; throws the unreadable-answer failure when the call succeeded (an
    // empty "暂无数据" answer only logs: it brings no data to read).
    static void reportDataMismatch(const QString& command, const QString& detail, bool fail);

    QNetworkAccessManager* const _http;
    const TokenInterceptor _interceptor{};
    bool _signingOut = false;
};

// The process-wide client, created on first use.
RequestClient& requestClient();

} // namespace kavri
