#pragma once
// Forced deletion of a controller by its class name, for code that knows controllers only by
// name (the desktop columns delete the ones a page must not inherit from an earlier visit). A
// feature registers the deletion of its controller beside its binding.
#include <QString>
#include <functional>

namespace kavri {

void registerControllerReset(const QString& className, std::function<void()> reset);
// Runs the registered deletion; false when none is registered under that name.
bool resetController(const QString& className);

struct ControllerResetRegistration {
    ControllerResetRegistration(const char* className, std::function<void()> reset);
};

} // namespace kavri
