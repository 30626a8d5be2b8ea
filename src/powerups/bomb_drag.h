// BombDrag: the bomb power-up button beside the board. Pressing it (with stored bombs left) makes
// a bomb under the finger; it follows the pointer, and on release every occupied cell under its
// blast area is removed. A blast that hits something uses up one stored bomb; one that hits
// nothing costs nothing.
#pragma once

#include <cstdint>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace zellory {

class BombDrag : public zel::Behaviour {
  ZEL_COMPONENT(BombDrag)
 public:
  // Scene data.
  zel::ObjRef Boom_Prefab;            // the dragged bomb; each child marks one cell of the blast
  zel::ObjRef BoomEffect;             // the explosion after a hit
  zel::Handle<zel::Text> text;        // the stored count
  zel::Handle<zel::AudioSource> source;  // the explosion sound, played even with the sound off

  // State.
  zel::ObjRef Bomb;  // the bomb being dragged
  zel::Vec3 mousePosition;
  int32_t Bombcount = 0;  // the stored count, read every frame

  static constexpr float kBombLinger = 0.2f;
  static constexpr float kEffectLifetime = 1.5f;

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  zel::Vec3 PointerWorld() const;
  // Removes the occupied cells under the blast area; true when there was one.
  bool Blast(zel::GameObject* bomb);
};

}  // namespace zellory
