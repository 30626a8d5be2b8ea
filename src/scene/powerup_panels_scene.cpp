// Reads like a scene file: the offer panels of the two power-ups. Each says what its power-up does
// and how many the player holds; the game has no way to buy more yet.
#include "board/game_manager.h"
#include "engine/ui.h"
#include "scene/art/art.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"

namespace zellory::panels {

using zel::Color;
using zel::GameObject;
using namespace kit;

namespace {

struct OfferLook {
  const char* name;   // panel root; its parts are named after it
  const char* title;
  unsigned colour;
  zel::SpriteRef picture;
  const char* text;
};

// The card of an offer; returns the card so the caller can add its button.
GameObject* OfferCard(Context& c, GameObject* root, const OfferLook& look) {
  const std::string n = look.name;
  GameObject* card = Card(c.scene, root, n + "Card", {0, 0}, {580, 640}, look.title, look.colour);
  Picture(c.scene, card, n + "Glow", art::Glow(), {0, 110}, 260, Color::rgb(look.colour, 0.45f));
  Picture(c.scene, card, n + "Picture", look.picture, {0, 110}, 150);
  Label(c.scene, card, n + "Text", look.text, {0, -40}, {520, 120}, 32, Color::white());
  return card;
}

}  // namespace

GameObject* BuildBombOffer(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "BombPanel");
  GameObject* card = OfferCard(c, root, {"BombPanel", "BOMB", colour::kOrange, art::Bomb(),
                                         "Drag a bomb onto the board:\nit blasts the 3 x 3 cells under it.\n"
                                         "A blast that hits nothing is free."});
  MakeButton(c.scene, card, "BombPanelOkButton", {0, -226}, {400, 100}, {colour::kGreen, "", "OK", 42, 36},
             Show(root, false));
  root->SetActive(false);
  return root;
}

GameObject* BuildRotateOffer(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "RotatePanel");
  GameObject* card = OfferCard(c, root, {"RotatePanel", "ROTATE", colour::kBlue, art::Icon("rotate"),
                                         "Press ROTATE, then tap a piece\nbelow the board: it turns a\nquarter turn."});
  MakeButton(c.scene, card, "RotatePanelOkButton", {0, -226}, {400, 100}, {colour::kGreen, "", "OK", 42, 36},
             [gm = c.gm, panel = zel::ObjRef(root)] {
               if (GameManager* m = gm.get()) m->OnclickOKForRotate(panel.get());
               if (GameObject* p = panel.get()) p->SetActive(false);
             });
  root->SetActive(false);
  return root;
}

}  // namespace zellory::panels
