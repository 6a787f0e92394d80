#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The built-in resources, read by path relative to one assets root ("Levels/Level 3",
// "ScriptableManagers/ParticleManager", "Fonts/Main.ttf").
//
// Paths use '/' and must stay inside the root: an absolute path or a ".." component is refused
// with one error line. A missing asset is not logged here: the caller knows what it wanted and
// logs it. Main thread only.
class Assets {
 public:
  // The default root is "assets" relative to the working directory.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // Text of an asset: `path` + ".json" if that file exists, else `path` itself.
  static std::optional<std::string> LoadText(std::string_view path);
  // True when LoadText(path) would find a file.
  static bool Exists(std::string_view path);
  // Names without extension of the files directly in `folder`, sorted bytewise, each once;
  // empty when the folder is missing.
  static std::vector<std::string> ListFolder(std::string_view folder);
  // Full path of an asset file used as is (fonts, images); nullopt when missing or refused.
  static std::optional<std::filesystem::path> PathOf(std::string_view path);

  // A relative path without ".." components.
  static bool IsValidPath(std::string_view path);
};

}  // namespace engine
