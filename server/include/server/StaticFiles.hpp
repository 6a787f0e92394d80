#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace services {

// Maps the rest of a request path (already URL-decoded, e.g. "videos/gem-drift.mp4") onto a
// regular file inside `baseDir`. Refuses (nullopt) empty paths, "." and ".." segments,
// backslashes, NUL bytes, absolute paths, directories, missing files, and any path that leaves
// `baseDir` once symbolic links are resolved.
std::optional<std::filesystem::path> ResolveServedFile(const std::filesystem::path& baseDir,
                                                       std::string_view relativePath);

// The Content-Type for a served file by its extension; "application/octet-stream" when unknown.
std::string_view MimeTypeFor(const std::filesystem::path& file);

// One byte range of a Range header: first and last byte positions, -1 where the header leaves
// one out ("500-": from 500 to the end; "-500": the last 500 bytes).
struct ByteRange {
  std::int64_t first = -1;
  std::int64_t last = -1;

  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The requested ranges resolved against a file of `size` bytes as RFC 7233 says: suffix ranges
// counted from the end, last positions past the end clamped to the last byte, and ranges that
// select no byte of the file dropped. Empty when none is satisfiable (the answer is then 416).
std::vector<ByteRange> SatisfiableRanges(const std::vector<ByteRange>& requested,
                                         std::uint64_t size);

}  // namespace services
