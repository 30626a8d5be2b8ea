/*
 * Start builds the requested tools, the frame loop drives them through BeforeFrame and AfterFrame,
 * and Finish turns their outcome into an exit code. The frame watch ties them together: it feeds
 * the recorder, and once it reports a broken invariant autoplay gets no further turn. Results go
 * to out_, complaints to err_.
 */
#include "tools/program_tools.h"

#include <ostream>

#include "engine/engine.h"
#include "tools/autoplay.h"
#include "tools/frame_watch.h"
#include "tools/replay_recorder.h"
#include "tools/scenario_runner.h"
#include "tools/state_dump.h"

namespace zellory::tools {

ProgramTools::ProgramTools(zel::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

// Defined here because unique_ptr needs the complete tool types to delete them, and the header
// only declares them.
ProgramTools::~ProgramTools() = default;

std::unique_ptr<ProgramTools> ProgramTools::Start(zel::Engine& engine, const ToolRequest& request, std::ostream& out,
                                                  std::ostream& err, std::string* why) {
  if (request.autoplayGames <= 0 && request.recordPath.empty()) return nullptr;
  std::unique_ptr<ProgramTools> t(new ProgramTools(engine, out, err));
  t->seed_ = request.seed;
  t->watch_ = std::make_unique<FrameWatch>(engine, err);
  if (!request.recordPath.empty()) {
    t->recorder_ = ReplayRecorder::Start(engine, request.recordPath, request.seed, why);
    if (!t->recorder_) return nullptr;
    // The watch gets a plain pointer; the recorder stays owned by this object.
    t->watch_->StartRecording(t->recorder_.get());
  }
  if (request.autoplayGames > 0) {
    AutoplayOptions o;
    o.games = request.autoplayGames;
    o.seed = request.seed;
    o.hasty = request.hasty;
    // Start counts 4, 7, 10, 13, 4, ...: some go off early, some late, some are cleared first.
    for (int i = 0; i < request.bombs; ++i) o.bombs.push_back(4 + 3 * (i % 4));
    if (request.watchable) {
      o.dragSteps = 24;
      o.pauseSeconds = 0.5f;
    }
    // The callback keeps this address, so the stream must outlive the autoplay.
    std::ostream* sink = &out;
    t->autoplay_ = std::make_unique<Autoplay>(engine, o, [sink](const GameResult& r) {
      *sink << GameResultLine(r) << std::endl;
    });
  } else {
    // A player's own session: a broken invariant is for the replay to show, not a reason to stop.
    t->watch_->SetChecking(false);
  }
  return t;
}

bool ProgramTools::BeforeFrame() {
  if (watch_->broken() || (autoplay_ && autoplay_->done())) return false;
  if (autoplay_) autoplay_->BeforeFrame();
  return true;
}

void ProgramTools::AfterFrame() {
  if (autoplay_ && !watch_->broken()) autoplay_->AfterFrame();
}

int ProgramTools::Finish() {
  // Only the first call does the work and reports the outcome; a later one returns 0.
  if (finished_) return 0;
  finished_ = true;
  // Checked before the summary, so a break found only now still counts in the tests of broken()
  // below.
  watch_->Check();
  int code = 0;
  if (autoplay_) {
    out_ << SummaryLine(autoplay_->results(), seed_) << std::endl;
    for (const GameResult& r : autoplay_->results())
      if (EndedBadly(r)) code = kScenarioFailed;
    if (!autoplay_->done() && !watch_->broken())
      err_ << "zellory: autoplay stopped after " << autoplay_->results().size() << " games (the frame budget ran out)"
           << std::endl;
  }
  if (recorder_) {
    std::string why;
    if (!recorder_->Finish(DumpLine(DumpState(engine_, watch_->feed(), /*sinceStart=*/true)), &why)) {
      err_ << "zellory: " << why << std::endl;
      if (code == 0) code = kScenarioFailed;
    }
  }
  // Set last because it outranks the others: a stuck game gives 1, and a broken invariant then
  // makes it 3.
  if (watch_->broken()) code = kInvariantBroken;
  return code;
}

}  // namespace zellory::tools
