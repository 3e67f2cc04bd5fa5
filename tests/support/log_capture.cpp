#include "log_capture.h"

namespace kavri::testing {

namespace {
LogCapture* active = nullptr;
}

LogCapture::LogCapture() : _outer(active) {
    active = this;
    _previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(_previous);
    active = _outer;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (active) {
        active->_lines.append(message);
        if (qEnvironmentVariableIsSet("KAVRI_TEST_VERBOSE") && active->_previous)
            active->_previous(type, context, message);
    }
}

bool LogCapture::contains(const QString& fragment) const {
    return count(fragment) > 0;
}

int LogCapture::count(const QString& fragment) const {
    int n = 0;
    for (const QString& l : _lines)
        if (l.contains(fragment))
            ++n;
    return n;
}

} // namespace kavri::testing
