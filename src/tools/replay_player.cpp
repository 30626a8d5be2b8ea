/*
 * Rebuilds a recorded session in a headless engine, steps through its frames and compares the
 * state reached with the recorded one. The order of the setup matters: the run state is reset
 * before the engine exists, and settings, scenes and the frame watch are in place before the first
 * scene loads. Diff then walks both JSON trees side by side and stops at the first mismatch, which
 * FirstDifference hands back as text.
 */
#include "tools/replay_player.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "shell/run_state.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "platform/headless/headless_platform.h"
#include "tools/frame_watch.h"
#include "tools/replay.h"
#include "tools/scenario_runner.h"
#include "tools/state_dump.h"

namespace zellory::tools {

namespace {

// A day of play is far below this; a larger file is not a replay of ours.
constexpr std::streamsize kMaxReplayBytes = 512ll << 20;

// Cuts long values to 300 bytes so that a whole subtree does not swamp the message.
std::string Show(const zel::JsonValue& v) {
  std::string s = zel::Json::Print(v);
  return s.size() > 300 ? s.substr(0, 300) + "..." : s;
}

// True at the first difference, with its description in *out; otherwise *out is left alone. The
// path grows with the recursion: entry 3 under "board" becomes "board.3". Keys of the recording
// are walked first, then those found only in the replay.
bool Diff(const zel::JsonValue& a, const zel::JsonValue& b, const std::string& path, std::string* out) {
  const auto at = [&](const std::string& k) { return path.empty() ? k : path + "." + k; };
  if (a.is_object() && b.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) {
        *out = at(it.key()) + ": recorded " + Show(*it) + ", missing in the replay";
        return true;
      }
      if (Diff(*it, b[it.key()], at(it.key()), out)) return true;
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) {
        *out = at(it.key()) + ": missing in the recording, replayed " + Show(*it);
        return true;
      }
    return false;
  }
  if (a.is_array() && b.is_array()) {
    // Shared entries come before the lengths, so the message names a value where it can: [1,2]
    // against [1,3,4] reports entry 1, not 2 entries against 3.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (Diff(a[i], b[i], at(std::to_string(i)), out)) return true;
    if (a.size() != b.size()) {
      *out = (path.empty() ? "the state" : path) + ": recorded " + std::to_string(a.size()) + " entries, replayed " +
             std::to_string(b.size());
      return true;
    }
    return false;
  }
  // Reached by plain values and by values of different kinds, such as a record against null.
  if (a == b) return false;
  *out = (path.empty() ? "the state" : path) + ": recorded " + Show(a) + ", replayed " + Show(b);
  return true;
}

}  // namespace

std::string FirstDifference(const std::string& recordedJson, const std::string& replayedJson) {
  const zel::JsonValue a = zel::Json::Parse(recordedJson);
  const zel::JsonValue b = zel::Json::Parse(replayedJson);
  // The message is not empty, so callers treat an unreadable dump as a difference.
  if (a.is_discarded() || b.is_discarded()) return "a dump is not JSON";
  std::string out;
  Diff(a, b, "", &out);
  return out;
}

int PlayReplayFile(const std::string& path, const ReplayOptions& options, std::ostream& out, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "zellory: cannot read the replay " << path << std::endl;
    return kScenarioUnreadable;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With an empty file nothing is inserted, the stream fails and tellp gives -1; that passes this
  // test, and ReadReplay then reports the empty text.
  if (text.tellp() > kMaxReplayBytes) {
    err << "zellory: the replay " << path << " is larger than 512 MB" << std::endl;
    return kScenarioUnreadable;
  }
  Replay replay;
  std::string why;
  if (!ReadReplay(text.str(), replay, &why)) {
    err << path << ": " << why << std::endl;
    return kScenarioUnreadable;
  }

  ResetRunState();  // as a fresh start of the app, which the recording was
  // The platform needs a step from the start; a replay without frames gets 1/60 of a second.
  zel::HeadlessPlatform platform(replay.frames.empty() ? 1.0f / 60 : replay.frames.front().delta, replay.screen);
  zel::EngineOptions eo;
  eo.seed = replay.seed;
  eo.config = options.config;
  eo.config.forceOffline = replay.offline;
  eo.buildDrawList = false;
  zel::Engine engine(platform, std::move(eo));
  for (const auto& [k, v] : replay.prefs) {
    if (const int* i = std::get_if<int>(&v))
      engine.prefs().SetInt(k, *i);
    else
      engine.prefs().SetString(k, std::get<std::string>(v));
  }
  if (options.registerScenes) options.registerScenes(engine);
  // The recording starts after the settings were loaded; what was logged before is not part of it.
  engine.log().Take();
  engine.TakeSounds();
  // Created before the scene loads, as in ProgramTools::Start, so that its feed covers the same
  // stretch as the recorded dump.
  FrameWatch watch(engine, err);
  engine.LoadScene(0);
  for (const ReplayFrame& f : replay.frames) {
    platform.SetStep(f.delta);
    if (f.screen) platform.SetScreen(*f.screen);
    // Screen change and events are handed over once, ahead of the run, so its first frame gets
    // them and the remaining frames only repeat the step.
    for (const zel::InputEvent& e : f.events) platform.Push(e);
    for (uint64_t k = 0; k < f.count; ++k) {
      engine.Frame();
      if (watch.broken()) return kInvariantBroken;
    }
  }
  watch.Check();
  if (watch.broken()) return kInvariantBroken;
  const std::string dump = DumpLine(DumpState(engine, watch.feed(), /*sinceStart=*/true));
  // Printed before the comparison, so the dump is there even when the replay differs.
  out << dump << std::endl;
  if (replay.finalDump.empty()) return 0;
  const std::string diff = FirstDifference(replay.finalDump, dump);
  if (diff.empty()) return 0;
  err << "zellory: the replay ended differently from the recording: " << diff << std::endl;
  if (!replay.offline) err << "(the recording was made online; answers from the network are not replayed)" << std::endl;
  return kScenarioFailed;
}

}  // namespace zellory::tools
