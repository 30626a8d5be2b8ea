// The parts the game scene is assembled from, each in its own file: the layout numbers shared by
// them, the piece catalogue with its layout lists and slot anchors, and the effect templates.
#pragma once

#include <string>

#include <vector>

#include "engine/animation.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace zellory {

class BlockColourCollection;
class BonusPlus;
class CameraSet;
class GameResume;
class GameManager;
class ObjectStroller;
class ScoreManager;
class SoundManager;
class ONCLickRot;
class RoteDrag;

namespace layout {
// World units; the camera shows 9 x 16 of them on a 9:16 portrait screen.
constexpr float kCameraSize = 8;
// The board parent: cell (1, -1) is the top-left cell, (8, -8) the bottom-right.
constexpr zel::Vec3 kBoardOrigin{-4.5f, 5.0f, 0};
constexpr zel::Vec2 kBoardCentreLocal{4.5f, -4.5f};
// The three slots, in world units.
constexpr float kSlotY = -5.6f;
constexpr float kSlotX[3] = {-3.0f, 0.0f, 3.0f};
constexpr zel::Vec2 kSlotSize{2.9f, 2.6f};
// What the camera shows whole: the tall arrangement (pieces below the board), and the wide one
// (score left of the board, the pieces in a column on its right, room above for the top bar).
constexpr zel::Vec2 kTallContent{9, 16};
// The game's tall arrangement reaches a little further down, so the power-up row (its lowest
// edge at y -7.92) keeps from the window's bottom edge the margin the top bar keeps from the top.
constexpr zel::Vec2 kTallGameContent{9, 16.12f};
constexpr zel::Vec2 kTallGameContentCentre{0, -0.06f};
constexpr float kCanvasUnitsPerWorldUnit = 80;  // the 720 x 1280 canvas over the tall content
constexpr zel::Vec2 kWideContent{17.4f, 10.1f};
constexpr zel::Vec2 kWideContentCentre{0, 1.0f};
constexpr float kWideSlotX = 7.0f;
constexpr float kWideSlotY[3] = {3.4f, 0.4f, -2.6f};
// A piece picked up from a tall-arrangement slot rests with its bottom row on this board row, above
// the finger; the wide arrangement moves the slots by whole cells, so the lift stays the same.
constexpr float kLiftBottomRow = -9;
// Cells are drawn a little larger than their unit so the board reads as tiles with thin gaps.
constexpr float kCellDrawSize = 1.12f;
// Sorting orders, back to front.
constexpr int kBackgroundOrder = -30, kFrameOrder = -20, kTrayOrder = -16, kGridOrder = -12;
constexpr int kPieceOrder = 2, kSweepOrder = 20, kBurstOrder = 24, kPraiseOrder = 40;
}  // namespace layout

// A world sprite object under parent (or a root) at a local position, drawn at size and order.
zel::GameObject* WorldSprite(zel::Scene& scene, zel::GameObject* parent, const std::string& name, zel::SpriteRef sprite,
                             zel::Vec3 at, zel::Vec2 size, int order, zel::Color colour = zel::Color::white());

// The main camera on its rig (with the shake the clearing plays and the fit to the window) and
// the background behind everything.
struct CameraParts {
  CameraSet* fit = nullptr;
  zel::GameObject* background = nullptr;
};
CameraParts BuildCamera(zel::Scene& scene);
// The named sounds and the music, as audio sources on the sound manager's object.
void BuildSounds(zel::Scene& scene, SoundManager& sm);

struct SceneManagers {
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  ObjectStroller* registry = nullptr;
  ScoreManager* scores = nullptr;
  BlockColourCollection* colours = nullptr;
};
// The managers both scenes carry (game manager with the colours, sounds, registry, clock, score).
SceneManagers BuildManagers(zel::Scene& scene);

// Piece templates under catalogueRoot and the layout lists under listsRoot, set on the manager.
void BuildCatalogue(zel::Scene& scene, GameManager& gm, zel::GameObject* catalogueRoot, zel::GameObject* listsRoot);
// The anchor objects of one slot, children of it, in a fixed order.
std::vector<zel::ObjRef> BuildSlotAnchors(zel::Scene& scene, zel::GameObject* slot);

struct EffectTemplates {
  zel::GameObject* blast = nullptr;
  zel::GameObject* sweepRow = nullptr;
  zel::GameObject* sweepColumn = nullptr;
};
EffectTemplates BuildEffectTemplates(zel::Scene& scene, zel::GameObject* effectsRoot);
// The catalogue and layout lists on the manager, and the effect templates in the registry, all
// under inactive holders.
EffectTemplates BuildTemplates(zel::Scene& scene, GameManager& gm, ObjectStroller& registry);
// A praise effect ("Good!") shown where a large clear happened; inactive until then.
zel::GameObject* BuildPraise(zel::Scene& scene, const char* name, const char* text, zel::Color colour);
// An effect object that plays its clip once when shown and hides itself at the clip's end.
void PlaysOnce(zel::GameObject* o, zel::ClipRef clip);
// A part of an effect that holds, then fades out over the given seconds.
void Fades(zel::GameObject* o, float seconds, float hold = 0);

// The countdown bomb cell the game manager clones a level's bombs from, under holder.
zel::GameObject* BuildCountdownBombTemplate(zel::Scene& scene, zel::GameObject* holder);

// The bomb and rotate power-up buttons below the slots, their plus buttons and the rotate panel
// button; the offer panels are bound later (they live on the panel canvas).
struct PowerUpButtons {
  std::vector<zel::GameObject*> objects;  // every root made, for the game view
  BonusPlus* bombPlus = nullptr;
  BonusPlus* rotatePlus = nullptr;
  RoteDrag* rotate = nullptr;
  ONCLickRot* rotateInfo = nullptr;
};
PowerUpButtons BuildPowerUps(zel::Scene& scene, zel::GameObject* templatesHolder);
void BindOfferPanels(const PowerUpButtons& buttons, zel::GameObject* bombPanel, zel::GameObject* rotatePanel);

// The kept game's keeper (made first) and, once the scene's managers exist, its wiring and notice.
GameResume* BuildGameResume(zel::Scene& scene);
void WireGameResume(zel::Scene& scene, GameResume& resume, GameManager* gm, BlockColourCollection* colours);

}  // namespace zellory
