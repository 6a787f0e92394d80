/*
 * Keeps a strip at the bottom of the screen in step with the adapter's banner. Update compares the
 * adapter's state with the last one seen and passes a change to ActivateBanner, which toggles the
 * area, sizes it for the device and reserves its height through ScreenReservation. One static
 * handle marks the surviving instance, and Awake, Update and OnDestroy test it so that a duplicate
 * neither reserves nor releases room.
 */
#include "ads/BannerCanvas.hpp"

#include "ads/AppLovinMAXManager.hpp"
#include "engine/core/GameObject.hpp"
#include "presentation/ScreenReservation.hpp"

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
  // Sizing must come before the reservation below, which reads the height back from SizeDelta; in
  // the other order a stale height would be reserved. Hiding, or having no area, reserves 0.
  SetBannerSize();
  const engine::RectTransform* area = bannerArea.Get();
  ScreenReservation::SetBottomUnits(activate && area != nullptr ? area->SizeDelta().y : 0.0f);
}

bool BannerCanvas::Active() const {
  const engine::RectTransform* area = bannerArea.Get();
  return area != nullptr && area->gameObject().ActiveSelf();
}

void BannerCanvas::Update() {
  if (instance_.Get() != this) return;  // a copy on its way out
  const AppLovinMAXManager* adapter = AppLovinMAXManager::Instance();
  // A missing adapter counts as no banner, so the area is hidden if the adapter disappears while
  // one is up.
  const bool shown = adapter != nullptr && adapter->BannerShown();
  if (shown == adapterBannerShown_) return;
  adapterBannerShown_ = shown;
  ActivateBanner(shown);
}

void BannerCanvas::OnDestroy() {
  // The surviving instance's room goes with it; a copy that removed itself reserved none.
  if (instance_.Get() == this || instance_.Get() == nullptr) {
    if (Active()) ScreenReservation::SetBottomUnits(0.0f);
  }
}

float BannerCanvas::BannerHeight(int width, int height, float dpi) {
  // The tablet test comes first, so a tablet gets 125 whatever its proportions. A 1080 x 1920
  // phone (ratio about 1.78) gets 150 and a 1080 x 2400 one (about 2.22) gets 160.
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
