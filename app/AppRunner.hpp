#pragma once

#include "AppOptions.hpp"

struct RunReport;

namespace engine {
class Engine;
}  // namespace engine

// Runs the game for the options given: sets up the engine with its systems and the game's
// scenes, then drives frames from the real clock in a window or from a virtual clock headless.
class AppRunner {
 public:
  explicit AppRunner(AppOptions options) : options_(std::move(options)) {}
  // Returns the process exit code.
  int Run();

 private:
  int RunWindowed(engine::Engine& engine);
  int RunHeadless(engine::Engine& engine);
  bool LimitReached(int framesRun) const;
  bool ShouldStop(engine::Engine& engine, int framesRun) const;
  bool WriteReport(const RunReport& report) const;
  // The device the game lays itself out for (--device, in a window too), with its safe area.
  void SetDeviceMetrics() const;
  // The stand-in ad network with its settings (--ads, --ad-fill-rate, --ad-viewer, --seed); false
  // with one error line when they are not usable.
  bool InstallAdNetwork() const;
  // The store's review stand-in (--review-viewer); false with one error line for an unknown one.
  bool InstallReview() const;

  AppOptions options_;
};
