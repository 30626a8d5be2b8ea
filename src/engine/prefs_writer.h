// PrefsWriter: writes the stored settings on a worker thread, so that the durable write (fsync and
// rename) never stalls a frame. Writes are coalesced: a text handed over while another is being
// written replaces any text still waiting, so only the newest values reach the disk. The frame
// thread hands texts over and collects the outcome; Wait returns once everything is written.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zel {

class PrefsStorage;

class PrefsWriter {
 public:
  explicit PrefsWriter(PrefsStorage& storage);
  ~PrefsWriter();  // finishes what was handed over
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  void Submit(std::string text);
  void Wait();

  struct Outcome {
    bool ok = true;
    std::string error;
  };
  // The outcome of the latest write finished since the last call, if any.
  std::optional<Outcome> TakeOutcome();

 private:
  void Run();

  PrefsStorage& storage_;
  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::optional<std::string> pending_;
  std::optional<Outcome> outcome_;
  bool writing_ = false, stop_ = false;
  std::thread thread_;  // started at the first write
};

}  // namespace zel
