/*
 * Shows a decoded clip on a UI image, falling back to a plain card. SetURL resolves the address
 * and opens the decoder; Update then takes a picture whenever clock_ reaches one period and copies
 * it through pixels_ into texture_. ShowPlain switches between the two looks and keeps the card's
 * colour in plainColor_.
 */
#include "sdk/CrossPromoVideoPlayer.hpp"

#include <cstring>

#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/video/VideoDecoder.hpp"

static_assert(sizeof(engine::Rgba8) == 4, "pictures are copied as packed RGBA bytes");

namespace {

// The longest a headless frame waits for a due picture (opening a clip over the network
// included).
constexpr int kWaitMs = 2000;

}  // namespace

CrossPromoVideoPlayer::CrossPromoVideoPlayer()
    : decoder_(std::make_unique<platform::VideoDecoder>()) {}

// Defined here because the header only declares VideoDecoder, and unique_ptr needs the complete
// type to delete it.
CrossPromoVideoPlayer::~CrossPromoVideoPlayer() = default;

// Trailing slashes of the base are dropped, so a base ending in "/" joined with "/a.mp4" has a
// single slash between them.
std::string CrossPromoVideoPlayer::Resolve(std::string_view url, std::string_view servicesBaseUrl) {
  if (url.empty() || url.front() != '/') return std::string(url);
  if (servicesBaseUrl.empty()) return {};
  std::string base(servicesBaseUrl);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(url);
}

void CrossPromoVideoPlayer::SetURL(std::string_view address) {
  const std::string resolved = Resolve(address, platform::ServicesContext::Get().Options().baseUrl);
  // The same address again leaves clip, clock and picture running, and does not retry a clip that
  // failed.
  if (resolved == address_ && decoder_->GetState() != platform::VideoDecoder::State::Idle) return;
  address_ = resolved;
  clock_ = 0.0;
  failureLogged_ = false;
  ShowPlain(true);
  decoder_->Open(address_);
}

bool CrossPromoVideoPlayer::Failed() const {
  return decoder_->GetState() == platform::VideoDecoder::State::Failed;
}

void CrossPromoVideoPlayer::Update() {
  if (Failed()) {
    if (!failureLogged_) {
      engine::Console::Warning("Cross promotion: the clip " + address_ +
                               " does not play; the card shows the game's name (" +
                               decoder_->Error() + ")");
      failureLogged_ = true;
    }
    return;
  }
  clock_ += engine::Time::DeltaTime();
  const double period = decoder_->FrameSeconds();
  // With a period of 0.04 seconds, a clock of 0.05 shows a picture and carries 0.01 over, while
  // 0.10 restarts from 0, so a long frame causes no burst of pictures.
  if (clock_ < period) return;
  platform::VideoFrame frame;
  const bool popped = waitForPictures_ ? decoder_->WaitPop(frame, kWaitMs) : decoder_->Pop(frame);
  // The clock is left as it is, so the next frame tries again at once.
  if (!popped) return;  // not decoded yet: the picture on screen stays
  // One picture per period; a long frame skips no pictures, it only keeps the rate.
  clock_ = clock_ >= 2.0 * period ? 0.0 : clock_ - period;
  engine::Image* target = image.Get();
  if (target == nullptr) return;
  // The texture is reused until the picture size changes.
  if (!texture_ || texture_->Width() != frame.width || texture_->Height() != frame.height) {
    texture_ = std::make_shared<engine::Texture>(frame.width, frame.height);
  }
  pixels_.resize(frame.rgba.size() / 4);
  std::memcpy(pixels_.data(), frame.rgba.data(), pixels_.size() * sizeof(engine::Rgba8));
  texture_->Write(0, 0, frame.width, frame.height, pixels_);
  if (target->Picture() != texture_) target->SetPicture(texture_);
  if (showingPlain_) ShowPlain(false);
  ++framesShown_;
}

void CrossPromoVideoPlayer::ShowPlain(bool plain) {
  showingPlain_ = plain;
  if (engine::GameObject* label = plainLabel.Get()) label->SetActive(plain);
  engine::Image* target = image.Get();
  if (target == nullptr) return;
  if (plain) {
    target->ClearPicture();
    // Still empty before the first picture, when the image has its own colour anyway.
    if (plainColor_) target->SetColor(*plainColor_);
    return;
  }
  // The picture shows in its own colours; the card's colour comes back with the plain card.
  if (!plainColor_) plainColor_ = target->GetColor();
  target->SetColor(engine::Color::kWhite);
}

void CrossPromoVideoPlayer::OnDestroy() {
  decoder_->Close();
}
