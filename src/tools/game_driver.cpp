/*
 * Plays the game by queuing pointer and key events on the engine and running frames, so that the
 * game's own code reacts to them. A drag is a chain of PressAt, MoveTo and Release. They share
 * pointer_, the last window pixel, and pointerWorld_, the last world point, from which the next
 * drag step starts. held_ names the slot between HoldSlotAt and Release, and MoveHeldTo does
 * nothing without it. ClearBoard, FillSlot and PlaceCell bypass the pointer and change the game's
 * objects and static occupancy lists directly.
 */
#include "tools/game_driver.h"

#include <algorithm>
#include <cmath>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/block_type.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "shell/run_state.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "scene/falling_scene.h"
#include "levels/level_block.h"
#include "levels/level_creater.h"
#include "scene/game_scene.h"

namespace zellory {

namespace {

zel::EngineOptions MakeOptions(const GameDriver::Options& o) {
  zel::EngineOptions e;
  e.seed = o.seed;
  e.config.forceOffline = o.offline;
  if (!o.dataDir.empty()) e.storage = zel::MakeFilePrefsStorage(o.dataDir);
  return e;
}

// RunSeconds counts frames with this, so it has to equal the platform's fixed step for its times
// to be true.
constexpr float kStep = 1.0f / 60.0f;
constexpr int32_t kUnreachableStars = 1000000;

}  // namespace

GameDriver::GameDriver() : GameDriver(Options{}) {}

// The run's statics are reset before the engine and scene exist, so the scene is built from a
// fresh state. Both scenes are registered before Load, which picks one by index.
GameDriver::GameDriver(Options options) : options_(std::move(options)) {
  if (options_.freshRun) ResetRunState();
  engine_ = std::make_unique<zel::Engine>(platform_, MakeOptions(options_));
  engine_->RegisterScene(0, BuildGameScene);
  engine_->RegisterScene(1, BuildFallingScene);
  if (options_.load) Load();
}

// Members are destroyed in reverse order of declaration, so the engine goes before the platform it
// was built on.
GameDriver::~GameDriver() = default;

void GameDriver::Load(int sceneIndex) { engine_->LoadScene(sceneIndex); }

void GameDriver::RunFrames(int n) {
  // As the program's loop: no frame runs once the game has asked to quit.
  for (int i = 0; i < n && !engine_->quitRequested(); ++i) engine_->Frame();
}

// Rounds to the nearest frame, so float error cannot drop one: 0.5 s gives 30 frames, not 29.
void GameDriver::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / kStep))); }

// Waits at most 600 frames, which is 10 s of game time, and then returns even if the level is not
// ready. A slot that is missing or inactive does not hold up the wait.
void GameDriver::StartLevel() {
  ClickObject("PlayButton");
  // Each slot fills 1 s after it starts; the level board takes its build steps.
  for (int i = 0; i < 600; ++i) {
    bool all = !Building();
    for (int k = 1; k <= 3; ++k)
      if (BlockDrag* s = Slot(k); s && s->isActiveAndEnabled() && s->currentBlock.empty()) all = false;
    if (all) break;
    RunFrames(1);
  }
}

void GameDriver::StartGame() {
  StartLevel();
  ClearBoard();
  if (LevelCreater* lc = LevelCreater::Instance.get()) lc->AmountOfStar = kUnreachableStars;
}

bool GameDriver::Building() const {
  const LevelCreater* lc = LevelCreater::Instance.get();
  return lc && lc->building();
}

// The builder is stopped first so that it adds no cells behind the clear. The occupancy lists are
// emptied at once, although the objects stay until the frame ends, so new cells can be recorded
// straight away. The held slots are checked last because they must see the emptied lists.
void GameDriver::ClearBoard() {
  if (LevelCreater* lc = LevelCreater::Instance.get()) {
    lc->StopBuilding();
    // Level cells made but not yet standing would take their places after the clear.
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->BlockParent)
      for (const auto& c : gm->BlockParent->children())
        if (c->GetComponent<LevelBlock>()) zel::Destroy(c.get());
  }
  for (const zel::ObjRef& cell : Calculation::isReservedBlock)
    if (zel::GameObject* o = cell.get()) zel::Destroy(o);
  Calculation::isReserved.clear();
  Calculation::isReservedBlock.clear();
  BlockDrag::CheckHeldSlots();
}

zel::Vec2 GameDriver::WorldToWindow(zel::Vec3 world) const {
  const zel::Vec2 screen = platform_.ScreenSize();
  zel::Camera* cam = zel::Camera::main();
  if (!cam) return {};
  const zel::Vec3 s = cam->WorldToScreenPoint(world);
  // Screen points count y up from the bottom and window pixels count it down from the top: in a
  // window 1280 high, 1000 becomes 280.
  return {s.x, screen.y - s.y};
}

zel::Vec3 GameDriver::BoardToWorld(float x, float y) const {
  GameManager* gm = GameManager::Instance.get();
  zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  return board ? board->transform().TransformPoint({x, y, 0}) : zel::Vec3{x, y, 0};
}

void GameDriver::PressAt(zel::Vec3 world) {
  pointerWorld_ = world;
  pointer_ = WorldToWindow(world);
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::PointerDown, pointer_});
  RunFrames(1);
}

void GameDriver::MoveTo(zel::Vec3 world) {
  pointerWorld_ = world;
  pointer_ = WorldToWindow(world);
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::PointerMove, pointer_});
  RunFrames(1);
}

// Sends the up event at the last pointer position, so the piece drops where the last move left it.
void GameDriver::Release() {
  held_ = 0;
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::PointerUp, pointer_});
  RunFrames(1);
}

void GameDriver::PressKey(zel::Key key) {
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::KeyDown, {}, key});
  RunFrames(1);
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::KeyUp, {}, key});
  RunFrames(1);
}

// Both events are queued before the one frame runs. Only pointer_ changes; pointerWorld_ keeps the
// point of the last press or move. A scene must be loaded.
bool GameDriver::ClickObject(const std::string& name) {
  zel::GameObject* o = scene().Find(name);
  if (!o) return false;
  // Canvas units to window pixels, as the engine lays out a 720 x 1280 reference canvas.
  const zel::Vec2 screen = platform_.ScreenSize();
  const float scale = std::min(screen.x / 720.0f, screen.y / 1280.0f);
  const zel::Vec3 p = o->transform().position();
  // The canvas origin is the window's centre with y up. In a 360 x 640 window the scale is 0.5, so
  // an object at (100, -200) is clicked at pixel (230, 420).
  pointer_ = {screen.x / 2 + p.x * scale, screen.y / 2 - p.y * scale};
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::PointerDown, pointer_});
  engine_->QueueEvent(zel::InputEvent{zel::InputEvent::Type::PointerUp, pointer_});
  RunFrames(1);
  return true;
}

BlockDrag* GameDriver::Slot(int k) const {
  if (!engine_->scene() || k < 1 || k > 3) return nullptr;
  zel::GameObject* o = engine_->scene()->FindWithTag(Calculation::kSlotTags[k - 1]);
  return o ? o->GetComponent<BlockDrag>() : nullptr;
}

void GameDriver::DragSlotTo(int k, int x, int y) {
  HoldSlotAt(k, x, y);
  Release();
  RunSeconds(0.5f);
}

bool GameDriver::DragBombTo(float x, float y) {
  zel::GameObject* button = engine_->scene() ? engine_->scene()->Find("BombButton") : nullptr;
  if (!button) return false;
  PressAt(button->transform().position());
  // Read after PressAt, which has just set pointerWorld_ to the button's position.
  const zel::Vec3 from = pointerWorld_, to = BoardToWorld(x, y);
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / kSteps));
  Release();
  RunSeconds(0.5f);
  return true;
}

void GameDriver::HoldSlotAt(int k, int x, int y, int steps) {
  BlockDrag* slot = Slot(k);
  if (!slot) return;
  PressAt(slot->transform().position());
  // Set before MoveHeldTo, which returns at once while no slot is held.
  held_ = k;
  MoveHeldTo(static_cast<float>(x), static_cast<float>(y), steps);
}

// Takes the smallest x and largest y of the piece's live cells as its top-left corner, with their
// local positions read in board units, and moves by the difference. With the corner at (2, -10)
// and a target of (1, -1), the move is (-1, 9). The corner is read afresh on each call, so calls
// can follow one another.
void GameDriver::MoveHeldTo(float x, float y, int steps) {
  BlockDrag* slot = held_ ? Slot(held_) : nullptr;
  if (!slot) return;
  float left = 1e9f, top = -1e9f;
  for (const zel::ObjRef& c : slot->currentBlock) {
    if (!c) continue;
    left = std::min(left, c->transform().localPosition.x);
    top = std::max(top, c->transform().localPosition.y);
  }
  // Still at its starting value, so the piece has no live cell and there is nothing to aim with.
  if (left > 1e8f) return;
  MoveHeldBy(x - left, y - top, steps);
}

void GameDriver::MoveHeldBy(float dx, float dy, int steps) {
  // Subtracting the board's origin leaves a pure distance in world units, whatever the board's own
  // position.
  const zel::Vec3 delta = BoardToWorld(dx, dy) - BoardToWorld(0, 0);
  const zel::Vec3 from = pointerWorld_;
  steps = std::max(1, steps);
  // Each step is measured from the start rather than added to the last, so error does not build up
  // and the final step has the full fraction of 1. Steps below 1 were raised to 1, which also
  // avoids dividing by zero.
  for (int i = 1; i <= steps; ++i) MoveTo(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
}

int GameDriver::CatalogueIndexOf(const std::string& typeName) const {
  BlockType wanted;
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !BlockTypeFromName(typeName, &wanted)) return -1;
  for (int i = 0; i < static_cast<int>(gm->Block.size()); ++i) {
    BlockType t;
    if (gm->TemplateType(i, &t) && t == wanted) return i;
  }
  return -1;
}

zel::GameObject* GameDriver::FillSlot(int k, int catalogueIndex, int rot) {
  BlockDrag* slot = Slot(k);
  // An unknown type name arrives here as -1 and leaves the slot as it was.
  if (!slot || catalogueIndex < 0) return nullptr;
  slot->rot = rot;
  slot->FillWithIndex(catalogueIndex);
  // Later random choices avoid this template as they would avoid a drawn one.
  if (int32_t* held = Calculation::SlotIndexForTag(slot->gameObject()->tag)) *held = catalogueIndex;
  return slot->BlockParent.get();
}

zel::GameObject* GameDriver::FillSlot(int k, const std::string& typeName, int rot) {
  return FillSlot(k, CatalogueIndexOf(typeName), rot);
}

// Builds a whole piece from a template, keeps its first cell and discards the rest. Without a
// "Block_1" template it falls back to index 0, of which again just one cell is used.
zel::GameObject* GameDriver::PlaceCell(int x, int y) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !gm->BlockParent) return nullptr;
  const int single = CatalogueIndexOf("Block_1");
  zel::GameObject* root = gm->CreateNewBlock(single >= 0 ? single : 0);
  if (!root || root->children().empty()) return nullptr;
  zel::GameObject* cell = root->children().front().get();
  cell->transform().SetParent(gm->BlockParent.get());
  // Set after the change of parent, so that these values are in the board's space.
  cell->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
  cell->transform().localRotation = 0;
  cell->transform().localScale = {0.8f, 0.8f, 0.8f};
  if (auto* sr = cell->GetComponent<zel::SpriteRenderer>()) sr->sortingOrder = -3;
  if (Block* b = cell->GetComponent<Block>()) b->sprite = ShownSprite(cell);
  // The cell already belongs to the board, so it does not go with its old root.
  zel::Destroy(root);
  Calculation::Reserve({static_cast<float>(x), static_cast<float>(y)}, cell);
  return cell;
}

// Position (x, y) is found at rows[-1 - y][x - 1], so (3, -2) is the third character of the second
// string.
std::vector<std::string> GameDriver::BoardPicture() const {
  std::vector<std::string> rows;
  for (int y = -1; y >= -8; --y) {
    std::string row;
    for (int x = 1; x <= 8; ++x) row += Calculation::IsReserved({static_cast<float>(x), static_cast<float>(y)}) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zellory
