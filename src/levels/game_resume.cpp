/*
 * Keeps the game in progress as one stored text and carries it on at the next program start. Awake
 * reads and checks the text and selects its level; the first Update rebuilds the board through
 * Apply. Later updates compare the move count and the armed rotation with the values last seen and
 * save again once something has changed and the board is at rest. Capture and Apply mirror each
 * other, so a value added to one needs its counterpart in the other. The stored text is deleted
 * when the game is lost or won, or when another game starts in the same run.
 */
#include "levels/game_resume.h"

#include <algorithm>
#include <array>

#include "board/block.h"
#include "board/block_colour_collection.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/loading_panel.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"  // complete types for the board's handles
#include "levels/star_effect.h"
#include "rules/bomb.h"
#include "rules/countdown_bombs.h"
#include "scores/score_manager.h"
#include "shared/game_shared.h"

namespace zellory {

// Static, so it outlasts the scene: the first Awake of a run sets it and later ones see a new game
// rather than a program start.
bool GameResume::triedThisRun = false;
bool GameResume::resumed = false;

namespace {

// The three slots, slot 1 first (null where the scene has none active).
std::array<BlockDrag*, 3> SlotsInOrder() {
  // Entries start null and are placed by tag, so the order in which the search finds the slots
  // does not matter.
  std::array<BlockDrag*, 3> slots{};
  for (BlockDrag* s : zel::FindObjectsOfType<BlockDrag>())
    for (int k = 0; k < 3; ++k)
      if (s->gameObject()->tag == Calculation::kSlotTags[k]) slots[static_cast<size_t>(k)] = s;
  return slots;
}

// The catalogue's one-cell piece, whose cell every kept board cell is made from.
int SingleCellTemplate(const GameManager& gm) {
  for (int i = 0; i < static_cast<int>(gm.Block.size()); ++i) {
    BlockType t;
    if (gm.TemplateType(i, &t) && t == BlockType::Block_1) return i;
  }
  // Without a one-cell piece the first template serves, and Apply uses just the first cell of
  // whatever it makes.
  return 0;
}

}  // namespace

void GameResume::Awake() {
  resumed = false;
  const bool programStart = !triedThisRun;
  triedThisRun = true;
  if (!programStart) {
    // A new game within the run: whatever was kept belongs to the game it replaces.
    zel::PlayerPrefs::DeleteKey(keys::SavedGame);
    return;
  }
  if (!zel::PlayerPrefs::HasKey(keys::SavedGame)) return;
  const std::string text = zel::PlayerPrefs::GetString(keys::SavedGame);
  // The text is checked against what this scene offers: the number of piece templates, the names
  // of the colour sprites and the stored level.
  SavedGame::Limits limits;
  if (GameManager* gm = Manager.get()) limits.templates = static_cast<int>(gm->Block.size());
  if (BlockColourCollection* cc = Colours.get())
    for (const zel::SpriteRef& s : cc->Block)
      if (s) limits.colours.push_back(s->name);
  limits.storedLevel = LevelChoice::Stored();
  std::string why;
  if (!SavedGame::FromText(text, limits, &record_, &why)) {
    SetAside(text, why);
    return;
  }
  // The level set-up that follows plays the kept game's level.
  if (record_.level != LevelChoice::LevelToPlay()) LevelChoice::Choose(record_.level);
  // Applying waits for the first Update, because the level set-up still has to run and Apply then
  // stops its building and fills the board itself.
  pending_ = true;
}

// The rejected text is copied to its own key before the main key is deleted, so the new game's
// saves do not overwrite it. A later rejected text replaces this copy.
void GameResume::SetAside(const std::string& text, const std::string& why) {
  zel::PlayerPrefs::SetString(keys::SavedGameSetAside, text);
  zel::PlayerPrefs::DeleteKey(keys::SavedGame);
  zel::Debug::Log("Saved game set aside (" + why + "); a new game starts");
}

void GameResume::Update() {
  if (pending_) {
    pending_ = false;
    Apply();
    return;
  }
  GameManager* gm = Manager.get();
  if (!gm) return;
  // A finished game must not come back at the next start. Checking for the key first avoids a
  // delete on every frame that the end panels are up.
  if (gm->GameOverStarted || gm->LevelWon()) {
    if (zel::PlayerPrefs::HasKey(keys::SavedGame)) zel::PlayerPrefs::DeleteKey(keys::SavedGame);
    seenMoves_ = Calculation::NumOfMoves;
    return;
  }
  if (Calculation::NumOfMoves == seenMoves_ && Calculation::RotON == seenRotArmed_) return;
  // Only Save updates the seen values here, so a change made while pieces or stars are still
  // moving is tried again on the following frames until the board is at rest.
  if (Settled()) Save();
}

// Tells whether the board can be described by the record alone. Anything still under way, such as
// a drag, a delayed slot step or a level being built, has no field there and would be lost.
bool GameResume::Settled() const {
  if (Calculation::paused || Calculation::IsTutorialLevel() || Calculation::CurrentLevelNumber() < 1) return false;
  if (const LevelCreater* lc = LevelCreater::Instance.get(); lc && lc->building()) return false;
  for (BlockDrag* s : SlotsInOrder()) {
    if (!s) return false;
    if (s->dragging() || s->IsInvoking("OnMouseUpThan") || s->IsInvoking("BlockDestroy") ||
        s->IsInvoking("StartGame"))
      return false;
    // A slot that is neither dropped nor filled would be recorded as holding a piece it does not
    // have.
    if (!s->IsPut && s->currentBlock.empty()) return false;
  }
  // A star on its way to the counter has not been counted yet.
  if (!zel::FindObjectsOfType<StarEffect>().empty()) return false;
  if (const GameManager* gm = Manager.get())
    for (const auto& b : gm->BombList)
      if (const Bomb* bomb = b.get(); bomb && (bomb->exploded() || bomb->Moves <= 0)) return false;
  return true;
}

SavedGame GameResume::Capture() const {
  SavedGame g;
  g.level = Calculation::CurrentLevelNumber();
  g.score = Calculation::score;
  g.moves = Calculation::Moves;
  g.numOfMoves = Calculation::NumOfMoves;
  g.totalDestroyedBlock = Calculation::TotalDestroyedBlock;
  g.numOfStarReached = Calculation::NumOfStarReached;
  g.rotArmed = Calculation::RotON;
  if (const GameManager* gm = Manager.get()) g.stars = gm->StarsCollected();
  if (const LevelCreater* lc = LevelCreater::Instance.get()) g.starsPut = static_cast<int>(lc->starsPut);
  // Positions and cells are paired by index, so the walk stops at the shorter list.
  for (size_t i = 0; i < Calculation::isReserved.size() && i < Calculation::isReservedBlock.size(); ++i) {
    const zel::GameObject* cell = Calculation::isReservedBlock[i].get();
    if (!cell) continue;
    const int x = static_cast<int>(Calculation::isReserved[i].x), y = static_cast<int>(Calculation::isReserved[i].y);
    if (const Bomb* bomb = cell->GetComponent<Bomb>()) {
      // A bomb goes into its own list and skips the cell list; otherwise Apply would put both a
      // plain cell and a bomb on the same position.
      g.bombs.push_back({x, y, bomb->Moves});
      continue;
    }
    // The cell's own colour: what it shows may be a drag's highlight.
    const Block* b = cell->GetComponent<Block>();
    const zel::SpriteRef own = b && b->sprite ? b->sprite : ShownSprite(cell);
    g.cells.push_back({x, y, own ? own->name : std::string(), CarriesStar(cell)});
  }
  for (BlockDrag* s : SlotsInOrder()) {
    SavedGame::Slot slot;
    if (s) {
      const int32_t* index = Calculation::SlotIndexForTag(s->gameObject()->tag);
      slot.templateIndex = index ? *index : 0;
      slot.rot = s->rot;
      slot.dropped = s->IsPut;
      // The star is kept as an index into the slot's cells, which Apply uses again after refilling
      // the slot. Dropped slots skip the search.
      for (size_t c = 0; c < s->currentBlock.size() && !slot.dropped; ++c)
        if (CarriesStar(s->currentBlock[c].get())) slot.starCell = static_cast<int>(c);
    }
    // A missing slot still adds an entry, so that entry k stays tied to slot k + 1.
    g.slots.push_back(slot);
  }
  return g;
}

void GameResume::Save() {
  seenMoves_ = Calculation::NumOfMoves;
  seenRotArmed_ = Calculation::RotON;
  zel::PlayerPrefs::SetString(keys::SavedGame, Capture().ToText());
}

void GameResume::Apply() {
  GameManager* gm = Manager.get();
  BlockColourCollection* colours = Colours.get();
  zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  // With no board to fill, the record is left unapplied, resumed stays false and the scene's new
  // game goes on.
  if (!gm || !colours || !board) return;
  if (LevelCreater* lc = LevelCreater::Instance.get()) {
    // The builder has to stop before the kept cells go down, or it would go on adding the level's
    // own cells among them.
    lc->StopBuilding();
    lc->starsPut = static_cast<uint32_t>(record_.starsPut);
  }
  // The start panel has nothing to start: the kept game goes on at once.
  for (loadingPanel* panel : zel::FindObjectsOfType<loadingPanel>()) {
    panel->CancelInvoke("SetFalse");
    if (zel::GameObject* tray = panel->MASK.get()) tray->SetActive(true);
    panel->gameObject()->SetActive(false);
  }
  loadingPanel::started = true;

  const int single = SingleCellTemplate(*gm);
  for (const SavedGame::Cell& c : record_.cells) {
    zel::GameObject* root = gm->CreateNewBlock(single);
    if (!root || root->children().empty()) continue;
    zel::GameObject* cell = root->children().front().get();
    // The cell moves to the board before its root is destroyed below, so it survives. The
    // transform is then set in full, because nothing of its place in the template should remain.
    cell->transform().SetParent(board);
    cell->transform().localPosition = {static_cast<float>(c.x), static_cast<float>(c.y), 0};
    cell->transform().localRotation = 0;
    cell->transform().localScale = {0.8f, 0.8f, 0.8f};
    if (auto* sr = cell->GetComponent<zel::SpriteRenderer>()) sr->sortingOrder = -3;
    for (const zel::SpriteRef& s : colours->Block)
      if (s && s->name == c.colour) ShowSprite(cell, s);
    // This follows the recolouring, so the block's own sprite is the restored colour. Capture
    // prefers that sprite, and the next save would otherwise store the wrong colour.
    if (Block* b = cell->GetComponent<Block>()) b->sprite = ShownSprite(cell);
    zel::Destroy(root);
    Calculation::Reserve({static_cast<float>(c.x), static_cast<float>(c.y)}, cell);
    if (c.star) PutStarOn(cell);
  }
  for (const SavedGame::CountdownBomb& b : record_.bombs) PlaceCountdownBomb(b.x, b.y, b.count);

  // The counters come after the board is rebuilt, so the kept values have the last word, and
  // before the score displays are refreshed from them.
  Calculation::score = record_.score;
  Calculation::NumOfMoves = record_.numOfMoves;
  Calculation::TotalDestroyedBlock = record_.totalDestroyedBlock;
  Calculation::NumOfStarReached = record_.numOfStarReached;
  gm->RestoreStars(record_.stars);
  for (ScoreManager* scores : zel::FindObjectsOfType<ScoreManager>()) scores->ShowKeptScore();

  // Dropped slots stand empty; the held ones are filled as one pass, then checked again once the
  // set's move count is back (each fill starts a new set), so the end of the game is judged right.
  const std::array<BlockDrag*, 3> slots = SlotsInOrder();
  std::vector<BlockDrag*> held;
  for (size_t k = 0; k < slots.size() && k < record_.slots.size(); ++k) {
    if (!slots[k]) continue;
    if (record_.slots[k].dropped)
      slots[k]->ShowDropped();
    else
      held.push_back(slots[k]);
  }
  BlockDrag::MarkCheckPending(held);
  for (size_t k = 0; k < slots.size() && k < record_.slots.size(); ++k) {
    BlockDrag* s = slots[k];
    const SavedGame::Slot& kept = record_.slots[k];
    if (!s || kept.dropped) continue;
    s->rot = kept.rot;
    s->FillWithIndex(kept.templateIndex);
    // The star goes on after the fill, which supplies the cells it is placed on. The index is
    // checked against the new piece; a negative one means no star.
    if (kept.starCell >= 0 && static_cast<size_t>(kept.starCell) < s->currentBlock.size())
      PutStarOn(s->currentBlock[static_cast<size_t>(kept.starCell)].get());
  }
  // The drawn templates, dropped ones too: the random choice avoids them as it would have.
  for (size_t k = 0; k < slots.size() && k < record_.slots.size(); ++k)
    if (int32_t* drawn = slots[k] ? Calculation::SlotIndexForTag(slots[k]->gameObject()->tag) : nullptr)
      *drawn = record_.slots[k].templateIndex;
  Calculation::Moves = record_.moves;
  Calculation::RotON = record_.rotArmed;
  BlockDrag::CheckHeldSlots();

  // Matching the seen values to the restored ones keeps the next Update from saving the same game
  // again before the player has done anything.
  seenMoves_ = Calculation::NumOfMoves;
  seenRotArmed_ = Calculation::RotON;
  resumed = true;
  zel::Debug::Log("Game resumed");
  if (zel::GameObject* notice = Notice.get()) {
    notice->SetActive(true);
    Invoke("HideNotice", kNoticeSeconds);
  }
}

void GameResume::HideNotice() {
  if (zel::GameObject* notice = Notice.get()) notice->SetActive(false);
}

}  // namespace zellory
