// The settings writer's worker thread: one write at a time, the newest text wins.
#include "engine/prefs_writer.h"

#include "engine/prefs.h"

namespace zel {

PrefsWriter::PrefsWriter(PrefsStorage& storage) : storage_(storage) {}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PrefsWriter::Submit(std::string text) {
#ifdef __EMSCRIPTEN__
  // A page runs without threads. Its settings file is in memory, so the write is quick, and the
  // copy to the browser's storage that follows it runs in the background anyway.
  Outcome o;
  o.ok = storage_.Save(text, &o.error);
  std::lock_guard<std::mutex> lock(mutex_);
  outcome_ = std::move(o);
  return;
#endif
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(text);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  work_.notify_one();
}

void PrefsWriter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<PrefsWriter::Outcome> PrefsWriter::TakeOutcome() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<Outcome> out;
  out.swap(outcome_);
  return out;
}

void PrefsWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return pending_ || stop_; });
    // Stopping still writes what is waiting: the last values of a run must reach the disk.
    if (!pending_) return;
    std::string text = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    Outcome o;
    o.ok = storage_.Save(text, &o.error);
    lock.lock();
    writing_ = false;
    outcome_ = std::move(o);
    done_.notify_all();
  }
}

}  // namespace zel
