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
// where T is only forward-declared. Components derive from Component alone (single
// inheritance), so a component's address is the same whatever type it is seen as.
template <class T>
class Handle : public HandleBase {
  static constexpr bool kObject = std::is_same_v<T, GameObject>;

 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : ptr_(std::static_pointer_cast<void>(p)) {}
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
    } else {
      if (IsComponentDead(static_cast<const Component*>(s.get()))) return nullptr;
    }
    return static_cast<T*>(s.get());  // the owner keeps it alive at least until the end of the frame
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
  std::weak_ptr<void> ptr_;
};

using ObjRef = Handle<GameObject>;

}  // namespace zel
