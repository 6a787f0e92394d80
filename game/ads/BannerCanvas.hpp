#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

// The persistent space kept free at the bottom of the screen for a banner advertisement, sized by
// the device class: 125 on a tablet, 150 on a classic 16:9 phone (height / width strictly
// between the single-precision 1.7 and 1.8), 160 otherwise. The first instance survives scene
// loads; a copy made by a later load removes its object.
//
// The area follows the mediation adapter's banner: shown when a banner is shown there, hidden
// when it goes (each change of the adapter's state; ActivateBanner is there for whoever shows a
// banner otherwise). While the area is shown its height is reserved at the bottom of the screen
// (ScreenReservation), so the play field and the interface keep clear of it and the network's
// banner strip sits inside it. Nothing in the game shows a banner on its own. Scene component;
// bannerArea is authored.
class BannerCanvas final : public engine::Component {
 public:
  static constexpr float kTabletHeight = 125.0f;
  static constexpr float kClassicPhoneHeight = 150.0f;
  static constexpr float kTallPhoneHeight = 160.0f;

  engine::Handle<engine::RectTransform> bannerArea;

  // Over the game's interface, under the network's own advertisements.
  static constexpr int kSortOrder = 100;

  static BannerCanvas* Instance() { return instance_.Get(); }
  static void ResetInstance() { instance_.Reset(); }

  // Shows or hides the area, then sizes it.
  void ActivateBanner(bool activate);
  void SetBannerSize();
  // The area's height for a screen of `width` x `height` pixels at `dpi`.
  static float BannerHeight(int width, int height, float dpi);
  bool CheckIsIpad() const;
  bool CheckAboveIphone8() const;
  float DeviceDiagonalSizeInInches() const;
  bool Active() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<BannerCanvas> instance_;
  bool adapterBannerShown_ = false;
};
