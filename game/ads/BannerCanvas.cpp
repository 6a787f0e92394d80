#include "ads/BannerCanvas.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/ui/RectTransform.hpp"
#include "presentation/SystemControlManager.hpp"

void BannerCanvas::Awake() {
  if (instance_.Get() != nullptr && instance_.Get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance_ = this;
  world().DontDestroyOnLoad(gameObject());
}

void BannerCanvas::ActivateBanner(bool activate) {
  if (engine::RectTransform* area = bannerArea.Get()) area->gameObject().SetActive(activate);
  SetBannerSize();
}

float BannerCanvas::BannerHeight(int width, int height, float dpi) {
  if (SystemControlManager::IsTablet(width, height, dpi)) return kTabletHeight;
  if (!SystemControlManager::IsTallScreen(width, height)) return kClassicPhoneHeight;
  return kTallPhoneHeight;
}

void BannerCanvas::SetBannerSize() {
  engine::RectTransform* area = bannerArea.Get();
  if (area == nullptr) return;
  area->SetHeight(BannerHeight(engine::DeviceMetrics::Width(), engine::DeviceMetrics::Height(),
                               engine::DeviceMetrics::Dpi()));
}

bool BannerCanvas::CheckIsIpad() const {
  return SystemControlManager::IsTablet(engine::DeviceMetrics::Width(),
                                        engine::DeviceMetrics::Height(),
                                        engine::DeviceMetrics::Dpi());
}

bool BannerCanvas::CheckAboveIphone8() const {
  return SystemControlManager::IsTallScreen(engine::DeviceMetrics::Width(),
                                            engine::DeviceMetrics::Height());
}

float BannerCanvas::DeviceDiagonalSizeInInches() const {
  return SystemControlManager::DiagonalInches(engine::DeviceMetrics::Width(),
                                              engine::DeviceMetrics::Height(),
                                              engine::DeviceMetrics::Dpi());
}
