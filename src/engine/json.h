// JSON for plain records: ZEL_JSON_RECORD(Type, a, b, c) after the struct lets Json::Write give
// {"a":..,"b":..,"c":..} compactly with members in declaration order, and Json::Read fill a record
// by member name, a missing member keeping its default (0 or empty). Text that is not JSON, or a
// member of the wrong type, is reported as an error and leaves the record untouched.
#pragma once

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/float_text.h"

namespace zel {
using JsonValue = nlohmann::ordered_json;

// A member that is present but cannot be read as its declared type.
class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace json_detail {

inline const char* TypeName(const JsonValue& v) { return v.type_name(); }

[[noreturn]] inline void Mismatch(const char* member, const char* expected, const JsonValue& v) {
  throw JsonTypeError(std::string("member \"") + member + "\" should be " + expected + " but is " +
                      TypeName(v));
}

// Reading is strict where the library would convert silently: a number with a fraction or out of
// range is not an integer, a number is not a flag, and a flag is not a number. A hostile or broken
// answer must not turn into a plausible value (or into an overflowing conversion).
template <class T>
void ReadMember(const char* member, const JsonValue& v, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) Mismatch(member, "true or false", v);
    out = v.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) Mismatch(member, "an integer in range", v);
      out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
      const auto i = v.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<int64_t>(std::numeric_limits<T>::max()))
          Mismatch(member, "an integer in range", v);
      } else {
        if (i < 0) Mismatch(member, "an integer in range", v);
      }
      out = static_cast<T>(i);
    } else {
      Mismatch(member, "an integer", v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) Mismatch(member, "a number", v);
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      Mismatch(member, "a number in range", v);
    out = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) Mismatch(member, "a string", v);
    out = v.get<std::string>();
  } else {
    // Nested records and containers: their own from_json reports mismatches.
    v.get_to(out);
  }
}

// A float is written in its shortest form (1.4, not 1.399999976158142), as it was meant.
template <class T>
void WriteMember(JsonValue& j, const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    if (std::isfinite(value)) {
      // The shortest text of the float, read as a double, is written as the double it reads as.
      j = std::strtod(ShortestFloatText(value).c_str(), nullptr);
    } else {
      j = nullptr;  // JSON has no infinity or NaN
    }
  } else {
    j = value;
  }
}

}  // namespace json_detail
}  // namespace zel

#define ZEL_JSON_TO_ONE(m) ::zel::json_detail::WriteMember(j[#m], r.m);
#define ZEL_JSON_FROM_ONE(m) \
  if (auto it = j.find(#m); it != j.end() && !it->is_null()) ::zel::json_detail::ReadMember(#m, *it, r.m);
#define ZEL_JSON_RECORD(Type, ...)                                                    \
  inline void to_json(::zel::JsonValue& j, const Type& r) {                           \
    j = ::zel::JsonValue::object();                                                   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZEL_JSON_TO_ONE, __VA_ARGS__))           \
  }                                                                                   \
  inline void from_json(const ::zel::JsonValue& j, Type& r) {                         \
    if (!j.is_object())                                                               \
      throw ::zel::JsonTypeError(std::string("expected an object but found ") + j.type_name()); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZEL_JSON_FROM_ONE, __VA_ARGS__))         \
  }

namespace zel::Json {

// Parsing and printing are compiled once, in json.cpp, rather than in every unit that reads or
// writes a record: they are most of the library's code.

// The value of `text`, or a discarded value (is_discarded()) when it is not JSON.
JsonValue Parse(std::string_view text);
// The text of `value`: compact when `indent` is -1, else that many spaces a level. Text that is
// not valid UTF-8 is written with replacement characters, or, when `strictUtf8`, throws
// nlohmann's type_error as dump() does.
std::string Print(const JsonValue& value, int indent = -1, bool strictUtf8 = false);

// Compact, members in declaration order. Text that is not valid UTF-8 is written with
// replacement characters rather than failing the whole record.
template <class T>
std::string Write(const T& record) {
  JsonValue j;
  to_json(j, record);
  return Print(j);
}

template <class T>
bool Read(std::string_view text, T& out, std::string* error = nullptr) {
  JsonValue j = Parse(text);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  try {
    T r{};
    from_json(j, r);
    out = std::move(r);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace zel::Json
