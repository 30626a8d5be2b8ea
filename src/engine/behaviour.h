// Behaviours: the components that hold game logic. The engine calls their lifecycle steps
// (Awake, OnEnable, Start, Update, OnDisable, OnDestroy), pointer handlers and focus events;
// they sequence work with timed calls of their own operations by name and with routines.
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/operations.h"
#include "engine/routine.h"

namespace zel {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled(o.enabled) {}

  bool enabled = true;
  unsigned EngineKind() const override { return kBehaviour; }
  // Active object and enabled behaviour.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Most behaviours have no Update of their own; the first call of this one marks them, and the
  // frames after it pass them over. An Update of a subclass therefore never calls this one.
  virtual void Update() { withoutUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Pointer events over this object's collider (world) or its UI rectangle.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  virtual const OperationTable& Operations() const;

  // Timed calls of this behaviour's own operations, by name.
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float delay, float period);
  void CancelInvoke(std::string_view op);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;
  // Runs an operation by name now (animation events use this). False when there is no such name.
  bool SendOperation(std::string_view op);

  // Starts a routine owned by this behaviour; it runs now until its first wait.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class Scene;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool withoutUpdate_ = false;
};

}  // namespace zel
