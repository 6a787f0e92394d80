#include "progression/screens/CanvasManager.hpp"

#include <string>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/GameTestFixture.hpp"
#include "scenes/GameScenes.hpp"

namespace {

// A canvas with the manager and whichever of its elements a test asks for.
class CanvasManagerTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(AssetsDir());
    GameScenes::RegisterAssetTypes();
    WriteAsset("ScriptableManagers/SystemControlManager", R"({"type": "SystemControlManager"})");
    canvasObject_ = &engine::GameObject::Create("Canvas");
    canvasObject_->AddComponent<engine::Canvas>();
  }

  CanvasManager& Manager(bool withLevel, bool withMoney) {
    auto& manager = canvasObject_->AddComponent<CanvasManager>();
    if (withLevel) manager.levelText = &TextChild("Level");
    if (withMoney) manager.moneyText = &TextChild("Money");
    return manager;
  }
  engine::Text& TextChild(const std::string& name) {
    return engine::GameObject::Create(name, &canvasObject_->transform())
        .AddComponent<engine::Text>();
  }

  engine::GameObject* canvasObject_ = nullptr;
};

struct MoneyCase {
  int money;
  const char* shown;
};

class CanvasMoneyTest : public CanvasManagerTest,
                        public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(CanvasMoneyTest, ShowsTheCompactBalanceAndFollowsItsChanges) {
  PrefManager::SetMoney(5);
  CanvasManager& manager = Manager(true, true);
  Frames(1);
  EXPECT_EQ(manager.moneyText->GetText(), "$5");
  PrefManager::SetMoney(GetParam().money);
  EXPECT_EQ(manager.moneyText->GetText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasMoneyTest,
                         ::testing::Values(MoneyCase{999, "$999"}, MoneyCase{1000, "$1K"},
                                           MoneyCase{1500, "$1.5K"}, MoneyCase{1234567, "$1.23M"},
                                           MoneyCase{0, "$0"}));

TEST_F(CanvasManagerTest, ShowsTheStoredLevelNumber) {
  PrefManager::SetLevel(7);
  CanvasManager& manager = Manager(true, false);
  Frames(1);
  EXPECT_EQ(manager.levelText->GetText(), "Lv.7");
}

TEST_F(CanvasManagerTest, EachTextWorksWithoutTheOther) {
  CanvasManager& moneyOnly = Manager(false, true);
  Frames(1);
  PrefManager::SetMoney(2000);
  EXPECT_EQ(moneyOnly.moneyText->GetText(), "$2K");
  World().Destroy(moneyOnly);
  Frames(1);
  ActionManager::ClearActionManagerData();

  PrefManager::SetLevel(3);
  CanvasManager& levelOnly = Manager(true, false);
  Frames(1);
  EXPECT_EQ(levelOnly.levelText->GetText(), "Lv.3");
  EXPECT_TRUE(ActionManager::OnMoneyChanged.Empty());
}

TEST_F(CanvasManagerTest, AWinShowsTheConfettiOnlyWhenAuthoredSo) {
  for (bool authored : {false, true}) {
    CanvasManager& manager = Manager(false, false);
    engine::GameObject& confetti = engine::GameObject::Create("Confetti");
    confetti.SetActive(false);
    manager.confetti = &confetti;
    manager.confettiOnGameWin = authored;
    Frames(1);
    GameManager::Instance()->GameWin.Invoke();
    EXPECT_EQ(confetti.ActiveSelf(), authored);
    World().Destroy(manager);
    World().Destroy(*GameManager::Instance());
    Frames(1);
  }
}

struct BannerCase {
  engine::DeviceProfile device;
  float height;
};

class CanvasBannerTest : public CanvasManagerTest,
                         public ::testing::WithParamInterface<BannerCase> {};

TEST_P(CanvasBannerTest, ShowsTheBannerAreaAtTheHeightOfTheDeviceClass) {
  engine::DeviceMetrics::SetFromProfile(GetParam().device);
  CanvasManager& manager = Manager(false, false);
  engine::GameObject& banner = engine::GameObject::Create("Banner", &canvasObject_->transform());
  auto& rect = engine::RectTransform::Ensure(banner);
  rect.SetAnchors({0, 0}, {1, 0});
  banner.SetActive(false);
  manager.bannerArea = &rect;
  const float width = rect.LocalRect().width;

  manager.BannerAreaAppLovin();
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_FLOAT_EQ(rect.LocalRect().height, GetParam().height);
  EXPECT_FLOAT_EQ(rect.LocalRect().width, width) << "the width is kept";
}

INSTANTIATE_TEST_SUITE_P(Devices, CanvasBannerTest,
                         ::testing::Values(BannerCase{{2048, 1536, 9.7f}, 67.0f},
                                           BannerCase{{1080, 2340, 6.7f}, 160.0f},
                                           BannerCase{{750, 1334, 4.7f}, 150.0f}));

}  // namespace
