/*
 * Reads nested JSON arrays of text level by level: a cube is made of grids and a grid of rows,
 * with the same record and key names handed down throughout.
 */
#include "kavri_app/models/factory_option_grids.h"

namespace kavri::records {
namespace {

QStringList textRow(const JsonElement& e, const char* record, const char* key) {
    const auto row = requiredTextList(JsonValue(e), record, key, Kind::Word);
    // A row read as none becomes an empty list, so it keeps its place and later rows do not shift.
    return row.value_or(QStringList());
}

} // namespace

QList<QStringList> requiredTextGrid(const JsonValue& v, const char* record, const char* key) {
    QList<QStringList> out;
    for (JsonElement row : arrayOf(v, record, key))
        out.append(textRow(row, record, key));
    return out;
}

QList<QList<QStringList>> requiredTextCube(const JsonValue& v, const char* record, const char* key) {
    QList<QList<QStringList>> out;
    for (JsonElement plane : arrayOf(v, record, key))
        out.append(requiredTextGrid(JsonValue(plane), record, key));
    return out;
}

} // namespace kavri::records
