/*
 * Decodes the video stream of a clip on a worker thread into RGBA frames and repeats it until
 * closed. Open starts Run, which reads packets, decodes and scales pictures and hands them to
 * Push; the consumer takes them with Pop or WaitPop. The queue is bounded: room_ wakes the worker
 * when a frame leaves, ready_ wakes a waiting consumer when one arrives or decoding fails. mutex_
 * guards the queue, state, error text, frame time and stop flag. worker_ is joined outside that
 * lock, so Open and Close must not overlap.
 */
#include "platform/video/VideoDecoder.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// Network reads give up after this long without data (microseconds, as FFmpeg counts).
constexpr const char* kReadTimeout = "5000000";

// FFmpeg's close and free calls here take the address of a pointer and null it; the by-value
// parameter gives them a local copy to clear.
struct FormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameCloser {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerCloser {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

VideoDecoder::VideoDecoder() : VideoDecoder(Options{}) {}

VideoDecoder::VideoDecoder(Options options) : options_(options) {
  // FFmpeg's own log would print every bad clip's details; Error() carries the reason instead.
  static std::once_flag quiet;
  // The log level is global to the process, so one call covers every decoder and also affects
  // other users of FFmpeg in the program.
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
  // With a limit of 0 the wait in Push could only end by stopping, so at least one frame is
  // allowed.
  options_.queueFrames = std::max<std::size_t>(1, options_.queueFrames);
  options_.maxWidth = std::max(1, options_.maxWidth);
  options_.maxHeight = std::max(1, options_.maxHeight);
}

VideoDecoder::~VideoDecoder() {
  Close();
}

void VideoDecoder::Open(std::string address) {
  // Joins any earlier worker before its state is reset. It comes before the lock because Close
  // takes mutex_ itself.
  Close();
  std::lock_guard lock(mutex_);
  stop_ = false;
  error_.clear();
  // Stands until Run learns the stream's rate, and stays if the stream names none.
  frameSeconds_ = 1.0 / 30.0;
  if (address.empty()) {
    state_ = State::Failed;
    error_ = "no address";
    return;
  }
  state_ = State::Opening;
  worker_ = std::thread([this, address = std::move(address)] { Run(address); });
}

void VideoDecoder::Close() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  room_.notify_all();
  // Joined without holding mutex_, since the worker needs it to see stop_ and finish. Only after
  // the join are the frames and state reset, so a late Fail from an interrupted read cannot
  // overwrite Idle.
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  frames_.clear();
  state_ = State::Idle;
}

VideoDecoder::State VideoDecoder::GetState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

std::string VideoDecoder::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

double VideoDecoder::FrameSeconds() const {
  std::lock_guard lock(mutex_);
  return frameSeconds_;
}

bool VideoDecoder::Pop(VideoFrame& frame) {
  {
    std::lock_guard lock(mutex_);
    if (frames_.empty()) return false;
    frame = std::move(frames_.front());
    frames_.pop_front();
  }
  room_.notify_one();
  return true;
}

// Waits up to limitMs for a frame; a negative limit counts as 0. The lock is released before Pop
// takes it again, so another consumer may get the frame first and this call then returns false.
bool VideoDecoder::WaitPop(VideoFrame& frame, int limitMs) {
  {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, std::chrono::milliseconds(std::max(0, limitMs)), [this] {
      return !frames_.empty() || state_ == State::Failed || state_ == State::Idle;
    });
  }
  return Pop(frame);
}

std::size_t VideoDecoder::Ready() const {
  std::lock_guard lock(mutex_);
  return frames_.size();
}

bool VideoDecoder::Push(VideoFrame frame) {
  std::unique_lock lock(mutex_);
  // Holds the worker back while the queue is full: with queueFrames at 3, the fourth picture waits
  // here until a Pop or Close.
  room_.wait(lock, [this] { return stop_ || frames_.size() < options_.queueFrames; });
  if (stop_) return false;
  frames_.push_back(std::move(frame));
  state_ = State::Playing;
  ready_.notify_all();
  return true;
}

// Frames already queued are kept, so Pop can still deliver them after a failure.
void VideoDecoder::Fail(std::string why) {
  std::lock_guard lock(mutex_);
  state_ = State::Failed;
  error_ = std::move(why);
  ready_.notify_all();
}

void VideoDecoder::Run(std::string address) {
  // Allocated by hand so that the interrupt callback is in place before the open, which can itself
  // block on the network.
  AVFormatContext* raw = avformat_alloc_context();
  if (raw == nullptr) return Fail("out of memory");
  raw->interrupt_callback.callback = [](void* self) -> int {
    auto* me = static_cast<VideoDecoder*>(self);
    // FFmpeg calls this during blocking reads on the worker, so Run must not hold mutex_ around a
    // call that does I/O.
    std::lock_guard lock(me->mutex_);
    return me->stop_ ? 1 : 0;
  };
  raw->interrupt_callback.opaque = this;
  AVDictionary* settings = nullptr;
  av_dict_set(&settings, "rw_timeout", kReadTimeout, 0);
  const int opened = avformat_open_input(&raw, address.c_str(), nullptr, &settings);
  av_dict_free(&settings);
  // A failed avformat_open_input frees the context itself, so raw gets an owner only after this
  // check.
  if (opened < 0) return Fail(address + ": " + Describe(opened));
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  if (const int found = avformat_find_stream_info(format.get(), nullptr); found < 0) {
    return Fail(address + ": " + Describe(found));
  }
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0 || codec == nullptr) return Fail(address + ": no video stream");
  AVStream* stream = format->streams[index];
  std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
  if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0) {
    return Fail(address + ": the decoder did not open");
  }
  AVRational rate = stream->avg_frame_rate;
  // Falls back to the stream's base rate when no average is known. A rate of 25/1 makes
  // frameSeconds_ 0.04.
  if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
  {
    std::lock_guard lock(mutex_);
    if (rate.num > 0 && rate.den > 0) frameSeconds_ = av_q2d(av_inv_q(rate));
  }
  const double timeBase = av_q2d(stream->time_base);

  std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameCloser> picture(av_frame_alloc());
  std::unique_ptr<AVFrame, FrameCloser> scratch(av_frame_alloc());
  std::unique_ptr<SwsContext, ScalerCloser> scaler;
  int outWidth = 0;
  int outHeight = 0;
  int loop = 0;
  int decodedThisLoop = 0;

  // Scales and queues every picture the decoder has ready; false when told to stop.
  auto drain = [&]() -> bool {
    // Any negative result ends the loop, be it a need for more input, the end of the stream or a
    // decoding error, so one bad picture does not end playback.
    while (avcodec_receive_frame(decoder.get(), picture.get()) >= 0) {
      if (!scaler) {
        // The 1.0 prevents enlarging, and one factor for both sides keeps the proportions. A
        // 1920x1080 picture with both limits at 1280 gets min(1, 0.667, 1.185) and becomes
        // 1280x720.
        const double fit = std::min({1.0, static_cast<double>(options_.maxWidth) / picture->width,
                                     static_cast<double>(options_.maxHeight) / picture->height});
        outWidth = std::max(1, static_cast<int>(picture->width * fit + 0.5));
        outHeight = std::max(1, static_cast<int>(picture->height * fit + 0.5));
        scaler.reset(sws_getContext(
            picture->width, picture->height, static_cast<AVPixelFormat>(picture->format), outWidth,
            outHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) return false;
        scratch->format = AV_PIX_FMT_RGBA;
        scratch->width = outWidth;
        scratch->height = outHeight;
        if (av_frame_get_buffer(scratch.get(), 64) < 0) return false;
      }
      VideoFrame frame;
      frame.width = outWidth;
      frame.height = outHeight;
      frame.loop = loop;
      const std::int64_t pts = picture->best_effort_timestamp;
      // Timestamps count in time base units: 180000 at 1/90000 is 2.0 seconds. A picture without
      // one gets 0.
      frame.seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * timeBase;
      // The scaler writes whole vector blocks past a row's end: it draws into its own padded
      // picture, copied out row by row.
      sws_scale(scaler.get(), picture->data, picture->linesize, 0, picture->height, scratch->data,
                scratch->linesize);
      // The queued frame is tightly packed at 4 bytes a pixel, while scratch rows are padded to 64
      // bytes. A width of 100 copies 400 bytes from a stride of at least 448.
      const std::size_t row = static_cast<std::size_t>(outWidth) * 4;
      frame.rgba.resize(row * static_cast<std::size_t>(outHeight));
      for (int y = 0; y < outHeight; ++y) {
        std::memcpy(frame.rgba.data() + row * static_cast<std::size_t>(y),
                    scratch->data[0] + static_cast<std::ptrdiff_t>(y) * scratch->linesize[0], row);
      }
      av_frame_unref(picture.get());
      ++decodedThisLoop;
      if (!Push(std::move(frame))) return false;
    }
    return true;
  };

  while (true) {
    {
      std::lock_guard lock(mutex_);
      // Checked for every packet, because packets of other streams may pass without ever reaching
      // Push.
      if (stop_) return;
    }
    const int read = av_read_frame(format.get(), packet.get());
    if (read == AVERROR_EOF) {
      // A null packet makes the decoder give up the pictures it still holds back for reordering.
      avcodec_send_packet(decoder.get(), nullptr);
      if (!drain()) return;
      // Without this check a clip that yields no picture would be rewound and read again
      // endlessly.
      if (decodedThisLoop == 0) return Fail(address + ": no picture could be decoded");
      // Start over from the first picture.
      if (av_seek_frame(format.get(), index, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
          avformat_seek_file(format.get(), index, 0, 0, 0, 0) < 0) {
        return Fail(address + ": the clip cannot be rewound");
      }
      // After the null packet the decoder accepts no more input until it is flushed.
      avcodec_flush_buffers(decoder.get());
      ++loop;
      decodedThisLoop = 0;
      continue;
    }
    if (read < 0) return Fail(address + ": " + Describe(read));
    if (packet->stream_index == index) avcodec_send_packet(decoder.get(), packet.get());
    // Needed for packets of other streams too, as each read leaves a reference in the packet.
    av_packet_unref(packet.get());
    if (!drain()) {
      // A missing scaler tells a failed conversion setup apart from a stop, which needs no error.
      if (!scaler) Fail(address + ": the picture format cannot be converted");
      return;
    }
  }
}

}  // namespace platform
