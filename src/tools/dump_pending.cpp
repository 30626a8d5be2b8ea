// What the game is about to do: the timed calls still to run (soonest first) and the routines
// still running, each with its owner (object and behaviour) and the seconds until it is due.
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "tools/dump_sections.h"

namespace zellory::tools {

namespace {

zel::JsonValue Owner(const zel::Behaviour* b) {
  return {{"object", b ? zel::JsonValue(b->gameObject()->name) : zel::JsonValue(nullptr)},
          {"behaviour", b ? b->TypeName() : ""}};
}

// "zel::Routine zellory::Blaster::Sweep(float)" reads "Blaster::Sweep".
std::string RoutineName(const std::string& function) {
  std::string s = function.substr(0, function.find('('));
  if (const size_t space = s.rfind(' '); space != std::string::npos) s = s.substr(space + 1);
  for (const char* ns : {"zellory::tools::", "zellory::", "zel::"})
    if (s.rfind(ns, 0) == 0) s = s.substr(std::string(ns).size());
  return s;
}

}  // namespace

zel::JsonValue DumpPending(const DumpContext& c) {
  zel::JsonValue calls = zel::JsonValue::array(), routines = zel::JsonValue::array();
  if (c.scene) {
    const double now = c.engine.time();
    for (const auto& p : c.scene->timers().Pending()) {
      zel::JsonValue e = Owner(p.target);
      e["name"] = p.op;
      e["in"] = Rounded(static_cast<float>(p.due - now));
      e["period"] = Rounded(p.period);
      calls.push_back(std::move(e));
    }
    for (const auto& r : c.scene->PendingRoutines()) {
      zel::JsonValue e = Owner(r.owner);
      e["name"] = RoutineName(r.function);
      e["in"] = r.wakeAt < 0 ? zel::JsonValue(nullptr) : Rounded(static_cast<float>(r.wakeAt - now));
      routines.push_back(std::move(e));
    }
  }
  return {{"calls", std::move(calls)}, {"routines", std::move(routines)}};
}

}  // namespace zellory::tools
