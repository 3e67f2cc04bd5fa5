#include "kavri_app/request/exception.h"

#include "kavri_app/models/api_response/api_response_entity.h"

#include <QDebug>

namespace kavri {

ApiException::ApiException(std::optional<int> code, std::optional<QString> message, Kind kind)
    : Error(message.value_or(QString())), _code(code), _message(std::move(message)), _kind(kind) {}

ApiException::ApiException(std::optional<int> code, std::optional<QString> message, Kind kind, Stack stack)
    : Error(message.value_or(QString()), stack), _code(code), _message(std::move(message)), _kind(kind) {}

ApiException ApiException::refusal(std::optional<int> code, std::optional<QString> message) {
    ApiException e(code, std::move(message), Kind::Plain, Stack::None);
    e._refusal = true;
    return e;
}

QString ApiException::displayMessage() const {
    return _message && !_message->isEmpty() ? *_message : api_errors::unknownMessage();
}

QString ApiException::toString() const {
    const char* type = _kind == Kind::BadRequest     ? "BadRequestException"
                       : _kind == Kind::Unauthorised ? "UnauthorisedException"
                                                     : "ApiException";
    return QStringLiteral("%1(%2, %3)")
        .arg(QLatin1String(type), _code ? QString::number(*_code) : QStringLiteral("null"),
             _message ? *_message : QStringLiteral("null"));
}

ApiException ApiException::from(std::exception_ptr failure) {
    if (!failure)
        return ApiException(-1, api_errors::unknownMessage());
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e;
    } catch (const std::exception& e) {
        return ApiException(-1, QString::fromUtf8(e.what()));
    } catch (...) {
        return ApiException(-1, api_errors::unknownMessage());
    }
}

namespace api_errors {

ApiException fromTransport(TransportFailure failure) {
    switch (failure) {
    case TransportFailure::ConnectTimeout:
        return BadRequestException(-999, QStringLiteral("连接超时，请检查网络设置"));
    case TransportFailure::SendTimeout:
        return BadRequestException(-999, QStringLiteral("请求超时，请检查网络设置"));
    case TransportFailure::ReceiveTimeout:
        return BadRequestException(-999, QStringLiteral("响应超时，请检查网络设置"));
    case TransportFailure::BadCertificate:
        return BadRequestException(-999, QStringLiteral("证书过期或损坏"));
    case TransportFailure::Cancelled:
        return BadRequestException(-999, QStringLiteral("请求取消，请重新请求"));
    case TransportFailure::ConnectionError:
        return BadRequestException(-999, QStringLiteral("弱网络环境，稍后重试"));
    case TransportFailure::Other:
        break;
    }
    return BadRequestException(-999, QStringLiteral("网络连接：未知错误"));
}

ApiException fromBadResponse(int status, const QByteArray& reasonPhrase, const QByteArray& body) {
    ApiResponseHead head;
    try {
        JsonDocument document;
        QString error;
        if (!document.parse(body, &error))
            throw ApiException(-1, error);
        head = ApiResponseHead::fromJson(document.root());
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("unknownException: ") + QString::fromUtf8(e.what());
        return ApiException(-1, unknownMessage());
    }
    if (head.errorCode)
        return ApiException::refusal(int(*head.errorCode), head.message);
    switch (status) {
    case 400:
        return BadRequestException(status, QStringLiteral("请求语法错误"));
    case 401:
        return UnauthorisedException(status, QStringLiteral("没有权限"));
    case 403:
        return UnauthorisedException(status, QStringLiteral("服务器拒绝执行"));
    case 404:
        return UnauthorisedException(status, QStringLiteral("无法连接服务器"));
    case 405:
        return UnauthorisedException(status, QStringLiteral("请求方法被禁止"));
    case 500:
        return UnauthorisedException(status, QStringLiteral("服务器内部错误"));
    case 502:
        return UnauthorisedException(status, QStringLiteral("无效的请求"));
    case 503:
        return UnauthorisedException(status, QStringLiteral("服务器异常"));
    case 505:
        return UnauthorisedException(status, QStringLiteral("不支持HTTP协议请求"));
    default:
        break;
    }
    const QString message = QStringLiteral("未知错误E:") + QString::fromUtf8(reasonPhrase);
    qDebug().noquote() << message;
    return ApiException(status, message);
}

} // namespace api_errors

} // namespace kavri
