#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {

// 16-bit PCM WAV files: a writer that streams samples to disk as they are made (a long run does
// not hold its whole mix in memory) and a reader for checking what was written.
//
// The writer fills a file beside its final name and renames it when finished, so a reader never
// sees half a file; a writer dropped without Finish() leaves nothing behind.
class WavFile {
 public:
  struct Data {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
  };

  // The samples of a 16-bit PCM file; nullopt when it is missing or of another kind.
  static std::optional<Data> Read(const std::filesystem::path& file);

  WavFile(std::filesystem::path file, int sampleRate, int channels);
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  bool Ok() const { return static_cast<bool>(out_); }
  void Append(const std::int16_t* samples, std::size_t count);
  // Completes the header and moves the file to its name; false when anything failed.
  bool Finish();

 private:
  void WriteHeader(std::uint32_t dataBytes);

  std::filesystem::path file_;
  std::filesystem::path temp_;
  std::ofstream out_;
  int sampleRate_;
  int channels_;
  std::uint64_t dataBytes_ = 0;
  bool finished_ = false;
};

}  // namespace engine
