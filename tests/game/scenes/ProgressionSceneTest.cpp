/*
 * Drives the progression parts of the real game scene through taps and game events, then reads the
 * result from the interface and from the saved data. The upgrade cards are read by object name:
 * labels give level and price, and either the price or the ad icon is visible depending on the
 * coins held. Further tests start a level to query the perks, and walk over the scene's buttons to
 * count their click sounds.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSceneFixture.hpp"
#include "presentation/audio/SoundFeedback.hpp"
#include "progression/perks/UpgradeManager.hpp"

namespace {

// The real game scene, headless: the progression parts as the player meets them in the menu.
class ProgressionSceneTest : public game_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartProgram();
  }

  // The text of the named element below `parent`.
  std::string TextIn(std::string_view parent, std::string_view child) {
    // The child may be a path such as "Price/PriceText". Hidden elements are read too, so a price
    // can be checked while its card shows the ad icon.
    engine::Transform* found = Object(parent).transform().Find(child);
    EXPECT_NE(found, nullptr) << parent << "/" << child;
    return found->gameObject().GetComponent<engine::Text>()->GetText();
  }
  // A missing child counts as not shown, and so does one whose parent is hidden.
  bool Shown(std::string_view parent, std::string_view child) {
    engine::Transform* found = Object(parent).transform().Find(child);
    return found != nullptr && found->gameObject().ActiveInHierarchy();
  }
};

TEST_F(ProgressionSceneTest, TheMenuSellsThreePermanentUpgradesAtTheirFirstPrice) {
  struct Card {
    const char* object;
    const char* caption;
    const char* price;
  };
  for (const Card& card : {Card{"UpgradeButtonDamage", "DAMAGE", "100"},
                           Card{"UpgradeButtonBaseHealth", "BASE HEALTH", "150"},
                           Card{"UpgradeButtonCoinIncome", "COIN INCOME", "120"}}) {
    EXPECT_EQ(TextIn(card.object, "Caption"), card.caption);
    EXPECT_EQ(TextIn(card.object, "Level"), "Lv. 1");
    EXPECT_EQ(TextIn(card.object, "Price/PriceText"), card.price);
    EXPECT_TRUE(Shown(card.object, "AdIcon")) << "a new player has no coins";
    EXPECT_FALSE(Shown(card.object, "Price"));
  }
  EXPECT_EQ(TextIn("ExperienceBar", "ExperienceText"), "0/100");
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(ProgressionSceneTest, ATapBuysALevelWithCoinsAndThePurchaseSurvivesARestart) {
  // 250 less the first price of 100 leaves 150. That is short of the next damage price of 180 but
  // exactly meets the 150 for base health, so an equal amount counts as affordable.
  PrefManager::SetMoney(250);
  EXPECT_TRUE(Shown("UpgradeButtonDamage", "Price"));
  Tap("UpgradeButtonDamage");
  EXPECT_EQ(PrefManager::GetMoney(), 150);
  EXPECT_EQ(TextIn("UpgradeButtonDamage", "Level"), "Lv. 2");
  EXPECT_EQ(TextIn("UpgradeButtonDamage", "Price/PriceText"), "180");
  EXPECT_TRUE(Shown("UpgradeButtonDamage", "AdIcon")) << "150 is below 180";
  EXPECT_TRUE(Shown("UpgradeButtonBaseHealth", "Price")) << "150 is still affordable";

  GameManager::Instance()->GameFail.Invoke();
  Frames(1);
  Tap("RetryButton");
  EXPECT_EQ(TextIn("UpgradeButtonDamage", "Level"), "Lv. 2");
  // The stored level counts from zero while the card counts from one, so one purchase is 1 here
  // and "Lv. 2" above.
  EXPECT_EQ(ActionManager::GameDataManager.Invoke()->GetPermaUpgradeLevel(PermaUpgradeType::Damage),
            1);
}

TEST_F(ProgressionSceneTest, ThePlayButtonStillStartsTheLevelAndThePerkModelAnswers) {
  Tap("PlayButton");
  EXPECT_TRUE(GameManager::Instance()->ExecuteGame());
  const UpgradeManager* upgrades = ActionManager::UpgradeManager.Invoke();
  ASSERT_NE(upgrades, nullptr);
  // A perk not yet obtained answers with a neutral power of 1.
  EXPECT_FLOAT_EQ(upgrades->GetPower(UpgradeType::MultiShot), 1.0f);
  EXPECT_FALSE(ActionManager::IsObtained.Invoke(UpgradeType::Ricochet));
  // Comes last because it looks back over the console output of the queries above.
  EXPECT_FALSE(console_.Contains("NO UPGRADE FOUND"));
}

// A click is one sound: no button of the scene, hidden panels included, carries two feedbacks.
TEST_F(ProgressionSceneTest, EveryButtonOfTheSceneSoundsItsClickOnce) {
  int buttons = 0;
  for (engine::Button* button : World().FindObjectsOfType<engine::Button>(true)) {
    int feedbacks = 0;
    // Visits each feedback on the button, so that a second one is counted instead of stopping at
    // the first.
    button->gameObject().ForEachComponent<SoundFeedback>([&](SoundFeedback&) {
      ++feedbacks;
      return true;
    });
    // A button with no feedback passes; only doubled ones fail.
    EXPECT_LE(feedbacks, 1) << button->gameObject().Name();
    ++buttons;
  }
  // Keeps the test from passing on a search that found few buttons or none.
  EXPECT_GT(buttons, 10);
}

}  // namespace
