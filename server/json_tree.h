// The database's data model: one JSON tree addressed by paths of keys, kept the way the hosted
// Realtime Database keeps it (no nulls, no empty objects, arrays stored as objects with index
// keys and shown as arrays again when they still look like one), plus the ETag of a value.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace zel::db {

using Json = nlohmann::json;  // keys sorted, so equal values always print the same
using Path = std::vector<std::string>;

// Deepest nesting accepted, for paths and for written values alike.
constexpr int kMaxDepth = 32;

// "/a/b.json" -> {"a", "b"}; "/.json" -> {}. Empty segments are skipped. False with a reason
// when the address does not end in ".json" or a key is not allowed.
bool ParsePath(std::string_view urlPath, Path& out, std::string* error);
// Splits a PATCH member name such as "a/b" into keys.
bool ParseRelativePath(std::string_view name, Path& out, std::string* error);
// Keys are 1 to 768 bytes of valid UTF-8 without . $ # [ ] / or control characters. A key that
// is not UTF-8 could only be stored as some replacement, where two different keys would meet.
bool ValidKey(std::string_view key);
bool ValidUtf8(std::string_view text);
// Levels of nesting below a value: 0 for a plain value, 1 for an object of plain values ...
int Depth(const Json& value);
// The value at a path with an object's children cut to true (GET with shallow=true).
Json Shallow(const Json& value);
// A new push key: the time in milliseconds and random characters, in an alphabet that sorts
// the way it reads, so keys pushed later sort after earlier ones.
std::string PushKey();

// Parses written text, refusing nesting deeper than kMaxDepth; false when it is not JSON.
bool ParseValue(std::string_view text, Json& out, bool* tooDeep);
// Checks every key of a written value; false with the offending key.
bool CheckKeys(const Json& value, std::string* badKey);
// The stored form of a written value: null when nothing of it remains.
Json Normalize(const Json& value);

// The value at a path (null when missing), in the form answered to clients.
Json Get(const Json& tree, const Path& path);
// Replaces the value at a path (null removes it); parents that become empty disappear.
void Set(Json& tree, const Path& path, const Json& value);

// A hash of the value at a path; "null_etag" when there is none.
std::string ETag(const Json& value);

}  // namespace zel::db
