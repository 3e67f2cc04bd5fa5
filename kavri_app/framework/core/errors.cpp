#include "kavri_app/framework/core/errors.h"

#include <QDebug>
#include <execinfo.h>

namespace kavri {

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

QString currentStack(int skipFrames) {
    void* frames[48];
    const int n = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, n);
    QStringList lines;
    for (int i = 1 + skipFrames; i < n && symbols; ++i)
        lines << QString::fromLocal8Bit(symbols[i]);
    free(symbols);
    return lines.join(QLatin1Char('\n'));
}

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), _stack(currentStack(1)) {}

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
