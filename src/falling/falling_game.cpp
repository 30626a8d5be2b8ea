/*
 * Runs the mode as a chain of delayed steps. CreateNewBlock builds a piece and hands its cells to
 * Movement; when they land, OnLanded scores them, hides completed rows and schedules ClearRows
 * after 0.2 s and the next CreateNewBlock after 0.5 s, so the rows have settled before the new
 * piece tests its place. Occupancy and counters live in Calculation, which Movement reads and
 * changes too. A piece whose entry positions are taken breaks the chain, and EndGame, OnWInTRue
 * and OnWinSet follow instead.
 */
#include "falling/falling_game.h"

#include <algorithm>
#include <cmath>

#include "board/block.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "falling/movement.h"
#include "rules/sweep.h"
#include "shared/game_shared.h"
#include "shared/object_stroller.h"

namespace zellory {

zel::Handle<FallingGame> FallingGame::Instance;

namespace {

constexpr float kCellScale = 0.8f;

// The piece's cells as whole offsets from its extent's top-left, in child order.
std::vector<zel::Vec2> Offsets(const std::vector<zel::GameObject*>& cells) {
  std::vector<zel::Vec2> out;
  for (const zel::GameObject* c : cells) out.push_back(c->transform().localPosition.xy());
  if (out.empty()) return out;
  float minX = out[0].x, maxY = out[0].y;
  for (const zel::Vec2& p : out) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // Offsets run from 0 upwards in x and from 0 downwards in y: cells at (-1, 0), (0, 0), (0, 1)
  // give (0, -1), (1, -1), (1, 0).
  for (zel::Vec2& p : out) p = {zel::RoundHalfEven(p.x - minX), zel::RoundHalfEven(p.y - maxY)};
  return out;
}

// Quarter turns clockwise, the result moved back to top-left (0, 0).
void Turn(std::vector<zel::Vec2>& cells, int quarterTurns) {
  // With y pointing up, (x, y) to (y, -x) turns clockwise. A flat pair (0, 0), (1, 0) becomes (0,
  // 0), (0, -1); a second turn gives (0, 0), (-1, 0), which the shift below brings to (1, 0), (0,
  // 0).
  for (int t = 0; t < quarterTurns; ++t)
    for (zel::Vec2& c : cells) c = {c.y, -c.x};
  if (cells.empty()) return;
  float minX = cells[0].x, maxY = cells[0].y;
  for (const zel::Vec2& p : cells) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  for (zel::Vec2& p : cells) p = {p.x - minX, p.y - maxY};
}

// The cell nearest the piece's middle goes first: cell 0 is the pivot of a turn.
void PivotFirst(std::vector<zel::GameObject*>& cells, std::vector<zel::Vec2>& at) {
  if (at.empty()) return;
  zel::Vec2 mid{};
  for (const zel::Vec2& p : at) mid = mid + p;
  mid = mid * (1.0f / static_cast<float>(at.size()));
  size_t best = 0;
  float bestD = 1e9f;
  for (size_t i = 0; i < at.size(); ++i) {
    const float d = (at[i].x - mid.x) * (at[i].x - mid.x) + (at[i].y - mid.y) * (at[i].y - mid.y);
    // The margin gives a tie to the earlier cell whatever the rounding: in a row of four the
    // middle is 1.5, cells 1 and 2 both score 0.25, and cell 1 becomes the pivot.
    if (d < bestD - 1e-4f) {
      bestD = d;
      best = i;
    }
  }
  // Both lists swap together because CreateNewBlock pairs cells[i] with at[i].
  std::swap(cells[0], cells[best]);
  std::swap(at[0], at[best]);
}

}  // namespace

void FallingGame::Awake() {
  Instance = this;
  Calculation::TotalDestroyedBlock = 0;  // cells cleared in this game
}

void FallingGame::Start() {
  // The first piece enters with the game's first frame.
  CreateNewBlock();
}

bool FallingGame::RowFull(int y) {
  for (int x = Movement::kLeft; x <= Movement::kRight; ++x)
    if (!Calculation::IsReserved({static_cast<float>(x), static_cast<float>(y)})) return false;
  return true;
}

float FallingGame::Pace() const {
  // 0.7 s shrinks to about 0.52 s after 10 rows; from 42 rows on the result would be below 0.2 s
  // and the floor holds it there.
  const float pace = Movement::kFallPeriod * std::pow(kSpeedUpPerRow, static_cast<float>(rowsCleared));
  return std::max(kFastestPace, pace);
}

void FallingGame::FasterFall() {
  Movement* m = Movement::Instance.get();
  if (!m || m->currentBlock.empty() || ended) return;
  // Setting the pace restarts the wait for the next fall step, so a piece that is already fast is
  // left alone; otherwise quick presses would keep putting the step off.
  if (m->fallPeriod() != kFastFall) m->OnMoveDownWithMoreSpeed(kFastFall);
}

void FallingGame::OnLanded(const std::vector<zel::ObjRef>& cells) {
  Calculation::score += static_cast<int32_t>(cells.size());
  ++Calculation::NumOfMoves;
  std::vector<int> rows;
  for (const zel::ObjRef& c : cells) {
    if (!c) continue;
    const int y = static_cast<int>(Snap(c->transform().localPosition).y);
    // A row enters the list once however many landed cells lie in it, and not again while it waits
    // from an earlier landing.
    if (std::find(rows.begin(), rows.end(), y) == rows.end() && std::find(marked_.begin(), marked_.end(), y) == marked_.end() &&
        RowFull(y))
      rows.push_back(y);
  }
  if (!rows.empty()) {
    GameManager* gm = GameManager::Instance.get();
    ObjectStroller* registry = ObjectStroller::Instance.get();
    if (gm) gm->CameraEffect();
    PlaySound(Sound::destroy);
    // A row can only come from a landed cell, so cells is not empty here.
    const zel::SpriteRef shown = cells.front() ? ShownSprite(cells.front().get()) : nullptr;
    for (int y : rows) {
      zel::GameObject* first = Calculation::CellAt({static_cast<float>(Movement::kLeft), static_cast<float>(y)});
      if (first) PlaySweep(registry ? registry->BlastEffectHori.get() : nullptr, true, first->transform().position(), shown);
      // The cells are hidden now but keep their place in the occupancy record until ClearRows.
      for (int x = Movement::kLeft; x <= Movement::kRight; ++x)
        if (zel::GameObject* cell = Calculation::CellAt({static_cast<float>(x), static_cast<float>(y)}))
          cell->SetActive(false);
      marked_.push_back(y);
    }
    // Clearing -13 before -14 leaves the lower row where it was marked. The other way round, the
    // full row -13 would drop to -14 and the pass for -13 would clear the wrong cells.
    std::sort(marked_.begin(), marked_.end(), [](int a, int b) { return a > b; });
    // Rows marked while a clearing step is already due join that step.
    if (!IsInvoking("ClearRows")) Invoke("ClearRows", kClearDelay);
  }
  Invoke("CreateNewBlock", kNextPieceDelay);
}

void FallingGame::ClearRows() {
  GameManager* gm = GameManager::Instance.get();
  ObjectStroller* registry = ObjectStroller::Instance.get();
  Movement* movement = Movement::Instance.get();
  int cleared = 0;
  // Top row first: settling above a lower row then carries down what fell onto it.
  for (int y : marked_) {
    for (int x = Movement::kLeft; x <= Movement::kRight; ++x) {
      const zel::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
      if (!Calculation::IsReserved(p)) continue;
      if (zel::GameObject* tmpl = registry ? registry->Blast.get() : nullptr) {
        zel::GameObject* burst = zel::Instantiate(tmpl, gm ? gm->BlockParent.get() : nullptr);
        burst->transform().localPosition = {p.x, p.y, -1};
        zel::Destroy(burst, kBurstLifetime);
      }
      Calculation::ClearAt(p);
      ++cleared;
    }
    ++rowsCleared;
    if (movement) {
      // OnDestroyBlock reads these two values: recorded cells above row y drop by one. It has to
      // run before the next marked row is handled.
      Calculation::YupGravity = y;
      movement->moveDowm = 1;
      movement->OnDestroyBlock();
    }
  }
  marked_.clear();
  // Field rows lie at -1 and below, so with the line at 0 a settling call moves nothing in the
  // field.
  Calculation::YupGravity = 0;
  Calculation::score += cleared;
  Calculation::TotalDestroyedBlock += cleared;
  if (cleared > 0 && zel::PlayerPrefs::GetInt(keys::VibrateMute) == 0) zel::Handheld::Vibrate();
}

void FallingGame::CreateNewBlock() {
  Movement* movement = Movement::Instance.get();
  GameManager* gm = GameManager::Instance.get();
  // A piece still falling blocks a new one, so an extra call cannot replace it.
  if (ended || !movement || !gm || Pieces.empty() || !movement->currentBlock.empty()) return;
  const int index = Pieces[static_cast<size_t>(zel::Random::Range(0, static_cast<int>(Pieces.size())))];
  zel::GameObject* root = gm->CreateNewBlock(index);  // cloned under the field, in a random colour
  if (!root) return;
  zel::GameObject* field = gm->BlockParent.get();
  std::vector<zel::GameObject*> cells;
  // The children are copied out first because the loop below moves them to another parent.
  for (const auto& child : root->children()) cells.push_back(child.get());
  std::vector<zel::Vec2> at = Offsets(cells);
  Turn(at, zel::Random::Range(0, 4));
  float width = 0;
  for (const zel::Vec2& p : at) width = std::max(width, p.x + 1);
  // Offsets start at 0, so a largest x of 2 means a width of 3: (10 - 3) / 2 floors to 3 and the
  // piece takes columns 4 to 6. An odd leftover column ends up on the right.
  const float left = static_cast<float>(Movement::kLeft) + std::floor((Movement::kRight - Movement::kLeft + 1 - width) / 2);
  for (zel::Vec2& p : at) p = {p.x + left, p.y + static_cast<float>(Movement::kTop)};
  PivotFirst(cells, at);
  bool enters = true;
  for (const zel::Vec2& p : at)
    if (!Movement::Open(p)) enters = false;
  std::vector<zel::ObjRef> piece;
  for (size_t i = 0; i < cells.size(); ++i) {
    zel::GameObject* cell = cells[i];
    // The cells leave the piece's root before it is destroyed, so they outlive it as direct
    // children of the field.
    cell->transform().SetParent(field, false);
    cell->transform().localPosition = {at[i].x, at[i].y, 0};
    cell->transform().localRotation = 0;
    cell->transform().localScale = {kCellScale, kCellScale, kCellScale};
    if (Block* b = cell->GetComponent<Block>()) b->sprite = ShownSprite(cell);
    piece.emplace_back(cell);
  }
  zel::Destroy(root);
  if (!enters) {
    // These cells were never reserved or handed to Movement, so destroying them leaves the
    // occupancy record as it was.
    for (const zel::ObjRef& c : piece) zel::Destroy(c.get());
    EndGame();
    return;
  }
  ++piecesEntered;
  movement->currentBlock = std::move(piece);
  // Setting the pace for the new piece also ends a fast fall asked for during the last one.
  movement->OnMoveDownWithMoreSpeed(Pace());
}

void FallingGame::EndGame() {
  if (ended) return;
  ended = true;
  zel::Debug::Log("OnGameOver");
  if (Movement* m = Movement::Instance.get()) m->CancelInvoke("OnMoveDown");
  // The field greys at once; the end step follows as on the board.
  const GameManager* gm = GameManager::Instance.get();
  for (const zel::ObjRef& c : Calculation::isReservedBlock)
    if (c && gm) ShowSprite(c.get(), gm->NotAvailable);
  Invoke("OnWInTRue", kEndStepDelay);
}

void FallingGame::OnWInTRue() {
  Calculation::IshighSore = false;
  // Equalling the stored best does not count as a new one, and a mode without a key stores
  // nothing.
  if (!BestKey.empty() && zel::PlayerPrefs::GetInt(BestKey) < Calculation::score) {
    zel::PlayerPrefs::SetInt(BestKey, Calculation::score);
    Calculation::IshighSore = true;
  }
  PlaySound(Sound::Swap);
  Invoke("OnWinSet", kPanelsDelay);
}

void FallingGame::OnWinSet() {
  if (Calculation::IshighSore) {
    PlaySound(Sound::win);
    if (BestPanel) BestPanel->SetActive(true);
  } else if (ScorePanel) {
    ScorePanel->SetActive(true);
  }
}

}  // namespace zellory
