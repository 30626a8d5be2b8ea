// The scene's piece catalogue against the consistency rule: every layout list, in order, is its
// template's cells turned by the list's rotation and placed in the top-left corner; every entry
// names exactly one anchor of each slot, and the anchors keep the shape's geometry.
#include <cmath>
#include <set>

#include "board/path.h"
#include "board/shape_scan.h"
#include "game_fixture.h"
#include "scene/catalogue.h"

using zeltest::GameTest;

namespace {

zel::Vec2 Rounded(zel::Vec3 v) { return {std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000}; }

// The template's cells turned by quarter turns about its root, placed with the extent's top-left
// on board (1, -1).
std::vector<zel::Vec2> TurnedTemplate(zel::GameObject* tmpl, int turns) {
  std::vector<zel::Vec2> cells;
  for (const auto& c : tmpl->children()) cells.push_back(Rounded(zel::RotateZ(c->transform().localPosition, 90.0f * turns)));
  float minX = 1e9f, maxY = -1e9f;
  for (const zel::Vec2& p : cells) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  for (zel::Vec2& p : cells) p = {p.x - minX + 1, p.y - maxY - 1};
  return cells;
}

}  // namespace

class Catalogue : public GameTest {};

TEST_F(Catalogue, TemplatesCoverTheTenTypesWithTheFixedRoles) {
  std::set<int> offeredTypes;
  for (int i = 0; i < static_cast<int>(gm().Block.size()); ++i) {
    zellory::BlockType t;
    ASSERT_TRUE(gm().TemplateType(i, &t)) << "template " << i;
    ASSERT_TRUE(zellory::ScanExtentsFor(t, 0).listed) << "template " << i << " has no layout lists";
    if (i != 6) offeredTypes.insert(static_cast<int>(t));
  }
  EXPECT_EQ(offeredTypes.size(), 10u) << "every type is offered by an index other than 6";
  zellory::BlockType t0, t6;
  ASSERT_TRUE(gm().TemplateType(0, &t0));
  EXPECT_EQ(t0, zellory::BlockType::Block_9sq);
  ASSERT_TRUE(gm().TemplateType(6, &t6));
  int copies = 0;
  for (int i = 0; i < static_cast<int>(gm().Block.size()); ++i) {
    zellory::BlockType t;
    if (gm().TemplateType(i, &t) && t == t6) ++copies;
  }
  EXPECT_GE(copies, 2) << "index 6 is a spare copy of a type that stands elsewhere";
  int tagged = 0;
  for (const auto& c : gm().Block[1]->children()) tagged += c->tag == "Level 1";
  EXPECT_EQ(tagged, 1) << "the tutorial piece has one cell tagged Level 1";
}

TEST_F(Catalogue, LayoutListsAreTheTemplatesTurnedAndNameOneAnchorPerSlot) {
  int lists = 0;
  for (int i = 0; i < static_cast<int>(gm().Block.size()); ++i) {
    zel::GameObject* tmpl = gm().Block[i].get();
    zellory::BlockType type;
    ASSERT_TRUE(gm().TemplateType(i, &type));
    for (int rot = 0; rot < 4; ++rot) {
      SCOPED_TRACE(std::string(zellory::LayoutListName(type, rot)) + " of template " + std::to_string(i));
      const std::vector<zel::ObjRef>* list = gm().LayoutList(type, rot);
      ASSERT_NE(list, nullptr);
      const zellory::ShapeScan scan = zellory::ScanExtentsFor(type, rot);
      ASSERT_EQ(static_cast<int>(list->size()), scan.cells);
      ASSERT_EQ(static_cast<int>(tmpl->children().size()), scan.cells);
      std::vector<zel::Vec2> entries;
      for (const zel::ObjRef& e : *list) entries.push_back(Rounded(e->transform().localPosition));
      const std::vector<zel::Vec2> turned = TurnedTemplate(tmpl, rot);
      if (zellory::catalogue::SingleLayout(type) && rot != 0) {
        // One list serves every rotation: the same cells, though their order turns with the piece.
        auto key = [](zel::Vec2 a, zel::Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::vector<zel::Vec2> a = entries, b = turned;
        std::sort(a.begin(), a.end(), key);
        std::sort(b.begin(), b.end(), key);
        EXPECT_EQ(a, b);
      } else {
        EXPECT_EQ(entries, turned);
      }
      // The extent sits in the top-left corner and fits the scan.
      float maxX = 0, minY = 0;
      for (const zel::Vec2& p : entries) {
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
      }
      EXPECT_EQ(static_cast<int>(maxX), 8 - scan.right);
      EXPECT_EQ(static_cast<int>(-minY), 8 - scan.down);
      for (int k = 1; k <= 3; ++k) {
        std::vector<zel::Vec3> anchors;
        for (const zel::ObjRef& e : *list) {
          int found = 0;
          for (const zel::ObjRef& a : slot(k).Path)
            if (a->name == e->name) {
              ++found;
              anchors.push_back(a->transform().position());
            }
          ASSERT_EQ(found, 1) << e->name << " among the anchors of slot " << k;
        }
        // Anchor i minus entry i is one offset for the whole list: the piece keeps its shape.
        const zel::Vec2 offset = Rounded(anchors[0] - zel::Vec3(entries[0]));
        for (size_t j = 1; j < anchors.size(); ++j) EXPECT_EQ(Rounded(anchors[j] - zel::Vec3(entries[j])), offset);
      }
      ++lists;
    }
  }
  EXPECT_GT(lists, 0);
}

TEST_F(Catalogue, EveryNamedListIsFilledAndAnchorsSitOnWholeBoardPositions) {
  for (const auto& id : zellory::catalogue::LayoutLists()) {
    const std::vector<zel::ObjRef>* list = gm().LayoutList(id.name);
    ASSERT_NE(list, nullptr) << id.name;
    EXPECT_FALSE(list->empty()) << id.name;
  }
  EXPECT_EQ(zellory::catalogue::LayoutLists().size(), 31u);
  zel::GameObject* board = gm().BlockParent.get();
  for (int k = 1; k <= 3; ++k)
    for (const zel::ObjRef& a : slot(k).Path) {
      const zel::Vec3 local = board->transform().InverseTransformPoint(a->transform().position());
      EXPECT_NEAR(local.x, std::round(local.x), 1e-4) << a->name;
      EXPECT_NEAR(local.y, std::round(local.y), 1e-4) << a->name;
    }
}
