// A component is a piece of data or behaviour attached to a game object. Every component can copy
// itself, which is how a clone of a template gets its own copy of each part.
#pragma once

#include <memory>

#include "engine/handle.h"

namespace zel {

class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy belongs to no object yet and has run none of its lifecycle.
  Component(const Component&) : std::enable_shared_from_this<Component>() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::shared_ptr<Component> CloneComponent() const = 0;
  virtual const char* TypeName() const = 0;
  // What the frame loop does with it, so the per-frame walks need no dynamic_cast.
  enum Kind : unsigned { kPlain = 0, kBehaviour = 1, kAnimator = 2, kBody = 4 };
  virtual unsigned EngineKind() const { return kPlain; }

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool removed() const { return removed_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool removed_ = false;
};

// Put in the body of every concrete component class.
#define ZEL_COMPONENT(Type)                                                            \
 public:                                                                               \
  std::shared_ptr<::zel::Component> CloneComponent() const override {                  \
    return std::make_shared<Type>(*this);                                              \
  }                                                                                    \
  const char* TypeName() const override { return #Type; }

}  // namespace zel
