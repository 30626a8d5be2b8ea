// Game objects: a name, a tag, an active flag, a transform (parent, ordered children, local
// position, depth rotation in degrees, local scale) and a list of components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace zel {

class Scene;
class Behaviour;

class Transform {
 public:
  Vec3 localPosition;
  float localRotation = 0;  // degrees about the depth axis
  Vec3 localScale = Vec3::one();

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;
  // While a frame's destroys run (OnDestroy, OnDisable), children destroyed earlier in the same
  // batch are still counted and listed: the lists close up once, when the batch ends.
  int childCount() const;
  Transform* GetChild(int index) const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world angle, normalised to [0, 360)
  void SetRotation(float worldDeg);
  Vec3 lossyScale() const;
  // Turns by deg degrees about the depth axis.
  void Rotate(float deg) { localRotation += deg; }
  // Moves in the object's own axes.
  void Translate(Vec3 d);
  // Reparents; with keepWorld the object stays where it is on screen.
  void SetParent(GameObject* parent, bool keepWorld = true);
  void SetParent(Transform* parent, bool keepWorld = true);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->removed_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->removed_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const;
  // Removes the component now (its behaviour callbacks stop; handles to it read null).
  void RemoveComponent(Component* c);
  template <class T>
  void RemoveComponent() {
    if (T* t = GetComponent<T>()) RemoveComponent(t);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added to the object or removed from it, so that what is
  // looked up among its components can be kept until then.
  uint32_t componentsVersion() const { return componentsVersion_; }

  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }  // see childCount
  GameObject* parent() const { return parent_; }
  // Position among siblings (or among the scene roots).
  int SiblingIndex() const;

  void AttachComponent(std::shared_ptr<Component> c);

 private:
  friend class Transform;
  friend class Scene;

  Transform transform_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_ = true;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  // The scene's bookkeeping for a root: where the last collection of the active set put what it
  // found under this root (begin and end in each of its four lists).
  uint32_t activeSpan_[8] = {};
  // For a root: the scene's structure stamp of the latest change inside its hierarchy.
  uint64_t subtreeStamp_ = 0;
  uint32_t componentsVersion_ = 0;
};


template <class T>
Handle<T>::Handle(T* p) {
  if (!p) return;
  if constexpr (std::is_same_v<T, GameObject>) {
    Set(std::static_pointer_cast<void>(p->shared_from_this()));
  } else {
    Component* c = p;
    Set(std::static_pointer_cast<void>(c->shared_from_this()));
  }
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (T* t = GetComponent<T>()) return t;
  for (const auto& ch : children_)
    if (T* t = ch->GetComponentInChildren<T>()) return t;
  return nullptr;
}

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace zel
