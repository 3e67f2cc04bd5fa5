#pragma once
// Settings of the request client: the service's API base address and the three time-outs.
#include <QString>
#include <chrono>

namespace kavri {

class RequestConfig {
public:
    // The API origin: the build setting, or its loopback override for development and tests.
    static QString baseUrl();

    static std::chrono::milliseconds connectTimeout() { return _connect; }
    static std::chrono::milliseconds sendTimeout() { return _send; }
    static std::chrono::milliseconds receiveTimeout() { return _receive; }

    // Tests shorten them so that a time-out does not take half a minute.
    static void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                            std::chrono::milliseconds receive);
    static void resetTimeouts();

private:
    static std::chrono::milliseconds _connect;
    static std::chrono::milliseconds _send;
    static std::chrono::milliseconds _receive;
};

} // namespace kavri
