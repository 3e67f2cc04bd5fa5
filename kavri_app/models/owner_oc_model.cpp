#include "kavri_app/models/owner_oc_model.h"

namespace kavri {

void Character::readIdFallback(Character& record, const JsonValue& value) {
    // Some answers name the character only by "OCid"; "id" wins when both are there.
    records::keepText(record.OCid, value, records::Kind::Word);
    if (!record.id)
        record.id = records::valueText(value, records::Kind::Word);
}

Text Character::banner() const {
    if (!list || list->isEmpty())
        return std::nullopt;
    return list->first().PicPath;
}

Character Character::make(Text id, Text face, Text name, std::optional<QList<Creation>> creationList,
                          kavri::Count totalProducts, kavri::Count totalReviewNum, kavri::Count totalUpNum) {
    Character c;
    c.id = std::move(id);
    c.OCFace = std::move(face);
    c.OCName = std::move(name);
    c.list = std::move(creationList);
    c.TotalProducts = std::move(totalProducts);
    c.TotalReviewNum = std::move(totalReviewNum);
    c.TotalUpNum = std::move(totalUpNum);
    return c;
}

} // namespace kavri
