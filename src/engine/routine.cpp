// Waits measured on the game clock.
#include "engine/routine.h"

#include "engine/engine.h"

namespace zel {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  Engine* e = Engine::Current();
  const double until = (e ? e->time() : 0.0) + seconds;
  h.promise().wakeAt = until;
  h.promise().ready = [until] {
    Engine* now = Engine::Current();
    return !now || now->time() >= until;
  };
}

}  // namespace zel
