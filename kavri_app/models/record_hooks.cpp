/*
 * Reads an integer from optional text: " 42 " gives 42, "4.2" gives 0.
 */
#include "kavri_app/models/record_hooks.h"

namespace kavri::records {

qint64 integerOrZero(const Text& text) {
    if (!text)
        return 0;
    bool ok = false;
    const qint64 n = text->trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace kavri::records
