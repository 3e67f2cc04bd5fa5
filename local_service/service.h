#pragma once
// The local service: what the real service answers, from seeded data and small handlers.
#include "http_server.h"
#include "poison.h"
#include "push_server.h"
#include "seed_pictures.h"

#include <QDir>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace local {

class LocalService;

// One command of a gateway envelope.
struct CommandContext {
    LocalService& service;
    QString command;
    QVariantMap params;   // the command's parameter map
    QVariantMap envelope; // the whole envelope
    QString sessionId;    // "" when the envelope carries none
};

// What a handler answers. The envelope is {"Result", "Message", "ErrorCode", "Data"}; Data
// is left out when `data` is invalid.
struct CommandReply {
    int result = 1;
    QString message = QStringLiteral("成功");
    QVariant data;
    QVariant errorCode; // left out when invalid
    static CommandReply ok(const QVariant& data = {}, const QString& message = QStringLiteral("成功")) {
        return {1, message, data, {}};
    }
    static CommandReply fail(int result, const QString& message) { return {result, message, {}, {}}; }
    static CommandReply empty() { return {0, QStringLiteral("暂无数据"), {}, {}}; }
};

using CommandHandler = std::function<CommandReply(CommandContext&)>;

// Handlers register themselves by command name from their own files:
//   static const local::HandlerRegistration reg("LOGIN", [](local::CommandContext& c) {...});
class HandlerRegistration {
public:
    HandlerRegistration(const char* command, CommandHandler handler);
};

// Control endpoints of a feature ("/_test/pay"), registered from its own file like a handler:
// the handler gets the request's JSON body and answers the JSON value to send back.
using ControlHandler = std::function<QVariant(LocalService& service, const QVariantMap& body)>;
class ControlRegistration {
public:
    ControlRegistration(const char* path, ControlHandler handler);
};

// What the seeds hold is shaped once as they are read, before any command: a kind's seeded records
// are completed by the function its new records are built with, and marks that several seed files
// repeat are set from the one record that decides them. Shapings run in their `order`, lowest first.
using SeedShaper = std::function<void(QVariantMap& seeds)>;
class SeedShaping {
public:
    SeedShaping(int order, SeedShaper shaper);
};

// A fault that tests ask for; it applies to the next `times` matching requests.
struct Fault {
    QByteArray path = "/gateway"; // "/gateway", "/upload2" or another path
    QString command;              // for "/gateway": "" matches every command
    int times = 1;
    int delayMs = 0;
    bool held = false;      // answered only at "/_test/release"
    int status = 0;         // 0: keep the normal status
    QByteArray body;        // non-empty: answer exactly this body
    QByteArray contentType; // with body
    HttpResponse::Drop drop = HttpResponse::Drop::None;
    HttpResponse::Endless endless = HttpResponse::Endless::No;
};

class LocalService final : public QObject {
    Q_OBJECT
public:
    LocalService(const QString& dataDir, QObject* parent = nullptr);
    // Reads and shapes the seeds once for every service this process makes from now on (and for
    // the processes forked from it), in place of a reading per service.
    static void readSeedsAhead();
    bool listen(quint16 httpPort, quint16 pushPort);
    // The folder holding the seeded media ("clip.mp4", "voice.m4a") that every video and voice
    // address below the image host is answered with; without them those addresses are not found.
    void setMediaDir(const QString& dir) { _mediaDir = QDir(dir); }
    // Every gateway answer from now on carries this hostile kind (poison.h); reset() keeps it.
    void setPoison(std::optional<Poison> poison) { _poison = std::move(poison); }
    quint16 httpPort() const { return _http.port(); }
    quint16 pushPort() const { return _push.port(); }

    // Seeded data, read from the seed files: seed("account")["demo_member"] and so on.
    QVariantMap seed(const QString& file) const { return _seeds.value(file).toMap(); }
    // State that handlers keep between requests (balances, sessions, ...).
    QVariantMap& state() { return _state; }
    PushServer& push() { return _push; }
    QString imageBase() const;

    // The session id of the seeded demo account once it has signed in, and its member id.
    static QString demoSession() { return QStringLiteral("demo-session-0001"); }

private:
    HttpResponse route(const HttpRequest& req);
    HttpResponse gateway(const HttpRequest& req);
    const QVariantMap& seededAnswers();
    const QHash<QString, SeedPicture>& seedPictures();
    const SeedPicture* pictureFor(const QString& path);
    HttpResponse upload(const HttpRequest& req);
    HttpResponse image(const HttpRequest& req);
    HttpResponse webPage(const HttpRequest& req);
    HttpResponse control(const HttpRequest& req);
    std::optional<Fault> takeFault(const QByteArray& path, const QString& command);
    void record(const HttpRequest& req, const QString& command, const QVariant& envelope);
    void loadSeeds();
    static QVariantMap readSeeds();
    void reset();

    HttpServer _http;
    PushServer _push;
    QDir _dataDir;
    QDir _mediaDir;
    QVariantMap _seeds;
    QVariantMap _state;
    QVariantList _requests;
    QList<Fault> _faults;
    std::optional<Poison> _poison;
    PoisonCensus _census;                                         // since the last "/_test/census"
    QHash<QString, QByteArray> _images;                           // path below /img/ -> bytes
    QHash<QString, std::function<QByteArray()>> _builtInPictures; // drawn on first request
    // What to draw for each picture the seeds name, found when a picture is first asked for (most
    // runs of the service never ask); and those that answers named besides, as they were named.
    std::optional<QHash<QString, SeedPicture>> _seedPictures;
    QHash<QString, SeedPicture> _namedPictures;
    std::optional<QVariantMap> _seededAnswers;
};

QByteArray envelopeBytes(const CommandReply& reply);

} // namespace local
