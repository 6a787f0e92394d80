#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/GameTestFixture.hpp"
#include "scenes/GameScenes.hpp"

namespace game_testing {

// A game test that starts the program as a player's start does (the authored assets, input and
// the interface system, the registration, the boot scene up to the game scene) and drives it
// through the interface system's pointer.
class GameSceneTest : public GameTest {
 protected:
  // What the program does at start, up to the game scene's first frame.
  void StartProgram() {
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    input_ = &Eng().AddSystem<engine::Input>();
    Eng().AddSystem<engine::UISystem>();
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(1);
  }
  // A restart of the program: a fresh engine and preference store, then StartProgram.
  void RestartProgram() {
    CloseEngine();
    OpenEngine();
    StartProgram();
  }

  // The shown object of that name.
  engine::GameObject& Object(std::string_view name) {
    engine::GameObject* object = World().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  static glm::vec2 CenterOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  glm::vec2 CenterOf(std::string_view name) { return CenterOf(Object(name)); }

  // A finger down at `at` for one frame, then lifted there, and two frames for what it started.
  void TapAt(glm::vec2 at) {
    input_->InjectTouch(engine::TouchPhase::Began, at);
    Frames(1);
    input_->InjectTouch(engine::TouchPhase::Ended, at);
    Frames(2);
  }
  // A tap at the middle of the named element once it has grown in (the end panels' plain buttons
  // grow in a second after the panel shows).
  void Tap(std::string_view name) {
    for (int i = 0; i < 180; ++i) {
      const engine::GameObject* shown = World().Find(name);
      if (shown != nullptr && shown->transform().LocalScale().x >= 0.999f) break;
      Frames(1);
    }
    TapAt(CenterOf(name));
  }

  engine::Input* input_ = nullptr;
};

}  // namespace game_testing
