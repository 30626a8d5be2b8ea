// LevelButton: one button of the level list; its name carries its number ("Level 12"). Releasing
// the pointer over it makes that number the current level. Presses and drags that start on it
// move the list it belongs to.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "levels/level_slider.h"

namespace zellory {

class LevelButton : public zel::Behaviour {
  ZEL_COMPONENT(LevelButton)
 public:
  zel::Handle<LevelSlider> list;  // scene binding of the list's pointer events
  zel::ObjRef PlayPanel;          // opened (again) when a level is picked

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUpAsButton() override;
  // The number a button name carries: its leading "L", "e", "v", "l" and spaces taken off.
  static std::string NumberOf(const std::string& name);
};

}  // namespace zellory
