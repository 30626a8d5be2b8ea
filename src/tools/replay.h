// Replay files: the seed, the stored settings and screen at the start, and then every frame in
// order with its time step and the input events the engine handled in it. Played back headless
// with the same steps and events, a recorded game comes out the same to the last frame.
//
//   zellory-replay 1
//   seed 42
//   offline 1
//   screen 720 1280
//   prefs {"Highscore":100,"Level":3}
//   frames 120 0.016666668        120 frames of that step without events
//   event down 360 900            events of the next frame, in order
//   event move 361.5 899
//   frame 0.017                   one frame with the events above
//   final {...}                   the state dump when the recording ended (optional)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"
#include "engine/prefs.h"

namespace zellory::tools {

// A run of frames of one time step: the events and the screen change belong to the first of them.
// A "frames N D" line stays one entry however large N is, so a replay's memory follows its lines.
struct ReplayFrame {
  float delta = 1.0f / 60;
  std::vector<zel::InputEvent> events;
  std::optional<zel::Vec2> screen;  // the window's size changed before this frame
  uint64_t count = 1;
};

struct Replay {
  uint64_t seed = 1;
  bool offline = false;
  zel::Vec2 screen{720, 1280};
  std::map<std::string, zel::Prefs::Value> prefs;
  std::vector<ReplayFrame> frames;  // runs, in order
  std::string finalDump;  // empty when the recording did not end cleanly
};

constexpr const char* kReplayMagic = "zellory-replay 1";
// More frames than a day of play at 60 frames a second is not a recording of ours.
constexpr size_t kMaxReplayFrames = 60u * 60 * 60 * 24;

// Parses a replay file; on failure says which line and why.
bool ReadReplay(std::string_view text, Replay& out, std::string* error);

// The text lines a recording writes, one helper per kind of line, so the recorder can stream them.
namespace replay_text {
std::string Header(uint64_t seed, bool offline, zel::Vec2 screen, const std::map<std::string, zel::Prefs::Value>& prefs);
std::string Event(const zel::InputEvent& e);
std::string Frames(uint64_t count, float delta);  // "frame D" for one, "frames N D" for more
std::string Screen(zel::Vec2 size);
std::string Final(const std::string& dumpLine);
std::string Number(float v);  // shortest text that reads back as the same float
}  // namespace replay_text

// The whole file for a replay held in memory (tests, tools).
std::string WriteReplay(const Replay& r);

}  // namespace zellory::tools
