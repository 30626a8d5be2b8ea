// The tools' eye on every frame: before each frame handles its events it checks what the frames
// so far left behind (the board's invariants), gathers the log lines, sounds and vibrations for
// the next state dump, and hands the frame to the replay recorder when one runs. Whoever drives
// the frames (the game driver, the autoplay, the window loop) needs no hook of its own.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/invariants.h"
#include "tools/state_feed.h"

namespace zel {
class Engine;
}

namespace zellory::tools {

class ReplayRecorder;

class FrameWatch {
 public:
  // Broken invariants are reported on err the moment they are found, before anything may crash.
  FrameWatch(zel::Engine& engine, std::ostream& err);
  ~FrameWatch();
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  // Hands every frame from now on to the recorder; what was logged before is not part of it.
  void StartRecording(ReplayRecorder* recorder);
  void SetChecking(bool on) { checking_ = on; }

  // Checks now (after the last frame of a step); the watch also does this before every frame.
  void Check();
  bool broken() const { return !violation_.empty(); }
  const std::string& violation() const { return violation_; }

  // Log, sounds and vibrations since the last dump, up to date.
  StateFeed& feed();
  InvariantChecker& checker() { return checker_; }

 private:
  void CheckAfter(uint64_t frame);

  zel::Engine& engine_;
  std::ostream& err_;
  StateFeed feed_;
  InvariantChecker checker_;
  ReplayRecorder* recorder_ = nullptr;
  bool checking_ = true;
  std::string violation_;
};

}  // namespace zellory::tools
