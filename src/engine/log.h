// The debug log: plain lines, kept in memory for tests and tools and echoed to stderr when asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zel {

class Log {
 public:
  void Write(std::string line);
  // Lines written since the last call to Take (tests and the scenario dump read them this way).
  std::vector<std::string> Take();
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetEcho(bool echo) { echo_ = echo; }
  void SetCapacity(size_t cap) { capacity_ = cap; }

 private:
  std::vector<std::string> lines_;
  size_t capacity_ = 20000;
  bool echo_ = false;
};

// The log of the running engine (or a process-wide fallback log when none runs).
Log& CurrentLog();

namespace Debug {
void Log(std::string_view line);
}

}  // namespace zel
