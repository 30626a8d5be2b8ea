/*
 * Converts replays to text and back. The replay_text helpers each build one kind of line, or the
 * whole header, and WriteReplay strings them together. ReadReplay goes line by line: Words splits,
 * the Read helpers check the values, and events and screen changes wait until the next frame line
 * takes them. Any malformed line ends the reading with an error, so a replay is accepted whole or
 * not at all.
 */
#include "tools/replay.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/float_text.h"
#include "engine/json.h"
#include "tools/key_names.h"

namespace zellory::tools {

namespace {

using Type = zel::InputEvent::Type;

// Splits at runs of spaces into at most max words. With max 2, the line prefs {"A": 1} gives
// "prefs" and {"A": 1}, inner space included. The words are views into the line and live only as
// long as its text.
std::vector<std::string_view> Words(std::string_view line, size_t max) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size() && out.size() < max) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    size_t j = i;
    if (out.size() + 1 == max) {
      j = line.size();  // the last word takes the rest of the line (JSON)
    } else {
      while (j < line.size() && line[j] != ' ') ++j;
    }
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool ReadFloat(std::string_view s, float* out) {
  return zel::ParseFloatText(s, out) && std::isfinite(*out);
}

// The whole word must be used up: from_chars stops at the x of "12x" and would otherwise report
// success with 12. A minus sign or a value too large for T fails through ec.
template <class T>
bool ReadUnsigned(std::string_view s, T* out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Adds to out, so a repeated key takes the later value. Entries stored before a bad one stay in
// out; ReadReplay drops its whole local replay in that case.
bool ReadPrefs(std::string_view json, std::map<std::string, zel::Prefs::Value>& out, std::string* why) {
  const zel::JsonValue j = zel::Json::Parse(json);
  if (j.is_discarded() || !j.is_object()) {
    *why = "prefs must be a JSON record";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Compared in 64 bits before narrowing, so 2147483648 is refused rather than turned into
    // another int.
    if (it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int>::min() &&
        it->get<int64_t>() <= std::numeric_limits<int>::max()) {
      out[it.key()] = static_cast<int>(it->get<int64_t>());
    } else if (it->is_string()) {
      out[it.key()] = it->get<std::string>();
    } else {
      *why = "stored setting \"" + it.key() + "\" is neither a 32-bit integer nor a text";
      return false;
    }
  }
  return true;
}

// Takes the words of the whole line: w[0] is "event", w[1] the kind and the arguments start at
// w[2]. Each kind demands its exact word count, so a missing or surplus argument is an error.
bool ReadEvent(const std::vector<std::string_view>& w, zel::InputEvent& e, std::string* why) {
  const std::string_view kind = w.size() > 1 ? w[1] : std::string_view();
  auto pointer = [&](Type t) {
    e.type = t;
    if (w.size() != 4 || !ReadFloat(w[2], &e.pos.x) || !ReadFloat(w[3], &e.pos.y)) {
      *why = "a pointer event needs two pixel coordinates";
      return false;
    }
    return true;
  };
  if (kind == "down") return pointer(Type::PointerDown);
  if (kind == "move") return pointer(Type::PointerMove);
  if (kind == "up") return pointer(Type::PointerUp);
  if (kind == "keydown" || kind == "keyup") {
    e.type = kind == "keydown" ? Type::KeyDown : Type::KeyUp;
    if (w.size() != 3 || !KeyFromName(w[2], &e.key)) {
      *why = "unknown key";
      return false;
    }
    return true;
  }
  if (kind == "text") {
    e.type = Type::Text;
    const std::string_view json = w.size() == 3 ? w[2] : std::string_view();
    const zel::JsonValue j = zel::Json::Parse(json);
    if (j.is_discarded() || !j.is_string()) {
      *why = "a text event needs a quoted JSON text";
      return false;
    }
    e.text = j.get<std::string>();
    return true;
  }
  if (kind == "focus") {
    e.type = Type::Focus;
    if (w.size() != 3 || (w[2] != "0" && w[2] != "1")) {
      *why = "a focus event is focus 0 or focus 1";
      return false;
    }
    e.focus = w[2] == "1";
    return true;
  }
  if (kind == "quit") {
    e.type = Type::Quit;
    // The comma expression stores the reason and then yields false.
    return w.size() == 2 || (*why = "quit takes nothing", false);
  }
  *why = "unknown event \"" + std::string(kind) + "\"";
  return false;
}

}  // namespace

namespace replay_text {

std::string Number(float v) {
  return zel::ShortestFloatText(v);
}

std::string Header(uint64_t seed, bool offline, zel::Vec2 screen, const std::map<std::string, zel::Prefs::Value>& prefs) {
  zel::JsonValue p = zel::JsonValue::object();
  for (const auto& [k, v] : prefs) {
    if (const int* i = std::get_if<int>(&v))
      p[k] = *i;
    else
      p[k] = std::get<std::string>(v);
  }
  // Screen brings its own line end, so "prefs" starts a new line without a separator here.
  return std::string(kReplayMagic) + "\nseed " + std::to_string(seed) + "\noffline " + (offline ? "1" : "0") + "\n" +
         Screen(screen) + "prefs " + zel::Json::Print(p) + "\n";
}

std::string Event(const zel::InputEvent& e) {
  switch (e.type) {
    case Type::PointerDown: return "event down " + Number(e.pos.x) + " " + Number(e.pos.y) + "\n";
    case Type::PointerMove: return "event move " + Number(e.pos.x) + " " + Number(e.pos.y) + "\n";
    case Type::PointerUp: return "event up " + Number(e.pos.x) + " " + Number(e.pos.y) + "\n";
    case Type::KeyDown: return std::string("event keydown ") + KeyName(e.key) + "\n";
    case Type::KeyUp: return std::string("event keyup ") + KeyName(e.key) + "\n";
    case Type::Text:
      // JSON escapes line breaks inside the text, which keeps the event on one line.
      return "event text " + zel::Json::Print(zel::JsonValue(e.text)) + "\n";
    case Type::Focus: return std::string("event focus ") + (e.focus ? "1" : "0") + "\n";
    case Type::Quit: return "event quit\n";
  }
  return "";
}

// The count must be at least 1, since ReadReplay refuses a run of 0 frames.
std::string Frames(uint64_t count, float delta) {
  if (count == 1) return "frame " + Number(delta) + "\n";
  return "frames " + std::to_string(count) + " " + Number(delta) + "\n";
}

std::string Screen(zel::Vec2 size) { return "screen " + Number(size.x) + " " + Number(size.y) + "\n"; }

std::string Final(const std::string& dumpLine) { return "final " + dumpLine + "\n"; }

}  // namespace replay_text

// Neighbouring entries may be merged, so reading the text back can give fewer entries for the same
// sequence of frames.
std::string WriteReplay(const Replay& r) {
  std::string out = replay_text::Header(r.seed, r.offline, r.screen, r.prefs);
  size_t i = 0;
  while (i < r.frames.size()) {
    const ReplayFrame& f = r.frames[i];
    if (f.screen) out += replay_text::Screen(*f.screen);
    for (const auto& e : f.events) out += replay_text::Event(e);
    uint64_t frames = f.count;
    size_t next = i + 1;
    // Only entries without events or a screen change are joined, and only at an equal step: runs
    // of 100 and 20 frames become one line of 120. Joining across an entry with events would move
    // those events to another frame.
    if (f.events.empty() && !f.screen)
      while (next < r.frames.size() && r.frames[next].events.empty() && !r.frames[next].screen &&
             r.frames[next].delta == f.delta)
        frames += r.frames[next++].count;
    out += replay_text::Frames(frames, f.delta);
    i = next;
  }
  if (!r.finalDump.empty()) out += replay_text::Final(r.finalDump);
  return out;
}

// Fills a local replay and moves it to out at the very end, so out is unchanged on failure. The
// error pointer may be null.
bool ReadReplay(std::string_view text, Replay& out, std::string* error) {
  Replay r;
  r.frames.clear();
  std::vector<zel::InputEvent> pending;
  std::optional<zel::Vec2> pendingScreen;
  bool seenSeed = false, ended = false;
  uint64_t total = 0;  // frames so far, all runs together
  int lineNo = 0;
  size_t start = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // Closes a run: whatever events and screen change were collected since the previous frame line
  // go to it, and collecting starts afresh.
  auto addFrames = [&](uint64_t n, float delta) {
    // A window frame may take no measurable time; none takes more than a few tenths of a second.
    if (!(delta >= 0) || delta > 10) return fail("a frame step must be from 0 to 10 seconds");
    // Subtracting from the limit avoids the overflow that total + n could have; total never
    // exceeds the limit, so the difference cannot wrap. With 5,183,990 of the 5,184,000 frames
    // used, a run of 10 fits and one of 11 fails.
    if (n == 0 || n > kMaxReplayFrames - total) return fail("too many frames");
    total += n;
    ReplayFrame f;
    f.delta = delta;
    f.count = n;
    f.events = std::move(pending);
    f.screen = pendingScreen;
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before the next
    // events are added.
    pending.clear();
    pendingScreen.reset();
    r.frames.push_back(std::move(f));
    return true;
  };
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    // The last line may lack its line end; start then passes the end of the text and the loop
    // stops.
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(start, nl - start);
    start = nl + 1;
    ++lineNo;
    // Accepts files whose lines end in a carriage return and a line feed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1) {
      if (line != kReplayMagic) return fail("not a zellory replay (the first line must be \"" + std::string(kReplayMagic) + "\")");
      continue;
    }
    if (line.empty()) continue;
    if (ended) return fail("nothing may follow the final line");
    const bool json = line.substr(0, 6) == "prefs " || line.substr(0, 6) == "final ";
    const std::vector<std::string_view> w = Words(line, json ? 2 : line.substr(0, 11) == "event text " ? 3 : 8);
    if (w.empty()) continue;
    const std::string_view word = w[0];
    if (word == "seed") {
      if (w.size() != 2 || !ReadUnsigned(w[1], &r.seed)) return fail("seed needs a whole number");
      seenSeed = true;
    } else if (word == "offline") {
      if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail("offline is 0 or 1");
      r.offline = w[1] == "1";
    } else if (word == "screen") {
      zel::Vec2 s;
      if (w.size() != 3 || !ReadFloat(w[1], &s.x) || !ReadFloat(w[2], &s.y) || s.x < 1 || s.y < 1 || s.x > 100000 ||
          s.y > 100000)
        return fail("screen needs a width and a height in pixels");
      // Before any frame or event this is the starting size; later it is a change that waits for
      // the next frame line. Two changes before the same frame leave just the last.
      if (r.frames.empty() && pending.empty())
        r.screen = s;
      else
        pendingScreen = s;
    } else if (word == "prefs") {
      std::string why;
      if (w.size() != 2 || !ReadPrefs(w[1], r.prefs, &why)) return fail(w.size() == 2 ? why : "prefs needs a JSON record");
    } else if (word == "event") {
      // The type is a placeholder; ReadEvent sets the real one before it succeeds.
      zel::InputEvent e{Type::Quit, {}};
      std::string why;
      if (!ReadEvent(w, e, &why)) return fail(why);
      pending.push_back(std::move(e));
    } else if (word == "frame") {
      float d = 0;
      if (w.size() != 2 || !ReadFloat(w[1], &d)) return fail("frame needs its time step in seconds");
      if (!addFrames(1, d)) return false;
    } else if (word == "frames") {
      float d = 0;
      uint64_t n = 0;
      if (w.size() != 3 || !ReadUnsigned(w[1], &n) || !ReadFloat(w[2], &d)) return fail("frames needs a count and a time step");
      if (!addFrames(n, d)) return false;
    } else if (word == "final") {
      if (w.size() != 2) return fail("final needs the state dump");
      const zel::JsonValue j = zel::Json::Parse(w[1]);
      if (j.is_discarded() || !j.is_object()) return fail("the final state is not a JSON record");
      // The text is kept as written; parsing it above only proves that it is a JSON object.
      r.finalDump = std::string(w[1]);
      ended = true;
    } else {
      return fail("unknown line \"" + std::string(word) + "\"");
    }
  }
  if (lineNo == 0) {
    if (error) *error = "the replay file is empty";
    return false;
  }
  if (!seenSeed) {
    if (error) *error = "the replay has no seed line";
    return false;
  }
  if (!pending.empty()) {
    // Events after the last frame never reached the engine; keep them out rather than invent a frame.
    pending.clear();
  }
  out = std::move(r);
  return true;
}

}  // namespace zellory::tools
