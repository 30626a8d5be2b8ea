// The settings of the build: defaults, every key read from JSON, and bad files refused whole
// with a reason, leaving the settings as they were.
#include <gtest/gtest.h>

#include <string>

#include "app/config.h"
#include "support/temp_dir.h"

namespace {

using zellory::DefaultAppConfig;
using zellory::LoadConfigFile;
using zellory::ParseConfigText;

// The version is expected in two places, the default settings and BuildVersion(), and both must
// change together.
TEST(Config, DefaultsNameEveryLinkWithPlaceholders) {
  const zel::AppConfig c = DefaultAppConfig();
  EXPECT_EQ(c.version, "1.4");
  EXPECT_EQ(zellory::BuildVersion(), "1.4");
  EXPECT_EQ(c.databaseUrl, "http://127.0.0.1:8765");
  EXPECT_TRUE(c.databaseToken.empty());
  EXPECT_FALSE(c.forceOffline);
  for (const char* name : {"storePage", "developerPage", "socialPage", "videoChannel", "game1", "game2", "game3",
                           "game4", "updateLink"}) {
    const std::string url = c.Link(name);
    // rfind from position 0 succeeds only if the link begins with the placeholder address; a match
    // further in does not count.
    EXPECT_EQ(url.rfind("https://example.com/", 0), 0u) << name << " = " << url;
  }
}

TEST(Config, EveryKeyIsRead) {
  zel::AppConfig c = DefaultAppConfig();
  std::string error;
  // The text carries a comment on purpose, so the parser has to accept more than strict JSON. It
  // also adds a link name that the defaults are not asked for elsewhere, to show that the set of
  // links is open.
  ASSERT_TRUE(ParseConfigText(R"({
      // comments are allowed
      "version": "2.0",
      "databaseUrl": "https://db.example.org/zellory/",
      "databaseToken": "s3cret",
      "forceOffline": true,
      "links": { "storePage": "https://shop.example.org/z", "extra": "http://example.org/x" }
    })", c, &error)) << error;
  EXPECT_EQ(c.version, "2.0");
  EXPECT_EQ(c.databaseUrl, "https://db.example.org/zellory");  // no trailing slash to double up
  EXPECT_EQ(c.databaseToken, "s3cret");
  EXPECT_TRUE(c.forceOffline);
  EXPECT_EQ(c.Link("storePage"), "https://shop.example.org/z");
  EXPECT_EQ(c.Link("extra"), "http://example.org/x");
  EXPECT_EQ(c.Link("updateLink"), DefaultAppConfig().Link("updateLink"));  // untouched links keep defaults
}

TEST(Config, AnEmptyObjectChangesNothing) {
  zel::AppConfig c = DefaultAppConfig();
  std::string error;
  ASSERT_TRUE(ParseConfigText("{}", c, &error)) << error;
  EXPECT_EQ(c.version, DefaultAppConfig().version);
  EXPECT_EQ(c.links, DefaultAppConfig().links);
}

// The rows go from text that is not JSON, through a wrong top-level type, to single keys with a
// wrong type or a refused value. Each expects the message to name the offending key or the kind of
// problem.
TEST(Config, BadSettingsAreRefusedWhole) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"", "JSON"},
      {"{\"version\": \"2.0\",}", "JSON"},
      {"[1, 2]", "object"},
      {"{\"version\": 2}", "version"},
      {"{\"version\": \"\"}", "version"},
      {"{\"databaseUrl\": \"ftp://example.org\"}", "databaseUrl"},
      {"{\"databaseUrl\": \"file:///etc/passwd\"}", "databaseUrl"},
      {"{\"databaseUrl\": \"http://a b\"}", "databaseUrl"},
      {"{\"databaseToken\": \"a b\"}", "databaseToken"},
      {"{\"databaseToken\": 5}", "databaseToken"},
      {"{\"forceOffline\": \"yes\"}", "forceOffline"},
      {"{\"links\": []}", "links"},
      {"{\"links\": {\"storePage\": \"javascript:alert(1)\"}}", "storePage"},
      {"{\"links\": {\"game1\": \"https://x.example; rm -rf /\"}}", "game1"},
      {"{\"links\": {\"game2\": 7}}", "game2"},
      {"{\"databaseURL\": \"http://127.0.0.1:1\"}", "databaseURL"},  // misspelt keys are not ignored
  };
  for (const Case& k : cases) {
    // Every row starts from fresh settings, so a change left by one cannot hide or cause a failure
    // in the next.
    zel::AppConfig c = DefaultAppConfig();
    // A marker that differs from both the default version and the "2.0" in the table, so either an
    // overwrite or a reset to defaults would be noticed.
    c.version = "before";
    std::string error;
    EXPECT_FALSE(ParseConfigText(k.text, c, &error)) << k.text;
    EXPECT_NE(error.find(k.mentions), std::string::npos) << k.text << " -> " << error;
    EXPECT_EQ(c.version, "before") << k.text;
    EXPECT_EQ(c.links, DefaultAppConfig().links) << k.text;
  }
}

TEST(ConfigFile, IsReadFromDisk) {
  zeltest::TempDir dir;
  zeltest::WriteFile(dir / "z.json", R"({"version": "1.5", "forceOffline": true})");
  zel::AppConfig c = DefaultAppConfig();
  std::string error;
  ASSERT_TRUE(LoadConfigFile(dir / "z.json", c, &error)) << error;
  EXPECT_EQ(c.version, "1.5");
  EXPECT_TRUE(c.forceOffline);
}

TEST(ConfigFile, ProblemsNameTheFileAndTheReason) {
  zeltest::TempDir dir;
  zeltest::WriteFile(dir / "bad.json", "{ nope");
  // 2 << 20 is 2097152 characters, or 2 MiB. The JSON itself is well formed, so the size is the
  // only reason left to refuse it.
  zeltest::WriteFile(dir / "big.json", "{\"version\": \"" + std::string(2 << 20, 'x') + "\"}");
  struct Case {
    std::string path;
    const char* mentions;
  };
  // The folder has a row of its own because on POSIX systems opening a directory for reading can
  // succeed, with the error coming only at the read.
  const Case cases[] = {
      {dir / "missing.json", "No such file"},
      {dir.path(), "folder"},
      {dir / "bad.json", "JSON"},
      {dir / "big.json", "too large"},
  };
  for (const Case& k : cases) {
    zel::AppConfig c = DefaultAppConfig();
    std::string error;
    EXPECT_FALSE(LoadConfigFile(k.path, c, &error)) << k.path;
    // The message must begin with the path exactly as it was passed in, not merely contain it.
    EXPECT_EQ(error.rfind(k.path, 0), 0u) << error;
    EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
  }
}

}  // namespace
