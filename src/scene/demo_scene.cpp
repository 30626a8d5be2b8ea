// Reads like a scene file: every object of the demo, its components and their values.
#include "scene/demo_scene.h"

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "scene/demo_art.h"
#include "scene/demo_drag_cell.h"
#include "scene/panel_kit.h"

namespace zellory {

namespace {

using zel::Color;
using zel::GameObject;
using zel::Vec2;

constexpr unsigned kBackground = 0x171a33;
constexpr unsigned kEmptySquare = 0x2a3160;

// A filled square of the starting board; the sign of y is negative, so the sixth row is -6.
struct PlacedCell {
  Vec2 square;  // board coordinates: x 1..8, y -1..-8
  unsigned colour;
};
const PlacedCell kPlaced[] = {
    {{2, -6}, 0xff5c93}, {{3, -6}, 0xff5c93}, {{6, -2}, 0xffd23f}, {{6, -3}, 0xffd23f},
    {{7, -3}, 0xffd23f}, {{4, -8}, 0x3f8cff}, {{5, -8}, 0x3f8cff}, {{8, -5}, 0x3fd17a},
    {{1, -1}, 0x4fd6ff},
};
// Must not be one of the squares in kPlaced, or the draggable would start on top of another cell.
const Vec2 kDraggableStart{4, -4};
constexpr unsigned kDraggableColour = 0xff8a3d;

}  // namespace

// Builds objects in dependency order: the board before its children, and the hint label and list
// of taken squares before the draggable that receives them. One cell sprite is shared by the 64
// squares, the nine placed cells and the draggable, so its texture is generated once.
void BuildDemoScene(zel::Scene& scene) {
  const zel::SpriteRef cell = demo::CellSprite();

  GameObject* camera = scene.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<zel::Camera>();
  // This is half the visible height.
  cam->orthographicSize = 8;  // 16 units tall, 9 wide in portrait
  cam->backgroundColor = Color::rgb(kBackground);

  // Board coordinates: x 1..8 to the right, y -1..-8 downwards, as in the game.
  GameObject* board = scene.CreateObject("Board");
  // Puts column 1 at x = -3.5 and column 8 at 3.5, centred across the screen; rows run from y = 3
  // down to -4.
  board->transform().localPosition = {-4.5f, 4.0f, 0};

  GameObject* plate = scene.CreateObject("Plate", board);
  // The middle of squares 1 to 8, so the plate is centred behind the grid.
  plate->transform().localPosition = {4.5f, -4.5f, 0};
  auto* plateSprite = plate->AddComponent<zel::SpriteRenderer>();
  plateSprite->sprite = demo::PlateSprite();
  // The squares span 8 units, leaving a border of 0.25 on each side.
  plateSprite->size = {8.5f, 8.5f};
  plateSprite->color = Color::rgb(0x0e1026, 0.85f);
  // Layers from back to front: plate -1, placed cells 1, draggable 2, and 5 while it is held.
  plateSprite->sortingOrder = -1;

  for (int y = -1; y >= -8; --y)
    for (int x = 1; x <= 8; ++x) {
      GameObject* sq = scene.CreateObject("Square", board);
      sq->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
      auto* sr = sq->AddComponent<zel::SpriteRenderer>();
      sr->sprite = cell;
      // Slightly under one unit, so a gap of 0.06 shows between neighbours.
      sr->size = {0.94f, 0.94f};
      sr->color = Color::rgb(kEmptySquare);
    }

  std::vector<Vec2> occupied;
  for (const PlacedCell& p : kPlaced) {
    GameObject* c = scene.CreateObject("Cell", board);
    c->transform().localPosition = {p.square.x, p.square.y, 0};
    auto* sr = c->AddComponent<zel::SpriteRenderer>();
    sr->sprite = cell;
    sr->size = {0.94f, 0.94f};
    sr->color = Color::rgb(p.colour);
    sr->sortingOrder = 1;
    // Filled in the loop that draws the cells, so the squares refused on a drop are exactly the
    // ones seen as taken.
    occupied.push_back(p.square);
  }

  // The canvas is 720 x 1280 units over the whole window; 80 units make one board square.
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<zel::Canvas>();
  kit::Label(scene, canvas, "Title", "Zellory", {0, 520}, {600, 120}, 92, Color::white(), true);
  kit::Label(scene, canvas, "Subtitle", "engine demo", {0, 440}, {600, 50}, 30, Color::rgb(0xaab2e8), false);
  GameObject* panel = scene.CreateObject("Hint Panel", canvas);
  // The panel reaches from -530 to -430, below the plate, whose lower edge at world y = -4.75 is
  // -380 in canvas units.
  panel->transform().localPosition = {0, -480, 0};
  panel->AddComponent<zel::UIRect>()->size = {620, 100};
  auto* panelImage = panel->AddComponent<zel::Image>();
  panelImage->color = Color::rgb(0xffffff, 0.08f);
  panelImage->cornerRadius = 28;
  GameObject* hint = kit::Label(scene, panel, "Hint", "Drag the orange cell to a free square", {0, 0}, {600, 100},
                                30, Color::rgb(0xe8ebff), false);

  // A child of the board, so its local position is directly a board square, as the drop code
  // expects.
  GameObject* drag = scene.CreateObject("Draggable Cell", board);
  drag->transform().localPosition = {kDraggableStart.x, kDraggableStart.y, 0};
  auto* dragSprite = drag->AddComponent<zel::SpriteRenderer>();
  dragSprite->sprite = cell;
  dragSprite->size = {0.94f, 0.94f};
  dragSprite->color = Color::rgb(kDraggableColour);
  // Equals the component's default restingOrder, so a release puts the cell back on this layer.
  dragSprite->sortingOrder = 2;
  // A full square, a little larger than the sprite, so the cell can also be grabbed at its very
  // edge.
  drag->AddComponent<zel::BoxCollider>()->size = {1, 1};
  drag->AddComponent<zel::AudioSource>()->volume = 0.8f;  // its clip is made after the first frame
  auto* behaviour = drag->AddComponent<DemoDragCell>();
  behaviour->board = board;
  // The drop messages replace the hint text in this same label.
  behaviour->label = hint->GetComponent<zel::Text>();
  // The list is moved out here, so it must not be read afterwards.
  behaviour->occupied = std::move(occupied);
}

}  // namespace zellory
