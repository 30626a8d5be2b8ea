// The scene: object ownership, lifecycle order, clones, destroys, routines.
#include "engine/scene.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"

namespace zel {

namespace {
std::atomic<uint64_t> structureStamps{0};  // scenes may live on several threads (tests)
}  // namespace

uint64_t Scene::NextStructureStamp() { return structureStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

Scene::Scene(Engine* engine) : engine_(engine) {}

Scene::~Scene() {
  dying_ = true;
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Objects die with their owners; mark them so stray handles read null.
  ForEach([](GameObject* o) { o->destroyed_ = true; });
}

double Scene::now() const { return engine_ ? engine_->time() : 0.0; }

std::vector<std::shared_ptr<GameObject>>& Scene::SiblingsOf(GameObject* o) {
  return o->parent_ ? o->parent_->children_ : roots_;
}

void Scene::AttachScene(GameObject* o) {
  o->scene_ = this;
  for (auto& c : o->children_) AttachScene(c.get());
}

void Scene::Adopt(GameObject* o, GameObject* parent) {
  o->parent_ = parent;
  AttachScene(o);
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto o = std::make_shared<GameObject>(std::move(name));
  GameObject* raw = o.get();
  (parent ? parent->children_ : roots_).push_back(std::move(o));
  Adopt(raw, parent);
  ++objectCount_;
  ChangedUnder(raw);
  // Components are added after creation; their steps run from OnComponentAdded.
  return raw;
}

// Depth first from each root in [first, last), children in order, on a stack of the caller's
// (deep hierarchies cost no recursion, and a walk that runs many times a frame allocates nothing).
// With activeOnly an inactive or destroyed object is passed over with everything below it. The
// walk ends at the first object visit returns true for and returns it; null when it ran through.
template <bool activeOnly, class Visit>
GameObject* Scene::WalkDown(const std::shared_ptr<GameObject>* first, const std::shared_ptr<GameObject>* last,
                            std::vector<GameObject*>& stack, Visit visit) {
  stack.clear();
  for (const std::shared_ptr<GameObject>* r = last; r != first;) stack.push_back((--r)->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (activeOnly && (!o->active_ || o->destroyed_)) continue;
    if (visit(o)) return o;
    for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
  }
  return nullptr;
}

// Callers only read or collect while it runs, but they may walk again from inside (a search in a
// visit), so each walk has a stack of its own.
void Scene::Walk(bool activeOnly, const std::function<void(GameObject*)>& fn) const {
  std::vector<GameObject*> stack;
  const auto visit = [&](GameObject* o) {
    fn(o);
    return false;
  };
  const std::shared_ptr<GameObject>* first = roots_.data();
  if (activeOnly)
    WalkDown<true>(first, first + roots_.size(), stack, visit);
  else
    WalkDown<false>(first, first + roots_.size(), stack, visit);
}

void Scene::ForEach(const std::function<void(GameObject*)>& fn) const { Walk(false, fn); }

void Scene::CollectActive(ActiveSet& out) const {
  out.objects.clear();
  out.behaviours.clear();
  out.bodies.clear();
  out.animators.clear();
  for (const auto& root : roots_) CollectFrom(root, out);
}

void Scene::CollectFrom(const std::shared_ptr<GameObject>& root, ActiveSet& out) const {
  WalkDown<true>(&root, &root + 1, collecting_, [&out](GameObject* o) {
    out.objects.push_back(o);
    for (auto& c : o->components_) {
      const unsigned kind = c->Kind();
      if (kind & Component::kBehaviour) out.behaviours.push_back(static_cast<Behaviour*>(c.get()));
      if (c->removed_) continue;
      if (kind & Component::kBody) out.bodies.push_back(c.get());
      if (kind & Component::kAnimator) out.animators.push_back(static_cast<Animator*>(c.get()));
    }
    return false;
  });
}

void Scene::ChangedUnder(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  structure_ = NextStructureStamp();
  root->subtreeStamp_ = structure_;
  if (root == object) rootsStamp_ = structure_;
}

uint64_t Scene::StampUnder(const GameObject* object) const {
  while (object->parent_) object = object->parent_;
  return object->subtreeStamp_;
}

namespace {
template <class T>
void AppendSlice(std::vector<T>& to, const std::vector<T>& from, uint32_t begin, uint32_t end) {
  to.insert(to.end(), from.begin() + begin, from.begin() + end);
}
}  // namespace

// Most changes in play touch one root's hierarchy (the board, a slot) out of some fifty, so what
// the others held last time is copied rather than walked again. Unchanged roots that were
// neighbours then are neighbours in the lists too, so a run of them is copied at once.
void Scene::RecollectActive() const {
  std::swap(active_, previous_);
  ActiveSet& out = active_;
  out.objects.clear();
  out.behaviours.clear();
  out.bodies.clear();
  out.animators.clear();
  const auto sizes = [&out](uint32_t (&n)[4]) {
    n[0] = static_cast<uint32_t>(out.objects.size());
    n[1] = static_cast<uint32_t>(out.behaviours.size());
    n[2] = static_cast<uint32_t>(out.bodies.size());
    n[3] = static_cast<uint32_t>(out.animators.size());
  };
  uint32_t runBegin[4] = {}, runEnd[4] = {};  // the run of spans in previous_ not copied yet
  bool run = false;
  const auto copyRun = [&] {
    if (!run) return;
    AppendSlice(out.objects, previous_.objects, runBegin[0], runEnd[0]);
    AppendSlice(out.behaviours, previous_.behaviours, runBegin[1], runEnd[1]);
    AppendSlice(out.bodies, previous_.bodies, runBegin[2], runEnd[2]);
    AppendSlice(out.animators, previous_.animators, runBegin[3], runEnd[3]);
    run = false;
  };
  for (const auto& r : roots_) {
    GameObject* root = r.get();
    uint32_t* s = root->activeSpan_;  // begin and end in each of the four lists
    uint32_t at[4];
    // Every way of becoming a root stamps it after it joins, so a stamp no later than the last
    // collection means that collection walked this root and nothing under it changed since.
    if (root->subtreeStamp_ <= activeAt_) {
      const bool follows = run && s[0] == runEnd[0] && s[2] == runEnd[1] && s[4] == runEnd[2] && s[6] == runEnd[3];
      if (!follows) {
        copyRun();
        for (int k = 0; k < 4; ++k) runBegin[k] = runEnd[k] = s[2 * k];
        run = true;
      }
      sizes(at);
      for (int k = 0; k < 4; ++k) {
        at[k] += runEnd[k] - runBegin[k];  // where it lands once the run is copied
        runEnd[k] = s[2 * k + 1];
        s[2 * k + 1] = at[k] + (s[2 * k + 1] - s[2 * k]);
        s[2 * k] = at[k];
      }
    } else {
      copyRun();
      sizes(at);
      CollectFrom(r, out);
      uint32_t now[4];
      sizes(now);
      for (int k = 0; k < 4; ++k) {
        s[2 * k] = at[k];
        s[2 * k + 1] = now[k];
      }
    }
  }
  copyRun();
}

const Scene::ActiveSet* Scene::Active() const {
  if (readingActive_ > 0) return nullptr;
  if (activeAt_ != structure_) {
    RecollectActive();
    activeAt_ = structure_;
  }
#ifndef NDEBUG
  // Checked builds prove the kept set against a fresh walk: a change that forgot to say so
  // would otherwise show only as an update or a search that silently missed an object.
  ActiveSet fresh;
  CollectActive(fresh);
  if (!(fresh == active_)) {
    std::fprintf(stderr, "Scene: the kept set of active objects is stale (%zu kept, %zu live)\n",
                 active_.objects.size(), fresh.objects.size());
    std::abort();
  }
#endif
  return &active_;
}

const std::vector<Component*>* Scene::OfKind(const void* kind, bool (*is)(Component*), bool behaviourKind) const {
  const ActiveSet* active = Active();
  if (!active) return nullptr;
  KindList& list = kinds_[kind];
  if (list.at != activeAt_) {
    list.components.clear();
    if (behaviourKind) {
      // The behaviours are listed in the same order as the components they are among.
      for (Behaviour* b : active->behaviours)
        if (!b->removed() && is(b)) list.components.push_back(b);
    } else {
      for (GameObject* o : active->objects)
        for (auto& c : o->components_)
          if (!c->removed_ && is(c.get())) list.components.push_back(c.get());
    }
    list.at = activeAt_;
  }
  return &list.components;
}

void Scene::ForEachActive(const std::function<void(GameObject*)>& fn) const {
  const ActiveSet* active = Active();
  if (!active) {
    Walk(true, fn);
    return;
  }
  struct Reading {
    int& depth;
    explicit Reading(int& d) : depth(d) { ++depth; }
    ~Reading() { --depth; }
  } reading(readingActive_);
  for (GameObject* o : active->objects) fn(o);
}

size_t Scene::ObjectCount() const { return objectCount_; }

namespace {
size_t CountSubtree(const GameObject* o) {
  size_t n = 1;
  for (const auto& ch : o->children()) n += CountSubtree(ch.get());
  return n;
}

// While a frame's destroys run, the objects they destroyed stay in their sibling lists until the
// last of them is done (see RunDestroys); the visits below pass them over.
bool Live(const GameObject* o) { return o->activeSelf() && !o->destroyed(); }
bool NotDestroyed(const GameObject* o) { return !o->destroyed(); }
}  // namespace

template <class Visit>
void Scene::VisitFrom(GameObject* root, bool (*enter)(const GameObject*), Visit&& visit) {
  visit(root);
  for (auto& ch : root->children_)
    if (enter(ch.get())) VisitFrom(ch.get(), enter, visit);
}

void Scene::AddBehaviours(const GameObject* o, std::vector<std::shared_ptr<Behaviour>>& list) {
  for (auto& c : o->components_)
    if (c->Kind() & Component::kBehaviour) list.push_back(std::static_pointer_cast<Behaviour>(c));
}

// Searches read the kept set when it is current. When it is not, they walk the hierarchy only as
// far as the first match rather than collect the whole set again: a frame's searches often fall
// between two changes of the hierarchy (a drag step asks for the camera after every clone), and
// the set is collected once, where the frame's steps need all of it.
template <class Match>
GameObject* Scene::FirstActive(Match match) const {
  if (readingActive_ == 0 && activeAt_ == structure_) {
    for (GameObject* o : Active()->objects)
      if (match(o)) return o;
    return nullptr;
  }
  const std::shared_ptr<GameObject>* first = roots_.data();
  return WalkDown<true>(first, first + roots_.size(), finding_, match);
}

GameObject* Scene::Find(std::string_view name) const {
  return FirstActive([name](const GameObject* o) { return o->name == name; });
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  return FirstActive([tag](const GameObject* o) { return o->tag == tag; });
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachActive([&](GameObject* o) {
    if (o->tag == tag) out.push_back(o);
  });
  return out;
}

// ---- lifecycle ----

Scene::BehaviourLease::BehaviourLease(Scene& scene) : list(scene.LeaseList()), scene_(scene) {}

Scene::BehaviourLease::~BehaviourLease() {
  list.clear();
  --scene_.listsLeased_;
}

Scene::BehaviourList& Scene::LeaseList() {
  if (listsLeased_ == behaviourLists_.size()) behaviourLists_.push_back(std::make_unique<BehaviourList>());
  return *behaviourLists_[listsLeased_++];
}

void Scene::RunCreation(GameObject* root) {
  if (!Live(root)) return;
  // Collect first: creation steps may add, move or clone objects.
  BehaviourLease lease(*this);
  BehaviourList& list = lease.list;
  VisitFrom(root, Live, [&](GameObject* o) { AddBehaviours(o, list); });
  for (auto& b : list) {
    if (b->removed() || !b->gameObject()->activeInHierarchy()) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    if (b->removed() || !b->gameObject()->activeInHierarchy()) continue;
    if (b->enabled && !b->enabledCalled_) {
      b->enabledCalled_ = true;
      b->OnEnable();
    }
    if (!b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      pendingStarts_.push_back(Handle<Behaviour>(b));
    }
  }
  // Animators start their default state when their object becomes active.
  if (!Live(root)) return;
  VisitFrom(root, Live, [](GameObject* o) {
    if (auto* a = o->GetComponent<Animator>()) a->Restart();
  });
}

void Scene::RunDisable(GameObject* root) {
  BehaviourLease lease(*this);
  BehaviourList& list = lease.list;
  VisitFrom(root, Live, [&](GameObject* o) {
    AddBehaviours(o, list);
    for (auto& c : o->components_)
      if (c->Kind() & Component::kAnimator) static_cast<Animator*>(c.get())->Stop();
  });
  for (auto& b : list) {
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->OnDisable();
    }
  }
}

void Scene::Load() {
  loaded_ = true;
  for (size_t i = 0; i < roots_.size(); ++i) {
    std::shared_ptr<GameObject> keep = roots_[i];
    RunCreation(keep.get());
  }
  RunPendingStarts();
}

void Scene::RunPendingStarts() {
  // Starts queued while Starts run (objects cloned in a Start) also run now.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Handle<Behaviour> h = pendingStarts_[i];
    Behaviour* b = h.get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->gameObject()->activeInHierarchy()) continue;  // queued again on activation
    b->started_ = true;
    b->Start();
  }
  pendingStarts_.clear();
}

void Scene::OnActivated(GameObject* o) {
  if (!loaded_) return;
  RunCreation(o);
}

void Scene::OnDeactivated(GameObject* o) {
  if (!loaded_) return;
  RunDisable(o);  // children below an already inactive child were not active and are skipped
  // Routines end with their object's activity.
  for (auto& r : routines_) {
    Behaviour* owner = r.owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) r.stopped = true;
  }
  ReapRoutines();
}

void Scene::OnComponentAdded(GameObject* o, Component* c) {
  ChangedUnder(o);
  if (!loaded_ || !o->activeInHierarchy()) return;
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  b->awoken_ = true;
  b->Awake();
  if (b->removed() || !o->activeInHierarchy()) return;
  if (b->enabled) {
    b->enabledCalled_ = true;
    b->OnEnable();
  }
  b->startQueued_ = true;
  pendingStarts_.push_back(Handle<Behaviour>(b));
}

void Scene::OnComponentRemoved(GameObject* o, Component* c) {
  ChangedUnder(o);
  withRemoved_.push_back(ObjRef(o));
  if (!(c->Kind() & Component::kBehaviour)) return;
  auto* b = static_cast<Behaviour*>(c);
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
  if (b->awoken_) b->OnDestroy();
  timers_.CancelAll(b);
  for (auto& r : routines_)
    if (r.key == b) r.stopped = true;
  ReapRoutines();
}

void Scene::Reparent(GameObject* o, GameObject* newParent) {
  auto& from = SiblingsOf(o);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == o; });
  if (it == from.end()) return;
  std::shared_ptr<GameObject> keep = *it;
  ChangedUnder(o);  // the hierarchy it leaves
  from.erase(it);
  const bool wasActive = o->activeInHierarchy();
  (newParent ? newParent->children_ : roots_).push_back(keep);
  o->parent_ = newParent;
  ChangedUnder(o);  // and the one it joins
  const bool isActive = o->activeInHierarchy();
  if (loaded_ && wasActive != isActive) {
    if (isActive)
      RunCreation(o);
    else
      OnDeactivated(o);
  }
}

// ---- clone ----

std::shared_ptr<GameObject> Scene::CopyHierarchy(const GameObject* src, CloneContext& ctx) {
  auto copy = std::make_shared<GameObject>(src->name);
  copy->tag = src->tag;
  copy->active_ = src->active_;
  copy->transform_.localPosition = src->transform_.localPosition;
  copy->transform_.localRotation = src->transform_.localRotation;
  copy->transform_.localScale = src->transform_.localScale;
  ctx.objects.emplace_back(static_cast<const void*>(src), copy);
  copy->components_.reserve(src->components_.size());
  for (const auto& c : src->components_) {
    if (c->removed_) continue;
    std::shared_ptr<Component> cc = c->CloneComponent();
    cc->owner_ = copy.get();
    ctx.components.emplace_back(static_cast<const void*>(c.get()), cc);
    copy->components_.push_back(std::move(cc));
  }
  copy->children_.reserve(src->children_.size());
  for (const auto& ch : src->children_) {
    if (ch->destroyed_) continue;
    auto cch = CopyHierarchy(ch.get(), ctx);
    cch->parent_ = copy.get();
    copy->children_.push_back(std::move(cch));
  }
  return copy;
}

GameObject* Scene::CloneInto(const GameObject* original, GameObject* parent, const Vec3* position) {
  if (!original) return nullptr;
  // The scene's own context is reused so that a clone allocates no lists of its own; a clone
  // started while it is in use (from a component's copy) takes a fresh one.
  CloneContext spare;
  std::shared_ptr<GameObject> copy;
  {
    CloneContext& ctx = cloning_ ? spare : cloneContext_;
    // Emptied however the copy ends: the copies are owned by the hierarchy, not the context.
    struct InUse {
      bool& flag;
      const bool was;
      CloneContext& ctx;
      InUse(bool& f, CloneContext& c) : flag(f), was(f), ctx(c) { flag = true; }
      ~InUse() {
        ctx.Clear();
        flag = was;
      }
    } inUse(cloning_, ctx);
    {
      // A component copy that throws must not leave the context pointing at this dead frame.
      CloneContext::Scope active(ctx);
      copy = CopyHierarchy(original, ctx);
    }
    ctx.Sort();
    for (HandleBase* h : ctx.noted) h->Remap(ctx);
  }
  if (position) {
    copy->transform_.localPosition = *position;
    copy->transform_.localRotation = 0;
  }
  GameObject* raw = copy.get();
  (parent ? parent->children_ : roots_).push_back(std::move(copy));
  Adopt(raw, parent);
  objectCount_ += CountSubtree(raw);
  ChangedUnder(raw);
  if (loaded_ && raw->activeInHierarchy()) RunCreation(raw);
  return raw;
}

GameObject* Scene::Clone(const GameObject* original, GameObject* parent) { return CloneInto(original, parent, nullptr); }

GameObject* Scene::Clone(const GameObject* original, Vec3 position) { return CloneInto(original, nullptr, &position); }

// ---- destroy ----

void Scene::Destroy(GameObject* o, float delay) {
  if (!o || o->destroyed_) return;
  if (delay <= 0) o->destroyPending_ = true;
  pendingDestroys_.push_back(PendingDestroy{ObjRef(o), now() + std::max(0.0f, delay)});
}

void Scene::DestroyNow(GameObject* o) {
  if (o->destroyed_) return;
  std::shared_ptr<GameObject> keep = o->shared_from_this();
  if (loaded_ && o->activeInHierarchy()) RunDisable(o);
  BehaviourLease lease(*this);
  BehaviourList& list = lease.list;
  VisitFrom(o, NotDestroyed, [&](GameObject* obj) { AddBehaviours(obj, list); });
  for (auto& b : list)
    if (b->awoken_ && !b->removed()) b->OnDestroy();
  size_t destroyed = 0;
  VisitFrom(o, NotDestroyed, [&destroyed](GameObject* obj) {
    obj->destroyed_ = true;
    ++destroyed;
  });
  ChangedUnder(o);
  // One pass over the timed calls for the whole hierarchy rather than one for each behaviour.
  std::vector<const Behaviour*>& dying = dyingBehaviours_;
  dying.clear();
  for (auto& b : list) dying.push_back(b.get());
  std::sort(dying.begin(), dying.end(), std::less<const Behaviour*>());
  timers_.CancelAllOf(dying);
  for (auto& r : routines_) {
    if (!r.owner) r.stopped = true;
  }
  ReapRoutines();
  objectCount_ -= std::min(objectCount_, destroyed);
  if (closingUpLater_) {
    leftInLists_.push_back(o->parent_);  // closed up by RunDestroys
  } else {
    auto& sib = SiblingsOf(o);
    sib.erase(std::remove_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == o; }), sib.end());
  }
  ChangedUnder(o);  // its parent link is still there
}

void Scene::RunDestroys(double t) {
  // Components removed this frame leave their objects now.
  for (ObjRef& ref : withRemoved_) {
    if (GameObject* o = ref.get()) {
      auto& cs = o->components_;
      // Lookups already pass over removed components, so their version stays as it is.
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->removed_; }), cs.end());
      ChangedUnder(o);
    }
  }
  withRemoved_.clear();
  if (pendingDestroys_.empty()) return;
  // The due ones move to a kept list (taken, so a destroy inside a destroy gets its own); the
  // rest close up in order.
  std::vector<PendingDestroy> due;
  due.swap(dueDestroys_);
  size_t kept = 0;
  for (auto& d : pendingDestroys_) {
    if (d.due <= t)
      due.push_back(std::move(d));
    else
      pendingDestroys_[kept++] = std::move(d);
  }
  pendingDestroys_.erase(pendingDestroys_.begin() + static_cast<std::ptrdiff_t>(kept), pendingDestroys_.end());
  // A frame often destroys dozens of objects under one parent (the fit test's markers on the
  // board): each one's lifecycle ends in turn, but the sibling lists are closed up once at the
  // end, not shifted for every object.
  closingUpLater_ = true;
  for (auto& d : due)
    if (GameObject* o = d.object.get()) DestroyNow(o);
  closingUpLater_ = false;
  CloseUpSiblingLists();
  due.clear();
  if (dueDestroys_.capacity() < due.capacity()) dueDestroys_.swap(due);
}

void Scene::CloseUpSiblingLists() {
  std::vector<GameObject*>& parents = leftInLists_;  // null for the roots
  std::sort(parents.begin(), parents.end(), std::less<GameObject*>());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  // A list under a destroyed object goes with it. Decided before any list is closed up: that
  // frees the destroyed objects, and with them their lists.
  parents.erase(std::remove_if(parents.begin(), parents.end(), [](const GameObject* p) { return p && p->destroyed_; }),
                parents.end());
  for (GameObject* p : parents) {
    auto& list = p ? p->children_ : roots_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->destroyed_; }), list.end());
  }
  parents.clear();
}

void Scene::DestroyAll() {
  std::vector<std::shared_ptr<GameObject>> roots = roots_;
  for (auto& r : roots) DestroyNow(r.get());
  pendingDestroys_.clear();
  pendingStarts_.clear();
  timers_.Clear();
}

// ---- routines ----

RoutineId Scene::StartRoutine(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = nextRoutine_++;
  routines_.push_back(RoutineEntry{id, Handle<Behaviour>(owner), owner, h});
  // A routine runs at once until its first wait.
  RoutineEntry* e = &routines_.back();
  if (!ResumeRoutine(*e)) {
    for (auto& r : routines_)
      if (r.id == id) r.stopped = true;
  }
  ReapRoutines();
  return id;
}

bool Scene::ResumeRoutine(RoutineEntry& e) {
  Routine::Handle h = e.handle;
  const RoutineId id = e.id;
  h.promise().ready = nullptr;
  h.promise().wakeAt = -1;
  running_.push_back(id);
  h.resume();  // may start other routines and so move the entries vector
  running_.pop_back();
  if (h.done()) {
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& ex) {
        Debug::Log(std::string("Routine ended with an error: ") + ex.what());
      } catch (...) {
        Debug::Log("Routine ended with an error");
      }
    }
    return false;
  }
  return true;
}

std::vector<Scene::PendingRoutine> Scene::PendingRoutines() const {
  std::vector<PendingRoutine> out;
  for (const RoutineEntry& r : routines_)
    if (!r.stopped && r.owner && r.handle && !r.handle.done())
      out.push_back(PendingRoutine{r.key, r.handle.promise().function, r.handle.promise().wakeAt});
  return out;
}

void Scene::RunRoutines(double) {
  std::vector<RoutineId> ids;
  ids.reserve(routines_.size());
  for (auto& r : routines_) ids.push_back(r.id);
  for (RoutineId id : ids) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.id == id; });
    if (it == routines_.end() || it->stopped) continue;
    Behaviour* owner = it->owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      it->stopped = true;
      continue;
    }
    auto& ready = it->handle.promise().ready;
    if (ready && !ready()) continue;
    if (!ResumeRoutine(*it)) {
      auto again = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.id == id; });
      if (again != routines_.end()) again->stopped = true;
    }
  }
  ReapRoutines();
}

void Scene::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
  ReapRoutines();
}

void Scene::StopRoutinesOf(const Behaviour* owner) {
  for (auto& r : routines_)
    if (r.key == owner) r.stopped = true;
  ReapRoutines();
}

void Scene::ReapRoutines() {
  // A routine that is running right now is destroyed once it next suspends or ends.
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->stopped && std::find(running_.begin(), running_.end(), it->id) == running_.end()) {
      it->handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- frames ----

void Scene::RunUpdates() {
  // Copied out first: an Update may change the hierarchy, and with it the kept set.
  if (const ActiveSet* active = Active()) {
    updating_.assign(active->behaviours.begin(), active->behaviours.end());
  } else {
    ActiveSet walked;
    CollectActive(walked);
    updating_ = std::move(walked.behaviours);
  }
  // While no Update has changed the hierarchy, every behaviour in the list is on an active
  // object, so only its own flags need a look.
  const uint64_t walkedAt = structure_;
  for (Behaviour* b : updating_) {
    if (!b->started_ || b->withoutUpdate_) continue;
    if (structure_ == walkedAt ? b->enabled && !b->removed() : b->isActiveAndEnabled()) b->Update();
  }
}

// Bodies move first, then animations pose objects; one walk finds both.
void Scene::StepPhysicsAndAnimations(float dt) {
  ActiveSet walked;
  const ActiveSet* active = Active();
  if (!active) {
    CollectActive(walked);
    active = &walked;
  }
  // As in RunUpdates: until a step changes the hierarchy, the animators' objects are active.
  const uint64_t walkedAt = structure_;
  std::vector<Component*>& bodies = stepping_;
  std::vector<Animator*>& animators = animating_;
  bodies.assign(active->bodies.begin(), active->bodies.end());
  animators.assign(active->animators.begin(), active->animators.end());
  for (Component* c : bodies) {
    if (auto* b = ComponentAs<Rigidbody>(c)) b->Step(dt);
    if (auto* b = ComponentAs<Rigidbody2D>(c)) b->Step(dt);
  }
  for (Animator* a : animators)
    if (!a->removed() && (structure_ == walkedAt || a->gameObject()->activeInHierarchy())) a->Advance(dt);
}

}  // namespace zel
