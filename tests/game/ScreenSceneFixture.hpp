#pragma once

#include <cmath>
#include <memory>

#include <glm/vec2.hpp>

#include <gtest/gtest.h>

#include "engine/core/StandardSystems.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/ui/Rect.hpp"
#include "game/GameTestFixture.hpp"
#include "platform/ads/StandInMediationSdk.hpp"
#include "scenes/GameScenes.hpp"

namespace game_testing {

// A game test on one device screen: the device's metrics, the standard systems over a back end
// of that size that does not draw, a stand-in ad network, and the authored game from the boot
// scene up to the game scene's first frames. The metrics and the network go with the test.
class ScreenSceneTest : public GameTest {
 protected:
  void TearDown() override {
    platform::ads::MediationSdk::Install(nullptr);
    engine::DeviceMetrics::Reset();
    GameTest::TearDown();
  }

  // `safe` is in screen pixels, origin bottom-left.
  void BootOn(int width, int height, float inches, const engine::Rect& safe,
              const platform::ads::StandInAdConfig& network) {
    const double diagonal = std::sqrt(double(width) * width + double(height) * height);
    engine::DeviceMetrics::Set(width, height, static_cast<float>(diagonal / inches), safe);
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    platform::ads::MediationSdk::Install(
        std::make_unique<platform::ads::StandInMediationSdk>(network));
    engine::StandardSystems::Install(
        Eng(), std::make_unique<engine::NullBackend>(glm::vec2(float(width), float(height))));
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(2);
  }
};

}  // namespace game_testing
