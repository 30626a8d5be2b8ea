// Reads like a scene file: the heart offer shown after a bomb goes off, and the heart shop.
#include "engine/animation.h"
#include "engine/ui.h"
#include "rules/heart_offer.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "shared/game_shared.h"
#include "shell/buy_panel.h"
#include "shell/print_text.h"
#include "shell/shop_notice.h"
#include "shell/ui_manager.h"

namespace zellory::panels {

using zel::Color;
using zel::GameObject;
using namespace kit;

// Builds the offer hidden and returns its root. Both buttons hold a reference to that root,
// because either answer ends with the offer closed.
GameObject* BuildHeartPanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "HeartPanel");
  GameObject* card = Card(c.scene, root, "HeartCard", {0, 0}, {580, 700}, "BOOM!", colour::kOrange);
  Picture(c.scene, card, "HeartGlow", art::Glow(), {0, 118}, 280, Color::rgb(colour::kPink, 0.45f));
  GameObject* heart = Picture(c.scene, card, "HeartPicture", art::Heart(), {0, 118}, 150);
  auto* pulse = heart->AddComponent<zel::Animator>();
  pulse->states = {art::Pulse("pulse")};
  // The default state is found by name, so it has to match the name given to the clip.
  pulse->defaultState = "pulse";
  Label(c.scene, card, "HeartQuestion", "Spend a heart to keep\nyour game going?", {0, -24}, {520, 110}, 34,
        Color::white());
  ButtonLook use{colour::kPink, "", "USE A HEART", 40, 36};
  // The icon name in the look is left empty and the heart is set as a sprite directly, since it
  // comes from art::Heart() and not from the named icons.
  use.sprite = art::Heart();
  // Spending the heart takes the bomb off the board, closes the offer, and play goes on.
  MakeButton(c.scene, card, "UseHeartButton", {0, -150}, {440, 106}, use,
             [panel = zel::ObjRef(root)] { UseHeart(panel.get()); });
  // The offer is hidden before the UI manager hears of the refusal, so whatever that opens does
  // not come up with the offer still showing. The two tests are separate: the manager is told even
  // if the panel has gone.
  MakeButton(c.scene, card, "NoThanksButton", {0, -266}, {440, 96}, {colour::kSlate, "", "NO THANKS", 38, 34},
             [panel = zel::ObjRef(root), ui = c.ui] {
               if (GameObject* p = panel.get()) p->SetActive(false);
               if (ui) ui->OnclickNotUse();
             });
  root->SetActive(false);
  return root;
}

// Two components on the root share the work: BuyPanel takes the purchase from the BUY button, and
// ShopNotice answers a press made while the diamonds are too few. Both are given the same Button,
// and a cover over it decides which of them a press reaches.
GameObject* BuildHeartShop(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "HeartShop");
  auto* shop = root->AddComponent<BuyPanel>();
  GameObject* card = Card(c.scene, root, "ShopCard", {0, 0}, {600, 780}, "HEART SHOP", colour::kPink);
  CardCloseButton(c.scene, card, root, "CloseShopButton", {250, 330}, 72);

  // What the player holds: diamonds to pay with, hearts already bought.
  GameObject* balance = Box(c.scene, card, "ShopBalance", {-125, 212}, {230, 78}, Color::rgb(colour::kInset), 39);
  Picture(c.scene, balance, "ShopDiamondIcon", art::Diamond(), {-62, 0}, 54);
  GameObject* count =
      Label(c.scene, balance, "ShopDiamondCount", "0", {28, 0}, {130, 60}, 42, Color::white(), true);
  // The diamond count carries its own PrintText, while the heart count below has none and is
  // handed to ShopNotice instead.
  count->AddComponent<PrintText>();
  GameObject* held = Box(c.scene, card, "ShopHearts", {125, 212}, {230, 78}, Color::rgb(colour::kInset), 39);
  Picture(c.scene, held, "ShopHeartIcon", art::Heart(), {-62, 0}, 50);
  GameObject* hearts = Label(c.scene, held, "ShopHeartCount", "0", {28, 0}, {130, 60}, 42, Color::white(), true);

  // As wide as the card allows: the note's line runs nearly that wide at a readable size.
  GameObject* offer = Box(c.scene, card, "ShopOffer", {0, 34}, {540, 220}, Color::rgb(colour::kInset), 34);
  // Centres fall at -148, -74, 0, 74 and 148. Hearts 64 wide leave gaps of 10, and the row ends at
  // 180, inside the offer's half width of 270. The count matches the "5 HEARTS" title and the "+5"
  // label, which are plain text and have to be changed along with it.
  for (int i = 0; i < 5; ++i)
    Picture(c.scene, offer, "OfferHeart" + std::to_string(i), art::Heart(), {-148.0f + 74.0f * i, 42}, 64);
  Label(c.scene, offer, "OfferTitle", "5 HEARTS", {0, -40}, {400, 50}, 40, Color::white(), true);
  Label(c.scene, offer, "OfferNote", "each saves a game from a bomb", {0, -82}, {520, 36}, 30,
        Color::rgb(colour::kSubtext));

  // Shown again after each purchase: the hearts just bought pop in.
  GameObject* life = Node(c.scene, card, "Life", {0, -118}, {300, 60});
  Picture(c.scene, life, "LifeHeart", art::Heart(), {-60, 0}, 52);
  Label(c.scene, life, "LifeLabel", "+5", {20, 0}, {120, 56}, 44, Color::rgb(colour::kGreen), true);
  auto* pop = life->AddComponent<zel::Animator>();
  pop->states = {art::Pop("pop")};
  pop->defaultState = "pop";
  // Starts hidden, so that the pop does not play before anything has been bought. BuyPanel gets
  // the reference to show it.
  life->SetActive(false);
  shop->Life = life;

  ButtonLook buy{colour::kOrange, "", "BUY FOR 10", 42, 38};
  buy.sprite = art::Diamond();
  // The handler holds a handle to BuyPanel and tests it before the call, so a press does nothing
  // once the component has gone.
  GameObject* buyButton = MakeButton(c.scene, card, "BuyButton", {0, -234}, {440, 112}, buy,
                                     [s = zel::Handle<BuyPanel>(shop)] {
                                       if (s) s->OnCompleted();
                                     });
  auto* button = buyButton->GetComponent<zel::Button>();
  button->interactable = false;  // until the shop opens with enough diamonds
  shop->BUYButton = button;
  Label(c.scene, card, "ShopFootnote", "Collect stars to earn diamonds", {0, -330}, {520, 36}, 30,
        Color::rgb(colour::kSubtext));

  auto* answers = root->AddComponent<ShopNotice>();
  answers->buyButton = button;
  answers->heartCount = hearts->GetComponent<zel::Text>();
  zel::Handle<ShopNotice> answersRef(answers);
  // A clear cover over BUY takes the press while the balance is short.
  GameObject* cover = Node(c.scene, card, "BuyShortCover", {0, -234}, {440, 112});
  // The cover repeats BUY's position and size, {0, -234} and {440, 112}, and is made after it, so
  // it lies on top and gets the press first. If BUY is moved or resized, the cover has to follow,
  // or part of BUY would be left uncovered.
  cover->AddComponent<zel::Button>()->onClick = [answersRef] {
    if (answersRef) answersRef->TooFewDiamonds();
  };
  // The cover is left active here, which agrees with BUY starting out not interactable.
  answers->shortCover = cover;
  // Stands at the same place as the "+5" row, {0, -118}, and is made later, so it is drawn over
  // that row if both are showing.
  GameObject* notice =
      Box(c.scene, card, "NotEnoughNotice", {0, -118}, {440, 64}, Color::rgb(colour::kPink, 0.92f), 32);
  Label(c.scene, notice, "NotEnoughLabel", "Not enough diamonds", {0, 0}, {420, 56}, 34, Color::white(), true);
  notice->SetActive(false);
  answers->notice = notice;
  root->SetActive(false);
  return root;
}

}  // namespace zellory::panels
