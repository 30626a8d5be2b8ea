// The include rules between the source folders, read from the sources themselves: the engine
// includes nothing of the game, the game reaches no window or network library directly, and the
// game folders include each other one way only (no circle), so any of them can be read, built and
// tested with only the folders below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string from;    // file, relative to src/
  std::string folder;  // top folder of the file
  std::string target;  // what it includes, as written
  bool quoted;         // "..." (the project's own) or <...>
};

std::string TopFolder(const std::string& relative) { return relative.substr(0, relative.find('/')); }

std::vector<Include> ReadIncludes() {
  std::vector<Include> out;
  const fs::path src = fs::path(ZEL_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string relative = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const size_t hash = line.find_first_not_of(" \t");
      if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
      const size_t open = line.find_first_of("\"<", hash + 8);
      if (open == std::string::npos) continue;
      const size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
      if (close == std::string::npos) continue;
      out.push_back({relative, TopFolder(relative), line.substr(open + 1, close - open - 1), line[open] == '"'});
    }
  }
  return out;
}

const std::set<std::string> kGameFolders = {"shared", "board", "rules",  "powerups",
                                            "levels", "falling", "scores", "shell"};

TEST(IncludeLayers, EngineIncludesOnlyItself) {
  for (const Include& inc : ReadIncludes()) {
    if (inc.folder != "engine" || !inc.quoted) continue;
    EXPECT_EQ(TopFolder(inc.target), "engine") << inc.from << " includes " << inc.target;
  }
}

TEST(IncludeLayers, GameReachesWindowAndNetworkOnlyThroughTheEngine) {
  const std::set<std::string> gameSide = [] {
    std::set<std::string> s = kGameFolders;
    s.insert({"scene", "tools"});
    return s;
  }();
  for (const Include& inc : ReadIncludes()) {
    if (!gameSide.count(inc.folder) || inc.quoted) continue;
    EXPECT_NE(inc.target.rfind("SDL", 0), 0u) << inc.from << " includes <" << inc.target << ">";
    EXPECT_NE(inc.target.rfind("curl", 0), 0u) << inc.from << " includes <" << inc.target << ">";
  }
}

TEST(IncludeLayers, SharedHeaderIncludesNoGameFolder) {
  for (const Include& inc : ReadIncludes()) {
    if (inc.folder != "shared" || !inc.quoted) continue;
    const std::string to = TopFolder(inc.target);
    EXPECT_TRUE(to == "engine" || to == "shared") << inc.from << " includes " << inc.target;
  }
}

// Folder-to-folder edges among the game folders, each with one file that makes it.
TEST(IncludeLayers, GameFoldersIncludeEachOtherOneWay) {
  std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> example file
  for (const Include& inc : ReadIncludes()) {
    const std::string to = TopFolder(inc.target);
    if (!inc.quoted || to == inc.folder || !kGameFolders.count(inc.folder) || !kGameFolders.count(to)) continue;
    edges[inc.folder].emplace(to, inc.from + " includes " + inc.target);
  }
  // Depth-first search; a folder met again while still on the path closes a circle.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::string circle;
  std::function<void(const std::string&)> visit = [&](const std::string& f) {
    state[f] = 1;
    path.push_back(f);
    for (const auto& [to, example] : edges[f]) {
      if (!circle.empty()) break;
      if (state[to] == 1) {
        size_t i = 0;
        while (path[i] != to) ++i;
        for (; i < path.size(); ++i) {
          const std::string& next = i + 1 < path.size() ? path[i + 1] : to;
          circle += "\n  " + path[i] + " -> " + next + " (" + edges[path[i]][next] + ")";
        }
      } else if (state[to] == 0) {
        visit(to);
      }
    }
    path.pop_back();
    state[f] = 2;
  };
  for (const std::string& f : kGameFolders)
    if (state[f] == 0 && circle.empty()) visit(f);
  EXPECT_TRUE(circle.empty()) << "the game folders include each other in a circle:" << circle
                              << "\nbreak one edge: a forward declaration where a header only holds a Handle<T>, "
                                 "or move what both need to shared/";
}

}  // namespace
