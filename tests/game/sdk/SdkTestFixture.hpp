#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/GameTestFixture.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "platform/http/HttpDispatcher.hpp"
#include "scenes/GameScenes.hpp"
#include "support/ScriptedHttpClient.hpp"

namespace sdk_testing {

// A game test whose services are played by a ScriptedHttpClient, with the analytics outbox in the
// test's data folder (the scripted host takes no analytics, so the events stay there to be read).
class SdkTest : public game_testing::GameTest {
 protected:
  struct Setup {
    bool threaded = false;  // needed to Hold a path
    double facebookInitDelaySeconds = 0.0;
    double fetchTimeoutSeconds = 10.0;
  };

  void TearDown() override {
    // A held request blocks a dispatcher thread that the context's end waits for.
    if (host_) host_->Release();
    game_testing::GameTest::TearDown();
  }

  void InstallServices(Setup setup) {
    host_ = std::make_shared<testing_support::ScriptedHttpClient>(setup.threaded);
    platform::ServicesOptions options;
    options.dataFolder = DataDir();
    options.facebookInitDelaySeconds = setup.facebookInitDelaySeconds;
    options.fetchTimeoutSeconds = setup.fetchTimeoutSeconds;
    platform::ServicesContext::Install(
        std::make_unique<platform::ServicesContext>(host_, options, true));
  }

  // Registers the game and loads the boot scene, as the program does at start.
  void StartProgram() {
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    Eng().AddSystem<engine::Input>();
    Eng().AddSystem<engine::UISystem>();
    GameScenes::Register(Eng(), DataDir());
    mainLoads_ = 0;
    Eng().scenes().AddLoadedListener([this](const engine::Scene& scene) {
      if (scene.BuildIndex() == GameScenes::kMainBuildIndex) ++mainLoads_;
    });
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
  }

  // Frames as a headless run makes them: requests in flight are answered first.
  void Settled(int frames) {
    for (int i = 0; i < frames; ++i) {
      platform::ServicesContext::Get().Http().WaitForIdle(std::chrono::milliseconds(2000));
      Frames(1);
    }
  }
  void SettledSeconds(double seconds) { Settled(static_cast<int>(seconds * 60.0 + 0.5)); }

  bool InMain() const {
    const engine::Scene* scene = engine_().scenes().ActiveScene();
    return scene != nullptr && scene->BuildIndex() == GameScenes::kMainBuildIndex;
  }

  // The outbox rows of one service, parsed.
  std::vector<nlohmann::json> Sent(std::string_view service) {
    std::vector<nlohmann::json> out;
    platform::AnalyticsOutbox* outbox = platform::ServicesContext::Get().Outbox();
    if (outbox == nullptr) return out;
    for (const auto& row : outbox->Peek(service, 1000))
      out.push_back(nlohmann::json::parse(row.payload));
    return out;
  }
  std::vector<std::string> SentNames(std::string_view service) {
    std::vector<std::string> names;
    for (const auto& event : Sent(service)) names.push_back(event.at("name"));
    return names;
  }

  std::shared_ptr<testing_support::ScriptedHttpClient> host_;
  int mainLoads_ = 0;

 private:
  engine::Engine& engine_() const { return const_cast<SdkTest*>(this)->Eng(); }
};

}  // namespace sdk_testing
