/*
 * Raises a loading cover on enable and drops it through a delayed SetFalse, with a static flag
 * telling the first showing from later ones.
 */
#include "board/loading_panel.h"

#include "board/block_drag.h"
#include "engine/object.h"
#include "shared/game_shared.h"

namespace zellory {

bool loadingPanel::started = false;

void loadingPanel::Awake() {
  if (zel::GameObject* p = UserNamePanel.get()) p->SetActive(true);
}

void loadingPanel::OnEnable() {
  if (zel::GameObject* l = Loading.get()) l->SetActive(true);
  Invoke("SetFalse", started ? 2.0f : 3.0f);
}

void loadingPanel::StartSlots() {
  for (const auto& slot : blockDrags)
    if (BlockDrag* s = slot.get()) s->StartSlot();
  if (zel::GameObject* m = MASK.get()) m->SetActive(true);
  PlaySound(Sound::win);
}

void loadingPanel::SetFalse() {
  // Reads the flag before it is set below, so the first run leaves the panel up for OnclickPlay.
  if (started) StartSlots();
  if (zel::GameObject* l = Loading.get()) l->SetActive(false);
  if (started) gameObject()->SetActive(false);
  started = true;
}

void loadingPanel::OnclickPlay() { StartSlots(); }

}  // namespace zellory
