// The heart shop and the heart offer, pressed through the pointer in the real game scene.
#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "engine/ui.h"

using zeltest::GameTest;

// Drives the heart shop and the heart offer by clicking named objects, then checks the result in
// the stored Diamond and Heart counts, the buttons and the panels. The tests set those counts
// through PlayerPrefs, so they control the starting balance, and the shop is opened only after its
// balance is set.
class HeartShop : public GameTest {
 protected:
  zel::Button& buy() { return *game->scene().Find("BuyButton")->GetComponent<zel::Button>(); }
  // Walks the scene and keeps the first object of that name, hidden ones included; null when there
  // is none.
  zel::GameObject* Any(const std::string& name) {
    zel::GameObject* found = nullptr;
    game->scene().ForEach([&](zel::GameObject* o) {
      if (!found && o->name == name) found = o;
    });
    return found;
  }
};

TEST_F(HeartShop, PurchasesNeedTenDiamondsEach) {
  struct Case {
    int diamonds;
    int purchases;  // how many presses of the buy button buy something
    int diamondsAfter, heartsAfter;
  };
  // With 25 diamonds, two presses leave 15 and then 5 while hearts go to 5 and then 10; the third
  // press must change nothing.
  for (const Case& c : {Case{9, 0, 9, 0}, Case{10, 1, 0, 5}, Case{25, 2, 5, 10}}) {
    SCOPED_TRACE(std::to_string(c.diamonds) + " diamonds");
    game = std::make_unique<zellory::GameDriver>();
    game->StartGame();
    zel::PlayerPrefs::SetInt("Diamond", c.diamonds);
    game->ClickObject("ShopButton");
    ASSERT_NE(game->scene().Find("HeartShop"), nullptr);
    EXPECT_EQ(buy().interactable, c.purchases > 0);
    for (int press = 0; press < 3; ++press) {
      // Read before the click, because the press that spends the last affordable ten also turns
      // the button off.
      const bool usable = buy().interactable;
      game->ClickObject("BuyButton");
      if (usable) {
        EXPECT_TRUE(Any("Life")->activeSelf()) << "the bought hearts are shown";
      }
    }
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Diamond"), c.diamondsAfter);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Heart"), c.heartsAfter);
    EXPECT_FALSE(buy().interactable);
    game->RunFrames(1);
    EXPECT_EQ(game->scene().Find("ShopDiamondCount")->GetComponent<zel::Text>()->text, std::to_string(c.diamondsAfter));
    game->ClickObject("CloseShopButton");
    EXPECT_EQ(game->scene().Find("HeartShop"), nullptr);
  }
}

TEST_F(HeartShop, TheHeartOfferSpendsAHeartOrEndsTheGame) {
  game->StartGame();
  zel::PlayerPrefs::SetInt("Heart", 2);
  zel::GameObject* offer = gm().HeartPanel.get();
  ASSERT_NE(offer, nullptr);
  offer->SetActive(true);
  game->ClickObject("UseHeartButton");
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Heart"), 1);
  EXPECT_FALSE(gm().IsInvoking("OnGameOver"));

  offer->SetActive(true);
  game->PlaceCell(4, -4);
  // Made a child of the placed cell, since closing the offer is expected to hide what hangs on
  // reserved cells.
  zel::GameObject* decoration = game->scene().CreateObject("StarMark", zellory::Calculation::isReservedBlock[0].get());
  game->ClickObject("NoThanksButton");
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Heart"), 1);
  EXPECT_FALSE(decoration->activeSelf()) << "the closing step puts the cells' effects away";
  EXPECT_TRUE(gm().IsInvoking("OnGameOver"));
  // 0.75 s falls short of the 0.8 s delay and the next 0.1 s brings it to 0.85 s, so the two
  // checks bracket the start.
  game->RunSeconds(0.75f);
  EXPECT_FALSE(gm().GameOverStarted);
  game->RunSeconds(0.1f);
  EXPECT_TRUE(gm().GameOverStarted) << "the grey-out starts 0.8 s after the decline";
}
