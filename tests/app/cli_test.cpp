// The command line: what each accepted form runs, and that every bad form is a usage error (2)
// with a one-line message that names the problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli.h"

namespace {

using zellory::CommandLine;
using zellory::ParseCommandLine;
using zellory::ParseOutcome;

// Puts the program name in front, as in a real argv. This has to happen before the pointers are
// taken, because the insertion moves the strings. The array has no closing null pointer, so the
// parser must go by the count.
ParseOutcome Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zellory");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// An omitted seed or frame count is an empty optional and not zero, which keeps an explicit seed
// of 0 distinct.
TEST(CommandLine, NoFlagsRunsTheWindowWithDefaults) {
  const ParseOutcome r = Parse({});
  ASSERT_TRUE(r.run);
  EXPECT_FALSE(r.command.headless);
  EXPECT_FALSE(r.command.seed.has_value());
  EXPECT_FALSE(r.command.frames.has_value());
  EXPECT_TRUE(r.command.dataDir.empty());
  EXPECT_TRUE(r.command.configPath.empty());
  EXPECT_TRUE(r.command.screenshot.empty());
  EXPECT_FALSE(r.command.offline);
}

TEST(CommandLine, EveryFlagIsTaken) {
  // The seed is the largest 64-bit unsigned value, and the folder contains a space to show that an
  // argument is kept whole.
  const ParseOutcome r = Parse({"--headless", "--seed", "18446744073709551615", "--data-dir", "/tmp/z d",
                                "--config", "c.json", "--frames", "30", "--offline"});
  ASSERT_TRUE(r.run) << r.error;
  const CommandLine& c = r.command;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.seed, 18446744073709551615ull);
  EXPECT_EQ(c.dataDir, "/tmp/z d");
  EXPECT_EQ(c.configPath, "c.json");
  EXPECT_EQ(c.frames, 30);
  EXPECT_TRUE(c.offline);

  // Covers the --flag=value spelling next to the spaced one. The screenshot needs its own command
  // line because it is refused together with --headless.
  const ParseOutcome w = Parse({"--frames=2", "--screenshot", "out.png", "--seed=0"});
  ASSERT_TRUE(w.run) << w.error;
  EXPECT_EQ(w.command.screenshot, "out.png");
  EXPECT_EQ(w.command.seed, 0u);
  EXPECT_EQ(w.command.frames, 2);
}

TEST(CommandLine, HelpPrintsTheFlagsAndExitsZero) {
  for (const char* flag : {"--help", "-h"}) {
    const ParseOutcome r = Parse({flag});
    EXPECT_FALSE(r.run);
    // Help also leaves run false, so the exit code is what separates it from a usage error.
    EXPECT_EQ(r.exitCode, 0);
    for (const char* name : {"--headless", "--seed", "--data-dir", "--config", "--frames", "--screenshot", "--offline",
                             "--version"})
      EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

TEST(CommandLine, VersionIsAskedForNotPrintedHere) {
  // The version comes from the config file, so the program prints it once that is read.
  const ParseOutcome r = Parse({"--version"});
  ASSERT_TRUE(r.run);
  EXPECT_TRUE(r.command.showVersion);
}

TEST(CommandLine, BadFormsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The numbers sit just outside the limits: 0 frames is one below the minimum,
  // 18446744073709551616 is one above the largest seed, and 99999999999 does not fit a 32-bit int.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames"}, "--frames"},
      {{"--frames", "abc"}, "abc"},
      {{"--frames", "0"}, "from 1"},
      {{"--frames", "-4"}, "-4"},
      {{"--frames", "2.5"}, "2.5"},
      {{"--frames", "99999999999"}, "99999999999"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "18446744073709551616"}, "18446744073709551616"},
      {{"--seed", "12x"}, "12x"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--config"}, "--config"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot"},
  };
  for (const Case& c : cases) {
    const ParseOutcome r = Parse(c.args);
    // Joins the arguments so that a failure shows which row of the table broke.
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_FALSE(r.run) << shown;
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << shown << "-> " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << shown << "-> " << r.error;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(r.error.rfind("zellory: ", 0), 0u) << r.error;
  }
}

}  // namespace
