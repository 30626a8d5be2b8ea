// CameraSet: fits the orthographic camera it sits on to the window. The scene names a content
// rectangle in world units (the board, the pieces, room for the top bar); the camera shows all of
// it whatever the window's shape, as large as fits, and refits when the window is resized. The
// camera's parent (its rig) is moved onto the content's centre, so the shake animation, which
// moves the camera itself, stays a small offset from there.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace zellory {

class CameraSet : public zel::Behaviour {
  ZEL_COMPONENT(CameraSet)
 public:
  zel::Vec2 contentCentre{0, 0};
  zel::Vec2 contentSize{9, 16};

  void Awake() override { Fit(); }
  void Update() override;
  // Sets the orthographic size and the rig's place for the window's size now.
  void Fit();
  // Half the visible width and height, in world units, for the size set by the last fit.
  zel::Vec2 HalfView() const;

 private:
  zel::Vec2 fittedScreen_;
};

// The orthographic size that shows content of that size whole in a window of that many pixels.
float FittedOrthographicSize(zel::Vec2 contentSize, zel::Vec2 screenPixels);

}  // namespace zellory
