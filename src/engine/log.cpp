// The debug log. Debug::Log writes to the running engine's log; with no engine running it writes
// to a fallback log nobody reads. A full log drops its older half, so a long run stays bounded.
#include "engine/log.h"

#include <cstdio>

#include "engine/engine.h"

namespace zel {

void Log::Write(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 2);
  lines_.push_back(std::move(line));
}

std::vector<std::string> Log::Take() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

Log& CurrentLog() {
  static Log fallback;
  Engine* e = Engine::Current();
  return e ? e->log() : fallback;
}

void Debug::Log(std::string_view line) { CurrentLog().Write(std::string(line)); }

}  // namespace zel
