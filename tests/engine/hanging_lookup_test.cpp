// A name lookup that never answers, as a hosted database's name can when the resolver is down:
// the frames go on, the request ends with its connect timeout, and neither a frame nor the end of
// the engine waits for the lookup. The lookup is this test program's own getaddrinfo, which hangs
// for names under "hang.invalid" until released and passes every other name on; no network needed.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/http.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace std::chrono_literals;

struct HangingLookups {
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
  int hanging = 0;  // lookups inside getaddrinfo now
  int started = 0;

  bool StillHanging() {
    std::lock_guard<std::mutex> lock(m);
    return hanging > 0;
  }
  void Release() {
    std::unique_lock<std::mutex> lock(m);
    released = true;
    cv.notify_all();
    cv.wait_for(lock, 10s, [this] { return hanging == 0; });
  }
};

HangingLookups& Lookups() {
  static HangingLookups l;
  return l;
}

bool Hangs(const char* node) {
  static const char suffix[] = ".hang.invalid";
  const size_t n = node ? std::strlen(node) : 0, s = sizeof suffix - 1;
  return n >= s && std::strcmp(node + n - s, suffix) == 0;
}

}  // namespace

// Takes the place of the C library's lookup for every caller in this program, libcurl's resolver
// thread included.
extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const struct addrinfo* __restrict hints, struct addrinfo** __restrict res) {
  if (Hangs(node)) {
    HangingLookups& l = Lookups();
    std::unique_lock<std::mutex> lock(l.m);
    ++l.hanging;
    ++l.started;
    l.cv.notify_all();
    l.cv.wait_for(lock, 5s, [&] { return l.released; });  // bounded, so a broken client cannot hang the test
    --l.hanging;
    l.cv.notify_all();
    return EAI_AGAIN;
  }
  using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return real ? real(node, service, hints, res) : EAI_FAIL;
}

TEST(HangingLookup, EveryFrameRunsWhileALookupHangsAndTheEngineEndsWithoutWaitingForIt) {
  zel::HeadlessPlatform platform;
  auto engine = std::make_unique<zel::Engine>(platform, zel::EngineOptions{});
  engine->http().SetTimeouts({200, 1000});
  auto r = zel::Http::Get("http://db.hang.invalid/leaderboard.json");

  // The deterministic loop, a frame about every millisecond. Every frame must end while the lookup
  // still hangs: a frame that waited for it would end only after the lookup gave up.
  int frames = 0, framesAfterTheLookupEnded = 0;
  for (; frames < 5000 && !r->done; ++frames) {
    engine->Frame();
    if (Lookups().started > 0 && !Lookups().StillHanging()) ++framesAfterTheLookupEnded;
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_GT(Lookups().started, 0) << "the request never looked the name up";
  EXPECT_TRUE(r->done) << "the connect timeout ends the request";
  EXPECT_TRUE(r->networkError);
  EXPECT_FALSE(r->error.empty());
  EXPECT_EQ(framesAfterTheLookupEnded, 0) << "a frame waited for the hanging lookup";
  EXPECT_TRUE(Lookups().StillHanging()) << "the answer came only when the lookup gave up";
  EXPECT_GT(frames, 50) << "the frames went on during the connect timeout";

  // A second request still looking its name up when the engine ends.
  auto late = zel::Http::Get("http://other.hang.invalid/x");
  for (int i = 0; i < 2000 && Lookups().started < 2; ++i) {
    engine->Frame();
    std::this_thread::sleep_for(1ms);
  }
  engine.reset();
  EXPECT_TRUE(late->done);
  EXPECT_TRUE(late->networkError);
  EXPECT_TRUE(Lookups().StillHanging()) << "the end of the engine waited for the lookup";
  Lookups().Release();
}
