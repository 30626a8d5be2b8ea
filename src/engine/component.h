// A component is a piece of data or behaviour attached to a game object. Every component can copy
// itself, which is how a clone of a template gets its own copy of each part.
#pragma once

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/handle.h"

namespace zel {

class GameObject;
class Transform;

// The next number for a component type (see Component::ExactType).
int NewComponentType();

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
  // EngineKind, asked once: the walks of every frame read it for every component.
  unsigned Kind() const {
    if (kind_ == kKindUnknown) kind_ = static_cast<unsigned char>(EngineKind());
    return kind_;
  }
  // A small number that stands for the component's most-derived type (each ZEL_COMPONENT its
  // own, handed out from 0 as the types are first met).
  virtual int ExactType() const = 0;
  // ExactType, asked once: every search by type (GetComponent, FindObjectsOfType) reads it for
  // each component it passes.
  int Type() const {
    if (type_ < 0) type_ = ExactType();
    return type_;
  }

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool removed() const { return removed_; }

 private:
  friend class GameObject;
  friend class Scene;
  static constexpr unsigned char kKindUnknown = 0xff;
  GameObject* owner_ = nullptr;
  bool removed_ = false;
  mutable unsigned char kind_ = kKindUnknown;
  mutable int type_ = -1;
};

// Put in the body of every concrete component class.
#define ZEL_COMPONENT(Type)                                                            \
 public:                                                                               \
  std::shared_ptr<::zel::Component> CloneComponent() const override {                  \
    return std::make_shared<Type>(*this);                                              \
  }                                                                                    \
  const char* TypeName() const override { return #Type; }                            \
  int ExactType() const override {                                                     \
    static const int type = ::zel::NewComponentType();                                 \
    return type;                                                                       \
  }

// The component as a T, or null: dynamic_cast's answer. Whether a type is a T never changes,
// so it is asked once per most-derived type and remembered; searches by kind test every
// component of a scene, and a failed dynamic_cast compares type names as strings.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);
  } else {
    constexpr int kTypes = 256;
    static thread_local signed char known[kTypes];  // per type: 0 not asked yet, 1 a T, -1 not
    const int type = c->Type();
    if (type >= 0 && type < kTypes && known[type] != 0) {
      T* t = known[type] > 0 ? static_cast<T*>(c) : nullptr;
#ifndef NDEBUG
      if (t != dynamic_cast<T*>(c)) std::abort();  // a class without its own ZEL_COMPONENT
#endif
      return t;
    }
    T* t = dynamic_cast<T*>(c);
    if (type >= 0 && type < kTypes) known[type] = t ? 1 : -1;
    return t;
  }
}

}  // namespace zel
