#include "kavri_app/generated/json/base/json_convert.h"

#include "kavri_app/framework/core/errors.h"

#include <QDebug>

namespace kavri {

void JsonConvert::printAsTFailure(const QString& typeName, const QString& failure) {
    qDebug().noquote() << QStringLiteral("--JsonConvert--asT<") + typeName + QStringLiteral("> [") + typeName +
                              QStringLiteral("] [") + failure + QStringLiteral("] [") + currentStack(1) +
                              QStringLiteral("]");
}

} // namespace kavri
