// The queue of timed calls.
#include "engine/timers.h"

#include <algorithm>
#include <functional>

#include "engine/behaviour.h"
#include "engine/object.h"  // Handle<Behaviour>(Behaviour*) is defined there

namespace zel {

void TimerQueue::Schedule(Behaviour* target, std::string op, double due, float period) {
  const uint64_t id = nextId_++;
  entries_.emplace(id, Entry{Handle<Behaviour>(target), target, std::move(op), due, period});
  // The heap only orders ids while the call itself lives in entries_, so cancelling erases the
  // entry and leaves this slot for RunDue to discard.
  heap_.push(Slot{due, nextSeq_++, id});
}

void TimerQueue::Cancel(const Behaviour* target, std::string_view op) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.key == target && it->second.op == op)
      it = entries_.erase(it);
    else
      ++it;
  }
}

void TimerQueue::CancelAll(const Behaviour* target) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.key == target)
      it = entries_.erase(it);
    else
      ++it;
  }
}

void TimerQueue::CancelAllOf(const std::vector<const Behaviour*>& sortedTargets) {
  if (sortedTargets.empty()) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (std::binary_search(sortedTargets.begin(), sortedTargets.end(), it->second.key, std::less<const Behaviour*>()))
      it = entries_.erase(it);
    else
      ++it;
  }
}

bool TimerQueue::IsPending(const Behaviour* target, std::string_view op) const {
  for (const auto& [id, e] : entries_)
    if (e.key == target && e.op == op && e.target) return true;
  return false;
}

std::vector<TimerQueue::PendingCall> TimerQueue::Pending() const {
  std::vector<PendingCall> out;
  auto heap = heap_;  // popped in running order
  while (!heap.empty()) {
    const Slot slot = heap.top();
    heap.pop();
    auto it = entries_.find(slot.id);
    // A repeating call leaves stale slots behind; only the one at its current due time counts.
    if (it == entries_.end() || !it->second.target || it->second.due != slot.due) continue;
    out.push_back(PendingCall{it->second.key, it->second.op, it->second.due, it->second.period});
  }
  return out;
}

void TimerQueue::RunDue(double now) {
  // The top is read afresh each round: an operation may schedule a call already due, which then
  // runs in this same loop.
  while (!heap_.empty() && heap_.top().due <= now) {
    const Slot slot = heap_.top();
    heap_.pop();
    auto it = entries_.find(slot.id);
    if (it == entries_.end()) continue;  // cancelled
    Behaviour* target = it->second.target.get();
    if (!target) {  // its object was destroyed
      entries_.erase(it);
      continue;
    }
    // Copied out because a one-time entry is erased before its operation runs, and the operation
    // itself may cancel a repeating one.
    const std::string op = it->second.op;
    const float period = it->second.period;
    if (period <= 0) entries_.erase(it);
    target->SendOperation(op);
    if (period > 0) {
      // Looked up again because the operation may have erased the entry, or scheduled others and
      // invalidated the old iterator by a rehash.
      auto again = entries_.find(slot.id);
      if (again == entries_.end()) continue;  // cancelled while it ran
      // Counted from the due time rather than now, so late frames cause no drift: due 1.0 with
      // period 0.25 at now 1.6 runs for 1.0, 1.25 and 1.5, then waits at 1.75.
      again->second.due = slot.due + period;
      heap_.push(Slot{again->second.due, nextSeq_++, slot.id});
    }
  }
}

// The id counter is not reset, so a repeating call that clears the queue while running cannot find
// a newer entry under its old id.
void TimerQueue::Clear() {
  entries_.clear();
  heap_ = {};
}

}  // namespace zel
