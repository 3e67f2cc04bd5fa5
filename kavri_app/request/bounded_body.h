#pragma once
// A network reply's body taken in as it arrives, refused once it grows beyond a limit.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QObject>
#include <deque>
#include <functional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace kavri {

// Qt reads a reply on a thread of its own and, left alone, takes in everything the peer sends
// before the UI thread sees any of it, so a limit checked on the finished reply bounds nothing.
// This lets the reply buffer only a little ahead, takes each piece as it arrives and aborts
// the reply as soon as its announced length or the bytes so far pass the limit. An answer that
// announces its length is read straight into one buffer of that size, with room past its end for
// the JSON parser's padding, so it is neither joined nor copied again to be parsed; one of no
// announced length keeps its pieces apart until the end (one growing buffer would be copied on
// each growth and held twice). Made a child of the reply, before the reply is awaited.
class BoundedBody final : public QObject {
public:
    BoundedBody(QNetworkReply* reply, qint64 maxBytes);

    bool tooLarge() const { return _tooLarge; }
    // The whole body in one buffer with the parser's padding past its end, each piece let go as
    // soon as it is copied; empty after a refusal.
    QByteArray take();
    // The body in the pieces it came in (one, when its length was announced), for a reader on
    // another thread to join; none after a refusal.
    std::vector<QByteArray> takePieces();

    static constexpr qint64 kReadAhead = 256 * 1024;

private:
    void readAvailable();
    void refuseAbove(qint64 bytes);
    void expect(qint64 bytes);

    QNetworkReply* _reply;
    qint64 _maxBytes;
    std::deque<QByteArray> _pieces;
    // The body so far, once its announced length is known before its first byte (then `_pieces`
    // stays empty).
    QByteArray _whole;
    bool _announced = false;
    qint64 _size = 0;
    bool _tooLarge = false;
};

// What one bounded GET brought: the body of a 2xx answer that is not empty and within its
// limit, or why there is none.
struct FetchedBody {
    QByteArray body;
    int status = 0;
    QString error; // empty on success; for logs, never shown to the user

    bool ok() const { return error.isEmpty(); }
};

// The one GET behind pictures and documents: the answer's body held to `maxBytes` as it arrives,
// and every failure (transport, status, too large, empty) told in one way. Neither form is a
// coroutine itself, so what the caller hands over is used before the first suspension.
QCoro::Task<FetchedBody> boundedGet(QNetworkAccessManager* network, const QNetworkRequest& request,
                                    qint64 maxBytes);
// The same, with `progress` called with (received, total) while `progressContext` lives.
QCoro::Task<FetchedBody> boundedGet(QNetworkAccessManager* network, const QNetworkRequest& request,
                                    qint64 maxBytes, QObject* progressContext,
                                    const std::function<void(qint64, qint64)>& progress);

} // namespace kavri
