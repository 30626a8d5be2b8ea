// loadingPanel: the start panel. The first time the game scene opens in a run of the app it waits
// for the play button; on every later load it starts the three slots by itself after 2 s.
#pragma once

#include <vector>

#include "board/block_drag.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class loadingPanel : public zel::Behaviour {
  ZEL_COMPONENT(loadingPanel)
  ZEL_OPERATIONS(loadingPanel, SetFalse)
 public:
  static bool started;  // the panel has run once in this run of the app

  zel::ObjRef Loading;
  zel::ObjRef UserNamePanel;
  zel::ObjRef MASK;
  std::vector<zel::Handle<BlockDrag>> blockDrags;

  void Awake() override;
  void OnEnable() override;
  void SetFalse();
  void OnclickPlay();

 private:
  void StartSlots();
};

}  // namespace zellory
