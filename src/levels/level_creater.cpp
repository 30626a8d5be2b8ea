/*
 * Builds the starting board in timed steps. Start looks up the level's entry and either shows a
 * fixed board or repeats _CreateNewBlock, where each step makes a piece, copies its cells and lets
 * AutoFilled search a place for the copies. Success keeps the copies as board cells and drops the
 * piece; Failure drops both. After the last step Thin removes some of the recorded pieces, and
 * BoardBuilt follows once the cells have had time to register. The piece fields are overwritten at
 * each step, while autoBlocks grows until the thinning.
 */
#include "levels/level_creater.h"

#include <algorithm>
#include <string>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "board/shape_scan.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "levels/level_block.h"
#include "levels/level_bombs.h"
#include "levels/level_choice.h"
#include "levels/level_mode_hooks.h"

namespace zellory {

namespace {

// The shapes the builder knows how to place; another type is taken where it was made.
bool Searchable(BlockType t) {
  // Block_2v is not in this list, which AutoFilled relies on for pieces of no stated type.
  switch (t) {
    case BlockType::Block_1:
    case BlockType::Block_2h:
    case BlockType::Block_3l:
    case BlockType::Block_3h:
    case BlockType::Block_4sq:
    case BlockType::Block_4t:
    case BlockType::Block_4l:
    case BlockType::Block_4l1:
      return true;
    default:
      return false;
  }
}

}  // namespace

zel::Handle<LevelCreater> LevelCreater::Instance;

void LevelCreater::Awake() {
  Instance = this;
  SetLevelHooks();
}

const LevelData* LevelCreater::DataFor(int level) const {
  if (Levels.empty()) return nullptr;
  if (level < 1) level = 1;
  // With 10 entries, level 12 gives min(12, 10) - 1 = entry 9, and level 0 is raised to 1 and
  // gives entry 0. The pointer leads into Levels, so it holds only while that list is unchanged.
  return &Levels[static_cast<size_t>(std::min<int>(level, static_cast<int>(Levels.size())) - 1)];
}

void LevelCreater::Start() {
  Instance = this;
  // Must come before LevelToPlay, which would otherwise return the stored 0 on a first start. If
  // Level_Manager has already stored its own first level, this call changes nothing.
  LevelChoice::WriteFirstStartValues(1);
  const int32_t level = LevelChoice::LevelToPlay();
  Calculation::CurrentLevel = std::to_string(level);
  // On a first start the label was made before any level was stored.
  if (GameManager* gm = GameManager::Instance.get()) gm->UpdateStarText();
  if (const LevelData* data = DataFor(level)) {
    AmountOfStar = data->AmountOfStar;
    NumberOfBlock = data->NumberOfBlock;
    Bombs = data->Bombs;
    if (zel::GameObject* hint = TutorialImage.get()) hint->SetActive(!data->Board.empty());
    // The entry may be the repeated last one, but the cells are looked up by the real level
    // number. When none are found the level falls through to a random board. A fixed board is
    // never thinned.
    if (!data->Board.empty() && ShowFixedBoard(level)) {
      Invoke("BoardBuilt", kSettleSeconds);
      return;
    }
  }
  InvokeRepeating("_CreateNewBlock", 0, kBuildPeriod);
}

void LevelCreater::_CreateNewBlock() {
  CreateNewBlock();
  // Counts steps, not pieces: one that found no place is used up all the same. With 20 steps the
  // 20th call ends the build, and a count of 0 still runs one step.
  ++i;
  // Stops however the count started: a step count at or below the start would otherwise never
  // be met and the board would fill up for ever.
  if (i < NumberOfBlock) return;
  CancelInvoke("_CreateNewBlock");
  Thin();
  Invoke("BoardBuilt", kSettleSeconds);
}

void LevelCreater::Thin() {
  int k = 0;
  // The upper end of Range is exclusive, hence the + 1.
  int bound = zel::Random::Range(kThinLeast, kThinMost + 1);
  while (k < bound && !autoBlocks.empty()) {
    const int pick = zel::Random::Range(0, static_cast<int>(autoBlocks.size()));
    // Each destroyed cell gives its board position back through LevelBlock::OnDestroy.
    for (const zel::ObjRef& cell : autoBlocks[static_cast<size_t>(pick)].BlockCreated)
      if (zel::GameObject* o = cell.get()) zel::Destroy(o);
    autoBlocks.erase(autoBlocks.begin() + pick);
    ++k;
    // At least 12 go, as no bound is lower. With k at 12, a new bound of 12 stops here, while 14
    // removes one more and draws again; at 16 no bound can exceed k. Low totals are therefore
    // likelier than high ones.
    bound = zel::Random::Range(kThinLeast, kThinMost + 1);
  }
}

void LevelCreater::CreateNewBlock() {
  Calculation::Moves = 0;
  BlockPathChecker.clear();
  currentBlock.clear();
  GameManager* gm = GameManager::Instance.get();
  zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  zel::GameObject* root = gm ? gm->CreateNewBlock_Auto() : nullptr;
  if (!root || !board) return;
  BlockList = root;
  root->transform().SetPosition(transform().position());
  for (const auto& child : root->children()) currentBlock.emplace_back(child.get());
  if (currentBlock.empty()) {
    zel::Destroy(root);
    return;
  }
  // Read before the loop below moves the cells: afterwards their parent is the board itself, and
  // Failure would destroy that.
  BlockParent = currentBlock.front()->parent();
  for (const zel::ObjRef& c : currentBlock) {
    c->transform().SetParent(board);
    if (Block* b = c->GetComponent<Block>()) b->sprite = ShownSprite(c.get());
  }
  // The search moves these copies, and they become the board cells if it succeeds; the originals
  // are only their pattern.
  for (const zel::ObjRef& c : currentBlock) BlockPathChecker.emplace_back(zel::Instantiate(c.get(), board));
  for (const zel::ObjRef& copy : BlockPathChecker) {
    copy->name = "BlockPath";
    copy->RemoveComponent<zel::Animator>();
    if (copy->transform().childCount() > 0) zel::Destroy(copy->transform().GetChild(0)->gameObject());
  }
  AutoFilled();
}

void LevelCreater::AutoFilled() {
  if (BlockPathChecker.empty() || !BlockPathChecker.front()) return Failure();
  const PiecePath* path = BlockPathChecker.front()->GetComponent<PiecePath>();
  // A piece without a PiecePath gets a type that Searchable refuses, so no layout list is asked
  // for.
  const BlockType type = path ? path->BlockType : BlockType::Block_2v;
  GameManager* gm = GameManager::Instance.get();
  std::vector<zel::GameObject*> copies;
  for (const zel::ObjRef& c : BlockPathChecker) copies.push_back(c.get());
  // The first rotation that fits wins, so later ones are tried only when the earlier ones found no
  // place.
  for (int r = 0; r < 4; ++r) {
    const std::vector<zel::ObjRef>* list = nullptr;
    ShapeScan scan;
    if (Searchable(type) && gm) {
      scan = ScanExtentsFor(type, r);
      list = gm->LayoutList(type, r);
    }
    for (zel::GameObject* c : copies)
      if (c) c->transform().localScale = {0.8f, 0.8f, 0.8f};
    // An unknown shape keeps its place and extents of 0, so the walk takes it as it stands.
    scan.listed = list != nullptr;
    scan.cells = static_cast<int>(copies.size());
    if (LayOutAndWalk(copies, list, scan, static_cast<int>(copies.size()))) return Success();
  }
  Failure();
}

void LevelCreater::Success() {
  for (const zel::ObjRef& c : currentBlock)
    if (zel::GameObject* cell = c.get())
      if (Block* b = cell->GetComponent<Block>()) ShowSprite(cell, b->sprite);
  AutoBlock record;
  for (const zel::ObjRef& c : BlockPathChecker) {
    zel::GameObject* copy = c.get();
    if (!copy) continue;
    // The name matters: LevelBlock::OnDestroy releases the occupancy entry only for a cell called
    // "AutoBlock", so under another name a thinned cell would leave its position taken.
    copy->name = "AutoBlock";
    // The cell is not in the occupancy record yet; LevelBlock::Start rounds its position and
    // enters it there.
    copy->AddComponent<LevelBlock>();
    record.BlockCreated.emplace_back(copy);
    if (Block* b = copy->GetComponent<Block>()) b->ActualRot();
  }
  autoBlocks.push_back(std::move(record));
  // The piece itself stays where it was made and never plays: nothing needs it any more.
  for (const zel::ObjRef& c : currentBlock)
    if (zel::GameObject* o = c.get()) zel::Destroy(o);
  if (zel::GameObject* root = BlockList.get()) zel::Destroy(root);
}

// No record is added, so Thin never picks a piece that failed.
void LevelCreater::Failure() {
  for (const zel::ObjRef& c : currentBlock)
    if (zel::GameObject* o = c.get()) zel::Destroy(o);
  for (const zel::ObjRef& c : BlockPathChecker)
    if (zel::GameObject* o = c.get()) zel::Destroy(o);
  if (zel::GameObject* root = BlockList.get()) zel::Destroy(root);
  if (zel::GameObject* root = BlockParent.get()) zel::Destroy(root);
}

bool LevelCreater::ShowFixedBoard(int32_t level) {
  for (const FixedBoard& fixed : FixedBoards) {
    if (fixed.level != level) continue;
    // Shown during the start-up, each cell registers itself before the first frame.
    for (const zel::ObjRef& cell : fixed.cells)
      if (zel::GameObject* o = cell.get()) o->SetActive(true);
    return true;
  }
  return false;
}

void LevelCreater::BoardBuilt() {
  // Bombs go first, so the slots are checked with them already on the board.
  PlaceLevelBombs(Bombs);
  // Slots filled while the board was still growing were checked against a different board.
  BlockDrag::CheckHeldSlots();
}

void LevelCreater::StopBuilding() {
  CancelInvoke("_CreateNewBlock");
  CancelInvoke("BoardBuilt");
  // Only the records are forgotten; cells already placed stay on the board.
  autoBlocks.clear();
}

}  // namespace zellory
