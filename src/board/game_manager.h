// GameManager: the game scene's manager. Its creation step starts a game (per-game state reset,
// board emptied); it holds the piece catalogue and the layout lists, clones pieces, chooses the
// piece each slot is offered, runs the fit test for that choice and starts the end of a game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/block_drag.h"
#include "board/block_type.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace zellory {

class PiecePath;
class Bomb;

class GameManager : public zel::Behaviour {
  ZEL_COMPONENT(GameManager)
  ZEL_OPERATIONS(GameManager, OnGameOver, CameraEffect, ChangeSprite, OnWInTRue, OnWinSet)
 public:
  static zel::Handle<GameManager> Instance;
  // The slot whose piece was picked up last; the preview reaches the piece's cells through it.
  static zel::Handle<zellory::BlockDrag> BlockDrag;

  // Scene data.
  zel::ObjRef BlockParent;           // board parent: cells sit at integer local positions
  std::vector<zel::ObjRef> Block;    // the catalogue of piece templates
  zel::SpriteRef NotAvailable;       // grey look of a piece that fits nowhere
  zel::ObjRef Good_VFX, Cool_VFX, Excellent_VFX;
  // Layout lists: the piece of each type and rotation placed in the board's top-left corner,
  // entry i for cell i; entry names are anchor names of every slot.
  std::vector<zel::ObjRef> Block_1, Block_4sq, Block_9sq;
  std::vector<zel::ObjRef> Block_2h, Block_2h90, Block_2h180, Block_2h270;
  std::vector<zel::ObjRef> Block_3l, Block_3l90, Block_3l180, Block_3l270;
  std::vector<zel::ObjRef> Block_3h, Block_3h90, Block_3h180, Block_3h270;
  std::vector<zel::ObjRef> Block_4t, Block_4t90, Block_4t180, Block_4t270;
  std::vector<zel::ObjRef> Block_4l, Block_4l90, Block_4l180, Block_4l270;
  std::vector<zel::ObjRef> Block_4l1, Block_4l190, Block_4l1180, Block_4l1270;
  std::vector<zel::ObjRef> Block_5l, Block_5l90, Block_5l180, Block_5l270;

  // State.
  int32_t BlockIndex = 0;
  std::vector<zel::ObjRef> AvibalityPathChecker;  // markers of the latest fit test
  int32_t AmountOfStar = 0;
  int32_t lastStarTime = 0;
  std::vector<zel::Handle<zellory::Bomb>> BombList;
  zel::ObjRef CountdownBomb;  // scene data: the template a level's countdown bombs are cloned from
  bool GameOverStarted = false;  // OnGameOver has run in this load
  // End of a game (rules/game_manager_end.cpp).
  int32_t index = 0;     // grey-out position in Calculation.isReservedBlock
  zel::ObjRef HeartPanel;  // the heart offer after a bomb went off
  static constexpr float kGreyOutPeriod = 0.01f;
  static constexpr float kGreyOutToEndStep = 1.0f;
  static constexpr float kEndStepToPanels = 0.2f;

  void Awake() override;

  // Catalogue (board/game_manager.cpp).
  zel::GameObject* CreateNewBlock(int index);
  // A random piece of templates 1 to 3, drawn only inside the board's mask (the level builder's).
  zel::GameObject* CreateNewBlock_Auto();
  // The random choice for a slot (board/game_manager_choice.cpp).
  zel::GameObject* CreateNewBlock(zel::GameObject* Dragblock);
  // Fit test (board/game_manager_fit.cpp).
  bool checkPath(int index, zellory::BlockDrag* DragBlock);
  bool Avilablity_check(zellory::PiecePath* path, int rot);

  void OnGameOver();
  void CameraEffect();
  // The rotate power-up (powerups/game_manager_rotate.cpp): arming flips Calculation::RotON; the
  // rotate panel opens, and its OK button does nothing.
  void OnRotate();
  void OnclickRote(zel::GameObject* panel);
  void OnclickOKForRotate(zel::GameObject* panel);
  // The grey-out, one cell per call; then the end-of-game step in two stages.
  void ChangeSprite();
  void OnWInTRue();
  void OnWinSet();
  // Hides every switchable panel of the registry, then shows the given ones.
  void EnableThisPanelOnly(const std::vector<zel::ObjRef>& panels);
  // Level mode (levels/game_manager_levels.cpp): the star bar, the level win, the level label.
  zel::Handle<zel::Image> FillIamge;  // the star bar, filled 0 to 1
  float FillAmount = 0;               // the fill the bar is moving towards
  float SpeedImageFill = 0.02f;       // fill added per bar step
  float StartEffectDistPerCall = 0.2f;  // world units a star flies per step
  zel::Handle<zel::Text> LevelText;   // the level label
  zel::ObjRef ResultPanel;            // rates a won level
  void Fill();
  zel::Routine StartFill();
  void OnWIn();
  void UpdateStarText();
  bool LevelWon() const { return levelWon_; }
  int32_t StarsCollected() const { return starsFilled_; }
  // After the end-of-game step of a won level: opens the result panel; false when there is none.
  bool ShowResult();
  // The star bar of a kept game (levels/game_manager_resume.cpp).
  void RestoreStars(int32_t stars);

  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;
  void OnDisable() override;
  void SaveMedals() const;
  // True while the app has the focus (false from every load until the first focus event).
  bool IsFocus() const { return isFocus; }
  // Sharing the best score through the share sheet (shell/game_manager_share.cpp).
  void ShareText();
  zel::Routine ShareTextInAnroid();
  bool sharing() const { return isProcessing; }
  // "Let's Play Zellory: \nMy Highscore: '250':\n" and the store link.
  static std::string ShareMessage(int highscore);

  // The layout list with that name ("Block_2h90"); null for another name.
  std::vector<zel::ObjRef>* LayoutList(const std::string& name);
  std::vector<zel::ObjRef>* LayoutList(zellory::BlockType type, int rot);
  // The shape type of a template (its first cell's PiecePath); false when it has none.
  bool TemplateType(int index, zellory::BlockType* out) const;
  // Whether a template in a rotation fits the board now, without making markers or log lines.
  bool Fits(int index, int rot);

 private:
  bool isFocus = false;
  bool isProcessing = false;  // a share is waiting for the app to have the focus again
  bool levelWon_ = false;
  int32_t starsFilled_ = 0;
  // Tries allowed templates, then any template, in every rotation; the last resort is a piece
  // that fits nowhere, so the slot's own check greys it and the game can end.
  int ChooseWhenDrawsFail(zellory::BlockDrag* slot, int lastCandidate, int previous);
  void DisposeMarkers();
};

}  // namespace zellory
