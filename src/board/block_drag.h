// BlockDrag: one of the three drag slots below the board. It holds one offered piece at a time:
// fills itself with a piece that fits (or a fixed one), turns it, lets the player drag it over the
// board with a snapped preview and drop it, then clears full lines and refills or re-checks the
// slots. A slot whose piece fits nowhere shows it grey and may schedule the end of the game.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace zellory {

class Level_Manager;

class BlockDrag : public zel::Behaviour {
  ZEL_COMPONENT(BlockDrag)
  ZEL_OPERATIONS(BlockDrag, StartGame, OnMouseUpThan, OnPointerDownTrue, BlockDestroy)
 public:
  // Scene data.
  std::vector<zel::ObjRef> Path;  // anchors, found by layout entry name at pickup
  zel::ObjRef RotParticles;       // shown while the rotate power-up is armed
  zel::Handle<zellory::Level_Manager> Level_Manager;
  int32_t BlockIndexGet = 0;      // fixed catalogue index; 0 = random choice

  // State of the offered piece.
  int32_t rot = 0;
  bool IsPut = false;
  bool NotAvailable = false;
  zel::ObjRef BlockParent;                  // piece root, the pivot of a turn
  std::vector<zel::ObjRef> currentBlock;    // the piece's cells in template order
  std::vector<zel::ObjRef> BlockPathChecker;  // invisible copies for the fit check
  std::vector<zel::Vec3> PreBlock;          // cell world positions when the drag began
  std::vector<zel::ObjRef> DestroyableObj;  // cells marked by the current drop's full lines

  // Filling (board/block_drag.cpp).
  void StartSlot();
  void StartGame();
  void CreateNewBlock();
  // Fills the slot with catalogue template index, as a fixed index (BlockIndexGet) does: no fit
  // test, rot as it stands.
  void FillWithIndex(int index);
  // The fill steps for a piece root already made (by the random choice or by index).
  void FillWithPiece(zel::GameObject* root);
  void OnRot();
  void Update() override;

  // Dragging and dropping (board/block_drag_pointer.cpp).
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnMouseUpThan();
  void OnPointerDownTrue();

  // The window's layout moved the slot by delta (board/block_drag_view.cpp): a piece resting in
  // it, or waiting to go back to it, moves along. Not while the piece is dragged.
  void MoveRestingPiece(zel::Vec3 delta);

  // After a drop (rules/block_destroy.cpp).
  void BlockDestroy();
  // Fit check (rules/slot_fit_check.cpp).
  void CheckPathAvilable();

  // Runs the fit check of every active slot still holding its piece, as one pass: a slot still
  // flagged by an earlier check does not count as blocked until it has been checked again.
  static void CheckHeldSlots();
  // Refills every active slot, one after another (after the third drop of a set).
  static void RefillAllSlots();
  // Marks slots whose flag is about to be renewed in the coming pass.
  static void MarkCheckPending(const std::vector<BlockDrag*>& slots);

  bool isBlockPut() const { return IsBlockPut; }
  bool isPointerDown() const { return IsPointerDown; }
  bool dragging() const { return isDown; }
  bool checkPending() const { return checkPending_; }

 private:
  void Pickup();
  void DragStep();
  void SendBack();
  zel::Vec3 PointerWorld() const;
  // Keeps the dragged piece inside the camera's view (board/block_drag_view.cpp).
  void KeepInView();
  // Old piece root, copies and cells never dropped: nothing refers to them once a new piece comes.
  void DisposeOldPiece();
  void BeginFill();

  bool IsBlockPut = false;
  bool IsPointerDown = false;
  bool isDown = false;
  zel::Vec3 mousePosition;
  bool checkPending_ = false;
};

}  // namespace zellory
