// The effects a player sees: line sweeps and cell bursts still on screen, the praise shown, and the
// camera with the number of shakes since the scene loaded. Positions are board coordinates, the
// camera's are world ones.
#include "board/game_manager.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "shared/object_stroller.h"
#include "tools/dump_sections.h"

namespace zellory::tools {

zel::JsonValue DumpEffects(const DumpContext& c) {
  zel::JsonValue sweeps = zel::JsonValue::array(), bursts = zel::JsonValue::array(), praise = zel::JsonValue::array();
  const ObjectStroller* registry = ObjectStroller::Instance.get();
  const GameManager* gm = GameManager::Instance.get();
  const zel::GameObject* row = registry ? registry->BlastEffectHori.get() : nullptr;
  const zel::GameObject* column = registry ? registry->BlastEffectVert.get() : nullptr;
  const zel::GameObject* burst = registry ? registry->Blast.get() : nullptr;
  const zel::GameObject* praises[] = {gm ? gm->Good_VFX.get() : nullptr, gm ? gm->Cool_VFX.get() : nullptr,
                                      gm ? gm->Excellent_VFX.get() : nullptr};
  if (c.scene)
    c.scene->ForEachActive([&](zel::GameObject* o) {
      if (o->destroyPending()) return;
      // The effects are clones of the registry's templates and keep their names.
      const zel::JsonValue at = Place(ToBoard(o->transform().position()));
      if (row && o != row && o->name == row->name) {
        zel::JsonValue e = at;
        e["along"] = "row";
        sweeps.push_back(std::move(e));
      } else if (column && o != column && o->name == column->name) {
        zel::JsonValue e = at;
        e["along"] = "column";
        sweeps.push_back(std::move(e));
      } else if (burst && o != burst && o->name == burst->name) {
        bursts.push_back(at);
      }
      for (const zel::GameObject* p : praises)
        if (p && o == p) {
          zel::JsonValue e = {{"name", o->name}};
          e.update(at);
          praise.push_back(std::move(e));
        }
    });
  zel::JsonValue camera = zel::JsonValue::object();
  if (const zel::Camera* cam = zel::Camera::main()) {
    camera = Place(cam->transform().position());
    const auto* anim = cam->gameObject()->GetComponent<zel::Animator>();
    camera["shakes"] = anim ? anim->plays() : 0;
    camera["shaking"] = anim && anim->playing();
  }
  return {{"sweeps", std::move(sweeps)}, {"bursts", std::move(bursts)}, {"praise", std::move(praise)}, {"camera", std::move(camera)}};
}

}  // namespace zellory::tools
