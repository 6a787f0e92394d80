/*
 * Drives the whole boot, from the boot scene through the network check, the config fetch, the logo
 * and the optional usage question into the main scene, against a scripted host. A test first calls
 * InstallServices, which creates host_, then scripts the answers or writes a cache, and then calls
 * StartProgram and advances frames. HalvexCore's stage tells what the boot is waiting for,
 * mainLoads_ shows that the hand-over happens once, and RemoteManager shows which config values
 * won.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/sdk/SdkTestFixture.hpp"
#include "scenes/SdkScene.hpp"
#include "sdk/ConsentDialog.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "sdk/HalvexCore.hpp"
#include "sdk/RemoteManager.hpp"
#include "sdk/SDKActions.hpp"
#include "sdk/SDKNetworkFailedPanel.hpp"
#include "sdk/SDKToastMessage.hpp"
#include "sdk/UsageConsent.hpp"

namespace {

using Stage = HalvexCore::Stage;
using testing_support::ScriptedHttpClient;

// Name of the file in the data folder that holds the cached config.
constexpr const char* kCache = "REMOTE_CONFIG_DATA";

class SdkBootTest : public sdk_testing::SdkTest {
 protected:
  // The text is captured by value because the handler is called after this function has returned.
  // host_ must exist, so InstallServices comes first.
  void Serve(const std::string& json) {
    host_->On("/remote-config",
              [json](const platform::HttpRequest&) { return ScriptedHttpClient::Json(json); });
  }
  // A cache present before StartProgram is what makes the boot treat the user as a returning one.
  // A failed assertion here leaves just this helper, not the test that called it.
  void WriteCache(int offerInterval) {
    RemoteParameters cached;
    cached.remoteParams.push_back({"offer_interval", std::to_string(offerInterval)});
    ASSERT_TRUE(HalvRemoteConfig::SaveCache(cached, engine::FileStore(DataDir())));
  }
  std::string CacheText() { return engine::FileStore(DataDir()).ReadAllText(kCache).value_or(""); }
  // Frames until the host has seen a request for `path` (a held one stays unanswered).
  bool FramesUntilRequested(const std::string& path) {
    // The loop is bounded, so a request that is not made fails the test instead of hanging it. The
    // wait is a short 5 ms because a held request keeps the dispatcher busy, and Settled would
    // spend up to two seconds on each frame.
    for (int i = 0; i < 600 && host_->Count(path) == 0; ++i) {
      platform::ServicesContext::Get().Http().WaitForIdle(std::chrono::milliseconds(5));
      Frames(1);
    }
    return host_->Count(path) > 0;
  }
  // Without a core the result is Created, the same as for a core that has just been made.
  Stage CoreStage() {
    HalvexCore* core = HalvexCore::Instance();
    return core != nullptr ? core->CurrentStage() : Stage::Created;
  }
};

TEST_F(SdkBootTest, ANewUserBootsThroughTheFetchAndTheLogoIntoMainOnceAndCachesTheValues) {
  InstallServices({});
  Serve(R"({"offer_interval": "5", "cannon_speed": "21.5"})");
  StartProgram();
  SettledSeconds(SdkScene::kLogoSeconds + 0.3);
  ASSERT_TRUE(InMain());
  // One more second after the hand-over gives a second load the time to show up in the count.
  SettledSeconds(1.0);
  EXPECT_EQ(mainLoads_, 1);
  ASSERT_NE(HalvexCore::Instance(), nullptr);
  EXPECT_FALSE(HalvexCore::Instance()->isOldUser);
  EXPECT_EQ(CoreStage(), Stage::GameSceneLoaded);
  EXPECT_EQ(RemoteManager::Instance().OfferInterval(), 5);
  const std::string cache = CacheText();
  // Sorted keys would put cannon_speed first, so this fails if the order of the answer is lost on
  // the way to the file.
  EXPECT_LT(cache.find("offer_interval"), cache.find("cannon_speed")) << "in the host's order";
}

TEST_F(SdkBootTest, TheGameSceneWaitsForTheLaterOfLogoAndFetch) {
  // The fetch answers at once: the logo decides.
  InstallServices({});
  Serve(R"({"offer_interval": "4"})");
  StartProgram();
  SettledSeconds(0.5);
  EXPECT_EQ(CoreStage(), Stage::WaitingForLogo);
  // Together with the half second above this stops 0.2 s before the logo ends; the next step goes
  // 0.3 s past it.
  SettledSeconds(SdkScene::kLogoSeconds - 0.7);
  EXPECT_FALSE(InMain()) << "the logo has not ended yet";
  SettledSeconds(0.5);
  EXPECT_TRUE(InMain());
  CloseEngine();
  OpenEngine();

  // The fetch is held past the logo: its answer decides.
  InstallServices({.threaded = true});
  Serve(R"({"offer_interval": "4"})");
  host_->Hold("/remote-config");
  StartProgram();
  ASSERT_TRUE(FramesUntilRequested("/remote-config"));
  // Plain frames at 60 a second, because Settled would wait on the held request in each of them.
  Frames(static_cast<int>((SdkScene::kLogoSeconds + 1.0f) * 60.0f));
  EXPECT_FALSE(InMain());
  EXPECT_EQ(CoreStage(), Stage::WaitingForFirebase);
  EXPECT_TRUE(HalvexCore::Instance()->isLogoAnimated);
  host_->Release();
  Settled(3);
  EXPECT_TRUE(InMain());
  EXPECT_EQ(mainLoads_, 1);
}

TEST_F(SdkBootTest, AReturningUserKeepsTheCacheWhenTheFetchBringsNothingOrFails) {
  // The store and the cache file part ways here. The answer "{}" is a successful fetch without
  // keys, so it empties the store and the default 3 applies, while status 503 leaves the cached 9
  // in use. The file keeps its contents in both cases.
  struct Case {
    const char* name;
    bool empty;  // an empty answer; otherwise the host fails
    int expected;
  };
  for (const Case c : {Case{"empty answer", true, 3}, Case{"failed fetch", false, 9}}) {
    CloseEngine();
    OpenEngine();
    WriteCache(9);
    const std::string before = CacheText();
    InstallServices({});
    if (c.empty) {
      Serve("{}");
    } else {
      host_->On("/remote-config",
                [](const platform::HttpRequest&) { return ScriptedHttpClient::Status(503); });
    }
    StartProgram();
    SettledSeconds(SdkScene::kLogoSeconds + 0.3);
    ASSERT_TRUE(InMain()) << c.name;
    EXPECT_TRUE(HalvexCore::Instance()->isOldUser) << c.name;
    // An empty fetch empties the store (the default 3 applies); a failed one leaves the cache's.
    EXPECT_EQ(RemoteManager::Instance().OfferInterval(), c.expected) << c.name;
    EXPECT_EQ(CacheText(), before) << c.name;
  }
}

TEST_F(SdkBootTest, AFetchThatNeverAnswersTimesOutAndTheBootGoesOnWithTheCache) {
  WriteCache(8);
  InstallServices({.threaded = true, .fetchTimeoutSeconds = 4.0});
  host_->Hold("/remote-config");
  StartProgram();
  ASSERT_TRUE(FramesUntilRequested("/remote-config"));
  // Three seconds of frames stay below the timeout of four; the two seconds that follow pass it.
  Frames(3 * 60);
  EXPECT_EQ(CoreStage(), Stage::WaitingForFirebase);
  Frames(2 * 60);
  ASSERT_TRUE(InMain());
  EXPECT_EQ(RemoteManager::Instance().OfferInterval(), 8);
  EXPECT_TRUE(console_.Contains(engine::Console::Kind::Warning, "timed out"));
}

TEST_F(SdkBootTest, OfflineTheBootWaitsBehindThePanelAndEachFailedRetryToasts) {
  InstallServices({});
  host_->SetOffline(true);
  StartProgram();
  int toasts = 0;
  // The listener refers to a local counter, so it must not be invoked after this test returns.
  SDKActions::SDKToastMessage.Add([&toasts](const std::string& text) {
    EXPECT_EQ(text, "Internet connection failed!");
    ++toasts;
  });
  Settled(10 * 60);
  EXPECT_FALSE(InMain());
  EXPECT_EQ(CoreStage(), Stage::WaitingForNetwork);
  auto* panel = World().FindObjectOfType<SDKNetworkFailedPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsShown());
  engine::Button* retry = panel->retryConnectionButton.Get();
  ASSERT_NE(retry, nullptr);

  for (int attempt = 1; attempt <= 2; ++attempt) {
    panel->OnRetryConnectionButtonClick();
    // The button is disabled while a check is in flight, so a second click cannot start another
    // one, and it comes back once the check has failed.
    EXPECT_FALSE(retry->Interactable()) << "while the check runs";
    Settled(2);
    EXPECT_EQ(toasts, attempt);
    EXPECT_TRUE(retry->Interactable());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(World().FindObjectOfType<SDKToastMessage>()->IsShowing());
  }
  host_->SetOffline(false);
  // The panel belongs to the boot scene and goes away with it, so a handle is used to ask whether
  // it still exists.
  engine::Handle<SDKNetworkFailedPanel> shown(panel);
  panel->OnRetryConnectionButtonClick();
  Settled(1);
  ASSERT_NE(shown.Get(), nullptr) << "the boot scene lasts until the hand-over";
  EXPECT_FALSE(shown.Get()->IsShown());
  SettledSeconds(SdkScene::kLogoSeconds);
  ASSERT_TRUE(InMain());
  // A later success event must not boot a second time.
  SDKActions::OnSDKNetworkConnectionSuccess.Invoke();
  SettledSeconds(1.0);
  EXPECT_EQ(mainLoads_, 1);
  // Still the two failed attempts: neither the successful retry nor the extra event shows a toast.
  EXPECT_EQ(toasts, 2);
}

TEST_F(SdkBootTest, ASecondHalvexCoreRemovesItselfAndBootsNothing) {
  InstallServices({});
  StartProgram();
  SettledSeconds(SdkScene::kLogoSeconds + 0.3);
  ASSERT_TRUE(InMain());
  HalvexCore* first = HalvexCore::Instance();
  // Held by handle because the copy is expected to destroy itself, which would leave a plain
  // pointer dangling.
  engine::GameObjectHandle copy(&engine::GameObject::Create("HalvexCore"));
  copy.Get()->AddComponent<HalvexCore>();
  // Longer than the logo, so a second boot would have had the time to load the main scene again.
  SettledSeconds(SdkScene::kLogoSeconds + 0.5);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(HalvexCore::Instance(), first);
  EXPECT_EQ(mainLoads_, 1);
}

TEST_F(SdkBootTest, TheUsageQuestionComesAfterTheLogoAndItsAnswerRulesTheOutbox) {
  for (const bool allow : {true, false}) {
    CloseEngine();
    // The answer is remembered between runs, so the folder is emptied to have the question asked
    // in the second round too. This happens while the engine is closed.
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    OpenEngine();
    HalvexCore::SetAskConsent(true);
    InstallServices({});
    StartProgram();
    SettledSeconds(SdkScene::kLogoSeconds + 0.3);
    EXPECT_FALSE(InMain());
    EXPECT_EQ(CoreStage(), Stage::WaitingForConsent);
    auto* dialog = World().FindObjectOfType<ConsentDialog>(true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsOpen());
    dialog->Answer(allow);
    Settled(2);
    ASSERT_TRUE(InMain());
    // The stored answer has three states, and a refusal is kept as false, which differs from not
    // having been asked.
    EXPECT_EQ(UsageConsent::Get(), std::optional<bool>(allow));
    GameManager::Instance()->GameStart.Invoke();
    // With consent: the facade's app-open event, the companion button's level and the start.
    EXPECT_EQ(SentNames("firebase").size(), allow ? 3u : 0u) << allow;
  }
}

}  // namespace
