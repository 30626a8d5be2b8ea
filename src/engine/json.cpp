/*
 * Converts between text and JsonValue through nlohmann, with parse exceptions turned off so that
 * callers test the result instead of catching.
 */
#include "engine/json.h"

namespace zel::Json {

JsonValue Parse(std::string_view text) {
  return JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string Print(const JsonValue& value, int indent, bool strictUtf8) {
  return value.dump(indent, ' ', false,
                    strictUtf8 ? JsonValue::error_handler_t::strict : JsonValue::error_handler_t::replace);
}

}  // namespace zel::Json
