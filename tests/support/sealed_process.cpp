#include "sealed_process.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace kavri::testing {

namespace {

QTcpSocket* heldPort = nullptr;

void useFolder(const char* variable, const QString& path) {
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

void sealHome() {
    // Kept to the end of the process, and removed then.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kavri-test-home-XXXXXX"));
    if (!dir.isValid())
        qFatal("no temporary home for the tests: %s", qPrintable(dir.errorString()));
    const QString root = dir.path();
    qputenv("HOME", QFile::encodeName(root));
    useFolder("XDG_CONFIG_HOME", root + QStringLiteral("/.config"));
    useFolder("XDG_DATA_HOME", root + QStringLiteral("/.local/share"));
    useFolder("XDG_CACHE_HOME", root + QStringLiteral("/.cache"));
    useFolder("XDG_STATE_HOME", root + QStringLiteral("/.local/state"));
    const QString runtime = root + QStringLiteral("/runtime");
    useFolder("XDG_RUNTIME_DIR", runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The system's temporary folder too: what the program keeps under a fixed name there is
    // this process's alone.
    useFolder("TMPDIR", root + QStringLiteral("/tmp"));
    QStandardPaths::setTestModeEnabled(true);
}

QString closedAddress() {
    if (!heldPort) {
        // Bound without listening: the port is this process's, and a connection to it is
        // refused. Not shared, so no server of another program is given it meanwhile.
        heldPort = new QTcpSocket;
        if (!heldPort->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
            qFatal("no loopback port to hold: %s", qPrintable(heldPort->errorString()));
    }
    return QStringLiteral("http://127.0.0.1:%1").arg(heldPort->localPort());
}

void sealAddresses() {
    const QByteArray base = closedAddress().toUtf8();
    qputenv("KAVRI_API_BASE", base);
    qputenv("KAVRI_PUSH_URL", "ws" + base.mid(4));
    qputenv("KAVRI_IMAGE_HOST", base + "/img/");
    qputenv("KAVRI_SHARE_HOST", base + "/h5/");
    qputenv("KAVRI_WEB_BASE", base);
}

} // namespace kavri::testing
