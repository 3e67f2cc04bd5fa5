#pragma once
// The body of the character-save command: built by the character editor, only ever written.
#include "kavri_app/generated/json/base/record_support.h"

namespace kavri {

// One image of a profile section, as a path relative to the image host.
struct ImagePath {
    Text path;
    QVariantMap toJson() const;
};

// One profile section as the editor sends it.
struct Profile {
    Text title;
    Text describe;
    std::optional<QList<ImagePath>> images;
    QVariantMap toJson() const;
};

struct RequestSaveOCData {
    Text name;
    Text face; // relative to the image host
    Text gender;
    Text race;
    Text job;
    Text age;
    Text birthday;
    Text id; // unset for a new character
    Text isAgeHide;
    Text isRaceHide;
    Text isBirthdayHide;
    Text isJobHide;
    std::optional<QList<Profile>> profiles;
    QString platform = QStringLiteral("ft_app");

    QVariantMap toJson() const;
};

} // namespace kavri
