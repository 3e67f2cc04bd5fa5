#include "local_service_fixture.h"

#include "scoped_env.h"

#include "kavri_app/json/json.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace kavri::testing {

LocalService::LocalService(const QStringList& arguments) {
    _process.setProgram(QStringLiteral(KAVRI_LOCAL_SERVICE_PATH));
    _process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                      QStringLiteral("--push-port"), QStringLiteral("0"),
                                      QStringLiteral("--data-dir"), _dataDir.path()} +
                          arguments);
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    // A test program run by hand, outside CTest, draws the seeded pictures once per build too.
    if (qEnvironmentVariableIsEmpty("KAVRI_PICTURE_CACHE")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KAVRI_PICTURE_CACHE"), QStringLiteral(KAVRI_PICTURE_CACHE_DIR));
        _process.setProcessEnvironment(environment);
    }
    _process.start();
    if (!_process.waitForStarted(5000)) {
        ADD_FAILURE() << "local service did not start";
        return;
    }
    QByteArray out;
    QDeadlineTimer deadline(10000);
    while (!out.contains('\n') && !deadline.hasExpired()) {
        _process.waitForReadyRead(int(deadline.remainingTime()));
        out += _process.readAllStandardOutput();
    }
    static const QRegularExpression rx(QStringLiteral("http=(\\d+) push=(\\d+)"));
    const auto m = rx.match(QString::fromLatin1(out));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "local service did not report its ports: " << out.toStdString()
                      << _process.readAllStandardError().toStdString();
        return;
    }
    _httpPort = quint16(m.captured(1).toUInt());
    _pushPort = quint16(m.captured(2).toUInt());
}

LocalService::~LocalService() {
    _process.kill();
    _process.waitForFinished(3000);
    // The last pointed first, so each variable gets back what it had before this service.
    while (!_addresses.empty())
        _addresses.pop_back();
}

QString LocalService::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_httpPort);
}
QString LocalService::pushUrl() const {
    return QStringLiteral("ws://127.0.0.1:%1").arg(_pushPort);
}
QString LocalService::imageHost() const {
    return QStringLiteral("http://127.0.0.1:%1/img/").arg(_httpPort);
}

void LocalService::exportAddresses() {
    const QByteArray base = baseUrl().toUtf8();
    const std::pair<const char*, QByteArray> addresses[] = {
        {"KAVRI_API_BASE", base},
        {"KAVRI_PUSH_URL", pushUrl().toUtf8()},
        {"KAVRI_IMAGE_HOST", imageHost().toUtf8()},
        {"KAVRI_SHARE_HOST", base + "/h5/"},
        {"KAVRI_WEB_BASE", base},
    };
    for (const auto& [name, value] : addresses)
        _addresses.push_back(std::make_unique<ScopedEnv>(name, value));
}

QVariant LocalService::control(const QString& path, const QVariantMap& body) {
    QNetworkRequest req(QUrl(baseUrl() + path));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = _nam.post(req, kavri::json::write(body));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    const auto v = kavri::json::parse(bytes);
    return v ? *v : QVariant();
}

QVariantList LocalService::requests() {
    return control(QStringLiteral("/_test/requests")).toList();
}

int LocalService::requestCount() {
    return control(QStringLiteral("/_test/count")).toMap().value(QStringLiteral("requests")).toInt();
}

QVariantList LocalService::requestsFor(const QString& command) {
    QVariantList out;
    for (const QVariant& r : requests())
        if (r.toMap().value(QStringLiteral("command")).toString() == command)
            out.append(r);
    return out;
}

void LocalService::fault(const QVariantMap& fault) {
    control(QStringLiteral("/_test/fault"), fault);
}

int LocalService::release() {
    return control(QStringLiteral("/_test/release")).toMap().value(QStringLiteral("released")).toInt();
}

void LocalService::answerOnce(const QString& command, const QVariant& data) {
    const QVariantMap envelope{{QStringLiteral("Result"), 1},
                               {QStringLiteral("Message"), QStringLiteral("成功")},
                               {QStringLiteral("Data"), data}};
    fault({{QStringLiteral("command"), command},
           {QStringLiteral("contentType"), QStringLiteral("application/json")},
           {QStringLiteral("body"), QString::fromUtf8(json::write(envelope))}});
}
QVariantMap LocalService::push(const QVariantMap& command) {
    return control(QStringLiteral("/_test/push"), command).toMap();
}
int LocalService::pushBindings(const QString& uid) {
    int bindings = 0;
    for (const QVariant& frame : push({{QStringLiteral("action"), QStringLiteral("look")}})
                                     .value(QStringLiteral("received"))
                                     .toList())
        bindings += frame.toMap()
                        .value(QStringLiteral("Command"))
                        .toMap()
                        .value(QStringLiteral("BINGCLIENT"))
                        .toMap()
                        .value(QStringLiteral("lUid"))
                        .toString() == uid;
    return bindings;
}
bool LocalService::pushBound(const QString& uid) {
    return pushBindings(uid) > 0;
}

void LocalService::reset() {
    control(QStringLiteral("/_test/reset"));
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    // The ticking timer only wakes the loop so the predicate is checked again; the loop
    // otherwise sleeps until something happens.
    QTimer tick;
    tick.start(5);
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString outputPath(const QString& fileName) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    return QDir(QStringLiteral(KAVRI_TEST_OUTPUT_DIR)).filePath(fileName);
}

} // namespace kavri::testing
