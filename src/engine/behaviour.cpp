// Behaviours: timed calls by operation name and routines, routed to the owning scene.
#include "engine/behaviour.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace zel {

namespace {
// Null while the behaviour has no game object; the calls below then do nothing, apart from
// StartCoroutine, which logs the refusal.
Scene* SceneOf(const Behaviour* b) {
  return b->gameObject() ? b->gameObject()->scene() : nullptr;
}
}  // namespace

bool Behaviour::isActiveAndEnabled() const {
  return enabled && !removed() && gameObject() && gameObject()->activeInHierarchy();
}

const OperationTable& Behaviour::Operations() const {
  static const OperationTable none;
  return none;
}

// A single call is a schedule with period 0, so it goes through the same name check and delay
// clamp as a repeating one.
void Behaviour::Invoke(std::string_view op, float delay) { InvokeRepeating(op, delay, 0); }

void Behaviour::InvokeRepeating(std::string_view op, float delay, float period) {
  Scene* s = SceneOf(this);
  if (!s) return;
  if (!FindOperation(Operations(), op)) {
    Debug::Log("Trying to Invoke method: " + std::string(TypeName()) + "." + std::string(op) +
               " couldn't be called.");
    return;
  }
  if (period < 0) period = 0;
  // Zero passes untouched because Invoke relies on it; a period of 0.0002 is raised to the
  // minimum.
  if (period > 0 && period < kMinRepeatPeriod) {
    Debug::Log("InvokeRepeating " + std::string(op) + ": period raised to the minimum of 0.001 s");
    period = kMinRepeatPeriod;
  }
  if (delay < 0) delay = 0;
  // The timer gets an absolute due time: at scene time 12, a delay of 1.5 gives 13.5.
  s->timers().Schedule(this, std::string(op), s->now() + delay, period);
}

void Behaviour::CancelInvoke(std::string_view op) {
  if (Scene* s = SceneOf(this)) s->timers().Cancel(this, op);
}

void Behaviour::CancelInvoke() {
  if (Scene* s = SceneOf(this)) s->timers().CancelAll(this);
}

bool Behaviour::IsInvoking(std::string_view op) const {
  Scene* s = SceneOf(this);
  return s && s->timers().IsPending(this, op);
}

// The call happens at once and does not test whether the behaviour is enabled or its object
// active.
bool Behaviour::SendOperation(std::string_view op) {
  const Operation* o = FindOperation(Operations(), op);
  if (!o) return false;
  o->call(*this);
  return true;
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  Scene* s = SceneOf(this);
  // A scene implies a game object, so the second test can dereference it. The object has to be
  // active, but a disabled behaviour may still start routines.
  if (!s || !gameObject()->activeInHierarchy()) {
    Debug::Log(std::string("Coroutine couldn't be started because the game object is inactive: ") + TypeName());
    return 0;
  }
  return s->StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
  if (Scene* s = SceneOf(this)) s->StopRoutine(id);
}

void Behaviour::StopAllCoroutines() {
  if (Scene* s = SceneOf(this)) s->StopRoutinesOf(this);
}

}  // namespace zel
