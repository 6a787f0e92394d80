#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace platform::ads {

class StandInMediationSdk;

// The full-screen house advertisement and the banner strip of the stand-in ad network: a canvas
// above every other one (kSortOrder), so what it shows is drawn on top and takes the touches
// first. While an interstitial or rewarded ad is shown, a backdrop covers the whole screen (no
// touch reaches the game under it) with an animated card for one of the studio's games, an "Ad"
// badge, a countdown and the close button once the ad may be closed; clicking the card reports a
// click. The banner strip sits at the bottom while a banner is shown, kBannerHeightDp
// density-independent pixels high (the network's standard banner), on the device's reported
// dots per inch (kBannerFallbackHeight interface units when it reports none).
//
// Reads the SDK's state every frame (Update runs on real time, so it moves while the game is
// paused). Back (Escape on a desktop) on a full-screen ad presses its close button if it is
// there and does nothing during the countdown; it is read in LateUpdate, after every Update of
// its frame, and the app's own back handler stands aside while the ad is up
// (MediationSdk::FullScreenAdShown), so the press reaches nothing under the ad. Built under the
// SDK's driver object; `sdk` is cleared by the SDK when it goes.
class HouseAdOverlay final : public engine::Component {
 public:
  static constexpr int kSortOrder = 30000;
  static constexpr float kBannerHeightDp = 50.0f;
  static constexpr float kBannerFallbackHeight = 150.0f;
  // The studio's games the card advertises.
  static constexpr int kCreativeCount = 3;
  static const char* CreativeTitle(int creative);

  StandInMediationSdk* sdk = nullptr;

  // Whether the full-screen ad is up (for tests and screenshots).
  bool FullScreenShown() const;
  // The banner strip's height in this canvas's units.
  float BannerStripHeight() const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Build();
  void Refresh();

  engine::GameObjectHandle full_;
  engine::GameObjectHandle close_;
  engine::GameObjectHandle banner_;
  engine::GameObjectHandle ball_;
  engine::Handle<engine::Text> title_;
  engine::Handle<engine::Text> tagline_;
  engine::Handle<engine::Text> countdown_;
  engine::Handle<engine::Text> note_;
  engine::Handle<engine::Text> bannerText_;
  engine::Handle<engine::Image> card_;
  engine::Handle<engine::Image> progress_;
  int shownCreative_ = -1;
};

}  // namespace platform::ads
