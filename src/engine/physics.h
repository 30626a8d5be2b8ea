// Simple bodies: a position moved by velocity, slowed by drag, pulled by gravity, pushed by
// forces. Enough for a list that drifts after a flick and for objects that fall; no collisions.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace zel {

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Component {
  ZEL_COMPONENT(Rigidbody)
 public:
  float mass = 1;
  float drag = 0;          // velocity lost per second, as a fraction
  bool useGravity = false;
  bool isKinematic = false;
  Vec3 velocity;
  unsigned EngineKind() const override { return kBody; }
  // A Force acts over one physics step; an Impulse changes momentum at once.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void Step(float dt);

 private:
  Vec3 pending_;  // momentum change waiting for the next step
};

class Rigidbody2D : public Component {
  ZEL_COMPONENT(Rigidbody2D)
 public:
  float mass = 1;
  float drag = 0;
  float gravityScale = 1;
  bool isKinematic = false;
  Vec2 velocity;
  unsigned EngineKind() const override { return kBody; }
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void Step(float dt);

 private:
  Vec2 pending_;
};

// World gravity, in units per second squared.
constexpr float kGravity = -9.81f;
// Forces act over this much time, whatever the frame length, so a push is the same at any rate.
constexpr float kPhysicsStep = 0.02f;

}  // namespace zel
