/*
 * Joins base address and path, and adds the token as a query value when one is set, escaped so
 * that its characters cannot break the query.
 */
#include "scores/database_address.h"

#include <cctype>
#include <cstdio>

#include "engine/app_services.h"

namespace zellory {

namespace {
std::string PercentEncode(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      // A byte such as '/' (0x2F) becomes "%2F"; buf has room for those three characters and the
      // closing zero.
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}
}  // namespace

std::string DatabaseAddress(const std::string& path) {
  const zel::AppConfig& c = zel::Application::config();
  std::string url = c.databaseUrl + path;
  if (!c.databaseToken.empty()) url += "?auth=" + PercentEncode(c.databaseToken);
  return url;
}

}  // namespace zellory
