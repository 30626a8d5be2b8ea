// JSON for plain records: ZEL_JSON_RECORD(Type, a, b, c) after the struct lets Json::Write give
// {"a":..,"b":..,"c":..} compactly with members in declaration order, and Json::Read fill a record
// by member name, a missing member keeping its default (0 or empty). Text that is not JSON, or a
// member of the wrong type, is reported as an error and leaves the record untouched.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zel {
using JsonValue = nlohmann::ordered_json;
}

#define ZEL_JSON_TO_ONE(m) j[#m] = r.m;
#define ZEL_JSON_FROM_ONE(m) \
  if (auto it = j.find(#m); it != j.end() && !it->is_null()) it->get_to(r.m);
#define ZEL_JSON_RECORD(Type, ...)                                                        \
  inline void to_json(::zel::JsonValue& j, const Type& r) {                               \
    j = ::zel::JsonValue::object();                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZEL_JSON_TO_ONE, __VA_ARGS__))               \
  }                                                                                       \
  inline void from_json(const ::zel::JsonValue& j, Type& r) {                             \
    if (!j.is_object()) throw ::nlohmann::detail::type_error::create(302, "not an object", &j); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZEL_JSON_FROM_ONE, __VA_ARGS__))             \
  }

namespace zel::Json {

template <class T>
std::string Write(const T& record) {
  JsonValue j = record;
  return j.dump();
}

template <class T>
bool Read(std::string_view text, T& out, std::string* error = nullptr) {
  try {
    JsonValue j = JsonValue::parse(text);
    T r{};
    r = j.get<T>();
    out = std::move(r);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace zel::Json
