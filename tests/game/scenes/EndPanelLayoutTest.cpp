#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ads/BannerCanvas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ScreenSceneFixture.hpp"
#include "progression/screens/GameEndPanel.hpp"

namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
  float inches;
  engine::Rect safe;  // pixels, origin bottom-left
};

// The screens the game is laid out for, as the app sets them up: the reference phone, a tall
// phone with a cut-out and a gesture bar, a tablet, and a small classic phone.
const ScreenCase kScreens[] = {
    {"ReferencePhone", 1080, 1920, 6.0f, {0, 0, 1080, 1920}},
    {"TallPhoneWithCutOut", 1080, 2340, 6.4f, {0, 32.4f, 1080, 2253.6f}},
    {"Tablet", 1536, 2048, 9.7f, {0, 0, 1536, 2048}},
    {"ClassicPhone", 750, 1334, 4.7f, {0, 0, 750, 1334}},
};

// The game scene on one screen, booted as the app does; the end panels are looked at with the
// banner area hidden and shown.
class EndPanelLayoutTest : public game_testing::ScreenSceneTest,
                           public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    ScreenSceneTest::SetUp();
    const ScreenCase& c = GetParam();
    BootOn(c.width, c.height, c.inches, c.safe, platform::ads::StandInAdConfig{});
  }

  static engine::Rect ScreenRectOf(engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  }
  // The first object of that name below `root`, shown or not.
  static engine::GameObject* Below(engine::GameObject& root, const std::string& name) {
    for (engine::RectTransform* rect : root.GetComponentsInChildren<engine::RectTransform>(true)) {
      if (rect->gameObject().Name() == name) return &rect->gameObject();
    }
    return nullptr;
  }
  // The screen rectangle of the shown object of that name.
  engine::Rect RectOf(const std::string& name) {
    engine::GameObject* found = World().Find(name);
    if (found == nullptr) {
      ADD_FAILURE() << "no " << name;
      return {};
    }
    return ScreenRectOf(*found);
  }

  // Screen y of the top of the base's health bar (its shield included) on the floor.
  float HealthBarTop() {
    engine::GameObject* bar = World().Find("HealthBar");
    auto* camera = World().FindObjectOfType<engine::Camera>();
    if (bar == nullptr || camera == nullptr) {
      ADD_FAILURE() << "no health bar or camera";
      return 0.0f;
    }
    float top = -1e9f;
    for (engine::Renderer* part : bar->GetComponentsInChildren<engine::Renderer>()) {
      glm::vec2 min{0.0f};
      glm::vec2 max{0.0f};
      if (part->WorldBounds(min, max)) top = std::max(top, max.y);
    }
    EXPECT_GT(top, -1e9f) << "the bar is drawn";
    return camera->WorldToScreenPoint({0.0f, top, 0.0f}).y;
  }

  // The card of each end panel lies below the status strip and its caption and above the base's
  // health bar (which stands above a shown banner), with its ribbon on screen and clear of what
  // the card shows under it.
  void ExpectEndPanelsClear(const char* when) {
    const engine::Rect strip = RectOf("StatusStrip");
    const engine::Rect caption = RectOf("FireRateBar");  // the strip's caption in its pill
    const float barTop = HealthBarTop();
    auto* panels = World().FindObjectOfType<GameEndPanel>(true);
    ASSERT_NE(panels, nullptr);
    ASSERT_EQ(panels->panels.size(), 2u);
    for (const engine::GameObjectHandle& handle : panels->panels) {
      engine::GameObject* panel = handle.Get();
      ASSERT_NE(panel, nullptr);
      SCOPED_TRACE(std::string(GetParam().name) + ", " + when + ": " + panel->Name());
      panel->SetActive(true);
      Frames(1);
      engine::GameObject* card = Below(*panel, "Card");
      engine::GameObject* ribbon = Below(*panel, "Ribbon");
      ASSERT_NE(card, nullptr);
      ASSERT_NE(ribbon, nullptr);
      const engine::Rect cardRect = ScreenRectOf(*card);
      const engine::Rect ribbonRect = ScreenRectOf(*ribbon);
      EXPECT_LE(ribbonRect.YMax(), strip.y + 0.5f) << "the ribbon stays below the strip";
      EXPECT_LE(ribbonRect.YMax(), caption.y + 0.5f) << "and below its caption";
      EXPECT_GE(cardRect.y, barTop - 0.5f) << "the card stays above the base's health bar";
      EXPECT_GE(ribbonRect.x, -0.5f);
      EXPECT_LE(ribbonRect.XMax(), float(GetParam().width) + 0.5f);
      for (const char* below : {"Stars", "Badge", "Message"}) {
        if (engine::GameObject* part = Below(*card, below)) {
          EXPECT_LE(ScreenRectOf(*part).YMax(), ribbonRect.y + 0.5f) << below;
        }
      }
      panel->SetActive(false);
    }
  }
};

TEST_P(EndPanelLayoutTest, TheEndCardClearsTheStripAndTheHealthBarWithOrWithoutABanner) {
  ExpectEndPanelsClear("no banner");
  BannerCanvas* banner = BannerCanvas::Instance();
  ASSERT_NE(banner, nullptr);
  banner->ActivateBanner(true);
  Frames(2);
  ASSERT_TRUE(banner->Active());
  const engine::Rect area = ScreenRectOf(banner->bannerArea->gameObject());
  EXPECT_GE(RectOf("SafeArea").y, area.YMax() - 0.5f);
  ExpectEndPanelsClear("banner shown");
}

INSTANTIATE_TEST_SUITE_P(Screens, EndPanelLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
