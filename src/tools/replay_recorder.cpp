/*
 * Writes a replay while the game runs. Frames without input are only counted, in runCount_ and
 * runDelta_, and become a single line once something else must be written. FlushRun therefore
 * comes before any other line, or the file would lose the order of frames. Start writes the
 * header, OnFrame follows once per frame and Finish closes with the final state.
 */
#include "tools/replay_recorder.h"

#include "engine/engine.h"
#include "tools/replay.h"

namespace zellory::tools {

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(zel::Engine& engine, const std::string& path, uint64_t seed,
                                                      std::string* why) {
  std::unique_ptr<ReplayRecorder> r(new ReplayRecorder(engine, path));
  if (!r->out_) {
    *why = "cannot write " + path;
    return nullptr;
  }
  r->screen_ = engine.platform().ScreenSize();
  r->out_ << replay_text::Header(seed, engine.config().forceOffline, r->screen_, engine.prefs().All());
  // Forces the header out now, so a write error shows at the start.
  r->out_.flush();
  if (!r->out_) {
    *why = "cannot write " + path;
    return nullptr;
  }
  return r;
}

ReplayRecorder::ReplayRecorder(zel::Engine& engine, const std::string& path)
    : engine_(engine), path_(path), out_(path, std::ios::binary | std::ios::trunc) {}

// Without Finish the counted frames are still saved, but there is no final line to compare
// against.
ReplayRecorder::~ReplayRecorder() {
  if (!finished_) {
    FlushRun();
    out_.flush();
  }
}

void ReplayRecorder::FlushRun() {
  if (runCount_ == 0) return;
  out_ << replay_text::Frames(runCount_, runDelta_);
  runCount_ = 0;
}

void ReplayRecorder::OnFrame(float delta, const std::vector<zel::InputEvent>& events) {
  if (finished_) return;
  const zel::Vec2 screen = engine_.platform().ScreenSize();
  const bool resized = screen.x != screen_.x || screen.y != screen_.y;
  // An empty run accepts any step; a started one only its own.
  if (events.empty() && !resized && (runCount_ == 0 || delta == runDelta_)) {
    runDelta_ = delta;
    ++runCount_;
    return;
  }
  FlushRun();
  if (resized) {
    out_ << replay_text::Screen(screen);
    screen_ = screen;
  }
  for (const auto& e : events) out_ << replay_text::Event(e);
  if (events.empty() && !resized) {
    // Only the step changed: start a new run with it.
    runDelta_ = delta;
    // Held back rather than written, since the next frames may join it.
    runCount_ = 1;
    return;
  }
  // The run is empty here, so the next quiet frame starts a new one.
  out_ << replay_text::Frames(1, delta);
  // Flushed with every input, so a crash keeps the replay up to the last thing the player did.
  out_.flush();
}

bool ReplayRecorder::Finish(const std::string& finalDumpLine, std::string* why) {
  if (finished_) return true;
  FlushRun();
  out_ << replay_text::Final(finalDumpLine);
  out_.flush();
  finished_ = true;
  // Stream errors persist, so this also catches a write that failed many frames earlier.
  if (!out_) {
    *why = "could not write all of " + path_;
    return false;
  }
  return true;
}

}  // namespace zellory::tools
