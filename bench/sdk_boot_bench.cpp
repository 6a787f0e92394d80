// The SDK boot and the analytics outbox, measured.
//
//   sdk_boot_bench --boot DATA_DIR
//       What the program does at start, embedded services host included: seed and start the host
//       on 127.0.0.1, install the services, make the engine, register the game and run the boot
//       scene headless (the logo on the virtual clock, network answers awaited as the headless
//       runner does) until the game scene "Main" has run its first frame. Prints boot_end_ns
//       (the wall clock, nanoseconds since the epoch, at that frame's end: bench/run subtracts the
//       time it started the process) and boot_in_process_ms (from main() on).
//   sdk_boot_bench --outbox DATA_DIR [N]   (--outbox-full-sync: the outbox syncing every commit)
//       N Firebase events (default 2000) through the stand-in into the durable outbox, the
//       uploader emptying it into an embedded host meanwhile. Prints outbox_enqueue_mean_us and
//       outbox_enqueue_p99_us: the main thread's cost per event (building the wire form and the
//       committed insert; the upload runs on its own thread).
//
// Each mode checks that its load was there (the host served the fetch, the game scene ran, every
// event reached the host) and fails with status 1 when not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/hub/ActionManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/PrefStore.hpp"
#include "engine/render/NullBackend.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "platform/analytics/FirebaseAnalytics.hpp"
#include "platform/http/HttpDispatcher.hpp"
#include "platform/remote/RemoteConfigClient.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/HalvexCore.hpp"
#include "server/ServicesHost.hpp"

namespace {

using Clock = std::chrono::steady_clock;

int Fail(const std::string& why) {
  std::fprintf(stderr, "sdk_boot_bench: %s\n", why.c_str());
  return 1;
}

std::unique_ptr<services::ServicesHost> StartHost(const std::filesystem::path& data) {
  const auto root = data / "services";
  if (!services::SeedRoot(std::filesystem::path(BS_ASSETS_DIR) / "services", root)) return {};
  auto host = std::make_unique<services::ServicesHost>(services::ServicesHostOptions{root});
  if (!host->Start()) return {};
  return host;
}

int BootMode(const std::filesystem::path& data, Clock::time_point begin) {
  engine::Console::SetQuiet(true);
  engine::Assets::SetRoot(BS_ASSETS_DIR);
  engine::PrefStore::Open(data);
  auto host = StartHost(data);
  if (!host) return Fail("the embedded services host did not start");
  platform::ServicesOptions options;
  options.baseUrl = host->BaseUrl();
  options.dataFolder = data;
  platform::ServicesContext::Install(std::make_unique<platform::ServicesContext>(options));

  int mainFrames = 0;
  {
    engine::Engine engine;
    engine::StandardSystems::Install(engine, std::make_unique<engine::NullBackend>());
    GameScenes::Register(engine, data);
    engine.scenes().LoadSceneNow(GameScenes::kBootBuildIndex);
    for (int frame = 0; frame < 60 * 30 && mainFrames == 0; ++frame) {
      platform::ServicesContext::Get().Http().WaitForIdle(std::chrono::milliseconds(15000));
      const engine::Scene* scene = engine.scenes().ActiveScene();
      const bool inMain = scene != nullptr && scene->BuildIndex() == GameScenes::kMainBuildIndex;
      engine.RunFrame(1.0f / 60.0f);
      if (inMain) ++mainFrames;
    }
    const auto end = Clock::now();
    const auto wall = std::chrono::system_clock::now();
    const HalvexCore* core = HalvexCore::Instance();
    const bool fetched = platform::ServicesContext::Get().RemoteConfig().Info().lastFetchStatus ==
                         platform::FetchStatus::Success;
    if (mainFrames != 1) return Fail("the game scene never ran a frame");
    if (core == nullptr || core->CurrentStage() != HalvexCore::Stage::GameSceneLoaded) {
      return Fail("the boot did not hand over");
    }
    if (!fetched) return Fail("the remote values were not fetched from the host");
    std::printf(
        "boot_end_ns=%lld\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(wall.time_since_epoch()).count()));
    std::printf("boot_in_process_ms=%.1f\n",
                std::chrono::duration<double, std::milli>(end - begin).count());
    std::printf("boot_virtual_s=%.2f\n", engine::Time::RealTime());
    ActionManager::ClearActionManagerData();
    GameScenes::ResetProcessState();
  }
  host->Stop();
  engine::PrefStore::Close();
  return 0;
}

int OutboxMode(const std::filesystem::path& data, int count, bool fullSync) {
  engine::Console::SetQuiet(true);
  auto host = StartHost(data);
  if (!host) return Fail("the embedded services host did not start");
  platform::ServicesOptions options;
  options.baseUrl = host->BaseUrl();
  options.dataFolder = data;
  options.outboxSyncEveryCommit = fullSync;
  auto context = std::make_unique<platform::ServicesContext>(options);
  platform::FirebaseAnalytics& firebase = context->Firebase();
  std::vector<double> costs;
  costs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const platform::AnalyticsFields parameters{{"level", std::int64_t{i % 50}},
                                               {"source", std::string("bench")}};
    const auto start = Clock::now();
    firebase.LogEvent("level_started_" + std::to_string(i % 50), parameters);
    costs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  platform::AnalyticsOutbox* outbox = context->Outbox();
  for (int i = 0; i < 20000 && outbox->Count() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (outbox->Count() > 0) return Fail("the uploader did not empty the outbox");
  if (outbox->Dropped() > 0) return Fail("the outbox dropped events");
  context.reset();
  host->Stop();
  double sum = 0.0;
  for (double c : costs) sum += c;
  std::sort(costs.begin(), costs.end());
  std::printf("outbox_events=%d\n", count);
  std::printf("outbox_enqueue_mean_us=%.1f\n", sum / static_cast<double>(costs.size()));
  std::printf("outbox_enqueue_median_us=%.1f\n", costs[costs.size() / 2]);
  std::printf("outbox_enqueue_p99_us=%.1f\n", costs[costs.size() * 99 / 100]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto begin = Clock::now();
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: sdk_boot_bench --boot DATA_DIR | --outbox[-full-sync] DATA_DIR [N]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::filesystem::path data = argv[2];
  std::filesystem::create_directories(data);
  if (mode == "--boot") return BootMode(data, begin);
  if (mode == "--outbox" || mode == "--outbox-full-sync") {
    return OutboxMode(data, argc > 3 ? std::atoi(argv[3]) : 2000, mode == "--outbox-full-sync");
  }
  return Fail("unknown mode " + mode);
}
