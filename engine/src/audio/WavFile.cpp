/*
 * Reads 16-bit PCM WAV files and writes them so that the target appears only when complete. The
 * constructor opens a temporary file beside the target and writes a header with no length; Append
 * adds samples and counts bytes. Finish rewrites the header with the real size and renames the
 * file into place, while destruction without a successful Finish deletes it.
 */
#include "engine/audio/WavFile.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Writes the lowest byte first whatever the machine's order: 0x12345678 goes out as 78 56 34 12.
void Put32(std::ofstream& out, std::uint32_t v) {
  const std::array<char, 4> b = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                                 static_cast<char>((v >> 16) & 0xff),
                                 static_cast<char>((v >> 24) & 0xff)};
  out.write(b.data(), 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const std::array<char, 2> b = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  out.write(b.data(), 2);
}

std::uint32_t Get32(const unsigned char* p) {
  // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Get16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WavFile::Data> WavFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  Data data;
  bool pcm16 = false;
  std::size_t at = 12;
  // Each chunk is a 4-byte name, a 4-byte size and a body. Unknown chunks are skipped, and one
  // that claims to run past the end rejects the file.
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const std::uint32_t size = Get32(chunk + 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      pcm16 = Get16(chunk + 8) == 1 && Get16(chunk + 22) == 16;
      data.channels = Get16(chunk + 10);
      data.sampleRate = static_cast<int>(Get32(chunk + 12));
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format must come before the data; until a 16-bit PCM format has been seen, the samples
      // cannot be interpreted.
      if (!pcm16) return std::nullopt;
      data.samples.resize(size / 2);
      for (std::size_t i = 0; i < data.samples.size(); ++i) {
        data.samples[i] = static_cast<std::int16_t>(Get16(bytes.data() + body + 2 * i));
      }
      return data;
    }
    // Bodies are padded to an even length, so one of 5 bytes is followed by the next chunk after
    // 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

WavFile::WavFile(std::filesystem::path file, int sampleRate, int channels)
    : file_(std::move(file)), sampleRate_(sampleRate), channels_(channels) {
  temp_ = file_;
  temp_ += ".tmp";
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  // Reserves the 44 header bytes, so samples can be appended directly behind them.
  if (out_) WriteHeader(0);
}

WavFile::~WavFile() {
  if (finished_) return;
  // Closed before removal because some platforms refuse to delete an open file. The error code
  // overload keeps the destructor from throwing.
  out_.close();
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

void WavFile::WriteHeader(std::uint32_t dataBytes) {
  out_.write("RIFF", 4);
  // Counts everything after the first 8 bytes: 36 more header bytes plus the data, so 1000 data
  // bytes give 1036.
  Put32(out_, 36 + dataBytes);
  out_.write("WAVEfmt ", 8);
  Put32(out_, 16);
  Put16(out_, 1);
  Put16(out_, static_cast<std::uint16_t>(channels_));
  Put32(out_, static_cast<std::uint32_t>(sampleRate_));
  Put32(out_, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
  Put16(out_, static_cast<std::uint16_t>(channels_ * 2));
  Put16(out_, 16);
  out_.write("data", 4);
  Put32(out_, dataBytes);
}

void WavFile::Append(const std::int16_t* samples, std::size_t count) {
  // After a write error further samples are ignored, and Finish reports the failure. The count is
  // in samples, not frames.
  if (!out_ || count == 0) return;
  // The file is little-endian, like every machine this runs on; swap on a big-endian one.
  if constexpr (std::endian::native == std::endian::little) {
    out_.write(reinterpret_cast<const char*>(samples),
               static_cast<std::streamsize>(count * sizeof(std::int16_t)));
  } else {
    for (std::size_t i = 0; i < count; ++i) Put16(out_, static_cast<std::uint16_t>(samples[i]));
  }
  dataBytes_ += count * sizeof(std::int16_t);
}

bool WavFile::Finish() {
  if (finished_) return true;
  if (!out_) return false;
  // The header stores 36 plus the data size in 32 bits, so anything larger cannot be described.
  if (dataBytes_ > 0xffffffffull - 36) return false;
  out_.seekp(0);
  WriteHeader(static_cast<std::uint32_t>(dataBytes_));
  out_.close();
  // Closing flushes the last buffered bytes, so a full disk may show up only here, before the
  // target is replaced.
  if (out_.fail()) return false;
  std::error_code ec;
  std::filesystem::rename(temp_, file_, ec);
  if (ec) return false;
  // Set only after the rename, so after any earlier failure the destructor still cleans up the
  // temporary file.
  finished_ = true;
  return true;
}

}  // namespace engine
