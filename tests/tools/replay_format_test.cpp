// Replay files: what is written reads back as the same run (steps exactly, events in order), and
// files that are not replays or are damaged are refused with the line and the reason.
#include <gtest/gtest.h>

#include "tools/replay.h"

using zellory::tools::ReadReplay;
using zellory::tools::Replay;
using zellory::tools::ReplayFrame;
using zellory::tools::WriteReplay;
using Type = zel::InputEvent::Type;

namespace {

zel::InputEvent Pointer(Type t, float x, float y) { return zel::InputEvent{t, {x, y}}; }

Replay Sample() {
  Replay r;
  // The largest 64-bit unsigned value, which a detour through a signed integer or a double would
  // change.
  r.seed = 18446744073709551615ull;
  r.offline = true;
  r.screen = {1080, 1920};
  // Covers both kinds of stored setting, with a negative number and a text whose quotes and spaces
  // need escaping.
  r.prefs = {{"Highscore", 100}, {"UserName", std::string("Ann \"A\" Lee")}, {"Level", -3}};
  const float odd = 0.0171234f;  // a variable window step must come back to the last bit
  // Five frames with equal steps and no events, held as separate entries here so that the writer
  // has something to join into one run.
  for (int i = 0; i < 5; ++i) r.frames.push_back(ReplayFrame{1.0f / 60, {}, {}});
  ReplayFrame press{odd, {Pointer(Type::PointerDown, 360.25f, 1000.5f), Pointer(Type::PointerMove, 361, 999)}, {}};
  r.frames.push_back(press);
  ReplayFrame keys{odd, {}, zel::Vec2{720, 1280}};
  keys.events.push_back(zel::InputEvent{Type::KeyDown, {}, zel::Key::Back});
  keys.events.push_back(zel::InputEvent{Type::KeyUp, {}, zel::Key::Down});
  // The format is line based, so the newline and quotes in this text must be escaped or they would
  // break the event line apart.
  keys.events.push_back(zel::InputEvent{Type::Text, {}, zel::Key::None, "na me \"q\"\n"});
  keys.events.push_back(zel::InputEvent{Type::Focus, {}, zel::Key::None, "", false});
  r.frames.push_back(keys);
  // This frame and the next have the same step but must not be joined: a run's events belong to
  // its first frame, so the PointerUp would arrive one frame early.
  r.frames.push_back(ReplayFrame{0.02f, {}, {}});
  r.frames.push_back(ReplayFrame{0.02f, {Pointer(Type::PointerUp, 0, 0), zel::InputEvent{Type::Quit, {}}}, {}});
  r.finalDump = R"({"score":3})";
  return r;
}

// One entry per frame, whatever runs the replay holds them in.
std::vector<ReplayFrame> PerFrame(const Replay& r) {
  // Brings both replays to the same shape before they are compared, since the same five quiet
  // frames may be five entries in one and a single entry with count 5 in the other.
  std::vector<ReplayFrame> out;
  for (const ReplayFrame& f : r.frames)
    for (uint64_t k = 0; k < f.count; ++k) {
      ReplayFrame one;
      one.delta = f.delta;
      // Only the first frame of a run carries its events and screen change. A run of 3 with one
      // key event becomes a frame with that event and two quiet ones.
      if (k == 0) {
        one.events = f.events;
        one.screen = f.screen;
      }
      out.push_back(std::move(one));
    }
  return out;
}

}  // namespace

TEST(ReplayFormat, WhatIsWrittenReadsBackAsTheSameRun) {
  const Replay in = Sample();
  const std::string text = WriteReplay(in);
  EXPECT_NE(text.find("frames 5 "), std::string::npos) << "quiet frames are written as one run:\n" << text;
  Replay out;
  std::string why;
  ASSERT_TRUE(ReadReplay(text, out, &why)) << why << "\n" << text;
  EXPECT_EQ(out.seed, in.seed);
  EXPECT_TRUE(out.offline);
  EXPECT_EQ(out.screen.x, 1080);
  EXPECT_EQ(out.prefs, in.prefs);
  EXPECT_EQ(out.finalDump, in.finalDump);
  const std::vector<ReplayFrame> written = PerFrame(in), read = PerFrame(out);
  // The loop indexes both lists by the same i, so unequal lengths have to end the test here.
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    const ReplayFrame& a = written[i];
    const ReplayFrame& b = read[i];
    // EXPECT_EQ compares floats exactly, so the step must be written with enough digits to restore
    // the same value; a rounded step would fail here.
    EXPECT_EQ(a.delta, b.delta) << "frame " << i;  // bit for bit
    EXPECT_EQ(a.screen.has_value(), b.screen.has_value()) << "frame " << i;
    ASSERT_EQ(a.events.size(), b.events.size()) << "frame " << i;
    for (size_t k = 0; k < a.events.size(); ++k) {
      EXPECT_EQ(a.events[k].type, b.events[k].type);
      EXPECT_EQ(a.events[k].pos.x, b.events[k].pos.x);
      EXPECT_EQ(a.events[k].pos.y, b.events[k].pos.y);
      EXPECT_EQ(a.events[k].key, b.events[k].key);
      EXPECT_EQ(a.events[k].text, b.events[k].text);
      EXPECT_EQ(a.events[k].focus, b.events[k].focus);
    }
  }
}

TEST(ReplayFormat, DamagedFilesAreRefusedWithTheLineAndReason) {
  const std::string head = "zellory-replay 1\nseed 1\n";
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "empty"},
      {"PK\x03\x04 not a replay", "line 1: not a zellory replay"},
      {"zellory-replay 2\nseed 1\n", "line 1: not a zellory replay"},
      {"zellory-replay 1\nframe 0.016\n", "no seed line"},
      {head + "seed x\n", "line 3: seed needs a whole number"},
      {head + "frame -0.5\n", "line 3: a frame step must be from 0 to 10 seconds"},
      {head + "frames 3 11\n", "line 3: a frame step must be from 0 to 10 seconds"},
      {head + "frame nan\n", "line 3: frame needs its time step"},
      {head + "frames 99999999999 0.016\n", "line 3: too many frames"},
      {head + "event down 1\n", "line 3: a pointer event needs two pixel coordinates"},
      {head + "event keydown escape\n", "line 3: unknown key"},
      {head + "event text bare\n", "line 3: a text event needs a quoted JSON text"},
      {head + "event teleport\n", "line 3: unknown event"},
      {head + "prefs [1,2]\n", "line 3: prefs must be a JSON record"},
      {head + "prefs {\"Level\":1.5}\n", "line 3: stored setting \"Level\" is neither"},
      {head + "prefs {\"Level\":99999999999}\n", "neither a 32-bit integer"},
      {head + "screen 0 100\n", "line 3: screen needs"},
      {head + "final {\"a\":1}\nframe 0.016\n", "line 4: nothing may follow the final line"},
      {head + "final {broken\n", "line 3: the final state is not a JSON record"},
      {head + "jump 3\n", "line 3: unknown line \"jump\""},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string why;
    EXPECT_FALSE(ReadReplay(c.text, r, &why)) << c.text;
    // The reason is matched as a part of the message, so a case may give just its telling words.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " gave: " << why;
  }
}

TEST(ReplayFormat, EventsAfterTheLastFrameNeverReachedTheEngine) {
  Replay r;
  std::string why;
  // An event line belongs to the frame line after it. The press here has none after it, so it is
  // dropped without the file being refused, and the \r\n line ends are accepted too.
  ASSERT_TRUE(ReadReplay("zellory-replay 1\r\nseed 7\r\nframe 0\r\nframe 0.5\r\nevent down 1 2\r\n", r, &why)) << why;
  ASSERT_EQ(r.frames.size(), 2u) << "a frame of no measurable time is still a frame";
  EXPECT_TRUE(r.frames[0].events.empty());
  EXPECT_EQ(r.seed, 7u);
}

// A day of quiet frames (the most a replay may hold) is one line in the file and one run in memory, not millions of entries.
TEST(ReplayFormat, ALongRunOfFramesStaysOneEntry) {
  Replay r;
  std::string why;
  ASSERT_TRUE(ReadReplay("zellory-replay 1\nseed 1\nevent down 1 2\nframes 5183999 0.01\nframe 0.02\n", r, &why)) << why;
  // The steps 0.01 and 0.02 differ, so the frames stay two entries: a run of 5183999 and a single
  // frame, together 5184000, which is 24 hours at 60 frames a second and exactly the limit.
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0].count, 5183999u);
  EXPECT_EQ(r.frames[0].events.size(), 1u) << "the events belong to the run's first frame";
  EXPECT_EQ(r.frames[1].count, 1u);
  // Writing gives back the same lines, with the event ahead of the run whose first frame it
  // belongs to.
  EXPECT_NE(WriteReplay(r).find("event down 1 2\nframes 5183999 0.01\nframe 0.02\n"), std::string::npos);
  EXPECT_FALSE(ReadReplay("zellory-replay 1\nseed 1\nframes 5184000 0.01\nframe 0.02\n", r, &why));
  EXPECT_NE(why.find("line 4: too many frames"), std::string::npos) << why;
}
