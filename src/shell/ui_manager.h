// The screen switcher: every load opens on the game view, the back key toggles the back-key
// panel, the exit button quits, and the heart offer's decline runs the closing step.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class UIManager : public zel::Behaviour {
  ZEL_COMPONENT(UIManager)
  ZEL_OPERATIONS(UIManager, OnCLickMode, OnCLickExit, OnclickNotUse, OnLike)
 public:
  static zel::Handle<UIManager> Instance;

  std::vector<zel::ObjRef> GamePlay;  // objects of the game view
  std::vector<zel::ObjRef> Menu;      // objects of the menu
  zel::ObjRef Panel;                  // the back-key panel
  zel::Handle<zel::AudioSource> Backmusic;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Opens the back-key panel when it is closed and closes it when open: the back key and the
  // top bar's back arrow.
  void ToggleBackPanel();
  // Shows the game view and hides the menu.
  void OnCLickMode();
  void OnCLickExit();
  // Declining the heart offer: the closing step that ends the game.
  void OnclickNotUse();
  // Opens the game's store page for a rating.
  void OnLike();
};

}  // namespace zellory
