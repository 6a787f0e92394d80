/*
 * Maps a relative request path to a regular file under a base folder, picks a content type by
 * extension and fits byte ranges to a file's size. Paths are checked first as text, then in
 * canonical form, so a symlink that leads out of the folder is refused as well. Range ends are
 * inclusive; a negative first marks a suffix, a negative last an open end.
 */
#include "server/StaticFiles.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

namespace services {
namespace {

// True when `path` is `base` or lies under it (both already canonical).
bool IsWithin(const std::filesystem::path& base, const std::filesystem::path& path) {
  // Compares whole components, so "/a/bc" does not count as lying under "/a/b".
  auto b = base.begin();
  auto p = path.begin();
  for (; b != base.end(); ++b, ++p) {
    if (p == path.end() || *p != *b) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> ResolveServedFile(const std::filesystem::path& baseDir,
                                                       std::string_view relativePath) {
  // An absolute path would replace the base when joined, and a NUL would cut the name short in
  // system calls.
  if (relativePath.empty() || relativePath.front() == '/' ||
      relativePath.find('\\') != std::string_view::npos ||
      relativePath.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::filesystem::path relative;
  std::string_view rest = relativePath;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // The empty segment also covers "a//b" and a trailing slash.
    if (segment.empty() || segment == "." || segment == "..") {
      return std::nullopt;
    }
    relative /= std::filesystem::path(std::string(segment));
    if (slash == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(slash + 1);
  }
  std::error_code ec;
  // The base must be canonical too, or a symlink in it would make the comparison with the
  // canonical file fail.
  const auto base = std::filesystem::canonical(baseDir, ec);
  if (ec) {
    return std::nullopt;
  }
  const auto file = std::filesystem::canonical(base / relative, ec);
  if (ec || !IsWithin(base, file) || !std::filesystem::is_regular_file(file, ec)) {
    return std::nullopt;
  }
  return file;
}

std::string_view MimeTypeFor(const std::filesystem::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTypes = {{
      {".json", "application/json"},
      {".mp4", "video/mp4"},
      {".webm", "video/webm"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".txt", "text/plain; charset=utf-8"},
      {".md", "text/plain; charset=utf-8"},
  }};
  std::string extension = file.extension().string();
  // "CLIP.MP4" matches ".mp4" this way. The unsigned char matters, as tolower is undefined for
  // most negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [ext, type] : kTypes) {
    if (ext == extension) {
      return type;
    }
  }
  return "application/octet-stream";
}

std::vector<ByteRange> SatisfiableRanges(const std::vector<ByteRange>& requested,
                                         std::uint64_t size) {
  std::vector<ByteRange> resolved;
  // Signed, so it compares correctly with the negative markers.
  const auto end = static_cast<std::int64_t>(size);
  for (const ByteRange& range : requested) {
    ByteRange r = range;
    if (r.first < 0) {
      // A suffix: the last `last` bytes.
      if (r.last <= 0 || end == 0) {
        continue;
      }
      // With 100 bytes, a suffix of 30 gives 70 to 99, and one of 500 gives 0 to 99.
      r.first = r.last >= end ? 0 : end - r.last;
      r.last = end - 1;
    } else {
      // With 100 bytes, a start at 100 is dropped, and so is 5 to 2. An empty file drops every
      // range.
      if (r.first >= end || (r.last >= 0 && r.last < r.first)) {
        continue;
      }
      // With 100 bytes, 90 to 200 and an open 90 both become 90 to 99.
      if (r.last < 0 || r.last >= end) {
        r.last = end - 1;
      }
    }
    resolved.push_back(r);
  }
  return resolved;
}

}  // namespace services
