// Timed calls of behaviours' operations: once after a delay, or repeating with a first delay and
// a period. Due calls run in due-time order, calls due at the same instant in scheduling order,
// and a repeating call that falls due again within the same frame runs again in that frame.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"

namespace zel {

class Behaviour;

// Shortest period a repeating call may have; shorter ones are raised to it, with a log line.
constexpr float kMinRepeatPeriod = 0.001f;

class TimerQueue {
 public:
  void Schedule(Behaviour* target, std::string op, double due, float period);
  void Cancel(const Behaviour* target, std::string_view op);
  void CancelAll(const Behaviour* target);
  // CancelAll for each of targets (sorted by address) in one pass over the calls.
  void CancelAllOf(const std::vector<const Behaviour*>& sortedTargets);
  bool IsPending(const Behaviour* target, std::string_view op) const;
  // Runs every call due at or before now.
  void RunDue(double now);
  size_t size() const { return entries_.size(); }
  // The calls still to run (those of live behaviours), soonest first: what the game is about
  // to do, for tools and bug reports.
  struct PendingCall {
    const Behaviour* target;
    std::string op;
    double due;
    float period;  // 0 for a call that runs once
  };
  std::vector<PendingCall> Pending() const;
  void Clear();

 private:
  struct Entry {
    Handle<Behaviour> target;
    const Behaviour* key;
    std::string op;
    double due;
    float period;
  };
  struct Slot {
    double due;
    uint64_t seq;
    uint64_t id;
    bool operator>(const Slot& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::unordered_map<uint64_t, Entry> entries_;
  std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>> heap_;
  uint64_t nextSeq_ = 0, nextId_ = 0;
};

}  // namespace zel
