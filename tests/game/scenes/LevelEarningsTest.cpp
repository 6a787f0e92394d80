#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/DynamicRewardedController.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSceneFixture.hpp"

namespace {

// The real game scene: what the player does on the main menu before pressing play, then the coins
// of the level and the multiplier panel at its end.
class LevelEarningsTest : public game_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartProgram();
  }

  // The shown end panel's multiplier, nullptr when none is shown.
  DynamicRewardedController* ShownMultiplier() {
    for (int i = 0; i < 120; ++i) {
      const std::vector<DynamicRewardedController*> shown =
          World().FindObjectsOfType<DynamicRewardedController>();
      if (!shown.empty()) return shown.front();
      Frames(1);
    }
    return nullptr;
  }

  // The claim label with the arrow held over the middle cell (x5).
  static std::string LabelOverTheMiddleCell(DynamicRewardedController& controller) {
    controller.arrowPivotTransform->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    controller.CheckStopPoint();
    return controller.dynamicRWButtonText->GetText();
  }
};

TEST_F(LevelEarningsTest, TheEndPanelMultipliesWhatPlayEarnedNotWhatTheMenuSpentOrGave) {
  struct Case {
    std::string name;
    bool retried;     // a lost attempt and a retry come first
    bool buyUpgrade;  // a permanent upgrade is bought on the menu
    int menuGift;     // coins given on the menu (a gift landing there)
    bool won;         // else the level is lost
  };
  const std::vector<Case> cases = {
      {"nothing done on the menu", false, false, 0, true},
      {"an upgrade bought on the menu", false, true, 0, true},
      {"a gift on the menu", false, false, 250, true},
      {"an upgrade bought, then the level lost", false, true, 0, false},
      {"an upgrade bought after a retry", true, true, 0, true},
  };
  constexpr int kEarned = 120;  // x5 is 600
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartProgram();
    PrefManager::SetMoney(5000);
    if (c.retried) {
      Tap("PlayButton");
      GameManager::Instance()->GameFail.Invoke();
      Frames(1);
      Tap("RetryButton");
    }
    const int before = PrefManager::GetMoney();
    if (c.buyUpgrade) {
      Tap("UpgradeButtonDamage");
      ASSERT_LT(PrefManager::GetMoney(), before) << "the upgrade was paid for";
    }
    if (c.menuGift != 0) PrefManager::ChangeMoney(c.menuGift);
    Tap("PlayButton");
    ASSERT_TRUE(GameManager::Instance()->IsGameStarted());
    EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 0);
    PrefManager::ChangeMoney(kEarned);
    EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), kEarned);

    if (c.won) {
      GameManager::Instance()->GameWin.Invoke();
    } else {
      GameManager::Instance()->GameFail.Invoke();
    }
    DynamicRewardedController* multiplier = ShownMultiplier();
    ASSERT_NE(multiplier, nullptr);
    EXPECT_EQ(multiplier->nextLevel, c.won);
    EXPECT_EQ(LabelOverTheMiddleCell(*multiplier), "<size=40>CLAIM</size>\n600");
  }
}

}  // namespace
