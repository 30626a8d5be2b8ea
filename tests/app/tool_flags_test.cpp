// The tools' flags on the command line: what each takes, which go together, and that a bad form
// is a usage error (2) with one line naming the problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli.h"

namespace {

// Checks ParseCommandLine on its own, so no game is started. Parse puts a program name in front of
// the list, because the parser expects argv[0] to be there, and then hands over pointers into its
// own copy of the strings, which live only for the call. One test reads the accepted command back
// field by field; the other runs a table of bad lists and looks at the exit code and the error
// text.
zellory::ParseOutcome Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zellory");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return zellory::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(ToolFlags, EachIsTakenAndTheyCombineAsTheToolsAllow) {
  // The script name holds a space and must come through as one argument, since the parser gets
  // words that are already split.
  auto r = Parse({"--headless", "--script", "a b.zs", "--record", "r.zreplay", "--seed", "4"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.command.script, "a b.zs");
  EXPECT_EQ(r.command.record, "r.zreplay");
  r = Parse({"--autoplay", "200", "--record", "r.zreplay"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.command.autoplay, 200);
  // A flag left out must read as its default: hasty is false here, and bombs is 0 further down.
  EXPECT_FALSE(r.command.hasty);
  r = Parse({"--headless", "--autoplay", "3", "--hasty"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_TRUE(r.command.hasty);
  EXPECT_EQ(r.command.bombs, 0);
  r = Parse({"--headless", "--autoplay", "3", "--bombs", "2"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.command.bombs, 2);
  r = Parse({"--headless", "--replay", "r.zreplay"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.command.replay, "r.zreplay");
  // The field is an optional, so a run without --autoplay is told apart from one with a number.
  EXPECT_FALSE(r.command.autoplay.has_value());
}

TEST(ToolFlags, BadFormsAreUsageErrorsNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--autoplay", "0"}, "--autoplay"},
      {{"--autoplay", "many"}, "--autoplay"},
      {{"--autoplay", "2000000"}, "--autoplay"},
      {{"--script", "a.zs", "--autoplay", "2"}, "excludes"},
      {{"--script", "a.zs", "--replay", "r"}, "excludes"},
      {{"--autoplay", "2", "--replay", "r"}, "excludes"},
      {{"--replay", "r", "--record", "s"}, "excludes"},
      {{"--script", "a.zs", "--screenshot", "x.png"}, "excludes"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--record="}, "--record"},
      {{"--record", ""}, "--record needs a file name"},
      {{"--replay", ""}, "--replay needs a file name"},
      {{"--script"}, "--script"},
      {{"--hasty"}, "--hasty requires --autoplay"},
      {{"--bombs", "2"}, "--bombs requires --autoplay"},
      {{"--autoplay", "2", "--bombs", "0"}, "--bombs"},
      {{"--autoplay", "2", "--bombs", "2", "--record", "r"}, "excludes"},
  };
  for (const Case& c : cases) {
    const auto r = Parse(c.args);
    EXPECT_FALSE(r.run) << c.args[0];
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    // Only a fragment of the message is matched, so its wording may change as long as it still
    // names the flag or says "excludes".
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args[0] << " gave: " << r.error;
    // The text must not end in a line break either, as the search covers the whole string.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
  }
}
