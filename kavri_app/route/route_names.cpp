/*
 * Reads an enumerator's spelling from Qt's meta-object; a value that matches no enumerator yields
 * an empty text.
 */
#include "kavri_app/route/route_names.h"

#include <QMetaEnum>

namespace kavri {

QString nameOf(PageName page) {
    return QString::fromLatin1(QMetaEnum::fromType<PageName>().valueToKey(int(page)));
}

QString nameOf(BindingName binding) {
    return QString::fromLatin1(QMetaEnum::fromType<BindingName>().valueToKey(int(binding)));
}

} // namespace kavri
