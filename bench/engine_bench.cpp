// Engine costs: a headless frame of a busy scene, timed calls in bulk, cloning a piece template.
#include <benchmark/benchmark.h>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "platform/headless/headless_platform.h"

namespace {

// Times three engine jobs on scenes built in code, each with its own headless platform and engine.
// Spinner is the load: its Update turns the object it sits on, and Tick is the target that timed
// calls reach by name. Each benchmark registers a builder for scene 0 and then loads it. The
// builder fills the local pointers that the later loops use, so LoadScene has to come before the
// first Invoke or Clone.
class Spinner : public zel::Behaviour {
  ZEL_COMPONENT(Spinner)
  ZEL_OPERATIONS(Spinner, Tick)
 public:
  int ticks = 0;
  void Update() override { transform().Rotate(1); }
  void Tick() { ++ticks; }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  zel::HeadlessPlatform platform;
  zel::EngineOptions opts;
  opts.buildDrawList = state.range(0) != 0;
  zel::Engine engine(platform, std::move(opts));
  engine.RegisterScene(0, [](zel::Scene& s) {
    zel::GameObject* cam = s.CreateObject("cam");
    cam->tag = "MainCamera";
    cam->AddComponent<zel::Camera>();
    auto sprite = std::make_shared<zel::Sprite>();
    sprite->texture = std::make_shared<zel::Texture>(8, 8);
    for (int i = 0; i < 1000; ++i) {
      zel::GameObject* o = s.CreateObject("cell");
      // Lays the cells out in rows of 40, a tenth of a unit apart: i = 85 lands in column 5 of row
      // 2, at (0.5, 0.2).
      o->transform().localPosition = {static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0};
      o->AddComponent<Spinner>();
      o->AddComponent<zel::SpriteRenderer>()->sprite = sprite;
    }
  });
  engine.LoadScene(0);
  for (auto _ : state) engine.Frame();
  state.SetLabel(state.range(0) ? "with drawing list" : "logic only");
}
BENCHMARK(BM_FrameWith1000Behaviours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Schedule10000TimedCalls(benchmark::State& state) {
  zel::HeadlessPlatform platform;
  zel::Engine engine(platform, zel::EngineOptions{});
  Spinner* sp = nullptr;
  engine.RegisterScene(0, [&](zel::Scene& s) { sp = s.CreateObject("s")->AddComponent<Spinner>(); });
  engine.LoadScene(0);
  for (auto _ : state) {
    // Delays repeat 0 to 9 ms, all shorter than a frame of about 16.7 ms. Calls therefore arrive
    // out of due order: the one after a 9 ms delay is due at once.
    for (int i = 0; i < 10000; ++i) sp->Invoke("Tick", 0.001f * (i % 10));
    engine.Frame();  // 1/60 s: every call is due
  }
  benchmark::DoNotOptimize(sp->ticks);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Schedule10000TimedCalls)->Unit(benchmark::kMillisecond);

void BM_CloneNineCellPiece(benchmark::State& state) {
  zel::HeadlessPlatform platform;
  zel::Engine engine(platform, zel::EngineOptions{});
  zel::GameObject* piece = nullptr;
  zel::GameObject* board = nullptr;
  engine.RegisterScene(0, [&](zel::Scene& s) {
    board = s.CreateObject("board");
    piece = s.CreateObject("Block_9sq");
    piece->SetActive(false);
    auto sprite = std::make_shared<zel::Sprite>();
    for (int i = 0; i < 9; ++i) {
      zel::GameObject* c = s.CreateObject("cell", piece);
      // Three by three, filled downwards: i = 5 gives column 2, row 1, so (2, -1).
      c->transform().localPosition = {static_cast<float>(i % 3), -static_cast<float>(i / 3), 0};
      c->AddComponent<zel::SpriteRenderer>()->sprite = sprite;
      c->AddComponent<zel::Animator>();
      c->AddComponent<Spinner>();
      s.CreateObject("decoration", c)->AddComponent<zel::SpriteRenderer>();
    }
  });
  engine.LoadScene(0);
  int n = 0;
  for (auto _ : state) {
    zel::GameObject* copy = engine.scene()->Clone(piece, board);
    benchmark::DoNotOptimize(copy);
    engine.scene()->Destroy(copy);
    // This frame runs inside the timed loop, so its cost is spread over the 64 clones before it.
    if (++n % 64 == 0) engine.Frame();  // let destroys happen so the scene stays small
  }
}
BENCHMARK(BM_CloneNineCellPiece)->Unit(benchmark::kMicrosecond);

}  // namespace
