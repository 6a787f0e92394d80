#include <spdlog/spdlog.h>

#include <system_error>

#include "server/ServicesHost.hpp"

namespace services {
namespace {

// Copies one seed file to `target` through a temporary file next to it, so `target` either
// does not exist or is complete. An existing `target` is never replaced.
bool CopyMissing(const std::filesystem::path& source, const std::filesystem::path& target,
                 std::error_code& ec) {
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    return false;
  }
  std::filesystem::path temporary = target;
  temporary += ".seeding";
  std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  // A file the studio made in the meantime wins over the seed.
  if (std::filesystem::exists(target)) {
    std::filesystem::remove(temporary, ec);
    return !ec;
  }
  std::filesystem::rename(temporary, target, ec);
  return !ec;
}

}  // namespace

bool SeedRoot(const std::filesystem::path& seedDir, const std::filesystem::path& root) {
  std::error_code ec;
  if (!std::filesystem::is_directory(seedDir, ec)) {
    spdlog::error("services host: the seed folder {} is missing", seedDir.string());
    return false;
  }
  std::filesystem::create_directories(root, ec);
  if (ec) {
    spdlog::error("services host: cannot make the root folder {}: {}", root.string(), ec.message());
    return false;
  }
  std::filesystem::recursive_directory_iterator it(seedDir, ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) {
      continue;
    }
    const auto target = root / std::filesystem::relative(it->path(), seedDir, ec);
    if (ec) {
      break;
    }
    if (std::filesystem::exists(target, ec) || ec) {
      if (ec) {
        break;
      }
      continue;
    }
    if (!CopyMissing(it->path(), target, ec)) {
      spdlog::error("services host: cannot seed {}: {}", target.string(), ec.message());
      return false;
    }
  }
  if (ec) {
    spdlog::error("services host: cannot read the seed folder {}: {}", seedDir.string(),
                  ec.message());
    return false;
  }
  return true;
}

}  // namespace services
