#pragma once
// A parsed JSON text that keeps its document alive as long as its elements are used.
#include "kavri_app/generated/json/base/json_convert.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace kavri::testing {

class JsonDoc {
public:
    explicit JsonDoc(std::string_view text) {
        QString error;
        if (!_document.parse(QByteArrayView(text.data(), qsizetype(text.size())), &error))
            throw std::runtime_error("test JSON does not parse: " + error.toStdString());
    }
    JsonElement root() const { return _document.root(); }
    JsonValue member(const char* key) const { return root().member(key); }

private:
    JsonDocument _document;
};

// The record T of a JSON text as a reply's "Data" goes through the registry: nothing for
// null or for a value that does not convert.
template <class T> std::optional<T> readValue(std::string_view text) {
    const JsonDoc doc(text);
    return JsonConvert::convert<T>(JsonValue(doc.root()));
}

// The record T of a JSON text read as it stands (null too): nothing when it does not convert.
template <class T> std::optional<T> readAsT(std::string_view text) {
    const JsonDoc doc(text);
    return JsonConvert::asT<T>(doc.root());
}

} // namespace kavri::testing
