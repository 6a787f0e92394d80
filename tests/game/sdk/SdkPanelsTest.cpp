/*
 * Tests the in-game network listener, error panel and toast on a bare canvas, without running the
 * boot. The pieces are linked by ActionManager events: a failed check opens the panel and stops
 * time, and Retry either closes it and announces success or shows a toast. Build must come first
 * in each test, since it creates both the scripted host and the objects the accessors look up.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/sdk/SdkTestFixture.hpp"
#include "scenes/SdkScene.hpp"
#include "sdk/HalvexNetworkListener.hpp"
#include "sdk/NetworkErrorPanel.hpp"
#include "sdk/ToastMessage.hpp"

namespace {

// The game scene's SDK pieces on a canvas of their own.
class SdkPanelsTest : public sdk_testing::SdkTest {
 protected:
  // The host goes offline before the pieces are built, so the listener's first check already meets
  // the chosen state.
  void Build(bool offline = false) {
    InstallServices({});
    host_->SetOffline(offline);
    engine::World::ConstructionScope scope(World());
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    root.AddComponent<engine::Canvas>();
    SdkScene::BuildInGame(root.transform());
  }
  // The accessors dereference the lookup directly, so they may be used only after Build.
  NetworkErrorPanel& Panel() { return *World().FindObjectOfType<NetworkErrorPanel>(); }
  HalvexNetworkListener& Listener() { return *World().FindObjectOfType<HalvexNetworkListener>(); }
  ToastMessage& Toast() { return *World().FindObjectOfType<ToastMessage>(); }
  float ToastY() {
    return engine::RectTransform::Ensure(*Toast().toastMessageGO.Get()).AnchoredPosition().y;
  }
};

// Three different scales show that the panel gives back the one it found and does not simply set
// 1.
TEST_F(SdkPanelsTest, TheErrorPanelStopsTheGameAndRestoresTheTimeScaleItFound) {
  Build();
  int successes = 0;
  ActionManager::OnInternetConnectionSuccess.Add([&successes] { ++successes; });
  for (const float scale : {0.5f, 1.0f, 2.0f}) {
    engine::Time::SetTimeScale(scale);
    ActionManager::OnInternetConnectionFailed.Invoke();
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Time already stands at 0 here. Saving the scale again would record that 0, and the game
    // would stay frozen after the retry.
    ActionManager::OnInternetConnectionFailed.Invoke();  // a second failure changes nothing
    Settled(30);                                         // the scale-in runs on real time
    EXPECT_EQ(Panel().panelGO.Get()->transform().LocalScale(), Panel().panelDefaultScale);
    Panel().OnRetryConnectionButtonClick();
    Settled(2);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(engine::Time::TimeScale(), scale);
  }
  EXPECT_EQ(successes, 3);
}

TEST_F(SdkPanelsTest, AFailedRetryInPlayToastsAndKeepsThePanel) {
  Build(/*offline=*/true);
  Settled(3);
  ASSERT_TRUE(Panel().IsOpen()) << "the listener's first check found no connection";
  Panel().OnRetryConnectionButtonClick();
  Settled(2);
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(Toast().IsShowing());
  EXPECT_EQ(Toast().toastMessageText.Get()->GetText(), "Internet connection failed!");
}

TEST_F(SdkPanelsTest, FocusRestartsTheChecksOnlyWhileOnline) {
  Build();
  Settled(3);
  const int online = host_->Count("/ping");
  ASSERT_EQ(online, 1);
  Listener().OnApplicationFocus(false);
  // Waits a second longer than the listener's interval, so a check still running on its timer
  // would be counted.
  SettledSeconds(Listener().listeningWaitTime + 1.0);
  EXPECT_EQ(host_->Count("/ping"), online) << "no checks while out of focus";
  Listener().OnApplicationFocus(true);
  Settled(2);
  EXPECT_EQ(host_->Count("/ping"), online + 1) << "a check at once on regaining focus";

  host_->SetOffline(true);
  // No focus change is involved here: the next regular check discovers the lost connection, and
  // the count is taken after that.
  SettledSeconds(Listener().listeningWaitTime + 1.0);
  ASSERT_FALSE(Listener().hasInternetConnection);
  const int offline = host_->Count("/ping");
  Listener().OnApplicationFocus(false);
  Listener().OnApplicationFocus(true);
  SettledSeconds(Listener().listeningWaitTime + 1.0);
  EXPECT_EQ(host_->Count("/ping"), offline) << "offline, the panel's Retry is the way back";
}

// The second toast begins 0.3 s after the first. At 0.9 s into it the first would be 1.2 s old and
// already hidden, so the toast still showing proves that the earlier hide was cancelled. Another
// 0.2 s passes the one second of the second toast.
TEST_F(SdkPanelsTest, ASecondToastStartsOverAndHidesOneSecondAfterIt) {
  Build();
  const float start = ToastY();
  ActionManager::ShowToastMessage.Invoke("first");
  Seconds(0.3);
  EXPECT_GT(ToastY(), start);
  ActionManager::ShowToastMessage.Invoke("second");
  EXPECT_EQ(ToastY(), start);
  EXPECT_EQ(Toast().toastMessageText.Get()->GetText(), "second");
  Seconds(0.9);
  EXPECT_TRUE(Toast().IsShowing());
  EXPECT_NEAR(ToastY(), start + ToastMessage::kRise, 0.01f);
  Seconds(0.2);
  EXPECT_FALSE(Toast().IsShowing());
}

TEST_F(SdkPanelsTest, AToastWhileTheGameIsPausedStillMovesAndHides) {
  Build();
  // With scale 0 scaled time stands still, so the toast has to run on real time to move at all.
  engine::Time::SetTimeScale(0.0f);
  const float start = ToastY();
  ActionManager::ShowToastMessage.Invoke("paused");
  Seconds(0.25);
  // A quarter of a second gives about half of the rise; the wide tolerance leaves room for the
  // frame steps.
  EXPECT_NEAR(ToastY(), start + ToastMessage::kRise / 2, 10.0f);
  Seconds(0.85);
  EXPECT_FALSE(Toast().IsShowing());
  // The time scale is static state, so it is put back to normal at the end.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
