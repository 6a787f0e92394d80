#include "presentation/SystemControlManager.hpp"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/Engine.hpp"
#include "engine/ui/UISystem.hpp"

float SystemControlManager::DiagonalInches(int width, int height, float dpi) {
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  return std::sqrt(w * w + h * h);
}

bool SystemControlManager::IsTablet(int width, int height, float dpi) {
  const int longer = std::max(width, height);
  const int shorter = std::min(width, height);
  if (shorter <= 0) return false;
  return DiagonalInches(width, height, dpi) > 6.5f && longer / shorter < 2;
}

bool SystemControlManager::IsTallScreen(int width, int height) {
  if (width <= 0) return true;
  const double ratio = static_cast<double>(height) / static_cast<double>(width);
  return ratio <= static_cast<double>(1.7f) || ratio >= static_cast<double>(1.8f);
}

namespace {

// The running screen in pixels and its density. Until the platform reports a density the
// interface system's screen size is used at a typical phone density.
struct DeviceScreen {
  int width;
  int height;
  float dpi;
};

DeviceScreen CurrentScreen() {
  constexpr float kTypicalPhoneDpi = 420.0f;
  glm::vec2 size{1080.0f, 1920.0f};
  if (engine::Engine::HasInstance()) {
    if (auto* ui = engine::Engine::Instance().GetSystem<engine::UISystem>())
      size = ui->ScreenSize();
  }
  return {static_cast<int>(size.x), static_cast<int>(size.y), kTypicalPhoneDpi};
}

}  // namespace

bool SystemControlManager::IsIpad() const {
  const DeviceScreen screen = CurrentScreen();
  return IsTablet(screen.width, screen.height, screen.dpi);
}

bool SystemControlManager::AboveIphone8() const {
  const DeviceScreen screen = CurrentScreen();
  return IsTallScreen(screen.width, screen.height);
}

float SystemControlManager::DeviceDiagonalSizeInInches() const {
  const DeviceScreen screen = CurrentScreen();
  return DiagonalInches(screen.width, screen.height, screen.dpi);
}
