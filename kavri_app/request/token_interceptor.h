#pragma once
// The hook every request and answer passes through. The session travels inside the command
// envelope ("SessionId"), so it adds no header and no token; it is the one place to do so
// should the service ever want one.
#include <QNetworkRequest>

class QNetworkReply;

namespace kavri {

class TokenInterceptor {
public:
    void onRequest(QNetworkRequest& request) const { (void)request; }
    void onResponse(QNetworkReply& reply) const { (void)reply; }
};

} // namespace kavri
