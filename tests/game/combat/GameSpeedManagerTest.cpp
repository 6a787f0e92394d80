/*
 * Covers the tap-driven speed multiplier and the bar that displays it. Injected touches and keys
 * reach the manager through the engine's frames, and each value it sets goes out through the hub's
 * OnSpeedChanged, which the fixture records together with the border. The bar is tested apart from
 * the manager by raising that same event directly. Because the hub is shared between tests, it is
 * emptied before and after each one.
 */
#include "combat/GameSpeedManager.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/FireRateBar.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::TouchPhase;

class GameSpeedTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ActionManager::ClearActionManagerData();
    input_ = &Eng().AddSystem<engine::Input>();
    Eng().AddSystem<engine::UISystem>();
    // The handler captures the fixture, so it must not outlive it; TearDown empties the hub before
    // the engine goes down.
    ActionManager::OnSpeedChanged.Add([this](float value, glm::vec2 border) {
      announced.push_back(value);
      lastBorder = border;
    });
  }
  void TearDown() override {
    ActionManager::ClearActionManagerData();
    EngineFixture::TearDown();
  }

  // The border is set before the first frame, so the manager starts at the smaller of the two
  // values given here.
  GameSpeedManager& Manager(glm::vec2 border = {1.0f, 2.0f}) {
    auto& manager = engine::GameObject::Create("GameSpeedManager").AddComponent<GameSpeedManager>();
    manager.speedMultiplierBorder = border;
    Frames(1);
    return manager;
  }

  // A press shows in one frame, its release in the next.
  void Tap(glm::vec2 screen = {540.0f, 1200.0f}) {
    input_->InjectTouch(TouchPhase::Began, screen);
    Frames(1);
    input_->InjectTouch(TouchPhase::Ended, screen);
    Frames(1);
  }

  engine::Input* input_ = nullptr;
  std::vector<float> announced;
  glm::vec2 lastBorder{0.0f};
};

// The starting value can be read both from the manager and through the hub, but no event is raised
// for it, so listeners hear nothing until the first change.
TEST_F(GameSpeedTest, StartsAtTheSmallerBorderWithoutAnnouncing) {
  GameSpeedManager& manager = Manager();
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 1.0f);
  EXPECT_FLOAT_EQ(ActionManager::SpeedMultiplier.Invoke(), 1.0f);
  EXPECT_TRUE(announced.empty());
}

TEST_F(GameSpeedTest, TapsPumpTheMultiplierUpToItsBorderThenItDrainsLinearly) {
  GameSpeedManager& manager = Manager();
  // Each tap adds 0.1, so ten reach the border of 2 and the last five are clamped; they are still
  // announced, hence 15 events. At two frames a tap this takes half a second, too short for a
  // drain to begin.
  for (int i = 0; i < 15; ++i) Tap();
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 2.0f);
  ASSERT_EQ(announced.size(), 15u);
  EXPECT_NEAR(announced[0], 1.1f, 1e-5f);
  EXPECT_FLOAT_EQ(announced.back(), 2.0f);
  EXPECT_EQ(lastBorder, glm::vec2(1.0f, 2.0f));

  // One second after the last tap the drain starts and takes 2 / 0.4 = 5 s down to 1.
  Seconds(0.95);
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 2.0f);
  // The drain loses 0.2 per second here: 2.5 s in it stands at 1.5, 4.5 s in at 1.1, and after 5.1
  // s it rests on the lower border.
  Seconds(0.05 + 2.5);
  EXPECT_NEAR(manager.SpeedMultiplier(), 1.5f, 0.02f);
  Seconds(2.0);
  EXPECT_NEAR(manager.SpeedMultiplier(), 1.1f, 0.02f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 1.0f);

  // A tap during a drain stops it and adds to the value reached.
  for (int i = 0; i < 5; ++i) Tap();
  Seconds(1.0 + 0.75);  // 1.5 drains over 3.75 s: a fifth of it gone
  const float reached = manager.SpeedMultiplier();
  EXPECT_NEAR(reached, 1.4f, 0.02f);
  Tap();
  EXPECT_NEAR(manager.SpeedMultiplier(), reached + 0.1f, 0.01f);
  // The tap also restarts the one-second wait, so half a second later the value has not moved.
  Seconds(0.5);
  EXPECT_NEAR(manager.SpeedMultiplier(), reached + 0.1f, 0.01f) << "no drain within the wait";
}

TEST_F(GameSpeedTest, TapsOnTheInterfaceDoNotCount) {
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& button = engine::GameObject::Create("Button", &canvas.transform());
  auto& rect = engine::RectTransform::Ensure(button);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({400.0f, 200.0f});
  button.AddComponent<engine::Image>();
  GameSpeedManager& manager = Manager();
  // This point is the centre of the button, and the tap is taken by the interface. The later one
  // at height 300 is well clear of it and counts.
  Tap({540.0f, 960.0f});
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 1.0f);
  EXPECT_TRUE(announced.empty());
  Tap({540.0f, 300.0f});
  EXPECT_NEAR(manager.SpeedMultiplier(), 1.1f, 1e-5f);
}

// The smaller component of the border is the floor and the larger the ceiling, whichever comes
// first: with {2, 1}, setting 0.5 gives 1. The announced value is the clamped one, not the one
// asked for.
TEST_F(GameSpeedTest, ValuesAreClampedWhicheverOrderTheBordersComeIn) {
  struct Case {
    std::string name;
    glm::vec2 border;
    float set;
    float expected;
  };
  const std::vector<Case> cases = {
      {"above", {1, 2}, 3.0f, 2.0f},
      {"below", {1, 2}, 0.2f, 1.0f},
      {"inside", {1, 2}, 1.3f, 1.3f},
      {"reversed borders, above", {2, 1}, 3.0f, 2.0f},
      {"reversed borders, below", {2, 1}, 0.5f, 1.0f},
  };
  GameSpeedManager& manager = Manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.speedMultiplierBorder = c.border;
    manager.SetSpeedMultiplier(c.set);
    EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), c.expected);
    EXPECT_FLOAT_EQ(announced.back(), c.expected);
  }
}

// Debug mode is toggled by a press of C, while auto mode is switched by calls. They end
// differently: leaving debug mode still waits a second before the drain, and finishing auto mode
// drains at once.
TEST_F(GameSpeedTest, DebugKeyAndAutoModeHoldTheLargestValueAndIgnoreTaps) {
  GameSpeedManager& manager = Manager();
  input_->InjectKey(engine::Key::C, true);
  Frames(1);
  input_->InjectKey(engine::Key::C, false);
  Frames(1);
  EXPECT_TRUE(manager.debugClick);
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 2.0f);
  // Debug mode raises the value when it is switched on but does not force it back up, so 1.5 stays
  // and shows whether the tap adds anything.
  manager.SetSpeedMultiplier(1.5f);
  Tap();
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 1.5f) << "taps ignored in debug mode";
  input_->InjectKey(engine::Key::C, true);
  Frames(1);
  input_->InjectKey(engine::Key::C, false);
  EXPECT_FALSE(manager.debugClick);
  // The wait of 1 s, the drain of 1.5 / 0.4 = 3.75 s and a small margin.
  Seconds(1.0 + 1.5 / 0.4 + 0.1);
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 1.0f) << "drains once debug mode is off";

  announced.clear();
  manager.ActivateAutoClick();
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 2.0f);
  // Switching auto mode on announces the largest value twice, and listeners must cope with the
  // repeat.
  EXPECT_EQ(announced, (std::vector<float>{2.0f, 2.0f}));
  Tap();
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 2.0f);
  Seconds(3.0);
  EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 2.0f) << "held while auto";
  manager.FinishAutoClick();
  Seconds(2.5);
  EXPECT_NEAR(manager.SpeedMultiplier(), 1.5f, 0.02f) << "drains at once, over 2 / 0.4 s";
}

TEST_F(GameSpeedTest, BarFillsWithTheMultiplierAndScalesEachEffectsAuthoredRate) {
  engine::GameObject& effects = engine::GameObject::Create("Effects");
  auto& strong = effects.AddComponent<engine::ParticleSystem>();
  strong.emission.rateOverTimeMultiplier = 1.0f;
  auto& faint = engine::GameObject::Create("Faint", &effects.transform())
                    .AddComponent<engine::ParticleSystem>();
  faint.emission.rateOverTimeMultiplier = 0.5f;

  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& fill = engine::GameObject::Create("Fill", &canvas.transform());
  auto& image = fill.AddComponent<engine::Image>();
  engine::GameObject& holder = engine::GameObject::Create("FireRateBar");
  // The bar is added to an inactive object so that its start-up code runs only on activation, once
  // the image and the effects are assigned.
  holder.SetActive(false);
  auto& bar = holder.AddComponent<FireRateBar>();
  bar.fillImage = &image;
  bar.fireRateParticles = {&strong, &faint};
  holder.SetActive(true);
  // Activation alone brings both rates down to zero, before any speed has been announced.
  EXPECT_FLOAT_EQ(strong.emission.rateOverTimeMultiplier, 0.0f);
  EXPECT_FLOAT_EQ(faint.emission.rateOverTimeMultiplier, 0.0f);

  // The fill is the position of the value between the borders, clamped to 0..1: 2 within {1, 5}
  // gives 1/4, and 3 within {1, 2} gives 1. The faint effect then runs at 0.25 x 0.5 = 0.125 in
  // the last case. The full fill after an empty one shows that the rates are scaled from the
  // authored values and not from the current ones.
  struct Case {
    float value;
    glm::vec2 border;
    float fill;
  };
  const std::vector<Case> cases = {
      {1.5f, {1, 2}, 0.5f}, {2.0f, {1, 2}, 1.0f},  {1.0f, {1, 2}, 0.0f},
      {3.0f, {1, 2}, 1.0f}, {2.0f, {1, 5}, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ActionManager::OnSpeedChanged.Invoke(c.value, c.border);
    EXPECT_FLOAT_EQ(image.FillAmount(), c.fill);
    EXPECT_FLOAT_EQ(strong.emission.rateOverTimeMultiplier, c.fill * 1.0f);
    EXPECT_FLOAT_EQ(faint.emission.rateOverTimeMultiplier, c.fill * 0.5f);
  }
}

}  // namespace
