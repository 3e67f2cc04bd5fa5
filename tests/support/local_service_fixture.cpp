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
#include <optional>
#ifdef Q_OS_LINUX
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kavri::testing {

namespace {

QProcessEnvironment serviceEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A test program run by hand, outside CTest, draws the seeded pictures once per build too.
    if (qEnvironmentVariableIsEmpty("KAVRI_PICTURE_CACHE"))
        environment.insert(QStringLiteral("KAVRI_PICTURE_CACHE"), QStringLiteral(KAVRI_PICTURE_CACHE_DIR));
    return environment;
}

#ifdef Q_OS_LINUX
// One spawner per test program forks each test's service from seeds it read once (reading them
// was most of a start, and a program starts hundreds). Each test still has a service of its own:
// its own process, ports, folder and state. It lives as long as the program: it ends when its
// input closes or its parent goes.
class Spawner {
public:
    static Spawner& instance() {
        static Spawner* spawner = new Spawner; // left to the program's end, which ends it too
        return *spawner;
    }

    // Asks for a service; returns its port line ("kavri-local-service id=N pid=P http=H push=Q"),
    // or nothing with what went wrong.
    std::optional<QByteArray> fork(const QStringList& arguments, QString* error) {
        if (_process.state() != QProcess::Running && !start()) {
            *error = QStringLiteral("the spawner did not start: ") + _process.errorString();
            return std::nullopt;
        }
        QByteArray request = QByteArray::number(++_lastId);
        for (const QString& argument : arguments) {
            if (argument.contains(u'\t') || argument.contains(u'\n')) {
                *error = QStringLiteral("an argument holds a tab or a line end: ") + argument;
                return std::nullopt;
            }
            request += '\t' + argument.toLocal8Bit();
        }
        _process.write(request + '\n');
        const QByteArray mine = "kavri-local-service id=" + QByteArray::number(_lastId) + ' ';
        QDeadlineTimer deadline(10000);
        for (;;) {
            _out += _process.readAllStandardOutput();
            for (qsizetype end; (end = _out.indexOf('\n')) >= 0;) {
                const QByteArray line = _out.left(end);
                _out.remove(0, end + 1);
                if (line.startsWith(mine))
                    return line;
            }
            if (deadline.hasExpired() || _process.state() != QProcess::Running) {
                *error = QStringLiteral("no port line from the spawner: ") +
                         QString::fromLocal8Bit((_errors + _process.readAllStandardError()).right(4000));
                return std::nullopt;
            }
            _process.waitForReadyRead(int(deadline.remainingTime()));
        }
    }

private:
    Spawner() {
        // What the services say on their error channel is read only when one fails to start;
        // between starts it is dropped, so a talkative service never fills the pipe.
        QObject::connect(&_process, &QProcess::readyReadStandardError, [this] {
            _errors += _process.readAllStandardError();
            if (_errors.size() > 64 * 1024)
                _errors = _errors.right(16 * 1024);
        });
    }
    bool start() {
        _out.clear();
        _process.setProgram(QStringLiteral(KAVRI_LOCAL_SERVICE_PATH));
        _process.setArguments({QStringLiteral("--spawner")});
        _process.setProcessEnvironment(serviceEnvironment());
        _process.start();
        return _process.waitForStarted(5000);
    }

    QProcess _process;
    QByteArray _out, _errors;
    int _lastId = 0;
};
#endif

} // namespace

LocalService::LocalService(const QStringList& arguments) {
    const QStringList all =
        QStringList{QStringLiteral("--port"), QStringLiteral("0"),          QStringLiteral("--push-port"),
                    QStringLiteral("0"),      QStringLiteral("--data-dir"), _dataDir.path()} +
        arguments;
#ifdef Q_OS_LINUX
    startForked(all);
#else
    startOwnProcess(all);
#endif
}

#ifdef Q_OS_LINUX
void LocalService::startForked(const QStringList& arguments) {
    QString error;
    const auto line = Spawner::instance().fork(arguments, &error);
    if (!line) {
        ADD_FAILURE() << "local service did not start: " << error.toStdString();
        return;
    }
    static const QRegularExpression rx(QStringLiteral(" pid=(\\d+) "));
    const auto m = rx.match(QString::fromLatin1(*line));
    // Held from the port line on, the process cannot be mistaken for a later one of its number.
    _forked = m.hasMatch() ? int(syscall(SYS_pidfd_open, m.captured(1).toInt(), 0)) : -1;
    if (_forked < 0) {
        ADD_FAILURE() << "local service's process is not known: " << line->toStdString();
        return;
    }
    readPorts(*line);
}
#endif

void LocalService::startOwnProcess(const QStringList& arguments) {
    _process.setProgram(QStringLiteral(KAVRI_LOCAL_SERVICE_PATH));
    _process.setArguments(arguments);
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    _process.setProcessEnvironment(serviceEnvironment());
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
    if (!readPorts(out))
        ADD_FAILURE() << _process.readAllStandardError().toStdString();
}

bool LocalService::readPorts(const QByteArray& line) {
    static const QRegularExpression rx(QStringLiteral("http=(\\d+) push=(\\d+)"));
    const auto m = rx.match(QString::fromLatin1(line));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "local service did not report its ports: " << line.toStdString();
        return false;
    }
    _httpPort = quint16(m.captured(1).toUInt());
    _pushPort = quint16(m.captured(2).toUInt());
    return true;
}

LocalService::~LocalService() {
    if (_forked >= 0) {
#ifdef Q_OS_LINUX
        // Gone before the test's folders are: waited for through its pidfd, which reads once it ends.
        syscall(SYS_pidfd_send_signal, _forked, SIGKILL, nullptr, 0);
        pollfd ended{_forked, POLLIN, 0};
        poll(&ended, 1, 3000);
        close(_forked);
#endif
    } else {
        _process.kill();
        _process.waitForFinished(3000);
    }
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
