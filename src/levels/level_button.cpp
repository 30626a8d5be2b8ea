/*
 * Passes presses and drags on to the list, and turns a release over the button into the current
 * level and an open play panel.
 */
#include "levels/level_button.h"

#include "board/calculation.h"
#include "engine/object.h"

namespace zellory {

std::string LevelButton::NumberOf(const std::string& name) {
  // "Level 12" gives "12"; a name made up only of those letters and spaces gives an empty string.
  size_t k = 0;
  while (k < name.size() && (name[k] == 'L' || name[k] == 'e' || name[k] == 'v' || name[k] == 'l' || name[k] == ' ')) ++k;
  return name.substr(k);
}

void LevelButton::OnMouseDown() {
  if (LevelSlider* s = list.get()) s->MouseDown();
}

void LevelButton::OnMouseDrag() {
  if (LevelSlider* s = list.get()) s->MouseDrag();
}

void LevelButton::OnMouseUpAsButton() {
  Calculation::CurrentLevel = NumberOf(gameObject()->name);
  if (zel::GameObject* panel = PlayPanel.get()) {
    // Switched off first, so that a panel already open is still switched on anew.
    panel->SetActive(false);
    panel->SetActive(true);
  }
}

}  // namespace zellory
