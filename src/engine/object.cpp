// Game objects and their transforms.
#include "engine/object.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace zel {

bool IsObjectDead(const GameObject* o) { return o->destroyed(); }
// The owner is tested for null before its destroyed flag is read, so a component without an owner
// counts as dead.
bool IsComponentDead(const Component* c) {
  return c->removed() || !c->gameObject() || c->gameObject()->destroyed();
}

// ---- Transform ----

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[index]->transform_;
}

// Both conversions step one transform at a time, up from this one or down to it, in loops rather
// than by recursion (the invariant check converts every board cell every frame); the arithmetic of
// each step is the same either way.
Vec3 Transform::TransformPoint(Vec3 local) const {
  // Each step scales, then rotates, then moves. With scale 2, rotation 90 and position (5, 0), the
  // local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent()) p = RotateZ(Scale(p, t->localScale), t->localRotation) + t->localPosition;
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  constexpr int kDepth = 16;
  const Transform* chain[kDepth];  // this transform and its parents, nearest first
  int n = 0;
  const Transform* above = this;
  for (; above && n < kDepth; above = above->parent()) chain[n++] = above;
  // A deeper hierarchy converts the part above the chain first, the same way.
  Vec3 p = above ? above->InverseTransformPoint(world) : world;
  // The chain is stored nearest first, so counting down starts at the outermost transform. Each
  // step undoes TransformPoint in reverse order: (5, 2) goes back to (0, 2), (2, 0) and (1, 0). An
  // axis with zero scale cannot be inverted and yields 0.
  while (n-- > 0) {
    const Transform* t = chain[n];
    p = RotateZ(p - t->localPosition, -t->localRotation);
    p = {t->localScale.x != 0 ? p.x / t->localScale.x : 0, t->localScale.y != 0 ? p.y / t->localScale.y : 0,
         t->localScale.z != 0 ? p.z / t->localScale.z : 0};
  }
  return p;
}

Vec3 Transform::position() const {
  return parent() ? parent()->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent() ? parent()->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  float r = localRotation;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
  return NormalizeAngle(r);
}

// The stored angle is not normalized: a world angle of 10 under a parent at 350 is kept as -340,
// and rotation() still reports 10.
void Transform::SetRotation(float worldDeg) {
  float parentRot = 0;
  for (Transform* p = parent(); p; p = p->parent()) parentRot += p->localRotation;
  localRotation = worldDeg - parentRot;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) s = Scale(s, p->localScale);
  return s;
}

// The offset follows the object's own turned axes but ignores its scale, so its length in world
// units stays the same.
void Transform::Translate(Vec3 d) {
  Vec3 world = RotateZ(d, rotation());
  SetPosition(position() + world);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  SetParent(parent ? parent->owner_ : nullptr, keepWorld);
}

void Transform::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == owner_->parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == owner_) return;  // never under its own descendant
  // World values are computed through the parent chain, so they must be read before Reparent and
  // converted back against the parent found afterwards.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (owner_->scene_) owner_->scene_->Reparent(owner_, newParent);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's axis is
    // zero, the world scale is used as it is.
    Vec3 ps = parent() ? parent()->lossyScale() : Vec3::one();
    localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) { transform_.owner_ = this; }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

void GameObject::SetActive(bool active) {
  if (active == active_ || destroyed_) return;
  // Under an inactive ancestor the object's effective state does not change, so the flag is stored
  // and ChangedUnder runs, but neither activation hook is called.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  if (scene_) scene_->ChangedUnder(this);
  if (!scene_ || !parentActive) return;
  if (active)
    scene_->OnActivated(this);
  else
    scene_->OnDeactivated(this);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
  c->owner_ = this;
  // The raw pointer is taken before the move empties c, since the scene hook still needs it.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ++componentsVersion_;
  if (scene_) scene_->OnComponentAdded(this, raw);
}

void GameObject::RemoveComponent(Component* c) {
  if (!c || c->removed_ || c->owner_ != this) return;
  // The scene hook runs while the component is not yet marked removed. The entry is only flagged
  // here, not erased from components_, and a repeated call returns early.
  if (scene_) scene_->OnComponentRemoved(this, c);
  c->removed_ = true;
  ++componentsVersion_;
  if (scene_) scene_->ChangedUnder(this);
}

int GameObject::SiblingIndex() const {
  if (!scene_) return 0;
  // Without a scene the index is 0; -1 means the scene's sibling list does not contain this
  // object.
  const auto& sib = scene_->SiblingsOf(const_cast<GameObject*>(this));
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

}  // namespace zel
