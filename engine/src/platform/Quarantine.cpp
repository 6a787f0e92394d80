/*
 * Renames a file and its companions to a set-aside name while keeping a limited run of earlier
 * copies. The oldest slot is emptied, the other copies each move up one age, and the file then
 * takes age 0. Only a failure to move the main file is reported.
 */
#include "engine/platform/Quarantine.hpp"

#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

// Looks at the link itself, so a dangling symlink still counts as present.
bool Present(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

}  // namespace

fs::path Quarantine::CopyPath(const fs::path& file, int age) {
  // Age 0 has the bare suffix; age 2 adds ".2".
  fs::path out = WithSuffix(file, kSuffix);
  if (age > 0) out += "." + std::to_string(age);
  return out;
}

std::optional<fs::path> Quarantine::SetAside(const fs::path& file,
                                             std::initializer_list<std::string_view> companions,
                                             std::string* error) {
  // The empty suffix stands for the main file, so it shifts together with its companions.
  std::vector<std::string_view> suffixes{std::string_view()};
  suffixes.insert(suffixes.end(), companions.begin(), companions.end());

  // Oldest first: each shift moves into a slot the previous step has just emptied.
  std::error_code ignored;
  for (const std::string_view suffix : suffixes) {
    fs::remove_all(WithSuffix(CopyPath(file, kKept - 1), suffix), ignored);
  }
  for (int age = kKept - 2; age >= 0; --age) {
    for (const std::string_view suffix : suffixes) {
      const fs::path from = WithSuffix(CopyPath(file, age), suffix);
      if (Present(from)) fs::rename(from, WithSuffix(CopyPath(file, age + 1), suffix), ignored);
    }
  }

  const fs::path target = CopyPath(file, 0);
  std::error_code moved;
  fs::rename(file, target, moved);
  if (moved) {
    if (error != nullptr) *error = moved.message();
    return std::nullopt;
  }
  // The companion suffix goes after the copy's full name, so the set still matches by name.
  for (const std::string_view suffix : companions) {
    const fs::path from = WithSuffix(file, suffix);
    if (Present(from)) fs::rename(from, WithSuffix(target, suffix), ignored);
  }
  return target;
}

}  // namespace engine
