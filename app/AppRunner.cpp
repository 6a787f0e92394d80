#include "AppRunner.hpp"

#include "AppServices.hpp"
#include "DemoScene.hpp"
#include "ads/RateUsRequest.hpp"
#include "bot/AutoplayBot.hpp"
#include "bot/RunReport.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/ScriptableAssets.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/platform/PrefStore.hpp"
#include "engine/platform/SdlHaptics.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/WindowBackend.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/ads/StandInAdConfig.hpp"
#include "platform/ads/StandInMediationSdk.hpp"
#include "platform/http/HttpDispatcher.hpp"
#include "platform/review/StandInReview.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/CrossPromoVideoPlayer.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "sdk/HalvexNetworkListener.hpp"

namespace {

// Headless frames advance the virtual clock by this much (a 60 Hz phone).
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// The longest a headless frame waits for network requests in flight (past every time-out).
constexpr std::chrono::milliseconds kNetworkSettleLimit{15000};

// Whether the window or the app gained (true) or lost (false) the player's attention.
std::optional<bool> FocusChange(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return false;
    case SDL_APP_DIDENTERFOREGROUND:
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return true;
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) return false;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string Timestamp() {
  return std::to_string(static_cast<long long>(engine::Time::RealTime() * 1000.0));
}

}  // namespace

bool AppRunner::LimitReached(int framesRun) const {
  if (options_.frames > 0 && framesRun >= options_.frames) return true;
  return options_.seconds > 0.0 && engine::Time::RealTime() >= options_.seconds;
}

int AppRunner::Run() {
  if (options_.language) engine::SystemLanguage::Override(*options_.language);
  // Asked for by name, so a file that cannot be used stops the run (its one line says why).
  if (options_.remoteValues &&
      !HalvRemoteConfig::Instance().LoadOverridesFromFile(*options_.remoteValues)) {
    return 1;
  }

  if (!InstallAdNetwork() || !InstallReview()) return 1;

  engine::Engine engine;
  std::unique_ptr<engine::RenderBackend> backend;
  const glm::vec2 size(static_cast<float>(options_.device.width),
                       static_cast<float>(options_.device.height));
  if (!options_.headless) {
    // The window shows the device's canvas, letterboxed: the game lays itself out for that
    // device, not for the desktop's monitor.
    engine::WindowBackend::Options window;
    window.logicalSize = size;
    auto made = std::make_unique<engine::WindowBackend>(window);
    if (made->Ok()) {
      backend = std::move(made);
    } else {
      engine::Console::Error("No window could be opened; running headless");
      options_.headless = true;
    }
  }
  SetDeviceMetrics();
  if (options_.headless) {
    if (options_.noRender) {
      backend = std::make_unique<engine::NullBackend>(size);
    } else {
      backend = std::make_unique<engine::HeadlessBackend>(size);
    }
  }
  // Headless runs hand their sound to SDL's dummy driver, which discards it in step with the
  // card-less machine; --record-audio keeps a copy mixed from the virtual clock.
  if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  engine::StandardSystems::Install(engine, std::move(backend));
  auto* audio = engine.GetSystem<engine::AudioSystem>();
  if (!options_.recordAudio.empty() &&
      (audio == nullptr || !audio->StartRecording(options_.recordAudio))) {
    return 1;
  }
  if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
    // Headless runs only draw the frames someone looks at.
    render->SetDrawOnDemand(options_.headless);
    CrossPromoVideoPlayer::SetWaitForPictures(options_.headless);
    for (const auto& shot : options_.screenshots) render->ScheduleScreenshot(shot);
  }

  AutoplayBot* bot = nullptr;
  if (options_.autoplay && !options_.demo) {
    bot = &engine.AddSystem<AutoplayBot>(
        AutoplayBot::Options{options_.levels, options_.seed, options_.shots,
                             BotSkill::FromName(options_.botSkill).value_or(BotSkill::Perfect())});
  }
  std::unique_ptr<AppServices> services;
  if (options_.demo) {
    DemoScene::Register(engine);
    engine.scenes().LoadSceneNow(DemoScene::kBuildIndex);
  } else {
    services = std::make_unique<AppServices>(options_);
    GameScenes::Register(engine, options_.dataDir);
    engine.scenes().LoadSceneNow(GameScenes::kBootBuildIndex);
  }
  if (!options_.taps.empty()) {
    if (auto* input = engine.GetSystem<engine::Input>()) {
      auto taps = options_.taps;
      std::sort(taps.begin(), taps.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      engine::TouchScript script;
      for (const auto& [at, point] : taps) {
        script.At(at).Tap({point.x, static_cast<float>(options_.device.height) - point.y});
      }
      input->Play(std::move(script));
    }
  }
  if (!options_.headless) engine::SdlHaptics::Install();
  const int result = options_.headless ? RunHeadless(engine) : RunWindowed(engine);
  const auto closing = std::chrono::steady_clock::now();
  // Everything the player has is stored before anything is torn down.
  if (engine::PrefStore::IsOpen()) engine::PrefStore::Instance().Save();
  engine::SdlHaptics::Shutdown();
  services.reset();
  const bool reported = bot == nullptr || options_.report.empty() || WriteReport(bot->Report());
  const bool recorded = audio == nullptr || audio->StopRecording();
  // The hub's providers and the asset cache hold data assets whose teardown still asks the
  // engine about its objects: let them go while the engine is there, not among the process's
  // static destructors.
  ActionManager::ClearActionManagerData();
  ScriptableAssets::UnloadAll();
  platform::ads::MediationSdk::Install(nullptr);
  RateUsRequest::SetReview(nullptr);
  if (!options_.headless) {
    engine::Console::Log("Saved and closed the game in " +
                         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - closing)
                                            .count()) +
                         " ms");
  }
  return reported && recorded ? result : 1;
}

bool AppRunner::InstallAdNetwork() const {
  platform::ads::StandInAdConfig config;
  // Nobody sits at a headless run, and the bot leaves the ads to a scripted viewer.
  config.viewer = options_.headless || options_.autoplay
                      ? platform::ads::StandInAdConfig::Viewer::WatchToEnd
                      : platform::ads::StandInAdConfig::Viewer::Person;
  config.seed = options_.seed.value_or(1);
  std::string error;
  if (options_.adsFile && !config.ReadFile(*options_.adsFile, error)) {
    engine::Console::Error("--ads " + options_.adsFile->string() + ": " + error);
    return false;
  }
  if (options_.adFillRate) config.fillRate = *options_.adFillRate;
  if (options_.adViewer) {
    const auto viewer = platform::ads::StandInAdConfig::ParseViewer(*options_.adViewer);
    if (!viewer) {
      engine::Console::Error("--ad-viewer wants person, watch, close_early or mix");
      return false;
    }
    config.viewer = *viewer;
  }
  if (!config.Valid(error)) {
    engine::Console::Error("Ad network settings: " + error);
    return false;
  }
  platform::ads::MediationSdk::Install(
      std::make_unique<platform::ads::StandInMediationSdk>(std::move(config)));
  return true;
}

bool AppRunner::InstallReview() const {
  using Viewer = platform::StandInReview::Viewer;
  // The same person who watches the ads in a window answers the store's card there.
  Viewer viewer = options_.headless || options_.autoplay ? Viewer::Script : Viewer::Person;
  if (options_.reviewViewer) {
    if (*options_.reviewViewer == "person") {
      viewer = Viewer::Person;
    } else if (*options_.reviewViewer == "script") {
      viewer = Viewer::Script;
    } else {
      engine::Console::Error("--review-viewer wants person or script");
      return false;
    }
  }
  auto review = std::make_shared<platform::StandInReview>(viewer, "Barrel Siege");
  // The store's dialog takes the app's focus while it is up, as on a phone: play pauses under it.
  review->CardShown.Add([](bool shown) { ActionManager::OnApplicationFocus.Invoke(!shown); });
  RateUsRequest::SetReview(std::move(review));
  return true;
}

void AppRunner::SetDeviceMetrics() const {
  engine::DeviceMetrics::SetFromProfile(options_.device);
  const engine::DeviceProfile& d = options_.device;
  if (static_cast<long long>(d.height) < 2LL * d.width) return;
  // Phones of 2:1 and longer have a camera cut-out at the top and a gesture bar at the bottom;
  // the game must keep its interface and cannon clear of both.
  const float w = static_cast<float>(d.width);
  const float h = static_cast<float>(d.height);
  const float top = 0.05f * w;
  const float bottom = 0.03f * w;
  const float dpi = std::hypot(w, h) / d.inches;
  engine::DeviceMetrics::Set(d.width, d.height, dpi,
                             engine::Rect{0.0f, bottom, w, h - top - bottom});
}

bool AppRunner::WriteReport(const RunReport& report) const {
  // Written beside its final name and renamed, so a reader never sees half a report.
  const auto temp = std::filesystem::path(options_.report.string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << report.ToJson();
    if (!out) {
      engine::Console::Error("Could not write the report to " + temp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, options_.report, ec);
  if (ec) {
    engine::Console::Error("Could not write the report to " + options_.report.string());
    return false;
  }
  return true;
}

bool AppRunner::ShouldStop(engine::Engine& engine, int framesRun) const {
  if (engine.QuitRequested() || LimitReached(framesRun)) return true;
  const auto* bot = engine.GetSystem<AutoplayBot>();
  return bot != nullptr && bot->Finished();
}

int AppRunner::RunHeadless(engine::Engine& engine) {
  int frames = 0;
  const int defaultFrames = 600;  // ten seconds of play when no limit is given
  const bool unlimited = options_.frames <= 0 && options_.seconds <= 0.0 &&
                         !(options_.autoplay && options_.levels > 0);
  while (!ShouldStop(engine, frames)) {
    if (unlimited && frames >= defaultFrames) break;
    // Network answers land in the frame after their request on the virtual clock, whatever the
    // wall time they took (each request is bounded by its own time-out).
    if (platform::ServicesContext::Installed()) {
      platform::ServicesContext::Get().Http().WaitForIdle(kNetworkSettleLimit);
    }
    engine.RunFrame(kHeadlessFrame);
    ++frames;
  }
  if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
    // Screenshots asked for beyond the end of the run: the run goes on until they fall due (the
    // frames that takes are known, as every time is bounded), and one not taken is a failure.
    double latest = 0.0;
    for (const auto& shot : options_.screenshots) latest = std::max(latest, shot.seconds);
    const double left = std::max(0.0, latest - engine::Time::RealTime());
    const auto extra = static_cast<long long>(std::ceil(left / kHeadlessFrame)) + 2;
    for (long long i = 0; i < extra && render->PendingScreenshots() > 0 && !engine.QuitRequested();
         ++i) {
      engine.RunFrame(kHeadlessFrame);
      ++frames;
    }
    if (render->PendingScreenshots() > 0) {
      engine::Console::Error(std::to_string(render->PendingScreenshots()) +
                             " screenshot(s) not taken: the run ended before they fell due");
      return 1;
    }
  }
  engine::Console::Log("Headless run ended after " + std::to_string(frames) + " frames (" +
                       Timestamp() + " ms of game clock)");
  return 0;
}

int AppRunner::RunWindowed(engine::Engine& engine) {
  auto* input = engine.GetSystem<engine::Input>();
  auto* render = engine.GetSystem<engine::RenderSystem>();
  auto* window =
      render != nullptr ? dynamic_cast<engine::WindowBackend*>(&render->Backend()) : nullptr;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frames = 0;
  int shotIndex = 0;
  while (!ShouldStop(engine, frames)) {
    if (window != nullptr && input != nullptr) {
      const engine::Letterbox box = window->PointLetterbox();
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window->Window(), &w, &h);
      input->SetWindowTransform(glm::vec2(w, h),
                                [box](glm::vec2 p) { return box.OutputToLogical(p); });
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        // The window goes at once; saving and tearing down follow out of sight.
        if (window != nullptr) SDL_HideWindow(window->Window());
        engine.RequestQuit();
      }
      // Escape and Back belong to the game (dialogs, pause, "Quit?"); the showcase quits on it.
      if (options_.demo && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
        engine.RequestQuit();
      }
      if (const auto focus = FocusChange(event)) ActionManager::OnApplicationFocus.Invoke(*focus);
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && render != nullptr) {
        const auto file = options_.dataDir / ("screenshot-" + std::to_string(++shotIndex) + ".png");
        engine::ScreenshotRequest request;
        request.seconds = 0.0;
        request.file = file;
        render->ScheduleScreenshot(request);
        engine::Console::Log("Screenshot: " + file.string());
      }
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
        const bool focus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        for (auto* listener : engine.world().FindObjectsOfType<HalvexNetworkListener>()) {
          listener->OnApplicationFocus(focus);
        }
      }
      if (input != nullptr) input->HandleSdlEvent(event);
    }
    const auto now = Clock::now();
    float delta = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall (window drag, breakpoint) must not turn into a burst of game time.
    delta = std::min(delta, 0.1f) * std::max(options_.speed, 0.01f);
    engine.RunFrame(delta);
    ++frames;
    const int fps = engine::Time::TargetFrameRate();
    if (fps > 0) {
      const auto target = last + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / fps));
      const auto left = target - Clock::now();
      if (left > Clock::duration::zero()) {
        SDL_Delay(static_cast<Uint32>(
            std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
      }
    }
  }
  return 0;
}
