#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace platform {
class VideoDecoder;
}

// The cross-promotion card's video: plays the clip at an address on the card's image, one
// picture per period of the clip's own rate on game time (it stands still while the game is
// paused or the card is hidden), looping. The decoding runs on the decoder's worker thread; the
// main thread only takes a ready picture into the image's texture when one is due.
//
// While no picture has arrived, and for good when the clip cannot be opened, the image shows the
// plain card: its own colour with `plainLabel` (the game's name) over it; the first picture
// hides the label. Main thread only.
class CrossPromoVideoPlayer : public engine::Component {
 public:
  CrossPromoVideoPlayer();
  ~CrossPromoVideoPlayer() override;

  engine::Handle<engine::Image> image;
  engine::GameObjectHandle plainLabel;

  // Starts the clip at `address`; a path ("/CrossPromo/videos/...") is on the services host.
  void SetURL(std::string_view address);
  // The address the decoder was given (empty without a services host for a path).
  const std::string& Address() const { return address_; }
  bool Failed() const;
  std::uint64_t FramesShown() const { return framesShown_; }

  // Headless runs wait (bounded) for a due picture instead of keeping the last one up, so that
  // what a screenshot shows does not depend on how fast the machine decodes.
  static void SetWaitForPictures(bool wait) { waitForPictures_ = wait; }

  // The address `url` names: an absolute address as it is, a path on `servicesBaseUrl` (none
  // without a host).
  static std::string Resolve(std::string_view url, std::string_view servicesBaseUrl);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowPlain(bool plain);

  static inline bool waitForPictures_ = false;

  std::unique_ptr<platform::VideoDecoder> decoder_;
  std::shared_ptr<engine::Texture> texture_;
  std::vector<engine::Rgba8> pixels_;
  std::string address_;
  double clock_ = 0.0;
  std::uint64_t framesShown_ = 0;
  bool failureLogged_ = false;
  bool showingPlain_ = true;
  std::optional<engine::Color> plainColor_;
};
