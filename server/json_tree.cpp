// Paths, the stored form of written values, reads and writes inside the tree, and ETags.
#include "server/json_tree.h"

#include <cstdint>
#include <cstdio>

namespace zel::db {
namespace {

bool Split(std::string_view text, Path& out, std::string* error) {
  Path keys;
  size_t start = 0;
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    std::string_view key = text.substr(start, slash - start);
    if (!key.empty()) {
      if (!ValidKey(key)) {
        if (error) *error = "Invalid path: Invalid token in path";
        return false;
      }
      keys.emplace_back(key);
    }
    start = slash + 1;
  }
  if (keys.size() > static_cast<size_t>(kMaxDepth)) {
    if (error) *error = "Invalid path: Path is too deep";
    return false;
  }
  out = std::move(keys);
  return true;
}

// "0", "1", ... "999999999": keys that can stand for an array index.
bool IndexKey(const std::string& key, long& index) {
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return false;
  long v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  index = v;
  return true;
}

// Stored objects whose keys are mostly the indexes 0..max are answered as arrays, the way the
// hosted database answers them.
Json Present(const Json& stored) {
  if (!stored.is_object()) return stored;
  long max = -1;
  bool allIndexes = !stored.empty();
  for (auto it = stored.begin(); it != stored.end() && allIndexes; ++it) {
    long i = 0;
    if (!IndexKey(it.key(), i)) allIndexes = false;
    if (i > max) max = i;
  }
  if (allIndexes && static_cast<long>(stored.size()) * 2 > max + 1) {
    Json array = Json::array();
    for (long i = 0; i <= max; ++i) {
      auto it = stored.find(std::to_string(i));
      array.push_back(it == stored.end() ? Json() : Present(*it));
    }
    return array;
  }
  Json out = Json::object();
  for (auto it = stored.begin(); it != stored.end(); ++it) out[it.key()] = Present(it.value());
  return out;
}

void SetAt(Json& node, const Path& path, size_t i, const Json& value) {
  if (i == path.size()) {
    node = value;
    return;
  }
  if (!node.is_object()) {
    if (value.is_null()) return;  // nothing there to remove
    node = Json::object();
  }
  Json& child = node[path[i]];
  SetAt(child, path, i + 1, value);
  if (child.is_null()) node.erase(path[i]);
  if (node.empty()) node = nullptr;
}

}  // namespace

bool ValidKey(std::string_view key) {
  if (key.empty() || key.size() > 768) return false;
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7f) return false;
    switch (c) {
      case '.': case '$': case '#': case '[': case ']': case '/': return false;
      default: break;
    }
  }
  return true;
}

bool ParsePath(std::string_view urlPath, Path& out, std::string* error) {
  constexpr std::string_view suffix = ".json";
  if (urlPath.size() < suffix.size() || urlPath.substr(urlPath.size() - suffix.size()) != suffix) {
    if (error) *error = "Addresses end in .json, as in /GamData.json";
    return false;
  }
  return Split(urlPath.substr(0, urlPath.size() - suffix.size()), out, error);
}

bool ParseRelativePath(std::string_view name, Path& out, std::string* error) {
  if (!Split(name, out, error)) return false;
  if (out.empty()) {
    if (error) *error = "Invalid data; couldn't parse key beginning at \"" + std::string(name) + "\"";
    return false;
  }
  return true;
}

bool ParseValue(std::string_view text, Json& out, bool* tooDeep) {
  bool deep = false;
  Json::parser_callback_t limit = [&deep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) deep = true;
    return !deep;
  };
  Json v = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
  if (tooDeep) *tooDeep = deep;
  if (deep || v.is_discarded()) return false;
  out = std::move(v);
  return true;
}

bool CheckKeys(const Json& value, std::string* badKey) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!ValidKey(it.key())) {
        if (badKey) *badKey = it.key();
        return false;
      }
      if (!CheckKeys(it.value(), badKey)) return false;
    }
  } else if (value.is_array()) {
    for (const Json& v : value)
      if (!CheckKeys(v, badKey)) return false;
  }
  return true;
}

Json Normalize(const Json& value) {
  if (value.is_object() || value.is_array()) {
    Json out = Json::object();
    if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        Json child = Normalize(it.value());
        if (!child.is_null()) out[it.key()] = std::move(child);
      }
    } else {
      for (size_t i = 0; i < value.size(); ++i) {
        Json child = Normalize(value[i]);
        if (!child.is_null()) out[std::to_string(i)] = std::move(child);
      }
    }
    return out.empty() ? Json() : out;
  }
  return value;
}

Json Get(const Json& tree, const Path& path) {
  const Json* node = &tree;
  for (const std::string& key : path) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return Present(*node);
}

void Set(Json& tree, const Path& path, const Json& value) { SetAt(tree, path, 0, value); }

std::string ETag(const Json& value) {
  if (value.is_null()) return "null_etag";
  // FNV-1a over the canonical text (sorted keys): equal values give equal tags.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : value.dump(-1, ' ', false, Json::error_handler_t::replace)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace zel::db
