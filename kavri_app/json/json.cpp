/*
 * Converts between JSON text and QVariant trees. Reading goes from parse() or fromElement() into
 * elementValue(), which copies a simdjson value recursively into Qt types. Writing goes from
 * write() into writeValue(), which recurses through lists and writeObject() and hands texts to
 * appendString() and reals to realText(). The parser parse() keeps per thread is reused by later
 * calls, which is possible because the returned tree owns its data.
 */
#include "kavri_app/json/json.h"

#include "kavri_app/json/json_element_p.h"

#include <QVariantList>
#include <QVariantMap>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kavri::json {

QVariant null() {
    // A valid QVariant holding nullptr, unlike QVariant(): records::isSet() counts a key read as
    // null as set.
    return QVariant::fromValue(nullptr);
}

bool isNull(const QVariant& v) {
    // Both forms count as null. A null QString does not: it is still a text and writes as "".
    return !v.isValid() || v.metaType() == QMetaType::fromType<std::nullptr_t>();
}

bool isText(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<QString>();
}

QVariant textOrNull(const std::optional<QString>& text) {
    return text ? QVariant(*text) : null();
}

namespace {

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QVariant elementValue(simdjson::dom::element e) {
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::OBJECT: {
        QVariantMap m;
        // The map sorts its keys and insert() overwrites, so {"b":1,"a":2,"b":3} becomes a=2, b=3.
        for (auto field : simdjson::dom::object(e))
            m.insert(toQString(field.key), elementValue(field.value));
        return m;
    }
    case T::ARRAY: {
        QVariantList l;
        for (auto item : simdjson::dom::array(e))
            l.append(elementValue(item));
        return l;
    }
    case T::STRING:
        return toQString(std::string_view(e));
    case T::INT64:
        return QVariant::fromValue<qint64>(int64_t(e));
    case T::UINT64:
        // Beyond qint64: keep the magnitude as a real rather than wrapping around.
        return QVariant::fromValue<double>(double(uint64_t(e)));
    case T::DOUBLE:
        return QVariant::fromValue<double>(double(e));
    case T::BOOL:
        return bool(e);
    case T::NULL_VALUE:
        return null();
    }
    return {};
}

void writeValue(QByteArray& out, const QVariant& v);

// Serves QVariantMap and QVariantHash, which share this iterator interface; a map writes its keys
// sorted, a hash in no fixed order.
template <class Map> void writeObject(QByteArray& out, const Map& m) {
    out += '{';
    bool first = true;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        if (!first)
            out += ',';
        first = false;
        appendString(out, it.key());
        out += ':';
        writeValue(out, it.value());
    }
    out += '}';
}

void writeValue(QByteArray& out, const QVariant& v) {
    if (isNull(v)) {
        out += "null";
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        out += v.toBool() ? "true" : "false";
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        out += QByteArray::number(v.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        // A float is widened to double, so 0.1f is written as 0.10000000149011612.
        const double d = v.toDouble();
        out += std::isfinite(d) ? realText(d) : QByteArray("null");
        return;
    }
    case QMetaType::QVariantMap:
        writeObject(out, v.toMap());
        return;
    case QMetaType::QVariantHash:
        writeObject(out, v.toHash());
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        // toList() also turns a QStringList into variants, so both list types take one path.
        const QVariantList l = v.toList();
        out += '[';
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (i)
                out += ',';
            writeValue(out, l.at(i));
        }
        out += ']';
        return;
    }
    default:
        // Texts arrive here, and so does a type without a case above, written as the string
        // QVariant converts it to, or "" when it has no such conversion.
        appendString(out, v.toString());
        return;
    }
}

} // namespace

QVariant fromElement(const JsonElement& element) {
    if (!JsonElementAccess::hasDocument(element))
        return null();
    return elementValue(JsonElementAccess::unwrap(element));
}

QByteArray realText(double d) {
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room and its error code is not needed.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    QByteArray t(buf, res.ptr - buf);
    // to_chars turns 3.0 into "3", which would read back as an integer, so ".0" is added. "1e+30"
    // is already a real by its exponent; the n and i tests keep "nan" and "inf" as they are.
    if (!t.contains('.') && !t.contains('e') && !t.contains('n') && !t.contains('i'))
        t += ".0";
    return t;
}

void appendString(QByteArray& out, QStringView s) {
    // Every byte that must be escaped: the control characters (NUL among them), the quote and the
    // backslash. Runs without one are copied whole: a byte at a time, a multi-megabyte text cost
    // the writer hundreds of milliseconds.
    static constexpr char kEscaped[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"
                                       "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\"\\";
    const QByteArray utf8 = s.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    // The text ends with a NUL of its own, so the scan for an escaped byte stops at its end.
    const char* p = utf8.constData();
    const char* const end = p + utf8.size();
    while (p < end) {
        const size_t run = std::strcspn(p, kEscaped);
        out.append(p, qsizetype(run));
        p += run;
        // strcspn stops at a NUL inside the text as well as at the final one; only the position
        // tells them apart. One inside goes on to be escaped.
        if (p >= end)
            break;
        const auto u = static_cast<unsigned char>(*p++);
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        }
        }
    }
    out += '"';
}

std::optional<QVariant> parse(QByteArrayView text, QString* error) {
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto err = json_detail::parseDocument(parser, text, root)) {
        if (error)
            *error = QString::fromUtf8(simdjson::error_message(err));
        return std::nullopt;
    }
    // The tree must be built before the parser is replaced, since root points into the parser's
    // buffers. Replacing an oversized parser keeps one large text from holding its memory for the
    // life of the thread.
    QVariant value = elementValue(root);
    if (parser.capacity() > json_detail::kKeptParserCapacity)
        parser = simdjson::dom::parser();
    return value;
}

QByteArray write(const QVariant& value) {
    QByteArray out;
    writeValue(out, value);
    return out;
}

} // namespace kavri::json
