#pragma once
// Text from a UTF-8 literal, for tests whose expectations hold Chinese and symbols.
#include <QString>

namespace kavri::testing {

inline QString S(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace kavri::testing
