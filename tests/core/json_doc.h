#pragma once
// A parsed JSON text that keeps its parser alive as long as its elements are used.
#include "kavri_app/generated/json/base/json_convert.h"

#include <memory>
#include <string_view>

namespace kavri::testing {

class JsonDoc {
public:
    explicit JsonDoc(std::string_view text) : _parser(std::make_unique<simdjson::dom::parser>()) {
        if (auto err = _parser->parse(text.data(), text.size()).get(_root))
            throw std::runtime_error(std::string("test JSON does not parse: ") +
                                     simdjson::error_message(err));
    }
    JsonElement root() const { return _root; }
    JsonValue member(const char* key) const {
        JsonElement e;
        if (_root[key].get(e) != simdjson::SUCCESS)
            return std::nullopt;
        return e;
    }

private:
    std::unique_ptr<simdjson::dom::parser> _parser;
    JsonElement _root;
};

} // namespace kavri::testing
