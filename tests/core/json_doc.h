#pragma once
// A parsed JSON text that keeps its document alive as long as its elements are used.
#include "kavri_app/generated/json/base/json_convert.h"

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

} // namespace kavri::testing
