// Integration of the simple bodies.
#include "engine/physics.h"

#include "engine/object.h"

namespace zel {

// Turns pushes into velocity and velocity into movement, in 3D and 2D alike. AddForce only sums
// velocity changes in pending_. The next Step adds them, applies gravity, then drag, and moves the
// transform by the resulting velocity.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  const float m = mass > 0 ? mass : 1;
  switch (mode) {
    // A force of 10 on mass 2 adds 10 * 0.02 / 2 = 0.1 to the velocity.
    case ForceMode::Force: pending_ += f * (kPhysicsStep / m); break;
    case ForceMode::Impulse: pending_ += f * (1 / m); break;
    case ForceMode::VelocityChange: pending_ += f; break;
  }
}

void Rigidbody::Step(float dt) {
  if (isKinematic) {
    // Dropped, so pushes made while kinematic do not act later.
    pending_ = {};
    return;
  }
  velocity += pending_;
  pending_ = {};
  if (useGravity) velocity.y += kGravity * dt;
  // Held at 0 because a negative factor would reverse the motion.
  const float keep = drag * dt < 1 ? 1 - drag * dt : 0;
  velocity = velocity * keep;
  Transform& t = gameObject()->transform();
  t.SetPosition(t.position() + velocity * dt);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode mode) {
  const float m = mass > 0 ? mass : 1;
  switch (mode) {
    case ForceMode::Force: pending_ = pending_ + f * (kPhysicsStep / m); break;
    case ForceMode::Impulse: pending_ = pending_ + f * (1 / m); break;
    case ForceMode::VelocityChange: pending_ = pending_ + f; break;
  }
}

void Rigidbody2D::Step(float dt) {
  if (isKinematic) {
    pending_ = {};
    return;
  }
  velocity = velocity + pending_;
  pending_ = {};
  // A gravityScale of 0 turns gravity off; a negative one pulls upward.
  velocity.y += kGravity * gravityScale * dt;
  const float keep = drag * dt < 1 ? 1 - drag * dt : 0;
  velocity = velocity * keep;
  Transform& t = gameObject()->transform();
  t.SetPosition(t.position() + Vec3(velocity * dt));
}

}  // namespace zel
