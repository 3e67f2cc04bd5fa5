#pragma once
// A small HTTP/1.1 server on QTcpServer. It is ours, not Qt's, so that tests can make it
// misbehave exactly: answer late, answer with any status or body, or drop the connection
// before or in the middle of an answer.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace local {

struct HttpRequest {
    QByteArray method;
    QByteArray path; // without the query
    QByteArray query;
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    int delayMs = 0;
    // Kept back until release(): a test that looks at a request's in-between state for as long
    // as it likes, then lets the answer come.
    bool held = false;
    enum class Drop { None, BeforeAnswer, MidAnswer } drop = Drop::None;
    // An answer that never ends, as a broken or hostile peer sends: spaces with no length,
    // either until the connection closes or in chunks. The body is not sent.
    enum class Endless { No, UntilClose, Chunked } endless = Endless::No;
    bool headOnly = false; // the headers alone (a HEAD request)
};

class HttpServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    explicit HttpServer(Handler handler, QObject* parent = nullptr);
    ~HttpServer() override;
    bool listen(quint16 port);
    quint16 port() const { return _server.serverPort(); }
    // Sends every held answer (each after its own delay, if it has one); returns how many.
    int release();

private:
    void onReadable(QTcpSocket* socket);
    void answer(QPointer<QTcpSocket> socket, const HttpResponse& response);
    void sendEndless(QTcpSocket* socket, const HttpResponse& response);

    QTcpServer _server;
    Handler _handler;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<std::pair<QPointer<QTcpSocket>, HttpResponse>> _held;
};

} // namespace local
