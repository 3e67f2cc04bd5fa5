#include "kavri_app/models/message_new_entity.h"

namespace kavri {

namespace {

// A counter the server sends as an integer text; empty, "null" or unreadable counts as none.
qint64 counter(const Text& t) {
    if (!t || t->isEmpty() || *t == QStringLiteral("null"))
        return 0;
    bool ok = false;
    const qint64 n = t->toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QString MessageNewEntity::reviewAtNum() const {
    return QString::number(counter(newAtNum) + counter(newReviewNum));
}

} // namespace kavri
