#pragma once
// Forced deletion of a controller by its class name, for code that knows controllers only by
// name (the desktop columns delete the ones a page must not inherit from an earlier visit, and the
// chat panel the chats it no longer keeps). A feature registers the deletion of its controller
// beside its binding; the deletion receives the tag ("" for none).
#include <QString>
#include <functional>

namespace kavri {

void registerControllerReset(const QString& className, std::function<void(const QString& tag)> reset);
// "Class" or "Class:tag". False when nothing is registered under that class name.
bool resetController(const QString& classAndTag);
// What is registered under the class name (empty when nothing is), so a caller that swaps it
// for a while can put it back.
std::function<void(const QString& tag)> controllerReset(const QString& className);

struct ControllerResetRegistration {
    ControllerResetRegistration(const char* className, std::function<void(const QString& tag)> reset);
};

} // namespace kavri
