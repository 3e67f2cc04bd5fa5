#pragma once
// Between JsonElement and the parser's own element, for the few conversion sources that read
// documents in bulk (the dynamic tree, the record readers). Include it from .cpp files only:
// it brings in the parser's whole header.
#include "kavri_app/json/json_element.h"

#include <bit>
#include <simdjson.h>
#include <type_traits>

namespace kavri {

namespace json_detail {
constexpr bool sameTag(JsonElement::Kind k, simdjson::dom::element_type t) {
    return static_cast<int>(k) == static_cast<int>(t);
}
static_assert(sameTag(JsonElement::Kind::Null, simdjson::dom::element_type::NULL_VALUE) &&
              sameTag(JsonElement::Kind::Bool, simdjson::dom::element_type::BOOL) &&
              sameTag(JsonElement::Kind::Int64, simdjson::dom::element_type::INT64) &&
              sameTag(JsonElement::Kind::UInt64, simdjson::dom::element_type::UINT64) &&
              sameTag(JsonElement::Kind::Double, simdjson::dom::element_type::DOUBLE) &&
              sameTag(JsonElement::Kind::String, simdjson::dom::element_type::STRING) &&
              sameTag(JsonElement::Kind::Array, simdjson::dom::element_type::ARRAY) &&
              sameTag(JsonElement::Kind::Object, simdjson::dom::element_type::OBJECT));

// The largest document a parser kept between documents is made for. Its buffers keep the size
// of the largest document it read, and what a large one wrote into them stays resident until the
// parser goes: one poisoned answer of a hundred megabytes held them for the rest of the session.
inline constexpr std::size_t kKeptParserCapacity = std::size_t(1) << 20;

// Parses text with the parser into root. A number too large for a real (1e400) fails the
// parser's whole document; it is read as null instead, so it costs only its own value, as a
// value of the wrong kind does. Every other fault still fails the document.
// `padded`: the text has JsonDocument::kPadding readable bytes past its end and is read where it
// lies.
simdjson::error_code parseDocument(simdjson::dom::parser& parser, QByteArrayView text,
                                   simdjson::dom::element& root, bool padded = false);

static_assert(JsonDocument::kPadding >= qsizetype(simdjson::SIMDJSON_PADDING));
} // namespace json_detail

struct JsonElementAccess {
    // The parser's element, list, object and their iterators are each one reference into the
    // document's tape: the document and an index.
    struct TapeRef {
        const void* document;
        std::size_t index;
    };
    static_assert(sizeof(simdjson::dom::element) == sizeof(TapeRef) &&
                  std::is_trivially_copyable_v<simdjson::dom::element>);
    static_assert(sizeof(simdjson::dom::array) == sizeof(TapeRef) &&
                  std::is_trivially_copyable_v<simdjson::dom::array>);
    static_assert(sizeof(simdjson::dom::object) == sizeof(TapeRef) &&
                  std::is_trivially_copyable_v<simdjson::dom::object>);
    static_assert(sizeof(simdjson::dom::array::iterator) == sizeof(TapeRef) &&
                  std::is_trivially_copyable_v<simdjson::dom::array::iterator>);
    static_assert(sizeof(simdjson::dom::object::iterator) == sizeof(TapeRef) &&
                  std::is_trivially_copyable_v<simdjson::dom::object::iterator>);

    static JsonElement::Kind kindOf(simdjson::dom::element_type t) noexcept {
        return static_cast<JsonElement::Kind>(t);
    }

    static JsonElement wrap(simdjson::dom::element e) noexcept {
        const auto ref = std::bit_cast<TapeRef>(e);
        return JsonElement(ref.document, ref.index, kindOf(e.type()));
    }
    // Only for an element of a document (not the default null, which has none).
    static simdjson::dom::element unwrap(const JsonElement& e) noexcept {
        return std::bit_cast<simdjson::dom::element>(TapeRef{e._document, e._index});
    }
    static bool hasDocument(const JsonElement& e) noexcept { return e._document != nullptr; }

    static JsonElement::Array wrap(simdjson::dom::array a) noexcept {
        const auto ref = std::bit_cast<TapeRef>(a);
        JsonElement::Array out;
        out._document = ref.document;
        out._index = ref.index;
        return out;
    }
    static simdjson::dom::array unwrap(const JsonElement::Array& a) noexcept {
        return std::bit_cast<simdjson::dom::array>(TapeRef{a._document, a._index});
    }
    static bool hasDocument(const JsonElement::Array& a) noexcept { return a._document != nullptr; }

    static JsonElement::Object wrap(simdjson::dom::object o) noexcept {
        const auto ref = std::bit_cast<TapeRef>(o);
        JsonElement::Object out;
        out._document = ref.document;
        out._index = ref.index;
        return out;
    }
    static simdjson::dom::object unwrap(const JsonElement::Object& o) noexcept {
        return std::bit_cast<simdjson::dom::object>(TapeRef{o._document, o._index});
    }
    static bool hasDocument(const JsonElement::Object& o) noexcept { return o._document != nullptr; }

    template <class Our, class Theirs> static Our wrapIterator(Theirs it) noexcept {
        const auto ref = std::bit_cast<TapeRef>(it);
        Our out;
        out._document = ref.document;
        out._index = ref.index;
        return out;
    }
    template <class Theirs, class Our> static Theirs unwrapIterator(const Our& it) noexcept {
        return std::bit_cast<Theirs>(TapeRef{it._document, it._index});
    }
};

} // namespace kavri
