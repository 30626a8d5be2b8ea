// Paths, the stored form of written values, reads and writes inside the tree, and ETags.
#include "server/json_tree.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace zel::db {
namespace {

// Empty segments are dropped, so "/a//b/" gives a and b, while "" and "/" give the empty path,
// which is the root of the tree. On failure out keeps its old value, because the keys are gathered
// in a local vector and moved over last.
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
  // A leading zero is refused because Present looks children up again by the printed number: "01"
  // would turn into 1 and not be found. Nine digits also keep v within a 32-bit long.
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
  // More than half of the slots must be filled. Keys 0, 1 and 4 give 6 > 5, so the answer is an
  // array of five with null at 2 and 3; keys 0, 1 and 5 give 6 > 6, which fails, so they stay an
  // object. This also keeps the array shorter than twice the number of stored children, however
  // large an index is.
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

// Goes down one key per call and tidies on the way back up: a child left null is erased, and a
// node left empty turns null so that the caller above erases it in turn. Removing a/b from
// {"a":{"b":1}} leaves the whole tree null.
void SetAt(Json& node, const Path& path, size_t i, const Json& value) {
  if (i == path.size()) {
    node = value;
    return;
  }
  if (!node.is_object()) {
    if (value.is_null()) return;  // nothing there to remove
    // A plain value in the way of a deeper write gives place to an object and is lost.
    node = Json::object();
  }
  // This inserts a null child when the key is missing; if the removal finds nothing below, the
  // erase after the call takes it out again.
  Json& child = node[path[i]];
  SetAt(child, path, i + 1, value);
  if (child.is_null()) node.erase(path[i]);
  if (node.empty()) node = nullptr;
}

}  // namespace

bool ValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by sequence length. The bytes C0 AF decode to 0x2F, below the 0x80 that two
    // bytes must reach, so this second spelling of "/" is refused.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

int Depth(const Json& value) {
  if (!value.is_object() && !value.is_array()) return 0;
  int deepest = 0;
  for (const Json& child : value) deepest = std::max(deepest, Depth(child));
  return deepest + 1;
}

Json Shallow(const Json& value) {
  if (!value.is_object() && !value.is_array()) return value;
  Json out = Json::object();
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = true;
  } else {
    // Null entries are the gaps that Present filled in, not stored children, so [7,null,9] gives
    // only the keys "0" and "2".
    for (size_t i = 0; i < value.size(); ++i)
      if (!value[i].is_null()) out[std::to_string(i)] = true;
  }
  return out;
}

// The key is eight characters of time followed by twelve random ones. The time and random digits
// of the last key are shared by all callers, so the lock must cover the whole step from reading
// the clock to copying the digits out.
std::string PushKey() {
  static const char kAlphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  static std::mutex mutex;
  static int64_t lastMs = -1;
  static int last[12] = {};
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard<std::mutex> lock(mutex);
  int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  if (now < lastMs) now = lastMs;  // the clock stepped back: keep the order
  if (now == lastMs) {
    // Same millisecond: count up the random part so the order still holds.
    int i = 11;
    while (i >= 0 && last[i] == 63) last[i--] = 0;
    // The loop above has turned trailing 63s into 0, so this is the carry: digits ending in 5, 63,
    // 63 become 6, 0, 0.
    if (i >= 0) ++last[i];
  } else {
    for (int& r : last) r = static_cast<int>(random() % 64);
  }
  lastMs = now;
  char key[20];
  // Base 64 yields the lowest digit first, so the time is filled in from the right; with the
  // highest digit in front, text order is time order.
  for (int i = 7; i >= 0; --i) {
    key[i] = kAlphabet[now % 64];
    now /= 64;
  }
  for (int i = 0; i < 12; ++i) key[8 + i] = kAlphabet[last[i]];
  return std::string(key, 20);
}

bool ValidKey(std::string_view key) {
  if (key.empty() || key.size() > 768 || !ValidUtf8(key)) return false;
  // Checking single bytes is enough: in valid UTF-8 the bytes of a longer character are all 0x80
  // or above and cannot match these.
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
  // The suffix has to go before the split, since ValidKey refuses the dot in it.
  return Split(urlPath.substr(0, urlPath.size() - suffix.size()), out, error);
}

bool ParseRelativePath(std::string_view name, Path& out, std::string* error) {
  if (!Split(name, out, error)) return false;
  // A name such as "" or "/" has no keys and would mean the patched value itself rather than a
  // child of it.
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
  // Both syntax errors and excess depth end here with out untouched; the flag set by the callback
  // is what lets the caller tell them apart.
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

// Children are normalized before their parent is judged, so emptiness spreads upwards. In
// {"a":[null,{"b":null}],"c":[7,null,9]} everything under a vanishes and a with it, while c
// becomes {"0":7,"2":9}: the remaining entries keep their positions.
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

// Returns a copy in presented form, so changing it does not touch the tree. A path that runs
// through a plain value is answered as missing.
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

// The value must already have been through Normalize: only the nodes along the path are pruned
// here, not nulls or empty objects inside the value.
void Set(Json& tree, const Path& path, const Json& value) { SetAt(tree, path, 0, value); }

std::string ETag(const Json& value) {
  if (value.is_null()) return "null_etag";
  // FNV-1a over the canonical text (sorted keys): equal values give equal tags.
  uint64_t h = 1469598103934665603ull;
  // The replace handler keeps dump from throwing on text that is not valid UTF-8. Tags compare
  // equal only when both sides hash the same form, which for requests is the one Get returns.
  for (unsigned char c : value.dump(-1, ' ', false, Json::error_handler_t::replace)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace zel::db
