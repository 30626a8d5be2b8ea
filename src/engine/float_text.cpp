#include "engine/float_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace zel {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)

std::string ShortestFloatText(float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

bool ParseFloatText(std::string_view text, float* out) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

#else

std::string ShortestFloatText(float value) {
  char buf[32];
  // The fewest significant digits that read back as the same float; nine always do.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

bool ParseFloatText(std::string_view text, float* out) {
  if (text.empty() || text.size() > 64) return false;
  // from_chars accepts no leading space or plus sign; keep the two readers alike.
  const char first = text.front();
  if (first == ' ' || first == '\t' || first == '+') return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  *out = v;
  return true;
}

#endif

}  // namespace zel
