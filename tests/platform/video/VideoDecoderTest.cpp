/*
 * Runs a video decoder against one committed clip, read as a file and over HTTP from a local
 * services host, and against addresses that cannot play. Pictures become ready some time after
 * Open, so Next and Settle poll with short sleeps and a bound on attempts. PlaysAndLoops holds the
 * playback checks, so both routes to the clip must pass the same ones.
 */
#include "platform/video/VideoDecoder.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServicesHost.hpp"

namespace {

const std::filesystem::path kClip =
    std::filesystem::path(BS_ASSETS_DIR) / "services/CrossPromo/videos/gem-drift.mp4";
// The committed clips: 7 s at 15 pictures a second.
constexpr int kClipFrames = 105;

// The next picture, waiting for the worker (or nothing once the decoder has failed).
bool Next(platform::VideoDecoder& decoder, platform::VideoFrame& frame) {
  // At most 20000 sleeps of 1 ms, so a stalled decoder gives false after some 20 seconds instead
  // of hanging the run.
  for (int attempt = 0; attempt < 20000; ++attempt) {
    // Pop comes before the state check, so a picture that is already waiting is still taken when
    // the decoder has failed.
    if (decoder.Pop(frame)) return true;
    if (decoder.GetState() == platform::VideoDecoder::State::Failed) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Polls until the decoder leaves Opening. If it never does, Opening itself is returned and the
// caller's comparison fails.
platform::VideoDecoder::State Settle(platform::VideoDecoder& decoder) {
  for (int attempt = 0; attempt < 20000; ++attempt) {
    const auto state = decoder.GetState();
    if (state != platform::VideoDecoder::State::Opening) return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return decoder.GetState();
}

TEST(VideoDecoder, WaitPopWaitsForThePictureOrTheFailure) {
  platform::VideoDecoder decoder;
  decoder.Open(kClip.string());
  platform::VideoFrame frame;
  ASSERT_TRUE(decoder.WaitPop(frame, 20000)) << decoder.Error();
  EXPECT_EQ(frame.width, 360);
  platform::VideoDecoder broken;
  broken.Open("/no/such/clip.mp4");
  EXPECT_FALSE(broken.WaitPop(frame, 20000));
  EXPECT_EQ(broken.GetState(), platform::VideoDecoder::State::Failed);
}

// Plays one and a bit loops of `address` and checks what a player needs of them.
void PlaysAndLoops(const std::string& address) {
  platform::VideoDecoder decoder(platform::VideoDecoder::Options{360, 640, 3});
  decoder.Open(address);
  std::vector<platform::VideoFrame> frames;
  platform::VideoFrame frame;
  while (frames.size() < kClipFrames + 5 && Next(decoder, frame)) frames.push_back(frame);
  // 110 pictures: the 105 of the first pass and 5 of the second. It must be an ASSERT, since the
  // checks below index as far as frames[105].
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kClipFrames + 5)) << decoder.Error();
  EXPECT_NEAR(decoder.FrameSeconds(), 1.0 / 15.0, 1e-6);
  for (const auto& f : frames) {
    ASSERT_EQ(f.width, 360);
    ASSERT_EQ(f.height, 640);
    // Four bytes a pixel with no row padding: 360 * 640 * 4 = 921600 bytes.
    ASSERT_EQ(f.rgba.size(), 360u * 640u * 4u);
  }
  // Picture 0 against picture 52, then two neighbours: a decoder repeating one picture would pass
  // the size checks but not these.
  EXPECT_NE(frames[0].rgba, frames[kClipFrames / 2].rgba);
  EXPECT_NE(frames[10].rgba, frames[11].rgba);
  EXPECT_LT(frames[10].seconds, frames[11].seconds);
  // The picture after the last starts the clip over.
  EXPECT_EQ(frames[kClipFrames - 1].loop, 0);
  EXPECT_EQ(frames[kClipFrames].loop, 1);
  EXPECT_NEAR(frames[kClipFrames].seconds, frames[0].seconds, 1e-6);
  EXPECT_EQ(frames[kClipFrames].rgba, frames[0].rgba);
  // A caller that takes nothing leaves at most the queue's worth decoded.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(decoder.Ready(), 3u);
  EXPECT_EQ(decoder.GetState(), platform::VideoDecoder::State::Playing);
}

TEST(VideoDecoder, PlaysAFileAndStartsItOverAtTheEnd) {
  PlaysAndLoops(kClip.string());
}

TEST(VideoDecoder, PlaysFromTheServicesHost) {
  const auto root =
      std::filesystem::temp_directory_path() / ("bs-video-host-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id would make copy_file throw, as it does
  // not overwrite by default.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "CrossPromo/videos");
  std::filesystem::copy_file(kClip, root / "CrossPromo/videos/gem-drift.mp4");
  services::ServicesHost host(services::ServicesHostOptions{root});
  ASSERT_TRUE(host.Start());
  PlaysAndLoops(host.BaseUrl() + "/CrossPromo/videos/gem-drift.mp4");
  // Reached even when an ASSERT in PlaysAndLoops fails, because that returns from the helper only.
  host.Stop();
  std::filesystem::remove_all(root);
}

TEST(VideoDecoder, AnAddressWithoutAPlayableClipFails) {
  const auto notVideo = std::filesystem::temp_directory_path() /
                        ("bs-not-video-" + std::to_string(::getpid()) + ".mp4");
  std::ofstream(notVideo) << R"({"games": []})";
  // In turn: no address, a missing file, a file that is JSON rather than video, and a port where
  // no server is expected.
  for (const std::string& address :
       {std::string(), std::string("/no/such/clip.mp4"), notVideo.string(),
        std::string("http://127.0.0.1:1/CrossPromo/videos/gem-drift.mp4")}) {
    platform::VideoDecoder decoder;
    decoder.Open(address);
    EXPECT_EQ(Settle(decoder), platform::VideoDecoder::State::Failed) << address;
    EXPECT_FALSE(decoder.Error().empty()) << address;
    platform::VideoFrame frame;
    EXPECT_FALSE(decoder.Pop(frame)) << address;
  }
  std::filesystem::remove(notVideo);
}

}  // namespace
