// ScreenLayout: arranges the game view for the window's shape. The scene lists arrangements (a
// tall one with the pieces below the board, a wide one with the score on the left and the pieces
// on the right); each names the world rectangle the camera must show and where its objects go.
// The arrangement that shows the board largest wins, and the choice is made again whenever the
// window changes size. Parts added later put their own placements into the lists.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace zellory {

class CameraSet;

class ScreenLayout : public zel::Behaviour {
  ZEL_COMPONENT(ScreenLayout)
 public:
  struct Placement {
    zel::ObjRef object;
    zel::Vec3 position;  // world units: the local position, or for an interface element the
                         // world point it is drawn over
    float rotation = 0;
    bool interfaceAtWorld = false;
  };
  struct Arrangement {
    std::string name;
    zel::Vec2 contentCentre, contentSize;  // the world rectangle the camera shows whole
    std::vector<Placement> placements;
  };

  // Scene data.
  std::vector<Arrangement> arrangements;
  zel::Handle<CameraSet> cameraSet;
  zel::ObjRef background;  // a world sprite stretched over the whole view

  void Awake() override { Apply(); }
  void Update() override;
  // Picks the arrangement for the window now and puts everything in place.
  void Apply();
  const std::string& current() const { return current_; }
  // The index of the arrangement that shows the content largest in a window of that size.
  int Choose(zel::Vec2 screenPixels) const;

 private:
  std::string current_;
  zel::Vec2 appliedScreen_;
  bool waiting_ = false;  // a dragged piece holds the re-arrangement back until it is released
};

}  // namespace zellory
