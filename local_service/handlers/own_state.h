#pragma once
// Whose state a command reads and changes: the signed-in member's own. The demo member keeps
// its state under the plain keys (so what a test puts there reads as before); every other member
// keeps its own under the key with its id after a dot. A seed file holds what other members start
// with under "member_state" by member id, beside the demo member's own seeded records.
#include "settings_state.h"

namespace local::own {

inline const QString kDemoMember = QStringLiteral("10001");

// The member of the command: the signed-in one, else the demo member (a client without a session
// sees the demo member's pages, as the seeded answers did).
inline QString viewer(CommandContext& c) {
    const QString uid = settings::sessionUid(c);
    return uid.isEmpty() ? kDemoMember : uid;
}

inline bool isDemo(const QString& uid) {
    return uid.isEmpty() || uid == kDemoMember;
}

// The state key of `base` for the member `uid`.
inline QString keyOf(const QString& base, const QString& uid) {
    return isDemo(uid) ? base : QString(base + QLatin1Char('.') + uid);
}

inline QString keyOf(CommandContext& c, const QString& base) {
    return keyOf(base, viewer(c));
}

// What the member `uid` (not the demo member) starts with under `section` of the seed `file`.
inline QVariant memberSeed(LocalService& service, const QString& file, const QString& uid,
                           const QString& section) {
    return service.seed(file).value(QStringLiteral("member_state")).toMap().value(uid).toMap().value(section);
}

// A member's own mark (a like, a favourite) on a record whose stored `field` is the demo member's:
// the demo member reads and turns the field itself, another member keeps its marks under its own
// key of `base` as {record id: true}, starting with none.
inline bool marked(CommandContext& c, const QString& base, const QString& id, const QVariantMap& record,
                   const QString& field) {
    if (isDemo(viewer(c)))
        return seeded::text(record, field) == QLatin1String("1");
    return c.service.state().value(keyOf(c, base)).toMap().value(id).toBool();
}

// The record as the member reads it: `field` carries its own mark.
inline QVariantMap withMark(CommandContext& c, const QString& base, const QString& id, QVariantMap record,
                            const QString& field) {
    record.insert(field, marked(c, base, id, record, field) ? QStringLiteral("1") : QStringLiteral("0"));
    return record;
}

// Turns the member's mark over and answers the new one; the demo member's is the record's field.
inline bool toggleMark(CommandContext& c, const QString& base, const QString& id, QVariantMap& record,
                       const QString& field) {
    const bool now = !marked(c, base, id, record, field);
    if (isDemo(viewer(c))) {
        record.insert(field, now ? QStringLiteral("1") : QStringLiteral("0"));
        return now;
    }
    const QString key = keyOf(c, base);
    QVariantMap marks = c.service.state().value(key).toMap();
    if (now)
        marks.insert(id, true);
    else
        marks.remove(id);
    c.service.state().insert(key, marks);
    return now;
}

// The name and face a member signs what it makes with.
inline QString nameOf(LocalService& service, const QString& uid) {
    return seeded::text(settings::memberByUid(service, uid), QStringLiteral("FirstName"));
}

inline QString faceOf(LocalService& service, const QString& uid) {
    const QString face = seeded::text(settings::memberByUid(service, uid), QStringLiteral("Face"));
    return face.isEmpty() ? QStringLiteral("demo/avatar.png") : face;
}

} // namespace local::own
