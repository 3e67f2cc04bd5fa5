#pragma once
// What a JSON file of the stores holds, read back for the tests' checks.
#include "kavri_app/json/json.h"

#include <QFile>
#include <QVariantMap>

namespace kavri::testing {

// The file's object; empty when the file is missing or is no JSON.
inline QVariantMap fileContents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const auto v = json::parse(f.readAll());
    return v ? v->toMap() : QVariantMap();
}

} // namespace kavri::testing
