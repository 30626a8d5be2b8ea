// While pictures are being painted, a new canvas takes the storage of one finished before it
// (see Canvas::Store in the art's raster): what a picture comes out as must not depend on what
// that storage held, nor on how many pictures are painted at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sprite_painting.h"
#include "scene/art/painters.h"
#include "scene/art/raster.h"

namespace paint = zellory::art::paint;

namespace {

TEST(CanvasStorage, APictureComesOutTheSameOnStorageAnotherOneUsed) {
  // Painted with nothing else in progress: on storage of their own.
  const std::shared_ptr<zel::Texture> ring = paint::Ring(), star = paint::Star(), background = paint::Background();
  {
    const zellory::art::Canvas inProgress(8, 8, 1);  // finished canvases' storage is kept meanwhile
    // The star leaves its storage behind and the ring, the same size, is painted on it.
    EXPECT_EQ(paint::Star()->pixels, star->pixels);
    EXPECT_EQ(paint::Ring()->pixels, ring->pixels);
    EXPECT_EQ(paint::Background()->pixels, background->pixels);
  }
  // Many at once on several threads, taking each other's storage.
  const std::shared_ptr<zel::Texture> expected[] = {ring, star, background};
  std::vector<std::shared_ptr<zel::Texture>> again(12);
  zel::RunSideBySide(again.size(), [&](size_t i) {
    again[i] = i % 3 == 0 ? paint::Ring() : i % 3 == 1 ? paint::Star() : paint::Background();
  });
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->pixels, expected[i % 3]->pixels) << "picture " << i;
}

}  // namespace
