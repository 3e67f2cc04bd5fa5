#include "kavri_app/utils/uni_links_service.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/route_builder.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrlQuery>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kavri {

namespace {

constexpr qsizetype kMaxLink = 4096;
constexpr int kHandOverMs = 2000;

bool isOurLink(const QString& text) {
    return text.size() <= kMaxLink &&
           text.startsWith(QLatin1String(UniLinksService::kScheme) + QLatin1String("://"));
}

void openMessageTab() {
    if (auto* home = di().find<MessageTabOpener>()) {
        if (navigation().currentRoute() != QLatin1String("/home"))
            navigation().until(QStringLiteral("/home"));
        home->setCurPage(2);
        home->tapMessageIndex();
        return;
    }
    navigation().offAllNamed(
        routeText(QStringLiteral("/home"), {{QStringLiteral("toPage"), QStringLiteral("2")}}));
    if (auto* home = di().find<MessageTabOpener>())
        home->tapMessageIndex();
}

// A socket path inside a folder that only its owner may enter is that user's alone already. The
// access option would make Qt create the socket in a temporary folder of its own and move it in:
// a millisecond of the start, for nothing.
bool inPrivateFolder(const QString& serverName) {
#ifdef Q_OS_UNIX
    if (!QDir::isAbsolutePath(serverName))
        return false;
    const QFileInfo folder(QFileInfo(serverName).absolutePath());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    return folder.isDir() && folder.ownerId() == ::getuid() && !(folder.permissions() & others);
#else
    Q_UNUSED(serverName);
    return false; // a pipe name is global
#endif
}

QString queryText(const QUrlQuery& q) {
    return q.toString(QUrl::FullyDecoded);
}

} // namespace

UniLinksService& UniLinksService::instance() {
    static UniLinksService* service = new UniLinksService; // lives to the end of the process
    return *service;
}

QString UniLinksService::linkFromArguments(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (isOurLink(a))
            return a;
    return {};
}

QString UniLinksService::defaultServerName() {
    // Per user, from what no other user can share: the environment's user name is not that (it
    // may be unset, or set to anything).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#ifdef Q_OS_UNIX
    // The runtime folder is the user's own (0700, checked by Qt); the socket lies inside it.
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("kavri-links"));
    return QStringLiteral("kavri-links-") + QString::number(::getuid());
#else
    // A pipe name is global: it is named after the user's own profile folder.
    return QStringLiteral("kavri-links-") +
           QString::fromLatin1(
               QCryptographicHash::hash(runtime.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
#endif
}

bool UniLinksService::handOver(const QString& link, const QString& serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kHandOverMs))
        return false;
    socket.write(link.toUtf8() + '\n');
    const bool written = socket.waitForBytesWritten(kHandOverMs);
    socket.disconnectFromServer();
    return written;
}

bool UniLinksService::listen(const QString& serverName) {
    if (_server)
        return true;
    // Ask first: with access options set, listening would quietly take the name over from a
    // running program instead of failing.
    {
        QLocalSocket probe;
        probe.connectToServer(serverName);
        if (probe.waitForConnected(200))
            return false;
    }
    // Nobody answers: whatever socket file is there was left by a program that crashed.
    QLocalServer::removeServer(serverName);
    auto* server = new QLocalServer(this);
    if (!inPrivateFolder(serverName))
        server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName)) {
        qWarning().noquote() << QStringLiteral("链接监听启动失败: ") + server->errorString();
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, s, [this, s] { readFrom(s); });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            readFrom(s);
        }
    });
    _server = server;
    return true;
}

void UniLinksService::stopListening() {
    if (_server) {
        _server->close();
        delete _server.data();
    }
}

void UniLinksService::readFrom(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QString line = QString::fromUtf8(socket->readLine(kMaxLink + 2)).trimmed();
        if (line == kActivate) {
            Q_EMIT activationRequested();
        } else if (isOurLink(line)) {
            Q_EMIT activationRequested();
            receive(line);
        }
    }
    if (socket->bytesAvailable() > kMaxLink)
        socket->abort(); // no line of ours is this long
}

void UniLinksService::receive(const QString& link) {
    if (!_started) {
        _waiting << link;
        return;
    }
    uniLinkHandler(QUrl(link));
    qInfo().noquote() << QString(20, QLatin1Char('-')) + link + QString(32, QLatin1Char('-'));
}

void UniLinksService::init() {
    UniLinksService& self = instance();
    // Started again by every sign-in; one listener is enough, so a link runs once.
    if (self._started)
        return;
    self._started = true;
    const QStringList waiting = std::exchange(self._waiting, {});
    for (const QString& link : waiting)
        self.receive(link);
}

void UniLinksService::resetForTest() {
    _started = false;
    _waiting.clear();
}

void UniLinksService::uniLinkHandler(const QUrl& link) {
    const QUrlQuery query(link);
    qInfo().noquote() << QStringLiteral("--------------------queryParameters:") + queryText(query) +
                             QString(32, QLatin1Char('-'));
    if (!link.isValid() || query.isEmpty())
        return;
    const QString path = query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
    qInfo().noquote() << QStringLiteral("--------------------path:") + path + QString(32, QLatin1Char('-'));
    const bool hasId = query.hasQueryItem(QStringLiteral("id"));
    const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    if (!id.isEmpty() && !isOutsideId(id)) {
        qWarning().noquote() << QStringLiteral("链接中的编号无效，已忽略");
        return;
    }
    const QString ms = currentTimeTag();
    const QString kId = QStringLiteral("id");
    const QString kTime = QStringLiteral("timeTag");
    auto open = [](const QString& route) { navigation().toNamed(route); };

    if (path == QLatin1String("aliFaceAuth")) {
        if (query.queryItemValue(QStringLiteral("msg"), QUrl::FullyDecoded) == QStringLiteral("登记成功"))
            EventBusUtils::instance().emit(
                EventbusEntity::of(EventKind::faceAuthSuccess, QStringLiteral("1")));
    } else if (path == QLatin1String("message")) {
        openMessageTab();
    } else if (path == QLatin1String("dynamicDetail")) {
        open(routeText(QStringLiteral("/dynamic/detail"), {{kId, id}, {kTime, ms}}));
    } else if (path == QLatin1String("activitieDetail")) {
        open(routeText(QStringLiteral("/activities/portfolio"), {{QStringLiteral("pid"), id}, {kTime, ms}}));
    } else if (path == QLatin1String("portfolioDetail")) {
        open(routeText(QStringLiteral("/portfolio/detail"), {{kId, id}, {kTime, ms}}));
    } else if (path == QLatin1String("painterDetail")) {
        open(routeText(QStringLiteral("/painter/detail"), {{kId, id}, {kTime, ms}}));
    } else if (path == QLatin1String("goodsDetail")) {
        open(routeText(QStringLiteral("/chowk/goods/detail"), {{kId, id}, {kTime, ms}}));
    } else if (path == QLatin1String("factoryDetail")) {
        open(routeText(QStringLiteral("/factory/products/details"), {{kId, id}}));
    } else if (path == QLatin1String("buyOrdersDetail")) {
        open(routeText(QStringLiteral("/mine/orders/detail"), {{kId, id}}));
    } else if (path == QLatin1String("shipOrdersDetail")) {
        open(routeText(QStringLiteral("/mine/orders/ship"), {{kId, id}}));
    } else if (path == QLatin1String("remineList")) {
        open(routeText(QStringLiteral("/message/review"), {{QStringLiteral("index"), QStringLiteral("0")}}));
    } else if (path == QLatin1String("atmineList")) {
        open(routeText(QStringLiteral("/message/review"), {{QStringLiteral("index"), QStringLiteral("1")}}));
    } else if (path == QLatin1String("crowdsDetail")) {
        navigation().toNamed(QStringLiteral("/chowk/crowdfunding/detail"),
                             {{kId, hasId ? QVariant(id) : QVariant()}, {kTime, ms}});
    } else if (path == QLatin1String("gamesDetail")) {
        open(routeText(QStringLiteral("/activities/detail"),
                       {{QStringLiteral("apid"), hasId ? id : QStringLiteral("null")}, {kTime, ms}}));
    }
    // Any other path, the empty one included, is not ours to act on.
}

} // namespace kavri
