/*
 * Turns a SavedGame into JSON text and back. ToText writes the fields without checking them;
 * FromText parses the text and takes it apart through Reader, whose failures store a reason and
 * return false, so the first bad field ends the reading. The result is gathered in a local record
 * and moved to the caller's at the very end. The key names in both functions must match, and a
 * change of layout needs a new kVersion, since a record of another version is refused, not
 * converted.
 */
#include "levels/saved_game.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/json.h"

namespace zellory {

namespace {

using zel::JsonValue;

// One member of the record, read strictly: present, of its type, inside its range.
class Reader {
 public:
  // The pointer is kept and must not be null, because Fail writes through it without a check.
  explicit Reader(std::string* why) : why_(why) {}

  bool Int(const JsonValue& o, const char* key, int least, int most, int* out) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return Fail(std::string("\"") + key + "\" is missing or not a whole number");
    // Taken at 64 bits so that the range is tested before the value is narrowed: 3000000000 is
    // refused here, where a direct cast to int would have changed it.
    const int64_t v = it->get<int64_t>();
    if (v < least || v > most) return Fail(std::string("\"") + key + "\" is out of range (" + std::to_string(v) + ")");
    *out = static_cast<int>(v);
    return true;
  }
  bool Flag(const JsonValue& o, const char* key, bool* out) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_boolean()) return Fail(std::string("\"") + key + "\" is missing or not true/false");
    *out = it->get<bool>();
    return true;
  }
  bool Text(const JsonValue& o, const char* key, std::string* out) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return Fail(std::string("\"") + key + "\" is missing or not text");
    *out = it->get<std::string>();
    return true;
  }
  // The result points into the parsed document, so it is good only as long as that document lives.
  const JsonValue* List(const JsonValue& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array()) {
      Fail(std::string("\"") + key + "\" is missing or not a list");
      return nullptr;
    }
    return &*it;
  }
  // The result is false in every case, which lets a caller store the reason and refuse in one
  // return statement.
  bool Fail(const std::string& why) {
    *why_ = why;
    return false;
  }

 private:
  std::string* why_;
};

// 1 << 30 is 1073741824, about half the range of a 32-bit int, so a restored counter can still
// grow a long way before it overflows.
constexpr int kMost = 1 << 30;  // no counter of a real game comes near it

}  // namespace

std::string SavedGame::ToText() const {
  JsonValue r = JsonValue::object();
  r["version"] = kVersion;
  r["level"] = level;
  r["score"] = score;
  r["moves"] = moves;
  r["numOfMoves"] = numOfMoves;
  r["totalDestroyedBlock"] = totalDestroyedBlock;
  r["numOfStarReached"] = numOfStarReached;
  r["stars"] = stars;
  r["starsPut"] = starsPut;
  r["rotArmed"] = rotArmed;
  JsonValue cs = JsonValue::array();
  for (const Cell& c : cells) cs.push_back({{"x", c.x}, {"y", c.y}, {"colour", c.colour}, {"star", c.star}});
  r["cells"] = std::move(cs);
  JsonValue bs = JsonValue::array();
  for (const CountdownBomb& b : bombs) bs.push_back({{"x", b.x}, {"y", b.y}, {"count", b.count}});
  r["bombs"] = std::move(bs);
  JsonValue ss = JsonValue::array();
  for (const Slot& s : slots)
    ss.push_back({{"template", s.templateIndex}, {"rot", s.rot}, {"dropped", s.dropped}, {"starCell", s.starCell}});
  r["slots"] = std::move(ss);
  return zel::Json::Print(r, -1, /*strictUtf8=*/true);
}

// The reason is written only on refusal; after a true result it still holds whatever the caller
// had in it.
bool SavedGame::FromText(const std::string& text, const Limits& limits, SavedGame* out, std::string* why) {
  const JsonValue r = zel::Json::Parse(text);
  Reader read(why);
  // Text that does not parse and valid JSON of another kind, such as a bare list, are refused
  // alike.
  if (r.is_discarded() || !r.is_object()) return read.Fail("not a readable record");
  int version = 0;
  if (!read.Int(r, "version", 0, kMost, &version)) return false;
  // Tested before the other fields, so that a record with another layout is refused for its
  // version and not for some missing key.
  if (version != kVersion) return read.Fail("version " + std::to_string(version) + ", not " + std::to_string(kVersion));

  SavedGame g;
  // The tutorial levels are never kept (their hints and fixed pieces start afresh), and a level
  // above the stored one was never played.
  if (!read.Int(r, "level", 3, kMost, &g.level)) return false;
  // The stored level itself is allowed: with 7 stored, a record of level 7 passes and one of level
  // 8 is refused.
  if (g.level > limits.storedLevel) return read.Fail("level " + std::to_string(g.level) + " is not unlocked");
  // The moves field ends at 2 because the third drop completes a set, so a count of 3 is no valid
  // state between drops.
  if (!read.Int(r, "score", 0, kMost, &g.score) || !read.Int(r, "moves", 0, 2, &g.moves) ||
      !read.Int(r, "numOfMoves", 0, kMost, &g.numOfMoves) ||
      !read.Int(r, "totalDestroyedBlock", 0, kMost, &g.totalDestroyedBlock) ||
      !read.Int(r, "numOfStarReached", 0, kMost, &g.numOfStarReached) || !read.Int(r, "stars", 0, kMost, &g.stars) ||
      !read.Int(r, "starsPut", 0, kMost, &g.starsPut) || !read.Flag(r, "rotArmed", &g.rotArmed))
    return false;

  // Shared by the cells and the bombs, so a bomb on an occupied position is refused just like two
  // cells in one place.
  std::set<std::pair<int, int>> taken;
  auto place = [&](const JsonValue& e, int* x, int* y) {
    if (!e.is_object()) return read.Fail("a board entry is not a record");
    // Columns run from 1 to 8 and rows from -1 down to -8. Together with the test for repeats this
    // limits cells and bombs to 64 entries in all.
    if (!read.Int(e, "x", 1, 8, x) || !read.Int(e, "y", -8, -1, y)) return false;
    if (!taken.insert({*x, *y}).second)
      return read.Fail("board position (" + std::to_string(*x) + ", " + std::to_string(*y) + ") is taken twice");
    return true;
  };
  const JsonValue* cells = read.List(r, "cells");
  if (!cells) return false;
  for (const JsonValue& e : *cells) {
    Cell c;
    if (!place(e, &c.x, &c.y) || !read.Text(e, "colour", &c.colour) || !read.Flag(e, "star", &c.star)) return false;
    bool known = false;
    // Names must match exactly. With no colours in the limits a record passes only if its board
    // has no cells.
    for (const std::string& name : limits.colours) known = known || name == c.colour;
    if (!known) return read.Fail("unknown cell colour \"" + c.colour + "\"");
    g.cells.push_back(std::move(c));
  }
  const JsonValue* bombs = read.List(r, "bombs");
  if (!bombs) return false;
  for (const JsonValue& e : *bombs) {
    CountdownBomb b;
    // A bomb at zero has gone off: the game was over, not in progress.
    if (!place(e, &b.x, &b.y) || !read.Int(e, "count", 1, kMost, &b.count)) return false;
    g.bombs.push_back(b);
  }
  const JsonValue* slots = read.List(r, "slots");
  if (!slots) return false;
  if (slots->size() != 3) return read.Fail("not three slots");
  for (const JsonValue& e : *slots) {
    Slot s;
    if (!e.is_object()) return read.Fail("a slot is not a record");
    // The last valid index is one below the catalogue's size; for an empty catalogue the upper
    // bound becomes -1 and no slot is accepted.
    if (!read.Int(e, "template", 0, limits.templates - 1, &s.templateIndex) || !read.Int(e, "rot", 0, 3, &s.rot) ||
        !read.Flag(e, "dropped", &s.dropped) || !read.Int(e, "starCell", -1, 8, &s.starCell))
      return false;
    g.slots.push_back(s);
  }
  *out = std::move(g);
  return true;
}

}  // namespace zellory
