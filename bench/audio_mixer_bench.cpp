// The sound's main-thread cost per frame at the worst load the game can give it.
//
// The real catalogue (assets/ScriptableManagers/AudioManager.json with its clips) and the real
// pool on an engine that holds nothing else, with the device open (SDL's dummy driver under
// bench/run) and the music stream playing. Every frame asks for more sounds than the caps allow
// (a full volley of 20 shots, 40 barrel hits, 6 breaks, base hits, rope creaks, 30 gem and 10
// coin pickups and every interface sound), so every capped type is at its limit all the time;
// the refused requests are part of the cost. Each sample is the requests plus one
// Engine::RunFrame of 1/60 s (the pool's frame, the voices' bookkeeping and, with --record, the
// software mix that --record-audio writes). The voices sounding are counted in every timed frame:
// the run fails unless the mean is at least kClaimedVoices and no frame is left without one.
//
//   audio_mixer_bench [--record]
// prints audio_frame_mean_ms, audio_frame_p99_ms (wall), audio_frame_cpu_mean_ms,
// audio_frame_cpu_p99_ms (the main thread's own CPU time), audio_live_voices_mean,
// audio_live_voices_min, audio_live_voices_max and audio_requests_per_frame (prefixed audio_record_
// with --record).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "core/hub/ActionManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/PrefStore.hpp"
#include "presentation/audio/AudioManager.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;
constexpr int kTimedFrames = 1800;
constexpr double kClaimedVoices = 12.0;

struct Burst {
  AudioType type;
  int requests;
};
constexpr Burst kBursts[] = {
    {AudioType::CannonShot, 20}, {AudioType::BarrelHit, 40},       {AudioType::BarrelBreak, 6},
    {AudioType::BaseHit, 2},     {AudioType::RopeCreak, 6},        {AudioType::GemPickup, 30},
    {AudioType::CoinPickup, 10}, {AudioType::LevelUp, 1},          {AudioType::PerkChosen, 1},
    {AudioType::ButtonClick, 2}, {AudioType::UpgradeBought, 1},    {AudioType::LevelComplete, 1},
    {AudioType::LevelFailed, 1}, {AudioType::CoffeeBreakChime, 1}, {AudioType::Toast, 1},
};

double Percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(
      std::min<double>(static_cast<double>(samples.size() - 1),
                       std::ceil(p * static_cast<double>(samples.size())) - 1.0));
  return samples[index];
}

// CPU time of this thread: on a shared machine the wall clock also counts the time the thread
// waited for a core.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int RequestBurst() {
  int n = 0;
  for (const Burst& burst : kBursts) {
    for (int i = 0; i < burst.requests; ++i, ++n) {
      ActionManager::PlayAudio.Invoke(burst.type, true, nullptr);
    }
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
  const std::string prefix = record ? "audio_record_" : "audio_";
  engine::Console::SetQuiet(true);
  const auto data =
      std::filesystem::temp_directory_path() / ("bs-audio-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::PrefStore::Open(data);
  engine::Assets::SetRoot(BS_ASSETS_DIR);

  int status = 0;
  {
    engine::Engine engine;
    auto& audio = engine.AddSystem<engine::AudioSystem>();
    if (record && !audio.StartRecording(data / "mix.wav")) {
      std::fprintf(stderr, "cannot record\n");
      return 1;
    }
    GameScenes::RegisterAssetTypes();
    auto manager = ScriptableAssets::Load<AudioManager>("ScriptableManagers/AudioManager");
    if (manager == nullptr || manager->sounds.empty()) {
      std::fprintf(stderr, "no audio catalogue under %s\n", BS_ASSETS_DIR);
      return 1;
    }
    manager->Initialize();
    if (!manager->music.empty()) audio.PlayMusic(manager->music);

    for (int i = 0; i < kWarmFrames; ++i) {
      RequestBurst();
      engine.RunFrame(kFrame);
    }
    std::vector<double> samples;
    std::vector<double> cpu;
    std::vector<double> voices;
    samples.reserve(kTimedFrames);
    int requests = 0;
    for (int i = 0; i < kTimedFrames; ++i) {
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      requests = RequestBurst();
      engine.RunFrame(kFrame);
      cpu.push_back(ThreadCpuMs() - cpuStart);
      samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      voices.push_back(static_cast<double>(audio.SoundingVoices()));
    }
    const double meanVoices =
        std::accumulate(voices.begin(), voices.end(), 0.0) / static_cast<double>(voices.size());
    const double minVoices = *std::min_element(voices.begin(), voices.end());
    std::printf("%sdevice_open=%d\n", prefix.c_str(), audio.DeviceOpen() ? 1 : 0);
    std::printf("%sframe_mean_ms=%.4f\n", prefix.c_str(),
                std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size());
    std::printf("%sframe_p99_ms=%.4f\n", prefix.c_str(), Percentile(samples, 0.99));
    std::printf("%sframe_cpu_mean_ms=%.4f\n", prefix.c_str(),
                std::accumulate(cpu.begin(), cpu.end(), 0.0) / cpu.size());
    std::printf("%sframe_cpu_p99_ms=%.4f\n", prefix.c_str(), Percentile(cpu, 0.99));
    std::printf("%slive_voices_mean=%.2f\n", prefix.c_str(), meanVoices);
    std::printf("%slive_voices_min=%.0f\n", prefix.c_str(), minVoices);
    std::printf("%slive_voices_max=%.0f\n", prefix.c_str(),
                *std::max_element(voices.begin(), voices.end()));
    std::printf("%srequests_per_frame=%d\n", prefix.c_str(), requests);
    if (meanVoices < kClaimedVoices || minVoices < 1.0) {
      std::fprintf(stderr, "the load is not there: %.2f voices on average, %.0f at least\n",
                   meanVoices, minVoices);
      status = 1;
    }
    ActionManager::ClearActionManagerData();
    manager.reset();
    ScriptableAssets::UnloadAll();
  }
  engine::PrefStore::Close();
  std::filesystem::remove_all(data);
  return status;
}
