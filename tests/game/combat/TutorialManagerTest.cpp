/*
 * Covers the swipe hint shown once per save: it appears when the level starts, goes at a press,
 * and is then recorded in PrefManager. The hub's IsTutorialShown gives the same answer to other
 * code.
 */
#include "combat/TutorialManager.hpp"

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "game/combat/CombatTestFixture.hpp"

namespace {

using combat_testing::CombatTest;
using engine::TouchPhase;

class TutorialTest : public CombatTest {
 protected:
  TutorialManager& Build() {
    engine::GameObject& object = engine::GameObject::Create("TutorialManager");
    auto& tutorial = object.AddComponent<TutorialManager>();
    engine::GameObject& hint = engine::GameObject::Create("SwipeTutorial", &object.transform());
    // The hint begins hidden, so seeing it active later proves that the manager showed it.
    hint.SetActive(false);
    tutorial.swipeTutorial = &hint;
    return tutorial;
  }
  void Press() {
    Touch(TouchPhase::Began, {540.0f, 300.0f});
    Touch(TouchPhase::Ended, {540.0f, 300.0f});
  }
};

TEST_F(TutorialTest, AShownHintNeverComesBack) {
  PrefManager::SetTutorialShown(1);
  // The manager removes its own object when the hint was already shown, so the test keeps a handle
  // and no reference. The hub's answer must survive that removal.
  const engine::GameObjectHandle object(Build().gameObject());
  Frames(2);
  EXPECT_FALSE(object.IsAlive());
  EXPECT_TRUE(ActionManager::IsTutorialShown.Invoke());
  GameManager::Instance()->GameStart.Invoke();  // nothing left to show
  Frames(1);
}

TEST_F(TutorialTest, HintShowsAtTheStartAndGoesAtTheFirstPressAfterAFifthOfASecond) {
  TutorialManager& tutorial = Build();
  Frames(1);
  EXPECT_FALSE(ActionManager::IsTutorialShown.Invoke());
  Press();
  EXPECT_FALSE(tutorial.swipeTutorial->ActiveSelf()) << "nothing before the level starts";

  GameManager::Instance()->GameStart.Invoke();
  EXPECT_TRUE(tutorial.swipeTutorial->ActiveSelf());
  EXPECT_TRUE(tutorial.isSwipeTutActive);
  Seconds(0.1);
  // Only 0.1 s after the start, this press must neither hide the hint nor be recorded. The next
  // one comes after at least 0.25 s, past the 0.2 s limit.
  Press();
  EXPECT_TRUE(tutorial.swipeTutorial->ActiveSelf()) << "too early";
  EXPECT_EQ(PrefManager::GetTutorialShown(), 0);
  Seconds(0.15);
  Press();
  EXPECT_FALSE(tutorial.swipeTutorial->ActiveSelf());
  EXPECT_FALSE(tutorial.isSwipeTutActive);
  EXPECT_EQ(PrefManager::GetTutorialShown(), 1);
  EXPECT_TRUE(ActionManager::IsTutorialShown.Invoke());
}

}  // namespace
