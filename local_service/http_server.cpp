/*
 * Serves HTTP on the local machine, gathering each connection's bytes in a buffer until a whole
 * request is there, then passing it to the handler given at construction. The response goes to
 * answer(), which sends it at once or, as its fields ask, holds it until release(), delays it,
 * breaks the connection or streams a body without end. Connections stay open between requests, so
 * one buffer may hold several. Sockets may go away while an answer waits, which is why waiting
 * answers keep guarded pointers.
 */
#include "http_server.h"

#include <QTimer>
#include <memory>
#include <utility>

namespace local {

namespace {
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}
} // namespace

HttpServer::HttpServer(Handler handler, QObject* parent) : QObject(parent), _handler(std::move(handler)) {
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = _server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadable(s); });
            // The buffer is keyed by the socket's address and must go before the socket does.
            // Deletion is deferred because this runs inside the socket's own signal.
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                _buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

// The server's sockets are deleted with it, after this object's own members: a socket still
// connected says it disconnected as it goes, and its handler here would find the buffers gone.
HttpServer::~HttpServer() {
    // QTcpServer is the parent of the sockets it accepts, so its direct children are the
    // connections still alive.
    for (QTcpSocket* s : _server.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
        s->disconnect(this);
}

// Binds to the loopback address only, so other machines can't connect. With port 0 the system
// picks a free one.
bool HttpServer::listen(quint16 port) {
    return _server.listen(QHostAddress::LocalHost, port);
}

void HttpServer::onReadable(QTcpSocket* socket) {
    QByteArray& buf = _buffers[socket];
    buf += socket->readAll();
    // One read may bring part of a request or several; the loop answers every complete one and
    // leaves the rest for the next readyRead.
    for (;;) {
        const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting on the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        HttpRequest req;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        QByteArray target = first.value(1);
        const qsizetype q = target.indexOf('?');
        req.path = q < 0 ? target : target.left(q);
        req.query = q < 0 ? QByteArray() : target.mid(q + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            // Only the first colon separates, so "Host: localhost:8080" keeps its port. Names are
            // stored in lower case, which the "content-length" lookup depends on.
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = req.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line's "\r\n\r\n": with the headers ending at 100 and a length of 20,
        // 124 bytes must have arrived. Until then nothing is consumed, and the headers are parsed
        // again on the next read.
        if (buf.size() < headerEnd + 4 + length)
            return;
        req.body = buf.mid(headerEnd + 4, length);
        buf.remove(0, headerEnd + 4 + length);
        HttpResponse response = _handler(req);
        // A HEAD answer carries the length of the body it leaves out.
        response.headOnly = req.method == "HEAD";
        answer(socket, response);
    }
}

int HttpServer::release() {
    // The list is emptied before anything is sent. The count returned includes answers whose
    // socket has since gone.
    const auto held = std::exchange(_held, {});
    for (const auto& [socket, response] : held)
        answer(socket, response);
    return int(held.size());
}

void HttpServer::answer(QPointer<QTcpSocket> socket, const HttpResponse& response) {
    // Holding comes before the delay, and each step clears its own field before the answer comes
    // back here, so a held answer's delay starts only at its release.
    if (response.held) {
        HttpResponse later = response;
        later.held = false;
        _held.append({socket, later});
        return;
    }
    if (response.delayMs > 0) {
        HttpResponse now = response;
        now.delayMs = 0;
        QTimer::singleShot(response.delayMs, this, [this, socket, now] { answer(socket, now); });
        return;
    }
    // The pointer turns null once the socket is deleted, which may happen while the answer is held
    // or delayed.
    if (!socket)
        return;
    if (response.drop == HttpResponse::Drop::BeforeAnswer) {
        socket->abort();
        return;
    }
    if (response.endless != HttpResponse::Endless::No) {
        sendEndless(socket, response);
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: keep-alive\r\n\r\n";
    if (response.drop == HttpResponse::Drop::MidAnswer) {
        // The header still announces the full length: of a 100-byte body 50 bytes go out. The
        // flush comes first because abort() discards what is still queued.
        socket->write(head + response.body.left(response.body.size() / 2));
        socket->flush();
        socket->abort();
        return;
    }
    socket->write(response.headOnly ? head : QByteArray(head + response.body));
}

void HttpServer::sendEndless(QTcpSocket* socket, const HttpResponse& response) {
    // Written only as fast as the client takes it, so the service holds a few pieces at a time.
    // It gives up after 256 MiB: a client that takes all of that would otherwise fill the machine.
    constexpr qint64 kGiveUpAfter = 256LL * 1024 * 1024;
    const bool chunked = response.endless == HttpResponse::Endless::Chunked;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // Neither form gives a length: the client finds the end by the chunks or by the connection
    // closing.
    head += chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);
    const QByteArray filler(64 * 1024, ' ');
    // A chunk starts with its size in hexadecimal, here "10000" for 65536 bytes.
    const QByteArray piece =
        chunked ? QByteArray::number(filler.size(), 16) + "\r\n" + filler + "\r\n" : filler;
    // The lambda is copied into the connection below, so the count is shared to keep both copies
    // on one total.
    auto sent = std::make_shared<qint64>(0);
    const auto topUp = [socket, piece, sent] {
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 4 * piece.size()) {
            if (*sent >= kGiveUpAfter) {
                // Closes once queued bytes are written. No final empty chunk is sent, so a chunked
                // body never ends properly.
                socket->disconnectFromHost();
                return;
            }
            *sent += socket->write(piece);
        }
    };
    // The first call fills the queue, and each bytesWritten tops it up again. With the socket as
    // context, the connection ends with it.
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

} // namespace local
