#pragma once
// The failure of one server request: a numeric code and a message for the user.
//
// Codes: -999 for transport failures (time-outs, no connection, certificates), -1 for
// answers that cannot be read and programming failures, the HTTP status for failed HTTP
// answers, and the answer's "Result" or "ErrorCode" for failures the server reports.
#include "kavri_app/framework/core/errors.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>

namespace kavri {

class ApiException : public Error {
public:
    // Which of the three exception types this is; kept in the value so that a copy (the
    // error path hands ApiException by value) still knows its type.
    enum class Kind { Plain, BadRequest, Unauthorised };

    ApiException(std::optional<int> code, std::optional<QString> message, Kind kind = Kind::Plain);

    // The service declined the command and said why ("Result" below 1 with its message, or a
    // failed HTTP answer carrying the service's own error code): an outcome the page shows, not
    // a fault, so it is logged in one line without a stack.
    static ApiException refusal(std::optional<int> code, std::optional<QString> message);
    bool isRefusal() const { return _refusal; }

    std::optional<int> code() const { return _code; }
    std::optional<QString> message() const { return _message; }
    Kind kind() const { return _kind; }
    bool isBadRequest() const { return _kind == Kind::BadRequest; }
    bool isUnauthorised() const { return _kind == Kind::Unauthorised; }

    // The message as the user sees it: "未知错误U" when the failure brought none.
    QString displayMessage() const;
    // "ApiException(code, message)", for logs.
    QString toString() const;

    // Any failure as an ApiException; never fails itself.
    static ApiException from(std::exception_ptr failure);

private:
    ApiException(std::optional<int> code, std::optional<QString> message, Kind kind, Stack stack);

    std::optional<int> _code;
    std::optional<QString> _message;
    Kind _kind;
    bool _refusal = false;
};

// Network-level failures (code -999) and HTTP status 400.
class BadRequestException : public ApiException {
public:
    BadRequestException(std::optional<int> code, std::optional<QString> message)
        : ApiException(code, std::move(message), Kind::BadRequest) {}
};

// The other mapped HTTP statuses (401, 403, 404, 405, 500, 502, 503, 505).
class UnauthorisedException : public ApiException {
public:
    UnauthorisedException(std::optional<int> code, std::optional<QString> message)
        : ApiException(code, std::move(message), Kind::Unauthorised) {}
};

// How a request failed below the HTTP answer.
enum class TransportFailure {
    ConnectTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    Cancelled,
    ConnectionError,
    Other,
};

namespace api_errors {

inline const QString& unknownMessage() {
    static const QString text = QStringLiteral("未知错误U");
    return text;
}

ApiException fromTransport(TransportFailure failure);

// A failed HTTP answer (status outside 200 to 299): the body's own "ErrorCode" and message
// when it has one, otherwise the status's fixed message.
ApiException fromBadResponse(int status, const QByteArray& reasonPhrase, const QByteArray& body);

} // namespace api_errors

} // namespace kavri
