#pragma once
// Opening an OC's detail after checking that the OC still exists.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

class InterceptPage {
public:
    // With isSecure given, opens at once; otherwise asks the server first and opens with the
    // OC's record, secure unless the OC is the signed-in user's own.
    static QCoro::Task<void> toOCDetail(QString id, QString timeTag,
                                        std::optional<bool> isSecure = std::nullopt);
};

} // namespace kavri
