#pragma once
// What every successful sign-in (password or code) ends with.
#include "kavri_app/models/login_entity.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// Keeps the answer's session as the signed-in profile and replaces the stack by "/home",
// whose guard sends an account without a nickname on to profile completion. Nothing happens
// without an answer or without a session id. True when signed in.
QCoro::Task<bool> completeSignIn(std::optional<LoginEntity> answer);

} // namespace kavri
