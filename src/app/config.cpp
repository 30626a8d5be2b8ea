/*
 * Builds the game's settings in layers: DefaultAppConfig supplies a complete set, and
 * LoadConfigFile reads a file whose text ParseConfigText lays over it. Each step reports failure
 * as false plus a reason, and the file loader puts the path in front of it. Changes are collected
 * in a copy that replaces the caller's settings only after every check has passed, so a bad file
 * never leaves them half changed.
 */
#include "app/config.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#ifndef ZELLORY_VERSION
// Used when the build does not define the version itself.
#define ZELLORY_VERSION "1.4"
#endif

namespace zellory {

namespace {

constexpr size_t kMaxConfigBytes = 1 << 20;  // a settings file is a few hundred bytes

using nlohmann::json;

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// A missing key counts as success and leaves out as it was, which is how earlier settings survive.
// A JSON null is present but not a string, so it is an error.
bool ReadString(const json& doc, const char* key, std::string& out, std::string* error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_string()) return Fail(error, std::string("\"") + key + "\" must be a string");
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::string BuildVersion() { return ZELLORY_VERSION; }

zel::AppConfig DefaultAppConfig() {
  zel::AppConfig c;
  c.version = BuildVersion();
  // The same port that Server::Start uses by default, so an unconfigured game looks for a local
  // server.
  c.databaseUrl = "http://127.0.0.1:8765";
  // Placeholders until the store and social pages exist.
  c.links = {
      {"storePage", "https://example.com/zellory/store"},
      {"developerPage", "https://example.com/zellory/developer"},
      {"socialPage", "https://example.com/zellory/social"},
      {"videoChannel", "https://example.com/zellory/videos"},
      {"game1", "https://example.com/zellory/games/1"},
      {"game2", "https://example.com/zellory/games/2"},
      {"game3", "https://example.com/zellory/games/3"},
      {"game4", "https://example.com/zellory/games/4"},
      {"updateLink", "https://example.com/zellory/update"},
  };
  return c;
}

bool ParseConfigText(const std::string& text, zel::AppConfig& config, std::string* error) {
  // With exceptions off, bad text comes back as a discarded value; empty text ends up there too.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) return Fail(error, "not valid JSON");
  if (!doc.is_object()) return Fail(error, "the settings must be a JSON object");
  // Runs before any value is read, so an unknown key is reported ahead of a bad value.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    static const char* const known[] = {"version", "databaseUrl", "databaseToken", "forceOffline", "links"};
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) return Fail(error, "unknown key \"" + it.key() + "\"");
  }

  // All edits go to this copy, and config is assigned only at the end.
  zel::AppConfig c = config;
  if (!ReadString(doc, "version", c.version, error) || !ReadString(doc, "databaseUrl", c.databaseUrl, error) ||
      !ReadString(doc, "databaseToken", c.databaseToken, error))
    return false;
  if (c.version.empty()) return Fail(error, "\"version\" must not be empty");
  while (!c.databaseUrl.empty() && c.databaseUrl.back() == '/') c.databaseUrl.pop_back();
  if (!zel::IsWebLink(c.databaseUrl)) return Fail(error, "\"databaseUrl\" must be an http:// or https:// address");
  // The unsigned type matters: as a negative char, a byte of 0x80 or above would fall below 0x21
  // and be refused. An empty token passes.
  for (unsigned char ch : c.databaseToken)
    if (ch < 0x21 || ch == 0x7f) return Fail(error, "\"databaseToken\" must not contain spaces or control characters");
  if (auto it = doc.find("forceOffline"); it != doc.end()) {
    if (!it->is_boolean()) return Fail(error, "\"forceOffline\" must be true or false");
    c.forceOffline = it->get<bool>();
  }
  if (auto it = doc.find("links"); it != doc.end()) {
    if (!it->is_object()) return Fail(error, "\"links\" must be an object of names and addresses");
    for (auto l = it->begin(); l != it->end(); ++l) {
      // The type test comes first because get would throw on a value that is not a string.
      if (!l->is_string() || !zel::IsWebLink(l->get<std::string>()))
        return Fail(error, "link \"" + l.key() + "\" must be an http:// or https:// address");
      // Replaces or adds this one name; names are not checked against the defaults.
      c.links[l.key()] = l->get<std::string>();
    }
  }
  config = std::move(c);
  return true;
}

bool LoadConfigFile(const std::string& path, zel::AppConfig& config, std::string* error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Fail(error, path + ": " + std::strerror(errno));
  // On Linux a folder can be opened for reading and fail only at the read, so it is ruled out
  // beforehand.
  if (S_ISDIR(st.st_mode)) return Fail(error, path + ": is a folder, not a file");
  // Checked before reading, so an oversized file is never loaded; exactly 1048576 bytes still
  // passes.
  if (static_cast<size_t>(st.st_size) > kMaxConfigBytes) return Fail(error, path + ": too large for a settings file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Fail(error, path + ": could not be read");
  std::string why;
  if (!ParseConfigText(text.str(), config, &why)) return Fail(error, path + ": " + why);
  return true;
}

}  // namespace zellory
