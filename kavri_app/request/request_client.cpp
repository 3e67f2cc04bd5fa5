#include "kavri_app/request/request_client.h"

#include "kavri_app/platform/first_frame_gate.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/request/bounded_body.h"
#include "kavri_app/request/config.h"
#include "kavri_app/utils/storage/serial_worker.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <cstring>
#include <memory>
#include <utility>

namespace kavri {

// ---- parsed answers ---------------------------------------------------------------------

// An answer is parsed and converted in one go on one thread, so that thread's parser serves it.
ParsedAnswer::ParsedAnswer(const QByteArray& body) {
    QString error;
    if (!_document.parse(body, &error))
        throw ApiException(-1, error);
}

// ---- time-outs --------------------------------------------------------------------------

namespace {

// Watches one reply through its three phases (connecting, sending, receiving) and aborts it
// when a phase runs out of time or the answer grows beyond its limit. Connecting has its
// time-out; sending counts as stalled only while no bytes move, so a long upload is not cut
// off; the whole answer, from the end of sending to its last byte, must arrive within the
// receive time-out, so a server that drips bytes cannot keep a call pending for ever.
class ReplyWatch final : public QObject {
public:
    explicit ReplyWatch(QNetworkReply* reply)
        : QObject(reply), _reply(reply), _body(new BoundedBody(reply, RequestConfig::maxAnswerBytes())) {
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] {
            _expired = _phase;
            _reply->abort();
        });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            if (sent > 0 && _phase != Phase::Receive)
                enter(Phase::Send);
        });
        connect(reply, &QNetworkReply::requestSent, this, [this] { enterReceive(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { enterReceive(); });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64) { enterReceive(); });
        connect(reply, &QNetworkReply::finished, this, [this] { _timer.stop(); });
        enter(Phase::Connect);
    }

    // The whole body received.
    std::vector<QByteArray> takePieces() { return _body->takePieces(); }

    std::optional<TransportFailure> failure() const {
        if (_body->tooLarge())
            return TransportFailure::Other;
        if (!_expired)
            return std::nullopt;
        switch (*_expired) {
        case Phase::Connect:
            return TransportFailure::ConnectTimeout;
        case Phase::Send:
            return TransportFailure::SendTimeout;
        case Phase::Receive:
            return TransportFailure::ReceiveTimeout;
        }
        return TransportFailure::Other;
    }

private:
    enum class Phase { Connect, Send, Receive };

    void enter(Phase phase) {
        _phase = phase;
        _timer.start(phase == Phase::Connect ? RequestConfig::connectTimeout()
                     : phase == Phase::Send  ? RequestConfig::sendTimeout()
                                             : RequestConfig::receiveTimeout());
    }
    // The answer's deadline starts once; later bytes do not move it.
    void enterReceive() {
        if (_phase != Phase::Receive)
            enter(Phase::Receive);
    }
    QNetworkReply* _reply;
    QTimer _timer;
    Phase _phase = Phase::Connect;
    std::optional<Phase> _expired;
    BoundedBody* _body; // a child of the reply, as this watch is
};

TransportFailure transportFailure(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return TransportFailure::Cancelled;
    case QNetworkReply::TimeoutError:
        return TransportFailure::ReceiveTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportFailure::BadCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // the connection closed and the one-shot body refused a resend
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return TransportFailure::ConnectionError;
    default:
        return TransportFailure::Other;
    }
}

// Network-layer and proxy errors are below 200 in Qt's numbering; content and protocol
// errors (which come with an HTTP status) from 200 on.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && int(error) < int(QNetworkReply::ContentAccessDenied);
}

// A request body that can be read exactly once. Qt resends a request by itself when a kept
// connection closes before the answer starts; for a command (an order, a payment) that
// would run it twice on the server. A body that cannot be rewound turns that resend into
// a failure instead, so every request reaches the service at most once.
class OneShotBody final : public QIODevice {
public:
    OneShotBody(QList<QByteArray> parts, QIODevice* file = nullptr, int fileAt = -1)
        : _parts(std::move(parts)), _file(file), _fileAt(fileAt) {
        if (_file)
            _file->setParent(this);
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 size() const override {
        qint64 n = 0;
        for (const QByteArray& p : _parts)
            n += p.size();
        return n + (_file ? _file->size() : 0);
    }
    qint64 bytesAvailable() const override { return size() - _read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return _read >= size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 total = 0;
        while (total < maxSize && _segment <= _parts.size()) {
            qint64 got = 0;
            if (_segment == _fileAt && _file && !_fileDone) {
                got = _file->read(data + total, maxSize - total);
                if (got < 0)
                    return total ? total : -1;
                if (got == 0) {
                    _fileDone = true;
                    continue;
                }
            } else if (_segment < _parts.size()) {
                const QByteArray& part = _parts.at(_segment);
                got = qMin<qint64>(maxSize - total, part.size() - _offset);
                memcpy(data + total, part.constData() + _offset, size_t(got));
                _offset += got;
                if (_offset >= part.size()) {
                    _offset = 0;
                    ++_segment;
                }
                if (got == 0)
                    continue;
            } else {
                break;
            }
            total += got;
            _read += got;
        }
        return total;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QList<QByteArray> _parts;
    QIODevice* _file;
    int _fileAt; // the file is read before part number _fileAt
    bool _fileDone = false;
    int _segment = 0;
    qint64 _offset = 0;
    qint64 _read = 0;
};

struct Body {
    OneShotBody* device;
    QByteArray contentType;
};

QByteArray formFieldName(const QString& name) {
    QString n = name;
    n.replace(u'"', u'_').replace(u'\r', u'_').replace(u'\n', u'_');
    return n.toUtf8();
}

Body multipartBody(const UploadForm& form) {
    const QByteArray boundary = "kavri-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray head;
    for (const auto& [name, value] : form.fields) {
        head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + formFieldName(name) +
                "\"\r\n\r\n";
        head += value.toUtf8() + "\r\n";
    }
    head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
            formFieldName(form.fileName) + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    const QByteArray tail = "\r\n--" + boundary + "--\r\n";
    const QByteArray contentType = "multipart/form-data; boundary=" + boundary;
    if (form.filePath.isEmpty())
        return {new OneShotBody({head, form.fileBytes, tail}), contentType};
    auto file = std::make_unique<QFile>(form.filePath);
    if (!file->open(QIODevice::ReadOnly))
        throw ApiException(-1, QStringLiteral("无法读取文件: ") + file->errorString());
    return {new OneShotBody({head, tail}, file.release(), 1), contentType};
}

Body jsonBody(const QByteArray& json) {
    return {new OneShotBody({json}), "application/json"};
}

struct DeleteLater {
    void operator()(QObject* o) const { o->deleteLater(); }
};

const QString& pleaseSignIn() {
    static const QString text = QStringLiteral("请登录");
    return text;
}

} // namespace

// ---- the client -------------------------------------------------------------------------

RequestClient::RequestClient() : _http(new QNetworkAccessManager(this)) {
    // A redirect could lead to another host; the client talks only to its own.
    _http->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

RequestClient& requestClient() {
    static RequestClient* client = new RequestClient; // never disposed: requests may be in flight at exit
    return *client;
}

namespace {
int requestsInFlight = 0;
} // namespace

int RequestClient::inFlight() {
    return requestsInFlight;
}

void RequestClient::countInFlight(int change) {
    requestsInFlight += change;
}

QString RequestClient::clientVersion() {
    // The build's own version until the configuration start-up has read the package's, so a
    // command sent before that (the home's first requests) carries it too.
    return ZorvConfig::appVersion().value_or(AppSettings::appVersion()) + QLatin1Char('+') +
           ZorvConfig::appBuildNumber().value_or(AppSettings::buildNumber());
}

qsizetype HttpAnswer::size() const {
    qsizetype all = body.size();
    for (const QByteArray& piece : pieces)
        all += piece.size();
    return all;
}

void HttpAnswer::join() {
    if (pieces.empty())
        return;
    if (body.isEmpty() && pieces.size() == 1) {
        body = std::move(pieces.front());
        pieces.clear();
        return;
    }
    // With room for the parser's padding, so the joined body is parsed where it lies.
    QByteArray whole;
    whole.reserve(size() + JsonDocument::kPadding);
    whole.resize(size());
    char* at = whole.data();
    std::memcpy(at, body.constData(), size_t(body.size()));
    at += body.size();
    for (QByteArray& piece : pieces) {
        std::memcpy(at, piece.constData(), size_t(piece.size()));
        at += piece.size();
        piece = QByteArray();
    }
    pieces.clear();
    body = std::move(whole);
}

namespace {
void runConversion(const std::shared_ptr<RequestClient::ConversionJob>& job) {
    job->run();
    // Only large answers come here: the worker keeps no buffers of their size between them.
    JsonDocument::releaseThreadParser();
}
} // namespace

QCoro::Task<void> RequestClient::convertElsewhere(std::shared_ptr<ConversionJob> job) {
    // Made by the first large answer; a conversion under way at exit finishes before it goes.
    static SerialWorker worker;
    const std::function<void()> work = std::bind(runConversion, job);
    co_await worker.run(work);
}

quint64 RequestClient::signOutsSoFar() {
    return ZorvConfig::signOutCount();
}

bool RequestClient::isBusinessSuccess(const ApiResponseHead& head) {
    return head.result >= 1 || isEmptySuccess(head);
}

bool RequestClient::isEmptySuccess(const ApiResponseHead& head) {
    return head.result == 0 && head.message == QStringLiteral("暂无数据");
}

QString RequestClient::commandName(const QString& path, const RequestData& data) {
    if (const QVariantMap* envelope = std::get_if<QVariantMap>(&data)) {
        const QVariantMap command = envelope->value(QStringLiteral("Command")).toMap();
        if (!command.isEmpty())
            return command.firstKey();
    }
    return path;
}

void RequestClient::throwUnreadable(const QString& command, const QString& detail) {
    // The parser's words are for the log; the user gets the message of an unreadable answer.
    qWarning().noquote() << QStringLiteral("返回数据无法读取 [%1]: %2").arg(command, detail);
    throw ApiException(-1, api_errors::unknownMessage());
}

void RequestClient::reportDataMismatch(const QString& command, const QString& detail, bool fail) {
    if (fail)
        throwUnreadable(command, detail);
    qWarning().noquote() << QStringLiteral("返回数据无法读取 [%1]: %2").arg(command, detail);
}

void RequestClient::throwUnexpectedStatus(int status) {
    qDebug().noquote() << QStringLiteral("response.statusCode ") + QString::number(status);
    throw ApiException(status, api_errors::unknownMessage());
}

QCoro::Task<HttpAnswer> RequestClient::send(QString path, RequestData data, QString method) {
    const QUrl url(RequestConfig::baseUrl() + path);
    if (!AppSettings::isAllowedServiceUrl(url))
        throw ApiException(-1, QStringLiteral("服务地址不被接受"));
    QNetworkRequest request(url);
    _interceptor.onRequest(request);

    const bool isUpload = method == QLatin1String("upload") || method == QLatin1String("upload2");
    Body body{nullptr, {}};
    std::function<void(qint64, qint64)> onProgress;
    if (isUpload) {
        const UploadForm* form = std::get_if<UploadForm>(&data);
        if (!form)
            throw ApiException(-1, QStringLiteral("上传缺少表单"));
        body = multipartBody(*form);
        onProgress = form->onProgress;
    } else {
        const QVariantMap* map = std::get_if<QVariantMap>(&data);
        body = jsonBody(map ? json::write(*map) : QByteArray());
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.device->size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        _http->sendCustomRequest(request, isUpload ? QByteArray("POST") : method.toLatin1(), body.device));
    body.device->setParent(reply.get());
    const QPointer<ReplyWatch> watch = new ReplyWatch(reply.get());
    if (onProgress)
        connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                [onProgress](qint64 sent, qint64 total) { onProgress(sent, total); });
    co_await reply.get();
    // An answer that came before the window's first frame is handled after it.
    co_await FirstFrameGate::passage();

    if (watch)
        if (const auto failure = watch->failure())
            throw api_errors::fromTransport(*failure);
    _interceptor.onResponse(*reply);
    const QNetworkReply::NetworkError error = reply->error();
    if (isTransportError(error))
        throw api_errors::fromTransport(transportFailure(error));
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid())
        throw api_errors::fromTransport(error == QNetworkReply::NoError ? TransportFailure::Other
                                                                        : transportFailure(error));
    HttpAnswer answer;
    answer.status = statusAttribute.toInt();
    if (watch)
        answer.pieces = watch->takePieces();
    else
        answer.body = reply->readAll();
    if (answer.status < 200 || answer.status > 299) {
        answer.join();
        throw api_errors::fromBadResponse(
            answer.status, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(),
            answer.body);
    }
    if (isUpload) // the status and size only: the answer is an envelope
        qDebug().noquote()
            << QStringLiteral("上传返回数据: HTTP %1, %2 bytes").arg(answer.status).arg(answer.size());
    co_return answer;
}

QCoro::Task<void> RequestClient::handleFailure(std::exception_ptr failure, const CallOptions& options,
                                               quint64 signOutsBefore) {
    const ApiException exception = ApiException::from(failure);
    const QString said =
        QStringLiteral("返回错误提示: ") + exception.message().value_or(QStringLiteral("null"));
    if (exception.isRefusal())
        qDebug().noquote() << said;
    else
        qDebug().noquote() << said + QLatin1Char('\n') + exception.stack();
    if (exception.message() == pleaseSignIn()) {
        // The sign-out's own command answering "请登录" means the session is gone already.
        if (!options.isSignOut)
            co_await signOutOnce(signOutsBefore);
        co_return;
    }
    if (options.onError && options.onError(exception))
        co_return;
    const auto* page = qobject_cast<const Controller*>(options.owner.data());
    if (options.owned && (!options.owner || (page && page->isClosed()))) {
        qDebug().noquote() << QStringLiteral("发送请求的页面已关闭，不再提示: ") + exception.displayMessage();
        co_return;
    }
    const QString message = exception.displayMessage();
    if (exception.code() == -999) {
        auto asking = ZorvConfig::isShowSnackbar();
        const bool shown = co_await std::move(asking);
        if (shown)
            feedback().snackbar(QStringLiteral("提示"), message);
        co_return;
    }
    feedback().toast(message, ToastKind::Error);
}

QCoro::Task<void> RequestClient::signOutOnce(quint64 signOutsBefore) {
    // Answers that arrive while a sign-out runs wait for it instead of starting another, and
    // an answer to a request sent before the last sign-out began speaks of a session that
    // is gone already.
    if (_signingOut) {
        co_await qCoro(this, &RequestClient::signOutFinished);
        co_return;
    }
    // A sign-out under way (or one that began after the request was sent) has closed the
    // session already, whoever started it.
    if (ZorvConfig::isSigningOut() || signOutsBefore != signOutsSoFar())
        co_return;
    _signingOut = true;
    try {
        co_await ZorvConfig::deleteAuthentication();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("退出登录失败: ") + QString::fromUtf8(e.what());
    }
    navigation().offAllNamed(QStringLiteral("/home"));
    _signingOut = false;
    Q_EMIT signOutFinished();
}

} // namespace kavri
