// Filling a slot with a new piece and turning it.
#include "board/block_drag.h"

#include "board/block.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

// The first piece arrives one second later, through StartGame.
void BlockDrag::StartSlot() {
  Calculation::TotalDestroyedBlock = 0;
  Calculation::Moves = 0;
  Invoke("StartGame", 1.0f);
}

void BlockDrag::StartGame() {
  // A slot the level set-up switched off offers nothing (its cells would show on the board).
  if (gameObject()->activeInHierarchy()) CreateNewBlock();
}

void BlockDrag::DisposeOldPiece() {
  for (const zel::ObjRef& copy : BlockPathChecker)
    if (zel::GameObject* o = copy.get()) zel::Destroy(o);
  // Cells of this slot that never reached the board would otherwise stay in the slot.
  for (const zel::ObjRef& cell : currentBlock) {
    zel::GameObject* o = cell.get();
    // Cells found among the reserved blocks now belong to the board and must outlive the slot's
    // hold on them.
    if (o && Calculation::IndexOfReservedBlock(o) < 0) zel::Destroy(o);
  }
  if (zel::GameObject* root = BlockParent.get()) zel::Destroy(root);
}

void BlockDrag::BeginFill() {
  IsBlockPut = false;
  NotAvailable = false;
  IsPut = false;
  Calculation::Moves = 0;
  // Has to come before the lists are cleared, since they are how it finds the old objects.
  DisposeOldPiece();
  BlockPathChecker.clear();
  currentBlock.clear();
  PreBlock.clear();
}

void BlockDrag::CreateNewBlock() {
  if (BlockIndexGet != 0) {
    FillWithIndex(BlockIndexGet);
    return;
  }
  // Emptying comes first, so without a GameManager the slot is left with no cells, and a press on
  // it is ignored.
  BeginFill();
  if (GameManager* gm = GameManager::Instance.get()) FillWithPiece(gm->CreateNewBlock(gameObject()));
}

void BlockDrag::FillWithIndex(int index) {
  BeginFill();
  if (GameManager* gm = GameManager::Instance.get()) FillWithPiece(gm->CreateNewBlock(index));
}

// Takes over a finished piece: cells move to the board object, bare copies are made for the fit
// check, then the piece is turned and tested. Does nothing on a null root.
void BlockDrag::FillWithPiece(zel::GameObject* root) {
  GameManager* gm = GameManager::Instance.get();
  if (!root || !gm) return;
  zel::GameObject* board = gm->BlockParent.get();
  root->transform().SetPosition(transform().position());
  for (const auto& child : root->children()) currentBlock.emplace_back(child.get());
  // Must be read before the next loop gives the cells a new parent; a piece without children uses
  // its root as pivot.
  BlockParent = currentBlock.empty() ? zel::ObjRef(root) : zel::ObjRef(currentBlock.front()->parent());
  for (const zel::ObjRef& c : currentBlock) {
    c->transform().SetParent(board);
    // Remembers the colour before the fit check below can show the piece grey.
    if (Block* b = c->GetComponent<Block>()) b->sprite = ShownSprite(c.get());
  }
  for (const zel::ObjRef& c : currentBlock) {
    zel::GameObject* copy = zel::Instantiate(c.get(), board);
    BlockPathChecker.emplace_back(copy);
  }
  // Only the transforms matter for the fit check, so behaviour, animation, drawing and the first
  // child are stripped.
  for (const zel::ObjRef& copy : BlockPathChecker) {
    copy->name = "BlockPath";
    copy->RemoveComponent<Block>();
    copy->RemoveComponent<zel::Animator>();
    copy->RemoveComponent<zel::SpriteRenderer>();
    if (copy->transform().childCount() > 0) zel::Destroy(copy->transform().GetChild(0)->gameObject());
  }
  // Each pass is a quarter turn, so rot 3 gives 270 degrees. It leaves the cells under the piece
  // root, and pickup moves them back to the board object.
  for (int i = 0; i < rot; ++i) OnRot();
  // With rot 0 no turn has run the check yet, so it is needed here.
  CheckPathAvilable();
  for (const zel::ObjRef& c : currentBlock) {
    zel::GameObject* cell = c.get();
    if (!cell) continue;
    // The turned angle is kept in zRote for pickup, while the cell itself is set upright; its
    // position stays turned.
    const float angle = cell->transform().rotation();
    if (Block* b = cell->GetComponent<Block>()) b->zRote = angle;
    if (angle != 0) cell->transform().SetRotation(0);
  }
}

void BlockDrag::OnRot() {
  zel::GameObject* root = BlockParent.get();
  if (!root) return;
  // Cells must hang from the pivot, or turning it would leave them behind.
  for (const zel::ObjRef& c : currentBlock)
    if (c) c->transform().SetParent(root);
  root->transform().Rotate(90);
  CheckPathAvilable();
}

void BlockDrag::Update() {
  if (zel::GameObject* p = RotParticles.get()) {
    const bool show = Calculation::RotON && !IsPut;
    if (p->activeSelf() != show) p->SetActive(show);
  }
}

void BlockDrag::RefillAllSlots() {
  std::vector<BlockDrag*> slots = zel::FindObjectsOfType<BlockDrag>();
  // All slots are marked before the first is filled, because each fill runs the fit check while
  // later slots still carry flags from their old pieces.
  MarkCheckPending(slots);
  for (BlockDrag* s : slots) s->CreateNewBlock();
}

void BlockDrag::MarkCheckPending(const std::vector<BlockDrag*>& slots) {
  for (BlockDrag* s : slots) s->checkPending_ = true;
}

}  // namespace zellory
