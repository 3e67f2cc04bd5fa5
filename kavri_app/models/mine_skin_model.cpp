#include "kavri_app/models/mine_skin_model.h"

#include "kavri_app/config/app_settings.h"

namespace kavri {

QStringList Skins::imageList() const {
    QStringList out;
    if (!items)
        return out;
    const QString bareHost = AppSettings::imageHost();
    for (qsizetype i = 0; i < items->size() && i < 4; ++i) {
        const SkinItem& item = items->at(i);
        // A thumbnail that is only the host's address has no picture behind it.
        const Text& picture = item.Thumbnail == bareHost ? item.Banner : item.Thumbnail;
        out.append(picture.value_or(QString()));
    }
    return out;
}

} // namespace kavri
