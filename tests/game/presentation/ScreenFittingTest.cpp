/*
 * Tests how objects and panels adapt to the screen: position and scale chosen by device class,
 * anchors taken from the safe area, and the opening and closing of a popup. Device metrics are set
 * before the objects run their first frame, because that is when they read them. Each test
 * configures its components first and lets frames pass afterwards; the popup test also stops game
 * time to show that opening runs on real time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestFixture.hpp"
#include "presentation/ObjectSizeSetter.hpp"
#include "presentation/SafeAreaController.hpp"
#include "presentation/UIPanelBase.hpp"
#include "scenes/GameScenes.hpp"

namespace {

class ScreenFittingTest : public game_testing::GameTest {
 protected:
  // The assets root and the asset types are set up before any test creates a size setter, and a
  // SystemControlManager asset naming only its type is written for the tests to load.
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(AssetsDir());
    GameScenes::RegisterAssetTypes();
    WriteAsset("ScriptableManagers/SystemControlManager", R"({"type": "SystemControlManager"})");
  }

  // Gives every device class its own number for both position and scale: 1 for low phones, 2 for
  // high phones, 3 for iPads. A single expected value then tells which class was picked.
  ObjectSizeSetter& Setter(engine::GameObject& object, SizeSetterType type) {
    auto& setter = object.AddComponent<ObjectSizeSetter>();
    setter.sizeSetterType = type;
    setter.lowPhonePos = {1, 1, 0};
    setter.highPhonePos = {2, 2, 0};
    setter.iPadPos = {3, 3, 0};
    setter.lowPhoneScale = glm::vec3(1.0f);
    setter.highPhoneScale = glm::vec3(2.0f);
    setter.iPadScale = glm::vec3(3.0f);
    return setter;
  }
};

struct ClassCase {
  engine::DeviceProfile device;
  float expected;  // position components and scale of the chosen class
};

class SizeSetterTest : public ScreenFittingTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(SizeSetterTest, PlacesUIAndWorldObjectsForTheDeviceClassOnTheFirstFrame) {
  engine::DeviceMetrics::SetFromProfile(GetParam().device);
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& element = engine::GameObject::Create("Element", &canvas.transform());
  Setter(element, SizeSetterType::UI);
  engine::GameObject& world = engine::GameObject::Create("World");
  Setter(world, SizeSetterType::World);
  engine::GameObject& manual = engine::GameObject::Create("Manual");
  // Switched off before the first frame, so this object must stay at the origin until SetSize is
  // called by hand.
  Setter(manual, SizeSetterType::World).setOnStart = false;
  Frames(1);

  const float e = GetParam().expected;
  // A UI object is placed through its anchored position, a world object through its transform
  // position; the scale goes to the transform in both cases.
  EXPECT_EQ(element.GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(e, e));
  EXPECT_EQ(element.transform().LocalScale(), glm::vec3(e));
  EXPECT_EQ(world.transform().Position(), glm::vec3(e, e, 0));
  EXPECT_EQ(world.transform().LocalScale(), glm::vec3(e));
  EXPECT_EQ(manual.transform().Position(), glm::vec3(0.0f));
  manual.GetComponent<ObjectSizeSetter>()->SetSize();
  EXPECT_EQ(manual.transform().Position(), glm::vec3(e, e, 0));
}

// 1334 / 750 is about 1.78, a classic phone, and 2340 / 1080 is about 2.17, a tall one. The
// 9.7-inch 4:3 screen is a tablet, and the tablet values must win even though SystemControlManager
// also counts such a screen as tall.
INSTANTIATE_TEST_SUITE_P(Devices, SizeSetterTest,
                         ::testing::Values(ClassCase{{750, 1334, 4.7f}, 1.0f},
                                           ClassCase{{1080, 2340, 6.7f}, 2.0f},
                                           ClassCase{{2048, 1536, 9.7f}, 3.0f}));

TEST_F(ScreenFittingTest, TheSafeAreaBecomesTheRectangleAnchors) {
  engine::DeviceMetrics::Set(1080, 1920, 400.0f, engine::Rect{0.0f, 96.0f, 1080.0f, 1728.0f});
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
  engine::GameObject& safe = engine::GameObject::Create("Safe", &canvas.transform());
  auto& rect = engine::RectTransform::Ensure(safe);
  auto& fitter = safe.AddComponent<SafeAreaController>();
  fitter.canvas = &canvasComponent;
  fitter.safeAreaRect = &rect;
  Frames(1);
  // The area starts 96 pixels up, 96 / 1920 = 0.05, and ends at 96 + 1728 = 1824, 1824 / 1920 =
  // 0.95. It spans the full width, so x runs from 0 to 1.
  EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.05f));
  EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 0.95f));
}

TEST_F(ScreenFittingTest, APanelScalesInOnRealTimeAndClosesAtOnce) {
  engine::GameObject& root = engine::GameObject::Create("Popup");
  engine::GameObject& dim = engine::GameObject::Create("Dim", &root.transform());
  engine::GameObject& panel = engine::GameObject::Create("Panel", &root.transform());
  panel.transform().SetLocalScale(glm::vec3(0.8f));
  // Kept inactive while the component is added and wired, so that it wakes with panelGO already
  // set and can record the panel's authored scale of 0.8 as its default.
  root.SetActive(false);
  auto& base = root.AddComponent<UIPanelBase>();
  base.dimeBG = &dim;
  base.panelGO = &panel;
  root.SetActive(true);
  EXPECT_EQ(base.defaultPanelScale(), glm::vec3(0.8f));

  engine::Time::SetTimeScale(0.0f);
  int opened = 0;
  base.ActivatePanel(true, [&opened] { ++opened; });
  // The panel drops to zero within the call, before any frame has run.
  EXPECT_EQ(panel.transform().LocalScale(), glm::vec3(0.0f));
  Seconds(0.2);
  // The opening takes between 0.2 and 0.4 s of real time, and the callback waits for its end.
  EXPECT_EQ(opened, 0);
  Seconds(0.2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(panel.transform().LocalScale(), glm::vec3(0.8f));

  int closed = 0;
  base.ActivatePanel(false, [&closed] { ++closed; });
  // Closing calls back before ActivatePanel returns; no frame passes between the call and this
  // check.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_FALSE(dim.ActiveSelf());
}

}  // namespace
