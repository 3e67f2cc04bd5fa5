/*
 * Qt keeps one message handler per process, so captures nest like a stack: each saves the capture
 * and handler it displaced and restores them when it goes. They must therefore be destroyed in
 * reverse order of creation, and only the innermost collects.
 */
#include "log_capture.h"

#include <QCoreApplication>
#include <QThread>

namespace kavri::testing {

namespace {
LogCapture* active = nullptr;
}

LogCapture::LogCapture() : _outer(active) {
    active = this;
    _previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
    // Restored before active changes: otherwise a message in between could find active null and be
    // dropped.
    qInstallMessageHandler(_previous);
    active = _outer;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (active) {
        {
            const QMutexLocker lock(&active->_mutex);
            active->_lines.append(message);
            const QCoreApplication* app = QCoreApplication::instance();
            if (app && QThread::currentThread() != app->thread())
                active->_otherThreadLines.append(message);
        }
        if (qEnvironmentVariableIsSet("KAVRI_TEST_VERBOSE") && active->_previous)
            active->_previous(type, context, message);
    }
}

bool LogCapture::contains(const QString& fragment) const {
    // count takes the lock; the mutex is not recursive, so locking here too would deadlock.
    return count(fragment) > 0;
}

QStringList LogCapture::lines() const {
    const QMutexLocker lock(&_mutex);
    return _lines;
}

void LogCapture::clear() {
    const QMutexLocker lock(&_mutex);
    _lines.clear();
    _otherThreadLines.clear();
}

int LogCapture::countFromOtherThreads(const QString& fragment) const {
    const QMutexLocker lock(&_mutex);
    int n = 0;
    for (const QString& l : _otherThreadLines)
        if (l.contains(fragment))
            ++n;
    return n;
}

int LogCapture::count(const QString& fragment) const {
    const QMutexLocker lock(&_mutex);
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    for (const QString& l : _lines)
        if (l.contains(fragment))
            ++n;
    return n;
}

} // namespace kavri::testing
