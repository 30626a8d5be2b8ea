// Small text helpers: ASCII lower case and trimming of blanks. Header only, so the database server
// uses them too without linking the engine; no locale is consulted.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace zel {

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Without leading and trailing spaces, tabs, carriage returns and line feeds.
inline std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace zel
