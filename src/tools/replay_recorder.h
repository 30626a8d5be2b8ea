// Records a run into a replay file as it goes: the header when it starts, then every frame's time
// step and handled events (fed by the frame watch), written out at once so that a crash leaves a
// replay of everything up to it. Runs of frames without events are written as one line.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"

namespace zel {
class Engine;
}

namespace zellory::tools {

class ReplayRecorder {
 public:
  // Opens path (replacing it) and writes the header. Start it before the first scene loads: it
  // takes the stored settings as they are now. Null with the reason when the file cannot be
  // written.
  static std::unique_ptr<ReplayRecorder> Start(zel::Engine& engine, const std::string& path, uint64_t seed,
                                               std::string* why);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // One frame: its time step and the events the engine handles in it.
  void OnFrame(float delta, const std::vector<zel::InputEvent>& events);
  // Ends the recording with the state dump of the last frame. False when the file could not be
  // written completely (the reason in *why).
  bool Finish(const std::string& finalDumpLine, std::string* why);

 private:
  ReplayRecorder(zel::Engine& engine, const std::string& path);
  void FlushRun();

  zel::Engine& engine_;
  std::string path_;
  std::ofstream out_;
  uint64_t runCount_ = 0;
  float runDelta_ = 0;
  zel::Vec2 screen_;
  bool finished_ = false;
};

}  // namespace zellory::tools
