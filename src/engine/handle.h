// Weak handles between objects and components. A handle reads null once its target is destroyed,
// so nothing holds a dangling pointer across frames. While a hierarchy is cloned, handles copied
// with it are noted and afterwards pointed at the matching part of the clone.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace zel {

class GameObject;
class Component;
class HandleBase;

// Active only while Scene::Clone copies components: maps template parts to their copies.
struct CloneContext {
  std::unordered_map<const void*, std::shared_ptr<GameObject>> objects;
  std::unordered_map<const void*, std::shared_ptr<Component>> components;
  std::vector<HandleBase*> noted;
  static CloneContext*& Active() {
    thread_local CloneContext* active = nullptr;
    return active;
  }
  // Makes a context the active one for its lifetime, also when the copy is left by a throw.
  class Scope {
   public:
    explicit Scope(CloneContext& ctx) : outer_(Active()) { Active() = &ctx; }
    ~Scope() { Active() = outer_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CloneContext* outer_;
  };
};

class HandleBase {
 public:
  virtual ~HandleBase() = default;
  virtual void Remap(const CloneContext& ctx) = 0;

 protected:
  void NoteForClone() {
    if (CloneContext* c = CloneContext::Active()) c->noted.push_back(this);
  }
};

bool IsObjectDead(const GameObject* o);
bool IsComponentDead(const Component* c);

// Handles hold their target type-erased so that a Handle<T> can be declared, copied and cloned
// where T is only forward-declared. A component handle always holds the address of the target's
// Component part, whatever T it is declared with: a component class may have another base before
// Component, so T's address and Component's can differ, and every cast goes through Component.
template <class T>
class Handle : public HandleBase {
  static constexpr bool kObject = std::is_same_v<T, GameObject>;

 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : ptr_(Erase(p)) {}
  Handle(T* p);  // defined in object.h, from the target's shared owner
  Handle(const Handle& o) : HandleBase(), ptr_(o.ptr_) { NoteForClone(); }
  Handle& operator=(const Handle& o) {
    ptr_ = o.ptr_;
    return *this;
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& o) : ptr_(o.erased()) {
    NoteForClone();
  }

  T* get() const {
    std::shared_ptr<void> s = ptr_.lock();
    if (!s) return nullptr;
    if constexpr (kObject) {
      if (IsObjectDead(static_cast<const GameObject*>(s.get()))) return nullptr;
      return static_cast<T*>(s.get());  // the owner keeps it alive at least until the end of the frame
    } else {
      Component* c = static_cast<Component*>(s.get());
      if (IsComponentDead(c)) return nullptr;
      return static_cast<T*>(c);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  const std::weak_ptr<void>& erased() const { return ptr_; }

  void Remap(const CloneContext& ctx) override {
    std::shared_ptr<void> s = ptr_.lock();
    if (!s) return;
    if constexpr (kObject) {
      auto it = ctx.objects.find(s.get());
      if (it != ctx.objects.end()) ptr_ = std::static_pointer_cast<void>(it->second);
    } else {
      auto it = ctx.components.find(s.get());
      if (it != ctx.components.end()) ptr_ = std::static_pointer_cast<void>(it->second);
    }
  }

 private:
  static std::shared_ptr<void> Erase(const std::shared_ptr<T>& p) {
    if constexpr (kObject)
      return std::static_pointer_cast<void>(p);
    else
      return std::static_pointer_cast<void>(std::shared_ptr<Component>(p));
  }

  std::weak_ptr<void> ptr_;
};

using ObjRef = Handle<GameObject>;

}  // namespace zel
