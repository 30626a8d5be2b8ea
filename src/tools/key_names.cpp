/*
 * Translates keys to names and back through one shared table, so a listed key written by KeyName
 * is read back by KeyFromName as the same key.
 */
#include "tools/key_names.h"

#include <utility>

namespace zellory::tools {
namespace {

const std::pair<const char*, zel::Key> kKeyNames[] = {
    {"none", zel::Key::None},   {"back", zel::Key::Back},   {"up", zel::Key::Up},
    {"down", zel::Key::Down},   {"left", zel::Key::Left},   {"right", zel::Key::Right},
    {"space", zel::Key::Space}, {"enter", zel::Key::Enter}, {"backspace", zel::Key::Backspace},
};

}  // namespace

const char* KeyName(zel::Key key) {
  for (const auto& [name, k] : kKeyNames)
    if (k == key) return name;
  return "none";
}

// Matches the exact lower-case name; on false, out is left untouched.
bool KeyFromName(std::string_view name, zel::Key* out) {
  for (const auto& [n, k] : kKeyNames)
    if (name == n) {
      *out = k;
      return true;
    }
  return false;
}

}  // namespace zellory::tools
