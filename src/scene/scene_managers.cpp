// What both scenes carry: the game manager with the colour list and the grey look, the sound
// manager with its sounds, the registry of shared objects, the game clock and the score, and the
// piece catalogue with the effect templates.
#include <string>

#include "board/block_colour_collection.h"
#include "board/game_manager.h"
#include "board/timer.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"
#include "scores/score_manager.h"
#include "shared/object_stroller.h"
#include "shell/sound_manager.h"

namespace zellory {

SceneManagers BuildManagers(zel::Scene& scene) {
  SceneManagers m;
  m.gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  m.colours = scene.CreateObject("BlockColourCollection")->AddComponent<BlockColourCollection>();
  for (const std::string& name : art::ColourNames()) m.colours->Block.push_back(art::CellColour(name));
  m.gm->NotAvailable = art::CellColour("Grey");
  m.sound = scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
  BuildSounds(scene, *m.sound);
  m.registry = scene.CreateObject("ObjectStroller")->AddComponent<ObjectStroller>();
  scene.CreateObject("Timer")->AddComponent<Timer>();
  m.scores = scene.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
  return m;
}

EffectTemplates BuildTemplates(zel::Scene& scene, GameManager& gm, ObjectStroller& registry) {
  // Templates and lists are data, never shown: they live under inactive holders.
  zel::GameObject* catalogueRoot = scene.CreateObject("Catalogue");
  zel::GameObject* listsRoot = scene.CreateObject("LayoutLists");
  BuildCatalogue(scene, gm, catalogueRoot, listsRoot);
  catalogueRoot->SetActive(false);
  listsRoot->SetActive(false);

  zel::GameObject* effectsRoot = scene.CreateObject("Effects");
  const EffectTemplates fx = BuildEffectTemplates(scene, effectsRoot);
  effectsRoot->SetActive(false);
  registry.Blast = fx.blast;
  registry.BlastEffectHori = fx.sweepRow;
  registry.BlastEffectVert = fx.sweepColumn;
  return fx;
}

}  // namespace zellory
