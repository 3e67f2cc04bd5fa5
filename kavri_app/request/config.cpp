#include "kavri_app/request/config.h"

#include "kavri_app/config/app_settings.h"

namespace kavri {

using namespace std::chrono_literals;

std::chrono::milliseconds RequestConfig::_connect = 30s;
std::chrono::milliseconds RequestConfig::_send = 30s;
std::chrono::milliseconds RequestConfig::_receive = 30s;
qint64 RequestConfig::_maxAnswerBytes = RequestConfig::kDefaultMaxAnswerBytes;

// Read on every request, not once: tests start a local service per case on a free port.
QString RequestConfig::baseUrl() {
    return AppSettings::apiBaseUrl();
}

void RequestConfig::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                                std::chrono::milliseconds receive) {
    _connect = connect;
    _send = send;
    _receive = receive;
}

void RequestConfig::resetTimeouts() {
    setTimeouts(30s, 30s, 30s);
    _maxAnswerBytes = kDefaultMaxAnswerBytes;
}

} // namespace kavri
