// The cross-promotion video's main-thread cost per frame.
//
// The card's player (CrossPromoVideoPlayer over the FFmpeg decoder) plays a committed promo clip
// (360x640, 15 pictures a second) on an engine that holds nothing else, frames paced at 60 a
// second of wall time as a phone draws them, so the decoder's worker runs beside the main thread
// as it does in the game. Each sample is one Engine::RunFrame of 1/60 s: the player takes a
// ready picture into the card's texture when one is due, every fourth frame at this rate. The
// pictures shown are counted: the run fails unless at least 90% of those due were shown (a
// decoder that fell behind or never started would make the figure meaningless).
//
//   video_player_bench
// prints video_frame_cpu_mean_ms, video_frame_cpu_p99_ms (the main thread's own CPU time),
// video_frame_cpu_max_ms, video_pictures_shown and video_pictures_due.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "sdk/CrossPromoVideoPlayer.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 30;
constexpr int kTimedFrames = 900;
constexpr double kClipRate = 15.0;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

int main() {
  engine::Console::SetQuiet(true);
  engine::Engine engine;
  engine::GameObject& card = engine::GameObject::Create("Video");
  auto& image = card.AddComponent<engine::Image>();
  auto& player = card.AddComponent<CrossPromoVideoPlayer>();
  player.image = &image;
  player.SetURL("file:" + std::string(BS_ASSETS_DIR) +
                "/services/CrossPromo/videos/tower-tumble.mp4");

  using Clock = std::chrono::steady_clock;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
  auto next = Clock::now();
  for (int i = 0; i < kWarmFrames; ++i) {
    engine.RunFrame(kFrame);
    next += period;
    std::this_thread::sleep_until(next);
  }
  const std::uint64_t shownBefore = player.FramesShown();
  std::vector<double> cpu;
  cpu.reserve(kTimedFrames);
  for (int i = 0; i < kTimedFrames; ++i) {
    const double start = ThreadCpuMs();
    engine.RunFrame(kFrame);
    cpu.push_back(ThreadCpuMs() - start);
    next += period;
    std::this_thread::sleep_until(next);
  }
  const std::uint64_t shown = player.FramesShown() - shownBefore;
  const double due = kTimedFrames * kFrame * kClipRate;
  if (player.Failed() || static_cast<double>(shown) < 0.9 * due) {
    std::fprintf(stderr, "video_player_bench: only %llu of %.0f pictures were shown (%s)\n",
                 static_cast<unsigned long long>(shown), due, player.Failed() ? "failed" : "late");
    return 1;
  }
  std::vector<double> sorted = cpu;
  std::sort(sorted.begin(), sorted.end());
  const double mean =
      std::accumulate(cpu.begin(), cpu.end(), 0.0) / static_cast<double>(cpu.size());
  std::printf("video_frame_cpu_mean_ms=%.4f\n", mean);
  std::printf("video_frame_cpu_p99_ms=%.4f\n", sorted[sorted.size() * 99 / 100]);
  std::printf("video_frame_cpu_max_ms=%.4f\n", sorted.back());
  std::printf("video_pictures_shown=%llu\n", static_cast<unsigned long long>(shown));
  std::printf("video_pictures_due=%.0f\n", due);
  return 0;
}
