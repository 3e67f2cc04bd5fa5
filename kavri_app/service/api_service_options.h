#pragma once
// Short forms of the command options that the command files repeat.
#include "kavri_app/service/api_service.h"

namespace kavri::command_options {

inline CommandOptions version(int version) {
    CommandOptions options;
    options.version = version;
    return options;
}

// Payment and order commands: every failure but the sign-in demand shows as an info toast
// and counts as handled, so a failed payment never also raises a snackbar.
inline CommandOptions infoToast(int version = 2) {
    CommandOptions options = command_options::version(version);
    options.onError = &ApiService::showErrorAsInfo;
    return options;
}

inline CommandOptions passOnError(OnError onError) {
    CommandOptions options;
    options.onError = std::move(onError);
    return options;
}

// The caller's map is the whole parameter object.
inline CommandOptions bare(int version) {
    CommandOptions options = command_options::version(version);
    options.bareParameters = true;
    return options;
}

} // namespace kavri::command_options
