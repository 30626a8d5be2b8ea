// Weak handles between objects and components. A handle reads null once its target is destroyed,
// so nothing holds a dangling pointer across frames. While a hierarchy is cloned, handles copied
// with it are noted and afterwards pointed at the matching part of the clone.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zel {

class GameObject;
class Component;
class HandleBase;

// Active only while Scene::Clone copies components: maps template parts to their copies. The
// lists are filled while copying and sorted once before the noted handles are remapped.
struct CloneContext {
  template <class Copy>
  using PartList = std::vector<std::pair<const void*, std::shared_ptr<Copy>>>;
  PartList<GameObject> objects;
  PartList<Component> components;
  std::vector<HandleBase*> noted;
  void Sort() {
    SortList(objects);
    SortList(components);
  }
  // The copy of a template part, or null when the part was not copied (sorted lists only).
  template <class Copy>
  static const std::shared_ptr<Copy>* CopyOf(const PartList<Copy>& list, const void* part) {
    auto it = std::lower_bound(list.begin(), list.end(), part,
                               [](const auto& entry, const void* p) { return std::less<const void*>()(entry.first, p); });
    return it != list.end() && it->first == part ? &it->second : nullptr;
  }
  void Clear() {
    objects.clear();
    components.clear();
    noted.clear();
  }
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

 private:
  template <class List>
  static void SortList(List& list) {
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return std::less<const void*>()(a.first, b.first); });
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
// where T is only forward-declared. A component handle always holds the address of the target's
// Component part, whatever T it is declared with: a component class may have another base before
// Component, so T's address and Component's can differ, and every cast goes through Component.
template <class T>
class Handle : public HandleBase {
  static constexpr bool kObject = std::is_same_v<T, GameObject>;

 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) { Set(Erase(p)); }
  Handle(T* p);  // defined in object.h, from the target's shared owner
  Handle(const Handle& o) : HandleBase(), ptr_(o.ptr_), target_(o.target_) { NoteForClone(); }
  Handle& operator=(const Handle& o) {
    ptr_ = o.ptr_;
    target_ = o.target_;
    return *this;
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& o) : ptr_(o.erased()), target_(o.erasedTarget()) {
    NoteForClone();
  }

  // Handles are read on the frame thread only, so a target that has not expired is alive for the
  // whole call; asking whether it expired costs a plain read where locking it would cost two
  // atomic updates of its count.
  T* get() const {
    if (!target_ || ptr_.expired()) return nullptr;
    if constexpr (kObject) {
      if (IsObjectDead(static_cast<const GameObject*>(target_))) return nullptr;
      return static_cast<T*>(target_);  // the owner keeps it alive at least until the end of the frame
    } else {
      Component* c = static_cast<Component*>(target_);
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
  void* erasedTarget() const { return target_; }

  void Remap(const CloneContext& ctx) override {
    if (!target_ || ptr_.expired()) return;
    if constexpr (kObject) {
      if (const auto* copy = CloneContext::CopyOf(ctx.objects, target_)) Set(std::static_pointer_cast<void>(*copy));
    } else {
      if (const auto* copy = CloneContext::CopyOf(ctx.components, target_)) Set(std::static_pointer_cast<void>(*copy));
    }
  }

 private:
  void Set(const std::shared_ptr<void>& s) {
    ptr_ = s;
    target_ = s.get();
  }

  static std::shared_ptr<void> Erase(const std::shared_ptr<T>& p) {
    if constexpr (kObject)
      return std::static_pointer_cast<void>(p);
    else
      return std::static_pointer_cast<void>(std::shared_ptr<Component>(p));
  }

  std::weak_ptr<void> ptr_;
  void* target_ = nullptr;  // what ptr_ points at, read only while ptr_ has not expired
};

using ObjRef = Handle<GameObject>;

}  // namespace zel
