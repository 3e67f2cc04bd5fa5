#include "kavri_app/json/json_element.h"

#include "kavri_app/json/json_element_p.h"

namespace kavri {

using Access = JsonElementAccess;

qint64 JsonElement::toInt64() const noexcept {
    return _kind == Kind::Int64 ? qint64(int64_t(Access::unwrap(*this))) : 0;
}

quint64 JsonElement::toUInt64() const noexcept {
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
    auto it = Access::unwrapIterator<simdjson::dom::array::iterator>(*this);
    ++it;
    *this = Access::wrapIterator<iterator>(it);
    return *this;
}

JsonElement::Array::iterator JsonElement::Array::begin() const noexcept {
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
    return Access::hasDocument(*this) ? Access::unwrap(*this).size() : 0;
}

// ---- documents --------------------------------------------------------------------------

// Documents are mostly read one at a time, so one parser per thread serves them all and its
// buffers are reused; a document parsed while another still lives gets a parser of its own.
struct JsonDocument::Parser {
    simdjson::dom::parser parser;
    bool busy = false;
};

namespace {
JsonDocument::Parser*& sharedParser() {
    thread_local JsonDocument::Parser* shared = nullptr;
    return shared;
}
} // namespace

JsonDocument::~JsonDocument() {
    release();
}

JsonDocument::JsonDocument(JsonDocument&& other) noexcept : _parser(other._parser), _root(other._root) {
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
    _parser->busy = false;
    if (_parser != sharedParser())
        delete _parser;
    _parser = nullptr;
}

bool JsonDocument::parse(QByteArrayView text, QString* error) {
    release();
    Parser*& shared = sharedParser();
    if (!shared)
        shared = new Parser; // lives as long as the thread
    _parser = shared->busy ? new Parser : shared;
    _parser->busy = true;
    const simdjson::padded_string padded(text.data(), size_t(text.size()));
    simdjson::dom::element root;
    if (const auto err = _parser->parser.parse(padded).get(root)) {
        if (error)
            *error = QString::fromUtf8(simdjson::error_message(err));
        release();
        return false;
    }
    _root = Access::wrap(root);
    return true;
}

} // namespace kavri
