// A headless engine with a scene built by the test, stepped on the fixed 1/60 s clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"

namespace zeltest {

// Every behaviour of these tests writes what happened to it here, in order.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

class EngineTest : public ::testing::Test {
 protected:
  zel::HeadlessPlatform platform;
  zel::Engine engine{platform, zel::EngineOptions{}};

  void SetUp() override { Trace().clear(); }

  // Builds scene 0 with fn and loads it (creation steps and Start run now).
  void Load(std::function<void(zel::Scene&)> fn) {
    engine.RegisterScene(0, std::move(fn));
    engine.LoadScene(0);
  }
  zel::Scene& scene() { return *engine.scene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace zeltest
