/*
 * Downloads a reply's body under a byte limit and turns the outcome into a FetchedBody. boundedGet
 * starts the request, attaches a BoundedBody to the reply and hands both to finish(), which awaits
 * the reply and then takes the body. Meanwhile the reply's signals drive BoundedBody: the headers
 * choose between one reserved buffer and a queue of pieces, and each arrival is stored and checked
 * against the limit. Crossing the limit is final: the stored data is dropped and the reply
 * aborted.
 */
#include "kavri_app/request/bounded_body.h"

#include "kavri_app/json/json_element.h"

#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>

namespace kavri {

BoundedBody::BoundedBody(QNetworkReply* reply, qint64 maxBytes)
    : QObject(reply), _reply(reply), _maxBytes(maxBytes) {
    // The size reaches the thread that reads only once the manager has started the request:
    // at once for some requests, on a later turn of the event loop for others (one with a body
    // among them). It is set now, on the next turn and when the answer's head has come, so the
    // earliest of them that finds the request started bounds it.
    reply->setReadBufferSize(kReadAhead);
    QTimer::singleShot(0, this, [this] { _reply->setReadBufferSize(kReadAhead); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        _reply->setReadBufferSize(kReadAhead);
        const QVariant announced = _reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid()) {
            // The limit is checked before expect(), so a length above it sets _tooLarge and no
            // buffer is reserved for it.
            refuseAbove(announced.toLongLong());
            expect(announced.toLongLong());
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &BoundedBody::readAvailable);
}

void BoundedBody::expect(qint64 bytes) {
    // The single buffer can be chosen only before the first byte: once _pieces holds data,
    // switching would split the body between two stores. A length of zero or less leaves the body
    // on the piecewise path.
    if (_tooLarge || _announced || _size > 0 || bytes <= 0)
        return;
    _announced = true;
    _whole.reserve(qsizetype(bytes) + JsonDocument::kPadding);
}

QByteArray BoundedBody::take() {
    // Collects what the reply still buffers. This last read can itself cross the limit, so
    // _tooLarge is tested after it, not before.
    readAvailable();
    if (_tooLarge)
        return {};
    if (_announced) {
        // The body is handed over, not copied, so a second call returns only bytes that arrived in
        // between.
        _size = 0;
        return std::exchange(_whole, QByteArray());
    }
    if (_pieces.empty())
        return {};
    QByteArray whole;
    // The padding is reserved as capacity only; resize() then sets the true length, so size()
    // never counts the padding.
    whole.reserve(_size + JsonDocument::kPadding);
    whole.resize(_size);
    char* at = whole.data();
    while (!_pieces.empty()) {
        const QByteArray& piece = _pieces.front();
        std::memcpy(at, piece.constData(), size_t(piece.size()));
        at += piece.size();
        _pieces.pop_front();
    }
    _size = 0;
    return whole;
}

std::vector<QByteArray> BoundedBody::takePieces() {
    readAvailable();
    std::vector<QByteArray> out;
    if (_tooLarge)
        return out;
    if (_announced) {
        if (!_whole.isEmpty())
            out.push_back(std::exchange(_whole, QByteArray()));
        _size = 0;
        return out;
    }
    out.reserve(_pieces.size());
    // Moving each piece leaves its bytes where they are; joining them is left to the receiver.
    for (QByteArray& piece : _pieces)
        out.push_back(std::move(piece));
    _pieces.clear();
    _size = 0;
    return out;
}

void BoundedBody::readAvailable() {
    if (_tooLarge)
        return;
    if (_announced) {
        const qint64 available = _reply->bytesAvailable();
        if (available <= 0)
            return;
        // Where the new bytes begin. For the growth below, a capacity of 1000 with a need of 1010
        // reserves 1500, while a need of 2000 reserves 2000.
        const qsizetype at = _whole.size();
        // More than was announced (a compressed answer announces fewer bytes than it brings)
        // grows the buffer by halves and more, so its copies stay few; the limit holds below.
        if (const qsizetype need = at + qsizetype(available) + JsonDocument::kPadding;
            need > _whole.capacity())
            _whole.reserve(std::max(need, _whole.capacity() + _whole.capacity() / 2));
        // The buffer is lengthened first so that read() can write straight into it, then cut back
        // to what really came: with 100 bytes held, 50 available and 30 read, it ends at 130. A
        // failed read returns -1 and counts as 0.
        _whole.resize(at + qsizetype(available));
        const qint64 got = _reply->read(_whole.data() + at, available);
        _whole.resize(at + qsizetype(std::max<qint64>(got, 0)));
        _size = _whole.size();
        refuseAbove(_size);
        return;
    }
    QByteArray piece = _reply->readAll();
    if (piece.isEmpty())
        return;
    _size += piece.size();
    _pieces.push_back(std::move(piece));
    refuseAbove(_size);
}

void BoundedBody::refuseAbove(qint64 bytes) {
    // A body of exactly _maxBytes is accepted; one byte more is refused. The _tooLarge test makes
    // the refusal, its log line and the abort happen once.
    if (_tooLarge || bytes <= _maxBytes)
        return;
    // Set before abort(), which can emit the reply's signals while it runs: a readAvailable()
    // called from there then returns at once instead of storing more.
    _tooLarge = true;
    _pieces.clear();
    _whole = QByteArray();
    _size = 0;
    qWarning().noquote() << QStringLiteral("返回数据超过 %1 字节，已断开连接: %2")
                                .arg(_maxBytes)
                                .arg(_reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    _reply->abort(); // closes the connection; nothing more is buffered
}

namespace {

QCoro::Task<FetchedBody> finish(QNetworkReply* reply, BoundedBody* bounded) {
    FetchedBody out;
    // A null reply comes with a null bounded, so this return has to precede every use of either.
    if (!reply) {
        out.error = QStringLiteral("the application is closing");
        co_return out;
    }
    co_await reply;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool answered = reply->error() == QNetworkReply::NoError && out.status >= 200 && out.status < 300;
    // The body is taken before tooLarge() is asked, because take() may be the call that crosses
    // the limit.
    if (answered)
        out.body = bounded->take();
    // Tested first because a refusal aborts the reply, which also leaves it in error; the other
    // order would report the abort instead of the size.
    if (bounded->tooLarge())
        out.error = QStringLiteral("the answer is too large");
    else if (!answered)
        out.error = QStringLiteral("HTTP %1: %2").arg(out.status).arg(reply->errorString());
    else if (out.body.isEmpty())
        out.error = QStringLiteral("HTTP %1: empty answer").arg(out.status);
    // Also disposes of bounded, which is the reply's child, so neither pointer may be used once
    // control returns to the event loop.
    reply->deleteLater();
    if (!out.ok())
        out.body.clear();
    co_return out;
}

} // namespace

QCoro::Task<FetchedBody> boundedGet(QNetworkAccessManager* network, const QNetworkRequest& request,
                                    qint64 maxBytes) {
    QNetworkReply* reply = network ? network->get(request) : nullptr;
    // The BoundedBody is built before finish() starts, so its signal connections exist before the
    // reply is awaited.
    return finish(reply, reply ? new BoundedBody(reply, maxBytes) : nullptr);
}

QCoro::Task<FetchedBody> boundedGet(QNetworkAccessManager* network, const QNetworkRequest& request,
                                    qint64 maxBytes, QObject* progressContext,
                                    const std::function<void(qint64, qint64)>& progress) {
    QNetworkReply* reply = network ? network->get(request) : nullptr;
    // Without both a context and a callback nothing is connected, and the call behaves like the
    // shorter form.
    if (reply && progressContext && progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, progressContext, progress);
    return finish(reply, reply ? new BoundedBody(reply, maxBytes) : nullptr);
}

} // namespace kavri
