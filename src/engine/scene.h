// A scene owns its objects and runs their lifecycle: creation steps at load or first activation,
// Start before an object's first frame, Update every frame, destroys at the end of the frame.
// It also holds the scene's timed calls and routines, which end with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/timers.h"

namespace zel {

class Animator;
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
    if (const std::vector<Component*>* kind = OfKind(&kKindKey<T>, &IsA<T>, std::is_base_of_v<Behaviour, T>)) {
      out.reserve(kind->size());
      for (Component* c : *kind) out.push_back(ComponentAs<T>(c));
      return out;
    }
    ForEachActive([&](GameObject* o) {
      for (const auto& c : o->components())
        if (!c->removed())
          if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    if (const std::vector<Component*>* kind = OfKind(&kKindKey<T>, &IsA<T>, std::is_base_of_v<Behaviour, T>))
      return kind->empty() ? nullptr : ComponentAs<T>(kind->front());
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
  // Any change to which objects a walk of the active ones visits, or in what order, or to their
  // components (an object made, destroyed, moved, activated or deactivated, a component added or
  // removed), inside the hierarchy of one root (the root of object): the next collection walks
  // that root again and copies what it found under the others.
  void ChangedUnder(GameObject* object);
  // Changes with every change ChangedUnder reports inside the hierarchy of object's root, and is
  // never the same for two roots. What depends only on one hierarchy (a canvas's elements) keys
  // its cache on this and keeps it while other hierarchies change.
  uint64_t StampUnder(const GameObject* object) const;
  // Changes with every change ChangedUnder reports about a root itself: one made, destroyed,
  // moved, activated or deactivated, a component of its own added or removed.
  uint64_t rootsStamp() const { return rootsStamp_; }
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

  template <bool activeOnly, class Visit>
  static GameObject* WalkDown(const std::shared_ptr<GameObject>* first, const std::shared_ptr<GameObject>* last,
                              std::vector<GameObject*>& stack, Visit visit);
  void Walk(bool activeOnly, const std::function<void(GameObject*)>& fn) const;
  // What a walk of the active objects finds: the objects in walk order, and their behaviours,
  // bodies and animators (removed bodies and animators left out), in the same order.
  struct ActiveSet {
    std::vector<GameObject*> objects;
    std::vector<Behaviour*> behaviours;
    std::vector<Component*> bodies;
    std::vector<Animator*> animators;
    bool operator==(const ActiveSet&) const = default;
  };
  void CollectActive(ActiveSet& out) const;
  // Appends what a walk from root finds.
  void CollectFrom(const std::shared_ptr<GameObject>& root, ActiveSet& out) const;
  // Collects into active_, copying for each root not changed since the last collection what
  // that collection found under it.
  void RecollectActive() const;
  // The active set as now, or null inside a loop over its objects (the lists must not change
  // under the loop that reads them; a walk within that loop walks the hierarchy instead).
  const ActiveSet* Active() const;
  // The first active object in walk order that match admits.
  template <class Match>
  GameObject* FirstActive(Match match) const;
  // The components of the active objects that are a T, in walk order, kept like the active set
  // (null where Active() is). `kind` names T; `is` tells a T.
  template <class T>
  static inline const char kKindKey = 0;
  template <class T>
  static bool IsA(Component* c) {
    return ComponentAs<T>(c) != nullptr;
  }
  // A kind of behaviour is looked for among the behaviours only (a fraction of the components).
  const std::vector<Component*>* OfKind(const void* kind, bool (*is)(Component*), bool behaviourKind) const;
  // `root` and, depth first with parents before children, each object below it that `enter`
  // admits; a refused child is passed over with everything below it.
  template <class Visit>
  static void VisitFrom(GameObject* root, bool (*enter)(const GameObject*), Visit&& visit);
  using BehaviourList = std::vector<std::shared_ptr<Behaviour>>;
  static void AddBehaviours(const GameObject* o, BehaviourList& list);
  // The behaviours a lifecycle step runs, held for the length of the step in a list the scene
  // keeps; steps nest (a creation step that clones), so each running step has its own.
  struct BehaviourLease {
    explicit BehaviourLease(Scene& scene);
    ~BehaviourLease();
    BehaviourLease(const BehaviourLease&) = delete;
    BehaviourLease& operator=(const BehaviourLease&) = delete;
    BehaviourList& list;

   private:
    Scene& scene_;
  };
  BehaviourList& LeaseList();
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
  // Every frame walks the active objects several times (updates, physics and animation,
  // searches by name, tag or kind) and most frames change none of them, so the walk's result
  // is kept until the structure changes.
  static uint64_t NextStructureStamp();
  uint64_t structure_ = NextStructureStamp();
  uint64_t rootsStamp_ = structure_;
  mutable uint64_t activeAt_ = 0;  // structure_ the set below was collected at
  mutable ActiveSet active_;
  mutable ActiveSet previous_;  // the collection before, which unchanged roots copy from
  mutable int readingActive_ = 0;
  struct KindList {
    uint64_t at = 0;  // structure_ it was collected at
    std::vector<Component*> components;
  };
  mutable std::unordered_map<const void*, KindList> kinds_;
  mutable std::vector<GameObject*> collecting_;  // CollectActive's stack
  mutable std::vector<GameObject*> finding_;     // FirstActive's stack
  std::vector<std::unique_ptr<BehaviourList>> behaviourLists_;
  size_t listsLeased_ = 0;
  std::vector<PendingDestroy> dueDestroys_;
  std::vector<const Behaviour*> dyingBehaviours_;  // DestroyNow's, for cancelling their timed calls
  // While RunDestroys runs a frame's destroys, the destroyed objects stay in their sibling lists
  // (passed over as destroyed) and their parents are noted, to close the lists up once.
  bool closingUpLater_ = false;
  std::vector<GameObject*> leftInLists_;
  void CloseUpSiblingLists();
  CloneContext cloneContext_;  // reused by every clone that is not nested in another
  bool cloning_ = false;
  // Scratch lists of the frame steps, kept so a frame allocates nothing for them.
  std::vector<Behaviour*> updating_;
  std::vector<Component*> stepping_;
  std::vector<Animator*> animating_;
};

}  // namespace zel
