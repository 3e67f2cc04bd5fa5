#include "kavri_app/framework/core/errors.h"

#include "kavri_app/platform/native_process.h"

#include <QDebug>
#include <QHash>
#include <QMutex>

namespace kavri {

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

namespace {
// Naming a frame looks its symbol up in the module's tables, which costs far more than walking the
// stack; failures recur from the same call sites, so each address is named once. The cache is
// shared by every thread that raises an error.
QString namedStackFrame(void* frame) {
    static QMutex lock;
    static QHash<void*, QString> names;
    QMutexLocker guard(&lock);
    if (const auto found = names.constFind(frame); found != names.constEnd())
        return *found;
    const QString name = QString::fromStdString(native::frameName(frame));
    if (names.size() >= 4096)
        names.clear();
    names.insert(frame, name);
    return name;
}
} // namespace

QString currentStack(int skipFrames) {
    void* frames[48];
    const int n = native::captureStack(frames, 48);
    QStringList lines;
    for (int i = 1 + skipFrames; i < n; ++i)
        lines << namedStackFrame(frames[i]);
    return lines.join(QLatin1Char('\n'));
}

Error::Error(const QString& message, Stack stack)
    : std::runtime_error(message.toStdString()), _stack(stack == Stack::Kept ? currentStack(1) : QString()) {}

void reportUncaught(std::exception_ptr error) {
    QString what = QStringLiteral("unknown error");
    QString stack = QStringLiteral("(no stack trace)");
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        what = QString::fromStdString(e.what());
        stack = e.stack();
    } catch (const std::exception& e) {
        what = QString::fromStdString(e.what());
    } catch (...) {
    }
    qDebug().noquote() << QStringLiteral("Uncaught error: ") + what + QStringLiteral("\n") + stack;
}

void reportPlatformError(const QString& error, const QString& stack) {
    qDebug().noquote() << QStringLiteral("PlatformError: ") + error + QStringLiteral("\n") + stack;
}

namespace {
QtMessageHandler previousHandler = nullptr;

void frameworkHook(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QString line = QStringLiteral("FrameworkError: ") + message;
        if (previousHandler)
            previousHandler(QtDebugMsg, context, line);
    }
}
} // namespace

void installFrameworkErrorHook() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(frameworkHook); // Qt hands back its default handler
}

} // namespace kavri
