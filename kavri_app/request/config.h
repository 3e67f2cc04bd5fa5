#pragma once
// Settings of the request client: the service's API base address, the three time-outs and
// the largest answer taken.
//
// Connecting must succeed within connectTimeout. Sending fails when no byte moves for
// sendTimeout (a large upload may take longer as a whole). The whole answer, from the end of
// sending to its last byte, must arrive within receiveTimeout: bytes that trickle in do not
// extend it. An answer above maxAnswerBytes (32 MiB, several hundred times the largest real
// answer, a page of twenty posts at about 90 KB) is cut off and the connection closed.
// Each failure ends the call with the network error message of its kind.
#include <QString>
#include <QtGlobal>
#include <chrono>

namespace kavri {

class RequestConfig {
public:
    // The API origin: the build setting, or its loopback override for development and tests.
    static QString baseUrl();

    static std::chrono::milliseconds connectTimeout() { return _connect; }
    static std::chrono::milliseconds sendTimeout() { return _send; }
    static std::chrono::milliseconds receiveTimeout() { return _receive; }
    static qint64 maxAnswerBytes() { return _maxAnswerBytes; }
    static constexpr qint64 kDefaultMaxAnswerBytes = 32 * 1024 * 1024;

    // Tests shorten them so that a time-out does not take half a minute.
    static void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                            std::chrono::milliseconds receive);
    static void resetTimeouts();
    // Tests lower it so that a too-large answer need not be big.
    static void setMaxAnswerBytes(qint64 bytes) { _maxAnswerBytes = bytes; }

private:
    static std::chrono::milliseconds _connect;
    static std::chrono::milliseconds _send;
    static std::chrono::milliseconds _receive;
    static qint64 _maxAnswerBytes;
};

} // namespace kavri
