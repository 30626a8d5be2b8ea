// A scene owns its objects and runs their lifecycle: creation steps at load or first activation,
// Start before an object's first frame, Update every frame, destroys at the end of the frame.
// It also holds the scene's timed calls and routines, which end with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/timers.h"

namespace zel {

class Engine;

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine* engine() const { return engine_; }

  // Building: creates an object (under parent, or as a root). Before the scene is loaded no
  // lifecycle step runs; afterwards the new object gets its creation step at once.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies a hierarchy with every component; handles inside it are pointed at the copy.
  // The copy keeps the template's local placement under parent.
  GameObject* Clone(const GameObject* original, GameObject* parent);
  // The copy placed at a world position with no rotation, as a root.
  GameObject* Clone(const GameObject* original, Vec3 position);
  // Takes effect at the end of the frame, or once delay seconds have passed.
  void Destroy(GameObject* object, float delay = 0);

  // Runs the creation steps of every behaviour on active objects, then their Start steps.
  void Load();
  bool loaded() const { return loaded_; }

  // Active object by name / tag, in hierarchy order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachActive([&](GameObject* o) {
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    ForEachActive([&](GameObject* o) {
      if (!found) found = o->GetComponent<T>();
    });
    return found;
  }

  // Every object in hierarchy order (roots in creation order, children depth first).
  void ForEach(const std::function<void(GameObject*)>& fn) const;
  void ForEachActive(const std::function<void(GameObject*)>& fn) const;
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  size_t ObjectCount() const;

  // Frame steps, run by the engine in this order.
  void RunPendingStarts();
  void RunUpdates();
  void RunTimers(double now) { timers_.RunDue(now); }
  void RunRoutines(double now);
  void StepPhysicsAndAnimations(float dt);
  void RunDestroys(double now);
  // Unloading: every object is destroyed now (OnDisable, OnDestroy).
  void DestroyAll();

  TimerQueue& timers() { return timers_; }
  RoutineId StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Behaviour* owner);
  size_t routineCount() const { return routines_.size(); }
  // The routines still running, in start order, for tools: owner, function, and the engine
  // time their wait for seconds ends (-1 while they wait for anything else).
  struct PendingRoutine {
    const Behaviour* owner;
    std::string function;
    double wakeAt;
  };
  std::vector<PendingRoutine> PendingRoutines() const;

  // Lifecycle hooks used by GameObject.
  void OnActivated(GameObject* object);
  void OnDeactivated(GameObject* object);
  void OnComponentAdded(GameObject* object, Component* c);
  void OnComponentRemoved(GameObject* object, Component* c);
  void Reparent(GameObject* object, GameObject* newParent);
  // The object's list of siblings (its parent's children, or the roots).
  std::vector<std::shared_ptr<GameObject>>& SiblingsOf(GameObject* object);

  double now() const;

 private:
  struct RoutineEntry {
    RoutineId id;
    Handle<Behaviour> owner;
    const Behaviour* key;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct PendingDestroy {
    ObjRef object;
    double due;
  };

  void Walk(bool activeOnly, const std::function<void(GameObject*)>& fn) const;
  // `root` and, depth first with parents before children, each object below it that `enter`
  // admits; a refused child is passed over with everything below it.
  static void VisitFrom(GameObject* root, bool (*enter)(const GameObject*), const std::function<void(GameObject*)>& visit);
  static void AddBehaviours(const GameObject* o, std::vector<std::shared_ptr<Behaviour>>& list);
  GameObject* CloneInto(const GameObject* original, GameObject* parent, const Vec3* position);
  std::shared_ptr<GameObject> CopyHierarchy(const GameObject* src, CloneContext& ctx);
  void Adopt(GameObject* object, GameObject* parent);
  void AttachScene(GameObject* object);
  void RunCreation(GameObject* root);  // Awake and OnEnable over a subtree that is active
  void RunDisable(GameObject* root);
  void DestroyNow(GameObject* object);
  bool ResumeRoutine(RoutineEntry& e);  // false when it ended
  void ReapRoutines();

  Engine* engine_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Handle<Behaviour>> pendingStarts_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<ObjRef> withRemoved_;  // objects that lost a component this frame
  size_t objectCount_ = 0;
  std::vector<RoutineEntry> routines_;
  TimerQueue timers_;
  RoutineId nextRoutine_ = 1;
  std::vector<RoutineId> running_;  // routines on the call stack now, innermost last
  bool loaded_ = false;
  bool dying_ = false;
};

}  // namespace zel
