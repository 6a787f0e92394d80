#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// One decoded picture of a clip: straight-alpha RGBA rows, top row first.
struct VideoFrame {
  int width = 0;
  int height = 0;
  double seconds = 0.0;  // where it sits in the clip
  int loop = 0;          // how many times the clip had wrapped around before it
  std::vector<std::uint8_t> rgba;
};

// Plays a clip from an address (a file path or an http(s) address, read with range requests) on
// a worker thread of its own: it demuxes and decodes with FFmpeg, scales to RGBA within the
// requested bounds (aspect kept) and keeps at most `queueFrames` pictures ready, starting over at
// the end of the clip. The caller takes them at the clip's own rate (FrameSeconds) on whatever
// clock it runs; the worker waits while the queue is full, so a paused caller costs nothing.
//
// Open and the accessors are for one owning thread (the main thread); destruction stops and
// joins the worker. A clip that cannot be opened or has no decodable video stream ends in
// Failed, with the reason in Error().
class VideoDecoder {
 public:
  enum class State : std::uint8_t { Idle, Opening, Playing, Failed };

  struct Options {
    int maxWidth = 360;
    int maxHeight = 640;
    std::size_t queueFrames = 4;
  };

  VideoDecoder();
  explicit VideoDecoder(Options options);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Stops any clip playing and starts `address` (an empty address fails at once).
  void Open(std::string address);
  void Close();

  State GetState() const;
  std::string Error() const;
  // Seconds one picture stays up at the clip's own rate (1/30 until the clip is known).
  double FrameSeconds() const;
  // Takes the next picture; false when none is ready yet.
  bool Pop(VideoFrame& frame);
  // Pop, first waiting up to `limitMs` for a picture while the clip is opening or playing
  // (headless runs, whose clock runs ahead of the wall, take every picture in step with it).
  bool WaitPop(VideoFrame& frame, int limitMs);
  std::size_t Ready() const;

 private:
  void Run(std::string address);
  // Worker side: waits for room; false when told to stop.
  bool Push(VideoFrame frame);
  void Fail(std::string why);

  Options options_;
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::condition_variable ready_;
  std::deque<VideoFrame> frames_;
  State state_ = State::Idle;
  std::string error_;
  double frameSeconds_ = 1.0 / 30.0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace platform
