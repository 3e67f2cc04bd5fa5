/*
 * Builds the request map in nested steps: the character holds profiles and a profile holds images,
 * each level with its own toJson. Plain fields are put in even when unset, while the two lists add
 * their key only when they are set.
 */
#include "kavri_app/models/request_save_oc_data.h"

namespace kavri {

QVariantMap ImagePath::toJson() const {
    return {{QStringLiteral("Path"), records::toVariant(path)}};
}

QVariantMap Profile::toJson() const {
    QVariantMap m{{QStringLiteral("Title"), records::toVariant(title)},
                  {QStringLiteral("Describe"), records::toVariant(describe)}};
    // The test is on the optional, not on the list's size: an empty list still sends the key.
    if (images)
        m.insert(QStringLiteral("images"), records::toVariant(images));
    return m;
}

QVariantMap RequestSaveOCData::toJson() const {
    // Keys are case-sensitive, so "Name" and "id" must keep their mixed spelling. The map sorts
    // them, so their order here has no effect.
    QVariantMap m{
        {QStringLiteral("Name"), records::toVariant(name)},
        {QStringLiteral("Face"), records::toVariant(face)},
        {QStringLiteral("Gender"), records::toVariant(gender)},
        {QStringLiteral("Race"), records::toVariant(race)},
        {QStringLiteral("Job"), records::toVariant(job)},
        {QStringLiteral("Age"), records::toVariant(age)},
        {QStringLiteral("Birthday"), records::toVariant(birthday)},
        {QStringLiteral("platform"), platform},
        {QStringLiteral("id"), records::toVariant(id)},
        {QStringLiteral("IsAgeHide"), records::toVariant(isAgeHide)},
        {QStringLiteral("IsRaceHide"), records::toVariant(isRaceHide)},
        {QStringLiteral("IsBirthdayHide"), records::toVariant(isBirthdayHide)},
        {QStringLiteral("IsJobHide"), records::toVariant(isJobHide)},
    };
    if (profiles)
        m.insert(QStringLiteral("profiles"), records::toVariant(profiles));
    return m;
}

} // namespace kavri
