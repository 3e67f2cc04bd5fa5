#pragma once
// The app-wide configuration holder of this process.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

class ZorvConfig {
public:
    // Start-up of the main window's configuration, step by step.
    static QCoro::Task<void> init();
    // The signed-in user's id, when a profile with one is held.
    static std::optional<QString> profileUid();
};

} // namespace kavri
