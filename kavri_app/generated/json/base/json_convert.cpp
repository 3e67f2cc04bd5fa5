#include "kavri_app/generated/json/base/json_convert.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json_element_p.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTimeZone>
#include <charconv>
#include <cmath>

namespace kavri {

QString jsonTextForm(const JsonElement& e) {
    using K = JsonElement::Kind;
    if (e.isNull())
        return QStringLiteral("null");
    // Every text field of every record passes here: read the parser's element directly.
    const simdjson::dom::element d = JsonElementAccess::unwrap(e);
    switch (e.kind()) {
    case K::String: {
        const std::string_view s(d);
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case K::Int64:
        return QString::number(qint64(int64_t(d)));
    case K::UInt64:
        return QString::number(quint64(uint64_t(d)));
    case K::Double:
        return QString::fromLatin1(json::realText(double(d)));
    case K::Bool:
        return bool(d) ? QStringLiteral("true") : QStringLiteral("false");
    case K::Null:
        return QStringLiteral("null");
    case K::Object:
    case K::Array:
        return QString::fromStdString(simdjson::minify(d));
    }
    return QStringLiteral("null");
}

namespace convert_detail {

namespace {

// Optional sign, then decimal digits or "0x" and hexadecimal digits; nothing beyond 64 bits.
std::optional<qint64> parseInteger(QStringView t) {
    bool negative = false;
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
        negative = t[0] == u'-';
        t = t.mid(1);
    }
    int base = 10;
    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return std::nullopt;
    const QByteArray digits = t.toLatin1();
    quint64 magnitude = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        return std::nullopt;
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    if (negative) {
        if (magnitude > limit + 1)
            return std::nullopt;
        return magnitude == limit + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    }
    if (magnitude > limit)
        return std::nullopt;
    return qint64(magnitude);
}

// A decimal real with optional exponent, or NaN / Infinity with an optional sign.
std::optional<double> parseReal(QStringView t) {
    QStringView body = t;
    bool negative = false;
    if (!body.isEmpty() && (body[0] == u'+' || body[0] == u'-')) {
        negative = body[0] == u'-';
        body = body.mid(1);
    }
    if (body == u"NaN")
        return std::nan("");
    if (body == u"Infinity")
        return negative ? -HUGE_VAL : HUGE_VAL;
    // Only the plain decimal spelling: no hexadecimal reals, no "inf" or "nan" words.
    qsizetype i = 0, intDigits = 0, fracDigits = 0;
    while (i < body.size() && body[i].isDigit() && body[i].unicode() < 128)
        ++i, ++intDigits;
    if (i < body.size() && body[i] == u'.') {
        ++i;
        while (i < body.size() && body[i].unicode() < 128 && body[i].isDigit())
            ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
        ++i;
        if (i < body.size() && (body[i] == u'+' || body[i] == u'-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < body.size() && body[i].unicode() < 128 && body[i].isDigit())
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != body.size())
        return std::nullopt;
    const QByteArray bytes = body.toLatin1();
    double d = 0;
    const auto [ptr, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // Beyond double's range: a huge magnitude is infinite, a tiny one zero.
        const bool tiny = bytes.contains("e-") || bytes.contains("E-");
        d = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -d : d;
}

} // namespace

std::optional<qint64> intFromText(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    if (auto i = parseInteger(t))
        return i;
    const auto d = parseReal(t);
    if (!d)
        return std::nullopt;
    if (std::isnan(*d) || std::isinf(*d))
        throw Failure("Unsupported operation: " + text.toStdString() + " has no integer value");
    if (*d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (*d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(*d); // toward zero
}

double doubleFromText(const QString& text) {
    if (auto d = parseReal(QStringView(text).trimmed()))
        return *d;
    throw Failure("FormatException: Invalid double: " + text.toStdString());
}

QDateTime dateTimeFromText(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text);
    const auto invalid = [&] {
        return Failure("FormatException: Invalid date format: " + text.toStdString());
    };
    if (!m.hasMatch())
        throw invalid();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.hasCaptured(7)) {
        const QString frac = QString(m.captured(7) + QStringLiteral("000")).left(3);
        ms = frac.toInt();
    }
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0,
                     m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, ms);
    if (!date.isValid() || !time.isValid())
        throw invalid();
    if (!m.hasCaptured(8))
        return QDateTime(date, time); // local time
    QDateTime utc(date, time, QTimeZone::utc());
    if (m.hasCaptured(9)) {
        const int offset =
            m.captured(10).toInt() * 3600 + (m.hasCaptured(11) ? m.captured(11).toInt() * 60 : 0);
        utc = utc.addSecs(m.captured(9) == QLatin1String("-") ? offset : -offset);
    }
    return utc;
}

bool boolFromText(const QString& text) {
    if (text == QLatin1String("0"))
        return false;
    if (text == QLatin1String("1"))
        return true;
    return text == QLatin1String("true");
}

} // namespace convert_detail

void RecordTable::add(RecordRow row) {
    if (_index.contains(row.name))
        return; // names are unique; the first row is the one that answers
    _index.insert(row.name, _rows.size());
    _rows.append(std::move(row));
}

const RecordRow* RecordTable::find(const QString& name) const {
    const auto it = _index.constFind(name);
    return it == _index.cend() ? nullptr : &_rows.at(*it);
}

const RecordTable& JsonConvert::recordTable() {
    static const RecordTable table = [] {
        RecordTable t;
        registerRecordRows(t);
        return t;
    }();
    return table;
}

QStringList JsonConvert::listTableNames() {
    QStringList names{QStringLiteral("String"), QStringLiteral("int"), QStringLiteral("double"),
                      QStringLiteral("bool"), QStringLiteral("DateTime")};
    for (const RecordRow& row : recordTable().rows())
        names << row.name;
    return names;
}

std::string JsonConvert::kindName(const JsonElement& e) {
    using K = JsonElement::Kind;
    switch (e.kind()) {
    case K::String:
        return "String";
    case K::Int64:
    case K::UInt64:
        return "int";
    case K::Double:
        return "double";
    case K::Bool:
        return "bool";
    case K::Null:
        return "Null";
    case K::Array:
        return "List<dynamic>";
    case K::Object:
        return "Map<String, dynamic>";
    }
    return "unknown";
}

QString JsonConvert::failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

void JsonConvert::printAsTFailure(const QString& typeName, const QString& failure) {
    qDebug().noquote() << QStringLiteral("--JsonConvert--asT<") + typeName + QStringLiteral("> [") +
                              typeName + QStringLiteral("] [") + failure + QStringLiteral("] [") +
                              currentStack(1) + QStringLiteral("]");
}

void JsonConvert::printListFailure(const QString& elementTypeName, const QString& failure) {
    // A whole list lost for one bad element looks like "no data" on screen, so this goes out
    // as an error, where a developer sees it, not as a debug line.
    qCritical().noquote() << QStringLiteral("asT<") + elementTypeName + QStringLiteral("> ") + failure +
                                 QStringLiteral(" ") + currentStack(1);
}

void JsonConvert::printSkippedElement(const QString& elementTypeName, qsizetype index,
                                      const QString& failure) {
    qWarning().noquote() << QStringLiteral("asT<%1> element %2 left out: ").arg(elementTypeName).arg(index) +
                                failure;
}

void JsonConvert::printNotFound(const QString& typeName) {
    qDebug().noquote() << typeName + QStringLiteral(" not found-_fromJsonSingle");
}

} // namespace kavri
