#pragma once
// A parsed JSON document and read-only handles to its values.
//
// The parser behind them is a large header-only library; this header keeps it out of every
// file that only reads values. A JsonElement is two words and a kind: cheap to copy, and
// valid only while the JsonDocument it came from lives (and is not parsed again).
//
// Reading a value of the wrong kind is no error: it gives 0, false, an empty text or an empty
// list, so callers test the kind first wherever the difference matters.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kavri {

class JsonElement;
// A member as read from an object: nothing when the key is absent.
using JsonValue = std::optional<JsonElement>;

class JsonElement {
public:
    // The values are the parser's own type tags, so that making a handle costs no translation.
    enum class Kind : std::uint8_t {
        Null = 'n',
        Bool = 't',
        Int64 = 'l',
        UInt64 = 'u',
        Double = 'd',
        String = '"',
        Array = '[',
        Object = '{',
    };
    class Array;
    class Object;
    struct Field;

    // A JSON null of no document.
    JsonElement() noexcept = default;

    Kind kind() const noexcept { return _kind; }
    bool isNull() const noexcept { return _kind == Kind::Null; }
    bool isBool() const noexcept { return _kind == Kind::Bool; }
    // Only integers that fit a signed 64-bit value; larger ones are UInt64.
    bool isInt64() const noexcept { return _kind == Kind::Int64; }
    bool isNumber() const noexcept {
        return _kind == Kind::Int64 || _kind == Kind::UInt64 || _kind == Kind::Double;
    }
    bool isString() const noexcept { return _kind == Kind::String; }
    bool isArray() const noexcept { return _kind == Kind::Array; }
    bool isObject() const noexcept { return _kind == Kind::Object; }

    qint64 toInt64() const noexcept;   // an Int64
    quint64 toUInt64() const noexcept; // a UInt64
    double toDouble() const noexcept;  // any number
    bool toBool() const noexcept;
    // The UTF-8 bytes of a text, owned by the document.
    std::string_view text() const noexcept;
    QString toQString() const { return QString::fromUtf8(text().data(), qsizetype(text().size())); }

    // The elements of a list and the members of an object, in document order; empty for any
    // other kind.
    Array array() const noexcept;
    Object object() const noexcept;
    // The number of elements of a list or members of an object; 0 otherwise.
    std::size_t size() const noexcept;
    // The member under key (the last one when the key occurs twice, as a decoded map keeps it);
    // nothing when it is absent
    // or this is no object.
    JsonValue member(std::string_view key) const noexcept;

private:
    friend struct JsonElementAccess;
    JsonElement(const void* document, std::size_t index, Kind kind) noexcept
        : _document(document), _index(index), _kind(kind) {}

    const void* _document = nullptr;
    std::size_t _index = 0;
    Kind _kind = Kind::Null;
};

struct JsonElement::Field {
    std::string_view key;
    JsonElement value;
};

class JsonElement::Array {
public:
    class iterator {
    public:
        using value_type = JsonElement;
        using difference_type = std::ptrdiff_t;
        JsonElement operator*() const noexcept;
        iterator& operator++() noexcept;
        bool operator==(const iterator& other) const noexcept { return _index == other._index; }
        bool operator!=(const iterator& other) const noexcept { return _index != other._index; }

    private:
        friend struct JsonElementAccess;
        const void* _document = nullptr;
        std::size_t _index = 0;
    };

    Array() noexcept = default;
    iterator begin() const noexcept;
    iterator end() const noexcept;
    std::size_t size() const noexcept;
    bool isEmpty() const noexcept { return size() == 0; }

private:
    friend struct JsonElementAccess;
    const void* _document = nullptr; // nothing: an empty list
    std::size_t _index = 0;
};

class JsonElement::Object {
public:
    class iterator {
    public:
        using value_type = Field;
        using difference_type = std::ptrdiff_t;
        Field operator*() const noexcept;
        iterator& operator++() noexcept;
        bool operator==(const iterator& other) const noexcept { return _index == other._index; }
        bool operator!=(const iterator& other) const noexcept { return _index != other._index; }

    private:
        friend struct JsonElementAccess;
        const void* _document = nullptr;
        std::size_t _index = 0;
    };

    Object() noexcept = default;
    iterator begin() const noexcept;
    iterator end() const noexcept;
    std::size_t size() const noexcept;
    bool isEmpty() const noexcept { return size() == 0; }

private:
    friend struct JsonElementAccess;
    const void* _document = nullptr; // nothing: an empty object
    std::size_t _index = 0;
};

// A parsed document: owns the values its elements point into. Parsing again, or destroying
// the document, invalidates every element taken from it.
class JsonDocument {
public:
    JsonDocument() noexcept = default;
    ~JsonDocument();
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Parses UTF-8 JSON text; false (and the reason in *error) when it is no JSON, which
    // leaves the root a null.
    bool parse(QByteArrayView text, QString* error = nullptr);
    // The same. The parser reads a few bytes past the end of the text, so a view is copied into
    // a padded buffer first; an array whose capacity leaves kPadding bytes past its end is read
    // where it lies, which spares a large answer one more copy of itself.
    template <class Bytes>
    requires std::same_as<Bytes, QByteArray>
    bool parse(const Bytes& text, QString* error = nullptr) {
        return parseText(text, text.capacity() - text.size() >= kPadding, error);
    }
    // The spare bytes past a text's end that let it be parsed where it lies.
    static constexpr qsizetype kPadding = 64;
    // The document's value; null before a successful parse.
    JsonElement root() const noexcept { return _root; }

    // Frees the calling thread's reusable parser, whose buffers keep the size of the largest
    // document it read; one still in use stays. For a thread that has read a rare large one.
    static void releaseThreadParser() noexcept;
    // How large a document the calling thread's reusable parser is made for (0: none is kept).
    // A document beyond kept size frees it as the document goes.
    static std::size_t threadParserCapacity() noexcept;

    struct Parser;

private:
    bool parseText(QByteArrayView text, bool padded, QString* error);
    void release() noexcept;

    Parser* _parser = nullptr;
    JsonElement _root;
};

} // namespace kavri
