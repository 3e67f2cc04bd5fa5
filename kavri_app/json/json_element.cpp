/*
 * Reads JSON through light handles and manages the parsers behind them. JsonDocument::parseText()
 * takes the thread's shared parser, or a new one if that is busy, has parseDocument() fill it and
 * wraps the root. JsonElement, Array and Object rebuild a simdjson value from their document
 * pointer and index when they are read. release() gives the parser up before a new parse, on move
 * assignment and on destruction, after which handles taken earlier must not be used. When simdjson
 * reports a number error, parseDocument() tries again with out-of-range numbers replaced by null.
 */
#include "kavri_app/json/json_element.h"

#include "kavri_app/json/json_element_p.h"

#include <QDebug>
#include <QString>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

namespace kavri {

using Access = JsonElementAccess;

qint64 JsonElement::toInt64() const noexcept {
    // The kind is tested before unwrapping because simdjson's conversions throw on a type
    // mismatch, which would end the program in a noexcept function. 9223372036854775808 is a
    // UInt64 and gives 0 here.
    return _kind == Kind::Int64 ? qint64(int64_t(Access::unwrap(*this))) : 0;
}

quint64 JsonElement::toUInt64() const noexcept {
    // A small integer such as 5 is tagged Int64 and gives 0 here; UInt64 starts at
    // 9223372036854775808.
    return _kind == Kind::UInt64 ? quint64(uint64_t(Access::unwrap(*this))) : 0;
}

double JsonElement::toDouble() const noexcept {
    return isNumber() ? double(Access::unwrap(*this)) : 0.0;
}

bool JsonElement::toBool() const noexcept {
    return _kind == Kind::Bool && bool(Access::unwrap(*this));
}

std::string_view JsonElement::text() const noexcept {
    return _kind == Kind::String ? std::string_view(Access::unwrap(*this)) : std::string_view();
}

JsonElement::Array JsonElement::array() const noexcept {
    return _kind == Kind::Array ? Access::wrap(simdjson::dom::array(Access::unwrap(*this))) : Array();
}

JsonElement::Object JsonElement::object() const noexcept {
    return _kind == Kind::Object ? Access::wrap(simdjson::dom::object(Access::unwrap(*this))) : Object();
}

std::size_t JsonElement::size() const noexcept {
    if (_kind == Kind::Array)
        return array().size();
    if (_kind == Kind::Object)
        return object().size();
    return 0;
}

JsonValue JsonElement::member(std::string_view key) const noexcept {
    if (_kind != Kind::Object)
        return std::nullopt;
    JsonValue found;
    // There is no break at the first match, because {"a":1,"a":2} must give 2.
    for (const simdjson::dom::key_value_pair field : simdjson::dom::object(Access::unwrap(*this)))
        if (field.key == key)
            found = Access::wrap(field.value);
    return found;
}

// ---- lists and objects ------------------------------------------------------------------

JsonElement JsonElement::Array::iterator::operator*() const noexcept {
    return Access::wrap(*Access::unwrapIterator<simdjson::dom::array::iterator>(*this));
}

JsonElement::Array::iterator& JsonElement::Array::iterator::operator++() noexcept {
    // The handle holds only a document pointer and an index, so the simdjson iterator is rebuilt,
    // stepped and stored again. A step passes over a nested list or object whole, so the index can
    // grow by more than one.
    auto it = Access::unwrapIterator<simdjson::dom::array::iterator>(*this);
    ++it;
    *this = Access::wrapIterator<iterator>(it);
    return *this;
}

JsonElement::Array::iterator JsonElement::Array::begin() const noexcept {
    // Without a document, begin() and end() both give index 0 and compare equal, so a loop over
    // the list does not run.
    if (!Access::hasDocument(*this))
        return iterator();
    return Access::wrapIterator<iterator>(Access::unwrap(*this).begin());
}

JsonElement::Array::iterator JsonElement::Array::end() const noexcept {
    if (!Access::hasDocument(*this))
        return iterator();
    return Access::wrapIterator<iterator>(Access::unwrap(*this).end());
}

std::size_t JsonElement::Array::size() const noexcept {
    // simdjson stores this count with the list, so nothing is walked. The stored count stops at
    // 16777215, which a longer list reports too.
    return Access::hasDocument(*this) ? Access::unwrap(*this).size() : 0;
}

JsonElement::Field JsonElement::Object::iterator::operator*() const noexcept {
    const auto it = Access::unwrapIterator<simdjson::dom::object::iterator>(*this);
    return Field{it.key(), Access::wrap(it.value())};
}

JsonElement::Object::iterator& JsonElement::Object::iterator::operator++() noexcept {
    auto it = Access::unwrapIterator<simdjson::dom::object::iterator>(*this);
    ++it;
    *this = Access::wrapIterator<iterator>(it);
    return *this;
}

JsonElement::Object::iterator JsonElement::Object::begin() const noexcept {
    if (!Access::hasDocument(*this))
        return iterator();
    return Access::wrapIterator<iterator>(Access::unwrap(*this).begin());
}

JsonElement::Object::iterator JsonElement::Object::end() const noexcept {
    if (!Access::hasDocument(*this))
        return iterator();
    return Access::wrapIterator<iterator>(Access::unwrap(*this).end());
}

std::size_t JsonElement::Object::size() const noexcept {
    // A key that occurs twice counts twice.
    return Access::hasDocument(*this) ? Access::unwrap(*this).size() : 0;
}

// ---- numbers out of range -------------------------------------------------------------------

namespace json_detail {
namespace {

bool numberStart(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}
// Looser than a JSON number: a run such as 1-2 is taken whole, and outOfRange() leaves it for the
// parser to reject because from_chars stops before its end.
bool numberPart(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether a number the real reader found out of range is too large rather than too small (the
// parser takes a tiny number as 0): the power of ten of its first significant digit.
bool tooLarge(QByteArrayView token) {
    // outOfRange() passes only tokens that from_chars has read to the end, so the syntax is not
    // checked again. For 123e400, digitsBefore is 3 and the power is 2 + 400: too large. For
    // 0.001e-400, zerosAfter is 2 and the power is -3 - 400: too small.
    qsizetype i = token.startsWith('-') ? 1 : 0;
    qint64 power = 0;
    bool significant = false;
    qint64 digitsBefore = 0; // integer digits from the first significant one
    qint64 zerosAfter = 0;   // fraction zeros before the first significant digit
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        significant = significant || token[i] != '0';
        digitsBefore += significant ? 1 : 0;
    }
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
            if (!significant && token[i] == '0')
                ++zerosAfter;
            else
                significant = true;
        }
    }
    // With zeros alone the value is 0, whatever the exponent.
    if (!significant)
        return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        const char* begin = token.data() + i + 1 + (i + 1 < token.size() && token[i + 1] == '+' ? 1 : 0);
        qint64 exponent = 0;
        const auto [stop, error] = std::from_chars(begin, token.data() + token.size(), exponent);
        // An exponent beyond 64 bits outweighs the digits, so its sign alone decides.
        if (error == std::errc::result_out_of_range)
            return !token.sliced(i + 1).startsWith('-');
        power = exponent;
    }
    return (digitsBefore > 0 ? digitsBefore - 1 : -(zerosAfter + 1)) + power > 0;
}

// A number token the parser cannot hold: a real beyond the range of a double, or an integer
// beyond 64 bits (read without the locale, which may spell the decimal point otherwise).
bool outOfRange(QByteArrayView token) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    const bool integer = !token.contains('.') && !token.contains('e') && !token.contains('E');
    if (integer) {
        // Tried as signed, then as unsigned: 9223372036854775808 fails the first and fits the
        // second. 18446744073709551616 fails both, yet from_chars reads it to the end, which tells
        // it from a malformed token.
        std::int64_t whole = 0;
        std::uint64_t positive = 0;
        const auto [stop, error] = std::from_chars(begin, end, whole);
        if (stop == end && error == std::errc())
            return false;
        const auto [ustop, uerror] = std::from_chars(begin, end, positive);
        return !(ustop == end && uerror == std::errc()) && stop == end;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return stop == end && error == std::errc::result_out_of_range && tooLarge(token);
}

// The text with each out-of-range number outside strings replaced by null; nothing when there
// is none.
std::optional<QByteArray> withoutHugeNumbers(QByteArrayView text, int* replaced) {
    QByteArray out;
    qsizetype copied = 0;
    bool inString = false;
    *replaced = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (!numberStart(c))
            continue;
        qsizetype end = i + 1;
        while (end < text.size() && numberPart(text[end]))
            ++end;
        if (outOfRange(text.sliced(i, end - i))) {
            // For [1e999,2] this appends "[" and then null, and copied moves to the comma; the
            // tail ",2]" follows after the loop.
            out.append(text.sliced(copied, i - copied));
            out.append("null");
            copied = end;
            ++*replaced;
        }
        i = end - 1;
    }
    if (*replaced == 0)
        return std::nullopt;
    out.append(text.sliced(copied));
    return out;
}

} // namespace

simdjson::error_code parseDocument(simdjson::dom::parser& parser, QByteArrayView text,
                                   simdjson::dom::element& root, bool padded) {
    if (padded) {
        // The false stops simdjson from making a padded copy, so the caller must guarantee the
        // spare bytes past the end.
        const auto err = parser.parse(text.data(), size_t(text.size()), false).get(root);
        if (err != simdjson::NUMBER_ERROR)
            return err;
    } else {
        // The copy may die with this block: the elements point into the parser's buffers, not into
        // the text.
        const simdjson::padded_string copy(text.data(), size_t(text.size()));
        const auto err = parser.parse(copy).get(root);
        if (err != simdjson::NUMBER_ERROR)
            return err;
    }
    // NUMBER_ERROR also covers malformed numbers such as 01. If no number is out of range, that
    // error stands.
    int replaced = 0;
    const std::optional<QByteArray> mended = withoutHugeNumbers(text, &replaced);
    if (!mended)
        return simdjson::NUMBER_ERROR;
    qWarning().noquote()
        << QStringLiteral("JSON: %1 number(s) beyond the range of a real read as null").arg(replaced);
    const simdjson::padded_string copy(mended->data(), size_t(mended->size()));
    return parser.parse(copy).get(root);
}

} // namespace json_detail

// ---- documents --------------------------------------------------------------------------

// Documents are mostly read one at a time, so one parser per thread serves them all and its
// buffers are reused; a document parsed while another still lives gets a parser of its own.
struct JsonDocument::Parser {
    simdjson::dom::parser parser;
    bool busy = false;
};

namespace {
// Returns the slot by reference, so callers can fill it or set it to null.
JsonDocument::Parser*& sharedParser() {
    thread_local JsonDocument::Parser* shared = nullptr;
    return shared;
}
} // namespace

JsonDocument::~JsonDocument() {
    release();
}

JsonDocument::JsonDocument(JsonDocument&& other) noexcept : _parser(other._parser), _root(other._root) {
    // The Parser keeps its address and only changes owner. The source must forget it, or both
    // destructors would release it.
    other._parser = nullptr;
    other._root = JsonElement();
}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        release();
        _parser = other._parser;
        _root = other._root;
        other._parser = nullptr;
        other._root = JsonElement();
    }
    return *this;
}

void JsonDocument::release() noexcept {
    _root = JsonElement();
    if (!_parser)
        return;
    // Cleared first, because releaseThreadParser() leaves a busy parser alone. A parser other than
    // the shared one serves this document only and is deleted; the shared one stays for the next
    // document unless it has grown past kKeptParserCapacity.
    _parser->busy = false;
    if (_parser != sharedParser())
        delete _parser;
    else if (_parser->parser.capacity() > json_detail::kKeptParserCapacity)
        releaseThreadParser();
    _parser = nullptr;
}

std::size_t JsonDocument::threadParserCapacity() noexcept {
    const Parser* shared = sharedParser();
    return shared ? shared->parser.capacity() : 0;
}

void JsonDocument::releaseThreadParser() noexcept {
    Parser*& shared = sharedParser();
    if (!shared || shared->busy)
        return;
    delete shared;
    shared = nullptr;
}

bool JsonDocument::parse(QByteArrayView text, QString* error) {
    return parseText(text, false, error);
}

bool JsonDocument::parseText(QByteArrayView text, bool padded, QString* error) {
    // Comes first so that parsing again with the same document finds the shared parser free
    // instead of busy with its own earlier text. It may also delete that parser, so the slot is
    // tested only afterwards.
    release();
    Parser*& shared = sharedParser();
    if (!shared)
        shared = new Parser; // lives as long as the thread
    _parser = shared->busy ? new Parser : shared;
    _parser->busy = true;
    simdjson::dom::element root;
    if (const auto err = json_detail::parseDocument(_parser->parser, text, root, padded)) {
        if (error)
            *error = QString::fromUtf8(simdjson::error_message(err));
        // Gives the parser back on failure too, so the next parse can use the shared one, and
        // leaves the root null.
        release();
        return false;
    }
    _root = Access::wrap(root);
    return true;
}

} // namespace kavri
