#include "tools/autoplay.h"

#include <algorithm>
#include <map>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "levels/level_manager.h"  // complete types for the handles of the board's headers
#include "rules/bomb.h"
#include "shared/object_stroller.h"
#include "tools/pointer_geometry.h"

namespace zellory::tools {

namespace {

using Type = zel::InputEvent::Type;

// The tutorial levels accept a drop only with the cell tagged so on this position.
constexpr const char* kTutorialTag = "Level 1";
constexpr zel::Vec2 kTutorialTarget{4, -5};
// Pressing a button that is still being shown again too soon would only repeat the press.
constexpr double kTapInterval = 1.0;
constexpr double kEndWaitSeconds = 3.0;

bool Busy(const BlockDrag* s) {
  return s->dragging() || s->isPointerDown() || s->IsInvoking("OnMouseUpThan") || s->IsInvoking("BlockDestroy") ||
         s->IsInvoking("StartGame");
}

zel::JsonValue ResultJson(const GameResult& r) {
  zel::JsonValue j = zel::JsonValue::object();
  j["game"] = r.game;
  j["seed"] = r.seed;
  j["score"] = r.score;
  j["drops"] = r.drops;
  j["lines"] = r.lines;
  j["cleared"] = r.cleared;
  j["frames"] = r.frames;
  j["ended"] = r.ended;
  j["level"] = r.level;
  j["highScore"] = r.highScore;
  j["powerUps"] = r.powerUps;
  return j;
}

}  // namespace

bool Shown(const zel::ObjRef& r) { return r.get() && r->activeInHierarchy(); }

std::string GameResultLine(const GameResult& r) { return zel::Json::Print(ResultJson(r), -1, /*strictUtf8=*/true); }

bool EndedBadly(const GameResult& r) { return r.ended == "stuck" || r.ended == "limit"; }

std::string SummaryLine(const std::vector<GameResult>& results, uint64_t seed) {
  zel::JsonValue j = zel::JsonValue::object();
  long total = 0, drops = 0, lines = 0;
  int best = 0;
  uint64_t frames = 0;
  std::map<std::string, int> ended{{"gameOver", 0}, {"won", 0}, {"stuck", 0}, {"limit", 0}};
  for (const GameResult& r : results) {
    total += r.score;
    best = std::max(best, r.score);
    drops += r.drops;
    lines += r.lines;
    frames += r.frames;
    ++ended[r.ended];
  }
  j["summary"] = true;
  j["games"] = results.size();
  j["seed"] = seed;
  j["meanScore"] = results.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(results.size());
  j["bestScore"] = best;
  j["drops"] = drops;
  j["lines"] = lines;
  j["frames"] = frames;
  zel::JsonValue e = zel::JsonValue::object();
  for (const auto& [k, v] : ended) e[k] = v;
  j["ended"] = std::move(e);
  return zel::Json::Print(j, -1, /*strictUtf8=*/true);
}

Autoplay::Autoplay(zel::Engine& engine, AutoplayOptions options, std::function<void(const GameResult&)> onGame)
    : engine_(engine), options_(options), onGame_(std::move(onGame)) {
  if (options_.games < 1) {
    phase_ = Phase::Done;
    return;
  }
  StartNextGame();
}

float Autoplay::GameSeconds() const { return static_cast<float>(engine_.time() - gameStartTime_); }

void Autoplay::StartNextGame() {
  current_ = GameResult{};
  current_.game = static_cast<int>(results_.size()) + 1;
  current_.seed = options_.seed;
  gameStartFrame_ = engine_.frameCount();
  gameStartTime_ = engine_.time();
  loadsSeen_ = engine_.sceneLoads();
  waitingSince_ = -1;
  nextTap_ = 0;
  sentBack_.clear();
  settling_.clear();
  move_.reset();
  plan_.clear();
  phase_ = Phase::Starting;
  phaseSince_ = engine_.time();
}

void Autoplay::BeforeFrame() {
  if (plan_.empty()) return;
  for (auto& e : plan_.front()) engine_.QueueEvent(std::move(e));
  plan_.pop_front();
}

bool Autoplay::TapElement(const char* name) {
  if (engine_.time() < nextTap_) return false;
  zel::Scene* scene = engine_.scene();
  zel::GameObject* o = scene ? scene->Find(name) : nullptr;
  if (!o || !o->GetComponent<zel::UIRect>()) return false;
  const zel::Vec2 px = WindowPointOfInterface(engine_, *o);
  plan_.push_back({zel::InputEvent{Type::PointerDown, px}, zel::InputEvent{Type::PointerUp, px}});
  nextTap_ = engine_.time() + kTapInterval;
  return true;
}

BlockDrag* Autoplay::Slot(int k) {
  if (slotsLoad_ != engine_.sceneLoads()) {
    slotsLoad_ = engine_.sceneLoads();
    slots_.clear();
    zel::Scene* scene = engine_.scene();
    for (const char* tag : Calculation::kSlotTags) {
      zel::GameObject* o = scene ? scene->FindWithTag(tag) : nullptr;
      slots_.emplace_back(o ? o->GetComponent<BlockDrag>() : nullptr);
    }
  }
  return k >= 0 && k < static_cast<int>(slots_.size()) ? slots_[static_cast<size_t>(k)].get() : nullptr;
}

const std::vector<BlockDrag*>& Autoplay::ActiveSlots() {
  activeSlots_.clear();
  for (int k = 0; k < 3; ++k)
    if (BlockDrag* s = Slot(k); s && s->isActiveAndEnabled()) activeSlots_.push_back(s);
  return activeSlots_;
}

bool Autoplay::SlotsReady() {
  const std::vector<BlockDrag*>& slots = ActiveSlots();
  if (slots.empty()) return false;
  // A resumed game may have slots already dropped from its offer: those wait for the others.
  const auto holds = [](BlockDrag* s) { return !s->currentBlock.empty(); };
  return std::any_of(slots.begin(), slots.end(), holds) &&
         std::all_of(slots.begin(), slots.end(), [&](BlockDrag* s) { return holds(s) || s->IsPut; });
}

bool Autoplay::AnySlotBusy() {
  const std::vector<BlockDrag*>& slots = ActiveSlots();
  return std::any_of(slots.begin(), slots.end(), Busy);
}

bool Autoplay::AnySlotFree() {
  const std::vector<BlockDrag*>& slots = ActiveSlots();
  return std::any_of(slots.begin(), slots.end(), [](BlockDrag* s) { return !Busy(s); });
}

void Autoplay::SettleMoves() {
  for (auto it = settling_.begin(); it != settling_.end();) {
    BlockDrag* slot = Slot(it->slot - 1);
    if (slot && Busy(slot)) {
      ++it;
      continue;
    }
    if (slot && slot->IsPut) {
      ++current_.drops;
      current_.lines += it->lines;
      sentBack_.clear();
      waitingSince_ = -1;
    } else {
      sentBack_.push_back(*it);
    }
    it = settling_.erase(it);
    phaseSince_ = engine_.time();  // the pause before the next move counts from here
  }
}

bool Autoplay::GameEnded() const {
  const ObjectStroller* os = ObjectStroller::Instance.get();
  const GameManager* gm = GameManager::Instance.get();
  return (os && (Shown(os->highscorePanel) || Shown(os->scorePanel))) || (gm && Shown(gm->ResultPanel));
}

void Autoplay::FinishGame(const std::string& ended) {
  current_.ended = ended;
  current_.score = Calculation::score;
  current_.cleared = Calculation::TotalDestroyedBlock;
  current_.level = Calculation::CurrentLevel;
  current_.highScore = ended != "stuck" && ended != "limit" && Calculation::IshighSore;
  current_.frames = engine_.frameCount() - gameStartFrame_;
  results_.push_back(current_);
  if (onGame_) onGame_(current_);
  plan_.clear();
  if (static_cast<int>(results_.size()) >= options_.games) {
    phase_ = Phase::Done;
    return;
  }
  phase_ = EndedBadly(current_) ? Phase::Reloading : Phase::Ending;
  phaseSince_ = engine_.time();
  loadsSeen_ = engine_.sceneLoads();
  // A game that never ended has no "play again" to press: start the next one as the app would.
  if (phase_ == Phase::Reloading) engine_.LoadScene(0);
}

void Autoplay::AfterFrame() {
  if (phase_ == Phase::Done) return;
  const double now = engine_.time();
  const bool planned = !plan_.empty();
  SettleMoves();
  switch (phase_) {
    case Phase::Starting:
      if (SlotsReady()) {
        phase_ = Phase::Idle;
        if (!options_.bombs.empty()) StartWithBombs();
      } else if (!planned) {
        TapElement("PlayButton");  // only the first game of a run waits for it
        if (GameSeconds() > options_.stuckSeconds) FinishGame("stuck");
      }
      return;
    case Phase::Idle:
      if (GameEnded()) return FinishGame(GameManager::Instance && GameManager::Instance->GameOverStarted ? "gameOver" : "won");
      if (GameSeconds() > options_.maxGameSeconds) return FinishGame("limit");
      if (planned) return;
      // An overlay is open: the heart offer after a bomb waits for an answer; spend the heart.
      if (Calculation::paused && (TapElement("UseHeartButton") || TapElement("NoThanksButton"))) return;
      if (options_.hasty ? !AnySlotFree() : AnySlotBusy()) return;
      if (now - phaseSince_ < options_.pauseSeconds) return;
      Decide();
      return;
    case Phase::Pressed:
      if (planned) return;
      PlanDrag();
      return;
    case Phase::Moving:
      if (planned) return;
      // The pointer is up: the slot handles the release from here on. A patient player waits for
      // it (Idle waits while any slot is busy); a hasty one goes straight on to the next slot.
      if (move_) settling_.push_back(*move_);
      move_.reset();
      phase_ = Phase::Idle;
      phaseSince_ = now;
      return;
    case Phase::Ending:
      if (planned) return;
      if (engine_.sceneLoads() != loadsSeen_) return StartNextGame();
      // A won level goes on to the next one; a lost game is played again.
      if (TapElement("NextLevelButton") || TapElement("PlayAgainButton") || TapElement("HighscorePlayAgainButton")) {
        phase_ = Phase::Reloading;
        phaseSince_ = now;
      } else if (now - phaseSince_ > kEndWaitSeconds) {
        engine_.LoadScene(0);
        phase_ = Phase::Reloading;
        phaseSince_ = now;
      }
      return;
    case Phase::Reloading:
      if (engine_.sceneLoads() != loadsSeen_) return StartNextGame();
      if (!planned && now - phaseSince_ > kReloadWaitSeconds) {
        engine_.LoadScene(0);
        phaseSince_ = now;
      }
      return;
    case Phase::Done:
      return;
  }
}

void Autoplay::Decide() {
  GameManager* gm = GameManager::Instance.get();
  std::vector<OfferedPiece> pieces;
  for (int k = 0; k < 3 && gm; ++k) {
    BlockDrag* slot = Slot(k);
    if (!slot || !slot->isActiveAndEnabled() || slot->IsPut || slot->isBlockPut() || slot->currentBlock.empty() ||
        Busy(slot))
      continue;
    const zel::GameObject* first = slot->currentBlock[0].get();
    const PiecePath* path = first ? first->GetComponent<PiecePath>() : nullptr;
    const std::vector<zel::ObjRef>* list = path ? gm->LayoutList(path->BlockType, slot->rot) : nullptr;
    if (!list || list->size() != slot->currentBlock.size()) continue;
    OfferedPiece p;
    p.slot = k + 1;
    for (const zel::ObjRef& e : *list) p.layout.push_back(e ? Snap(e->transform().localPosition) : zel::Vec2{99, 99});
    if (Calculation::IsTutorialLevel())
      for (size_t i = 0; i < slot->currentBlock.size(); ++i)
        if (const zel::GameObject* c = slot->currentBlock[i].get(); c && c->tag == kTutorialTag)
          p.required.push_back({static_cast<int>(i), kTutorialTarget});
    pieces.push_back(std::move(p));
  }
  BoardModel board;
  for (const zel::Vec2& p : Calculation::isReserved) board.Set(static_cast<int>(p.x), static_cast<int>(p.y), true);
  move_ = ChooseMove(board, pieces, sentBack_);
  if (settling_.empty() && UsePowerUp(board, pieces)) {
    move_.reset();
    waitingSince_ = -1;
    return;
  }
  if (!move_) {
    // Nothing fits: the game should grey out and end by itself (once the drops in hand are done).
    if (!settling_.empty()) return;
    if (waitingSince_ < 0) waitingSince_ = engine_.time();
    if (engine_.time() - waitingSince_ > options_.stuckSeconds) FinishGame("stuck");
    return;
  }
  BlockDrag* slot = Slot(move_->slot - 1);
  const zel::Vec2 px = WindowPointOfWorld(engine_, slot->transform().position());
  plan_.push_back({zel::InputEvent{Type::PointerDown, px}});
  phase_ = Phase::Pressed;
}

void Autoplay::PlanDrag() {
  BlockDrag* slot = move_ ? Slot(move_->slot - 1) : nullptr;
  if (!slot) {
    phase_ = Phase::Idle;
    return;
  }
  const zel::Vec3 start = slot->transform().position();
  // The pickup lays the cells out above the finger; find where the extent's corner went.
  float left = 1e9f, top = -1e9f;
  // The cells' own places, not snapped ones: a piece lifted with its middle under the pointer may
  // stand on half cells, and the drag must bring it onto whole ones.
  for (const zel::ObjRef& c : slot->currentBlock) {
    if (!c) continue;
    const zel::Vec3 p = c->transform().localPosition;
    left = std::min(left, p.x);
    top = std::max(top, p.y);
  }
  zel::Vec3 delta{};
  if (slot->dragging() && left < 1e8f)
    delta = BoardToWorld(static_cast<float>(move_->x), static_cast<float>(move_->y)) - BoardToWorld(left, top);
  const int steps = std::max(1, options_.dragSteps);
  for (int i = 1; i <= steps; ++i) {
    const zel::Vec2 px = WindowPointOfWorld(engine_, start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    plan_.push_back({zel::InputEvent{Type::PointerMove, px}});
  }
  const zel::Vec2 end = WindowPointOfWorld(engine_, start + delta);
  plan_.push_back({zel::InputEvent{Type::PointerUp, end}});
  phase_ = Phase::Moving;
}

}  // namespace zellory::tools
