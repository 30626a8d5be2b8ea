// zellory-icons: writes the application icon at the given sizes into a hicolor icon theme tree,
// OUT/NxN/apps/zellory.png, painted by the game's own art code. Run by the build.
//
//   zellory-icons build/desktop/icons/hicolor 16 32 48 256
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sdl/sdl_png.h"
#include "scene/art/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zellory-icons OUT_DIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 1 || size > 4096) {
      std::fprintf(stderr, "zellory-icons: not an icon size: %s\n", argv[i]);
      return 2;
    }
    const std::string n = std::to_string(size);
    const std::filesystem::path dir = out / (n + "x" + n) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "zellory-icons: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    std::string why;
    const std::string file = (dir / "zellory.png").string();
    if (!zel::SaveTexturePng(*zellory::art::AppIcon(static_cast<int>(size)), file, &why)) {
      std::fprintf(stderr, "zellory-icons: cannot write %s: %s\n", file.c_str(), why.c_str());
      return 1;
    }
  }
  return 0;
}
