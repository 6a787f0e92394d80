/*
 * Finds and reads files below one assets root, shared by the whole process. Paths pass through
 * Resolve, which refuses those that IsValidPath rejects and joins the rest to the root. LoadText
 * and Exists both look through FindText, so they agree on which file a name means, while PathOf
 * takes the name exactly as given. Missing files are reported through empty results, not
 * exceptions.
 */
#include "engine/platform/Assets.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

// Built on first use, so it is ready even for code that runs during static initialization. SetRoot
// replaces the value in place.
std::filesystem::path& RootStorage() {
  static std::filesystem::path root = "assets";
  return root;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code form makes a missing or unreachable file a plain false instead of an exception.
  return std::filesystem::is_regular_file(path, error);
}

// The full path of a valid relative path; logs and returns nullopt for a refused one.
std::optional<std::filesystem::path> Resolve(std::string_view path) {
  if (!Assets::IsValidPath(path)) {
    Console::Error("Assets: refused path \"" + std::string(path) +
                   "\" (a relative path inside the assets root is required)");
    return std::nullopt;
  }
  return RootStorage() / std::filesystem::path(path);
}

// The file LoadText reads for `path`: the ".json" variant first, then the path itself.
std::optional<std::filesystem::path> FindText(std::string_view path) {
  auto full = Resolve(path);
  if (!full) return std::nullopt;
  // "levels/one" tries "levels/one.json" and then "levels/one"; a name already ending in .json is
  // tried only as it stands. Appending keeps other dots, so "v1.2" becomes "v1.2.json".
  if (!full->native().ends_with(".json")) {
    std::filesystem::path withJson = *full;
    withJson += ".json";
    if (IsFile(withJson)) return withJson;
  }
  if (IsFile(*full)) return full;
  return std::nullopt;
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
  RootStorage() = std::move(root);
}

// This is a reference to the live value, so a later SetRoot changes what the caller sees.
const std::filesystem::path& Assets::Root() {
  return RootStorage();
}

// The check looks at the text alone, not at the disk. A NUL would cut the name short in system
// calls, and ".." is compared with whole parts, so "a/../b" is refused but "a..b" passes.
bool Assets::IsValidPath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path parsed(path);
  if (parsed.is_absolute() || parsed.has_root_path()) return false;
  return std::none_of(parsed.begin(), parsed.end(),
                      [](const std::filesystem::path& part) { return part == ".."; });
}

// A missing file gives nullopt without a log line, while one that exists but cannot be opened is
// logged. An empty file gives an empty string, which differs from nullopt.
std::optional<std::string> Assets::LoadText(std::string_view path) {
  const auto file = FindText(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Console::Error("Assets: cannot open " + file->string());
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Console::Error("Assets: cannot read " + file->string());
    return std::nullopt;
  }
  return text;
}

bool Assets::Exists(std::string_view path) {
  return FindText(path).has_value();
}

// Returns the names without extension, sorted and not descending into subfolders. "a.json" and
// "a.txt" together give one "a", and a folder that cannot be opened gives an empty list.
std::vector<std::string> Assets::ListFolder(std::string_view folder) {
  std::vector<std::string> names;
  const auto full = Resolve(folder);
  if (!full) return names;
  std::error_code error;
  std::filesystem::directory_iterator it(*full, error);
  if (error) return names;
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    // Kept apart from the loop's own error, so one entry that cannot be examined is skipped
    // without ending the walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (name.starts_with('.')) continue;
    names.push_back(it->path().stem().string());
  }
  std::sort(names.begin(), names.end());
  // unique only drops equal neighbours, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// No ".json" is tried here, so Exists can be true for a name for which this returns nullopt.
std::optional<std::filesystem::path> Assets::PathOf(std::string_view path) {
  auto full = Resolve(path);
  if (!full || !IsFile(*full)) return std::nullopt;
  return full;
}

}  // namespace engine
