#pragma once
// Presents the failure of a page's own action (save, submit, delete).
#include "kavri_app/request/exception.h"

namespace kavri {

// True only for code 401, which is ignored. Otherwise starts showing the message (a "提示:"
// snackbar for network failures, an error toast for the rest, each at most once a minute)
// and returns false without waiting for it.
bool handleException(const ApiException& exception);

} // namespace kavri
