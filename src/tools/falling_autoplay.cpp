/*
 * Plays whole games by queued button presses. BeforeFrame hands the engine one entry of plan_ per
 * frame, and AfterFrame looks at the outcome and decides what to queue next, so the two belong on
 * either side of each engine frame. During a game a new piece fills plan_ through Plan. When the
 * game is over, FinishGame stores the result and, if more games are due, sets ending_; AfterFrame
 * then waits for a scene load before StartNextGame resets the per-game state.
 */
#include "tools/falling_autoplay.h"

#include <cstdlib>

#include "board/block.h"
#include "board/calculation.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "falling/falling_game.h"
#include "falling/movement.h"
#include "shell/scene_loader.h"
#include "tools/falling_strategy.h"
#include "tools/pointer_geometry.h"

namespace zellory::tools {

namespace {

using Type = zel::InputEvent::Type;
constexpr double kEndTapInterval = 1.0;

}  // namespace

FallingAutoplay::FallingAutoplay(zel::Engine& engine, AutoplayOptions options, std::function<void(const GameResult&)> onGame)
    : engine_(engine), options_(options), onGame_(std::move(onGame)) {
  if (options_.games < 1) {
    done_ = true;
    return;
  }
  StartNextGame();
}

void FallingAutoplay::StartNextGame() {
  current_ = GameResult{};
  current_.game = static_cast<int>(results_.size()) + 1;
  current_.seed = options_.seed;
  gameStartFrame_ = engine_.frameCount();
  gameStartTime_ = engine_.time();
  lastProgress_ = engine_.time();
  loadsSeen_ = engine_.sceneLoads();
  // Differs from any real count of pieces, so the first piece is planned as well.
  piecesSeen_ = -1;
  ending_ = false;
  plan_.clear();
}

void FallingAutoplay::BeforeFrame() {
  if (plan_.empty()) return;
  for (auto& e : plan_.front()) engine_.QueueEvent(std::move(e));
  plan_.pop_front();
}

bool FallingAutoplay::Tap(const char* name) {
  zel::Scene* scene = engine_.scene();
  zel::GameObject* o = scene ? scene->Find(name) : nullptr;
  if (!o || !o->GetComponent<zel::UIRect>()) return false;
  const zel::Vec2 px = WindowPointOfInterface(engine_, *o);
  // Down and up share one entry, so a press takes a single frame. The empty entries after it are
  // the pause: pauseSeconds 0.25 gives 0.25 * 20 = 5 of them.
  plan_.push_back({zel::InputEvent{Type::PointerDown, px}, zel::InputEvent{Type::PointerUp, px}});
  // In the window, a few idle frames after each press so a person can follow.
  for (int i = 0; i < static_cast<int>(options_.pauseSeconds * 20); ++i) plan_.push_back({});
  return true;
}

void FallingAutoplay::FinishGame(const std::string& ended) {
  const FallingGame* game = FallingGame::Instance.get();
  current_.ended = ended;
  current_.score = Calculation::score;
  current_.drops = Calculation::NumOfMoves;
  current_.lines = game ? game->rowsCleared : 0;
  current_.cleared = Calculation::TotalDestroyedBlock;
  current_.highScore = ended == "gameOver" && Calculation::IshighSore;
  current_.frames = engine_.frameCount() - gameStartFrame_;
  results_.push_back(current_);
  if (onGame_) onGame_(current_);
  // Presses left over from this game must not reach the end panel or the next game.
  plan_.clear();
  if (static_cast<int>(results_.size()) >= options_.games) {
    done_ = true;
    return;
  }
  ending_ = true;
  nextTap_ = 0;
  // Read before the LoadScene below, so AfterFrame sees that load as a change of the count.
  loadsSeen_ = engine_.sceneLoads();
  lastProgress_ = engine_.time();
  // A game that never ended has no "play again" to press: start the next one as the app would.
  if (ended != "gameOver") engine_.LoadScene(SceneLoader::kFallingScene);
}

void FallingAutoplay::AfterFrame() {
  if (done_) return;
  const double now = engine_.time();
  if (ending_) {
    if (engine_.sceneLoads() != loadsSeen_) return StartNextGame();
    // Holds back until the last press is sent and its interval has passed, so presses do not pile
    // up while the scene reloads.
    if (!plan_.empty() || now < nextTap_) return;
    if (Tap("FallingPlayAgainButton") || Tap("FallingBestPlayAgainButton")) {
      nextTap_ = now + kEndTapInterval;
    } else if (now - lastProgress_ > kReloadWaitSeconds) {
      engine_.LoadScene(SceneLoader::kFallingScene);
      // Restarts the wait, so the load is not requested again on each following frame.
      lastProgress_ = now;
    }
    return;
  }
  const FallingGame* game = FallingGame::Instance.get();
  const Movement* m = Movement::Instance.get();
  if (!game || !m) {
    if (now - gameStartTime_ > options_.stuckSeconds) FinishGame("stuck");
    return;
  }
  if (Shown(game->BestPanel) || Shown(game->ScorePanel)) return FinishGame("gameOver");
  if (now - gameStartTime_ > options_.maxGameSeconds) return FinishGame("limit");
  // Each piece is planned once, and only when its cells exist; until then piecesSeen_ keeps the
  // old count and the next frame tries again.
  if (game->piecesEntered != piecesSeen_ && !m->currentBlock.empty()) {
    piecesSeen_ = game->piecesEntered;
    lastProgress_ = now;
    Plan();
    return;
  }
  // Neither a new piece nor the end for this long: the mode stopped.
  if (plan_.empty() && now - lastProgress_ > options_.stuckSeconds) FinishGame("stuck");
}

void FallingAutoplay::Plan() {
  const Movement* m = Movement::Instance.get();
  FallingField field;
  for (const zel::Vec2& p : Calculation::isReserved) field.Set(p);
  std::vector<zel::Vec2> piece;
  for (const zel::ObjRef& c : m->currentBlock)
    if (c) piece.push_back(Snap(c->transform().localPosition));
  const std::optional<FallingPlan> plan = ChooseFallingPlan(field, piece);
  if (!plan) return;
  // Turns go first because ChooseFallingPlan tests each shift on the piece already turned. One
  // turn with shift -2 queues one turn, two lefts and the faster button.
  for (int i = 0; i < plan->turns; ++i) Tap("FallingTurnButton");
  for (int i = 0; i < std::abs(plan->shift); ++i) Tap(plan->shift < 0 ? "FallingLeftButton" : "FallingRightButton");
  Tap("FallingFasterButton");
}

}  // namespace zellory::tools
