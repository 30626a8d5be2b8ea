/*
 * Hooks into the engine's frames to record input, collect the feed and then check the invariants;
 * the first violation found is kept and ends further checking.
 */
#include "tools/frame_watch.h"

#include <ostream>

#include "engine/engine.h"
#include "tools/replay_recorder.h"

namespace zellory::tools {

FrameWatch::FrameWatch(zel::Engine& engine, std::ostream& err) : engine_(engine), err_(err) {
  engine_.SetFrameObserver([this](uint64_t frame, float delta, const std::vector<zel::InputEvent>& events) {
    if (recorder_) recorder_->OnFrame(delta, events);
    feed_.Collect(engine_);
    // The frame now starting has not run yet, so a break belongs to the one before; frame 1 has
    // none.
    if (frame > 1) CheckAfter(frame - 1);
  });
}

// The observer captures this, so it must not outlive the object.
FrameWatch::~FrameWatch() { engine_.SetFrameObserver(nullptr); }

void FrameWatch::StartRecording(ReplayRecorder* recorder) {
  feed_.Restart(engine_);
  recorder_ = recorder;
}

void FrameWatch::Check() { CheckAfter(engine_.frameCount()); }

void FrameWatch::CheckAfter(uint64_t frame) {
  if (!checking_ || broken()) return;
  const std::string what = checker_.Check(engine_);
  if (what.empty()) return;
  violation_ = "invariant broken after frame " + std::to_string(frame) + ": " + what;
  err_ << violation_ << std::endl;
}

StateFeed& FrameWatch::feed() {
  feed_.Collect(engine_);
  return feed_;
}

}  // namespace zellory::tools
